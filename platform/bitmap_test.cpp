#include "platform/bitmap.h"

#include <gtest/gtest.h>

#include "platform/testing/test_picture.h"

namespace vantora::platform {
namespace {

using testing::DrawPicture;
using testing::Normalise;
using testing::ParsePicture;

constexpr Colour kBlack = assets::Rgb(0, 0, 0);
constexpr Colour kGreen = assets::Rgb(0, 31, 15);
constexpr Colour kGrey = assets::Rgb(63, 63, 63);
constexpr Colour kRed = assets::Rgb(192, 0, 0);
constexpr Colour kWhite = assets::Rgb(255, 255, 255);
const testing::Legend kInk = {
    {'.', kBlack}, {'g', kGreen}, {'#', kGrey}, {'r', kRed}, {'w', kWhite}};

std::string Show(const Bitmap& b) { return DrawPicture(b.ToImage(), kInk); }

// A 4 x 4 tile with cut corners (the '_' pixels are transparent), and an opaque one.
assets::ImageList Tiles() {
  assets::ImageList list;
  list.frame_width = 4;
  list.frame_height = 4;
  list.frames.push_back(ParsePicture(R"(
    _rr_
    rwwr
    rwwr
    _rr_)",
                                     kInk));
  list.frames.push_back(ParsePicture(R"(
    wwww
    wwww
    wwww
    wwww)",
                                     kInk));
  return list;
}

TEST(Bitmap, FrameDrawingKeepsWhatLiesUnderTransparentPixels) {
  Bitmap b(6, 5);
  b.Clear(kGreen);
  b.Draw(Tiles(), 0, 1, 1);
  EXPECT_EQ(Show(b), Normalise(R"(
    gggggg
    ggrrgg
    grwwrg
    grwwrg
    ggrrgg)",
                               kInk));
}

TEST(Bitmap, FramesAreClippedAndBadFrameNumbersDrawNothing) {
  struct Case {
    const char* name;
    int frame, x, y;
    const char* after;
  };
  const Case cases[] = {
      {"above and left", 0, -2, -2, "wrgg\nrggg\ngggg\ngggg\n"},
      {"below and right", 1, 3, 3, "gggg\ngggg\ngggg\ngggw\n"},
      {"entirely outside", 1, 4, 0, "gggg\ngggg\ngggg\ngggg\n"},
      {"frame past the end", 2, 0, 0, "gggg\ngggg\ngggg\ngggg\n"},
      {"negative frame", -1, 0, 0, "gggg\ngggg\ngggg\ngggg\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bitmap b(4, 4);
    b.Clear(kGreen);
    b.Draw(Tiles(), c.frame, c.x, c.y);
    EXPECT_EQ(Show(b), c.after);
  }
}

TEST(Bitmap, OutlineDrawnBackToItsStartIsClosed) {
  // The way an empty cell is drawn: a filled square, then its border round from the top-left
  // corner down, across, up and back. LineTo leaves out each end point, and the last line ends
  // where the first began, so every border pixel is drawn once.
  Bitmap b(5, 5);
  b.Fill(Rect::FromLTRB(0, 0, 5, 5), kGreen);
  b.SetPenColour(kGrey);
  b.MoveTo(0, 0);
  b.LineTo(0, 4);
  b.LineTo(4, 4);
  b.LineTo(4, 0);
  b.LineTo(0, 0);
  EXPECT_EQ(Show(b), Normalise(R"(
    #####
    #ggg#
    #ggg#
    #ggg#
    #####)",
                               kInk));
}

TEST(Bitmap, LineToLeavesOutItsEndPoint) {
  Bitmap b(5, 3);
  b.SetPenColour(kWhite);
  b.MoveTo(0, 1);
  b.LineTo(4, 1);
  b.MoveTo(-3, 0);  // starts outside: only the part inside is drawn
  b.LineTo(2, 0);
  EXPECT_EQ(Show(b), "ww...\nwwww.\n.....\n");
}

TEST(Bitmap, ResizingKeepsTheSharedPixelsAndBlackensNewOnes) {
  Bitmap b(2, 2);
  b.Clear(kRed);
  b.SetSize(3, 1);
  EXPECT_EQ(Show(b), "rr.\n");
  b.SetSize(2, 2);
  EXPECT_EQ(Show(b), "rr\n..\n");
  b.SetSize(-5, Bitmap::kMaxSide + 1);
  EXPECT_EQ(b.width(), 0);
  EXPECT_EQ(b.height(), Bitmap::kMaxSide);
}

TEST(Bitmap, FillIsClippedAndReportsOnlyWhatChanged) {
  Bitmap b(4, 3);
  b.TakeDirty();
  b.Fill(Rect{-2, 1, 4, 10}, kWhite);
  EXPECT_EQ(Show(b), "....\nww..\nww..\n");
  EXPECT_EQ(b.TakeDirty(), (Rect{0, 1, 2, 2}));
  EXPECT_TRUE(b.TakeDirty().empty());
  b.Draw(Tiles(), 1, 3, -1);
  b.Fill(Rect{0, 0, 1, 1}, kRed);
  EXPECT_EQ(b.TakeDirty(), (Rect{0, 0, 4, 3}));
}

TEST(Bitmap, AssignTakesAPictureAndRejectsAMalformedOne) {
  Bitmap b;
  b.Assign(ParsePicture("rw\nwr\nrr", kInk));
  EXPECT_EQ(Show(b), "rw\nwr\nrr\n");
  assets::Image broken(3, 3);
  broken.pixels.resize(4);  // fewer pixels than its size claims
  b.Assign(broken);
  EXPECT_EQ(b.width(), 0);
  b.SetSize(2, 2);
  b.DrawImage(broken, 0, 0);  // must not read past the pixels
  EXPECT_EQ(Show(b), "..\n..\n");
}

// A borrowed picture looks exactly as an assigned one, and the first drawing copies it, leaving
// the picture as it was. A picture with a transparent pixel is assigned, blackened there.
TEST(Bitmap, BorrowedPictureLooksAssignedAndIsCopiedBeforeAChange) {
  const assets::Image picture = ParsePicture("rw\nwr\nrr", kInk);
  Bitmap b(5, 5);
  b.TakeDirty();
  b.Borrow(picture);
  EXPECT_EQ(Show(b), "rw\nwr\nrr\n");
  EXPECT_EQ(b.TakeDirty(), b.bounds());
  const Bitmap copy = b;
  b.Fill(Rect{0, 0, 1, 1}, kGreen);
  EXPECT_EQ(Show(b), "gw\nwr\nrr\n");
  EXPECT_EQ(DrawPicture(picture, kInk), "rw\nwr\nrr\n");
  EXPECT_EQ(Show(copy), "rw\nwr\nrr\n");

  assets::Image holed = ParsePicture("rr\nwr", kInk);
  holed.At(1, 0) &= 0x00FFFFFFu;  // transparent, though red underneath
  Bitmap borrowed, assigned;
  borrowed.Borrow(holed);
  assigned.Assign(holed);
  EXPECT_EQ(Show(borrowed), "r.\nwr\n");
  EXPECT_EQ(borrowed.ToImage(), assigned.ToImage());
}

// Lent memory, wider than the bitmap, is drawn into row by row and nowhere else; resizing
// leaves it for pixels of the bitmap's own.
TEST(Bitmap, WrappedBitmapDrawsIntoLentRows) {
  std::vector<Colour> lent(5 * 2, kWhite);
  Bitmap b = Bitmap::Wrap(lent.data(), 3, 2, 5);
  b.Fill(Rect{1, 0, 5, 5}, kRed);
  EXPECT_EQ(Show(b), "wrr\nwrr\n");
  EXPECT_EQ(lent, (std::vector<Colour>{kWhite, kRed, kRed, kWhite, kWhite,  //
                                       kWhite, kRed, kRed, kWhite, kWhite}));
  Bitmap moved = std::move(b);
  EXPECT_EQ(moved.Row(1), lent.data() + 5);
  moved.SetSize(3, 3);
  moved.Clear(kGreen);
  EXPECT_EQ(lent[1], kRed);
  EXPECT_EQ(Show(moved), "ggg\nggg\nggg\n");
}

}  // namespace
}  // namespace vantora::platform
