// Shared looks of the art: glows, gloss, bevels and colour ramps.
#include "tools/looks.h"

#include <algorithm>
#include <cmath>

namespace vantora::tools {

// The halos are painted before the letters, so the letter fill lies over them. `fade` scales just
// the halos and never the fill, so it cannot keep the letters themselves off a cell's edge.
void PaintGlowText(Canvas* canvas, const Mask& text, float brightness, float spread,
                   const Mask& fade) {
  // `spread` multiplies the blur radius, not the strength: at 0.6 the two sigmas become 1.92 and
  // 0.78. A default-built mask has an empty `v`, which means no fading.
  auto halo = [&](float sigma) {
    const Mask m = Blur(text, sigma * spread);
    return fade.v.empty() ? m : Multiply(m, fade);
  };
  canvas->Glow(halo(3.2f), kGlowBlue, 0.9f * brightness);
  canvas->Glow(halo(1.3f), Rgb(70, 140, 255), 1.3f * brightness);
  const float top_y = 0, bottom_y = static_cast<float>(text.height);
  // Dimming mixes from opaque black instead of lowering alpha, so at brightness 0 the letters are
  // still filled, in black.
  Colour top = Mix({0, 0, 0, 1}, kLetterWhite, brightness);
  Colour bottom = Mix({0, 0, 0, 1}, kLetterPaleBlue, brightness);
  // The gradient follows the mask's height, not the ink: a 30-row mask shades from row 7.5 to row
  // 24. A taller mask around the same letters would change their colours.
  canvas->Fill(text, VerticalGradient(top_y + text.height * 0.25f, top,
                                      bottom_y - text.height * 0.2f, bottom));
}

// The halo is the same along the whole line; x0 and x1, in canvas pixels, steer just the fill.
void PaintGlowTextShaded(Canvas* canvas, const Mask& text, float x0, float x1) {
  canvas->Glow(Blur(text, 3.0f), kGlowBlue, 0.8f);
  canvas->Glow(Blur(text, 1.2f), Rgb(60, 120, 255), 1.2f);
  canvas->Fill(text, HorizontalGradient(x0, Rgb(40, 70, 200), x1, Rgb(255, 255, 255)));
}

// Both glows grow from the widened rim, and the dark fill then covers their inner part, leaving a
// 1.4-pixel outline once the face is painted on top. `bottom` must differ from `top`, since their
// difference is a divisor.
void PaintGlossyRedText(Canvas* canvas, const Mask& text, float top, float bottom) {
  const Mask rim = Dilate(text, 1.4f);
  canvas->Glow(Blur(rim, 5.0f), kGlowBlue, 1.4f);
  canvas->Glow(Blur(rim, 2.0f), Rgb(80, 150, 255), 1.1f);
  canvas->Fill(rim, Rgb(50, 0, 10));
  const float h = bottom - top;
  canvas->Fill(text, [=](float, float y) {
    const float t = std::clamp((y - top) / h, 0.0f, 1.0f);
    // The colour jumps at t = 0.45, from (235, 30, 30) to (200, 10, 10), which gives the hard edge
    // of a reflection; at 0.55 the pieces meet in the same red.
    if (t < 0.45f) return Mix(Rgb(255, 150, 140), Rgb(235, 30, 30), t / 0.45f);
    if (t < 0.55f) return Mix(Rgb(200, 10, 10), Rgb(170, 0, 0), (t - 0.45f) / 0.1f);
    return Mix(Rgb(170, 0, 0), Rgb(255, 70, 50), (t - 0.55f) / 0.45f);
  });
  // A soft specular streak across the upper third.
  Mask streak = Multiply(text, Blur(Minus(Shifted(text, 0, 2), text), 0.6f));
  canvas->Glow(streak, Rgb(255, 255, 255), 0.5f);
}

// `top` and `bottom` are the canvas rows where the gradient starts and ends, so they should follow
// the letters' ink.
void PaintFieryText(Canvas* canvas, const Mask& text, float top, float bottom) {
  canvas->Glow(Blur(text, 3.5f), Rgb(255, 90, 0), 0.9f);
  canvas->Glow(Blur(text, 1.4f), Rgb(255, 140, 20), 0.9f);
  canvas->Fill(text, VerticalGradient(top, Rgb(255, 245, 150), bottom, Rgb(230, 40, 0)));
}

void PaintOrangeText(Canvas* canvas, const Mask& text, float top, float bottom) {
  canvas->Glow(Blur(text, 2.0f), Rgb(255, 100, 0), 0.8f);
  canvas->Fill(text, VerticalGradient(top, Rgb(255, 200, 80), bottom, Rgb(245, 110, 10)));
}

namespace {

// ColoursOf fills this by position, so reordering the fields would silently swap colours.
struct PillColours {
  Colour rim, top, middle, bottom, shine;
};

PillColours ColoursOf(PillState state) {
  switch (state) {
    case PillState::kFace:
      return {Rgb(0, 40, 0), Rgb(70, 200, 70), Rgb(10, 130, 20), Rgb(40, 190, 60),
              Rgb(235, 255, 235)};
    case PillState::kPressed:
      return {Rgb(20, 70, 0), Rgb(190, 255, 120), Rgb(70, 210, 40), Rgb(150, 255, 100),
              Rgb(255, 255, 240)};
    case PillState::kDisabled:
      return {Rgb(35, 35, 35), Rgb(165, 165, 165), Rgb(105, 105, 105), Rgb(140, 140, 140),
              Rgb(225, 225, 225)};
  }
  // With no default case above, compilers can warn when a new state is left out of the switch.
  return {};
}

}  // namespace

void PaintPill(Canvas* canvas, double x0, double y0, double x1, double y1, PillState state) {
  const PillColours c = ColoursOf(state);
  const int w = canvas->width(), h = canvas->height();
  // Half the height as radius makes the ends semicircles: a pill 30 high gets 15, and its body,
  // inset by one pixel, gets 14, so the rim keeps an even width round the ends.
  const double r = (y1 - y0) / 2;
  const Mask outer = RoundRectMask(w, h, x0, y0, x1, y1, r);
  const Mask body = RoundRectMask(w, h, x0 + 1, y0 + 1, x1 - 1, y1 - 1, r - 1);
  canvas->Fill(outer, c.rim);
  const float top = static_cast<float>(y0), bottom = static_cast<float>(y1);
  const float mid = top + (bottom - top) * 0.55f;
  canvas->Fill(body, [=](float, float y) {
    // Both branches give `c.middle` at `mid`, so no seam shows there.
    if (y < mid) return Mix(c.top, c.middle, (y - top) / (mid - top));
    return Mix(c.middle, c.bottom, (y - mid) / (bottom - mid));
  });
  // Glass highlight: a flattened pill over the upper half, fading downwards.
  const double hx0 = x0 + r * 0.55, hx1 = x1 - r * 0.55;
  const double hy0 = y0 + 2, hy1 = y0 + (y1 - y0) * 0.5;
  const Mask shine = RoundRectMask(w, h, hx0, hy0, hx1, hy1, (hy1 - hy0) / 2);
  canvas->Fill(shine, [=](float, float y) {
    const float t =
        std::clamp((y - static_cast<float>(hy0)) / static_cast<float>(hy1 - hy0), 0.0f, 1.0f);
    Colour s = c.shine;
    // Replaces the shine's own alpha, from 0.8 at the highlight's top to 0.05 at its bottom.
    s.a = 0.75f * (1 - t) + 0.05f;
    return s;
  });
  // Multiplying by `body` stops the blurred ellipse from spilling over the rim.
  if (state == PillState::kPressed) {
    // Lit from within: a warm glow in the middle.
    canvas->Glow(Multiply(body, Blur(EllipseMask(w, h, (x0 + x1) / 2, (y0 + y1) / 2 + 2,
                                                 (x1 - x0) * 0.35, (y1 - y0) * 0.3),
                                     3.0f)),
                 Rgb(200, 255, 150), 0.5f);
  }
}

// Layers go from back to front, the face last. The gradients run between fixed canvas rows 8 and
// 24, so the lettering has to sit around those rows.
void PaintPillText(Canvas* canvas, const Mask& text, PillState state) {
  switch (state) {
    case PillState::kFace:
      // A dark navy rim keeps the pale letters legible on the bright glass.
      canvas->Fill(Blur(Dilate(text, 1.6f), 0.7f), Rgb(0, 20, 70, 0.9f));
      canvas->Glow(Blur(text, 1.5f), Rgb(90, 150, 255), 0.9f);
      canvas->Fill(text, VerticalGradient(8, kLetterWhite, 24, Rgb(190, 220, 255)));
      break;
    case PillState::kPressed:
      // Embossed: a light edge above-left, a dark edge below-right, the face in the pill's hue.
      canvas->Fill(Shifted(text, -1, -1), Rgb(255, 255, 235, 0.95f));
      // The face painted next hides the middle of both shifted copies, leaving one-pixel edges.
      canvas->Fill(Shifted(text, 1, 1), Rgb(5, 50, 0, 0.95f));
      canvas->Fill(text, VerticalGradient(8, Rgb(90, 200, 60), 24, Rgb(40, 150, 30)));
      break;
    case PillState::kDisabled:
      canvas->Fill(Shifted(text, 1, 1), Rgb(200, 200, 200, 0.5f));
      canvas->Fill(text, Rgb(20, 30, 110));
      break;
  }
}

void PaintGlossyDisc(Canvas* canvas, double cx, double cy, double r, Colour base) {
  const int w = canvas->width(), h = canvas->height();
  canvas->Fill(CircleMask(w, h, cx, cy, r), Darker(base, 0.7f));
  const Mask body = CircleMask(w, h, cx, cy, r - 1.2);
  const Colour light = Lighter(base, 0.35f), dark = Darker(base, 0.45f);
  canvas->Fill(body, [=](float x, float y) {
    // Lit from the upper left, with a reflected glow at the bottom.
    const double dx = (x - cx) / r, dy = (y - cy) / r;
    // Distance from a light spot up and left of the centre, in radii. The disc's centre has d =
    // 0.57 and is about 39% of the way to dark; the far lower right passes 1.45 and is clamped.
    const double d = std::hypot(dx + 0.35, dy + 0.45);
    Colour c = Mix(light, dark, static_cast<float>(std::clamp(d / 1.45, 0.0, 1.0)));
    // A crescent: the first factor starts below dy = 0.35, the second peaks at 0.8 of the radius
    // and vanishes 0.25 either side. Straight down at dy = 0.8 they give 0.9, so the mix is 0.54.
    const double rim = std::clamp((dy - 0.35) * 2.0, 0.0, 1.0) *
                       std::clamp(1.0 - std::abs(std::hypot(dx, dy) - 0.8) * 4, 0.0, 1.0);
    return Mix(c, Lighter(base, 0.2f), static_cast<float>(rim * 0.6));
  });
  const Mask shine = EllipseMask(w, h, cx - r * 0.05, cy - r * 0.5, r * 0.62, r * 0.36);
  canvas->Fill(shine, [=](float, float y) {
    // 0.86 is the ellipse's centre offset plus its half-height (0.5 + 0.36) and 0.72 its full
    // height, so t runs from 0 to 1 exactly across it; change them together.
    const float t = std::clamp(static_cast<float>((y - (cy - r * 0.86)) / (r * 0.72)), 0.f, 1.f);
    return Colour{1, 1, 1, 0.85f * (1 - t) + 0.05f};
  });
}

}  // namespace vantora::tools
