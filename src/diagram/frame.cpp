// The HR diagram's frame and the one mapping between diagram points and pixels.
#include <string>

#include "diagram/diagram.h"
#include "platform/platform.h"
#include "kit/screen_kit.h"

namespace diagram {

namespace {

// The frame's corners as diagram points.
constexpr DiagramPoint frameTopLeft{4.8, 7.0};
constexpr DiagramPoint frameBottomRight{3.45, -1.0};

// Draws one tick from (x1, y1) to (x2, y2) in the drawing colour.
void tick(int x1, int y1, int x2, int y2) { platform::line(x1, y1, x2, y2); }

// The temperature axis: 13 ticks hanging below the bottom edge, 3 labels.
void drawTemperatureAxis() {
  for (int i = 1; i <= 13; ++i) {
    ScreenPoint p = mapToScreen(3.5 + 0.1 * (i - 1), frameBottomRight.logL);
    tick(p.x, p.y, p.x, p.y + 5);
  }
  for (int i = 1; i <= 3; ++i) {
    Real logT = 3.5 + 0.5 * (i - 1);
    ScreenPoint p = mapToScreen(logT, frameBottomRight.logL);
    platform::outTextXY(p.x - 11, p.y + 14, shell::shownReal(logT, 1));
  }
  ScreenPoint title = mapToScreen(3.6, frameBottomRight.logL);
  // A translated title is centred where the English one is.
  const shell::TextKey key = shell::TextKey::diagram_axisTemperature;
  platform::outTextXY(title.x + shell::placeText(key, -10, 14), title.y + 33, shell::text(key));
}

// The luminosity axis: 15 ticks left of the left edge, 7 labels.
void drawLuminosityAxis() {
  for (int i = 1; i <= 15; ++i) {
    ScreenPoint p = mapToScreen(frameTopLeft.logT, 0.5 * (i - 1) - 0.5);
    tick(p.x - 5, p.y, p.x, p.y);
  }
  for (int i = 1; i <= 7; ++i) {
    Real logL = i - 1;
    ScreenPoint p = mapToScreen(frameTopLeft.logT, logL);
    platform::outTextXY(p.x - 38, p.y - 4, shell::shownReal(logL, 1));
  }
  ScreenPoint title = mapToScreen(frameTopLeft.logT, frameTopLeft.logL);
  // A translated title ends where the English one ends, its distance from the frame kept.
  const std::string_view text = shell::text(shell::TextKey::diagram_axisLuminosity);
  platform::outTextXY(title.x - 12 - 8 * platform::textCells(text), title.y, text);
}

}  // namespace

Real verticalScale() { return (platform::getMaxY() - 80) / 8.0; }
static_assert(platform::screenHeight - 1 == 479, "verticalScaleOfScreen assumes a 480-row screen");

DiagramPoint mapToDiagram(int x, int y) {
  return {anchorLogT - (x - anchorX) / horizontalScale, anchorLogL - (y - anchorY) / verticalScale()};
}

bool insideFrame(int x, int y) {
  ScreenPoint topLeft = mapToScreen(frameTopLeft.logT, frameTopLeft.logL);
  ScreenPoint bottomRight = mapToScreen(frameBottomRight.logT, frameBottomRight.logL);
  return x > topLeft.x && x < bottomRight.x && y > topLeft.y && y < bottomRight.y;
}

void clearDiagram() {
  const PixelRect r = diagramInside();
  platform::bar(r.x1, r.y1, r.x2, r.y2);
}

PixelRect diagramInside() {
  const ScreenPoint topLeft = mapToScreen(frameTopLeft.logT, frameTopLeft.logL);
  const ScreenPoint bottomRight = mapToScreen(frameBottomRight.logT, frameBottomRight.logL);
  return {topLeft.x + 1, topLeft.y + 1, bottomRight.x - 1, bottomRight.y - 1};
}

void clearDiagramPanel() { platform::bar(245, 1, platform::getMaxX(), platform::getMaxY()); }

void drawCompositionLine(int colour) {
  shell::textAt(340, 357, colour, shell::shownNumber(shell::text(shell::TextKey::diagram_composition)));
}

void drawAgeLabels(int unitX) {
  constexpr int labelEnd = 364, y = 387;  // "Age" at 340, as it always stood
  const std::string_view label = shell::text(shell::TextKey::run_age);
  shell::textAt(labelEnd - 8 * platform::textCells(label), y, platform::white, label);
  shell::textAt(unitX, y, platform::white, shell::text(shell::TextKey::run_ageUnit));
}

void drawDiagram() {
  clearDiagramPanel();
  int colour = shell::state.frameColour;
  platform::setColor(colour);
  ScreenPoint topLeft = mapToScreen(frameTopLeft.logT, frameTopLeft.logL);
  ScreenPoint bottomRight = mapToScreen(frameBottomRight.logT, frameBottomRight.logL);
  platform::rectangle(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
  drawCompositionLine(colour);
  drawTemperatureAxis();
  drawLuminosityAxis();
}

}  // namespace diagram
