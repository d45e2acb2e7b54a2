// The asset set: checking every list, picture and sound of the data folder, and reading each
// when it is first wanted.
#include "assets/asset_set.h"

#include <string>
#include <system_error>

#include "assets/png_io.h"
#include "assets/wav.h"
#include "base/file_io.h"

namespace vantora::assets {
namespace {

// Turns catalogue entries into images and sound bytes in two stages. AssetSet::Load runs through
// the three tables, stops at the first bad file and keeps only an absolute directory. The const
// getters then fill one cache slot per item on first request, so the caches are mutable. Both
// stages share LoadSound, while images are checked by CheckPngFile first and decoded by
// ReadPngFile later.
constexpr std::size_t kMaxSoundFileBytes = std::size_t{16} << 20;
// The game's effects are short; anything longer than this is not one of ours.
constexpr double kMaxSoundSeconds = 30.0;

std::filesystem::path PathOf(const std::filesystem::path& dir, std::string_view file) {
  return dir / std::filesystem::path(std::string(file));
}

// Keeps the catalogue's name and frame size, so a list whose file cannot be read still reports its
// cell size with zero frames.
ImageList EmptyList(const ListEntry& entry) {
  ImageList list;
  list.name = std::string(entry.name);
  list.frame_width = entry.frame_width;
  list.frame_height = entry.frame_height;
  return list;
}

}  // namespace

Image CutFrame(const Image& strip, int frame_width, int frame) {
  Image out(frame_width, strip.height);
  for (int y = 0; y < strip.height; ++y) {
    // Frame 2 of a strip of 80-pixel frames starts at column 160.
    for (int x = 0; x < frame_width; ++x) out.At(x, y) = strip.At(frame * frame_width + x, y);
  }
  return out;
}

ImageList SplitStrip(const Image& strip, std::string_view name, int frame_width, int frame_count) {
  ImageList list;
  list.name = std::string(name);
  list.frame_width = frame_width;
  list.frame_height = strip.height;
  list.frames.reserve(frame_count);
  for (int f = 0; f < frame_count; ++f) list.frames.push_back(CutFrame(strip, frame_width, f));
  return list;
}

Image JoinStrip(const ImageList& list) {
  // The first frame sets the size for all, so a smaller later one would be read outside its
  // pixels.
  const int w = list.frames.front().width, h = list.frames.front().height;
  Image strip(w * list.FrameCount(), h);
  for (int f = 0; f < list.FrameCount(); ++f) {
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) strip.At(f * w + x, y) = list.frames[f].At(x, y);
    }
  }
  return strip;
}

Status LoadList(const std::filesystem::path& data_dir, const ListEntry& entry, ImageList* out) {
  Image strip;
  // The expected strip width is worked out, not stored: 50 block frames of 32 pixels make 1600.
  // `*out` is written only after a good read, which lets List fill it with an empty list
  // beforehand.
  Status s = ReadPngFile(PathOf(data_dir, entry.file), entry.frame_width * entry.frame_count,
                         entry.frame_height, &strip);
  if (!s.ok()) return s;
  *out = SplitStrip(strip, entry.name, entry.frame_width, entry.frame_count);
  return Status::Ok();
}

Status LoadPicture(const std::filesystem::path& data_dir, const PictureEntry& entry, Image* out) {
  return ReadPngFile(PathOf(data_dir, entry.file), entry.width, entry.height, out);
}

Status LoadSound(const std::filesystem::path& data_dir, const SoundEntry& entry,
                 std::vector<std::uint8_t>* out) {
  const std::filesystem::path path = PathOf(data_dir, entry.file);
  std::vector<std::uint8_t> bytes;
  Status s = ReadFileBytes(path, kMaxSoundFileBytes, &bytes);
  if (!s.ok()) return s;
  WavInfo info;
  s = ParseWav(bytes, &info);
  // ParseWav sees bytes only, so the path is added here; Load's caller needs it to tell which file
  // failed.
  if (!s.ok()) return Status::Corruption(path.string() + ": " + s.message());
  // ParseWav counts repeated chunks without refusing them, so the rule of exactly one of each is
  // enforced here.
  if (info.fmt_chunks != 1 || info.data_chunks != 1) {
    return Status::Corruption(path.string() + ": expected one format and one data chunk");
  }
  if (info.sample_rate != entry.sample_rate || info.bits_per_sample != entry.bits_per_sample ||
      info.channels != entry.channels) {
    return Status::Corruption(
        path.string() + ": format is " + std::to_string(info.sample_rate) + " Hz, " +
        std::to_string(info.bits_per_sample) + " bit, " + std::to_string(info.channels) +
        " channel(s), expected " + std::to_string(entry.sample_rate) + " Hz, " +
        std::to_string(entry.bits_per_sample) + " bit, " + std::to_string(entry.channels));
  }
  // A length of exactly 30 seconds still passes. The entry's own `seconds` is not compared.
  if (info.Frames() == 0 || info.Seconds() > kMaxSoundSeconds) {
    return Status::Corruption(path.string() + ": implausible length");
  }
  *out = std::move(bytes);
  return Status::Ok();
}

Status AssetSet::Load(const std::filesystem::path& data_dir, AssetSet* out) {
  for (const ListEntry& entry : kLists) {
    Status s = CheckPngFile(PathOf(data_dir, entry.file), entry.frame_width * entry.frame_count,
                            entry.frame_height);
    if (!s.ok()) return s;
  }
  for (const PictureEntry& entry : kPictures) {
    Status s = CheckPngFile(PathOf(data_dir, entry.file), entry.width, entry.height);
    if (!s.ok()) return s;
  }
  for (const SoundEntry& entry : kSounds) {
    // Dropped at the end of each pass, so Load holds one sound's bytes at a time.
    std::vector<std::uint8_t> ignored;
    Status s = LoadSound(data_dir, entry, &ignored);
    if (!s.ok()) return s;
  }
  // Read again later from wherever the game was started.
  std::error_code ec;
  // A relative path would change its meaning if the working directory changed before a later read.
  std::filesystem::path dir = std::filesystem::absolute(data_dir, ec);
  // The last way to fail. Past this point a fresh set replaces `*out`, caches included, so
  // references taken from its former contents end there.
  if (ec) return Status::IoError(data_dir.string() + ": " + ec.message());
  *out = AssetSet();
  out->dir_ = std::move(dir);
  return Status::Ok();
}

const ImageList& AssetSet::List(ListId id) const {
  std::optional<ImageList>& list = lists_[static_cast<int>(id)];
  if (!list) {
    const ListEntry& entry = EntryOf(id);
    // Filling the slot before reading means a failed file leaves a usable empty list and is not
    // tried again on the next call.
    list = EmptyList(entry);
    if (!dir_.empty()) LoadList(dir_, entry, &*list).IgnoreError();
  }
  return *list;
}

const Image& AssetSet::Frame(ListId id, int frame) const {
  // Searched before the whole list, so a frame first handed out alone keeps its address after List
  // has loaded the strip.
  if (const auto alone = frames_.find({id, frame}); alone != frames_.end()) return alone->second;
  if (const std::optional<ImageList>& list = lists_[static_cast<int>(id)]) {
    static const Image kNone;
    return frame >= 0 && frame < list->FrameCount() ? list->frames[frame] : kNone;
  }
  // The entry is made before reading, so a failure or a frame number out of range is remembered as
  // an empty image. A std::map does not move its elements when others are added, which keeps
  // earlier references valid.
  Image& alone = frames_[{id, frame}];
  const ListEntry& entry = EntryOf(id);
  Image strip;
  // The range test must come before CutFrame, which does not check. The whole strip is decoded for
  // one frame, and again for the next frame asked for alone.
  if (!dir_.empty() && frame >= 0 && frame < entry.frame_count &&
      ReadPngFile(PathOf(dir_, entry.file), entry.frame_width * entry.frame_count,
                  entry.frame_height, &strip)
          .ok()) {
    alone = CutFrame(strip, entry.frame_width, frame);
  }
  return alone;
}

const Image& AssetSet::Picture(PictureId id) const {
  std::optional<Image>& picture = pictures_[static_cast<int>(id)];
  if (!picture) {
    picture.emplace();
    if (!dir_.empty()) LoadPicture(dir_, EntryOf(id), &*picture).IgnoreError();
  }
  return *picture;
}

const std::vector<std::uint8_t>& AssetSet::SoundBytes(SoundId id) const {
  std::optional<std::vector<std::uint8_t>>& bytes = sounds_[static_cast<int>(id)];
  if (!bytes) {
    bytes.emplace();
    if (!dir_.empty()) LoadSound(dir_, EntryOf(id), &*bytes).IgnoreError();
  }
  return *bytes;
}

const ImageList* AssetSet::ListByKey(std::string_view window, std::string_view name) const {
  const ListEntry* entry = FindList(window, name);
  // A known key whose file fails gives a pointer to an empty list, not nullptr; the two lookups
  // below behave alike.
  return entry ? &List(entry->id) : nullptr;
}

const Image* AssetSet::PictureByKey(std::string_view window, std::string_view name) const {
  const PictureEntry* entry = FindPicture(window, name);
  return entry ? &Picture(entry->id) : nullptr;
}

const std::vector<std::uint8_t>* AssetSet::SoundByName(std::string_view name) const {
  const SoundEntry* entry = FindSound(name);
  return entry ? &SoundBytes(entry->id) : nullptr;
}

std::optional<std::filesystem::path> FindDataDir(const std::filesystem::path& exe_dir,
                                                 const char* env_override) {
  // An override is returned without looking whether it exists.
  if (env_override != nullptr && env_override[0] != '\0') {
    return std::filesystem::path(env_override);
  }
  // Resolved on the text alone: /opt/bin becomes /opt/share/vantora.
  const std::filesystem::path candidate = (exe_dir / ".." / "share" / "vantora").lexically_normal();
  std::error_code ec;
  if (std::filesystem::is_directory(candidate, ec)) return candidate;
  return std::nullopt;
}

}  // namespace vantora::assets
