// The main menu: what its boxes show, the highlight tables, the main screen and the
// mass, Trace and Phases switches (its layout is the kit's, in layout.cpp).
#include <array>
#include <string>
#include <string_view>

#include "diagram/diagram.h"
#include "grid/grid.h"
#include "platform/platform.h"
#include "probe/probe.h"
#include "shell/shell.h"
#include "starfiles/starfiles.h"

namespace shell {

namespace {

// A label written on a box's top edge, in a gap cut from x + k to x + 80 - k.
struct EdgeLabel {
  int item;
  std::string_view text;
  int k;
  int t;
};
constexpr EdgeLabel edgeLabels[] = {
    {18, "Start", 18, 22}, {19, "End", 25, 29},     {20, "Step", 22, 25},   {21, "Delay", 18, 21},
    {22, "Trace", 18, 21}, {25, "Elapsed", 10, 13}, {28, "Phases", 14, 17}, {29, "Eclipse", 10, 13},
    {30, "Stars", 18, 21}, {32, "File", 22, 25},
};

// A label written inside a box.
struct InsideLabel {
  int item;
  std::string_view text;
  int dx;
};
constexpr InsideLabel insideLabels[] = {
    {23, "Run", 29}, {24, "Quit", 26}, {27, "Explore", 14}, {31, "Define", 18},
};

// Units of the numeric fields 18..21.
constexpr std::string_view fieldUnits[] = {"My", "My", "ky", "ms"};

// One row of the arrow tables: where Left, Right, Up and Down go from an item.
struct Moves {
  int item, left, right, up, down;
};
constexpr Moves moveTable[] = {
    {1, 19, 18, 17, 2},   {2, 19, 18, 1, 3},    {3, 21, 20, 2, 4},    {4, 21, 20, 3, 5},
    {5, 21, 20, 4, 6},    {6, 21, 20, 5, 7},    {7, 28, 22, 6, 8},    {8, 28, 22, 7, 9},
    {9, 30, 29, 8, 10},   {10, 32, 31, 9, 11},  {11, 32, 31, 10, 12}, {12, 32, 31, 11, 13},
    {13, 32, 31, 12, 14}, {14, 24, 23, 13, 15}, {15, 24, 23, 14, 16}, {16, 27, 27, 15, 17},
    {17, 27, 27, 16, 1},  {18, 1, 19, 27, 20},  {19, 18, 1, 24, 21},  {20, 3, 21, 18, 22},
    {21, 20, 3, 19, 28},  {22, 7, 28, 20, 29},  {23, 14, 24, 31, 27}, {24, 23, 14, 32, 19},
    {27, 16, 16, 23, 18}, {28, 22, 7, 21, 30},  {29, 9, 30, 22, 31},  {30, 29, 9, 28, 32},
    {31, 10, 32, 29, 23}, {32, 31, 10, 30, 24},
};

// The row of the arrow tables for an item, or nullptr when the item is not listed.
const Moves* movesFrom(int item) {
  for (const Moves& row : moveTable) {
    if (row.item == item) return &row;
  }
  return nullptr;
}

// Where one arrow takes the highlight from an item; an unlisted item stays.
int moveFrom(int item, int Moves::*direction) {
  const Moves* row = movesFrom(item);
  return row ? row->*direction : item;
}

// Offset of a File box's name from the box's left edge, by the name's length.
int nameOffset(std::size_t length) {
  constexpr int offsets[] = {10, 37, 33, 29, 24, 21, 17, 14, 10};
  return length <= 8 ? offsets[length] : 10;
}

// The on/off setting a Yes/No box shows.
bool settingOf(int item) {
  switch (item) {
    case itemTrace: return state.traceOn;
    case itemPhases: return state.phasesOn;
    case itemEclipse: return probe::state.eclipseOn;
    default: return starfiles::state.starsOn;
  }
}

// Writes "Yes" or "No" inside a box at (x, y).
void drawYesNo(int x, int y, bool on, int colour) {
  if (on) {
    textAt(x + 29, y + 12, colour, "Yes");
  } else {
    textAt(x + 34, y + 12, colour, "No");
  }
}

// Draws the contents of box 18..32 at (x, y) after its outline.
void drawItemContents(int item, int x, int y, int colour, int valueColour) {
  for (const EdgeLabel& label : edgeLabels) {
    if (label.item != item) continue;
    platform::bar(x + label.k, y - 5, x + 80 - label.k, y + 5);
    textAt(x + label.t, y - 4, colour, label.text);
  }
  for (const InsideLabel& label : insideLabels) {
    if (label.item == item) textAt(x + label.dx, y + 12, colour, label.text);
  }
  if (item >= itemStart && item <= itemDelay) {
    textAt(x + 59, y + 12, colour, fieldUnits[item - itemStart]);
    textAt(x + 10, y + 12, platform::white, intToText(static_cast<std::int16_t>(state.fieldValue[item])));
  }
  if (item == itemElapsed) textAt(x + 59, y + 12, colour, "%");
  if (item == itemTrace || item == itemPhases || item == itemEclipse || item == itemStars) {
    drawYesNo(x, y, settingOf(item), valueColour);
  }
  if (item == itemFile) {
    std::string name = starfiles::state.dataFileCount > 0
                           ? starfiles::displayName(starfiles::state.currentFile)
                           : std::string();
    textAt(x + nameOffset(name.size()), y + 12, valueColour, name);
  }
}

}  // namespace

void drawMainMenuItem(int item, int colour) {
  loadMainLayout();
  int x = state.itemX[item], y = state.itemY[item];
  int valueColour = (colour == platform::brown || colour == platform::white) ? platform::white
                                                                             : platform::lightGrey;
  platform::setColor(colour);
  if (item >= 1 && item <= massCount) {
    platform::rectangle(x, y, x + 45, y + 20);
    return;
  }
  platform::rectangle(x, y, x + 80, y + 30);
  drawItemContents(item, x, y, colour, valueColour);
}

void drawMassBoxLabel(MassIndex m) {
  loadMainLayout();
  writeMassBoxLabel(m, state.massSelected[m] ? platform::brown : platform::white);
}

void drawMainScreen() {
  // The picture under the isochrone goes with the rest of the screen.
  diagram::dropIsochrone();
  clearScreen();
  diagram::drawDiagram();
  for (int i = 1; i <= state.itemCount; ++i) {
    if (i == 26) continue;
    drawMenuItem(i, i == state.currentItem ? platform::brown : platform::white);
  }
  for (MassIndex m = 1; m <= massCount; ++m) drawMassBoxLabel(m);
}

int cursorLeft(int item) { return moveFrom(item, &Moves::left); }
int cursorRight(int item) { return moveFrom(item, &Moves::right); }
int cursorUp(int item) { return moveFrom(item, &Moves::up); }
int cursorDown(int item) { return moveFrom(item, &Moves::down); }

void toggleMass() {
  int m = state.currentItem;
  state.massSelected[m] = !state.massSelected[m];
  drawMassBoxLabel(m);
  state.previousItem = state.currentItem;
  drawMenuItem(state.previousItem, platform::white);
  drawMenuItem(state.currentItem, platform::brown);
  state.fieldEditing = false;
  state.fieldDigits = 0;
}

void selectAllMasses() {
  bool allSelected = true;
  for (MassIndex m = 1; m <= massCount; ++m) allSelected = allSelected && state.massSelected[m];
  for (MassIndex m = 1; m <= massCount; ++m) {
    if (state.massSelected[m] == !allSelected) continue;
    state.massSelected[m] = !allSelected;
    drawMassBoxLabel(m);
  }
}

void toggleTrace() {
  drawMenuItem(itemTrace, platform::lightGrey);
  state.traceOn = !state.traceOn;
  drawMenuItem(itemTrace, platform::brown);
}

void togglePhases() {
  drawMenuItem(itemPhases, platform::lightGrey);
  state.phasesOn = !state.phasesOn;
  drawMenuItem(itemPhases, platform::brown);
}

}  // namespace shell
