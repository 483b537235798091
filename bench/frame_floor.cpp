#include "frame_floor.h"

#include <array>

#include "diagram/diagram.h"
#include "grid/grid.h"

FloorResult runFrameFloor(MassIndex lastMass) {
  using grid::TrackQuantity;
  const Real step = 10 * 1000.0, end = 25028 * 1000000.0, oldest = grid::lastAge(17);
  FloorResult result;
  std::array<GridPoint, massCount + 1> point{};
  std::array<grid::AgeStatus, massCount + 1> status{};
  std::array<diagram::ScreenPoint, massCount + 1> pixel{};
  // The masses not yet past their track, as the run keeps them.
  std::array<MassIndex, massCount> active{};
  int activeCount = 0;
  for (MassIndex m = 1; m <= lastMass; ++m) active[activeCount++] = m;
  for (Real age = 0; end - step >= age - step && oldest >= age - step; age += step) {
    int kept = 0;
    for (int i = 0; i < activeCount; ++i) {
      const MassIndex m = active[i];
      grid::AgePosition at = grid::locateAgeFrom(m, age, point[m]);
      status[m] = at.status;
      point[m] = at.point;
      if (at.status != grid::pastTrack) active[kept++] = m;
      if (at.status != grid::onTrack) continue;
      Real logT = grid::interpolate(grid::trackRow(TrackQuantity::logTeff, m), at.point, at.fraction);
      Real logL = grid::interpolate(grid::trackRow(TrackQuantity::logL, m), at.point, at.fraction);
      diagram::ScreenPoint p = diagram::mapToScreen(logT, logL);
      if (p == pixel[m]) continue;
      pixel[m] = p;
      Real h = grid::trackValue(TrackQuantity::centralH, m, at.point, at.fraction);
      Real he = grid::trackValue(TrackQuantity::centralHe, m, at.point, at.fraction);
      result.checksum += p.x + p.y + diagram::phaseColour(h, he, m, at.point, diagram::phaseLimits);
    }
    activeCount = kept;
    ++result.frames;
  }
  return result;
}

