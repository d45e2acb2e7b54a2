// The desktop with no screen: windows as records, presentation into kept pictures, and a queue
// that only its reader fills.
#include "platform/null_desktop.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <thread>

#include "platform/scale.h"
#include "platform/window.h"

namespace vantora::platform {
// Stands in for a real desktop: tests post input and read back what would have been shown. The
// input methods turn game pixels into screen pixels and append events to one queue, which
// PollEvent and WaitEvent empty from the front. Pixels go the other way, from Framebuffer through
// Present into the window's kept screen image. The queue's mutex guards both its events and its
// count of running openers, since openers finish on their own time; the window records have no
// lock.
NullDesktop::NullDesktop(Options options)
    : scale_(std::clamp(options.scale, 1, kMaxScale)),
      screen_(options.screen),
      url_openers_(std::move(options.url_openers)),
      wait_for_posts_(options.wait_for_posts),
      keeps_dialogs_over_owners_(options.keeps_dialogs_over_owners),
      queue_(std::make_shared<Queue>()) {}

NullDesktop::~NullDesktop() = default;

// An unknown window yields one shared default record, so the getters built on this need no null
// check and can return references into it.
const NullDesktop::NativeWindow& NullDesktop::Find(const Window& window) const {
  static const NativeWindow kNone;
  const auto found = windows_.find(window.native_id());
  return found == windows_.end() ? kNone : found->second;
}

NullDesktop::NativeWindow* NullDesktop::Find(WindowId id) {
  const auto found = windows_.find(id);
  return found == windows_.end() ? nullptr : &found->second;
}

const assets::Image& NullDesktop::Presented(const Window& window) const {
  return Find(window).screen;
}

int NullDesktop::PresentCount(const Window& window) const { return Find(window).presents; }

bool NullDesktop::Shown(const Window& window) const { return Find(window).shown; }

bool NullDesktop::FullScreen(const Window& window) const { return Find(window).full_screen; }

int NullDesktop::openers_running() const {
  std::lock_guard lock(queue_->mutex);
  return queue_->openers_running;
}

bool NullDesktop::HasFramebuffer(const Window& window) const {
  return Find(window).framebuffer.width() != 0;
}

const std::string& NullDesktop::Caption(const Window& window) const { return Find(window).caption; }

WindowId NullDesktop::CreateWindow(Size size, BorderStyle, const std::string& caption) {
  const WindowId id = next_id_++;
  NativeWindow& w = windows_[id];
  w.size = size;
  w.caption = caption;
  return id;
}

// The record itself stays, so the caption, present count and last presented picture can still be
// read; only the framebuffer is given up.
void NullDesktop::DestroyWindow(WindowId id) {
  if (NativeWindow* w = Find(id)) {
    w->shown = false;
    w->framebuffer = Bitmap();
  }
}

void NullDesktop::SetCaption(WindowId id, const std::string& caption) {
  if (NativeWindow* w = Find(id)) w->caption = caption;
}

void NullDesktop::ShowWindow(WindowId id, const Placement&) {
  if (NativeWindow* w = Find(id)) w->shown = true;
}

void NullDesktop::HideWindow(WindowId id) {
  if (NativeWindow* w = Find(id)) w->shown = false;
}

Bitmap* NullDesktop::Framebuffer(WindowId id, Rect* stale) {
  NativeWindow* w = Find(id);
  if (w == nullptr) return nullptr;
  // A width of 0 marks a framebuffer not made yet. The call that makes it reports all of it stale;
  // later calls report nothing, because the same pixels are handed out each time.
  const bool made = w->framebuffer.width() == 0;
  if (made) w->framebuffer = Bitmap(w->size.width, w->size.height);
  *stale = made ? w->framebuffer.bounds() : Rect{};
  return &w->framebuffer;
}

Status NullDesktop::Present(WindowId id, std::span<const Rect> rects) {
  NativeWindow* w = Find(id);
  if (w == nullptr || w->framebuffer.width() == 0) return Status::Ok();
  const Presentation at = PresentationOf(id);
  const int s = at.scale;
  const Size shown = w->full_screen ? screen_ : Size{w->size.width * s, w->size.height * s};
  // The kept picture is replaced only when its size changes: a 320 by 200 window at scale 2 needs
  // 640 by 400, and in full screen the size of the screen. SetFullScreen empties it, so the next
  // Present makes it anew.
  if (w->screen.width != shown.width || w->screen.height != shown.height) {
    w->screen = assets::Image(shown.width, shown.height);
  }
  const Rect screen{0, 0, shown.width, shown.height};
  for (const Rect& rect : rects) {
    const Rect r = rect.Intersect(w->framebuffer.bounds());
    for (int y = r.y; y < r.bottom(); ++y) {
      const Colour* row = w->framebuffer.Row(y);
      for (int x = r.x; x < r.right(); ++x) {
        // The top byte is forced to opaque: 0x00123456 is kept as 0xFF123456.
        const assets::Pixel p = row[x] | 0xFF000000u;
        // One game pixel becomes an s by s block: with the origin at (100, 50) and scale 2, pixel
        // (3, 4) fills from (106, 58) to (107, 59). The cut to the screen keeps the fill inside
        // the image when the window is larger than the screen.
        const Rect block = Rect{at.origin.x + x * s, at.origin.y + y * s, s, s}.Intersect(screen);
        for (int sy = block.y; sy < block.bottom(); ++sy) {
          std::fill_n(&w->screen.At(block.x, sy), block.w, p);
        }
      }
    }
  }
  ++w->presents;
  return Status::Ok();
}

// Refuses a hidden or unknown window, or a screen without a size. Asking for the present mode
// succeeds without an exposure, since nothing needs showing again.
bool NullDesktop::SetFullScreen(WindowId id, bool full) {
  NativeWindow* w = Find(id);
  if (w == nullptr || !w->shown || screen_.width <= 0 || screen_.height <= 0) return false;
  if (w->full_screen == full) return true;
  w->full_screen = full;
  // The desktop shows the window anew, black until it presents again.
  w->screen = assets::Image();
  Post(Event{.type = Event::Type::kExposed, .window = id});
  return true;
}

Presentation NullDesktop::PresentationOf(WindowId id) const {
  const auto found = windows_.find(id);
  if (found == windows_.end() || !found->second.full_screen)
    return Presentation{.scale = scale_, .origin = {}};
  return FullScreenPresentation(screen_, found->second.size);
}

// The reverse of what the toolkit does with pointer positions: in a window at scale 2, game pixel
// (10, 20) is sent as (20, 40). The presentation is the one at the time of posting, so switch to
// full screen before posting input meant for it.
Event NullDesktop::At(const Window& window, Event::Type type, int x, int y) const {
  const Presentation at = PresentationOf(window.native_id());
  Event e;
  e.type = type;
  e.window = window.native_id();
  e.x = at.origin.x + x * at.scale;
  e.y = at.origin.y + y * at.scale;
  return e;
}

void NullDesktop::MouseMove(const Window& window, int x, int y) {
  Post(At(window, Event::Type::kMouseMove, x, y));
}

void NullDesktop::MouseDown(const Window& window, MouseButton button, int x, int y) {
  Event e = At(window, Event::Type::kMouseDown, x, y);
  e.button = button;
  Post(std::move(e));
}

void NullDesktop::MouseUp(const Window& window, MouseButton button, int x, int y) {
  Event e = At(window, Event::Type::kMouseUp, x, y);
  e.button = button;
  Post(std::move(e));
}

void NullDesktop::Click(const Window& window, int x, int y) {
  MouseDown(window, MouseButton::kLeft, x, y);
  MouseUp(window, MouseButton::kLeft, x, y);
}

void NullDesktop::KeyDown(const Window& window, Key key) {
  Event e = At(window, Event::Type::kKeyDown, 0, 0);
  e.key = key;
  if (key == kVkBack || key == kVkReturn || key == kVkEscape) e.typed = key;
  if (key == kVkTab) {
    e.key.reset();  // Tab only types
    e.typed = kVkTab;
  }
  Post(std::move(e));
}

void NullDesktop::KeyRepeat(const Window& window, Key key) {
  Event e = At(window, Event::Type::kKeyDown, 0, 0);
  e.key = key;
  e.typed = ControlCharOf(key);
  e.repeat = true;
  Post(std::move(e));
}

void NullDesktop::KeyUp(const Window& window, Key key) {
  Event e = At(window, Event::Type::kKeyUp, 0, 0);
  if (key != kVkTab) e.key = key;
  Post(std::move(e));
}

void NullDesktop::KeyTap(const Window& window, Key key) {
  KeyDown(window, key);
  KeyUp(window, key);
}

void NullDesktop::Type(const Window& window, const std::string& utf8) {
  Event e = At(window, Event::Type::kText, 0, 0);
  e.text = utf8;
  Post(std::move(e));
}

void NullDesktop::CloseRequest(const Window& window) {
  Post(At(window, Event::Type::kClose, 0, 0));
}

void NullDesktop::Quit() { Post(Event{.type = Event::Type::kQuit}); }

void NullDesktop::Expose(const Window& window) {
  // What a desktop without a copy of the window's pixels shows until the window presents again.
  if (NativeWindow* w = Find(window.native_id()); w != nullptr) {
    std::fill(w->screen.pixels.begin(), w->screen.pixels.end(), 0xFF000000u);
  }
  Post(At(window, Event::Type::kExposed, 0, 0));
}

// The lock is released before the notification, so a woken WaitEvent does not run straight into a
// held mutex.
void NullDesktop::Post(Event event) {
  {
    std::lock_guard lock(queue_->mutex);
    queue_->events.push_back(std::move(event));
  }
  queue_->arrived.notify_all();
}

bool NullDesktop::PollEvent(Event* event) {
  std::lock_guard lock(queue_->mutex);
  if (queue_->events.empty()) return false;
  *event = std::move(queue_->events.front());
  queue_->events.pop_front();
  // An opener counts as running until its event is taken, not until it ends, so openers_running
  // covers endings still in the queue.
  if (event->type == Event::Type::kOpenerEnded) --queue_->openers_running;
  return true;
}

bool NullDesktop::WaitEvent(Event* event) {
  if (PollEvent(event)) return true;
  if (on_idle) {
    // Calls a copy, so the hook may replace or clear on_idle while it runs.
    const std::function<void()> idle = on_idle;
    idle();
  }
  {
    // Only another thread can still add to the queue now.
    std::unique_lock lock(queue_->mutex);
    // Also wakes when no event can come any more: no opener is running and posts are not awaited.
    // The PollEvent below then finds the queue empty and returns false, which ends the wait
    // instead of hanging the test.
    queue_->arrived.wait(lock, [this] {
      return !queue_->events.empty() || (queue_->openers_running == 0 && !wait_for_posts_);
    });
  }
  return PollEvent(event);
}

// Removes only the first quit request; a second one stays queued.
bool NullDesktop::TakeQuit() {
  std::lock_guard lock(queue_->mutex);
  auto& events = queue_->events;
  const auto quit = std::find_if(events.begin(), events.end(),
                                 [](const Event& e) { return e.type == Event::Type::kQuit; });
  if (quit == events.end()) return false;
  events.erase(quit);
  return true;
}

void NullDesktop::PauseForExposures(int milliseconds, std::vector<Event>* taken) {
  if (on_pause) {
    const std::function<void(int)> look = on_pause;
    look(milliseconds);
  }
  // The real time passes: what the game waits for is another process.
  std::this_thread::sleep_for(std::chrono::milliseconds(std::max(0, milliseconds)));
  std::lock_guard lock(queue_->mutex);
  auto& events = queue_->events;
  // Events are moved out in queue order, and erase already gives the next position, so the
  // iterator advances by itself only past events that stay.
  for (auto it = events.begin(); it != events.end();) {
    if (it->type == Event::Type::kExposed || it->type == Event::Type::kQuit) {
      taken->push_back(std::move(*it));
      it = events.erase(it);
    } else {
      ++it;
    }
  }
}

// Records the box for tests to read and answers false, since no box was shown.
bool NullDesktop::ShowErrorBox(const std::string& title, const std::string& text, WindowId) {
  error_boxes_.push_back(ErrorBox{title, text});
  return false;
}

bool NullDesktop::OpenUrl(const std::string& url, int opener) {
  opened_urls_.push_back(url);
  if (on_open_url) {
    const std::function<void(const std::string&)> look = on_open_url;
    look(url);
  }
  Event ended{.type = Event::Type::kOpenerEnded, .opener = opener, .succeeded = true};
  // With no opener programs configured, the opening succeeds at once. The count rises together
  // with the queued event, because PollEvent lowers it again when it takes that event.
  if (url_openers_.empty()) {
    std::lock_guard lock(queue_->mutex);
    ++queue_->openers_running;
    queue_->events.push_back(std::move(ended));
    return true;
  }
  const int pid = StartOpener(url_openers_, url);
  if (pid < 0) return false;
  {
    // Counted before the watch begins: otherwise a quick opener's event could be queued and taken
    // first, and the count would drop below zero.
    std::lock_guard lock(queue_->mutex);
    ++queue_->openers_running;
  }
  // The callback holds the shared queue and not this object, so an opener that ends after the
  // desktop is destroyed still has a valid queue to write to.
  WatchOpener(pid, [queue = queue_, ended](bool succeeded) mutable {
    ended.succeeded = succeeded;
    {
      std::lock_guard lock(queue->mutex);
      queue->events.push_back(std::move(ended));
    }
    queue->arrived.notify_all();
  });
  return true;
}

}  // namespace vantora::platform
