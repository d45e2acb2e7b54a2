// The bitmap font: which frame of which list draws a Windows-1251 character. Free text (names,
// scores in the records table, file names) is laid out by the callers, 16 pixels a character.
// Messages draw every character they hold, with the signs beyond the font and a stand-in.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "assets/asset_set.h"
#include "platform/bitmap.h"

namespace vantora::widgets {

enum class GlyphList { kFFont, kNumbers, kSigns };

struct Glyph {
  GlyphList list;
  int frame;
  bool operator==(const Glyph&) const = default;
};

// Nothing for the characters without a glyph (space, control codes, most symbols).
std::optional<Glyph> GlyphFor(std::uint8_t code);

// True for the characters the font can draw; with space, these are what a typed name may hold.
inline bool HasGlyph(std::uint8_t code) { return GlyphFor(code).has_value(); }

// Draws the character's frame with its top-left corner at (x, y) of `surface`; a character
// without a glyph draws nothing.
void DrawGlyph(platform::Bitmap& surface, const assets::AssetSet& assets, std::uint8_t code, int x,
               int y);

// What a message shows for a character: the font's glyph where it has one, else one of the signs,
// else (kCp1251NoCharacter, a control code) the stand-in. Nothing for the blanks, space and
// no-break space; a soft hyphen shows as a hyphen.
std::optional<Glyph> MessageGlyphFor(std::uint8_t code);
// One line of Windows-1251 text from (x, y), a character every 16 pixels, by MessageGlyphFor.
void DrawMessageLine(platform::Bitmap& surface, const assets::AssetSet& assets,
                     std::string_view line, int x, int y);

}  // namespace vantora::widgets
