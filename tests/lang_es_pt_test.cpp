// Spanish and Portuguese answer a y/n box with s (sí, sim) and n (no, não), and
// still with y: the letters of their tables reach the boxes.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "harness.h"

namespace {

struct AnswerCase {
  const char* name;
  const char* language;
  std::string answer;  // typed into the quit box
  bool ends;           // the program ends; else the box closes and the screen is as before
};

void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

class QuitBoxAnswer : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(QuitBoxAnswer, EndsOnYesAndPutsTheScreenBackOnNo) {
  const AnswerCase& c = GetParam();
  const HeadlessResult r =
      runHeadless("x <shot:before.png> q " + c.answer + " <shot:after.png>", {"--lang", c.language});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  ASSERT_EQ(r.shots.count("after.png"), c.ends ? 0u : 1u);
  if (!c.ends) EXPECT_EQ(r.shots.at("after.png"), r.shots.at("before.png"));
}

INSTANTIATE_TEST_SUITE_P(
    Lang, QuitBoxAnswer,
    ::testing::Values(AnswerCase{"SpanishS", "es", "s", true}, AnswerCase{"SpanishCapitalS", "es", "S", true},
                      AnswerCase{"SpanishY", "es", "y", true}, AnswerCase{"SpanishN", "es", "n", false},
                      AnswerCase{"PortugueseS", "pt", "s", true}, AnswerCase{"PortugueseY", "pt", "y", true},
                      AnswerCase{"PortugueseN", "pt", "n", false},
                      // German's own letter is no answer here: the box waits on.
                      AnswerCase{"PortugueseIgnoresJ", "pt", "j n", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
