// The address opener: started as an argument vector, watched without stopping the event loop,
// and its failure reported through the loop. The openers here are small shell scripts, started
// by the null desktop as the player's desktop starts its own.
#include "platform/url_opener.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <sstream>
#include <thread>

#include "platform/app.h"
#include "platform/null_desktop.h"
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

  // The application on a null desktop that starts `openers`.
  App& Start(std::vector<OpenerCommand> openers) {
    desktop_ =
        std::make_unique<NullDesktop>(NullDesktop::Options{.url_openers = std::move(openers)});
    app_ = std::make_unique<App>(*desktop_);
    return *app_;
  }

  // Runs the event loop until `done`, or fails the test after a minute.
  void RunUntil(const std::function<bool()>& done) {
    std::atomic<bool> late{false};
    std::promise<void> finished;
    std::thread watchdog([&, ended = finished.get_future()] {
      if (ended.wait_for(std::chrono::seconds(60)) == std::future_status::timeout) {
        late = true;
        desktop_->Post(Event{.type = Event::Type::kPointerLeft});  // wakes the loop
      }
    });
    app_->WaitUntil([&] { return done() || late.load(); });
    finished.set_value();
    watchdog.join();
    ASSERT_FALSE(late.load()) << "timed out";
  }

  fs::path dir_;
  std::unique_ptr<NullDesktop> desktop_;
  std::unique_ptr<App> app_;
};

TEST_F(UrlOpenerTest, NoOpenerOnThePathFailsAtOnce) {
  App& app = Start({{(dir_ / "no-such-opener").string()}, {"vantora-no-such-opener", "open"}});
  int failures = 0;
  app.OpenUrl("file:///help/0.html", [&] { ++failures; });
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(desktop_->openers_running(), 0);
}

TEST_F(UrlOpenerTest, TheSecondOpenerServesWhenTheFirstIsMissing) {
  const std::string opener = Script("gio", "exit 0");
  App& app = Start({{(dir_ / "xdg-open").string()}, {opener, "open"}});
  int failures = 0;
  app.OpenUrl("file:///a.html", [&] { ++failures; });
  RunUntil([&] { return desktop_->openers_running() == 0; });
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(Args(), "2\nopen\nfile:///a.html\n");
}

// xdg-open's own codes: 3 when no tool could open the page, 4 when the one found failed.
TEST_F(UrlOpenerTest, AnOpenerThatReportsFailureIsHeardThroughTheLoop) {
  for (const char* code : {"3", "4"}) {
    SCOPED_TRACE(code);
    const std::string opener = Script(std::string("fails-") + code, std::string("exit ") + code);
    App& app = Start({{opener}});
    int failures = 0;
    app.OpenUrl("file:///help/1000.html", [&] { ++failures; });
    EXPECT_EQ(failures, 0) << "the opener's end is not waited for";
    RunUntil([&] { return failures > 0; });
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(desktop_->openers_running(), 0);
  }
}

// The opener waits until the test has seen the event loop handle a key, so the loop provably
// ran while the opener did; then it succeeds, and nobody is told of a failure.
TEST_F(UrlOpenerTest, TheGameGoesOnWhileASlowOpenerWorks) {
  const fs::path go_on = dir_ / "go-on";
  const std::string opener =
      Script("slow", "while [ ! -e '" + go_on.string() + "' ]; do sleep 0.05; done\nexit 0");
  App& app = Start({{opener}});
  Window window(app, 10, 10, BorderStyle::kNone);
  app.SetMainWindow(window);
  window.Show();
  int keys = 0;
  window.on_key_up = [&](Key) { ++keys; };
  int failures = 0;
  app.OpenUrl("file:///help/0.html", [&] { ++failures; });
  desktop_->KeyTap(window, KeyF(4));
  RunUntil([&] { return keys > 0; });
  EXPECT_EQ(desktop_->openers_running(), 1) << "the key was handled while the opener ran";
  std::ofstream(go_on).put('\n');
  RunUntil([&] { return desktop_->openers_running() == 0; });
  EXPECT_EQ(failures, 0);
}

// The address is one argument as it is: nothing in it is read by a shell.
TEST_F(UrlOpenerTest, TheAddressIsOneArgumentAsItIs) {
  const fs::path trap = dir_ / "trap";
  const std::string url = "file:///a b/it's \"$(touch " + trap.string() + ")\";`id`&x=1 *.html";
  const std::string opener = Script("opener", "exit 0");
  App& app = Start({{opener}});
  app.OpenUrl(url, [] {});
  RunUntil([&] { return desktop_->openers_running() == 0; });
  EXPECT_EQ(Args(), "1\n" + url + "\n");
  EXPECT_FALSE(fs::exists(trap));
}

// With no openers to start, the null desktop keeps each address and reports it opened.
TEST_F(UrlOpenerTest, TheNullDesktopKeepsTheAddressesAndReportsThemOpened) {
  App& app = Start({});
  int failures = 0;
  app.OpenUrl("file:///help/0.html", [&] { ++failures; });
  app.OpenUrl("file:///help/1000.html", [&] { ++failures; });
  EXPECT_EQ(desktop_->openers_running(), 2);
  app.ProcessMessages();
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(desktop_->openers_running(), 0);
  EXPECT_EQ(desktop_->opened_urls(),
            (std::vector<std::string>{"file:///help/0.html", "file:///help/1000.html"}));
}

}  // namespace
}  // namespace vantora::platform
