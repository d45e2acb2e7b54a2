// A review sheet: every list frame by frame with its number, and every picture with its key.
#include <algorithm>
#include <string>

#include "tools/artwork.h"
#include "tools/raster.h"

namespace vantora::tools {
namespace {

constexpr int kSheetWidth = 1100;
constexpr int kMargin = 16;
constexpr Colour kBackground = Rgb(38, 40, 48);
constexpr Colour kCaption = Rgb(230, 230, 235);
constexpr Colour kNumber = Rgb(150, 155, 170);

int ScaleOf(assets::ListId id) {
  switch (id) {
    case assets::ListId::kBlocks:
    case assets::ListId::kFFont:
    case assets::ListId::kNumbers:
    case assets::ListId::kN2:
    case assets::ListId::kScrollArrows:
      return 2;
    default:
      return 1;
  }
}

class Sheet {
 public:
  Sheet(const Font& font, Canvas* canvas) : font_(font), canvas_(canvas) {}

  int y() const { return y_; }

  void Caption(const std::string& text) {
    NewRow();
    y_ += 10;
    Text(text, 17, kMargin, y_ + 16, kCaption);
    y_ += 24;
  }

  // Places a cell of the given size in the flow, with a label under it.
  void Cell(const Canvas& picture, const std::string& label, bool checker) {
    const int w = picture.width(), h = picture.height();
    if (x_ + w > kSheetWidth - kMargin && x_ > kMargin) NewRow();
    if (canvas_) {
      if (checker) {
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
    x_ += std::max(w, 14 + 7 * static_cast<int>(label.size())) + 6;
    row_height_ = std::max(row_height_, h + 16);
  }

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
    canvas_->Fill(strip, colour, 0, baseline - static_cast<int>(size * 1.4));
  }

  const Font& font_;
  Canvas* canvas_;
  int x_ = kMargin, y_ = kMargin, row_height_ = 0;
};

void Layout(const Font& font, const std::vector<assets::ImageList>& lists,
            const std::vector<assets::Image>& pictures, Sheet* sheet) {
  for (const assets::ListEntry& entry : assets::kLists) {
    const assets::ImageList& list = lists[static_cast<int>(entry.id)];
    const int scale = ScaleOf(entry.id);
    sheet->Caption(std::string(entry.window) + " / " + std::string(entry.name) + "  —  " +
                   std::to_string(entry.frame_width) + " × " + std::to_string(entry.frame_height) +
                   ", " + std::to_string(entry.frame_count) + " frames" +
                   (scale > 1 ? "  (shown ×" + std::to_string(scale) + ")" : ""));
    for (int f = 0; f < list.FrameCount(); ++f) {
      const Canvas frame = Canvas::FromImage(list.frames[f]);
      sheet->Cell(scale > 1 ? frame.Enlarged(scale) : frame, std::to_string(f),
                  entry.has_transparency);
    }
  }
  sheet->Caption("Pictures");
  for (const assets::PictureEntry& entry : assets::kPictures) {
    std::string key(entry.window);
    if (!entry.panel.empty()) key += "." + std::string(entry.panel);
    key += " / " + std::string(entry.name);
    sheet->Cell(Canvas::FromImage(pictures[static_cast<int>(entry.id)]), key, false);
  }
  sheet->NewRow();
  (void)font;
}

}  // namespace

assets::Image DrawContactSheet(const Font& font, const std::vector<assets::ImageList>& lists,
                               const std::vector<assets::Image>& pictures) {
  Sheet measure(font, nullptr);
  Layout(font, lists, pictures, &measure);
  Canvas canvas(kSheetWidth, measure.y() + kMargin, kBackground);
  Sheet sheet(font, &canvas);
  Layout(font, lists, pictures, &sheet);
  return canvas.ToImage();
}

}  // namespace vantora::tools
