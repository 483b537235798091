#!/usr/bin/env bash
# Checks the Debian package: `cpack -G DEB` in a configured build folder makes it, its
# listing holds the program, the example star files, the desktop entry, the icon and
# the licence, it depends on the SDL2 and libpng libraries, and its desktop entry is
# valid. Then, unpacked into a folder of its own, the packaged program shows the
# installed examples when started without --data-dir in a folder with no star files,
# but the working directory's own files, or those of --data-dir, when it is given them.
#   tests/package_check.sh [BUILD_DIR]     (default: build/release)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-build/release}" && pwd)
for tool in cpack dpkg-deb; do
  command -v "$tool" >/dev/null || { echo "package_check: $tool is missing" >&2; exit 1; }
done
[[ -f "$build/CPackConfig.cmake" ]] || { echo "package_check: $build is not configured" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "package_check: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) ||
  { cat "$work/cpack.log" >&2; fail "cpack -G DEB failed"; }
debs=("$work"/out/hrevolve_*.deb)
[[ -f "${debs[0]}" ]] || fail "cpack made no hrevolve_*.deb"
deb=${debs[0]}
echo "package_check: $(basename "$deb"), $(stat -c %s "$deb") bytes"

dpkg-deb -c "$deb" | awk '{print $NF}' > "$work/listing"
for path in ./usr/bin/hrevolve \
            ./usr/share/hrevolve/examples/bright.dat \
            ./usr/share/hrevolve/examples/dwarfs.dat \
            ./usr/share/hrevolve/examples/evolved.dat \
            ./usr/share/applications/hrevolve.desktop \
            ./usr/share/icons/hicolor/scalable/apps/hrevolve.svg \
            ./usr/share/doc/hrevolve/LICENSE; do
  grep -qxF "$path" "$work/listing" || fail "the package lacks $path"
done

depends=$(dpkg-deb -f "$deb" Depends)
for library in libsdl2 libpng; do
  [[ "$depends" == *"$library"* ]] || fail "Depends \"$depends\" names no $library"
done

dpkg-deb -x "$deb" "$work/root"
desktop=$work/root/usr/share/applications/hrevolve.desktop
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop" || fail "the desktop entry is not valid"
fi
grep -qx "Exec=hrevolve" "$desktop" || fail "the desktop entry does not start hrevolve"
grep -qx "Icon=hrevolve" "$desktop" || fail "the desktop entry does not name the icon"

# Which star files the unpacked program lists: it leaves the title with one key and
# ends; the state dump names the files it found.
program=$work/root/usr/bin/hrevolve
echo x > "$work/keys.txt"
data_files() {  # FOLDER [OPTION...]
  local folder=$1
  shift
  (cd "$folder" && "$program" --headless --keys "$work/keys.txt" --dump-state "$work/state.json" "$@") ||
    fail "the packaged program failed in $folder $*"
  grep -o '"dataFiles": \[[^]]*\]' "$work/state.json"
}
mkdir "$work/empty" "$work/own" "$work/none"
echo "Sun     3.761  0.000  4  4 15" > "$work/own/mine.dat"
# The installed examples are the repository's, in the program's order (by name).
examples="\"dataFiles\": [$(cd "$root/examples" && ls *.dat | sort | sed 's/.*/"&"/' | paste -sd, | sed 's/,/, /g')]"
while IFS='|' read -r name folder option expected; do
  # shellcheck disable=SC2086 # the option is one word or none
  got=$(data_files "$work/$folder" $option)
  [[ "$got" == "$expected" ]] || fail "$name: expected $expected, got $got"
done <<END
a folder without star files shows the installed examples|empty||$examples
a folder with star files shows its own|own||"dataFiles": ["mine.dat"]
--data-dir wins, even when its folder is empty|own|--data-dir=$work/none|"dataFiles": []
--data-dir wins over the installed examples|empty|--data-dir=$work/own|"dataFiles": ["mine.dat"]
END
echo "package_check: package and installed examples as they should be"
