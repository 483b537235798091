// Help inside the program: H or ? on the main screen, the explorer and the zoom
// screen (? alone in the cluster lab, where H is a box's key) opens a panel listing
// that screen's keys and what its boxes mean.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace help {

// The screens that have a help panel of their own.
enum class HelpScreen { main, explorer, zoom, lab };

// One text shown to the user, under a stable name (a translation replaces the texts
// and keeps the names).
struct HelpText {
  std::string_view name;
  std::string_view text;
};
// Every help text, English (the texts live in the message tables, under the key
// "help." and the name).
std::span<const HelpText> helpTexts();
// The text of this name in the current language; "" for a name the table does not hold.
std::string_view helpText(std::string_view name);
// The text of this name in English, whatever the current language.
std::string_view englishHelpText(std::string_view name);
// The names of a screen's panel lines, top to bottom; "" stands for an empty line.
// Names ending in ".title" are headings.
std::span<const std::string_view> helpLineNames(HelpScreen screen);

// Every screen's lines as plain text, one a line and a screen after another, without
// the panel's closing line (for --help, which stays English in every language).
std::string keyListText();

// The panel: a grey panel with its shadow, as the message boxes, wide enough for
// panelColumns characters of the 8 x 8 font after the inset on either side; its
// lines one every lineStep pixels, the panel as high as its lines need, centred.
constexpr int panelLeft = 14;
constexpr int textInset = 8;
constexpr int lineStep = 10;
constexpr int panelColumns = 74;
constexpr int panelWidth = 8 * panelColumns + 2 * textInset - 1;
// The panel's top edge for a screen's lines, and its bottom edge.
int panelTop(HelpScreen screen);
int panelBottom(HelpScreen screen);

// The key just read (in the kit's keyCode) asks for help: H, h or ?, typed as such
// (not the scan code an arrow leaves behind when a message box took its 0).
bool isHelpKey();
// Opens the screen's help panel, waits for any one key (an extended key whole, or a
// click) and puts back exactly what the panel covered. The panel's saved block is
// never held past this call, so no other screen ever has to drop it.
void showHelp(HelpScreen screen);

}  // namespace help
