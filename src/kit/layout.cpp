// The main menu's layout (the box-position table's main rows), the mass boxes' labels
// and the whole-screen wipe: the kit's pieces that every screen with the mass column uses.
#include <array>
#include <cstdint>
#include <string>

#include "grid/grid.h"
#include "platform/platform.h"
#include "kit/screen_kit.h"

namespace shell {

namespace {

struct Corner {
  int x, y;
};

// Top-left corners of the main menu's items 18..35 (items 1..17 are the mass column).
constexpr std::array<Corner, 18> mainCorners = {{
    {70, 20},      // 18 Start
    {160, 20},     // 19 End
    {70, 60},      // 20 Step
    {160, 60},     // 21 Delay
    {70, 176},     // 22 Trace
    {70, 358},     // 23 Run
    {160, 358},    // 24 Quit
    {70, 100},     // 25 Elapsed
    {160, 100},    // 26 never drawn
    {70, 398},     // 27 Explore
    {160, 176},    // 28 Phases
    {70, 216},     // 29 Eclipse
    {160, 216},    // 30 Stars
    {70, 256},     // 31 Define
    {160, 256},    // 32 File
    {1000, 1000},  // 33..35 parked off the screen
    {1000, 1000},
    {1000, 1000},
}};

// How each mass box writes its label: decimals and offset from the box's left edge.
struct MassLabelStyle {
  int decimals;
  int dx;
};
constexpr std::array<MassLabelStyle, massCount + 1> massLabelStyles = {{
    {0, 0},                                  // unused
    {0, 16}, {0, 16}, {0, 16}, {0, 16},      // 25 20 15 12
    {0, 21}, {0, 21}, {0, 21}, {0, 21}, {0, 21},  // 9 7 5 4 3
    {1, 12},                                 // 2.5
    {0, 21},                                 // 2
    {1, 11}, {1, 11},                        // 1.7 1.5
    {2, 7},                                  // 1.25
    {0, 20},                                 // 1
    {1, 12}, {1, 12},                        // 0.9 0.8
}};

}  // namespace

void loadMainLayout() {
  for (int i = 1; i <= massCount; ++i) {
    state.itemX[i] = 15;
    state.itemY[i] = static_cast<std::int16_t>(26 * i - 6);
  }
  for (int i = itemStart; i < itemTableSize; ++i) {
    state.itemX[i] = static_cast<std::int16_t>(mainCorners[i - itemStart].x);
    state.itemY[i] = static_cast<std::int16_t>(mainCorners[i - itemStart].y);
  }
}

std::string massLabel(MassIndex m) { return realToText(grid::initialMass(m), massLabelStyles[m].decimals); }

void writeMassBoxLabel(MassIndex m, int colour) {
  textAt(state.itemX[m] + massLabelStyles[m].dx, state.itemY[m] + 7, colour, shownNumber(massLabel(m)));
}

void clearScreen() { platform::bar(1, 1, platform::getMaxX(), platform::getMaxY()); }

}  // namespace shell
