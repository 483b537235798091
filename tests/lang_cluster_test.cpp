// The cluster lab in every language compiled in: its labels, readings, axis titles
// and message boxes stay in their places and whole, every glyph there; the same
// keys leave the same state as in English; and German shows German words.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cluster/cluster.h"
#include "harness.h"
#include "kit/screen_kit.h"
#include "platform/platform.h"

namespace {

using platform::brown;
using platform::white;
using shell::TextKey;

// The set pixels of a text's glyphs in the glyph rows from `firstRow` to `lastRow`;
// a character the font lacks is a failure (it would leave an empty cell).
int inkOf(std::string_view text, int firstRow = 0, int lastRow = 7) {
  int n = 0;
  for (const char32_t c : platform::textCharacters(text)) {
    EXPECT_TRUE(platform::hasGlyph(c)) << "no glyph for U+" << std::hex << static_cast<unsigned>(c) << " in \""
                                       << text << "\"";
    for (int row = firstRow; row <= lastRow; ++row) n += std::popcount(static_cast<unsigned>(platform::glyphRowOf(c, row)));
  }
  return n;
}

// A text with its place %1 taken out: what a language adds around the value.
std::string wordsAround(TextKey key) {
  std::string words(shell::text(key));
  if (const std::size_t at = words.find("%1"); at != std::string::npos) words.erase(at, 2);
  return words;
}

// Every language compiled in, English too (the translators' new ones come in by themselves).
std::vector<std::string> allLanguages() {
  std::vector<std::string> codes;
  for (const std::string_view code : shell::languageCodes()) codes.emplace_back(code);
  return codes;
}

// Tables of the cases: one that brings its own E(B-V), one too red for the
// relations (no fit), and a data folder whose one table gives no cluster.
struct LabTables {
  TempFolder folder;
  std::string ebv = folder.write("ebv.csv", "v,bv,ebv\n6,0.1,0.2\n7,0.3,0.2\n8,0.5,0.2\n");
  std::string tooRed = folder.write("red.csv", "v,bv\n10,4.5\n11,4.6\n12,4.8\n");
  TempFolder data;
  std::string broken = data.write("broken.csv", "name,colour\nA,red\n");
};

// The lab's boxes, as the lab lays them out: top-left corners of their 80 x 30
// outlines, their labels, and whether the label cuts the top edge.
struct LabBox {
  int x, y;
  TextKey label;
  bool onEdge;
  bool holdsValue;
};
constexpr LabBox labBoxes[] = {
    {20, 30, TextKey::cluster_age, true, true},        {20, 80, TextKey::cluster_distanceModulus, true, true},
    {20, 130, TextKey::cluster_ebv, true, true},       {130, 30, TextKey::cluster_table, true, true},
    {130, 80, TextKey::cluster_bestFit, false, false}, {130, 130, TextKey::cluster_toHrd, false, false},
    {20, 398, TextKey::cluster_main, false, false},    {130, 398, TextKey::menu_quit, false, false},
};

// Where the lab's texts may be drawn (inclusive corners): the boxes' insides and
// the strips of their top edges, the readings up to x 236, the magnitude axis's
// title clear of the Table box and the colour axis's under the frame, and the
// axes' numbers (a language's decimal sign may change them).
struct Place {
  int x1, y1, x2, y2;
};
bool inTextPlace(int x, int y) {
  std::vector<Place> places = {{20, 194, 236, 380}, {219, 20, 258, 27}, {312, 452, 610, 459},
                               {257, 16, 297, 423}, {290, 433, 630, 440}};
  for (const LabBox& b : labBoxes) {
    places.push_back({b.x + 1, b.y + 1, b.x + 79, b.y + 29});
    places.push_back({b.x + 1, b.y - 5, b.x + 79, b.y + 5});
  }
  return std::any_of(places.begin(), places.end(),
                     [&](const Place& p) { return x >= p.x1 && x <= p.x2 && y >= p.y1 && y <= p.y2; });
}

struct LabCase {
  const char* name;
  std::string keys;
  bool withTableEbv = false;
};

const std::vector<LabCase> labCases = {
    {"OpenOnTheFirstTable", "x c"},
    {"BestFit", "x c b"},
    {"ATableWithItsOwnReddeningFitted", "x c b", true},
    {"TypingTheAge", "x c <Left><Up> 12"},
    {"HyadesSetByHand", "x c t <Left> 625 <Down> 3.3 <Enter>"},
    {"MainHighlighted", "x c <Left><Down><Down>"},
    {"QuitHighlighted", "x c <Down><Down>"},
};

std::vector<std::string> argsFor(const LabCase& c, const LabTables& tables, const std::string& language) {
  std::vector<std::string> args = {"--lang", language};
  if (c.withTableEbv) args.insert(args.end(), {"--cluster", tables.ebv});
  return args;
}

class ClusterTranslation : public ::testing::TestWithParam<std::string> {};

// Against English: every pixel that changed is in a text's place, every box's
// outline is whole but for one even gap for its edge label.
TEST_P(ClusterTranslation, TheLabKeepsEveryTextInItsPlaceAndEveryOutlineWhole) {
  const LabTables tables;
  for (const LabCase& c : labCases) {
    SCOPED_TRACE(c.name);
    const HeadlessResult english = runHeadless(c.keys, argsFor(c, tables, "en"));
    const HeadlessResult shown = runHeadless(c.keys, argsFor(c, tables, GetParam()));
    int outside = 0, changed = 0;
    for (int y = 0; y < platform::screenHeight; ++y) {
      for (int x = 0; x < platform::screenWidth; ++x) {
        if (english.screen[y * 640 + x] == shown.screen[y * 640 + x]) continue;
        ++changed;
        if (inTextPlace(x, y)) continue;
        if (outside++ == 0) ADD_FAILURE() << "pixel (" << x << ", " << y << ") changed outside the texts' places";
      }
    }
    EXPECT_EQ(outside, 0);
    if (GetParam() != "en") {
      EXPECT_GT(changed, 0) << "the lab shows no translated text";
    }
    for (const LabBox& b : labBoxes) {
      const int colour = shown.pixel(b.x, b.y + 30);  // white, or brown when highlighted
      EXPECT_EQ(countColour(shown.screen, b.x, b.y + 6, b.x, b.y + 30, colour), 25) << b.x << "," << b.y;
      EXPECT_EQ(countColour(shown.screen, b.x + 80, b.y + 6, b.x + 80, b.y + 30, colour), 25) << b.x << "," << b.y;
      EXPECT_EQ(countColour(shown.screen, b.x, b.y + 30, b.x + 80, b.y + 30, colour), 81) << b.x << "," << b.y;
      int left = 0, right = 0;
      while (left < 41 && shown.pixel(b.x + left, b.y) == colour) ++left;
      while (right < 41 && shown.pixel(b.x + 80 - right, b.y) == colour) ++right;
      if (b.onEdge) {
        // Even to a pixel: the outline spans 81 pixels, the label is centred in 80.
        EXPECT_EQ(right - left, 1) << b.x << "," << b.y;
        EXPECT_GE(left, 2) << b.x << "," << b.y;
      } else {
        EXPECT_EQ(left, 41) << b.x << "," << b.y;
      }
    }
  }
}

// Every glyph of every label, unit and reading is drawn, and drawn whole inside
// its box or place: a letter without a glyph, cut by a border or hidden under
// another text would leave fewer pixels than its glyphs have.
TEST_P(ClusterTranslation, TheLabsTextsAreDrawnWholeWithEveryGlyph) {
  const LabTables tables;
  for (const LabCase& c : labCases) {
    SCOPED_TRACE(c.name);
    const HeadlessResult english = runHeadless(c.keys, argsFor(c, tables, "en"));
    // The texts English drew in the readings, the rest of them being numbers.
    const auto readingWords = [] {
      int ink = 0;
      for (const TextKey k : {TextKey::cluster_stars, TextKey::cluster_distance, TextKey::cluster_turnOff,
                              TextKey::cluster_fit, TextKey::cluster_offLine}) {
        ink += inkOf(shell::text(k));
      }
      ink += inkOf(wordsAround(TextKey::cluster_distanceValue)) + inkOf(wordsAround(TextKey::cluster_turnOffValue));
      const cluster::LabState& s = cluster::state;
      ink += s.fit.defined ? inkOf(wordsAround(TextKey::cluster_fitValue)) : inkOf(shell::text(TextKey::cluster_noFit));
      if (s.tableEbv) ink += inkOf(shell::text(TextKey::cluster_ebvFromTable));
      return ink;
    };
    const int englishWords = readingWords();
    const int englishReadings = countColour(english.screen, 20, 194, 236, 380, white);
    // The (m-M)0 box's number against English's: what the language's decimal sign
    // adds to each number with decimals (nothing where it writes the point).
    const auto modulusInk = [](const HeadlessResult& h) { return countColour(h.screen, 22, 88, 98, 102, white); };
    const HeadlessResult r = runHeadless(c.keys, argsFor(c, tables, GetParam()));
    for (const LabBox& b : labBoxes) {
      SCOPED_TRACE(b.x * 1000 + b.y);
      const int colour = r.pixel(b.x, b.y + 30);
      const std::string_view label = shell::text(b.label);
      if (b.onEdge) {
        // The label's rows above the edge and below it, inside the box's width.
        EXPECT_EQ(countColour(r.screen, b.x + 1, b.y - 4, b.x + 79, b.y - 1, colour), inkOf(label, 0, 3)) << label;
        EXPECT_EQ(countColour(r.screen, b.x + 1, b.y + 1, b.x + 79, b.y + 3, colour), inkOf(label, 5, 7)) << label;
      } else {
        EXPECT_EQ(countColour(r.screen, b.x + 1, b.y + 1, b.x + 79, b.y + 29, colour), inkOf(label)) << label;
      }
    }
    // The age's unit, right of the longest age typed.
    EXPECT_EQ(countColour(r.screen, 78, 38, 98, 52, r.pixel(20, 60)), inkOf(shell::text(TextKey::cluster_ageUnit)));
    // The readings: the same numbers as English's, with this language's words.
    const int signInk = modulusInk(r) - modulusInk(english);
    const int decimals = 1 + (cluster::state.fit.defined ? 1 : 0);  // the turn-off and the fit
    EXPECT_EQ(countColour(r.screen, 20, 194, 236, 380, white),
              englishReadings - englishWords + readingWords() + decimals * signInk);
    // The axis titles in their places.
    EXPECT_EQ(countColour(r.screen, 219, 20, 258, 27, white), inkOf(shell::text(TextKey::cluster_axisMagnitude)));
    EXPECT_EQ(countColour(r.screen, 312, 452, 610, 459, white), inkOf(shell::text(TextKey::cluster_axisColour)));
  }
  shell::setLanguage("en");
}

// A message box as the keys open it: `keys` set up, then `open` shows it.
struct WarningCase {
  const char* name;
  std::string keys, open;
  TextKey text;
  std::string limit;  // the value of its place %1, when it has one
  enum { none, tooRed, broken } tables = none;
};

const std::vector<WarningCase> warningCases = {
    {"AgeAfterTheGrid", "x c <Left><Up>", "30000 <Enter>", TextKey::cluster_ageOutsideGrid, ""},
    {"ModulusBelowZero", "x c <Left> 0.02 <Enter>", "-", TextKey::cluster_distanceBelowZero, ""},
    {"ModulusAboveTheLargest", "x c <Left>", "31 <Enter>", TextKey::cluster_distanceTooLarge, "30"},
    {"ReddeningBelowZero", "x c <Left><Down>", "-", TextKey::cluster_ebvBelowZero, ""},
    {"ReddeningAboveTheLargest", "x c <Left><Down>", "5.5 <Enter>", TextKey::cluster_ebvTooLarge, "5"},
    // The shipped five, then the data folder's table, which gives no cluster.
    {"BadTable", "x c t t t t", "t", TextKey::cluster_badTable, "", WarningCase::broken},
    {"NoFitFound", "x c", "b", TextKey::cluster_noFitFound, "", WarningCase::tooRed},
};

// Each message box stands over the plot with its shadow, its outline whole and its
// text inside, every glyph drawn.
TEST_P(ClusterTranslation, EveryMessageBoxHoldsItsTextOverThePlot) {
  const LabTables tables;
  for (const WarningCase& c : warningCases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = {"--lang", GetParam()};
    if (c.tables == WarningCase::tooRed) args.insert(args.end(), {"--cluster", tables.tooRed});
    if (c.tables == WarningCase::broken) args.insert(args.end(), {"--data-dir", tables.data.path()});
    const HeadlessResult r = runHeadless(c.keys + " <shot:before.png> " + c.open + " <shot:box.png>", args);
    const std::vector<std::uint8_t>& before = r.shots.at("before.png");
    const std::vector<std::uint8_t>& box = r.shots.at("box.png");
    Place changed{640, 480, -1, -1};
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        if (before[y * 640 + x] == box[y * 640 + x]) continue;
        changed = {std::min(changed.x1, x), std::min(changed.y1, y), std::max(changed.x2, x), std::max(changed.y2, y)};
      }
    }
    ASSERT_GE(changed.x2, 0) << "no box";
    // The box and its shadow (3 pixels right and down) inside the plot's frame.
    EXPECT_GT(changed.x1, cluster::plotLeft);
    EXPECT_LT(changed.x2, cluster::plotRight);
    EXPECT_GT(changed.y1, cluster::plotTop);
    const int left = changed.x1, right = changed.x2 - 3, top = changed.y1, bottom = changed.y2 - 3;
    EXPECT_EQ(countColour(box, left, top, right, top, white), right - left + 1);
    EXPECT_EQ(countColour(box, left, bottom, right, bottom, white), right - left + 1);
    EXPECT_EQ(countColour(box, left, top, left, bottom, white), bottom - top + 1);
    EXPECT_EQ(countColour(box, right, top, right, bottom, white), bottom - top + 1);
    // The text whole, with its margin of 10 on the left and 3 on the right.
    const std::string text = shell::textWith(c.text, c.limit);
    EXPECT_EQ(countColour(box, left + 10, top + 1, right - 3, bottom - 1, brown), inkOf(text)) << text;
    EXPECT_EQ(countColour(box, 0, 0, 639, 479, brown) - countColour(before, 0, 0, 639, 479, brown), inkOf(text))
        << text;
  }
  shell::setLanguage("en");
}

INSTANTIATE_TEST_SUITE_P(Lang, ClusterTranslation, ::testing::ValuesIn(allLanguages()),
                         [](const auto& info) { return info.param; });

// A merge once brought an English text back into a translated screen, which the
// tests above (text in its place, whole) let pass: the German lab speaks German.
TEST(Lang, TheGermanClusterLabSpeaksGerman) {
  const HeadlessResult r = runHeadless("x c", {"--lang", "de"});
  EXPECT_TRUE(hasText(r.screen, 142, 26, "Tabelle", white));
  EXPECT_TRUE(hasText(r.screen, 134, 92, "Anpassung", brown));
  EXPECT_TRUE(hasText(r.screen, 20, 224, "Abknickpunkt", white));
  EXPECT_TRUE(hasText(r.screen, 124, 224, "4.35 MSonne", white));
  EXPECT_TRUE(hasText(r.screen, 20, 252, "Abseits", white));
  // A warning is said as its box shows it.
  const HeadlessResult refused = runHeadless("x c <Left> 31 <Enter>", {"--lang", "de"});
  EXPECT_NE(std::find(refused.announcements.begin(), refused.announcements.end(),
                      "Entfernungsmodul (m-M)0 \xC3\xBC" "ber 30!"),
            refused.announcements.end());
}

// A table's name is centred in the Table box by its letters, not its bytes: the six
// letters of "Méropé" (eight bytes) stand where six ASCII letters would.
TEST(Lang, TheTableBoxCentresANameByItsLetters) {
  TempFolder folder;
  const std::string table = folder.write("M\xC3\xA9rop\xC3\xA9.csv", "v,bv\n6,0.1\n7,0.3\n8,0.5\n");
  const HeadlessResult r = runHeadless("x c", {"--cluster", table});
  EXPECT_TRUE(hasText(r.screen, 130 + 16, 42, "m", white));
  EXPECT_EQ(countColour(r.screen, 154, 42, 161, 49, white), inkOf("\xC3\xA9"));
  EXPECT_TRUE(hasText(r.screen, 162, 42, "rop", white));
  EXPECT_EQ(countColour(r.screen, 131, 38, 145, 52, white), 0);
}

// --- Keys keep their meaning in the lab ---

struct LabScriptCase {
  const char* name;
  std::string keys;
};

class ClusterKeyScript : public ::testing::TestWithParam<LabScriptCase> {};

TEST_P(ClusterKeyScript, LeavesTheSameStateInEveryLanguage) {
  const LabTables tables;
  const auto dumpIn = [&](std::string_view language) {
    TempFolder out;
    const HeadlessResult r = runHeadless(GetParam().keys, {"--lang", std::string(language), "--data-dir",
                                                           tables.data.path(), "--dump-state", out / "dump.json"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return readAll(out / "dump.json");
  };
  const std::string english = dumpIn("en");
  ASSERT_NE(english.find("\"cluster\""), std::string::npos) << english;
  for (const std::string& code : testedLanguages()) EXPECT_EQ(dumpIn(code), english) << code;
}

INSTANTIATE_TEST_SUITE_P(
    Lang, ClusterKeyScript,
    ::testing::Values(
        // The age typed, refused and nudged; the tables stepped through to the bad one
        // and past it; Best fit; Main and back; To HRD; a quit answered no.
        LabScriptCase{"SettingsTablesBestFitAndToHrd",
                      "x c <Left><Up> 30000 <Enter> <Esc> 625 <Enter> + + - <Down> 3.3 <Enter> <Down> - <Esc> "
                      "t t t t t <Esc> t b m c <Right> <Up> <Up> <Enter> h q n"},
        // The boxes clicked, the lab's hot letters, Escape back and the lab kept on return.
        LabScriptCase{"ClicksAndLetters",
                      "x c <click:60,45> 42 <click:60,95> 4 <click:170,45> T B <Down> <Down> <Down> <Esc> "
                      "c <click:60,145> 0.1 <Enter> <click:60,413> c q n <click:170,413> n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
