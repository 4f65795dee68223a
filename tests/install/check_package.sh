#!/usr/bin/env bash
# The .deb package: it is named cragholm_<version>_amd64.deb, is in the games
# section with dependencies computed from the binary, holds the desktop
# entry, the metainfo, the icons and the copyright file, and the game
# started from the unpacked package reaches its village.
#
#   check_package.sh <package file>
set -u
deb="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail=0
bad() { echo "FAIL: $*"; fail=1; }

[ -s "$deb" ] || { echo "FAIL: no package $deb"; exit 1; }
version=$(dpkg-deb -f "$deb" Version)
[ "$(basename "$deb")" = "cragholm_${version}_amd64.deb" ] || bad "the package's name: $(basename "$deb")"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || bad "not in the games section"
depends=$(dpkg-deb -f "$deb" Depends)
grep -q "libsdl2" <<<"$depends" || bad "the dependencies do not name SDL: $depends"

id=org.cragholm.Cragholm
dpkg-deb -x "$deb" "$work/root"
for f in "usr/share/applications/$id.desktop" "usr/share/metainfo/$id.metainfo.xml" \
  "usr/share/icons/hicolor/256x256/apps/$id.png" "usr/share/icons/hicolor/scalable/apps/$id.svg" \
  usr/share/doc/cragholm/copyright usr/share/man/man6/cragholm.6 usr/share/cragholm/version.txt; do
  [ -s "$work/root/$f" ] || bad "not in the package: $f"
done
game=$(find "$work/root/usr" -type f -name cragholm -perm -u+x | head -1)
[ -n "$game" ] || { echo "FAIL: no binary in the package"; exit 1; }

# shellcheck source=tests/install/village_run.sh
. "$(dirname "$0")/village_run.sh"
run_to_village "the unpacked package" "$game" / "$work/root/usr/share/cragholm"

[ "$fail" -eq 0 ] && echo "packaged as $(basename "$deb"), and it starts"
exit "$fail"
