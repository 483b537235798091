// The evolution run: the selected masses animated across the diagram from
// Start to End, with phase-coloured trails, the age, Elapsed, pause and break.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/types.h"
#include "grid/grid.h"

namespace run {

// The run's state, kept between runs.
struct RunState {
  bool runFinished = true;   // false only while a run is paused
  bool runStarted = false;   // a run has started since start-up
  Real runAge = 0;           // years: the age of the frame last shown
  Real runStep = 0;          // years
  Real runEnd = 0;           // years
  Real elapsedPercent = 0;
  Real runClockStart = 0;    // seconds since midnight when Run was pressed
  // Per mass, indexed by MassIndex 1..17.
  std::array<grid::AgeStatus, massCount + 1> trackState{};
  std::array<GridPoint, massCount + 1> runPoint{};
  std::array<Real, massCount + 1> runH{};
  std::array<Real, massCount + 1> runHe{};
  std::array<int, massCount + 1> markX{};
  std::array<int, massCount + 1> markY{};
  std::array<GridPoint, massCount + 1> markPoint{};
  std::array<Real, massCount + 1> markH{};
  std::array<Real, massCount + 1> markHe{};
};
inline RunState state;

// The age text of a run, at most 16 characters, kept without the heap.
struct AgeText {
  std::array<char, 16> chars{};
  int length = 0;
  bool operator==(const AgeText&) const = default;
  std::string_view view() const { return {chars.data(), static_cast<std::size_t>(length)}; }
};
// The text the run shows for an age of this many thousand years: the age in My with
// two decimals, exactly as shownReal(ageKy / 1000.0, 2) writes it (with the
// language's decimal sign).
AgeText ageTextOfKy(long long ageKy);
// The same for newKy, made from oldText, the text of oldKy (cheaper while the whole
// number of My stays).
AgeText nextAgeText(long long oldKy, const AgeText& oldText, long long newKy);

// The run's shortcuts: what lets a frame leave out drawing that would change no pixel
// and carry its lookups over from the frame before. Every picture at the end of a
// frame is the same with them as without; with `on` false (hrevolve's hidden option
// --no-shortcuts) each frame does all its work, draw for draw, so that tests can
// compare the two.
struct Shortcuts {
  bool on = true;
  // The standing layer: per mass, the colour of what the frame redraws for it before
  // moving it (its label in white while it is on its track, its last mark and label
  // in their colour once the track has ended), -1 for nothing. Every frame draws the
  // same layer, so while nothing else draws on its tiles, its pixels stay as its last
  // whole pass left them and the pass can be left out.
  std::array<int, massCount + 1> layerColour{};
  bool layerChanged = true;  // a mass has come onto or left its track
  // The selected masses not past their track, in order, and the last mass with an item.
  std::array<MassIndex, massCount> activeMasses{};
  int activeCount = 0;
  MassIndex lastItem = 0;
  bool layerStands = false;  // the layer's pixels are exactly what its pass leaves
  // The age text: what stands at the age's place in white, while nothing else draws there.
  bool ageStands = false;
  AgeText ageShown;
  // The run age in whole ky and the step, while the age is exactly that.
  bool ageInKy = false;
  long long ageKy = 0;
  long long stepKy = 0;
  // The new age text of the last frame, which the next one starts from.
  long long nextAgeKy = 0;
  AgeText nextAgeText;
  // Per mass, the position of the last frame on the track, whose central H and He
  // are read only when the mark moves (and filled in when the run stops).
  std::array<GridPoint, massCount + 1> lastPoint{};
  std::array<Real, massCount + 1> lastFraction{};
  std::array<bool, massCount + 1> compositionLate{};
  // Each track's ages, log Teff and log L and its number of points, looked up once.
  std::array<const Real*, massCount + 1> ageRow{};
  std::array<const Real*, massCount + 1> logTeffRow{};
  std::array<const Real*, massCount + 1> logLRow{};
  std::array<GridPoint, massCount + 1> pointCount{};
};
inline Shortcuts shortcuts;

// markX of a mass with no mark drawn yet.
constexpr int noMark = 1000;

// The Run action: animates until the end, a pause or a break.
void runEvolution();
// The age the main screen last showed, in years: the run's age after a run or
// during a pause, the Start age before any run.
Real ageLastShown();
// Takes Step and End from their boxes, so that a paused run goes on with them.
void takeStepAndEnd();
// Forgets a paused run: the next Run starts afresh (the explorer's Evolve).
void forgetPausedRun();
// Writes a mass's label beside the start of its track.
void drawMassLabel(MassIndex m, int colour);
// Writes the running age in My with two decimals at (375, 387).
void drawRunAge(Real ageYears, int colour);
// The time of day in seconds since midnight, with hundredths.
Real clockSeconds();

}  // namespace run
