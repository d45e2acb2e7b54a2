// Game controllers through SDL's: opened as they come, closed as they go, their buttons and left
// stick turned into keys, and read only when the device watch wakes the loop for them. SDL's
// support for them starts with the first device that has a controller's buttons.
#include "sdl/sdl_desktop.h"

#include <SDL.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "sdl/sdl_desktop_parts.h"

namespace vantora::platform {
namespace {

// A controller read on a timer, because nothing wakes the loop for it, is read this often.
constexpr int kPadTimerMs = 16;

// Buttons not listed, such as the shoulders and stick clicks, give nothing, and TranslatePad then
// drops their events.
std::optional<Key> PadKeyFromSdl(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return kPadA;
    case SDL_CONTROLLER_BUTTON_B:
      return kPadB;
    case SDL_CONTROLLER_BUTTON_X:
      return kPadX;
    case SDL_CONTROLLER_BUTTON_Y:
      return kPadY;
    case SDL_CONTROLLER_BUTTON_BACK:
      return kPadBack;
    case SDL_CONTROLLER_BUTTON_START:
      return kPadStart;
    case SDL_CONTROLLER_BUTTON_GUIDE:
      return kPadGuide;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return kPadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return kPadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return kPadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return kPadRight;
    default:
      return std::nullopt;
  }
}

}  // namespace

void SdlDesktop::StartPads(const Options& options) {
  // Stops SDL from reading controllers whenever events are pumped; from here on they are read only
  // where SDL_GameControllerUpdate is called.
  SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
  const Uint32 wake_event = SDL_RegisterEvents(1);
  // SDL has no event numbers left. pads_ stays null, which the other methods take as having no
  // controllers.
  if (wake_event == static_cast<Uint32>(-1)) return;
  pads_ = std::make_unique<Pads>();
  pads_->wake_event = wake_event;
  pads_->devices = options.input_sysfs;
  pads_->watch = std::make_unique<DeviceWatch>(DeviceWatch::Options{.folder = options.input_folder},
                                               [wake_event] {
                                                 SDL_Event wake{};
                                                 wake.type = wake_event;
                                                 SDL_PushEvent(&wake);
                                               });
  // Comes last because StartControllers and later wake-ups rely on pads_ being filled in.
  if (options.controllers_at_once || AnyGameController(pads_->devices)) StartControllers();
}

void SdlDesktop::StartControllers() {
  // A failed start leaves started false, so a later wake-up can try again. Once started, it
  // returns early, which keeps one SDL_InitSubSystem to match the one quit in StopPads.
  if (pads_->started || SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
  pads_->started = true;
  // The controllers already plugged in are announced in the queue, as later ones are.
  SDL_GameControllerUpdate();
}

// Order matters: the watch goes first, then the controllers are closed while their subsystem still
// runs, and the subsystem quits last.
void SdlDesktop::StopPads() {
  if (pads_ == nullptr) return;
  pads_->watch.reset();
  for (auto& [id, pad] : pads_->open) SDL_GameControllerClose(pad.controller);
  // Copied out because pads_ is gone by the time it is needed.
  const bool started = pads_->started;
  pads_.reset();
  if (started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

int SdlDesktop::pads_open() const {
  return pads_ == nullptr ? 0 : static_cast<int>(pads_->open.size());
}

int SdlDesktop::pads_on_timer() const { return pads_ == nullptr ? 0 : pads_->on_timer; }

// Returns true only when a key was put in *event. Further keys from the same SDL event wait in
// pads_->keys for the next poll or wait.
bool SdlDesktop::TranslatePad(const SDL_Event& sdl, Event* event) {
  if (pads_ == nullptr) return false;
  if (sdl.type == pads_->wake_event) {
    // A controller has input, or the devices changed: read them, and SDL queues what happened.
    pads_->watch->Woken();
    if (!pads_->started && AnyGameController(pads_->devices)) StartControllers();
    if (pads_->started) SDL_GameControllerUpdate();
    // The wake-up itself is no event for the game; what the update found arrives as SDL events of
    // its own.
    return false;
  }
  switch (sdl.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // For an added device, which is a device index; for a removed one it is the instance id, the
      // key of pads_->open.
      OpenPad(sdl.cdevice.which);
      return false;
    case SDL_CONTROLLERDEVICEREMOVED:
      ClosePad(sdl.cdevice.which);
      return TakePadKey(event);
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const std::optional<Key> key = PadKeyFromSdl(sdl.cbutton.button);
      if (!key) return false;
      const auto pad = pads_->open.find(sdl.cbutton.which);
      if (pad == pads_->open.end()) return false;
      std::vector<GamepadKeys::Change> changes;
      pad->second.keys.Button(*key, sdl.type == SDL_CONTROLLERBUTTONDOWN, SDL_GetTicks64(),
                              &changes);
      pads_->Add(changes);
      return TakePadKey(event);
    }
    case SDL_CONTROLLERAXISMOTION: {
      const Uint8 axis = sdl.caxis.axis;
      // The right stick and the triggers are ignored.
      if (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY) return false;
      const auto pad = pads_->open.find(sdl.caxis.which);
      if (pad == pads_->open.end()) return false;
      std::vector<GamepadKeys::Change> changes;
      pad->second.keys.Stick(axis == SDL_CONTROLLER_AXIS_LEFTY, sdl.caxis.value, SDL_GetTicks64(),
                             &changes);
      pads_->Add(changes);
      return TakePadKey(event);
    }
    default:
      return false;
  }
}

// The index can shift as devices come and go, so the pad is filed under its instance id, which
// stays the same while it is connected.
void SdlDesktop::OpenPad(int device_index) {
  SDL_GameController* controller = SDL_GameControllerOpen(device_index);
  if (controller == nullptr) return;
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  if (pads_->open.contains(id)) {
    // SDL counts opens of the same controller, so this close only gives back the extra one.
    SDL_GameControllerClose(controller);  // announced twice; opened once
    return;
  }
  Pads::Pad& pad = pads_->open[id];
  pad.controller = controller;
  pad.is_virtual = SDL_JoystickIsVirtual(device_index) == SDL_TRUE;
  WatchPads();
}

void SdlDesktop::ClosePad(int instance_id) {
  const auto found = pads_->open.find(instance_id);
  if (found == pads_->open.end()) return;
  // What it held is let go, so that no window waits for a release that cannot come.
  std::vector<GamepadKeys::Change> released;
  found->second.keys.ReleaseAll(&released);
  // The releases are queued before the pad is erased, and TranslatePad hands out the first of them
  // straight away.
  pads_->Add(released);
  SDL_GameControllerClose(found->second.controller);
  pads_->open.erase(found);
  WatchPads();
}

// Rebuilds the whole watch list from the open pads, so it must run after each change to
// pads_->open.
void SdlDesktop::WatchPads() {
  std::vector<std::string> paths;
  int pathless = 0;
  for (const auto& [id, pad] : pads_->open) {
    // Virtual pads are neither watched nor counted for the timer.
    if (pad.is_virtual) continue;
    const char* path = SDL_GameControllerPath(pad.controller);
    if (path != nullptr && *path != '\0') {
      paths.emplace_back(path);
    } else {
      ++pathless;
    }
  }
  // The paths Watch returns are counted for the timer along with pads that have no path. One
  // pathless pad and one returned path make on_timer 2.
  pads_->on_timer = pathless + static_cast<int>(pads_->watch->Watch(paths).size());
}

bool SdlDesktop::TakePadKey(Event* event) {
  if (pads_ == nullptr || pads_->keys.empty()) return false;
  *event = std::move(pads_->keys.front());
  pads_->keys.pop_front();
  return true;
}

// Milliseconds WaitEvent may sleep, or -1 for no limit. With a pad on the timer and a repeat due
// in 10 ms it gives min(16, 10) = 10; with no timer and a repeat due in 40 ms, 40.
int SdlDesktop::PadTimeout() const {
  if (pads_ == nullptr) return -1;
  std::optional<Uint64> due;
  for (const auto& [id, pad] : pads_->open) {
    if (const auto at = pad.keys.next_repeat(); at && (!due || *at < *due)) due = *at;
  }
  int timeout = pads_->on_timer > 0 ? kPadTimerMs : -1;
  if (due) {
    const Uint64 now = SDL_GetTicks64();
    // The comparison comes first because the times are unsigned: an overdue repeat would wrap to a
    // huge number, and gives 0 instead.
    const int left = *due > now ? static_cast<int>(*due - now) : 0;
    timeout = timeout < 0 ? left : std::min(timeout, left);
  }
  return timeout;
}

// Needs no null check: WaitEvent calls it only after a timeout of 0 or more, which PadTimeout
// never gives without pads_.
void SdlDesktop::PadTimeoutReached() {
  if (pads_->on_timer > 0) SDL_GameControllerUpdate();
  std::vector<GamepadKeys::Change> repeats;
  const Uint64 now = SDL_GetTicks64();
  // All pads are measured against the same moment. The repeats go into the key queue, which
  // WaitEvent looks at next.
  for (auto& [id, pad] : pads_->open) pad.keys.Repeat(now, &repeats);
  pads_->Add(repeats);
}

}  // namespace vantora::platform
