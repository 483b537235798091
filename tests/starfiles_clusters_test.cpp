// The open clusters of examples/ against the model grid: each file reads cleanly,
// its main-sequence members lie along the grid's main sequence at the cluster's age
// from the literature, and the Hyades giants sit where the 2.5 Msun track burns
// helium in its core at that age.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "diagram/diagram.h"
#include "grid/grid.h"
#include "starfiles/starfiles.h"

namespace {

namespace fs = std::filesystem;
using grid::TrackQuantity;

// A point of the screen, not rounded.
struct Pixel {
  double x, y;
};

// Where the diagram draws (log T, log L), before rounding to a pixel.
Pixel pixelOf(double logT, double logL) {
  const diagram::ScreenPoint origin = diagram::mapToScreen(0, 0);
  return {origin.x - diagram::horizontalScale * logT, origin.y - diagram::verticalScale() * logL};
}

// Distance from p to the segment a-b, pixels.
double distanceToSegment(Pixel p, Pixel a, Pixel b) {
  const double dx = b.x - a.x, dy = b.y - a.y, length2 = dx * dx + dy * dy;
  const double t = length2 == 0 ? 0 : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0);
  return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// Track m's log T and log L at an age on it.
Pixel onTrack(MassIndex m, double age) {
  const grid::AgePosition at = grid::locateAge(m, age);
  return pixelOf(grid::trackValue(TrackQuantity::logTeff, m, at.point, at.fraction),
                 grid::trackValue(TrackQuantity::logL, m, at.point, at.fraction));
}

// The grid's main sequence at an age, as a line on the screen: from the lightest
// mass up, every mass still burning hydrogen in its core, then the point where the
// next heavier mass ended its core hydrogen burning (the grid's masses are too far
// apart to show the turn-off between them otherwise).
std::vector<Pixel> mainSequenceAt(double age) {
  std::vector<Pixel> line;
  for (MassIndex m = massCount; m >= 1; --m) {
    const grid::AgePosition at = grid::locateAge(m, age);
    if (at.status == grid::beforeTrack) continue;
    if (at.status == grid::onTrack && grid::trackValue(TrackQuantity::centralH, m, at.point, at.fraction) > 0) {
      line.push_back(onTrack(m, age));
      continue;
    }
    GridPoint end = 1;
    while (grid::tabulatedValue(TrackQuantity::centralH, m, end) > 0) ++end;
    line.push_back(pixelOf(grid::tabulatedValue(TrackQuantity::logTeff, m, end),
                           grid::tabulatedValue(TrackQuantity::logL, m, end)));
    break;
  }
  return line;
}

// The stars of an example file, read by the program's reader.
std::vector<starfiles::StarRecord> exampleStars(const std::string& name) {
  std::ifstream in(fs::path(HREVOLVE_SOURCE_DIR) / "examples" / name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  const starfiles::StarFileContents c = starfiles::parseStarFile(bytes.str());
  EXPECT_FALSE(c.failed) << name << " line " << c.badLine;
  return c.stars;
}

// The giants of these clusters are cool and bright; every other member is on the main sequence.
bool isGiant(const starfiles::StarRecord& s) { return s.logTeff < 3.75 && s.logL > 1.0; }

// The median of the main-sequence members' distances on the screen from the grid's
// main sequence at an age, pixels.
double medianDistance(const std::vector<starfiles::StarRecord>& stars, double ageMy) {
  const std::vector<Pixel> line = mainSequenceAt(ageMy * 1e6);
  EXPECT_GE(line.size(), 2u);
  std::vector<double> distances;
  for (const starfiles::StarRecord& s : stars) {
    if (isGiant(s)) continue;
    double nearest = 1e9;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
      nearest = std::min(nearest, distanceToSegment(pixelOf(s.logTeff, s.logL), line[i], line[i + 1]));
    }
    distances.push_back(nearest);
  }
  EXPECT_GE(distances.size(), 10u);
  if (distances.empty()) return 1e9;
  std::nth_element(distances.begin(), distances.begin() + distances.size() / 2, distances.end());
  return distances[distances.size() / 2];
}

// A cluster file, its age from the literature and an age far from it (0: none that
// its stars can tell apart: the Hyades' main sequence changes little when younger).
struct ClusterCase {
  const char* file;
  double ageMy;
  double wrongAgeMy;
};

class ClusterFiles : public ::testing::TestWithParam<ClusterCase> {};

// The measure: each main-sequence member's distance on the screen from the grid's
// main sequence at the age; its median must be within 10 pixels (two marks' widths)
// at the literature age and beyond it at the wrong age. Measured at the literature
// age: Hyades 3.7 px, Pleiades 5.6 px, Praesepe 8.8 px; at the wrong age: Pleiades
// 20.5 px, Praesepe 23.8 px.
TEST_P(ClusterFiles, MainSequenceMembersLieOnTheGridsMainSequenceAtTheClustersAge) {
  const std::vector<starfiles::StarRecord> stars = exampleStars(GetParam().file);
  EXPECT_LE(medianDistance(stars, GetParam().ageMy), 10.0);
  if (GetParam().wrongAgeMy > 0) {
    EXPECT_GT(medianDistance(stars, GetParam().wrongAgeMy), 10.0);
  }
}

INSTANTIATE_TEST_SUITE_P(StarFiles, ClusterFiles,
                         ::testing::Values(ClusterCase{"hyades.dat", 625, 0},       // Perryman et al. 1998
                                           ClusterCase{"pleiades.dat", 125, 625},   // Stauffer et al. 1998
                                           ClusterCase{"praesepe.dat", 590, 125}),  // Fossati et al. 2008
                         [](const auto& info) {
                           const std::string file = info.param.file;
                           return file.substr(0, file.find('.'));
                         });

TEST(ClusterFiles, TheHyadesGiantsSitOnTheCoreHeliumBurning25SolarMassStar) {
  constexpr MassIndex mass25 = 10;  // 2.5 Msun
  constexpr double age = 625e6;
  ASSERT_DOUBLE_EQ(grid::initialMass(mass25), 2.5);
  const grid::AgePosition at = grid::locateAge(mass25, age);
  ASSERT_EQ(at.status, grid::onTrack);
  EXPECT_EQ(grid::trackValue(TrackQuantity::centralH, mass25, at.point, at.fraction), 0.0);
  EXPECT_GT(grid::trackValue(TrackQuantity::centralHe, mass25, at.point, at.fraction), 0.5);
  const Pixel star25 = onTrack(mass25, age);
  int giants = 0;
  for (const starfiles::StarRecord& s : exampleStars("hyades.dat")) {
    if (!isGiant(s)) continue;
    ++giants;
    const Pixel p = pixelOf(s.logTeff, s.logL);
    EXPECT_LE(std::hypot(p.x - star25.x, p.y - star25.y), 10.0) << s.name;
  }
  EXPECT_EQ(giants, 4);
}

}  // namespace
