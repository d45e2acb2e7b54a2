// The bitmap font: which frame of which list draws a Windows-1251 character. Free text (names,
// scores in the records table, file names) is laid out by the callers, 16 pixels a character.
#pragma once

#include <cstdint>
#include <optional>

#include "assets/asset_set.h"
#include "platform/bitmap.h"

namespace vantora::widgets {

enum class GlyphList { kFFont, kNumbers };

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

}  // namespace vantora::widgets
