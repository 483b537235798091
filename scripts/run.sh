#!/usr/bin/env bash
# Installs what is missing, builds hrevolve and starts it. Arguments go to the program;
# without --data-dir it shows the example star files of examples/.
#   scripts/run.sh [--build-only] [program options...]
# The build is the "run" preset's (build/run, or $HREVOLVE_BUILD_DIR): the program
# alone, without the test suite, so it needs none of the test packages.
# --build-only builds and prints the program's path instead of starting it.
# HREVOLVE_JOBS sets the number of compile jobs (default: one per processor).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${HREVOLVE_BUILD_DIR:-$root/build/run}
build_only=0
if [[ "${1:-}" == "--build-only" ]]; then
  build_only=1
  shift
fi
bash "$root/scripts/setup.sh"
cmake --preset run -S "$root" -B "$build" >/dev/null
cmake --build "$build" --target hrevolve -j"${HREVOLVE_JOBS:-$(nproc)}"
if ((build_only)); then
  echo "$build/hrevolve"
  exit 0
fi
args=("$@")
if [[ " ${args[*]:-} " != *" --data-dir "* ]]; then
  args=(--data-dir "$root/examples" "${args[@]}")
fi
exec "$build/hrevolve" "${args[@]}"
