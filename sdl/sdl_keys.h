// The one translation between SDL's key symbols and our key codes. Internal to the platform
// layer: nothing above it sees SDL types.
#pragma once

#include <SDL.h>

#include <optional>

#include "platform/keys.h"

namespace vantora::platform {

// The key code of an SDL key, or nothing for a key the game does not use.
std::optional<Key> KeyFromSdl(const SDL_Keysym& keysym);

// The typed character that Windows sends with these keys (Backspace, Tab, Enter, Escape), which
// SDL's text events leave out; nothing for other keys.
std::optional<std::uint8_t> ControlCharFromSdl(const SDL_Keysym& keysym);

}  // namespace vantora::platform
