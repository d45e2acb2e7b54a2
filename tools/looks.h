// The game's common looks: blue-white glowing letters, red glossy titles, green glossy pills,
// fiery letters and glossy discs. Each paints a prepared coverage mask or shape onto a canvas.
#pragma once

#include "tools/raster.h"

namespace vantora::tools {

// Palette shared by every picture.
inline constexpr Colour kGlowBlue = Rgb(40, 110, 255);
inline constexpr Colour kLetterWhite = Rgb(236, 244, 255);
inline constexpr Colour kLetterPaleBlue = Rgb(165, 200, 255);

// Blue halo under white-ish letters. `brightness` dims the whole (0..1) for unselected labels;
// `spread` scales the halo (small cells such as font glyphs want a tighter one).
// `fade`, when given, scales the halo pixel by pixel (to keep it inside a small cell).
void PaintGlowText(Canvas* canvas, const Mask& text, float brightness = 1.0f, float spread = 1.0f,
                   const Mask& fade = Mask());
// The same halo under letters shading from dark blue at x0 to white at x1.
void PaintGlowTextShaded(Canvas* canvas, const Mask& text, float x0, float x1);
// Red glossy letters with a dark rim and a blue glow, for titles.
void PaintGlossyRedText(Canvas* canvas, const Mask& text, float top, float bottom);
// Yellow-to-red letters with an orange halo.
void PaintFieryText(Canvas* canvas, const Mask& text, float top, float bottom);
// Orange letters with a soft halo (names in the credits).
void PaintOrangeText(Canvas* canvas, const Mask& text, float top, float bottom);

enum class PillState { kFace, kPressed, kDisabled };
// An 80 x 30 style pill filling most of the given rectangle.
void PaintPill(Canvas* canvas, double x0, double y0, double x1, double y1, PillState state);
// Lettering on a pill in the given state (glowing, embossed, or dull dark blue).
void PaintPillText(Canvas* canvas, const Mask& text, PillState state);

// A glossy sphere-like disc; returns nothing, paints rim, body and highlight.
void PaintGlossyDisc(Canvas* canvas, double cx, double cy, double r, Colour base);

}  // namespace vantora::tools
