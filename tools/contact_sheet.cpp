// A review sheet: every list frame by frame with its number, and every picture with its key.
#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "tools/artwork.h"
#include "tools/checks.h"
#include "tools/raster.h"

namespace vantora::tools {
namespace {

// Lays frames and pictures out in rows, left to right, on one fixed-width sheet and returns it as
// an image. The layout runs twice over the same data: once with no canvas, where only the position
// moves and the resulting y sets the canvas height, then again with a canvas that receives the
// drawing. Both passes go through the same flow object, so its position must never depend on
// whether a canvas is present. After the catalogue's lists and pictures come composed samples: the
// board cursor over cell looks, then names and scores.
constexpr int kSheetWidth = 1100;
constexpr int kMargin = 16;
constexpr Colour kBackground = Rgb(38, 40, 48);
constexpr Colour kCaption = Rgb(230, 230, 235);
constexpr Colour kNumber = Rgb(150, 155, 170);

int ScaleOf(assets::ListId id) {
  switch (id) {
    case assets::ListId::kBlocks:
    case assets::ListId::kBlocksSymbols:
    case assets::ListId::kFFont:
    case assets::ListId::kSigns:
    case assets::ListId::kNumbers:
    case assets::ListId::kN2:
    case assets::ListId::kScrollArrows:
    case assets::ListId::kBoardCursor:
      return 2;
    default:
      return 1;
  }
}

// A cursor that flows cells into rows. x_ and y_ are the top left corner of the next cell, and
// row_height_ is the tallest cell placed so far in the current row. The font is held by reference
// and the canvas by plain pointer, so both must outlive the sheet; a null canvas means measure
// only.
class Sheet {
 public:
  Sheet(const Font& font, Canvas* canvas) : font_(font), canvas_(canvas) {}

  int y() const { return y_; }

  void Caption(const std::string& text) {
    // Closing the row first keeps the caption below the tallest cell already placed; otherwise it
    // would be drawn over that row.
    NewRow();
    y_ += 10;
    Text(text, 17, kMargin, y_ + 16, kCaption);
    y_ += 24;
  }

  // Places a cell of the given size in the flow, with a label under it.
  void Cell(const Canvas& picture, const std::string& label, bool checker) {
    const int w = picture.width(), h = picture.height();
    // The second test keeps a cell wider than the sheet from wrapping when it already stands at
    // the left margin, where a new row would gain it nothing.
    if (x_ + w > kSheetWidth - kMargin && x_ > kMargin) NewRow();
    if (canvas_) {
      if (checker) {
        // Squares of 8 pixels, by the parity of column plus row: pixel (8, 0) gives 1 + 0, odd and
        // light, while (8, 8) gives 2, even and dark. They go down before the picture, so they
        // show through its transparent parts.
        Mask light(w, h);
        for (int yy = 0; yy < h; ++yy) {
          for (int xx = 0; xx < w; ++xx) light(xx, yy) = ((xx / 8 + yy / 8) % 2) ? 1.0f : 0.0f;
        }
        Canvas base(w, h, Rgb(90, 90, 100));
        base.Fill(light, Rgb(130, 130, 140));
        canvas_->Draw(base, x_, y_);
      }
      canvas_->Draw(picture, x_, y_);
      Text(label, 12, x_, y_ + h + 12, kNumber);
    }
    // Outside the canvas test, so that measuring and drawing advance alike. The step leaves room
    // for the label when it is wider than the picture: a 16-pixel frame labelled "12" takes
    // max(16, 28) + 6 = 34 pixels.
    x_ += std::max(w, 14 + 7 * static_cast<int>(label.size())) + 6;
    // The extra 16 pixels hold the label, whose baseline lies 12 below the picture.
    row_height_ = std::max(row_height_, h + 16);
  }

  // Does nothing to y_ when the row is empty, so calling it twice in a row adds no gap. Every cell
  // moves x_ by at least 20, which is why x_ alone tells whether the row holds anything.
  void NewRow() {
    if (x_ > kMargin) y_ += row_height_ + 4;
    x_ = kMargin;
    row_height_ = 0;
  }

 private:
  void Text(const std::string& text, double size, int x, int baseline, Colour colour) {
    if (!canvas_) return;
    // Only the strip around the baseline is needed; draw into a small mask and place it.
    Mask strip(kSheetWidth, static_cast<int>(size * 2));
    DrawText(font_, Utf32(text), {size, 1.0, 0.3}, x, size * 1.4, &strip);
    // The strip already has the text at its x, so it is shifted only down the sheet. For size 17
    // the baseline lies 23.8 pixels down the strip, and the strip's top goes 23 above the wanted
    // baseline.
    canvas_->Fill(strip, colour, 0, baseline - static_cast<int>(size * 1.4));
  }

  const Font& font_;
  Canvas* canvas_;
  int x_ = kMargin, y_ = kMargin, row_height_ = 0;
};

// A line as the game lays it out: letters from "FFont" and digits from "Numbers" every 16 pixels,
// or digits alone from one list at its own pitch; anything else leaves its cell blank.
Canvas ComposeLine(const std::vector<assets::ImageList>& lists, std::u32string_view text,
                   assets::ListId digits) {
  const assets::ImageList& font = lists[static_cast<int>(assets::ListId::kFFont)];
  const assets::ImageList& figures = lists[static_cast<int>(digits)];
  // Any list but "Numbers" is taken as a digits-only one: it sets the pitch by its own frame
  // width, and letters are then not looked up.
  const bool digits_only = digits != assets::ListId::kNumbers;
  const int pitch = digits_only ? figures.frame_width : font.frame_width;
  Canvas line(pitch * static_cast<int>(text.size()), font.frame_height);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    const assets::Image* frame = nullptr;
    if (c >= U'0' && c <= U'9') {
      // Digit frames are in order from 0, so '7' takes frame 7.
      frame = &figures.frames[c - U'0'];
    } else if (!digits_only) {
      // A character's position in kFFontCharacters is also its frame number in "FFont".
      const auto it =
          std::find(assets::kFFontCharacters.begin(), assets::kFFontCharacters.end(), c);
      if (it != assets::kFFontCharacters.end()) {
        frame = &font.frames[it - assets::kFFontCharacters.begin()];
      }
    }
    if (frame) line.Draw(Canvas::FromImage(*frame), pitch * static_cast<int>(i), 0);
  }
  return line;
}

// Names and scores composed from the frames, to judge how the letters and digits read together.
void DrawSamples(const std::vector<assets::ImageList>& lists, Sheet* sheet) {
  struct Sample {
    const char* utf8;
    assets::ListId digits;
  };
  const Sample samples[] = {
      {"Quillmont", assets::ListId::kNumbers},
      {"Anonimous", assets::ListId::kNumbers},
      {"Аноним", assets::ListId::kNumbers},
      {"Ёжик ёлкин", assets::ListId::kNumbers},
      {"Jiggery pq", assets::ListId::kNumbers},
      {"Йогурт Щука", assets::ListId::kNumbers},
      {"Lille Hall", assets::ListId::kNumbers},
      {"мальчик подъезд", assets::ListId::kNumbers},
      {"объявление Цапля", assets::ListId::kNumbers},
      {"R2-D2 (fyj)", assets::ListId::kNumbers},
      {"39", assets::ListId::kNumbers},
      {"171", assets::ListId::kNumbers},
      {"10458", assets::ListId::kNumbers},
      {"123456", assets::ListId::kN2},
      {"1717171", assets::ListId::kN2},
      {"9080706", assets::ListId::kN2},
  };
  for (int scale : {1, 2}) {
    sheet->Caption("Names and scores at the game's pitch" +
                   (scale > 1 ? std::string("  (shown ×2)") : std::string()));
    for (const Sample& s : samples) {
      const Canvas line = ComposeLine(lists, Utf32(s.utf8), s.digits);
      sheet->Cell(scale > 1 ? line.Enlarged(scale) : line, "", false);
    }
  }
}

// The board cursor over each colour, plain and with a hover arrow, with and without its symbol, and
// over the empty cells: first at the game's size amid other blocks, then enlarged with the least
// contrast of the frame's outer line against each.
void DrawCursorSamples(const std::vector<assets::ImageList>& lists, Sheet* sheet) {
  const assets::Image& cursor = lists[static_cast<int>(assets::ListId::kBoardCursor)].frames[0];
  const assets::ImageList& blocks = lists[static_cast<int>(assets::ListId::kBlocks)];
  const assets::ImageList& symbols = lists[static_cast<int>(assets::ListId::kBlocksSymbols)];
  const std::vector<CellLookSample> empty = EmptyCellLooks();
  // Stands for the board's black ground, seen through a block's transparent margin.
  const assets::Image ground(assets::kBlockSize, assets::kBlockSize);
  const int cell = assets::kBlockSize;
  for (const assets::ImageList* list : {&blocks, &symbols}) {
    // The empty cells as painted, the blocks as drawn, margin and all.
    std::vector<assets::Image> looks = {empty[0].image, empty[1].image};
    for (int colour = 1; colour <= assets::kBlockColours; ++colour) {
      for (assets::Arrow arrow : {assets::Arrow::kNone, assets::Arrow::kRight}) {
        looks.push_back(list->frames[assets::BlockFrame(colour, arrow)]);
      }
    }
    sheet->Caption("TForm1 / BoardCursor over " + list->name +
                   ", plain and with a hover arrow, and over the empty cells, amid other blocks");
    for (std::size_t i = 0; i < looks.size(); ++i) {
      Canvas piece(3 * cell, 3 * cell);
      for (int n = 0; n < 9; ++n) {
        // Steps of 3 give neighbours different colours: for i = 0, the first three cells get
        // colours 1, 4 and 7. The 1 is added because colours count from 1.
        const int colour = static_cast<int>(i + 3 * n) % assets::kBlockColours + 1;
        // Both branches return an image by value; binding it to a const reference keeps that
        // temporary alive until the end of this loop step.
        const assets::Image& look =
            n == 4 ? DrawOver(DrawOver(ground, looks[i]), cursor)
                   : DrawOver(ground, list->frames[assets::BlockFrame(colour, 0)]);
        piece.Draw(Canvas::FromImage(look), cell * (n % 3), cell * (n / 3));
      }
      sheet->Cell(piece, "", false);
    }
    sheet->Caption(
        "The same ×3, with the least contrast of the frame's outer line against what "
        "it covers, whether a block's margin shows the black board or an empty cell");
    for (const assets::Image& look : looks) {
      // 21 is the highest WCAG ratio, black against white, so any measured value can only lower
      // it.
      double least = 21;
      for (const assets::Image* under : {&ground, &empty[0].image, &empty[1].image}) {
        least = std::min(least, CursorContrastOver(cursor, DrawOver(*under, look)).outer);
      }
      char label[32];
      std::snprintf(label, sizeof label, "%.1f", least);
      // The picture shows the look over the black ground alone, while its label is the worst ratio
      // over all three grounds.
      sheet->Cell(Canvas::FromImage(DrawOver(DrawOver(ground, look), cursor)).Enlarged(3), label,
                  false);
    }
  }
}

// Run once to measure and once to draw, so it must place the same cells in the same order each
// time. Lists and pictures are indexed by the numeric value of their catalogue ids, so both
// vectors must be in that order and complete.
void Layout(const Font& font, const std::vector<assets::ImageList>& lists,
            const std::vector<assets::Image>& pictures, Sheet* sheet) {
  for (const assets::ListEntry& entry : assets::kLists) {
    const assets::ImageList& list = lists[static_cast<int>(entry.id)];
    const int scale = ScaleOf(entry.id);
    sheet->Caption(std::string(entry.window) + " / " + std::string(entry.name) + "  —  " +
                   std::to_string(entry.frame_width) + " × " + std::to_string(entry.frame_height) +
                   ", " + std::to_string(entry.frame_count) +
                   (entry.frame_count == 1 ? " frame" : " frames") +
                   (scale > 1 ? "  (shown ×" + std::to_string(scale) + ")" : ""));
    // Goes by the frames the list really holds, whereas the caption's size and count come from the
    // catalogue.
    for (int f = 0; f < list.FrameCount(); ++f) {
      const Canvas frame = Canvas::FromImage(list.frames[f]);
      sheet->Cell(scale > 1 ? frame.Enlarged(scale) : frame, std::to_string(f),
                  entry.has_transparency);
    }
  }
  sheet->Caption("Pictures");
  for (const assets::PictureEntry& entry : assets::kPictures) {
    std::string key(entry.window);
    // The panel is optional: with one the key reads "window.panel / name", without it "window /
    // name".
    if (!entry.panel.empty()) key += "." + std::string(entry.panel);
    key += " / " + std::string(entry.name);
    sheet->Cell(Canvas::FromImage(pictures[static_cast<int>(entry.id)]), key, false);
  }
  sheet->NewRow();
  DrawCursorSamples(lists, sheet);
  DrawSamples(lists, sheet);
  (void)font;
}

}  // namespace

assets::Image DrawContactSheet(const Font& font, const std::vector<assets::ImageList>& lists,
                               const std::vector<assets::Image>& pictures) {
  Sheet measure(font, nullptr);
  Layout(font, lists, pictures, &measure);
  Canvas canvas(kSheetWidth, measure.y() + kMargin, kBackground);
  // A fresh sheet starts again from the top margin, so the second pass retraces the positions of
  // the first.
  Sheet sheet(font, &canvas);
  Layout(font, lists, pictures, &sheet);
  return canvas.ToImage();
}

}  // namespace vantora::tools
