// window_compare WINDOW.xwd HEADLESS.png: compares a dump of the real window (xwd,
// ZPixmap, any whole scale of 640 x 480) pixel for pixel with a headless screenshot.
// Every scale x scale block of the window must be one colour, the colour of its
// pixel in the screenshot. Exit 0 on a match, 1 on a mismatch or an unreadable file.
// window_compare --fit WINDOW.xwd HEADLESS.png: for a window of any size, whose
// picture fills its largest centred 4:3 area at any factor: the window pixel at the
// centre of every screenshot pixel's block must have that pixel's colour, and the
// bars around the area must be black.
#include <png.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The RGB colour of every pixel of an image, 0xRRGGBB.
struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
};

// A 32-bit field of the dump's header: the header is always big-endian.
std::uint32_t field(const std::vector<unsigned char>& bytes, int index) {
  const std::size_t at = static_cast<std::size_t>(index) * 4;
  return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 |
         std::uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
}

// Puts the reason into error and reports failure.
bool fail(std::string& error, const std::string& why) {
  error = why;
  return false;
}

// The 8-bit value of the colour component under this mask.
std::uint32_t component(std::uint32_t pixel, std::uint32_t mask) {
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1u) == 0) ++shift;
  const std::uint32_t max = mask >> shift;
  return ((pixel & mask) >> shift) * 255u / max;
}

// Reads an xwd dump of a TrueColor window with 24 or 32 bits a pixel.
bool readXwd(const char* path, Picture& picture, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
  if (bytes.size() < 100) return fail(error, "too short for an xwd dump");
  const std::uint32_t headerSize = field(bytes, 0), format = field(bytes, 2);
  const std::uint32_t width = field(bytes, 4), height = field(bytes, 5), byteOrder = field(bytes, 7);
  const std::uint32_t bitsPerPixel = field(bytes, 11), bytesPerLine = field(bytes, 12);
  const std::uint32_t red = field(bytes, 14), green = field(bytes, 15), blue = field(bytes, 16);
  const std::uint32_t colours = field(bytes, 19);
  if (format != 2 || (bitsPerPixel != 32 && bitsPerPixel != 24)) {
    return fail(error, "not a 24/32-bit ZPixmap dump");
  }
  const std::size_t start = headerSize + std::size_t{colours} * 12;
  if (bytes.size() < start + std::size_t{bytesPerLine} * height) return fail(error, "dump cut short");
  picture.width = static_cast<int>(width);
  picture.height = static_cast<int>(height);
  picture.pixels.resize(std::size_t{width} * height);
  const std::uint32_t step = bitsPerPixel / 8;
  for (std::uint32_t y = 0; y < height; ++y) {
    for (std::uint32_t x = 0; x < width; ++x) {
      const unsigned char* p = bytes.data() + start + std::size_t{y} * bytesPerLine + x * step;
      std::uint32_t v = 0;
      for (std::uint32_t i = 0; i < step; ++i) {
        v |= std::uint32_t{p[i]} << (byteOrder == 0 ? 8 * i : 8 * (step - 1 - i));
      }
      picture.pixels[std::size_t{y} * width + x] =
          component(v, red) << 16 | component(v, green) << 8 | component(v, blue);
    }
  }
  return true;
}

// Reads a PNG as RGB through libpng's simplified interface.
bool readPng(const char* path, Picture& picture, std::string& error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path)) return fail(error, image.message);
  image.format = PNG_FORMAT_RGB;
  std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
    error = image.message;
    png_image_free(&image);
    return false;
  }
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  picture.pixels.resize(rgb.size() / 3);
  for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
    picture.pixels[i] = std::uint32_t{rgb[i * 3]} << 16 | std::uint32_t{rgb[i * 3 + 1]} << 8 | rgb[i * 3 + 2];
  }
  return true;
}

}  // namespace

// The window's picture at any factor against the screenshot, as the header says.
int compareFitted(const Picture& window, const Picture& headless) {
  // The largest 4:3 area, worked out here on its own (not with the program's code).
  int areaWidth = window.width, areaHeight = window.width * 3 / 4;
  if (areaHeight > window.height) {
    areaHeight = window.height;
    areaWidth = window.height * 4 / 3;
  }
  const int left = (window.width - areaWidth) / 2, top = (window.height - areaHeight) / 2;
  const auto at = [&](int x, int y) { return window.pixels[std::size_t(y) * window.width + x]; };
  for (int y = 0; y < window.height; ++y) {
    for (int x = 0; x < window.width; ++x) {
      const bool onBar = x < left || x >= left + areaWidth || y < top || y >= top + areaHeight;
      if (onBar && at(x, y) != 0) {
        std::cerr << "bar pixel (" << x << ", " << y << ") is " << std::hex << at(x, y) << ", not black\n";
        return 1;
      }
    }
  }
  for (int py = 0; py < headless.height; ++py) {
    const int y = top + static_cast<int>((py + 0.5) * areaHeight / headless.height);
    for (int px = 0; px < headless.width; ++px) {
      const int x = left + static_cast<int>((px + 0.5) * areaWidth / headless.width);
      const std::uint32_t want = headless.pixels[std::size_t(py) * headless.width + px];
      if (at(x, y) != want) {
        std::cerr << "mismatch at screen (" << px << ", " << py << "), window pixel (" << x << ", " << y
                  << "): window " << std::hex << at(x, y) << ", headless " << want << "\n";
        return 1;
      }
    }
  }
  std::cout << "window matches the headless screenshot: " << headless.width << " x " << headless.height
            << " shown at " << areaWidth << " x " << areaHeight << " in a " << window.width << " x "
            << window.height << " window\n";
  return 0;
}

// Compares the two pictures and says how it went.
int main(int argc, char** argv) {
  const bool fitted = argc == 4 && std::string(argv[1]) == "--fit";
  if (argc != 3 && !fitted) {
    std::cerr << "usage: window_compare [--fit] WINDOW.xwd HEADLESS.png\n";
    return 1;
  }
  Picture window, headless;
  std::string error;
  if (!readXwd(argv[argc - 2], window, error) || !readPng(argv[argc - 1], headless, error)) {
    std::cerr << "window_compare: " << error << "\n";
    return 1;
  }
  if (fitted) return compareFitted(window, headless);
  const int scale = headless.width > 0 ? window.width / headless.width : 0;
  if (scale < 1 || window.width != headless.width * scale || window.height != headless.height * scale) {
    std::cerr << "window is " << window.width << " x " << window.height << ", not a whole scale of "
              << headless.width << " x " << headless.height << "\n";
    return 1;
  }
  for (int y = 0; y < window.height; ++y) {
    for (int x = 0; x < window.width; ++x) {
      const std::uint32_t want = headless.pixels[std::size_t(y / scale) * headless.width + x / scale];
      const std::uint32_t got = window.pixels[std::size_t(y) * window.width + x];
      if (got != want) {
        std::cerr << std::hex << "mismatch at window pixel (" << std::dec << x << ", " << y << "), screen ("
                  << x / scale << ", " << y / scale << "): window " << std::hex << got << ", headless " << want
                  << "\n";
        return 1;
      }
    }
  }
  std::cout << "window matches the headless screenshot: " << headless.width << " x " << headless.height
            << " at scale " << scale << "\n";
  return 0;
}
