#!/usr/bin/env python3
"""Writes the package's changelog (Debian changelog format, gzipped at the
highest level with no name or time in its header) from the release notes the
game shows on the desktop, the "desktop" list of "LastUpdates" in
lang/en.json.

    make-changelog.py <repository root> <version> <maintainer> <output file>

Every version of the notes becomes an entry, newest first, signed by the
maintainer ("Name <address>") and dated by the last commit that set
version.txt to that version; outside a git checkout by SOURCE_DATE_EPOCH
when it is set, else by the time version.txt was last changed, never by the
clock, so that the same tree always gives the same changelog. The
current version must have notes, so that the package never ships without
the entry of its own release.
"""
import email.utils
import gzip
import json
import os
import subprocess
import sys
import textwrap
from pathlib import Path


def fail(message):
    sys.exit(f"make-changelog: {message}")


def release_dates(root):
    """{version: RFC 2822 date} of the commits that changed version.txt, the
    last commit of each version winning."""
    try:
        log = subprocess.run(
            ["git", "log", "--reverse", "--format=%H %cD", "--", "version.txt"],
            cwd=root, capture_output=True, text=True, check=True).stdout
    except (OSError, subprocess.CalledProcessError):
        return {}
    dates = {}
    for line in log.splitlines():
        commit, date = line.split(" ", 1)
        shown = subprocess.run(["git", "show", f"{commit}:version.txt"], cwd=root,
                               capture_output=True, text=True)
        if shown.returncode == 0:
            dates[shown.stdout.strip()] = date
    return dates


def fallback_date(root):
    """The date of a version with no commit: SOURCE_DATE_EPOCH, else the
    time version.txt was last changed."""
    epoch = os.environ.get("SOURCE_DATE_EPOCH")
    if epoch is not None:
        if not epoch.isdigit():
            fail(f"SOURCE_DATE_EPOCH '{epoch}' is not a number of seconds")
        return email.utils.formatdate(int(epoch))
    try:
        return email.utils.formatdate((root / "version.txt").stat().st_mtime)
    except OSError as error:
        fail(f"no version.txt to date the changelog by ({error})")


def entry(version, notes, maintainer, date):
    lines = [f"cragholm ({version}) unstable; urgency=medium", ""]
    for note in notes:
        lines += textwrap.wrap(note, width=78, initial_indent="  * ",
                               subsequent_indent="    ")
    lines += ["", f" -- {maintainer}  {date}"]
    return "\n".join(lines)


def main():
    if len(sys.argv) != 5:
        fail("usage: make-changelog.py <repository root> <version> <maintainer> <output file>")
    root, version, maintainer, output = Path(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
    if not (maintainer.endswith(">") and "<" in maintainer and "@" in maintainer):
        fail(f"the maintainer '{maintainer}' is not 'Name <address>'")
    try:
        releases = json.loads((root / "lang/en.json").read_text(encoding="utf-8"))
        releases = releases["LastUpdates"]["desktop"]
    except (OSError, ValueError, KeyError, TypeError) as error:
        fail(f"no desktop release notes in lang/en.json ({error})")
    releases = [r for r in releases if isinstance(r, list) and len(r) == 2
                and isinstance(r[0], str) and isinstance(r[1], list)]
    if not any(r[0] == version for r in releases):
        fail(f"the release notes have no entry for version {version}")

    dates = release_dates(root)
    undated = None if all(v in dates for v, _ in releases) else fallback_date(root)
    # The notes list the newest version first, as a changelog does.
    entries = [entry(v, [n for n in notes if isinstance(n, str)], maintainer,
                     dates.get(v, undated)) for v, notes in releases]
    text = "\n\n".join(entries) + "\n"
    with open(output, "wb") as out:
        with gzip.GzipFile(filename="", mode="wb", fileobj=out, compresslevel=9, mtime=0) as gz:
            gz.write(text.encode("utf-8"))


if __name__ == "__main__":
    main()
