// The evolution run: frame by frame the age advances by Step and every selected
// mass on its track is moved to its interpolated place, leaving a trail.
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "diagram/diagram.h"
#include "grid/grid.h"
#include "platform/platform.h"
#include "run/run.h"
#include "kit/screen_kit.h"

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
  diagram::drawCompositionLine(platform::white);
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
  diagram::drawAgeLabels(444);
}

// Watches of the platform's drawing (platform.h) that the run keeps: the tiles of its
// standing layer and those of the age text.
constexpr int layerWatch = 0;
constexpr int ageWatch = 1;

// The place of the age text, eight characters wide: the longest age the fields allow
// ("32767.00") fits.
constexpr int ageTextChars = 8;
// nextAgeKy when no text is kept: no run age comes near it.
constexpr long long noAgeKy = -(1LL << 62);

// The age in whole thousands of years when it is exactly that, as every run age is
// (Start, End and Step are whole My and ky, far inside the exact range of a Real).
bool wholeKy(Real ageYears, long long& ky) {
  if (!(std::fabs(ageYears) < 1e15)) return false;
  ky = std::llround(ageYears / thousand);
  return Real(ky) * thousand == ageYears;
}

// Writes a text in a colour without marking the age's watch: the run's own drawing.
void writeAgeText(const AgeText& text, int colour) {
  platform::setColor(colour);
  platform::outTextXY(ageTextX, ageTextY, text.view());
}

// The age display with the shortcuts: the same pictures as drawing the old text in
// light grey and the new one in white, but while the shown text stands untouched only
// the characters that change are wiped and written (each keeps to its own 8-pixel cell).
void changeAgeQuickly(const AgeText& oldText, const AgeText& newText) {
  Shortcuts& q = shortcuts;
  bool stands = q.ageStands && !platform::watchedDrawnOn(ageWatch) && q.ageShown == oldText &&
                oldText.length <= ageTextChars && newText.length <= ageTextChars;
  if (stands) {
    for (int i = 0; i < ageTextChars; ++i) {
      char before = i < oldText.length ? oldText.chars[i] : ' ';
      char after = i < newText.length ? newText.chars[i] : ' ';
      if (before == after) continue;
      platform::retypeChar(ageTextX + 8 * i, ageTextY, before, platform::lightGrey, after,
                           platform::white);
    }
    platform::setColor(platform::white);
  } else {
    writeAgeText(oldText, platform::lightGrey);
    writeAgeText(newText, platform::white);
  }
  q.ageShown = newText;
  q.ageStands = newText.length <= ageTextChars;
  platform::forgetWatchedDrawing(ageWatch);
}

// Frame step 2: the age display, when the two-decimal texts of the ages differ.
void showNextAge(Real oldAge, Real newAge) {
  Shortcuts& q = shortcuts;
  if (q.on && q.ageInKy) {
    long long oldKy = q.ageKy, newKy = q.ageKy + q.stepKy;
    // Within one ten-thousand-year block, above or below zero, the text stays.
    if (oldKy / 10 == newKy / 10 && (oldKy < 0) == (newKy < 0)) return;
    // The old text is, nearly always, the one the frame before made as its new text.
    AgeText oldText = oldKy == q.nextAgeKy ? q.nextAgeText : ageTextOfKy(oldKy);
    q.nextAgeText = nextAgeText(q.nextAgeKy, q.nextAgeText, newKy);
    q.nextAgeKy = newKy;
    if (oldText != q.nextAgeText) changeAgeQuickly(oldText, q.nextAgeText);
    return;
  }
  q.ageStands = false;
  if (shell::sameRealText(oldAge / million, newAge / million, 2)) return;
  drawRunAge(oldAge, platform::lightGrey);
  drawRunAge(newAge, platform::white);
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

// Draws a mass's mark at its new pixel, repainting the old one as trail (or erasing
// it), with the central H and He at its place; the mass's run values are set.
void drawMove(MassIndex m, diagram::ScreenPoint at, GridPoint p) {
  RunState& r = state;
  const shell::ShellState& s = shell::state;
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

// Moves one mass on its track to the run age, repainting its old mark as trail.
void moveStar(MassIndex m, Real fraction) {
  RunState& r = state;
  GridPoint p = r.runPoint[m];
  Real logTeff = grid::trackValue(TrackQuantity::logTeff, m, p, fraction);
  Real logL = grid::trackValue(TrackQuantity::logL, m, p, fraction);
  r.runH[m] = grid::trackValue(TrackQuantity::centralH, m, p, fraction);
  r.runHe[m] = grid::trackValue(TrackQuantity::centralHe, m, p, fraction);
  diagram::ScreenPoint at = diagram::mapToScreen(logTeff, logL);
  if (at.x == r.markX[m] && at.y == r.markY[m]) return;
  drawMove(m, at, p);
}

// The same with the shortcuts: the central H and He, which only colour the marks, are
// read only when the mark moves; the position is kept to read them when the run stops.
// True when the mark moved (and so was drawn).
bool moveStarQuickly(MassIndex m, Real fraction) {
  RunState& r = state;
  Shortcuts& q = shortcuts;
  GridPoint p = r.runPoint[m];
  Real logTeff = grid::interpolate(q.logTeffRow[m], p, fraction);
  Real logL = grid::interpolate(q.logLRow[m], p, fraction);
  diagram::ScreenPoint at = diagram::mapToScreen(logTeff, logL);
  q.lastPoint[m] = p;
  q.lastFraction[m] = fraction;
  if (at.x == r.markX[m] && at.y == r.markY[m]) {
    q.compositionLate[m] = true;
    return false;
  }
  r.runH[m] = grid::trackValue(TrackQuantity::centralH, m, p, fraction);
  r.runHe[m] = grid::trackValue(TrackQuantity::centralHe, m, p, fraction);
  q.compositionLate[m] = false;
  drawMove(m, at, p);
  return true;
}

// Reads the central H and He that frames with unmoved marks left out, so the run's
// state is that of its last frame whenever the run stops or may end the program.
void settleComposition() {
  RunState& r = state;
  Shortcuts& q = shortcuts;
  for (MassIndex m = 1; m <= massCount; ++m) {
    if (!q.compositionLate[m]) continue;
    r.runH[m] = grid::trackValue(TrackQuantity::centralH, m, q.lastPoint[m], q.lastFraction[m]);
    r.runHe[m] = grid::trackValue(TrackQuantity::centralHe, m, q.lastPoint[m], q.lastFraction[m]);
    q.compositionLate[m] = false;
  }
}

// The colour of an ended track's last mark and label: its last phase colour, or the
// background that erases them without Trace.
int endedStarColour(MassIndex m) {
  return shell::state.traceOn ? trailColour(m) : platform::lightGrey;
}

// Shows an ended track's last mark and label in its colour.
void showEndedStar(MassIndex m, int colour) {
  RunState& r = state;
  diagram::drawStarMark(r.markX[m], r.markY[m], colour);
  drawMassLabel(m, colour);
}

// The rectangle of a mass's label.
void watchLabel(MassIndex m) {
  const MassLabel& label = massLabels[m];
  int width = static_cast<int>(label.text.size()) * 8;
  platform::watchRectangle(layerWatch, label.x, label.y, label.x + width - 1, label.y + 7);
}

// What the layer draws for each mass this frame, from the masses' kept track states,
// the watch of its tiles and the masses still to be looked up.
void buildLayer() {
  const RunState& r = state;
  Shortcuts& q = shortcuts;
  platform::clearWatch(layerWatch);
  q.activeCount = 0;
  q.lastItem = 0;
  for (MassIndex m = 1; m <= massCount; ++m) {
    int colour = -1;
    if (!shell::state.massSelected[m]) {
      q.layerColour[m] = colour;
      continue;
    }
    if (r.trackState[m] < grid::pastTrack) q.activeMasses[q.activeCount++] = m;
    if (r.trackState[m] == grid::onTrack) colour = platform::white;
    if (r.trackState[m] >= grid::pastTrack) {
      colour = endedStarColour(m);
      platform::watchRectangle(layerWatch, r.markX[m] - 2, r.markY[m] - 2, r.markX[m] + 2,
                               r.markY[m] + 2);
    }
    if (colour >= 0) {
      watchLabel(m);
      q.lastItem = m;
    }
    q.layerColour[m] = colour;
  }
  q.layerChanged = false;
  q.layerStands = false;
}

// Looks mass m up at the run age and moves it; true when its mark moved (was drawn).
bool lookUpAndMove(MassIndex m) {
  RunState& r = state;
  Shortcuts& q = shortcuts;
  grid::AgePosition at;
  if (!grid::locateWithin(q.ageRow[m], q.pointCount[m], r.runPoint[m], r.runAge, at)) {
    at = grid::locateAgeFrom(m, r.runAge, r.runPoint[m]);
  }
  if (at.status != r.trackState[m]) q.layerChanged = true;
  r.trackState[m] = at.status;
  r.runPoint[m] = at.point;
  return at.status == grid::onTrack && moveStarQuickly(m, at.fraction);
}

// The frame from mass `first` on, drawing the layer's items once anything else has
// drawn on its tiles (from the start when `drawing`).
void drawMassesFrom(MassIndex first, bool drawing, bool afterFirstItem) {
  RunState& r = state;
  Shortcuts& q = shortcuts;
  const shell::ShellState& s = shell::state;
  bool drawnOnLate = false;
  // Within the frame only the moves draw besides the layer: the watch needs a look
  // at the first item and after a move.
  bool mayBeDrawnOn = true;
  for (MassIndex m = first; m <= massCount; ++m) {
    int colour = q.layerColour[m];
    if (colour >= 0) {
      if (mayBeDrawnOn && platform::watchedDrawnOn(layerWatch)) {
        drawing = true;
        drawnOnLate = drawnOnLate || afterFirstItem;
      }
      if (drawing) {
        if (r.trackState[m] == grid::onTrack) {
          drawMassLabel(m, colour);
        } else {
          showEndedStar(m, colour);
        }
        platform::forgetWatchedDrawing(layerWatch);
      } else {
        platform::setColor(colour);  // as the item's drawing would have left it
      }
      afterFirstItem = true;
      mayBeDrawnOn = false;
    }
    if (!s.massSelected[m] || r.trackState[m] >= grid::pastTrack) continue;
    if (lookUpAndMove(m)) mayBeDrawnOn = true;
  }
  if (platform::watchedDrawnOn(layerWatch)) {
    drawnOnLate = drawnOnLate || afterFirstItem;
    platform::forgetWatchedDrawing(layerWatch);
  }
  q.layerStands = !drawnOnLate;
}

// Draws every selected mass for the current run age, as the plain frame below does,
// leaving out the layer's pass while its pixels stand as the pass would leave them.
//
// Why the pass may be left out: every frame draws the same layer items in the same
// order, each in one fixed colour, so drawn alone the layer always leaves the same
// pixels. Items left out before anything else draws on the layer's tiles would only
// write those very pixels again; once something else has drawn there this frame,
// every later item is drawn, so each pixel ends with the same last writer as in the
// plain frame. The layer stands for the next frame only when nothing else drew on its
// tiles after its first item.
void drawMassesQuickly() {
  Shortcuts& q = shortcuts;
  if (q.layerChanged) buildLayer();
  if (!q.layerStands || platform::watchedDrawnOn(layerWatch)) {
    drawMassesFrom(1, true, false);
    return;
  }
  // The layer stands: only the masses on (or before) their track are looked at, until
  // a move draws on the layer's tiles; the items after it are then drawn.
  MassIndex lastMoved = 0;
  for (int i = 0; i < q.activeCount; ++i) {
    MassIndex m = q.activeMasses[i];
    if (!lookUpAndMove(m)) continue;
    lastMoved = m;
    if (platform::watchedDrawnOn(layerWatch)) {
      drawMassesFrom(m + 1, true, true);
      q.layerStands = false;  // items before m may have been drawn on
      return;
    }
  }
  // The drawing colour as the last item's drawing would have left it.
  if (q.lastItem > lastMoved) platform::setColor(q.layerColour[q.lastItem]);
}

// Draws every selected mass for the current run age: each frame redraws the labels of
// the stars on their track and every ended star, then moves the stars on their track.
void drawMassesPlainly() {
  RunState& r = state;
  const shell::ShellState& s = shell::state;
  for (MassIndex m = 1; m <= massCount; ++m) {
    if (s.massSelected[m] && r.trackState[m] == grid::onTrack) drawMassLabel(m, platform::white);
    Real fraction = 0;
    if (s.massSelected[m]) {
      if (r.trackState[m] == grid::beforeTrack || r.trackState[m] == grid::onTrack) {
        grid::AgePosition at = grid::locateAge(m, r.runAge);
        r.trackState[m] = at.status;
        r.runPoint[m] = at.point;
        fraction = at.fraction;
      } else {
        showEndedStar(m, endedStarColour(m));
      }
    }
    if (r.trackState[m] == grid::onTrack) moveStar(m, fraction);
  }
}

// Forgets what the shortcuts know of the screen: Run was pressed, and anything may
// have been drawn since the last frame.
void forgetShortcuts() {
  Shortcuts& q = shortcuts;
  q.layerChanged = true;
  q.layerStands = false;
  q.ageStands = false;
  q.nextAgeKy = noAgeKy;
  q.compositionLate = {};
  for (MassIndex m = 1; m <= massCount; ++m) {
    q.logTeffRow[m] = grid::trackRow(TrackQuantity::logTeff, m);
    q.logLRow[m] = grid::trackRow(TrackQuantity::logL, m);
    q.ageRow[m] = grid::trackRow(TrackQuantity::age, m);
    q.pointCount[m] = grid::trackPointCount(m);
  }
  platform::clearWatch(layerWatch);
  platform::clearWatch(ageWatch);
  platform::watchRectangle(ageWatch, ageTextX, ageTextY, ageTextX + 8 * ageTextChars - 1,
                           ageTextY + 7);
}

// One frame after its wait: the age, the clock and Elapsed, the masses.
void drawFrame() {
  RunState& r = state;
  showNextAge(r.runAge, r.runAge + r.runStep);
  Real clock = clockSeconds();
  r.runAge += r.runStep;
  shortcuts.ageKy += shortcuts.stepKy;
  if (clock != r.runClockStart) updateElapsed();
  if (shortcuts.on) {
    drawMassesQuickly();
  } else {
    drawMassesPlainly();
  }
}

enum class KeyOutcome { goOn, stop };

// Polls the keyboard once: Escape offers to break off, q to quit, any other key pauses.
KeyOutcome pollKeyboard() {
  RunState& r = state;
  if (!platform::keyPressed()) return KeyOutcome::goOn;
  int c = platform::readKey();
  if (c == shell::keyEscape) {
    settleComposition();
    r.runFinished = shell::confirmBreak();
    return KeyOutcome::stop;
  }
  r.runFinished = false;
  settleComposition();
  if (c == 'q' || c == 'Q') {
    shell::confirmQuit();  // may end the program: the state is settled above
    return KeyOutcome::goOn;
  }
  return KeyOutcome::stop;
}

// The frame loop, until the run ends (true) or a key stops it (false).
bool runFrames() {
  const RunState& r = state;
  const Real oldestAge = grid::lastAge(massCount);
  while (r.runEnd - r.runStep >= r.runAge && oldestAge >= r.runAge) {
    platform::delayMs(shell::state.fieldValue[shell::itemDelay]);
    drawFrame();
    if (pollKeyboard() == KeyOutcome::stop) return false;
  }
  return true;
}

// The run's age as it is said: "625.00" (the sayings give its unit), and "Age
// 625.00 My" for the words said while it runs.
std::string ageSaid() { return shell::shownReal(state.runAge / million, 2); }
std::string ageWords() { return shell::textWith(shell::TextKey::spoken_runAge, ageSaid()); }

// The words of a run that starts: what it shows, or where a paused one goes on from.
std::string startWords(bool fresh) {
  const shell::ShellState& s = shell::state;
  if (!fresh) return shell::textWith(shell::TextKey::spoken_runGoesOn, ageSaid());
  int masses = 0;
  for (MassIndex m = 1; m <= massCount; ++m) masses += s.massSelected[m] ? 1 : 0;
  const auto field = [&s](int item) { return shell::intToText(static_cast<std::int16_t>(s.fieldValue[item])); };
  return shell::textWith(masses == 1 ? shell::TextKey::spoken_runFromOneMass : shell::TextKey::spoken_runFrom,
                         {field(shell::itemStart), field(shell::itemEnd), field(shell::itemStep),
                          std::to_string(masses)});
}

// runFrames, called through a pointer that no optimiser sees through. The browser
// build rewrites every function that can wait for the page (Asyncify), and its own
// optimiser folds a function with one caller into that caller: the frame loop ended
// up inside the main loop's one huge function and ran there at less than half speed.
bool (*volatile frameRunner)() = runFrames;

}  // namespace

void drawMassLabel(MassIndex m, int colour) {
  platform::setColor(colour);
  platform::outTextXY(massLabels[m].x, massLabels[m].y, shell::shownNumber(massLabels[m].text));
}

void drawRunAge(Real ageYears, int colour) {
  platform::setColor(colour);
  platform::outTextXY(ageTextX, ageTextY, shell::shownReal(ageYears / million, 2));
}

AgeText ageTextOfKy(long long ageKy) {
  // The magnitude in ky, kept to what the text can hold (no run age comes near it).
  unsigned long long magnitude = ageKy < 0 ? 0ULL - static_cast<unsigned long long>(ageKy)
                                           : static_cast<unsigned long long>(ageKy);
  magnitude %= 1000000000000ULL;
  // Written from the right: two decimals, the point, the whole My, the sign. Run ages
  // fit 32 bits, whose divisions are far cheaper than 64-bit ones in WebAssembly.
  char right[16];
  int at = 16;
  const char sign = shell::decimalSign();
  auto writeDigits = [&](auto value) {
    const auto thousandths = static_cast<unsigned>(value % 1000);
    right[--at] = static_cast<char>('0' + thousandths / 10 % 10);
    right[--at] = static_cast<char>('0' + thousandths / 100);
    right[--at] = sign;
    auto whole = value / 1000;
    do {
      right[--at] = static_cast<char>('0' + whole % 10);
      whole /= 10;
    } while (whole != 0);
  };
  if (magnitude <= 0xFFFFFFFFULL) {
    writeDigits(static_cast<std::uint32_t>(magnitude));
  } else {
    writeDigits(magnitude);
  }
  if (ageKy < 0) right[--at] = '-';
  AgeText text;
  text.length = 16 - at;
  for (int i = 0; i < text.length; ++i) text.chars[i] = right[at + i];
  return text;
}

// While the whole number of My and the sign stay the same, only the two decimals are
// written anew.
AgeText nextAgeText(long long oldKy, const AgeText& oldText, long long newKy) {
  const bool sameWhole = oldKy >= 0 && newKy >= 0 && oldKy / 1000 == newKy / 1000 &&
                         oldText.length >= 4 && newKy < (1LL << 31);
  if (!sameWhole) return ageTextOfKy(newKy);
  AgeText text = oldText;
  const auto thousandths = static_cast<unsigned>(newKy % 1000);
  text.chars[text.length - 2] = static_cast<char>('0' + thousandths / 100);
  text.chars[text.length - 1] = static_cast<char>('0' + thousandths / 10 % 10);
  return text;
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
  r.runStarted = true;
  r.runClockStart = clockSeconds();
  forgetShortcuts();
  platform::announce(startWords(r.runFinished));
  if (r.runFinished) {
    startFreshRun();
  } else {
    platform::bar(367, 380, 440, 400);  // wipes the paused run's age number
  }
  s.fieldEditing = false;
  s.fieldDigits = 0;
  // From here to the return, the age only grows by the step.
  shortcuts.ageInKy = wholeKy(r.runAge, shortcuts.ageKy) && wholeKy(r.runStep, shortcuts.stepKy);
  drawRunScreen();
  const Real oldestAge = grid::lastAge(massCount);
  bool ended = false;
  {
    // Said now and then while the frames go on (the page's screen reader, about every 5 s).
    const platform::SpokenProgress age(ageWords);
    ended = frameRunner();
  }
  if (!ended) {
    using shell::TextKey;
    const TextKey stopped = r.runFinished ? TextKey::spoken_runBrokenOff : TextKey::spoken_runPaused;
    platform::announce(shell::textWith(stopped, ageSaid()));
    return;
  }
  settleComposition();
  platform::announce(shell::textWith(shell::TextKey::spoken_runEnded, ageSaid()));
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
