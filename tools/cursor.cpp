// The board cursor's frame, and every look of a cell it may be drawn over.
#include <string>

#include "engine/cell_look.h"
#include "tools/artwork.h"
#include "tools/checks.h"

namespace vantora::tools {
namespace {

assets::Pixel PixelOf(engine::Rgb c) { return assets::Rgb(c.r, c.g, c.b); }

// An empty cell as the main window paints it: the fill, then a one-pixel border round it.
assets::Image EmptyCell(engine::Rgb fill) {
  assets::Image cell(assets::kBlockSize, assets::kBlockSize, PixelOf(fill));
  for (int y = 0; y < assets::kBlockSize; ++y) {
    for (int x = 0; x < assets::kBlockSize; ++x) {
      if (x == 0 || y == 0 || x == assets::kBlockSize - 1 || y == assets::kBlockSize - 1) {
        cell.At(x, y) = PixelOf(engine::kEmptyBorder);
      }
    }
  }
  return cell;
}

constexpr const char* kColourNames[assets::kBlockColours] = {
    "red", "blue", "green", "brown", "yellow", "magenta", "cyan", "grey", "pink", "orange"};
constexpr const char* kArrowNames[assets::kArrowStates] = {"", " right", " left", " up", " down"};

}  // namespace

assets::Image DrawOver(const assets::Image& ground, const assets::Image& image) {
  assets::Image out = ground;
  for (std::size_t i = 0; i < out.pixels.size(); ++i) {
    // As the game draws a frame: any pixel not wholly transparent replaces the one under it.
    if (assets::AlphaOf(image.pixels[i]) != 0) out.pixels[i] = image.pixels[i] | 0xFF000000u;
  }
  return out;
}

std::vector<CellLookSample> EmptyCellLooks() {
  return {{"empty field cell", EmptyCell(engine::kFieldEmptyFill)},
          {"empty lane cell", EmptyCell(engine::kLaneEmptyFill)}};
}

std::vector<CellLookSample> CellLooks(const assets::ImageList& blocks,
                                      const assets::ImageList& symbols) {
  std::vector<CellLookSample> looks = EmptyCellLooks();
  // A block's margin and cut corners show what the cell held before: the board's black ground,
  // or an empty cell's border and fill.
  const struct {
    const char* name;
    assets::Image image;
  } grounds[] = {{"", assets::Image(assets::kBlockSize, assets::kBlockSize)},
                 {", once an empty field cell", looks[0].image},
                 {", once an empty lane cell", looks[1].image}};
  for (const assets::ImageList* list : {&blocks, &symbols}) {
    for (int colour = 1; colour <= assets::kBlockColours; ++colour) {
      for (int k = 0; k < assets::kArrowStates; ++k) {
        for (const auto& ground : grounds) {
          looks.push_back({std::string(kColourNames[colour - 1]) + kArrowNames[k] +
                               (list == &symbols ? " with its symbol" : "") + ground.name,
                           DrawOver(ground.image, list->frames[assets::BlockFrame(colour, k)])});
        }
      }
    }
  }
  return looks;
}

// A white frame two pixels wide. Its outer line lies on the cell's margin, where every look of a
// cell is dark (the gap between two blocks, an empty cell's grey border), so it stands out all
// round; its inner line, on the rim's outermost pixel, doubles it on dark rims and empty cells and
// still outshines the light rims.
assets::ImageList DrawBoardCursor() {
  const assets::ListEntry& entry = assets::EntryOf(assets::ListId::kBoardCursor);
  assets::Image frame(entry.frame_width, entry.frame_height, 0);
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      if (assets::CursorFrameCovers(x, y)) frame.At(x, y) = assets::Rgb(255, 255, 255);
    }
  }
  return {std::string(entry.name), entry.frame_width, entry.frame_height, {frame}};
}

}  // namespace vantora::tools
