#!/usr/bin/python3
"""Writes the credits of the taken sounds, musics and board art into
resources/CREDITS.md, between the markers

    <!-- begin: taken sounds and board art (scripts/art/credits.py) -->
    <!-- end: taken sounds and board art -->

from the lists under art/. Everything outside the markers is kept as it is,
so other sections of the file are edited by hand.
"""

import os
import re

CREDITS = "resources/CREDITS.md"
BEGIN = "<!-- begin: taken sounds and board art (scripts/art/credits.py) -->"
END = "<!-- end: taken sounds and board art -->"

WESNOTH_LICENCE = "GNU GPL version 2 or later"
WESNOTH_AUTHORS = "The Battle for Wesnoth project and its contributors"
CRAWL_LICENCE = ("CC0 / public domain (most crawl tiles, by the package's copyright file; any that "
                 "is not falls under the package's GNU GPL version 2 or later)")
CRAWL_AUTHORS = "the Dungeon Crawl Stone Soup tiles team (rltiles and later contributors)"

# Composers named in the files' own tags.
COMPOSERS = {
    "traveling_minstrels.ogg": "Mattias Westlund",
    "the_deep_path.ogg": "Gianmarco Leone",
    "frantic.ogg": "Stephen Rozanc",
}


def rows(path, columns):
    out = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if line and not line.startswith("#"):
                fields = line.split("\t")
                if len(fields) == columns:
                    out.append(fields)
    return out


def section():
    lines = [BEGIN, "", "## Musics and sounds", ""]
    lines.append("Made by `scripts/art/10-sounds.sh` from the list `art/sounds/sounds.tsv` (cut, "
                 "faded, resampled and re-encoded; the list gives every cut).")
    lines.append("")
    lines.append("| file under `resources/common/Common/` | taken from | package | author | licence |")
    lines.append("|---|---|---|---|---|")
    for kind, id_, source, _effects in rows("art/sounds/sounds.tsv", 4):
        folder = "musics" if kind == "music" else "sounds"
        package = "wesnoth-1.16-music" if "/music/" in source else "wesnoth-1.16-data"
        author = COMPOSERS.get(os.path.basename(source), WESNOTH_AUTHORS)
        lines.append("| `%s/%s.ogg` | `%s` | %s | %s | %s |" % (folder, id_, source, package, author, WESNOTH_LICENCE))
    lines += ["", "Sources lie under `/usr/share/games/wesnoth/1.16/`. The sound-effect authors "
              "credited by the Wesnoth project: Corey Woodworth, J.W. Bjerk, Lari Nieminen, Adam Rinsky, "
              "Leonardo Magno Sampaio and other contributors.", ""]

    lines += ["## Board pictures", ""]
    lines.append("Made by `scripts/art/20-board.sh` (`scripts/art/board.py`) from the lists under "
                 "`art/board/`, which give the sheet cell of every tile.")
    lines.append("")
    lines.append("| pictures | taken from | package | author | licence |")
    lines.append("|---|---|---|---|---|")
    tiles = rows("art/board/tiles.tsv", 5)
    sheets = sorted({r[2] for r in tiles} | {op.split(":")[0].split("=")[1] for r in tiles
                                             for op in r[4].split(";") if op.startswith("sprite=")})
    lines.append("| board tiles `<pkg>/DungeonBoard/DungeonBoardTile/*.jpg` (%d) | `/usr/share/crawl/dat/tiles/{%s}.png` "
                 "| crawl-tiles-data | %s | %s |" % (len(tiles), ",".join(sheets), CRAWL_AUTHORS, CRAWL_LICENCE))
    lines.append("| door jambs in `<pkg>/DungeonBoard/DungeonDoor/*.png` (the leaves are drawn by the script) "
                 "| `wall.png` | crawl-tiles-data | %s | %s |" % (CRAWL_AUTHORS, CRAWL_LICENCE))
    fights = [r[1:] if r[0] == "*" else [r[0] + "/" + r[1]] + r[2:] for r in rows("art/board/fights.tsv", 4)]
    rooms = [r[0] for r in fights if r[1] == "room"]
    lines.append("| fight backgrounds %s in `<pkg>/DungeonBoard/fight/` | `wall.png`, `floor.png` "
                 "| crawl-tiles-data | %s | %s |" % (", ".join("`%s`" % r for r in rooms), CRAWL_AUTHORS,
                                                     CRAWL_LICENCE))
    for id_, method, args in fights:
        if method == "painting":
            lines.append("| fight background `%s` | `data/core/images/story/%s` | wesnoth-1.16-data | %s | %s |"
                         % (id_, args.split(" ")[0], WESNOTH_AUTHORS, WESNOTH_LICENCE))
    for id_, source, _shades, _glow in rows("art/board/keys.tsv", 4):
        lines.append("| door key `DungeonDoorKey/%s.png`, `%s_icon.png` (recoloured) | `data/core/images/items/%s` "
                     "| wesnoth-1.16-data | %s | %s |" % (id_, id_, source, WESNOTH_AUTHORS, WESNOTH_LICENCE))
    for path, shape in rows("art/board/overlays.tsv", 2):
        if shape.startswith("stain="):
            lines.append("| `Common/dungeon/%s` | `feat.png` | crawl-tiles-data | %s | %s |"
                         % (path, CRAWL_AUTHORS, CRAWL_LICENCE))
    lines += ["", "The other tile overlays under `Common/dungeon/`, the door leaves and the particle "
              "textures are drawn by the scripts; the particle effects under `art/particles/` are written "
              "by hand. They are the project's own work under its licence.", "", END]
    return "\n".join(lines) + "\n"


def main():
    text = ""
    if os.path.exists(CREDITS):
        with open(CREDITS, encoding="utf-8") as f:
            text = f.read()
    block = section()
    pattern = re.compile(re.escape(BEGIN) + ".*?" + re.escape(END) + "\n?", re.S)
    if pattern.search(text):
        text = pattern.sub(lambda _: block, text)
    else:
        if not text:
            text = ("# Credits\n\nEvery file the game takes from other works: where it comes from, who made it, "
                    "and its licence.\n")
        text = text.rstrip("\n") + "\n\n" + block
    with open(CREDITS, "w", encoding="utf-8") as f:
        f.write(text)
    print("credits: %s updated" % CREDITS)


if __name__ == "__main__":
    main()
