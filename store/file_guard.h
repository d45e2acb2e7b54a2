// The checks every store makes before it touches a player's file: the path must be absolute, and
// a file that is there but cannot be read is never replaced.
#pragma once

#include <filesystem>

#include "base/status.h"

namespace vantora::store {

// Invalid unless `path` is absolute: an empty player folder must not turn into the working
// directory.
Status RequireAbsolute(const std::filesystem::path& path);

// Nothing at all stands under the name, not even a dangling link or something unreadable; the
// folder it would go in may be missing too.
bool IsMissing(const std::filesystem::path& path);

// Ok when writing `path` loses nothing we could not have read: it is missing, or it is a regular
// file we can open. A directory, a FIFO or a file that cannot be opened is left alone: Unavailable
// with EISDIR for a directory, EEXIST for anything else that is no file, or the open's errno.
Status CheckReplaceable(const std::filesystem::path& path);

}  // namespace vantora::store
