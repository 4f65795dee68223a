#!/usr/bin/env bash
# Starts the game headless, lets it run its frame loop, closes it the way a
# window close arrives (SDL turns SIGTERM into a quit request) and checks
# that it shut down cleanly.
set -u
game="$1"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
out="$home/out.txt"
CRAGHOLM_HOME="$home" "$game" >"$out" 2>&1 &
pid=$!
# Wait until the window is open and the frame loop about to run.
open=0
for _ in $(seq 1 600); do
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "the game ended before it was closed:"; cat "$out"; exit 1
  fi
  if grep -q "window open" "$out"; then open=1; break; fi
  sleep 0.1
done
if [ "$open" -ne 1 ]; then echo "the window never opened:"; cat "$out"; kill -KILL "$pid"; exit 1; fi
sleep 0.5
kill -TERM "$pid"
wait "$pid"
rc=$?
if [ "$rc" -ne 0 ]; then echo "exit code $rc:"; cat "$out"; exit 1; fi
grep -q "window closed, exiting" "$out" || { echo "no clean shutdown:"; cat "$out"; exit 1; }
echo "closed cleanly"
