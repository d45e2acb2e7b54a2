// The records panel alone (title and headers by language, its OK button), and the records table
// as the records command shows it from the file.
#include "ui/records_panel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/catalogue.h"
#include "store/high_scores.h"
#include "ui/testing/ui_fixture.h"
#include "widgets/bitmap_text.h"

namespace vantora::ui::testing {
namespace {

using assets::ListId;
using assets::PictureId;
using platform::MouseButton;

// The table's top-left corner in the main window.
constexpr int kTableX = RecordsPanel::kLeft + 8;
constexpr int kTableY = RecordsPanel::kTop + 76;

class RecordsPanelTest : public PartFixture {
 protected:
  const assets::ImageList& List(ListId id) { return assets().List(id); }
  void ExpectLanguage(Language l) {
    const assets::Image shot = Shot();
    const bool english = l == Language::kEnglish;
    const assets::ImageList& in_use = List(english ? ListId::kEnglish : ListId::kRussian);
    EXPECT_TRUE(ShowsFrame(shot, kTableX, kTableY, List(ListId::kRussian), english ? 26 : 25));
    EXPECT_TRUE(
        ShowsFrame(shot, kTableX + 135, kTableY, List(ListId::kRussian), english ? 29 : 28));
    EXPECT_TRUE(ShowsFrame(shot, kTableX + 270, kTableY, in_use, assets::kFrameScoreLabel));
    EXPECT_TRUE(ShowsFrame(shot, kTableX + 350, kTableY, in_use, assets::kFrameLevelLabel));
    const PictureId title = english ? PictureId::kHighScoresTitleE : PictureId::kHighScoresTitleR;
    const assets::PictureEntry& e = assets::EntryOf(title);
    EXPECT_TRUE(
        Shows(shot, RecordsPanel::kLeft + e.x, RecordsPanel::kTop + e.y, assets().Picture(title)));
  }
};

// The headers and the title follow the language at once while the panel shows, and a panel
// hidden meanwhile shows the new language's when it is next shown.
TEST_F(RecordsPanelTest, TitleAndHeadersFollowTheLanguageAlsoWhileShown) {
  RecordsPanel panel(&host(), context());
  panel.SetShown(true);
  ExpectLanguage(Language::kRussian);
  context().language = Language::kEnglish;
  panel.ShowLanguage();
  ExpectLanguage(Language::kEnglish);
  panel.SetShown(false);
  context().language = Language::kRussian;
  panel.ShowLanguage();
  panel.SetShown(true);
  ExpectLanguage(Language::kRussian);
}

TEST_F(RecordsPanelTest, OkTakesAnyButtonAndActsOnAReleaseWithinItself) {
  RecordsPanel panel(&host(), context());
  panel.SetShown(true);
  int oks = 0;
  panel.on_ok = [&oks] { ++oks; };
  const int x = RecordsPanel::kLeft + 184, y = RecordsPanel::kTop + 411;
  Press(MouseButton::kRight, x + 10, y + 10);
  Pump();
  EXPECT_TRUE(ShowsFrame(Shot(), x, y, List(ListId::kEnglish), assets::kFrameOkPressed));
  Release(MouseButton::kRight, x + 80, y + 10);  // just outside
  Pump();
  EXPECT_TRUE(ShowsFrame(Shot(), x, y, List(ListId::kEnglish), assets::kFrameOkFace));
  EXPECT_EQ(oks, 0);
  Press(MouseButton::kRight, x + 10, y + 10);
  Release(MouseButton::kRight, x + 79, y + 29);
  Pump();
  EXPECT_EQ(oks, 1);
  EXPECT_EQ(PlayedSounds(), (std::vector<assets::SoundId>(2, assets::SoundId::kButtonClick)));
}

class RecordsTest : public GameFixture {
 protected:
  // True when character `code` of the bitmap font is drawn at (x, y) of the table.
  bool ShowsGlyph(const assets::Image& shot, char code, int x, int y) {
    const auto glyph = widgets::GlyphFor(static_cast<std::uint8_t>(code));
    if (!glyph) return false;
    const assets::ImageList& list =
        List(glyph->list == widgets::GlyphList::kFFont ? ListId::kFFont : ListId::kNumbers);
    return ShowsFrame(shot, kTableX + x, kTableY + y, list, glyph->frame);
  }
};

TEST_F(RecordsTest, RecordsTableDrawsNamesLeftClippedToTheirColumnAndNumbersRight) {
  std::filesystem::create_directories(data_dir());
  store::HighScoreTable table = store::DefaultHighScores();
  table[0] = {std::string(30, 'W'), "2147483647", "12"};
  table[1] = {"\xC0\xED\xEE\xED\xE8\xEC", "95", "3"};  // a Cyrillic name
  table[2] = {std::string(30, 'M'), "90", "2"};
  ASSERT_TRUE(store::HighScoreFile(data_dir() / "scores.dat").Save(table).ok());
  Start();
  Tap(platform::KeyF(4));
  Pump();
  ASSERT_TRUE(RecordsShown());
  const assets::Image b = Shot();
  const auto black_between = [&](int left, int right, int y) {
    for (int x = left; x < right; ++x) {
      for (int dy = 0; dy < 30; ++dy) {
        if (b.At(kTableX + x, kTableY + y + dy) != assets::Rgb(0, 0, 0)) return false;
      }
    }
    return true;
  };
  // Row 1: the long name stops in whole letters short of its wide score; numbers right-aligned.
  EXPECT_TRUE(ShowsGlyph(b, 'W', 96, 30));
  EXPECT_TRUE(ShowsGlyph(b, 'W', 96 + 16 * 4, 30));
  EXPECT_TRUE(black_between(96 + 16 * 5, 346 - 16 * 10, 30));
  EXPECT_TRUE(ShowsGlyph(b, '2', 346 - 16 * 10, 30));
  EXPECT_TRUE(ShowsGlyph(b, '7', 346 - 16, 30));
  EXPECT_TRUE(ShowsGlyph(b, '1', 416 - 32, 30));
  EXPECT_TRUE(ShowsGlyph(b, '2', 416 - 16, 30));
  // Row 3: beside a short score the name fills its column up to the score's header.
  EXPECT_TRUE(ShowsGlyph(b, 'M', 96 + 16 * 9, 90));
  EXPECT_TRUE(black_between(96 + 16 * 10, 346 - 32, 90));
  EXPECT_TRUE(ShowsGlyph(b, '9', 346 - 32, 90));
  // Row 2: the Cyrillic name, then the default entries move down.
  EXPECT_TRUE(ShowsGlyph(b, '\xC0', 96, 60));
  EXPECT_TRUE(ShowsGlyph(b, '\xEC', 96 + 16 * 5, 60));
  EXPECT_TRUE(ShowsGlyph(b, '5', 346 - 16, 60));
  EXPECT_TRUE(ShowsGlyph(b, 'Q', 96, 120));
  // Rank numbers stay; Escape hides the table again.
  EXPECT_TRUE(ShowsFrame(b, kTableX + 32, kTableY + 30, List(ListId::kNumbers), 1));
  Tap(platform::kVkEscape);
  Pump();
  EXPECT_FALSE(RecordsShown());
}

}  // namespace
}  // namespace vantora::ui::testing
