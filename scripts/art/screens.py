#!/usr/bin/python3
"""Draws every fixed screen picture of art/screens.tsv.

For each file the row's template writes an SVG (kept under build/art/svg
for inspection), rsvg-convert renders it at the listed size with the game's
own fonts, and the result is stored as an optimised PNG (pngquant, then
optipng) or as a JPG when the name says so. Then art/contact-sheet.png shows
every picture at a glance.

    scripts/art/screens.py [--jobs N] [--only SUBSTRING] [--no-sheet]
"""

import argparse
import io
import json
import os
import re
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

import screens_scenes  # noqa: E402
import screens_svg  # noqa: E402
import screens_templates as T  # noqa: E402

ROOT = screens_svg.ROOT
TABLE = ROOT / "art" / "screens.tsv"
OUT = ROOT / "resources" / "common" / "Common"
BUILD = ROOT / "build" / "art"
LANGS = ("de", "en", "es", "fr", "hu", "it", "pl", "ru")

TEMPLATES = {
    "button": T.button, "badge": T.badge, "points": T.points, "suggestion": T.suggestion,
    "zoom_overlay": T.zoom_overlay, "header": T.header, "toast": T.toast, "panel": T.panel,
    "popup": T.popup, "heroinfo": T.heroinfo, "heroinfo_fg": T.heroinfo_fg, "slot": T.slot,
    "silhouette": T.silhouette, "overlay": T.overlay, "tab": T.tab, "medal": T.medal,
    "tile_sign": T.tile_sign, "tile_mark": T.tile_mark, "stain": T.stain,
    "hud_strip": T.hud_strip, "ring": T.ring, "mission": T.mission, "attack": T.attack,
    "timer": T.timer, "plate": T.plate_art, "gang_plate": T.gang_plate, "medallion_bg": T.medallion_bg,
    "hitzone": T.hitzone, "namebox": T.namebox, "sign": T.sign, "card": T.card,
    "seal": T.seal, "crest": T.crest, "level": T.level, "level_btn": T.level_btn,
    "level_path": T.level_path, "tombstone": T.tombstone, "wordmark": T.wordmark,
    "logo": T.logo, "tavern": T.tavern,
    "splash": screens_scenes.splash, "hall": screens_scenes.hall,
    "village": screens_scenes.village, "dungeon_bg": screens_scenes.dungeon_bg,
    "place": screens_scenes.place,
}


def expand(pattern):
    """Brace expansion: "a{,_h}.png" -> ["a.png", "a_h.png"]."""
    m = re.search(r"\{([^{}]*)\}", pattern)
    if not m:
        return [pattern]
    out = []
    for choice in m.group(1).split(","):
        out += expand(pattern[:m.start()] + choice + pattern[m.end():])
    return out


class Picture:
    """One file to draw and everything its template may ask."""

    def __init__(self, path, w, h, art, params):
        self.path, self.w, self.h, self.art, self.params = path, w, h, art, params
        parts = path.split("/")
        self.lang = next((p for p in parts[:-1] if p in LANGS), "en")
        stem = parts[-1].rsplit(".", 1)[0]
        stem = re.sub(r"_(ipad|pc)$", "", stem)
        self.state = ""
        m = re.search(r"_(h|d|s)$", stem)
        if m:
            self.state, stem = m.group(1), stem[:m.start()]
        self.stem = stem
        self.text = None


def read_table():
    pictures = []
    for n, line in enumerate(TABLE.read_text(encoding="utf-8").splitlines(), 1):
        if not line.strip() or line.startswith("#"):
            continue
        cols = line.split("\t")
        if len(cols) < 4:
            sys.exit(f"{TABLE}:{n}: expected path, width, height and art")
        params = dict(kv.split("=", 1) for kv in cols[4:] if kv)
        if cols[3] not in TEMPLATES:
            sys.exit(f"{TABLE}:{n}: no template named {cols[3]}")
        for path in expand(cols[0]):
            pictures.append(Picture(path, int(cols[1]), int(cols[2]), cols[3], params))
    return pictures


def lookup(table, key):
    node = table
    for part in key.split("."):
        node = node[part]
    if not isinstance(node, str):
        raise KeyError(key)
    return node


def attach_words(pictures):
    tables = {lang: json.loads((ROOT / "lang" / f"{lang}.json").read_text(encoding="utf-8")) for lang in LANGS}
    words = json.loads((ROOT / "art" / "words.json").read_text(encoding="utf-8"))
    for p in pictures:
        key = p.params.get("text")
        if not key or p.art == "wordmark":
            continue
        if key.startswith("words."):
            p.text = words[key[len("words."):]][p.lang]
        else:
            p.text = lookup(tables[p.lang], key)


def write_svg(p):
    svg = screens_svg.document(p.w, p.h, TEMPLATES[p.art](p))
    svg_path = BUILD / "svg" / (p.path + ".svg")
    svg_path.parent.mkdir(parents=True, exist_ok=True)
    svg_path.write_text(svg, encoding="utf-8")
    return svg_path


def render(p, svg_path, env):
    png = subprocess.run(["rsvg-convert", "-w", str(p.w), "-h", str(p.h), str(svg_path)],
                         check=True, capture_output=True, env=env).stdout
    target = OUT / p.path
    target.parent.mkdir(parents=True, exist_ok=True)
    if p.path.endswith(".jpg"):
        from PIL import Image
        img = Image.open(io.BytesIO(png)).convert("RGB")
        img.save(target, "JPEG", quality=84, optimize=True, progressive=True)
    else:
        tmp = target.with_suffix(".tmp.png")
        tmp.write_bytes(png)
        q = subprocess.run(["pngquant", "--quality=70-95", "--speed", "1", "--strip", "--force",
                            "--output", str(target), str(tmp)], capture_output=True)
        if q.returncode != 0:       # pngquant declines when quality would suffer: keep the full colours
            tmp.replace(target)
        else:
            tmp.unlink()
        subprocess.run(["optipng", "-quiet", "-o2", "-strip", "all", str(target)], check=True)
    return p.path


def font_env():
    """rsvg-convert sees only the game's own font files."""
    conf_dir = Path(tempfile.mkdtemp(prefix="cragholm-fonts-"))
    conf = conf_dir / "fonts.conf"
    conf.write_text(f'<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "fonts.dtd">\n<fontconfig>\n'
                    f'  <dir>{screens_svg.FONTS}</dir>\n  <cachedir>{conf_dir}/cache</cachedir>\n</fontconfig>\n')
    env = dict(os.environ)
    env["FONTCONFIG_FILE"] = str(conf)
    return env


def contact_sheet(pictures, path):
    """Every picture scaled into a cell, named under it, grouped by folder."""
    from PIL import Image, ImageDraw, ImageFont
    cell, label_h, cols = 132, 26, 16
    font = ImageFont.truetype(str(screens_svg.FONTS / "LinBiolinum_R.otf"), 10)
    head = ImageFont.truetype(str(screens_svg.FONTS / "LinLibertine_RB.otf"), 22)
    title = ImageFont.truetype(str(screens_svg.FONTS / "LinLibertine_RB.otf"), 34)
    groups = {}
    for p in pictures:
        folder = p.path.split("/")[0] if "/" in p.path else "(root)"
        groups.setdefault(folder, []).append(p)
    rows = sum(1 + (len(g) + cols - 1) // cols for g in groups.values())
    width = cols * cell + 20
    height = 70 + rows * (cell + label_h) // 1 + 40
    sheet = Image.new("RGB", (width, height), (34, 26, 20))
    draw = ImageDraw.Draw(sheet)
    draw.text((12, 14), f"Cragholm screen art: {len(pictures)} pictures", font=title, fill=(247, 227, 161))
    y = 64
    checker = Image.new("RGB", (cell - 8, cell - 8), (60, 52, 46))
    cd = ImageDraw.Draw(checker)
    for cy in range(0, cell, 8):
        for cx in range(0, cell, 8):
            if (cx // 8 + cy // 8) % 2:
                cd.rectangle([cx, cy, cx + 7, cy + 7], fill=(74, 66, 60))
    for folder, group in groups.items():
        draw.text((12, y + 8), folder, font=head, fill=(244, 210, 122))
        y += 40
        for i, p in enumerate(group):
            x = 10 + (i % cols) * cell
            if i and i % cols == 0:
                y += cell + label_h
            img = Image.open(OUT / p.path).convert("RGBA")
            img.thumbnail((cell - 8, cell - 8))
            sheet.paste(checker, (x + 4, y + 4))
            sheet.paste(img, (x + 4 + (cell - 8 - img.width) // 2, y + 4 + (cell - 8 - img.height) // 2), img)
            name = p.path.split("/", 1)[1] if "/" in p.path else p.path
            name = name.rsplit(".", 1)[0]
            draw.text((x + 4, y + cell - 2), name[-24:], font=font, fill=(220, 210, 190))
            draw.text((x + 4, y + cell + 10), f"{p.w}x{p.h}", font=font, fill=(150, 140, 120))
        y += cell + label_h + 6
    sheet = sheet.crop((0, 0, width, y + 10))
    sheet = sheet.quantize(colors=256, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.FLOYDSTEINBERG)
    sheet.save(path, optimize=True)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--jobs", type=int, default=6)
    ap.add_argument("--only", default="")
    ap.add_argument("--no-sheet", action="store_true")
    args = ap.parse_args()
    pictures = read_table()
    attach_words(pictures)
    todo = [p for p in pictures if args.only in p.path]
    env = font_env()
    svgs = [write_svg(p) for p in todo]
    with ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for n, done in enumerate(pool.map(lambda ps: render(ps[0], ps[1], env), zip(todo, svgs)), 1):
            if n % 50 == 0 or n == len(todo):
                print(f"screens: {n}/{len(todo)} {done}", flush=True)
    if not args.no_sheet and not args.only:
        contact_sheet(pictures, ROOT / "art" / "contact-sheet.png")
        print("screens: art/contact-sheet.png", flush=True)


if __name__ == "__main__":
    main()
