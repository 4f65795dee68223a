#!/usr/bin/env bash
# The .deb package: it is named cragholm_<version>_amd64.deb, is in the games
# section with dependencies computed from the binary, names a maintainer with
# an address, has a description of short lines, holds the binary under
# /usr/games, its data under /usr/share/games/cragholm, the desktop entry,
# the metainfo, the icons, the man page, the copyright file and the
# changelog, lintian finds no fault in it (the binary is hardened), and the
# game started from the unpacked package reaches its village.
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
maintainer=$(dpkg-deb -f "$deb" Maintainer)
grep -qE '^[^<>]+ <[^<>@ ]+@[^<>@ ]+\.[^<>@ ]+>$' <<<"$maintainer" ||
  bad "the maintainer is not a name and an address: $maintainer"
# The description's lines fit a terminal (the first is the summary).
if dpkg-deb -f "$deb" Description | awk 'length > 80 { exit 1 }'; then :; else
  bad "the description has a line longer than 80 characters"
fi

# A game's binary and data lie in Debian's folders for games.
id=org.cragholm.Cragholm
data=usr/share/games/cragholm
dpkg-deb -x "$deb" "$work/root"
for f in "usr/share/applications/$id.desktop" "usr/share/metainfo/$id.metainfo.xml" \
  "usr/share/icons/hicolor/256x256/apps/$id.png" "usr/share/icons/hicolor/scalable/apps/$id.svg" \
  usr/share/doc/cragholm/copyright usr/share/doc/cragholm/changelog.gz \
  usr/share/man/man6/cragholm.6.gz "$data/version.txt" "$data/lang/en.json" \
  "$data/resources/misc_values.json"; do
  [ -s "$work/root/$f" ] || bad "not in the package: $f"
done
game="$work/root/usr/games/cragholm"
[ -f "$game" ] && [ -x "$game" ] || { echo "FAIL: no binary usr/games/cragholm in the package"; exit 1; }
others=$(find "$work/root" -type f -name cragholm -perm -u+x ! -path "$game")
[ -z "$others" ] || bad "another binary in the package: $others"

# lintian, with no error, no missing hardening and no warning but one: the
# fonts are copies of Debian's font packages, kept in the data so that the
# installed tree holds everything the game draws with.
if command -v lintian >/dev/null 2>&1; then
  lintian --allow-root --display-info "$deb" >"$work/lintian" 2>&1
  rc=$?
  # 1 is "faults found"; above it, lintian itself failed.
  [ "$rc" -le 1 ] || bad "lintian failed ($rc): $(cat "$work/lintian")"
  out=$(grep -E '^[EW]: |^I: [^ ]+ hardening-' "$work/lintian" | grep -v ': duplicate-font-file ')
  [ -z "$out" ] || bad "lintian: $out"
else
  bad "lintian is not installed (scripts/install-deps installs it)"
fi

# shellcheck source=tests/install/village_run.sh
. "$(dirname "$0")/village_run.sh"
run_to_village "the unpacked package" "$game" / "$work/root/$data"

[ "$fail" -eq 0 ] && echo "packaged as $(basename "$deb"), and it starts"
exit "$fail"
