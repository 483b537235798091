// The types and small numeric helpers that every part of hrevolve shares.
#pragma once

#include <cmath>
#include <cstdint>

// Every physical quantity and age: a double carries about 16 significant digits.
using Real = double;

// Track number 1..17: 1 is 25 solar masses, 17 is 0.8.
using MassIndex = int;
// A selected point along a track, 1..51 (17 on track 16, 13 on track 17).
using GridPoint = int;

constexpr MassIndex massCount = 17;

// Nearest integer, halves away from zero (199.5 gives 200, -2.5 gives -3).
// Values far outside the int range are held at its ends, so a wild coordinate
// can never overflow.
inline long long roundToInt64(Real value) {
  if (!(value == value)) return 0;  // NaN: no caller produces one, but stay defined
  if (value >= 9.0e18) return 9000000000000000000LL;
  if (value <= -9.0e18) return -9000000000000000000LL;
  // Halves away from zero, as llround does, without a library call: the part after
  // the point, value - its truncation, is exact in a double.
  const long long whole = static_cast<long long>(value);
  const Real rest = value - static_cast<Real>(whole);
  if (rest >= 0.5) return whole + 1;
  if (rest <= -0.5) return whole - 1;
  return whole;
}

// The same, held within the int range.
inline int roundToInt(Real value) {
  long long r = roundToInt64(value);
  if (r > 2000000000LL) return 2000000000;
  if (r < -2000000000LL) return -2000000000;
  return static_cast<int>(r);
}
