// Screenshots as PNG files: colour type 3 (palette) with the sixteen colours shown
// (palette.h) in index order, so the index of every pixel in the file is its colour
// number whatever the palette.
#pragma once

#include <cstdint>
#include <string>

#include "platform/palette.h"

namespace platform {

// The largest enlargement of a screenshot (--shot-scale).
constexpr int maxShotScale = 8;

// Writes width x height palette indices (0..15, row by row) as a PNG file, each
// pixel a scale x scale block (1..maxShotScale), with the display palette; on
// failure returns false and puts the reason in error.
bool writePng(const std::string& path, const std::uint8_t* pixels, int width, int height,
              std::string& error, int scale = 1);

}  // namespace platform
