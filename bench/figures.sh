#!/usr/bin/env bash
# Measures hrevolve's memory and speed on a release build, headless, and prints the
# figures as a Markdown table: the peak resident memory of the default run and of an
# explorer pass at Number 24000, the start-up to the title screen, the default run,
# and the explorer's sampling pass at Number 2400 and 24000.
#   bench/figures.sh [RUNS]      each figure is the median of RUNS runs (default 5;
#                                the short ones take 4 x RUNS + 1)
# Run on demand: the figures depend on the machine, so they pass or fail nothing.
# Needs /usr/bin/time (Debian package "time"), installed here when it is missing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
runs=${1:-5}
if ! [[ "$runs" =~ ^[0-9]+$ ]] || (( runs < 1 )); then
  echo "usage: bench/figures.sh [RUNS]" >&2
  exit 2
fi
shortRuns=$((4 * runs + 1))

[[ -x /usr/bin/time ]] || bash "$root/scripts/install-packages.sh" time

build=build/figures
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DHREVOLVE_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target hrevolve >/dev/null
bin="$build/hrevolve"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# No key: the program draws the title screen and ends when it asks for the first key.
: >"$work/title.keys"
# Any key leaves the title, R runs; the wait lets the run go on to "Out of grid !"
# (a key waiting from the start would pause it after its first frame), Enter closes the box.
echo 'x r <wait:3000000> <Enter>' >"$work/default-run.keys"
# The same run of the 0.8 solar-mass star alone (Left from Start to mass 14, 13 Ups to
# mass 1, Enter and Down unselect masses 1 to 16): what 17 masses cost against one.
one=$(printf 'x <Left>'; for ((i = 0; i < 13; i++)); do printf '<Up>'; done
  for ((m = 1; m <= 16; m++)); do printf '<Enter><Down>'; done)
echo "$one r <wait:3000000> <Enter>" >"$work/one-mass-run.keys"
# The explorer's Run on the 5 solar-mass track at Number 2400, or 24000 (nine N): once,
# and then again passes times more. Enter on the mass box makes the next Run sample anew
# (Tab for the highlight, Left from Run to mass 14, seven Up to mass 7).
passes=200
again=$(for ((i = 0; i < passes; i++)); do printf '<Tab> <Left> <Up><Up><Up><Up><Up><Up><Up> <Enter> r '; done)
echo 'x x r' >"$work/pass-2400.keys"
echo "x x r $again" >"$work/passes-2400.keys"
echo 'x x nnnnnnnnn r' >"$work/pass-24000.keys"
echo "x x nnnnnnnnn r $again" >"$work/passes-24000.keys"

# Runs the program on a key script; stops the whole measurement if it fails.
run_keys() {
  if ! "$bin" --headless --keys "$work/$1.keys" "${@:2}" >/dev/null 2>"$work/stderr"; then
    echo "bench/figures.sh: hrevolve failed on $1.keys:" >&2
    cat "$work/stderr" >&2
    exit 1
  fi
}

# The wall time of one run of a script, in milliseconds.
wall_ms() {
  local start=$EPOCHREALTIME
  run_keys "$1"
  local end=$EPOCHREALTIME
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f\n", (e - s) * 1000 }'
}

# The peak resident memory of one run of a script, in KiB.
peak_kib() {
  /usr/bin/time -f %M -o "$work/rss" "$bin" --headless --keys "$work/$1.keys" >/dev/null 2>"$work/stderr"
  tail -1 "$work/rss"
}

# The median of the numbers on standard input.
median() {
  sort -g | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}

# The median of n runs of a measurement.
median_of() {
  local n=$1
  shift
  for ((i = 0; i < n; i++)); do "$@"; done | median
}

# The default run must really reach its end: the age it stopped at lies past 25000 My.
run_keys default-run --dump-state "$work/dump.json"
if ! awk -F': ' '/"runAge"/ { gsub(/,/, "", $2); age = $2 } END { exit !(age > 2.5e10) }' "$work/dump.json"; then
  echo "bench/figures.sh: the default run stopped early" >&2
  exit 1
fi
# And the passes must be of the 5 solar-mass track (mass 7) at Number 24000.
run_keys passes-24000 --dump-state "$work/dump.json"
if ! grep -q '"explorerMass": 7,' "$work/dump.json" || ! grep -q '"sampledCount": 24000,' "$work/dump.json"; then
  echo "bench/figures.sh: the passes did not sample the 5 solar-mass track at Number 24000" >&2
  exit 1
fi

rss_run=$(median_of "$runs" peak_kib default-run)
rss_pass=$(median_of "$runs" peak_kib passes-24000)
t_title=$(median_of "$shortRuns" wall_ms title)
t_run=$(median_of "$runs" wall_ms default-run)
t_one=$(median_of "$runs" wall_ms one-mass-run)
t_pass_2400=$(median_of "$shortRuns" wall_ms pass-2400)
t_passes_2400=$(median_of "$shortRuns" wall_ms passes-2400)
t_pass_24000=$(median_of "$shortRuns" wall_ms pass-24000)
t_passes_24000=$(median_of "$shortRuns" wall_ms passes-24000)

# KiB as MiB with one decimal.
mib() { awk -v k="$1" 'BEGIN { printf "%.1f MiB", k / 1024 }'; }
# Milliseconds with one decimal.
ms() { awk -v t="$1" 'BEGIN { printf "%.1f ms", t }'; }
# Milliseconds as seconds with two decimals.
seconds() { awk -v t="$1" 'BEGIN { printf "%.2f s", t / 1000 }'; }
# The time one pass takes: what the further passes add, shared out.
pass_ms() { awk -v a="$1" -v b="$2" -v n="$passes" 'BEGIN { printf "%.2f ms", (a - b) / n }'; }

cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1)
echo "| Figure (headless, release build) | Measured | Goal |"
echo "|---|---|---|"
echo "| Peak memory (RSS), default run (keys \`x r <wait:3000000> <Enter>\`) | $(mib "$rss_run") | under 40 MB |"
echo "| Peak memory (RSS), explorer pass at Number 24000 | $(mib "$rss_pass") | under 40 MB |"
echo "| Start-up to the title screen | $(ms "$t_title") | under 50 ms |"
echo "| Default run, 0 to 25028 My in steps of 10 ky | $(seconds "$t_run") | |"
echo "| The same run of the 0.8 Msun star alone | $(seconds "$t_one") | |"
echo "| Sampling pass at Number 2400 | $(pass_ms "$t_passes_2400" "$t_pass_2400") | |"
echo "| Sampling pass at Number 24000 | $(pass_ms "$t_passes_24000" "$t_pass_24000") | |"
echo
echo "Medians of $runs runs ($shortRuns for the short ones), wall time including the program's start and end;"
echo "a pass is what $passes further passes of the 5 solar-mass track add, divided by $passes. ${cpu:-unknown processor}, $(nproc) cores."
