// Lists of the dialogs: the options sliders, the confirmation questions, the file dialog's
// titles and scroll arrows.
#include <algorithm>
#include <cmath>
#include <string>

#include "tools/artwork.h"
#include "tools/looks.h"
#include "tools/texts.h"

namespace vantora::tools {
namespace {

// The name and frame size come from the list's entry and the frames start out empty, so a painter
// that sizes its canvas from the result follows the entry.
assets::ImageList EmptyList(assets::ListId id) {
  const assets::ListEntry& entry = assets::EntryOf(id);
  return {std::string(entry.name), entry.frame_width, entry.frame_height, {}};
}

// The right and bottom constants name the last pixel inside the bar, so adding one turns them into
// edges. Half the height serves as corner radius, which makes both ends half circles. Layers go
// down back to front: rim, body, shine, knob shadow, knob.
void PaintSliderBar(Canvas* canvas, int knob_x) {
  const int w = canvas->width(), h = canvas->height();
  const double x0 = assets::kSliderBarLeft, x1 = assets::kSliderBarRight + 1;
  const double y0 = assets::kSliderBarTop, y1 = assets::kSliderBarBottom + 1;
  const double r = (y1 - y0) / 2;
  canvas->Fill(RoundRectMask(w, h, x0, y0, x1, y1, r), Rgb(80, 100, 190));
  // Inset by one pixel with a radius one smaller, so the first fill stays visible as an even rim.
  const Mask bar = RoundRectMask(w, h, x0 + 1, y0 + 1, x1 - 1, y1 - 1, r - 1);
  canvas->Fill(bar, [=](float x, float y) {
    // The clamp keeps the base of the power below from going negative, which would give NaN. The
    // exponent lifts the middle a little: t = 0.5 becomes about 0.54.
    const float t = std::clamp(static_cast<float>((x - x0) / (x1 - x0)), 0.0f, 1.0f);
    Colour c = Mix(Rgb(0, 0, 100), Rgb(255, 255, 255), std::pow(t, 0.9f));
    // Rounded like a tube: brighter just above the middle, darker at the bottom.
    const float v = static_cast<float>((y - y0) / (y1 - y0));
    // Both amounts reach zero at v = 0.4, so the two branches meet without a seam. At v = 0.2 the
    // colour is lightened by 0.175, at v = 0.7 darkened by 0.225.
    if (v < 0.4f) return Lighter(c, 0.35f * (0.4f - v) / 0.4f);
    return Darker(c, 0.45f * (v - 0.4f) / 0.6f);
  });
  // The shine is r - 2 high and its radius is half of that, so its ends are fully round too.
  canvas->Fill(RoundRectMask(w, h, x0 + r * 0.6, y0 + 2, x1 - r * 0.6, y0 + r, (r - 2) / 2),
               Rgb(255, 255, 255, 0.35f));
  // The knob's shadow on the bar, then the knob.
  canvas->Fill(Blur(CircleMask(w, h, knob_x + 1.5, 15, 8.5), 1.5f), Rgb(0, 0, 0, 0.7f));
  // The half pixel puts the disc on the centre of column knob_x. The shadow sits 1 pixel further
  // right and 1.5 lower.
  PaintGlossyDisc(canvas, knob_x + 0.5, 13.5, 8.5, Rgb(215, 20, 20));
}

// Each label gets its own mask because brightness applies to a whole mask, and just one label in a
// frame is bright.
void PaintScaleLabel(const Font& font, Canvas* canvas, std::string_view text, Align align, double x,
                     bool selected) {
  Mask m(canvas->width(), canvas->height());
  DrawTextFitted(font, text, {17, 1.0, 0.3, 0.4}, align, x, 43, 90, &m);
  PaintGlowText(canvas, m, selected ? 1.0f : 0.55f, 0.8f);
}

}  // namespace

// Frame n shows the knob at position n with label n lit, so frame order has to match the order of
// the knob positions.
assets::ImageList DrawSliderList(const Font& font, assets::ListId id) {
  assets::ImageList list = EmptyList(id);
  for (int frame = 0; frame < 6; ++frame) {
    Canvas canvas(list.frame_width, list.frame_height);
    if (id == assets::ListId::kSlider) {
      PaintSliderBar(&canvas, assets::kSliderKnobX[frame]);
      for (int i = 0; i < 6; ++i) {
        PaintScaleLabel(font, &canvas, std::to_string(5 + i), Align::kCentre,
                        assets::kSliderKnobX[i] + 0.5, i == frame);
      }
    } else {
      PaintSliderBar(&canvas, assets::kVCSliderKnobX[frame]);
      // Three labels are shown at a time, the group holding the knob. Frame 4 shows labels 3 to 5
      // and lights the middle one, as 3 + 1 = 4.
      const int first = frame < 3 ? 0 : 3;
      const Align aligns[3] = {Align::kLeft, Align::kCentre, Align::kRight};
      // The middle label is centred under its knob position, while the outer two are set by their
      // ink edges, 3 pixels in from the sides of a 200-pixel width.
      const double xs[3] = {3, assets::kVCSliderKnobX[first + 1] + 0.5, 197};
      for (int i = 0; i < 3; ++i) {
        PaintScaleLabel(font, &canvas, kVCSliderLabels[first + i], aligns[i], xs[i],
                        first + i == frame);
      }
    }
    list.frames.push_back(canvas.ToImage());
  }
  return list;
}

// Frames come out in the order of kQuestions, so reordering that table renumbers them.
assets::ImageList DrawQuestionList(const Font& font) {
  assets::ImageList list = EmptyList(assets::ListId::kConfQuestions);
  const TextLayout layout{21, 1.0, 0.25, 0.45};
  for (const auto& lines : kQuestions) {
    Canvas canvas(list.frame_width, list.frame_height);
    Mask m(list.frame_width, list.frame_height);
    // An empty second line marks a one-line question, whose baseline of 37 lies about midway
    // between the two-line baselines 25 and 50.
    if (lines[1].empty()) {
      DrawTextFitted(font, lines[0], layout, Align::kLeft, 6, 37, 288, &m);
    } else {
      DrawTextFitted(font, lines[0], layout, Align::kLeft, 6, 25, 288, &m);
      DrawTextFitted(font, lines[1], layout, Align::kLeft, 6, 50, 288, &m);
    }
    // The shading is tied to columns of the frame, not to the text's length, so a short question
    // ends before it reaches full white.
    PaintGlowTextShaded(&canvas, m, 0, 290);
    list.frames.push_back(canvas.ToImage());
  }
  return list;
}

assets::ImageList DrawFileTitleList(const Font& font) {
  assets::ImageList list = EmptyList(assets::ListId::kFileTitles);
  for (std::string_view title : kFileTitles) {
    Canvas canvas(list.frame_width, list.frame_height);
    Mask m(list.frame_width, list.frame_height);
    DrawTextFitted(font, title, {28, 1.0, 0.5, 0.5}, Align::kCentre, 125, 28, 230, &m);
    PaintGlowText(&canvas, m);
    list.frames.push_back(canvas.ToImage());
  }
  return list;
}

// Frames run up, up pressed, down, down pressed. The 20-pixel size is written out here, so a new
// frame size in the list's entry needs the same change in this method.
assets::ImageList DrawScrollArrowList() {
  assets::ImageList list = EmptyList(assets::ListId::kScrollArrows);
  const Colour steel = Rgb(70, 130, 180);
  for (int frame = 0; frame < 4; ++frame) {
    const bool up = frame < 2, pressed = frame % 2 == 1;
    Canvas canvas(20, 20);
    Mask border(20, 20), body(20, 20), light(20, 20), shade(20, 20);
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 20; ++x) {
        // Distance to the nearest side: 0 on the outermost ring, and 1 at (5, 18), which is one
        // pixel from the bottom.
        const int depth = std::min({x, y, 19 - x, 19 - y});
        if (depth == 0) border(x, y) = 1;
        if (depth >= 1) body(x, y) = 1;
        // Splits the two-pixel bevel along the diagonal. Ties, such as (1, 18), go to the light
        // side.
        const int near_top_left = std::min(x, y), near_bottom_right = std::min(19 - x, 19 - y);
        if (depth >= 1 && depth <= 2) {
          (near_top_left <= near_bottom_right ? light : shade)(x, y) = 1;
        }
      }
    }
    canvas.Fill(border, Rgb(12, 24, 48));
    canvas.Fill(body, pressed
                          ? VerticalGradient(1, Darker(steel, 0.35f), 19, Darker(steel, 0.1f))
                          : VerticalGradient(1, Lighter(steel, 0.15f), 19, Darker(steel, 0.15f)));
    // The bevel lies on top of the body, so it has to be filled after it. Swapping light and dark
    // makes a pressed button look sunk.
    canvas.Fill(light, pressed ? Darker(steel, 0.6f) : Lighter(steel, 0.55f));
    canvas.Fill(shade, pressed ? Lighter(steel, 0.3f) : Darker(steel, 0.55f));
    const double shift = pressed ? 1 : 0;
    // The down arrow mirrors the up one about row 10: 5.5 becomes 14.5 and 13.5 becomes 6.5.
    const double tip = up ? 5.5 : 14.5, base = up ? 13.5 : 6.5;
    const std::vector<Point> arrow = {
        {10 + shift, tip + shift}, {15 + shift, base + shift}, {5 + shift, base + shift}};
    const Mask a = PolygonMask(20, 20, arrow);
    canvas.Fill(Shifted(a, 1, 1), Rgb(10, 20, 40, 0.6f));
    canvas.Fill(a, pressed ? Rgb(225, 235, 245) : Rgb(255, 255, 255));
    list.frames.push_back(canvas.ToImage());
  }
  return list;
}

// Lists that share a painter pass their id on so it can tell them apart. The switch has no
// default, which lets a compiler warn when a new id is left out.
assets::ImageList DrawList(const Font& font, assets::ListId id) {
  switch (id) {
    case assets::ListId::kBlocks:
    case assets::ListId::kBlocksSymbols:
      return DrawBlocks(id);
    case assets::ListId::kEnglish:
    case assets::ListId::kRussian:
      return DrawCommandList(font, id);
    case assets::ListId::kFFont:
      return DrawFontList(font);
    case assets::ListId::kSigns:
      return DrawSignList(font);
    case assets::ListId::kNumbers:
    case assets::ListId::kN2:
      return DrawDigitList(font, id);
    case assets::ListId::kSlider:
    case assets::ListId::kVCSlider:
      return DrawSliderList(font, id);
    case assets::ListId::kConfQuestions:
      return DrawQuestionList(font);
    case assets::ListId::kFileTitles:
      return DrawFileTitleList(font);
    case assets::ListId::kScrollArrows:
      return DrawScrollArrowList();
    case assets::ListId::kBoardCursor:
      return DrawBoardCursor();
  }
  // Reached only by an id that matches no case; the caller gets a list without frames.
  return {};
}

}  // namespace vantora::tools
