// The toolkit on the null desktop, the generated assets and the shared context, for tests that
// drive one dialog with queued input and read what it presented.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "assets/asset_set.h"
#include "engine/game_view.h"
#include "engine/options.h"
#include "platform/app.h"
#include "platform/bitmap.h"
#include "platform/null_desktop.h"
#include "platform/window.h"
#include "widgets/context.h"
#include "widgets/help.h"
#include "widgets/sound_effects.h"

namespace vantora::dialogs::testing {

class DialogFixture : public ::testing::Test {
 protected:
  void SetUp() override;

  platform::NullDesktop& desktop() { return desktop_; }
  platform::App& app() { return *app_; }
  const assets::AssetSet& assets() const { return assets_; }
  // Its language is the language in force for every dialog the test builds.
  widgets::Context& context() { return *context_; }
  engine::Options& options() { return options_; }
  void Pump() { app_->ProcessMessages(); }
  // A key pressed and released on `window`, as the desktop gives it; it takes effect when an
  // event loop next runs.
  static void Tap(platform::Window& window, platform::Key key);

  // What `window` shows: presented now if it is shown, else as it was last presented.
  assets::Image Shot(platform::Window& window);

  // True when the `list` frame is drawn at (x, y) of `b`, pixel for pixel.
  static bool ShowsFrame(const platform::Bitmap& b, int x, int y, const assets::ImageList& list,
                         int frame);

  std::vector<engine::Effect> effects_;  // every effect that sounded
  std::vector<int> help_;                // every help topic asked for

 private:
  platform::NullDesktop desktop_;
  std::unique_ptr<platform::App> app_;
  assets::AssetSet assets_;
  engine::Options options_;
  Language language_ = Language::kRussian;
  std::unique_ptr<widgets::SoundEffects> effects_player_;
  std::unique_ptr<widgets::Help> help_player_;
  std::unique_ptr<widgets::Context> context_;
};

}  // namespace vantora::dialogs::testing
