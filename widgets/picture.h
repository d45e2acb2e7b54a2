// Fixed pictures at their catalogued places, and the captions' image list of a language.
#pragma once

#include <initializer_list>
#include <utility>

#include "assets/asset_set.h"
#include "assets/catalogue.h"
#include "base/language.h"
#include "platform/control.h"

namespace vantora::widgets {

// Gives `image` the place, size and pixels of picture `id`, decoded when first shown.
inline void PlacePicture(platform::ImageControl& image, const assets::AssetSet& assets,
                         assets::PictureId id) {
  const assets::PictureEntry& entry = assets::EntryOf(id);
  image.SetBounds(platform::Rect{entry.x, entry.y, entry.width, entry.height});
  image.SetPicture([&assets, id]() -> const assets::Image& { return assets.Picture(id); });
}

// A window's pictures as a table: each image with the picture it shows.
inline void PlacePictures(
    const assets::AssetSet& assets,
    std::initializer_list<std::pair<platform::ImageControl*, assets::PictureId>> pictures) {
  for (const auto& [image, id] : pictures) PlacePicture(*image, assets, id);
}

// The list of labels and buttons ("English" or "Russian") of `language`.
inline assets::ListId CaptionListId(Language language) {
  return language == Language::kEnglish ? assets::ListId::kEnglish : assets::ListId::kRussian;
}
inline const assets::ImageList& CaptionList(const assets::AssetSet& assets, Language language) {
  return assets.List(CaptionListId(language));
}
// One caption of `language`, decoded alone while that language is not in force.
inline const assets::Image& CaptionFrame(const assets::AssetSet& assets, Language language,
                                         int frame) {
  return assets.Frame(CaptionListId(language), frame);
}

}  // namespace vantora::widgets
