// The common body of the game's dialogs: a borderless window filled by a black panel with a raised
// bevel of two pixels, on which the dialog's pictures and buttons lie.
#pragma once

#include "platform/control.h"
#include "platform/window.h"
#include "widgets/context.h"

namespace vantora::dialogs {

class DialogFrame : public platform::Window {
 public:
  DialogFrame(widgets::Context& context, int client_width, int client_height,
              platform::Stacking stacking = platform::Stacking::kDesktop)
      : platform::Window(context.app, client_width, client_height, platform::BorderStyle::kNone,
                         std::string(), stacking),
        context_(context),
        panel_(this, platform::Rect{0, 0, client_width, client_height}, platform::Bevel::kRaised,
               2) {}

 protected:
  platform::Panel& panel() { return panel_; }
  widgets::Context& context() { return context_; }
  const widgets::Context& context() const { return context_; }

 private:
  widgets::Context& context_;
  platform::Panel panel_;
};

}  // namespace vantora::dialogs
