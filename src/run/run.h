// The evolution run: the selected masses animated across the diagram from
// Start to End, with phase-coloured trails, the age, Elapsed, pause and break.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "common/types.h"
#include "grid/grid.h"

namespace run {

// The run's state, kept between runs.
// A label or an ended star's mark as the run last drew it, with the drawing version of
// its place just after: while that version holds, drawing it again changes no pixel.
struct Redrawn {
  bool valid = false;
  int colour = 0;
  std::uint64_t version = 0;
};

struct RunState {
  bool runFinished = true;   // false only while a run is paused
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
  // The run redraws every label and every ended star on each frame; these let it skip
  // the redraws that would change nothing. Forgotten whenever Run is pressed.
  std::array<Redrawn, massCount + 1> labelRedrawn{};
  std::array<Redrawn, massCount + 1> endedStarRedrawn{};
  Redrawn ageTextRedrawn;  // the age text, with the text it shows in ageText
  std::string ageText;
};
inline RunState state;

// markX of a mass with no mark drawn yet.
constexpr int noMark = 1000;

// The Run action: animates until the end, a pause or a break.
void runEvolution();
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
