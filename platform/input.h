// Mouse events as the windows' handlers receive them, in the game's own pixels.
#pragma once

namespace vantora::platform {

enum class MouseButton { kNone, kLeft, kRight, kMiddle };

// Modifier keys and held mouse buttons at the moment of a mouse event, or-ed together.
enum ShiftState : unsigned {
  kShiftKey = 1u << 0,
  kCtrlKey = 1u << 1,
  kAltKey = 1u << 2,
  kLeftHeld = 1u << 3,
  kRightHeld = 1u << 4,
  kMiddleHeld = 1u << 5,
};

struct MouseEvent {
  MouseButton button = MouseButton::kNone;  // kNone for a move
  // Relative to the control that receives the event. While a button is held the control that
  // took the press gets every move and the release, so these may be negative or past its size.
  int x = 0;
  int y = 0;
  unsigned shift = 0;  // ShiftState bits
};

enum class Cursor { kDefault, kHand };

}  // namespace vantora::platform
