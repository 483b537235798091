// A star's numbers: a grey panel over the explorer's diagram or the zoom
// screen's plot with the mass, age, luminosity, temperature, radius, phase and
// centre of the star under the cursor. It saves the screen under it and puts it
// back to disappear; it stands clear of the cursor it reads.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "diagram/diagram.h"
#include "explorer/explorer.h"
#include "grid/grid.h"
#include "platform/platform.h"
#include "kit/screen_kit.h"

namespace explorer {

namespace {

using grid::TrackQuantity;

constexpr Real million = 1000000;

struct Rect {
  int x1, y1, x2, y2;
};

// Where a panel may stand: a corner of it pinned to a pixel, and the room it must
// keep inside, shadow included.
struct PanelPlace {
  int x, y;
  bool pinnedRight;   // x is the panel's right edge, else its left
  bool pinnedBottom;  // y is its bottom edge, else its top
  Rect room;
};
// The explorer's: the empty stretch of the menu between Number and Stars, which
// hides neither the track, nor the cross, nor the Age and "Z = 0.02" readouts below
// the diagram. A panel too wide for it (the last sample's "Next: ..." line) stands
// in the diagram's bottom-left corner above those readouts, where few tracks run
// (hot and faint), or else in its top-right corner; the shadow stays inside the frame.
constexpr PanelPlace explorerPlaces[] = {{70, 60, false, false, {64, 54, 268, 206}},
                                         {314, 348, false, true, {312, 21, 610, 351}},
                                         {606, 24, true, false, {312, 21, 610, 418}}};
// The zoom screen's: the plot's top right, or else its top left.
constexpr PanelPlace zoomPlaces[] = {{600, 46, true, false, {0, 0, 639, 479}},
                                     {131, 46, false, false, {0, 0, 639, 479}}};

// The panel's rectangle in a place, for lines of this count and widest length.
Rect panelIn(const PanelPlace& place, std::size_t lines, std::size_t widest) {
  const int width = 8 * static_cast<int>(widest) + 2 * numbersTextInset - 1;
  const int height = numbersRowStep * static_cast<int>(lines) + 2 * numbersTextInset - 3;
  const int x1 = place.pinnedRight ? place.x - width : place.x;
  const int y1 = place.pinnedBottom ? place.y - height : place.y;
  return {x1, y1, x1 + width, y1 + height};
}

// True when the panel with its shadow would cover a point or come within 6 pixels of it.
bool covers(const Rect& r, int x, int y) {
  constexpr int margin = 6;
  return x >= r.x1 - margin && x <= r.x2 + 3 + margin && y >= r.y1 - margin && y <= r.y2 + 3 + margin;
}

// True when the panel with its shadow stays inside a room.
bool fitsIn(const Rect& r, const Rect& room) {
  return r.x1 >= room.x1 && r.y1 >= room.y1 && r.x2 + 3 <= room.x2 && r.y2 + 3 <= room.y2;
}

// A value with three significant figures, no exponent: "295000", "45.6", "0.812".
std::string threeFigures(Real value) {
  if (!(value > 0)) return "0";
  const int magnitude = static_cast<int>(std::floor(std::log10(value)));
  char text[64];
  if (magnitude >= 2) {
    const Real unit = std::pow(Real(10), magnitude - 2);
    std::snprintf(text, sizeof text, "%.0f", std::round(value / unit) * unit);
  } else {
    std::snprintf(text, sizeof text, "%.*f", std::min(2 - magnitude, 6), value);
  }
  return text;
}

// An initial mass as the menu labels it: "25", "2.5", "1.25".
std::string massText(Real mass) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", mass);
  std::string s = text;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s;
}

// Opens the panel for track m at an age in the first place clear of (avoidX, avoidY).
template <std::size_t n>
void openNumbers(MassIndex m, Real age, int avoidX, int avoidY, const PanelPlace (&places)[n]) {
  ExplorerState& ex = state;
  const std::vector<std::string> lines = starNumberLines(starNumbersAt(m, age));
  std::size_t widest = 0;
  // Characters, not bytes: a translated line may hold letters of two bytes.
  for (const std::string& line : lines) {
    widest = std::max(widest, static_cast<std::size_t>(platform::textCells(line)));
  }
  // The first place that has room and leaves the cursor clear, else the last.
  Rect r = panelIn(places[n - 1], lines.size(), widest);
  for (const PanelPlace& place : places) {
    const Rect there = panelIn(place, lines.size(), widest);
    if (fitsIn(there, place.room) && !covers(there, avoidX, avoidY)) {
      r = there;
      break;
    }
  }
  ex.numbersPatch = shell::openPanel(r.x1, r.y1, r.x2, r.y2);
  ex.numbersShown = true;
  ex.numbersX = r.x1;
  ex.numbersY = r.y1;
  int y = r.y1 + numbersTextInset;
  for (const std::string& line : lines) {
    shell::textAt(r.x1 + numbersTextInset, y, platform::brown, line);
    y += numbersRowStep;
  }
}

}  // namespace

StarNumbers starNumbersAt(MassIndex m, Real age) {
  const grid::AgePosition at = grid::locateAge(m, age);
  auto value = [&](TrackQuantity q) { return grid::trackValue(q, m, at.point, at.fraction); };
  StarNumbers star;
  star.mass = grid::initialMass(m);
  star.age = age;
  star.logL = value(TrackQuantity::logL);
  star.logTeff = value(TrackQuantity::logTeff);
  star.logTc = value(TrackQuantity::logTc);
  star.centralH = value(TrackQuantity::centralH);
  star.centralHe = value(TrackQuantity::centralHe);
  star.phase = grid::phaseAtAge(m, age);
  // The cursor's last sample is the last age up to the rounding of its step.
  const Real last = grid::lastAge(m);
  star.atLastPoint = age >= last - 1e-9 * last;
  star.next = grid::stagesAfterLastPoint(m);
  return star;
}

Real radiusOf(const StarNumbers& star) {
  const Real luminosity = std::pow(Real(10), star.logL);
  const Real teff = std::pow(Real(10), star.logTeff);
  return std::sqrt(luminosity) * (solarTeff / teff) * (solarTeff / teff);
}

std::vector<std::string> starNumberLines(const StarNumbers& star) {
  const Real teff = std::pow(Real(10), star.logTeff);
  using shell::TextKey;
  using shell::textWith;
  std::vector<std::string> lines = {
      textWith(TextKey::panel_mass, shell::shownNumber(massText(star.mass))),
      textWith(TextKey::panel_age, shell::shownReal(star.age / million, 3)),
      textWith(TextKey::panel_luminosity, shell::shownNumber(threeFigures(std::pow(Real(10), star.logL)))),
      textWith(TextKey::panel_logL, shell::shownReal(star.logL, 3)),
      textWith(TextKey::panel_teff, std::to_string(roundToInt(teff))),
      textWith(TextKey::panel_logTeff, shell::shownReal(star.logTeff, 3)),
      textWith(TextKey::panel_radius, shell::shownNumber(threeFigures(radiusOf(star)))),
      std::string(diagram::shownGridName(grid::phaseName(star.phase))),
      textWith(TextKey::panel_logTc, shell::shownReal(star.logTc, 3)),
      textWith(TextKey::panel_centralH, shell::shownReal(star.centralH, 3)),
      textWith(TextKey::panel_centralHe, shell::shownReal(star.centralHe, 3)),
  };
  // One stage a line, so the panel stays narrow: "Next: helium flash", "then ...".
  if (star.atLastPoint) {
    for (int k = 0; k < star.next.count; ++k) {
      lines.push_back(textWith(k == 0 ? TextKey::panel_next : TextKey::panel_then,
                               diagram::shownGridName(star.next.stages[k])));
    }
  }
  return lines;
}

void showExplorerNumbers() {
  const ExplorerState& ex = state;
  const TrackSample& at = storedSample(ex.cursorSample);
  openNumbers(ex.sampledMass, ex.cursorAge, at.sampleX, at.sampleY, explorerPlaces);
}

void showZoomNumbers() {
  const ExplorerState& ex = state;
  // Any row of the cursor's column will do: the places differ only across.
  openNumbers(ex.explorerMass, ex.cursorAge, ex.ageCursorX, ex.plotTop + 1, zoomPlaces);
}

bool takeNumbersOff(bool screenChanges) {
  const bool wanted = state.numbersShown != isLetter('i');
  hideStarNumbers();
  return wanted && !screenChanges;
}

void hideStarNumbers() {
  ExplorerState& ex = state;
  if (!ex.numbersShown) return;
  shell::closePanel(ex.numbersPatch);
  ex.numbersShown = false;
}

}  // namespace explorer
