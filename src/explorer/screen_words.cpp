// The explorer and the zoom screen in words, for a listener who cannot see them: the
// screen, the highlighted box, the cursor's mass and age and, while it is open, the
// star's numbers panel in full.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "diagram/diagram.h"
#include "explorer/explorer.h"
#include "kit/screen_kit.h"
#include "starfiles/starfiles.h"

namespace explorer {

namespace {

constexpr Real million = 1000000;

using shell::TextKey;
using shell::textWith;

// The words of the boxes that show no value of their own.
struct PlainBox {
  int item;
  TextKey words;
};
constexpr PlainBox explorerBoxes[] = {
    {itemRun, TextKey::spoken_run},
    {itemQuit, TextKey::spoken_quit},
    {itemEvolve, TextKey::spoken_evolve},
    {itemPgDn, TextKey::spoken_zoomPages},
};
constexpr PlainBox zoomBoxes[] = {
    {zoomItemMain, TextKey::spoken_zoomMain},
    {zoomItemPgUp, TextKey::spoken_pgUp},
    {zoomItemPgDn, TextKey::spoken_pgDn},
    {zoomItemQuit, TextKey::spoken_quit},
};

// The words of a box without a value, "" when the item is not among them.
std::string plainWords(std::span<const PlainBox> boxes, int item) {
  for (const PlainBox& box : boxes) {
    if (box.item == item) return std::string(shell::text(box.words));
  }
  return {};
}

// A mass box of either screen: the explored mass is the chosen one.
std::string massBoxWords(int item) {
  const std::string mass = shell::massWords(item);
  return item == state.explorerMass ? textWith(TextKey::spoken_chosen, mass) : mass;
}

// The star's numbers panel, its lines as the panel shows them joined by ", ", with
// the language's decimal sign, while it is open; else "".
std::string panelWords(MassIndex m) {
  if (!state.numbersShown) return {};
  std::string lines;
  for (const std::string& line : starNumberLines(starNumbersAt(m, state.cursorAge))) {
    if (!lines.empty()) lines += ", ";
    lines += shell::shownNumber(line);
  }
  return textWith(TextKey::spoken_starNumbers, lines);
}

// "5 Msun at 94.843 My": the cursor's star.
std::string cursorWords(MassIndex m) {
  return textWith(TextKey::spoken_massAt,
                  {shell::massWords(m), shell::shownReal(state.cursorAge / million, 3)});
}

// A highlighted box of either screen: a mass box, a box whose value the screen gives
// (valueWords, "" for none of this item), else a box that shows no value.
std::string highlightWords(int item, const std::string& valueWords, std::span<const PlainBox> plainBoxes) {
  if (item >= 1 && item <= massCount) return massBoxWords(item);
  return valueWords.empty() ? plainWords(plainBoxes, item) : valueWords;
}

// The cursor of either screen (its words with %1 for where it stands) with the
// star's panel while it is open; "" while no cursor is shown.
std::string cursorDetail(TextKey cursorName, bool shown, MassIndex m) {
  if (!shown) return {};
  std::string detail = textWith(cursorName, cursorWords(m));
  if (state.numbersShown) detail += ". " + panelWords(m);
  return detail;
}

// The words of the explorer's boxes that show a value.
std::string explorerValueWords(int item) {
  switch (item) {
    case itemNumber: return textWith(TextKey::spoken_number, std::to_string(state.sampleCount));
    case itemStars: return textWith(TextKey::spoken_stars, shell::spokenOnOff(starfiles::state.starsOn));
    case itemFile: return textWith(TextKey::spoken_file, starfiles::fileWords());
    default: return {};
  }
}

}  // namespace

// While Tab has given the arrows to the cross, they move no highlight: that is said
// once, at the Tab, and then only the cursor's words change as it moves.
shell::ScreenWords describeExplorer() {
  const ExplorerState& ex = state;
  const bool arrowsMoveCross = !ex.menuMode && diagram::crossCursor.shown;
  return {textWith(TextKey::spoken_explorer, shell::massWords(ex.explorerMass)),
          arrowsMoveCross ? std::string(shell::text(TextKey::spoken_arrowsMoveCross))
                          : highlightWords(ex.explorerItem, explorerValueWords(ex.explorerItem), explorerBoxes),
          cursorDetail(TextKey::spoken_cursor, diagram::crossCursor.shown, ex.sampledMass)};
}

// The zoom screen gives the arrows to its age cursor, the keys do not move the
// highlight, until Tab gives them back; Z's zoom is part of what the page shows.
shell::ScreenWords describeZoomScreen() {
  const ExplorerState& ex = state;
  const std::string zoomWords =
      ex.zoomItem == zoomItemZoom ? textWith(TextKey::spoken_zoom, shell::spokenOnOff(ex.zoomOn)) : "";
  const bool arrowsMoveCursor = !ex.menuMode && (ex.ageCursorShown || ex.zoomOn);
  return {textWith(ex.zoomOn ? TextKey::spoken_zoomScreenLastFifth : TextKey::spoken_zoomScreen,
                   {pageTitle(ex.screenPage), shell::massWords(ex.explorerMass)}),
          arrowsMoveCursor ? std::string(shell::text(TextKey::spoken_arrowsMoveAgeCursor))
                           : highlightWords(ex.zoomItem, zoomWords, zoomBoxes),
          cursorDetail(TextKey::spoken_ageCursor, ex.ageCursorShown, ex.explorerMass)};
}

}  // namespace explorer
