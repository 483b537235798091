// The y/n boxes of the languages beyond German: each takes its own yes letter (o in
// French, s in Italian, Spanish and Portuguese, j in Dutch), in either case, beside
// the y every language takes, and n puts back what the box covered; and the young
// isochrone's note at its widest mass.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "harness.h"
#include "kit/screen_kit.h"

namespace {

struct AnswerCase {
  const char* code;
  char yes;  // the language's own yes letter, lower case
};

class OwnYesLetter : public ::testing::TestWithParam<AnswerCase> {};

// A quit answered yes ends the program before the picture after it is taken; a
// letter the box does not take leaves it waiting, and the picture is taken.
bool quitEnds(const std::string& answer, const char* code) {
  return runHeadless("xq" + answer + "<shot:after.png>", {"--lang", code}).shots.count("after.png") == 0;
}

TEST_P(OwnYesLetter, EndsTheProgramInItsLanguageOnly) {
  const AnswerCase& c = GetParam();
  const std::string lower(1, c.yes), upper(1, static_cast<char>(c.yes - 'a' + 'A'));
  EXPECT_TRUE(quitEnds(lower, c.code));
  EXPECT_TRUE(quitEnds(upper, c.code));
  EXPECT_TRUE(quitEnds("y", c.code));
  // n closes the box and puts back the screen it covered.
  const HeadlessResult no = runHeadless("x <shot:before.png> q n <shot:after.png>", {"--lang", c.code});
  ASSERT_EQ(no.shots.count("after.png"), 1u);
  EXPECT_EQ(no.shots.at("after.png"), no.shots.at("before.png"));
  // In English the letter is no answer: the box is still waiting.
  EXPECT_FALSE(quitEnds(lower, "en"));
}

INSTANTIATE_TEST_SUITE_P(Lang, OwnYesLetter,
                         ::testing::Values(AnswerCase{"fr", 'o'}, AnswerCase{"it", 's'}, AnswerCase{"nl", 'j'},
                                           AnswerCase{"es", 's'}, AnswerCase{"pt", 's'}),
                         [](const auto& info) { return std::string(info.param.code); });

// Just after the start every mass is still contracting, so the note's first line
// holds the heaviest, "25.0", two digits more than the fit test's "2.9". Right of
// the note's 17 characters (from x 340) the picture is the English one, in every
// language.
TEST(Lang, TheYoungNoteKeepsItsWidthWithTheHeaviestMass) {
  const std::string keys = "x r <wait:1> <Esc> n i";
  const HeadlessResult english = runHeadless(keys);
  for (std::string_view code : shell::languageCodes()) {
    const HeadlessResult shown = runHeadless(keys, {"--lang", std::string(code)});
    int changed = 0;
    for (int y = 305; y < 352; ++y) {
      for (int x = 340 + 17 * 8; x < 610; ++x) changed += english.pixel(x, y) != shown.pixel(x, y);
    }
    EXPECT_EQ(changed, 0) << code;
  }
}

}  // namespace
