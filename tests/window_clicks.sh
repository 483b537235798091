#!/bin/sh
# Checks clicks on the real window: under Xvfb, xdotool clicks through a session
# (title, a mass, Trace, the explorer, its Run, a click on the track, the zoom
# screen, a click on its plot, Main, Quit, then y) into hrevolve's SDL2 window,
# once as a window at --scale 2 and once resized by xdotool to 1500 x 1000, not a
# multiple of 640 x 480, so that the picture has black bars and a scale that is not
# whole (1000 / 480). The window's picture on the zoom
# screen must equal the headless screenshot of the same <click:X,Y> script, and
# the state it leaves (--dump-state) the headless state.
#   tests/window_clicks.sh [BUILD_DIR]     (default: build/release)
# Exit 0 when all holds, or with a "skipped: ..." line when Xvfb, xwd or xdotool is
# missing; nonzero on a mismatch.
set -eu

build=${1:-build/release}
program=$build/hrevolve
compare=$build/tests/window_compare

for tool in xvfb-run Xvfb xwd xdotool; do
  if ! command -v $tool >/dev/null 2>&1; then
    echo "skipped: $tool is not installed (Debian packages xvfb, x11-apps, xdotool)"
    exit 0
  fi
done
for file in "$program" "$compare"; do
  if [ ! -x "$file" ]; then
    echo "window_clicks: $file is missing: build first" >&2
    exit 1
  fi
done
program=$(cd "$(dirname "$program")" && pwd)/hrevolve
compare=$(cd "$(dirname "$compare")" && pwd)/window_compare

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/data"

# The session's clicks, at picture pixels; the zoom screen's picture is compared
# after the first eight.
before_shot="300,300 37,30 110,191 110,413 110,373 450,200 200,413 300,200"
after_shot="263,441 200,373"
script=""
for at in $before_shot; do script="$script<click:$at> "; done
script="$script<shot:zoom.png> "
for at in $after_shot; do script="$script<click:$at> "; done
printf '%sy\n' "$script" > "$work/keys.txt"
"$program" --headless --keys "$work/keys.txt" --screenshot "$work/headless.png" --data-dir "$work/data" \
  --dump-state "$work/headless.json"

cat > "$work/inside.sh" <<INSIDE
set -eu
# Clicks at a picture pixel "X,Y" through the picture's place in the window. The
# window keeps clicks in order in its key buffer, so a click may come before the
# program has finished with the one before it.
click() {
  set -- \$(echo "\$1 \$box" | awk -F'[ ,]' '{ printf "%d %d", \$3 + (\$1 + 0.5) * \$5, \$4 + (\$2 + 0.5) * \$5 }')
  xdotool mousemove --window "\$window" "\$1" "\$2" click 1
  sleep 0.2
}
# One session in a window started with these options; its pictures and dump are NAME.*.
session() {
  name=\$1
  shift
  ASAN_OPTIONS="\${ASAN_OPTIONS:-}:detect_leaks=0" "$program" --mute --data-dir "$work/data" \
    --dump-state "$work/\$name.json" "\$@" 2> "$work/\$name.log" &
  pid=\$!
  tries=0
  until window=\$(xdotool search --name '^hrevolve\$' 2>/dev/null | head -1) && [ -n "\$window" ]; do
    tries=\$((tries + 1))
    if [ \$tries -gt 100 ] || ! kill -0 \$pid 2>/dev/null; then
      echo "window_clicks: the \$name window did not open" >&2
      cat "$work/\$name.log" >&2
      exit 1
    fi
    sleep 0.1
  done
  # SDL may make the window anew while it opens: the one that is left counts.
  sleep 1
  window=\$(xdotool search --name '^hrevolve\$' | tail -1)
  if [ "\$name" = resized ]; then
    # At the screen's corner, so that the whole window is on the screen for xwd.
    xdotool windowmove "\$window" 0 0 windowsize "\$window" 1500 1000
    sleep 1
  fi
  # The picture fills the largest 4:3 area of the window, centred.
  eval "\$(xdotool getwindowgeometry --shell "\$window")"
  box=\$(awk -v w="\$WIDTH" -v h="\$HEIGHT" 'BEGIN { aw = w; ah = int(w * 3 / 4);
    if (ah > h) { ah = h; aw = int(h * 4 / 3) }
    printf "%d %d %.6f", int((w - aw) / 2), int((h - ah) / 2), aw / 640 }')
  echo "\$name: picture at left, top, scale \$box"
  for at in $before_shot; do click \$at; done
  sleep 1.5
  xwd -silent -id "\$window" -out "$work/\$name-zoom.xwd"
  for at in $after_shot; do click \$at; done
  xdotool key y
  tries=0
  while kill -0 \$pid 2>/dev/null && [ \$tries -lt 50 ]; do tries=\$((tries + 1)); sleep 0.1; done
  if kill -0 \$pid 2>/dev/null; then
    kill \$pid
    echo "window_clicks: the \$name session did not end on Quit and y" >&2
  fi
  status=0
  wait \$pid || status=\$?
  if [ \$status -ne 0 ]; then
    echo "window_clicks: the \$name session ended with exit code \$status, not 0" >&2
    cat "$work/\$name.log" >&2
    exit 1
  fi
}
session windowed --scale 2
session resized --scale 2
INSIDE
xvfb-run -a -s "-screen 0 1600x1200x24" sh "$work/inside.sh"

for name in windowed resized; do
  "$compare" --fit "$work/$name-zoom.xwd" "$work/zoom.png"
  if ! cmp -s "$work/$name.json" "$work/headless.json"; then
    echo "window_clicks: the $name session's state differs from the headless one:" >&2
    diff "$work/headless.json" "$work/$name.json" >&2 || true
    exit 1
  fi
done
echo "window_clicks: passed"
