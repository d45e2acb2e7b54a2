// The presentation scale: every window is shown at 1, 2 or 3 screen pixels per game pixel,
// nearest-neighbour, so the game's coordinates never change on a large desktop; a window in full
// screen at the largest whole scale its screen holds.
#pragma once

#include <optional>

#include "platform/geometry.h"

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

// Where a window's game pixels lie on the screen: `scale` screen pixels per game pixel, its
// top-left game pixel at `origin`, in screen pixels from the top-left of what the desktop shows of
// the window (its client area; in full screen, the whole screen).
struct Presentation {
  int scale = 1;
  Point origin;

  // A pointer position the desktop reports, in game pixels.
  constexpr Point ToGame(int x, int y) const {
    return Point{ToGamePixels(x - origin.x, scale), ToGamePixels(y - origin.y, scale)};
  }
  bool operator==(const Presentation&) const = default;
};

// A window of `window` game pixels over the whole of a `screen`: the largest whole scale at which
// it fits, centred. A screen smaller than the window still shows it at scale 1, centred, its
// edges cut off evenly.
Presentation FullScreenPresentation(Size screen, Size window);

}  // namespace vantora::platform
