// Whole-file reads with a size cap, and whole-file writes that never leave half a file behind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "base/status.h"

namespace vantora {

// NotFound when the file is missing or not a regular file, Corruption when it is larger than
// max_bytes (so a hostile file cannot make us allocate without bound), IoError on a read error.
Status ReadFileBytes(const std::filesystem::path& path, std::size_t max_bytes,
                     std::vector<std::uint8_t>* out);

// The first max_bytes of a file, or all of it when it is shorter: a file that only its head is
// wanted from costs no more than that, however large it is. NotFound when the file is missing or
// not a regular file (a FIFO does not block the open), IoError on a read error.
Status ReadFileHead(const std::filesystem::path& path, std::size_t max_bytes,
                    std::vector<std::uint8_t>* out);

// Writes a new temporary file in the same folder, flushes it to disk, then renames it over
// `path`: readers see the old file or the whole new one, never a part. On any failure the
// temporary file is removed and `path` is left as it was.
Status WriteFileAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace vantora
