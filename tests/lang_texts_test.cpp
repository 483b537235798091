// The program's languages: UTF-8 text drawn a glyph a character, the message
// tables checked at build time, choosing the language, every translated text
// fitting its box on the real screens, and keys that mean the same in every language.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/language.h"
#include "diagram/diagram.h"
#include "grid/grid.h"
#include "harness.h"
#include "kit/screen_kit.h"
#include "platform/platform.h"

namespace {

using platform::brown;
using platform::lightGrey;
using platform::white;
constexpr char32_t bad = 0xFFFFFFFF;  // a byte that is not UTF-8

// --- Drawing UTF-8 ---

struct DecodeCase {
  const char* name;
  std::string text;
  std::vector<char32_t> characters;
};

class TextDecoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(TextDecoding, GivesOneCellACharacterAndOneABadByte) {
  const DecodeCase& c = GetParam();
  EXPECT_EQ(platform::textCharacters(c.text), c.characters);
  EXPECT_EQ(platform::textCells(c.text), static_cast<int>(c.characters.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Lang, TextDecoding,
    ::testing::Values(
        DecodeCase{"Ascii", "Run", {'R', 'u', 'n'}},
        DecodeCase{"TwoByteLetters", "Gr\xC3\xB6\xC3\x9F" "e", {'G', 'r', 0xF6, 0xDF, 'e'}},
        DecodeCase{"ThreeAndFourBytes", "\xE2\x82\xAC\xF0\x9F\x98\x80", {0x20AC, 0x1F600}},
        // An old star file in a one-byte code page: every byte keeps its own cell.
        DecodeCase{"Latin1Bytes", "M\xE9rope", {'M', bad, 'r', 'o', 'p', 'e'}},
        DecodeCase{"CutSequenceKeepsWhatFollows", "\xE2\x82" "A", {bad, bad, 'A'}},
        DecodeCase{"CutAtTheEnd", "A\xC3", {'A', bad}},
        DecodeCase{"StrayContinuation", "\x80" "A", {bad, 'A'}},
        DecodeCase{"OverlongSlash", "\xC0\xAF", {bad, bad}},
        DecodeCase{"OverlongThreeBytes", "\xE0\x80\xAF", {bad, bad, bad}},
        DecodeCase{"Surrogate", "\xED\xA0\x80", {bad, bad, bad}},
        DecodeCase{"PastTheLastCode", "\xF4\x90\x80\x80", {bad, bad, bad, bad}}),
    [](const auto& info) { return std::string(info.param.name); });

// The set pixels of a code point's glyph.
int glyphPixels(char32_t code) {
  int n = 0;
  for (int row = 0; row < 8; ++row) n += std::popcount(static_cast<unsigned>(platform::glyphRowOf(code, row)));
  return n;
}

TEST(Lang, LettersBeyondAsciiDrawTheirOwnGlyphAndUnknownOnesAnEmptyCell) {
  platform::resetGraphics();
  // a-umlaut is not a: the glyph comes from the font's Unicode table.
  EXPECT_TRUE(platform::hasGlyph(0xE4));
  EXPECT_NE(glyphPixels(0xE4), glyphPixels('a'));
  platform::setColor(white);
  platform::outTextXY(0, 0, "\xC3\xA4\xF0\x9F\x98\x80" "B");  // a-umlaut, a face the font lacks, B
  const std::vector<std::uint8_t> s = platform::copyFramebuffer();
  EXPECT_EQ(countColour(s, 0, 0, 7, 7, white), glyphPixels(0xE4));
  EXPECT_EQ(countColour(s, 8, 0, 15, 7, white), 0);
  EXPECT_TRUE(hasText(s, 16, 0, "B", white));
  EXPECT_EQ(countColour(s, 0, 0, 639, 479, white), glyphPixels(0xE4) + glyphPixels('B'));
}

TEST(Lang, TheFontHoldsEveryLatin1Letter) {
  for (char32_t code = 0xC0; code <= 0xFF; ++code) {
    if (code == 0xD7 || code == 0xF7) continue;  // the multiplication and division signs
    EXPECT_TRUE(platform::hasGlyph(code)) << std::hex << static_cast<unsigned>(code);
    EXPECT_GT(glyphPixels(code), 0) << std::hex << static_cast<unsigned>(code);
  }
  EXPECT_FALSE(platform::hasGlyph(0x416));  // a Cyrillic letter the table does not take
}

// Star-file labels are bytes from outside: a label in UTF-8 shows its letters, one
// in a one-byte code page keeps a blank cell for each byte beyond ASCII, as before.
TEST(Lang, StarLabelsInUtf8ShowTheirLettersAndOldOnesKeepTheirBlankCells) {
  TempFolder dir;
  dir.write("stars.dat", "M\xC3\xA9rope 4.0 3.0 6 4 15\nM\xE9rope  3.8 2.0 6 4 15\n");
  const HeadlessResult r = runHeadless("xs", {"--data-dir", dir.path()});
  const diagram::ScreenPoint utf8 = diagram::mapToScreen(4.0, 3.0), latin1 = diagram::mapToScreen(3.8, 2.0);
  EXPECT_TRUE(hasText(r.screen, utf8.x + 6, utf8.y - 4, "M", white));
  EXPECT_EQ(countColour(r.screen, utf8.x + 14, utf8.y - 4, utf8.x + 21, utf8.y + 3, white), glyphPixels(0xE9));
  EXPECT_TRUE(hasText(r.screen, utf8.x + 22, utf8.y - 4, "rope", white));
  EXPECT_TRUE(hasText(r.screen, latin1.x + 6, latin1.y - 4, "M", white));
  EXPECT_EQ(countColour(r.screen, latin1.x + 14, latin1.y - 4, latin1.x + 21, latin1.y + 3, white), 0);
  EXPECT_TRUE(hasText(r.screen, latin1.x + 22, latin1.y - 4, "rope", white));
}

// --- The build steps ---

TEST(FontConversion, TakesTheCodesBeyondAsciiInRisingOrderAndNamesOneTheFontLacks) {
  TempFolder folder;
  const std::string font = "PSF_GZ=/usr/share/consolefonts/Lat15-VGA8.psf.gz";
  const ScriptRun good = runScript("psf2inc.cmake", {font, "OUT=" + (folder / "a.inc"), "WORK=" + (folder / "w"),
                                                     "EXTRA_CODES=8364,160-161", "EXTRA_OUT=" + (folder / "x.inc")},
                                   folder);
  ASSERT_EQ(good.exitCode, 0) << good.output;
  const std::string extra = readAll(folder / "x.inc");
  const std::size_t a0 = extra.find("{160, {"), a1 = extra.find("{161, {"), euro = extra.find("{8364, {");
  ASSERT_NE(euro, std::string::npos) << extra;
  EXPECT_LT(a0, a1);
  EXPECT_LT(a1, euro);
  EXPECT_NE(extra.find("// U+20AC"), std::string::npos);

  const ScriptRun missing = runScript("psf2inc.cmake", {font, "OUT=" + (folder / "b.inc"), "WORK=" + (folder / "w"),
                                                        "EXTRA_CODES=233,1046", "EXTRA_OUT=" + (folder / "y.inc")},
                                      folder);
  EXPECT_NE(missing.exitCode, 0);
  EXPECT_NE(missing.output.find("no glyph for U+0416"), std::string::npos) << missing.output;
  EXPECT_FALSE(std::ifstream(folder / "b.inc").good());
}

struct TableCase {
  const char* name;
  std::string english;
  std::string german;
  std::string message;  // "" when the tables compile
};

class MessageTables : public ::testing::TestWithParam<TableCase> {};

// The good English table of the cases.
const std::string english = "# a comment\nlanguage.name\tEnglish\n\nmenu.run\tRun\nmenu.quote\tSay \"hi\" \\ bye\n";

TEST_P(MessageTables, CompileOrStopTheBuildNamingFileAndLine) {
  const TableCase& c = GetParam();
  TempFolder folder;
  std::filesystem::create_directory(folder / "lang");
  folder.write("lang/en.tsv", c.english);
  folder.write("lang/de.tsv", c.german);
  const ScriptRun run = runScript("lang2inc.cmake",
                                  {"LANG_DIR=" + (folder / "lang"), "FONT_CODES=160-255,8364",
                                   "OUT_KEYS=" + (folder / "keys.inc"), "OUT_TEXTS=" + (folder / "texts.inc")},
                                  folder);
  if (!c.message.empty()) {
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.unwrapped().find(c.message), std::string::npos) << run.output;
    return;
  }
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(readAll(folder / "keys.inc").find("language_name,"), readAll(folder / "keys.inc").find("\n") + 1);
  const std::string texts = readAll(folder / "texts.inc");
  // Keys in the English order, the quote and backslash escaped, bytes beyond ASCII in octal.
  EXPECT_NE(texts.find("\"Say \\\"hi\\\" \\\\ bye\""), std::string::npos) << texts;
  EXPECT_NE(texts.find("\"Los \\342\\202\\254 \\303\\274\",  // menu.run"), std::string::npos) << texts;
  EXPECT_LT(texts.find("\"Deutsch\""), texts.find("\"Los"));
  EXPECT_NE(texts.find("{\"de\", texts_de}"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Lang, MessageTables,
    ::testing::Values(
        TableCase{"GoodTablesInAnotherOrder", english,
                  "menu.quote\tSag \"hi\" \\ bye\r\nmenu.run\tLos \xE2\x82\xAC \xC3\xBC\r\nlanguage.name\tDeutsch", ""},
        TableCase{"AKeyEnglishHasIsMissing", english, "language.name\tDeutsch\nmenu.run\tLos\n",
                  "lang/de.tsv lacks the key menu.quote (lang/en.tsv:5)"},
        TableCase{"AKeyEnglishLacks", english,
                  "language.name\tDeutsch\nmenu.run\tLos\nmenu.quote\tx\nmenu.rum\tRum\n",
                  "lang/de.tsv:4: the key menu.rum is unknown"},
        TableCase{"ALetterTheFontLacks", english, "language.name\tDeutsch\nmenu.run\t\xCE\xA9\nmenu.quote\tx\n",
                  "lang/de.tsv:2: the font has no glyph for U+03A9"},
        TableCase{"ABrokenByte", english, "language.name\tDeutsch\nmenu.run\tL\xF6s\nmenu.quote\tx\n",
                  "lang/de.tsv:2: byte 0x"},
        TableCase{"AControlCharacter", english, "language.name\tDeutsch\nmenu.run\tLos\tR\nmenu.quote\tx\n",
                  "lang/de.tsv:2: the text holds a control character (U+0009)"},
        TableCase{"ALineWithoutATab", english, "language.name\tDeutsch\nmenu.run Los\nmenu.quote\tx\n",
                  "lang/de.tsv:2: a line is a key, a tab and the text"},
        TableCase{"AKeyTwice", english + "menu.run\tRun again\n", "language.name\tDeutsch\n",
                  "lang/en.tsv:6: the key menu.run comes twice (first on line 4)"},
        TableCase{"AMalformedKey", "Menu.Run\tRun\n", "", "lang/en.tsv:1: 'Menu.Run' is no key"},
        // The places for values: the same ones, in any order; none lost, none added.
        TableCase{"PlacesForValuesInAnotherOrder", english + "a.b\tFrom %1 to %2, 100%\n",
                  "menu.quote\tSag \"hi\" \\ bye\nmenu.run\tLos \xE2\x82\xAC \xC3\xBC\nlanguage.name\tDeutsch\n"
                  "a.b\tBis %2 ab %1 %\n",
                  ""},
        TableCase{"APlaceForAValueLost", "a.b\tUp to %1\n", "a.b\tBis\n",
                  "lang/de.tsv:1: the text of a.b must hold the same places for values as lang/en.tsv:1: %1"},
        TableCase{"APlaceForAValueAdded", "a.b\tUp to\n", "a.b\tBis %1\n",
                  "lang/de.tsv:1: the text of a.b must hold the same places for values as lang/en.tsv:1: no value"}),
    [](const auto& info) { return std::string(info.param.name); });

// A value goes where its text's %1 stands, in every language, and is never read
// again as a place of its own.
TEST(Lang, AValueTakesThePlaceItsTextGivesIt) {
  using shell::TextKey;
  EXPECT_EQ(shell::textWith(TextKey::isochrone_starsUpTo, "2.9"), "Stars up to 2.9");
  EXPECT_EQ(shell::textWith(TextKey::isochrone_starsUpTo, "%1"), "Stars up to %1");
  ASSERT_TRUE(shell::setLanguage("de"));
  EXPECT_EQ(shell::textWith(TextKey::isochrone_starsUpTo, "2.9"), "Sterne bis 2.9");
  shell::setLanguage("en");
}

// The young isochrone's note is drawn from the tables: in German its lines are
// German (a merge once brought back the English text, which the fit test above,
// which only asks that text stay in its place, let pass).
TEST(Lang, TheYoungIsochronesNoteSpeaksTheLanguageShown) {
  const HeadlessResult r = runHeadless("x r <wait:300> <Esc> n i", {"--lang", "de"});
  EXPECT_TRUE(hasText(r.screen, 340, 310, "Sterne bis 2.9", platform::lightMagenta));
  EXPECT_TRUE(hasText(r.screen, 340, 340, "zur Hauptreihe", platform::lightMagenta));
}

// --- Choosing the language ---

struct ChoiceCase {
  const char* name;
  app::LanguageSources sources;
  std::string code;
  bool warns;
};

class LanguageChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(LanguageChoice, TakesTheFirstSourceThatNamesALanguageOfTheProgram) {
  const ChoiceCase& c = GetParam();
  constexpr std::string_view available[] = {"en", "de"};
  const app::LanguageChoice choice = app::chooseLanguage(c.sources, available);
  EXPECT_EQ(choice.code, c.code);
  EXPECT_EQ(!choice.warning.empty(), c.warns) << choice.warning;
}

INSTANTIATE_TEST_SUITE_P(
    Lang, LanguageChoice,
    ::testing::Values(
        ChoiceCase{"NothingSetIsEnglish", {}, "en", false},
        ChoiceCase{"OptionBeatsEverything", {"de", "en", "en_GB.UTF-8", {}, {}}, "de", false},
        ChoiceCase{"HrevolveLangBeatsTheLocale", {{}, "DE", {}, {}, "en_US.UTF-8"}, "de", false},
        ChoiceCase{"UnknownHrevolveLangWarnsAndFallsToTheLocale", {{}, "fr", {}, {}, "de_AT.UTF-8"}, "de", true},
        ChoiceCase{"LcAllBeatsLang", {{}, {}, "en_GB.UTF-8", {}, "de_DE.UTF-8"}, "en", false},
        ChoiceCase{"LcMessagesBeatsLang", {{}, {}, {}, "de_CH.UTF-8", "en_US.UTF-8"}, "de", false},
        // The first locale variable set decides, as in gettext, even when it has no table.
        ChoiceCase{"AnUnknownLocaleIsEnglish", {{}, {}, "fr_FR.UTF-8", {}, "de_DE.UTF-8"}, "en", false},
        ChoiceCase{"ThePosixLocaleIsEnglish", {{}, {}, "C", {}, "de_DE.UTF-8"}, "en", false},
        ChoiceCase{"ALocaleWithAModifier", {{}, {}, {}, {}, "de@euro"}, "de", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Lang, LanguageCodesFromNamesAndLocales) {
  EXPECT_EQ(app::languageCode("de-AT"), "de");
  EXPECT_EQ(app::languageCode("De_DE.UTF-8"), "de");
  EXPECT_EQ(app::languageCode("C.UTF-8"), std::nullopt);
  EXPECT_EQ(app::languageCode("POSIX"), std::nullopt);
  EXPECT_EQ(app::languageCode("d3"), std::nullopt);
  EXPECT_EQ(app::languageCode(""), std::nullopt);
}

TEST(Lang, LangOptionRefusesALanguageThatIsNotThereNamingTheOnesThatAre) {
  const HeadlessResult r = runHeadless("x", {"--lang", "xx"});
  EXPECT_EQ(r.exitCode, 2);
  // Every language compiled in, in the tables' order, so a new table needs no edit here.
  std::string known;
  for (std::string_view code : shell::languageCodes()) known += std::string(code) + ", ";
  EXPECT_NE(r.err.find("--lang knows " + known + "not \"xx\""), std::string::npos) << r.err;
  EXPECT_EQ(runHeadless("x", {"--lang=de_DE.UTF-8"}).exitCode, 0);
  EXPECT_EQ(shell::currentLanguage(), "de");
  EXPECT_EQ(runHeadless("x").exitCode, 0);
  EXPECT_EQ(shell::currentLanguage(), "en");
}

// --- Every text of every language fits ---

// Every text of every language is drawn with glyphs of the font, and the answer
// letters are single letters that y and n do not already mean the other way.
TEST(Lang, EveryTextOfEveryLanguageHasAGlyphForEachCharacter) {
  for (std::string_view code : shell::languageCodes()) {
    ASSERT_TRUE(shell::setLanguage(code));
    for (int k = 0; k < static_cast<int>(shell::TextKey::keyCount); ++k) {
      const std::string_view t = shell::text(static_cast<shell::TextKey>(k));
      for (char32_t c : platform::textCharacters(t)) {
        EXPECT_TRUE(platform::hasGlyph(c)) << code << " key " << k << ": \"" << t << "\"";
      }
    }
    const std::string_view yes = shell::text(shell::TextKey::answer_yes), no = shell::text(shell::TextKey::answer_no);
    EXPECT_TRUE(yes.size() == 1 && yes[0] >= 'a' && yes[0] <= 'z' && yes != "n") << code;
    EXPECT_TRUE(no.size() == 1 && no[0] >= 'a' && no[0] <= 'z' && no != "y") << code;
  }
  shell::setLanguage("en");
}

// Every name the grid gives, that a screen may show, has its text in the tables: in
// German each comes out translated, in English as the grid writes it (so a name
// changed in the grid but not in lang/en.tsv shows up here). The files keep the
// grid's names: the phase column of --print-grid stays English in German.
TEST(Lang, EveryPhaseStageAndRemnantNameIsTranslatedOnScreenAndKeptInFiles) {
  std::vector<std::string> names;
  for (int p = 0; p <= static_cast<int>(grid::Phase::coreCarbonBurning); ++p) {
    names.emplace_back(grid::phaseName(static_cast<grid::Phase>(p)));
  }
  for (MassIndex m = 1; m <= massCount; ++m) {
    names.emplace_back(grid::remnantName(grid::remnantOf(m)));
    const grid::StagesAfterLastPoint next = grid::stagesAfterLastPoint(m);
    for (int k = 0; k < next.count; ++k) names.emplace_back(next.stages[k]);
  }
  for (const std::string& name : names) {
    ASSERT_TRUE(shell::setLanguage("de"));
    EXPECT_NE(diagram::shownGridName(name), name);
    shell::setLanguage("en");
    EXPECT_EQ(diagram::shownGridName(name), name);
  }
  EXPECT_EQ(diagram::shownGridName("no such phase"), "no such phase");
  const HeadlessResult printed = runHeadless("", {"--lang", "de", "--print-grid"});
  EXPECT_NE(printed.out.find("\tmain sequence\n"), std::string::npos);
  EXPECT_EQ(printed.out.find("Hauptreihe"), std::string::npos);
}

// The main menu's boxes (items 18..32 but 26): top-left corners of their 80 x 30 outlines.
struct BoxCorner {
  int x, y;
};
constexpr BoxCorner menuBoxes[] = {{70, 20},  {160, 20},  {70, 60},  {160, 60},  {70, 176},
                                   {70, 358}, {160, 358}, {70, 100}, {70, 398},  {160, 176},
                                   {70, 216}, {160, 216}, {70, 256}, {160, 256}};

// True when (x, y) is where a box's texts may change: inside its outline, or on the
// strip of its top edge where the label's gap is cut (not the corners).
bool inBoxTextArea(int x, int y) {
  for (const BoxCorner& b : menuBoxes) {
    const bool across = x > b.x && x < b.x + 80;
    if (across && ((y > b.y && y < b.y + 30) || (y >= b.y - 5 && y <= b.y + 5))) return true;
  }
  return false;
}

// The places of the main screen's numbers, whose decimal sign is the language's: the
// mass boxes' labels, the diagram's axis labels, the age shown and the labels of the
// masses with decimals at their tracks' starts.
bool inNumberPlace(int x, int y) {
  const diagram::ScreenPoint top = diagram::mapToScreen(4.8, 7.0), bottom = diagram::mapToScreen(3.45, -1.0);
  const BoxCorner corners[][2] = {{{top.x - 38, top.y - 4}, {top.x - 7, bottom.y + 3}},
                                  {{top.x - 11, bottom.y + 14}, {bottom.x + 21, bottom.y + 21}},
                                  {{375, 387}, {443, 394}},
                                  {{340, 357}, {bottom.x - 1, 364}},
                                  {{447, 290}, {470, 297}},
                                  {{475, 324}, {498, 331}},
                                  {{488, 336}, {511, 343}},
                                  {{490, 354}, {521, 361}},
                                  {{517, 390}, {540, 397}},
                                  {{527, 404}, {550, 411}}};
  for (const auto& c : corners) {
    if (x >= c[0].x && x <= c[1].x && y >= c[0].y && y <= c[1].y) return true;
  }
  for (MassIndex m = 1; m <= massCount; ++m) {
    const int boxX = 15, boxY = 26 * m - 6;
    if (x > boxX && x < boxX + shell::massBoxWidth && y > boxY && y < boxY + shell::massBoxHeight) return true;
  }
  return false;
}

class Translation : public ::testing::TestWithParam<std::string> {};

TEST_P(Translation, MainMenuTextsStayInsideTheirBoxes) {
  const HeadlessResult english = runHeadless("x<Down>");
  const HeadlessResult shown = runHeadless("x<Down>", {"--lang", GetParam()});
  int outside = 0;
  for (int y = 0; y < platform::screenHeight; ++y) {
    for (int x = 0; x < platform::screenWidth; ++x) {
      const bool changed = english.screen[y * 640 + x] != shown.screen[y * 640 + x];
      if (changed && !inBoxTextArea(x, y) && !inNumberPlace(x, y)) {
        if (outside++ == 0) ADD_FAILURE() << "pixel (" << x << ", " << y << ") changed outside the boxes' texts";
      }
    }
  }
  EXPECT_EQ(outside, 0);
  // Each box's left, right and bottom sides are whole, and its top edge is cut once, evenly.
  for (const BoxCorner& b : menuBoxes) {
    const int colour = shown.pixel(b.x, b.y + 30);  // white, or brown for the highlighted box
    EXPECT_EQ(countColour(shown.screen, b.x, b.y + 6, b.x, b.y + 30, colour), 25) << b.x << "," << b.y;
    EXPECT_EQ(countColour(shown.screen, b.x + 80, b.y + 6, b.x + 80, b.y + 30, colour), 25);
    EXPECT_EQ(countColour(shown.screen, b.x, b.y + 30, b.x + 80, b.y + 30, colour), 81);
    int left = 0, right = 0;
    while (left < 40 && shown.pixel(b.x + left, b.y) == colour) ++left;
    while (right < 40 && shown.pixel(b.x + 80 - right, b.y) == colour) ++right;
    EXPECT_EQ(left, right) << b.x << "," << b.y;
    EXPECT_GE(left, 2);
  }
}

TEST_P(Translation, TitleLinesStayOnTheScreenAndApart) {
  const HeadlessResult r = runHeadless("", {"--lang", GetParam()});
  // Ink of each text row: light blue lines, and the white prompt beside the last one.
  for (int y : {100, 114, 128, 142, 156, 300, 315, 330, 345, 365}) {
    EXPECT_EQ(countColour(r.screen, 0, y, 7, y + 7, platform::lightBlue), 0) << y;
    EXPECT_EQ(countColour(r.screen, 632, y, 639, y + 7, platform::lightBlue), 0) << y;
  }
  EXPECT_EQ(countColour(r.screen, 632, 365, 639, 372, white), 0);
  int lastBlue = 0, firstWhite = 640;
  for (int x = 0; x < 640; ++x) {
    for (int y = 365; y < 373; ++y) {
      if (r.pixel(x, y) == platform::lightBlue) lastBlue = x;
      if (r.pixel(x, y) == white) firstWhite = std::min(firstWhite, x);
    }
  }
  EXPECT_LT(lastBlue + 8, firstWhite);
  // The volume number in dark blue: two digits' worth of ink in line 3.
  EXPECT_GT(countColour(r.screen, 0, 128, 639, 135, platform::blue), 10);
}

// A message box as the keys open it: after `keys`, `open` shows it.
struct MessageCase {
  const char* name;
  std::string keys;
  std::string open;
  int top;
  bool withBadFile = false;
};

const std::vector<MessageCase> messageCases = {
    {"ZeroStep", "x<Up><Up><Up><Up>0", "r", 40},
    {"EndBeforeStart", "x<Up><Up><Up><Up><Up>30000", "r", 40},
    {"OutOfGrid", "x<Up><Up><Up><Up><Up>25020", "r<wait:100000>", 40},
    {"NoDataFile", "x", "f", 40},
    {"BadDataFormat", "x", "s", 40, true},
    {"Break", "x", "r<Esc>", 40},
    {"Quit", "x", "q", 40},
    {"QuitOnTheZoomScreen", "xxr<PgDn>", "q", 60},
};

TEST_P(Translation, MessageBoxesHoldTheirTextAndStandOnTheScreen) {
  for (const MessageCase& c : messageCases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    if (c.withBadFile) dir.write("bad.dat", "Broken 3.7 abc 6 4 14\n");
    const HeadlessResult r = runHeadless(c.keys + "<shot:before.png>" + c.open + "<shot:box.png>",
                                         {"--lang", GetParam(), "--data-dir", dir.path()});
    const std::vector<std::uint8_t>& before = r.shots.at("before.png");
    const std::vector<std::uint8_t>& box = r.shots.at("box.png");
    // The panel's place from its shadow, 3 pixels right of and below it: the dark
    // grey of the row under the panel runs from its left side + 3 to its right + 3.
    int left = -1, right = -1;
    for (int x = 0; x < 640; ++x) {
      if (box[(c.top + 27) * 640 + x] == platform::darkGrey && before[(c.top + 27) * 640 + x] != platform::darkGrey) {
        if (left < 0) left = x - 3;
        right = x - 3;
      }
    }
    ASSERT_GE(left, 0) << "no panel";
    EXPECT_GT(left, 0);
    EXPECT_LT(right + 3, 639);  // the shadow too is on the screen
    // The outline is whole, so no text crosses it.
    EXPECT_EQ(countColour(box, left, c.top, right, c.top, white), right - left + 1);
    EXPECT_EQ(countColour(box, left, c.top + 25, right, c.top + 25, white), right - left + 1);
    EXPECT_EQ(countColour(box, left, c.top, left, c.top + 25, white), 26);
    EXPECT_EQ(countColour(box, right, c.top, right, c.top + 25, white), 26);
    // The text is inside, with at least its left margin of 10 and 3 pixels on the right.
    const int ink = countColour(box, left + 10, c.top + 1, right - 3, c.top + 24, brown);
    EXPECT_GT(ink, 0);
    EXPECT_EQ(countColour(box, left + 1, c.top + 1, right - 1, c.top + 24, brown), ink);
  }
}

TEST_P(Translation, PleaseWaitHoldsItsText) {
  platform::resetGraphics();  // a black screen: the panel's outline is the only white
  ASSERT_TRUE(shell::setLanguage(GetParam()));
  shell::PanelSave save = shell::showPleaseWait();
  const std::vector<std::uint8_t> s = platform::copyFramebuffer();
  const std::string_view t = shell::text(shell::TextKey::message_pleaseWait);
  int left = 640, right = -1;
  for (int x = 0; x < 640; ++x) {
    if (s[40 * 640 + x] == white) left = std::min(left, x), right = x;
  }
  ASSERT_GE(right, 0);
  EXPECT_LT(right + 3, 639);
  int glyphs = 0;
  for (char32_t c : platform::textCharacters(t)) glyphs += glyphPixels(c);
  EXPECT_EQ(countColour(s, left + 10, 41, right - 3, 64, brown), glyphs) << t;
  EXPECT_EQ(countColour(s, 0, 0, 639, 479, brown), glyphs) << t;
  shell::hidePleaseWait(save);
  shell::setLanguage("en");
}

// Where a screen's texts may be drawn: each text's place, inclusive corners, up to
// the borders, lines and neighbours it must not touch.
struct TextPlace {
  int x1, y1, x2, y2;
};

// A screen as the keys leave it, the places of the texts it draws beyond the main
// menu's boxes, and the boxes whose outlines the texts must leave whole.
struct ScreenFitCase {
  const char* name;
  std::string keys;
  std::vector<TextPlace> places;
  std::vector<BoxCorner> boxes;  // 80 x 30 boxes; a label may cut the top edge evenly
  bool mainMenu;                 // the main menu's boxes are on the screen too
};

// The diagram's texts: the axis titles beside the frame (at most 7 characters), the
// phase legend up to the frame's right edge, the composition line, and the run's
// age label (up to just left of the age) and unit (2 characters).
std::vector<TextPlace> diagramPlaces() {
  const diagram::ScreenPoint top = diagram::mapToScreen(4.8, 7.0), bottom = diagram::mapToScreen(3.45, -1.0);
  const int tTitle = diagram::mapToScreen(3.6, -1.0).x + 14;  // the middle of "log(T)"
  return {{tTitle - 28, bottom.y + 33, tTitle + 27, bottom.y + 40},
          {top.x - 12 - 56, top.y, top.x - 13, top.y + 7},
          {380, 34, bottom.x - 1, 41},
          {380, 47, bottom.x - 1, 54},
          {380, 60, bottom.x - 1, 67},
          {340, 357, bottom.x - 1, 364},
          {top.x + 1, 387, 372, 394},
          {444, 387, 459, 394}};
}

// The insides of 80 x 30 boxes, where their inside labels and values go.
std::vector<TextPlace> insidesOf(const std::vector<BoxCorner>& boxes) {
  std::vector<TextPlace> insides;
  for (const BoxCorner& b : boxes) insides.push_back({b.x + 1, b.y + 1, b.x + 79, b.y + 29});
  return insides;
}

// The explorer's command boxes (Number, Stars, File, Run, Quit, Evolve, PgDn) and
// the zoom screen's row of five under its plot.
const std::vector<BoxCorner> explorerBoxes = {{70, 20},   {70, 216},  {160, 216}, {70, 358},
                                              {160, 358}, {70, 398},  {160, 398}};
const std::vector<BoxCorner> zoomBoxes = {{120, 426}, {223, 426}, {326, 426}, {429, 426}, {532, 426}};

const std::vector<ScreenFitCase> screenFitCases() {
  std::vector<TextPlace> run = diagramPlaces();
  std::vector<TextPlace> isochrone = run;
  // The young isochrone's note: four lines left of the light stars' main sequence.
  isochrone.push_back({340, 310, 499, 347});
  // The explorer draws the diagram's texts, its age's unit after the age's eight
  // characters, and its boxes' labels.
  std::vector<TextPlace> explorer = diagramPlaces();
  explorer.push_back({454, 387, 469, 394});
  for (const TextPlace& p : insidesOf(explorerBoxes)) explorer.push_back(p);
  // The zoom screen: its boxes, the page's title left of its number, the number
  // up to the plot's right edge, and the composition legend's names, each before
  // the next square.
  std::vector<TextPlace> zoom = insidesOf(zoomBoxes);
  zoom.push_back({120, 20, 531, 27});
  zoom.push_back({532, 20, 611, 27});
  for (int i = 0; i < 6; ++i) zoom.push_back({120 + 83 * i + 30, 388, 120 + 83 * i + 82, 395});
  // The zoom plot's axis numbers, with the language's decimal sign.
  zoom.push_back({82, 30, 121, 350});
  zoom.push_back({110, 361, 620, 368});
  std::vector<ScreenFitCase> cases = {
      {"Explorer", "x x", explorer, explorerBoxes, false},
      {"ExplorerSampled", "x x s r", explorer, explorerBoxes, false},
      {"ZoomScreenZoomed", "x x r <PgDn> z <PgDn> <PgDn>", zoom, zoomBoxes, false},
  };
  std::string pageKeys = "x x r";
  for (const char* page : {"ZoomPage1", "ZoomPage2", "ZoomPage3", "ZoomPage4", "ZoomPage5", "ZoomPage6"}) {
    pageKeys += " <PgDn>";
    cases.push_back({page, pageKeys, zoom, zoomBoxes, false});
  }
  std::vector<ScreenFitCase> others = {
      {"DefinitionScreen", "x d <Tab> 5",
       {{50, 30, 589, 37},     // the title, above the line at y 42 and no longer than it
        {58, 60, 311, 67},     // the hydrogen column's heading, clear of the helium column
        {320, 60, 589, 67},    // the helium column's heading
        {70, 162, 121, 169},   // "End" between its mark and the H/end box
        {332, 102, 383, 109},  // "Begin" before the dHe/beg box
        {332, 162, 383, 169},  // "End" before the He/end box
        {501, 256, 579, 284},  // inside Close
        {146, 162, 161, 169},  // the limits' "0." (with the language's decimal sign)
        {408, 102, 423, 109},
        {408, 162, 423, 169}},
       {{125, 150}, {387, 90}, {387, 150}, {500, 255}},
       false},
      {"RunPaused", "x r <wait:200> <Esc> n", run, {}, true},
      {"RunWithTheIsochrone", "x r <wait:300> <Esc> n i", isochrone, {}, true},
      {"EclipseProbe", "x r <wait:200> <Esc> n e <Right> <Right> <Enter>", run, {}, true},
  };
  cases.insert(cases.end(), others.begin(), others.end());
  return cases;
}

// True when (x, y) is inside one of the places, or on the strip of a box's top edge
// where a label cuts its gap.
bool inTextPlace(const ScreenFitCase& c, int x, int y) {
  if (c.mainMenu && inBoxTextArea(x, y)) return true;
  if (inNumberPlace(x, y)) return true;
  for (const TextPlace& p : c.places) {
    if (x >= p.x1 && x <= p.x2 && y >= p.y1 && y <= p.y2) return true;
  }
  for (const BoxCorner& b : c.boxes) {
    if (x > b.x && x < b.x + 80 && y >= b.y - 5 && y <= b.y + 5) return true;
  }
  return false;
}

TEST_P(Translation, ScreensKeepEveryTextInItsPlace) {
  for (const ScreenFitCase& c : screenFitCases()) {
    SCOPED_TRACE(c.name);
    const HeadlessResult english = runHeadless(c.keys);
    const HeadlessResult shown = runHeadless(c.keys, {"--lang", GetParam()});
    int outside = 0, changed = 0;
    for (int y = 0; y < platform::screenHeight; ++y) {
      for (int x = 0; x < platform::screenWidth; ++x) {
        if (english.screen[y * 640 + x] == shown.screen[y * 640 + x]) continue;
        ++changed;
        if (inTextPlace(c, x, y)) continue;
        if (outside++ == 0) ADD_FAILURE() << "pixel (" << x << ", " << y << ") changed outside the texts' places";
      }
    }
    EXPECT_EQ(outside, 0);
    EXPECT_GT(changed, 0) << "the screen shows no translated text";
    // Each box's sides and bottom are whole; its top edge is whole, or cut once, evenly.
    for (const BoxCorner& b : c.boxes) {
      const int colour = shown.pixel(b.x, b.y + 30);
      EXPECT_EQ(countColour(shown.screen, b.x, b.y, b.x, b.y + 30, colour) +
                    countColour(shown.screen, b.x + 80, b.y, b.x + 80, b.y + 30, colour),
                62)
          << b.x << "," << b.y;
      EXPECT_EQ(countColour(shown.screen, b.x, b.y + 30, b.x + 80, b.y + 30, colour), 81) << b.x << "," << b.y;
      int left = 0, right = 0;
      while (left < 41 && shown.pixel(b.x + left, b.y) == colour) ++left;
      while (right < 41 && shown.pixel(b.x + 80 - right, b.y) == colour) ++right;
      // A label as long as its English one keeps the English cut, which may be off
      // centre by a pixel (Number's is 15 and 14).
      int englishLeft = 0, englishRight = 0;
      while (englishLeft < 41 && english.pixel(b.x + englishLeft, b.y) == colour) ++englishLeft;
      while (englishRight < 41 && english.pixel(b.x + 80 - englishRight, b.y) == colour) ++englishRight;
      EXPECT_TRUE(left == right || (left == englishLeft && right == englishRight))
          << b.x << "," << b.y << ": cut " << left << " and " << right;
      EXPECT_GE(left, 2) << b.x << "," << b.y;
    }
  }
}

// The star's numbers panel at a track's last model (its longest form, with the
// stages after it) or its first, on the explorer or the zoom screen.
struct PanelCase {
  std::string keys;             // up to the moment before I opens the panel
  std::vector<TextPlace> rooms; // the panel and its shadow stand inside one of these
};

// The explorer's panel keeps to the menu's gap between Number and Stars, or to the
// diagram's frame; the zoom screen's to the plot, above the boxes.
const std::vector<TextPlace> explorerPanelRooms = {{64, 54, 268, 206}, {312, 21, 610, 418}};
const std::vector<TextPlace> zoomPanelRooms = {{120, 30, 615, 345}};

std::vector<PanelCase> panelCases() {
  std::vector<PanelCase> cases = {
      {"x x r", explorerPanelRooms},
      {"x x r <PgDn> <End>", zoomPanelRooms},
  };
  // Every mass at its last model: from Run, Left reaches the mass 1.5 box, Up the
  // heavier ones and Down, round the column, the lighter ones.
  for (int up = 0; up < 17; ++up) {
    std::string keys = "x x <Left>";
    for (int k = 0; k < up; ++k) keys += " <Up>";
    cases.push_back({keys + " <Enter> r <End>", explorerPanelRooms});
  }
  return cases;
}

TEST_P(Translation, TheStarsNumbersPanelHoldsItsLinesAndKeepsToItsRoom) {
  for (const PanelCase& c : panelCases()) {
    SCOPED_TRACE(c.keys);
    const HeadlessResult r =
        runHeadless(c.keys + " <shot:before.png> i <shot:panel.png>", {"--lang", GetParam()});
    const std::vector<std::uint8_t>& before = r.shots.at("before.png");
    const std::vector<std::uint8_t>& panel = r.shots.at("panel.png");
    // What the panel changed, its shadow included, and where its brown lines are.
    TextPlace changed{640, 480, -1, -1}, ink{640, 480, -1, -1};
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        if (before[y * 640 + x] == panel[y * 640 + x]) continue;
        changed = {std::min(changed.x1, x), std::min(changed.y1, y), std::max(changed.x2, x), std::max(changed.y2, y)};
        if (panel[y * 640 + x] != brown) continue;
        ink = {std::min(ink.x1, x), std::min(ink.y1, y), std::max(ink.x2, x), std::max(ink.y2, y)};
      }
    }
    ASSERT_GE(ink.x2, 0) << "no panel";
    bool inRoom = false;
    for (const TextPlace& room : c.rooms) {
      inRoom = inRoom || (changed.x1 >= room.x1 && changed.y1 >= room.y1 && changed.x2 <= room.x2 &&
                          changed.y2 <= room.y2);
    }
    EXPECT_TRUE(inRoom) << "panel " << changed.x1 << "," << changed.y1 << " to " << changed.x2 << "," << changed.y2;
    // The lines keep the panel's margin of 8 on every side (the shadow is 3 more).
    EXPECT_GE(ink.x1, changed.x1 + 8);
    EXPECT_GE(ink.y1, changed.y1 + 8);
    EXPECT_LE(ink.x2, changed.x2 - 3 - 8);
    EXPECT_LE(ink.y2, changed.y2 - 3 - 4);
  }
}

// Every language compiled in but English, the reference the others are held against,
// so a new table is fit-tested without an edit here.
std::vector<std::string> translations() {
  std::vector<std::string> codes;
  for (std::string_view code : shell::languageCodes())
    if (code != "en") codes.emplace_back(code);
  return codes;
}

INSTANTIATE_TEST_SUITE_P(Lang, Translation, ::testing::ValuesIn(translations()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// --- Keys keep their meaning ---

// The state dump a key script leaves in a language, on a data folder with one star file.
std::string dumpOf(const std::string& keys, const std::string& language, const TempFolder& dir) {
  TempFolder out;
  const HeadlessResult r =
      runHeadless(keys, {"--lang", language, "--data-dir", dir.path(), "--dump-state", out / "dump.json"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  return readAll(out / "dump.json");
}

struct KeyScriptCase {
  const char* name;
  std::string keys;
};

class KeyScript : public ::testing::TestWithParam<KeyScriptCase> {};

TEST_P(KeyScript, LeavesTheSameStateInEveryLanguage) {
  TempFolder dir;
  dir.write("stars.dat", "Sun     3.761 0.000 6 4 14\n");
  const std::string english = dumpOf(GetParam().keys, "en", dir);
  ASSERT_FALSE(english.empty());
  for (const std::string& code : testedLanguages()) {
    EXPECT_EQ(dumpOf(GetParam().keys, std::string(code), dir), english) << code;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lang, KeyScript,
    ::testing::Values(
        // The hot letters, the fields, a run paused and broken off, the isochrone, the
        // eclipse probe, the explorer and its pages, and quits answered no.
        KeyScriptCase{"MainMenuExplorerAndQuits",
                      "x a t p t <Down> 10 <Up><Up><Up><Up> 20 s f s r <wait:40> <Esc> n r <wait:20> <Esc> y "
                      "i e <Right> <Enter> e x <Down> <Enter> r <PgDn> <PgDn> q n m v q n"},
        // The definition screen: every limit typed and cut by Backspace, a click on
        // a box, Close; then a run in the new phases with the isochrone, the probe
        // placed and moved, given up with Escape and placed again.
        KeyScriptCase{"DefinitionRunIsochroneAndProbe",
                      "x d <Tab> 5 <Tab> 01 <Backspace> 2 <Tab> 003 <Left> <Up> 7 <click:420,165> 1 <Tab> <Enter> "
                      "p p r <wait:300> <Esc> n i <wait:10> <Esc> y i e <Left> <Up> <Up> <Enter> e e <Down> <Esc> "
                      "e <Right> <Enter> r <wait:50> <Esc> y"},
        // The explorer: its hot letters and arrows, the star's numbers panel, the
        // zoom screen's pages both ways, Zoom, the age cursor, Main and back.
        KeyScriptCase{"ExplorerAndZoomScreen",
                      "x x n n s s <Up> <Enter> r i <Right> <Right> i <Down> <Down> <Enter> <PgDn> 6 6 <Left> z "
                      "<PgDn> <PgDn> <PgUp> i z <End> m <PgDn> <Home> <PgDn> <PgDn> <PgDn> <PgDn> q n m v"},
        // The cluster lab's settings typed with the point and with the comma, a
        // comma cut by Backspace, and the lab's fit carried over to the diagram.
        KeyScriptCase{"LabTypedWithPointAndComma",
                      "x c <Left><Up> 62,5 <Down> 5, <Backspace> .67 <Down> 0,1 <Enter> + <Up> - h"},

        // The main panel opened by h, ? and H and closed by an arrow, a letter, Enter,
        // Escape and a click, between keys that change the menu, a run and the isochrone.
        KeyScriptCase{"HelpOnTheMainScreen",
                      "x h <Left> <Down> ? a t H <Enter> <Down> <Enter> h <click:300,200> p "
                      "r <wait:40> ? <Esc> <Esc> n h q i ? <Up> <Right> <Enter>"},
        // The explorer's and the zoom screen's panels, with the cross, the pages and
        // the star's numbers panel, and back to the main screen.
        KeyScriptCase{"HelpOnTheExplorerAndZoomScreen",
                      "x x h <Up> <Enter> r ? <Right> 6 H <Tab> i h i <PgDn> h z ? <End> <PgDn> H <Tab> "
                      "<Down> m ? n v"},
        // The cluster lab's panel (H there is To HRD), with a value typed and nudged.
        KeyScriptCase{"HelpInTheClusterLab", "x c ? <Left> ? 6 ? <Enter> ? + ? t ? <Right> m"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Lang, AYesNoBoxTakesTheLanguagesOwnLetterAsWellAsY) {
  // In German j answers yes and ends the program; in English j is no answer, and the
  // box is still waiting when the next picture is taken.
  EXPECT_EQ(runHeadless("xqJ<shot:after.png>", {"--lang", "de"}).shots.count("after.png"), 0u);
  EXPECT_EQ(runHeadless("xqy<shot:after.png>", {"--lang", "de"}).shots.count("after.png"), 0u);
  EXPECT_EQ(runHeadless("xqj<shot:after.png>").shots.count("after.png"), 1u);
}

}  // namespace
