// The dialog fixture: toolkit on the null desktop and sound device, assets and the shared context.
#include "dialogs/testing/dialog_fixture.h"

#include <unistd.h>

#include <charconv>
#include <fstream>
#include <string_view>

namespace vantora::dialogs::testing {

// Sets up and takes down what a dialog test runs on, and turns the null devices' records into
// sounds and help context numbers. SetUp writes a page for each help context, loads the assets and
// the sounds, then builds the players and the context that ties them together. The records only
// get a starting mark when forgotten, so later reads return what came after it.
int HelpContextOf(const std::string& url) {
  const std::string page = std::filesystem::path(url).filename().string();
  const char* const end = page.data() + page.size();
  int context = -1;
  // "1006.html" parses as 1006 and leaves ".html". "5x.html" leaves "x.html" and a page without
  // leading digits fails to parse, so both give -1.
  const auto [rest, error] = std::from_chars(page.data(), end, context);
  return error == std::errc() && std::string_view(rest, end - rest) == ".html" ? context : -1;
}

void DialogFixture::SetUp() {
  static int folders = 0;
  // The process id separates test programs running at once, and the counter separates tests within
  // one program.
  help_dir_ = std::filesystem::temp_directory_path() /
              ("vantora-help-" + std::to_string(::getpid()) + "-" + std::to_string(++folders));
  std::filesystem::create_directories(help_dir_);
  // F1 opens a topic's own page only when it exists; otherwise the name would not tell it.
  for (int topic = 0; topic <= static_cast<int>(widgets::HelpTopic::kLoadGame); ++topic) {
    for (Language l : {Language::kRussian, Language::kEnglish}) {
      const int context = widgets::HelpContext(static_cast<widgets::HelpTopic>(topic), l);
      // The temporary stream closes at the end of the statement, so the page is written out before
      // any test asks for it.
      std::ofstream(help_dir_ / (std::to_string(context) + ".html")) << "<p>" << context;
    }
  }
  app_ = std::make_unique<platform::App>(null_.desktop, null_.clock);
  // A failed ASSERT leaves SetUp at once, so nothing below is built on an app that did not start.
  ASSERT_TRUE(app_->status().ok()) << app_->status().message();
  ASSERT_TRUE(assets::AssetSet::Load(VANTORA_TEST_DATA_DIR, &assets_).ok());
  for (const assets::SoundEntry& entry : assets::kSounds) {
    ASSERT_TRUE(null_.sound.Add(entry.id, assets_.SoundBytes(entry.id)).ok());
  }
  ASSERT_TRUE(null_.sound.Open().ok());
  effects_player_ = std::make_unique<widgets::SoundEffects>(&null_.sound, options_);
  help_player_ = std::make_unique<widgets::Help>(*app_, messages_, help_dir_);
  // Built after both players because it dereferences their pointers.
  context_ = std::make_unique<widgets::Context>(widgets::Context{
      *app_, assets_, options_, language_, *effects_player_, *help_player_, messages_});
  // The context is built with messages_, and messages_ needs the context, so this link can be made
  // only now.
  messages_.Attach(*context_);
}

DialogFixture::~DialogFixture() {
  std::error_code ec;
  // The path is empty if SetUp never chose a folder. Passing ec keeps a failed removal from
  // throwing out of the destructor.
  if (!help_dir_.empty()) std::filesystem::remove_all(help_dir_, ec);
}

assets::Image DialogFixture::Shot(platform::Window& window) {
  window.Repaint();
  return null_.desktop.Presented(window);
}

std::unique_ptr<platform::SoundDevice> NullPlatform::SoundForAProgram() {
  // Hands every call on to the platform's device.
  class PlaysOn final : public platform::SoundDevice {
   public:
    explicit PlaysOn(platform::SoundDevice& device) : device_(device) {}
    Status Open() override { return device_.Open(); }
    bool is_open() const override { return device_.is_open(); }
    Status Add(assets::SoundId id, std::span<const std::uint8_t> wav) override {
      return device_.Add(id, wav);
    }
    Status Play(assets::SoundId id) override { return device_.Play(id); }
    void Wake() override { device_.Wake(); }
    void OnLost(std::function<void(const Status&)> told) override {
      device_.OnLost(std::move(told));
    }

   private:
    // Not owned: destroying the wrapper leaves the platform's device and its record in place.
    platform::SoundDevice& device_;
  };
  return std::make_unique<PlaysOn>(sound);
}

std::vector<assets::SoundId> NullPlatform::PlayedSounds() const {
  const std::vector<assets::SoundId>& played = sound.played();
  // With seven sounds played and a mark of three, this copies the last four.
  return {played.begin() + static_cast<std::ptrdiff_t>(sounds_forgotten_), played.end()};
}

std::vector<int> NullPlatform::HelpContexts() const {
  const std::vector<std::string>& urls = desktop.opened_urls();
  std::vector<int> contexts;
  for (std::size_t k = urls_forgotten_; k < urls.size(); ++k) {
    // An address that is not a numbered page stays in the list as -1, so an unexpected page still
    // shows.
    contexts.push_back(HelpContextOf(urls[k]));
  }
  return contexts;
}

bool DialogFixture::ShowsFrame(const platform::Bitmap& b, int x, int y,
                               const assets::ImageList& list, int frame) {
  // The frame must be a valid index into the list. Only the frame's own area is compared, not what
  // surrounds it.
  const assets::Image& f = list.frames[frame];
  for (int dy = 0; dy < f.height; ++dy) {
    for (int dx = 0; dx < f.width; ++dx) {
      if (b.PixelAt(x + dx, y + dy) != f.At(dx, dy)) return false;
    }
  }
  return true;
}

}  // namespace vantora::dialogs::testing
