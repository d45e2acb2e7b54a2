// Fixed pictures at their catalogued places.
#pragma once

#include "assets/asset_set.h"
#include "assets/catalogue.h"
#include "platform/control.h"

namespace vantora::ui {

// Gives `image` the place, size and pixels of picture `id`.
inline void PlacePicture(platform::ImageControl& image, const assets::AssetSet& assets,
                         assets::PictureId id) {
  const assets::PictureSpec& spec = assets::Spec(id);
  image.SetBounds(platform::Rect{spec.x, spec.y, spec.width, spec.height});
  image.SetPicture(assets.Picture(id));
}

}  // namespace vantora::ui
