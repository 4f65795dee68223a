#!/usr/bin/env bash
# Builds the board pictures (tiles, doors, door keys, fight backgrounds, the
# dungeon's tile overlays) from the tables under art/board/, with the tiles
# of Debian's crawl-tiles-data and pictures of wesnoth-1.16-data, then
# shrinks the PNGs losslessly. Run from the repository root (scripts/make-art
# does).
# apt: python3-pil crawl-tiles-data wesnoth-1.16-data optipng
set -euo pipefail

/usr/bin/python3 scripts/art/board.py
find resources/*/DungeonBoard/DungeonDoor resources/common/DungeonDoorKey \
  resources/common/Common/dungeon/monster_stain \
  art/board/contact-sheet.png -name '*.png' -print0 2>/dev/null |
  xargs -0 -r optipng -quiet -o2 -strip all
