#!/usr/bin/env bash
# Makes the pictures under docs/ from their key scripts, run headless: the README's
# and the guides' pictures from the table docs/pictures.txt, and the teacher's guide's
# from the key scripts in docs/lessons/ (lessonN.keys gives lessonN.png, the screen at
# the end, and any <shot:NAME.png> the script takes on the way).
#   docs/make-pictures.sh [PROGRAM]           writes the pictures in their places
#   docs/make-pictures.sh --check [PROGRAM]   fails unless every script still runs and
#                                             gives the picture in its place (the same
#                                             colours at every pixel)
# PROGRAM defaults to build/release/hrevolve.
set -euo pipefail
docs=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$docs/.." && pwd)
check=0
if [[ "${1:-}" == "--check" ]]; then
  check=1
  shift
fi
program=${1:-$root/build/release/hrevolve}
[[ -x "$program" ]] || { echo "make-pictures: $program is missing: build first" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

trim() { sed -e 's/^[[:space:]]*//' -e 's/[[:space:]]*$//' <<<"$1"; }

# The folder of star files a picture is made with: empty, examples/, or one file alone.
star_folder() {
  local stars=$1 folder=$work/stars-$2
  mkdir -p "$folder"
  case "$stars" in
    none) ;;
    examples) folder=$root/examples ;;
    *) cp "$root/$stars" "$folder/" ;;
  esac
  echo "$folder"
}

# Runs one key script headless in `folder`: its screenshot, and any <shot:>, land there.
run_script() {
  local keys=$1 folder=$2 stars=$3 name=$4
  shift 4
  mkdir -p "$folder"
  if ! (cd "$folder" && "$program" --headless --keys "$keys" --data-dir "$stars" "$@" \
      --screenshot "$folder/$name" 2>"$work/error.txt"); then
    echo "make-pictures: the key script of $name failed: $(cat "$work/error.txt")" >&2
    exit 1
  fi
}

# Compares (with --check) or copies every picture made in `made` to its place in `place`.
deliver() {
  local made=$1 place=$2 picture file
  for picture in "$made"/*.png; do
    file=${picture#"$made"/}
    if ((check)); then
      # The same bytes, or else (a PNG written another way) the same colours at every pixel.
      if ! cmp -s "$picture" "$place/$file" &&
         ! { [[ -f "$place/$file" ]] && python3 "$root/tools/png_colours.py" "$picture" "$place/$file"; }; then
        echo "make-pictures: ${place#"$root"/}/$file does not show what its key script gives now;" \
             "run bash docs/make-pictures.sh and look at the new picture" >&2
        status=1
      fi
    else
      cp "$picture" "$place/$file"
      echo "${place#"$root"/}/$file"
    fi
  done
}

# The table's pictures.
line_number=0
while IFS= read -r line || [[ -n "$line" ]]; do
  line_number=$((line_number + 1))
  [[ -z "$(trim "$line")" || "$line" == \#* ]] && continue
  IFS='|' read -r picture stars options keys <<<"$line"
  picture=$(trim "$picture")
  stars=$(trim "${stars:-}")
  [[ -n "$picture" && -n "$stars" ]] || { echo "make-pictures: docs/pictures.txt:$line_number: four fields, split by |" >&2; exit 1; }
  trim "${keys:-}" > "$work/keys.txt"
  read -r -a option_words <<<"$(trim "${options:-}")"
  made=$work/table/$(dirname "$picture")
  run_script "$work/keys.txt" "$made" "$(star_folder "$stars" "$line_number")" "$(basename "$picture")" \
      "${option_words[@]}"
done <"$docs/pictures.txt"
for folder in "$work"/table/*/ "$work/table"; do
  [[ -d "$folder" ]] || continue
  sub=${folder#"$work/table"}
  sub=${sub%/}
  deliver "${folder%/}" "$docs$sub"
done

# The lessons' pictures. No star files, so that the File box is empty whatever
# folder this runs in.
for keys in "$docs"/lessons/lesson*.keys; do
  run_script "$keys" "$work/lessons" "$(star_folder none lessons)" "$(basename "$keys" .keys).png"
done
deliver "$work/lessons" "$docs/lessons"
exit $status
