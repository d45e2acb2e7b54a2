// The options command's flow: the dialog, the options applied, the question after a new colour
// count or contact rule, and the sound device opened anew.
#include <gtest/gtest.h>

#include "engine/testing/test_board.h"
#include "ui/testing/flows_fixture.h"

namespace vantora::ui::testing {
namespace {

using engine::testing::MakeOptions;

// Runs the options command against scripted dialogs and then checks the options in force, the
// game's state and the order of calls in log_. Each test calls Play first and puts the dialog's
// result in dialogs_.edited, where nullopt stands for a cancel. Where a question is due,
// dialogs_.answers holds the reply before flows_.EditOptions runs.
class OptionsFlowTest : public GameFlowsTest {
 protected:
  // The score of 321 tells the outcomes apart: it survives when the game goes on and becomes 0
  // when a new one starts.
  void Play() {
    SetScore(321);
    SetColours(5);
  }
};

TEST_F(OptionsFlowTest, CancelAfterChangingAllFiveKeepsEverything) {
  Play();
  const engine::Options before = options_;
  dialogs_.edited = std::nullopt;
  flows_.EditOptions();
  EXPECT_EQ(options_, before);
  EXPECT_EQ(log_, (std::vector<std::string>{"prepare 0", "options"}));
}

TEST_F(OptionsFlowTest, SwitchesAloneApplyWithoutAQuestionAndReopenTheSound) {
  Play();
  // Five colours and rule 0 change nothing that needs a question; the second value, 1, asks for
  // sound, so the log ends with "sound".
  dialogs_.edited = MakeOptions(5, 1, 0, 0, 0);
  flows_.EditOptions();
  EXPECT_EQ(options_, *dialogs_.edited);
  EXPECT_EQ(log_, (std::vector<std::string>{"prepare 0", "options", "next", "sound"}));
  EXPECT_EQ(game_.state().score.value(), 321);

  log_.clear();
  dialogs_.edited = MakeOptions(5, 0, 1, 1, 0);  // sound off: the device is left alone
  flows_.EditOptions();
  EXPECT_EQ(log_, (std::vector<std::string>{"prepare 0", "options", "next"}));
}

TEST_F(OptionsFlowTest, AChangedRuleAsksAndANewGameKeepsTheColoursWhenOnlyTheRuleChanged) {
  Play();
  dialogs_.edited = MakeOptions(5, 0, 1, 1, 2);
  dialogs_.answers = {true};
  flows_.EditOptions();
  EXPECT_EQ(log_, (std::vector<std::string>{"prepare 0", "options", "next", "ask 0"}));
  EXPECT_EQ(options_.contact_rule(), engine::ContactRule::kBoth);
  EXPECT_EQ(game_.state().score.value(), 0);  // a new game, without the records
  EXPECT_EQ(game_.state().colour_count, 5);
}

TEST_F(OptionsFlowTest, ANewColourCountStartsANewGameWithIt) {
  Play();
  dialogs_.edited = MakeOptions(8, 0, 1, 1, 0);
  dialogs_.answers = {true};
  flows_.EditOptions();
  EXPECT_EQ(game_.state().colour_count, 8);
  EXPECT_EQ(game_.state().score.value(), 0);
}

TEST_F(OptionsFlowTest, ADeclinedQuestionPutsAllFiveBack) {
  Play();
  const engine::Options before = options_;
  dialogs_.edited = MakeOptions(9, 0, 0, 0, 1);
  dialogs_.answers = {false};
  flows_.EditOptions();
  EXPECT_EQ(options_, before);
  EXPECT_EQ(game_.state().score.value(), 321);
  EXPECT_EQ(game_.state().colour_count, 5);
  // An accepted question leaves "ask 0" last in the log; after a refusal "next" follows, as the
  // old options return.
  EXPECT_EQ(log_.back(), "next");
}

TEST_F(OptionsFlowTest, ASoundDeviceThatCannotOpenTurnsSoundOffAndTheRestApplies) {
  Play();
  dialogs_.sound_opens = false;
  // Sound is asked for together with 7 colours: the failed opening must undo the first and leave
  // the second.
  dialogs_.edited = MakeOptions(7, 1, 1, 1, 0);
  dialogs_.answers = {true};
  flows_.EditOptions();
  EXPECT_FALSE(options_.sound_effects());
  EXPECT_EQ(game_.state().colour_count, 7);
}

// The full-screen key is no option of the dialog's: a switch made while the dialog or the
// question showed stays, whatever the dialog returns or the question puts back.
TEST_F(OptionsFlowTest, TheDialogLeavesTheScreenAsTheFullScreenKeyLeftIt) {
  Play();
  options_.set_full_screen(true);
  dialogs_.edited = MakeOptions(5, 0, 1, 1, 0);  // as the dialog copied them, before the key
  flows_.EditOptions();
  EXPECT_TRUE(options_.full_screen());

  dialogs_.edited = MakeOptions(9, 0, 0, 0, 1);
  dialogs_.answers = {false};
  flows_.EditOptions();
  EXPECT_TRUE(options_.full_screen());
  EXPECT_EQ(options_.colour_count(), 5);
}

}  // namespace
}  // namespace vantora::ui::testing
