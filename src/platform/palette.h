// The colours the sixteen palette indices are shown in. The program draws with
// indices only (platform.h); which RGB colour an index looks like is a choice of
// display, made once at start-up (--palette) or, in the page, by its switch. The
// framebuffer, the program's logic and the indices of screenshot pixels are the
// same under every palette; a screenshot's PNG palette holds the colours shown.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// 0xRRGGBB by palette index.
using Palette = std::array<std::uint32_t, 16>;

// The standard EGA colours.
constexpr Palette egaPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// The high-contrast colours, for projectors and for colour-blind eyes. Against the
// EGA light grey no colour can be both clearly lighter and clearly darker enough,
// so the background (7) turns white and everything drawn on it dark: "white" (15)
// text and lines turn black (black itself, 0, is drawn only on the screen's
// one-pixel edge), the highlight (6) a dark brown, the three phase colours
// (12, 10, 9) Okabe and Ito's vermillion, bluish green and blue, which stay apart
// under the red-green colour blindnesses, and the eclipse shading (11) a neutral
// grey that none of them is confused with. Panel shadows (8) stay grey, darker.
// The other colours (star files may use any) are darkened to stay visible on white.
constexpr Palette contrastPalette = {
    0x000000, 0x002C5F, 0x00734A, 0x00707A, 0xA00000, 0x8B1A89, 0xA65200, 0xFFFFFF,
    0x5A5A5A, 0x0072B2, 0x009E73, 0x8C8C8C, 0xD55E00, 0xA0439B, 0xB08800, 0x000000,
};

enum class PaletteName { standard, contrast };

// The palette of this name ("standard" or "contrast"), or nothing.
std::optional<PaletteName> paletteNamed(std::string_view name);
// The colours of a palette.
const Palette& paletteColours(PaletteName name);

// Chooses the colours the window, the page and screenshots show (default: standard).
void setDisplayPalette(PaletteName name);
// The colours shown now.
const Palette& displayPalette();

}  // namespace platform
