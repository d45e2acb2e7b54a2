// The SDL-to-virtual-key table.
#include <gtest/gtest.h>

#include "sdl/sdl_keys.h"

namespace vantora::platform {
namespace {

// Checks the key translation on hand-built key symbols, with no window, keyboard or SDL start-up
// needed. One test runs a table of keys through KeyFromSdl, the other tries ControlCharFromSdl key
// by key. Expected codes are written as plain numbers and not as the named constants, so a
// constant with a wrong value fails here too. Modifiers default to none, which for keypad keys
// means Num Lock is off.
SDL_Keysym Sym(SDL_Keycode sym, SDL_Scancode scancode, Uint16 mod = KMOD_NONE) {
  SDL_Keysym k{};
  k.sym = sym;
  k.scancode = scancode;
  k.mod = mod;
  return k;
}

// The rows cover each route through KeyFromSdl. Shifted S goes by symbol: 65 + 18 = 83. On AZERTY
// the symbol wins over the position, giving 65 for A and not 81 for Q. The Cyrillic letter matches
// no symbol, so its place decides: F is five after A, 65 + 5 = 70. Likewise '&' on the first
// top-row key gives 48 + 1 = 49. Keypad 9 is 96 + 9 = 105 with Num Lock and Page Up, 33, without.
TEST(Keys, SdlKeysMapToTheGamesKeyCodes) {
  struct Case {
    const char* name;
    SDL_Keysym keysym;
    // Empty means the key must give no code at all, which is not the same as a code of 0.
    std::optional<Key> key;
  };
  const Case cases[] = {
      {"backspace", Sym(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE), 8},
      {"enter", Sym(SDLK_RETURN, SDL_SCANCODE_RETURN), 13},
      {"keypad enter is enter", Sym(SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER), 13},
      {"escape", Sym(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE), 27},
      {"space", Sym(SDLK_SPACE, SDL_SCANCODE_SPACE), 32},
      {"left", Sym(SDLK_LEFT, SDL_SCANCODE_LEFT), 37},
      {"right", Sym(SDLK_RIGHT, SDL_SCANCODE_RIGHT), 39},
      {"up", Sym(SDLK_UP, SDL_SCANCODE_UP), 38},
      {"down", Sym(SDLK_DOWN, SDL_SCANCODE_DOWN), 40},
      {"page up", Sym(SDLK_PAGEUP, SDL_SCANCODE_PAGEUP), 33},
      {"page down", Sym(SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN), 34},
      {"home", Sym(SDLK_HOME, SDL_SCANCODE_HOME), 36},
      {"end", Sym(SDLK_END, SDL_SCANCODE_END), 35},
      {"digit 0", Sym(SDLK_0, SDL_SCANCODE_0), 48},
      {"digit 9", Sym(SDLK_9, SDL_SCANCODE_9), 57},
      {"letter a", Sym(SDLK_a, SDL_SCANCODE_A), 65},
      {"letter z", Sym(SDLK_z, SDL_SCANCODE_Z), 90},
      {"shifted letter is the same key", Sym(SDLK_s, SDL_SCANCODE_S, KMOD_SHIFT), 83},
      {"AZERTY: the key at Q's place types A", Sym(SDLK_a, SDL_SCANCODE_Q), 65},
      {"Russian layout: the key at F's place types a Cyrillic letter",
       Sym(0x0430 /* а */, SDL_SCANCODE_F), 70},
      {"AZERTY top row types symbols, still digits", Sym('&', SDL_SCANCODE_1), 49},
      {"keypad 0 with Num Lock", Sym(SDLK_KP_0, SDL_SCANCODE_KP_0, KMOD_NUM), 96},
      {"keypad 5 with Num Lock", Sym(SDLK_KP_5, SDL_SCANCODE_KP_5, KMOD_NUM), 101},
      {"keypad 9 with Num Lock", Sym(SDLK_KP_9, SDL_SCANCODE_KP_9, KMOD_NUM), 105},
      {"keypad 4 without Num Lock is left", Sym(SDLK_KP_4, SDL_SCANCODE_KP_4), 37},
      {"keypad 6 without Num Lock is right", Sym(SDLK_KP_6, SDL_SCANCODE_KP_6), 39},
      {"keypad 8 without Num Lock is up", Sym(SDLK_KP_8, SDL_SCANCODE_KP_8), 38},
      {"keypad 2 without Num Lock is down", Sym(SDLK_KP_2, SDL_SCANCODE_KP_2), 40},
      {"keypad 9 without Num Lock is page up", Sym(SDLK_KP_9, SDL_SCANCODE_KP_9), 33},
      {"keypad 3 without Num Lock is page down", Sym(SDLK_KP_3, SDL_SCANCODE_KP_3), 34},
      {"keypad 7 without Num Lock is home", Sym(SDLK_KP_7, SDL_SCANCODE_KP_7), 36},
      {"keypad 1 without Num Lock is end", Sym(SDLK_KP_1, SDL_SCANCODE_KP_1), 35},
      {"keypad 5 without Num Lock", Sym(SDLK_KP_5, SDL_SCANCODE_KP_5), std::nullopt},
      {"keypad 0 without Num Lock", Sym(SDLK_KP_0, SDL_SCANCODE_KP_0), std::nullopt},
      {"F1", Sym(SDLK_F1, SDL_SCANCODE_F1), 112},
      {"F5", Sym(SDLK_F5, SDL_SCANCODE_F5), 116},
      {"F9", Sym(SDLK_F9, SDL_SCANCODE_F9), 120},
      {"F10", Sym(SDLK_F10, SDL_SCANCODE_F10), 121},
      {"F11", Sym(SDLK_F11, SDL_SCANCODE_F11), 122},
      {"F12 is not used", Sym(SDLK_F12, SDL_SCANCODE_F12), std::nullopt},
      {"insert is not used", Sym(SDLK_INSERT, SDL_SCANCODE_INSERT), std::nullopt},
      {"shift alone", Sym(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT), std::nullopt},
      {"full stop", Sym(SDLK_PERIOD, SDL_SCANCODE_PERIOD), std::nullopt},
  };
  for (const Case& c : cases) {
    // Names the row in a failure message, since every row shares the one expectation below.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(KeyFromSdl(c.keysym), c.key);
  }
}

// An empty optional never equals a number, so the first five checks also prove that a character
// came back. Both Enter keys must give 13.
TEST(Keys, KeysThatTypeControlCharacters) {
  EXPECT_EQ(ControlCharFromSdl(Sym(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE)), 8);
  EXPECT_EQ(ControlCharFromSdl(Sym(SDLK_TAB, SDL_SCANCODE_TAB)), 9);
  EXPECT_EQ(ControlCharFromSdl(Sym(SDLK_RETURN, SDL_SCANCODE_RETURN)), 13);
  EXPECT_EQ(ControlCharFromSdl(Sym(SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER)), 13);
  EXPECT_EQ(ControlCharFromSdl(Sym(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE)), 27);
  EXPECT_EQ(ControlCharFromSdl(Sym(SDLK_a, SDL_SCANCODE_A)), std::nullopt);  // a text event
  // The keys that move in a list or on the board type nothing into a name.
  for (SDL_Keycode sym : {SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT, SDLK_PAGEUP, SDLK_PAGEDOWN,
                          SDLK_HOME, SDLK_END, SDLK_KP_8}) {
    // The scancode can be unknown because ControlCharFromSdl looks at the symbol alone. The symbol
    // is printed on failure to tell the loop's keys apart.
    EXPECT_EQ(ControlCharFromSdl(Sym(sym, SDL_SCANCODE_UNKNOWN)), std::nullopt) << sym;
  }
}

}  // namespace
}  // namespace vantora::platform
