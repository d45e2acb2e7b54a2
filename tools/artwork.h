// Draws every image list and picture of the catalogue from code, and synthesises the sounds.
#pragma once

#include <cstdint>
#include <vector>

#include "assets/catalogue.h"
#include "assets/image.h"
#include "tools/font.h"

namespace vantora::tools {

// With `symbol`, the frame of "BlocksSymbols". REQUIRES: colour 1..10.
assets::Image DrawBlock(int colour, assets::Arrow arrow, bool symbol);
assets::ImageList DrawBlocks(assets::ListId id);  // Blocks or BlocksSymbols
// The program's icon, a red block with the right arrow, drawn for a size of assets::kIcons.
assets::Image DrawIcon(int size);
assets::ImageList DrawCommandList(const Font& font, assets::ListId id);  // English or Russian
assets::ImageList DrawFontList(const Font& font);                        // FFont
assets::ImageList DrawSignList(const Font& font);                        // Signs
assets::ImageList DrawDigitList(const Font& font, assets::ListId id);    // Numbers or N2
assets::ImageList DrawSliderList(const Font& font, assets::ListId id);   // Slider or VCSlider
assets::ImageList DrawQuestionList(const Font& font);
assets::ImageList DrawFileTitleList(const Font& font);
assets::ImageList DrawScrollArrowList();
assets::ImageList DrawBoardCursor();

// Any list of the catalogue, by id.
assets::ImageList DrawList(const Font& font, assets::ListId id);
assets::Image DrawPicture(const Font& font, assets::PictureId id);

// A complete WAVE file in the catalogued format.
std::vector<std::uint8_t> SynthesiseSound(assets::SoundId id);

// Every list frame by frame, numbered, and every picture, labelled, for review by eye.
// REQUIRES: lists and pictures in catalogue order.
assets::Image DrawContactSheet(const Font& font, const std::vector<assets::ImageList>& lists,
                               const std::vector<assets::Image>& pictures);

}  // namespace vantora::tools
