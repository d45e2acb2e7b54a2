// Key codes the windows receive: the Windows virtual-key numbers the game's dispatch tables are
// written in, so a key handler compares with the same numbers the design of every window uses.
// Only the keys the game reacts to are delivered; every other key gives no event.
#pragma once

#include <cstdint>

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
constexpr Key kVkF1 = 112;      // ..F10 = 121

constexpr Key KeyDigit(int d) { return static_cast<Key>(kVk0 + d); }
constexpr Key KeyLetter(char upper) { return static_cast<Key>(upper); }
constexpr Key KeyNumpad(int d) { return static_cast<Key>(kVkNumpad0 + d); }
constexpr Key KeyF(int n) { return static_cast<Key>(kVkF1 + n - 1); }

}  // namespace vantora::platform
