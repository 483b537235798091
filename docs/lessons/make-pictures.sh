#!/usr/bin/env bash
# Makes the pictures of the teacher's guide (docs/teaching.md) from the key scripts
# beside this file: lessonN.keys, run headless, gives lessonN.png (the screen at the
# end) and any <shot:NAME.png> the script takes on the way.
#   docs/lessons/make-pictures.sh [PROGRAM]           writes the pictures here
#   docs/lessons/make-pictures.sh --check [PROGRAM]   fails unless every script still
#                                                     runs and gives the pictures here
#                                                     (the same colours at every pixel)
# PROGRAM defaults to build/release/hrevolve.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
check=0
if [[ "${1:-}" == "--check" ]]; then
  check=1
  shift
fi
program=${1:-$here/../../build/release/hrevolve}
[[ -x "$program" ]] || { echo "make-pictures: $program is missing: build first" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for keys in "$here"/lesson*.keys; do
  name=$(basename "$keys" .keys)
  # No star files, so that the File box is empty whatever folder this runs in.
  mkdir -p "$work/nostars"
  if ! "$program" --headless --keys "$keys" --data-dir "$work/nostars" --screenshot "$work/$name.png" \
      2>"$work/$name.err"; then
    echo "make-pictures: $name.keys failed: $(cat "$work/$name.err")" >&2
    exit 1
  fi
done

status=0
for picture in "$work"/*.png; do
  file=$(basename "$picture")
  if ((check)); then
    # The same bytes, or else (a PNG written another way) the same colours at every pixel.
    if ! cmp -s "$picture" "$here/$file" &&
       ! { [[ -f "$here/$file" ]] && python3 "$here/../../tools/png_colours.py" "$picture" "$here/$file"; }; then
      echo "make-pictures: docs/lessons/$file does not show what its key script gives now;" \
           "run bash docs/lessons/make-pictures.sh and look at the new picture" >&2
      status=1
    fi
  else
    cp "$picture" "$here/$file"
    echo "docs/lessons/$file"
  fi
done
exit $status
