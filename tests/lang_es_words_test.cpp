// Spanish as a pupil in Spain meets it in the help panels and hears it from a screen
// reader: the panels drawn in Spanish with the decimal comma, and the spoken values
// where the Spanish sentence puts them, with their units written out.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "harness.h"
#include "help/help.h"
#include "kit/screen_kit.h"
#include "platform/platform.h"

namespace {

using help::HelpScreen;

// True when a line is drawn glyph for glyph at (x, y) in the colour, and the rest of
// each glyph's cell is not: an English line left in the table draws other glyphs.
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

struct PanelLine {
  const char* name;
  std::string keys;
  HelpScreen screen;
  int line;  // the panel's line, from 0
  std::string text;
  int colour;
};

void PrintTo(const PanelLine& c, std::ostream* os) { *os << c.name; }

class SpanishHelp : public ::testing::TestWithParam<PanelLine> {};

TEST_P(SpanishHelp, DrawsTheLineInSpanish) {
  const PanelLine& c = GetParam();
  const HeadlessResult r = runHeadless(c.keys, {"--lang", "es"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const int x = help::panelLeft + help::textInset;
  const int y = help::panelTop(c.screen) + help::textInset + c.line * help::lineStep;
  EXPECT_TRUE(drawnExactly(r.screen, x, y, c.text, c.colour)) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Lang, SpanishHelp,
    ::testing::Values(
        PanelLine{"MainTitle", "x h", HelpScreen::main, 0, "Teclas de la pantalla principal", platform::blue},
        // The table writes 0.8 and 10^0.02; the panel shows the comma of Spain.
        PanelLine{"MassesWithTheComma", "x h", HelpScreen::main, 22,
                  "25 ... 0,8  las masas iniciales, en masas solares; marrón: seleccionada", platform::brown},
        PanelLine{"ExplorerKeysAsTheKeyboardPrintsThem", "x x h", HelpScreen::explorer, 6,
                  "            Inicio, Fin el primer y el último punto de la traza", platform::brown},
        PanelLine{"LabNudgeWithTheComma", "x c ?", HelpScreen::lab, 3,
                  "+ -         la cambian un poco: Edad por 10^0,02, (m-M)0 en 0,05 mag,", platform::brown}),
    [](const auto& info) { return std::string(info.param.name); });

// --- The spoken words ---

const std::string examples = std::string(HREVOLVE_SOURCE_DIR) + "/examples";

struct SpokenCase {
  const char* name;
  std::string keys;
  std::string wanted;  // said whole, among the sayings
};

void PrintTo(const SpokenCase& c, std::ostream* os) { *os << c.name; }

class SpokenInSpanish : public ::testing::TestWithParam<SpokenCase> {};

TEST_P(SpokenInSpanish, PutsTheValuesWhereTheSentenceWantsThem) {
  const HeadlessResult r = runHeadless(GetParam().keys, {"--lang", "es", "--data-dir", examples});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::string listed;
  for (const std::string& s : r.announcements) listed += "\n  " + s;
  EXPECT_NE(std::find(r.announcements.begin(), r.announcements.end(), GetParam().wanted), r.announcements.end())
      << "said:" << listed;
}

INSTANTIATE_TEST_SUITE_P(
    Lang, SpokenInSpanish,
    ::testing::Values(
        SpokenCase{"TheMassOneInTheSingular", "x <Down> <Down> <Left> <Up> <Up> <Up> <Up>",
                   "1 masa solar, seleccionada"},
        SpokenCase{"ADecimalMassInThePlural", "x <Down> <Down> <Left> <Up> <Up> <Up> <Up> <Up> <Up>",
                   "0,8 masas solares, seleccionada"},
        SpokenCase{"ARunStartWithFourValues", "x r <wait:100> <Esc> y",
                   "Animación de 0 a 25028 millones de años, paso de 10 mil años, 17 masas"},
        SpokenCase{"TheExplorersMassAfterItsWords", "x x",
                   "Explorador, masa elegida: 5 masas solares. Ver"},
        SpokenCase{"TheZoomPageAndItsCursor", "x x r <PgDn>",
                   "Pantalla de zoom, Pág. 1/6, Luminosidad, 5 masas solares. Las flechas mueven el cursor de "
                   "edad. Cursor de edad, 5 masas solares a los 1,000 millones de años"},
        SpokenCase{"TheLabsEightValues", "x c",
                   "Laboratorio de cúmulos. Mejor ajuste. Edad 100,0 millones de años, módulo de distancia 5,00 "
                   "magnitudes, enrojecimiento 0,000 magnitudes, tabla alphaper, 35 estrellas. Distancia 100 "
                   "pársecs, punto de desvío a 4,35 masas solares, desviación mediana 0,638 magnitudes"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
