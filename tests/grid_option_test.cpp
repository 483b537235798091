// "hrevolve --print-grid": the real program writes the compiled-in grid and stops.
#include <gtest/gtest.h>

#include <sstream>

#include "grid/grid.h"
#include "harness.h"

namespace {

TEST(GridOption, PrintGridWritesTheWholeTableToStandardOutputAndExits) {
  const HeadlessResult result = runProgram({"--print-grid"});
  std::ostringstream expected;
  grid::printGridWithPhases(expected);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.out, expected.str());
  EXPECT_EQ(result.err, "");
}

}  // namespace
