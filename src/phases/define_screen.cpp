// The definition of the burning phases: three boxes for the limits "H/end",
// "dHe/beg" and "He/end", typed as "0." and up to three decimals, and "Close".
#include <string>
#include <string_view>

#include "diagram/diagram.h"
#include "phases/phases.h"
#include "platform/platform.h"
#include "kit/screen_kit.h"

namespace phases {

namespace {

// A box: its label and its top-left corner. A limit box's label is written on its
// top edge, in the kit's centred gap (shell::centredEdgeGap), which the main menu's
// edge labels follow too (at most 9 characters). Close is written inside: at x + 20,
// a translation of another length centred on x + 40 as the English is.
struct DefineBox {
  int box;
  shell::TextKey label;
  int x, y;
  shell::TextKey words;  // said to screen readers, with the limit in place of %1
};
constexpr DefineBox defineBoxes[] = {
    {boxHEnd, shell::TextKey::define_boxHEnd, 125, 150, shell::TextKey::spoken_limitHEnd},
    {boxDHeBeg, shell::TextKey::define_boxDHeBeg, 387, 90, shell::TextKey::spoken_limitDHeBeg},
    {boxHeEnd, shell::TextKey::define_boxHeEnd, 387, 150, shell::TextKey::spoken_limitHeEnd},
    {boxClose, shell::TextKey::define_close, 500, 255, shell::TextKey::spoken_close},
};
constexpr int closeLabelX = 20, closeMiddle = 40;

// Where the highlight goes from a box.
struct DefineMoves {
  int box, left, right, up, down, tab;
};
constexpr DefineMoves defineMoves[] = {
    {boxHEnd, 4, 3, 2, 4, 2},
    {boxDHeBeg, 1, 4, 4, 3, 3},
    {boxHeEnd, 1, 4, 2, 4, 4},
    {boxClose, 3, 1, 3, 3, 1},
};

// Thousandths added by the first, second and third decimal typed.
constexpr int decimalWeight[] = {100, 10, 1};
// Thousandths kept when Backspace leaves 0, 1 or 2 decimals: the value is cut to that unit.
constexpr int keptUnit[] = {1000, 100, 10};

// The phase limit a box edits.
Real& limitOf(int box) {
  diagram::PhaseLimits& limits = diagram::phaseLimits;
  if (box == boxHEnd) return limits.hEnd;
  if (box == boxDHeBeg) return limits.dHeBeg;
  return limits.heEnd;
}

// Draws the fixed texts, lines and marks of the page in light blue.
void drawPageTexts() {
  constexpr int blue = platform::lightBlue;
  int maxX = platform::getMaxX();
  using shell::TextKey;
  using shell::text;
  shell::textAt(50, 30, blue, text(TextKey::define_title));
  platform::setColor(blue);
  platform::line(50, 42, maxX - 50, 42);
  platform::line(50, 240, maxX - 50, 240);
  shell::textAt(58, 60, blue, text(TextKey::define_hydrogen));
  shell::textAt(320, 60, blue, text(TextKey::define_helium));
  shell::textAt(70, 162, blue, text(TextKey::define_hydrogenEnd));
  diagram::drawStarMark(60, 165, blue);
  shell::textAt(332, 102, blue, text(TextKey::define_heliumBegin));
  diagram::drawStarMark(322, 105, blue);
  shell::textAt(332, 162, blue, text(TextKey::define_heliumEnd));
  diagram::drawStarMark(322, 165, blue);
}

// The highlight goes to a box as an arrow takes it there: the box left is drawn
// normal, the new one highlighted, and the entry ends.
void highlightBox(int to) {
  DefineState& d = state;
  drawDefineItem(platform::white, d.defineItem);
  d.defineItem = to;
  drawDefineItem(platform::brown, to);
  d.limitEditing = false;
  d.limitDigits = 0;
}

// Moves the highlight by the tables for an arrow or Tab; other extended keys keep it.
void moveHighlight() {
  DefineState& d = state;
  const shell::ShellState& s = shell::state;
  int to = d.defineItem;
  for (const DefineMoves& row : defineMoves) {
    if (row.box != d.defineItem) continue;
    if (!s.keyExtended) {
      to = row.tab;
    } else if (s.keyCode == shell::scanLeft) {
      to = row.left;
    } else if (s.keyCode == shell::scanRight) {
      to = row.right;
    } else if (s.keyCode == shell::scanUp) {
      to = row.up;
    } else if (s.keyCode == shell::scanDown) {
      to = row.down;
    }
  }
  highlightBox(to);
}

// A click on a box highlights it as the arrows would and stands for Enter; true
// then. A click anywhere else does nothing.
bool takeClick() {
  layoutDefineItems();
  const int box = shell::clickedItem(boxHEnd, boxClose);
  if (box == 0) return false;
  highlightBox(box);
  shell::state.keyCode = shell::keyEnter;
  return true;
}

// A digit or Backspace into the highlighted limit box; the limit changes at once.
// The entry is worked in whole thousandths, so cutting a decimal off never loses
// one to binary rounding (0.58 stays 0.58, not 0.57).
void editLimit() {
  DefineState& d = state;
  int box = d.defineItem;
  layoutDefineItems();
  const shell::ShellState& s = shell::state;
  int x = s.itemX[box] + 37, y = s.itemY[box] + 12;
  ++d.limitEdits;  // what was coloured under the old limits is out of date
  Real& entry = d.limitEntry[static_cast<std::size_t>(box)];
  shell::textAt(x, y, platform::lightGrey, shell::realDecimals(entry, 3));
  if (!d.limitEditing) entry = 0;
  int thousandths = roundToInt(entry * 1000);
  if (s.keyCode == shell::keyBackspace) {
    if (d.limitDigits > 0) --d.limitDigits;
    int unit = keptUnit[d.limitDigits];
    thousandths = thousandths / unit * unit;
  } else if (d.limitDigits < 3) {
    thousandths += (s.keyCode - '0') * decimalWeight[d.limitDigits];
    ++d.limitDigits;
  }
  entry = thousandths / 1000.0;
  if (d.limitDigits > 0) {
    shell::textAt(x, y, platform::white, shell::realDecimals(entry, d.limitDigits));
  } else {
    shell::textAt(x, y, platform::white, "   ");
  }
  d.limitEditing = true;
  diagram::phaseLimits = {d.limitEntry[boxHEnd], d.limitEntry[boxDHeBeg], d.limitEntry[boxHeEnd]};
}

// The key is a digit 0..9 or Backspace (never an extended key).
bool isDigitOrBackspace() {
  const shell::ShellState& s = shell::state;
  if (s.keyExtended) return false;
  return (s.keyCode >= '0' && s.keyCode <= '9') || s.keyCode == shell::keyBackspace;
}

}  // namespace

void layoutDefineItems() {
  shell::ShellState& s = shell::state;
  for (const DefineBox& b : defineBoxes) {
    s.itemX[b.box] = static_cast<std::int16_t>(b.x);
    s.itemY[b.box] = static_cast<std::int16_t>(b.y);
  }
  for (int i = boxClose + 1; i < shell::itemTableSize; ++i) {
    s.itemX[i] = 1000;
    s.itemY[i] = 1000;
  }
}

void drawDefineItem(int colour, int box) {
  if (box < boxHEnd || box > boxClose) return;
  layoutDefineItems();
  const DefineBox& b = defineBoxes[box - 1];
  const shell::ShellState& s = shell::state;
  int x = s.itemX[box], y = s.itemY[box];
  platform::setColor(colour);
  platform::rectangle(x, y, x + 80, y + 30);
  const std::string_view label = shell::text(b.label);
  if (box == boxClose) {
    shell::textAt(x + shell::placeText(b.label, closeLabelX, closeMiddle), y + 12, colour, label);
    return;
  }
  const shell::EdgeGap gap = shell::centredEdgeGap(platform::textCells(label));
  platform::setFillColor(platform::lightGrey);
  platform::bar(x + gap.gapFrom, y - 5, x + 80 - gap.gapFrom, y + 5);
  shell::textAt(x + gap.textX, y - 4, colour, label);
  shell::textAt(x + 21, y + 12, platform::white, std::string{'0', shell::decimalSign()});
  shell::textAt(x + 37, y + 12, platform::white, shell::realDecimals(limitOf(box), 3));
}

namespace {

// The definition screen in words: its title and the highlighted box with its limit.
shell::ScreenWords describeDefineScreen() {
  const int box = state.defineItem;
  std::string highlight(shell::text(defineBoxes[boxClose - 1].words));
  if (box >= boxHEnd && box <= boxHeEnd) {
    const std::string limit = shell::shownNumber("0." + shell::realDecimals(limitOf(box), 3));
    highlight = shell::textWith(defineBoxes[box - 1].words, limit);
  }
  return {std::string(shell::text(shell::TextKey::spoken_defineScreen)), highlight, ""};
}

}  // namespace

// A digit or Backspace while "Close" is highlighted does nothing: Close has no value.
void defineScreen() {
  const shell::DescribedScreen words(describeDefineScreen);
  DefineState& d = state;
  platform::setFillColor(platform::lightGrey);
  shell::clearScreen();
  drawPageTexts();
  d.defineItem = boxClose;
  for (int box = boxHEnd; box <= boxHeEnd; ++box) drawDefineItem(platform::white, box);
  drawDefineItem(platform::brown, boxClose);
  const diagram::PhaseLimits& limits = diagram::phaseLimits;
  d.limitEntry = {0, limits.hEnd, limits.dHeBeg, limits.heEnd};
  d.limitEditing = false;
  d.limitDigits = 0;
  const shell::ShellState& s = shell::state;
  for (;;) {
    shell::readKeyCode();
    if (!s.keyExtended && s.keyCode == shell::keyClick && !takeClick()) continue;
    if (!s.keyExtended && s.keyCode == shell::keyEnter) {
      if (d.defineItem == boxClose) return;
      continue;
    }
    if (s.keyExtended || s.keyCode == shell::keyTab) {
      moveHighlight();
    } else if (isDigitOrBackspace() && d.defineItem != boxClose) {
      editLimit();
    }
  }
}

}  // namespace phases
