// "English" and "Russian": command buttons as glossy pills, labels as glowing words.
#include "tools/artwork.h"
#include "tools/looks.h"
#include "tools/texts.h"

namespace vantora::tools {
namespace {

// Draws the frames of the two command lists, each 80 by 30 pixels. DrawCommandList walks the frame
// table of the language asked for and hands each entry to one of three painters by its kind. Each
// painter starts a canvas of its own, so frames share nothing, and the order of the table becomes
// the order of the frames.
constexpr int kW = 80, kH = 30;

assets::Image DrawButton(const Font& font, std::string_view text, PillState state) {
  Canvas canvas(kW, kH);
  PaintPill(&canvas, 1, 1.5, 79, 28.5, state);
  Mask letters(kW, kH);
  DrawTextFitted(font, text, {20, 1.0, 0.3, 0.7}, Align::kCentre, 40, 20, 60, &letters);
  PaintPillText(&canvas, letters, state);
  return canvas.ToImage();
}

assets::Image DrawSwitch(const Font& font, std::string_view text, bool on) {
  Canvas canvas(kW, kH);
  PaintPill(&canvas, 1, 1.5, 79, 28.5, PillState::kFace);
  // A small lamp tells the two faces apart at a glance.
  const double lx = 15, ly = 15;
  canvas.Fill(CircleMask(kW, kH, lx, ly, 5), Rgb(0, 35, 0));
  if (on) {
    canvas.Glow(Blur(CircleMask(kW, kH, lx, ly, 4), 2.0f), Rgb(255, 255, 120), 1.2f);
    canvas.Fill(CircleMask(kW, kH, lx, ly, 3.8), Rgb(250, 255, 150));
    canvas.Fill(CircleMask(kW, kH, lx - 1, ly - 1.3, 1.5), Rgb(255, 255, 255, 0.9f));
  } else {
    canvas.Fill(CircleMask(kW, kH, lx, ly, 3.8), Rgb(70, 20, 15));
    canvas.Fill(CircleMask(kW, kH, lx - 1, ly - 1.3, 1.3), Rgb(190, 150, 140, 0.5f));
  }
  Mask letters(kW, kH);
  // Centred on 47 and at most 48 wide, the text spans 23 to 71 and stays clear of the lamp, whose
  // right edge is at 20.
  DrawTextFitted(font, text, {20, 1.0, 0.3, 0.7}, Align::kCentre, 47, 20, 48, &letters);
  PaintPillText(&canvas, letters, PillState::kFace);
  return canvas.ToImage();
}

assets::Image DrawLabel(const Font& font, std::string_view text) {
  Canvas canvas(kW, kH);
  Mask letters(kW, kH);
  DrawTextFitted(font, text, {22, 1.0, 0.4, 0.4}, Align::kCentre, 40, 21, 70, &letters);
  PaintGlowText(&canvas, letters);
  return canvas.ToImage();
}

}  // namespace

assets::ImageList DrawCommandList(const Font& font, assets::ListId id) {
  const assets::ListEntry& entry = assets::EntryOf(id);
  // Any id but kEnglish takes the Russian table, so call this for those two lists only.
  const auto& frames = id == assets::ListId::kEnglish ? kEnglishFrames : kRussianFrames;
  assets::ImageList list{std::string(entry.name), entry.frame_width, entry.frame_height, {}};
  for (const ListFrameText& f : frames) {
    switch (f.kind) {
      case FrameKind::kButton:
        // For a button `look` must hold the value of a PillState; for a switch 1 means on, and
        // labels ignore it.
        list.frames.push_back(DrawButton(font, f.text, static_cast<PillState>(f.look)));
        break;
      case FrameKind::kLabel:
        list.frames.push_back(DrawLabel(font, f.text));
        break;
      case FrameKind::kSwitch:
        list.frames.push_back(DrawSwitch(font, f.text, f.look == 1));
        break;
    }
  }
  return list;
}

}  // namespace vantora::tools
