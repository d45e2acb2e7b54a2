// Figures of the whole game as a player gets it, for scripts/measure.sh: how start-up divides its
// time up to the first frame that shows the board, the pace of the slide animation (normal, and
// with the switch "T"), what the game-over wait costs while nobody plays, and what a wait for
// another game stopped while it holds a folder costs. A plain program,
// not Google Benchmark: each figure is one timed run of the real windows, not a loop to repeat.
//
// Runs on the desktop (measure.sh starts Xvfb); --headless runs on the null desktop instead.
// Sound goes to SDL's dummy audio driver unless SDL_AUDIODRIVER says otherwise. Frames are timed
// where the windows hand them to the desktop, and sounds heard where the game hands them to the
// sound device, by a desktop and a device that pass everything on to the real ones: the game
// itself has no timing hook.
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "base/file_io.h"
#include "engine/board.h"
#include "engine/game.h"
#include "engine/testing/boards.h"
#include "engine/testing/views.h"
#include "platform/null_desktop.h"
#include "platform/null_sound.h"
#include "sdl/sdl_desktop.h"
#include "sdl/sdl_sound.h"
#include "store/testing/stopped_game.h"
#include "ui/program.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

}  // namespace

namespace vantora::ui {
namespace {

using engine::Board;
using engine::Cell;
using engine::Effect;
using platform::SoundId;

// --- Processor time -----------------------------------------------------------------------------

std::int64_t ProcessCpuNs() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<std::int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

struct TaskTimes {
  std::string name;
  std::int64_t cpu_ns = 0;
  std::int64_t runs = 0;  // how often the scheduler ran it: a thread that blocks wakes once per run
};

// Each thread of this process by id, from /proc/self/task/<id>/schedstat, which counts in
// nanoseconds (utime and stime in /proc/<pid>/stat count in 10 ms ticks).
std::map<pid_t, TaskTimes> ReadTasks() {
  std::map<pid_t, TaskTimes> tasks;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task", ec)) {
    const pid_t tid = static_cast<pid_t>(std::atol(entry.path().filename().c_str()));
    TaskTimes t;
    std::int64_t waited = 0;
    std::ifstream(entry.path() / "schedstat") >> t.cpu_ns >> waited >> t.runs;
    std::getline(std::ifstream(entry.path() / "comm"), t.name);
    tasks[tid] = t;
  }
  return tasks;
}

// --- Boards -------------------------------------------------------------------------------------

using engine::testing::kLastPushCell;
using engine::testing::kSlideCell;
using engine::testing::LastPushBoard;
using engine::testing::SlideBoard;

// Board cell (i, j): its centre in the board picture, and in the main window.
int BoardCentre(int k) { return (k - 1) * 32 + 16; }
int ClientCentre(int k) { return 8 + BoardCentre(k); }

// --- Frames -------------------------------------------------------------------------------------

// The colour-1 block of the first level's fixed pattern stands at (10, 9); until the board is
// drawn, the window there is black.
bool ShowsBoard(const platform::Bitmap& frame) {
  return (frame.PixelAt(ClientCentre(10), ClientCentre(9)) & 0xFFFFFFu) != 0;
}

// Passes everything on to the desktop it stands for, and notes the time of every frame a window
// presents. Only the main thread (the one that runs the windows) presents.
class TimedDesktop final : public platform::Desktop {
 public:
  explicit TimedDesktop(std::unique_ptr<platform::Desktop> real) : real_(std::move(real)) {}

  void Start() {
    times.clear();
    recording = true;
  }
  void Stop() { recording = false; }

  bool recording = false;
  std::vector<Clock::time_point> times;
  // While set, every frame of this window is looked at until one shows the board.
  platform::WindowId board_window = 0;
  std::optional<Clock::time_point> board_shown;

  const Status& status() const override { return real_->status(); }
  int scale() const override { return real_->scale(); }
  void SetTitle(const std::string& title) override { real_->SetTitle(title); }
  void SetIcon(const assets::Image& icon) override { real_->SetIcon(icon); }
  platform::WindowId CreateWindow(platform::Size size, platform::BorderStyle border,
                                  const std::string& caption) override {
    return real_->CreateWindow(size, border, caption);
  }
  void DestroyWindow(platform::WindowId w) override { real_->DestroyWindow(w); }
  void SetCaption(platform::WindowId w, const std::string& caption) override {
    real_->SetCaption(w, caption);
  }
  void ShowWindow(platform::WindowId w, const platform::Placement& placement) override {
    real_->ShowWindow(w, placement);
  }
  void HideWindow(platform::WindowId w) override { real_->HideWindow(w); }
  void SetOwner(platform::WindowId w, platform::WindowId owner) override {
    real_->SetOwner(w, owner);
  }
  void Raise(platform::WindowId w, bool focus) override { real_->Raise(w, focus); }
  void SetCursor(platform::Cursor cursor) override { real_->SetCursor(cursor); }
  platform::Bitmap* Framebuffer(platform::WindowId w, platform::Rect* stale) override {
    platform::Bitmap* frame = real_->Framebuffer(w, stale);
    frames_[w] = frame;
    return frame;
  }
  // The pixels the window last composed in; null before it first composed.
  const platform::Bitmap* FrameOf(platform::WindowId w) const {
    const auto found = frames_.find(w);
    return found == frames_.end() ? nullptr : found->second;
  }
  Status Present(platform::WindowId w, std::span<const platform::Rect> rects) override {
    Status shown = real_->Present(w, rects);
    const Clock::time_point now = Clock::now();
    if (recording) times.push_back(now);
    const platform::Bitmap* frame = FrameOf(w);
    if (w == board_window && !board_shown && frame != nullptr && ShowsBoard(*frame)) {
      board_shown = now;
    }
    return shown;
  }
  bool SetFullScreen(platform::WindowId w, bool full) override {
    return real_->SetFullScreen(w, full);
  }
  platform::Presentation PresentationOf(platform::WindowId w) const override {
    return real_->PresentationOf(w);
  }
  bool PollEvent(platform::Event* event) override { return real_->PollEvent(event); }
  bool WaitEvent(platform::Event* event) override { return real_->WaitEvent(event); }
  bool TakeQuit() override { return real_->TakeQuit(); }
  void PauseForExposures(int milliseconds, std::vector<platform::Event>* taken) override {
    ++pauses;
    real_->PauseForExposures(milliseconds, taken);
  }
  int pauses = 0;
  void Post(platform::Event event) override { real_->Post(std::move(event)); }
  bool KeepsDialogsOverOwners() const override { return real_->KeepsDialogsOverOwners(); }
  bool ShowErrorBox(const std::string& title, const std::string& text,
                    platform::WindowId owner) override {
    return real_->ShowErrorBox(title, text, owner);
  }
  bool OpenUrl(const std::string& url, int opener) override { return real_->OpenUrl(url, opener); }

 private:
  std::unique_ptr<platform::Desktop> real_;
  std::map<platform::WindowId, platform::Bitmap*> frames_;
};

// Passes every sound on to the device it stands for, telling on_play first: the moment the game
// asks for a sound is the moment the bench wants.
class HeardSound final : public platform::SoundDevice {
 public:
  explicit HeardSound(std::unique_ptr<platform::SoundDevice> real) : real_(std::move(real)) {}

  std::function<void(SoundId)> on_play;

  Status Open() override { return real_->Open(); }
  bool is_open() const override { return real_->is_open(); }
  Status Add(SoundId id, std::span<const std::uint8_t> wav) override { return real_->Add(id, wav); }
  Status Play(SoundId id) override {
    if (on_play) on_play(id);
    return real_->Play(id);
  }
  void Wake() override { real_->Wake(); }
  void OnLost(std::function<void(const Status&)> told) override { real_->OnLost(std::move(told)); }

  // Whether the real device holds SDL's audio now; false for the null device.
  bool holds_audio() const {
    const auto* sdl = dynamic_cast<const platform::SdlSoundDevice*>(real_.get());
    return sdl != nullptr && sdl->holds_audio();
  }

 private:
  std::unique_ptr<platform::SoundDevice> real_;
};

// --- The game -----------------------------------------------------------------------------------

struct Config {
  bool headless = false;
  int scale = 1;
  std::filesystem::path data_dir = VANTORA_BENCH_DATA_DIR;
};

struct Started {
  // Declared before the program, which goes first.
  std::unique_ptr<TimedDesktop> desktop;
  std::unique_ptr<Program> program;
  HeardSound* sound = nullptr;  // the program's
  double built_ms = 0;      // video, assets and the main window
  double activated_ms = 0;  // the main window shown and first activated: first deal, sound device
  double idle_ms = 0;       // the first pass of the event loop done
  std::optional<double> board_ms;  // the first frame that shows the dealt board presented
};

// Builds the program and shows the main window as the event loop would on its first pass.
std::optional<Started> StartGame(const Config& config, std::vector<std::string> args) {
  const Clock::time_point start = Clock::now();
  Started s;
  Program::Setup setup;
  std::unique_ptr<HeardSound> sound;
  if (config.headless) {
    // Another thread of the bench ends the game-over wait: the queue waits for it.
    s.desktop = std::make_unique<TimedDesktop>(std::make_unique<platform::NullDesktop>(
        platform::NullDesktop::Options{.scale = config.scale, .wait_for_posts = true}));
    sound = std::make_unique<HeardSound>(std::make_unique<platform::NullSoundDevice>());
  } else {
    const platform::SdlDesktop::Options options{
        .scale = config.scale, .largest_window = {MainWindow::kWidth, MainWindow::kHeight}};
    s.desktop = std::make_unique<TimedDesktop>(std::make_unique<platform::SdlDesktop>(options));
    sound = std::make_unique<HeardSound>(std::make_unique<platform::SdlSoundDevice>());
  }
  s.sound = sound.get();
  setup.args = std::move(args);
  setup.data_dir = config.data_dir;
  setup.env = Environment::Read();
  // The bench runs in a scratch folder; the player's own files stay untouched.
  const std::filesystem::path here = std::filesystem::current_path();
  setup.env.player_dirs = {here / "config", here / "data"};
  s.program = std::make_unique<Program>(*s.desktop, std::move(sound), setup);
  if (!s.program->ok()) {
    std::fprintf(stderr, "game_bench: %s\n", s.program->error().c_str());
    return std::nullopt;
  }
  s.built_ms = Ms(Clock::now() - start);

  MainWindow& main_window = s.program->main_window();
  TimedDesktop& frames = *s.desktop;
  frames.board_shown.reset();
  frames.board_window = main_window.native_id();
  s.program->app().SetMainWindow(main_window);
  main_window.Show();
  s.activated_ms = Ms(Clock::now() - start);
  s.program->app().ProcessMessages();
  s.idle_ms = Ms(Clock::now() - start);
  frames.board_window = 0;
  if (frames.board_shown) s.board_ms = Ms(*frames.board_shown - start);
  return s;
}

// The board as a loaded game would bring it, with the level, score and colours in play.
void SetBoard(Program& program, const Board& board) {
  MainWindow& main_window = program.main_window();
  const engine::GameState& state = main_window.game().state();
  main_window.game().Restore({board, state.level.value(), state.score.value(), state.colour_count});
  main_window.RedrawGame();
  program.app().ProcessMessages();
}

// Queues what the player does with the left button at (x, y) of the main window, from any thread.
void PostMouse(Program& program, platform::Event::Type type, int x, int y) {
  platform::Desktop& desktop = program.app().desktop();
  platform::Event e;
  e.type = type;
  e.window = program.main_window().native_id();
  e.x = x * desktop.scale();
  e.y = y * desktop.scale();
  if (type != platform::Event::Type::kMouseMove) e.button = platform::MouseButton::kLeft;
  desktop.Post(std::move(e));
}

// The pointer onto the cell, a left press and release there.
void QueueClick(Program& program, engine::Pos cell) {
  const int x = ClientCentre(cell.i);
  const int y = ClientCentre(cell.j);
  PostMouse(program, platform::Event::Type::kMouseMove, x, y);
  PostMouse(program, platform::Event::Type::kMouseDown, x, y);
  PostMouse(program, platform::Event::Type::kMouseUp, x, y);
}

// Counts the one-cell steps of a push: the rules alone, on a copy of the state. The generator
// only deals the lane's new blocks, which take no step, so any one serves.
int CountSteps(const engine::GameState& state, const engine::Options& options, engine::Pos cell) {
  engine::testing::RecordingView view(engine::testing::RecordingView::Keeps::kCountsOnly);
  engine::SplitMix64 rng(1);
  engine::Game twin(view, rng, options, state);
  twin.HoverAt(cell);
  twin.PushAt(cell);
  return view.steps();
}

// --- Slide pace ---------------------------------------------------------------------------------

struct Spread {
  int count = 0;
  double mean = 0, min = 0, max = 0;
};

Spread SpreadOf(const std::vector<double>& values) {
  Spread s;
  if (values.empty()) return s;
  s.count = static_cast<int>(values.size());
  s.min = *std::min_element(values.begin(), values.end());
  s.max = *std::max_element(values.begin(), values.end());
  double sum = 0;
  for (double v : values) sum += v;
  s.mean = sum / s.count;
  return s;
}

struct SlideFigures {
  int step_delay = 0;
  int pushes = 0;
  int steps_per_push = 0;
  Spread interval;         // present to present of consecutive steps
  double per_step_ms = 0;  // a whole push's time over its steps, the push's own handling included
  double push_ms = 0;      // a whole push, from the click to the board still
  int other_presents = 0;  // frames after the last step (the settled board, the status panel)
  bool ok = true;
};

// The pushes at `cell` of SlideBoard: three blocks at the lane's board-edge cell (kSlideCell),
// 18 steps; one block at the lane cell next to the field, 8 steps.
SlideFigures MeasureSlide(Started& started, int pushes, engine::Pos cell = kSlideCell) {
  Program& program = *started.program;
  MainWindow& main_window = program.main_window();
  engine::Game& game = main_window.game();
  TimedDesktop& log = *started.desktop;
  SlideFigures f;
  f.step_delay = main_window.step_delay();
  f.pushes = pushes;
  // The slide starts right after "Go"; nothing is presented between the two.
  started.sound->on_play = [&log](SoundId sound) {
    if (sound == SoundId::kGo) log.Start();
  };
  std::vector<double> intervals;
  double whole_ms = 0;
  for (int n = 0; n < pushes; ++n) {
    SetBoard(program, SlideBoard());
    const int steps = CountSteps(game.state(), program.options(), cell);
    QueueClick(program, cell);
    const Clock::time_point start = Clock::now();
    program.app().ProcessMessages();
    whole_ms += Ms(Clock::now() - start);
    log.Stop();
    if (steps < 2 || static_cast<int>(log.times.size()) < steps) {
      std::fprintf(stderr, "game_bench: the push made %d steps but %zu frames\n", steps,
                   log.times.size());
      f.ok = false;
      break;
    }
    f.steps_per_push = steps;
    f.other_presents += static_cast<int>(log.times.size()) - steps;
    for (int k = 1; k < steps; ++k) intervals.push_back(Ms(log.times[k] - log.times[k - 1]));
  }
  started.sound->on_play = nullptr;
  f.interval = SpreadOf(intervals);
  if (f.ok && pushes > 0) f.push_ms = whole_ms / pushes;
  if (f.ok && f.steps_per_push > 0) f.per_step_ms = f.push_ms / f.steps_per_push;
  return f;
}

// --- The game-over wait -------------------------------------------------------------------------

struct ThreadFigures {
  std::string name;
  double cpu_ms = 0;
  std::int64_t runs = 0;
};

struct WaitFigures {
  std::optional<double> released_ms;  // from "GameOver" to the sound device let go
  double seconds = 0;
  double process_cpu_ms = 0;
  double main_cpu_ms = 0;
  std::int64_t main_runs = 0;
  int presents = 0;
  std::vector<ThreadFigures> threads;  // every thread but the main one and the bench's own
  bool ok = false;
};

// Plays the last push, then from a second thread measures the process while the game-over panel
// waits for its OK with no input, and ends the wait by releasing the mouse on OK (the desktop's
// queue takes events from any thread). The measured seconds start once "GameOver" has played out
// and the sound device has let its sound card go, which the figures tell apart.
WaitFigures MeasureGameOverWait(Started& started, double seconds) {
  Program& program = *started.program;
  MainWindow& main_window = program.main_window();
  TimedDesktop& frames = *started.desktop;
  WaitFigures f;
  f.seconds = seconds;
  SetBoard(program, LastPushBoard());

  std::promise<bool> over;  // true once "GameOver" sounds; false if the event loop came back first
  std::future<bool> over_future = over.get_future();
  bool told = false;
  started.sound->on_play = [&over, &told](SoundId sound) {
    if (sound == SoundId::kGameOver && !told) {
      told = true;
      over.set_value(true);
    }
  };
  const pid_t main_tid = ::getpid();
  Clock::time_point window_start, window_end;
  std::int64_t cpu_before = 0, cpu_after = 0;
  std::map<pid_t, TaskTimes> before, after;
  pid_t bench_tid = 0;

  std::promise<void> back;  // the event loop has come back
  std::future<void> back_future = back.get_future();
  std::thread watcher([&] {
    bench_tid = ::gettid();
    if (!over_future.get()) return;
    const Clock::time_point sounded = Clock::now();
    // Looked at every 10 ms for at most a minute: a bench's own wake-ups, outside the window.
    while (started.sound->holds_audio() && Clock::now() - sounded < std::chrono::minutes(1)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!started.sound->holds_audio()) f.released_ms = Ms(Clock::now() - sounded);
    // The panel is drawn and the wait entered right after the sound; give it time to settle.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    window_start = Clock::now();
    cpu_before = ProcessCpuNs();
    before = ReadTasks();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    cpu_after = ProcessCpuNs();
    after = ReadTasks();
    window_end = Clock::now();
    constexpr int kOkX = 148 + 75 + 40;  // the middle of the panel's OK
    constexpr int kOkY = 208 + 70 + 15;
    PostMouse(program, platform::Event::Type::kMouseDown, kOkX, kOkY);
    PostMouse(program, platform::Event::Type::kMouseUp, kOkX, kOkY);
    // A wait that the OK does not end would hang the bench: give up loudly instead.
    if (back_future.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
      std::fprintf(stderr, "game_bench: the game-over wait did not end with its OK\n");
      std::_Exit(1);
    }
  });

  frames.Start();
  QueueClick(program, kLastPushCell);
  program.app().ProcessMessages();
  back.set_value();
  if (!told) {
    told = true;
    over.set_value(false);
  }
  watcher.join();
  frames.Stop();
  started.sound->on_play = nullptr;

  if (before.empty()) {
    std::fprintf(stderr, "game_bench: the last push did not end the game\n");
    return f;
  }
  // A new game's first level, with no panel over its board.
  const platform::Bitmap* frame = frames.FrameOf(main_window.native_id());
  f.ok = !program.app().terminated() && main_window.game().LevelText() == "1" && frame != nullptr &&
         ShowsBoard(*frame);
  if (!f.ok) std::fprintf(stderr, "game_bench: the game-over wait did not end with its OK\n");
  f.seconds = std::chrono::duration<double>(window_end - window_start).count();
  f.process_cpu_ms = (cpu_after - cpu_before) / 1e6;
  for (const Clock::time_point t : frames.times) {
    if (t >= window_start && t < window_end) ++f.presents;
  }
  for (const auto& [tid, a] : after) {
    const auto b = before.find(tid);
    const TaskTimes zero;
    const TaskTimes& was = b == before.end() ? zero : b->second;
    if (tid == main_tid) {
      f.main_cpu_ms = (a.cpu_ns - was.cpu_ns) / 1e6;
      f.main_runs = a.runs - was.runs;
    } else if (tid != bench_tid) {
      f.threads.push_back(ThreadFigures{a.name, (a.cpu_ns - was.cpu_ns) / 1e6, a.runs - was.runs});
    }
  }
  return f;
}

// --- A wait for a stopped game -----------------------------------------------------------------

struct LockWaitFigures {
  double ms = 0;
  double process_cpu_ms = 0;
  int pauses = 0;
  int presents = 0;
  bool ok = false;
};

// Another process takes the lock of the saved games' folder and stops itself, as a game in a
// debugger would; the game then saves, which waits for it as long as it waits and no longer.
LockWaitFigures MeasureLockWait(Started& started) {
  Program& program = *started.program;
  TimedDesktop& desktop = *started.desktop;
  LockWaitFigures f;
  const std::filesystem::path folder = std::filesystem::current_path() / "data";
  // Waits for the other game as the program's own saves wait, its windows drawn meanwhile.
  store::SavedGamesFolder saves(folder, LockWait{.pause = [&program](std::chrono::milliseconds ms) {
                                  return program.app().Pause(static_cast<int>(ms.count()));
                                }});
  const store::testing::StoppedGame holder(folder);
  if (!holder.stopped()) {
    std::fprintf(stderr, "game_bench: the stopped game could not take the lock\n");
    return f;
  }
  desktop.pauses = 0;
  desktop.Start();
  const Clock::time_point start = Clock::now();
  const std::int64_t cpu_before = ProcessCpuNs();
  const Status written = saves.Write(*store::SavedGamesFolder::Named("bench"), store::SavedGame{});
  f.process_cpu_ms = (ProcessCpuNs() - cpu_before) / 1e6;
  f.ms = Ms(Clock::now() - start);
  desktop.Stop();
  f.pauses = desktop.pauses;
  f.presents = static_cast<int>(desktop.times.size());
  f.ok = written.IsBusy();
  if (!f.ok) std::fprintf(stderr, "game_bench: the save did not say the folder was busy\n");
  return f;
}

// --- Report -------------------------------------------------------------------------------------

void PrintStart(const char* what, const Started& s) {
  std::printf("start-up, %s (from the program object's construction):\n", what);
  std::printf("  program built (video, assets, main window)     %8.1f ms\n", s.built_ms);
  std::printf("  main window shown and first activated          %8.1f ms\n", s.activated_ms);
  if (s.board_ms) {
    std::printf("  first frame showing the board presented        %8.1f ms\n", *s.board_ms);
  } else {
    std::printf("  first frame showing the board presented        not seen\n");
  }
  std::printf("  first pass of the event loop done              %8.1f ms\n", s.idle_ms);
}

void PrintSlide(const char* what, const SlideFigures& f, double target, double tolerance) {
  const Spread& s = f.interval;
  const bool within =
      f.ok && s.count > 0 && s.min >= target - tolerance && s.max <= target + tolerance;
  std::printf("slide step interval, %s (StepDelay %d ms; %d pushes of %d steps):\n", what,
              f.step_delay, f.pushes, f.steps_per_push);
  std::printf(
      "  present to present: mean %.2f ms, min %.2f, max %.2f over %d intervals  [%s %g +- %g]\n",
      s.mean, s.min, s.max, s.count, within ? "within" : "OUTSIDE", target, tolerance);
  std::printf(
      "  whole push: %.2f ms for %d steps (%.2f ms a step); %d further frames after the "
      "last steps\n",
      f.push_ms, f.steps_per_push, f.per_step_ms, f.other_presents);
}

void PrintWait(const WaitFigures& f) {
  if (f.released_ms) {
    std::printf("game-over wait: the sound device let go %.0f ms after \"GameOver\" started\n",
                *f.released_ms);
  }
  std::printf("game-over wait, %.1f s without input:\n", f.seconds);
  std::printf(
      "  process CPU %.1f ms (%.3f %% of one core); main thread %.1f ms, run %lld times; "
      "%d frames presented%s\n",
      f.process_cpu_ms, f.seconds > 0 ? f.process_cpu_ms / (f.seconds * 10) : 0.0, f.main_cpu_ms,
      static_cast<long long>(f.main_runs), f.presents,
      f.ok ? "" : "  [the wait did not end as it should]");
  for (const ThreadFigures& t : f.threads) {
    std::printf("  thread %-16s %.1f ms, run %lld times\n", t.name.c_str(), t.cpu_ms,
                static_cast<long long>(t.runs));
  }
}

void PrintLockWait(const LockWaitFigures& f) {
  std::printf("a save waiting for a game stopped while it holds the folder:\n");
  std::printf(
      "  %.1f ms, %d tries after the first, process CPU %.2f ms (%.3f %% of one core), "
      "%d frames presented%s\n",
      f.ms, f.pauses, f.process_cpu_ms, f.ms > 0 ? 100 * f.process_cpu_ms / f.ms : 0.0, f.presents,
      f.ok ? "" : "  [the save did not end as it should]");
}

struct Args {
  Config config;
  double wait_seconds = 10;
  int pushes = 5;
  bool slow = true;
  bool wait = true;
};

std::optional<Args> ParseArgs(int argc, char** argv) {
  Args a;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool has_value = i + 1 < argc;
    if (arg == "--headless") {
      a.config.headless = true;
    } else if (arg == "--scale" && has_value) {
      a.config.scale = std::clamp(std::atoi(argv[++i]), 1, 3);
    } else if (arg == "--wait" && has_value) {
      a.wait_seconds = std::clamp(std::atof(argv[++i]), 0.1, 600.0);
    } else if (arg == "--pushes" && has_value) {
      a.pushes = std::clamp(std::atoi(argv[++i]), 1, 1000);
    } else if (arg == "--no-slow") {
      a.slow = false;
    } else if (arg == "--no-wait") {
      a.wait = false;
    } else if (arg == "--data" && has_value) {
      a.config.data_dir = argv[++i];
    } else {
      std::fprintf(stderr,
                   "usage: game_bench [--headless] [--scale N] [--wait SECONDS] [--pushes N]\n"
                   "                  [--no-slow] [--no-wait] [--data DIR]\n");
      return std::nullopt;
    }
  }
  return a;
}

// The game writes its files (automatic save, records) in the working folder: give it its own.
class ScratchDir {
 public:
  ScratchDir() {
    old_ = std::filesystem::current_path(ec_);
    dir_ = std::filesystem::temp_directory_path(ec_) /
           ("vantora-game-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_, ec_);
    std::filesystem::current_path(dir_, ec_);
  }
  ~ScratchDir() {
    std::filesystem::current_path(old_, ec_);
    std::filesystem::remove_all(dir_, ec_);
  }

 private:
  std::error_code ec_;
  std::filesystem::path old_;
  std::filesystem::path dir_;
};

int Main(int argc, char** argv) {
  const std::optional<Args> args = ParseArgs(argc, argv);
  if (!args) return 2;
  ::setenv("SDL_AUDIODRIVER", "dummy", /*overwrite=*/0);
  ::setenv("VANTORA_SEED", "20240601", /*overwrite=*/0);
  ScratchDir scratch;
  bool ok = true;

  {
    std::optional<Started> s = StartGame(args->config, {});
    if (!s) return 1;
    Program& program = *s->program;
    std::printf("game_bench: %s, scale %d, sound device %s (%s)\n",
                args->config.headless ? "null desktop" : "desktop", program.app().scale(),
                program.sound().is_open() ? "open" : "closed",
                args->config.headless ? "null" : std::getenv("SDL_AUDIODRIVER"));
    PrintStart("no switch", *s);
    // Each step a whole step delay after the last, to within a fraction of a millisecond.
    const SlideFigures slide = MeasureSlide(*s, args->pushes);
    PrintSlide("normal", slide, MainWindow::kNormalStepDelay, 0.5);
    const SlideFigures one = MeasureSlide(*s, args->pushes, engine::Pos{3, kSlideCell.j});
    PrintSlide("normal, one block", one, MainWindow::kNormalStepDelay, 0.5);
    ok = ok && slide.ok && one.ok;
    if (args->wait) {
      const WaitFigures wait = MeasureGameOverWait(*s, args->wait_seconds);
      PrintWait(wait);
      ok = ok && wait.ok;
    }
    const LockWaitFigures lock_wait = MeasureLockWait(*s);
    PrintLockWait(lock_wait);
    ok = ok && lock_wait.ok;
  }
  if (args->slow) {
    std::optional<Started> s = StartGame(args->config, {"T"});
    if (!s) return 1;
    const SlideFigures slide = MeasureSlide(*s, 1);
    PrintSlide("switch \"T\"", slide, MainWindow::kSlowStepDelay, 0.5);
    ok = ok && slide.ok;
  }
  std::fflush(stdout);
  return ok ? 0 : 1;
}

}  // namespace
}  // namespace vantora::ui

int main(int argc, char** argv) { return vantora::ui::Main(argc, argv); }
