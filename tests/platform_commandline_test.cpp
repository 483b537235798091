// The command line and the headless backend, driven through the real program:
// options, refused scripts, screenshots, tones and the virtual clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "harness.h"
#include "platform/backend.h"
#include "platform/platform.h"

namespace {

namespace fs = std::filesystem;

TEST(CommandLine, VersionAndHelpAnswerWithoutStartingTheProgram) {
  HeadlessResult version = runProgram({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, "hrevolve 1.0.0\n");
  HeadlessResult help = runProgram({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  for (const char* option : {"--data-dir DIR", "--headless", "--keys FILE", "--screenshot OUT.png",
                             "--scale N", "--fullscreen", "--mute"}) {
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  }
  EXPECT_EQ(countColour(help.screen, 0, 0, 639, 479, platform::black), 640 * 480);
}

// The help is where a user who started from a terminal looks for the keys; it names
// the hot letters and the README section that has the rest, which must exist.
TEST(CommandLine, HelpNamesTheMainScreenKeysAndWhereTheRestAre) {
  HeadlessResult help = runProgram({"--help"});
  for (const char* key : {"R run", "T trace", "P phase colours", "D define", "E eclipse",
                          "S stars", "F next star file", "X explore", "Q quit"}) {
    EXPECT_NE(help.out.find(key), std::string::npos) << key;
  }
  const std::string section = "The keys of the program";
  EXPECT_NE(help.out.find(section), std::string::npos);
  std::ifstream readme(fs::path(HREVOLVE_SOURCE_DIR) / "README.md");
  const std::string text((std::istreambuf_iterator<char>(readme)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("## " + section + "\n"), std::string::npos);
}

struct BadCommand {
  const char* name;
  std::vector<std::string> args;
  const char* mentions;
};

class BadCommands : public ::testing::TestWithParam<BadCommand> {};

TEST_P(BadCommands, AreRefusedWithExitCode2AndAMessageNamingTheOption) {
  HeadlessResult r = runProgram(GetParam().args);
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find(GetParam().mentions), std::string::npos) << r.err;
  EXPECT_EQ(countColour(r.screen, 0, 0, 639, 479, platform::black), 640 * 480);  // never started
}

INSTANTIATE_TEST_SUITE_P(
    Platform, BadCommands,
    ::testing::Values(BadCommand{"Unknown", {"--bogus"}, "\"--bogus\""},
                      BadCommand{"NotAnOption", {"stray"}, "\"stray\""},
                      BadCommand{"HeadlessWithoutKeys", {"--headless"}, "--keys"},
                      BadCommand{"KeysWithoutHeadless", {"--keys", "k.txt"}, "--headless"},
                      BadCommand{"ScreenshotWithoutHeadless", {"--screenshot", "s.png"}, "--headless"},
                      BadCommand{"MissingValue", {"--headless", "--keys"}, "--keys"},
                      BadCommand{"ScaleZero", {"--scale", "0"}, "--scale"},
                      BadCommand{"ScaleNotANumber", {"--scale=big"}, "--scale"},
                      BadCommand{"ValueForAFlag", {"--mute=yes"}, "--mute"},
                      BadCommand{"ShotScaleNine", {"--shot-scale", "9"}, "--shot-scale"},
                      BadCommand{"ShotScaleZero", {"--shot-scale=0"}, "--shot-scale"},
                      BadCommand{"UnknownPalette", {"--palette", "pastel"}, "\"pastel\""},
                      BadCommand{"NoSuchDataFolder", {"--data-dir", "/nonexistent/stars"}, "/nonexistent/stars"},
                      BadCommand{"NoSuchKeyScript", {"--headless", "--keys", "/nonexistent/k.txt"},
                                 "/nonexistent/k.txt"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HeadlessRun, AMalformedScriptIsRefusedBeforeStartUpNamingItsLine) {
  HeadlessResult r = runHeadless("x\n  r\n<Enter><Bogus>\n");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("line 3"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("<Bogus>"), std::string::npos) << r.err;
  EXPECT_EQ(countColour(r.screen, 0, 0, 639, 479, platform::black), 640 * 480);
}

TEST(HeadlessRun, EndsWithCodeZeroWhenTheScriptIsUsedUp) {
  HeadlessResult empty = runHeadless("");
  EXPECT_EQ(empty.exitCode, 0) << empty.err;
  HeadlessResult oneKey = runHeadless("x");
  EXPECT_EQ(oneKey.exitCode, 0) << oneKey.err;
  EXPECT_FALSE(empty.screen == oneKey.screen);  // the title, then the main screen
}

TEST(HeadlessRun, ShotsAreKeptAndWrittenNextToTheFinalScreenshot) {
  TempFolder folder;
  HeadlessResult r = runHeadless("<shot:title.png>x<shot:main.png>", {"--screenshot", folder / "end.png"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ASSERT_EQ(r.shots.size(), 2u);
  EXPECT_TRUE(r.shots.at("main.png") == r.screen);
  EXPECT_FALSE(r.shots.at("title.png") == r.screen);
  for (const char* name : {"title.png", "main.png", "end.png"}) EXPECT_TRUE(fs::exists(folder / name)) << name;
}

TEST(HeadlessRun, QuittingEndsWithCodeZeroAndWritesTheFinalScreenshot) {
  TempFolder folder;
  HeadlessResult r = runHeadless("x<shot:main.png>qy and keys never read", {"--screenshot", folder / "end.png"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(fs::exists(folder / "end.png"));
  EXPECT_TRUE(r.shots.at("main.png") == r.screen);  // the box is gone again
}

TEST(HeadlessRun, AnUnwritableScreenshotIsAFailure) {
  HeadlessResult r = runHeadless("x", {"--screenshot", "/nonexistent/end.png"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("/nonexistent/end.png"), std::string::npos) << r.err;
}

TEST(HeadlessRun, TonesAreRecordedOnTheVirtualClock) {
  // Each "Quit (y/n)?" beeps 1000 Hz for 100 ms; nothing else takes time.
  HeadlessResult r = runHeadless("x q n q n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<std::pair<long long, int>> expected = {{0, 1000}, {100, 0}, {100, 1000}, {200, 0}};
  std::vector<std::pair<long long, int>> found;
  for (const ToneEvent& t : r.tones) found.emplace_back(t.atMs, t.frequencyHz);
  EXPECT_EQ(found, expected);
}

// --- The virtual clock, on the backend itself ---

class VirtualClock : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    backend = platform::makeHeadlessBackend(folder.write("k.txt", "a"), "", error);
    ASSERT_TRUE(backend) << error;
  }
  // The time of day as "hh:mm:ss.cc".
  std::string now() const {
    platform::TimeOfDay t = backend->timeOfDay();
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.%02d", t.hours, t.minutes, t.seconds, t.hundredths);
    return text;
  }
  TempFolder folder;
  std::unique_ptr<platform::Backend> backend;
};

TEST_F(VirtualClock, StartsAtNoonAndMovesOnlyByDelays) {
  EXPECT_EQ(now(), "12:00:00.00");
  backend->keyPressed();
  backend->speakerOn(440);
  EXPECT_EQ(now(), "12:00:00.00");
  backend->delayMs(9);
  EXPECT_EQ(now(), "12:00:00.00");  // hundredths are cut, not rounded
  backend->delayMs(61225);
  EXPECT_EQ(now(), "12:01:01.23");
  backend->delayMs(0);
  backend->delayMs(-500);
  EXPECT_EQ(now(), "12:01:01.23");
}

TEST_F(VirtualClock, GoesRoundPastMidnight) {
  backend->delayMs(12 * 3600 * 1000 + 1500);
  EXPECT_EQ(now(), "00:00:01.50");
}

}  // namespace
