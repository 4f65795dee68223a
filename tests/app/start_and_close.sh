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
# Wait for the frame loop: the start-up writes the settings file first.
for _ in $(seq 1 100); do
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "the game ended before it was closed:"; cat "$out"; exit 1
  fi
  [ -f "$home/settings.json" ] && break
  sleep 0.1
done
sleep 1
kill -TERM "$pid"
wait "$pid"
rc=$?
if [ "$rc" -ne 0 ]; then echo "exit code $rc:"; cat "$out"; exit 1; fi
grep -q "window closed, exiting" "$out" || { echo "no clean shutdown:"; cat "$out"; exit 1; }
echo "closed cleanly"
