#!/usr/bin/env bash
# The game installed: `cmake --install` staged into a temporary prefix holds
# the binary, the data, the desktop entry, the AppStream file, the icons, the
# gzipped man page, the copyright file and the changelog; the desktop files,
# the man page and the changelog pass their validators with no warning; the
# staged game, started from / and again after its tree was moved, finds its
# data and reaches the village with the desktop layout; the binary alone in an empty folder says where it looked
# for its data and exits with an error.
#
#   check_install.sh <build folder>
set -u
build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail=0
bad() { echo "FAIL: $*"; fail=1; }

id=org.cragholm.Cragholm
prefix="$work/stage/usr"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; echo "FAIL: cmake --install"; exit 1; }

# Where the build puts the binary and the data (bin and share/cragholm, or a
# distribution's games folders).
bindir=$(sed -n 's/^CRAGHOLM_INSTALL_BINDIR:[A-Z]*=//p' "$build/CMakeCache.txt")
datadir=$(sed -n 's/^CRAGHOLM_INSTALL_DATADIR:[A-Z]*=//p' "$build/CMakeCache.txt")
[ -n "$bindir" ] && [ -n "$datadir" ] || { echo "FAIL: no install folders in the cache"; exit 1; }

# --- The files --------------------------------------------------------------
expect=(
  "$bindir/cragholm"
  "$datadir/resources/misc_values.json" "$datadir/resources/CREDITS.md"
  "$datadir/resources/common/Common/icon/cragholm.png"
  "$datadir/lang/en.json" "$datadir/lang/ru.json"
  "$datadir/config-overrides" "$datadir/version.txt"
  "share/applications/$id.desktop"
  "share/metainfo/$id.metainfo.xml"
  "share/icons/hicolor/scalable/apps/$id.svg"
  "share/man/man6/cragholm.6.gz"
  "share/doc/cragholm/copyright"
  "share/doc/cragholm/changelog.gz"
)
for size in 16 22 24 32 48 64 128 256 512; do
  expect+=("share/icons/hicolor/${size}x${size}/apps/$id.png")
done
for f in "${expect[@]}"; do
  [ -s "$prefix/$f" ] || bad "not installed: $f"
done
[ -x "$prefix/$bindir/cragholm" ] || bad "the binary is not executable"
for size in 16 48 512; do
  png="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
  [ -s "$png" ] || continue
  # The PNG header's width and height (bytes 16 to 23).
  dims=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3*256+$4 "x" $7*256+$8}')
  [ "$dims" = "${size}x${size}" ] || bad "the ${size} px icon is $dims"
done

# --- The validators -----------------------------------------------------------
desktop="$prefix/share/applications/$id.desktop"
if out=$(desktop-file-validate "$desktop" 2>&1) && [ -z "$out" ]; then :; else
  bad "desktop-file-validate: $out"
fi
for key in "Categories=Game;RolePlaying;BoardGame;" "StartupWMClass=cragholm" "Icon=$id"; do
  grep -qxF "$key" "$desktop" || bad "the desktop entry lacks $key"
done
for lang in "$prefix/$datadir"/lang/*.json; do
  code=$(basename "$lang" .json)
  [ "$code" = en ] && continue
  grep -q "^Name\[$code\]=" "$desktop" || bad "the desktop entry has no name in $code"
  grep -q "^Comment\[$code\]=" "$desktop" || bad "the desktop entry has no comment in $code"
done
metainfo="$prefix/share/metainfo/$id.metainfo.xml"
out=$(appstreamcli validate --no-net "$metainfo" 2>&1)
rc=$?
if [ "$rc" -ne 0 ] || grep -qE '^(E|W|I): ' <<<"$out"; then bad "appstreamcli validate: $out"; fi
version=$(tr -d '[:space:]' <"$prefix/$datadir/version.txt")
grep -q "<release version=\"$version\" date=\"[0-9-]*\"" "$metainfo" || bad "no release $version in the metainfo"
grep -q "<project_license>GPL-3.0-or-later</project_license>" "$metainfo" || bad "the metainfo's licence"
grep -q "<content_rating type=\"oars-1.1\">" "$metainfo" || bad "no content rating"
# Compressed at the highest level (gzip's XFL byte 2) with no name or time
# in the header (FLG and MTIME zero), so that two builds give the same file.
for gz in share/man/man6/cragholm.6.gz share/doc/cragholm/changelog.gz; do
  [ -s "$prefix/$gz" ] || continue
  header=$(od -An -tx1 -N9 "$prefix/$gz" | tr -d ' \n')
  [ "$header" = 1f8b08000000000002 ] ||
    bad "$gz is not gzipped at -9 without a name and a time: $header"
done
out=$(zcat "$prefix/share/man/man6/cragholm.6.gz" | groff -man -ww -z 2>&1)
[ -z "$out" ] || bad "the man page warns: $out"
# The changelog's newest entry is this version's, signed as a changelog is.
zcat "$prefix/share/doc/cragholm/changelog.gz" >"$work/changelog" 2>/dev/null
out=$(dpkg-parsechangelog -l "$work/changelog" 2>&1 >/dev/null)
[ -z "$out" ] || bad "the changelog does not parse: $out"
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Version 2>/dev/null)" = "$(tr -d '[:space:]' <"$prefix/$datadir/version.txt")" ] ||
  bad "the changelog's newest entry is not this version"
dpkg-parsechangelog -l "$work/changelog" -S Maintainer 2>/dev/null | grep -qE '^[^<>]+ <[^<>@ ]+@[^<>@ ]+\.[^<>@ ]+>$' ||
  bad "the changelog is not signed with a name and an address"
grep -q '^\s*\*' "$work/changelog" || bad "the changelog's entry is empty"
# Outside a git checkout the entries are dated by SOURCE_DATE_EPOCH, else by
# version.txt's time: the same tree gives the same changelog at any hour.
tree="$work/tree"
mkdir -p "$tree/lang"
cp lang/en.json "$tree/lang/"
cp version.txt "$tree/"
touch -d '2026-03-04 05:06:07 UTC' "$tree/version.txt"
version=$(tr -d '[:space:]' <version.txt)
dated() {
  python3 packaging/make-changelog.py "$tree" "$version" "Test <test@example.org>" "$work/c.gz" &&
    zcat "$work/c.gz" | dpkg-parsechangelog -l - -S Timestamp 2>/dev/null
}
[ "$(dated)" = "$(date -d '2026-03-04 05:06:07 UTC' +%s)" ] ||
  bad "outside a checkout the changelog is not dated by version.txt: $(dated)"
[ "$(SOURCE_DATE_EPOCH=1700000000 dated)" = 1700000000 ] ||
  bad "the changelog is not dated by SOURCE_DATE_EPOCH: $(SOURCE_DATE_EPOCH=1700000000 dated)"
SOURCE_DATE_EPOCH=soon dated >/dev/null 2>&1 && bad "a SOURCE_DATE_EPOCH that is no number is taken"
copyright="$prefix/share/doc/cragholm/copyright"
head -1 "$copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  bad "the copyright file is not in the machine-readable form"
# Every licence a Files paragraph names has its text, in place or in a
# paragraph of its own.
out=$(python3 - "$copyright" <<'PY'
import re, sys
paragraphs = [p for p in open(sys.argv[1], encoding="utf-8").read().split("\n\n") if p.strip()]
standalone = {p.splitlines()[0][len("License: "):].strip() for p in paragraphs if p.startswith("License:")}
for p in paragraphs:
    if not p.startswith("Files:"):
        continue
    lines = p.splitlines()
    for i, line in enumerate(lines):
        if line.startswith("License:"):
            name = line[len("License:"):].strip()
            in_place = i + 1 < len(lines) and lines[i + 1].startswith(" ")
            parts = [name] if name in standalone else re.split(r" or | and ", name)
            for part in parts:
                if not in_place and part not in standalone:
                    print(f"no text of the licence '{part}' ({lines[0][:60]})")
PY
)
[ -z "$out" ] || bad "the copyright file: $out"
# Every pattern of a Files paragraph names installed data files ('*' spans
# folders, as in the copyright format).
out=$(python3 - "$copyright" "$prefix/$datadir" <<'PY'
import fnmatch, os, sys
root = sys.argv[2]
files = [os.path.relpath(os.path.join(d, f), root) for d, _, fs in os.walk(root) for f in fs]
for p in open(sys.argv[1], encoding="utf-8").read().split("\n\n"):
    lines = p.splitlines()
    if not lines or not lines[0].startswith("Files:"):
        continue
    patterns = lines[0][len("Files:"):].split()
    for line in lines[1:]:
        if not line.startswith(" "):
            break
        patterns += line.split()
    for pattern in patterns:
        if pattern != "*" and not any(fnmatch.fnmatchcase(f, pattern) for f in files):
            print(f"the pattern '{pattern}' names no installed file")
PY
)
[ -z "$out" ] || bad "the copyright file: $out"
grep -q "Mattias Westlund" "$copyright" || bad "the copyright file misses the credits"
# The GPL's notice points at the text every Debian system holds, rather
# than copying the text.
grep -qF "/usr/share/common-licenses/GPL-3" "$copyright" || bad "the copyright file does not point at the GPL-3"
if grep -qiE "TERMS AND CONDITIONS|END OF TERMS" "$copyright"; then bad "the copyright file copies the whole GPL"; fi
grep -q "ParaType" "$copyright" || bad "the copyright file misses the fonts"

# --- The staged game ------------------------------------------------------------
# shellcheck source=tests/install/village_run.sh
. "$(dirname "$0")/village_run.sh"

run_to_village "started from /" "$prefix/$bindir/cragholm" / "$prefix/$datadir"
mv "$work/stage" "$work/moved"
prefix="$work/moved/usr"
mkdir -p "$work/elsewhere"
run_to_village "after the tree was moved, with no home" "$prefix/$bindir/cragholm" "$work/elsewhere" \
  "$prefix/$datadir" no-home

# --- The binary alone -------------------------------------------------------------
mkdir -p "$work/alone"
cp "$prefix/$bindir/cragholm" "$work/alone/"
# $CRAGHOLM_DATA names a folder that does not exist: it is passed over, with
# a line that says so.
out=$(cd "$work/alone" && env CRAGHOLM_DATA="$work/nowhere" CRAGHOLM_HOME="$work/alone-home" \
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy CRAGHOLM_TEST=1 timeout 30 ./cragholm 2>&1)
rc=$?
[ "$rc" -ne 0 ] && [ "$rc" -ne 124 ] || bad "alone: exit code $rc"
grep -q "No game data" <<<"$out" || bad "alone: no line about the missing data: $out"
grep -qF "$work/alone" <<<"$out" || bad "alone: the line does not name the folders looked in: $out"
grep -qF "CRAGHOLM_DATA holds no game data (resources/ and lang/), passed over:	$work/nowhere" \
  <<<"$out" || bad "alone: no line says CRAGHOLM_DATA was passed over: $out"

[ "$fail" -eq 0 ] && echo "installed, validated and started"
exit "$fail"
