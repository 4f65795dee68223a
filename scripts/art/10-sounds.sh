#!/usr/bin/env bash
# Builds every music and sound of resources/common/Common/{musics,sounds}/
# from the recordings of Debian's wesnoth-1.16-music and wesnoth-1.16-data,
# as listed in art/sounds/sounds.tsv: peak-normalised, cut and faded as the
# list says, resampled to the game's output rate (96000 Hz) and encoded as
# Ogg Vorbis (musics at about 80 kbit/s, sounds at quality 2).
# Run from the repository root (scripts/make-art does).
# apt: sox vorbis-tools wesnoth-1.16-music wesnoth-1.16-data
set -euo pipefail

list=art/sounds/sounds.tsv
src_root=/usr/share/games/wesnoth/1.16
out_root=resources/common/Common
rate=96000

for tool in sox oggenc; do
  command -v "$tool" >/dev/null || { echo "sounds: $tool is missing (scripts/make-art installs it)" >&2; exit 1; }
done

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out_root/musics" "$out_root/sounds"

declare -A wanted=()
count=0
while IFS=$'\t' read -r kind id source effects rest; do
  case "$kind" in ''|'#'*) continue ;; esac
  [ -z "$rest" ] || { echo "sounds: too many columns for '$id'" >&2; exit 1; }
  case "$kind" in
    music) dir=musics; quality=0 ;;
    sound) dir=sounds; quality=2 ;;
    *) echo "sounds: unknown kind '$kind' for '$id'" >&2; exit 1 ;;
  esac
  [[ "$id" =~ ^[a-z0-9_]+$ ]] || { echo "sounds: bad id '$id'" >&2; exit 1; }
  [ -f "$src_root/$source" ] || { echo "sounds: missing source $src_root/$source for '$id'" >&2; exit 1; }
  [ "$effects" = "-" ] && effects=""
  # shellcheck disable=SC2086  # the effects column is a list of sox words
  sox -R -V1 "$src_root/$source" -b 16 "$tmp/$id.wav" norm -1 $effects rate -v "$rate" dither
  # A fixed serial number keeps the output the same from run to run.
  serial=$(printf '%s' "$id" | cksum | cut -d' ' -f1)
  oggenc -Q -q "$quality" --serial "$serial" -c "TITLE=$id" -c "SOURCE=$source" \
    -o "$tmp/$id.ogg" "$tmp/$id.wav"
  mv "$tmp/$id.ogg" "$out_root/$dir/$id.ogg"
  wanted["$dir/$id.ogg"]=1
  count=$((count + 1))
done < "$list"

# Files no longer in the list are removed, so the folders hold the list.
for f in "$out_root"/musics/*.ogg "$out_root"/sounds/*.ogg; do
  [ -e "$f" ] || continue
  rel=${f#"$out_root/"}
  [ -n "${wanted[$rel]:-}" ] || { echo "sounds: removing $f (not in $list)"; rm -f "$f"; }
done
echo "sounds: $count files under $out_root/{musics,sounds}"
