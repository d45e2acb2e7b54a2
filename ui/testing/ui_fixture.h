// Fixtures for the tests of ui/: a whole game built on the null platform, and one part of the main
// window alone. Every injected input and every look at what a window shows goes through the helpers
// here, the one place these tests reach into the toolkit.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "assets/image.h"
#include "dialogs/testing/dialog_fixture.h"
#include "engine/game_view.h"
#include "platform/null_desktop.h"
#include "platform/window.h"
#include "ui/program.h"

namespace vantora::ui::testing {

// Input as the desktop gives it, in the window's client coordinates; it takes effect when an
// event loop next runs.
void Tap(platform::Window& window, platform::Key key);
void KeyDown(platform::Window& window, platform::Key key);
void KeyUp(platform::Window& window, platform::Key key);
void Type(platform::Window& window, const std::string& utf8);
void Press(platform::Window& window, platform::MouseButton button, int x, int y);
void Release(platform::Window& window, platform::MouseButton button, int x, int y);
void Move(platform::Window& window, int x, int y);
// The close box, or Alt+F4.
void CloseRequest(platform::Window& window);

// What the window shows, pixel for pixel at scale 1.
assets::Image Shot(platform::Window& window);

// True when `shot` shows `picture` with its top-left corner at (x, y), its transparent pixels
// (alpha 0) excepted when `opaque_only`.
bool Shows(const assets::Image& shot, int x, int y, const assets::Image& picture,
           bool opaque_only = false);
bool ShowsFrame(const assets::Image& shot, int x, int y, const assets::ImageList& list, int frame);
// The digits of a status-panel row whose last digit starts at x0 + 64, read by matching each slot
// against the digit frames; '?' for a slot that matches none.
std::string ReadDigits(const assets::Image& shot, int x0, int y, const assets::ImageList& digits);

class GameFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Builds the program with `args` and `seed` and shows the main window, whose first activation
  // deals the first game.
  static constexpr std::uint64_t kSeed = 20261215;
  void Start(std::vector<std::string> args = {}, std::uint64_t seed = kSeed);

  Program& program() { return *program_; }
  MainWindow& main_window() { return program_->main_window(); }
  engine::Game& game() { return program_->main_window().game(); }
  platform::App& app() { return program_->app(); }
  const assets::ImageList& List(assets::ListId id) { return program_->assets().List(id); }
  void Pump() { app().ProcessMessages(); }

  // Input to the main window.
  void Tap(platform::Key key) { testing::Tap(main_window(), key); }
  void KeyDown(platform::Key key) { testing::KeyDown(main_window(), key); }
  void KeyUp(platform::Key key) { testing::KeyUp(main_window(), key); }
  void Press(platform::MouseButton button, int x, int y) {
    testing::Press(main_window(), button, x, y);
  }
  void Release(platform::MouseButton button, int x, int y) {
    testing::Release(main_window(), button, x, y);
  }
  void Move(int x, int y) { testing::Move(main_window(), x, y); }
  void CloseRequest() { testing::CloseRequest(main_window()); }
  assets::Image Shot() { return testing::Shot(main_window()); }
  // Input to another window, a dialog for one, and what it shows.
  void TapIn(platform::Window& window, platform::Key key) { testing::Tap(window, key); }
  void TypeIn(platform::Window& window, const std::string& utf8) { testing::Type(window, utf8); }
  assets::Image ShotOf(platform::Window& window) { return testing::Shot(window); }
  // The null desktop the windows run on; what a player heard, and the help pages opened.
  platform::NullDesktop& desktop() { return null_.desktop; }
  platform::NullSoundDevice& sound() { return null_.sound; }
  platform::testing::FakeClock& clock() { return null_.clock; }
  std::vector<assets::SoundId> PlayedSounds() const { return null_.PlayedSounds(); }
  platform::NullSoundDevice& null_sound() { return null_.sound; }
  void ForgetSounds() { null_.ForgetSounds(); }
  std::vector<int> HelpContexts() const { return null_.HelpContexts(); }
  // `look` runs as each sound plays, when a test would see what the player saw then.
  void WhenSoundPlays(std::function<void(assets::SoundId)> look) {
    null_.sound.on_play = std::move(look);
  }
  // Runs `input` each time `window` shows, after what its showing does already: the player's
  // answer to a dialog, queued when it appears.
  void WhenShown(platform::Window& window, std::function<void()> input);

  // Board cell (i, j) in the main window's client coordinates: its centre.
  static int CellX(int i) { return 8 + 32 * (i - 1) + 16; }
  static int CellY(int j) { return 8 + 32 * (j - 1) + 16; }
  // Queues a pointer move onto cell (i, j) and a left click there.
  void QueueClickCell(int i, int j);
  void QueueClickCell(engine::Pos cell) { QueueClickCell(cell.i, cell.j); }
  // Queues a left press and release at a status panel point (panel coordinates).
  void QueueStatusClick(int x, int y, int release_x, int release_y);

  // What the main window shows: the level and score digits of the status panel, whether a
  // command's button is drawn enabled, whether the records or the game-over panel is up.
  std::string LevelOnPanel();
  std::string ScoreOnPanel();
  bool DrawnEnabled(Command command);
  bool RecordsShown();
  bool GameOverShown();

  // The record-name dialog, when it shows, is answered with `name` typed and Enter.
  void NameIs(const std::string& name);

  // A message the program told, as the player saw it.
  struct SeenMessage {
    std::vector<std::string> lines;  // Windows-1251
    assets::Image window;            // the message window's own pixels
    assets::Image main;              // the main window's screen meanwhile
    platform::Rect on_main;          // where the message stood over it (centred)
    bool composed_within = false;    // drawn within the main window's pixels
  };
  // From now on each message, once it shows and the game waits, is looked at and kept in
  // messages_seen_, and then `answer` runs (by default: Enter in it).
  void WhenMessageShows(std::function<void(dialogs::MessageWindow&)> answer = nullptr);
  std::vector<SeenMessage> messages_seen_;
  // Whether the game has read its high-score table, which writes the default one when missing:
  // a result was offered to it.
  bool TableRead() const { return std::filesystem::exists(data_dir() / "scores.dat"); }

  // Replaces the board and redraws the game, as a loaded game would.
  void SetBoard(const engine::Board& board);
  // Replaces the score as a loaded game would, without drawing it.
  void SetScore(std::int64_t score);

  int confirmations_ = 0;
  int about_boxes_ = 0;
  int names_asked_ = 0;  // the record-name dialog shown: a result offered to the table ranked

 private:
  dialogs::testing::NullPlatform null_;  // goes after the program that runs on it
  std::unique_ptr<Program> program_;
  std::filesystem::path dir_;
  std::filesystem::path old_dir_;

 protected:
  // The player's folders of this test's game, inside its scratch folder.
  std::filesystem::path config_dir() const { return dir_ / "config" / "vantora"; }
  std::filesystem::path data_dir() const { return dir_ / "data" / "vantora"; }
};

// One part of the main window built alone, at its own place in a bare window of the main
// window's size, over the dialogs' toolkit on the null platform, assets and shared context.
class PartFixture : public dialogs::testing::DialogFixture {
 protected:
  void SetUp() override;

  // The bare window; shown, so that it takes the pointer. It goes after the parts a test class
  // keeps, before the toolkit.
  platform::Window& host() { return *host_; }
  assets::Image Shot() { return testing::Shot(*host_); }
  using DialogFixture::ShowsFrame;
  static bool ShowsFrame(const assets::Image& shot, int x, int y, const assets::ImageList& list,
                         int frame) {
    return testing::ShowsFrame(shot, x, y, list, frame);
  }
  void Press(platform::MouseButton button, int x, int y) { testing::Press(*host_, button, x, y); }
  void Release(platform::MouseButton button, int x, int y) {
    testing::Release(*host_, button, x, y);
  }
  void Move(int x, int y) { testing::Move(*host_, x, y); }

 private:
  std::unique_ptr<platform::Window> host_;
};

}  // namespace vantora::ui::testing
