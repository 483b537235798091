// The words said to screen readers in every language compiled in: the same keys
// make as many sayings as in English, each of them in the language's own words,
// with every value in its place; a value goes where the language's sentence wants
// it, and a number is said with the language's decimal sign.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "harness.h"
#include "kit/screen_kit.h"

namespace {

const std::string examples = std::string(HREVOLVE_SOURCE_DIR) + "/examples";

// What a key script makes the program say, in a language.
std::vector<std::string> saidIn(std::string_view code, const std::string& keys) {
  const HeadlessResult r = runHeadless(keys, {"--lang", std::string(code), "--data-dir", examples});
  EXPECT_EQ(r.exitCode, 0) << code << ": " << r.err;
  return r.announcements;
}

// True when the words hold a place %1 .. %9 that no value filled.
bool holdsAPlace(std::string_view words) {
  for (std::size_t at = words.find('%'); at != std::string_view::npos; at = words.find('%', at + 1)) {
    if (at + 1 < words.size() && words[at + 1] >= '1' && words[at + 1] <= '9') return true;
  }
  return false;
}

struct ScriptCase {
  const char* name;
  std::string keys;
};

class SpokenInEveryLanguage : public ::testing::TestWithParam<ScriptCase> {};

// Every saying of another language differs from the English one said at the same
// point: a word left English (or a text forgotten in the tables) shows up here.
TEST_P(SpokenInEveryLanguage, SaysItsOwnWordsWithEveryValueFilled) {
  const std::vector<std::string> english = saidIn("en", GetParam().keys);
  ASSERT_FALSE(english.empty());
  for (const std::string& code : testedLanguages()) {
    const std::vector<std::string> said = code == "en" ? english : saidIn(code, GetParam().keys);
    ASSERT_EQ(said.size(), english.size()) << code;
    for (std::size_t i = 0; i < said.size(); ++i) {
      EXPECT_FALSE(said[i].empty()) << code << " saying " << i;
      EXPECT_FALSE(holdsAPlace(said[i])) << code << ": " << said[i];
      if (code != "en") {
        EXPECT_NE(said[i], english[i]) << code << " says it in English: " << said[i];
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, SpokenInEveryLanguage,
    ::testing::Values(
        // The title, the main menu's boxes of every kind (a mass selected and not,
        // the fields, the switches, File, the plain boxes), the star file shown and
        // taken away, the isochrone drawn and taken away.
        ScriptCase{"TitleMainMenuStarsAndIsochrone",
                   "x <Down> <Down> <Left> <Enter> <Right> <Right> <Up> <Up> <Up> <Up> <Up> <Up> <Up> <Up> "
                   "t f s s <Down> <Down> 625 i i"},
        // A run started, paused, gone on, broken off and one run to its end; a message box.
        ScriptCase{"RunPausedBrokenOffAndEnded",
                   "x r <wait:100> <Space> r <wait:100> <Esc> y <Up><Up><Up><Up><Up> 25020 <Down> 100 r "
                   "<wait:1000> <Enter>"},
        // The definition screen, a limit typed.
        ScriptCase{"DefinitionScreen", "x d <Up> 5 <Enter>"},
        // The explorer: its boxes, the cross, the star's numbers panel; the zoom
        // screen, its pages, Zoom and the age cursor.
        ScriptCase{"ExplorerAndZoomScreen",
                   "x x <Up> <Down> <Down> <Down> r i <Right> <Tab> <Tab> <PgDn> z <Tab> <Right> <Right> m v"},
        // The cluster lab: a setting typed, the next table, the best fit, the boxes
        // without a value, back.
        ScriptCase{"ClusterLab", "x c <Left> <Up> 150 <Down> t b <Right> <Left> <Up> <Up> m"}),
    [](const ::testing::TestParamInfo<ScriptCase>& info) { return std::string(info.param.name); });

// Languages that order their sentences their own way and write the decimal comma:
// the values land where the language's sentence puts them, the mass 1 in the
// singular.
struct SaidCase {
  const char* name;
  const char* code;
  std::string keys;
  std::string wanted;  // said whole, among the sayings
};

class SpokenInItsLanguage : public ::testing::TestWithParam<SaidCase> {};

TEST_P(SpokenInItsLanguage, PutsTheValuesWhereTheSentenceWantsThem) {
  const std::vector<std::string> said = saidIn(GetParam().code, GetParam().keys);
  std::string listed;
  for (const std::string& s : said) listed += "\n  " + s;
  EXPECT_NE(std::find(said.begin(), said.end(), GetParam().wanted), said.end()) << "said:" << listed;
}

INSTANTIATE_TEST_SUITE_P(
    Lang, SpokenInItsLanguage,
    ::testing::Values(
        SaidCase{"GermanIsochroneWithADecimalComma", "de", "x <Down><Down> 625 i",
                   "Isochrone für 625,00 Millionen Jahre gezeichnet"},
        SaidCase{"GermanTheMassOneInTheSingular", "de", "x <Down> <Down> <Left> <Up> <Up> <Up> <Up>",
                   "1 Sonnenmasse, gewählt"},
        SaidCase{"GermanADecimalMassInThePlural", "de", "x <Down> <Down> <Left> <Up> <Up> <Up> <Up> <Up> <Up>",
                   "0,8 Sonnenmassen, gewählt"},
        SaidCase{"GermanTheStarFileNamedThenNumbered", "de", "x f", "Datei, dwarfs.dat, Datei 2 von 6"},
        SaidCase{"GermanARunStartWithFourValues", "de", "x r <wait:100> <Esc> y",
                   "Lauf von 0 bis 25028 Millionen Jahre, Schritt 10 Tausend Jahre, 17 Massen"},
        SaidCase{"GermanALimitWithADecimalComma", "de", "x d <Up> 5", "Ende des Heliumbrennens, 0,500"},
        SaidCase{"GermanTheZoomPageInGerman", "de", "x x r <PgDn>",
                   "Zoombildschirm, Seite 1/6, Leuchtkraft, 5 Sonnenmassen. Die Pfeiltasten bewegen die "
                   "Alterslinie. Alterslinie, 5 Sonnenmassen bei 1,000 Millionen Jahren"},
        SaidCase{"GermanTheLabsEightValues", "de", "x c",
                   "Sternhaufen-Labor. Anpassung. Alter 100,0 Millionen Jahre, Entfernungsmodul 5,00 "
                   "Größenklassen, Rötung 0,000 Größenklassen, Tabelle alphaper, 35 Sterne. Entfernung 100 Parsec, "
                   "Abknickpunkt 4,35 Sonnenmassen, Abweichung 0,638 Größenklassen"},
        SaidCase{"FrenchTheMassOneInTheSingular", "fr", "x <Down> <Down> <Left> <Up> <Up> <Up> <Up>",
                   "1 masse solaire, sélectionnée"},
        SaidCase{"FrenchADecimalMassInThePlural", "fr", "x <Down> <Down> <Left> <Up> <Up> <Up> <Up> <Up> <Up>",
                   "0,8 masses solaires, sélectionnée"},
        SaidCase{"FrenchTheStarFileNamedThenNumbered", "fr", "x f", "Fichier, dwarfs.dat, fichier 2 sur 6"},
        SaidCase{"FrenchARunStartWithFourValues", "fr", "x r <wait:100> <Esc> y",
                   "Animation de 0 à 25028 millions d'années, pas de 10 milliers d'années, 17 masses"},
        SaidCase{"FrenchTheIsochronesAgeBeforeItsParticiple", "fr", "x <Down><Down> 625 i",
                   "Isochrone de 625,00 millions d'années tracée"},
        SaidCase{"FrenchALimitWithADecimalComma", "fr", "x d <Up> 5", "Fin de la fusion de l'hélium, 0,500"},
        SaidCase{"FrenchTheExplorersMassAfterItsWords", "fr", "x x",
                 "Explorateur, masse choisie : 5 masses solaires. Lancer"},
        SaidCase{"FrenchTheLabsReadingsWithTheStarsOffTheLine", "fr", "x c t",
                   "Tableau, hyades. Âge 100,0 millions d'années, module de distance 5,00 magnitudes, "
                   "rougissement 0,000 magnitudes, tableau hyades, 93 étoiles. Distance 100 parsecs, masse au "
                   "point de coude 4,35 masses solaires, ajustement : écart médian de 2,197 magnitudes, "
                   "hors courbe : 1"},
        SaidCase{"DutchTheMassOneInTheSingular", "nl", "x <Down> <Down> <Left> <Up> <Up> <Up> <Up>",
                 "1 zonsmassa, gekozen"},
        SaidCase{"DutchADecimalMassInThePlural", "nl", "x <Down> <Down> <Left> <Up> <Up> <Up> <Up> <Up> <Up>",
                  "0,8 zonsmassa's, gekozen"},
        SaidCase{"DutchTheStarFileNamedThenNumbered", "nl", "x f", "Data, dwarfs.dat, bestand 2 van 6"},
        SaidCase{"DutchARunStartWithFourValues", "nl", "x r <wait:100> <Esc> y",
                  "Animatie van 0 tot 25028 miljoen jaar, stap 10 duizend jaar, 17 massa's"},
        SaidCase{"DutchIsochroneWithADecimalComma", "nl", "x <Down><Down> 625 i",
                 "Isochroon van 625,00 miljoen jaar getekend"},
        SaidCase{"ItalianTheMassOneInTheSingular", "it", "x <Down> <Down> <Left> <Up> <Up> <Up> <Up>",
                    "1 massa solare, selezionata"},
        SaidCase{"ItalianADecimalMassInThePlural", "it", "x <Down> <Down> <Left> <Up> <Up> <Up> <Up> <Up> <Up>",
                    "0,8 masse solari, selezionata"},
        SaidCase{"ItalianARunStartWithFourValues", "it", "x r <wait:100> <Esc> y",
                    "Animazione da 0 a 25028 milioni di anni, passo 10 migliaia di anni, 17 masse"},
        SaidCase{"ItalianTheStarFileNamedThenNumbered", "it", "x f", "File, dwarfs.dat, file 2 di 6"},
        SaidCase{"ItalianTheLabsEightValues", "it", "x c",
                    "Laboratorio degli ammassi. Adatta, trova il miglior adattamento. Età 100,0 milioni di "
                    "anni, modulo di distanza 5,00 magnitudini, arrossamento 0,000 magnitudini, tabella alphaper, "
                    "35 stelle. Distanza 100 parsec, punto di turn-off a 4,35 masse solari, scarto mediano "
                    "0,638 magnitudini"},
        SaidCase{"SpanishTheMassOneInTheSingular", "es", "x <Down> <Down> <Left> <Up> <Up> <Up> <Up>",
                   "1 masa solar, seleccionada"},
        SaidCase{"SpanishADecimalMassInThePlural", "es", "x <Down> <Down> <Left> <Up> <Up> <Up> <Up> <Up> <Up>",
                   "0,8 masas solares, seleccionada"},
        SaidCase{"SpanishARunStartWithFourValues", "es", "x r <wait:100> <Esc> y",
                   "Animación de 0 a 25028 millones de años, paso de 10 mil años, 17 masas"},
        SaidCase{"SpanishTheExplorersMassAfterItsWords", "es", "x x",
                   "Explorador, masa elegida: 5 masas solares. Ver"},
        SaidCase{"SpanishTheZoomPageAndItsCursor", "es", "x x r <PgDn>",
                   "Pantalla de zoom, Pág. 1/6, Luminosidad, 5 masas solares. Las flechas mueven el cursor de "
                   "edad. Cursor de edad, 5 masas solares a los 1,000 millones de años"},
        SaidCase{"SpanishTheLabsEightValues", "es", "x c",
                   "Laboratorio de cúmulos. Ajustar. Edad 100,0 millones de años, módulo de distancia 5,00 "
                   "magnitudes, enrojecimiento 0,000 magnitudes, tabla alphaper, 35 estrellas. Distancia 100 "
                   "pársecs, punto de desvío a 4,35 masas solares, ajuste de 0,638 magnitudes"},
        SaidCase{"PortugueseTheMassOneInTheSingular", "pt", "x <Down> <Down> <Left> <Up> <Up> <Up> <Up>",
                   "1 massa solar, selecionada"},
        SaidCase{"PortugueseADecimalMassInThePluralWithAComma", "pt", "x <Down> <Down> <Left> <Up>",
                   "0,8 massas solares, selecionada"},
        SaidCase{"PortugueseARunStartWithItsFourValues", "pt", "x r <wait:100> <Esc> y",
                   "Animação de 0 a 25028 milhões de anos, passo de 10 mil anos, 17 massas"},
        SaidCase{"PortugueseTheExplorersMassAfterItsNoun", "pt", "x x",
                 "Explorador, massa escolhida: 5 massas solares. Ver"}),
    [](const ::testing::TestParamInfo<SaidCase>& info) { return std::string(info.param.name); });

// --- Filling the places ---

struct FillCase {
  const char* name;
  shell::TextKey key;
  std::vector<std::string> values;
  std::string filled;  // in English
};

class TextWithValues : public ::testing::TestWithParam<FillCase> {};

TEST_P(TextWithValues, FillsEachPlaceOnceWithItsValue) {
  const FillCase& c = GetParam();
  ASSERT_TRUE(shell::setLanguage("en"));
  std::string filled;
  switch (c.values.size()) {
    case 1: filled = shell::textWith(c.key, {c.values[0]}); break;
    case 2: filled = shell::textWith(c.key, {c.values[0], c.values[1]}); break;
    default: filled = shell::textWith(c.key, {c.values[0], c.values[1], c.values[2]}); break;
  }
  EXPECT_EQ(filled, c.filled);
}

INSTANTIATE_TEST_SUITE_P(
    Lang, TextWithValues,
    ::testing::Values(
        FillCase{"EveryPlaceItsValue", shell::TextKey::spoken_fileOf, {"hyades.dat", "2", "5"},
                 "hyades.dat, file 2 of 5"},
        // A file's name may hold a "%2" of its own: it is put in as it is, not filled.
        FillCase{"AValueIsNeverFilledInTurn", shell::TextKey::spoken_fileOf, {"a%2b%1.dat", "2", "5"},
                 "a%2b%1.dat, file 2 of 5"},
        // Fewer values than places: the places left stand as they are.
        FillCase{"APlaceWithoutAValueStays", shell::TextKey::spoken_fileOf, {"x.dat"}, "x.dat, file %2 of %3"},
        // More values than places: the rest are not said.
        FillCase{"AValueWithoutAPlaceIsLeftOut", shell::TextKey::spoken_mass, {"25", "9"}, "25 Msun"}),
    [](const ::testing::TestParamInfo<FillCase>& info) { return std::string(info.param.name); });

}  // namespace
