// The presentation scale: every window is shown at 1, 2 or 3 screen pixels per game pixel,
// nearest-neighbour, so the game's coordinates never change on a large desktop.
#pragma once

#include <optional>

namespace vantora::platform {

constexpr int kMaxScale = 3;

// The largest scale at which a window of `client_w` x `client_h` stays within about three quarters
// (four fifths) of the usable desktop in both directions; 1 when even that does not fit.
int ChooseScale(int usable_w, int usable_h, int client_w, int client_h);

// The value of VANTORA_SCALE: "1", "2" or "3" (surrounding blanks allowed). Anything else,
// including an absent variable, leaves the choice to ChooseScale.
std::optional<int> ParseScaleOverride(const char* text);

// A screen coordinate of a scaled window back to game pixels. Rounds towards minus infinity, so
// a pointer one screen pixel left of the window is at -1, not 0.
constexpr int ToGamePixels(int screen, int scale) {
  return screen >= 0 ? screen / scale : -((-screen + scale - 1) / scale);
}

}  // namespace vantora::platform
