// The six pages of the zoom screen: the frame, the axes, the title and the page
// number of each, and the column of one age as a bar up to the value (or, for the
// central composition, as six stacked bands that always fill the plot's height).
#include <array>
#include <string_view>

#include "explorer/explorer.h"
#include "grid/grid.h"
#include "platform/platform.h"
#include "kit/screen_kit.h"

namespace explorer {

namespace {

using grid::TrackQuantity;

// How a page gets its value from the track tables.
enum class PageKind { tabulated, radius, composition };

// The value axis: tick i (0..lastTick) stands at firstTick + i x tickStep; it is
// labelled when i >= firstLabel and (i - firstLabel) is a multiple of labelEvery.
struct ValueAxis {
  Real firstTick, tickStep;
  int lastTick, firstLabel, labelEvery;
};

struct Page {
  int number;           // 1..6, shown as "Page 1/6"
  shell::TextKey title;
  PageKind kind;
  TrackQuantity quantity;  // for tabulated pages
  Real lo, span;           // lo lies on the plot's bottom row, lo + span on its top
  int colour;
  ValueAxis axis;
};
// Pages 1 to 6, shown for screenPage 2 to 7.
constexpr std::array<Page, 6> pages = {{
    {1, shell::TextKey::zoom_luminosity, PageKind::tabulated, TrackQuantity::logL, -0.7, 6.5, platform::white,
     {-0.5, 0.5, 12, 1, 2}},
    {2, shell::TextKey::zoom_surfaceTemperature, PageKind::tabulated, TrackQuantity::logTeff, 3.5, 1.1,
     platform::lightRed, {3.5, 0.1, 11, 0, 5}},
    {3, shell::TextKey::zoom_radius, PageKind::radius, TrackQuantity::logL, -0.2, 3.3, platform::lightGreen,
     {0, 0.25, 12, 0, 4}},
    {4, shell::TextKey::zoom_centralComposition, PageKind::composition, TrackQuantity::centralH, 0, 1,
     platform::white, {0, 0.1, 10, 0, 5}},
    {5, shell::TextKey::zoom_centralTemperature, PageKind::tabulated, TrackQuantity::logTc, 7.0, 2.1,
     platform::yellow, {7.0, 0.2, 10, 0, 5}},
    {6, shell::TextKey::zoom_centralDensity, PageKind::tabulated, TrackQuantity::logRhoC, 0, 7.5,
     platform::lightBlue, {0, 0.5, 15, 0, 2}},
}};

// The composition bands from the bottom up; "Others" fills the rest in yellow.
struct Band {
  std::string_view name;  // an element's symbol, the same in every language
  TrackQuantity fraction;
  int colour;
};
constexpr std::array<Band, 5> bands = {{
    {"H", TrackQuantity::centralH, platform::lightBlue},
    {"He", TrackQuantity::centralHe, platform::white},
    {"C12", TrackQuantity::centralC12, platform::lightRed},
    {"O16", TrackQuantity::centralO16, platform::lightGreen},
    {"N14", TrackQuantity::centralN14, platform::lightMagenta},
}};
constexpr Band others{{}, TrackQuantity::centralH, platform::yellow};  // named zoom.others

// One pixel right of the last column of the page's number ("Page 1/6" at x 548).
constexpr int pageNumberEnd = 612;

// log10 of the Sun's effective temperature to the fourth power: 4 log10 5770.
constexpr Real solarTemperatureTerm = 15.0447;

// A page's "Page 1/6" in a language's text of zoom.page.
std::string pageNumberText(std::string_view pageText, const Page& page) {
  std::string filled(pageText);
  const std::size_t at = filled.find("%1");
  if (at != std::string::npos) filled.replace(at, 2, std::to_string(page.number));
  return filled;
}

// The page shown now.
const Page& currentPage() {
  int index = state.screenPage - 2;
  if (index < 0) index = 0;
  if (index > static_cast<int>(pages.size()) - 1) index = static_cast<int>(pages.size()) - 1;
  return pages[static_cast<std::size_t>(index)];
}

// The row of a value on a page.
int valueRow(const Page& page, Real value) {
  const ExplorerState& ex = state;
  return ex.plotBottom - roundToInt((value - page.lo) * ex.plotHeight / page.span);
}

// The age axis under the plot: eleven ticks, three labels (the share of the age window).
void drawAgeAxis(int colour) {
  const ExplorerState& ex = state;
  for (int i = 0; i <= 10; ++i) {
    int x = ex.plotLeft + roundToInt(i * ex.plotWidth / 10.0) + 1;
    platform::line(x, ex.plotBottom + 5, x, ex.plotBottom + 10);
    if (i % 5 != 0) continue;
    Real share = ex.zoomOn ? 0.8 + i * 0.02 : i * 0.1;
    shell::textAt(x - 11, 361, colour, shell::shownReal(share, 1));
  }
}

// One entry of the composition legend: a square filled in the band's colour, then its name.
void drawLegendEntry(int i, const Band& band, int colour) {
  int bx = 120 + 83 * i;
  platform::setColor(colour);
  platform::rectangle(bx, 382, bx + 20, 402);
  platform::setFillColor(band.colour);
  platform::bar(bx + 1, 383, bx + 19, 401);
  shell::textAt(bx + 30, 388, colour, band.name.empty() ? shell::text(shell::TextKey::zoom_others) : band.name);
}

// The legend of the composition page: the five bands and "Others".
void drawCompositionLegend(int colour) {
  for (std::size_t i = 0; i < bands.size(); ++i) drawLegendEntry(static_cast<int>(i), bands[i], colour);
  drawLegendEntry(static_cast<int>(bands.size()), others, colour);
}

// The value axis left of the plot: its ticks and the labels of every labelled tick.
void drawValueAxis(const Page& page, int colour) {
  const ExplorerState& ex = state;
  const ValueAxis& axis = page.axis;
  platform::setColor(colour);
  for (int i = 0; i <= axis.lastTick; ++i) {
    Real value = axis.firstTick + i * axis.tickStep;
    int y = valueRow(page, value);
    platform::line(ex.plotLeft - 10, y, ex.plotLeft - 5, y);
    if (i >= axis.firstLabel && (i - axis.firstLabel) % axis.labelEvery == 0) {
      shell::textAt(ex.plotLeft - 43, y - 3, colour, shell::shownReal(value, 1));
    }
  }
}

// The value of a single-quantity page at (mass, p, f).
Real pageValue(const Page& page, MassIndex m, GridPoint p, Real f) {
  if (page.kind == PageKind::radius) {
    Real logL = grid::trackValue(TrackQuantity::logL, m, p, f);
    Real logTeff = grid::trackValue(TrackQuantity::logTeff, m, p, f);
    return (logL - 4 * logTeff + solarTemperatureTerm) / 2;
  }
  return grid::trackValue(page.quantity, m, p, f);
}

// The height in pixels of one band: its share of what is left of the column.
// A fraction at or above what is left of the unit takes every remaining pixel, so
// tabulated fractions that add up to a hair over 1 can never overfill the column.
int bandHeight(int remaining, Real fraction, Real left) {
  if (fraction <= 0) return 0;
  if (fraction >= left) return remaining;
  int h = roundToInt(remaining * fraction / left);
  return h > remaining ? remaining : h;
}

// The stacked composition bands of one column, exactly the plot's height in all.
void drawCompositionColumn(int x, MassIndex m, GridPoint p, Real f) {
  const ExplorerState& ex = state;
  int remaining = roundToInt(ex.plotHeight);
  Real left = 1.0;
  int bottom = ex.plotBottom - 1;
  int top = ex.plotBottom;
  for (const Band& band : bands) {
    Real v = grid::trackValue(band.fraction, m, p, f);
    int h = bandHeight(remaining, v, left);
    left -= v;
    remaining -= h;
    if (h == 0) continue;
    top -= h;
    platform::setColor(band.colour);
    platform::line(x, bottom, x, top);
    bottom -= h;
  }
  if (remaining == 0) return;
  platform::setColor(others.colour);
  platform::line(x, bottom, x, ex.plotTop + 1);
}

}  // namespace

std::string pageTitle(int screenPage) {
  if (screenPage < 2 || screenPage > lastPage) return {};
  const Page& page = pages[static_cast<std::size_t>(screenPage - 2)];
  // Said to screen readers as the page shows it, in its language: two shown texts listed.
  return pageNumberText(shell::text(shell::TextKey::zoom_page), page) + ", " + std::string(shell::text(page.title));
}

void drawPageFrame() {
  const ExplorerState& ex = state;
  const Page& page = currentPage();
  int colour = shell::state.frameColour;
  platform::setColor(colour);
  platform::setFillColor(platform::lightGrey);
  platform::bar(ex.plotLeft - 60, 1, platform::getMaxX(), 410);
  platform::rectangle(ex.plotLeft - 5, ex.plotTop - 5, ex.plotRight + 4, ex.plotBottom + 5);
  drawAgeAxis(colour);
  if (page.kind == PageKind::composition) drawCompositionLegend(colour);
  // The page's number ends where "Page 1/6" ends, at the plot's right edge.
  const std::string number = pageNumberText(shell::text(shell::TextKey::zoom_page), page);
  shell::textAt(pageNumberEnd - 8 * platform::textCells(number), 20, colour, number);
  shell::textAt(ex.plotLeft - 5, 20, colour, shell::text(page.title));
  drawValueAxis(page, colour);
}

void drawPageColumn(int x, GridPoint p, Real f) {
  const ExplorerState& ex = state;
  const Page& page = currentPage();
  MassIndex m = ex.explorerMass;
  if (page.kind == PageKind::composition) {
    drawCompositionColumn(x, m, p, f);
    return;
  }
  platform::setColor(page.colour);
  platform::line(x, ex.plotBottom - 1, x, valueRow(page, pageValue(page, m, p, f)));
}

namespace {

// The column names of a page's data: its quantity, or the five central fractions.
std::vector<std::string> pageDataColumns(const Page& page) {
  if (page.kind == PageKind::radius) return {"logR"};
  if (page.kind == PageKind::tabulated) return {grid::quantityName(page.quantity)};
  std::vector<std::string> names;
  for (const Band& band : bands) names.emplace_back(grid::quantityName(band.fraction));
  return names;
}

// The values of a page's data at (mass, p, f), as pageDataColumns names them.
std::vector<std::string> pageDataValues(const Page& page, MassIndex m, GridPoint p, Real f) {
  if (page.kind != PageKind::composition) return {shell::dataNumber(pageValue(page, m, p, f))};
  std::vector<std::string> values;
  for (const Band& band : bands) values.push_back(shell::dataNumber(grid::trackValue(band.fraction, m, p, f)));
  return values;
}

}  // namespace

bool writeZoomData(shell::ShownData& data) {
  const ExplorerState& ex = state;
  if (!ex.open || ex.screenPage < 2 || ex.screenPage > lastPage) return false;
  const Page& page = currentPage();
  const MassIndex m = ex.explorerMass;
  data.screen = "zoom screen";
  data.settings.push_back("mass " + shell::dataNumber(grid::initialMass(m)) + " Msun");
  // A file keeps the English words in every language.
  data.settings.push_back(pageNumberText(shell::englishText(shell::TextKey::zoom_page), page) + " " +
                          std::string(shell::englishText(page.title)));
  data.settings.emplace_back(ex.zoomOn ? "Zoom on: the last fifth of the age span" : "Zoom off");
  if (page.kind == PageKind::radius) data.settings.emplace_back("logR from logL and logTeff with Teff(Sun) 5770 K");
  data.header = {"column", "age"};
  for (std::string& name : pageDataColumns(page)) data.header.push_back(std::move(name));
  // The columns' ages as plotPage steps through them: from the window's start by the
  // age scale, the step past the last age pulled back to it.
  const Real last = grid::lastAge(m);
  Real age = ex.windowStart;
  bool clamped = false;
  while (age <= last && ex.ageScale > 0) {
    const grid::AgePosition at = grid::locateAge(m, age);
    if (at.status == grid::onTrack) {
      std::vector<std::string> row = {std::to_string(ageColumn(age)), shell::dataNumber(age, shell::DataDigits::exact)};
      for (std::string& value : pageDataValues(page, m, at.point, at.fraction)) row.push_back(std::move(value));
      data.rows.push_back(std::move(row));
    }
    if (clamped) break;
    age += ex.ageScale;
    if (age > last) {
      age = last;
      clamped = true;
    }
  }
  return true;
}

}  // namespace explorer
