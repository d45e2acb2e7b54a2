// The options of the game, held for the whole run. The colour count keeps its value in range:
// setting one outside it stores the nearer bound. The rules read colour_count, show_next and
// contact_rule; sound effects, autosave, symbols and full screen are the program's.
#pragma once

#include <algorithm>
#include <cstdint>

namespace vantora::engine {

// "ValidContacts": which blocks of one colour touch. Stored in the settings and in saved games:
// never renumber.
enum class ContactRule {
  kSides = 0,    // along a side
  kCorners = 1,  // at a corner only
  kBoth = 2,     // either
};

constexpr int ContactRuleCode(ContactRule rule) { return static_cast<int>(rule); }
// A stored rule brought into range, as every reader of one does: below 0 is kSides, above 2
// kBoth.
constexpr ContactRule ContactRuleFromCode(std::int64_t code) {
  return static_cast<ContactRule>(std::clamp<std::int64_t>(code, 0, 2));
}

class Options {
 public:
  static constexpr int kMinColours = 5, kMaxColours = 10;

  // "Colors": colours of a new game; also the points of groups and the level bonus.
  int colour_count() const { return colour_count_; }
  // "SoundEffects".
  bool sound_effects() const { return sound_effects_; }
  // "ShowNext": whether the next-block cell is painted.
  bool show_next() const { return show_next_; }
  // "Autosave": save the game at each new level.
  bool autosave() const { return autosave_; }
  ContactRule contact_rule() const { return contact_rule_; }
  // "Symbols": blocks carry a symbol of their colour. Set in the settings file only.
  bool symbols() const { return symbols_; }
  // "FullScreen": the main window over the whole screen. Switched by its key, not in the dialog.
  bool full_screen() const { return full_screen_; }

  void set_colour_count(int v) { colour_count_ = std::clamp(v, kMinColours, kMaxColours); }
  void set_sound_effects(bool on) { sound_effects_ = on; }
  void set_show_next(bool on) { show_next_ = on; }
  void set_autosave(bool on) { autosave_ = on; }
  void set_contact_rule(ContactRule rule) { contact_rule_ = rule; }
  void set_symbols(bool on) { symbols_ = on; }
  void set_full_screen(bool on) { full_screen_ = on; }
  // The stored 0 and 1 become yes and no where they are read; an int here would take -1 for yes.
  void set_sound_effects(int) = delete;
  void set_show_next(int) = delete;
  void set_autosave(int) = delete;
  void set_symbols(int) = delete;
  void set_full_screen(int) = delete;

  bool operator==(const Options&) const = default;

 private:
  int colour_count_ = 5;
  bool sound_effects_ = true;
  bool show_next_ = true;
  bool autosave_ = true;
  ContactRule contact_rule_ = ContactRule::kSides;
  bool symbols_ = false;
  bool full_screen_ = false;
};

}  // namespace vantora::engine
