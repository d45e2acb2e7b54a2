// The options dialog's sliders, switches, buttons, keys and pictures by language.
#include "dialogs/options_dialog.h"

#include <algorithm>

#include "assets/catalogue.h"
#include "widgets/help.h"
#include "widgets/picture.h"

namespace vantora::dialogs {

using assets::PictureId;
using platform::Key;
using platform::MouseButton;
using platform::MouseEvent;
using platform::Rect;

namespace {

// Edits the game options in a modal dialog, working on the copy edited_ that Open takes from the
// caller. Open paints the language-dependent faces and then blocks in ShowModal, and each showing
// draws the controls afresh from edited_. Mouse handlers and KeyUp change edited_ and redraw the
// control concerned, so value and picture stay in step. Sound differs: its switch also writes to
// context().options, so that later clicks obey it, and a scope guard undoes that when Open ends.
constexpr int kSwitchX = 205;

// x is relative to the slider, so 0 to 199 count as on it. Presses use this test and ignore other
// positions, while drags clamp them.
bool OnSlider(int x) { return x >= 0 && x < OptionsDialog::kSliderWidth; }

// Puts the program's sound setting back however the modal showing ends.
class SoundGateRestorer {
 public:
  // The value is saved here, so the guard has to be built before anything overwrites the setting.
  explicit SoundGateRestorer(engine::Options& options)
      : options_(options), saved_(options.sound_effects()) {}
  ~SoundGateRestorer() { options_.set_sound_effects(saved_); }
  // A copy would write the saved value back a second time, at the end of its own life.
  SoundGateRestorer(const SoundGateRestorer&) = delete;
  SoundGateRestorer& operator=(const SoundGateRestorer&) = delete;

 private:
  engine::Options& options_;
  bool saved_;
};

}  // namespace

// Both images take the same rectangle, so ShowValue must hide one of them for the other to be seen
// and clicked.
OptionsDialog::Switch::Switch(platform::Control* parent, int y)
    : off(parent, Rect{kSwitchX, y, widgets::ImageButton::kWidth, widgets::ImageButton::kHeight}),
      on(parent, Rect{kSwitchX, y, widgets::ImageButton::kWidth, widgets::ImageButton::kHeight}) {}

// Runs at each Open rather than once in the constructor, because the list depends on the language
// then in force.
void OptionsDialog::Switch::DrawFaces(const assets::ImageList& list) {
  off.bitmap().SetSize(widgets::ImageButton::kWidth, widgets::ImageButton::kHeight);
  off.bitmap().Draw(list, assets::kFrameOff, 0, 0);
  on.bitmap().SetSize(widgets::ImageButton::kWidth, widgets::ImageButton::kHeight);
  on.bitmap().Draw(list, assets::kFrameOn, 0, 0);
}

void OptionsDialog::Switch::ShowValue(bool value) {
  on.SetVisible(value);
  off.SetVisible(!value);
}

// The title and label pictures of both languages are placed once here; DrawAfresh later chooses
// which pair is visible.
OptionsDialog::OptionsDialog(widgets::Context& context)
    : DialogFrame(context, kWidth, kHeight),
      title_e_(&panel(), Rect{}),
      title_r_(&panel(), Rect{}),
      labels_e_(&panel(), Rect{}),
      labels_r_(&panel(), Rect{}),
      colour_slider_(&panel(), Rect{202, 52, kSliderWidth, kSliderHeight}),
      sound_(&panel(), 112),
      show_next_(&panel(), 162),
      autosave_(&panel(), 212),
      contact_slider_(&panel(), Rect{200, 250, kSliderWidth, kSliderHeight}),
      ok_(&panel(), 205, 312, platform::kModalOk, context.effects),
      cancel_(&panel(), 305, 312, platform::kModalCancel, context.effects) {
  const assets::AssetSet& a = context.assets;
  widgets::PlacePicture(title_e_, a, PictureId::kOptionsTitleE);
  widgets::PlacePicture(title_r_, a, PictureId::kOptionsTitleR);
  widgets::PlacePicture(labels_e_, a, PictureId::kOptionsLabelsE);
  widgets::PlacePicture(labels_r_, a, PictureId::kOptionsLabelsR);

  // Any button sets the value under the pointer; only the left one drags.
  colour_slider_.on_mouse_down = [this](const MouseEvent& e) {
    if (e.button == MouseButton::kLeft) dragging_ = true;
    if (OnSlider(e.x)) edited_.set_colour_count(ColourCountAt(e.x));
    RedrawColourSlider();
  };
  colour_slider_.on_mouse_move = [this](const MouseEvent& e) {
    // Moves without a held left press also arrive here and must not change the value.
    if (!dragging_) return;
    // No OnSlider test here: a drag may report positions off the slider, and ColourCountAt turns
    // them into the nearest end.
    edited_.set_colour_count(ColourCountAt(e.x));
    RedrawColourSlider();
  };
  contact_slider_.on_mouse_down = [this](const MouseEvent& e) {
    if (e.button == MouseButton::kLeft) dragging_ = true;
    if (OnSlider(e.x)) edited_.set_contact_rule(ContactRuleAt(e.x));
    RedrawContactSlider();
  };
  contact_slider_.on_mouse_move = [this](const MouseEvent& e) {
    if (!dragging_) return;
    edited_.set_contact_rule(ContactRuleAt(e.x));
    RedrawContactSlider();
  };
  // One flag serves both sliders, and the release of any button clears it.
  const auto end_drag = [this](const MouseEvent&) { dragging_ = false; };
  colour_slider_.on_mouse_up = end_drag;
  contact_slider_.on_mouse_up = end_drag;

  // Each image sets the value it offers rather than flipping, so a click on an image that a key
  // hid during the press does not undo the key.
  sound_.off.on_click = [this] { SetSound(true); };
  sound_.on.on_click = [this] { SetSound(false); };
  show_next_.off.on_click = [this] { SetShowNext(true); };
  show_next_.on.on_click = [this] { SetShowNext(false); };
  autosave_.off.on_click = [this] { SetAutosave(true); };
  autosave_.on.on_click = [this] { SetAutosave(false); };

  on_show = [this] { DrawAfresh(); };
  on_key_up = [this](Key key) { KeyUp(key); };
}

// After the clamp, the middle bands come from whole division: 59 gives 6 + 39 / 40 = 6, 60 gives 6
// + 40 / 40 = 7, and 179 gives 6 + 159 / 40 = 9.
int OptionsDialog::ColourCountAt(int x) {
  x = std::clamp(x, 0, kSliderWidth - 1);
  if (x < 20) return 5;
  if (x >= 180) return 10;
  return 6 + (x - 20) / 40;
}

engine::ContactRule OptionsDialog::ContactRuleAt(int x) {
  x = std::clamp(x, 0, kSliderWidth - 1);
  if (x <= 68) return engine::ContactRule::kSides;
  if (x <= 134) return engine::ContactRule::kCorners;
  return engine::ContactRule::kBoth;
}

// Zero can stand for no match because the counts offered start at 5; KeyUp relies on this to go on
// to the other keys.
int OptionsDialog::ColourCountForKey(Key key) {
  for (int d = 5; d <= 9; ++d) {
    if (key == platform::KeyDigit(d) || key == platform::KeyNumpad(d)) return d;
  }
  for (int d = 0; d <= 1; ++d) {
    if (key == platform::KeyDigit(d) || key == platform::KeyNumpad(d)) return 10;
  }
  return 0;
}

int OptionsDialog::Open(const engine::Options& current) {
  // Copied before the sound setting is touched, since current may be the very object that changes
  // below.
  edited_ = current;
  const Language language = context().language;
  const assets::AssetSet& a = context().assets;
  const assets::ImageList& faces = widgets::CaptionList(a, language);
  sound_.DrawFaces(faces);
  show_next_.DrawFaces(faces);
  autosave_.DrawFaces(faces);
  widgets::DrawOkFaces(ok_, a);
  widgets::DrawCancelFaces(cancel_, a, language);

  // Must come before the next statement, or it would save the dialog's value instead of the
  // program's. It lives until ShowModal has returned.
  const SoundGateRestorer restorer(context().options);
  context().options.set_sound_effects(edited_.sound_effects());
  return ShowModal();
}

// The slider bitmaps get their size before anything is drawn on them, and everything shown is read
// from edited_, so Open must have filled it first.
void OptionsDialog::DrawAfresh() {
  colour_slider_.bitmap().SetSize(kSliderWidth, kSliderHeight);
  contact_slider_.bitmap().SetSize(kSliderWidth, kSliderHeight);
  RedrawColourSlider();
  RedrawContactSlider();
  show_next_.ShowValue(edited_.show_next());
  sound_.ShowValue(edited_.sound_effects());
  autosave_.ShowValue(edited_.autosave());
  ok_.ShowFace();
  cancel_.ShowFace();
  const bool english = context().language == Language::kEnglish;
  title_e_.SetVisible(english);
  labels_e_.SetVisible(english);
  title_r_.SetVisible(!english);
  labels_r_.SetVisible(!english);
  // A dialog closed by a key in mid-drag never sees the release; without this the next showing
  // would start out dragging.
  dragging_ = false;
}

void OptionsDialog::KeyUp(Key key) {
  using platform::KeyLetter;
  if (key == platform::kVkReturn) {
    SetModalResult(platform::kModalOk);
  } else if (key == platform::kVkEscape) {
    SetModalResult(platform::kModalCancel);
  } else if (key == platform::kVkLeft) {
    // The limits are tested here, before stepping, so a key at the end neither sets nor redraws
    // anything.
    if (edited_.colour_count() > engine::Options::kMinColours) {
      SetColourCount(edited_.colour_count() - 1);
    }
  } else if (key == platform::kVkRight) {
    if (edited_.colour_count() < engine::Options::kMaxColours) {
      SetColourCount(edited_.colour_count() + 1);
    }
  } else if (const int count = ColourCountForKey(key); count != 0) {
    SetColourCount(count);
  } else if (key == KeyLetter('A') || key == KeyLetter('F')) {
    SetAutosave(!edited_.autosave());
  } else if (key == KeyLetter('G') || key == KeyLetter('H')) {
    SetShowNext(!edited_.show_next());
  } else if (key == KeyLetter('P') || key == KeyLetter('S')) {
    SetSound(!edited_.sound_effects());
  } else if (key == KeyLetter('V') || key == KeyLetter('C')) {
    // The row label's first letter in either language (С lies on C), stepping round the three.
    const int count = engine::ContactRuleCode(engine::ContactRule::kBoth) + 1;
    // The remainder wraps the last rule to the first: code 2 gives (2 + 1) % 3 = 0.
    SetContactRule(
        engine::ContactRuleFromCode((engine::ContactRuleCode(edited_.contact_rule()) + 1) % count));
  } else if (key == platform::kVkUp || key == platform::kVkDown) {
    // Down toward both, Up toward sides; at either end nothing changes, as with Left and Right.
    const int step = key == platform::kVkDown ? 1 : -1;
    // The step can leave the range, 2 + 1 = 3 or 0 - 1 = -1, so this depends on
    // ContactRuleFromCode holding such codes at the nearest end.
    SetContactRule(
        engine::ContactRuleFromCode(engine::ContactRuleCode(edited_.contact_rule()) + step));
  } else if (key == platform::KeyF(1)) {
    context().help.Request(widgets::HelpTopic::kOptions, context().language);
  }
}

void OptionsDialog::SetColourCount(int count) {
  edited_.set_colour_count(count);
  RedrawColourSlider();
}

void OptionsDialog::SetContactRule(engine::ContactRule rule) {
  edited_.set_contact_rule(rule);
  RedrawContactSlider();
}

// Picks the frame from edited_, so callers store the new count before calling.
void OptionsDialog::RedrawColourSlider() {
  colour_slider_.bitmap().Draw(context().assets.List(assets::ListId::kSlider),
                               assets::SliderFrame(edited_.colour_count()), 0, 0);
  colour_slider_.Repaint();
}

void OptionsDialog::RedrawContactSlider() {
  const int frame =
      assets::VCSliderFrame(engine::ContactRuleCode(edited_.contact_rule()), context().language);
  contact_slider_.bitmap().Draw(context().assets.List(assets::ListId::kVCSlider), frame, 0, 0);
  contact_slider_.Repaint();
}

// The click sounds under the setting it is changing: turning sound on is silent, turning it off
// clicks.
void OptionsDialog::SetSound(bool on) {
  Click();
  sound_.ShowValue(on);
  edited_.set_sound_effects(on);
  // Written through to the program's options so that the next click already obeys the switch;
  // Open's guard takes it back.
  context().options.set_sound_effects(on);
}

// The switch changes before the click, so the new face is in place when the sound starts.
// SetAutosave keeps the same order.
void OptionsDialog::SetShowNext(bool on) {
  show_next_.ShowValue(on);
  edited_.set_show_next(on);
  Click();
}

void OptionsDialog::SetAutosave(bool on) {
  autosave_.ShowValue(on);
  edited_.set_autosave(on);
  Click();
}

void OptionsDialog::Click() { context().effects.PlayEffect(engine::Effect::kButtonClick); }

}  // namespace vantora::dialogs
