#include "ui/program.h"

#include <chrono>
#include <cstdlib>

#include "assets/catalogue.h"
#include "assets/png_io.h"

namespace vantora::ui {

std::uint64_t StartSeed() {
  if (const char* text = std::getenv("VANTORA_SEED")) {
    if (auto seed = engine::ParseSeed(text)) return *seed;
  }
  return static_cast<std::uint64_t>(
      std::chrono::system_clock::now().time_since_epoch().count());
}

Program::Program(const Setup& setup) : app(setup.app) {
  if (!app.status().ok()) {
    error_ = app.status().message();
    return;
  }
  const Status loaded = assets::AssetSet::Load(setup.data_dir, &assets);
  if (!loaded.ok()) {
    error_ = "The game's pictures and sounds could not be read from " + setup.data_dir.string() +
             ": " + loaded.message();
    return;
  }
  app.SetTitle(kAppTitle);
  app.SetHelpFile(kHelpFile);
  // The window icon is a nicety: without it the desktop shows its own.
  assets::Image icon;
  if (assets::ReadPngFile(setup.data_dir / assets::kIconFile, 32, 32, &icon).ok()) {
    app.SetIcon(icon);
  }
  help = std::make_unique<Help>(app, setup.data_dir / "help");
  context = std::make_unique<UiContext>(UiContext{app, assets, options, effects, *help});

  form1 = std::make_unique<TForm1>(*context, rng, StartSeed, setup.args);
  si = std::make_unique<TSi>(*context, sound);
  opt = std::make_unique<dialogs::TOpt>(*context);
  conf = std::make_unique<dialogs::TConf>(*context);
  re = std::make_unique<dialogs::TRe>(*context);
  ab = std::make_unique<dialogs::TAb>(*context);
  fd = std::make_unique<dialogs::TFD>(*context);
  form1->SetSiblings(Siblings{si.get(), opt.get(), conf.get(), re.get(), ab.get(), fd.get()});
}

// The windows go before the application that shows them, the last created first.
Program::~Program() {
  fd.reset();
  ab.reset();
  re.reset();
  conf.reset();
  opt.reset();
  si.reset();
  form1.reset();
}

int Program::Run() {
  if (!ok()) return 1;
  app.Run(*form1);
  return 0;
}

}  // namespace vantora::ui
