// Whole-file reads with a size cap, and writes that never leave half a file behind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "assets/status.h"

namespace vantora::assets {

// Fails with NotFound when the file is missing and Corruption when it is larger than max_bytes,
// so a hostile file cannot make us allocate without bound.
Status ReadFileBytes(const std::filesystem::path& path, std::size_t max_bytes,
                     std::vector<std::uint8_t>* out);

// Writes to a temporary file beside `path`, then renames it over `path`.
Status WriteFileAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace vantora::assets
