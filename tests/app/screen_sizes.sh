#!/usr/bin/env bash
# Opens the game full screen on virtual displays (Xvfb) of several sizes and
# checks that its window takes the size the desktop runs at: the log names
# that screen, and the frame drawn covers it with the design centred (the
# first launch's language popup lies in the middle of the screen). Each
# frame is kept as build/screens/full_screen_<w>x<h>.png to look at. Skips
# (exit 77) when Xvfb or the screenshot tools (xwd, ImageMagick) are missing.
set -u
game="$1"
screens="${2:-}"
for tool in Xvfb xwd convert; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is not installed (see scripts/install-deps)"
    exit 77
  fi
done
work="$(mktemp -d)"
xpid=""
gpid=""
cleanup() {
  [ -n "$gpid" ] && kill -KILL "$gpid" 2>/dev/null
  [ -n "$xpid" ] && kill -KILL "$xpid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail=0
run_at() {
  local w="$1" h="$2"
  local home="$work/home-${w}x${h}" out="$work/out-${w}x${h}.txt" shot="$work/shot-${w}x${h}.png"
  mkdir -p "$home"
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 "${w}x${h}x24" -nolisten tcp 3>"$work/display" >"$work/xvfb.txt" 2>&1 &
  xpid=$!
  for _ in $(seq 1 100); do
    [ -s "$work/display" ] && break
    kill -0 "$xpid" 2>/dev/null || break
    sleep 0.1
  done
  if [ ! -s "$work/display" ]; then
    echo "SKIP: Xvfb could not start:"; cat "$work/xvfb.txt"
    exit 77
  fi
  local display=":$(head -n1 "$work/display")"
  : >"$out"
  env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u CRAGHOLM_TEST DISPLAY="$display" \
    CRAGHOLM_HOME="$home" SDL_AUDIODRIVER=dummy "$game" >"$out" 2>&1 &
  gpid=$!
  # The first launch asks for the language: its popup is the frame to check.
  local shown=0
  for _ in $(seq 1 1200); do
    kill -0 "$gpid" 2>/dev/null || break
    if grep -q "window open" "$out"; then shown=1; break; fi
    sleep 0.1
  done
  if [ "$shown" -eq 1 ]; then
    sleep 4
    DISPLAY="$display" xwd -root -silent | convert xwd:- "$shot"
    [ -n "$screens" ] && mkdir -p "$screens" && cp "$shot" "$screens/full_screen_${w}x${h}.png"
  fi
  kill -TERM "$gpid" 2>/dev/null
  wait "$gpid" 2>/dev/null
  gpid=""
  kill -TERM "$xpid" 2>/dev/null
  wait "$xpid" 2>/dev/null
  xpid=""
  if [ "$shown" -ne 1 ]; then
    # On a busy machine a fresh virtual display now and then refuses its
    # first client; the game then says so and stops. One more display.
    if [ "$tries" -eq 0 ] && grep -q "No display found" "$out"; then
      tries=1
      echo "${w}x${h}: the virtual display did not answer the game; once more on a new one"
      run_at "$w" "$h"; return
    fi
    echo "${w}x${h}: the window never opened:"; cat "$out"; fail=1; return
  fi
  if ! grep -Eq "Cragholm> screen[[:space:]]+$w[[:space:]]+$h\b" "$out"; then
    echo "${w}x${h}: the game did not take the desktop's size:"; grep "screen\|Screen" "$out"; fail=1
  fi
  # What the frame draws (less its black and the outermost pixels, where a
  # screen of an odd width keeps a column of the clear colour): the
  # language popup, whose design stands centred across the screen and
  # takes about three quarters of its height at any size.
  local box
  box="$(convert "$shot" -crop "$((w - 4))x$((h - 4))+2+2" +repage -fuzz 2% -trim \
    -format "%w %h %X %Y" info: 2>/dev/null | tr -d '+')"
  local bw="" bh="" bx="" by=""
  read -r bw bh bx by <<<"$box"
  if [ -z "$bw" ] || [ "$bw" -le 1 ] || [ "$bh" -le 1 ]; then
    echo "${w}x${h}: nothing is drawn"; fail=1; return
  fi
  bx=$((bx + 2)); by=$((by + 2))
  local cx=$((bx + bw / 2)) cy=$((by + bh / 2))
  local dx=$((cx - w / 2)) dy=$((cy - h / 2))
  dx=${dx#-}; dy=${dy#-}
  if [ "$dx" -gt $((w / 50)) ] || [ "$dy" -gt $((h / 20)) ]; then
    echo "${w}x${h}: the frame drawn (${bw}x${bh} at $bx,$by) is not centred on the screen"; fail=1
  fi
  if [ $((bh * 100 / h)) -lt 60 ] || [ $((bh * 100 / h)) -gt 85 ]; then
    echo "${w}x${h}: the design (${bw}x${bh}) does not take the screen's height"; fail=1
  fi
  echo "${w}x${h}: frame ${bw}x${bh} at $bx,$by"
}

for size in 1280x720 1366x768 2560x1440 1024x768 1920x1080; do
  tries=0
  run_at "${size%x*}" "${size#*x}"
done
exit "$fail"
