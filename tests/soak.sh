#!/usr/bin/env bash
# The random-key soak: hrevolve_soak types seeded random key scripts of 2000 keys
# into the AddressSanitizer + UndefinedBehaviorSanitizer build of hrevolve, headless,
# one run per core at a time, with good, bad, empty and odd "*.dat" files in its data
# folder, and fails on any run that does not end with exit code 0, leaves no final
# screenshot, writes anything to stderr (a sanitizer report) or leaves a state dump
# that breaks an invariant.
#
#   tests/soak.sh                     what CI runs: seeds 1 to 2000, for at most 2 minutes
#   tests/soak.sh --seeds N [--first S] [--keys K] [--jobs J] [--time-limit SEC]
#                                     a longer soak, e.g. --seeds 10000 --first 5001
#
# A failing seed's script, stderr, dump and final picture are kept in
# build/sanitize/soak-runs/seed-S (with the data folders beside it in data); the seed
# alone reproduces it: tests/soak.sh --first S --seeds 1.
set -euo pipefail
if [[ "${1:-}" == "--help" || "${1:-}" == "-h" ]]; then
  # The comment above is the usage.
  sed -n '2,/^set /{/^#/s/^# \{0,1\}//p}' "$0"
  exit 0
fi
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
# The sanitizer build that scripts/test.sh has just made (HREVOLVE_SOAK_BUILD names another).
build=${HREVOLVE_SOAK_BUILD:-build/sanitize}
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DHREVOLVE_SANITIZE=ON >/dev/null
fi
cmake --build "$build" -j"$(nproc)" --target hrevolve hrevolve_soak >/dev/null

args=("$@")
if (( ${#args[@]} == 0 )); then
  # A fixed set of seeds; the budget only stops a slow machine from starting more.
  args=(--seeds 2000 --first 1 --budget 120)
fi
"$build/tests/hrevolve_soak" --binary "$build/hrevolve" --out "$build/soak-runs" "${args[@]}"
