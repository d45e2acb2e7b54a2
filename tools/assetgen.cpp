// vantora_assetgen: draws every image list and picture of the catalogue, synthesises the sounds
// and writes them, with icons, the font's licence and a review sheet, into the data directory.
// It checks its own output against the catalogue and exits non-zero (failing the build) when
// anything is off.
//
// Usage: vantora_assetgen --out DIR --font FONT.otf --licence COPYRIGHT
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/asset_set.h"
#include "assets/catalogue.h"
#include "assets/png_io.h"
#include "base/file_io.h"
#include "tools/artwork.h"
#include "tools/checks.h"

namespace fs = std::filesystem;
using namespace vantora;

namespace {

// Turns the font and the catalogue's entries into the asset files under the --out folder. Lists,
// pictures and sounds are all drawn and checked in memory before the first folder is made, so a
// failure up to there writes nothing. The files follow, then the icons, the licence and the
// contact sheet, and at the end the whole folder is loaded back. Each error goes through Fail,
// which prints it to stderr and gives the exit code 1.
int Fail(const std::string& message) {
  std::fprintf(stderr, "vantora_assetgen: %s\n", message.c_str());
  return 1;
}

int Fail(const Status& why) { return Fail(why.message()); }

Status Write(const fs::path& dir, std::string_view file, const assets::Image& image) {
  return assets::WritePngFile(dir / std::string(file), image);
}

}  // namespace

// Returns 0 only once the read-back has succeeded; an error at any step ends the run at once and
// leaves the files written so far.
int main(int argc, char** argv) {
  const auto start = std::chrono::steady_clock::now();
  fs::path out, font_path, licence;
  // Arguments are read in pairs, and a last one without a partner is not looked at. With "--out
  // DIR --font", argc is 4, so the loop ends after i = 1 and the empty font path leads to the
  // usage message.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--out")
      out = argv[i + 1];
    else if (flag == "--font")
      font_path = argv[i + 1];
    else if (flag == "--licence")
      licence = argv[i + 1];
    else
      return Fail("unknown option " + flag);
  }
  if (out.empty() || font_path.empty() || licence.empty()) {
    return Fail("usage: vantora_assetgen --out DIR --font FONT.otf --licence COPYRIGHT");
  }

  std::string error;
  const auto font = tools::Font::Open(font_path.string(), &error);
  if (!font) return Fail(error);
  // Comes before any drawing, so that a missing character is reported as such and not as a fault
  // in some frame.
  if (Status s = tools::CheckFontCoverage(*font); !s.ok()) return Fail(s);

  std::vector<assets::ImageList> lists;
  for (const assets::ListEntry& entry : assets::kLists) {
    lists.push_back(tools::DrawList(*font, entry.id));
    if (Status s = tools::CheckList(entry, lists.back()); !s.ok()) return Fail(s);
  }
  // The id serves as an index. That holds only while kLists is in the order of ListId, since the
  // loop above pushed one list per entry; pictures and sounds are looked up the same way below.
  const assets::ImageList& blocks = lists[static_cast<int>(assets::ListId::kBlocks)];
  const assets::ImageList& symbols = lists[static_cast<int>(assets::ListId::kBlocksSymbols)];
  const assets::Image& cursor = lists[static_cast<int>(assets::ListId::kBoardCursor)].frames[0];
  // These checks compare whole lists and index their frames freely, so they must follow CheckList.
  // All three run before the loop looks at the first result, and the earliest failure in this
  // order is the one reported.
  for (const Status& s : {tools::CheckLetters(lists[static_cast<int>(assets::ListId::kFFont)]),
                          tools::CheckSymbols(blocks, symbols),
                          tools::CheckCursor(cursor, blocks, symbols)}) {
    if (!s.ok()) return Fail(s);
  }
  std::vector<assets::Image> pictures;
  for (const assets::PictureEntry& entry : assets::kPictures) {
    pictures.push_back(tools::DrawPicture(*font, entry.id));
    if (Status s = tools::CheckPicture(entry, pictures.back()); !s.ok()) return Fail(s);
  }
  std::vector<std::vector<std::uint8_t>> sounds;
  for (const assets::SoundEntry& entry : assets::kSounds) {
    sounds.push_back(tools::SynthesiseSound(entry.id));
    if (Status s = tools::CheckSound(entry, sounds.back()); !s.ok()) return Fail(s);
  }

  std::error_code ec;
  for (const char* sub : {"images", "sounds", "icons"}) {
    // A folder that is already there is no error, so the tool can run again over its earlier
    // output.
    fs::create_directories(out / sub, ec);
    if (ec) return Fail((out / sub).string() + ": " + ec.message());
  }
  for (const assets::ListEntry& entry : assets::kLists) {
    const Status s = Write(out, entry.file, assets::JoinStrip(lists[static_cast<int>(entry.id)]));
    if (!s.ok()) return Fail(s);
  }
  for (const assets::PictureEntry& entry : assets::kPictures) {
    if (Status s = Write(out, entry.file, pictures[static_cast<int>(entry.id)]); !s.ok()) {
      return Fail(s);
    }
  }
  for (const assets::SoundEntry& entry : assets::kSounds) {
    const Status s =
        WriteFileAtomic(out / std::string(entry.file), sounds[static_cast<int>(entry.id)], 0644);
    if (!s.ok()) return Fail(s.message());
  }

  // An icon is drawn only here and written right after its own check, so a bad one is found when
  // other files are already in place.
  for (const assets::IconEntry& entry : assets::kIcons) {
    const assets::Image icon = tools::DrawIcon(entry.size);
    if (Status s = tools::CheckIcon(entry, icon); !s.ok()) return Fail(s);
    if (Status s = Write(out, entry.file, icon); !s.ok()) return Fail(s);
  }

  std::vector<std::uint8_t> licence_text;
  Status s = ReadFileBytes(licence, 1 << 20, &licence_text);
  if (!s.ok()) return Fail(s.message());
  s = WriteFileAtomic(out / std::string(assets::kFontLicenceFile), licence_text, 0644);
  if (!s.ok()) return Fail(s.message());

  // Both vectors are still as the loops filled them, in catalogue order, which DrawContactSheet
  // requires.
  s = Write(out, assets::kContactSheetFile, tools::DrawContactSheet(*font, lists, pictures));
  if (!s.ok()) return Fail(s);

  // Read everything back through the game's loader, as the game will.
  assets::AssetSet set;
  s = assets::AssetSet::Load(out, &set);
  // The prefix tells a failure to load the finished folder from one in drawing or writing.
  if (!s.ok()) return Fail("reading back: " + s.message());

  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::printf("vantora_assetgen: %d lists, %d pictures, %d sounds in %s (%.0f ms)\n",
              assets::kListCount, assets::kPictureCount, assets::kSoundCount, out.c_str(), ms);
  return 0;
}
