// The SDL-to-virtual-key table.
#include <gtest/gtest.h>

#include "platform/sdl_keys.h"

namespace vantora::platform {
namespace {

// Checks how SDL keysyms become the game's key codes and control characters, calling KeyFromSdl
// and ControlCharFromSdl on keysyms built by hand, with no window or event queue involved.
// Expected results are plain numbers instead of the kVk constants, so a constant changed by
// mistake shows up as a failure. Sym fills in the key's meaning, its place on the keyboard and the
// modifiers separately, which lets a case make them disagree as foreign layouts do.
SDL_Keysym Sym(SDL_Keycode sym, SDL_Scancode scancode, Uint16 mod = KMOD_NONE) {
  SDL_Keysym k{};
  k.sym = sym;
  k.scancode = scancode;
  k.mod = mod;
  return k;
}

TEST(Keys, SdlKeysMapToTheGamesKeyCodes) {
  struct Case {
    const char* name;
    SDL_Keysym keysym;
    std::optional<Key> key;
  };
  // A Latin letter goes by what the key types: SDLK_a at Q's place gives 65. When the key types no
  // Latin letter or digit, its place decides: the Cyrillic letter at F's place gives 70, and '&'
  // on the 1 key gives 49. Keypad digits count from 96 with Num Lock, so 5 is 101; without it 4 is
  // the left arrow, 37, and 5 is nothing.
  const Case cases[] = {
      {"backspace", Sym(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE), 8},
      {"enter", Sym(SDLK_RETURN, SDL_SCANCODE_RETURN), 13},
      {"keypad enter is enter", Sym(SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER), 13},
      {"escape", Sym(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE), 27},
      {"space", Sym(SDLK_SPACE, SDL_SCANCODE_SPACE), 32},
      {"left", Sym(SDLK_LEFT, SDL_SCANCODE_LEFT), 37},
      {"right", Sym(SDLK_RIGHT, SDL_SCANCODE_RIGHT), 39},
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
      {"keypad 5 without Num Lock", Sym(SDLK_KP_5, SDL_SCANCODE_KP_5), std::nullopt},
      {"F1", Sym(SDLK_F1, SDL_SCANCODE_F1), 112},
      {"F5", Sym(SDLK_F5, SDL_SCANCODE_F5), 116},
      {"F9", Sym(SDLK_F9, SDL_SCANCODE_F9), 120},
      {"F10 is not used", Sym(SDLK_F10, SDL_SCANCODE_F10), std::nullopt},
      {"up arrow is not used", Sym(SDLK_UP, SDL_SCANCODE_UP), std::nullopt},
      {"shift alone", Sym(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT), std::nullopt},
      {"full stop", Sym(SDLK_PERIOD, SDL_SCANCODE_PERIOD), std::nullopt},
  };
  for (const Case& c : cases) {
    // Adds the case's name to a failure; EXPECT_EQ goes on after one, so a single run reports each
    // wrong row.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(KeyFromSdl(c.keysym), c.key);
  }
}

// Both Enter keys must type 13.
TEST(Keys, KeysThatTypeControlCharacters) {
  EXPECT_EQ(ControlCharFromSdl(Sym(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE)), 8);
  EXPECT_EQ(ControlCharFromSdl(Sym(SDLK_TAB, SDL_SCANCODE_TAB)), 9);
  EXPECT_EQ(ControlCharFromSdl(Sym(SDLK_RETURN, SDL_SCANCODE_RETURN)), 13);
  EXPECT_EQ(ControlCharFromSdl(Sym(SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER)), 13);
  EXPECT_EQ(ControlCharFromSdl(Sym(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE)), 27);
  EXPECT_EQ(ControlCharFromSdl(Sym(SDLK_a, SDL_SCANCODE_A)), std::nullopt);  // a text event
}

}  // namespace
}  // namespace vantora::platform
