// The catalogue's keys, formulas and frame constants.
#include "assets/catalogue.h"

#include <gtest/gtest.h>

namespace vantora::assets {
namespace {

// Frames run five to a colour, and colours count from 1, so the frame is (colour - 1) * 5 plus 0
// for no arrow, 1 right, 2 left, 3 up or 4 down. Colour 7 with a left arrow gives 6 * 5 + 2 = 32.
TEST(Catalogue, BlockFrames) {
  struct Case {
    int colour;
    Arrow arrow;
    int frame;
  };
  const Case cases[] = {
      {1, Arrow::kNone, 0}, {1, Arrow::kRight, 1},  {2, Arrow::kNone, 5},
      {3, Arrow::kUp, 13},  {10, Arrow::kDown, 49}, {7, Arrow::kLeft, 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "colour " << c.colour);
    EXPECT_EQ(BlockFrame(c.colour, c.arrow), c.frame);
  }
}

TEST(Catalogue, BlockTileShape) {
  // Transparent: the one-pixel margin and the cut corners (two pixels, three at lower right).
  const int transparent[][2] = {{0, 0},   {31, 15}, {15, 31}, {1, 1},   {2, 1},   {1, 2},
                                {30, 1},  {29, 1},  {30, 2},  {1, 30},  {1, 29},  {2, 30},
                                {30, 30}, {29, 30}, {30, 29}, {28, 30}, {29, 29}, {30, 28}};
  // All but the centre (16, 16) touch a cut corner from inside, so a cut one pixel too deep fails
  // here.
  const int opaque[][2] = {{3, 1},  {1, 3},   {2, 2},   {28, 1},  {29, 2},
                           {2, 29}, {27, 30}, {28, 29}, {29, 28}, {16, 16}};
  for (const auto& p : transparent)
    EXPECT_FALSE(BlockTileCovers(p[0], p[1])) << p[0] << "," << p[1];
  for (const auto& p : opaque) EXPECT_TRUE(BlockTileCovers(p[0], p[1])) << p[0] << "," << p[1];
  int covered = 0;
  for (int y = 0; y < kBlockSize; ++y) {
    for (int x = 0; x < kBlockSize; ++x) covered += BlockTileCovers(x, y);
  }
  // The count catches holes the sampled points miss. Inside the margin, three corners lose 1 + 2
  // pixels each and the lower right loses 1 + 2 + 3, leaving 885.
  EXPECT_EQ(covered, 30 * 30 - 3 - 3 - 3 - 6);
}

TEST(Catalogue, ListsWithTheSameNameAreKeyedByWindow) {
  const ListEntry* questions = FindList("TConf", "IL");
  const ListEntry* titles = FindList("TFD", "IL");
  ASSERT_NE(questions, nullptr);
  ASSERT_NE(titles, nullptr);
  EXPECT_EQ(questions->id, ListId::kConfQuestions);
  EXPECT_EQ(titles->id, ListId::kFileTitles);
  // A name that exists only under other windows must give null, not another window's list.
  EXPECT_EQ(FindList("TOpt", "IL"), nullptr);
  EXPECT_EQ(FindList("TForm1", "FFont"), nullptr);

  const PictureEntry* conf = FindPicture("TConf", "Image1");
  const PictureEntry* about = FindPicture("TAb", "Image1");
  ASSERT_NE(conf, nullptr);
  ASSERT_NE(about, nullptr);
  EXPECT_EQ(conf->id, PictureId::kConfirmIcon);
  EXPECT_EQ(about->id, PictureId::kAboutIcon);
  EXPECT_EQ(FindPicture("TFD", "Image1"), nullptr);

  ASSERT_NE(FindSound("LevelOK"), nullptr);
  EXPECT_EQ(FindSound("LevelOK")->id, SoundId::kLevelOk);
  EXPECT_EQ(FindSound("levelok"), nullptr);
}

TEST(Catalogue, LanguageDependentFrames) {
  // Russian position 2 is the last of six slider frames, whereas the question and title cases
  // below put English on odd frames and Russian on even ones, so the language offsets are not
  // interchangeable.
  EXPECT_EQ(VCSliderFrame(2, Language::kRussian), 5);
  EXPECT_EQ(VCSliderFrame(0, Language::kEnglish), 0);
  EXPECT_EQ(SliderFrame(10), 5);
  EXPECT_EQ(QuestionFrame(Question::kNewGame, Language::kEnglish), 1);
  EXPECT_EQ(QuestionFrame(Question::kQuit, Language::kEnglish), 3);
  EXPECT_EQ(QuestionFrame(Question::kOverwrite, Language::kRussian), 4);
  EXPECT_EQ(FileTitleFrame(FileMode::kLoad, Language::kRussian), 2);
  EXPECT_EQ(FileTitleFrame(FileMode::kSave, Language::kEnglish), 1);
  EXPECT_EQ(CommandFrame(kFrameUndo, ButtonLook::kDisabled), 11);
  EXPECT_EQ(CommandFrame(kFrameNew, ButtonLook::kPressed), 22);
}

TEST(Catalogue, FontFrameOrder) {
  struct Case {
    char32_t c;
    int frame;
  };
  // The letters from frame 66 on are Cyrillic, even where they look Latin. Ё sits between Е and Ж
  // though its code point lies outside the А to Я run, so subtracting code points cannot give the
  // frame.
  const Case cases[] = {{U'A', 0},  {U'Z', 25}, {U'+', 26},  {U':', 32},  {U'a', 33},  {U'z', 58},
                        {U';', 59}, {U'&', 65}, {U'А', 66},  {U'Е', 71},  {U'Ё', 72},  {U'Ж', 73},
                        {U'Я', 98}, {U'а', 99}, {U'е', 104}, {U'ё', 105}, {U'ж', 106}, {U'я', 131}};
  for (const Case& c : cases) {
    EXPECT_EQ(kFFontCharacters[c.frame], c.c) << "frame " << c.frame;
  }
}

}  // namespace
}  // namespace vantora::assets
