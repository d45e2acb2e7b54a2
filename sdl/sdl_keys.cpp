// SDL key symbols to Windows virtual-key codes, through one table plus the letter, digit and
// keypad ranges.
#include "sdl/sdl_keys.h"

namespace vantora::platform {
namespace {

struct KeyRow {
  SDL_Keycode sym;
  Key key;
};

// Keys with a code of their own. Keypad Enter is Enter, as on Windows.
constexpr KeyRow kKeyTable[] = {
    {SDLK_BACKSPACE, kVkBack},
    {SDLK_RETURN, kVkReturn},
    {SDLK_KP_ENTER, kVkReturn},
    {SDLK_ESCAPE, kVkEscape},
    {SDLK_SPACE, kVkSpace},
    {SDLK_LEFT, kVkLeft},
    {SDLK_RIGHT, kVkRight},
    {SDLK_UP, kVkUp},
    {SDLK_DOWN, kVkDown},
    {SDLK_PAGEUP, kVkPageUp},
    {SDLK_PAGEDOWN, kVkPageDown},
    {SDLK_HOME, kVkHome},
    {SDLK_END, kVkEnd},
    {SDLK_F1, KeyF(1)},
    {SDLK_F2, KeyF(2)},
    {SDLK_F3, KeyF(3)},
    {SDLK_F4, KeyF(4)},
    {SDLK_F5, KeyF(5)},
    {SDLK_F6, KeyF(6)},
    {SDLK_F7, KeyF(7)},
    {SDLK_F8, KeyF(8)},
    {SDLK_F9, KeyF(9)},
    {SDLK_F10, KeyF(10)},
    {SDLK_F11, KeyF(11)},
};

// Without Num Lock the keypad keys are the keys printed under their digits; 5 and 0 (Insert)
// are none of the game's.
constexpr Key kKeypadWithoutNumLock[10] = {0, kVkEnd,   kVkDown, kVkPageDown, kVkLeft,
                                           0, kVkRight, kVkHome, kVkUp,       kVkPageUp};

// SDL numbers the keypad 1..9 then 0, and the top row likewise.
std::optional<int> KeypadDigit(SDL_Scancode sc) {
  if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9) return sc - SDL_SCANCODE_KP_1 + 1;
  if (sc == SDL_SCANCODE_KP_0) return 0;
  return std::nullopt;
}
std::optional<int> TopRowDigit(SDL_Scancode sc) {
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return sc - SDL_SCANCODE_1 + 1;
  if (sc == SDL_SCANCODE_0) return 0;
  return std::nullopt;
}

}  // namespace

std::optional<Key> KeyFromSdl(const SDL_Keysym& keysym) {
  // The keypad goes by position: with Num Lock it types digits, without it it moves.
  if (const auto d = KeypadDigit(keysym.scancode)) {
    if (keysym.mod & KMOD_NUM) return KeyNumpad(*d);
    if (const Key key = kKeypadWithoutNumLock[*d]; key != 0) return key;
    return std::nullopt;
  }
  for (const KeyRow& row : kKeyTable) {
    if (row.sym == keysym.sym) return row.key;
  }
  if (keysym.sym >= SDLK_a && keysym.sym <= SDLK_z) {
    return static_cast<Key>(kVkA + (keysym.sym - SDLK_a));
  }
  if (keysym.sym >= SDLK_0 && keysym.sym <= SDLK_9) {
    return static_cast<Key>(kVk0 + (keysym.sym - SDLK_0));
  }
  // A layout whose letter keys type Cyrillic (or whose top row types symbols) keeps the Latin
  // letter and digit codes of the key's position, as Windows does.
  if (keysym.scancode >= SDL_SCANCODE_A && keysym.scancode <= SDL_SCANCODE_Z) {
    return static_cast<Key>(kVkA + (keysym.scancode - SDL_SCANCODE_A));
  }
  if (const auto d = TopRowDigit(keysym.scancode)) return KeyDigit(*d);
  return std::nullopt;
}

std::optional<std::uint8_t> ControlCharFromSdl(const SDL_Keysym& keysym) {
  switch (keysym.sym) {
    case SDLK_BACKSPACE:
      return kCharBackspace;
    case SDLK_TAB:
      return kCharTab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return kCharEnter;
    case SDLK_ESCAPE:
      return kCharEscape;
    default:
      return std::nullopt;
  }
}

}  // namespace vantora::platform
