// The null desktop as tests and the screenshot tool use it: input given at the moment the game
// waits, a wait that nothing can end, and the error boxes it keeps.
#include "platform/null_desktop.h"

#include <gtest/gtest.h>

#include "platform/app.h"
#include "platform/control.h"
#include "platform/window.h"

namespace vantora::platform {
namespace {

constexpr Colour kRed = assets::Rgb(192, 0, 0);

struct Game {
  Game()
      : app(desktop),
        main(app, 40, 30, BorderStyle::kSingle),
        dialog(app, 20, 10, BorderStyle::kNone),
        face(&dialog, Rect{0, 0, 20, 10}) {
    face.SetColour(kRed);
    dialog.on_key_press = [this](std::uint8_t c) {
      if (c == kVkReturn) dialog.SetModalResult(kModalOk);
    };
    app.SetMainWindow(main);
    main.Show();
    app.ProcessMessages();
  }

  NullDesktop desktop;
  App app;
  Window main;
  Window dialog;
  Panel face;
};

// The player acts once the dialog is on the screen, and what it showed then is there to read.
TEST(NullDesktop, InputGivenWhenTheGameWaitsIsHandled) {
  Game game;
  int idle = 0;
  Colour shown = 0;
  game.desktop.on_idle = [&] {
    ++idle;
    shown = game.desktop.Presented(game.dialog).At(5, 5);
    game.desktop.KeyTap(game.dialog, kVkReturn);
  };
  EXPECT_EQ(game.dialog.ShowModal(), kModalOk);
  EXPECT_EQ(idle, 1);
  EXPECT_EQ(shown, kRed);
  EXPECT_FALSE(game.app.terminated());
  EXPECT_FALSE(game.desktop.Shown(game.dialog));
}

// A test that forgot the input a dialog waits for ends instead of hanging.
TEST(NullDesktop, AWaitThatNothingCanEndEndsTheRun) {
  Game game;
  EXPECT_EQ(game.dialog.ShowModal(), kModalCancel);
  EXPECT_TRUE(game.app.terminated());
}

TEST(NullDesktop, ErrorBoxesAreKeptAndWrittenToStandardError) {
  Game game;
  ::testing::internal::CaptureStderr();
  game.app.ShowErrorBox("Vantora", "The help page is missing:\n/a/b.html");
  const std::string said = ::testing::internal::GetCapturedStderr();
  ASSERT_EQ(game.desktop.error_boxes().size(), 1u);
  EXPECT_EQ(game.desktop.error_boxes()[0].title, "Vantora");
  EXPECT_EQ(game.desktop.error_boxes()[0].text, "The help page is missing:\n/a/b.html");
  EXPECT_EQ(said, "Vantora: The help page is missing:\n/a/b.html\n");
}

}  // namespace
}  // namespace vantora::platform
