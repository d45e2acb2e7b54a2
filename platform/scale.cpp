// Choosing the presentation scale.
#include "platform/scale.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace vantora::platform {

int ChooseScale(int usable_w, int usable_h, int client_w, int client_h) {
  int best = 1;
  for (int s = 2; s <= kMaxScale; ++s) {
    // s * client <= 4/5 * usable, in integers: about three quarters, with room enough that a
    // 1440-row screen with a panel still gets scale 2.
    const long long need_w = 5LL * s * client_w, need_h = 5LL * s * client_h;
    if (need_w <= 4LL * usable_w && need_h <= 4LL * usable_h) best = s;
  }
  return best;
}

Presentation FullScreenPresentation(Size screen, Size window) {
  Presentation at;
  if (window.width > 0 && window.height > 0) {
    at.scale = std::max(1, std::min(screen.width / window.width, screen.height / window.height));
  }
  // Halves round towards minus infinity, so an odd margin leaves its extra pixel on the right.
  const auto half = [](int n) { return n >= 0 ? n / 2 : -((-n + 1) / 2); };
  at.origin = Point{half(screen.width - window.width * at.scale),
                    half(screen.height - window.height * at.scale)};
  return at;
}

std::optional<int> ParseScaleOverride(const char* text) {
  if (text == nullptr) return std::nullopt;
  std::string_view s(text);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  if (s.size() != 1 || s[0] < '1' || s[0] > '0' + kMaxScale) return std::nullopt;
  return s[0] - '0';
}

}  // namespace vantora::platform
