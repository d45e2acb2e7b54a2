// PNG files through libpng: reading with size checks, writing whole.
#include "assets/png_io.h"

#include <png.h>
#include <zlib.h>

#include <bit>
#include <cstring>
#include <functional>
#include <string>

#include "base/file_io.h"

namespace vantora::assets {
namespace {

constexpr std::size_t kMaxPngFileBytes = std::size_t{64} << 20;

// Frees libpng's read state on every path out of a reading.
struct ImageGuard {
  png_image* image;
  ~ImageGuard() { png_image_free(image); }
};

// Reads the header into `image`, which must then be exactly the expected size.
Status BeginRead(std::span<const std::uint8_t> bytes, int expected_width, int expected_height,
                 png_image* image) {
  std::memset(image, 0, sizeof *image);
  image->version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(image, bytes.data(), bytes.size())) {
    return Status::Corruption(std::string("not a readable PNG: ") + image->message);
  }
  if (static_cast<int>(image->width) != expected_width ||
      static_cast<int>(image->height) != expected_height) {
    return Status::Corruption(
        "PNG is " + std::to_string(image->width) + "x" + std::to_string(image->height) +
        ", expected " + std::to_string(expected_width) + "x" + std::to_string(expected_height));
  }
  return Status::Ok();
}

// Runs `use` on the bytes of a file of at most 64 MiB; a failure of `use` names the file.
Status WithFileBytes(const std::filesystem::path& path,
                     const std::function<Status(std::span<const std::uint8_t>)>& use) {
  std::vector<std::uint8_t> bytes;
  Status s = ReadFileBytes(path, kMaxPngFileBytes, &bytes);
  if (!s.ok()) return s;
  s = use(bytes);
  if (!s.ok()) return Status::Corruption(path.string() + ": " + s.message());
  return s;
}

std::uint32_t GetBe32(const std::uint8_t* in) {
  return (static_cast<std::uint32_t>(in[0]) << 24) | (static_cast<std::uint32_t>(in[1]) << 16) |
         (static_cast<std::uint32_t>(in[2]) << 8) | static_cast<std::uint32_t>(in[3]);
}

}  // namespace

Status CheckPng(std::span<const std::uint8_t> bytes, int expected_width, int expected_height) {
  png_image image;
  ImageGuard guard{&image};
  Status s = BeginRead(bytes, expected_width, expected_height, &image);
  if (!s.ok()) return s;
  // After the 8-byte signature, chunks of: length, type, `length` bytes of data, CRC of the type
  // and the data.
  std::size_t at = 8;
  for (;;) {
    if (bytes.size() - at < 12) return Status::Corruption("PNG cut short");
    const std::uint32_t length = GetBe32(&bytes[at]);
    if (length > bytes.size() - at - 12) return Status::Corruption("PNG cut short");
    const std::uint8_t* type = &bytes[at + 4];
    if (crc32(crc32(0, nullptr, 0), type, length + 4) != GetBe32(type + 4 + length)) {
      return Status::Corruption("PNG damaged in the chunk at byte " + std::to_string(at));
    }
    if (std::memcmp(type, "IEND", 4) == 0) return Status::Ok();
    at += 12 + std::size_t{length};
  }
}

Status DecodePng(std::span<const std::uint8_t> bytes, int expected_width, int expected_height,
                 Image* out) {
  png_image image;
  ImageGuard guard{&image};
  Status s = BeginRead(bytes, expected_width, expected_height, &image);
  if (!s.ok()) return s;
  Image result(expected_width, expected_height);
  if constexpr (std::endian::native == std::endian::little) {
    // B, G, R, A in memory is a little-endian 0xAARRGGBB: libpng writes the pixels in place,
    // with no second copy of the image on the way.
    image.format = PNG_FORMAT_BGRA;
    if (!png_image_finish_read(&image, nullptr, result.pixels.data(), 0, nullptr)) {
      return Status::Corruption(std::string("PNG data damaged: ") + image.message);
    }
  } else {
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
      return Status::Corruption(std::string("PNG data damaged: ") + image.message);
    }
    for (std::size_t i = 0; i < result.pixels.size(); ++i) {
      const std::uint8_t* p = &rgba[i * 4];
      result.pixels[i] = (static_cast<Pixel>(p[3]) << 24) | (static_cast<Pixel>(p[0]) << 16) |
                         (static_cast<Pixel>(p[1]) << 8) | p[2];
    }
  }
  *out = std::move(result);
  return Status::Ok();
}

Status ReadPngFile(const std::filesystem::path& path, int expected_width, int expected_height,
                   Image* out) {
  return WithFileBytes(path, [&](std::span<const std::uint8_t> bytes) {
    return DecodePng(bytes, expected_width, expected_height, out);
  });
}

Status CheckPngFile(const std::filesystem::path& path, int expected_width, int expected_height) {
  return WithFileBytes(path, [&](std::span<const std::uint8_t> bytes) {
    return CheckPng(bytes, expected_width, expected_height);
  });
}

std::vector<std::uint8_t> EncodePng(const Image& image) {
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * image.height) {
    return {};
  }
  std::vector<std::uint8_t> rgba(image.pixels.size() * 4);
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    const Pixel p = image.pixels[i];
    rgba[i * 4 + 0] = static_cast<std::uint8_t>(p >> 16);
    rgba[i * 4 + 1] = static_cast<std::uint8_t>(p >> 8);
    rgba[i * 4 + 2] = static_cast<std::uint8_t>(p);
    rgba[i * 4 + 3] = static_cast<std::uint8_t>(p >> 24);
  }
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGBA;
  // Room for the largest PNG these pixels can make, so that libpng compresses them once rather
  // than once to learn the size and again to write.
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png);
  std::vector<std::uint8_t> bytes(size);
  if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, rgba.data(), 0, nullptr)) {
    return {};
  }
  bytes.resize(size);
  return bytes;
}

Status WritePngFile(const std::filesystem::path& path, const Image& image) {
  const std::vector<std::uint8_t> bytes = EncodePng(image);
  if (bytes.empty()) return Status::Corruption(path.string() + ": PNG encoding failed");
  // Pictures are for anyone to look at, unlike the player's own files.
  return WriteFileAtomic(path, bytes, 0644);
}

}  // namespace vantora::assets
