// The dialog fixture: toolkit on the null desktop, assets and the shared context.
#include "dialogs/dialog_testing.h"

namespace vantora::dialogs::testing {

// Builds the toolkit, assets, players and shared context that a dialog test runs on, and reads
// back what was drawn. SetUp goes in order of need, the context last because it is made from all
// the others. The players' hooks record effects and help topics in the fixture's vectors.
void DialogFixture::SetUp() {
  app_ = std::make_unique<platform::App>(platform::App::Options{.desktop = &desktop_});
  ASSERT_TRUE(app_->status().ok()) << app_->status().message();
  ASSERT_TRUE(assets::AssetSet::Load(VANTORA_TEST_DATA_DIR, &assets_).ok());
  effects_player_ = std::make_unique<widgets::SoundEffects>(nullptr, options_);
  effects_player_->on_play = [this](engine::Effect e) { effects_.push_back(e); };
  help_player_ = std::make_unique<widgets::Help>(*app_, "/nonexistent-help");
  help_player_->on_request = [this](int topic) { help_.push_back(topic); };
  context_ = std::make_unique<widgets::Context>(
      widgets::Context{*app_, assets_, options_, language_, *effects_player_, *help_player_});
}

assets::Image DialogFixture::Shot(platform::Window& window) {
  window.Repaint();
  return desktop_.Presented(window);
}

bool DialogFixture::ShowsFrame(const platform::Bitmap& b, int x, int y,
                               const assets::ImageList& list, int frame) {
  const assets::Image& f = list.frames[frame];
  // Only the frame's own area is compared, so what surrounds it cannot fail the check.
  for (int dy = 0; dy < f.height; ++dy) {
    for (int dx = 0; dx < f.width; ++dx) {
      if (b.PixelAt(x + dx, y + dy) != f.At(dx, dy)) return false;
    }
  }
  return true;
}

}  // namespace vantora::dialogs::testing
