// The address opener: started as an argument vector, watched without stopping the event loop,
// and its failure reported through the loop. The openers here are small shell scripts.
#include "platform/url_opener.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/app.h"
#include "platform/window.h"

namespace vantora::platform {
namespace {

namespace fs = std::filesystem;

class UrlOpenerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("vantora-opener-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // An opener that runs `body` with its arguments, after writing them, one a line, to "args".
  std::string Script(const std::string& name, const std::string& body) {
    const fs::path path = dir_ / name;
    std::ofstream(path) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << (dir_ / "args").string()
                        << ".tmp'\nmv '" << (dir_ / "args").string() << ".tmp' '"
                        << (dir_ / "args").string() << "'\n"
                        << body << "\n";
    fs::permissions(path, fs::perms::owner_all);
    return path.string();
  }
  std::string Args() const {
    std::ifstream in(dir_ / "args");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // Runs the event loop until `done`, or fails the test after a minute.
  void RunUntil(App& app, const std::function<bool()>& done) {
    std::atomic<bool> late{false};
    const SDL_TimerID timer = SDL_AddTimer(
        60000,
        [](Uint32, void* flag) -> Uint32 {
          static_cast<std::atomic<bool>*>(flag)->store(true);
          SDL_Event nudge{};
          nudge.type = SDL_USEREVENT;
          SDL_PushEvent(&nudge);
          return 0;
        },
        &late);
    app.WaitUntil([&] { return done() || late.load(); });
    SDL_RemoveTimer(timer);
    ASSERT_FALSE(late.load()) << "timed out";
  }

  fs::path dir_;
};

App::Options WithOpeners(std::vector<OpenerCommand> openers) {
  return App::Options{.headless = true, .scale = 1, .url_openers = std::move(openers)};
}

TEST_F(UrlOpenerTest, NoOpenerOnThePathFailsAtOnce) {
  App app(WithOpeners({{(dir_ / "no-such-opener").string()}, {"vantora-no-such-opener", "open"}}));
  ASSERT_TRUE(app.status().ok()) << app.status().message();
  int failures = 0;
  app.OpenUrl("file:///help/0.html", [&] { ++failures; });
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(app.openers_running(), 0);
  EXPECT_EQ(app.last_url(), "file:///help/0.html");
}

TEST_F(UrlOpenerTest, TheSecondOpenerServesWhenTheFirstIsMissing) {
  const std::string opener = Script("gio", "exit 0");
  App app(WithOpeners({{(dir_ / "xdg-open").string()}, {opener, "open"}}));
  int failures = 0;
  app.OpenUrl("file:///a.html", [&] { ++failures; });
  RunUntil(app, [&] { return app.openers_running() == 0; });
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(Args(), "2\nopen\nfile:///a.html\n");
}

// xdg-open's own codes: 3 when no tool could open the page, 4 when the one found failed.
TEST_F(UrlOpenerTest, AnOpenerThatReportsFailureIsHeardThroughTheLoop) {
  for (const char* code : {"3", "4"}) {
    SCOPED_TRACE(code);
    const std::string opener = Script(std::string("fails-") + code, std::string("exit ") + code);
    App app(WithOpeners({{opener}}));
    int failures = 0;
    app.OpenUrl("file:///help/1000.html", [&] { ++failures; });
    EXPECT_EQ(failures, 0) << "the opener's end is not waited for";
    RunUntil(app, [&] { return failures > 0; });
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(app.openers_running(), 0);
  }
}

// The opener waits until the test has seen the event loop handle a key, so the loop provably
// ran while the opener did; then it succeeds, and nobody is told of a failure.
TEST_F(UrlOpenerTest, TheGameGoesOnWhileASlowOpenerWorks) {
  const fs::path go_on = dir_ / "go-on";
  const std::string opener =
      Script("slow", "while [ ! -e '" + go_on.string() + "' ]; do sleep 0.05; done\nexit 0");
  App app(WithOpeners({{opener}}));
  Window window(app, 10, 10, BorderStyle::kNone);
  app.SetMainWindow(window);
  window.Show();
  int keys = 0;
  window.on_key_up = [&](Key) { ++keys; };
  int failures = 0;
  app.OpenUrl("file:///help/0.html", [&] { ++failures; });
  window.InjectKeyTap(KeyF(4));
  RunUntil(app, [&] { return keys > 0; });
  EXPECT_EQ(app.openers_running(), 1) << "the key was handled while the opener ran";
  std::ofstream(go_on).put('\n');
  RunUntil(app, [&] { return app.openers_running() == 0; });
  EXPECT_EQ(failures, 0);
}

// The address is one argument as it is: nothing in it is read by a shell.
TEST_F(UrlOpenerTest, TheAddressIsOneArgumentAsItIs) {
  const fs::path trap = dir_ / "trap";
  const std::string url = "file:///a b/it's \"$(touch " + trap.string() + ")\";`id`&x=1 *.html";
  const std::string opener = Script("opener", "exit 0");
  App app(WithOpeners({{opener}}));
  app.OpenUrl(url, [] {});
  RunUntil(app, [&] { return app.openers_running() == 0; });
  EXPECT_EQ(Args(), "1\n" + url + "\n");
  EXPECT_FALSE(fs::exists(trap));
}

// Headless with no openers given, nothing is started and nothing is said.
TEST_F(UrlOpenerTest, HeadlessOpensNothingByDefault) {
  App app(App::Options{.headless = true, .scale = 1});
  int failures = 0;
  app.OpenUrl("file:///help/0.html", [&] { ++failures; });
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(app.openers_running(), 0);
  EXPECT_EQ(app.last_url(), "file:///help/0.html");
}

}  // namespace
}  // namespace vantora::platform
