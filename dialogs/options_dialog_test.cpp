// The options dialog: slider bands and dragging, switches and their clicks, keys, Cancel, and
// the pictures and help topics of both languages.
#include "dialogs/options_dialog.h"

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "assets/catalogue.h"
#include "assets/png_io.h"
#include "dialogs/testing/dialog_fixture.h"
#include "engine/testing/test_board.h"

namespace vantora::dialogs {
namespace {

using platform::Key;
using platform::KeyDigit;
using platform::KeyLetter;
using platform::KeyNumpad;
using platform::MouseButton;
using platform::Point;

// Places on the dialog, in window pixels.
constexpr Point kColourSlider{202, 52};
// These corners repeat the rectangles given in the dialog's constructor and have to move with
// them. Offsets from a corner are then positions within the control, so a press at dx 100 reaches
// the slider's handler as x 100.
constexpr Point kContactSlider{200, 250};
constexpr Point kSoundSwitch{205, 112};
constexpr Point kShowNextSwitch{205, 162};
constexpr Point kAutosaveSwitch{205, 212};
constexpr Point kOkButton{205, 312};
constexpr Point kCancelButton{305, 312};

// A key the dialog ignores, used to run a check at one point of the queued input.
constexpr Key kProbeKey = platform::KeyF(9);

using engine::testing::MakeOptions;

// True when `shot` holds `picture` with its top-left corner at `at`, in its leftmost `width`
// columns when given.
bool Shows(const assets::Image& shot, Point at, const assets::Image& picture, int width = -1) {
  // Compares pixel by pixel and gives up at the first difference, so a picture that is partly
  // covered fails unless width leaves the covered columns out.
  for (int y = 0; y < picture.height; ++y) {
    // A negative width stands for the whole picture.
    for (int x = 0; x < (width < 0 ? picture.width : width); ++x) {
      if (shot.At(at.x + x, at.y + y) != picture.At(x, y)) return false;
    }
  }
  return true;
}

// The dialog with its input queued the moment it shows, and checks that run between the queued
// events.
class DrivenDialog {
 public:
  // Takes over the dialog's own handlers: the originals are copied into show_ and keys_, then
  // on_key_up is replaced by one that picks out the probe key and passes other keys on. The copies
  // can be made here because dialog is declared, and so built, before them.
  DrivenDialog(widgets::Context& context, platform::NullDesktop& desktop)
      : dialog(context),
        context_(context),
        desktop_(desktop),
        show_(dialog.on_show),
        keys_(dialog.on_key_up) {
    dialog.on_key_up = [this](Key key) {
      if (key != kProbeKey) {
        keys_(key);
      } else if (!probes_.empty()) {
        // Taken off the queue before it runs, so the queue is already in order for whatever the
        // check does.
        const std::function<void()> probe = std::move(probes_.front());
        probes_.pop_front();
        probe();
      }
    };
  }

  // Wraps the saved on_show so that the dialog first draws itself and input then queues its
  // events. The call blocks until the dialog closes, which is why tests may capture their locals
  // by reference in input.
  int Open(const engine::Options& current, Language language, std::function<void()> input) {
    dialog.on_show = [this, input = std::move(input)] {
      show_();
      if (input) input();
    };
    // Set before the dialog opens, because Open reads the language when it paints the faces.
    context_.language = language;
    return dialog.Open(current);
  }

  // dx and dy count from the corner at, and may lie outside the control or even the window.
  void Press(Point at, int dx, int dy, MouseButton b = MouseButton::kLeft) {
    desktop().MouseDown(dialog, b, at.x + dx, at.y + dy);
  }
  void Release(Point at, int dx, int dy, MouseButton b = MouseButton::kLeft) {
    desktop().MouseUp(dialog, b, at.x + dx, at.y + dy);
  }
  void Move(Point at, int dx, int dy) { desktop().MouseMove(dialog, at.x + dx, at.y + dy); }
  // The offset of 10, 10 falls inside the switches and buttons; on a slider it selects the first
  // band, as x 10 gives 5 colours or the first contact rule.
  void Click(Point at) {
    Press(at, 10, 10);
    Release(at, 10, 10);
  }
  void Tap(platform::Key key) { desktop().KeyTap(dialog, key); }
  // Stores the check and queues a probe key tap together, so the checks run in the order they were
  // queued, each after the events queued before it and before those queued after it. A tap that
  // finds the dialog closed leaves its check in the queue.
  void Probe(std::function<void()> check) {
    probes_.push_back(std::move(check));
    desktop().KeyTap(dialog, kProbeKey);
  }
  // A check that never ran would let a test pass without testing anything; this shows that none
  // was left over.
  bool AllProbesRan() const { return probes_.empty(); }

  // Must stay the first member: show_ and keys_ are initialised from it.
  OptionsDialog dialog;

 private:
  platform::NullDesktop& desktop() { return desktop_; }

  widgets::Context& context_;
  platform::NullDesktop& desktop_;
  // The dialog's own handlers as its constructor set them. Open wraps this one afresh each time,
  // so wrappers do not pile up from one opening to the next.
  std::function<void()> show_;
  std::function<void(platform::Key)> keys_;
  std::deque<std::function<void()>> probes_;
};

class OptionsDialogTest : public testing::DialogFixture {
 protected:
  const assets::ImageList& List(assets::ListId id) const { return assets().List(id); }
  // Looks at the slider's bitmap and not at edited(), so a value that was stored without a redraw
  // is caught.
  bool SliderShows(const OptionsDialog& d, int colours) const {
    return ShowsFrame(d.colour_slider().bitmap(), 0, 0, List(assets::ListId::kSlider),
                      assets::SliderFrame(colours));
  }
  // rule is the contact rule's code, 0 to 2; the frame depends on the language as well.
  bool ContactSliderShows(const OptionsDialog& d, int rule, Language language) const {
    return ShowsFrame(d.contact_slider().bitmap(), 0, 0, List(assets::ListId::kVCSlider),
                      assets::VCSliderFrame(rule, language));
  }
  // The list the switch faces are expected to come from, which the dialog picks for itself through
  // CaptionList.
  const assets::ImageList& Faces(Language language) const {
    return List(language == Language::kEnglish ? assets::ListId::kEnglish
                                               : assets::ListId::kRussian);
  }
};

// Tries both sides of each band edge, such as 19 and 20 or 68 and 69, plus the first and last
// position of each slider. One dialog serves all the cases, so each Open must also replace what
// the case before it left behind.
TEST_F(OptionsDialogTest, APressSelectsTheBandUnderItAtEveryEdge) {
  DrivenDialog d(context(), desktop());
  struct Case {
    bool colours;  // else the contact rule
    int x;
    int expected;
  } const kCases[] = {
      {true, 0, 5},    {true, 19, 5},   {true, 20, 6},   {true, 59, 6},  {true, 60, 7},
      {true, 99, 7},   {true, 100, 8},  {true, 139, 8},  {true, 140, 9}, {true, 179, 9},
      {true, 180, 10}, {true, 199, 10}, {false, 0, 0},   {false, 68, 0}, {false, 69, 1},
      {false, 134, 1}, {false, 135, 2}, {false, 199, 2},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::Message() << (c.colours ? "colours" : "contact") << " x " << c.x);
    // Start away from the expected value so that the press has to move it.
    const engine::Options start = MakeOptions(c.colours && c.expected < 10 ? 10 : 5, 1, 1, 1,
                                              !c.colours && c.expected == 0 ? 2 : 0);
    const Point slider = c.colours ? kColourSlider : kContactSlider;
    const int result = d.Open(start, Language::kEnglish, [&] {
      d.Press(slider, c.x, 25);
      d.Release(slider, c.x, 25);
      d.Tap(platform::kVkReturn);
    });
    // Stops here if the dialog did not close with OK, since edited() is meaningful after OK.
    ASSERT_EQ(result, platform::kModalOk);
    if (c.colours) {
      EXPECT_EQ(d.dialog.edited().colour_count(), c.expected);
      EXPECT_TRUE(SliderShows(d.dialog, c.expected));
    } else {
      EXPECT_EQ(engine::ContactRuleCode(d.dialog.edited().contact_rule()), c.expected);
      EXPECT_TRUE(ContactSliderShows(d.dialog, c.expected, Language::kEnglish));
    }
  }
}

// Follows one drag on each slider through positions inside and outside it. The moves outside still
// reach the slider because its button is held, and the clamp in ColourCountAt and ContactRuleAt
// turns them into an end value.
TEST_F(OptionsDialogTest, DraggingPastEitherEndHoldsTheEndAndComesBackToTheBands) {
  DrivenDialog d(context(), desktop());
  std::vector<int> colours, rules;
  // Notes both values at every probe, so the lists also show that dragging one slider leaves the
  // other alone. The pictures are compared at once, in mid-drag, to catch a redraw that comes
  // late.
  const auto note = [&] {
    colours.push_back(d.dialog.edited().colour_count());
    rules.push_back(engine::ContactRuleCode(d.dialog.edited().contact_rule()));
    EXPECT_TRUE(SliderShows(d.dialog, colours.back()));
    EXPECT_TRUE(ContactSliderShows(d.dialog, rules.back(), Language::kRussian));
  };
  d.Open(MakeOptions(5, 1, 1, 1, 0), Language::kRussian, [&] {
    d.Press(kColourSlider, 100, 25);
    d.Probe(note);                    // 8
    // Clamped to x 0, which selects 5.
    d.Move(kColourSlider, -250, 90);  // off the window to the left and below
    d.Probe(note);                    // 5
    d.Move(kColourSlider, 100, 25);
    d.Probe(note);                    // 8
    // 202 + 250 = 452 lies beyond the dialog's width of 404; x is clamped to 199, which selects
    // 10.
    d.Move(kColourSlider, 250, -40);  // past the right end and the window
    d.Probe(note);                    // 10
    d.Move(kColourSlider, 30, 25);
    d.Probe(note);  // 6
    d.Release(kColourSlider, 30, 25);
    // Position 190 would select 10, so a drag that had not ended would show.
    d.Move(kColourSlider, 190, 25);  // no button held: no drag
    d.Probe(note);                   // 6

    d.Press(kContactSlider, 100, 10);
    d.Probe(note);  // 1
    d.Move(kContactSlider, -1, 10);
    d.Probe(note);  // 0
    // 200 is the first position past the slider, and is held at 199.
    d.Move(kContactSlider, 200, 10);
    d.Probe(note);  // 2
    d.Move(kContactSlider, 80, 10);
    d.Probe(note);  // 1
    d.Release(kContactSlider, 80, 10);
    d.Move(kContactSlider, 190, 10);
    d.Probe(note);  // 1
    d.Tap(platform::kVkReturn);
  });
  EXPECT_TRUE(d.AllProbesRan());
  // Eleven probes in all: six during the colour drag and five during the contact drag, where the
  // count stays at the 6 it was left with.
  EXPECT_EQ(colours, (std::vector<int>{8, 5, 8, 10, 6, 6, 6, 6, 6, 6, 6}));
  // The six zeros are the untouched contact rule during the colour drag.
  EXPECT_EQ(rules, (std::vector<int>{0, 0, 0, 0, 0, 0, 1, 0, 2, 1, 1}));
}

// A press with the right or middle button sets the value but does not start a drag, so the move
// that follows must change nothing.
TEST_F(OptionsDialogTest, OtherButtonsSetTheValueUnderThePointerWithoutDragging) {
  DrivenDialog d(context(), desktop());
  std::vector<int> colours, rules;
  const auto note = [&] {
    colours.push_back(d.dialog.edited().colour_count());
    rules.push_back(engine::ContactRuleCode(d.dialog.edited().contact_rule()));
  };
  d.Open(MakeOptions(5, 1, 1, 1, 0), Language::kEnglish, [&] {
    // 150 gives 6 + 130 / 40 = 9, while the move to 10 would select 5 if it dragged.
    d.Press(kColourSlider, 150, 25, MouseButton::kRight);
    d.Move(kColourSlider, 10, 25);
    d.Probe(note);  // 9, not dragged to 5
    d.Release(kColourSlider, 10, 25, MouseButton::kRight);
    d.Press(kContactSlider, 150, 25, MouseButton::kMiddle);
    d.Move(kContactSlider, 10, 25);
    d.Probe(note);  // 2, not dragged to 0
    d.Release(kContactSlider, 10, 25, MouseButton::kMiddle);
    d.Tap(platform::kVkReturn);
  });
  EXPECT_TRUE(d.AllProbesRan());
  EXPECT_EQ(colours, (std::vector<int>{9, 9}));
  EXPECT_EQ(rules, (std::vector<int>{0, 2}));
  EXPECT_TRUE(SliderShows(d.dialog, 9));
  EXPECT_TRUE(ContactSliderShows(d.dialog, 2, Language::kEnglish));
}

// Checks that DrawAfresh clears the drag flag.
TEST_F(OptionsDialogTest, ADragLeftHeldWhenTheDialogClosedDoesNotGoOnAtTheNextShowing) {
  DrivenDialog d(context(), desktop());
  d.Open(MakeOptions(5, 1, 1, 1, 0), Language::kEnglish, [&] {
    d.Press(kColourSlider, 10, 25);
    // Enter closes the dialog with the left button still down, and no release is ever sent.
    d.Tap(platform::kVkReturn);
  });
  d.Open(MakeOptions(5, 1, 1, 1, 0), Language::kEnglish, [&] {
    // With the flag left set, this move would select 10 in place of the starting 5.
    d.Move(kColourSlider, 190, 25);
    d.Tap(platform::kVkReturn);
  });
  EXPECT_EQ(d.dialog.edited().colour_count(), 5);
}

// Each case sends the press and the release of a key separately, with a probe after each: the
// options must be unchanged after the first and as expected after the second. The table covers
// steps that stop at both ends, every digit on the top row or keypad that selects a count, some
// that select none, and keys the dialog does not use.
TEST_F(OptionsDialogTest, KeysActOnTheirRelease) {
  DrivenDialog d(context(), desktop());
  struct Case {
    Key key;
    engine::Options start;
    engine::Options expected;
  } const kCases[] = {
      {platform::kVkLeft, MakeOptions(7, 1, 1, 1, 0), MakeOptions(6, 1, 1, 1, 0)},
      {platform::kVkLeft, MakeOptions(5, 1, 1, 1, 0), MakeOptions(5, 1, 1, 1, 0)},
      {platform::kVkRight, MakeOptions(9, 1, 1, 1, 0), MakeOptions(10, 1, 1, 1, 0)},
      {platform::kVkRight, MakeOptions(10, 1, 1, 1, 0), MakeOptions(10, 1, 1, 1, 0)},
      {KeyDigit(5), MakeOptions(10, 1, 1, 1, 0), MakeOptions(5, 1, 1, 1, 0)},
      {KeyDigit(6), MakeOptions(5, 1, 1, 1, 0), MakeOptions(6, 1, 1, 1, 0)},
      {KeyDigit(7), MakeOptions(5, 1, 1, 1, 0), MakeOptions(7, 1, 1, 1, 0)},
      {KeyDigit(8), MakeOptions(5, 1, 1, 1, 0), MakeOptions(8, 1, 1, 1, 0)},
      {KeyDigit(9), MakeOptions(5, 1, 1, 1, 0), MakeOptions(9, 1, 1, 1, 0)},
      {KeyDigit(0), MakeOptions(5, 1, 1, 1, 0), MakeOptions(10, 1, 1, 1, 0)},
      {KeyDigit(1), MakeOptions(5, 1, 1, 1, 0), MakeOptions(10, 1, 1, 1, 0)},
      {KeyNumpad(5), MakeOptions(10, 1, 1, 1, 0), MakeOptions(5, 1, 1, 1, 0)},
      {KeyNumpad(6), MakeOptions(5, 1, 1, 1, 0), MakeOptions(6, 1, 1, 1, 0)},
      {KeyNumpad(7), MakeOptions(5, 1, 1, 1, 0), MakeOptions(7, 1, 1, 1, 0)},
      {KeyNumpad(8), MakeOptions(5, 1, 1, 1, 0), MakeOptions(8, 1, 1, 1, 0)},
      {KeyNumpad(9), MakeOptions(5, 1, 1, 1, 0), MakeOptions(9, 1, 1, 1, 0)},
      {KeyNumpad(0), MakeOptions(5, 1, 1, 1, 0), MakeOptions(10, 1, 1, 1, 0)},
      {KeyNumpad(1), MakeOptions(5, 1, 1, 1, 0), MakeOptions(10, 1, 1, 1, 0)},
      {KeyDigit(2), MakeOptions(7, 1, 1, 1, 0), MakeOptions(7, 1, 1, 1, 0)},
      {KeyDigit(3), MakeOptions(7, 1, 1, 1, 0), MakeOptions(7, 1, 1, 1, 0)},
      {KeyDigit(4), MakeOptions(7, 1, 1, 1, 0), MakeOptions(7, 1, 1, 1, 0)},
      {KeyNumpad(4), MakeOptions(7, 1, 1, 1, 0), MakeOptions(7, 1, 1, 1, 0)},
      {KeyLetter('A'), MakeOptions(5, 1, 1, 1, 0), MakeOptions(5, 1, 1, 0, 0)},
      {KeyLetter('F'), MakeOptions(5, 1, 1, 0, 0), MakeOptions(5, 1, 1, 1, 0)},
      {KeyLetter('G'), MakeOptions(5, 1, 1, 1, 0), MakeOptions(5, 1, 0, 1, 0)},
      {KeyLetter('H'), MakeOptions(5, 1, 0, 1, 0), MakeOptions(5, 1, 1, 1, 0)},
      {KeyLetter('P'), MakeOptions(5, 1, 1, 1, 0), MakeOptions(5, 0, 1, 1, 0)},
      {KeyLetter('S'), MakeOptions(5, 0, 1, 1, 0), MakeOptions(5, 1, 1, 1, 0)},
      // The contact rule: V and C step round the three, Up and Down step and stop at the ends.
      {KeyLetter('V'), MakeOptions(5, 1, 1, 1, 0), MakeOptions(5, 1, 1, 1, 1)},
      {KeyLetter('V'), MakeOptions(5, 1, 1, 1, 1), MakeOptions(5, 1, 1, 1, 2)},
      {KeyLetter('V'), MakeOptions(5, 1, 1, 1, 2), MakeOptions(5, 1, 1, 1, 0)},
      {KeyLetter('C'), MakeOptions(5, 1, 1, 1, 1), MakeOptions(5, 1, 1, 1, 2)},
      {KeyLetter('C'), MakeOptions(5, 1, 1, 1, 2), MakeOptions(5, 1, 1, 1, 0)},
      {platform::kVkDown, MakeOptions(5, 1, 1, 1, 0), MakeOptions(5, 1, 1, 1, 1)},
      {platform::kVkDown, MakeOptions(5, 1, 1, 1, 1), MakeOptions(5, 1, 1, 1, 2)},
      {platform::kVkDown, MakeOptions(5, 1, 1, 1, 2), MakeOptions(5, 1, 1, 1, 2)},
      {platform::kVkUp, MakeOptions(5, 1, 1, 1, 2), MakeOptions(5, 1, 1, 1, 1)},
      {platform::kVkUp, MakeOptions(5, 1, 1, 1, 1), MakeOptions(5, 1, 1, 1, 0)},
      {platform::kVkUp, MakeOptions(5, 1, 1, 1, 0), MakeOptions(5, 1, 1, 1, 0)},
      {KeyLetter('B'), MakeOptions(5, 1, 1, 1, 1), MakeOptions(5, 1, 1, 1, 1)},
      {platform::kVkHome, MakeOptions(5, 1, 1, 1, 1), MakeOptions(5, 1, 1, 1, 1)},
      {platform::kVkSpace, MakeOptions(5, 1, 1, 1, 1), MakeOptions(5, 1, 1, 1, 1)},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::Message() << "key " << c.key);
    std::vector<engine::Options> seen;
    const int result = d.Open(c.start, Language::kRussian, [&] {
      // Sent apart, not through Tap, to leave room for a probe between them.
      desktop().KeyDown(d.dialog, c.key);
      d.Probe([&] { seen.push_back(d.dialog.edited()); });
      desktop().KeyUp(d.dialog, c.key);
      d.Probe([&] { seen.push_back(d.dialog.edited()); });
      d.Tap(platform::kVkReturn);
    });
    ASSERT_EQ(result, platform::kModalOk);
    // Both probes have to have run before their results are indexed.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], c.start);  // the press alone does nothing
    EXPECT_EQ(seen[1], c.expected);
    // The pictures must match too, including in the cases where the key changes nothing.
    EXPECT_TRUE(SliderShows(d.dialog, c.expected.colour_count()));
    EXPECT_TRUE(ContactSliderShows(d.dialog, engine::ContactRuleCode(c.expected.contact_rule()),
                                   Language::kRussian));
  }
}

// Enter and Escape must not close the dialog on the press: the probe in between can run only if
// the dialog is still open to receive its key.
TEST_F(OptionsDialogTest, EnterAndEscapeEndTheDialogOnRelease) {
  DrivenDialog d(context(), desktop());
  for (const auto& [key, result] : {std::pair{platform::kVkReturn, platform::kModalOk},
                                    std::pair{platform::kVkEscape, platform::kModalCancel}}) {
    bool open_after_press = false;
    EXPECT_EQ(d.Open(MakeOptions(5, 1, 1, 1, 0), Language::kEnglish,
                     [&, key = key] {
                       desktop().KeyDown(d.dialog, key);
                       d.Probe([&] { open_after_press = true; });
                       desktop().KeyUp(d.dialog, key);
                     }),
              result);
    EXPECT_TRUE(open_after_press);
  }
}

// Which face of a switch the player sees at the moment its click sounds.
enum class Face { kNone, kOff, kOn };

// Takes a picture of the dialog each time a sound starts and reads from it which face the switch
// shows at that moment. This pins down the order of redraw and click in SetSound, SetShowNext and
// SetAutosave, which the final state alone would not reveal.
TEST_F(OptionsDialogTest, SwitchesClickInTheirOwnOrder) {
  DrivenDialog d(context(), desktop());
  struct Case {
    const char* what;
    engine::Options start;
    Point at;  // the switch's place
    Key key;   // 0: a mouse click on the switch
    // One entry for each click heard; empty means the change must be silent.
    std::vector<Face> faces_at_clicks;
    engine::Options expected;
  } const kCases[] = {
      // The sound switch clicks first, under the old setting.
      {"sound off by mouse",
       MakeOptions(5, 1, 1, 1, 0),
       kSoundSwitch,
       0,
       {Face::kOn},
       MakeOptions(5, 0, 1, 1, 0)},
      {"sound on by mouse",
       MakeOptions(5, 0, 1, 1, 0),
       kSoundSwitch,
       0,
       {},
       MakeOptions(5, 1, 1, 1, 0)},
      {"sound off by P",
       MakeOptions(5, 1, 1, 1, 0),
       kSoundSwitch,
       KeyLetter('P'),
       {Face::kOn},
       MakeOptions(5, 0, 1, 1, 0)},
      {"sound on by S",
       MakeOptions(5, 0, 1, 1, 0),
       kSoundSwitch,
       KeyLetter('S'),
       {},
       MakeOptions(5, 1, 1, 1, 0)},
      // The other two change first, then click.
      {"show next off",
       MakeOptions(5, 1, 1, 1, 0),
       kShowNextSwitch,
       0,
       {Face::kOff},
       MakeOptions(5, 1, 0, 1, 0)},
      {"show next on",
       MakeOptions(5, 1, 0, 1, 0),
       kShowNextSwitch,
       0,
       {Face::kOn},
       MakeOptions(5, 1, 1, 1, 0)},
      {"show next by H",
       MakeOptions(5, 1, 1, 1, 0),
       kShowNextSwitch,
       KeyLetter('H'),
       {Face::kOff},
       MakeOptions(5, 1, 0, 1, 0)},
      {"show next, sound off",
       MakeOptions(5, 0, 1, 1, 0),
       kShowNextSwitch,
       0,
       {},
       MakeOptions(5, 0, 0, 1, 0)},
      {"autosave off",
       MakeOptions(5, 1, 1, 1, 0),
       kAutosaveSwitch,
       0,
       {Face::kOff},
       MakeOptions(5, 1, 1, 0, 0)},
      {"autosave on",
       MakeOptions(5, 1, 1, 0, 0),
       kAutosaveSwitch,
       0,
       {Face::kOn},
       MakeOptions(5, 1, 1, 1, 0)},
      {"autosave by F",
       MakeOptions(5, 1, 1, 0, 0),
       kAutosaveSwitch,
       KeyLetter('F'),
       {Face::kOn},
       MakeOptions(5, 1, 1, 1, 0)},
  };
  const assets::ImageList& faces = Faces(Language::kEnglish);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    // The same object is passed to Open below, so the sound switch writes to the options that were
    // passed in while the dialog is working.
    options() = c.start;  // the program's own setting, as the flows pass it
    std::vector<Face> seen;
    // Installed anew for each case, since it writes to that case's own list.
    WhenSoundPlays([&](assets::SoundId sound) {
      ASSERT_EQ(sound, assets::SoundId::kButtonClick);
      const assets::Image shot = Shot(d.dialog);
      // The on face is tried first, and kNone stands for a place that shows neither picture whole.
      seen.push_back(Shows(shot, c.at, faces.frames[assets::kFrameOn])    ? Face::kOn
                     : Shows(shot, c.at, faces.frames[assets::kFrameOff]) ? Face::kOff
                                                                          : Face::kNone);
    });
    const int result = d.Open(options(), Language::kEnglish, [&] {
      if (c.key != 0) {
        d.Tap(c.key);
      } else {
        d.Click(c.at);
      }
      // Enter closes without a click, so it adds nothing to the list.
      d.Tap(platform::kVkReturn);
    });
    ASSERT_EQ(result, platform::kModalOk);
    EXPECT_EQ(seen, c.faces_at_clicks);
    EXPECT_EQ(d.dialog.edited(), c.expected);
    const Point at = c.at;
    // The switch's place tells which option the case is about, and from that which face must be
    // left showing.
    const bool on = at == kSoundSwitch      ? c.expected.sound_effects()
                    : at == kShowNextSwitch ? c.expected.show_next()
                                            : c.expected.autosave();
    const int frame = on ? assets::kFrameOn : assets::kFrameOff;
    EXPECT_TRUE(Shows(Shot(d.dialog), at, faces.frames[frame]));
  }
}

// Counts the sounds of three clicks while the switch and the program's setting agree or differ.
// From off, turning sound on is silent, then show next and OK are heard, making 2. From on,
// turning it off is heard and the other two are silent, making 1.
TEST_F(OptionsDialogTest, ClicksFollowTheSoundSwitchAndTheProgramsSettingComesBack) {
  DrivenDialog d(context(), desktop());
  struct Case {
    int program_sound;
    int shown_sound;  // on the switch when the dialog opens
    // In the last case the program's sound is on but the switch shows off, and 2 is right only if
    // the switch decides.
    int clicks;       // the sound switch, then the show-next switch, then the OK press
  } const kCases[] = {{0, 0, 2}, {1, 1, 1}, {1, 0, 2}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.program_sound << " " << c.shown_sound);
    options() = MakeOptions(5, c.program_sound, 1, 1, 0);
    const engine::Options before = options();
    engine::Options current = options();
    current.set_sound_effects(c.shown_sound == 1);
    // Drops the sounds of the case before, so that the count covers this one alone.
    ForgetSounds();
    // The flows pass the program's own options; a copy that differs must behave as shown.
    const engine::Options& shown = c.program_sound == c.shown_sound ? options() : current;
    const int result = d.Open(shown, Language::kRussian, [&] {
      d.Click(kSoundSwitch);
      d.Click(kShowNextSwitch);
      d.Click(kOkButton);
    });
    EXPECT_EQ(result, platform::kModalOk);
    EXPECT_EQ(PlayedSounds().size(), static_cast<std::size_t>(c.clicks));
    // The switch was clicked once, so the value is the opposite of the one shown at first.
    EXPECT_EQ(d.dialog.edited().sound_effects(), c.shown_sound == 0);
    // Covers the whole of the program's options: the sound setting must be restored and the others
    // left untouched.
    EXPECT_EQ(options(), before);
  }
}

// Changes all five options and then cancels, once with the button and once with Escape. The
// program's options are passed in directly, so an edit that reached them and was not undone would
// show.
TEST_F(OptionsDialogTest, CancelLeavesEveryOptionAsItWas) {
  DrivenDialog d(context(), desktop());
  for (const bool by_button : {true, false}) {
    SCOPED_TRACE(by_button ? "Cancel button" : "Escape");
    options() = MakeOptions(7, 1, 0, 1, 1);
    const engine::Options before = options();
    engine::Options changed;
    const int result = d.Open(options(), Language::kEnglish, [&] {
      d.Tap(platform::kVkRight);
      d.Click(kSoundSwitch);
      d.Tap(KeyLetter('G'));
      d.Tap(KeyLetter('A'));
      d.Click(kContactSlider);  // x 10: sides
      // Noted before cancelling, to prove that the edits really took hold; otherwise the unchanged
      // options at the end would say nothing.
      d.Probe([&] { changed = d.dialog.edited(); });
      if (by_button) {
        d.Click(kCancelButton);
      } else {
        d.Tap(platform::kVkEscape);
      }
    });
    EXPECT_EQ(result, platform::kModalCancel);
    // Right took 7 to 8, the click turned sound off, G turned show next on, A turned autosave off,
    // and the press at x 10 took the contact rule from 1 to 0.
    EXPECT_EQ(changed, MakeOptions(8, 0, 1, 0, 0));
    EXPECT_EQ(options(), before);
  }
}

// Two attempts that must not close the dialog: a left press on OK released beyond its edge, and a
// right click on it. Escape then ends the dialog, and a result of Cancel shows that neither
// attempt had set OK.
TEST_F(OptionsDialogTest, OkReleasedOutsideItKeepsTheDialogOpen) {
  DrivenDialog d(context(), desktop());
  bool pressed_face_shown = false, face_back = false;
  const int result = d.Open(MakeOptions(5, 1, 1, 1, 0), Language::kEnglish, [&] {
    d.Press(kOkButton, 40, 15);
    d.Probe([&] {
      pressed_face_shown = Shows(Shot(d.dialog), kOkButton,
                                 List(assets::ListId::kEnglish).frames[assets::kFrameOkPressed]);
    });
    // Released just past the right edge, as the press at 79 further down is still on the button.
    // The probe after it checks that the plain face has returned.
    d.Release(kOkButton, 80, 15);
    d.Probe([&] {
      face_back = Shows(Shot(d.dialog), kOkButton,
                        List(assets::ListId::kEnglish).frames[assets::kFrameOkFace]);
    });
    d.Press(kOkButton, 79, 29, MouseButton::kRight);
    d.Release(kOkButton, 79, 29, MouseButton::kRight);
    d.Tap(platform::kVkEscape);
  });
  EXPECT_EQ(result, platform::kModalCancel);
  EXPECT_TRUE(d.AllProbesRan());
  EXPECT_TRUE(pressed_face_shown);
  EXPECT_TRUE(face_back);
}

// Opens the dialog in both languages with each of the three contact rules, and compares one
// picture of it, taken while it is open, with the catalogue's pictures.
TEST_F(OptionsDialogTest, PicturesSlidersAndHelpFollowTheLanguage) {
  DrivenDialog d(context(), desktop());
  struct Case {
    Language language;
    assets::PictureId title, labels;
    assets::ListId cancel_list;
    int cancel_frame;
    int help;
  } const kCases[] = {
      {Language::kRussian, assets::PictureId::kOptionsTitleR, assets::PictureId::kOptionsLabelsR,
       assets::ListId::kRussian, assets::kFrameRussianCancelFace, 1},
      {Language::kEnglish, assets::PictureId::kOptionsTitleE, assets::PictureId::kOptionsLabelsE,
       assets::ListId::kEnglish, assets::kFrameCancelFace, 1001},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(ToInt(c.language));
    for (int rule = 0; rule <= 2; ++rule) {
      // Forgotten at each pass, so that exactly one request is expected below.
      ForgetHelp();
      assets::Image shot;
      const int result = d.Open(MakeOptions(7, 1, 0, 1, rule), c.language, [&] {
        // Help is asked for before the picture is taken, so the probe also shows that F1 leaves
        // the dialog open.
        d.Tap(platform::KeyF(1));
        d.Probe([&] { shot = Shot(d.dialog); });
        d.Tap(platform::kVkEscape);
      });
      ASSERT_EQ(result, platform::kModalCancel);
      EXPECT_EQ(HelpContexts(), std::vector<int>{c.help});
      // A picture that was never taken would stop the test here, before its pixels are read.
      ASSERT_EQ(shot.width, OptionsDialog::kWidth);
      const assets::ImageList& faces = Faces(c.language);
      EXPECT_TRUE(Shows(shot, {2, 2}, assets().Picture(c.title)));
      // The contact slider lies over the labels' two rightmost columns.
      EXPECT_TRUE(Shows(shot, {2, 52}, assets().Picture(c.labels), 198));
      EXPECT_TRUE(
          Shows(shot, kColourSlider, List(assets::ListId::kSlider).frames[assets::SliderFrame(7)]));
      // The Russian frames follow the three English ones: rule 2 is frame 2 in English and 2 + 3 =
      // 5 in Russian.
      const int contact_frame = rule + (c.language == Language::kRussian ? 3 : 0);
      EXPECT_TRUE(
          Shows(shot, kContactSlider, List(assets::ListId::kVCSlider).frames[contact_frame]));
      EXPECT_TRUE(Shows(shot, kSoundSwitch, faces.frames[assets::kFrameOn]));
      EXPECT_TRUE(Shows(shot, kShowNextSwitch, faces.frames[assets::kFrameOff]));
      EXPECT_TRUE(Shows(shot, kAutosaveSwitch, faces.frames[assets::kFrameOn]));
      // OK has the same face in both languages, taken from the English list, while Cancel's list
      // changes with the language.
      EXPECT_TRUE(
          Shows(shot, kOkButton, List(assets::ListId::kEnglish).frames[assets::kFrameOkFace]));
      EXPECT_TRUE(Shows(shot, kCancelButton, List(c.cancel_list).frames[c.cancel_frame]));
    }
  }
}

// Run by hand to look at the dialog: writes captures at a few settings in both languages to
// $VANTORA_SHOTS_DIR (default /tmp/shots-optdlg).
TEST_F(OptionsDialogTest, DISABLED_WritesCaptures) {
  const char* env = std::getenv("VANTORA_SHOTS_DIR");
  const std::filesystem::path dir = env != nullptr ? env : "/tmp/shots-optdlg";
  std::filesystem::create_directories(dir);
  DrivenDialog d(context(), desktop());
  struct Scene {
    const char* name;
    engine::Options options;
    bool press_ok;
  } const kScenes[] = {
      {"defaults", MakeOptions(5, 1, 1, 1, 0), false},
      {"mixed", MakeOptions(8, 0, 1, 0, 1), false},
      {"ends", MakeOptions(10, 0, 0, 0, 2), true},
  };
  for (const Language language : {Language::kRussian, Language::kEnglish}) {
    for (const Scene& s : kScenes) {
      d.Open(s.options, language, [&] {
        // OK is held down while the picture is taken, so that its pressed face is captured.
        if (s.press_ok) d.Press(kOkButton, 10, 10);
        d.Probe([&] {
          // The name joins the scene and the language, as in ends_ru.png, so the six captures do
          // not overwrite one another.
          const std::string file =
              std::string(s.name) + (language == Language::kEnglish ? "_en" : "_ru") + ".png";
          EXPECT_TRUE(assets::WritePngFile(dir / file, Shot(d.dialog)).ok());
        });
        // Let go far from the button, at x 205 + 200 = 405, so the release does not close the
        // dialog and Escape does.
        if (s.press_ok) d.Release(kOkButton, 200, 10);
        d.Tap(platform::kVkEscape);
      });
    }
  }
}

}  // namespace
}  // namespace vantora::dialogs
