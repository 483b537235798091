// Italian as said to a screen reader: its sentences put the values where Italian
// wants them, say the mass 1 in the singular and a number with the decimal comma.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "harness.h"
#include "kit/screen_kit.h"

namespace {

struct ItalianCase {
  const char* name;
  std::string keys;
  std::string wanted;  // said whole, among the sayings
};

class SpokenInItalian : public ::testing::TestWithParam<ItalianCase> {};

TEST_P(SpokenInItalian, PutsTheValuesWhereTheSentenceWantsThem) {
  const std::string examples = std::string(HREVOLVE_SOURCE_DIR) + "/examples";
  const HeadlessResult r = runHeadless(GetParam().keys, {"--lang", "it", "--data-dir", examples});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::string listed;
  for (const std::string& s : r.announcements) listed += "\n  " + s;
  EXPECT_NE(std::find(r.announcements.begin(), r.announcements.end(), GetParam().wanted), r.announcements.end())
      << "said:" << listed;
  shell::setLanguage("en");
}

INSTANTIATE_TEST_SUITE_P(
    Lang, SpokenInItalian,
    ::testing::Values(
        ItalianCase{"TheMassOneInTheSingular", "x <Down> <Down> <Left> <Up> <Up> <Up> <Up>",
                    "1 massa solare, selezionata"},
        ItalianCase{"ADecimalMassInThePlural", "x <Down> <Down> <Left> <Up> <Up> <Up> <Up> <Up> <Up>",
                    "0,8 masse solari, selezionata"},
        ItalianCase{"ARunStartWithFourValues", "x r <wait:100> <Esc> y",
                    "Animazione da 0 a 25028 milioni di anni, passo 10 migliaia di anni, 17 masse"},
        ItalianCase{"TheStarFileNamedThenNumbered", "x f", "File, dwarfs.dat, file 2 di 6"},
        ItalianCase{"TheLabsEightValues", "x c",
                    "Laboratorio degli ammassi. Miglior adattamento. Età 100,0 milioni di anni, modulo di "
                    "distanza 5,00 magnitudini, arrossamento 0,000 magnitudini, tabella alphaper, 35 stelle. "
                    "Distanza 100 parsec, punto di turn-off a 4,35 masse solari, scarto mediano 0,638 "
                    "magnitudini"}),
    [](const ::testing::TestParamInfo<ItalianCase>& info) { return std::string(info.param.name); });

}  // namespace
