// The loader against damaged data: missing, truncated, resized and corrupt files, and the WAVE
// and PNG readers on hostile bytes.
#include "assets/asset_set.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "assets/png_io.h"
#include "assets/wav.h"
#include "base/file_io.h"

namespace vantora::assets {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Runs the asset loader against real files and the WAVE and PNG codecs against bytes in memory.
// Tests that damage files work on a DataCopy, so the directory named here is only read and stays
// fit for the other tests. The damage tables pair a name with a function that spoils one thing,
// and each pass starts from an undamaged copy. Address comparisons check that the set's caches
// hand out the same object again.
const fs::path kDataDir = VANTORA_TEST_DATA_DIR;

// A private copy of the generated data directory that a test may damage.
class DataCopy {
 public:
  // The folder depends on `name` alone, so two copies alive at once need different names. Clearing
  // it first removes what an interrupted run may have left. Only the two folders that Load reads
  // from are copied.
  explicit DataCopy(const std::string& name)
      : dir_(fs::path(testing::TempDir()) / ("vantora_assets_" + name)) {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    for (const char* sub : {"images", "sounds"}) {
      fs::copy(kDataDir / sub, dir_ / sub, fs::copy_options::recursive);
    }
  }
  ~DataCopy() { fs::remove_all(dir_); }
  const fs::path& dir() const { return dir_; }

  Bytes Read(std::string_view file) const {
    Bytes bytes;
    // EXPECT rather than ASSERT, because a fatal assertion can only return from a function without
    // a result.
    EXPECT_TRUE(ReadFileBytes(dir_ / std::string(file), 64 << 20, &bytes).ok());
    return bytes;
  }
  void Write(std::string_view file, const Bytes& bytes) const {
    // A failed ASSERT leaves Write only; the calling test goes on.
    ASSERT_TRUE(WriteFileAtomic(dir_ / std::string(file), bytes).ok());
  }

 private:
  fs::path dir_;
};

Bytes Truncated(Bytes b, std::size_t keep) {
  // The minimum keeps resize from growing the file with zero bytes when `keep` is larger than its
  // size.
  b.resize(std::min(keep, b.size()));
  return b;
}

void Put32(Bytes* b, std::size_t at, std::uint32_t v) {
  // Lowest byte first, as RIFF stores numbers: 0x7FFFFFF0 becomes F0 FF FF 7F. The vector must
  // already reach at + 4.
  for (int i = 0; i < 4; ++i) (*b)[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

TEST(AssetSet, LoadsTheGeneratedSet) {
  AssetSet set;
  const Status s = AssetSet::Load(kDataDir, &set);
  ASSERT_TRUE(s.ok()) << s.message();
  // Two lists are named "IL", so the widths 300 and 250 show that the window takes part in the
  // lookup.
  EXPECT_EQ(set.ListByKey("TConf", "IL")->frame_width, 300);
  EXPECT_EQ(set.ListByKey("TFD", "IL")->frame_width, 250);
  EXPECT_EQ(set.PictureByKey("TFD", "Image7")->height, 260);
  EXPECT_EQ(set.PictureByKey("TForm1", "Image1")->width, 80);
  EXPECT_EQ(set.PictureByKey("TAb", "Image1")->width, 60);
  EXPECT_EQ(set.ListByKey("TSi", "Nope"), nullptr);
  EXPECT_EQ(set.SoundByName("Boom"), nullptr);
}

TEST(AssetSet, RejectsDamagedFiles) {
  struct Case {
    const char* name;
    std::string_view file;
    std::function<void(const DataCopy&)> damage;
    Status::Code code;
  };
  const std::string_view blocks = EntryOf(ListId::kBlocks).file;
  const std::string_view english = EntryOf(ListId::kEnglish).file;
  const std::string_view logo = EntryOf(PictureId::kMakerLogo).file;
  const std::string_view go = EntryOf(SoundId::kGo).file;
  const std::string_view question = EntryOf(ListId::kConfQuestions).file;  // decoded when drawn
  // The swapped-in files are sound in themselves and only disagree with the catalogue: the Numbers
  // strip is 16 * 10 = 160 pixels wide where English needs 80 * 33 = 2640, the confirmation icon
  // is 60 x 60 where the logo is 80 x 50, and Destroy has two channels where Go has one.
  const Case cases[] = {
      {"missing list", blocks, [&](const DataCopy& d) { fs::remove(d.dir() / blocks); },
       Status::Code::kNotFound},
      {"missing sound", go, [&](const DataCopy& d) { fs::remove(d.dir() / go); },
       Status::Code::kNotFound},
      {"a directory where a file should be", logo,
       [&](const DataCopy& d) {
         fs::remove(d.dir() / logo);
         // Something exists under that name, yet the result must be the same code as for a missing
         // file.
         fs::create_directory(d.dir() / logo);
       },
       Status::Code::kNotFound},
      {"truncated PNG", blocks,
       [&](const DataCopy& d) {
         d.Write(blocks, Truncated(d.Read(blocks), d.Read(blocks).size() / 2));
       },
       Status::Code::kCorruption},
      {"PNG cut inside its header", english,
       [&](const DataCopy& d) { d.Write(english, Truncated(d.Read(english), 20)); },
       Status::Code::kCorruption},
      {"empty PNG", logo, [&](const DataCopy& d) { d.Write(logo, {}); }, Status::Code::kCorruption},
      {"PNG with a flipped byte in its pixel data", english,
       [&](const DataCopy& d) {
         Bytes b = d.Read(english);
         // A PNG ends with a 12-byte IEND chunk, preceded by the 4-byte checksum of the chunk
         // before it. Forty bytes from the end therefore lies in that chunk's data, provided it
         // holds at least 24 bytes.
         b[b.size() - 40] ^= 0x5A;
         d.Write(english, b);
       },
       Status::Code::kCorruption},
      {"flipped byte in a dialog's list", question,
       [&](const DataCopy& d) {
         Bytes b = d.Read(question);
         // Load must find this too, although the list is not decoded until it is asked for.
         b[b.size() - 40] ^= 0x5A;
         d.Write(question, b);
       },
       Status::Code::kCorruption},
      {"strip of the wrong size", english,
       [&](const DataCopy& d) { d.Write(english, d.Read(EntryOf(ListId::kNumbers).file)); },
       Status::Code::kCorruption},
      {"picture of the wrong size", logo,
       [&](const DataCopy& d) { d.Write(logo, d.Read(EntryOf(PictureId::kConfirmIcon).file)); },
       Status::Code::kCorruption},
      {"text instead of a PNG", logo,
       [&](const DataCopy& d) {
         const std::string text = "not a picture";
         d.Write(logo, Bytes(text.begin(), text.end()));
       },
       Status::Code::kCorruption},
      {"sound in another format", go,
       [&](const DataCopy& d) { d.Write(go, d.Read(EntryOf(SoundId::kDestroy).file)); },
       Status::Code::kCorruption},
      {"sound cut inside its header", go,
       [&](const DataCopy& d) { d.Write(go, Truncated(d.Read(go), 30)); },
       Status::Code::kCorruption},
      {"sound cut inside its samples", go,
       [&](const DataCopy& d) { d.Write(go, Truncated(d.Read(go), 1000)); },
       Status::Code::kCorruption},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The same name serves every case: the copy is removed at the end of each pass and made anew
    // in the next.
    DataCopy copy(std::string("damaged"));
    c.damage(copy);
    AssetSet set;
    const Status s = AssetSet::Load(copy.dir(), &set);
    EXPECT_FALSE(s.ok());
    EXPECT_EQ(s.code(), c.code) << s.message();
    // The catalogue's relative file name must appear in the message, whatever directory comes
    // before it.
    EXPECT_NE(s.message().find(std::string(c.file)), std::string::npos) << s.message();
  }
}

// Lists that wait for their dialog come out as the loader of a single list reads them, also in
// a set moved after loading.
TEST(AssetSet, EveryListAsReadAlone) {
  AssetSet loaded;
  ASSERT_TRUE(AssetSet::Load(kDataDir, &loaded).ok());
  // List reads from the stored directory on first use, so this fails if a move leaves that
  // directory behind.
  const AssetSet set = std::move(loaded);
  for (const ListEntry& entry : kLists) {
    SCOPED_TRACE(entry.file);
    ImageList alone;
    ASSERT_TRUE(LoadList(kDataDir, entry, &alone).ok());
    const ImageList& list = set.List(entry.id);
    EXPECT_EQ(list.name, alone.name);
    EXPECT_EQ(list.frame_width, alone.frame_width);
    EXPECT_EQ(list.frame_height, alone.frame_height);
    EXPECT_EQ(list.frames, alone.frames);
    // The second call must return the cached list, not a new reading.
    EXPECT_EQ(&set.List(entry.id), &list);
  }
}

// Each item is read from its file when first asked for: one asked before its file went bad stays
// as it was, at its address; one asked after draws or plays nothing.
TEST(AssetSet, ReadsEachItemWhenFirstAskedFor) {
  struct Case {
    const char* name;
    std::function<void(const DataCopy&, std::string_view file)> damage;
  };
  const Case cases[] = {
      {"gone", [](const DataCopy& d, std::string_view file) { fs::remove(d.dir() / file); }},
      {"cut short",
       [](const DataCopy& d, std::string_view file) {
         d.Write(file, Truncated(d.Read(file), 100));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DataCopy copy("lazy");
    AssetSet set;
    ASSERT_TRUE(AssetSet::Load(copy.dir(), &set).ok());
    // These three are read before the damage. The loop below then spoils them and one item of each
    // kind not yet asked for.
    const ImageList& blocks = set.List(ListId::kBlocks);
    const Image& logo = set.Picture(PictureId::kMakerLogo);
    const std::vector<std::uint8_t>& go = set.SoundBytes(SoundId::kGo);
    for (std::string_view file :
         {EntryOf(ListId::kBlocks).file, EntryOf(ListId::kEnglish).file,
          EntryOf(PictureId::kMakerLogo).file, EntryOf(PictureId::kAboutIcon).file,
          EntryOf(SoundId::kGo).file, EntryOf(SoundId::kDestroy).file}) {
      c.damage(copy, file);
    }
    // The file is bad by now, so the same address and full contents can only come from the cache.
    EXPECT_EQ(&set.List(ListId::kBlocks), &blocks);
    EXPECT_EQ(blocks.FrameCount(), 50);
    EXPECT_EQ(&set.Picture(PictureId::kMakerLogo), &logo);
    EXPECT_EQ(logo.pixels.size(), 80u * 50u);
    EXPECT_EQ(&set.SoundBytes(SoundId::kGo), &go);
    EXPECT_FALSE(go.empty());

    const ImageList& english = set.List(ListId::kEnglish);
    EXPECT_EQ(english.FrameCount(), 0);
    // The width comes from the catalogue entry, since no pixels could be read.
    EXPECT_EQ(english.frame_width, 80);
    EXPECT_TRUE(set.Picture(PictureId::kAboutIcon).pixels.empty());
    EXPECT_TRUE(set.SoundBytes(SoundId::kDestroy).empty());
  }
}

// A frame asked for alone is the list's own, stays where it was when the list is asked for, and
// is empty where the list has no such frame.
TEST(AssetSet, AFrameAloneIsTheListsOwn) {
  // Two sets are needed: once a set holds the whole list, Frame takes from it and no longer reads
  // a single frame.
  AssetSet alone, whole;
  ASSERT_TRUE(AssetSet::Load(kDataDir, &alone).ok());
  ASSERT_TRUE(AssetSet::Load(kDataDir, &whole).ok());
  const ImageList& russian = whole.List(ListId::kRussian);
  const Image& frame = alone.Frame(ListId::kRussian, 5);
  EXPECT_EQ(frame, russian.frames[5]);
  EXPECT_EQ(&alone.Frame(ListId::kRussian, 5), &frame);
  // FrameCount is one past the last frame, and -1 one before the first: the nearest numbers out of
  // range on either side.
  EXPECT_TRUE(alone.Frame(ListId::kRussian, russian.FrameCount()).pixels.empty());
  EXPECT_TRUE(alone.Frame(ListId::kRussian, -1).pixels.empty());
  EXPECT_EQ(alone.List(ListId::kRussian).FrameCount(), russian.FrameCount());
  // The list is loaded now, but the frame handed out earlier must still be found first.
  EXPECT_EQ(&alone.Frame(ListId::kRussian, 5), &frame);
  // Frame 6 was not asked for alone before, so it now comes from the loaded list.
  EXPECT_EQ(alone.Frame(ListId::kRussian, 6), russian.frames[6]);
  EXPECT_EQ(whole.Frame(ListId::kRussian, 6), russian.frames[6]);
}

TEST(AssetSet, FailedLoadLeavesThePreviousSet) {
  AssetSet set;
  ASSERT_TRUE(AssetSet::Load(kDataDir, &set).ok());
  // A copy, not a reference, so the later comparison does not depend on what happens to the set.
  const Image before = set.List(ListId::kBlocks).frames[7];
  DataCopy copy("partial");
  // ButtonClick is the last entry of the last table, so Load fails only after every other file has
  // passed. A set filled in along the way would show up here.
  fs::remove(copy.dir() / std::string(EntryOf(SoundId::kButtonClick).file));
  EXPECT_TRUE(AssetSet::Load(copy.dir(), &set).IsNotFound());
  ASSERT_EQ(set.List(ListId::kBlocks).FrameCount(), 50);
  EXPECT_EQ(set.List(ListId::kBlocks).frames[7], before);
  // This sound had not been read before the failed Load, so it comes from the earlier directory,
  // which the set must still remember.
  EXPECT_FALSE(set.SoundBytes(SoundId::kButtonClick).empty());
}

// A valid two-channel 16-bit file to damage in memory.
Bytes SmallWav() {
  // 200 interleaved samples over two channels make 100 frames, or 400 bytes of data at 16 bits.
  const std::vector<float> samples(200, 0.25f);
  return EncodeWav(22050, 16, 2, samples);
}

TEST(Wav, ParsesWhatItWrites) {
  WavInfo info;
  ASSERT_TRUE(ParseWav(SmallWav(), &info).ok());
  EXPECT_EQ(info.sample_rate, 22050);
  EXPECT_EQ(info.channels, 2);
  EXPECT_EQ(info.bits_per_sample, 16);
  EXPECT_EQ(info.Frames(), 100u);
  EXPECT_EQ(info.fmt_chunks, 1);
  EXPECT_EQ(info.data_chunks, 1);

  // Eight-bit samples are unsigned, silence at 128; an odd data length gets a pad byte.
  const Bytes eight = EncodeWav(8000, 8, 1, std::vector<float>{0.0f, 1.0f, -1.0f});
  ASSERT_TRUE(ParseWav(eight, &info).ok());
  EXPECT_EQ(info.Frames(), 3u);
  EXPECT_EQ(eight[info.data_offset], 128);
  EXPECT_EQ(eight[info.data_offset + 1], 255);
  // The scale runs 127 steps either side of 128, so -1.0 gives 1 and not 0.
  EXPECT_EQ(eight[info.data_offset + 2], 1);
  EXPECT_EQ(eight.size() % 2, 0u);
}

TEST(Wav, RejectsHostileHeaders) {
  struct Case {
    const char* name;
    std::function<void(Bytes*)> damage;
  };
  // The offsets rely on EncodeWav's 44-byte header: format chunk length at 16, format tag at 20,
  // channels at 22, block size at 32, bits at 34, data chunk at 36 with its length at 40. The
  // right block size is 2 channels * 2 bytes = 4, so 3 contradicts the other fields. A data length
  // of 0xFFFFFFF0 added to offset 44 would wrap to 28 in 32 bits, so a sum of that width would
  // look in range.
  const Case cases[] = {
      {"empty", [](Bytes* b) { b->clear(); }},
      {"not RIFF", [](Bytes* b) { (*b)[0] = 'X'; }},
      {"not WAVE", [](Bytes* b) { (*b)[8] = 'X'; }},
      {"RIFF length past the end", [](Bytes* b) { Put32(b, 4, 0x7FFFFFF0u); }},
      {"data length past the end", [](Bytes* b) { Put32(b, 40, 0xFFFFFFF0u); }},
      {"format chunk too short", [](Bytes* b) { Put32(b, 16, 8); }},
      {"compressed", [](Bytes* b) { (*b)[20] = 2; }},
      {"three channels", [](Bytes* b) { (*b)[22] = 3; }},
      {"24-bit", [](Bytes* b) { (*b)[34] = 24; }},
      {"inconsistent block size", [](Bytes* b) { (*b)[32] = 3; }},
      {"no data chunk", [](Bytes* b) { std::copy_n("junk", 4, b->begin() + 36); }},
      {"cut in the middle", [](Bytes* b) { b->resize(b->size() / 2); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes bytes = SmallWav();
    c.damage(&bytes);
    WavInfo info;
    EXPECT_FALSE(ParseWav(bytes, &info).ok());
  }
}

TEST(Wav, CountsRepeatedChunks) {
  Bytes bytes = SmallWav();
  // A complete second data chunk: its name, a length of 2, and two bytes.
  const Bytes extra = {'d', 'a', 't', 'a', 2, 0, 0, 0, 9, 9};
  bytes.insert(bytes.end(), extra.begin(), extra.end());
  // The RIFF length counts everything after its own first 8 bytes. Left as it was, it would end
  // before the added chunk.
  Put32(&bytes, 4, static_cast<std::uint32_t>(bytes.size() - 8));
  WavInfo info;
  ASSERT_TRUE(ParseWav(bytes, &info).ok());
  // Repeats are reported, not refused; LoadSound is what turns them away.
  EXPECT_EQ(info.data_chunks, 2);
  EXPECT_EQ(info.Frames(), 100u);  // the first data chunk's
}

TEST(Png, RoundTripAndSizeCheck) {
  Image image(3, 2);
  image.At(0, 0) = Rgb(1, 2, 3);
  image.At(2, 1) = 0x80FF0000u;
  image.At(1, 1) = 0;
  const Bytes png = EncodePng(image);
  ASSERT_FALSE(png.empty());
  Image back;
  ASSERT_TRUE(DecodePng(png, 3, 2, &back).ok());
  EXPECT_EQ(back, image);
  // 2 x 3 has as many pixels as 3 x 2, so comparing the count alone would not notice.
  EXPECT_TRUE(DecodePng(png, 2, 3, &back).IsCorruption());
  EXPECT_EQ(back, image);  // untouched on failure
  // An image without pixels encodes to no bytes at all, which is why the result above is first
  // checked for being empty.
  EXPECT_TRUE(EncodePng(Image()).empty());
}

// The check without decoding finds every change of one byte and every cut, wherever it is.
TEST(Png, CheckFindsAnyChangedByteOrCut) {
  Image image(3, 2);
  image.At(1, 0) = Rgb(10, 200, 30);
  const Bytes png = EncodePng(image);
  ASSERT_TRUE(CheckPng(png, 3, 2).ok());
  EXPECT_TRUE(CheckPng(png, 3, 3).IsCorruption());
  // Every position is tried twice and each try checks the whole file, so the image is kept tiny.
  // Cuts run from nothing left to only the last byte missing.
  for (std::size_t i = 0; i < png.size(); ++i) {
    Bytes changed = png;
    changed[i] ^= 0x10;
    EXPECT_TRUE(CheckPng(changed, 3, 2).IsCorruption()) << "byte " << i;
    EXPECT_TRUE(CheckPng(Truncated(png, i), 3, 2).IsCorruption()) << "cut at " << i;
  }
}

TEST(FindDataDir, OverrideThenLayoutBesideTheExecutable) {
  const fs::path root = fs::path(testing::TempDir()) / "vantora_find_data";
  // A share folder left from an earlier run would spoil the first expectation, which needs it
  // absent.
  fs::remove_all(root);
  fs::create_directories(root / "bin");
  EXPECT_EQ(FindDataDir(root / "bin", nullptr), std::nullopt);
  fs::create_directories(root / "share" / "vantora");
  EXPECT_EQ(FindDataDir(root / "bin", nullptr), (root / "share" / "vantora").lexically_normal());
  // An empty override counts as unset.
  EXPECT_EQ(FindDataDir(root / "bin", ""), (root / "share" / "vantora").lexically_normal());
  // The override wins although the usual folder exists, and comes back even if nothing is there.
  EXPECT_EQ(FindDataDir(root / "bin", "/somewhere/else"), fs::path("/somewhere/else"));
  fs::remove_all(root);
}

}  // namespace
}  // namespace vantora::assets
