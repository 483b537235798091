// The per-mass constants: initial mass, first and last age, the late-stage start
// and the central helium peak, and how they agree with the track tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <utility>

#include "grid/grid.h"

namespace {

using grid::TrackQuantity;

struct MassConstants {
  MassIndex m;
  Real initialMass;
  Real firstAge;
  Real lastAge;
  Real peakCentralHelium;
};

// Track 14 (1.25 Msun) is the grid's other 1.25 Msun variant, the one the
// published surface file holds, with its ages mapped onto the stated span.
constexpr MassConstants massConstants[] = {
    {1, 25, 40003.043, 7059096.5, 0.98066},
    {2, 20, 100407.64, 8960388, 0.980654},
    {3, 15, 152011.56, 12755441, 0.980647},
    {4, 12, 100007.61, 17674934, 0.980638},
    {5, 9, 228995.65, 29229415, 0.980626},
    {6, 7, 899982.88, 48391576, 0.980612},
    {7, 5, 999981, 108453770, 0.980589},
    {8, 4, 999981, 194283920, 0.980572},
    {9, 3, 2359955, 440536130, 0.980544},
    {10, 2.5, 6999867, 757055680, 0.980521},
    {11, 2, 10999791, 1411247400, 0.980484},
    {12, 1.7, 12999753, 1936372200, 0.980445},
    {13, 1.5, 41909204, 2910759700, 0.980395},
    {14, 1.25, 83373416, 5547162600, 0.980258},
    {15, 1, 22799568, 12269812000, 0.979785},
    {16, 0.9, 10466551, 17440086000, 0.979573},
    {17, 0.8, 89928128, 25027879000, 0.979411},
};

TEST(GridConstants, EveryTrackHasItsMassAgesAndHeliumPeak) {
  for (const MassConstants& c : massConstants) {
    EXPECT_EQ(grid::initialMass(c.m), c.initialMass) << c.m;
    EXPECT_EQ(grid::firstAge(c.m), c.firstAge) << c.m;
    EXPECT_EQ(grid::lastAge(c.m), c.lastAge) << c.m;
    EXPECT_EQ(grid::peakCentralHelium(c.m), c.peakCentralHelium) << c.m;
  }
}

TEST(GridConstants, FirstAndLastAgesAreTheTracksEndPoints) {
  for (MassIndex m = 1; m <= massCount; ++m) {
    EXPECT_EQ(grid::firstAge(m), grid::tabulatedValue(TrackQuantity::age, m, 1));
    EXPECT_EQ(grid::lastAge(m), grid::tabulatedValue(TrackQuantity::age, m, grid::trackPointCount(m)));
  }
}

TEST(GridConstants, ThePeakIsTheLargestCentralHeliumOfTheTrack) {
  constexpr MassIndex peakAfterPoint13[] = {9, 12, 14, 15, 16};
  for (MassIndex m = 1; m <= massCount; ++m) {
    Real largest = 0;
    GridPoint reachedAt = 0;
    for (GridPoint p = 1; p <= grid::trackPointCount(m); ++p) {
      const Real he = grid::tabulatedValue(TrackQuantity::centralHe, m, p);
      if (he > largest) largest = he, reachedAt = p;
    }
    EXPECT_EQ(grid::peakCentralHelium(m), largest) << m;
    const Real atPoint13 = grid::tabulatedValue(TrackQuantity::centralHe, m, 13);
    const bool later = std::find(std::begin(peakAfterPoint13), std::end(peakAfterPoint13), m) !=
                       std::end(peakAfterPoint13);
    if (later) {
      EXPECT_GT(reachedAt, 13) << m;
      EXPECT_NEAR(largest - atPoint13, 0.000001, 1e-12) << m;
    } else {
      EXPECT_EQ(reachedAt, 13) << m;
    }
  }
}

TEST(GridConstants, PeaksFallAndLastAgesGrowFromTrack1To17) {
  for (MassIndex m = 1; m < massCount; ++m) {
    EXPECT_GT(grid::peakCentralHelium(m), grid::peakCentralHelium(m + 1)) << m;
    EXPECT_LT(grid::lastAge(m), grid::lastAge(m + 1)) << m;
  }
  // The first ages do not: track 4 starts before tracks 2 and 3, track 16 before 11 to 15.
  EXPECT_LT(grid::firstAge(4), grid::firstAge(2));
  EXPECT_LT(grid::firstAge(16), grid::firstAge(11));
  EXPECT_EQ(grid::firstAge(7), grid::firstAge(8));
}

TEST(GridConstants, LateStageStartAgeIsFourFifthsIntoTheSpan) {
  EXPECT_NEAR(grid::lateStageStartAge(1), 5655277.8086, 1e-6);
  EXPECT_NEAR(grid::lateStageStartAge(15), 9820409513.6, 1e-4);
  EXPECT_NEAR(grid::lateStageStartAge(17), 20040288825.6, 1e-4);
  for (MassIndex m = 1; m <= massCount; ++m) {
    EXPECT_GT(grid::lateStageStartAge(m), grid::firstAge(m));
    EXPECT_LT(grid::lateStageStartAge(m), grid::lastAge(m));
  }
}

TEST(GridConstants, LightMassesPrintWithOneDecimalAsTheirLabels) {
  char text[16];
  for (auto [m, label] : {std::pair{12, "1.7"}, {16, "0.9"}, {17, "0.8"}, {10, "2.5"}}) {
    std::snprintf(text, sizeof text, "%.1f", grid::initialMass(m));
    EXPECT_EQ(std::string(text), label);
  }
  EXPECT_EQ(grid::initialMass(12), 1.7);
  EXPECT_EQ(grid::initialMass(16), 0.9);
  EXPECT_EQ(grid::initialMass(17), 0.8);
}

}  // namespace
