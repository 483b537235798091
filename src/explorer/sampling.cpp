// The explorer's Run: one sampling pass along the explored track in equal age
// steps, the store of the samples that land on new pixels, and the cross cursor
// that steps along them reading the age.
#include <algorithm>
#include <cmath>

#include "diagram/diagram.h"
#include "explorer/explorer.h"
#include "grid/grid.h"
#include "phases/phases.h"
#include "platform/platform.h"
#include "kit/screen_kit.h"

namespace explorer {

namespace {

using grid::TrackQuantity;

constexpr Real million = 1000000;
constexpr int ageTextX = 375, ageTextY = 387;

// A cursor key and how many entries it moves the cursor along the store.
struct CursorStep {
  bool extended;
  int code;
  int entries;
};
constexpr CursorStep cursorSteps[] = {
    {true, shell::scanRight, 1},
    {true, shell::scanLeft, -1},
    {false, '6', 10},
    {false, '4', -10},
};

// The pixel of the explored track at an age inside its range.
diagram::ScreenPoint trackPixel(MassIndex m, Real age) {
  grid::AgePosition at = grid::locateAge(m, age);
  Real logTeff = grid::trackValue(TrackQuantity::logTeff, m, at.point, at.fraction);
  Real logL = grid::trackValue(TrackQuantity::logL, m, at.point, at.fraction);
  return diagram::mapToScreen(logTeff, logL);
}

// Draws every stored sample again, as the last pass left them.
void redrawSamples() {
  for (const TrackSample& s : state.trackSamples) {
    diagram::drawStarMark(s.sampleX, s.sampleY, s.sampleColour);
  }
}

// The entry a cursor key asks for, from the one under the cursor, kept within 1..storedSamples.
int steppedSample() {
  const ExplorerState& ex = state;
  const shell::ShellState& s = shell::state;
  int to = ex.cursorSample;
  if (s.keyExtended && s.keyCode == shell::scanEnd) to = ex.storedSamples;
  if (s.keyExtended && s.keyCode == shell::scanHome) to = 1;
  for (const CursorStep& step : cursorSteps) {
    if (step.extended != s.keyExtended || step.code != s.keyCode) continue;
    to = std::clamp(to + step.entries, 1, ex.storedSamples);
  }
  return to;
}

// Puts the cross on a stored entry: erases it, moves it, snaps the age to the
// sample's own and shows it, as every cursor key does.
void putCursorOn(int entry) {
  ExplorerState& ex = state;
  ex.previousCursorAge = ex.cursorAge;
  diagram::eraseCrossCursor();
  ex.cursorSample = entry;
  // Every key that gets here snaps the age to the sample's own, moved or not.
  cursorAgeFromSample();
  const TrackSample& to = storedSample(ex.cursorSample);
  diagram::drawCrossCursor(to.sampleX, to.sampleY);
  showCursorAge(ex.previousCursorAge, platform::lightGrey);
  showCursorAge(ex.cursorAge, platform::white);
}

}  // namespace

const TrackSample& storedSample(int i) { return state.trackSamples[static_cast<std::size_t>(i - 1)]; }

// The samples belong to sampledMass, which a mass chosen since the last Run does not change.
Real sampleAgeOf(const TrackSample& sample) {
  const ExplorerState& ex = state;
  return grid::firstAge(ex.sampledMass) + (sample.sampleNumber - 1) * ex.sampleStep;
}

void clampTrackAge(Real& age) {
  ExplorerState& ex = state;
  MassIndex m = ex.explorerMass;
  ex.ageClamped = false;
  Real last = grid::lastAge(m);
  if (age > last) {
    age = last;
    ex.ageClamped = true;
  }
  Real first = ex.zoomOn ? grid::lateStageStartAge(m) : grid::firstAge(m);
  if (age < first) {
    age = first;
    ex.ageClamped = true;
  }
}

void sampleTrack() {
  ExplorerState& ex = state;
  MassIndex m = ex.explorerMass;
  ex.trackSamples.clear();
  // A pass takes at most sampleCount + 2 samples, so the store never grows mid-pass.
  ex.trackSamples.reserve(static_cast<std::size_t>(ex.sampleCount) + 2);
  shell::PanelSave wait = shell::showPleaseWait();
  ex.cursorSample = 0;
  const Real first = grid::firstAge(m);
  const Real last = grid::lastAge(m);
  ex.sampleAge = first;
  ex.sampleStep = (last - first) / ex.sampleCount;
  // No mark is on the cleared diagram yet, so the first sample is always stored.
  diagram::ScreenPoint lastPixel{10000, 10000};
  while (ex.sampleAge <= last) {
    int n = roundToInt((ex.sampleAge - first) / ex.sampleStep) + 1;
    grid::AgePosition at = grid::locateAge(m, ex.sampleAge);
    Real logTeff = grid::trackValue(TrackQuantity::logTeff, m, at.point, at.fraction);
    Real logL = grid::trackValue(TrackQuantity::logL, m, at.point, at.fraction);
    diagram::ScreenPoint pixel = diagram::mapToScreen(logTeff, logL);
    if (!(pixel == lastPixel)) {
      // The composition is only needed for the colour of a sample that is kept.
      Real centralH = grid::trackValue(TrackQuantity::centralH, m, at.point, at.fraction);
      Real centralHe = grid::trackValue(TrackQuantity::centralHe, m, at.point, at.fraction);
      int colour = diagram::phaseColour(centralH, centralHe, m, at.point, diagram::phaseLimits);
      ++ex.cursorSample;
      ex.trackSamples.push_back({pixel.x, pixel.y, colour, n});
      diagram::drawStarMark(pixel.x, pixel.y, colour);
      lastPixel = pixel;
    }
    if (ex.ageClamped) break;
    ex.sampleAge += ex.sampleStep;
    clampTrackAge(ex.sampleAge);
  }
  ex.storedSamples = ex.cursorSample;
  shell::hidePleaseWait(wait);
}

SampleValidity& SampleValidity::operator=(bool valid) {
  passCompleted = valid;
  limitEdits = phases::state.limitEdits;
  return *this;
}

SampleValidity::operator bool() const { return passCompleted && limitEdits == phases::state.limitEdits; }

void explorerRun() {
  ExplorerState& ex = state;
  ex.ageClamped = false;
  if (ex.explorerItem != itemRun) {
    drawExplorerItem(platform::white, ex.explorerItem);
    ex.explorerItem = itemRun;
    drawExplorerItem(platform::lightGrey, itemRun);
    drawExplorerItem(platform::brown, itemRun);
  }
  if (ex.sampleCount != ex.sampledCount || ex.explorerMass != ex.sampledMass) ex.samplesValid = false;
  shell::releasePatches();
  drawStarsBox(platform::lightGrey, true);
  drawStarsBox(platform::white, false);
  diagram::clearDiagram();
  shell::textAt(340, 357, platform::white, shell::shownNumber(shell::text(shell::TextKey::diagram_composition)));
  bool sampled = !ex.samplesValid;
  if (sampled) {
    sampleTrack();
    ex.sampledMass = ex.explorerMass;
    ex.sampledCount = ex.sampleCount;
  } else {
    redrawSamples();
  }
  diagram::drawPhaseLegend();
  if (ex.returnedFromZoom) {
    relocateCursor();
  } else {
    ex.cursorSample = 1;
    ex.cursorAge = grid::firstAge(ex.explorerMass);
  }
  const TrackSample& at = storedSample(ex.cursorSample);
  diagram::drawCrossCursor(at.sampleX, at.sampleY);
  diagram::drawAgeLabels(454);
  showCursorAge(ex.cursorAge, platform::white);
  ex.menuMode = false;
  if (sampled) shell::tripleBeep();
  ex.returnedFromZoom = false;
  ex.samplesValid = true;
  ex.ageClamped = false;
}

void showCursorAge(Real ageYears, int colour) {
  shell::textAt(ageTextX, ageTextY, colour, shell::shownReal(ageYears / million, 3));
}

void cursorAgeFromSample() { state.cursorAge = sampleAgeOf(storedSample(state.cursorSample)); }

void moveCursor() {
  if (state.storedSamples < 1) return;
  putCursorOn(steppedSample());
}

void moveCursorNear(int x, int y) {
  if (state.storedSamples < 1) return;
  putCursorOn(nearestSample(x, y));
}

int nearestSample(int x, int y) {
  const ExplorerState& ex = state;
  int best = 0;
  long long smallest = 0;
  for (int i = 1; i <= ex.storedSamples; ++i) {
    const TrackSample& s = storedSample(i);
    const long long dx = s.sampleX - x, dy = s.sampleY - y;
    const long long distance = dx * dx + dy * dy;  // squared: same order, whole numbers
    if (best == 0 || distance < smallest) {
      best = i;
      smallest = distance;
    }
  }
  return best;
}

// Of several samples on the pixel (a track that loops back), the one closest in age wins;
// every match counts, however many there are. With none the cursor goes to entry 1.
void relocateCursor() {
  ExplorerState& ex = state;
  clampTrackAge(ex.cursorAge);
  diagram::ScreenPoint pixel = trackPixel(ex.explorerMass, ex.cursorAge);
  int best = 1;
  Real smallest = 1e20;
  for (int i = 1; i <= ex.storedSamples; ++i) {
    const TrackSample& s = storedSample(i);
    if (s.sampleX != pixel.x || s.sampleY != pixel.y) continue;
    Real difference = std::fabs(ex.cursorAge - sampleAgeOf(s));
    if (difference < smallest) {
      smallest = difference;
      best = i;
    }
  }
  ex.cursorSample = best;
}

}  // namespace explorer
