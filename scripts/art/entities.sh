#!/usr/bin/env bash
# Makes the pictures of every entity of the common package (art/entities.tsv)
# and of the Barrowmoor campaign (art/campaign.tsv) from Debian's
# crawl-tiles-data and wesnoth-1.16-data, then squeezes the PNG files.
# apt: crawl-tiles-data wesnoth-1.16-data python3-pil optipng
set -euo pipefail
cd "$(dirname "$0")/../.."
need=()
for pkg in crawl-tiles-data wesnoth-1.16-data python3-pil optipng; do
    dpkg -s "$pkg" >/dev/null 2>&1 || need+=("$pkg")
done
if ((${#need[@]})); then
    SUDO=""; [[ $(id -u) -eq 0 ]] || SUDO="sudo"
    $SUDO apt-get update -qq && $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${need[@]}"
fi
/usr/bin/python3 scripts/art/pictures.py entities art/entities.tsv resources
/usr/bin/python3 scripts/art/pictures.py campaign art/campaign.tsv resources
find resources/common/{Hero,Monster,Weapon,Armor,Article,Potion,Spell,Furniture,Trap,NonPlayingCharacter} resources/barrowmoor \
    -name '*.png' -newer art/entities.tsv -print0 | xargs -0 -r -n 16 -P 4 optipng -quiet -o2 -strip all
