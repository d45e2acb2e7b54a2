// Fixed pictures at their catalogued places.
#pragma once

#include "assets/asset_set.h"
#include "assets/catalogue.h"
#include "platform/control.h"

namespace vantora::widgets {

// Gives `image` the place, size and pixels of picture `id`.
inline void PlacePicture(platform::ImageControl& image, const assets::AssetSet& assets,
                         assets::PictureId id) {
  const assets::PictureEntry& entry = assets::EntryOf(id);
  image.SetBounds(platform::Rect{entry.x, entry.y, entry.width, entry.height});
  image.SetPicture(assets.Picture(id));
}

}  // namespace vantora::widgets
