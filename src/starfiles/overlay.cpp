// The star overlay: the observed stars of one file drawn over the diagram, and
// the copy of the diagram's inside that makes them go away without a trace.
#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "diagram/diagram.h"
#include "platform/platform.h"
#include "kit/screen_kit.h"
#include "starfiles/starfiles.h"

namespace starfiles {

namespace {

// A label pushed this far off the screen is as invisible as one a little way off;
// holding it here keeps every later sum inside an int.
constexpr long long farOffScreen = 1000000000;

// Copies the diagram's inside before the first star is drawn; shown becomes true.
// The block is some 120 kB; should the memory for it ever be missing, the
// allocation fails like any other and the program ends.
void saveDiagramArea(bool& shown) {
  // A block still held is the picture from before any overlay: keep it, never lose it.
  if (!state.starsPatch) {
    const diagram::PixelRect r = diagram::diagramInside();
    state.starsPatch = platform::getImage(r.x1, r.y1, r.x2, r.y2);
  }
  shown = true;
}

// Puts the diagram's inside back as it was before the overlay; shown becomes false.
void restoreDiagramArea(bool& shown) {
  if (!shown) return;
  platform::putBack(state.starsPatch);
  shown = false;
}

// One coordinate plus an offset, held well inside the int range.
int offsetCoordinate(int at, long long by) {
  return static_cast<int>(std::clamp(at + by, -farOffScreen, farOffScreen));
}

// Draws one star: its mark at its pixel and its label dx right of and dy above the centre.
void drawStar(const StarRecord& star) {
  const diagram::ScreenPoint p = diagram::mapToScreen(star.logTeff, star.logL);
  const int colour = starColour(star.colour);
  diagram::drawStarMark(p.x, p.y, colour);
  shell::textAt(offsetCoordinate(p.x, star.dx), offsetCoordinate(p.y, -static_cast<long long>(star.dy)),
                colour, star.name);
}

// Draws the Stars box as if the overlay were shown or not, whatever starsOn says.
void drawStarsItem(int colour, bool shown) {
  const bool actual = state.starsOn;
  state.starsOn = shown;
  shell::drawMenuItem(shell::itemStars, colour);
  state.starsOn = actual;
}

}  // namespace

// A file that has gone or can no longer be read since start-up answers "No data
// file !" and changes nothing: no block is taken and the cross cursor stays.
// Each star is drawn as soon as its line is read, so the file is never held in
// memory; the stars before a bad line flash up under the message and vanish with it.
void readStarFile(const std::string& name, bool& shown) {
  std::string error;
  std::optional<platform::DataFile> file = platform::openDataFile(name, error);
  if (!file) {
    platform::reportProblem(error);  // why, for whoever reads stderr: gone, swapped for a FIFO, unreadable
    shell::warnNoDataFile();
    return;
  }
  // The overlay's saved picture holds the cross; the block under the cross, put back
  // later, would cut a hole of the old picture into the stars.
  diagram::dropCrossCursor();
  saveDiagramArea(shown);
  const ByteSource source = [&file](char* buffer, std::size_t size) { return file->read(buffer, size); };
  int drawn = 0;
  const std::optional<StarFileProblem> problem = readStars(source, [&drawn](const StarRecord& star) {
    drawStar(star);
    ++drawn;
  });
  if (!problem) platform::announce(shell::textWith(shell::TextKey::spoken_starsShown, {name, std::to_string(drawn)}));
  if (problem) {
    platform::reportProblem(describeProblem(name, *problem));
    shell::warnBadDataFormat();
    // As when the overlay is switched off: labels may reach outside the saved block.
    diagram::drawDiagram();
    hideStars(shown);
  }
}

void hideStars(bool& shown) {
  if (shown) restoreDiagramArea(shown);
}

void dropStarsPatch() {
  state.starsPatch.reset();
  state.starsOn = false;
}

void toggleStars() {
  StarFilesState& s = state;
  if (s.dataFileCount == 0) {
    shell::drawMenuItem(shell::itemStars, platform::lightGrey);
    shell::drawMenuItem(shell::itemStars, platform::brown);
    shell::warnNoDataFile();
    return;
  }
  if (s.starsOn) {
    // The frame is drawn anew first: labels may reach outside the saved block.
    diagram::drawDiagram();
    hideStars(s.starsOn);
    platform::announce(shell::text(shell::TextKey::spoken_starsTakenAway));
    drawStarsItem(platform::lightGrey, true);
    drawStarsItem(platform::brown, false);
    return;
  }
  readStarFile(s.dataFiles[static_cast<std::size_t>(s.currentFile - 1)], s.starsOn);
  if (!s.starsOn) return;
  drawStarsItem(platform::lightGrey, false);
  drawStarsItem(platform::brown, true);
}

}  // namespace starfiles

namespace starfiles {

void showStarRecords(const std::vector<StarRecord>& stars) {
  StarFilesState& s = state;
  if (s.starsOn) {
    // As when the overlay is switched off: labels may reach outside the saved block.
    diagram::drawDiagram();
    hideStars(s.starsOn);
  }
  // Called on the main screen, where no cursor holds a block of the diagram.
  saveDiagramArea(s.starsOn);
  for (const StarRecord& star : stars) drawStar(star);
  drawStarsItem(platform::lightGrey, false);
  drawStarsItem(shell::state.currentItem == shell::itemStars ? platform::brown : platform::white, true);
}

}  // namespace starfiles
