// The run's shortcuts leave out drawing that would change no pixel: every picture a
// key script takes, mid-run or at the end, must be the same with them as with every
// frame's whole work (--no-shortcuts), and so must the run's state.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "diagram/diagram.h"
#include "grid/grid.h"
#include "harness.h"
#include "platform/platform.h"
#include "run/run.h"
#include "shell/shell.h"

namespace {

// A shot named prefix-N.png after every `frames` frames, `count` times.
std::string shotsEvery(int frames, int count, const std::string& prefix) {
  std::string keys;
  for (int i = 1; i <= count; ++i) {
    keys += "<wait:" + std::to_string(frames) + "><shot:" + prefix + "-" + std::to_string(i) + ".png>";
  }
  return keys;
}

// From Run, four Ups reach Step: its new value in ky.
std::string stepAfterPause(int ky) { return "<Up><Up><Up><Up>" + std::to_string(ky); }

// One frame of a run, paused, and Step set to this value for the rest of it.
std::string stepBeforeRun(int ky) { return "r x " + stepAfterPause(ky); }

// A star file with a yellow star on every ended track's last mark and on its label,
// from the marks of a run already made (run::state), so the overlay covers the layer.
std::string starsOnTheLayer() {
  std::string file;
  char line[128];
  auto add = [&](const char* name, int x, int y) {
    diagram::DiagramPoint at = diagram::mapToDiagram(x, y);
    std::snprintf(line, sizeof line, "%-7.7s %.9f %.9f 3 3 14\n", name, at.logT, at.logL);
    file += line;
  };
  for (MassIndex m = 1; m <= 12; ++m) add("End", run::state.markX[m], run::state.markY[m]);
  add("Label", 336, 126);  // on "25"
  add("Label", 389, 193);  // on "9"
  return file;
}

struct RunState {
  std::array<grid::AgeStatus, massCount + 1> trackState;
  std::array<GridPoint, massCount + 1> runPoint;
  std::array<Real, massCount + 1> runH, runHe;
  std::array<int, massCount + 1> markX, markY;
  Real runAge;
};
RunState keptState() {
  const run::RunState& r = run::state;
  return {r.trackState, r.runPoint, r.runH, r.runHe, r.markX, r.markY, r.runAge};
}

// Runs a script both ways and requires the same pictures and run state.
void expectSameBothWays(const std::string& what, const std::string& keys,
                        std::vector<std::string> args, std::size_t shots) {
  HeadlessResult quick = runHeadless(keys, args);
  RunState quickState = keptState();
  args.push_back("--no-shortcuts");
  HeadlessResult plain = runHeadless(keys, args);
  RunState plainState = keptState();
  ASSERT_EQ(quick.exitCode, 0) << what << quick.err;
  ASSERT_EQ(plain.exitCode, 0) << what << plain.err;
  EXPECT_EQ(quick.shots.size(), shots) << what;
  ASSERT_EQ(quick.shots.size(), plain.shots.size()) << what;
  for (const auto& [name, picture] : plain.shots) {
    EXPECT_TRUE(quick.shots.at(name) == picture) << what << ": " << name << " differs";
  }
  EXPECT_TRUE(quick.screen == plain.screen) << what << ": the final screen differs";
  EXPECT_EQ(quickState.trackState, plainState.trackState) << what;
  EXPECT_EQ(quickState.runPoint, plainState.runPoint) << what;
  EXPECT_EQ(quickState.runH, plainState.runH) << what;
  EXPECT_EQ(quickState.runHe, plainState.runHe) << what;
  EXPECT_EQ(quickState.markX, plainState.markX) << what;
  EXPECT_EQ(quickState.markY, plainState.markY) << what;
  EXPECT_EQ(quickState.runAge, plainState.runAge) << what;
}

TEST(RunShortcuts, TheDefaultRunShowsTheSamePicturesEvery100000Frames) {
#ifdef HREVOLVE_SANITIZED
  GTEST_SKIP() << "5 million frames take minutes under the sanitizers; the release suite runs them";
#endif
  // 2.5 million frames to "Out of grid !", whose box Enter closes.
  expectSameBothWays("default run", "x r" + shotsEvery(100000, 25, "default") + "<wait:100000><Enter>",
                     {}, 25);
}

// The other scripts step by 100 ky: 250,000 frames to the grid's end.
struct Script {
  const char* what;
  std::string keys;
};

TEST(RunShortcuts, TheSwitchesPausesAndOverlaysShowTheSamePictures) {
  const std::string fast = stepBeforeRun(100) + " r";
  const Script scripts[] = {
      {"Trace off", "x t" + fast + shotsEvery(10000, 25, "trace") + "<wait:10000><Enter>"},
      {"Phases off", "x p" + fast + shotsEvery(10000, 25, "phases") + "<wait:10000><Enter>"},
      {"Trace and Phases off", "x t p" + fast + shotsEvery(25000, 10, "both") + "<wait:25000><Enter>"},
      // Paused at 1 Gyr, resumed at 50 ky, paused again and resumed at 7 ky.
      {"pause and resume with changed Step",
       "x" + fast + "<wait:9999> x" + shotsEvery(0, 1, "paused") + stepAfterPause(50) + " r" +
           shotsEvery(20000, 5, "at50") + " x" + stepAfterPause(7) + " r" + shotsEvery(20000, 5, "at7") +
           " x"},
      // The eclipse region shaded under a paused run, which then goes on over it.
      {"eclipse region under a run",
       "x" + fast + "<wait:3000> x e <Enter>" + " r" + shotsEvery(10000, 10, "eclipse") + " x"},
  };
  const std::size_t shots[] = {25, 25, 10, 11, 10};
  for (std::size_t i = 0; i < std::size(scripts); ++i) {
    expectSameBothWays(scripts[i].what, scripts[i].keys, {}, shots[i]);
  }
}

TEST(RunShortcuts, StarsLaidOverEndedTracksShowTheSamePictures) {
  // Where the ended stars lie: a run to 2 Gyr by 100 ky, after the first twelve tracks end.
  const std::string fast = stepBeforeRun(100) + " r";
  runHeadless("x" + fast + "<wait:19999> x");
  ASSERT_EQ(run::state.trackState[12], grid::pastTrack);
  TempFolder folder;
  folder.write("cover.dat", starsOnTheLayer());
  // Laid over while paused there, then the run goes on under them (and they go away
  // and come back while paused again).
  std::string keys = "x" + fast + "<wait:19999> x s" + shotsEvery(0, 1, "laid") + " r" +
                     shotsEvery(10000, 5, "under") + " x s r" + shotsEvery(10000, 3, "gone") + " x s r" +
                     shotsEvery(10000, 3, "back") + " x";
  expectSameBothWays("stars over ended tracks", keys, {"--data-dir", folder.path()}, 12);
}

TEST(RunShortcuts, TheAgeTextIsWrittenAsTheNumberFormattingWritesIt) {
  const long long ages[] = {-32767, -10, -9, -5, -1, 0, 1, 9, 10, 999, 1000, 1009, 99990,
                            25028000, 32767000};
  for (long long ky : ages) {
    EXPECT_EQ(run::ageTextOfKy(ky).view(), shell::realToText(Real(ky) * 1000 / 1e6, 2)) << ky;
  }
}

TEST(RunShortcuts, EachAgeTextMadeFromThePreviousOneIsTheFormattedOne) {
  // Steps of 10 ky across whole My and across zero, and of 7 ky from below zero.
  struct Walk {
    long long from, step;
    int frames;
  };
  for (Walk w : {Walk{-30, 10, 250}, Walk{-7, 7, 400}, Walk{9990, 10, 3}, Walk{32766990, 10, 3}}) {
    long long ky = w.from;
    run::AgeText text = run::ageTextOfKy(ky);
    for (int i = 0; i < w.frames; ++i, ky += w.step) {
      text = run::nextAgeText(ky, text, ky + w.step);
      ASSERT_EQ(text.view(), run::ageTextOfKy(ky + w.step).view()) << ky + w.step;
    }
  }
}

TEST(AgeSearch, ResumingFromAnyPointFindsWhatTheSearchFromPointOneFinds) {
  // Every tabulated age of the 5 Msun track, just below, on and just above it, from
  // every starting point: equal ages must still give the point below (fraction 1).
  const MassIndex m = 7;
  const GridPoint n = grid::trackPointCount(m);
  for (GridPoint k = 1; k <= n; ++k) {
    Real a = grid::tabulatedValue(grid::TrackQuantity::age, m, k);
    for (Real age : {std::nextafter(a, 0.0), a, std::nextafter(a, 1e300)}) {
      grid::AgePosition expected = grid::locateAge(m, age);
      for (GridPoint from = 0; from <= n + 1; ++from) {
        grid::AgePosition found = grid::locateAgeFrom(m, age, from);
        ASSERT_EQ(found.status, expected.status) << k << " from " << from;
        ASSERT_EQ(found.point, expected.point) << k << " from " << from;
        ASSERT_EQ(found.fraction, expected.fraction) << k << " from " << from;
        grid::AgePosition within;
        if (grid::locateWithin(grid::trackRow(grid::TrackQuantity::age, m), n, from, age, within)) {
          ASSERT_EQ(within.status, expected.status) << k << " within " << from;
          ASSERT_EQ(within.point, expected.point) << k << " within " << from;
          ASSERT_EQ(within.fraction, expected.fraction) << k << " within " << from;
        }
      }
    }
  }
}

TEST(DrawingWatch, NoticesDrawingOnItsTilesOnly) {
  platform::resetGraphics();
  platform::watchRectangle(0, 100, 100, 103, 103);  // the tile (96..103, 96..103)
  platform::watchRectangle(1, 200, 200, 200, 200);
  EXPECT_FALSE(platform::watchedDrawnOn(0));
  platform::setColor(platform::white);
  platform::putPixel(104, 100, 1);  // the next tile
  platform::outTextXY(300, 300, "far");
  EXPECT_FALSE(platform::watchedDrawnOn(0));
  platform::putPixel(96, 96, 1);  // same tile, outside the rectangle
  EXPECT_TRUE(platform::watchedDrawnOn(0));
  EXPECT_FALSE(platform::watchedDrawnOn(1));
  platform::forgetWatchedDrawing(0);
  EXPECT_FALSE(platform::watchedDrawnOn(0));
  platform::putImage(platform::getImage(90, 90, 97, 97));  // putting a block back draws too
  EXPECT_TRUE(platform::watchedDrawnOn(0));
  platform::clearWatch(0);
  EXPECT_FALSE(platform::watchedDrawnOn(0));
  platform::line(90, 100, 110, 100);
  EXPECT_FALSE(platform::watchedDrawnOn(0));
  platform::resetGraphics();
}

}  // namespace

namespace {

TEST(RetypeChar, LeavesThePixelsOfTheTwoWritesItStandsFor) {
  struct Case {
    int x, y;
    char before, after;
  };
  // On the screen, over a mark; the same glyph twice; off the edges; a code without a glyph.
  const Case cases[] = {{375, 387, '4', '5', }, {100, 100, '8', '8'}, {636, 20, '1', '2'},
                        {-3, 476, '9', '0'}, {200, 200, '\x7f', 'A'}};
  for (const Case& c : cases) {
    std::vector<std::uint8_t> expected, found;
    for (int way = 0; way < 2; ++way) {
      platform::resetGraphics();
      platform::setFillColor(platform::lightGrey);
      platform::bar(0, 0, 639, 479);
      diagram::drawStarMark(c.x + 3, c.y + 4, platform::lightRed);
      platform::watchRectangle(0, c.x, c.y, c.x + 7, c.y + 7);
      if (way == 0) {
        platform::setColor(platform::lightGrey);
        platform::outTextXY(c.x, c.y, std::string(1, c.before));
        platform::setColor(platform::white);
        platform::outTextXY(c.x, c.y, std::string(1, c.after));
        expected = platform::copyFramebuffer();
      } else {
        platform::forgetWatchedDrawing(0);
        platform::retypeChar(c.x, c.y, c.before, platform::lightGrey, c.after, platform::white);
        found = platform::copyFramebuffer();
        EXPECT_TRUE(platform::watchedDrawnOn(0)) << c.x << "," << c.y;
        EXPECT_EQ(platform::getColor(), platform::white);
      }
    }
    EXPECT_TRUE(found == expected) << c.x << "," << c.y;
  }
  platform::resetGraphics();
}

}  // namespace
