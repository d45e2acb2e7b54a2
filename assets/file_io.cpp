/*
 * Reads a whole file into memory under a size cap, and replaces a file by way of a temporary one.
 * Failures come back as a Status: a failed read leaves the output empty, and a failed write leaves
 * the old target in place.
 */
#include "assets/file_io.h"

#include <cstdio>
#include <memory>
#include <string>
#include <system_error>

namespace vantora::assets {
namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

Status ReadFileBytes(const std::filesystem::path& path, std::size_t max_bytes,
                     std::vector<std::uint8_t>* out) {
  out->clear();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    return Status::NotFound(path.string() + ": no such file");
  }
  File f(std::fopen(path.c_str(), "rb"));
  if (!f) return Status::NotFound(path.string() + ": cannot open");
  std::vector<std::uint8_t> bytes;
  std::uint8_t chunk[16384];
  for (;;) {
    const std::size_t n = std::fread(chunk, 1, sizeof chunk, f.get());
    // Checked before the append, so the buffer never outgrows the cap; a file of exactly max_bytes
    // passes.
    if (bytes.size() + n > max_bytes) {
      return Status::Corruption(path.string() + ": file too large");
    }
    bytes.insert(bytes.end(), chunk, chunk + n);
    if (n < sizeof chunk) break;
  }
  // A short read ends the loop at end of file and on error alike; only ferror tells them apart.
  if (std::ferror(f.get())) return Status::Corruption(path.string() + ": read error");
  *out = std::move(bytes);
  return Status::Ok();
}

Status WriteFileAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  std::filesystem::path temp = path;
  temp += ".tmp";
  {
    File f(std::fopen(temp.c_str(), "wb"));
    if (!f) return Status::NotFound(temp.string() + ": cannot create");
    const bool written =
        bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f.get()) == bytes.size();
    // Closing flushes buffered data, so its result counts as part of the write. release() keeps
    // FileCloser from closing the file twice.
    const bool closed = std::fclose(f.release()) == 0;
    if (!written || !closed) {
      std::remove(temp.c_str());
      return Status::Corruption(temp.string() + ": write failed");
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::remove(temp.c_str());
    return Status::Corruption(path.string() + ": " + ec.message());
  }
  return Status::Ok();
}

}  // namespace vantora::assets
