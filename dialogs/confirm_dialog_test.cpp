// The confirmation dialog: its question picture, its keys and its help topics.
#include "dialogs/confirm_dialog.h"

#include "assets/catalogue.h"
#include "dialogs/testing/dialog_fixture.h"

namespace vantora::dialogs {
namespace {

// Opens the dialog modally and checks the result, the picture's frame and the help topic for each
// case. Ask does not return until a result is set, so the tests wrap on_show and tap their keys
// from there. One dialog serves all the cases of a test, each Ask preparing it anew.
class ConfirmDialogTest : public testing::DialogFixture {};

TEST_F(ConfirmDialogTest, EnterAnswersOkAndEscapeCancelsWithTheQuestionDrawn) {
  ConfirmDialog dialog(context());
  // The expected frames fit pairs with Russian first: quitting in English is 3, overwriting in
  // English 5.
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
      // The dialog's own handler still has to run, as it draws the question and the faces.
      show();
      EXPECT_EQ(dialog.question_frame(), c.frame);
      desktop().KeyTap(dialog, c.key);
    };
    // Set before Ask, because Prepare reads the language for the Cancel face.
    context().language = c.language;
    EXPECT_EQ(dialog.Ask(c.question), c.result);
  }
}

// F1 asks for the topic of the question on show, in the language in force.
TEST_F(ConfirmDialogTest, HelpTopicByQuestionAndLanguage) {
  ConfirmDialog dialog(context());
  const auto show = dialog.on_show;
  dialog.on_show = [&] {
    show();
    desktop().KeyTap(dialog, platform::KeyF(1));
    // F1 leaves the dialog open, so Escape follows to end it.
    desktop().KeyTap(dialog, platform::kVkEscape);
  };
  struct Case {
    assets::Question question;
    Language language;
    int context;
  } const kCases[] = {
      {assets::Question::kNewGame, Language::kRussian, 2},
      {assets::Question::kNewGame, Language::kEnglish, 1002},
      {assets::Question::kQuit, Language::kRussian, 3},
      {assets::Question::kQuit, Language::kEnglish, 1003},
      {assets::Question::kOverwrite, Language::kRussian, 4},
      {assets::Question::kOverwrite, Language::kEnglish, 1004},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.context);
    // The check below expects exactly one topic, so those of earlier cases must go.
    ForgetHelp();
    context().language = c.language;
    EXPECT_EQ(dialog.Ask(c.question), platform::kModalCancel);
    EXPECT_EQ(HelpContexts(), std::vector<int>{c.context});
  }
}

}  // namespace
}  // namespace vantora::dialogs
