#!/usr/bin/env bash
# Renders the application icon art/app-icon/cragholm.svg into the hicolor
# theme sizes the desktop menus use (packaging/icons/hicolor/<n>x<n>/apps/,
# with the SVG itself as "scalable"), and the picture the game sets on its
# window (resources/common/Common/icon/cragholm.png, 128 px).
# Run from the repository root (scripts/make-art does).
# apt: librsvg2-bin optipng
set -euo pipefail

src=art/app-icon/cragholm.svg
out=packaging/icons/hicolor
name=org.cragholm.Cragholm

command -v rsvg-convert >/dev/null || { echo "app-icon: rsvg-convert is missing (scripts/make-art installs it)" >&2; exit 1; }

for size in 16 22 24 32 48 64 128 256 512; do
  dir="$out/${size}x${size}/apps"
  mkdir -p "$dir"
  rsvg-convert -w "$size" -h "$size" "$src" -o "$dir/$name.png"
  optipng -quiet -o2 -strip all "$dir/$name.png"
done
mkdir -p "$out/scalable/apps"
cp "$src" "$out/scalable/apps/$name.svg"

mkdir -p resources/common/Common/icon
cp "$out/128x128/apps/$name.png" resources/common/Common/icon/cragholm.png
echo "app-icon: $(find "$out" -type f | wc -l) icons"
