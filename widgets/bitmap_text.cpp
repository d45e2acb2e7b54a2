// Character-to-frame table of the bitmap font.
#include "widgets/bitmap_text.h"

namespace vantora::widgets {

namespace {

constexpr int kPitch = 16;
constexpr std::uint8_t kNoBreakSpace = 0xA0;
constexpr std::uint8_t kSoftHyphen = 0xAD;

constexpr std::uint8_t kCapitalYo = 168;  // Ё
constexpr std::uint8_t kSmallYo = 184;    // ё

// The punctuation the font carries, at their frames of FFont.
struct Punctuation {
  char code;
  int frame;
};
constexpr Punctuation kPunctuation[] = {
    {'+', 26}, {'-', 27}, {'@', 28}, {'_', 29}, {'(', 30}, {')', 31}, {':', 32},
    {';', 59}, {'.', 60}, {',', 61}, {'!', 62}, {'?', 63}, {'"', 64}, {'&', 65},
};

}  // namespace

std::optional<Glyph> GlyphFor(std::uint8_t code) {
  if (code >= '0' && code <= '9') return Glyph{GlyphList::kNumbers, code - '0'};
  if (code >= 'A' && code <= 'Z') return Glyph{GlyphList::kFFont, code - 'A'};
  // Small letters start at frame 33, after the capitals and seven punctuation frames: 'a' is 97 -
  // 64 = 33 and 'z' is 58.
  if (code >= 'a' && code <= 'z') return Glyph{GlyphList::kFFont, code - 64};
  for (const Punctuation& p : kPunctuation) {
    if (code == static_cast<std::uint8_t>(p.code)) return Glyph{GlyphList::kFFont, p.frame};
  }
  // Cyrillic in dictionary order, with Ё after Е and ё after е: the letters after Е and е
  // shift by one frame to make room.
  if (code >= 192 && code <= 197) return Glyph{GlyphList::kFFont, code - 126};  // А..Е
  if (code == kCapitalYo) return Glyph{GlyphList::kFFont, 72};
  if (code >= 198 && code <= 223) return Glyph{GlyphList::kFFont, code - 125};  // Ж..Я
  if (code >= 224 && code <= 229) return Glyph{GlyphList::kFFont, code - 125};  // а..е
  if (code == kSmallYo) return Glyph{GlyphList::kFFont, 105};
  // No upper bound is needed, as a byte ends at 255, which gives frame 131.
  if (code >= 230) return Glyph{GlyphList::kFFont, code - 124};  // ж..я
  return std::nullopt;
}

namespace {

void Draw(platform::Bitmap& surface, const assets::AssetSet& assets,
          const std::optional<Glyph>& glyph, int x, int y) {
  if (!glyph) return;
  // Indexed by the value of GlyphList, so the order here must match the enum's.
  static constexpr assets::ListId kLists[] = {assets::ListId::kFFont, assets::ListId::kNumbers,
                                              assets::ListId::kSigns};
  surface.Draw(assets.List(kLists[static_cast<int>(glyph->list)]), glyph->frame, x, y);
}

}  // namespace

void DrawGlyph(platform::Bitmap& surface, const assets::AssetSet& assets, std::uint8_t code, int x,
               int y) {
  Draw(surface, assets, GlyphFor(code), x, y);
}

std::optional<Glyph> MessageGlyphFor(std::uint8_t code) {
  if (code == ' ' || code == kNoBreakSpace) return std::nullopt;
  // Tested before the lookups because GlyphFor has no entry for 0xAD.
  if (code == kSoftHyphen) return GlyphFor('-');
  if (const std::optional<Glyph> glyph = GlyphFor(code)) return glyph;
  // A sign's position in kSignCodes is also its frame in the signs list, so the two must keep the
  // same order.
  const std::size_t sign = assets::kSignCodes.find(static_cast<char>(code));
  if (sign != std::string_view::npos) return Glyph{GlyphList::kSigns, static_cast<int>(sign)};
  return Glyph{GlyphList::kSigns, assets::kFrameNoGlyph};
}

void DrawMessageLine(platform::Bitmap& surface, const assets::AssetSet& assets,
                     std::string_view line, int x, int y) {
  for (std::size_t k = 0; k < line.size(); ++k) {
    // The cell comes from the character's index, so a blank still takes its 16 pixels: the third
    // character starts at x + 32.
    Draw(surface, assets, MessageGlyphFor(static_cast<std::uint8_t>(line[k])),
         x + kPitch * static_cast<int>(k), y);
  }
}

}  // namespace vantora::widgets
