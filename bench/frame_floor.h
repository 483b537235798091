// The default run's frame work without any drawing: the floor that the run's own time
// is set against. Shared by bench_run and floor_timer, so that the desktop's and the
// browser's floors are the same code.
#pragma once

#include "common/types.h"

struct FloorResult {
  long long frames = 0;
  int checksum = 0;  // of the pixels and colours, so that no work can be left out
};

// Over the default run's ages (0 to 25028 My by 10 ky, until the oldest track ends),
// the masses 1 .. lastMass, done the way the run does it: the age search resumed from
// the last interval, log Teff and log L on every frame, the central H and He and the
// phase colour only when the pixel moves.
FloorResult runFrameFloor(MassIndex lastMass);

