// The fixed pictures of the windows: titles, headings, credits, icons and the scroll track.
#include <algorithm>
#include <cmath>
#include <string>

#include "tools/artwork.h"
#include "tools/looks.h"
#include "tools/texts.h"

namespace vantora::tools {
namespace {

using assets::PictureId;

// The text is a view, so its characters must outlive the call that draws them. Size is in pixels
// per em, and the baseline is counted down from the picture's top.
struct Line {
  std::string_view text;
  double size;
  double baseline;
};

// Collects all lines in one mask, so one paint call gives them a common look. What x means depends
// on align: left ink edge, centre or right ink edge. Each line is squeezed on its own, so an
// overlong one gets narrower letters than its neighbours.
Mask TextLines(const Font& font, int w, int h, std::initializer_list<Line> lines, Align align,
               double x, double max_width, double tracking = 0.3, double embolden = 0.4) {
  Mask m(w, h);
  for (const Line& line : lines) {
    DrawTextFitted(font, line.text, {line.size, 1.0, tracking, embolden}, align, x, line.baseline,
                   max_width, &m);
  }
  return m;
}

// The width limit leaves 6 pixels at each side for the halo; a 160-pixel title may have 148 pixels
// of ink.
Canvas GlowTitle(const Font& font, int w, int h, std::initializer_list<Line> lines) {
  Canvas canvas(w, h);
  PaintGlowText(&canvas, TextLines(font, w, h, lines, Align::kCentre, w / 2.0, w - 12));
  return canvas;
}

// Wider margins than GlowTitle, 12 pixels a side, with looser and heavier letters.
Canvas RedTitle(const Font& font, int w, int h, std::string_view text, double size,
                double baseline) {
  Canvas canvas(w, h);
  const Mask m =
      TextLines(font, w, h, {{text, size, baseline}}, Align::kCentre, w / 2.0, w - 24, 1.5, 1.3);
  // The shading range follows the lettering: size 52 on baseline 47 gives rows 10.6 to 52.2, from
  // about the capitals' tops to a little below the line.
  PaintGlossyRedText(&canvas, m, static_cast<float>(baseline - size * 0.7),
                     static_cast<float>(baseline + size * 0.1));
  return canvas;
}

// Two masks, because the lines are painted in different looks. The row ranges given to the
// painters are set by hand to fit baselines 15 and 40, so move them together.
Canvas MakerLogo(const Font& font) {
  Canvas canvas(80, 50);
  const Mask by = TextLines(font, 80, 50, {{"Created by", 14, 15}}, Align::kCentre, 40, 74);
  PaintOrangeText(&canvas, by, 5, 16);
  const Mask name = TextLines(font, 80, 50, {{kMakerName, 27, 40}}, Align::kCentre, 40, 72, 0.6);
  PaintFieryText(&canvas, name, 22, 41);
  return canvas;
}

// The halo goes down first, so the disc covers its middle and leaves only the blurred fringe
// showing. A radius of 26.5 around 30 leaves 3.5 pixels at each side for it.
Canvas IconDisc(Colour base) {
  Canvas canvas(60, 60);
  canvas.Glow(Blur(CircleMask(60, 60, 30, 30, 26), 2.5f), Lighter(base, 0.3f), 0.35f);
  PaintGlossyDisc(&canvas, 30, 30, 26.5, base);
  return canvas;
}

// White symbol with a soft dark shadow, drawn onto a disc.
void PaintSymbol(Canvas* canvas, const Mask& symbol) {
  // Painted before the symbol, as the shadow would otherwise darken it.
  canvas->Fill(Blur(Shifted(symbol, 1, 2), 1.2f), Rgb(0, 0, 0, 0.55f));
  // The gradient is fixed to rows 12 to 48 of the icon, not to the symbol's own height, so symbols
  // of different sizes are shaded alike.
  canvas->Fill(symbol, VerticalGradient(12, Rgb(255, 255, 255), 48, Rgb(220, 228, 240)));
}

Canvas GameOverIcon() {
  Canvas canvas = IconDisc(Rgb(30, 175, 45));
  Mask dots(60, 60);
  for (int i = -1; i <= 1; ++i) dots = Union(dots, CircleMask(60, 60, 30 + 12 * i, 31, 4.2));
  PaintSymbol(&canvas, dots);
  return canvas;
}

// The heavy emboldening, 2.2 pixels, makes a font character bold enough to stand as an icon.
Canvas SymbolIcon(const Font& font, Colour base, std::string_view symbol) {
  Canvas canvas = IconDisc(base);
  PaintSymbol(&canvas, TextLines(font, 60, 60, {{symbol, 44, 45}}, Align::kCentre, 30, 40, 0, 2.2));
  return canvas;
}

// The outer corners follow the paper's edges, but the inner points around column 30 are plain
// numbers, so moving or resizing the paper means changing both. The shadow comes first, then
// paper, flap and folds.
Canvas EnvelopeIcon() {
  Canvas canvas = IconDisc(Rgb(150, 200, 20));
  const double x0 = 15, x1 = 45, y0 = 20, y1 = 41;
  const Mask paper = RoundRectMask(60, 60, x0, y0, x1, y1, 1.5);
  canvas.Fill(Blur(Shifted(paper, 1, 2), 1.2f), Rgb(0, 0, 0, 0.5f));
  canvas.Fill(paper, VerticalGradient(y0, Rgb(255, 255, 255), y1, Rgb(222, 228, 238)));
  // Flap and fold lines as thin dark strokes.
  const Mask flap = PolygonMask(60, 60, {{x0 + 0.8, y0 + 0.8}, {x1 - 0.8, y0 + 0.8}, {30, 32}});
  // Shares its top edge with the flap but is narrower and ends 1.8 pixels higher, so subtracting
  // it leaves strokes along the two sloping sides and none along the top.
  const Mask flap_inner =
      PolygonMask(60, 60, {{x0 + 2.6, y0 + 0.8}, {x1 - 2.6, y0 + 0.8}, {30, 30.2}});
  canvas.Fill(Minus(flap, flap_inner), Rgb(110, 130, 150));
  canvas.Fill(flap_inner, Rgb(240, 244, 250));
  // A thin sliver, 1.4 pixels high at its outer end, rising from near the lower corner. It stops
  // at row 29 in column 26, just under the flap's edge, which is at about 28.8 there. The right
  // fold mirrors it about column 30.
  const Mask fold_l =
      PolygonMask(60, 60, {{x0 + 0.8, y1 - 1}, {x0 + 0.8, y1 - 2.4}, {26, 29}, {26.6, 30.4}});
  const Mask fold_r =
      PolygonMask(60, 60, {{x1 - 0.8, y1 - 1}, {x1 - 0.8, y1 - 2.4}, {34, 29}, {33.4, 30.4}});
  canvas.Fill(Union(fold_l, fold_r), Rgb(150, 165, 185));
  return canvas;
}

// Rows are 50 pixels apart, giving baselines 30, 80, 130, 180 and 230. Right-aligned at 194 and at
// most 188 wide, a label's ink starts no further left than column 6.
Canvas OptionLabels(const Font& font, const std::array<std::string_view, 5>& labels) {
  Canvas canvas(200, 250);
  Mask m(200, 250);
  for (int i = 0; i < 5; ++i) {
    DrawTextFitted(font, labels[i], {20, 1.0, 0.25, 0.4}, Align::kRight, 194, 50 * i + 30, 188, &m);
  }
  PaintGlowText(&canvas, m);
  return canvas;
}

// The version has a mask of its own so that it can be dimmer and have a tighter halo than the
// title.
Canvas AboutTitle(const Font& font, std::string_view title, std::string_view version) {
  Canvas canvas(250, 70);
  const Mask t = TextLines(font, 250, 70, {{title, 44, 40}}, Align::kCentre, 125, 236, 0.3);
  PaintGlowText(&canvas, t);
  const Mask v = TextLines(font, 250, 70, {{version, 17, 62}}, Align::kCentre, 125, 200);
  PaintGlowText(&canvas, v, 0.85f, 0.8f);
  return canvas;
}

// Labels end at column 166 and names begin at 174, so both lines meet at a common gap of 8 pixels.
// Moving the split changes the room for names, but the labels' limit of 160 has to be adjusted by
// hand.
Canvas Credits(const Font& font, std::string_view made, std::string_view idea) {
  Canvas canvas(320, 60);
  const double split = 170;
  const Mask labels =
      TextLines(font, 320, 60, {{made, 19, 23}, {idea, 19, 50}}, Align::kRight, split - 4, 160);
  PaintGlowText(&canvas, labels, 1.0f, 0.8f);
  const Mask names = TextLines(font, 320, 60, {{kMakerName, 21, 23}, {kIdeaAuthor, 21, 50}},
                               Align::kLeft, split + 4, 316 - split);
  // Rows 8 to 52 take in both names, so the shading range is given once for the pair and not for
  // each line.
  PaintOrangeText(&canvas, names, 8, 52);
  return canvas;
}

Canvas MailLine(const Font& font, std::string_view text) {
  Canvas canvas(250, 30);
  PaintGlowText(&canvas, TextLines(font, 250, 30, {{text, 19, 21}}, Align::kLeft, 4, 240), 1.0f,
                0.8f);
  return canvas;
}

// At most 188 pixels wide around column 100, so a long address is squeezed to stay within columns
// 6 to 194.
Canvas Address(const Font& font) {
  Canvas canvas(200, 50);
  const Mask m =
      TextLines(font, 200, 50, {{kContactAddress, 21, 31}}, Align::kCentre, 100, 188, 0.2);
  PaintFieryText(&canvas, m, 16, 32);
  return canvas;
}

// The frame is one pixel wider than the groove on each side and is filled first, so it remains as
// a dark rim on the left and right. Neither has an end cap; both run the full height.
Canvas ScrollTrack() {
  Canvas canvas(20, 260);
  Mask frame(20, 260), groove(20, 260);
  for (int y = 0; y < 260; ++y) {
    for (int x = 0; x < 20; ++x) {
      if (x >= 2 && x <= 17) frame(x, y) = 1;
      if (x >= 3 && x <= 16) groove(x, y) = 1;
    }
  }
  canvas.Fill(frame, Rgb(10, 20, 50));
  canvas.Fill(groove, [](float x, float y) {
    // Across: a rounded channel; along: deep blue at the ends, brighter in the middle.
    const float across = std::abs((x - 10.0f) / 7.0f);
    // Is 1 at row 130 and 0 at the top, so the middle goes 80% of the way to the brighter blue and
    // the ends stay deep.
    const float along = 1.0f - std::abs((y - 130.0f) / 130.0f);
    Colour c = Mix(Rgb(10, 30, 110), Rgb(60, 120, 230), along * 0.8f);
    // Squaring keeps the channel's middle broad and darkens it quickly near the sides: halfway
    // out, at 0.5, only a quarter of the dark shade is mixed in.
    c = Mix(Lighter(c, 0.25f), Darker(c, 0.6f), across * across);
    return c;
  });
  Mask shine(20, 260);
  // The highlight lies left of the centre line, on two columns of partial coverage, and is added
  // after the groove so that it is not covered.
  for (int y = 0; y < 260; ++y) shine(6, y) = 0.25f, shine(7, y) = 0.35f;
  canvas.Glow(shine, Rgb(200, 220, 255), 1.0f);
  return canvas;
}

}  // namespace

// Picture sizes are fixed in these calls. The English and Russian titles that share a size and
// baseline should be changed together to keep both languages aligned. The text is passed on as
// UTF-8, so the Russian literals depend on this source being compiled in that encoding.
assets::Image DrawPicture(const Font& font, PictureId id) {
  switch (id) {
    case PictureId::kMakerLogo:
      return MakerLogo(font).ToImage();
    case PictureId::kHighScoresTitleE:
      return RedTitle(font, 400, 70, "High Scores", 52, 47).ToImage();
    case PictureId::kHighScoresTitleR:
      return RedTitle(font, 400, 70, "Рекорды", 52, 47).ToImage();
    case PictureId::kGameOverIcon:
      return GameOverIcon().ToImage();
    case PictureId::kGameOverE:
      return GlowTitle(font, 160, 60, {{"Game Over", 34, 41}}).ToImage();
    case PictureId::kGameOverR:
      // The Russian text takes two lines at size 27, where the English fits on one at 34, in the
      // same 160 x 60 picture.
      return GlowTitle(font, 160, 60, {{"Игра", 27, 27}, {"окончена", 27, 52}}).ToImage();
    case PictureId::kOptionsTitleE:
      return RedTitle(font, 400, 50, "Options", 42, 36).ToImage();
    case PictureId::kOptionsTitleR:
      return RedTitle(font, 400, 50, "Опции", 42, 36).ToImage();
    case PictureId::kOptionsLabelsE:
      return OptionLabels(font, kOptionLabelsEnglish).ToImage();
    case PictureId::kOptionsLabelsR:
      return OptionLabels(font, kOptionLabelsRussian).ToImage();
    case PictureId::kConfirmIcon:
      return SymbolIcon(font, Rgb(210, 25, 25), "?").ToImage();
    case PictureId::kRecordIcon:
      return SymbolIcon(font, Rgb(30, 70, 220), "!").ToImage();
    case PictureId::kRecordHeadingE:
      return GlowTitle(font, 160, 60, {{"High Score!", 23, 24}, {"Enter your name:", 19, 50}})
          .ToImage();
    case PictureId::kRecordHeadingR:
      return GlowTitle(font, 160, 60, {{"Рекорд!", 23, 24}, {"Введите своё имя:", 19, 50}})
          .ToImage();
    case PictureId::kAboutIcon:
      return EnvelopeIcon().ToImage();
    case PictureId::kAboutTitleE:
      return AboutTitle(font, kGameTitleEnglish, "version 1.1").ToImage();
    case PictureId::kAboutTitleR:
      return AboutTitle(font, kGameTitleRussian, "версия 1.1").ToImage();
    case PictureId::kAboutCreditsE:
      return Credits(font, "Created by:", "Original game idea:").ToImage();
    case PictureId::kAboutCreditsR:
      return Credits(font, "Программирование:", "Идея игры:").ToImage();
    case PictureId::kAboutMailE:
      return MailLine(font, "Send e-mail to the author:").ToImage();
    case PictureId::kAboutMailR:
      return MailLine(font, "Отправьте e-mail автору:").ToImage();
    case PictureId::kAboutAddress:
      return Address(font).ToImage();
    case PictureId::kFileScrollTrack:
      return ScrollTrack().ToImage();
    case PictureId::kMessageIcon:
      return SymbolIcon(font, Rgb(232, 128, 16), "!").ToImage();
  }
  // Reached only by an id that matches no case, and gives a default-made image.
  return {};
}

}  // namespace vantora::tools
