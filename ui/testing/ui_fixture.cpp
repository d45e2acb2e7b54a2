// The fixtures of ui/ on the null platform: a whole program started in a scratch folder, and a
// part alone.
#include "ui/testing/ui_fixture.h"

#include <unistd.h>

#include "engine/testing/test_board.h"
#include "widgets/picture.h"

namespace vantora::ui::testing {

namespace {

// Every window of these tests runs on a null desktop.
platform::NullDesktop& DesktopOf(const platform::Window& window) {
  // Casting to a reference throws std::bad_cast if the desktop is of another kind, so a wrong
  // set-up stops the test here.
  return dynamic_cast<platform::NullDesktop&>(window.app().desktop());
}

}  // namespace

void Tap(platform::Window& window, platform::Key key) { DesktopOf(window).KeyTap(window, key); }
void KeyDown(platform::Window& window, platform::Key key) {
  DesktopOf(window).KeyDown(window, key);
}
void KeyUp(platform::Window& window, platform::Key key) { DesktopOf(window).KeyUp(window, key); }
void Type(platform::Window& window, const std::string& utf8) {
  DesktopOf(window).Type(window, utf8);
}
void Press(platform::Window& window, platform::MouseButton button, int x, int y) {
  DesktopOf(window).MouseDown(window, button, x, y);
}
void Release(platform::Window& window, platform::MouseButton button, int x, int y) {
  DesktopOf(window).MouseUp(window, button, x, y);
}
void Move(platform::Window& window, int x, int y) { DesktopOf(window).MouseMove(window, x, y); }
void CloseRequest(platform::Window& window) { DesktopOf(window).CloseRequest(window); }

assets::Image Shot(platform::Window& window) {
  // Repainted first, so the picture includes changes that were not yet painted.
  window.Repaint();
  return DesktopOf(window).Presented(window);
}

bool Shows(const assets::Image& shot, int x, int y, const assets::Image& picture,
           bool opaque_only) {
  // A picture that would stick out of the shot counts as not shown, which also keeps the reads
  // below in range; one that ends exactly at the edge fits.
  if (x < 0 || y < 0 || x + picture.width > shot.width || y + picture.height > shot.height) {
    return false;
  }
  for (int dy = 0; dy < picture.height; ++dy) {
    for (int dx = 0; dx < picture.width; ++dx) {
      const assets::Pixel p = picture.At(dx, dy);
      // With `opaque_only`, pixels of alpha below 255 match anything; without it, every pixel must
      // be equal, alpha included.
      if (opaque_only && assets::AlphaOf(p) != 255) continue;
      if (shot.At(x + dx, y + dy) != p) return false;
    }
  }
  return true;
}

bool ShowsFrame(const assets::Image& shot, int x, int y, const assets::ImageList& list, int frame) {
  // `frame` is not checked here and must be below the list's frame count.
  return Shows(shot, x, y, list.frames[frame]);
}

std::string ReadDigits(const assets::Image& shot, int x0, int y, const assets::ImageList& digits) {
  const int w = digits.frame_width;
  std::string text;
  // Mirrors the panel's layout, where the last digit starts 64 pixels in. Reading goes leftwards:
  // width 16 visits 64, 48, 32, 16 and 0, and width 10 visits seven places from 64 down to 4.
  for (int x = x0 + 64; x >= x0; x -= w) {
    // A cell that is neither a digit nor black stays '?' in the text, so a comparison fails and
    // shows where.
    char found = '?';
    for (int d = 0; d < digits.FrameCount() && found == '?'; ++d) {
      if (ShowsFrame(shot, x, y, digits, d)) found = static_cast<char>('0' + d);
    }
    bool blank = true;
    for (int dy = 0; dy < digits.frame_height && blank; ++dy) {
      for (int dx = 0; dx < w && blank; ++dx) {
        blank = shot.At(x + dx, y + dy) == assets::Rgb(0, 0, 0);
      }
    }
    // The first wholly black cell ends the number; if that is the rightmost one, the text is
    // empty.
    if (blank) break;
    text.insert(text.begin(), found);
  }
  return text;
}

void GameFixture::SetUp() {
  old_dir_ = std::filesystem::current_path();
  dir_ = std::filesystem::temp_directory_path() /
         ("vantora-ui-test-" + std::to_string(::getpid()) + "-" +
          ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::create_directories(dir_);
  // The game never writes to the folder it was started from; starting it from a scratch folder
  // shows that.
  std::filesystem::current_path(dir_);
}

void GameFixture::TearDown() {
  // The program goes first, while its folder still exists, and the working directory is left
  // before it is removed.
  program_.reset();
  std::filesystem::current_path(old_dir_);
  std::error_code ec;
  // With an error code, a folder that cannot be removed does not throw out of the teardown.
  std::filesystem::remove_all(dir_, ec);
}

void GameFixture::Start(std::vector<std::string> args, std::uint64_t seed) {
  Program::Setup setup;
  setup.args = std::move(args);
  setup.data_dir = VANTORA_TEST_DATA_DIR;
  // A fixed seed and the null platform's clock make a run repeatable.
  setup.env.seed = seed;
  setup.env.player_dirs = {config_dir(), data_dir()};
  setup.clock = &null_.clock;
  program_ = std::make_unique<Program>(null_.desktop, null_.SoundForAProgram(), setup);
  // Returns from Start alone: the test body goes on, with no counters attached and no window
  // shown.
  ASSERT_TRUE(program_->ok()) << program_->error();
  // The dialog's own handler is copied and called after counting, so the dialog still does its
  // work. The counters are in place before the main window shows, so a dialog opened at start is
  // counted too.
  auto conf_show = program_->confirm_dialog().on_show;
  program_->confirm_dialog().on_show = [this, conf_show] {
    ++confirmations_;
    conf_show();
  };
  // Replaces whatever handler was there, where the other two are wrapped.
  program_->about_box().on_show = [this] { ++about_boxes_; };
  auto name_show = program_->record_name_dialog().on_show;
  program_->record_name_dialog().on_show = [this, name_show] {
    ++names_asked_;
    if (name_show) name_show();
  };
  app().SetMainWindow(main_window());
  main_window().Show();
  Pump();
}

void GameFixture::WhenShown(platform::Window& window, std::function<void()> input) {
  // The old handler is copied into the new one before the assignment, so calls stack: every later
  // show runs the inputs in the order they were added.
  window.on_show = [show = window.on_show, input = std::move(input)] {
    if (show) show();
    input();
  };
}

void GameFixture::NameIs(const std::string& name) {
  auto& names = program().record_name_dialog();
  // The handler stays in place, and a second NameIs adds to it, so the next show would then send
  // both names.
  WhenShown(names, [this, &names, name] {
    if (!name.empty()) TypeIn(names, name);
    TapIn(names, platform::kVkReturn);
  });
}

void GameFixture::WhenMessageShows(std::function<void(dialogs::MessageWindow&)> answer) {
  // Takes the place of any earlier idle handler. Each idle call that finds a message records it,
  // so an answer that leaves the message open records it again.
  desktop().on_idle = [this, answer = std::move(answer)] {
    dialogs::MessageWindow* shown = program().messages().showing();
    if (shown == nullptr) return;
    SeenMessage seen;
    seen.lines = shown->lines();
    seen.main = Shot();
    seen.composed_within = shown->composed_within();
    const platform::Rect bounds = shown->bounds();
    // A message composed within the main window has its picture cut out of the main shot, at its
    // bounds moved by the host's origin; otherwise its own window is shot.
    if (seen.composed_within) {
      seen.on_main = bounds.Translated(shown->host_origin().x, shown->host_origin().y);
      seen.window = assets::Image(bounds.w, bounds.h);
      for (int y = 0; y < bounds.h; ++y) {
        for (int x = 0; x < bounds.w; ++x) {
          seen.window.At(x, y) = seen.main.At(seen.on_main.x + x, seen.on_main.y + y);
        }
      }
    } else {
      seen.window = ShotOf(*shown);
      // Centred over the main window, as the desktop puts it.
      seen.on_main = bounds.Translated((MainWindow::kWidth - bounds.w) / 2,
                                       (MainWindow::kHeight - bounds.h) / 2);
    }
    // Recorded before the answer, which may close the message, after which `shown` is not touched
    // again.
    messages_seen_.push_back(std::move(seen));
    if (answer) {
      answer(*shown);
    } else {
      TapIn(*shown, platform::kVkReturn);
    }
  };
}

void GameFixture::QueueClickCell(int i, int j) {
  // Nothing is pumped here, so several clicks can be sent before the caller pumps.
  Move(CellX(i), CellY(j));
  Press(platform::MouseButton::kLeft, CellX(i), CellY(j));
  Release(platform::MouseButton::kLeft, CellX(i), CellY(j));
}

void GameFixture::QueueStatusClick(int x, int y, int release_x, int release_y) {
  // Points are relative to the panel. A release point outside the pressed button tests a drag that
  // must run no command.
  constexpr int kLeft = StatusPanel::kLeft, kTop = StatusPanel::kTop;
  Press(platform::MouseButton::kLeft, kLeft + x, kTop + y);
  Move(kLeft + release_x, kTop + release_y);
  Release(platform::MouseButton::kLeft, kLeft + release_x, kTop + release_y);
}

std::string GameFixture::LevelOnPanel() {
  return ReadDigits(Shot(), StatusPanel::kLeft, StatusPanel::kTop + 30,
                    List(assets::ListId::kNumbers));
}

std::string GameFixture::ScoreOnPanel() {
  // Must switch at the same length as StatusPanel::DrawDigits, since digits are matched pixel by
  // pixel against one list.
  const bool narrow = game().ScoreText().size() >= 6;
  return ReadDigits(Shot(), StatusPanel::kLeft, StatusPanel::kTop + 90,
                    List(narrow ? assets::ListId::kN2 : assets::ListId::kNumbers));
}

bool GameFixture::DrawnEnabled(Command command) {
  const assets::Image shot = Shot();
  for (const CommandEntry& entry : MainWindow::kCommands) {
    if (entry.command != command) continue;
    const Language language =
        command == Command::kLanguage ? Other(program().language()) : program().language();
    const assets::ImageList& list = widgets::CaptionList(program().assets(), language);
    const int y = StatusPanel::kTop + entry.top;
    if (ShowsFrame(shot, StatusPanel::kLeft, y, list, entry.first_frame)) return true;
    // The face was ruled out above, so the disabled frame, two after it, is required; a button
    // left in its pressed look fails the test.
    EXPECT_TRUE(ShowsFrame(shot, StatusPanel::kLeft, y, list, entry.first_frame + 2))
        << "the button shows neither its face nor its disabled face";
  }
  // Reached for a disabled button, and also, without a failure, for a command that is not in the
  // table.
  return false;
}

bool GameFixture::RecordsShown() {
  const assets::Image shot = Shot();
  const assets::PictureEntry& title = assets::EntryOf(assets::PictureId::kHighScoresTitleE);
  const int x = RecordsPanel::kLeft + title.x, y = RecordsPanel::kTop + title.y;
  // Either language's title counts, so the answer does not depend on the language in force.
  return Shows(shot, x, y, program().assets().Picture(assets::PictureId::kHighScoresTitleE)) ||
         Shows(shot, x, y, program().assets().Picture(assets::PictureId::kHighScoresTitleR));
}

bool GameFixture::GameOverShown() {
  const assets::PictureEntry& icon = assets::EntryOf(assets::PictureId::kGameOverIcon);
  return Shows(Shot(), GameOverPanel::kLeft + icon.x, GameOverPanel::kTop + icon.y,
               program().assets().Picture(assets::PictureId::kGameOverIcon));
}

void GameFixture::SetBoard(const engine::Board& board) {
  // Only the board is replaced; the score, level and the rest of the position are carried over.
  engine::Position position = engine::testing::PositionOf(game().state());
  position.board = board;
  game().Restore(position);
  main_window().RedrawGame();
}

void GameFixture::SetScore(std::int64_t score) {
  // Unlike SetBoard, this does not ask the main window to redraw.
  engine::Position position = engine::testing::PositionOf(game().state());
  position.score = score;
  game().Restore(position);
}

void PartFixture::SetUp() {
  DialogFixture::SetUp();
  // As large as the main window, so a part placed by its main-window coordinates fits and tests
  // can use the same points.
  host_ = std::make_unique<platform::Window>(app(), MainWindow::kWidth, MainWindow::kHeight,
                                             platform::BorderStyle::kSingle);
  host_->Show();
  Pump();
}

}  // namespace vantora::ui::testing
