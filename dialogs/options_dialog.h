// The options dialog: the five options of the game on pictures only, a colour-count slider,
// three on/off switches and a contact-rule slider, each with keys of its own, closed with OK or
// Cancel, Enter or Escape.
#pragma once

#include "dialogs/dialog_frame.h"
#include "engine/options.h"
#include "platform/keys.h"
#include "widgets/image_button.h"

namespace vantora::dialogs {

class OptionsDialog : public DialogFrame {
 public:
  static constexpr int kWidth = 404;
  static constexpr int kHeight = 357;
  static constexpr int kSliderWidth = 200;
  static constexpr int kSliderHeight = 50;

  explicit OptionsDialog(widgets::Context& context);

  // Shows the dialog in the language in force with `current` on its controls (painting its
  // button faces as the opener would), lets the player edit, and returns the modal result: kModalOk
  // or kModalCancel (also when the application ends meanwhile). The dialog edits a copy; applying
  // it after OK, and asking about it, is the caller's.
  //
  // While the dialog is up, the sound setting of context().options follows the sound switch, so
  // that the clicks of the switches and buttons sound or not as the player set them; the
  // program's value is back in place when Open returns. Nothing else of context().options is
  // touched, and `current` (which may be context().options itself) reads as before on return.
  int Open(const engine::Options& current);
  // The values on the controls when the dialog closed; meaningful after OK.
  const engine::Options& edited() const { return edited_; }

  // The colour count and contact rule a slider position selects: the colour-count bands are 20
  // pixels wide at the ends and 40 between, the contact rule's 0-68, 69-134, 135-199. A position
  // past an end selects that end's value (as dragging does).
  static int ColourCountAt(int x);
  static engine::ContactRule ContactRuleAt(int x);
  // The colour count a digit key selects (5 to 9, and 10 for "0" and "1", top row or keypad), or
  // 0 for any other key.
  static int ColourCountForKey(platform::Key key);

  const platform::ImageControl& colour_slider() const { return colour_slider_; }
  const platform::ImageControl& contact_slider() const { return contact_slider_; }
  widgets::ImageButton& ok() { return ok_; }
  widgets::ImageButton& cancel() { return cancel_; }

 private:
  // An on/off switch: two images at one place, the one showing the option's value visible.
  struct Switch {
    Switch(platform::Control* parent, int y);
    void DrawFaces(const assets::ImageList& list);
    void ShowValue(bool value);

    platform::ImageControl off;  // iSE, iSN, iAS
    platform::ImageControl on;   // iSEd, iSNd, iASd
  };

  // At each showing: the options being edited, in the language in force.
  void DrawAfresh();
  void KeyUp(platform::Key key);
  void SetColourCount(int count);
  void SetContactRule(engine::ContactRule rule);
  void RedrawColourSlider();
  void RedrawContactSlider();
  void SetSound(bool on);
  void SetShowNext(bool on);
  void SetAutosave(bool on);
  void Click();

  engine::Options edited_;
  bool dragging_ = false;  // a left press on a slider is held

  platform::ImageControl title_e_, title_r_;    // Opt_e1, Opt_r1
  platform::ImageControl labels_e_, labels_r_;  // Opt_e2, Opt_r2
  platform::ImageControl colour_slider_;        // iSlider
  Switch sound_;
  Switch show_next_;
  Switch autosave_;
  platform::ImageControl contact_slider_;  // iVCSlider
  widgets::ImageButton ok_;                // iOK, iOKd
  widgets::ImageButton cancel_;            // iCancel, iCancelD
};

}  // namespace vantora::dialogs
