// Clicks on every screen, driven through the real program headless: a click on a
// box gives the picture and the state of the keys it stands for (the arrows that
// take the highlight there, then Enter), a click in a diagram moves its cursor as
// the cursor keys would, a click where any key is awaited is a key, and a click
// on nothing changes nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "explorer/explorer.h"
#include "explorer_test_support.h"
#include "harness.h"
#include "platform/platform.h"

namespace {

using explorer_test::sameScreen;

// The picture and the state dump a headless run of these keys leaves.
struct Outcome {
  HeadlessResult run;
  std::string dump;
};

Outcome runKeys(const std::string& keys) {
  TempFolder dir;
  dir.write("stars.dat", "Sun     3.761 0.000 6 4 14\n");
  TempFolder out;
  Outcome o{runHeadless(keys, {"--data-dir", dir.path(), "--dump-state", out / "dump.json"}), {}};
  EXPECT_EQ(o.run.exitCode, 0) << keys << "\n" << o.run.err;
  std::ifstream in(out / "dump.json");
  std::stringstream text;
  text << in.rdbuf();
  o.dump = text.str();
  return o;
}

// The dump without the members of these names. previousItem names the box the
// highlight left last: a click leaves the old box at once where a row of arrows
// leaves each box on the way, so it is the one member a click may set otherwise.
std::string dumpWithout(const std::string& dump, std::vector<std::string> names) {
  names.push_back("previousItem");
  std::istringstream lines(dump);
  std::string line, kept;
  while (std::getline(lines, line)) {
    bool drop = false;
    for (const std::string& name : names) drop = drop || line.find("\"" + name + "\":") != std::string::npos;
    if (!drop) kept += line + "\n";
  }
  return kept;
}

// n copies of a key.
std::string times(int n, const std::string& key) {
  std::string keys;
  for (int i = 0; i < n; ++i) keys += key;
  return keys;
}

std::string click(int x, int y) { return "<click:" + std::to_string(x) + "," + std::to_string(y) + ">"; }

// A click into the middle of a main-menu, explorer or definition box at (x, y),
// and of the mass box of mass index m.
std::string clickBox(int x, int y) { return click(x + 40, y + 15); }
std::string clickMass(int m) { return click(15 + 22, 26 * m - 6 + 10); }

// Leaves the title and makes runs short: Step 9999 ky.
const std::string shortRuns = "x<Up><Up><Up><Up>9999";

struct SameAsKeys {
  const char* name;
  std::string clicks;
  std::string keys;
  std::vector<std::string> ignored = {};  // dump members that may differ, for the reason in the name
};

void PrintTo(const SameAsKeys& c, std::ostream* os) { *os << c.name; }

class ClickIsItsKeys : public ::testing::TestWithParam<SameAsKeys> {};

TEST_P(ClickIsItsKeys, SamePictureAndState) {
  const SameAsKeys& c = GetParam();
  const Outcome byClicks = runKeys(c.clicks);
  const Outcome byKeys = runKeys(c.keys);
  EXPECT_TRUE(sameScreen(byClicks.run.screen, byKeys.run.screen));
  EXPECT_EQ(dumpWithout(byClicks.dump, c.ignored), dumpWithout(byKeys.dump, c.ignored));
}

// Main screen: Run (23) is highlighted at the start.
const std::string zoomed = "xxr<PgDn>";  // the explorer's zoom screen after a Run, Zoom highlighted

INSTANTIATE_TEST_SUITE_P(
    Clicks, ClickIsItsKeys,
    ::testing::Values(
        // Main screen.
        SameAsKeys{"MainMassToggles", "x" + clickMass(7), "x<Left>" + times(7, "<Up>") + "<Enter>"},
        SameAsKeys{"MainMassTwiceTogglesBack", "x" + clickMass(2) + clickMass(2),
                   "x<Left>" + times(12, "<Up>") + "<Enter><Enter>"},
        SameAsKeys{"MainTrace", "x" + clickBox(70, 176), "x<Up><Up><Up><Enter>"},
        SameAsKeys{"MainPhases", "x" + clickBox(160, 176), "x<Up><Right><Up><Up><Enter>"},
        SameAsKeys{"MainStartThenDigits", "x" + clickBox(70, 20) + "25", "x<Down><Down><Enter>25"},
        SameAsKeys{"MainRun", shortRuns + clickBox(70, 358), shortRuns + "<Down><Down><Down><Down><Enter>"},
        SameAsKeys{"MainQuitThenY", "x" + clickBox(160, 358) + "y", "x<Right><Enter>y"},
        SameAsKeys{"MainBoxEdgeCounts", "x" + click(160, 358 + 30) + "n", "x<Right><Enter>n"},
        // Explorer: Run (23) is highlighted when it opens.
        SameAsKeys{"ExplorerMassChosen", "xx" + clickMass(3) + "r", "xx<Left>" + times(11, "<Up>") + "<Enter>r"},
        SameAsKeys{"ExplorerRun", "xxn" + clickBox(70, 358), "xxn<Down><Down><Enter>"},
        SameAsKeys{"ExplorerNumber", "xxr" + clickBox(70, 20), "xxr<Tab><Up><Up><Tab><Enter>"},
        SameAsKeys{"ExplorerPgDn", "xxr" + clickBox(160, 398), "xxr<Tab><Right><Down><Tab><Enter>"},
        // Zoom screen, in cursor mode: Tab lends the arrows to the highlight and takes them back.
        SameAsKeys{"ZoomMain", zoomed + click(263, 441), zoomed + "<Tab><Right><Tab><Enter>"},
        SameAsKeys{"ZoomPgDn", zoomed + click(469, 441), zoomed + "<Tab><Right><Right><Right><Tab><Enter>"},
        SameAsKeys{"ZoomMass", zoomed + clickMass(5), zoomed + "<Tab>" + times(13, "<Left>") + "<Tab><Enter>"},
        // Definition screen: Close (4) is highlighted when it opens.
        SameAsKeys{"DefineLimitThenDigits", "xd" + clickBox(125, 150) + "58", "xd<Right><Enter>58"},
        SameAsKeys{"DefineClose", "xd<Right>" + clickBox(500, 255), "xd<Right><Left><Enter>"},
        // The probe goes to the clicked pixel, as the probe keys take it there from (461, 219).
        SameAsKeys{"ProbeToTheClick", "xe" + click(400, 100) + "<Enter>",
                   "xe" + times(6, "4") + "<Left>" + times(11, "8") + times(9, "<Up>") + "<Enter>"},
        SameAsKeys{"ProbeKeptInItsClamps", "xe" + click(313, 417) + "<Enter>",
                   "xe" + times(15, "4") + times(20, "2") + "<Enter>"},
        // Where any key is awaited a click is one; keyCode keeps the last key read.
        SameAsKeys{"TitleLeftByAClick", click(5, 5), "x", {"keyCode"}},
        SameAsKeys{"WarningClosedByAClick", "x<Up><Up><Up><Up>0r" + click(600, 470) + "<Left>",
                   "x<Up><Up><Up><Up>0rx<Left>"},
        SameAsKeys{"RunPausedByAClick", shortRuns + "r<wait:200>" + click(600, 470),
                   shortRuns + "r<wait:200>x"},
        SameAsKeys{"RunPausedByAClickOnQuit", shortRuns + "r<wait:200>" + clickBox(160, 358),
                   shortRuns + "r<wait:200>x"},
        // A y/n box takes only y and n: the click is ignored, the box stays.
        SameAsKeys{"QuitBoxIgnoresClicks", "xq" + clickBox(160, 358) + click(450, 50), "xq"},
        // Clicks on nothing: the diagram, the Elapsed display, the gaps between boxes.
        SameAsKeys{"MainNothing", "x" + click(450, 200) + click(110, 115) + click(65, 100) + click(5, 470),
                   "x", {"keyCode"}},
        SameAsKeys{"ExplorerNothingBeforeARun", "xx" + click(450, 200) + click(110, 190), "xx", {"keyCode"}},
        SameAsKeys{"ZoomNothing", zoomed + click(90, 450) + click(300, 20), zoomed, {"keyCode"}},
        SameAsKeys{"DefineNothing", "xd" + click(300, 300), "xd", {"keyCode"}},
        SameAsKeys{"ProbeIgnoresClicksOffTheDiagram", "xe" + clickBox(70, 358) + "<Enter>", "xe<Enter>"}),
    [](const auto& info) { return std::string(info.param.name); });

// The stored sample nearest a pixel: the earlier of two as near wins.
TEST(NearestSample, ByPixelDistanceTheEarlierOfATie) {
  explorer::ExplorerState& ex = explorer::state;
  ex.trackSamples = {{400, 200, 12, 1}, {404, 200, 12, 2}, {402, 210, 10, 3}, {400, 200, 9, 4}};
  ex.storedSamples = 4;
  struct Case {
    int x, y, entry;
  } cases[] = {
      {400, 200, 1},  // on a pixel stored twice: the earlier entry
      {402, 200, 1},  // half way between 1 and 2
      {403, 200, 2},  {402, 207, 3}, {500, 400, 3}, {0, 0, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(explorer::nearestSample(c.x, c.y), c.entry) << c.x << "," << c.y;
  ex.storedSamples = 0;
  EXPECT_EQ(explorer::nearestSample(400, 200), 0);
  ex = explorer::ExplorerState{};
}

// The keys that take the cross from entry 1 to entry n: tens with 6, then Right.
std::string keysToEntry(int n) { return "<Home>" + times((n - 1) / 10, "6") + times((n - 1) % 10, "<Right>"); }

TEST(ExplorerDiagramClick, PutsTheCrossOnTheNearestSampleAsTheCursorKeysWould) {
  const Outcome sampled = runKeys("xxr");
  const std::vector<explorer::TrackSample> samples = explorer::state.trackSamples;
  ASSERT_GT(samples.size(), 40u);
  // Next to a sample near the middle of the track, and next to the last one.
  for (std::size_t target : {samples.size() / 2, samples.size() - 1}) {
    const explorer::TrackSample& s = samples[target];
    const int x = s.sampleX + 1, y = s.sampleY - 1;
    int nearest = 0;
    long long best = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
      const long long dx = samples[i].sampleX - x, dy = samples[i].sampleY - y;
      if (nearest == 0 || dx * dx + dy * dy < best) {
        nearest = static_cast<int>(i) + 1;
        best = dx * dx + dy * dy;
      }
    }
    const Outcome byClick = runKeys("xxr" + click(x, y));
    EXPECT_EQ(explorer::state.cursorSample, nearest);
    EXPECT_FALSE(explorer::state.menuMode);
    const Outcome byKeys = runKeys("xxr" + keysToEntry(nearest));
    EXPECT_TRUE(sameScreen(byClick.run.screen, byKeys.run.screen)) << "entry " << nearest;
    EXPECT_EQ(dumpWithout(byClick.dump, {"keyCode", "keyExtended"}),
              dumpWithout(byKeys.dump, {"keyCode", "keyExtended"}));
  }
}

TEST(ExplorerDiagramClick, InMenuModeGoesOverToTheCursor) {
  const Outcome byClick = runKeys("xxr<Tab>" + click(461, 219) + "<End>");
  const Outcome byKeys = runKeys("xxr<End>");
  EXPECT_TRUE(sameScreen(byClick.run.screen, byKeys.run.screen));
}

TEST(ZoomPlotClick, PutsTheAgeCursorOnTheClickedColumn) {
  // Columns 126 (the first age) to 606 (the last); the cursor keys reach the same
  // column from the start with 6 (ten columns) and Right (one).
  for (int column : {126, 127, 400, 606}) {
    const Outcome byClick = runKeys(zoomed + click(column, 200));
    EXPECT_EQ(explorer::state.ageCursorX, column);
    EXPECT_EQ(explorer::ageColumn(explorer::state.cursorAge), column);
    for (int y = 42; y <= 341; ++y) ASSERT_EQ(byClick.run.pixel(column, y), platform::darkGrey) << column << "," << y;
    const int steps = column - 126;
    const Outcome byKeys = runKeys(zoomed + "<Home>" + times(steps / 10, "6") + times(steps % 10, "<Right>"));
    EXPECT_TRUE(sameScreen(byClick.run.screen, byKeys.run.screen)) << column;
  }
}

TEST(ZoomPlotClick, WhenZoomedStaysInTheLastFifth) {
  const Outcome byClick = runKeys(zoomed + "z" + click(126, 100));
  const Outcome byKeys = runKeys(zoomed + "z<Home>");
  EXPECT_TRUE(sameScreen(byClick.run.screen, byKeys.run.screen));
  EXPECT_EQ(dumpWithout(byClick.dump, {"keyCode", "keyExtended"}),
            dumpWithout(byKeys.dump, {"keyCode", "keyExtended"}));
}

}  // namespace
