#!/usr/bin/env bash
# Runs the game on an X server of its own (Xvfb), ends the server under it
# and checks that the game notices, ends promptly through its normal
# shutdown and does not hang on the dead connection. Skips (exit 77) when
# Xvfb is missing or cannot start.
set -u
game="$1"
if ! command -v Xvfb >/dev/null 2>&1; then
  echo "SKIP: Xvfb is not installed (Debian package xvfb, see scripts/install-deps)"
  exit 77
fi
home="$(mktemp -d)"
xpid=""
gpid=""
cleanup() {
  [ -n "$gpid" ] && kill -KILL "$gpid" 2>/dev/null
  [ -n "$xpid" ] && kill -KILL "$xpid" 2>/dev/null
  rm -rf "$home"
}
trap cleanup EXIT

# Xvfb picks a free display number and writes it to the file.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$home/display" >"$home/xvfb.txt" 2>&1 &
xpid=$!
for _ in $(seq 1 100); do
  [ -s "$home/display" ] && break
  kill -0 "$xpid" 2>/dev/null || break
  sleep 0.1
done
if [ ! -s "$home/display" ]; then
  echo "SKIP: Xvfb could not start:"; cat "$home/xvfb.txt"
  exit 77
fi
display=":$(head -n1 "$home/display")"

out="$home/out.txt"
env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u CRAGHOLM_TEST DISPLAY="$display" \
  CRAGHOLM_HOME="$home" SDL_AUDIODRIVER=dummy "$game" >"$out" 2>&1 &
gpid=$!
open=0
for _ in $(seq 1 600); do
  if ! kill -0 "$gpid" 2>/dev/null; then
    echo "the game ended before its display went away:"; cat "$out"; exit 1
  fi
  if grep -q "window open" "$out"; then open=1; break; fi
  sleep 0.1
done
if [ "$open" -ne 1 ]; then echo "the window never opened:"; cat "$out"; exit 1; fi
sleep 1

# The display server goes away.
kill -TERM "$xpid"
wait "$xpid" 2>/dev/null
xpid=""

ended=0
for _ in $(seq 1 100); do
  if ! kill -0 "$gpid" 2>/dev/null; then ended=1; break; fi
  sleep 0.1
done
if [ "$ended" -ne 1 ]; then
  echo "the game still runs 10 seconds after its display went away:"; cat "$out"; exit 1
fi
wait "$gpid"
rc=$?
gpid=""
if [ "$rc" -ne 1 ]; then echo "exit code $rc, not 1:"; cat "$out"; exit 1; fi
grep -q "connection to the display was lost" "$out" || { echo "no word of the lost display:"; cat "$out"; exit 1; }
grep -q "window closed, exiting" "$out" || { echo "not through the normal shutdown:"; cat "$out"; exit 1; }
echo "ended promptly after its display went away"
