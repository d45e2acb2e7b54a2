// Windows, controls and the event loops on the null desktop: the player's input is queued there,
// and what the windows presented is read back from it.
#include "platform/window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/app.h"
#include "platform/control.h"
#include "platform/null_desktop.h"
#include "platform/testing/test_picture.h"

namespace vantora::platform {
namespace {

using testing::DrawPicture;
using testing::Normalise;

constexpr Colour kBlack = assets::Rgb(0, 0, 0);
constexpr Colour kWhite = Panel::kHighlight;
constexpr Colour kGrey = Panel::kShadow;
constexpr Colour kRed = assets::Rgb(192, 0, 0);
constexpr Colour kBlue = assets::Rgb(0, 0, 192);
const testing::Legend kInk = {
    {'.', kBlack}, {'w', kWhite}, {'#', kGrey}, {'r', kRed}, {'b', kBlue}};

}  // namespace

namespace {

// Everything a control saw, one line per event, e.g. "down L 3,4".
struct Recorder {
  std::vector<std::string> events;

  void Attach(Control& c, const std::string& name) {
    auto text = [](MouseButton b) {
      switch (b) {
        case MouseButton::kLeft:
          return "L";
        case MouseButton::kRight:
          return "R";
        case MouseButton::kMiddle:
          return "M";
        default:
          return "-";
      }
    };
    c.on_mouse_down = [=, this](const MouseEvent& e) {
      events.push_back(name + " down " + text(e.button) + " " + std::to_string(e.x) + "," +
                       std::to_string(e.y));
    };
    c.on_mouse_up = [=, this](const MouseEvent& e) {
      events.push_back(name + " up " + text(e.button) + " " + std::to_string(e.x) + "," +
                       std::to_string(e.y));
    };
    c.on_mouse_move = [=, this](const MouseEvent& e) {
      events.push_back(name + " move " + std::to_string(e.x) + "," + std::to_string(e.y));
    };
    c.on_click = [=, this] { events.push_back(name + " click"); };
  }
};

// The application on a null desktop of its own.
struct Headless {
  explicit Headless(int scale = 1)
      : desktop(NullDesktop::Options{.scale = scale}), app(desktop) {}
  operator App&() { return app; }

  NullDesktop desktop;
  App app;
};

class WindowTest : public ::testing::Test {};

// What the window presents when it is first shown.
assets::Image ShownFirst(Headless& app, Window& w) {
  w.Show();
  app.app.ProcessMessages();
  return app.desktop.Presented(w);
}

TEST_F(WindowTest, ComposesImagesAndPanelsInCreationOrder) {
  Headless app;
  ASSERT_TRUE(app.app.status().ok()) << app.app.status().message();
  Window w(app, 8, 5, BorderStyle::kNone);
  ImageControl back(&w, Rect{0, 0, 5, 4});
  back.bitmap().SetSize(5, 4);
  back.bitmap().Clear(kRed);
  // A panel over the image, and an image inside the panel that reaches past the panel's edge.
  Panel panel(&w, Rect{3, 1, 4, 3}, Bevel::kNone, 0, kBlue);
  ImageControl inner(&panel, Rect{2, 1, 5, 5});
  inner.bitmap().SetSize(9, 9);
  inner.bitmap().Clear(kWhite);
  // A hidden image shows nothing; a bitmap smaller than its image shows what lies beneath.
  ImageControl hidden(&w, Rect{0, 0, 8, 5});
  hidden.bitmap().SetSize(8, 5);
  hidden.bitmap().Clear(kGrey);
  hidden.Hide();
  ImageControl small(&w, Rect{0, 3, 3, 2});
  small.bitmap().SetSize(1, 1);
  small.bitmap().Clear(kGrey);

  EXPECT_EQ(DrawPicture(ShownFirst(app, w), kInk), Normalise(R"(
    rrrrr...
    rrrbbbb.
    rrrbbww.
    #rrbbww.
    ........)",
                                                      kInk));
}

TEST_F(WindowTest, RaisedAndLoweredBevels) {
  Headless app;
  Window w(app, 13, 6, BorderStyle::kNone);
  Panel raised(&w, Rect{0, 0, 6, 6}, Bevel::kRaised, 2);
  Panel lowered(&w, Rect{7, 0, 6, 6}, Bevel::kLowered, 1);
  EXPECT_EQ(DrawPicture(ShownFirst(app, w), kInk), Normalise(R"(
    wwwww#.#####w
    wwww##.#....w
    ww..##.#....w
    ww..##.#....w
    w#####.#....w
    ######.wwwwww)",
                                                      kInk));
}

TEST_F(WindowTest, ReleaseGoesToThePressedImageWithOutsideCoordinates) {
  Headless app;
  Window w(app, 100, 80, BorderStyle::kSingle);
  ImageControl image(&w, Rect{20, 10, 30, 30});
  ImageControl other(&w, Rect{60, 10, 30, 30});
  Recorder rec;
  rec.Attach(image, "image");
  rec.Attach(other, "other");
  rec.Attach(w, "window");
  w.Show();

  app.desktop.MouseMove(w, 70, 20);  // over the other image
  app.desktop.MouseDown(w, MouseButton::kLeft, 25, 15);
  app.desktop.MouseMove(w, 70, 20);  // captured: still the pressed image
  app.desktop.MouseMove(w, 5, 2);
  app.desktop.MouseUp(w, MouseButton::kLeft, 2, 70);
  app.desktop.MouseMove(w, 70, 20);  // capture is over
  app.app.ProcessMessages();
  EXPECT_EQ(rec.events, (std::vector<std::string>{
                            "other move 10,10",
                            "image down L 5,5",
                            "image move 50,10",
                            "image move -15,-8",
                            "image up L -18,60",
                            "other move 10,10",
                        }));
}

TEST_F(WindowTest, ClickNeedsPressAndLeftReleaseOverTheSameControl) {
  Headless app;
  Window w(app, 100, 80, BorderStyle::kSingle);
  ImageControl image(&w, Rect{20, 10, 30, 30});
  Recorder rec;
  rec.Attach(image, "image");
  w.Show();

  struct Case {
    const char* name;
    MouseButton button;
    Point release;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {"released inside",
       MouseButton::kLeft,
       {49, 39},
       {"image down L 5,5", "image click", "image up L 29,29"}},
      {"dragged off", MouseButton::kLeft, {50, 39}, {"image down L 5,5", "image up L 30,29"}},
      {"right button", MouseButton::kRight, {30, 20}, {"image down R 5,5", "image up R 10,10"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rec.events.clear();
    app.desktop.MouseDown(w, c.button, 25, 15);
    app.desktop.MouseUp(w, c.button, c.release.x, c.release.y);
    app.app.ProcessMessages();
    EXPECT_EQ(rec.events, c.events);
  }
}

TEST_F(WindowTest, HiddenPressedFaceStillGetsItsRelease) {
  // The image-button convention: the press hides the face and shows the pressed face in its
  // place; the release must still reach the face.
  Headless app;
  Window w(app, 100, 50, BorderStyle::kNone);
  ImageControl pressed(&w, Rect{10, 10, 80, 30});
  ImageControl face(&w, Rect{10, 10, 80, 30});
  pressed.Hide();
  std::vector<std::string> log;
  face.on_mouse_down = [&](const MouseEvent&) {
    face.Hide();
    pressed.Show();
    log.push_back("down");
  };
  face.on_mouse_up = [&](const MouseEvent& e) {
    face.Show();
    pressed.Hide();
    log.push_back("up " + std::to_string(e.x));
  };
  pressed.on_mouse_up = [&](const MouseEvent&) { log.push_back("pressed face got it"); };
  w.Show();
  app.desktop.MouseDown(w, MouseButton::kLeft, 20, 20);
  app.desktop.MouseUp(w, MouseButton::kLeft, 30, 20);
  app.app.ProcessMessages();
  EXPECT_EQ(log, (std::vector<std::string>{"down", "up 20"}));
}

TEST_F(WindowTest, ModalResultFromInjectedEvents) {
  Headless app;
  Window main(app, 60, 40, BorderStyle::kSingle);
  Window dialog(app, 40, 30, BorderStyle::kNone);
  ImageControl ok(&dialog, Rect{0, 0, 20, 30});
  ImageControl cancel(&dialog, Rect{20, 0, 20, 30});
  ok.on_mouse_up = [&](const MouseEvent& e) {
    if (e.x >= 0 && e.x < 20 && e.y >= 0 && e.y < 30) dialog.SetModalResult(kModalOk);
  };
  cancel.on_mouse_up = [&](const MouseEvent&) { dialog.SetModalResult(kModalCancel); };
  dialog.on_key_press = [&](std::uint8_t c) {
    if (c == kCharEnter) dialog.SetModalResult(kModalOk);
    if (c == kCharEscape) dialog.SetModalResult(kModalCancel);
  };
  int shows = 0;
  dialog.on_show = [&] { ++shows; };
  main.Show();

  struct Case {
    const char* name;
    std::function<void()> inject;
    int result;
  };
  const Case cases[] = {
      {"Enter", [&] { app.desktop.KeyDown(dialog, kVkReturn); }, kModalOk},
      {"Escape", [&] { app.desktop.KeyDown(dialog, kVkEscape); }, kModalCancel},
      {"OK released inside",
       [&] {
         app.desktop.MouseDown(dialog, MouseButton::kLeft, 5, 5);
         app.desktop.MouseUp(dialog, MouseButton::kLeft, 6, 6);
       },
       kModalOk},
      {"OK released outside, then Cancel",
       [&] {
         app.desktop.MouseDown(dialog, MouseButton::kLeft, 5, 5);
         app.desktop.MouseUp(dialog, MouseButton::kLeft, 50, 6);
         app.desktop.MouseDown(dialog, MouseButton::kLeft, 25, 5);
         app.desktop.MouseUp(dialog, MouseButton::kLeft, 25, 5);
       },
       kModalCancel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.inject();
    EXPECT_EQ(dialog.ShowModal(), c.result);
    EXPECT_FALSE(dialog.visible());
    EXPECT_EQ(app.app.active_window(), &main);
  }
  EXPECT_EQ(shows, 4);
}

TEST_F(WindowTest, WindowsUnderAModalOneTakeNoInputButKeepPainting) {
  Headless app;
  Window main(app, 60, 40, BorderStyle::kSingle);
  ImageControl board(&main, Rect{0, 0, 60, 40});
  board.bitmap().SetSize(60, 40);
  Window dialog(app, 40, 30, BorderStyle::kNone);
  std::vector<std::string> log;
  board.on_mouse_down = [&](const MouseEvent&) { log.push_back("board down"); };
  main.on_key_down = [&](Key k) { log.push_back("main key " + std::to_string(k)); };
  dialog.on_key_down = [&](Key k) {
    log.push_back("dialog key " + std::to_string(k));
    // Drawing into a window below while the dialog runs still reaches its screen.
    board.bitmap().Clear(kRed);
    if (k == kVkReturn) dialog.SetModalResult(kModalOk);
  };
  main.Show();
  app.app.ProcessMessages();

  app.desktop.MouseDown(main, MouseButton::kLeft, 5, 5);
  app.desktop.MouseUp(main, MouseButton::kLeft, 5, 5);
  app.desktop.KeyDown(main, KeyLetter('A'));  // addressed to the main window: the dialog gets it
  app.desktop.KeyDown(dialog, kVkReturn);
  EXPECT_EQ(dialog.ShowModal(), kModalOk);
  EXPECT_EQ(log, (std::vector<std::string>{"dialog key 65", "dialog key 13"}));
  EXPECT_EQ(app.desktop.Presented(main).At(30, 20), kRed);

  // With the dialog gone, the main window takes input again.
  app.desktop.KeyDown(main, KeyLetter('A'));
  app.desktop.MouseDown(main, MouseButton::kLeft, 5, 5);
  app.app.ProcessMessages();
  EXPECT_EQ(log.back(), "board down");
  EXPECT_EQ(log[log.size() - 2], "main key 65");
}

TEST_F(WindowTest, KeysAndTypedCharacters) {
  Headless app;
  Window w(app, 20, 20, BorderStyle::kSingle);
  std::vector<std::string> log;
  w.on_key_down = [&](Key k) { log.push_back("down " + std::to_string(k)); };
  w.on_key_up = [&](Key k) { log.push_back("up " + std::to_string(k)); };
  w.on_key_press = [&](std::uint8_t c) { log.push_back("char " + std::to_string(c)); };
  w.Show();
  app.desktop.KeyTap(w, kVkBack);
  app.desktop.KeyTap(w, kVkEscape);
  app.desktop.KeyTap(w, KeyF(9));
  app.desktop.KeyTap(w, KeyNumpad(7));
  app.desktop.Type(w, "aЁё中я");
  app.desktop.Type(w, "\t");
  app.app.ProcessMessages();
  EXPECT_EQ(log,
            (std::vector<std::string>{"down 8", "char 8", "up 8", "down 27", "char 27", "up 27",
                                      "down 120", "up 120", "down 103", "up 103", "char 97",
                                      "char 168", "char 184", "char 255", "char 9"}));
}

// on_input runs ahead of each pointer move or press and key press, before the window sees it;
// releases bring nothing more.
TEST_F(WindowTest, InputIsAnnouncedBeforeItIsHandled) {
  Headless app;
  Window w(app, 20, 20, BorderStyle::kSingle);
  std::vector<std::string> log;
  app.app.on_input = [&] { log.push_back("input"); };
  w.on_key_down = [&](Key) { log.push_back("key down"); };
  w.on_key_up = [&](Key) { log.push_back("key up"); };
  w.on_mouse_move = [&](const MouseEvent&) { log.push_back("move"); };
  w.on_mouse_down = [&](const MouseEvent&) { log.push_back("down"); };
  w.on_mouse_up = [&](const MouseEvent&) { log.push_back("up"); };
  w.Show();
  app.desktop.MouseMove(w, 3, 4);
  app.desktop.MouseDown(w, MouseButton::kLeft, 3, 4);
  app.desktop.MouseUp(w, MouseButton::kLeft, 3, 4);
  app.desktop.KeyDown(w, KeyF(2));
  app.desktop.KeyUp(w, KeyF(2));
  app.app.ProcessMessages();
  EXPECT_EQ(log, (std::vector<std::string>{"input", "move", "input", "down", "up", "input",
                                           "key down", "key up"}));
}

// Work posted from another thread runs on the loop's thread, in order, between events.
TEST_F(WindowTest, PostedTasksRunOnTheLoop) {
  Headless app;
  Window w(app, 20, 20, BorderStyle::kSingle);
  std::vector<std::string> log;
  w.on_key_down = [&](Key) { log.push_back("key"); };
  w.Show();
  app.desktop.KeyDown(w, KeyF(2));
  const std::thread::id loop = std::this_thread::get_id();
  std::thread([&] {
    app.app.Post([&] { log.push_back("first " + std::to_string(std::this_thread::get_id() == loop)); });
    app.app.Post([&] { log.push_back("second"); });
  }).join();
  app.desktop.KeyDown(w, KeyF(3));
  app.app.ProcessMessages();
  EXPECT_EQ(log, (std::vector<std::string>{"key", "first 1", "second", "key"}));
}

// A controller's buttons reach each window as the keys it names for them, typing what those
// keys type; a button it names no key for gives nothing.
TEST_F(WindowTest, PadButtonsArriveAsTheWindowsKeys) {
  Headless app;
  Window w(app, 20, 20, BorderStyle::kSingle);
  std::vector<std::string> log;
  w.on_key_down = [&](Key k) { log.push_back("down " + std::to_string(k)); };
  w.on_key_up = [&](Key k) { log.push_back("up " + std::to_string(k)); };
  w.on_key_press = [&](std::uint8_t c) { log.push_back("char " + std::to_string(c)); };
  w.pad_keys.b = kVkBack;
  w.pad_keys.start = kVkSpace;
  w.Show();
  for (Key pad : {kPadA, kPadB, kPadStart, kPadBack, kPadLeft, kPadDown}) {
    app.desktop.KeyTap(w, pad);
  }
  app.app.ProcessMessages();
  EXPECT_EQ(log, (std::vector<std::string>{"down 13", "char 13", "up 13", "down 8", "char 8",
                                           "up 8", "down 32", "up 32", "down 37", "up 37",
                                           "down 40", "up 40"}));
}

TEST_F(WindowTest, CloseRequestAsksTheWindow) {
  Headless app;
  Window main(app, 20, 20, BorderStyle::kSingle);
  Window dialog(app, 10, 10, BorderStyle::kNone);
  int asked = 0;
  bool allow = false;
  main.on_close_query = [&] {
    ++asked;
    return allow;
  };
  dialog.on_show = [&] { app.desktop.CloseRequest(dialog); };
  int activations = 0;
  main.on_activate = [&] {
    if (++activations > 1) return;  // again after the dialog: nothing more to do
    app.desktop.CloseRequest(main);      // refused: the window stays
    app.app.ProcessMessages();
    EXPECT_TRUE(main.visible());
    // The close box of a modal dialog cancels it.
    EXPECT_EQ(dialog.ShowModal(), kModalCancel);
    allow = true;
    app.desktop.CloseRequest(main);  // allowed: ends the run
  };
  app.app.Run(main);
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(activations, 2);
  EXPECT_TRUE(app.app.terminated());
  EXPECT_FALSE(main.visible());
}

// SIGINT and SIGTERM arrive as a quit request: the run ends without asking, even from a dialog.
TEST_F(WindowTest, QuitRequestEndsTheRunWithoutAsking) {
  Headless app;
  Window main(app, 20, 20, BorderStyle::kSingle);
  Window dialog(app, 10, 10, BorderStyle::kNone);
  bool asked = false;
  bool shown = false;
  int result = 0;
  main.on_close_query = [&] {
    asked = true;
    return true;
  };
  main.on_activate = [&] {
    if (shown) return;  // active again once the dialog has gone
    shown = true;
    app.desktop.Quit();
    result = dialog.ShowModal();
  };
  app.app.Run(main);
  EXPECT_EQ(result, kModalCancel);
  EXPECT_FALSE(asked);
  EXPECT_TRUE(app.app.terminated());
}

TEST_F(WindowTest, TerminateEndsNestedLoops) {
  Headless app;
  Window main(app, 20, 20, BorderStyle::kSingle);
  Window dialog(app, 10, 10, BorderStyle::kNone);
  bool waited = false;
  dialog.on_key_down = [&](Key) {
    app.app.WaitUntil([] { return false; });  // would wait for ever without Terminate
    waited = true;
  };
  dialog.on_key_up = [&](Key) { app.app.Terminate(); };
  main.Show();
  app.desktop.KeyDown(dialog, kVkSpace);
  app.desktop.KeyUp(dialog, kVkSpace);
  EXPECT_EQ(dialog.ShowModal(), kModalCancel);
  EXPECT_TRUE(waited);
  EXPECT_EQ(dialog.ShowModal(), kModalCancel);  // returns at once once terminated
}

TEST_F(WindowTest, WaitUntilReturnsWhenAHandlerSetsTheFlag) {
  Headless app;
  Window main(app, 20, 20, BorderStyle::kSingle);
  ImageControl ok(&main, Rect{0, 0, 10, 10});
  bool acknowledged = false;
  int keys = 0;
  main.on_key_up = [&](Key) { ++keys; };  // the keyboard stays live during the wait
  ok.on_mouse_up = [&](const MouseEvent&) { acknowledged = true; };
  main.Show();
  app.desktop.KeyUp(main, KeyF(4));
  app.desktop.MouseDown(main, MouseButton::kLeft, 1, 1);
  app.desktop.MouseUp(main, MouseButton::kLeft, 1, 1);
  app.desktop.KeyUp(main, KeyF(4));  // after the flag: left for the next loop
  app.app.WaitUntil([&] { return acknowledged; });
  EXPECT_EQ(keys, 1);
  app.app.ProcessMessages();
  EXPECT_EQ(keys, 2);
}

TEST_F(WindowTest, DrawingReachesTheScreenAtIdleOrAtOnceWithRepaint) {
  Headless app;
  Window w(app, 30, 20, BorderStyle::kSingle);
  ImageControl image(&w, Rect{10, 5, 10, 10});
  image.bitmap().SetSize(10, 10);
  w.Show();
  app.app.ProcessMessages();
  EXPECT_EQ(app.desktop.Presented(w).At(12, 7), kBlack);

  image.bitmap().Fill(Rect{2, 2, 1, 1}, kRed);
  EXPECT_EQ(app.desktop.Presented(w).At(12, 7), kBlack);  // not yet: no event loop has run
  image.Repaint();
  EXPECT_EQ(app.desktop.Presented(w).At(12, 7), kRed);

  image.bitmap().Fill(Rect{3, 3, 1, 1}, kBlue);
  image.Hide();
  app.app.ProcessMessages();
  EXPECT_EQ(app.desktop.Presented(w).At(12, 7), kBlack);
  image.Show();
  app.app.ProcessMessages();
  EXPECT_EQ(app.desktop.Presented(w).At(13, 8), kBlue);
}

// Dialogs are built at start and most are never shown: their framebuffers cost nothing until
// then, and the first showing still presents every pixel.
TEST_F(WindowTest, FramebufferComesWithTheFirstShowing) {
  Headless app;
  Window w(app, 4, 3, BorderStyle::kNone);
  Panel panel(&w, Rect{1, 1, 2, 1}, Bevel::kNone, 1, kRed);
  panel.Repaint();  // hidden: nothing to compose
  app.app.ProcessMessages();
  EXPECT_FALSE(app.desktop.HasFramebuffer(w));
  EXPECT_EQ(app.desktop.PresentCount(w), 0);

  w.Show();
  app.app.ProcessMessages();
  EXPECT_TRUE(app.desktop.HasFramebuffer(w));
  EXPECT_EQ(app.desktop.PresentCount(w), 1);
  const assets::Image screen = app.desktop.Presented(w);
  ASSERT_EQ(screen.width, 4);
  EXPECT_EQ(DrawPicture(screen, kInk), "....\n.rr.\n....\n");
}

// A picture given by its source is asked for when it is first to be seen, once: not for a
// hidden window or a hidden control. The showing presents it in one pass, with nothing left over
// for the next.
TEST_F(WindowTest, PictureSourceIsAskedWhenFirstShown) {
  Headless app;
  Window w(app, 4, 3, BorderStyle::kSingle);
  assets::Image picture(2, 1, kRed);
  picture.At(1, 0) = kBlue;
  int asked = 0;
  const auto source = [&]() -> const assets::Image& {
    ++asked;
    return picture;
  };
  ImageControl shown(&w, Rect{1, 1, 2, 1});
  shown.SetPicture(source);
  ImageControl hidden(&w, Rect{0, 2, 2, 1});
  hidden.SetPicture(source);
  hidden.Hide();
  app.app.ProcessMessages();
  EXPECT_EQ(asked, 0);

  w.Show();
  app.app.ProcessMessages();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(app.desktop.PresentCount(w), 1);
  EXPECT_EQ(DrawPicture(app.desktop.Presented(w), kInk), "....\n.rb.\n....\n");
  app.app.ProcessMessages();
  EXPECT_EQ(app.desktop.PresentCount(w), 1);

  hidden.Show();
  app.app.ProcessMessages();
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(DrawPicture(app.desktop.Presented(w), kInk), "....\n.rb.\nrb..\n");
  shown.Hide();
  shown.Show();
  app.app.ProcessMessages();
  EXPECT_EQ(asked, 2);
}

// What changed while a window was hidden is all presented when it shows again, at every scale.
TEST_F(WindowTest, ShowingAgainPresentsWhatChangedWhileHidden) {
  for (const int scale : {1, 2}) {
    SCOPED_TRACE(scale);
    Headless app(scale);
    Window w(app, 4, 3, BorderStyle::kSingle);
    ImageControl image(&w, Rect{1, 1, 2, 2});
    image.bitmap().SetSize(2, 2);
    image.bitmap().Fill(Rect{0, 0, 1, 1}, kRed);
    w.Show();
    app.app.ProcessMessages();
    image.bitmap().Fill(Rect{1, 1, 1, 1}, kBlue);
    image.Repaint();
    w.Hide();
    image.bitmap().Fill(Rect{1, 0, 1, 1}, kRed);
    w.Show();
    app.app.ProcessMessages();
    const assets::Image screen = app.desktop.Presented(w);
    ASSERT_EQ(screen.width, 4 * scale);
    const char* expected = "....\n.rr.\n..b.\n";
    EXPECT_EQ(DrawPicture(screen, kInk), Normalise(scale == 1 ? expected : R"(
      ........
      ........
      ..rrrr..
      ..rrrr..
      ....bb..
      ....bb..)", kInk));
  }
}

TEST_F(WindowTest, ScaleTwoPresentsBlocksAndDividesPointerPositions) {
  Headless app(2);
  ASSERT_EQ(app.app.scale(), 2);
  Window w(app, 6, 4, BorderStyle::kSingle);
  ImageControl image(&w, Rect{2, 1, 3, 2});
  image.bitmap().SetSize(3, 2);
  image.bitmap().Fill(Rect{0, 0, 1, 1}, kRed);
  image.bitmap().Fill(Rect{2, 1, 1, 1}, kBlue);
  w.Show();
  app.app.ProcessMessages();
  const assets::Image screen = app.desktop.Presented(w);
  ASSERT_EQ(screen.width, 12);
  ASSERT_EQ(screen.height, 8);
  EXPECT_EQ(DrawPicture(screen, kInk), Normalise(R"(
    ............
    ............
    ....rr......
    ....rr......
    ........bb..
    ........bb..
    ............
    ............)",
                                                 kInk));

  // Screen pixels as the desktop reports them, divided back to game pixels.
  std::vector<std::string> seen;
  image.on_mouse_down = [&](const MouseEvent& e) {
    seen.push_back(std::to_string(e.x) + "," + std::to_string(e.y));
  };
  image.on_mouse_up = image.on_mouse_down;
  auto push = [&](Event::Type type, int x, int y) {
    app.desktop.Post(Event{.type = type, .window = w.native_id(), .x = x, .y = y,
                           .button = MouseButton::kLeft});
  };
  push(Event::Type::kMouseDown, 5, 3);  // the image's top-left game pixel, lower-right screen pixel
  push(Event::Type::kMouseUp, 3, 1);    // one game pixel up and left of the image
  app.app.ProcessMessages();
  EXPECT_EQ(seen, (std::vector<std::string>{"0,0", "-1,-1"}));
}

TEST_F(WindowTest, DestroyedControlLeavesNoDanglingCapture) {
  Headless app;
  Window w(app, 20, 20, BorderStyle::kSingle);
  int window_ups = 0;
  w.on_mouse_up = [&](const MouseEvent&) { ++window_ups; };
  w.Show();
  {
    ImageControl image(&w, Rect{0, 0, 10, 10});
    app.desktop.MouseDown(w, MouseButton::kLeft, 1, 1);
    app.app.ProcessMessages();
  }
  app.desktop.MouseUp(w, MouseButton::kLeft, 1, 1);
  app.app.ProcessMessages();
  EXPECT_EQ(window_ups, 1);
}

}  // namespace
}  // namespace vantora::platform

namespace vantora::platform {
namespace {

// A main window with a red board, 60 x 40, and a small blue dialog, on a null desktop.
struct BoardAndDialog {
  BoardAndDialog(const NullDesktop::Options& options, Stacking stacking)
      : desktop(options),
        app(desktop),
        main(app, 60, 40, BorderStyle::kSingle),
        board(&main, Rect{0, 0, 60, 40}),
        dialog(app, 20, 10, BorderStyle::kNone, "", stacking),
        face(&dialog, Rect{2, 2, 16, 6}) {
    board.bitmap().SetSize(60, 40);
    board.bitmap().Clear(kRed);
    face.bitmap().SetSize(16, 6);
    face.bitmap().Clear(kBlue);
    app.SetMainWindow(main);
    main.Show();
    app.ProcessMessages();
  }

  NullDesktop desktop;
  App app;
  Window main;
  ImageControl board;
  Window dialog;
  ImageControl face;
};

// The dialog stands over its owner, on a desktop that keeps dialogs where the game puts them or
// on one that places every window itself.
struct OverOwner : BoardAndDialog {
  explicit OverOwner(bool desktop_keeps_dialogs)
      : BoardAndDialog(NullDesktop::Options{.keeps_dialogs_over_owners = desktop_keeps_dialogs},
                       Stacking::kOverOwner) {}
};

// Where no dialog can be kept over its owner, the dialog is drawn within it, centred, and takes
// its pointer and keys while the owner goes on painting beneath.
TEST_F(WindowTest, ADialogOverItsOwnerIsComposedWithinItWhereTheDesktopPlacesWindows) {
  OverOwner kept(/*desktop_keeps_dialogs=*/true);
  EXPECT_FALSE(kept.dialog.composed_within());
  EXPECT_NE(kept.dialog.native_id(), 0u);

  OverOwner t(/*desktop_keeps_dialogs=*/false);
  ASSERT_TRUE(t.dialog.composed_within());
  EXPECT_EQ(t.dialog.native_id(), 0u) << "no window of the desktop's";
  std::vector<std::string> log;
  t.board.on_mouse_down = [&](const MouseEvent&) { log.push_back("board down"); };
  t.face.on_mouse_down = [&](const MouseEvent& e) {
    log.push_back("face down " + std::to_string(e.x) + "," + std::to_string(e.y));
  };
  t.dialog.on_key_down = [&](Key k) {
    if (k == kVkReturn) t.dialog.SetModalResult(kModalOk);
  };
  int idle = 0;
  t.desktop.on_idle = [&] {
    const assets::Image& shown = t.desktop.Presented(t.main);
    switch (++idle) {
      case 1:
        // The dialog lies at (20, 15) of the main window: its bevel-less frame, then its face.
        EXPECT_EQ(shown.At(20, 15), kBlack);
        EXPECT_EQ(shown.At(23, 18), kBlue);
        EXPECT_EQ(shown.At(19, 15), kRed);
        EXPECT_EQ(shown.At(5, 5), kRed);
        // A click on the face reaches it in its own coordinates; one beside it reaches nobody.
        t.desktop.MouseDown(t.main, MouseButton::kLeft, 25, 19);
        t.desktop.MouseUp(t.main, MouseButton::kLeft, 25, 19);
        t.desktop.MouseDown(t.main, MouseButton::kLeft, 5, 5);
        t.desktop.MouseUp(t.main, MouseButton::kLeft, 5, 5);
        // The owner paints on beneath, and the dialog stays over it.
        t.board.bitmap().Clear(kWhite);
        break;
      case 2:
        EXPECT_EQ(shown.At(5, 5), kWhite);
        EXPECT_EQ(shown.At(23, 18), kBlue);
        t.desktop.KeyTap(t.main, kVkReturn);
        break;
    }
  };
  EXPECT_EQ(t.dialog.ShowModal(), kModalOk);
  EXPECT_EQ(idle, 2);
  EXPECT_EQ(log, (std::vector<std::string>{"face down 3,2"}));
  t.app.ProcessMessages();
  EXPECT_EQ(t.desktop.Presented(t.main).At(23, 18), kWhite) << "what it covered shows again";
  // Its owner takes the pointer again.
  t.desktop.MouseDown(t.main, MouseButton::kLeft, 25, 19);
  t.app.ProcessMessages();
  EXPECT_EQ(log.back(), "board down");
}

// A dialog too large for the window it belongs to is composed within the main window; one over
// another composed dialog lies over that one in the same pixels.
TEST_F(WindowTest, ComposedDialogsFitTheMainWindowAndStackThere) {
  OverOwner t(/*desktop_keeps_dialogs=*/false);
  Window small(t.app, 10, 6, BorderStyle::kNone);
  Window second(t.app, 12, 8, BorderStyle::kNone, "", Stacking::kOverOwner);
  Panel green(&second, Rect{0, 0, 12, 8}, Bevel::kNone, 1, assets::Rgb(0, 192, 0));
  int step = 0;
  small.on_show = [&] {};
  t.desktop.on_idle = [&] {
    ++step;
    if (small.is_modal() && !t.dialog.is_modal()) {
      t.dialog.ShowModal();
      return;
    }
    if (t.dialog.is_modal() && !second.is_modal()) {
      EXPECT_EQ(t.dialog.host(), &t.main);
      second.ShowModal();
      return;
    }
    const assets::Image& shown = t.desktop.Presented(t.main);
    EXPECT_EQ(second.host(), &t.main);
    EXPECT_EQ(shown.At(24, 16), assets::Rgb(0, 192, 0)) << "the second over the first";
    EXPECT_EQ(shown.At(21, 15), kBlack) << "the first still there around it";
    second.SetModalResult(kModalOk);
    t.dialog.SetModalResult(kModalOk);
    small.SetModalResult(kModalOk);
  };
  small.ShowModal();
  EXPECT_GE(step, 3);
}

// A key held down as a window that takes only its own keys shows (the Enter that confirmed the
// dialog before it) reaches it neither as repeats nor as its release; a fresh press does.
TEST_F(WindowTest, KeysHeldFromBeforeDoNotReachAWindowThatTakesOnlyItsOwn) {
  Headless app;
  Window main(app, 20, 20, BorderStyle::kSingle);
  Window dialog(app, 10, 10, BorderStyle::kNone);
  dialog.only_keys_pressed_here = true;
  std::vector<std::string> log;
  dialog.on_key_down = [&](Key k) { log.push_back("down " + std::to_string(k)); };
  dialog.on_key_up = [&](Key k) {
    log.push_back("up " + std::to_string(k));
    dialog.SetModalResult(kModalOk);
  };
  dialog.on_key_press = [&](std::uint8_t c) { log.push_back("typed " + std::to_string(c)); };
  main.on_key_down = [&](Key k) {
    if (k != kVkReturn) return;
    app.desktop.KeyRepeat(main, kVkReturn);
    app.desktop.KeyUp(main, kVkReturn);
    app.desktop.KeyTap(main, kVkSpace);
    dialog.ShowModal();
  };
  app.app.SetMainWindow(main);
  main.Show();
  app.desktop.KeyDown(main, kVkReturn);
  app.app.ProcessMessages();
  EXPECT_EQ(log, (std::vector<std::string>{"down 32", "up 32"}));
}

// While a dialog that closes with its owner shows, the owner's close box ends the dialog and then
// reaches the owner, which asks as it always does; a close for another window stays refused.
TEST_F(WindowTest, TheOwnersCloseRequestEndsADialogThatClosesWithIt) {
  OverOwner t(/*desktop_keeps_dialogs=*/true);
  t.dialog.closes_with_owner = true;
  Window other(t.app, 10, 10, BorderStyle::kNone);
  std::vector<std::string> log;
  t.main.on_close_query = [&] {
    log.push_back(t.dialog.is_modal() ? "asked with the dialog up" : "asked");
    return false;
  };
  other.on_close_query = [&] {
    log.push_back("other asked");
    return true;
  };
  t.desktop.CloseRequest(other);
  t.desktop.CloseRequest(t.main);
  EXPECT_EQ(t.dialog.ShowModal(), kModalCancel);
  t.app.ProcessMessages();
  EXPECT_EQ(log, (std::vector<std::string>{"asked"}));
  EXPECT_FALSE(t.app.terminated());
}

// On a screen of 130 x 90: in full screen at scale 2 the main window's top-left game pixel is at
// (5, 5); the dialog is a window of its own.
struct FullScreenWindows : BoardAndDialog {
  explicit FullScreenWindows(Size screen = {130, 90})
      : BoardAndDialog(NullDesktop::Options{.screen = screen}, Stacking::kDesktop) {}
};

TEST_F(WindowTest, InFullScreenTheMainWindowShowsScaledAndCentredOnBlack) {
  FullScreenWindows t;
  ASSERT_TRUE(t.app.SetFullScreen(true));
  EXPECT_TRUE(t.app.full_screen());
  t.app.ProcessMessages();
  const assets::Image& shown = t.desktop.Presented(t.main);
  ASSERT_EQ(shown.width, 130);
  ASSERT_EQ(shown.height, 90);
  EXPECT_EQ(shown.At(4, 4), kBlack);
  EXPECT_EQ(shown.At(5, 5), kRed);
  EXPECT_EQ(shown.At(124, 84), kRed);
  EXPECT_EQ(shown.At(125, 85), kBlack);
  EXPECT_EQ(shown.At(129, 89), kBlack);

  // The pointer on the screen, in game pixels: a block of two screen pixels is one game pixel,
  // and the black margin lies outside the window.
  std::vector<std::string> seen;
  t.board.on_mouse_down = [&](const MouseEvent& e) {
    seen.push_back("board " + std::to_string(e.x) + "," + std::to_string(e.y));
  };
  t.main.on_mouse_down = [&](const MouseEvent& e) {
    seen.push_back("window " + std::to_string(e.x) + "," + std::to_string(e.y));
  };
  for (const Point& p : {Point{5, 5}, Point{6, 6}, Point{124, 84}, Point{4, 5}}) {
    t.desktop.Post(Event{.type = Event::Type::kMouseDown,
                         .window = t.main.native_id(),
                         .x = p.x,
                         .y = p.y,
                         .button = MouseButton::kLeft});
    t.desktop.Post(Event{.type = Event::Type::kMouseUp,
                         .window = t.main.native_id(),
                         .x = p.x,
                         .y = p.y,
                         .button = MouseButton::kLeft});
  }
  t.app.ProcessMessages();
  EXPECT_EQ(seen,
            (std::vector<std::string>{"board 0,0", "board 0,0", "board 59,39", "window -1,0"}));

  // Back: the window's own size, at the window scale.
  ASSERT_TRUE(t.app.SetFullScreen(false));
  t.app.ProcessMessages();
  EXPECT_FALSE(t.desktop.FullScreen(t.main));
  EXPECT_EQ(t.desktop.Presented(t.main).width, 60);
  EXPECT_EQ(t.desktop.Presented(t.main).At(0, 0), kRed);

  // A desktop without full screen changes nothing.
  FullScreenWindows none(Size{0, 0});
  EXPECT_FALSE(none.app.SetFullScreen(true));
  EXPECT_FALSE(none.app.full_screen());
  none.app.ProcessMessages();
  EXPECT_EQ(none.desktop.Presented(none.main).width, 60);
}

// A dialog shown in full screen lies within the main window's pixels, centred, scaled with them,
// and takes the pointer there; leaving full screen while it shows puts it on the desktop again as
// its own window, and going back takes it in again.
TEST_F(WindowTest, InFullScreenEveryDialogIsComposedWithinTheMainWindow) {
  FullScreenWindows t;
  ASSERT_TRUE(t.app.SetFullScreen(true));
  std::vector<std::string> log;
  t.face.on_mouse_down = [&](const MouseEvent& e) {
    log.push_back("face down " + std::to_string(e.x) + "," + std::to_string(e.y));
  };
  t.dialog.on_key_down = [&](Key k) {
    if (k == kVkReturn) t.dialog.SetModalResult(kModalOk);
  };
  int idle = 0;
  t.desktop.on_idle = [&] {
    const assets::Image& main = t.desktop.Presented(t.main);
    switch (++idle) {
      case 1:
        EXPECT_TRUE(t.dialog.composed_within());
        EXPECT_EQ(t.dialog.host(), &t.main);
        EXPECT_FALSE(t.desktop.Shown(t.dialog)) << "no window of its own meanwhile";
        // At (20, 15) of the main window, that is (45, 35) of the screen; its face 2 further in.
        EXPECT_EQ(main.At(45 + 4, 35 + 4), kBlue);
        EXPECT_EQ(main.At(45 + 3, 35 + 3), kBlack);
        EXPECT_EQ(main.At(44, 34), kRed);
        t.desktop.MouseDown(t.main, MouseButton::kLeft, 25, 19);
        t.desktop.MouseUp(t.main, MouseButton::kLeft, 25, 19);
        break;
      case 2:
        EXPECT_TRUE(t.app.SetFullScreen(false));
        break;
      case 3:
        EXPECT_FALSE(t.dialog.composed_within());
        EXPECT_TRUE(t.desktop.Shown(t.dialog));
        EXPECT_EQ(t.desktop.Presented(t.dialog).At(3, 3), kBlue);
        EXPECT_EQ(main.width, 60);
        EXPECT_EQ(main.At(23, 18), kRed) << "what it covered shows again";
        EXPECT_TRUE(t.app.SetFullScreen(true));
        break;
      case 4:
        EXPECT_TRUE(t.dialog.composed_within());
        EXPECT_FALSE(t.desktop.Shown(t.dialog));
        EXPECT_EQ(main.At(45 + 4, 35 + 4), kBlue);
        t.desktop.KeyTap(t.main, kVkReturn);
        break;
    }
  };
  EXPECT_EQ(t.dialog.ShowModal(), kModalOk);
  EXPECT_EQ(idle, 4);
  EXPECT_EQ(log, (std::vector<std::string>{"face down 3,2"}));
  t.app.ProcessMessages();
  EXPECT_EQ(t.desktop.Presented(t.main).At(45 + 4, 35 + 4), kRed);
  EXPECT_FALSE(t.desktop.Shown(t.dialog));
}

// A common key acts on its release in whichever window has the keys, a controller's guide button
// being F11, and no window's handler hears it; a release whose press went to another window does
// nothing.
TEST_F(WindowTest, ACommonKeyActsOnItsReleaseInEveryWindowAndNoHandlerHearsIt) {
  FullScreenWindows t;
  int acted = 0;
  t.app.SetCommonKey(KeyF(11), [&] { ++acted; });
  std::vector<std::string> heard;
  t.main.on_key_down = [&](Key k) {
    heard.push_back("main down " + std::to_string(k));
    if (k != kVkSpace) return;
    t.desktop.KeyUp(t.main, KeyF(11));     // its press came to the main window
    t.desktop.KeyTap(t.dialog, KeyF(11));  // a press and release while the dialog shows
    t.dialog.ShowModal();
  };
  t.main.on_key_up = [&](Key k) { heard.push_back("main up " + std::to_string(k)); };
  t.dialog.on_key_up = [&](Key k) { heard.push_back("dialog up " + std::to_string(k)); };
  t.desktop.on_idle = [&] { t.dialog.SetModalResult(kModalOk); };

  t.desktop.KeyTap(t.main, KeyF(11));
  t.desktop.KeyTap(t.main, kPadGuide);
  t.app.ProcessMessages();
  EXPECT_EQ(acted, 2);
  EXPECT_TRUE(heard.empty());

  t.desktop.KeyDown(t.main, KeyF(11));
  t.desktop.KeyDown(t.main, kVkSpace);
  t.app.ProcessMessages();
  EXPECT_EQ(acted, 3) << "only the dialog's own press and release";
  EXPECT_EQ(heard, (std::vector<std::string>{"main down 32"}));
}

}  // namespace
}  // namespace vantora::platform
