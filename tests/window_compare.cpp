// window_compare WINDOW.xwd HEADLESS.png: compares a dump of the real window (xwd,
// ZPixmap, any whole scale of 640 x 480) pixel for pixel with a headless screenshot.
// Every scale x scale block of the window must be one colour, the colour of its
// pixel in the screenshot. Exit 0 on a match, 1 on a mismatch or an unreadable file.
// window_compare --picture-box WINDOW.xwd: prints "LEFT TOP SCALE", where the
// picture stands in a window with black bars around it (at any scale, centred): its
// right and bottom edges are the last pixels that are not black (the program's
// screen has black only in its top row and left column at the edges).
// window_compare --at LEFT TOP SCALE WINDOW.xwd HEADLESS.png: compares the window
// pixel at the middle of each picture pixel's place, for a scale that need not be whole.
#include <png.h>

#include <algorithm>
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

// Prints where the picture stands in the window: its left, top and scale.
int pictureBox(const char* path) {
  Picture window;
  std::string error;
  if (!readXwd(path, window, error)) {
    std::cerr << "window_compare: " << error << "\n";
    return 1;
  }
  int right = -1, bottom = -1;
  for (int y = 0; y < window.height; ++y) {
    for (int x = 0; x < window.width; ++x) {
      if ((window.pixels[std::size_t(y) * window.width + x] & 0xFFFFFFu) == 0) continue;
      right = std::max(right, x);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) {
    std::cerr << "window_compare: the window is all black\n";
    return 1;
  }
  // Centred: right + 1 = width / 2 + 320 scale.
  const double scale = (right + 1 - window.width / 2.0) / 320.0;
  std::cout << (right + 1 - 640 * scale) << " " << (bottom + 1 - 480 * scale) << " " << scale << "\n";
  return 0;
}

// Compares the window at the middle of every picture pixel's place with the screenshot.
int compareAt(double left, double top, double scale, const char* xwd, const char* png) {
  Picture window, headless;
  std::string error;
  if (!readXwd(xwd, window, error) || !readPng(png, headless, error)) {
    std::cerr << "window_compare: " << error << "\n";
    return 1;
  }
  for (int y = 0; y < headless.height; ++y) {
    for (int x = 0; x < headless.width; ++x) {
      const int wx = static_cast<int>(left + (x + 0.5) * scale), wy = static_cast<int>(top + (y + 0.5) * scale);
      if (wx < 0 || wy < 0 || wx >= window.width || wy >= window.height) {
        std::cerr << "screen pixel (" << x << ", " << y << ") lies outside the window\n";
        return 1;
      }
      const std::uint32_t want = headless.pixels[std::size_t(y) * headless.width + x];
      const std::uint32_t got = window.pixels[std::size_t(wy) * window.width + wx] & 0xFFFFFFu;
      if (got != want) {
        std::cerr << "mismatch at screen pixel (" << x << ", " << y << "), window (" << wx << ", " << wy
                  << "): window " << std::hex << got << ", headless " << want << "\n";
        return 1;
      }
    }
  }
  std::cout << "window matches the headless screenshot at scale " << scale << ", picture at (" << left
            << ", " << top << ")\n";
  return 0;
}

// Compares the two pictures and says how it went.
int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--picture-box") return pictureBox(argv[2]);
  if (argc == 7 && std::string(argv[1]) == "--at") {
    return compareAt(std::stod(argv[2]), std::stod(argv[3]), std::stod(argv[4]), argv[5], argv[6]);
  }
  if (argc != 3) {
    std::cerr << "usage: window_compare WINDOW.xwd HEADLESS.png\n";
    return 1;
  }
  Picture window, headless;
  std::string error;
  if (!readXwd(argv[1], window, error) || !readPng(argv[2], headless, error)) {
    std::cerr << "window_compare: " << error << "\n";
    return 1;
  }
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
