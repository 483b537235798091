// The evolution run: frame by frame the age advances by Step and every selected
// mass on its track is moved to its interpolated place, leaving a trail.
#include <array>
#include <string_view>

#include "diagram/diagram.h"
#include "grid/grid.h"
#include "platform/platform.h"
#include "run/run.h"
#include "shell/screen_kit.h"

namespace run {

namespace {

using grid::TrackQuantity;

struct MassLabel {
  std::string_view text;
  int x, y;
};
// Labels beside the start of each track, by MassIndex.
constexpr std::array<MassLabel, massCount + 1> massLabels = {{
    {"", 0, 0},
    {"25", 332, 123},  {"20", 340, 138},  {"15", 353, 156},   {"12", 362, 171}, {"9", 386, 190},
    {"7", 400, 208},   {"5", 420, 234},   {"4", 432, 252},    {"3", 451, 275},  {"2.5", 447, 290},
    {"2", 478, 310},   {"1.7", 475, 324}, {"1.5", 488, 336},  {"1.25", 490, 354}, {"1", 527, 375},
    {"0.9", 517, 390}, {"0.8", 527, 404},
}};

constexpr int ageTextX = 375, ageTextY = 387;

// Years per million years and per thousand years.
constexpr Real million = 1000000;
constexpr Real thousand = 1000;

// The colour of a mass's last drawn mark when it is painted as trail.
int trailColour(MassIndex m) {
  const RunState& r = state;
  if (!shell::state.phasesOn) return platform::lightBlue;
  return diagram::phaseColour(r.markH[m], r.markHe[m], m, r.markPoint[m], diagram::phaseLimits);
}

// Sets up a fresh run: clears the diagram, converts the fields to years, no marks yet.
void startFreshRun() {
  RunState& r = state;
  const shell::ShellState& s = shell::state;
  diagram::clearDiagram();
  shell::textAt(340, 357, platform::white, "Z = 0.02");
  r.runStep = Real(s.fieldValue[shell::itemStep]) * thousand;
  r.runAge = Real(s.fieldValue[shell::itemStart]) * million - r.runStep;
  r.runEnd = Real(s.fieldValue[shell::itemEnd]) * million;
  for (MassIndex m = 1; m <= massCount; ++m) {
    r.trackState[m] = s.massSelected[m] ? grid::beforeTrack : grid::pastTrack;
    r.markX[m] = noMark;
  }
}

// Redraws the menu for the run, the legend and the fixed age texts.
void drawRunScreen() {
  shell::ShellState& s = shell::state;
  for (int i = 1; i <= s.itemCount; ++i) {
    if (i == 26) continue;
    shell::drawMenuItem(i, i == s.currentItem ? platform::brown : platform::white);
  }
  if (s.phasesOn) diagram::drawPhaseLegend();
  shell::textAt(340, ageTextY, platform::white, "Age");
  shell::textAt(444, ageTextY, platform::white, "My");
}

// True when what was drawn last in this colour still stands untouched.
bool stillStands(const Redrawn& drawn, int colour, std::uint64_t version) {
  return drawn.valid && drawn.colour == colour && drawn.version == version;
}

// The place of the age text, eight characters wide: the longest age the fields allow
// ("32767.00") fits.
constexpr int ageTextChars = 8;
std::uint64_t ageTextVersion() {
  return platform::drawingVersion(ageTextX, ageTextY, ageTextX + 8 * ageTextChars - 1, ageTextY + 7);
}

// The character at position i of a text, a space beyond its end.
char charAt(const std::string& text, std::size_t i) { return i < text.size() ? text[i] : ' '; }

// Replaces the shown age by the next one: the old text wiped in light grey, the new
// one written in white. While nothing else has drawn on the age's place, only the
// characters that change are wiped and written; each character keeps to its own
// 8-pixel cell, so the picture comes out exactly the same.
void changeRunAge(Real oldAge, Real newAge) {
  RunState& r = state;
  std::string oldText = shell::realToText(oldAge / million, 2);
  std::string newText = shell::realToText(newAge / million, 2);
  bool untouched = stillStands(r.ageTextRedrawn, platform::white, ageTextVersion()) &&
                   r.ageText == oldText && oldText.size() <= ageTextChars &&
                   newText.size() <= ageTextChars;
  if (untouched) {
    for (std::size_t i = 0; i < ageTextChars; ++i) {
      char before = charAt(oldText, i), after = charAt(newText, i);
      if (before == after) continue;
      int x = ageTextX + 8 * static_cast<int>(i);
      platform::setColor(platform::lightGrey);
      platform::outTextXY(x, ageTextY, std::string_view(&before, 1));
      platform::setColor(platform::white);
      platform::outTextXY(x, ageTextY, std::string_view(&after, 1));
    }
    platform::setColor(platform::white);
  } else {
    drawRunAge(oldAge, platform::lightGrey);
    drawRunAge(newAge, platform::white);
  }
  r.ageText = newText;
  r.ageTextRedrawn = {true, platform::white, ageTextVersion()};
}

// Rewrites the Elapsed box when its whole-number text changes.
void updateElapsed() {
  RunState& r = state;
  const shell::ShellState& s = shell::state;
  Real startYears = Real(s.fieldValue[shell::itemStart]) * million;
  Real spanYears = Real(s.fieldValue[shell::itemEnd] - s.fieldValue[shell::itemStart]) * million;
  Real previous = r.elapsedPercent;
  r.elapsedPercent = s.fieldValue[shell::itemEnd] != s.fieldValue[shell::itemStart]
                         ? 100 * (r.runAge - startYears) / spanYears
                         : 100;
  if (r.elapsedPercent != 0 && shell::sameRealText(r.elapsedPercent, previous, 0)) return;
  shell::loadMainLayout();
  int x = s.itemX[shell::itemElapsed] + 10, y = s.itemY[shell::itemElapsed] + 12;
  shell::textAt(x, y, platform::lightGrey, shell::realToText(previous, 0));
  shell::textAt(x, y, platform::white, shell::realToText(r.elapsedPercent, 0));
}

// Moves one mass on its track to the run age, repainting its old mark as trail.
void moveStar(MassIndex m, Real fraction) {
  RunState& r = state;
  const shell::ShellState& s = shell::state;
  GridPoint p = r.runPoint[m];
  Real logTeff = grid::trackValue(TrackQuantity::logTeff, m, p, fraction);
  Real logL = grid::trackValue(TrackQuantity::logL, m, p, fraction);
  r.runH[m] = grid::trackValue(TrackQuantity::centralH, m, p, fraction);
  r.runHe[m] = grid::trackValue(TrackQuantity::centralHe, m, p, fraction);
  diagram::ScreenPoint at = diagram::mapToScreen(logTeff, logL);
  if (at.x == r.markX[m] && at.y == r.markY[m]) return;
  diagram::drawStarMark(r.markX[m], r.markY[m], s.traceOn ? trailColour(m) : platform::lightGrey);
  int colour = platform::white;
  if (s.phasesOn && !s.traceOn) {
    colour = diagram::phaseColour(r.runH[m], r.runHe[m], m, p, diagram::phaseLimits);
  }
  diagram::drawStarMark(at.x, at.y, colour);
  r.markX[m] = at.x;
  r.markY[m] = at.y;
  r.markPoint[m] = p;
  r.markH[m] = r.runH[m];
  r.markHe[m] = r.runHe[m];
}

// The drawing version of a mass's label.
std::uint64_t labelVersion(MassIndex m) {
  const MassLabel& label = massLabels[m];
  int width = static_cast<int>(label.text.size()) * 8;
  return platform::drawingVersion(label.x, label.y, label.x + width - 1, label.y + 7);
}

// The drawing version of a mass's last mark and its label together.
std::uint64_t endedStarVersion(MassIndex m) {
  const RunState& r = state;
  return labelVersion(m) +
         platform::drawingVersion(r.markX[m] - 2, r.markY[m] - 2, r.markX[m] + 2, r.markY[m] + 2);
}

// Writes a star's label beside its track in white, unless it already stands there untouched.
void showLabel(MassIndex m) {
  Redrawn& drawn = state.labelRedrawn[m];
  if (stillStands(drawn, platform::white, labelVersion(m))) {
    platform::setColor(platform::white);
    return;
  }
  drawMassLabel(m, platform::white);
  drawn = {true, platform::white, labelVersion(m)};
}

// Shows an ended track's last mark and label in its last phase colour, or erases them.
void showEndedStar(MassIndex m) {
  RunState& r = state;
  int colour = shell::state.traceOn ? trailColour(m) : platform::lightGrey;
  Redrawn& drawn = r.endedStarRedrawn[m];
  if (stillStands(drawn, colour, endedStarVersion(m))) {
    platform::setColor(colour);  // as the redraw would have left it
    return;
  }
  diagram::drawStarMark(r.markX[m], r.markY[m], colour);
  drawMassLabel(m, colour);
  drawn = {true, colour, endedStarVersion(m)};
}

// Draws every selected mass for the current run age.
void drawMasses() {
  RunState& r = state;
  const shell::ShellState& s = shell::state;
  for (MassIndex m = 1; m <= massCount; ++m) {
    if (s.massSelected[m] && r.trackState[m] == grid::onTrack) showLabel(m);
    Real fraction = 0;
    if (s.massSelected[m]) {
      if (r.trackState[m] == grid::beforeTrack || r.trackState[m] == grid::onTrack) {
        grid::AgePosition at = grid::locateAge(m, r.runAge);
        r.trackState[m] = at.status;
        r.runPoint[m] = at.point;
        fraction = at.fraction;
      } else {
        showEndedStar(m);
      }
    }
    if (r.trackState[m] == grid::onTrack) moveStar(m, fraction);
  }
}

enum class KeyOutcome { goOn, stop };

// Polls the keyboard once: Escape offers to break off, q to quit, any other key pauses.
KeyOutcome pollKeyboard() {
  RunState& r = state;
  if (!platform::keyPressed()) return KeyOutcome::goOn;
  int c = platform::readKey();
  if (c == shell::keyEscape) {
    r.runFinished = shell::confirmBreak();
    return KeyOutcome::stop;
  }
  r.runFinished = false;
  if (c == 'q' || c == 'Q') {
    shell::confirmQuit();
    return KeyOutcome::goOn;
  }
  return KeyOutcome::stop;
}

}  // namespace

void drawMassLabel(MassIndex m, int colour) {
  platform::setColor(colour);
  platform::outTextXY(massLabels[m].x, massLabels[m].y, massLabels[m].text);
}

void drawRunAge(Real ageYears, int colour) {
  platform::setColor(colour);
  platform::outTextXY(ageTextX, ageTextY, shell::realToText(ageYears / million, 2));
}

Real clockSeconds() {
  platform::TimeOfDay t = platform::timeOfDay();
  return t.hours * 3600.0 + t.minutes * 60.0 + t.seconds + t.hundredths / 100.0;
}

void runEvolution() {
  RunState& r = state;
  shell::ShellState& s = shell::state;
  if (s.fieldValue[shell::itemStart] > s.fieldValue[shell::itemEnd]) {
    shell::warnEndBeforeStart();
    return;
  }
  if (s.fieldValue[shell::itemStep] == 0) {
    shell::warnZeroStep();
    return;
  }
  if (s.currentItem != shell::itemRun) {
    shell::drawMenuItem(s.currentItem, platform::white);
    s.currentItem = shell::itemRun;
  }
  r.runClockStart = clockSeconds();
  r.labelRedrawn = {};
  r.endedStarRedrawn = {};
  r.ageTextRedrawn = {};
  if (r.runFinished) {
    startFreshRun();
  } else {
    platform::bar(367, 380, 440, 400);  // wipes the paused run's age number
  }
  s.fieldEditing = false;
  s.fieldDigits = 0;
  drawRunScreen();
  const Real oldestAge = grid::lastAge(massCount);
  while (r.runEnd - r.runStep >= r.runAge && oldestAge >= r.runAge) {
    platform::delayMs(s.fieldValue[shell::itemDelay]);
    Real nextAge = r.runAge + r.runStep;
    if (!shell::sameRealText(r.runAge / million, nextAge / million, 2)) changeRunAge(r.runAge, nextAge);
    Real clock = clockSeconds();
    r.runAge += r.runStep;
    if (clock != r.runClockStart) updateElapsed();
    drawMasses();
    if (pollKeyboard() == KeyOutcome::stop) return;
  }
  if (oldestAge > r.runAge) {
    shell::tripleBeep();
  } else {
    shell::beep(1000);
    shell::warnOutOfGrid();
  }
  r.runFinished = true;
}

void takeStepAndEnd() {
  const shell::ShellState& s = shell::state;
  state.runStep = Real(s.fieldValue[shell::itemStep]) * thousand;
  state.runEnd = Real(s.fieldValue[shell::itemEnd]) * million;
}

void forgetPausedRun() { state.runFinished = true; }

}  // namespace run
