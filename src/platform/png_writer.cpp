// Writes screenshots with libpng's simplified interface (png_writer.h), which
// reports errors by message rather than by a long jump through our frames. The
// picture is made in memory and written as a whole by writeWholeFile: libpng's own
// file writer removes the path when a write fails, whatever the path was.
#include "platform/png_writer.h"

#include "platform/platform.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <tuple>
#include <vector>

namespace platform {

namespace {

// The indices enlarged to scale x scale blocks. Indices outside the palette would
// make libpng refuse the image: only their low four bits are kept.
std::vector<std::uint8_t> enlarged(const std::uint8_t* pixels, int width, int height, int scale) {
  const std::size_t outWidth = static_cast<std::size_t>(width) * scale;
  std::vector<std::uint8_t> out(outWidth * height * scale);
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = out.data() + static_cast<std::size_t>(y) * scale * outWidth;
    for (int x = 0; x < width; ++x) {
      std::fill_n(row + static_cast<std::size_t>(x) * scale, scale, pixels[y * width + x] & 0x0F);
    }
    for (int copy = 1; copy < scale; ++copy) std::memcpy(row + copy * outWidth, row, outWidth);
  }
  return out;
}

}  // namespace

bool writePng(const std::string& path, const std::uint8_t* pixels, int width, int height,
              std::string& error, int scale) {
  scale = std::clamp(scale, 1, maxShotScale);
  const Palette& palette = displayPalette();
  std::array<std::uint8_t, std::tuple_size_v<Palette> * 3> colourMap{};
  for (std::size_t i = 0; i < palette.size(); ++i) {
    colourMap[i * 3] = static_cast<std::uint8_t>(palette[i] >> 16);
    colourMap[i * 3 + 1] = static_cast<std::uint8_t>(palette[i] >> 8);
    colourMap[i * 3 + 2] = static_cast<std::uint8_t>(palette[i]);
  }
  const std::vector<std::uint8_t> indices = enlarged(pixels, width, height, scale);

  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width * scale);
  image.height = static_cast<png_uint_32>(height * scale);
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = static_cast<png_uint_32>(palette.size());
  image.flags = PNG_IMAGE_FLAG_FAST;
  // The first call only measures the encoded picture, the second fills the buffer.
  png_alloc_size_t size = 0;
  std::vector<std::uint8_t> encoded;
  bool ok = png_image_write_to_memory(&image, nullptr, &size, 0, indices.data(), width * scale,
                                      colourMap.data()) != 0;
  if (ok) {
    encoded.resize(size);
    ok = png_image_write_to_memory(&image, encoded.data(), &size, 0, indices.data(), width * scale,
                                   colourMap.data()) != 0;
  }
  if (!ok) error = image.message;
  png_image_free(&image);
  if (!ok) return false;
  return writeWholeFile(path, std::string_view(reinterpret_cast<const char*>(encoded.data()), size), error);
}

}  // namespace platform
