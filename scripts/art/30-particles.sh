#!/usr/bin/env bash
# Copies the hand-written particle effects of art/particles/ to the places
# art/particles/particles.tsv names, and draws every texture they use beside
# them. Run from the repository root (scripts/make-art does).
# apt: python3-pil
set -euo pipefail

list=art/particles/particles.tsv
count=0
while IFS=$'\t' read -r out source rest; do
  case "$out" in ''|'#'*) continue ;; esac
  [ -z "$rest" ] || { echo "particles: too many columns for '$out'" >&2; exit 1; }
  src="art/particles/$source"
  [ -f "$src" ] || { echo "particles: missing $src" >&2; exit 1; }
  mkdir -p "$(dirname "$out")"
  cp "$src" "$out"
  texture=$(sed -n 's/.*<texture name="\([^"]*\)".*/\1/p' "$src" | head -1)
  [ -n "$texture" ] || { echo "particles: $src names no texture" >&2; exit 1; }
  /usr/bin/python3 scripts/art/particles.py "$texture" "$(dirname "$out")/$texture"
  count=$((count + 1))
done < "$list"
echo "particles: $count files"
