// Listing the languages compiled in, as scripts that go through every language
// (the README's gallery of screenshots) read them.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "harness.h"
#include "kit/screen_kit.h"

namespace {

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(LangList, NamesEachLanguageInItsOwnWordsEnglishFirst) {
  // Asked in Dutch, the list still names each language as its own table does, and
  // leaves the language it was asked in as it was.
  const HeadlessResult r = runProgram({"--lang", "nl", "--list-languages"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  const std::vector<std::string> lines = linesOf(r.out);
  ASSERT_EQ(lines.size(), shell::languageCodes().size()) << r.out;
  EXPECT_EQ(lines.front(), "en\tEnglish");
  for (const char* line : {"de\tDeutsch", "nl\tNederlands"}) {
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line << " in\n" << r.out;
  }
  EXPECT_EQ(shell::currentLanguage(), "nl");
}

}  // namespace
