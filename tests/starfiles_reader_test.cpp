// The star-file reader on its own: what it takes from good files, where it stops
// on bad ones, and the colours a star's number turns into.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "starfiles/starfiles.h"

namespace {

using starfiles::parseStarFile;
using starfiles::StarFileContents;

// The bytes of a literal, NULs included.
template <std::size_t N>
std::string bytesOf(const char (&literal)[N]) {
  return std::string(literal, N - 1);
}

TEST(StarReader, ReadsTheNameByPositionTheNumbersAndIgnoresTheRestOfTheLine) {
  StarFileContents c = parseStarFile("Sirius 3.98 1.36 6 4 15 Sirius A, a comment 1 2 3\n"
                                     "Betelgeuse 3.5 5.1 1 2 3\n");
  // "Betelgeuse" gives the name "Betelge" and then "use" where log Teff should be.
  ASSERT_EQ(c.stars.size(), 1u);
  const starfiles::StarRecord& s = c.stars[0];
  EXPECT_EQ(s.name, "Sirius ");
  EXPECT_DOUBLE_EQ(s.logTeff, 3.98);
  EXPECT_DOUBLE_EQ(s.logL, 1.36);
  EXPECT_EQ(s.dx, 6);
  EXPECT_EQ(s.dy, 4);
  EXPECT_EQ(s.colour, 15);
  EXPECT_TRUE(c.failed);
  EXPECT_EQ(c.badLine, 2u);
  EXPECT_EQ(c.badOffset, std::string("Sirius 3.98 1.36 6 4 15 Sirius A, a comment 1 2 3\nBetelge").size());
}

// Files that read without a fault: how many stars, and the names they give.
struct GoodCase {
  const char* what;
  std::string bytes;
  std::vector<std::string> names;
};

class GoodFiles : public ::testing::TestWithParam<GoodCase> {};

TEST_P(GoodFiles, ReadToTheEnd) {
  const GoodCase& g = GetParam();
  StarFileContents c = parseStarFile(g.bytes);
  EXPECT_FALSE(c.failed) << "bad line " << c.badLine;
  std::vector<std::string> names;
  for (const auto& s : c.stars) names.push_back(s.name);
  EXPECT_EQ(names, g.names);
}

INSTANTIATE_TEST_SUITE_P(
    StarReader, GoodFiles,
    ::testing::Values(
        GoodCase{"Empty", "", {}},
        GoodCase{"LastLineWithoutLineEnd", "A      4 2 0 0 1\nB      4 2 0 0 1", {"A      ", "B      "}},
        GoodCase{"TrailingBlankLinesAndSpaces", "A      4 2 0 0 1\n\n  \t\r\n\n", {"A      "}},
        GoodCase{"OnlyBlankLines", "\n\n   \n", {}},
        // A short line's name ends with the line; its numbers come from the next line.
        GoodCase{"NumbersOnTheNextLines", "Ab\n 3.9 1\n0\n\n0 15\nC      4 2 0 0 1\n", {"Ab", "C      "}},
        GoodCase{"NameWithTabsAndNul", bytesOf("a\tb\0c  4 2 0 0 1\n"), {bytesOf("a\tb\0c  ")}},
        GoodCase{"CrLfAndLoneCr", "A      4 2 0 0 1\r\nB      4 2 0 0 1\rC      4 2 0 0 1\r", {"A      ", "B      ", "C      "}},
        GoodCase{"TabsBetweenNumbers", "A\t\t\t\t\t\t\t4\t2\t0\t0\t1\n", {"A\t\t\t\t\t\t"}},
        // Ctrl-Z ends a DOS text file: whatever follows it is not read.
        GoodCase{"CtrlZEndsTheFile", "A      4 2 0 0 1\n\x1A" "garbage nan nan\n", {"A      "}},
        GoodCase{"SignsAndForms", "A      +4. .5e+1 +7 -8 +0\nB      4E-2 -0.0 -0 0 00015\n", {"A      ", "B      "}},
        // The longest line a file may have: 4096 characters before its line end.
        GoodCase{"LongestComment", "A      4 2 0 0 1 " + std::string(4096 - 17, 'x') + "\r\nB      4 2 0 0 1\n",
                 {"A      ", "B      "}},
        // Blank lines between, before and after stars are skipped.
        GoodCase{"BlankLinesBetweenStars", "A      4 2 0 0 1\n\nB      4 2 0 0 1\n \t \n\r\n\rC      4 2 0 0 1\n",
                 {"A      ", "B      ", "C      "}},
        GoodCase{"BlankLinesFirst", "\n\n  \nA      4 2 0 0 1\n", {"A      "}},
        GoodCase{"ManyBlankLines", std::string(100000, '\n') + "A      4 2 0 0 1\n" + std::string(100000, '\n'),
                 {"A      "}},
        // Files that passed before blank lines were skipped keep their stars: a blank
        // line whose numbers stand on the next lines is a star with a blank label.
        GoodCase{"BlankLabelWithNumbersBelow", "\n3.9 1 0 0 15\nB      4 2 0 0 1\n", {"", "B      "}},
        GoodCase{"SpacesLabelWithNumbersBelow", "       \n\n 3.9\n1 0 0 15\n", {"       "}}),
    [](const auto& info) { return std::string(info.param.what); });

// Lines that do not read: each is the second line of its file, after one good star.
struct BadCase {
  const char* what;
  std::string secondLine;
};

class BadLines : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadLines, StopTheReadingAfterTheGoodStars) {
  StarFileContents c = parseStarFile("Good   4.0 2.0 0 0 15\n" + GetParam().secondLine);
  EXPECT_TRUE(c.failed);
  EXPECT_EQ(c.stars.size(), 1u);
  const bool afterBlanks = GetParam().secondLine.starts_with("\n\n");
  EXPECT_EQ(c.badLine, afterBlanks ? 4u : 2u);
}

INSTANTIATE_TEST_SUITE_P(
    StarReader, BadLines,
    ::testing::Values(BadCase{"NotANumber", "Star   abc 2 0 0 15\n"},
                      BadCase{"Nan", "Star   nan 2 0 0 15\n"},
                      BadCase{"Inf", "Star   4 -inf 0 0 15\n"},
                      BadCase{"Infinity", "Star   4 Infinity 0 0 15\n"},
                      BadCase{"Hexadecimal", "Star   0x1p2 2 0 0 15\n"},
                      BadCase{"HexInteger", "Star   4 2 0x10 0 15\n"},
                      BadCase{"TooLargeForAReal", "Star   4 1e309 0 0 15\n"},
                      BadCase{"DecimalOffset", "Star   4 2 3.5 0 15\n"},
                      BadCase{"ExponentInColour", "Star   4 2 0 0 1e1\n"},
                      BadCase{"IntegerBeyondInt", "Star   4 2 0 0 99999999999\n"},
                      BadCase{"LoneSign", "Star   4 - 0 0 15\n"},
                      BadCase{"LonePoint", "Star   . 2 0 0 15\n"},
                      BadCase{"ExponentWithoutDigits", "Star   4e 2 0 0 15\n"},
                      BadCase{"DoubleSign", "Star   4 2 +-1 0 15\n"},
                      BadCase{"Comma", "Star   4,0 2 0 0 15\n"},
                      BadCase{"NulInANumber", bytesOf("Star   4\0 2 0 0 15\n")},
                      BadCase{"ColourMissingAtTheEnd", "Star   4 2 0 0"},
                      BadCase{"NameOnlyAtTheEnd", "Star"},
                      BadCase{"CtrlZInsideTheLine", "Star   4 2\x1A 0 0 15\n"},
                      BadCase{"BinaryBytes", "Star   \xff\xfe\x01 2 0 0 15\n"},
                      BadCase{"LineLongerThan4096", "Star   4 2 0 0 15 " + std::string(4096 - 18 + 1, 'x') + "\n"},
                      BadCase{"BadLineAfterBlankLines", "\n\nStar   4 x 0 0 15\n"}),
    [](const auto& info) { return std::string(info.param.what); });

// What the refusal says: the line, the field and what it held.
struct ProblemCase {
  const char* what;
  std::string bytes;
  std::string message;
};

class Problems : public ::testing::TestWithParam<ProblemCase> {};

TEST_P(Problems, NameTheLineTheFieldAndWhatItHeld) {
  const StarFileContents c = parseStarFile(GetParam().bytes);
  ASSERT_TRUE(c.failed);
  EXPECT_EQ(starfiles::describeProblem("stars.dat", c.problem), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    StarReader, Problems,
    ::testing::Values(
        ProblemCase{"LogTeff", "A      4 2 0 0 1\nVega   abc 1.6 6 4 15\n", "stars.dat line 2: log Teff \"abc\" is not a number"},
        ProblemCase{"LogL", "\n\nVega   3.98 1,6 6 4 15\n", "stars.dat line 3: log L \"1,6\" is not a number"},
        ProblemCase{"Dx", "Vega   3.98 1.6 6.5 4 15\n", "stars.dat line 1: dx \"6.5\" is not a whole number"},
        ProblemCase{"Dy", "Vega   3.98 1.6 6 + 15\n", "stars.dat line 1: dy \"+\" is not a whole number"},
        ProblemCase{"ColourOnALaterLine", "Vega   3.98\n1.6\n\n6 4 yellow\n", "stars.dat line 4: colour \"yellow\" is not a whole number"},
        ProblemCase{"Missing", "Vega   3.98 1.6 6\n", "stars.dat line 1: dy is missing: the file ends"},
        ProblemCase{"UnprintableBytes", bytesOf("Vega   3.9\x01\"\0 1 0 0 1\n"),
                    "stars.dat line 1: log Teff \"3.9\\x01\\x22\\x00\" is not a number"},
        ProblemCase{"LongField", "Vega   " + std::string(50, '9') + "x 1 0 0 1\n",
                    "stars.dat line 1: log Teff \"" + std::string(40, '9') + "...\" is not a number"},
        ProblemCase{"TooLong", "A      4 2 0 0 1\n" + std::string(10000, ' ') + "\n",
                    "stars.dat line 2 is longer than 4096 characters"}),
    [](const auto& info) { return std::string(info.param.what); });

// A source that never ends, counting what the reader asked of it.
struct EndlessSource {
  char fill;
  std::size_t given = 0;
  std::optional<std::size_t> operator()(char* buffer, std::size_t size) {
    std::fill(buffer, buffer + size, fill);
    given += size;
    return size;
  }
};

TEST(StarReader, StopsAnEndlessFileAtItsFirstLine) {
  for (const char fill : {'\0', '7', ' '}) {
    EndlessSource endless{fill};
    int stars = 0;
    const std::optional<starfiles::StarFileProblem> problem = starfiles::readStars(
        [&endless](char* buffer, std::size_t size) { return endless(buffer, size); },
        [&stars](const starfiles::StarRecord&) { ++stars; });
    ASSERT_TRUE(problem.has_value()) << int(fill);
    EXPECT_EQ(problem->kind, starfiles::StarFileProblem::Kind::lineTooLong);
    EXPECT_EQ(problem->line, 1u);
    EXPECT_EQ(stars, 0);
    EXPECT_LE(endless.given, 65536u) << "read on past the first bad line";
  }
}

TEST(StarReader, ReadsAFileThatComesAByteAtATimeAlike) {
  // CR LF split between two pieces is one line end, not two (which would make a blank line).
  const std::string bytes = "A      4 2 0 0 1\r\n\r\nB      4\r\n2 0 0 1\r\nC      4 2 x 0 1\r\n";
  std::size_t given = 0;
  std::vector<std::string> names;
  const std::optional<starfiles::StarFileProblem> problem = starfiles::readStars(
      [&](char* buffer, std::size_t) -> std::optional<std::size_t> {
        if (given == bytes.size()) return 0;
        buffer[0] = bytes[given++];
        return 1;
      },
      [&](const starfiles::StarRecord& star) { names.push_back(star.name); });
  EXPECT_EQ(names, (std::vector<std::string>{"A      ", "B      "}));
  ASSERT_TRUE(problem.has_value());
  EXPECT_EQ(problem->line, 5u);
  EXPECT_EQ(problem->offset, parseStarFile(bytes).badOffset);
}

TEST(StarReader, SaysWhenTheFileCannotBeReadFurther) {
  int calls = 0;
  const std::optional<starfiles::StarFileProblem> problem = starfiles::readStars(
      [&calls](char* buffer, std::size_t size) -> std::optional<std::size_t> {
        if (calls++ > 0) return std::nullopt;
        const std::string_view first = "A      4 2 0 0 1\nB      4 ";
        first.copy(buffer, std::min(size, first.size()));
        return first.size();
      },
      [](const starfiles::StarRecord&) {});
  ASSERT_TRUE(problem.has_value());
  EXPECT_EQ(starfiles::describeProblem("x.dat", *problem), "x.dat line 2: the file cannot be read further");
}

TEST(StarReader, KeepsTheColoursLowerEightBits) {
  StarFileContents c = parseStarFile("A      4 2 0 0 271\nB      4 2 0 0 -1\nC      4 2 0 0 2147483647\n");
  ASSERT_EQ(c.stars.size(), 3u);
  EXPECT_EQ(c.stars[0].colour, 15);
  EXPECT_EQ(c.stars[1].colour, 255);
  EXPECT_EQ(c.stars[2].colour, 255);
}

TEST(StarReader, DrawsColoursBeyondFifteenWithTheirLowestFourBits) {
  EXPECT_EQ(starfiles::starColour(15), 15);
  EXPECT_EQ(starfiles::starColour(16), 0);
  EXPECT_EQ(starfiles::starColour(26), 10);
  EXPECT_EQ(starfiles::starColour(255), 15);
}

}  // namespace
