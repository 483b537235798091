// The star overlay driven through the real program: marks and labels where the
// mapping puts them, the overlay taken away without a trace, and files that are
// bad, empty, wild or gone.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "diagram/diagram.h"
#include "harness.h"
#include "platform/platform.h"
#include "shell/shell.h"
#include "starfiles/starfiles.h"
#include "starfiles_test_support.h"

namespace {

using platform::brown;
using platform::lightGreen;
using platform::lightGrey;
using platform::white;
using starfiles_test::hasMark;
using starfiles_test::sameArea;
using starfiles_test::sameDiagramPanel;

// The Stars box's top-left corner on the main screen.
constexpr int starsX = 160, starsY = 216;

// The Stars box area, its label and shadowless outline included.
::testing::AssertionResult sameStarsBox(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  return sameArea(a, b, starsX, starsY - 5, starsX + 80, starsY + 30);
}

// One star of a file and where it must appear.
struct ExpectedStar {
  std::string line;
  double logT, logL;
  int dx, dy, colour;
  std::string label;
};

TEST(StarOverlay, DrawsEachMarkAtItsPixelAndItsLabelAtItsOffsets) {
  const std::vector<ExpectedStar> stars = {
      {"Sirius 3.98 1.36 6 4 15 Sirius A", 3.98, 1.36, 6, 4, 15, "Sirius"},
      {"Centre 4.3  4.0  0 0 14", 4.3, 4.0, 0, 0, 14, "Centre"},
      {"Left   3.7  2.0  -60 -10 10", 3.7, 2.0, -60, -10, 10, "Left"},
      {"Tinted 3.6  0.5  6 4 28", 3.6, 0.5, 6, 4, 12, "Tinted"},  // 28 draws as 12
  };
  std::string file;
  for (const ExpectedStar& s : stars) file += s.line + "\n";
  TempFolder dir;
  dir.write("stars.dat", file);
  HeadlessResult r = runHeadless("xs", {"--data-dir", dir.path()});
  for (const ExpectedStar& s : stars) {
    const diagram::ScreenPoint p = diagram::mapToScreen(s.logT, s.logL);
    EXPECT_TRUE(hasMark(r.screen, p.x, p.y, s.colour)) << s.label;
    EXPECT_TRUE(hasText(r.screen, p.x + s.dx, p.y - s.dy, s.label, s.colour)) << s.label;
  }
  EXPECT_TRUE(hasText(r.screen, starsX + 29, starsY + 12, "Yes", white));
  EXPECT_TRUE(starfiles::state.starsOn);
  EXPECT_TRUE(starfiles::state.starsPatch.has_value());
}

TEST(StarOverlay, SwitchedOffLeavesTheDiagramExactlyAsBefore) {
  TempFolder dir;
  // A label that runs out of the frame, a star outside it and one over the log(T) title.
  dir.write("stars.dat",
            "Edge   3.46 3.0 8 4 15\n"
            "Beyond 4.95 5.0 6 4 14\n"
            "Bottom 3.6 -1.5 6 4 10\n"
            "Inside 4.0 3.0 6 4 12\n");
  HeadlessResult r = runHeadless("x<Up><Up><Right><shot:before.png>s<shot:on.png>s", {"--data-dir", dir.path()});
  EXPECT_FALSE(starfiles::state.starsOn);
  EXPECT_FALSE(starfiles::state.starsPatch.has_value());
  EXPECT_FALSE(sameDiagramPanel(r.shots.at("on.png"), r.shots.at("before.png")));
  EXPECT_TRUE(sameDiagramPanel(r.screen, r.shots.at("before.png")));
  // The box reads "No" highlighted with no trace of "Yes".
  EXPECT_TRUE(hasText(r.shots.at("on.png"), starsX + 29, starsY + 12, "Yes", white));
  EXPECT_TRUE(sameStarsBox(r.screen, r.shots.at("before.png")));
}

TEST(StarOverlay, OffAfterARunBringsBackThePictureFromBeforeTheOverlay) {
  TempFolder dir;
  dir.write("stars.dat", "Vega   3.98 1.60 6 4 15\n");
  HeadlessResult r = runHeadless("x<shot:before.png>s r<wait:5>x <shot:run.png> s", {"--data-dir", dir.path()});
  // The Run cleared the stars but kept the overlay and its block.
  EXPECT_TRUE(hasText(r.shots.at("run.png"), 340, 387, "Age", white));
  EXPECT_TRUE(sameDiagramPanel(r.screen, r.shots.at("before.png")));
  EXPECT_FALSE(starfiles::state.starsOn);
}

TEST(StarOverlay, ABadLineTakesAwayTheStarsBeforeItAndKeepsNo) {
  TempFolder dir;
  dir.write("stars.dat",
            "First  4.0 3.0 6 4 15\n"
            "Second 3.8 2.0 6 4 14\n"
            "Broken 3.7 abc 6 4 14\n"
            "Later  3.6 1.0 6 4 14\n");
  HeadlessResult r =
      runHeadless("x<Up><Up><Right><shot:before.png>s<shot:message.png>k", {"--data-dir", dir.path()});
  const auto& message = r.shots.at("message.png");
  // The earlier stars flash up under the message ...
  const diagram::ScreenPoint first = diagram::mapToScreen(4.0, 3.0);
  const diagram::ScreenPoint second = diagram::mapToScreen(3.8, 2.0);
  const diagram::ScreenPoint later = diagram::mapToScreen(3.6, 1.0);
  EXPECT_TRUE(hasMark(message, first.x, first.y, white));
  EXPECT_TRUE(hasMark(message, second.x, second.y, platform::yellow));
  EXPECT_EQ(countColour(message, later.x - 2, later.y - 2, later.x + 2, later.y + 2, platform::yellow), 0);
  EXPECT_TRUE(hasText(message, 400, 50, "Bad data format!", brown));
  // ... and vanish with it; nothing says "Yes".
  EXPECT_TRUE(sameDiagramPanel(r.screen, r.shots.at("before.png")));
  EXPECT_TRUE(sameStarsBox(r.screen, r.shots.at("before.png")));
  EXPECT_FALSE(starfiles::state.starsOn);
  EXPECT_FALSE(starfiles::state.starsPatch.has_value());
  ASSERT_FALSE(r.tones.empty());
  EXPECT_EQ(r.tones[0].frequencyHz, 1000);
  // Outside the picture, the refusal names the file, the line, the field and what it held.
  EXPECT_EQ(r.err, "hrevolve: stars.dat line 3: log L \"abc\" is not a number\n");
}

TEST(StarOverlay, BlankLinesBetweenStarsAreSkipped) {
  TempFolder dir;
  dir.write("stars.dat", "\r\nFirst  4.0 3.0 6 4 15\r\n\r\n  \r\nSecond 3.8 2.0 6 4 14\r\n\r\n");
  HeadlessResult r = runHeadless("xs", {"--data-dir", dir.path()});
  const diagram::ScreenPoint first = diagram::mapToScreen(4.0, 3.0);
  const diagram::ScreenPoint second = diagram::mapToScreen(3.8, 2.0);
  EXPECT_TRUE(hasMark(r.screen, first.x, first.y, white));
  EXPECT_TRUE(hasText(r.screen, second.x + 6, second.y - 4, "Second", platform::yellow));
  EXPECT_TRUE(starfiles::state.starsOn);
  EXPECT_EQ(r.err, "");
}

TEST(StarOverlay, ABadLineTakesAwayALabelThatReachedOutOfTheDiagram) {
  // The label starts near the right edge of the diagram's inside and runs over the
  // frame to the screen's edge, outside the block saved before the stars were drawn.
  TempFolder dir;
  dir.write("stars.dat", "Test   3.47 0.0 6 4 12\nbad line\n");
  HeadlessResult r = runHeadless("x<shot:before.png>s<shot:message.png>k", {"--data-dir", dir.path()});
  const auto& before = r.shots.at("before.png");
  const auto& message = r.shots.at("message.png");
  ASSERT_GT(countColour(message, 614, 0, 639, 479, platform::lightRed), 0);  // it did reach out
  EXPECT_EQ(countColour(r.screen, 614, 0, 639, 479, platform::lightRed), 0);
  EXPECT_TRUE(sameDiagramPanel(r.screen, before));
}

TEST(StarOverlay, AnEmptyFileSwitchesTheOverlayOnWithNoStars) {
  TempFolder dir;
  dir.write("empty.dat", "");
  HeadlessResult r = runHeadless("x<shot:before.png>s", {"--data-dir", dir.path()});
  EXPECT_TRUE(starfiles::state.starsOn);
  EXPECT_TRUE(hasText(r.screen, starsX + 29, starsY + 12, "Yes", white));
  EXPECT_TRUE(sameDiagramPanel(r.screen, r.shots.at("before.png")));
}

TEST(StarOverlay, WildNumbersAreDrawnClippedAndNeverBreakAnything) {
  TempFolder dir;
  dir.write("wild.dat",
            "Far    1e300 -1e300 2147483647 -2147483648 255\n"
            "Near  -1e300 1e300 -2147483648 2147483647 -1\n"
            "Tiny   4e-300 0 0 0 0\n"
            "Green  4.0 3.0 6 4 26 " + std::string(4000, '#') + "\n");
  HeadlessResult r = runHeadless("x s <shot:on.png> s", {"--data-dir", dir.path()});
  const diagram::ScreenPoint green = diagram::mapToScreen(4.0, 3.0);
  EXPECT_TRUE(hasMark(r.shots.at("on.png"), green.x, green.y, lightGreen));
  EXPECT_TRUE(hasText(r.shots.at("on.png"), green.x + 6, green.y - 4, "Green", lightGreen));
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_FALSE(starfiles::state.starsOn);
}

TEST(StarOverlay, ColourSevenIsInvisible) {
  TempFolder dir;
  dir.write("grey.dat", "Hidden 4.0 3.0 6 4 7\n");
  HeadlessResult r = runHeadless("x<shot:before.png>s", {"--data-dir", dir.path()});
  EXPECT_TRUE(starfiles::state.starsOn);
  EXPECT_TRUE(sameDiagramPanel(r.screen, r.shots.at("before.png")));
}

// A file the list found at start-up that is gone, or is a folder, when Stars reads it.
struct GoneCase {
  const char* what;
  void (*change)(const std::string& path);
};

class GoneFiles : public ::testing::TestWithParam<GoneCase> {};

TEST_P(GoneFiles, AnswerNoDataFileAndChangeNothing) {
  TempFolder dir;
  const std::string path = dir.write("stars.dat", "Vega   3.98 1.60 6 4 15\n");
  std::vector<std::uint8_t> before, message;
  // Keys: leave the title, Stars, dismiss the message.
  starfiles_test::SteppedKeyboard keys("xsk", [&](std::size_t n) {
    if (n == 1) {
      before = platform::copyFramebuffer();
      GetParam().change(path);
    }
    if (n == 2) message = platform::copyFramebuffer();
  });
  platform::setDataFolder(dir.path());
  platform::setBackend(&keys);
  try {
    shell::runProgram();
  } catch (const platform::ProgramExit&) {
  }
  platform::setBackend(nullptr);
  platform::setDataFolder(".");
  const std::vector<std::uint8_t> after = platform::copyFramebuffer();
  ASSERT_FALSE(message.empty());
  EXPECT_TRUE(hasText(message, 407, 50, "No data file !", brown));
  EXPECT_TRUE(sameDiagramPanel(after, before));
  EXPECT_TRUE(hasText(after, starsX + 34, starsY + 12, "No", white));
  EXPECT_FALSE(starfiles::state.starsOn);
  EXPECT_FALSE(starfiles::state.starsPatch.has_value());
  EXPECT_EQ(starfiles::state.dataFileCount, 1);
}

INSTANTIATE_TEST_SUITE_P(StarOverlay, GoneFiles,
                         ::testing::Values(GoneCase{"Removed", [](const std::string& p) { std::filesystem::remove(p); }},
                                           GoneCase{"ReplacedByAFolder",
                                                    [](const std::string& p) {
                                                      std::filesystem::remove(p);
                                                      std::filesystem::create_directory(p);
                                                    }}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(StarOverlay, EnteringTheExplorerDropsTheBlockAndSwitchesItOff) {
  TempFolder dir;
  dir.write("stars.dat", "Vega   3.98 1.60 6 4 15\n");
  runHeadless("xsx", {"--data-dir", dir.path()});
  EXPECT_FALSE(starfiles::state.starsOn);
  EXPECT_FALSE(starfiles::state.starsPatch.has_value());
}

}  // namespace
