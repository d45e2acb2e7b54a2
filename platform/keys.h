// Key codes the windows receive: the Windows virtual-key numbers the game's dispatch tables are
// written in, so a key handler compares with the same numbers the design of every window uses.
// Only the keys the game reacts to are delivered; every other key gives no event.
#pragma once

#include <cstdint>
#include <optional>

namespace vantora::platform {

using Key = std::uint16_t;

constexpr Key kVkBack = 8;
constexpr Key kVkTab = 9;  // never a key event; only a typed character
constexpr Key kVkReturn = 13;
constexpr Key kVkEscape = 27;
constexpr Key kVkSpace = 32;
constexpr Key kVkPageUp = 33;    // VK_PRIOR
constexpr Key kVkPageDown = 34;  // VK_NEXT
constexpr Key kVkEnd = 35;
constexpr Key kVkHome = 36;
constexpr Key kVkLeft = 37;
constexpr Key kVkUp = 38;
constexpr Key kVkRight = 39;
constexpr Key kVkDown = 40;
constexpr Key kVk0 = '0';       // '0'..'9' are 48..57
constexpr Key kVkA = 'A';       // 'A'..'Z' are 65..90
constexpr Key kVkNumpad0 = 96;  // ..105
constexpr Key kVkF1 = 112;      // ..F11 = 122

constexpr Key KeyDigit(int d) { return static_cast<Key>(kVk0 + d); }
constexpr Key KeyLetter(char upper) { return static_cast<Key>(upper); }
constexpr Key KeyNumpad(int d) { return static_cast<Key>(kVkNumpad0 + d); }
constexpr Key KeyF(int n) { return static_cast<Key>(kVkF1 + n - 1); }

// A game controller's buttons, by the numbers Windows gives them (VK_GAMEPAD_*); its left stick
// gives the d-pad's. The desktop delivers them as keys, and each window hears the key its
// PadKeys name for them.
constexpr Key kPadA = 0xC3;
constexpr Key kPadB = 0xC4;
constexpr Key kPadX = 0xC5;
constexpr Key kPadY = 0xC6;
constexpr Key kPadUp = 0xCB;
constexpr Key kPadDown = 0xCC;
constexpr Key kPadLeft = 0xCD;
constexpr Key kPadRight = 0xCE;
constexpr Key kPadStart = 0xCF;  // VK_GAMEPAD_MENU
constexpr Key kPadBack = 0xD0;   // VK_GAMEPAD_VIEW
// The guide button (the one with the maker's logo), where the controller has one: Windows gives
// it no key, and 0x07 is a number it leaves unassigned.
constexpr Key kPadGuide = 0x07;

constexpr bool IsPadKey(Key key) { return (key >= kPadA && key <= kPadBack) || key == kPadGuide; }

// The control characters a window's on_key_press hears, typed as Windows types them.
constexpr std::uint8_t kCharBackspace = 8;
constexpr std::uint8_t kCharTab = 9;
constexpr std::uint8_t kCharEnter = 13;
constexpr std::uint8_t kCharEscape = 27;

// The control character Windows types with a key-down of Backspace, Enter or Escape.
constexpr std::optional<std::uint8_t> ControlCharOf(Key key) {
  switch (key) {
    case kVkBack: return kCharBackspace;
    case kVkReturn: return kCharEnter;
    case kVkEscape: return kCharEscape;
    default: return std::nullopt;
  }
}

// What a controller's buttons are in one window: the d-pad is always the arrows; the other
// buttons are the keys named here, 0 for none. A dialog's A is Enter and its B Escape, and the
// guide button is F11 in every window.
struct PadKeys {
  Key a = kVkReturn;
  Key b = kVkEscape;
  Key x = 0;
  Key y = 0;
  Key start = 0;
  Key back = 0;
  Key guide = KeyF(11);

  // The key `key` is here: a pad button's (0: none), any other key itself.
  constexpr Key Resolve(Key key) const {
    switch (key) {
      case kPadA: return a;
      case kPadB: return b;
      case kPadX: return x;
      case kPadY: return y;
      case kPadStart: return start;
      case kPadBack: return back;
      case kPadGuide: return guide;
      case kPadUp: return kVkUp;
      case kPadDown: return kVkDown;
      case kPadLeft: return kVkLeft;
      case kPadRight: return kVkRight;
      default: return IsPadKey(key) ? 0 : key;
    }
  }
};

}  // namespace vantora::platform
