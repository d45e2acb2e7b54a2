// PNG encoding and decoding of plain images through libpng, with every failure reported as a
// Status instead of a crash or a longjmp through our code.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "assets/image.h"
#include "base/status.h"

namespace vantora::assets {

// Decodes an 8-bit RGBA image. The image must be exactly expected_width x expected_height;
// the size is checked before any pixel memory is allocated.
Status DecodePng(std::span<const std::uint8_t> bytes, int expected_width, int expected_height,
                 Image* out);

// Checks a PNG without decoding its pixels: its header, the size there, and every chunk up to
// the end lying inside the bytes with its checksum right. Damage anywhere shows here; only bytes
// made to pass on purpose could still fail to decode.
Status CheckPng(std::span<const std::uint8_t> bytes, int expected_width, int expected_height);

// Reads and decodes a file; a file of more than 64 MiB is refused.
Status ReadPngFile(const std::filesystem::path& path, int expected_width, int expected_height,
                   Image* out);
// Reads a file and checks it as CheckPng does.
Status CheckPngFile(const std::filesystem::path& path, int expected_width, int expected_height);

// RGBA PNG bytes of `image`; an empty vector if libpng refused it.
std::vector<std::uint8_t> EncodePng(const Image& image);

Status WritePngFile(const std::filesystem::path& path, const Image& image);

}  // namespace vantora::assets
