// The explorer screen: its mass and command boxes, the key loop with its
// navigation table, and the Number, File, Stars and Evolve actions.
#include <array>
#include <string>
#include <string_view>

#include "diagram/diagram.h"
#include "explorer/explorer.h"
#include "grid/grid.h"
#include "help/help.h"
#include "platform/platform.h"
#include "run/run.h"
#include "kit/screen_kit.h"
#include "starfiles/starfiles.h"

namespace explorer {

namespace {

// Top-left corners of the command boxes; 19 and 20 are never drawn nor reached.
constexpr ItemCorner commandCorners[] = {
    {18, 70, 20},    // Number
    {19, 70, 176},   // none
    {20, 160, 176},  // none
    {21, 70, 216},   // Stars
    {22, 160, 216},  // File
    {23, 70, 358},   // Run
    {24, 160, 358},  // Quit
    {25, 70, 398},   // Evolve
    {26, 160, 398},  // PgDn
};

constexpr EdgeLabel edgeLabels[] = {
    {itemNumber, shell::TextKey::explorer_number, 15, 66, 18},
    {itemStars, shell::TextKey::menu_stars, 18, 62, 21},
    {itemFile, shell::TextKey::menu_file, 22, 58, 25},
};
constexpr InsideLabel insideLabels[] = {
    {itemRun, shell::TextKey::menu_run, 29},
    {itemQuit, shell::TextKey::menu_quit, 26},
    {itemEvolve, shell::TextKey::explorer_evolve, 18},
    {itemPgDn, shell::TextKey::explorer_pgDn, 26},
};

// Where the arrows take the highlight from an item.
struct Moves {
  int item, down, up, right, left;
};
constexpr Moves moveTable[] = {
    {1, 2, 17, 18, 18},   {2, 3, 1, 18, 18},    {3, 4, 2, 18, 18},    {4, 5, 3, 18, 18},
    {5, 6, 4, 18, 18},    {6, 7, 5, 18, 18},    {7, 8, 6, 18, 18},    {8, 9, 7, 18, 18},
    {9, 10, 8, 21, 22},   {10, 11, 9, 21, 22},  {11, 12, 10, 21, 22}, {12, 13, 11, 21, 22},
    {13, 14, 12, 21, 22}, {14, 15, 13, 23, 24}, {15, 16, 14, 23, 24}, {16, 17, 15, 25, 26},
    {17, 1, 16, 25, 26},
    {18, 21, 25, 1, 1},   // Number
    {21, 23, 18, 22, 9},  // Stars
    {22, 24, 26, 9, 21},  // File
    {23, 25, 21, 24, 14}, // Run
    {24, 26, 22, 14, 23}, // Quit
    {25, 18, 23, 26, 16}, // Evolve
    {26, 22, 24, 16, 25}, // PgDn
};

// Offset of the Number box's count from the box's left edge, by its digits.
int countOffset(std::size_t digits) {
  if (digits <= 3) return 29;
  return digits == 4 ? 25 : 21;
}

// Offset of a File box's name from the box's left edge, by the name's length 1..8.
constexpr int nameOffsets[] = {0, 37, 33, 29, 24, 21, 17, 14, 10};

// Writes the current data file's name inside the File box at (x, y).
void drawFileName(int x, int y, int colour) {
  const starfiles::StarFilesState& files = starfiles::state;
  if (files.dataFileCount == 0) return;
  std::string name = starfiles::displayName(files.currentFile);
  if (name.empty() || name.size() > 8) return;
  shell::textAt(x + nameOffsets[name.size()], y + 12, colour, name);
}

// Draws the contents of a command box at (x, y) after its outline.
void drawCommandContents(int item, int x, int y, int colour, int valueColour) {
  for (const EdgeLabel& label : edgeLabels) {
    if (label.item == item) drawEdgeLabel(x, y, colour, label);
  }
  for (const InsideLabel& label : insideLabels) {
    if (label.item == item) drawInsideLabel(x, y, colour, label);
  }
  if (item == itemNumber) {
    std::string count = std::to_string(state.sampleCount);
    shell::textAt(x + countOffset(count.size()), y + 12, valueColour, count);
  }
  if (item == itemFile) drawFileName(x, y, valueColour);
}

// Draws box item in a colour, the Stars box showing "Yes" when starsShown.
void drawItem(int colour, int item, bool starsShown) {
  if (item < 1 || item > itemPgDn || item == 19 || item == 20) return;
  layoutExplorerItems();
  const shell::ShellState& s = shell::state;
  int x = s.itemX[item], y = s.itemY[item];
  int valueColour = colour == platform::lightGrey ? platform::lightGrey : platform::white;
  platform::setColor(colour);
  if (item <= massCount) {
    platform::rectangle(x, y, x + 45, y + 20);
    return;
  }
  platform::rectangle(x, y, x + 80, y + 30);
  drawCommandContents(item, x, y, colour, valueColour);
  if (item == itemStars) drawYesNo(x, y, starsShown, valueColour);
}

// Moves the highlight to an item, redrawing the box it leaves in white.
void moveHighlightTo(int item) {
  ExplorerState& ex = state;
  if (ex.explorerItem == item) return;
  drawExplorerItem(platform::white, ex.explorerItem);
  ex.explorerItem = item;
}

// Builds the whole explorer screen: diagram, boxes with Run highlighted, mass labels.
void buildExplorerScreen() {
  ExplorerState& ex = state;
  platform::setFillColor(platform::lightGrey);
  shell::clearScreen();
  diagram::drawDiagram();
  ex.screenPage = 1;
  ex.menuMode = true;
  ex.explorerItem = itemRun;
  ex.sampleCount = ex.sampleFactor * ex.plotWidth;
  for (int item = 1; item <= itemPgDn; ++item) {
    drawExplorerItem(item == itemRun ? platform::brown : platform::white, item);
  }
  for (MassIndex m = 1; m <= massCount; ++m) drawExplorerMassLabel(m);
}

// Enter with the highlight on this item.
bool enterOn(int item) { return isEnter() && state.explorerItem == item; }

// PgDn: the zoom screen, then the explorer built anew for the automatic Run.
void openZoomScreen() {
  ++state.screenPage;
  shell::releasePatches();
  zoomScreen();
  if (state.returnedFromZoom) buildExplorerScreen();
}

// File: steps to the next data file.
void nextFile() {
  starfiles::joinAddedDataFiles();
  moveHighlightTo(itemFile);
  drawExplorerItem(platform::lightGrey, itemFile);
  starfiles::StarFilesState& files = starfiles::state;
  if (files.dataFileCount == 0) {
    drawExplorerItem(platform::brown, itemFile);
    shell::warnNoDataFile();
    return;
  }
  files.currentFile = files.currentFile >= files.dataFileCount ? 1 : files.currentFile + 1;
  drawExplorerItem(platform::brown, itemFile);
}

// Stars: lays the current file's stars over the diagram, or takes them away.
void toggleStars() {
  if (state.explorerItem != itemStars) {
    moveHighlightTo(itemStars);
    drawExplorerItem(platform::brown, itemStars);
  }
  starfiles::StarFilesState& files = starfiles::state;
  if (files.dataFileCount == 0) {
    drawExplorerItem(platform::lightGrey, itemStars);
    drawExplorerItem(platform::brown, itemStars);
    shell::warnNoDataFile();
    return;
  }
  if (files.starsOn) {
    diagram::drawDiagram();
    starfiles::hideStars(files.starsOn);
    platform::announce(shell::text(shell::TextKey::spoken_starsTakenAway));
    drawStarsBox(platform::lightGrey, true);
    drawStarsBox(platform::brown, false);
    return;
  }
  starfiles::readStarFile(files.dataFiles[files.currentFile - 1], files.starsOn);
  if (!files.starsOn) return;
  drawStarsBox(platform::lightGrey, false);
  drawStarsBox(platform::brown, true);
}

// Number: the next sample factor, 5 to 50 and round again.
void nextNumber() {
  ExplorerState& ex = state;
  moveHighlightTo(itemNumber);
  drawExplorerItem(platform::lightGrey, itemNumber);
  ex.sampleFactor += 5;
  if (ex.sampleFactor > 50) ex.sampleFactor = 5;
  ex.sampleCount = ex.sampleFactor * ex.plotWidth;
  drawExplorerItem(platform::brown, itemNumber);
}

// Evolve: back to the main screen (which the main program draws) with Run highlighted
// and no run paused.
void evolve() {
  shell::state.currentItem = shell::itemRun;
  shell::releasePatches();
  run::forgetPausedRun();
}

// Enter on a mass box: that mass is explored from the next Run on.
void chooseMass(MassIndex m) {
  state.explorerMass = m;
  for (MassIndex i = 1; i <= massCount; ++i) drawExplorerMassLabel(i);
  state.samplesValid = false;
}

// An arrow in menu mode moves the highlight by the table.
void moveHighlight() {
  ExplorerState& ex = state;
  int to = ex.explorerItem;
  for (const Moves& row : moveTable) {
    if (row.item != ex.explorerItem) continue;
    switch (shell::state.keyCode) {
      case shell::scanDown: to = row.down; break;
      case shell::scanUp: to = row.up; break;
      case shell::scanRight: to = row.right; break;
      default: to = row.left; break;
    }
  }
  drawExplorerItem(platform::white, ex.explorerItem);
  ex.explorerItem = to;
  drawExplorerItem(platform::brown, to);
}

enum class Turn { stay, leave };

// The explorer's boxes that a click can act on: 19 and 20 are never drawn.
constexpr int notExplorerBoxes[] = {19, 20};

// A click on a box moves the highlight there as the arrows draw it and stands for
// Enter; a click in the diagram puts the cross on the nearest sample. True when
// the click stands for Enter and goes through the key tests.
bool takeClick() {
  ExplorerState& ex = state;
  shell::ShellState& s = shell::state;
  layoutExplorerItems();
  const int item = shell::clickedItem(itemNumber, itemPgDn, notExplorerBoxes);
  if (item != 0) {
    drawExplorerItem(platform::white, ex.explorerItem);
    ex.explorerItem = item;
    drawExplorerItem(platform::brown, item);
    s.keyCode = shell::keyEnter;
    return true;
  }
  if (diagram::crossCursor.shown && diagram::insideFrame(s.click.x, s.click.y)) {
    // The cursor keys work in cursor mode, so a click on the track goes over to it.
    ex.menuMode = false;
    moveCursorNear(s.click.x, s.click.y);
  }
  return false;
}

// One key through the explorer's tests, in their order.
Turn handleExplorerKey() {
  ExplorerState& ex = state;
  if (shell::state.keyCode == shell::keyClick && !shell::state.keyExtended && !takeClick()) {
    return Turn::stay;
  }
  if (enterOn(itemPgDn) || isExtended(shell::scanPgDn)) {
    openZoomScreen();
    return Turn::stay;
  }
  if (enterOn(itemQuit) || isLetter('q')) shell::confirmQuit();
  if (enterOn(itemFile) || isLetter('f')) {
    nextFile();
    return Turn::stay;
  }
  if (enterOn(itemStars) || isLetter('s')) {
    toggleStars();
    return Turn::stay;
  }
  if (enterOn(itemRun) || isLetter('r')) {
    explorerRun();
    return Turn::stay;
  }
  if (enterOn(itemNumber) || isLetter('n')) nextNumber();
  if (enterOn(itemEvolve) || isLetter('v')) {
    evolve();
    return Turn::leave;
  }
  const shell::ShellState& s = shell::state;
  if (isEnter() && ex.explorerItem >= 1 && ex.explorerItem <= massCount) chooseMass(ex.explorerItem);
  if (!s.keyExtended && s.keyCode == shell::keyTab) ex.menuMode = !ex.menuMode;
  if (ex.menuMode && isArrow()) moveHighlight();
  if (diagram::crossCursor.shown && !ex.menuMode) moveCursor();
  return Turn::stay;
}

// The keys after which the explorer's diagram is no longer the one the panel was opened
// on: the zoom screen, Stars, Run and Evolve.
bool changesDiagram() {
  return enterOn(itemPgDn) || isExtended(shell::scanPgDn) || enterOn(itemStars) || isLetter('s') ||
         enterOn(itemRun) || isLetter('r') || enterOn(itemEvolve) || isLetter('v');
}

// One key: I opens or closes the panel of the cursor's numbers, which goes back on
// after every key for the cursor where it then stands, until I again or the diagram
// changes. I itself still goes through every test first, as every other key does.
Turn handleKey() {
  // Help stands over whatever is shown, the numbers panel included, and leaves it so.
  if (help::isHelpKey()) {
    help::showHelp(help::HelpScreen::explorer);
    return Turn::stay;
  }
  const bool again = takeNumbersOff(changesDiagram());
  const Turn turn = handleExplorerKey();
  if (turn == Turn::stay && again && diagram::crossCursor.shown) showExplorerNumbers();
  return turn;
}

// The next key: read from the keyboard, or Enter on Run straight after the zoom screen.
void takeKey() {
  shell::ShellState& s = shell::state;
  if (state.returnedFromZoom) {
    s.keyCode = shell::keyEnter;
    s.keyExtended = false;
    return;
  }
  shell::readKeyCode();
}

}  // namespace

void layoutExplorerItems() {
  shell::ShellState& s = shell::state;
  layoutMassColumn();
  placeItems(commandCorners);
  for (int i = itemPgDn + 1; i < shell::itemTableSize; ++i) {
    s.itemX[i] = 1000;
    s.itemY[i] = 1000;
  }
}

void drawExplorerItem(int colour, int item) { drawItem(colour, item, starfiles::state.starsOn); }

void drawStarsBox(int colour, bool starsShown) { drawItem(colour, itemStars, starsShown); }

void drawExplorerMassLabel(MassIndex m) {
  // Both the explorer and the zoom screen keep the mass column at (15, 26 m - 6).
  shell::writeMassBoxLabel(m, m == state.explorerMass ? platform::brown : platform::white);
}

void dropCursorBlocks() {
  // The zoom screen's age cursor too, so that quitting from there leaves nothing held.
  state.ageCursorPatch.reset();
  state.ageCursorShown = false;
  state.numbersPatch.reset();
  state.numbersShown = false;
}

void exploreTrack() {
  state.open = true;
  const shell::DescribedScreen words(describeExplorer);
  buildExplorerScreen();
  for (;;) {
    takeKey();
    if (handleKey() == Turn::leave) break;
  }
  state.open = false;
}

}  // namespace explorer
