// The display palette chosen for this run of the program (palette.h).
#include "platform/palette.h"

namespace platform {

namespace {

PaletteName shown = PaletteName::standard;

}  // namespace

std::optional<PaletteName> paletteNamed(std::string_view name) {
  if (name == "standard") return PaletteName::standard;
  if (name == "contrast") return PaletteName::contrast;
  return std::nullopt;
}

const Palette& paletteColours(PaletteName name) {
  return name == PaletteName::contrast ? contrastPalette : egaPalette;
}

void setDisplayPalette(PaletteName name) { shown = name; }

const Palette& displayPalette() { return paletteColours(shown); }

}  // namespace platform
