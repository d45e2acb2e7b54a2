// The toolkit on the null desktop and sound device, the generated assets and the shared context,
// for tests that drive one dialog with queued input and read what it presented, played and opened.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "assets/asset_set.h"
#include "dialogs/message_window.h"
#include "engine/game_view.h"
#include "engine/options.h"
#include "platform/app.h"
#include "platform/bitmap.h"
#include "platform/null_desktop.h"
#include "platform/null_sound.h"
#include "platform/testing/fake_clock.h"
#include "platform/window.h"
#include "widgets/context.h"
#include "widgets/help.h"
#include "widgets/sound_effects.h"

namespace vantora::dialogs::testing {

// The help page's context number from its address ("file:///.../1006.html"); -1 for another.
int HelpContextOf(const std::string& url);

// The null desktop and sound device a test runs windows on, and what the player heard and which
// help pages opened since the test began or last forgot them.
class NullPlatform {
 public:
  platform::NullDesktop desktop;
  platform::NullSoundDevice sound;
  // The clock animations are paced by: it stands still but for their pauses.
  platform::testing::FakeClock clock;
  // A sound device for a program to own, which plays on `sound`: `sound` outlives the program,
  // so a test reads it and sets it up before the program starts and after it ends.
  std::unique_ptr<platform::SoundDevice> SoundForAProgram();

  std::vector<assets::SoundId> PlayedSounds() const;
  void ForgetSounds() { sounds_forgotten_ = sound.played().size(); }
  std::vector<int> HelpContexts() const;
  void ForgetHelp() { urls_forgotten_ = desktop.opened_urls().size(); }

 private:
  std::size_t sounds_forgotten_ = 0;
  std::size_t urls_forgotten_ = 0;
};

class DialogFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  ~DialogFixture() override;

  platform::NullDesktop& desktop() { return null_.desktop; }
  platform::App& app() { return *app_; }
  const assets::AssetSet& assets() const { return assets_; }
  // Its language is the language in force for every dialog the test builds.
  widgets::Context& context() { return *context_; }
  engine::Options& options() { return options_; }
  MessageTeller& messages() { return messages_; }
  void Pump() { app_->ProcessMessages(); }
  // A key pressed and released on `window`, as the desktop gives it; it takes effect when an
  // event loop next runs.
  static void Tap(platform::Window& window, platform::Key key);

  // What `window` shows: presented now if it is shown, else as it was last presented.
  assets::Image Shot(platform::Window& window);

  // What the player heard, in order, since the test began or last forgot it; `look` runs as
  // each sound plays, when a test would see what the player saw then.
  std::vector<assets::SoundId> PlayedSounds() const { return null_.PlayedSounds(); }
  void ForgetSounds() { null_.ForgetSounds(); }
  void WhenSoundPlays(std::function<void(assets::SoundId)> look) { null_.sound.on_play = look; }
  // The context number of every help page opened since the test began or last forgot them.
  std::vector<int> HelpContexts() const { return null_.HelpContexts(); }
  void ForgetHelp() { null_.ForgetHelp(); }

  // True when the `list` frame is drawn at (x, y) of `b`, pixel for pixel.
  static bool ShowsFrame(const platform::Bitmap& b, int x, int y, const assets::ImageList& list,
                         int frame);

 private:
  NullPlatform null_;               // its sound device open, with every sound of the assets
  std::filesystem::path help_dir_;  // a stand-in page for every help context
  std::unique_ptr<platform::App> app_;
  assets::AssetSet assets_;
  engine::Options options_;
  Language language_ = Language::kRussian;
  std::unique_ptr<widgets::SoundEffects> effects_player_;
  MessageTeller messages_;
  std::unique_ptr<widgets::Help> help_player_;
  std::unique_ptr<widgets::Context> context_;
};

}  // namespace vantora::dialogs::testing
