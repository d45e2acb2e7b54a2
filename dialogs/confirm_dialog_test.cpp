// The confirmation dialog: its question picture, its keys and its help topics.
#include "dialogs/confirm_dialog.h"

#include "assets/catalogue.h"
#include "dialogs/dialog_testing.h"

namespace vantora::dialogs {
namespace {

class ConfirmDialogTest : public testing::DialogFixture {};

TEST_F(ConfirmDialogTest, EnterAnswersOkAndEscapeCancelsWithTheQuestionDrawn) {
  ConfirmDialog dialog(context());
  struct Case {
    assets::Question question;
    Language language;
    platform::Key key;
    int result;
    int frame;
  } const kCases[] = {
      {assets::Question::kNewGame, Language::kRussian, platform::kVkReturn, platform::kModalOk, 0},
      {assets::Question::kQuit, Language::kEnglish, platform::kVkEscape, platform::kModalCancel,
       3},
      {assets::Question::kOverwrite, Language::kEnglish, platform::kVkReturn, platform::kModalOk,
       5},
  };
  const auto show = dialog.on_show;
  for (const Case& c : kCases) {
    dialog.on_show = [&] {
      show();
      EXPECT_EQ(dialog.question_frame(), c.frame);
      desktop().KeyTap(dialog, c.key);
    };
    EXPECT_EQ(dialog.Ask(c.question, c.language), c.result);
  }
}

}  // namespace
}  // namespace vantora::dialogs
