// The lab's colour-magnitude diagram: B-V across, V down (fainter lower), the
// model lines shifted by the lab's distance and reddening, the stars as marks.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "cluster/cluster.h"
#include "diagram/diagram.h"
#include "kit/screen_kit.h"
#include "photometry/photometry.h"
#include "platform/platform.h"

namespace cluster {

namespace {

struct Pixel {
  int x = 0, y = 0;
};

// The pixel of an observed colour and magnitude (not clipped).
Pixel toPixel(const PlotRange& r, Real bv, Real v) {
  const Real across = (bv - r.bvLeft) / (r.bvRight - r.bvLeft), down = (v - r.vTop) / (r.vBottom - r.vTop);
  const Real x = plotLeft + across * (plotRight - plotLeft), y = plotTop + down * (plotBottom - plotTop);
  // Far-off points are held well inside the int range; the line walk skips them anyway.
  return {roundToInt(std::clamp<Real>(x, -100000, 100000)), roundToInt(std::clamp<Real>(y, -100000, 100000))};
}

bool insideFrame(int x, int y) { return x > plotLeft && x < plotRight && y > plotTop && y < plotBottom; }

// Draws a model line seen at the lab's distance and reddening.
void drawLine(const ModelLine& line, const Settings& at, int colour) {
  const PlotRange& r = state.plot;
  const Real shift = at.distanceModulus + photometry::extinctionRatio * at.ebv;
  Pixel previous;
  for (const LinePoint& p : line.points) {
    const Pixel here = toPixel(r, p.bv0 + at.ebv, p.mv + shift);
    const Pixel from = p.joined ? previous : here;
    // Inside the frame, its edges left as they are.
    shell::clippedLine(from.x, from.y, here.x, here.y, {plotLeft + 1, plotTop + 1, plotRight - 1, plotBottom - 1}, colour);
    previous = here;
  }
}

// The smallest of these steps that cuts the span into at most `most` parts.
Real tickStep(Real span, int most) {
  for (const Real step : {0.1, 0.2, 0.5, 1.0, 2.0, 5.0, 10.0}) {
    if (span / step <= most) return step;
  }
  return 20;
}

// A tick value as written: one decimal, never "-0.0".
std::string tickText(Real value) { return shell::shownReal(std::abs(value) < 1e-9 ? 0 : value, 1); }

// The colour axis: ticks hanging below the bottom edge, every other one labelled
// when there are many, and its title.
void drawColourAxis(const PlotRange& r) {
  const int count = roundToInt((r.bvRight - r.bvLeft) / r.bvStep);
  const int every = count > 6 ? 2 : 1;
  for (int k = 0; k <= count; ++k) {
    const Real bv = r.bvLeft + k * r.bvStep;
    const Pixel p = toPixel(r, bv, r.vBottom);
    platform::line(p.x, plotBottom, p.x, plotBottom + 5);
    const long long index = std::llround(bv / r.bvStep);
    if (index % every != 0) continue;
    const std::string text = tickText(bv);
    platform::outTextXY(p.x - 4 * static_cast<int>(text.size()), plotBottom + 14, text);
  }
  // The title ends at the frame's right edge, whatever its length.
  const std::string_view title = shell::text(shell::TextKey::cluster_axisColour);
  platform::outTextXY(plotRight - 8 * platform::textCells(title), plotBottom + 33, title);
}

// The magnitude axis: ticks left of the left edge, labels right-aligned to them, its title.
void drawMagnitudeAxis(const PlotRange& r) {
  const int count = roundToInt((r.vBottom - r.vTop) / r.vStep);
  for (int k = 0; k <= count; ++k) {
    const Real v = r.vTop + k * r.vStep;
    const Pixel p = toPixel(r, r.bvLeft, v);
    platform::line(plotLeft - 5, p.y, plotLeft, p.y);
    const std::string text = tickText(v);
    platform::outTextXY(plotLeft - 14 - 8 * static_cast<int>(text.size()), p.y - 4, text);
  }
  // The title ends 52 pixels left of the frame, clear of the labels, whatever its length.
  const std::string_view title = shell::text(shell::TextKey::cluster_axisMagnitude);
  platform::outTextXY(plotLeft - 52 - 8 * platform::textCells(title), plotTop, title);
}

}  // namespace

PlotRange plotRangeFor(const std::vector<starfiles::ClusterStar>& stars) {
  PlotRange r;
  if (stars.empty()) return r;
  Real bvLow = stars.front().bv, bvHigh = bvLow, vLow = stars.front().v, vHigh = vLow;
  for (const starfiles::ClusterStar& s : stars) {
    bvLow = std::min(bvLow, s.bv);
    bvHigh = std::max(bvHigh, s.bv);
    vLow = std::min(vLow, s.v);
    vHigh = std::max(vHigh, s.v);
  }
  const Real bvMargin = std::max<Real>(0.1, 0.08 * (bvHigh - bvLow));
  const Real vMargin = std::max<Real>(0.5, 0.08 * (vHigh - vLow));
  r.bvStep = tickStep(bvHigh - bvLow + 2 * bvMargin, 8);
  r.vStep = tickStep(vHigh - vLow + 2 * vMargin, 10);
  r.bvLeft = std::floor((bvLow - bvMargin) / r.bvStep) * r.bvStep;
  r.bvRight = std::ceil((bvHigh + bvMargin) / r.bvStep) * r.bvStep;
  r.vTop = std::floor((vLow - vMargin) / r.vStep) * r.vStep;
  r.vBottom = std::ceil((vHigh + vMargin) / r.vStep) * r.vStep;
  return r;
}

void drawPlot() {
  const LabState& s = state;
  diagram::clearDiagramPanel();
  platform::setColor(platform::white);
  platform::rectangle(plotLeft, plotTop, plotRight, plotBottom);
  drawColourAxis(s.plot);
  drawMagnitudeAxis(s.plot);
  drawLine(zeroAgeLine(), s.settings, zeroAgeColour);
  drawLine(isochroneLine(s.settings.ageMy * 1e6), s.settings, isochroneColour);
  for (const starfiles::ClusterStar& star : s.stars) {
    const Pixel p = toPixel(s.plot, star.bv, star.v);
    if (insideFrame(p.x, p.y)) diagram::drawStarMark(p.x, p.y, starColour);
  }
  platform::setColor(platform::white);
}

}  // namespace cluster
