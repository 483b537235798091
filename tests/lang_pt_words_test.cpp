// European Portuguese's help panels and spoken words: the panels show their own
// headings and the language's decimal comma (a merge that left a panel's lines in
// English would still fit, so only the words themselves tell), and the sayings put
// the singular and the comma where a Portuguese listener expects them.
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

// Checks that a line is drawn glyph for glyph at (x, y): every pixel of each glyph
// in the colour and every other pixel of its cell not, so another text fails.
::testing::AssertionResult drawnExactly(const std::vector<std::uint8_t>& screen, int x, int y,
                                        std::string_view text, int colour) {
  int cell = 0;
  for (char32_t code : platform::textCharacters(text)) {
    for (int row = 0; row < 8; ++row) {
      const unsigned bits = platform::glyphRowOf(code, row);
      for (int col = 0; col < 8; ++col) {
        const int px = x + 8 * cell + col, py = y + row;
        const bool set = (bits & (0x80u >> col)) != 0;
        if ((screen.at(static_cast<std::size_t>(py * platform::screenWidth + px)) == colour) != set) {
          return ::testing::AssertionFailure() << "cell " << cell << " differs at (" << px << ", " << py << ")";
        }
      }
    }
    ++cell;
  }
  return ::testing::AssertionSuccess();
}

struct PanelLineCase {
  const char* name;
  std::string keys;  // the screen and the key that opens its panel
  HelpScreen screen;
  std::string_view line;  // the line's name (its key without "help.")
  std::string shown;      // as the panel draws it
  int colour;
};

class PortuguesePanel : public ::testing::TestWithParam<PanelLineCase> {};

TEST_P(PortuguesePanel, DrawsItsOwnLine) {
  const PanelLineCase& c = GetParam();
  const HeadlessResult r = runHeadless(c.keys, {"--lang", "pt"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto names = help::helpLineNames(c.screen);
  const auto at = std::find(names.begin(), names.end(), c.line);
  ASSERT_NE(at, names.end()) << c.line;
  const int y = help::panelTop(c.screen) + help::textInset + help::lineStep * static_cast<int>(at - names.begin());
  EXPECT_TRUE(drawnExactly(r.screen, help::panelLeft + help::textInset, y, c.shown, c.colour));
}

INSTANTIATE_TEST_SUITE_P(
    Lang, PortuguesePanel,
    ::testing::Values(
        PanelLineCase{"MainTitle", "x h", HelpScreen::main, "main.title", "Teclas do ecrã principal",
                      platform::blue},
        // The limits' range with the decimal comma, though the table writes the point.
        PanelLineCase{"DefineTitleWithAComma", "x h", HelpScreen::main, "define.title",
                      "Definir: os limites, frações da massa no centro, de 0 a 0,999", platform::blue},
        PanelLineCase{"ExplorerArrowKeys", "x x r H", HelpScreen::explorer, "explorer.cursor",
                      "→, ←        a cruz um ponto para a frente ou para trás; 6, 4 dez pontos;", platform::brown},
        PanelLineCase{"ZoomScreenTitle", "x x r <PgDn> z ?", HelpScreen::zoom, "zoom.title",
                      "Teclas do ecrã de zoom", platform::blue},
        PanelLineCase{"ClusterLabNudgeWithCommas", "x c ?", HelpScreen::lab, "lab.nudge",
                      "+ -         ajustar: a Idade por um fator 10^0,02, (m-M)0 por 0,05 mag,", platform::brown}),
    [](const auto& info) { return std::string(info.param.name); });

struct SayingCase {
  const char* name;
  std::string keys;
  std::string wanted;  // said whole, among the sayings
};

class PortugueseSaying : public ::testing::TestWithParam<SayingCase> {};

TEST_P(PortugueseSaying, IsSaidAsAPortugueseListenerExpects) {
  const HeadlessResult r = runHeadless(GetParam().keys, {"--lang", "pt"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::string listed;
  for (const std::string& s : r.announcements) listed += "\n  " + s;
  EXPECT_NE(std::find(r.announcements.begin(), r.announcements.end(), GetParam().wanted), r.announcements.end())
      << "said:" << listed;
}

INSTANTIATE_TEST_SUITE_P(
    Lang, PortugueseSaying,
    ::testing::Values(
        SayingCase{"TheMassOneInTheSingular", "x <Down> <Down> <Left> <Up> <Up> <Up> <Up>",
                   "1 massa solar, selecionada"},
        SayingCase{"ADecimalMassInThePluralWithAComma", "x <Down> <Down> <Left> <Up>",
                   "0,8 massas solares, selecionada"},
        SayingCase{"ARunStartWithItsFourValues", "x r <wait:100> <Esc> y",
                   "Animação de 0 a 25028 milhões de anos, passo de 10 mil anos, 17 massas"},
        SayingCase{"TheExplorersMassAfterItsNoun", "x x", "Explorador, massa escolhida: 5 massas solares. Ver"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
