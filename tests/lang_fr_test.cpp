// The words said to screen readers in French: the values where the French sentence
// puts them, the decimal comma, the mass 1 in the singular and the units written out.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "harness.h"

namespace {

struct FrenchCase {
  const char* name;
  std::string keys;
  std::string wanted;  // said whole, among the sayings
};

class SpokenInFrench : public ::testing::TestWithParam<FrenchCase> {};

TEST_P(SpokenInFrench, PutsTheValuesWhereTheSentenceWantsThem) {
  const HeadlessResult r = runHeadless(GetParam().keys, {"--lang", "fr", "--data-dir",
                                                         std::string(HREVOLVE_SOURCE_DIR) + "/examples"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::string listed;
  for (const std::string& s : r.announcements) listed += "\n  " + s;
  EXPECT_NE(std::find(r.announcements.begin(), r.announcements.end(), GetParam().wanted), r.announcements.end())
      << "said:" << listed;
}

INSTANTIATE_TEST_SUITE_P(
    Lang, SpokenInFrench,
    ::testing::Values(
        FrenchCase{"TheMassOneInTheSingular", "x <Down> <Down> <Left> <Up> <Up> <Up> <Up>",
                   "1 masse solaire, sélectionnée"},
        FrenchCase{"ADecimalMassInThePlural", "x <Down> <Down> <Left> <Up> <Up> <Up> <Up> <Up> <Up>",
                   "0,8 masses solaires, sélectionnée"},
        FrenchCase{"TheStarFileNamedThenNumbered", "x f", "Fichier, dwarfs.dat, fichier 2 sur 6"},
        FrenchCase{"ARunStartWithFourValues", "x r <wait:100> <Esc> y",
                   "Évolution de 0 à 25028 millions d'années, pas de 10 milliers d'années, 17 masses"},
        FrenchCase{"TheIsochronesAgeBeforeItsParticiple", "x <Down><Down> 625 i",
                   "Isochrone de 625,00 millions d'années tracée"},
        FrenchCase{"ALimitWithADecimalComma", "x d <Up> 5", "Fin de la fusion de l'hélium, 0,500"},
        FrenchCase{"TheExplorersMassAfterItsWords", "x x", "Explorateur, masse choisie : 5 masses solaires. Lancer"},
        FrenchCase{"TheLabsReadingsWithTheStarsOffTheLine", "x c t",
                   "Tableau, hyades. Âge 100,0 millions d'années, module de distance 5,00 magnitudes, "
                   "rougissement 0,000 magnitudes, tableau hyades, 93 étoiles. Distance 100 parsecs, masse au "
                   "point de coude 4,35 masses solaires, écart médian 2,197 magnitudes, hors de la ligne : 1"}),
    [](const ::testing::TestParamInfo<FrenchCase>& info) { return std::string(info.param.name); });

}  // namespace
