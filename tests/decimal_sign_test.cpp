// Numbers on the screen with the language's decimal sign (German writes 2,5), while
// the files the program reads and writes keep the point, a typed comma counts as the
// point, and the same keys leave the same state in every language.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cluster/cluster.h"
#include "diagram/diagram.h"
#include "harness.h"
#include "kit/screen_kit.h"
#include "platform/platform.h"
#include "run/run.h"

namespace {

using platform::white;

// Sets a language for one test and puts English back after it.
class InLanguage {
 public:
  explicit InLanguage(std::string_view code) { EXPECT_TRUE(shell::setLanguage(code)) << code; }
  ~InLanguage() { shell::setLanguage("en"); }
  InLanguage(const InLanguage&) = delete;
  InLanguage& operator=(const InLanguage&) = delete;
};

// --- The kit's function ---

struct ShownCase {
  const char* name;
  std::string text;
  std::string german;  // English always shows the text as it is
};

class ShownNumber : public ::testing::TestWithParam<ShownCase> {};

TEST_P(ShownNumber, GermanWritesTheCommaWhereEnglishKeepsThePoint) {
  const ShownCase& c = GetParam();
  {
    const InLanguage english("en");
    EXPECT_EQ(shell::shownNumber(c.text), c.text);
  }
  const InLanguage german("de");
  EXPECT_EQ(shell::shownNumber(c.text), c.german);
}

INSTANTIATE_TEST_SUITE_P(
    DecimalSign, ShownNumber,
    ::testing::Values(ShownCase{"Decimals", "2.5", "2,5"}, ShownCase{"Negative", "-0.25", "-0,25"},
                      ShownCase{"Exponent", "1.5e-05", "1,5e-05"}, ShownCase{"WholeNumber", "25", "25"},
                      ShownCase{"InAText", "Z = 0.02", "Z = 0,02"},
                      ShownCase{"SeveralNumbers", "4.5 to 3.5 mag", "4,5 to 3,5 mag"},
                      ShownCase{"NoNumber", "E(B-V) from table.", "E(B-V) from table."},
                      ShownCase{"FullStopAfterANumber", "Age 2. Next", "Age 2. Next"},
                      ShownCase{"PointsWithoutDigits", "... .5 5.", "... .5 5."},
                      ShownCase{"EveryPointBetweenDigits", "1.2.3", "1,2,3"}, ShownCase{"Empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DecimalSign, EveryTableWritesAPointOrACommaAndEnglishThePoint) {
  for (std::string_view code : shell::languageCodes()) {
    const InLanguage language(code);
    const std::string_view sign = shell::text(shell::TextKey::number_decimalSign);
    EXPECT_TRUE(sign == "." || sign == ",") << code << ": \"" << sign << "\"";
    EXPECT_EQ(shell::decimalSign(), sign.front()) << code;
    // The table's own texts that hold a number write it as the screens do.
    const std::string_view composition = shell::text(shell::TextKey::diagram_composition);
    EXPECT_EQ(shell::shownNumber(composition), composition) << code;
  }
  EXPECT_EQ(shell::decimalSign(), '.');
}

TEST(DecimalSign, TypedTextShowsEveryPointAsTheSignAndTheValueNeverChanges) {
  const InLanguage german("de");
  EXPECT_EQ(shell::shownTypedNumber("12."), "12,");  // the sign shows as soon as it is typed
  EXPECT_EQ(shell::shownTypedNumber(".5"), ",5");
  EXPECT_EQ(shell::shownReal(-0.5, 1), "-0,5");
  EXPECT_TRUE(shell::isDecimalKey('.'));
  EXPECT_TRUE(shell::isDecimalKey(','));
  EXPECT_FALSE(shell::isDecimalKey(';'));
  // The number the kit writes for files and the state is the same in every language.
  EXPECT_EQ(shell::realToText(2.5, 1), "2.5");
}

// The run writes its age by hand on every frame: it must write the same text as the kit.
TEST(DecimalSign, TheRunsQuickAgeTextWritesTheLanguagesSign) {
  const InLanguage german("de");
  for (const long long ky : {0LL, 625010LL, -1500LL, 32767000LL}) {
    EXPECT_EQ(run::ageTextOfKy(ky).view(), shell::shownReal(Real(ky) / 1000, 2)) << ky;
  }
  const run::AgeText before = run::ageTextOfKy(625010);
  EXPECT_EQ(run::nextAgeText(625010, before, 625990).view(), "625,99");
}

// --- The screens ---

// A text drawn in German at a place where English draws it with points. The font's
// comma holds every pixel of its point and more, so the German text is only proven
// when the English screen lacks it.
struct ScreenCase {
  const char* name;
  std::string keys;
  int x, y;
  std::string english, german;
  int colour;
  int germanX = -1;  // where a German text of another length puts the number, when not at x
};

std::vector<ScreenCase> screenCases() {
  const diagram::ScreenPoint logL6 = diagram::mapToScreen(4.8, 6.0);
  const diagram::ScreenPoint logT45 = diagram::mapToScreen(4.5, -1.0);
  return {
      {"MassBox", "x", 15 + 12, 26 * 10 - 6 + 7, "2.5", "2,5", platform::brown},
      {"LuminosityAxis", "x", logL6.x - 38, logL6.y - 4, "6.0", "6,0", white},
      {"TemperatureAxis", "x", logT45.x - 11, logT45.y + 14, "4.5", "4,5", white},
      {"Composition", "x", 340, 357, "Z = 0.02", "Z = 0,02", white},
      {"RunAge", "x r <wait:300> <Esc> n", 375, 387, "3.00", "3,00", white},
      {"RunMassLabel", "x r <wait:3000> <Esc> n", 447, 290, "2.5", "2,5", white},
      // "Stars up to 2.9", "Sterne bis 2,9"
      {"YoungIsochroneNote", "x r <wait:300> <Esc> n i", 340 + 12 * 8, 310, "2.9", "2,9", platform::lightMagenta,
       340 + 11 * 8},
      {"DefinitionLimit", "x d", 146, 162, "0.", "0,", white},
      {"ExplorerAge", "x x r <End>", 375, 387, "108.454", "108,454", white},
      {"LabAgeTyped", "x c <Left><Up> 62.", 30, 42, "62.", "62,", white},
      {"LabModulus", "x c <Left> 5.67 <Enter>", 44, 92, "5.67", "5,67", white},
      {"LabTurnOff", "x c", 108, 224, "4.35 Msun", "4,35 MSonne", white, 124},
      {"LabFit", "x c", 108, 238, "0.638 mag", "0,638 mag", white, 124},
      {"LabAxis", "x c", 273, 16, "1.0", "1,0", white},
  };
}

TEST(DecimalSign, GermanScreensShowTheCommaWhereEnglishShowsThePoint) {
  for (const ScreenCase& c : screenCases()) {
    SCOPED_TRACE(c.name);
    const HeadlessResult english = runHeadless(c.keys);
    const HeadlessResult german = runHeadless(c.keys, {"--lang", "de"});
    const int germanX = c.germanX < 0 ? c.x : c.germanX;
    EXPECT_TRUE(hasText(english.screen, c.x, c.y, c.english, c.colour));
    EXPECT_FALSE(hasText(english.screen, c.x, c.y, c.german, c.colour));
    EXPECT_TRUE(hasText(german.screen, germanX, c.y, c.german, c.colour));
  }
}

// --- Files and state keep the point ---

struct FileCase {
  const char* name;
  std::string keys;
  std::vector<std::string> args;
  const char* file;  // the file the program writes into the output folder, or "" for stdout
};

TEST(DecimalSign, FilesTheProgramWritesAreTheSameInEveryLanguage) {
  const FileCase cases[] = {
      {"PrintTrack", "", {"--print-track", "2.5"}, ""},
      {"PrintIsochrone", "", {"--print-isochrone", "625.5"}, ""},
      {"DataOutOfTheExplorer", "x x r <End>", {"--data-out"}, "data.csv"},
      {"DumpStateOfTheLab", "x c <Left> 5.67 <Enter>", {"--dump-state"}, "dump.json"},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string written[2];
    int i = 0;
    for (const char* code : {"en", "de"}) {
      TempFolder out;
      std::vector<std::string> args = c.args;
      if (*c.file != '\0') args.push_back(out / c.file);
      args.insert(args.end(), {"--lang", code});
      const HeadlessResult r = runHeadless(c.keys, args);
      ASSERT_EQ(r.exitCode, 0) << r.err;
      written[i++] = *c.file != '\0' ? readAll(out / c.file) : r.out;
    }
    EXPECT_FALSE(written[0].empty());
    EXPECT_EQ(written[1], written[0]);
    EXPECT_NE(written[0].find('.'), std::string::npos);
  }
}

// The lab's link to its set-up types its boxes with the point, whatever the language.
TEST(DecimalSign, TheLabsSetUpKeysKeepThePoint) {
  const HeadlessResult r = runHeadless("x c <Left> 5.67 <Enter>", {"--lang", "de"});
  ASSERT_EQ(r.exitCode, 0);
  const InLanguage german("de");
  const std::string keys = cluster::labSetupKeys({});
  EXPECT_NE(keys.find("5.67"), std::string::npos) << keys;
  EXPECT_EQ(keys.find("5,67"), std::string::npos) << keys;
}

// --- Typing the sign ---

// The lab's three settings typed with the point and with the comma store the same
// numbers, in English and in German.
TEST(DecimalSign, ACommaTypedIntoTheLabIsThePoint) {
  TempFolder out;
  const auto dump = [&out](const std::string& sign, const char* code) {
    const std::string keys = "x c <Left><Up> 62" + sign + "5 <Down> 5" + sign + "67 <Down> 0" + sign + "1 <Enter> m";
    const std::string path = out / (std::string(code) + sign + ".json");
    const HeadlessResult r = runHeadless(keys, {"--lang", code, "--dump-state", path});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return readAll(path);
  };
  const std::string point = dump(".", "en");
  ASSERT_FALSE(point.empty());
  EXPECT_DOUBLE_EQ(cluster::state.settings.ageMy, 62.5);
  EXPECT_DOUBLE_EQ(cluster::state.settings.distanceModulus, 5.67);
  EXPECT_DOUBLE_EQ(cluster::state.settings.ebv, 0.1);
  EXPECT_EQ(dump(",", "en"), point);
  EXPECT_EQ(dump(".", "de"), point);
  EXPECT_EQ(dump(",", "de"), point);
  shell::setLanguage("en");  // the program, run in this process, leaves its language set
}

}  // namespace
