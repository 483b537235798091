// The white cross cursor and the release of every saved screen patch. The cross
// saves the 11 x 11 block under it and puts it back to disappear without a trace.
#include <utility>

#include "explorer/explorer.h"
#include "platform/platform.h"

namespace explorer {

namespace {

// Half the cross's span, and how far each arm stops short of the centre.
constexpr int armReach = 5;
constexpr int armGap = 2;

}  // namespace

void drawCrossCursor(int x, int y) {
  ExplorerState& ex = state;
  ex.cursorPatch = platform::getImage(x - armReach, y - armReach, x + armReach, y + armReach);
  platform::setColor(platform::white);
  // Each arm stops short of the centre so the star mark under it stays visible.
  platform::line(x, y - armReach, x, y - armGap);
  platform::line(x, y + armGap, x, y + armReach);
  platform::line(x - armReach, y, x - armGap, y);
  platform::line(x + armGap, y, x + armReach, y);
  ex.cursorShown = true;
}

// The block goes back at the corner it was taken from, which is (x - 5, y - 5).
void eraseCrossCursor(int /*x*/, int /*y*/) {
  ExplorerState& ex = state;
  if (!ex.cursorShown) return;
  platform::putBack(ex.cursorPatch);
  ex.cursorShown = false;
}

void discardCursorPatch() {
  state.cursorPatch.reset();
  state.cursorShown = false;
}

void forgetSamples() { state.samplesValid = false; }

void dropCursorBlocks() {
  discardCursorPatch();
  // The age cursor's column too, so that quitting from the zoom screen leaves nothing held.
  state.ageCursorPatch.reset();
  state.ageCursorShown = false;
  state.numbersPatch.reset();
  state.numbersShown = false;
}

}  // namespace explorer
