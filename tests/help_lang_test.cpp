// The help panels in every language compiled in: each panel's lines drawn glyph for
// glyph inside the panel, which stands whole on the screen, and the same keys
// through the panels leaving the same program state as in English.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "harness.h"
#include "help/help.h"
#include "kit/screen_kit.h"
#include "platform/platform.h"

namespace {

using help::HelpScreen;
using platform::white;

// Every language the program has, so a new table is checked without a test change.
std::vector<std::string> languages() {
  std::vector<std::string> codes;
  for (std::string_view code : shell::languageCodes()) codes.emplace_back(code);
  return codes;
}

// Checks that a line is drawn glyph for glyph at (x, y): every pixel of each glyph
// in the colour, and every other pixel of its cell not (so a missing glyph, which
// leaves an empty cell, or another text fails).
::testing::AssertionResult drawnExactly(const std::vector<std::uint8_t>& screen, int x, int y,
                                        std::string_view text, int colour) {
  int cell = 0;
  for (char32_t code : platform::textCharacters(text)) {
    if (!platform::hasGlyph(code)) {
      return ::testing::AssertionFailure() << "no glyph for U+" << std::hex << static_cast<unsigned>(code);
    }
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

struct PanelCase {
  const char* name;
  std::string keys;  // the keys that make the screen
  std::string helpKey;
  HelpScreen screen;
};

const PanelCase panelCases[] = {
    {"Main", "x", "h", HelpScreen::main},
    {"Explorer", "x x r 666", "H", HelpScreen::explorer},
    {"ZoomScreen", "x x r <PgDn> z", "?", HelpScreen::zoom},
    {"ClusterLab", "x c", "?", HelpScreen::lab},
};

class HelpTranslation : public ::testing::TestWithParam<std::string> {};

TEST_P(HelpTranslation, EveryPanelHoldsItsLinesInsideAndStandsWholeOnTheScreen) {
  for (const PanelCase& c : panelCases) {
    SCOPED_TRACE(c.name);
    const HeadlessResult r =
        runHeadless(c.keys + " <shot:before.png> " + c.helpKey + " <shot:help.png>", {"--lang", GetParam()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<std::uint8_t>& before = r.shots.at("before.png");
    const std::vector<std::uint8_t>& shot = r.shots.at("help.png");
    const int x1 = help::panelLeft, y1 = help::panelTop(c.screen);
    const int x2 = x1 + help::panelWidth, y2 = help::panelBottom(c.screen);
    // The panel and its shadow are on the screen, and nothing beyond them changed.
    ASSERT_GE(y1, 0);
    ASSERT_LT(x2 + 3, platform::screenWidth);
    ASSERT_LT(y2 + 3, platform::screenHeight);
    int outside = 0;
    for (int y = 0; y < platform::screenHeight; ++y) {
      for (int x = 0; x < platform::screenWidth; ++x) {
        const bool inPanel = x >= x1 && x <= x2 + 3 && y >= y1 && y <= y2 + 3;
        if (!inPanel && before[y * 640 + x] != shot[y * 640 + x]) ++outside;
      }
    }
    EXPECT_EQ(outside, 0) << "pixels changed outside the panel";
    // The outline is whole: no line is drawn across it.
    EXPECT_EQ(countColour(shot, x1, y1, x2, y1, white), x2 - x1 + 1);
    EXPECT_EQ(countColour(shot, x1, y2, x2, y2, white), x2 - x1 + 1);
    EXPECT_EQ(countColour(shot, x1, y1, x1, y2, white), y2 - y1 + 1);
    EXPECT_EQ(countColour(shot, x2, y1, x2, y2, white), y2 - y1 + 1);
    // The lines' ink keeps to the text's room: 74 characters from the inset on, from
    // the first line's top to the last line's bottom.
    const auto names = help::helpLineNames(c.screen);
    const int textLeft = x1 + help::textInset, textTop = y1 + help::textInset;
    const int textRight = textLeft + 8 * help::panelColumns - 1;
    const int textBottom = textTop + help::lineStep * (static_cast<int>(names.size()) - 1) + 7;
    for (int colour : {platform::brown, platform::blue}) {
      EXPECT_EQ(countColour(shot, x1 + 1, y1 + 1, x2 - 1, y2 - 1, colour),
                countColour(shot, textLeft, textTop, textRight, textBottom, colour))
          << "ink of colour " << colour << " beyond the text's room";
    }
    // Every line, in the language shown and with its decimal sign ("0,8" in German),
    // glyph for glyph where it belongs.
    int y = textTop;
    for (std::string_view name : names) {
      const std::string line = shell::shownNumber(help::helpText(name));
      EXPECT_LE(platform::textCells(line), help::panelColumns) << name;
      const int colour = name.ends_with(".title") ? platform::blue : platform::brown;
      EXPECT_TRUE(drawnExactly(shot, textLeft, y, line, colour)) << name << ": " << line;
      y += help::lineStep;
    }
  }
  shell::setLanguage("en");
}

// The meanings stand in one column: where the English line pads its key (or starts
// a continuation) to the 13th character, the translation's meaning starts there too.
TEST_P(HelpTranslation, MeaningsStartInTheKeyColumnsNextCharacter) {
  ASSERT_TRUE(shell::setLanguage(GetParam()));
  const auto blank = [](const std::vector<char32_t>& cells, std::size_t i) {
    return i >= cells.size() || cells[i] == ' ';
  };
  for (const help::HelpText& english : help::helpTexts()) {
    const std::vector<char32_t> en = platform::textCharacters(english.text);
    if (!(blank(en, 10) && blank(en, 11) && !blank(en, 12))) continue;
    const std::vector<char32_t> shown = platform::textCharacters(help::helpText(english.name));
    EXPECT_TRUE(blank(shown, 11) && !blank(shown, 12)) << english.name << ": " << help::helpText(english.name);
  }
  shell::setLanguage("en");
}

INSTANTIATE_TEST_SUITE_P(Lang, HelpTranslation, ::testing::ValuesIn(languages()),
                         [](const auto& info) { return info.param; });

// A translation is drawn, not the English beside it: each language's lines stand in
// its panels as the language writes them, numbers with its decimal sign (a table left
// behind by a merge would show English and still fit every box).
struct PanelLine {
  const char* name;
  const char* code;
  std::string keys;  // the screen and the key that opens its panel
  HelpScreen screen;
  std::string_view line;  // the line's name (its key without "help.")
  std::string shown;      // as the panel draws it
};

class HelpShown : public ::testing::TestWithParam<PanelLine> {};

TEST_P(HelpShown, ThePanelDrawsTheLineInItsLanguageWithItsDecimalSign) {
  const PanelLine& c = GetParam();
  const HeadlessResult r = runHeadless(c.keys, {"--lang", c.code});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto names = help::helpLineNames(c.screen);
  const auto at = std::find(names.begin(), names.end(), c.line);
  ASSERT_NE(at, names.end()) << c.line;
  const int y = help::panelTop(c.screen) + help::textInset + help::lineStep * static_cast<int>(at - names.begin());
  const int colour = c.line.ends_with("title") ? platform::blue : platform::brown;
  EXPECT_TRUE(drawnExactly(r.screen, help::panelLeft + help::textInset, y, c.shown, colour));
  shell::setLanguage("en");
}

INSTANTIATE_TEST_SUITE_P(
    Lang, HelpShown,
    ::testing::Values(
        PanelLine{"GermanTitle", "de", "x h", HelpScreen::main, "main.title", "Tasten des Hauptbildschirms"},
        PanelLine{"GermanMassesWithTheComma", "de", "x h", HelpScreen::main, "boxes.masses",
                  "25 ... 0,8  die Anfangsmassen in Sonnenmassen; braun: gewählt"},
        PanelLine{"GermanClosing", "de", "x h", HelpScreen::main, "close",
                  "Eine beliebige Taste schließt diese Hilfe."},
        PanelLine{"DutchTitle", "nl", "x h", HelpScreen::main, "main.title", "Toetsen van het hoofdscherm"},
        PanelLine{"DutchMassesWithTheComma", "nl", "x h", HelpScreen::main, "boxes.masses",
                  "25 ... 0,8  de beginmassa's, in zonsmassa's; bruin: gekozen"},
        PanelLine{"DutchClosing", "nl", "x h", HelpScreen::main, "close", "Elke toets sluit deze hulp."},
        PanelLine{"SpanishTitle", "es", "x h", HelpScreen::main, "main.title", "Teclas de la pantalla principal"},
        PanelLine{"SpanishMassesWithTheComma", "es", "x h", HelpScreen::main, "boxes.masses",
                  "25 ... 0,8  las masas iniciales, en masas solares; marrón: seleccionada"},
        PanelLine{"SpanishExplorerKeysAsTheKeyboardPrintsThem", "es", "x x h", HelpScreen::explorer,
                  "explorer.cursor2", "            Inicio, Fin el primer y el último punto de la traza"},
        PanelLine{"SpanishLabNudgeWithTheComma", "es", "x c ?", HelpScreen::lab, "lab.nudge",
                  "+ -         la cambian un poco: Edad por 10^0,02, (m-M)0 en 0,05 mag,"},
        PanelLine{"PortugueseTitle", "pt", "x h", HelpScreen::main, "main.title", "Teclas do ecrã principal"},
        PanelLine{"PortugueseDefineTitleWithAComma", "pt", "x h", HelpScreen::main, "define.title",
                  "Definir: os limites, frações da massa no centro, de 0 a 0,999"},
        PanelLine{"PortugueseExplorerArrowKeys", "pt", "x x r H", HelpScreen::explorer, "explorer.cursor",
                  "→, ←        a cruz um ponto para a frente ou para trás; 6, 4 dez pontos;"},
        PanelLine{"PortugueseZoomScreenTitle", "pt", "x x r <PgDn> z ?", HelpScreen::zoom, "zoom.title",
                  "Teclas do ecrã de zoom"},
        PanelLine{"PortugueseLabNudgeWithCommas", "pt", "x c ?", HelpScreen::lab, "lab.nudge",
                  "+ -         afinar: a Idade por um fator 10^0,02, (m-M)0 por 0,05 mag,"}),
    [](const ::testing::TestParamInfo<PanelLine>& info) { return std::string(info.param.name); });

// --help is for the command line and stays English in every language.
TEST(HelpLang, TheCommandLinesHelpStaysEnglish) {
  const HeadlessResult usage = runProgram({"--lang", "de", "--help"});
  EXPECT_NE(usage.out.find("Keys of the main screen\n"), std::string::npos);
  EXPECT_EQ(usage.out.find("Tasten des"), std::string::npos);
}

}  // namespace
