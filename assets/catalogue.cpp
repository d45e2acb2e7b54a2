// Lookups by key and the character order of the bitmap font.
#include "assets/catalogue.h"

namespace vantora::assets {
namespace {

constexpr std::array<char32_t, kFFontFrames> MakeFFontCharacters() {
  std::array<char32_t, kFFontFrames> chars{};
  int i = 0;
  for (char32_t c = U'A'; c <= U'Z'; ++c) chars[i++] = c;
  for (char32_t c : {U'+', U'-', U'@', U'_', U'(', U')', U':'}) chars[i++] = c;
  for (char32_t c = U'a'; c <= U'z'; ++c) chars[i++] = c;
  for (char32_t c : {U';', U'.', U',', U'!', U'?', U'"', U'&'}) chars[i++] = c;
  // Cyrillic in dictionary order, Ё straight after Е (Unicode keeps Ё apart, at U+0401).
  for (char32_t c = U'А'; c <= U'Е'; ++c) chars[i++] = c;
  chars[i++] = U'Ё';
  for (char32_t c = U'Ж'; c <= U'Я'; ++c) chars[i++] = c;
  for (char32_t c = U'а'; c <= U'е'; ++c) chars[i++] = c;
  chars[i++] = U'ё';
  for (char32_t c = U'ж'; c <= U'я'; ++c) chars[i++] = c;
  return chars;
}

}  // namespace

const std::array<char32_t, kFFontFrames> kFFontCharacters = MakeFFontCharacters();

static_assert(MakeFFontCharacters()[72] == U'Ё' && MakeFFontCharacters()[105] == U'ё');
static_assert(MakeFFontCharacters()[131] == U'я' && MakeFFontCharacters()[98] == U'Я');

const ListSpec* FindList(std::string_view window, std::string_view name) {
  for (const ListSpec& spec : kLists) {
    if (spec.window == window && spec.name == name) return &spec;
  }
  return nullptr;
}

const PictureSpec* FindPicture(std::string_view window, std::string_view name) {
  for (const PictureSpec& spec : kPictures) {
    if (spec.window == window && spec.name == name) return &spec;
  }
  return nullptr;
}

const SoundSpec* FindSound(std::string_view name) {
  for (const SoundSpec& spec : kSounds) {
    if (spec.name == name) return &spec;
  }
  return nullptr;
}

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
