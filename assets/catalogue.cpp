// Lookups by key; the tables themselves live in the header.
#include "assets/catalogue.h"

namespace vantora::assets {

// Finds catalogue entries by name with a linear scan and returns pointers into the constant
// tables, or nullptr. Compile-time checks hold the tables to the positions and counts that other
// code relies on.
static_assert(kFFontCharacters[72] == U'Ё' && kFFontCharacters[105] == U'ё');
// Cyrillic starts at 26 + 7 + 26 + 7 = 66, so Ё follows six letters at 72 and я takes the last
// frame, 131.
static_assert(kFFontCharacters[131] == U'я' && kFFontCharacters[98] == U'Я');
static_assert(kIcons[2].size == 32, "the window's icon is the 32-pixel one");
static_assert(EntryOf(ListId::kSigns).frame_count == kFrameNoGlyph + 1,
              "a frame for every sign and the stand-in");

const ListEntry* FindList(std::string_view window, std::string_view name) {
  for (const ListEntry& entry : kLists) {
    if (entry.window == window && entry.name == name) return &entry;
  }
  return nullptr;
}

const PictureEntry* FindPicture(std::string_view window, std::string_view name) {
  for (const PictureEntry& entry : kPictures) {
    if (entry.window == window && entry.name == name) return &entry;
  }
  return nullptr;
}

const SoundEntry* FindSound(std::string_view name) {
  for (const SoundEntry& entry : kSounds) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

// EntryOf indexes by enum value without searching, so a row out of order would silently give
// another item's entry.
static_assert(
    [] {
      for (int i = 0; i < kListCount; ++i) {
        if (static_cast<int>(kLists[i].id) != i) return false;
      }
      for (int i = 0; i < kPictureCount; ++i) {
        if (static_cast<int>(kPictures[i].id) != i) return false;
      }
      for (int i = 0; i < kSoundCount; ++i) {
        if (static_cast<int>(kSounds[i].id) != i) return false;
      }
      return true;
    }(),
    "catalogue tables must be indexed by their ids");

}  // namespace vantora::assets
