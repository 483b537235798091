// Times the default run's frame work without drawing (frame_floor.h) in one process,
// RUNS times over (default 9), and prints each run's milliseconds: built natively and
// as WebAssembly, it tells how much slower the browser does the very same work
// (bench/wasm_floor.sh).
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "frame_floor.h"

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 9;
  for (int i = 0; i < runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    const FloorResult result = runFrameFloor(massCount);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    std::printf("%.1f ms (%lld frames, checksum %d)\n", took.count(), result.frames, result.checksum);
  }
  return 0;
}
