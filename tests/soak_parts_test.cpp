// The pieces of the random-key soak: its scripts (the same for a seed, always
// readable, of the length asked for, ending so that no Run is left going), the
// invariants it checks on a state dump, and the JSON reader under them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "harness.h"
#include "platform/keyscript.h"
#include "soak/invariants.h"
#include "soak/json_reader.h"
#include "soak/script_maker.h"

namespace {

// The words of a text between white space.
std::vector<std::string> wordsOf(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

TEST(SoakScripts, AreTheSameForASeedAndDifferBetweenSeeds) {
  EXPECT_EQ(soak::makeKeyScript(7, 500), soak::makeKeyScript(7, 500));
  EXPECT_NE(soak::makeKeyScript(7, 500), soak::makeKeyScript(8, 500));
}

TEST(SoakScripts, ParseAndTypeTheKeysAskedForThenStopAnyRun) {
  constexpr int keys = 2000;
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    const std::string script = soak::makeKeyScript(seed, keys);
    const platform::KeyScript parsed = platform::parseKeyScript(script);
    ASSERT_TRUE(parsed.ok()) << "seed " << seed << ", line " << parsed.errorLine << ": " << parsed.error;
    std::vector<std::string> words = wordsOf(script);
    const std::vector<std::string> ending =
        seed % 2 == 1 ? std::vector<std::string>{"<shot:played.png>", "<Space>", "q", "y"}
                      : std::vector<std::string>{"<shot:played.png>", "<Space>"};
    ASSERT_GE(words.size(), ending.size());
    EXPECT_EQ(std::vector<std::string>(words.end() - static_cast<long>(ending.size()), words.end()), ending)
        << "seed " << seed;
    words.resize(words.size() - ending.size());
    const auto waits = std::count_if(words.begin(), words.end(), [](const std::string& w) { return w.rfind("<wait:", 0) == 0; });
    EXPECT_EQ(static_cast<long>(words.size()) - waits, keys) << "seed " << seed;
  }
}

// The dump the real program leaves on its main screen, as text.
std::string goodDumpText() {
  TempFolder out;
  const HeadlessResult r = runHeadless("x", {"--dump-state", out / "dump.json"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  std::ifstream in(out / "dump.json");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The invariants a dump breaks once one of its members is changed.
std::vector<std::string> brokenAfter(const std::string& from, const std::string& to) {
  std::string text = goodDumpText();
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  std::string error;
  const std::optional<soak::JsonValue> dump = soak::parseJson(text, error);
  EXPECT_TRUE(dump.has_value()) << error;
  return dump ? soak::brokenInvariants(*dump) : std::vector<std::string>{};
}

// One changed member and a part of the complaint it must draw.
struct Doctored {
  const char* name;
  const char* from;
  const char* to;
  const char* mentions;
};

class SoakInvariants : public ::testing::TestWithParam<Doctored> {};

TEST_P(SoakInvariants, CatchAStateThatCannotBe) {
  const Doctored& c = GetParam();
  const std::vector<std::string> broken = brokenAfter(c.from, c.to);
  ASSERT_FALSE(broken.empty());
  EXPECT_NE(broken.front().find(c.mentions), std::string::npos) << broken.front();
}

INSTANTIATE_TEST_SUITE_P(
    Soak, SoakInvariants,
    ::testing::Values(
        Doctored{"ElapsedHighlighted", "\"currentItem\": 23", "\"currentItem\": 25", "shell.currentItem"},
        Doctored{"NoItem", "\"currentItem\": 23", "\"currentItem\": 0", "shell.currentItem"},
        Doctored{"FieldTooBig", "\"endAge\": 25028", "\"endAge\": 32768", "shell.endAge"},
        Doctored{"FieldNegative", "\"ageStep\": 10", "\"ageStep\": -1", "shell.ageStep"},
        Doctored{"RegionWithoutBlocks", "\"eclipseOn\": false", "\"eclipseOn\": true", "probe.upperBlockHeld"},
        Doctored{"OneBlockHeld", "\"lowerBlockHeld\": false", "\"lowerBlockHeld\": true", "probe.lowerBlockHeld"},
        Doctored{"StarsWithoutPatch", "\"starsOn\": false", "\"starsOn\": true", "starfiles.starsPatchHeld"},
        Doctored{"PatchOfNoStars", "\"starsPatchHeld\": false", "\"starsPatchHeld\": true", "starfiles.starsPatchHeld"},
        Doctored{"CursorPatchLeftBehind", "\"cursorPatchHeld\": false", "\"cursorPatchHeld\": true",
                 "explorer.cursorPatchHeld"},
        Doctored{"CountBeyondTheStore", "\"storedSamples\": 0", "\"storedSamples\": 1", "explorer.storedSamples"},
        Doctored{"ProbeOutsideTheFrame", "\"probeX\": 461", "\"probeX\": 316", "probe.probeX"},
        Doctored{"CurrentFileBeyondTheList", "\"currentFile\": 1", "\"currentFile\": 2", "starfiles.currentFile"},
        Doctored{"AgeNotANumber", "\"runAge\": 0", "\"runAge\": \"nan\"", "run.runAge"},
        Doctored{"SubsystemMissing", "\"probe\":", "\"probes\":", "probe.probeX is missing"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SoakInvariants, HoldOnTheProgramsOwnDump) {
  std::string error;
  const std::optional<soak::JsonValue> dump = soak::parseJson(goodDumpText(), error);
  ASSERT_TRUE(dump.has_value()) << error;
  EXPECT_EQ(soak::brokenInvariants(*dump), std::vector<std::string>{});
}

TEST(SoakJson, ReadsNestingEscapesAndNumbers) {
  std::string error;
  const std::optional<soak::JsonValue> v =
      soak::parseJson(R"( {"a": [1, -2.5e3, true, null], "b": {"c": "x\"\\\u0041\u00fc"}} )", error);
  ASSERT_TRUE(v.has_value()) << error;
  const soak::JsonValue* a = v->member("a");
  ASSERT_NE(a, nullptr);
  ASSERT_EQ(a->items.size(), 4U);
  EXPECT_EQ(a->items[1].number, -2500);
  EXPECT_TRUE(a->items[2].boolean);
  EXPECT_EQ(a->items[3].kind, soak::JsonValue::Kind::null);
  EXPECT_EQ(v->member("b")->member("c")->text, "x\"\\A\xFC");
}

TEST(SoakJson, RefusesWhatIsNotJson) {
  const std::vector<std::string> bad = {"", "{", "{\"a\" 1}", "[1,]", "[1 2]", "\"open", "{\"a\": 1} x",
                                        "tru", "-", "\"\\q\"", "\"\\u12\"", std::string(200, '[')};
  for (const std::string& text : bad) {
    std::string error;
    EXPECT_FALSE(soak::parseJson(text, error).has_value()) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

}  // namespace

namespace {

TEST(SoakScript, HelpPrintsTheUsageWithoutBuildingOrSoaking) {
  TempFolder folder;
  const std::string command = std::string("bash ") + HREVOLVE_SOURCE_DIR + "/tests/soak.sh --help > " +
                              (folder / "help.txt") + " 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(folder / "help.txt");
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("tests/soak.sh --seeds N [--first S]"), std::string::npos) << text.str();
  EXPECT_EQ(text.str().find("needs a value"), std::string::npos) << text.str();
}

}  // namespace
