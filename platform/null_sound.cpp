// The sound device that only keeps what it played.
#include "platform/null_sound.h"

#include <string>

namespace vantora::platform {
namespace {

// Nothing is decoded or sounded here: Add marks an id as loaded, and Play checks that mark before
// it looks at whether the device is open, so an id never added is an error even on a closed
// device.
bool Known(SoundId id) {
  const int n = static_cast<int>(id);
  return n >= 0 && n < assets::kSoundCount;
}

}  // namespace

Status NullSoundDevice::Open() {
  open_ = open_failure_.ok();
  return open_failure_;
}

void NullSoundDevice::Lose(const Status& why) {
  open_ = false;
  if (told_) told_(why);
}

Status NullSoundDevice::Add(SoundId id, std::span<const std::uint8_t> wav) {
  if (!Known(id) || wav.empty()) {
    return Status::Invalid("sound " + std::to_string(static_cast<int>(id)) + ": no data");
  }
  added_[static_cast<int>(id)] = true;
  return Status::Ok();
}

Status NullSoundDevice::Play(SoundId id) {
  if (!Known(id) || !added_[static_cast<int>(id)]) {
    return Status::NotFound("no sound " + std::to_string(static_cast<int>(id)));
  }
  if (!open_) return Status::Ok();
  played_.push_back(id);
  if (on_play) {
    // The copy keeps the function alive if it replaces or clears on_play while it runs.
    const std::function<void(SoundId)> look = on_play;
    look(id);
  }
  return Status::Ok();
}

}  // namespace vantora::platform
