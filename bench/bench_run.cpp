// The default run (all 17 masses, Start 0, End 25028, Step 10, Trace and Phases on:
// about 2.5 million frames up to "Out of grid !"), headless from Enter to the box,
// against the same frames' lookups and mapping without any drawing, and against the
// same run of one mass.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/app.h"
#include "frame_floor.h"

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

// The frame work for every mass without drawing (frame_floor.h).
void frameWorkWithoutDrawing(benchmark::State& bench, MassIndex lastMass) {
  long long frames = 0;
  for (auto _ : bench) {
    FloorResult result = runFrameFloor(lastMass);
    frames = result.frames;
    benchmark::DoNotOptimize(result.checksum);
  }
  bench.counters["frames"] = static_cast<double>(frames);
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
