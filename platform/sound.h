// The sound device: the game's PCM sounds by their catalogue id, played without waiting, any
// number of copies of one sound at once. The SDL driver's SdlSoundDevice (sdl/) mixes them itself
// on SDL's audio device; NullSoundDevice only keeps the order they were played in.
//
// The device opens only when Open is called. If it cannot open, Open says why and the device
// stays silent: every Play then succeeds without a sound. Whether to show the error is the
// caller's decision. A device may let its sound card go while nothing plays and take it back
// for the next sound; one that is lost on the way (its server gone) says so once, to OnLost.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "assets/catalogue.h"
#include "base/status.h"

namespace vantora::platform {

using assets::SoundId;

class SoundDevice {
 public:
  virtual ~SoundDevice() = default;

  // Opens the device. An open device that still works is kept as it is, sounds playing on; one
  // that stopped (unplugged, lost) is closed and opened again.
  virtual Status Open() = 0;
  virtual bool is_open() const = 0;

  // Takes the sound `id` (replacing one added before) from a WAVE file, which it plays from
  // without a copy where it can. Invalid when the data is no WAVE file it can play.
  // REQUIRES: `wav` stays alive and unchanged for as long as the device.
  virtual Status Add(SoundId id, std::span<const std::uint8_t> wav) = 0;

  // Starts the sound and returns at once. NotFound for a sound never added; ok and silent while
  // the device is closed.
  virtual Status Play(SoundId id) = 0;

  // Input that may soon ask for a sound: a device that let its sound card go takes it back now,
  // so that the sound is not kept waiting. Returns at once.
  virtual void Wake() {}

  // `told` runs, on a thread of the device's own and at most once per loss, when the device
  // is lost after Open answered: it could not take its sound card back, or its server went away.
  // The device is closed then, silent until the next Open. `told` must return at once and must
  // not call the device. A device that cannot be lost never calls it.
  virtual void OnLost(std::function<void(const Status&)> told) { (void)told; }
};

}  // namespace vantora::platform
