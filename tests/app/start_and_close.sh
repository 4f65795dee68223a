#!/usr/bin/env bash
# Starts the game headless, lets it run its frame loop, closes it the way a
# window close arrives (SDL turns SIGTERM into a quit request) and checks
# that it shut down cleanly. On the way in it removes the temporary file a
# save killed in an earlier run left, but not one of a process that runs.
set -u
game="$1"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
out="$home/out.txt"
mkdir -p "$home/heroes"
stale="$home/heroes/20260101120000.json.tmp2147483647-0"
running="$home/settings.json.tmp$$-0"
echo '{' >"$stale"
echo '{' >"$running"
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
[ ! -e "$stale" ] || { echo "the stale temporary file is still there"; exit 1; }
[ -e "$running" ] || { echo "the temporary file of a running process was removed"; exit 1; }
echo "closed cleanly"
