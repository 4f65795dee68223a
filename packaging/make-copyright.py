#!/usr/bin/env python3
"""Writes the machine-readable copyright file (Debian copyright format 1.0)
of the installed game from LICENSE, resources/CREDITS.md and the licence
files shipped beside the fonts.

    make-copyright.py <repository root> <output file>

Every table row of the credits becomes a Files paragraph; a licence the
credits name that this script cannot map to a short name stops it with an
error, so that the copyright file never states less than the credits do.
"""
import re
import sys
from pathlib import Path

FORMAT = "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
OWN = "the Cragholm team"

# The short names of the licences the credits use.
SHORT_NAMES = [
    (re.compile(r"GNU GPL version 2 or later|^GPL-2\+$"), "GPL-2+"),
    (re.compile(r"CC0"), "CC0-1.0"),
    (re.compile(r"GPL-2\+ with font exception, or OFL-1\.1"), None),  # from the font's own file
    (re.compile(r"ParaType Free Font License"), None),
    (re.compile(r"Bitstream Vera"), None),
]

GPL3_TEXT = """This program is free software: you can redistribute it and/or modify
it under the terms of the GNU General Public License as published by
the Free Software Foundation, either version 3 of the License, or
(at your option) any later version.

This program is distributed in the hope that it will be useful,
but WITHOUT ANY WARRANTY; without even the implied warranty of
MERCHANTABILITY or FITNESS FOR A PARTICULAR PURPOSE.  See the
GNU General Public License for more details.

On Debian systems, the complete text of the GNU General Public License
version 3 can be found in "/usr/share/common-licenses/GPL-3"."""

GPL2_TEXT = """This program is free software; you can redistribute it and/or modify
it under the terms of the GNU General Public License as published by
the Free Software Foundation; either version 2 of the License, or
(at your option) any later version.

On Debian systems, the complete text of the GNU General Public License
version 2 can be found in "/usr/share/common-licenses/GPL-2"."""

CC0_TEXT = """To the extent possible under law, the authors have dedicated all copyright
and related and neighboring rights to this work to the public domain
worldwide. This work is distributed without any warranty.

On Debian systems, the complete text of the CC0 1.0 Universal licence can
be found in "/usr/share/common-licenses/CC0-1.0"."""


def fail(message):
    sys.exit(f"make-copyright: {message}")


def body(text):
    """A licence text as the field's continuation lines."""
    lines = []
    for line in text.rstrip("\n").split("\n"):
        line = line.rstrip()
        lines.append(" " + line if line else " .")
    return "\n".join(lines)


def short_name(licence):
    # Most crawl tiles are CC0; those that are not fall under the package's GPL.
    if "CC0" in licence and re.search(r"GPL version 2 or later|GPL-2\+", licence):
        return "CC0-1.0 or GPL-2+"
    for pattern, name in SHORT_NAMES:
        if pattern.search(licence):
            return name
    fail(f"no short name for the licence '{licence}' (add it to SHORT_NAMES)")


def tables(markdown):
    """(section, [row cells]) of every table row below a '## ' heading."""
    section = ""
    for line in markdown.splitlines():
        if line.startswith("## "):
            section = line[3:].strip()
        elif line.startswith("|") and not re.match(r"^\|[-| ]+\|$", line):
            cells = [c.strip() for c in line.strip().strip("|").split("|")]
            yield section, cells


def ticked(cell):
    return re.findall(r"`([^`]+)`", cell)


def sound_files(cell):
    return ["resources/common/Common/" + t for t in ticked(cell)]


def board_files(cell):
    out = []
    for t in ticked(cell):
        # A folder only says where the files the row names lie.
        if t.endswith("/"):
            continue
        if t.startswith("<pkg>/"):
            out.append("resources/*/" + t[len("<pkg>/"):])
        elif t.startswith("Common/"):
            out.append("resources/common/" + t)
        elif m := re.fullmatch(r"([a-z_]+)/([a-z_]+)", t):
            # A fight background of one package.
            out.append(f"resources/{m[1]}/DungeonBoard/fight/{m[2]}*")
        elif "/" in t:
            out.append("resources/*/" + t)
        elif re.fullmatch(r"[a-z_]+", t):
            out.append(f"resources/*/DungeonBoard/fight/{t}*")
        else:
            out.append("resources/*/" + t)
    return out


def font_paragraphs(licence_file):
    """The paragraphs of a font's own copyright file, without its header and
    its packaging's (debian/*) paragraphs: (Files paragraph, standalone
    licence paragraphs)."""
    text = licence_file.read_text(encoding="utf-8")
    paragraphs = [p for p in re.split(r"\n\s*\n", text.strip()) if p.strip()]
    files = None
    licences = []
    for p in paragraphs:
        first = p.splitlines()[0]
        if first.startswith("Format:"):
            continue
        if first.startswith("Files:"):
            if first.split(":", 1)[1].strip() == "*" and files is None:
                files = p
            continue
        if first.startswith("License:"):
            licences.append(p)
    if files is None:
        fail(f"{licence_file}: no 'Files: *' paragraph")
    return files, licences


def main():
    if len(sys.argv) != 3:
        fail("usage: make-copyright.py <repository root> <output file>")
    root = Path(sys.argv[1])
    credits = (root / "resources/CREDITS.md").read_text(encoding="utf-8")
    licence = (root / "LICENSE").read_text(encoding="utf-8")
    if "GNU GENERAL PUBLIC LICENSE" not in licence or "Version 3" not in licence:
        fail("LICENSE is not the GNU GPL version 3")

    out = [
        f"Format: {FORMAT}\nUpstream-Name: Cragholm\nUpstream-Contact: {OWN}",
        f"Files: *\nCopyright: {OWN}\nLicense: GPL-3+\nComment: The program, its data and the"
        f" screen art drawn from the SVG sources of the repository.",
    ]
    used = {"GPL-3+"}
    font_licences = {}
    entity_rows = []

    # Taken works grouped by (files rule, author, licence) in the order of the credits.
    for section, cells in tables(credits):
        if section == "Musics and sounds" and len(cells) == 5 and cells[0].startswith("`"):
            files, author, lic = sound_files(cells[0]), cells[3], cells[4]
        elif section == "Board pictures" and len(cells) == 5 and "`" in cells[0]:
            files, author, lic = board_files(cells[0]), cells[3], cells[4]
        elif section == "Fonts" and len(cells) == 5 and cells[0].startswith("`"):
            files = ["resources/common/Common/fonts/" + t for t in ticked(cells[0])]
            own_file = ticked(cells[4])
            if not own_file:
                fail(f"the font row '{cells[0]}' names no licence file")
            path = root / "resources/common/Common/fonts" / own_file[0]
            para, licences = font_paragraphs(path)
            lines = para.splitlines()
            lines[0] = "Files: " + " ".join(files)
            out.append("\n".join(lines) + f"\nComment: {cells[1]}, from the Debian package {cells[2]}.")
            for lp in licences:
                font_licences.setdefault(lp.splitlines()[0], lp)
            continue
        elif section == "Entity and Barrowmoor campaign pictures" and len(cells) == 4 \
                and cells[0].startswith("Debian"):
            # The credits name the folders these pictures lie in, not each
            # file (the lists under art/ do).
            files = ["resources/common/" + d + "/*" for d in (
                "Hero", "Monster", "Weapon", "Armor", "Article", "Potion", "Spell",
                "Furniture", "Trap", "NonPlayingCharacter")] + ["resources/barrowmoor/*"]
            entity_rows.append((files, cells))
            continue
        else:
            continue
        name = short_name(lic)
        if name is None:
            fail(f"the licence '{lic}' of {files[0]} needs its own licence file")
        used.add(name)
        out.append(f"Files: {' '.join(files)}\nCopyright: {author}\nLicense: {name}")

    if entity_rows:
        # One paragraph for the folders both sources fill: the packages as a
        # whole are GPL-2+, the crawl tiles among them also CC0.
        files = entity_rows[0][0]
        holders = "\n ".join(c[2] for _, c in entity_rows)
        notes = "\n ".join(f"{c[1]}: {c[0].replace('`', '')}, {c[3]}." for _, c in entity_rows)
        # First among the taken works: the later, more precise paragraphs
        # (the board art) win over it.
        out.insert(2, f"Files: {' '.join(files)}\nCopyright: {holders}\nLicense: GPL-2+\n"
                   f"Comment: {notes}")
        used.add("GPL-2+")

    # Paragraphs with the same copyright and licence are merged.
    merged = {}
    order = []
    for p in out[2:]:
        lines = p.splitlines()
        if not lines[0].startswith("Files:") or any(l.startswith(" ") for l in lines):
            order.append(p)
            continue
        key = "\n".join(lines[1:])
        if key in merged:
            merged[key][0] += " " + lines[0][len("Files: "):]
        else:
            merged[key] = [lines[0][len("Files: "):]]
            order.append(key)
    result = out[:2]
    for item in order:
        if item in merged:
            result.append("Files: " + " ".join(dict.fromkeys(merged[item][0].split())) + "\n" + item)
        else:
            result.append(item)

    # The notice, not the whole text: every Debian system has the text.
    result.append("License: GPL-3+\n" + body(GPL3_TEXT))
    if any("GPL-2+" in u for u in used):
        result.append("License: GPL-2+\n" + body(GPL2_TEXT))
    if any("CC0-1.0" in u for u in used):
        result.append("License: CC0-1.0\n" + body(CC0_TEXT))
    for head, paragraph in font_licences.items():
        if head.split(":", 1)[1].strip() not in used:
            result.append(paragraph)

    Path(sys.argv[2]).write_text("\n\n".join(result) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
