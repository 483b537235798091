#!/usr/bin/env bash
# Sets the default run in the window (under Xvfb, without a sound device) against the
# same run headless, as whole processes taken in turn (headless, window, headless,
# window, ...), and prints the medians as a Markdown table.
#   bench/window_figures.sh [PAIRS] [BUILD_DIR]    (default: 7 pairs, build/release)
#
# Both processes play the same keys: any key, R, wait for "Out of grid !", Enter,
# Q, Y. Besides the run's 2.5 million frames a process spends time on what is not
# the run: its start and end, and the three 100 ms beeps (two before "Out of grid !",
# one with "Quit (y/n)?"), which the window really sounds (or, without a device,
# waits out) while the headless clock, being virtual, skips them. So each script is
# also played with Start 25020 My (the same end, beeps and Quit after 800 frames),
# and the difference of the two is what the frames themselves take.
# Run on demand: the figures depend on the machine, so they pass or fail nothing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
pairs=${1:-7}
build=${2:-$root/build/release}
program=$build/hrevolve
if ! [[ "$pairs" =~ ^[0-9]+$ ]] || ((pairs < 1)); then
  echo "usage: bench/window_figures.sh [PAIRS] [BUILD_DIR]" >&2
  exit 2
fi
if [[ ! -x "$program" ]]; then
  echo "bench/window_figures.sh: $program is missing: build first (cmake --preset release)" >&2
  exit 1
fi
command -v xvfb-run >/dev/null || bash "$root/scripts/install-packages.sh" xvfb

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/data"
# From the main screen's first highlight (Run), five Ups reach Start.
echo 'x r <wait:3000000> <Enter> q y' >"$work/default.keys"
echo 'x <Up><Up><Up><Up><Up> 25020 r <wait:3000000> <Enter> q y' >"$work/short.keys"

cat >"$work/inside.sh" <<'INSIDE'
set -eu
program=$1 work=$2 pairs=$3
# Milliseconds of one whole process.
timed() {
  local start=$EPOCHREALTIME
  if ! "$@" >/dev/null 2>>"$work/stderr"; then
    echo "bench/window_figures.sh: hrevolve failed: $*" >&2
    cat "$work/stderr" >&2
    exit 1
  fi
  local end=$EPOCHREALTIME
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.1f\n", (e - s) * 1000 }'
}
headless() { timed "$program" --headless --keys "$work/$1.keys" --data-dir "$work/data"; }
window() { HREVOLVE_TEST_KEYS="$work/$1.keys" timed "$program" --scale 2 --data-dir "$work/data"; }
for ((i = 0; i < pairs; i++)); do
  for keys in default short; do
    t=$(headless $keys)
    echo "headless $keys $t"
    t=$(window $keys)
    echo "window $keys $t"
  done
done
INSIDE
xvfb-run -a -s "-screen 0 1600x1200x24" bash "$work/inside.sh" "$program" "$work" "$pairs" >"$work/times"

# The median of one kind of measurement, in milliseconds.
median() {
  awk -v w="$1 $2" '$1 " " $2 == w { print $3 }' "$work/times" | sort -g |
    awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}
hd=$(median headless default) hs=$(median headless short)
wd=$(median window default) ws=$(median window short)
seconds() { awk -v t="$1" 'BEGIN { printf "%.2f s", t / 1000 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f x", a / b }'; }
echo "| Default run, keys to \"Out of grid !\" and Quit | window | headless | window / headless |"
echo "|---|---|---|---|"
echo "| whole process | $(seconds "$wd") | $(seconds "$hd") | $(ratio "$wd" "$hd") |"
echo "| the same from Start 25020 My (800 frames) | $(seconds "$ws") | $(seconds "$hs") | |"
echo "| the 2.5 million frames alone (the difference) | $(seconds "$(awk -v a="$wd" -v b="$ws" 'BEGIN { print a - b }')") \
| $(seconds "$(awk -v a="$hd" -v b="$hs" 'BEGIN { print a - b }')") \
| $(ratio "$(awk -v a="$wd" -v b="$ws" 'BEGIN { print a - b }')" "$(awk -v a="$hd" -v b="$hs" 'BEGIN { print a - b }')") |"
echo
echo "Medians of $pairs runs of each, taken in turn; $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)."
