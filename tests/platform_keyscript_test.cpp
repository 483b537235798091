// Key scripts: what each part of a script types, which scripts are refused (and
// on which line), and how a script is played out to the program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keyscript.h"

namespace {

using platform::ScriptStep;

// The codes a script types, in order (waits and shots left out).
std::vector<int> codesOf(std::string_view text) {
  platform::KeyScript script = platform::parseKeyScript(text);
  EXPECT_TRUE(script.ok()) << script.error;
  std::vector<int> codes;
  for (const ScriptStep& s : script.steps) {
    if (s.kind == ScriptStep::Kind::key) codes.push_back(s.code);
  }
  return codes;
}

struct KeyCase {
  const char* script;
  std::vector<int> codes;
};

class ScriptKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(ScriptKeys, TypeThePcCodes) { EXPECT_EQ(codesOf(GetParam().script), GetParam().codes); }

INSTANTIATE_TEST_SUITE_P(
    Platform, ScriptKeys,
    ::testing::Values(
        KeyCase{"<Enter>", {13}}, KeyCase{"<Esc>", {27}}, KeyCase{"<Tab>", {9}},
        KeyCase{"<Backspace>", {8}}, KeyCase{"<Space>", {32}}, KeyCase{"<lt>", {'<'}},
        KeyCase{"<Up>", {0, 72}}, KeyCase{"<Down>", {0, 80}}, KeyCase{"<Left>", {0, 75}},
        KeyCase{"<Right>", {0, 77}}, KeyCase{"<Home>", {0, 71}}, KeyCase{"<End>", {0, 79}},
        KeyCase{"<PgUp>", {0, 73}}, KeyCase{"<PgDn>", {0, 81}}, KeyCase{"<Ins>", {0, 82}},
        KeyCase{"<Del>", {0, 83}}, KeyCase{"<F1>", {0, 59}}, KeyCase{"<F10>", {0, 68}},
        KeyCase{"<F11>", {0, 133}}, KeyCase{"<F12>", {0, 134}},
        // Characters stand for themselves; white space of any kind is left out.
        KeyCase{"qY 7\n\t>\r\n,", {'q', 'Y', '7', '>', ','}},
        // Names in any letter case.
        KeyCase{"<enter><ESC><pgdn>", {13, 27, 0, 81}},
        KeyCase{"a<wait:3>b<shot:x.png>c", {'a', 'b', 'c'}}, KeyCase{"", {}},
        // Keys without a name: any character code, any extended scan code.
        KeyCase{"<code:1><CODE:255><code:007>", {1, 255, 7}},
        KeyCase{"<ext:16><Ext:255>", {0, 16, 0, 255}}));

struct BadScript {
  const char* name;
  const char* script;
  int line;
  const char* mentions;  // a part of the message
};

class RefusedScripts : public ::testing::TestWithParam<BadScript> {};

TEST_P(RefusedScripts, NameTheLineOfTheFault) {
  const BadScript& c = GetParam();
  platform::KeyScript script = platform::parseKeyScript(c.script);
  EXPECT_FALSE(script.ok());
  EXPECT_EQ(script.errorLine, c.line);
  EXPECT_NE(script.error.find(c.mentions), std::string::npos) << script.error;
  EXPECT_TRUE(script.steps.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Platform, RefusedScripts,
    ::testing::Values(BadScript{"UnknownName", "ab\n<Foo>", 2, "<Foo>"},
                      BadScript{"Unclosed", "x\n\n<Enter", 3, "closing '>'"},
                      BadScript{"ClosedOnTheNextLine", "<Ent\ner>", 1, "closing '>'"},
                      BadScript{"Empty", "<>", 1, "unknown key <>"},
                      BadScript{"WaitWithoutNumber", "<wait:>", 1, "<wait:N>"},
                      BadScript{"WaitNotANumber", "\n<wait:-5>", 2, "<wait:N>"},
                      BadScript{"ShotUpwards", "<shot:../x.png>", 1, "screenshot name"},
                      BadScript{"ShotIntoAFolder", "<shot:dir/x.png>", 1, "screenshot name"},
                      BadScript{"ShotAbsolute", "<shot:/tmp/x.png>", 1, "screenshot name"},
                      BadScript{"ShotNotPng", "<shot:x.txt>", 1, "screenshot name"},
                      BadScript{"NonAscii", "ok\n\xC3\xA9", 2, "character code 195"},
                      BadScript{"ControlCharacter", "\x01", 1, "character code 1"},
                      BadScript{"CodeZero", "<code:0>", 1, "<code:N>"},
                      BadScript{"CodeTooBig", "<code:256>", 1, "<code:N>"},
                      BadScript{"ExtNotANumber", "\n<ext:x>", 2, "<ext:N>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShotNames, OnlyPlainPngFileNames) {
  for (const char* good : {"a.png", "main-screen_2.PNG", "v1.2.png"}) {
    EXPECT_TRUE(platform::isPlainShotName(good)) << good;
  }
  for (const char* bad : {".png", "x.png.txt", "..png", "a..png", ".hidden.png", "a b.png", "a\\b.png",
                          "/x.png", "C:x.png", ""}) {
    EXPECT_FALSE(platform::isPlainShotName(bad)) << bad;
  }
}

// A script player over a script, recording the shots it takes.
struct Player {
  explicit Player(std::string_view text)
      : player(std::string(text), [this](const std::string& n) { shots.push_back(n); }) {}
  std::vector<std::string> shots;
  platform::ScriptPlayer player;
};

TEST(ScriptPlayer, AWaitHidesTheNextKeyFromKeyPressedForNCalls) {
  Player p("<wait:3>a");
  EXPECT_FALSE(p.player.keyPressed());
  EXPECT_FALSE(p.player.keyPressed());
  EXPECT_FALSE(p.player.keyPressed());
  EXPECT_TRUE(p.player.keyPressed());
  EXPECT_EQ(p.player.nextKey(), 'a');
  EXPECT_FALSE(p.player.keyPressed());
  EXPECT_EQ(p.player.nextKey(), -1);
}

TEST(ScriptPlayer, ReadKeyDoesNotWait) {
  Player p("<wait:1000000>a");
  EXPECT_EQ(p.player.nextKey(), 'a');
  EXPECT_TRUE(p.player.usedUp());
}

TEST(ScriptPlayer, ShotsAreTakenOnceWhenTheProgramNextLooksAtTheKeyboard) {
  Player p("a<shot:one.png>b<wait:1><shot:two.png><shot:three.png>");
  EXPECT_EQ(p.player.nextKey(), 'a');
  EXPECT_TRUE(p.shots.empty());
  EXPECT_TRUE(p.player.keyPressed());
  EXPECT_TRUE(p.player.keyPressed());
  EXPECT_EQ(p.shots, std::vector<std::string>{"one.png"});
  EXPECT_EQ(p.player.nextKey(), 'b');
  EXPECT_FALSE(p.player.keyPressed());  // the wait
  EXPECT_EQ(p.shots.size(), 1u);
  EXPECT_FALSE(p.player.keyPressed());  // the shots, then nothing is left
  EXPECT_EQ(p.shots, (std::vector<std::string>{"one.png", "two.png", "three.png"}));
  EXPECT_EQ(p.player.nextKey(), -1);
}

TEST(ScriptPlayer, AnExtendedKeyIsTwoCodesWithAKeyWaitingBetween) {
  Player p("<F11>");
  EXPECT_EQ(p.player.nextKey(), 0);
  EXPECT_TRUE(p.player.keyPressed());
  EXPECT_EQ(p.player.nextKey(), 133);
  EXPECT_FALSE(p.player.keyPressed());
}

}  // namespace
