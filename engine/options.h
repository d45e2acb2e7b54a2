// The options the rules read. The main window owns the holders for the run and hands the engine
// a reference; "SoundEffects" and "Autosave" are the main window's alone.
#pragma once

#include <algorithm>

namespace vantora::engine {

struct Options {
  int NOCS = 5;  // "Colors", 5 to 10: the points of groups and the level bonus
  int VC = 0;    // "ValidContacts": 0 blocks touch along a side, 1 at a corner only, 2 either
  int SNS = 1;   // "ShowNext", 0 or 1: whether the next-block cell is painted

  // The holders keep their values in range, but the rules never rely on it.
  int Colors() const { return std::clamp(NOCS, 5, 10); }
  int ContactRule() const { return std::clamp(VC, 0, 2); }
};

}  // namespace vantora::engine
