#!/usr/bin/env bash
# Screen art: draws every picture of art/screens.tsv from the SVG templates
# and icons under art/ and scripts/art/screens_*.py, then the contact sheet.
# apt: librsvg2-bin python3-pil pngquant optipng
set -euo pipefail
cd "$(dirname "$0")/../.."
/usr/bin/python3 scripts/art/screens.py --jobs "${ART_JOBS:-6}"
