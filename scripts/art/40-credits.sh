#!/usr/bin/env bash
# Writes the credits of the taken sounds, musics and board art into
# resources/CREDITS.md from the lists under art/ (only between its markers).
# apt: python3
set -euo pipefail
/usr/bin/python3 scripts/art/credits.py
