// One game controller's buttons and left stick as key presses and releases: each button the game
// uses gives its pad key, the stick pushed past its dead zone gives the d-pad's, and a held
// direction repeats as a held arrow key does. Times are in milliseconds of any steady clock.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/keys.h"

namespace vantora::platform {

class GamepadKeys {
 public:
  // The stick takes a direction half way out and lets it go nearer the centre, so that a
  // resting or wobbling stick never flickers a direction on and off.
  static constexpr int kStickPress = 16384;
  static constexpr int kStickRelease = 12288;
  // As a keyboard's usual auto-repeat.
  static constexpr std::uint64_t kRepeatDelayMs = 500;
  static constexpr std::uint64_t kRepeatIntervalMs = 60;

  struct Change {
    Key key;
    bool down;  // a repeat is another down
    bool operator==(const Change&) const = default;
  };

  // A pad key pressed or released. A press of what is already down, or a release of what is
  // not, changes nothing.
  void Button(Key pad_key, bool down, std::uint64_t now, std::vector<Change>* out);
  // The left stick's position on one axis, -32768 to 32767, y growing downwards.
  void Stick(bool vertical, int value, std::uint64_t now, std::vector<Change>* out);
  // The repeats due by `now`: at most one, however late.
  void Repeat(std::uint64_t now, std::vector<Change>* out);
  // When the next repeat is due; nothing while no direction is held.
  std::optional<std::uint64_t> next_repeat() const;
  // Releases everything held, as when the controller goes away.
  void ReleaseAll(std::vector<Change>* out);

 private:
  // A direction held by the d-pad, the stick, or both, is down once.
  bool Held(Key key) const;
  // Reports `key` pressed or released if it was not already, and starts or stops its repeat.
  void Changed(Key key, bool was_held, std::uint64_t now, std::vector<Change>* out);
  Key StickDirection() const;

  std::vector<Key> pressed_;  // buttons down, the d-pad's directions among them
  Key stick_ = 0;             // the direction the stick holds, 0 for none
  int x_ = 0;
  int y_ = 0;
  Key repeating_ = 0;
  std::uint64_t next_repeat_ = 0;
};

}  // namespace vantora::platform
