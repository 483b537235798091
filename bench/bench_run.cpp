// The default run (all 17 masses, Start 0, End 25028, Step 10, Trace and Phases on:
// about 2.5 million frames up to "Out of grid !"), headless from Enter to the box,
// against the same frames' lookups and mapping without any drawing, and against the
// same run of one mass.
#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/app.h"
#include "diagram/diagram.h"
#include "grid/grid.h"

namespace {

namespace fs = std::filesystem;

// The whole program headless: any key for the title, Run, then Enter for the box.
void defaultRunHeadless(benchmark::State& bench) {
  fs::path keys = fs::temp_directory_path() / "hrevolve-bench-run.txt";
  // The wait outlasts the run, so the Enter is read only by the box at its end.
  std::ofstream(keys) << "x r <wait:3000000> <Enter>";
  for (auto _ : bench) {
    int code = app::hrevolveMain({"--headless", "--keys", keys.string()});
    if (code != 0) bench.SkipWithError("the program did not end with exit code 0");
    benchmark::DoNotOptimize(code);
  }
  fs::remove(keys);
}

// A frame's work for every mass without drawing, done the way the run does it: the
// age search resumed from the last interval, log Teff and log L on every frame, the
// central H and He and the phase colour only when the pixel moves; over the default
// run's ages, for the masses 1 .. lastMass.
void frameWorkWithoutDrawing(benchmark::State& bench, MassIndex lastMass) {
  using grid::TrackQuantity;
  const Real step = 10 * 1000.0, end = 25028 * 1000000.0, oldest = grid::lastAge(17);
  long long frames = 0;
  for (auto _ : bench) {
    int checksum = 0;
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
        checksum += p.x + p.y + diagram::phaseColour(h, he, m, at.point, diagram::phaseLimits);
      }
      activeCount = kept;
      ++frames;
    }
    benchmark::DoNotOptimize(checksum);
  }
  bench.counters["frames"] = static_cast<double>(frames) / static_cast<double>(bench.iterations());
}

// The default run with only the 0.8 Msun star selected, which is on its track to the
// end: what the seventeen masses cost against one over the same frames.
void oneMassRunHeadless(benchmark::State& bench) {
  fs::path keys = fs::temp_directory_path() / "hrevolve-bench-one-mass.txt";
  // From Start (highlighted after the title) Left reaches mass 14, 13 Ups mass 1; Enter
  // unselects, Down moves on, for masses 1 to 16.
  std::string unselect = "x<Left>";
  for (int i = 0; i < 13; ++i) unselect += "<Up>";
  for (int m = 1; m <= 16; ++m) unselect += "<Enter><Down>";
  std::ofstream(keys) << unselect << " r <wait:3000000> <Enter>";
  for (auto _ : bench) {
    int code = app::hrevolveMain({"--headless", "--keys", keys.string()});
    if (code != 0) bench.SkipWithError("the program did not end with exit code 0");
    benchmark::DoNotOptimize(code);
  }
  fs::remove(keys);
}

}  // namespace

BENCHMARK(defaultRunHeadless)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(frameWorkWithoutDrawing, allMasses, massCount)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(oneMassRunHeadless)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
