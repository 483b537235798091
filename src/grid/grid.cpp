// The compiled-in track tables and their lookups. The values come from
// data/grid-z020.tsv, turned into grid_table.inc at build time (tools/tsv2grid.cmake)
// with every value written as its decimal literal; here they are sorted once, at
// compile time, into one contiguous row of points per track and quantity, so that
// the age search scans a plain array and a lookup is two loads and three operations.
#include "grid/grid.h"

#include <algorithm>
#include <array>

namespace grid {
namespace {

// One row of the data file: a track's point and its ten quantities.
struct GridRow {
  Real initialMass;
  GridPoint point;
  Real value[quantityCount];
  unsigned reconstructed;  // bit q set: quantity q is reconstructed, not published
};

constexpr GridRow gridRows[] = {
#include "grid_table.inc"
};

// The seventeen tracks, heaviest first, as the menu labels them.
struct TrackShape {
  MassIndex mass;
  Real initialMass;  // solar masses
  GridPoint pointCount;
};

constexpr TrackShape trackShapes[massCount] = {
    {1, 25, 51},   {2, 20, 51},  {3, 15, 51},   {4, 12, 51},   {5, 9, 51},    {6, 7, 51},
    {7, 5, 51},    {8, 4, 51},   {9, 3, 51},    {10, 2.5, 51}, {11, 2, 51},   {12, 1.7, 51},
    {13, 1.5, 51}, {14, 1.25, 51}, {15, 1, 51}, {16, 0.9, 17}, {17, 0.8, 13},
};

constexpr int maxPoints = 51;

// One track: each quantity a contiguous row of its points.
struct TrackTable {
  Real value[quantityCount][maxPoints] = {};
  unsigned reconstructed[maxPoints] = {};
  GridPoint pointCount = 0;
  Real peakCentralHelium = 0;
};

// Whether the data file holds tracks 1 to 17 in order, each with points 1 .. count.
constexpr bool rowsFollowTheTracks() {
  std::size_t row = 0;
  for (const TrackShape& shape : trackShapes) {
    for (GridPoint p = 1; p <= shape.pointCount; ++p, ++row) {
      if (row >= std::size(gridRows)) return false;
      if (gridRows[row].initialMass != shape.initialMass || gridRows[row].point != p) return false;
    }
  }
  return row == std::size(gridRows);
}

static_assert(rowsFollowTheTracks(),
              "data/grid-z020.tsv must hold the 17 tracks in order, each with points 1 .. count");

// Sorts the data file's rows into the per-track tables.
constexpr std::array<TrackTable, massCount> buildTracks() {
  std::array<TrackTable, massCount> tracks{};
  std::size_t row = 0;
  for (int t = 0; t < massCount; ++t) {
    TrackTable& track = tracks[t];
    track.pointCount = trackShapes[t].pointCount;
    for (GridPoint p = 1; p <= track.pointCount; ++p, ++row) {
      for (int q = 0; q < quantityCount; ++q) track.value[q][p - 1] = gridRows[row].value[q];
      track.reconstructed[p - 1] = gridRows[row].reconstructed;
    }
    const Real* helium = track.value[static_cast<int>(TrackQuantity::centralHe)];
    track.peakCentralHelium = *std::max_element(helium, helium + track.pointCount);
  }
  return tracks;
}

constexpr std::array<TrackTable, massCount> tracks = buildTracks();

// Track m's table. A mass index outside 1 to 17 reads the nearest track: no
// caller passes one, and a wild index must not read outside the tables.
const TrackTable& trackOf(MassIndex m) { return tracks[std::clamp(m, 1, massCount) - 1]; }

// The row of one quantity along a track (an out-of-range quantity reads the age).
const Real* quantityRow(const TrackTable& track, TrackQuantity q) {
  int index = static_cast<int>(q);
  return track.value[(index >= 0 && index < quantityCount) ? index : 0];
}

}  // namespace

// Number of points of track m: 51, 17 (track 16) or 13 (track 17).
GridPoint trackPointCount(MassIndex m) { return trackOf(m).pointCount; }

// One tabulated value at point p of track m, without interpolation (a point
// outside the track reads its nearest end).
Real tabulatedValue(TrackQuantity q, MassIndex m, GridPoint p) {
  const TrackTable& track = trackOf(m);
  return quantityRow(track, q)[std::clamp(p, 1, track.pointCount) - 1];
}

// The quantity on track m at point p plus fraction f, interpolated linearly:
// d = a - b, e = d * f, a - e, with a and b the values at p and p + 1. A point
// outside 1 .. count - 1 is held to the nearest interval; a fraction outside 0 .. 1
// extrapolates along it (no caller passes either).
Real trackValue(TrackQuantity q, MassIndex m, GridPoint p, Real f) {
  const TrackTable& track = trackOf(m);
  return interpolate(quantityRow(track, q), std::clamp(p, 1, track.pointCount - 1), f);
}

const Real* trackRow(TrackQuantity q, MassIndex m) { return quantityRow(trackOf(m), q); }

// Turns an age in years into a position on track m: the first interval, scanning
// up from point 1, whose upper end reaches the age. An age that is not a number
// is reported as before the track (nothing is drawn for it).
AgePosition locateAge(MassIndex m, Real age) { return locateAgeFrom(m, age, 1); }

// The scan from point 1 stops at the first interval whose upper end reaches the age;
// every interval below `from` ends at or below point from's age, so when the age
// lies strictly above that, none of them can stop the scan and it may begin at `from`.
AgePosition locateAgeFrom(MassIndex m, Real age, GridPoint from) {
  const TrackTable& track = trackOf(m);
  const Real* ages = quantityRow(track, TrackQuantity::age);
  const GridPoint count = track.pointCount;
  AgePosition position;
  if (!(age >= ages[0])) {
    position.status = beforeTrack;
    return position;
  }
  if (age > ages[count - 1]) {
    position.status = pastTrack;
    return position;
  }
  GridPoint p = (from > 1 && from < count && age > ages[from - 1]) ? from : 1;
  while (age > ages[p]) ++p;  // ends by p = count - 1, as age <= the last age
  return positionInInterval(ages, p, age);
}

// Initial mass of track m in solar masses.
Real initialMass(MassIndex m) { return trackShapes[std::clamp(m, 1, massCount) - 1].initialMass; }

// Age of the first point of track m, in years.
Real firstAge(MassIndex m) { return quantityRow(trackOf(m), TrackQuantity::age)[0]; }

// Age of the last point of track m, in years.
Real lastAge(MassIndex m) {
  const TrackTable& track = trackOf(m);
  return quantityRow(track, TrackQuantity::age)[track.pointCount - 1];
}

// Age at which the last fifth of track m's tabulated span begins: d = last - first,
// e = d * 0.8, first + e.
Real lateStageStartAge(MassIndex m) {
  const Real first = firstAge(m);
  const Real d = lastAge(m) - first;
  const Real e = d * 0.8;
  return first + e;
}

// Largest central helium mass fraction of track m.
Real peakCentralHelium(MassIndex m) { return trackOf(m).peakCentralHelium; }

// Whether the value at point p of track m is the published grid's own.
bool isPublished(TrackQuantity q, MassIndex m, GridPoint p) {
  const TrackTable& track = trackOf(m);
  const unsigned bit = 1u << std::clamp(static_cast<int>(q), 0, quantityCount - 1);
  return (track.reconstructed[std::clamp(p, 1, track.pointCount) - 1] & bit) == 0;
}

}  // namespace grid
