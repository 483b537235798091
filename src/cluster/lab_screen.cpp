// The cluster lab's screen: its boxes and readings, the key loop with its
// navigation table, typing and nudging the three settings, the best fit, the table
// choice and the ways back to the main screen.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cluster/cluster.h"
#include "help/help.h"
#include "kit/screen_kit.h"
#include "photometry/photometry.h"
#include "platform/platform.h"

namespace cluster {

namespace {

// Top-left corners of the lab's boxes.
struct Corner {
  int item, x, y;
};
constexpr Corner corners[] = {
    {itemAge, 20, 30},    {itemDistance, 20, 80}, {itemEbv, 20, 130}, {itemTable, 130, 30},
    {itemBestFit, 130, 80}, {itemCarry, 130, 130}, {itemMain, 20, 398}, {itemQuit, 130, 398},
};

using shell::TextKey;

// A label on a box's top edge, in a gap cut round it, or one inside it. The Quit box
// says what the main menu's says.
struct Label {
  int item;
  TextKey text;
  bool onEdge;
};
constexpr Label labels[] = {
    {itemAge, TextKey::cluster_age, true},          {itemDistance, TextKey::cluster_distanceModulus, true},
    {itemEbv, TextKey::cluster_ebv, true},          {itemTable, TextKey::cluster_table, true},
    {itemBestFit, TextKey::cluster_bestFit, false}, {itemCarry, TextKey::cluster_toHrd, false},
    {itemMain, TextKey::cluster_main, false},       {itemQuit, TextKey::menu_quit, false},
};

// Where the arrows take the highlight from an item.
struct Moves {
  int item, down, up, right, left;
};
constexpr Moves moveTable[] = {
    {itemAge, itemDistance, itemMain, itemTable, itemTable},
    {itemDistance, itemEbv, itemAge, itemBestFit, itemBestFit},
    {itemEbv, itemMain, itemDistance, itemCarry, itemCarry},
    {itemTable, itemBestFit, itemQuit, itemAge, itemAge},
    {itemBestFit, itemCarry, itemTable, itemDistance, itemDistance},
    {itemCarry, itemQuit, itemBestFit, itemEbv, itemEbv},
    {itemMain, itemAge, itemEbv, itemQuit, itemQuit},
    {itemQuit, itemTable, itemCarry, itemMain, itemMain},
};

// One nudge of a setting: the age by a factor of 10^0.02, the distance modulus by
// 0.05 mag, the colour excess by 0.01 mag.
const Real ageNudge = std::pow(10.0, 0.02);
constexpr Real distanceNudge = 0.05, ebvNudge = 0.01;

// The readings: left edge, first row, row step; the area they are written in.
constexpr int readingsX = 20, readingsY = 196, readingsStep = 14;
constexpr int readingsRight = 236, readingsBottom = 380;

// The lab's message boxes, by what they say no to; the two of an upper limit name it
// in their place %1 (written as the tables write it: 30, 5).
enum class Warning { none, ageOutsideGrid, distanceBelowZero, distanceTooLarge, ebvBelowZero, ebvTooLarge, badTable, noFit };
struct WarningText {
  Warning warning;
  TextKey text;
  Real limit;  // 0 when the text names none
};
constexpr WarningText warningTexts[] = {
    {Warning::ageOutsideGrid, TextKey::cluster_ageOutsideGrid, 0},
    {Warning::distanceBelowZero, TextKey::cluster_distanceBelowZero, 0},
    {Warning::distanceTooLarge, TextKey::cluster_distanceTooLarge, largestDistanceModulus},
    {Warning::ebvBelowZero, TextKey::cluster_ebvBelowZero, 0},
    {Warning::ebvTooLarge, TextKey::cluster_ebvTooLarge, largestEbv},
    {Warning::badTable, TextKey::cluster_badTable, 0},
    {Warning::noFit, TextKey::cluster_noFitFound, 0},
};

// The longest text typed into a box.
constexpr std::size_t longestTyped = 6;

bool isSetting(int item) { return item == itemAge || item == itemDistance || item == itemEbv; }

std::string formatted(const char* format, Real value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// The width in pixels of a text drawn in the font: 8 a character.
int textWidth(std::string_view text) { return 8 * platform::textCells(text); }

// Writes a label on the top edge of the box at (x, y), centred in its gap whatever
// its length.
void drawEdgeLabel(int x, int y, int colour, std::string_view text) {
  const int width = textWidth(text);
  const int textX = x + (80 - width) / 2;
  platform::bar(textX - 3, y - 5, textX + width + 2, y + 5);
  shell::textAt(textX, y - 4, colour, text);
}

// What a box shows inside it: a setting (or what is being typed into it), the table's name.
std::string valueText(int item) {
  if (isSetting(item) && state.editing && state.item == item) return shell::shownTypedNumber(state.typed);
  if (isSetting(item)) return shell::shownNumber(settingText(item));
  if (item == itemTable) return state.tableName;
  return "";
}

// Draws one lab box in a colour (15 normal, 6 highlighted, 7 erase).
void drawItem(int item, int colour) {
  const shell::ShellState& sh = shell::state;
  const int x = sh.itemX[item], y = sh.itemY[item];
  const int valueColour = colour == platform::lightGrey ? platform::lightGrey : platform::white;
  platform::setColor(colour);
  platform::rectangle(x, y, x + shell::commandBoxWidth, y + shell::commandBoxHeight);
  for (const Label& label : labels) {
    if (label.item != item) continue;
    if (label.onEdge) {
      drawEdgeLabel(x, y, colour, shell::text(label.text));
    } else {
      const std::string_view text = shell::text(label.text);
      shell::textAt(x + (80 - textWidth(text)) / 2, y + 12, colour, text);
    }
  }
  const std::string value = valueText(item);
  if (value.empty()) return;
  // The box's inside is wiped first: a shorter value leaves nothing of a longer one.
  platform::bar(x + 2, y + 8, x + 78, y + 22);
  if (item == itemAge) {
    shell::textAt(x + 10, y + 12, valueColour, value);
    shell::textAt(x + 59, y + 12, colour, shell::text(TextKey::cluster_ageUnit));
  } else {
    shell::textAt(x + (80 - textWidth(value)) / 2, y + 12, valueColour, value);
  }
}

// Moves the highlight to an item, the box it leaves drawn normal.
void highlight(int item) {
  if (state.item != item) drawItem(state.item, platform::white);
  state.item = item;
  drawItem(item, platform::brown);
}

// The readings' names, one a row.
constexpr TextKey readingNames[] = {TextKey::cluster_stars, TextKey::cluster_distance, TextKey::cluster_turnOff,
                                    TextKey::cluster_fit, TextKey::cluster_offLine};

// Where the readings' values start: 11 characters right of the names, or one
// character after the longest name where a language's names are longer.
int valuesX() {
  int longest = 10;
  for (const TextKey name : readingNames) longest = std::max(longest, platform::textCells(shell::text(name)));
  return readingsX + 8 * (longest + 1);
}

// The readings' numbers as the screen shows and the words say them: the distance in
// parsecs, the turn-off mass in solar masses, the fit's median in magnitudes.
std::string distanceNumber() { return formatted("%.0f", distanceParsecs(state.settings.distanceModulus)); }
std::string turnOffNumber() { return shell::shownNumber(formatted("%.2f", turnOffMass(state.settings.ageMy * 1e6))); }
std::string fitNumber() { return shell::shownNumber(formatted("%.3f", state.fit.median)); }

// The readings under the boxes: the table's stars, the distance, the turn-off and the fit.
void drawReadings() {
  const LabState& s = state;
  platform::bar(readingsX, readingsY - 2, readingsRight, readingsBottom);
  const std::string values[] = {
      std::to_string(s.stars.size()),
      shell::textWith(TextKey::cluster_distanceValue, distanceNumber()),
      shell::textWith(TextKey::cluster_turnOffValue, turnOffNumber()),
      s.fit.defined ? shell::textWith(TextKey::cluster_fitValue, fitNumber())
                    : std::string(shell::text(TextKey::cluster_noFit)),
      std::to_string(s.fit.offLine),
  };
  const int x = valuesX();
  for (int row = 0; row < static_cast<int>(std::size(readingNames)); ++row) {
    const int y = readingsY + row * readingsStep;
    shell::textAt(readingsX, y, platform::white, shell::text(readingNames[row]));
    shell::textAt(x, y, platform::white, values[row]);
  }
  if (s.tableEbv) {
    shell::textAt(readingsX, readingsY + 6 * readingsStep, platform::white, shell::text(TextKey::cluster_ebvFromTable));
  }
}

// The plot and the readings after a setting or the table changed.
void redrawModel() {
  state.fit = currentFit();
  drawPlot();
  drawReadings();
}

// The lab's own message box: the beep and the box of the program's warnings, at the
// top of the plot, until any key.
void warn(Warning warning) {
  std::string text;
  for (const WarningText& w : warningTexts) {
    if (w.warning == warning) text = shell::textWith(w.text, formatted("%g", w.limit));
  }
  const int width = textWidth(text) + 20;
  const int x = (plotLeft + plotRight) / 2 - width / 2;
  shell::beep(1000);
  // Said as the box shows it, as the kit's message boxes are.
  platform::announce(text);
  shell::PanelSave save = shell::openPanel(x, 40, x + width, 65);
  shell::textAt(x + 10, 50, platform::brown, text);
  // An arrow that closes the box is taken whole: its scan code left behind would be
  // read as a letter (72 is H, To HRD).
  shell::readClosingKey();
  shell::closePanel(save);
}

// Why a value cannot be a setting, or none when it can.
Warning refusal(int item, Real value) {
  if (item == itemAge) {
    // The box shows the age to 0.001 My, so the youngest age rounds as it is shown.
    const bool outside = value < std::floor(youngestAgeMy() * 1000) / 1000 || value > oldestAgeMy();
    return outside ? Warning::ageOutsideGrid : Warning::none;
  }
  if (item == itemDistance) {
    if (value < 0) return Warning::distanceBelowZero;
    return value > largestDistanceModulus ? Warning::distanceTooLarge : Warning::none;
  }
  if (value < 0) return Warning::ebvBelowZero;
  return value > largestEbv ? Warning::ebvTooLarge : Warning::none;
}

Real& settingOf(int item) {
  Settings& s = state.settings;
  if (item == itemAge) return s.ageMy;
  return item == itemDistance ? s.distanceModulus : s.ebv;
}

// Sets a setting to a value, or refuses it with a message and changes nothing.
void setSetting(int item, Real value) {
  if (const Warning why = refusal(item, value); why != Warning::none) {
    warn(why);
    return;
  }
  settingOf(item) = value;
  drawItem(item, item == state.item ? platform::brown : platform::white);
  redrawModel();
}

// Ends the typing into the highlighted box: the typed value is taken, or refused.
void finishTyping() {
  LabState& s = state;
  if (!s.editing) return;
  s.editing = false;
  const std::string typed = s.typed;
  s.typed.clear();
  char* end = nullptr;
  const Real value = std::strtod(typed.c_str(), &end);
  drawItem(s.item, platform::brown);
  if (typed.empty() || typed == ".") return;
  if (end != typed.c_str() + typed.size() || !std::isfinite(value)) return;
  setSetting(s.item, value);
}

// A digit, a point or Backspace typed into the highlighted setting. A comma is a
// point too (kept as the point: the value is the same in every language).
bool typeIntoSetting(int code) {
  LabState& s = state;
  const bool digit = code >= '0' && code <= '9';
  const bool point = shell::isDecimalKey(code) && s.typed.find('.') == std::string::npos;
  if (!isSetting(s.item) || !(digit || point || (code == shell::keyBackspace && s.editing))) return false;
  if (!s.editing) s.typed.clear();
  s.editing = true;
  if (code == shell::keyBackspace) {
    if (!s.typed.empty()) s.typed.pop_back();
  } else if (s.typed.size() < longestTyped) {
    s.typed += point ? '.' : static_cast<char>(code);
  }
  drawItem(s.item, platform::brown);
  return true;
}

// + or - on the highlighted setting.
void nudge(bool up) {
  const int item = state.item;
  const Real value = settingOf(item);
  if (item == itemAge) {
    setSetting(item, up ? value * ageNudge : value / ageNudge);
  } else {
    const Real step = item == itemDistance ? distanceNudge : ebvNudge;
    // One step from the value shown, kept to a millionth of a magnitude, so that
    // steps down from 0.05 land on 0 and not a hair below it.
    setSetting(item, std::round((value + (up ? step : -step)) * 1e6) / 1e6);
  }
}

// The best fit, found under "Please wait" and set into the boxes.
void bestFit() {
  highlight(itemBestFit);
  shell::PanelSave wait = shell::showPleaseWait();
  const BestFit fit = searchBestFit(state.stars, state.tableEbv);
  shell::hidePleaseWait(wait);
  if (!fit.found) {
    warn(Warning::noFit);
    return;
  }
  state.settings = fit.best;
  for (const int item : {itemAge, itemDistance, itemEbv}) drawItem(item, platform::white);
  redrawModel();
  // The settings and the fit found follow in the lab's words before the next key.
  platform::announce(shell::text(shell::TextKey::spoken_labBestFitFound));
}

// The next table the lab offers; a table that gives no cluster is refused with a
// message, the lab keeping the one it shows (the next press goes on to the one after).
void nextTable() {
  LabState& s = state;
  highlight(itemTable);
  if (s.offered.empty()) return;
  s.offeredIndex = (s.offeredIndex + 1) % static_cast<int>(s.offered.size());
  const OfferedTable& offered = s.offered[static_cast<std::size_t>(s.offeredIndex)];
  const std::optional<starfiles::ClusterTable> table = readOfferedTable(offered);
  if (!table || !takeTable(offered.name, offered.path.empty() ? offered.name : offered.path, *table)) {
    warn(Warning::badTable);
    return;
  }
  s.plot = plotRangeFor(s.stars);
  drawItem(itemTable, platform::brown);
  drawItem(itemEbv, platform::white);
  redrawModel();
}

// Fills the shared box-position table with the lab's layout; the places of the
// mass boxes, which the lab has none of, lie off the screen.
void layoutLab() {
  shell::ShellState& sh = shell::state;
  for (int i = 1; i < shell::itemTableSize; ++i) {
    sh.itemX[i] = 1000;
    sh.itemY[i] = 1000;
  }
  for (const Corner& c : corners) {
    sh.itemX[c.item] = static_cast<std::int16_t>(c.x);
    sh.itemY[c.item] = static_cast<std::int16_t>(c.y);
  }
}

// The whole lab screen from its state.
void buildLabScreen() {
  platform::setFillColor(platform::lightGrey);
  shell::clearScreen();
  for (const Corner& c : corners) drawItem(c.item, c.item == state.item ? platform::brown : platform::white);
  redrawModel();
}

// The table the lab opens with the first time: the command line's, else the first offered.
void firstTable() {
  LabState& s = state;
  s.opened = true;
  s.offered = offeredTables();
  if (startTable.table) {
    takeTable(startTable.name, startTable.name, *startTable.table);
  } else {
    for (const OfferedTable& offered : s.offered) {
      ++s.offeredIndex;
      const std::optional<starfiles::ClusterTable> table = readOfferedTable(offered);
      if (table && takeTable(offered.name, offered.path.empty() ? offered.name : offered.path, *table)) break;
    }
  }
  s.plot = plotRangeFor(s.stars);
}

bool isLetter(char lower) {
  const shell::ShellState& sh = shell::state;
  return !sh.keyExtended && (sh.keyCode == lower || sh.keyCode == lower - 'a' + 'A');
}
bool enterOn(int item) {
  return !shell::state.keyExtended && shell::state.keyCode == shell::keyEnter && state.item == item;
}

// An arrow moves the highlight by the table.
void moveHighlight() {
  for (const Moves& row : moveTable) {
    if (row.item != state.item) continue;
    switch (shell::state.keyCode) {
      case shell::scanDown: highlight(row.down); return;
      case shell::scanUp: highlight(row.up); return;
      case shell::scanRight: highlight(row.right); return;
      case shell::scanLeft: highlight(row.left); return;
      default: return;
    }
  }
}

enum class Turn { stay, main, carry };

// Only ? asks for help here: H is the key of the "To HRD" box.
bool isHelpKey() { return help::isHelpKey() && shell::state.keyCode == '?'; }

// A click on a box moves the highlight there and stands for Enter; elsewhere it does nothing.
bool takeClick() {
  layoutLab();
  const int item = shell::clickedItem(itemAge, itemQuit);
  if (item == 0) return false;
  highlight(item);
  shell::state.keyCode = shell::keyEnter;
  return true;
}

// One key through the lab's tests, in their order.
Turn handleKey() {
  shell::ShellState& sh = shell::state;
  if (!sh.keyExtended && typeIntoSetting(sh.keyCode)) return Turn::stay;
  finishTyping();
  if (!sh.keyExtended && sh.keyCode == shell::keyClick && !takeClick()) return Turn::stay;
  if ((!sh.keyExtended && sh.keyCode == shell::keyEscape) || enterOn(itemMain) || isLetter('m')) return Turn::main;
  if (enterOn(itemCarry) || isLetter('h')) return Turn::carry;
  if (enterOn(itemQuit) || isLetter('q')) shell::confirmQuit();
  if (enterOn(itemBestFit) || isLetter('b')) bestFit();
  if (enterOn(itemTable) || isLetter('t')) nextTable();
  if (isHelpKey()) help::showHelp(help::HelpScreen::lab);
  if (!sh.keyExtended && (sh.keyCode == '+' || sh.keyCode == '-') && isSetting(state.item)) nudge(sh.keyCode == '+');
  if (sh.keyExtended) moveHighlight();
  return Turn::stay;
}

}  // namespace

// A setting as its box shows it: the age to four or five figures (25028, 625.0,
// 12.59, 0.040), the distance modulus to 0.01 mag, E(B-V) to 0.001 mag.
std::string settingText(int item) {
  const Settings& s = state.settings;
  if (item == itemAge) {
    const Real a = s.ageMy;
    if (a >= 1000) return formatted("%.0f", a);
    if (a >= 100) return formatted("%.1f", a);
    if (a >= 10) return formatted("%.2f", a);
    return formatted("%.3f", a);
  }
  if (item == itemDistance) return formatted("%.2f", s.distanceModulus);
  return formatted("%.3f", s.ebv);
}

Fit currentFit() {
  const Settings& s = state.settings;
  return measureFit(isochroneLine(s.ageMy * 1e6), state.stars, s.distanceModulus, s.ebv);
}

// The lab keeps its settings, table and highlight from one visit to the next.
Exit clusterLab() {
  if (!state.opened) firstTable();
  state.editing = false;
  layoutLab();
  buildLabScreen();
  // The lab is the screen shown until a way back: the program's end inside it (Quit,
  // a key script's end) keeps it shown for the data and the state written at the end.
  state.shown = true;
  const shell::DescribedScreen words(describeLab);
  for (;;) {
    shell::readKeyCode();
    const Turn turn = handleKey();
    if (turn != Turn::stay) {
      state.shown = false;
      return turn == Turn::main ? Exit::main : Exit::carry;
    }
  }
}

namespace {

// The words of a box, with what it shows: "Age, 625.0 My", "Table, pleiades".
std::string boxWords(int item) {
  using shell::TextKey;
  const std::string value = shell::shownNumber(valueText(item));
  switch (item) {
    case itemAge: return shell::textWith(TextKey::spoken_labAge, value);
    case itemDistance: return shell::textWith(TextKey::spoken_labDistance, value);
    case itemEbv:
      return shell::textWith(state.tableEbv ? TextKey::spoken_labEbvFromTable : TextKey::spoken_labEbv, value);
    case itemTable: return shell::textWith(TextKey::spoken_labTable, valueText(item));  // a name, not a number
    case itemCarry: return std::string(shell::text(TextKey::spoken_labCarry));
    case itemMain: return std::string(shell::text(TextKey::spoken_labMain));
    case itemBestFit: return std::string(shell::text(TextKey::spoken_labBestFit));
    case itemQuit: return std::string(shell::text(TextKey::spoken_quit));
    default: return {};
  }
}

// The settings and what the readings make of them, said again after every change.
std::string settingsWords() {
  using shell::TextKey;
  using shell::shownNumber;
  const LabState& s = state;
  const std::string settings =
      shell::textWith(TextKey::spoken_labSettings,
                      {shownNumber(settingText(itemAge)), shownNumber(settingText(itemDistance)),
                       shownNumber(settingText(itemEbv)), s.tableName, std::to_string(s.stars.size())});
  const std::string fit = s.fit.defined ? shell::textWith(TextKey::spoken_labFit, fitNumber())
                                         : std::string(shell::text(TextKey::spoken_labNoFit));
  const std::string readings =
      shell::textWith(s.fit.offLine > 0 ? TextKey::spoken_labReadingsOffLine : TextKey::spoken_labReadings,
                      {distanceNumber(), turnOffNumber(), fit, std::to_string(s.fit.offLine)});
  return settings + ". " + readings;
}

// A click at the centre of a lab box.
std::string boxClick(int item) {
  for (const Corner& c : corners) {
    if (c.item == item) {
      return "<click:" + std::to_string(c.x + shell::commandBoxWidth / 2) + "," +
             std::to_string(c.y + shell::commandBoxHeight / 2) + ">";
    }
  }
  return {};
}

// The arrows that take the highlight from one box to another, fewest first.
std::string arrowsBetween(int from, int to) {
  struct Step {
    int item;
    std::string keys;
  };
  std::vector<Step> reached = {{from, ""}};
  for (std::size_t next = 0; next < reached.size(); ++next) {
    const Step step = reached[next];
    if (step.item == to) return step.keys;
    for (const Moves& row : moveTable) {
      if (row.item != step.item) continue;
      const std::pair<int, const char*> arrows[] = {
          {row.down, "<Down> "}, {row.up, "<Up> "}, {row.right, "<Right> "}, {row.left, "<Left> "}};
      for (const auto& arrow : arrows) {
        const int item = arrow.first;
        const bool seen = std::any_of(reached.begin(), reached.end(), [item](const Step& r) { return r.item == item; });
        if (!seen) reached.push_back({item, step.keys + arrow.second});
      }
    }
  }
  return {};
}

// A setting typed as its box shows it, so that the lab rebuilt shows the same boxes.
// Only the oldest age can show a value the lab refuses (25027.9 My shows as 25028):
// then the shown digits are cut rather than rounded.
std::string typedSetting(int item) {
  const std::string shown = settingText(item);
  if (refusal(item, std::strtod(shown.c_str(), nullptr)) == Warning::none) return shown;
  const std::size_t point = shown.find('.');
  const int decimals = point == std::string::npos ? 0 : static_cast<int>(shown.size() - point - 1);
  const Real scale = std::pow(10.0, decimals);
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, std::floor(settingOf(item) * scale) / scale);
  return text;
}

// True when an offered table gives a cluster (the lab takes it).
bool tableReads(const OfferedTable& offered) {
  const std::optional<starfiles::ClusterTable> table = readOfferedTable(offered);
  return table && table->error.empty();
}

// T as often as takes a fresh lab from the table it opens on to the one shown, with a
// key for the message of each table on the way that it refuses; the tables left out
// are not counted, and when the one shown is left out the lab keeps its first.
std::string tableKeys(const std::vector<std::string>& leftOut) {
  const LabState& s = state;
  std::vector<std::size_t> counted;
  for (std::size_t i = 0; i < s.offered.size(); ++i) {
    const std::string& path = s.offered[i].path;
    if (path.empty() || std::find(leftOut.begin(), leftOut.end(), path) == leftOut.end()) counted.push_back(i);
  }
  const auto shownAt = std::find(counted.begin(), counted.end(), static_cast<std::size_t>(s.offeredIndex));
  if (s.offeredIndex < 0 || shownAt == counted.end()) return "";
  // Where a fresh lab opens: on the command line's table, else on the first that reads.
  std::ptrdiff_t at = -1;
  if (!startTable.table) {
    for (at = 0; at + 1 < static_cast<std::ptrdiff_t>(counted.size()); ++at) {
      if (tableReads(s.offered[counted[static_cast<std::size_t>(at)]])) break;
    }
  }
  const std::ptrdiff_t target = shownAt - counted.begin();
  std::string keys;
  const auto size = static_cast<std::ptrdiff_t>(counted.size());
  while (at != target) {
    at = (at + 1) % size;
    keys += "t ";
    if (!tableReads(s.offered[counted[static_cast<std::size_t>(at)]])) keys += "<Esc> ";
  }
  return keys;
}

}  // namespace

shell::ScreenWords describeLab() {
  return {std::string(shell::text(shell::TextKey::spoken_lab)), boxWords(state.item), settingsWords()};
}

std::string labSetupKeys(const std::vector<std::string>& leftOut) {
  if (!state.shown) return "";
  std::string keys = "c " + tableKeys(leftOut);
  for (const int item : {itemAge, itemDistance, itemEbv}) keys += boxClick(item) + " " + typedSetting(item) + " ";
  // A click on the last box ends its typing; the arrows then take the highlight home.
  return keys + boxClick(itemEbv) + " " + arrowsBetween(itemEbv, state.item);
}

std::vector<starfiles::StarRecord> carriedStars() {
  std::vector<starfiles::StarRecord> records;
  const Settings& s = state.settings;
  for (const starfiles::ClusterStar& star : state.stars) {
    const std::optional<photometry::Theoretical> p = photometry::place({star.v, star.bv}, s.distanceModulus, s.ebv);
    // Without labels: a cluster's names in its few pixels of the diagram would hide its stars.
    if (p) records.push_back({"       ", p->logTeff, p->logL, 4, 4, starColour});
  }
  return records;
}

}  // namespace cluster
