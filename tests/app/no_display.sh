#!/usr/bin/env bash
# Started as a game where there is no display (none named, or one that does
# not answer), the program says so and exits with an error instead of
# running unseen.
set -u
game="$1"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
out="$home/out.txt"

# A display number with no server behind it.
free=""
for n in $(seq 90 199); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then free=":$n"; break; fi
done

fail=0
check() {
  local what="$1"
  shift
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u CRAGHOLM_TEST \
    CRAGHOLM_HOME="$home" SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$home" "$@" \
    timeout 60 "$game" >"$out" 2>&1
  local rc=$?
  if [ "$rc" -eq 124 ]; then
    echo "$what: the game ran on with no display"; cat "$out"; fail=1
  elif [ "$rc" -ne 1 ]; then
    echo "$what: exit code $rc, not 1:"; cat "$out"; fail=1
  elif ! grep -q "No display found" "$out"; then
    echo "$what: no message about the missing display:"; cat "$out"; fail=1
  else
    echo "$what: said so and exited with an error"
  fi
}

check "no DISPLAY"
[ -n "$free" ] && check "DISPLAY=$free with no server" DISPLAY="$free"
exit "$fail"
