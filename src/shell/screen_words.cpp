// The title and the main screen in words, for a listener who cannot see them: the
// screen's name and the highlighted box with what it shows ("Start, 625 My").
#include <string>
#include <string_view>

#include "grid/grid.h"
#include "probe/probe.h"
#include "run/run.h"
#include "shell/shell.h"
#include "starfiles/starfiles.h"

namespace shell {

namespace {

// The words of the main menu's boxes 18..32 that show no value of their own.
struct PlainBox {
  int item;
  TextKey words;
};
constexpr PlainBox plainBoxes[] = {
    {itemRun, TextKey::spoken_run},
    {itemQuit, TextKey::spoken_quit},
    {itemExplore, TextKey::spoken_explore},
    {itemDefine, TextKey::spoken_define},
};

// The numeric fields' words, items 18..21: "Start, %1 My".
constexpr TextKey fieldWords[] = {TextKey::spoken_start, TextKey::spoken_end, TextKey::spoken_step,
                                  TextKey::spoken_delay};

// "Trace, on": a switch box and its setting.
std::string switchWords(TextKey words, bool on) { return textWith(words, spokenOnOff(on)); }

}  // namespace

std::string mainItemWords(int item) {
  if (item >= 1 && item <= massCount) {
    return textWith(state.massSelected[item] ? TextKey::spoken_selected : TextKey::spoken_notSelected,
                    massWords(item));
  }
  if (item >= itemStart && item <= itemDelay) {
    const std::size_t i = static_cast<std::size_t>(item - itemStart);
    return textWith(fieldWords[i], intToText(static_cast<std::int16_t>(state.fieldValue[item])));
  }
  for (const PlainBox& box : plainBoxes) {
    if (box.item == item) return std::string(text(box.words));
  }
  switch (item) {
    case itemTrace: return switchWords(TextKey::spoken_trace, state.traceOn);
    case itemPhases: return switchWords(TextKey::spoken_phases, state.phasesOn);
    case itemEclipse: return switchWords(TextKey::spoken_eclipse, probe::state.eclipseOn);
    case itemStars: return switchWords(TextKey::spoken_stars, starfiles::state.starsOn);
    case itemFile: return textWith(TextKey::spoken_file, starfiles::fileWords());
    default: return {};
  }
}

ScreenWords describeTitleScreen() {
  return {std::string(text(TextKey::spoken_titleScreen)), std::string(text(TextKey::spoken_pressAnyKey)), ""};
}

ScreenWords describeMainScreen() {
  const TextKey screen = run::state.runFinished ? TextKey::spoken_mainScreen : TextKey::spoken_mainScreenPaused;
  return {std::string(text(screen)), mainItemWords(state.currentItem), ""};
}

}  // namespace shell
