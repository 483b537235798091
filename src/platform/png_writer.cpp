// Writes screenshots with libpng's simplified interface (png_writer.h), which
// reports errors by message rather than by a long jump through our frames. The
// picture is made in memory and written as a whole by writeWholeFile: libpng's own
// file writer removes the path when a write fails, whatever the path was.
#include "platform/png_writer.h"

#include "platform/platform.h"

#include <png.h>

#include <cstring>
#include <vector>

namespace platform {

bool writePng(const std::string& path, const std::uint8_t* pixels, int width, int height,
              std::string& error) {
  std::array<std::uint8_t, egaPalette.size() * 3> colourMap{};
  for (std::size_t i = 0; i < egaPalette.size(); ++i) {
    colourMap[i * 3] = static_cast<std::uint8_t>(egaPalette[i] >> 16);
    colourMap[i * 3 + 1] = static_cast<std::uint8_t>(egaPalette[i] >> 8);
    colourMap[i * 3 + 2] = static_cast<std::uint8_t>(egaPalette[i]);
  }
  // Indices outside the palette would make libpng refuse the image: keep the low four bits.
  std::vector<std::uint8_t> indices(pixels, pixels + static_cast<std::size_t>(width) * height);
  for (std::uint8_t& p : indices) p &= 0x0F;

  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = static_cast<png_uint_32>(egaPalette.size());
  image.flags = PNG_IMAGE_FLAG_FAST;
  // The first call only measures the encoded picture, the second fills the buffer.
  png_alloc_size_t size = 0;
  std::vector<std::uint8_t> encoded;
  bool ok = png_image_write_to_memory(&image, nullptr, &size, 0, indices.data(), width,
                                      colourMap.data()) != 0;
  if (ok) {
    encoded.resize(size);
    ok = png_image_write_to_memory(&image, encoded.data(), &size, 0, indices.data(), width,
                                   colourMap.data()) != 0;
  }
  if (!ok) error = image.message;
  png_image_free(&image);
  if (!ok) return false;
  return writeWholeFile(path, std::string_view(reinterpret_cast<const char*>(encoded.data()), size), error);
}

}  // namespace platform
