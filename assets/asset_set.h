// Loads every image list, picture and sound of the catalogue from the data directory, checking
// each size, frame count and sound format. No SDL: callers turn the pixels into textures.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "assets/catalogue.h"
#include "assets/image.h"
#include "base/status.h"

namespace vantora::assets {

class AssetSet {
 public:
  // Checks the whole catalogue in `data_dir`. On failure `*out` is left as it was and the status
  // names the first file at fault.
  static Status Load(const std::filesystem::path& data_dir, AssetSet* out);

  // Load reads every file to find damage while it can still be reported (a PNG's checksums, not
  // its pixels), then keeps none of it: each list and picture is decoded from its file when first
  // asked for, and each sound read again then, since most runs never open most dialogs nor play
  // every sound. A file that fails after all on that reading gives a list without frames, a
  // picture without pixels or a sound without bytes: nothing is drawn or heard. What was asked
  // for stays, at the same address, as long as the set. The game's one thread is the only
  // caller.
  const ImageList& List(ListId id) const;
  // Frame `frame` of a list; unless the whole list was asked for, this frame alone is kept (the
  // language button shows one caption of the other language). An empty image for a frame the
  // list lacks.
  const Image& Frame(ListId id, int frame) const;
  const Image& Picture(PictureId id) const;
  // The whole WAVE file as stored, ready for a sound library to decode.
  const std::vector<std::uint8_t>& SoundBytes(SoundId id) const;

  // Lookups by the names the windows use; nullptr when the key is unknown.
  const ImageList* ListByKey(std::string_view window, std::string_view name) const;
  const Image* PictureByKey(std::string_view window, std::string_view name) const;
  const std::vector<std::uint8_t>* SoundByName(std::string_view name) const;

 private:
  std::filesystem::path dir_;  // absolute; empty until a Load succeeds
  mutable std::array<std::optional<ImageList>, kListCount> lists_;
  mutable std::map<std::pair<ListId, int>, Image> frames_;  // asked for alone
  mutable std::array<std::optional<Image>, kPictureCount> pictures_;
  mutable std::array<std::optional<std::vector<std::uint8_t>>, kSoundCount> sounds_;
};

// One item each, as AssetSet::Load reads them.
Status LoadList(const std::filesystem::path& data_dir, const ListEntry& entry, ImageList* out);
Status LoadPicture(const std::filesystem::path& data_dir, const PictureEntry& entry, Image* out);
Status LoadSound(const std::filesystem::path& data_dir, const SoundEntry& entry,
                 std::vector<std::uint8_t>* out);

// Frame `frame` of a strip of frames `frame_width` wide laid left to right.
// REQUIRES: the strip holds that frame.
Image CutFrame(const Image& strip, int frame_width, int frame);
// Cuts a strip of frames laid left to right into a list.
// REQUIRES: strip is frame_width * frame_count by frame_height.
ImageList SplitStrip(const Image& strip, std::string_view name, int frame_width, int frame_count);
// The inverse: frames left to right in one image. REQUIRES: at least one frame, all equal size.
Image JoinStrip(const ImageList& list);

// Where the data lives: `env_override` (the value of VANTORA_DATA) when set and not empty,
// otherwise <exe_dir>/../share/vantora, the layout of both the build tree and an installation.
// nullopt when neither is there.
std::optional<std::filesystem::path> FindDataDir(const std::filesystem::path& exe_dir,
                                                 const char* env_override);

}  // namespace vantora::assets
