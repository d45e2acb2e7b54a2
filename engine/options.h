// The options of the game, held for the whole run. Each keeps its value in range: setting one
// outside it stores the nearer bound. The rules read colour_count, show_next and contact_rule;
// sound effects, autosave and symbols are the program's.
#pragma once

#include <algorithm>

namespace vantora::engine {

enum class ContactRule { kSides = 0, kCorners = 1, kBoth = 2 };

class Options {
 public:
  static constexpr int kMinColours = 5, kMaxColours = 10;

  // "Colors": colours of a new game; also the points of groups and the level bonus.
  int colour_count() const { return colour_count_; }
  // "SoundEffects", 0 or 1.
  int sound_effects() const { return sound_effects_; }
  // "ShowNext", 0 or 1: whether the next-block cell is painted.
  int show_next() const { return show_next_; }
  // "Autosave", 0 or 1: save the game at each new level.
  int autosave() const { return autosave_; }
  // "ValidContacts": 0 blocks touch along a side, 1 at a corner only, 2 either.
  int contact_rule() const { return contact_rule_; }
  // "Symbols", 0 or 1: blocks carry a symbol of their colour. Set in the settings file only.
  int symbols() const { return symbols_; }

  void set_colour_count(int v) { colour_count_ = std::clamp(v, kMinColours, kMaxColours); }
  void set_sound_effects(int v) { sound_effects_ = std::clamp(v, 0, 1); }
  void set_show_next(int v) { show_next_ = std::clamp(v, 0, 1); }
  void set_autosave(int v) { autosave_ = std::clamp(v, 0, 1); }
  void set_contact_rule(int v) { contact_rule_ = std::clamp(v, 0, 2); }
  void set_symbols(int v) { symbols_ = std::clamp(v, 0, 1); }

  bool operator==(const Options&) const = default;

 private:
  int colour_count_ = 5;
  int sound_effects_ = 1;
  int show_next_ = 1;
  int autosave_ = 1;
  int contact_rule_ = 0;
  int symbols_ = 0;
};

}  // namespace vantora::engine
