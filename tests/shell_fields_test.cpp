// Typing into the numeric fields, and the number-to-text conversions.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "harness.h"
#include "platform/platform.h"
#include "run/run.h"
#include "shell/shell.h"

namespace {

using platform::white;

// From the start-up highlight (Run) four Ups reach Step, five reach Start.
const std::string toStep = "x<Up><Up><Up><Up>";
const std::string toStart = "x<Up><Up><Up><Up><Up>";

// The white pixels of a field's value area (80..127 by 32..39 for Step at (70, 60)).
int valuePixels(const std::vector<std::uint8_t>& screen, int boxX, int boxY) {
  return countColour(screen, boxX + 10, boxY + 12, boxX + 10 + 39, boxY + 19, white);
}

TEST(Fields, TypingAndBackspaceOnStep) {
  HeadlessResult r = runHeadless(toStep + "2<shot:a.png>5<shot:b.png><Backspace><shot:c.png><Backspace><shot:d.png>");
  EXPECT_TRUE(hasText(r.shots.at("a.png"), 80, 72, "2", white));
  EXPECT_TRUE(hasText(r.shots.at("b.png"), 80, 72, "25", white));
  EXPECT_TRUE(hasText(r.shots.at("c.png"), 80, 72, "2", white));
  EXPECT_EQ(valuePixels(r.shots.at("c.png"), 70, 60), valuePixels(r.shots.at("a.png"), 70, 60));
  EXPECT_EQ(valuePixels(r.screen, 70, 60), 0);  // blank
  EXPECT_EQ(shell::state.fieldValue[shell::itemStep], 0);
}

TEST(Fields, BackspaceFirstBlanksTheFieldAndTheNextDrawingOfTheBoxShowsZero) {
  HeadlessResult r = runHeadless(toStep + "<Backspace><shot:blank.png><Up>");
  EXPECT_EQ(shell::state.fieldValue[shell::itemStep], 0);
  EXPECT_EQ(valuePixels(r.shots.at("blank.png"), 70, 60), 0);
  // Moving the highlight redraws the box, and every drawing of a field shows its value.
  EXPECT_TRUE(hasText(r.screen, 80, 72, "0", white));
}

struct EntryCase {
  const char* digits;
  int value;
  const char* shown;
};
class Entry : public ::testing::TestWithParam<EntryCase> {};

TEST_P(Entry, KeepsEveryValueWithin32767) {
  HeadlessResult r = runHeadless(toStart + GetParam().digits);
  EXPECT_EQ(shell::state.fieldValue[shell::itemStart], GetParam().value);
  EXPECT_TRUE(hasText(r.screen, 80, 32, GetParam().shown, white));
}

INSTANTIATE_TEST_SUITE_P(Fields, Entry,
                         ::testing::Values(EntryCase{"32767", 32767, "32767"},
                                           EntryCase{"327679", 32767, "32767"},
                                           EntryCase{"32768", 3276, "3276"},
                                           EntryCase{"007", 7, "7"},
                                           EntryCase{"00", 0, "0"},
                                           EntryCase{"99999", 9999, "9999"}));

TEST(Fields, LeadingZerosShowOneByOne) {
  HeadlessResult r = runHeadless(toStart + "0<shot:a.png>0<shot:b.png>7");
  EXPECT_TRUE(hasText(r.shots.at("a.png"), 80, 32, "0", white));
  EXPECT_TRUE(hasText(r.shots.at("b.png"), 80, 32, "0", white));
  EXPECT_TRUE(hasText(r.screen, 80, 32, "7", white));
}

TEST(Fields, MovingAwayAndBackStartsANewNumber) {
  HeadlessResult r = runHeadless(toStep + "4<Down><Up>6");
  EXPECT_EQ(shell::state.fieldValue[shell::itemStep], 6);
  HeadlessResult f = runHeadless(toStep + "4<F1>6");
  EXPECT_EQ(shell::state.fieldValue[shell::itemStep], 6);
}

TEST(Fields, EditingAnyFieldRefreshesTheRunsStepAndEnd) {
  // Delay is right of Step.
  HeadlessResult r = runHeadless(toStep + "<Right>5");
  EXPECT_EQ(shell::state.fieldValue[shell::itemDelay], 5);
  EXPECT_EQ(run::state.runStep, 10 * 1000.0);
  EXPECT_EQ(run::state.runEnd, 25028 * 1000000.0);
}

TEST(Fields, HundredsOfLeadingZerosKeepTheFieldShowingZero) {
  HeadlessResult r = runHeadless(toStart + std::string(300, '0'));
  EXPECT_EQ(shell::state.fieldValue[shell::itemStart], 0);
  EXPECT_TRUE(hasText(r.screen, 80, 32, "0", white));
}

struct TextCase {
  double value;
  int decimals;
  const char* text;
};

TEST(NumberText, RealToTextCutsAtTheDecimalsAfterRoundingToThree) {
  const TextCase cases[] = {
      {2.9996, 0, "3"}, {2.5, 0, "2"},     {99.99, 0, "99"},  {1.25, 1, "1.2"},  {1.7, 1, "1.7"},
      {0.8, 1, "0.8"},  {25, 0, "25"},     {3.5, 1, "3.5"},   {-0.5, 1, "-0.5"}, {0.04, 2, "0.04"},
      {12269.812, 3, "12269.812"}, {-0.01, 2, "-0.01"}, {0.0001, 3, "0.000"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(shell::realToText(c.value, c.decimals), c.text) << c.value;
}

TEST(NumberText, ThreeDecimalsAlwaysMatchWhatPrintfWrites) {
  // Ages in My, percentages and limits: the hand-made fast path must never differ.
  std::uint64_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(seed >> 11) / 9007199254740992.0;
  };
  for (int i = 0; i < 200000; ++i) {
    double scale = i % 3 == 0 ? 30000 : i % 3 == 1 ? 1 : 1e11;
    double v = (next() - 0.2) * scale;
    if (i % 5 == 0) v = std::round(v * 1000) / 1000 + 0.0005;  // near a rounding tie
    char expected[400];
    std::snprintf(expected, sizeof expected, "%.3f", v);
    ASSERT_EQ(shell::realToText(v, 3), expected) << v;
  }
  EXPECT_EQ(shell::realToText(1e300, 0).size(), 301u);
}

TEST(NumberText, RealDecimalsGivesTheDigitsAfterThePoint) {
  EXPECT_EQ(shell::realDecimals(0.002, 3), "002");
  EXPECT_EQ(shell::realDecimals(0.5, 1), "5");
  EXPECT_EQ(shell::realDecimals(0.501, 2), "50");
  EXPECT_EQ(shell::realDecimals(0, 3), "000");
}

TEST(NumberText, IntToTextKeepsFiveCharacters) {
  EXPECT_EQ(shell::intToText(0), "0");
  EXPECT_EQ(shell::intToText(32767), "32767");
  EXPECT_EQ(shell::intToText(-32768), "-3276");
  EXPECT_EQ(shell::intToText(-5), "-5");
}

TEST(NumberText, SameRealTextAgreesWithTheTexts) {
  const double values[] = {0, -0.0, 0.0049999, 0.005, 0.0050001, 1.2345, 1.2355, -0.01, -0.004,
                           99.995, 100, 25027.879, 1e13, 0.125, 0.0625, 12345.6785,
                           // around the carry into the next whole number
                           0.9989, 0.999, 0.9994999, 0.9995, 1.0001, 41.998, 41.9994999, 41.9995, 42.0004};
  for (double a : values) {
    for (double b : values) {
      for (int n = 0; n <= 3; ++n) {
        EXPECT_EQ(shell::sameRealText(a, b, n), shell::realToText(a, n) == shell::realToText(b, n))
            << a << " " << b << " " << n;
      }
    }
  }
}

}  // namespace
