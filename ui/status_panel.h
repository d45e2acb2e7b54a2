// The status panel of the main window ("Status"): level and score, the command buttons drawn from
// the commands' enabled flags, and the panel's own hit-testing, all from the table of commands it
// is given. The language button shows the other language's picture.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/control.h"
#include "ui/commands.h"
#include "widgets/context.h"

namespace vantora::ui {

class StatusPanel {
 public:
  static constexpr int kLeft = 524;  // in the main window
  static constexpr int kTop = 8;
  static constexpr int kWidth = 80;
  static constexpr int kHeight = 460;  // shown; the bitmap has ten rows more, never seen

  // `context` and `commands` must outlive the panel.
  StatusPanel(platform::Control* parent, widgets::Context& context,
              std::span<const CommandEntry> commands);

  // Asked whenever a button is drawn, pressed or released: whether its command is enabled.
  std::function<bool(Command)> enabled;
  // A left press and release within one enabled button: its command is to run.
  std::function<void(Command)> on_command;
  // The pointer moved over the panel.
  std::function<void()> on_mouse_move;

  // The first activation's surface: 80 x 470 black.
  void Prepare();
  // Both labels and the eight buttons in the language in force, then shows the panel.
  void Draw();
  // The level and score digits, then shows the panel. Every character is a digit.
  void DrawDigits(const std::string& level, const std::string& score);

 private:
  void DrawButton(const CommandEntry& entry, int look);
  void MouseDown(const platform::MouseEvent& e);
  void MouseUp(const platform::MouseEvent& e);

  // The panel's picture: bands of 30 rows, each showing the caption frame drawn there last,
  // borrowed from the asset set, or pixels of its own (the digits); black between them. No
  // bitmap of the whole panel is kept.
  class Picture : public platform::Control {
   public:
    using platform::Control::Control;
    // The band at `top` shows `frame`. REQUIRES: `frame` outlives the panel.
    void Show(int top, const assets::Image& frame);
    // The band's own pixels, showing what the band showed, to draw in.
    platform::Bitmap& Own(int top);
    // Every band black.
    void Clear();

   protected:
    void Paint(platform::Bitmap& target, const platform::Rect& clip,
               platform::Point origin) const override;
    void CollectChanges(platform::Point origin, const platform::Rect& clip,
                        std::vector<platform::Rect>* out) override;

   private:
    struct Band {
      int top = 0;
      const assets::Image* frame = nullptr;  // or, where null, `own`
      platform::Bitmap own;
    };
    Band& At(int top);
    std::vector<Band> bands_;
    platform::Rect dirty_;
  };

  widgets::Context& context_;
  std::span<const CommandEntry> commands_;
  Picture image_;
  const CommandEntry* pressed_ = nullptr;  // PressedButton: the button whose press is held
};

}  // namespace vantora::ui
