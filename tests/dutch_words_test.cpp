// Dutch as the program says and draws it: the values land where the Dutch sentence
// puts them, the mass 1 takes the singular, numbers take the decimal comma, and the
// help panel is drawn in Dutch with its numbers in the comma too (a table left
// behind by a merge would show English and still fit every box).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "harness.h"
#include "help/help.h"
#include "kit/screen_kit.h"
#include "platform/platform.h"

namespace {

using help::HelpScreen;

const std::string examples = std::string(HREVOLVE_SOURCE_DIR) + "/examples";

struct DutchCase {
  const char* name;
  std::string keys;
  std::string wanted;  // said whole, among the sayings
};

class SpokenInDutch : public ::testing::TestWithParam<DutchCase> {};

TEST_P(SpokenInDutch, PutsTheValuesWhereTheSentenceWantsThem) {
  const HeadlessResult r = runHeadless(GetParam().keys, {"--lang", "nl", "--data-dir", examples});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::string listed;
  for (const std::string& s : r.announcements) listed += "\n  " + s;
  EXPECT_NE(std::find(r.announcements.begin(), r.announcements.end(), GetParam().wanted), r.announcements.end())
      << "said:" << listed;
}

INSTANTIATE_TEST_SUITE_P(
    Lang, SpokenInDutch,
    ::testing::Values(
        DutchCase{"TheMassOneInTheSingular", "x <Down> <Down> <Left> <Up> <Up> <Up> <Up>", "1 zonsmassa, geselecteerd"},
        DutchCase{"ADecimalMassInThePlural", "x <Down> <Down> <Left> <Up> <Up> <Up> <Up> <Up> <Up>",
                  "0,8 zonsmassa's, geselecteerd"},
        DutchCase{"TheStarFileNamedThenNumbered", "x f", "Data, dwarfs.dat, bestand 2 van 6"},
        DutchCase{"ARunStartWithFourValues", "x r <wait:100> <Esc> y",
                  "Animatie van 0 tot 25028 miljoen jaar, stap 10 duizend jaar, 17 massa's"},
        DutchCase{"IsochroneWithADecimalComma", "x <Down><Down> 625 i", "Isochroon van 625,00 miljoen jaar getekend"}),
    [](const ::testing::TestParamInfo<DutchCase>& info) { return std::string(info.param.name); });

// True when the line is drawn glyph for glyph at (x, y) in the colour: every pixel of
// each glyph set and every other pixel of its cell not.
bool drawnExactly(const std::vector<std::uint8_t>& screen, int x, int y, std::string_view text, int colour) {
  int cell = 0;
  for (char32_t code : platform::textCharacters(text)) {
    for (int row = 0; row < 8; ++row) {
      const unsigned bits = platform::glyphRowOf(code, row);
      for (int col = 0; col < 8; ++col) {
        const int px = x + 8 * cell + col, py = y + row;
        const bool set = (bits & (0x80u >> col)) != 0;
        if ((screen.at(static_cast<std::size_t>(py * platform::screenWidth + px)) == colour) != set) return false;
      }
    }
    ++cell;
  }
  return true;
}

// The row of a panel line by its name.
int rowOf(HelpScreen screen, std::string_view name) {
  const auto names = help::helpLineNames(screen);
  return static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
}

TEST(HelpInDutch, ThePanelIsDutchAndItsNumbersTakeTheComma) {
  const HeadlessResult r = runHeadless("x h", {"--lang", "nl"});
  const int y = help::panelTop(HelpScreen::main) + help::textInset;
  const int x = help::panelLeft + help::textInset;
  EXPECT_TRUE(drawnExactly(r.screen, x, y, "Toetsen van het hoofdscherm", platform::blue));
  EXPECT_TRUE(drawnExactly(r.screen, x, y + rowOf(HelpScreen::main, "boxes.masses") * help::lineStep,
                           "25 ... 0,8  de beginmassa's, in zonsmassa's; bruin: gekozen", platform::brown));
  const int last = static_cast<int>(help::helpLineNames(HelpScreen::main).size()) - 1;
  EXPECT_TRUE(drawnExactly(r.screen, x, y + last * help::lineStep, "Elke toets sluit deze hulp.", platform::brown));
}

}  // namespace
