// The board's picture against the obvious one, a bitmap of the whole board painted the same way:
// the same pixels after every paint, on random paints from a fixed seed, and pixels of its own
// only for cells painted across.
#include "ui/board_picture.h"

#include <gtest/gtest.h>

#include <string>

#include "assets/asset_set.h"
#include "assets/catalogue.h"
#include "engine/rng.h"

namespace vantora::ui {
namespace {

using assets::ListId;
using platform::Bitmap;
using platform::Rect;

class BoardPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(assets::AssetSet::Load(VANTORA_TEST_DATA_DIR, &assets_).ok());
  }

  // Both pictures composed whole must be equal, pixel for pixel.
  void ExpectSame(const BoardPicture& picture, const Bitmap& obvious, const std::string& what) {
    Bitmap composed(BoardPicture::kPixels, BoardPicture::kPixels);
    picture.PaintInto(composed, composed.bounds(), platform::Point{});
    for (int y = 0; y < BoardPicture::kPixels; ++y) {
      for (int x = 0; x < BoardPicture::kPixels; ++x) {
        if (composed.PixelAt(x, y) != obvious.PixelAt(x, y)) {
          FAIL() << what << ": differs first at " << x << "," << y;
        }
      }
    }
  }

  assets::AssetSet assets_;
};

// Blocks of both lists over blocks (and a tile with other holes), empty looks and black, in any
// order, the next label across its cells, cells cleared: what the rules paint, at random.
TEST_F(BoardPictureTest, ComposesWhatABitmapPaintedAlikeHolds) {
  const std::uint64_t seed = 20270102;
  engine::SplitMix64 rng(seed);
  const assets::ImageList& blocks = assets_.List(ListId::kBlocks);
  const assets::ImageList& symbols = assets_.List(ListId::kBlocksSymbols);
  const assets::Image& label = assets_.List(ListId::kEnglish).frames[assets::kFrameNextLabel];
  // A tile with holes where the game's blocks have none, so that neither hides the other.
  assets::Image holes(32, 32, assets::Rgb(200, 100, 0));
  for (int k = 0; k < 32; ++k) holes.At(k, (k * 7) % 32) = 0;
  BoardPicture picture;
  Bitmap obvious(BoardPicture::kPixels, BoardPicture::kPixels);
  obvious.Clear(assets::Rgb(0, 0, 0));
  for (int paint = 0; paint < 4000; ++paint) {
    const engine::Pos cell{rng.Below(16) + 1, rng.Below(16) + 1};
    const int left = 32 * (cell.i - 1), top = 32 * (cell.j - 1);
    const int kind = rng.Below(10);
    std::string what = "seed " + std::to_string(seed) + ", paint " + std::to_string(paint);
    if (kind < 6) {
      const assets::ImageList& list = rng.Below(2) == 0 ? blocks : symbols;
      const assets::Image& frame =
          rng.Below(8) == 0 ? holes : list.frames[rng.Below(list.FrameCount())];
      picture.DrawBlock(cell, frame);
      obvious.DrawImage(frame, left, top);
    } else if (kind < 8) {
      const platform::Colour fill = assets::Rgb(rng.Below(256), rng.Below(256), rng.Below(256));
      const platform::Colour border = assets::Rgb(63, 63, 63);
      picture.PaintEmpty(cell, fill, border);
      PaintEmptyCell(obvious, left, top, fill, border);
    } else if (kind < 9) {
      picture.ClearCell(cell);
      obvious.Fill(Rect{left, top, 32, 32}, assets::Rgb(0, 0, 0));
    } else {
      picture.DrawOver(label, 425, 1);
      obvious.DrawImage(label, 425, 1);
    }
    if (paint % 200 == 0 || kind == 9) ExpectSame(picture, obvious, what);
    if (HasFatalFailure()) return;
  }
  ExpectSame(picture, obvious, "at the end");
}

// A block over the block it covers, the look of every game's cell, keeps no pixels; the label's
// three cells do, until something covers them whole again.
TEST_F(BoardPictureTest, OnlyCellsPaintedAcrossKeepPixels) {
  const assets::ImageList& blocks = assets_.List(ListId::kBlocks);
  BoardPicture picture;
  for (int i = 1; i <= 16; ++i) {
    for (int j = 1; j <= 16; ++j) {
      picture.PaintEmpty({i, j}, assets::Rgb(0, 31, 15), assets::Rgb(63, 63, 63));
      picture.DrawBlock({i, j}, blocks.frames[(i + j) % blocks.FrameCount()]);
      picture.DrawBlock({i, j}, blocks.frames[(i * j) % blocks.FrameCount()]);
    }
  }
  EXPECT_EQ(picture.cells_with_pixels(), 0);
  picture.DrawOver(assets_.List(ListId::kEnglish).frames[assets::kFrameNextLabel], 425, 1);
  EXPECT_EQ(picture.cells_with_pixels(), 3);
  picture.ClearCell({14, 1});
  picture.PaintEmpty({15, 1}, assets::Rgb(0, 0, 0), assets::Rgb(63, 63, 63));
  EXPECT_EQ(picture.cells_with_pixels(), 1);
}

// What was painted is handed on once, as the box around it.
TEST_F(BoardPictureTest, SaysWhatChangedOnce) {
  BoardPicture picture;
  EXPECT_EQ(picture.TakeDirty(), (Rect{0, 0, 512, 512}));
  EXPECT_TRUE(picture.TakeDirty().empty());
  picture.DrawBlock({2, 3}, assets_.List(ListId::kBlocks).frames[1]);
  picture.ClearCell({4, 3});
  EXPECT_EQ(picture.TakeDirty(), (Rect{32, 64, 96, 32}));
}

}  // namespace
}  // namespace vantora::ui
