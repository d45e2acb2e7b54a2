// The records panel's table, headers, titles and OK button.
#include "ui/records_panel.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "assets/catalogue.h"
#include "widgets/bitmap_text.h"
#include "widgets/picture.h"

namespace vantora::ui {

using assets::ListId;
using assets::PictureId;
using platform::Rect;

namespace {

// Height 330 is eleven rows of 30: the headers at 0, then ranks 1 to 10 at 30 to 300.
constexpr int kTableWidth = 430;
constexpr int kTableHeight = 330;
constexpr int kNameX = 96;
// Where the score column's header begins: a name stops a little before it, and before its own
// row's score when that is wider, so that each stays readable (the file keeps the whole name).
constexpr int kScoreColumnX = 270;
constexpr int kColumnGap = 8;

}  // namespace

// Members are built in the order the header declares them, so panel_ exists before the controls
// that take it as parent.
RecordsPanel::RecordsPanel(platform::Control* parent, widgets::Context& context)
    : context_(context),
      panel_(parent, Rect{kLeft, kTop, kSize, kSize}, platform::Bevel::kRaised, 2),
      title_r_(&panel_, Rect{}),
      title_e_(&panel_, Rect{}),
      table_(&panel_, Rect{8, 76, kTableWidth, kTableHeight}),
      ok_(&panel_, 184, 411, context) {
  // The titles start with empty rectangles; their places come from the catalogue entries.
  widgets::PlacePictures(context.assets, {
                                             {&title_r_, PictureId::kHighScoresTitleR},
                                             {&title_e_, PictureId::kHighScoresTitleE},
                                         });
  // on_ok is looked up at each click, so it may be set after construction or left empty. The
  // captured pointer requires the panel to stay at one address.
  ok_.on_click = [this] {
    if (on_ok) on_ok();
  };
  panel_.Hide();
}

void RecordsPanel::SetShown(bool shown) {
  if (shown) Prepare();
  panel_.SetVisible(shown);
}

// Runs once, whichever of SetShown and DrawTable comes first; a later run would black out names
// already drawn.
void RecordsPanel::Prepare() {
  if (prepared_) return;
  prepared_ = true;
  ok_.DrawFace();
  table_.bitmap().SetSize(kTableWidth, kTableHeight);
  table_.bitmap().Clear(assets::Rgb(0, 0, 0));
  ShowTitle();
  DrawHeaders();
  const assets::ImageList& numbers = context_.assets.List(ListId::kNumbers);
  for (int k = 1; k <= 9; ++k) table_.bitmap().Draw(numbers, k, 32, 30 * k);
  // Rank 10 takes two digits, with its 0 at x 32 under the units of the other ranks.
  table_.bitmap().Draw(numbers, 1, 16, 300);
  table_.bitmap().Draw(numbers, 0, 32, 300);
  table_.Repaint();
}

void RecordsPanel::ShowLanguage() {
  if (!prepared_) return;  // drawn in the language in force when first wanted
  ShowTitle();
  DrawHeaders();
  table_.Repaint();
}

void RecordsPanel::ShowTitle() {
  const bool english = context_.language == Language::kEnglish;
  title_e_.SetVisible(english);
  title_r_.SetVisible(!english);
}

// Drawn over the old headers without clearing: each frame covers its cell.
void RecordsPanel::DrawHeaders() {
  const assets::ImageList& russian = context_.assets.List(ListId::kRussian);
  const assets::ImageList& in_use = widgets::CaptionList(context_.assets, context_.language);
  const bool english = context_.language == Language::kEnglish;
  platform::Bitmap& b = table_.bitmap();
  // These two headers have a frame per language within the Russian list, while score and level
  // keep one frame number and switch lists.
  const int place = english ? assets::kFrameHeaderPlaceEnglish : assets::kFrameHeaderPlaceRussian;
  const int name = english ? assets::kFrameHeaderNameEnglish : assets::kFrameHeaderNameRussian;
  b.Draw(russian, place, 0, 0);
  b.Draw(russian, name, 135, 0);
  b.Draw(in_use, assets::kFrameScoreLabel, 270, 0);
  b.Draw(in_use, assets::kFrameLevelLabel, 350, 0);
}

void RecordsPanel::DrawTable(const store::HighScoreTable& table) {
  Prepare();
  platform::Bitmap& b = table_.bitmap();
  // Starts right of the ranks and below the headers, which are not redrawn here.
  b.Fill(Rect::FromLTRB(80, 30, 429, 329), assets::Rgb(0, 0, 0));
  auto draw = [&](const std::string& text, int x0, int y, std::size_t most) {
    for (std::size_t i = 0; i < text.size() && i < most; ++i) {
      // The cast keeps bytes above 127, such as Cyrillic letters, from turning negative where char
      // is signed.
      widgets::DrawGlyph(b, context_.assets, static_cast<std::uint8_t>(text[i]),
                         x0 + 16 * static_cast<int>(i), y);
    }
  };
  for (int k = 1; k <= static_cast<int>(table.size()); ++k) {
    const store::HighScoreEntry& e = table[k - 1];
    const int y = 30 * k;
    // Right-aligned to end at 346: "95" starts at 314.
    const int score_x = 346 - 16 * static_cast<int>(e.score.size());
    const int name_end = std::min(kScoreColumnX, score_x) - kColumnGap;
    // Whole 16-pixel letters only. A ten-digit score starts at 186, so the name ends by 178 and
    // gets 82 / 16 = 5 letters; beside a short score it gets 166 / 16 = 10. A very long score
    // makes the room negative, and without the max the cast would turn that into a huge limit.
    draw(e.name, kNameX, y, static_cast<std::size_t>(std::max(0, (name_end - kNameX) / 16)));
    draw(e.score, score_x, y, e.score.size());
    draw(e.level, 416 - 16 * static_cast<int>(e.level.size()), y, e.level.size());
  }
  table_.Repaint();
}

}  // namespace vantora::ui
