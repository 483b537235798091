// The isochrone overlay: the grid's isochrone of one age drawn as connected
// segments over the main screen's diagram, clipped to the frame's inside, and
// the saved copy of that inside which makes it go away without a trace.
#include <cstdio>
#include <string>
#include <vector>

#include "diagram/diagram.h"
#include "grid/grid.h"
#include "kit/screen_kit.h"
#include "platform/platform.h"

namespace diagram {

namespace {

// A young isochrone stops short of the light stars: they have not reached the main
// sequence yet. The note says so in the diagram's hot, faint corner, just above
// "Z = 0.02", where no star of the grid stands and no isochrone runs; its lines stay
// left of where the light tracks' main sequence begins (about x 500), so it never
// covers the stars of the line that are there. Drawn in the isochrone's colour, it
// goes with the line. The patch under the isochrone holds it too.
constexpr int youngNoteX = 340, youngNoteTop = 310, youngNoteRowStep = 10;

void drawYoungNote(Real heaviestStillContracting) {
  char mass[32];
  std::snprintf(mass, sizeof mass, "%.1f", heaviestStillContracting);  // rounded: 2.0855 is "2.1"
  using shell::TextKey;
  const std::string lines[] = {shell::textWith(TextKey::isochrone_starsUpTo, shell::shownNumber(mass)),
                               std::string(shell::text(TextKey::isochrone_note2)),
                               std::string(shell::text(TextKey::isochrone_note3)),
                               std::string(shell::text(TextKey::isochrone_note4))};
  int y = youngNoteTop;
  for (const std::string& line : lines) {
    shell::textAt(youngNoteX, y, isochroneColour, line);
    y += youngNoteRowStep;
  }
}

// Draws the isochrone of an age: each mass whose track reaches the age joined to the
// next one that does too; a mass whose track does not reach it breaks the line.
void drawIsochrone(Real age) {
  const PixelRect r = diagramInside();
  bool previousOnTrack = false;
  ScreenPoint previous;
  const std::vector<grid::IsochronePoint> line = grid::isochrone(age);
  for (const grid::IsochronePoint& star : line) {
    if (!star.onTrack) {
      previousOnTrack = false;
      continue;
    }
    const ScreenPoint at = mapToScreen(star.logTeff, star.logL);
    const ScreenPoint from = previousOnTrack ? previous : at;
    shell::clippedLine(from.x, from.y, at.x, at.y, {r.x1, r.y1, r.x2, r.y2}, isochroneColour);
    previous = at;
    previousOnTrack = true;
  }
  const Real heaviest = grid::heaviestBeforeMainSequence(line);
  if (heaviest > 0) drawYoungNote(heaviest);
}

}  // namespace

void showIsochrone(Real age) {
  IsochroneOverlay& o = isochroneOverlay;
  const PixelRect r = diagramInside();
  o.patch = platform::getImage(r.x1, r.y1, r.x2, r.y2);
  o.age = age;
  o.shown = true;
  drawIsochrone(age);
}

void hideIsochrone() {
  IsochroneOverlay& o = isochroneOverlay;
  if (!o.shown) return;
  platform::putBack(o.patch);
  o.shown = false;
}

void dropIsochrone() {
  isochroneOverlay.patch.reset();
  isochroneOverlay.shown = false;
}

void toggleIsochrone(Real age) {
  if (isochroneOverlay.shown) {
    hideIsochrone();
    platform::announce(shell::text(shell::TextKey::spoken_isochroneTakenAway));
  } else {
    showIsochrone(age);
    platform::announce(shell::textWith(shell::TextKey::spoken_isochroneDrawn,
                                       shell::shownReal(age / 1000000, 2)));
  }
}

bool liftIsochrone() {
  const bool lifted = isochroneOverlay.shown;
  hideIsochrone();
  return lifted;
}

void restoreIsochrone(bool lifted) {
  if (lifted) showIsochrone(isochroneOverlay.age);
}

}  // namespace diagram
