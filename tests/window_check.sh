#!/bin/sh
# Checks the real window: under Xvfb, starts hrevolve in its SDL2 window with a key
# script, dumps the X window with xwd and compares it pixel for pixel (after taking
# out the whole scale) with the headless screenshot of the same keys. With xdotool
# it then types more keys on the real (virtual) keyboard, compares again and quits
# with Q, Y; a second window is closed (SIGTERM) and a third hung up (SIGHUP), and
# each must end with exit code 0, the third having written its --dump-state file.
# Without any display hrevolve must refuse with exit code 1.
#   tests/window_check.sh [BUILD_DIR]     (default: build/release)
# Exit 0 when all holds, or with a "skipped: ..." line when Xvfb or xwd is missing;
# nonzero on a mismatch or when the window does not start or end as it should.
set -eu

build=${1:-build/release}
program=$build/hrevolve
compare=$build/tests/window_compare

if ! command -v xvfb-run >/dev/null 2>&1 || ! command -v Xvfb >/dev/null 2>&1; then
  echo "skipped: Xvfb is not installed (Debian package xvfb)"
  exit 0
fi
if ! command -v xwd >/dev/null 2>&1; then
  echo "skipped: xwd is not installed (Debian package x11-apps)"
  exit 0
fi
for file in "$program" "$compare"; do
  if [ ! -x "$file" ]; then
    echo "window_check: $file is missing: build first" >&2
    exit 1
  fi
done
program=$(cd "$(dirname "$program")" && pwd)/hrevolve

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/data"

# Without any display the window cannot open: a message and exit code 1, at once.
status=0
timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$program" --mute \
  2> "$work/nodisplay.log" || status=$?
if [ $status -ne 1 ] || ! grep -q "cannot open a window" "$work/nodisplay.log"; then
  echo "window_check: without a display hrevolve ended with exit code $status, not 1 with a message" >&2
  cat "$work/nodisplay.log" >&2
  exit 1
fi

# The scripted keys: the title, then highlight Step, type 25, flip Trace. The real
# keys typed afterwards: text keys and extended keys, as the headless script writes them.
printf 'x <Up><Up><Up><Up> 25 t\n' > "$work/keys.txt"
real_keys="Up Down 7 Left F1 End p"
printf 'x <Up><Up><Up><Up> 25 t <Up><Down>7<Left><F1><End>p\n' > "$work/keys-typed.txt"
"$program" --headless --keys "$work/keys.txt" --screenshot "$work/headless.png" --data-dir "$work/data"
"$program" --headless --keys "$work/keys-typed.txt" --screenshot "$work/headless-typed.png" \
  --data-dir "$work/data"
if command -v xdotool >/dev/null 2>&1; then typing=yes; else typing=no; fi

# Inside the X server. A sanitizer build keeps its checks, but not the leak report:
# the system's display, GL and D-Bus libraries keep some allocations until exit.
cat > "$work/inside.sh" <<INSIDE
set -eu
# Starts the window with the scripted keys (and any further options) and waits until they are done.
start_window() {
  ASAN_OPTIONS="\${ASAN_OPTIONS:-}:detect_leaks=0" HREVOLVE_TEST_KEYS="$work/keys.txt" \
    "$program" --scale 2 --data-dir "$work/data" "\$@" 2> "$work/window.log" &
  pid=\$!
  tries=0
  until grep -q "test keys done" "$work/window.log"; do
    tries=\$((tries + 1))
    if [ \$tries -gt 200 ] || ! kill -0 \$pid 2>/dev/null; then
      echo "window_check: the window did not take its keys" >&2
      cat "$work/window.log" >&2
      kill \$pid 2>/dev/null || true
      exit 1
    fi
    sleep 0.1
  done
  sleep 0.5
}
# Waits for the window's process and checks it ended with exit code 0.
expect_exit_zero() {
  status=0
  wait \$pid || status=\$?
  if [ \$status -ne 0 ]; then
    echo "window_check: \$1 ended hrevolve with exit code \$status, not 0" >&2
    exit 1
  fi
}

start_window
xwd -silent -name hrevolve -out "$work/window.xwd"
if [ $typing = yes ]; then
  # Without a window manager the keyboard goes to the window under the pointer.
  window=\$(xdotool search --name '^hrevolve\$' | head -1)
  xdotool mousemove --window "\$window" 100 100
  xdotool key --delay 30 $real_keys
  sleep 0.5
  xwd -silent -name hrevolve -out "$work/window-typed.xwd"
  xdotool key --delay 30 q y
  tries=0
  while kill -0 \$pid 2>/dev/null && [ \$tries -lt 50 ]; do tries=\$((tries + 1)); sleep 0.1; done
  kill \$pid 2>/dev/null || true
  expect_exit_zero "quitting with Q, Y"
else
  kill -TERM \$pid
  expect_exit_zero "closing the window"
fi

start_window
kill -TERM \$pid
expect_exit_zero "closing the window"

start_window --dump-state "$work/hangup.json"
kill -HUP \$pid
expect_exit_zero "hanging up (SIGHUP)"
if ! grep -q '"starfiles"' "$work/hangup.json"; then
  echo "window_check: after SIGHUP the window left no state dump" >&2
  exit 1
fi
INSIDE
xvfb-run -a -s "-screen 0 1600x1200x24" sh "$work/inside.sh"

"$compare" "$work/window.xwd" "$work/headless.png"
if [ $typing = yes ]; then
  "$compare" "$work/window-typed.xwd" "$work/headless-typed.png"
else
  echo "keys typed on the real keyboard: skipped (xdotool is not installed, Debian package xdotool)"
fi
echo "window_check: passed"
