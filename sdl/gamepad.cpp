// A game controller's input as keys: held directions from the d-pad and the stick, and their
// repeat.
#include "sdl/gamepad.h"

#include <algorithm>
#include <cstdlib>

namespace vantora::platform {
namespace {

// Relies on the direction keys being consecutive, from kPadUp to kPadRight.
bool IsDirection(Key key) { return key >= kPadUp && key <= kPadRight; }

}  // namespace

bool GamepadKeys::Held(Key key) const {
  // 0 stands for no key and must be ruled out first, or a centred stick, whose stick_ is 0, would
  // count as holding it.
  return key != 0 && (std::ranges::find(pressed_, key) != pressed_.end() || stick_ == key);
}

// `was_held` must be taken before the caller alters pressed_ or stick_, and this called
// afterwards; the difference is what gets reported.
void GamepadKeys::Changed(Key key, bool was_held, std::uint64_t now, std::vector<Change>* out) {
  const bool held = Held(key);
  if (key == 0 || held == was_held) return;
  out->push_back({key, held});
  if (!IsDirection(key)) return;
  if (held) {
    // The newest direction takes over the repeat. Releasing an older one leaves it running;
    // releasing the newest stops it, even if another is still held.
    repeating_ = key;
    next_repeat_ = now + kRepeatDelayMs;
  } else if (repeating_ == key) {
    repeating_ = 0;
  }
}

void GamepadKeys::Button(Key pad_key, bool down, std::uint64_t now, std::vector<Change>* out) {
  const bool was_held = Held(pad_key);
  const auto at = std::ranges::find(pressed_, pad_key);
  if (down == (at != pressed_.end())) return;
  if (down) {
    pressed_.push_back(pad_key);
  } else {
    pressed_.erase(at);
  }
  Changed(pad_key, was_held, now, out);
}

Key GamepadKeys::StickDirection() const {
  // The direction held stays until the stick comes back inside the release line.
  const int along = stick_ == kPadLeft ? -x_ : stick_ == kPadRight ? x_ : stick_ == kPadUp ? -y_ : y_;
  // With right held, x at 12288 keeps it even when y is at 32767. One less, and the lines below
  // choose afresh, giving down.
  if (stick_ != 0 && along >= kStickRelease) return stick_;
  if (std::max(std::abs(x_), std::abs(y_)) < kStickPress) return 0;
  if (std::abs(x_) >= std::abs(y_)) return x_ > 0 ? kPadRight : kPadLeft;
  return y_ > 0 ? kPadDown : kPadUp;
}

void GamepadKeys::Stick(bool vertical, int value, std::uint64_t now, std::vector<Change>* out) {
  (vertical ? y_ : x_) = value;
  const Key before = stick_;
  const Key after = StickDirection();
  if (after == before) return;
  // Both are read before stick_ changes, and the old direction is reported first, so its release
  // precedes the new one's press.
  const bool before_was_held = Held(before);
  const bool after_was_held = Held(after);
  stick_ = after;
  Changed(before, before_was_held, now, out);
  Changed(after, after_was_held, now, out);
}

void GamepadKeys::Repeat(std::uint64_t now, std::vector<Change>* out) {
  if (repeating_ == 0 || now < next_repeat_) return;
  out->push_back({repeating_, true});
  // Counted from `now`, not from the missed time, so a late caller gets no burst of catching up.
  next_repeat_ = now + kRepeatIntervalMs;
}

std::optional<std::uint64_t> GamepadKeys::next_repeat() const {
  if (repeating_ == 0) return std::nullopt;
  return next_repeat_;
}

void GamepadKeys::ReleaseAll(std::vector<Change>* out) {
  // A direction the d-pad holds as well is left to the loop below, so it is released only once.
  if (stick_ != 0 && std::ranges::find(pressed_, stick_) == pressed_.end()) {
    out->push_back({stick_, false});
  }
  for (Key key : pressed_) out->push_back({key, false});
  pressed_.clear();
  stick_ = 0;
  x_ = 0;
  y_ = 0;
  repeating_ = 0;
}

}  // namespace vantora::platform
