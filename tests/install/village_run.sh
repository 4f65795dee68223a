#!/usr/bin/env bash
# Sourced by the install and package checks: run_to_village <what> <game>
# <working folder> <data folder> [no-home] starts an installed game with a documents
# folder of its own, where the language is chosen and this version's notes
# were seen, lets it run until its village opens and closes it then as a
# window is closed (SIGTERM). It calls `bad` (of the sourcing script) for
# every fault: an exit code other than 0, a layout that is not the desktop's,
# a line about missing data, a log file anywhere but in the documents folder.
# With "no-home", none of the variables that name the documents folder is
# set, and the documents folder is .cragholm in the working folder.
# Needs $work (a temporary folder) and $version.
run_to_village() {
  local what="$1" game="$2" from="$3" data="$4" home
  local where
  if [ "${5:-}" = no-home ]; then
    home="$from/.cragholm"
    mkdir -p "$home"
    where=(-u CRAGHOLM_HOME -u XDG_DATA_HOME -u HOME)
  else
    home="$(mktemp -d "$work/home.XXXXXX")"
    where=(CRAGHOLM_HOME="$home")
  fi
  printf '{"lang":"en","last_version_number":"%s","log":1}\n' "$version" >"$home/settings.json"
  local out
  out="$(mktemp "$work/out.XXXXXX")"
  (cd "$from" && exec env -u CRAGHOLM_DATA "${where[@]}" SDL_VIDEODRIVER=offscreen \
    SDL_AUDIODRIVER=dummy CRAGHOLM_TEST=1 "$game" >"$out" 2>&1) &
  local pid=$! reached=0
  for _ in $(seq 1 600); do
    kill -0 "$pid" 2>/dev/null || break
    if grep -q "Start-up> village open" "$out"; then reached=1; break; fi
    sleep 0.1
  done
  if [ "$reached" -ne 1 ]; then
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    bad "$what: the village never opened:"; cat "$out"; return
  fi
  kill -TERM "$pid"
  wait "$pid"
  local rc=$?
  [ "$rc" -eq 0 ] || { bad "$what: exit code $rc"; cat "$out"; }
  grep -qF "Game data from	$data" "$out" || bad "$what: not the data of $data"
  # The desktop layout is wider than high (a phone's is 640 wide, upright).
  local w h
  read -r w h < <(sed -n 's/.*window open, design size\t\([0-9.]*\)\t\([0-9.]*\).*/\1 \2/p' "$out")
  if [ -z "${w:-}" ] || ! awk -v w="$w" -v h="$h" 'BEGIN{exit !(w > h && w >= 1024)}'; then
    bad "$what: not the desktop design size: ${w:-?} x ${h:-?}"
  fi
  if grep -nE "$missing_data" "$out"; then bad "$what: data is missing"; fi
  # The log goes to the documents folder, never into the data folder.
  [ -s "$home/log.txt" ] || bad "$what: no log.txt in the documents folder"
  [ ! -e "$data/log.txt" ] || bad "$what: a log.txt in the data folder"
  [ ! -e "$data/.cragholm" ] || bad "$what: a documents folder in the data folder"
}

# The lines the game writes when a file of its data is missing or unusable.
missing_data="cannot load|Lang> Error|Error Loading|No tuning values|cannot be used|Error decoding|No game data|Ignoring the file"
