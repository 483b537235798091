// The help panel: drawn over the screen as the message boxes are, with the screen
// under it saved first and put back when a key closes it.
#include <string_view>

#include "help/help.h"
#include "kit/screen_kit.h"
#include "platform/platform.h"

namespace help {

namespace {

// The panel's height for a screen's lines (as the star panel's: the inset above the
// first line and below the last glyph row).
int panelHeight(HelpScreen screen) {
  return lineStep * static_cast<int>(helpLineNames(screen).size()) + 2 * textInset - 3;
}

// Writes the screen's lines inside the panel: headings in blue, the rest in brown,
// the colour of every message box's text. Their numbers (0.8, 0.999, 10^0.02) take
// the language's decimal sign, as every number on the screens does.
void writeLines(HelpScreen screen) {
  int y = panelTop(screen) + textInset;
  for (std::string_view name : helpLineNames(screen)) {
    const bool heading = name.ends_with(".title");
    shell::textAt(panelLeft + textInset, y, heading ? platform::blue : platform::brown,
                  shell::shownNumber(helpText(name)));
    y += lineStep;
  }
}

}  // namespace

int panelTop(HelpScreen screen) {
  // Centred, shadow included.
  return (platform::screenHeight - panelHeight(screen) - 3) / 2;
}

int panelBottom(HelpScreen screen) { return panelTop(screen) + panelHeight(screen); }

bool isHelpKey() {
  const shell::ShellState& s = shell::state;
  const bool helpCode = s.keyCode == 'h' || s.keyCode == 'H' || s.keyCode == '?';
  return helpCode && !s.keyExtended && !platform::lastKeyWasScanCode();
}

void showHelp(HelpScreen screen) {
  const int colour = platform::getColor();
  const int fill = platform::getFillColor();
  shell::PanelSave save =
      shell::openPanel(panelLeft, panelTop(screen), panelLeft + panelWidth, panelBottom(screen));
  writeLines(screen);
  shell::readClosingKey();
  shell::closePanel(save);
  // The screen's own drawing goes on in the colours it had set.
  platform::setColor(colour);
  platform::setFillColor(fill);
}

}  // namespace help
