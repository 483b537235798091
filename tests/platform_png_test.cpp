// Screenshots: palette PNGs whose indices are the colour numbers, read back with libpng.
#include <gtest/gtest.h>
#include <png.h>

#include <vector>

#include "harness.h"
#include "platform/platform.h"
#include "platform/png_writer.h"

namespace {

TEST(Png, HoldsThePaletteInIndexOrderAndEveryPixelsIndex) {
  TempFolder folder;
  std::vector<std::uint8_t> screen(640 * 480);
  for (std::size_t i = 0; i < screen.size(); ++i) screen[i] = static_cast<std::uint8_t>((i / 7 + i / 640) % 16);
  std::string error;
  ASSERT_TRUE(platform::writePng(folder / "s.png", screen.data(), 640, 480, error)) << error;
  PngContent png;
  ASSERT_TRUE(readPng((folder / "s.png").c_str(), png));
  EXPECT_EQ(png.width, 640);
  EXPECT_EQ(png.height, 480);
  EXPECT_EQ(png.colourType, PNG_COLOR_TYPE_PALETTE);
  const std::uint32_t ega[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                 0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  ASSERT_EQ(png.palette.size(), 16u);
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(png.palette[i], ega[i]) << "index " << i;
  }
  EXPECT_TRUE(png.indices == screen);
}

TEST(Png, AFileThatCannotBeWrittenIsReported) {
  std::vector<std::uint8_t> screen(640 * 480);
  std::string error;
  EXPECT_FALSE(platform::writePng("/nonexistent-folder/s.png", screen.data(), 640, 480, error));
  EXPECT_FALSE(error.empty());
}

TEST(Png, TheFinalScreenshotOfAHeadlessRunIsTheFinalScreen) {
  TempFolder folder;
  HeadlessResult r = runHeadless("x", {"--screenshot", folder / "end.png"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  PngContent png;
  ASSERT_TRUE(readPng((folder / "end.png").c_str(), png));
  EXPECT_TRUE(png.indices == r.screen);
}

}  // namespace
