#!/usr/bin/env bash
# Makes the README's gallery of languages: for every language the program has
# compiled in (hrevolve --list-languages), a headless screenshot of the main screen
# in the middle of a run, with the phase legend and the young isochrone's note,
# into docs/lang/CODE-main.png, and the table of those pictures in README.md
# between the lines <!-- lang-gallery --> and <!-- /lang-gallery -->, and each
# picture's key script in docs/pictures.txt.
#   scripts/lang_gallery.sh [HREVOLVE]
# HREVOLVE is a built program (default: build/release/hrevolve); nothing is built.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$root/build/release/hrevolve}
if [[ ! -x "$program" ]]; then
  echo "lang_gallery: no program at $program; build it first (cmake --preset release && cmake --build build/release)" >&2
  exit 1
fi
readme=$root/README.md
if ! grep -q '^<!-- lang-gallery -->$' "$readme" || ! grep -q '^<!-- /lang-gallery -->$' "$readme"; then
  echo "lang_gallery: $readme has no <!-- lang-gallery --> ... <!-- /lang-gallery --> lines to put the table between" >&2
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The run of the README's other pictures of a paused run: 300 frames of the
# default masses, the break box answered no, then the isochrone. The example star
# files are the data folder, so that what lies in the current folder changes nothing.
echo 'x r <wait:300> <Esc> n i' >"$work/keys.txt"
mkdir -p "$root/docs/lang"

per_row=4
codes=()
names=()
while IFS=$'\t' read -r code name; do
  [[ -n "$code" ]] || continue
  "$program" --headless --keys "$work/keys.txt" --lang "$code" --data-dir "$root/examples" \
    --screenshot "$root/docs/lang/$code-main.png" </dev/null
  codes+=("$code")
  names+=("$name")
  echo "lang_gallery: docs/lang/$code-main.png ($name)"
done < <("$program" --list-languages)
if ((${#codes[@]} == 0)); then
  echo "lang_gallery: $program --list-languages names no language" >&2
  exit 1
fi

# The table: a row of thumbnails (each a link to its full picture), then a row of
# their names, per_row to a row; GitHub's tables need a header, which stays empty.
# The thumbnails' width is given in HTML, which Markdown images cannot say.
{
  columns=$(( ${#codes[@]} < per_row ? ${#codes[@]} : per_row ))
  printf '|'; for ((c = 0; c < columns; c++)); do printf ' |'; done; echo
  printf '|'; for ((c = 0; c < columns; c++)); do printf -- '---|'; done; echo
  for ((i = 0; i < ${#codes[@]}; i += per_row)); do
    images='|'
    captions='|'
    for ((c = i; c < i + per_row && c < ${#codes[@]}; c++)); do
      picture=docs/lang/${codes[c]}-main.png
      images+=" <a href=\"$picture\"><img src=\"$picture\" width=\"200\" alt=\"The main screen in ${names[c]}\"></a> |"
      captions+=" ${names[c]}, \`--lang ${codes[c]}\` |"
    done
    echo "$images"
    echo "$captions"
  done
} >"$work/table.md"

awk -v table="$work/table.md" '
  /^<!-- \/lang-gallery -->$/ { inside = 0 }
  !inside { print }
  /^<!-- lang-gallery -->$/ { while ((getline line < table) > 0) print line; inside = 1 }
' "$readme" >"$work/README.md"
cat "$work/README.md" >"$readme"
echo "lang_gallery: the table of ${#codes[@]} languages in README.md"

# Each picture's line in docs/pictures.txt, so that the suite's picture check
# (docs/make-pictures.sh --check) holds the gallery to the program too.
pictures=$root/docs/pictures.txt
grep -v '^lang/[a-z]*-main\.png |' "$pictures" >"$work/pictures.txt" || true
for code in "${codes[@]}"; do
  echo "lang/$code-main.png | examples | --lang $code | $(cat "$work/keys.txt")" >>"$work/pictures.txt"
done
cat "$work/pictures.txt" >"$pictures"
echo "lang_gallery: the ${#codes[@]} pictures' key scripts in docs/pictures.txt"
