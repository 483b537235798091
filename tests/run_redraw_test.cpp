// The run redraws labels and ended stars only where something else has drawn since;
// these check that such drawing is always noticed and repaired.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "diagram/diagram.h"
#include "harness.h"
#include "platform/platform.h"
#include "run/run.h"

namespace {

// The run's watches see a drawing only through the tiles each drawing operation
// reports: every kind of drawing over the rectangle must report, nothing elsewhere.
TEST(DrawingWatch, EveryKindOfDrawingOnTheRectangleIsSeenAndOnlyThat) {
  platform::resetGraphics();
  platform::watchRectangle(0, 100, 100, 120, 110);
  platform::watchRectangle(1, 700, 10, 800, 20);  // off the screen: no tiles
  platform::setColor(platform::white);
  platform::line(0, 0, 50, 0);
  platform::outTextXY(300, 300, "far away");
  EXPECT_FALSE(platform::watchedDrawnOn(0));
  struct Draw {
    const char* what;
    void (*draw)();
  };
  const Draw draws[] = {
      {"pixel", [] { platform::putPixel(110, 105, 3); }},
      {"line", [] { platform::line(90, 108, 130, 108); }},
      {"bar", [] { platform::bar(119, 109, 125, 115); }},
      {"text", [] { platform::outTextXY(95, 95, "AB"); }},
      {"block", [] { platform::putImage(platform::getImage(100, 100, 101, 101)); }},
      {"rectangle edge", [] { platform::rectangle(80, 80, 110, 140); }},
  };
  for (const Draw& d : draws) {
    platform::forgetWatchedDrawing(0);
    d.draw();
    EXPECT_TRUE(platform::watchedDrawnOn(0)) << d.what;
  }
  // An outline around the rectangle draws nothing inside it.
  platform::forgetWatchedDrawing(0);
  platform::rectangle(60, 60, 160, 160);
  EXPECT_FALSE(platform::watchedDrawnOn(0));
  platform::bar(0, 0, 639, 479);
  EXPECT_FALSE(platform::watchedDrawnOn(1));
  platform::resetGraphics();
}

TEST(RunRedraw, AnEndedStarsLabelIsRepairedAfterAStarIsDrawnOverIt) {
  // A yellow observed star right on the 25 Msun label, laid over while the run is
  // paused after that track has ended; the resumed run must bring the label back on top.
  diagram::DiagramPoint onLabel = diagram::mapToDiagram(336, 126);
  char line[128];
  std::snprintf(line, sizeof line, "Hidden  %.9f %.9f 0 0 14\n", onLabel.logT, onLabel.logL);
  TempFolder folder;
  folder.write("cover.dat", line);
  // Only the 25 Msun star, 0 to 30 My by 10 ky; it ends after 707 frames.
  std::string keys = "x<Left>";
  for (int i = 0; i < 13; ++i) keys += "<Up>";
  keys += "<Down>";
  for (int m = 2; m <= 17; ++m) keys += "<Enter><Down>";
  keys += "<Right>0<Right>30<Down><Left>10";
  HeadlessResult r = runHeadless(keys + "r<wait:799>x s<shot:covered.png> r<wait:1>x",
                                 {"--data-dir", folder.path()});
  ASSERT_EQ(run::state.trackState[1], grid::pastTrack);
  EXPECT_EQ(r.shotPixel("covered.png", 336, 126), platform::yellow);
  int colour = r.pixel(run::state.markX[1], run::state.markY[1]);
  EXPECT_EQ(colour, platform::lightBlue);
  EXPECT_TRUE(hasText(r.screen, 332, 123, "25", colour));
}

}  // namespace
