// The help panels' lines under stable names, their texts in the message tables, and
// the order in which each screen's panel shows them.
#include <algorithm>
#include <array>
#include <iterator>
#include <optional>

#include "help/help.h"
#include "kit/screen_kit.h"

namespace help {

namespace {

// Each panel line's name and its text's key in the message tables (lang/*.tsv,
// "help." and the name). The texts pad a key's name to one column of 12 characters
// so that the meanings line up; a translation pads its own names the same way.
struct NamedText {
  std::string_view name;
  shell::TextKey key;
};

constexpr NamedText names[] = {
    {"main.title", shell::TextKey::help_main_title},
    {"main.arrows", shell::TextKey::help_main_arrows},
    {"main.enter", shell::TextKey::help_main_enter},
    {"main.enter2", shell::TextKey::help_main_enter2},
    {"main.digits", shell::TextKey::help_main_digits},
    {"main.run", shell::TextKey::help_main_run},
    {"main.run2", shell::TextKey::help_main_run2},
    {"main.trace", shell::TextKey::help_main_trace},
    {"main.phases", shell::TextKey::help_main_phases},
    {"main.define", shell::TextKey::help_main_define},
    {"main.eclipse", shell::TextKey::help_main_eclipse},
    {"main.eclipse2", shell::TextKey::help_main_eclipse2},
    {"main.stars", shell::TextKey::help_main_stars},
    {"main.file", shell::TextKey::help_main_file},
    {"main.isochrone", shell::TextKey::help_main_isochrone},
    {"main.all", shell::TextKey::help_main_all},
    {"main.explore", shell::TextKey::help_main_explore},
    {"main.cluster", shell::TextKey::help_main_cluster},
    {"main.quit", shell::TextKey::help_main_quit},
    {"main.help", shell::TextKey::help_main_help},
    {"boxes.title", shell::TextKey::help_boxes_title},
    {"boxes.masses", shell::TextKey::help_boxes_masses},
    {"boxes.startEnd", shell::TextKey::help_boxes_startEnd},
    {"boxes.startEnd2", shell::TextKey::help_boxes_startEnd2},
    {"boxes.step", shell::TextKey::help_boxes_step},
    {"boxes.step2", shell::TextKey::help_boxes_step2},
    {"boxes.delay", shell::TextKey::help_boxes_delay},
    {"boxes.elapsed", shell::TextKey::help_boxes_elapsed},
    {"boxes.switches", shell::TextKey::help_boxes_switches},
    {"boxes.file", shell::TextKey::help_boxes_file},
    {"define.title", shell::TextKey::help_define_title},
    {"define.hEnd", shell::TextKey::help_define_hEnd},
    {"define.hEnd2", shell::TextKey::help_define_hEnd2},
    {"define.dHeBeg", shell::TextKey::help_define_dHeBeg},
    {"define.dHeBeg2", shell::TextKey::help_define_dHeBeg2},
    {"define.heEnd", shell::TextKey::help_define_heEnd},
    {"define.heEnd2", shell::TextKey::help_define_heEnd2},
    {"close", shell::TextKey::help_close},
    {"explorer.title", shell::TextKey::help_explorer_title},
    {"explorer.arrows", shell::TextKey::help_explorer_arrows},
    {"explorer.tab", shell::TextKey::help_explorer_tab},
    {"explorer.enter", shell::TextKey::help_explorer_enter},
    {"explorer.run", shell::TextKey::help_explorer_run},
    {"explorer.cursor", shell::TextKey::help_explorer_cursor},
    {"explorer.cursor2", shell::TextKey::help_explorer_cursor2},
    {"explorer.number", shell::TextKey::help_explorer_number},
    {"explorer.numbers", shell::TextKey::help_explorer_numbers},
    {"explorer.stars", shell::TextKey::help_explorer_stars},
    {"explorer.pages", shell::TextKey::help_explorer_pages},
    {"explorer.evolve", shell::TextKey::help_explorer_evolve},
    {"explorer.quit", shell::TextKey::help_explorer_quit},
    {"explorer.help", shell::TextKey::help_explorer_help},
    {"explorer.boxes.title", shell::TextKey::help_explorer_boxes_title},
    {"explorer.masses", shell::TextKey::help_explorer_masses},
    {"explorer.numberBox", shell::TextKey::help_explorer_numberBox},
    {"explorer.colours", shell::TextKey::help_explorer_colours},
    {"explorer.colours2", shell::TextKey::help_explorer_colours2},
    {"explorer.age", shell::TextKey::help_explorer_age},
    {"zoom.title", shell::TextKey::help_zoom_title},
    {"zoom.pages", shell::TextKey::help_zoom_pages},
    {"zoom.zoom", shell::TextKey::help_zoom_zoom},
    {"zoom.main", shell::TextKey::help_zoom_main},
    {"zoom.cursor", shell::TextKey::help_zoom_cursor},
    {"zoom.cursor2", shell::TextKey::help_zoom_cursor2},
    {"zoom.tab", shell::TextKey::help_zoom_tab},
    {"zoom.enter", shell::TextKey::help_zoom_enter},
    {"zoom.numbers", shell::TextKey::help_zoom_numbers},
    {"zoom.quit", shell::TextKey::help_zoom_quit},
    {"zoom.help", shell::TextKey::help_zoom_help},
    {"zoom.boxes.title", shell::TextKey::help_zoom_boxes_title},
    {"zoom.list", shell::TextKey::help_zoom_list},
    {"zoom.list2", shell::TextKey::help_zoom_list2},
    {"zoom.axis", shell::TextKey::help_zoom_axis},
    {"zoom.axis2", shell::TextKey::help_zoom_axis2},
    {"zoom.reconstructed", shell::TextKey::help_zoom_reconstructed},
    {"lab.title", shell::TextKey::help_lab_title},
    {"lab.arrows", shell::TextKey::help_lab_arrows},
    {"lab.digits", shell::TextKey::help_lab_digits},
    {"lab.nudge", shell::TextKey::help_lab_nudge},
    {"lab.nudge2", shell::TextKey::help_lab_nudge2},
    {"lab.enter", shell::TextKey::help_lab_enter},
    {"lab.bestFit", shell::TextKey::help_lab_bestFit},
    {"lab.bestFit2", shell::TextKey::help_lab_bestFit2},
    {"lab.table", shell::TextKey::help_lab_table},
    {"lab.carry", shell::TextKey::help_lab_carry},
    {"lab.main", shell::TextKey::help_lab_main},
    {"lab.quit", shell::TextKey::help_lab_quit},
    {"lab.help", shell::TextKey::help_lab_help},
    {"lab.boxes.title", shell::TextKey::help_lab_boxes_title},
    {"lab.age", shell::TextKey::help_lab_age},
    {"lab.distance", shell::TextKey::help_lab_distance},
    {"lab.ebv", shell::TextKey::help_lab_ebv},
    {"lab.plot", shell::TextKey::help_lab_plot},
    {"lab.plot2", shell::TextKey::help_lab_plot2},
    {"lab.fit", shell::TextKey::help_lab_fit},
    {"lab.offLine", shell::TextKey::help_lab_offLine},
};

constexpr std::string_view mainLines[] = {
    "main.title", "main.arrows", "main.enter", "main.enter2", "main.digits", "main.run", "main.run2",
    "main.trace", "main.phases", "main.define", "main.eclipse", "main.eclipse2", "main.stars", "main.file",
    "main.isochrone", "main.all", "main.explore", "main.cluster", "main.quit", "main.help", "",
    "boxes.title", "boxes.masses", "boxes.startEnd", "boxes.startEnd2", "boxes.step", "boxes.step2",
    "boxes.delay", "boxes.elapsed", "boxes.switches", "boxes.file", "",
    "define.title", "define.hEnd", "define.hEnd2", "define.dHeBeg", "define.dHeBeg2", "define.heEnd",
    "define.heEnd2", "", "close",
};

constexpr std::string_view explorerLines[] = {
    "explorer.title", "explorer.arrows", "explorer.tab", "explorer.enter", "explorer.run",
    "explorer.cursor", "explorer.cursor2", "explorer.number", "explorer.numbers", "explorer.stars",
    "explorer.pages", "explorer.evolve", "explorer.quit", "explorer.help", "",
    "explorer.boxes.title", "explorer.masses", "explorer.numberBox", "explorer.colours", "explorer.colours2",
    "explorer.age", "", "close",
};

constexpr std::string_view zoomLines[] = {
    "zoom.title", "zoom.pages", "zoom.zoom", "zoom.main", "zoom.cursor", "zoom.cursor2", "zoom.tab",
    "zoom.enter", "zoom.numbers", "zoom.quit", "zoom.help", "",
    "zoom.boxes.title", "zoom.list", "zoom.list2", "zoom.axis", "zoom.axis2", "zoom.reconstructed", "",
    "close",
};

constexpr std::string_view labLines[] = {
    "lab.title", "lab.arrows", "lab.digits", "lab.nudge", "lab.nudge2", "lab.enter", "lab.bestFit",
    "lab.bestFit2", "lab.table", "lab.carry", "lab.main", "lab.quit", "lab.help", "",
    "lab.boxes.title", "lab.age", "lab.distance", "lab.ebv", "lab.plot", "lab.plot2", "lab.fit", "lab.offLine",
    "", "close",
};

// The table's key for a name; none for a name it does not hold.
std::optional<shell::TextKey> keyOf(std::string_view name) {
  const auto* found =
      std::find_if(std::begin(names), std::end(names), [&](const NamedText& t) { return t.name == name; });
  if (found == std::end(names)) return std::nullopt;
  return found->key;
}

}  // namespace

std::span<const HelpText> helpTexts() {
  static const auto english = [] {
    std::array<HelpText, std::size(names)> all{};
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = {names[i].name, shell::englishText(names[i].key)};
    return all;
  }();
  return english;
}

std::string_view helpText(std::string_view name) {
  const std::optional<shell::TextKey> key = keyOf(name);
  return key ? shell::text(*key) : std::string_view();
}

std::string_view englishHelpText(std::string_view name) {
  const std::optional<shell::TextKey> key = keyOf(name);
  return key ? shell::englishText(*key) : std::string_view();
}

std::span<const std::string_view> helpLineNames(HelpScreen screen) {
  switch (screen) {
    case HelpScreen::explorer: return explorerLines;
    case HelpScreen::zoom: return zoomLines;
    case HelpScreen::lab: return labLines;
    case HelpScreen::main: break;
  }
  return mainLines;
}

std::string keyListText() {
  std::string text;
  for (HelpScreen screen : {HelpScreen::main, HelpScreen::explorer, HelpScreen::zoom, HelpScreen::lab}) {
    for (std::string_view name : helpLineNames(screen)) {
      if (name == "close") continue;
      text.append(englishHelpText(name)).append("\n");
    }
  }
  return text;
}

}  // namespace help
