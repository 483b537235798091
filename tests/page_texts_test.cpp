// The web page's texts: the message tables' page.* keys go into the page's script
// (texts.js), checked as every text of the tables, and stay out of the program's
// own tables; every key the page names is in the English table.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "harness.h"

namespace {

// Compiles the two tables with the page's script as an output.
ScriptRun compileTables(const TempFolder& folder, const std::string& english, const std::string& german) {
  std::filesystem::create_directory(folder / "lang");
  folder.write("lang/en.tsv", english);
  folder.write("lang/de.tsv", german);
  return runScript("lang2inc.cmake",
                   {"LANG_DIR=" + (folder / "lang"), "FONT_CODES=160-255,8364", "OUT_KEYS=" + (folder / "keys.inc"),
                    "OUT_TEXTS=" + (folder / "texts.inc"), "OUT_PAGE=" + (folder / "texts.js")},
                   folder);
}

const std::string english = "language.name\tEnglish\nmenu.run\tRun\npage.note\tSay \"<b>\" \\ %1 ü €\n";
const std::string german = "language.name\tDeutsch\nmenu.run\tLos\npage.note\tSag %1 ä\n";

TEST(PageTexts, GoIntoThePagesScriptInAsciiAndStayOutOfTheProgramsTables) {
  TempFolder folder;
  const ScriptRun run = compileTables(folder, english, german);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::string keys = readAll(folder / "keys.inc"), texts = readAll(folder / "texts.inc");
  EXPECT_EQ(keys.find("page"), std::string::npos) << keys;
  EXPECT_EQ(texts.find("Say"), std::string::npos) << texts;
  EXPECT_NE(keys.find("menu_run,"), std::string::npos) << keys;
  const std::string page = readAll(folder / "texts.js");
  // Everything beyond ASCII, quotes, backslashes and < escaped (no "</script" can
  // end the one-file page's script), English first, each language with its name.
  const std::string englishPart = "  \"en\": {\n    \"language.name\": \"English\",\n"
                                  "    \"page.note\": \"Say \\u{22}\\u{3c}b>\\u{22} \\u{5c} %1 \\u{fc} \\u{20ac}\",\n  },\n";
  const std::string germanPart = "  \"de\": {\n    \"language.name\": \"Deutsch\",\n    \"page.note\": \"Sag %1 \\u{e4}\",\n  },\n";
  EXPECT_NE(page.find("window.hrevolveTexts = {\n" + englishPart + germanPart + "};\n"), std::string::npos) << page;
  EXPECT_EQ(page.find("menu.run"), std::string::npos) << page;
}

struct PageFault {
  const char* name;
  std::string english;
  std::string german;
  std::string message;
};

class PageTextFaults : public ::testing::TestWithParam<PageFault> {};

// The page's texts are checked as the program's are, though they never reach its tables.
TEST_P(PageTextFaults, StopTheBuildNamingFileAndLine) {
  const PageFault& c = GetParam();
  TempFolder folder;
  const ScriptRun run = compileTables(folder, c.english, c.german);
  EXPECT_NE(run.exitCode, 0);
  EXPECT_NE(run.unwrapped().find(c.message), std::string::npos) << run.output;
  EXPECT_FALSE(std::ifstream(folder / "texts.js").good());
}

INSTANTIATE_TEST_SUITE_P(
    PageTexts, PageTextFaults,
    ::testing::Values(
        PageFault{"MissingInGerman", english, "language.name\tDeutsch\nmenu.run\tLos\n",
                  "lang/de.tsv lacks the key page.note (lang/en.tsv:3)"},
        PageFault{"UnknownToEnglish", english, german + "page.extra\tmehr\n",
                  "lang/de.tsv:4: the key page.extra is unknown"},
        // The browser could draw an ellipsis, but the tables hold what the font has.
        PageFault{"ACharacterTheFontLacks", english, "language.name\tDeutsch\nmenu.run\tLos\npage.note\tSag %1\xE2\x80\xA6\n",
                  "lang/de.tsv:3: the font has no glyph for U+2026"},
        PageFault{"APlaceLost", english, "language.name\tDeutsch\nmenu.run\tLos\npage.note\tSag\n",
                  "lang/de.tsv:3: the text of page.note must hold the same places for values as lang/en.tsv:3: %1"}),
    [](const auto& info) { return std::string(info.param.name); });

// Every key the page's files name is in the English table: a key mistyped there
// would show the page its key instead of its text.
TEST(PageTexts, EveryKeyThePageNamesIsInTheEnglishTable) {
  const std::string source = HREVOLVE_SOURCE_DIR;
  std::set<std::string> keys;
  std::istringstream table(readAll(source + "/lang/en.tsv"));
  for (std::string line; std::getline(table, line);) {
    if (const std::size_t tab = line.find('\t'); !line.starts_with("#") && tab != std::string::npos) {
      keys.insert(line.substr(0, tab));
    }
  }
  // An element's data-text, data-text-title or data-text-label, or a call t("...") or text("...").
  const std::regex named("(?:data-text[a-z-]*=|\\bt\\(|\\btext\\()\"(page\\.[A-Za-z0-9.]*[A-Za-z0-9])\"");
  int found = 0;
  for (const char* file : {"web/index.html", "web/page.js", "web/setups.js", "web/lang.js"}) {
    const std::string text = readAll(source + "/" + file);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), named); it != std::sregex_iterator(); ++it) {
      EXPECT_TRUE(keys.contains((*it)[1].str())) << file << " names " << (*it)[1].str();
      ++found;
    }
  }
  EXPECT_GT(found, 0);
  // The on-screen letter keys' names are made from their letters.
  for (char letter : std::string("ynrtpdesfxqvzmia")) {
    EXPECT_TRUE(keys.contains(std::string("page.keyName.") + letter)) << letter;
  }
}

}  // namespace
