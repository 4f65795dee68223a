#!/usr/bin/python3
"""Makes the game's entity and campaign pictures from Debian's art packages.

usage: pictures.py entities <art/entities.tsv> <resources folder>
       pictures.py campaign <art/campaign.tsv> <resources folder>

Sources (column values of the tables):
  crawl:<sheet>:<x>,<y>,<w>,<h>   a region of a crawl-tiles-data sheet
  crawlgrid:<sheet>:<col>,<row>   a 32x32 cell of a crawl-tiles-data sheet
  crawlwarm:<sheet>:<x>,<y>,<w>,<h>   a region of a crawl-tiles-data sheet whose
                                  warm (yellow to brown) pixels are kept, the
                                  icon plate around them made transparent
  wesnoth:<path>                  a file of wesnoth-1.16-data's core images
Small pixel art is enlarged by whole factors with nearest-neighbour
sampling; larger paintings are fitted with a smoothing filter.
"""
import colorsys, json, os, sys
from PIL import Image, ImageDraw, ImageFilter

CRAWL = "/usr/share/crawl/dat/tiles/"
WESNOTH = "/usr/share/games/wesnoth/1.16/data/core/images/"
# Wesnoth marks team-coloured pixels with this magenta range; they become a dark red.
TEAM_MAGENTA = {0xF49AC1, 0x3F0016, 0x55002A, 0x690039, 0x7B0045, 0x8C0051, 0x9E005D, 0xB10069, 0xC30074,
                0xD6007F, 0xEC008C, 0xEE3D96, 0xEF5BA1, 0xF172AC, 0xF287B6, 0xF6ADCD, 0xF8C1D9, 0xFAD5E5, 0xFDE9F1}

def team_colour(im):
    px = im.load()
    for y in range(im.height):
        for x in range(im.width):
            r, g, b, a = px[x, y]
            if a and (r << 16 | g << 8 | b) in TEAM_MAGENTA:
                h, s, v = colorsys.rgb_to_hsv(r / 255, g / 255, b / 255)
                r2, g2, b2 = colorsys.hsv_to_rgb(0.0, s * 0.85, v * 0.8)
                px[x, y] = (int(r2 * 255), int(g2 * 255), int(b2 * 255), a)
    return im

def load(spec):
    kind, _, rest = spec.partition(":")
    if kind == "wesnoth":
        return team_colour(Image.open(WESNOTH + rest).convert("RGBA")), False
    sheet, _, box = rest.partition(":")
    nums = [int(n) for n in box.split(",")]
    im = Image.open(CRAWL + sheet).convert("RGBA")
    if kind == "crawlgrid":
        c, r = nums
        return im.crop((c * 32, r * 32, c * 32 + 32, r * 32 + 32)), True
    x, y, w, h = nums
    im = im.crop((x, y, x + w, y + h))
    if kind == "crawlwarm":
        px = im.load()
        for j in range(im.height):
            for i in range(im.width):
                r, g, b, a = px[i, j]
                if not (r > 100 and r > b + 40):
                    px[i, j] = (0, 0, 0, 0)
    return im, True

def trim(im):
    box = im.getchannel("A").getbbox()
    return im.crop(box) if box else im

def fit(im, w, h, pixel_art, margin=0):
    """The picture centred on a transparent w x h canvas, as large as fits."""
    im = trim(im)
    bw, bh = w - 2 * margin, h - 2 * margin
    if pixel_art:
        k = max(1, min(bw // im.width, bh // im.height))
        if im.width * k > bw or im.height * k > bh:  # larger than the box even at 1:1
            scale = min(bw / im.width, bh / im.height)
            im = im.resize((max(1, round(im.width * scale)), max(1, round(im.height * scale))), Image.LANCZOS)
        else:
            im = im.resize((im.width * k, im.height * k), Image.NEAREST)
    else:
        scale = min(bw / im.width, bh / im.height)
        im = im.resize((max(1, round(im.width * scale)), max(1, round(im.height * scale))), Image.LANCZOS)
    out = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    out.alpha_composite(im, ((w - im.width) // 2, (h - im.height) // 2))
    return out

def cover(im, w, h):
    """The picture scaled to cover w x h, cropped in the middle (top-aligned)."""
    scale = max(w / im.width, h / im.height)
    im = im.resize((round(im.width * scale), round(im.height * scale)), Image.LANCZOS)
    left = (im.width - w) // 2
    return im.crop((left, 0, left + w, h))

def medallion(im, size):
    """A round medallion: a dark disc with a gold rim holding the picture."""
    out = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    d = ImageDraw.Draw(out)
    d.ellipse((1, 1, size - 2, size - 2), fill=(40, 30, 24, 255), outline=(196, 160, 72, 255), width=max(2, size // 24))
    inner = cover(trim(im), size - 2 * max(3, size // 16), size - 2 * max(3, size // 16))
    mask = Image.new("L", inner.size, 0)
    ImageDraw.Draw(mask).ellipse((0, 0, inner.width - 1, inner.height - 1), fill=255)
    clipped = Image.new("RGBA", inner.size, (0, 0, 0, 0))
    clipped.paste(inner, (0, 0), Image.composite(inner.getchannel("A"), Image.new("L", inner.size, 0), mask))
    out.alpha_composite(clipped, ((size - inner.width) // 2, (size - inner.height) // 2))
    return out

def save(im, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if path.endswith(".jpg"):
        im.convert("RGB").save(path, quality=85, optimize=True)
    else:
        im.save(path, optimize=True)

def footprint(resources, cls, id_):
    """Rows and columns an entity covers on the board (its definition's size)."""
    try:
        with open(os.path.join(resources, "common", cls, id_ + ".json"), encoding="utf-8") as f:
            size = json.load(f).get("size") or [1, 1]
        return int(size[0]), int(size[1])
    except (OSError, ValueError):
        return 1, 1

def entities(table, resources):
    for line in open(table, encoding="utf-8"):
        if not line.strip() or line.startswith("#"):
            continue
        cols = line.rstrip("\n").split("\t")
        cls, id_, small = cols[0], cols[1], cols[2]
        large = cols[3] if len(cols) > 3 and cols[3] else small
        base = os.path.join(resources, "common", cls, id_)
        s_im, s_px = load(small)
        l_im, l_px = load(large)
        rows, columns = footprint(resources, cls, id_)
        if cls == "Hero":
            save(fit(l_im, 200, 300, l_px) if l_px else cover(trim(l_im), 200, 300), base + "_full.png")
            save(medallion(l_im, 103), base + "_medallion.png")
            save(fit(s_im, 64, 64, s_px), base + "_board.png")
            save(fit(s_im, 32, 32, s_px), base + "_picto.png")
        elif cls == "Monster":
            save(fit(l_im, 256, 256, l_px, margin=4), base + "_full.png")
            save(medallion(l_im, 64), base + "_medallion.png")
            save(fit(s_im, 64 * columns, 64 * rows, s_px), base + "_board.png")
        elif cls == "NonPlayingCharacter":
            save(fit(l_im, 256, 256, l_px, margin=4), base + ".png")
            save(fit(s_im, 64, 64, s_px), base + "_icon.png")
        elif cls in ("Furniture", "Trap"):
            save(fit(s_im, 128, 128, s_px, margin=4), base + ".png")
            save(fit(s_im, 64 * columns, 64 * rows, s_px), base + "_icon.png")
        else:  # the five item classes
            save(fit(s_im, 128, 128, s_px, margin=8), base + ".png")
            save(fit(s_im, 48, 48, s_px, margin=2), base + "_icon.png")

def campaign(table, resources):
    for line in open(table, encoding="utf-8"):
        if not line.strip() or line.startswith("#"):
            continue
        cols = line.rstrip("\n").split("\t")
        what, pkg, id_ = cols[0], cols[1], cols[2]
        root = os.path.join(resources, pkg)
        if what == "tile":  # a 64x64 board tile, from one 32x32 cell
            im, _ = load(cols[3])
            save(im.resize((64, 64), Image.NEAREST), os.path.join(root, "DungeonBoard", "DungeonBoardTile", id_ + ".jpg"))
        elif what == "door":  # 32x64 doors: the cell doubled, its middle half kept
            for state, spec in (("closed", cols[3]), ("opened", cols[4])):
                im, _ = load(spec)
                im = im.resize((64, 64), Image.NEAREST).crop((16, 0, 48, 64))
                save(im, os.path.join(root, "DungeonBoard", "DungeonDoor", f"{id_}_{state}.png"))
        elif what == "logo":  # the package logo, 146x160, on a dark plate
            im, px = load(cols[3])
            out = Image.new("RGBA", (146, 160), (0, 0, 0, 0))
            ImageDraw.Draw(out).rounded_rectangle((1, 1, 144, 158), radius=12, fill=(34, 26, 22, 255), outline=(196, 160, 72, 255), width=3)
            out.alpha_composite(fit(im, 130, 144, px), (8, 8))
            save(out, os.path.join(root, "logo.png"))
        elif what == "particle":  # a soft round particle texture
            size = int(cols[3])
            im = Image.new("RGBA", (size, size), (255, 255, 255, 0))
            alpha = Image.new("L", (size, size), 0)
            ImageDraw.Draw(alpha).ellipse((size // 4, size // 4, size * 3 // 4, size * 3 // 4), fill=255)
            im.putalpha(alpha.filter(ImageFilter.GaussianBlur(size / 8)))
            save(im, os.path.join(resources, pkg, id_))

if __name__ == "__main__":
    {"entities": entities, "campaign": campaign}[sys.argv[1]](sys.argv[2], sys.argv[3])
