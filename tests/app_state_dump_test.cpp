// The state dump (--dump-state) of real headless runs: the saved screen blocks it
// reports held are held exactly while the program says they are shown, Quit and
// Evolve release them all, odd file names still make JSON, and a dump that cannot
// be written fails the run.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "harness.h"
#include "soak/invariants.h"
#include "soak/json_reader.h"

namespace {

// The dump a headless run of these keys leaves, on a data folder with one good star file.
soak::JsonValue dumpAfter(const std::string& keys, const std::string& fileName = "stars.dat") {
  TempFolder dir;
  dir.write(fileName, "Sun     3.761 0.000 6 4 14\n");
  TempFolder out;
  const HeadlessResult r = runHeadless(keys, {"--data-dir", dir.path(), "--dump-state", out / "dump.json"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  std::ifstream in(out / "dump.json");
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  std::optional<soak::JsonValue> dump = soak::parseJson(text.str(), error);
  EXPECT_TRUE(dump.has_value()) << error << "\n" << text.str();
  return dump.value_or(soak::JsonValue{});
}

// A flag of the dump; false when it is missing.
bool flag(const soak::JsonValue& dump, const char* section, const char* name) {
  const soak::JsonValue* s = dump.member(section);
  const soak::JsonValue* v = s == nullptr ? nullptr : s->member(name);
  return v != nullptr && v->boolean;
}

// A number of the dump; -1 when it is missing.
double number(const soak::JsonValue& dump, const char* section, const char* name) {
  const soak::JsonValue* s = dump.member(section);
  const soak::JsonValue* v = s == nullptr ? nullptr : s->member(name);
  return v == nullptr || v->kind != soak::JsonValue::Kind::number ? -1 : v->number;
}

// Keys and which saved blocks are held when they are used up.
struct HeldCase {
  const char* name;
  const char* keys;
  bool probeBlocks, starsPatch, cursorPatch;
};

class StateDumpHeldBlocks : public ::testing::TestWithParam<HeldCase> {};

TEST_P(StateDumpHeldBlocks, MatchTheStateAndKeepTheInvariants) {
  const HeldCase& c = GetParam();
  const soak::JsonValue dump = dumpAfter(c.keys);
  EXPECT_EQ(flag(dump, "probe", "eclipseOn"), c.probeBlocks);
  EXPECT_EQ(flag(dump, "probe", "upperBlockHeld"), c.probeBlocks);
  EXPECT_EQ(flag(dump, "probe", "lowerBlockHeld"), c.probeBlocks);
  EXPECT_EQ(flag(dump, "starfiles", "starsOn"), c.starsPatch);
  EXPECT_EQ(flag(dump, "starfiles", "starsPatchHeld"), c.starsPatch);
  EXPECT_EQ(flag(dump, "explorer", "cursorShown"), c.cursorPatch);
  EXPECT_EQ(flag(dump, "explorer", "cursorPatchHeld"), c.cursorPatch);
  EXPECT_EQ(soak::brokenInvariants(dump), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    App, StateDumpHeldBlocks,
    ::testing::Values(HeldCase{"AtStart", "x", false, false, false},
                      HeldCase{"RegionShown", "x e <Enter>", true, false, false},
                      HeldCase{"RegionTakenAway", "x e <Enter> e", false, false, false},
                      HeldCase{"ProbeBeingPlaced", "x e <Right>", false, false, true},
                      HeldCase{"RegionAndStars", "x e <Enter> s", true, true, false},
                      HeldCase{"QuitReleasesAll", "x e <Enter> s q y", false, false, false},
                      HeldCase{"ExplorerCursor", "x x r", false, false, true},
                      HeldCase{"EvolveReleasesTheCursor", "x x r v", false, false, false},
                      HeldCase{"ExplorerStarsDropTheCursor", "x x r s", false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StateDump, CountsTheSamplesOfAPassWithinTheStore) {
  const soak::JsonValue dump = dumpAfter("x x r <End>");
  const double stored = number(dump, "explorer", "storedSamples");
  EXPECT_GT(stored, 100);
  EXPECT_EQ(number(dump, "explorer", "sampleEntries"), stored);
  EXPECT_EQ(number(dump, "explorer", "cursorSample"), stored);  // End puts the cursor on the last sample
  EXPECT_EQ(number(dump, "explorer", "sampledCount"), 2400);
}

TEST(StateDump, WritesAFileNameOfAnyBytesAsJson) {
  const std::string odd = "\"q\\\x01\xC3\xBC.dat";
  const soak::JsonValue dump = dumpAfter("x", odd);
  const soak::JsonValue* files = dump.member("starfiles")->member("dataFiles");
  ASSERT_NE(files, nullptr);
  ASSERT_EQ(files->items.size(), 1U);
  EXPECT_EQ(files->items[0].text, odd);
}

TEST(StateDump, KeepsAWellFormedUtf8CharacterWholeAndEscapesEveryOtherByte) {
  struct Name {
    std::string file, inJson;
  };
  const std::vector<Name> names = {
      {"\xC3\xA9toiles.dat", "\"\xC3\xA9toiles.dat\""},                    // é: two bytes, one character
      {"\xE2\x82\xAC.dat", "\"\xE2\x82\xAC.dat\""},                        // the euro sign
      {"\xF0\x9F\x8C\x9F.dat", "\"\xF0\x9F\x8C\x9F.dat\""},              // outside the BMP
      {"c\xC3.dat", "\"c\\u00c3.dat\""},                                    // cut short
      {"o\xC0\xAF.dat", "\"o\\u00c0\\u00af.dat\""},                        // overlong
      {"s\xED\xA0\x80.dat", "\"s\\u00ed\\u00a0\\u0080.dat\""},            // a surrogate
  };
  TempFolder dir;
  for (const Name& n : names) dir.write(n.file, "Sun     3.761 0.000 6 4 14\n");
  TempFolder out;
  const HeadlessResult r = runHeadless("x", {"--data-dir", dir.path(), "--dump-state", out / "dump.json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::ifstream in(out / "dump.json");
  std::stringstream text;
  text << in.rdbuf();
  for (const Name& n : names) EXPECT_NE(text.str().find(n.inJson), std::string::npos) << n.inJson;
  std::string error;
  EXPECT_TRUE(soak::parseJson(text.str(), error).has_value()) << error;
}

TEST(StateDump, ThatCannotBeWrittenFailsTheRun) {
  TempFolder dir;
  const HeadlessResult r = runHeadless("x", {"--dump-state", dir / "no-such-folder/dump.json"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("cannot write the state dump"), std::string::npos) << r.err;
}

}  // namespace
