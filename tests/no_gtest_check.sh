#!/usr/bin/env bash
# Checks that the run command builds on a machine without GoogleTest: in a private
# mount namespace (unshare -m) it hides GoogleTest's CMake files, headers, libraries
# and pkg-config files behind empty folders and /dev/null, proves them hidden (the
# test build's configure must fail to find GTest there), then builds with
# `scripts/run.sh --build-only` into a fresh folder and starts the program once.
#   tests/no_gtest_check.sh
# Exit 0 when the program builds and runs, or with a "skipped: ..." line when this
# machine allows no private mount namespace; nonzero when the build fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/no-gtest

if [[ "${1:-}" != "--inside" ]]; then
  as_user=()
  [[ $(id -u) -ne 0 ]] && as_user=(-r)   # a user namespace gives the mounts' right
  if ! unshare "${as_user[@]}" -m true 2>/dev/null; then
    echo "skipped: this machine allows no private mount namespace (unshare -m)"
    exit 0
  fi
  exec unshare "${as_user[@]}" -m "$0" --inside
fi

# Inside the namespace: the mounts below vanish with it.
mount --make-rprivate /
empty=$(mktemp -d)
trap 'rm -rf "$empty"' EXIT
multiarch=$(gcc -print-multiarch 2>/dev/null || echo x86_64-linux-gnu)
for dir in /usr/lib/$multiarch/cmake/GTest /usr/lib/cmake/GTest /usr/include/gtest /usr/include/gmock; do
  [[ -d "$dir" ]] && mount --bind "$empty" "$dir"
done
for file in /usr/lib/"$multiarch"/lib{gtest,gmock}* /usr/lib/"$multiarch"/pkgconfig/{gtest,gmock}*.pc; do
  [[ -e "$file" ]] && mount --bind /dev/null "$file"
done

# The hiding works: the test build cannot find GoogleTest here.
probe=$(mktemp -d)
if cmake -S "$root" -B "$probe" -DHREVOLVE_TESTS=ON >"$probe.log" 2>&1; then
  rm -rf "$probe" "$probe.log"
  echo "no_gtest_check: GoogleTest is still found: the check proves nothing" >&2
  exit 1
fi
grep -q "GoogleTest (GTest) is missing" "$probe.log" || { cat "$probe.log" >&2; echo "no_gtest_check: the test build failed for another reason" >&2; exit 1; }
rm -rf "$probe" "$probe.log"

rm -rf "$build"
program=$(HREVOLVE_BUILD_DIR=$build bash "$root/scripts/run.sh" --build-only | tail -1)
"$program" --version
echo "no_gtest_check: the run command built $program without GoogleTest"
