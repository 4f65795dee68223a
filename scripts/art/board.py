#!/usr/bin/python3
"""Builds the board pictures of the game from the tables under art/board/.

Tiles, doors, door keys, fight backgrounds and the dungeon's tile overlays,
from the 32x32 sheets of Debian's crawl-tiles-data (scaled up by whole
factors with nearest-neighbour sampling) and pictures of wesnoth-1.16-data.
Every step is seeded, so a run gives the same files every time.

Run from the repository root: scripts/art/20-board.sh calls it.
"""

import math
import os
import random
import sys

from PIL import Image, ImageChops, ImageDraw, ImageEnhance, ImageFilter

CRAWL = "/usr/share/crawl/dat/tiles"
WESNOTH = "/usr/share/games/wesnoth/1.16/data/core/images"
ART = "art/board"
TILE = 64
DOOR = (32, 64)
KEY, KEY_ICON = 160, 64
# Fight backgrounds: the phone and tablet sizes, and the desktop's, the
# backdrop of the stand-alone fight under its status bar (1820 x 1024 design
# units less the bar), drawn there at 1:1.
FIGHT_PHONE, FIGHT_LARGE, FIGHT_PC = (640, 530), (768, 636), (1820, 963)

_sheets = {}


def fail(message):
    print("board: " + message, file=sys.stderr)
    sys.exit(1)


def sheet(name):
    if name not in ("floor", "wall", "feat"):
        fail("unknown sheet '%s'" % name)
    if name not in _sheets:
        _sheets[name] = Image.open(os.path.join(CRAWL, name + ".png")).convert("RGBA")
    return _sheets[name]


def cell(name, col, row):
    return sheet(name).crop((col * 32, row * 32, col * 32 + 32, row * 32 + 32))


def parse_pair(text):
    a, b = text.split(",")
    return int(a), int(b)


def parse_box(text):
    x, y, w, h = (int(v) for v in text.split(","))
    return x, y, w, h


def scale(img, factor):
    return img.resize((img.width * factor, img.height * factor), Image.NEAREST)


def hex_colour(text):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


def read_table(name, columns):
    rows = []
    with open(os.path.join(ART, name), encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            fields = line.split("\t")
            if len(fields) != columns:
                fail("%s:%d: expected %d columns, found %d" % (name, number, columns, len(fields)))
            rows.append(fields)
    return rows


def read_packages():
    packages = []
    with open(os.path.join(ART, "packages.txt"), encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line and not line.startswith("#"):
                packages.append(line)
    return packages


def save_png(img, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.save(path, optimize=True)


def save_jpg(img, path, quality):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.convert("RGB").save(path, quality=quality, subsampling=0, optimize=True)


# --- tiles -----------------------------------------------------------------


def make_tile(sheet_name, cell_text, ops):
    col, row = parse_pair(cell_text)
    img = cell(sheet_name, col, row)
    sprite = None
    if ops != "-":
        for op in ops.split(";"):
            key, _, value = op.partition("=")
            if key == "bright":
                alpha = img.getchannel("A")
                img = ImageEnhance.Brightness(img.convert("RGB")).enhance(float(value)).convert("RGBA")
                img.putalpha(alpha)
            elif key == "sprite":
                name, _, box = value.partition(":")
                x, y, w, h = parse_box(box)
                sprite = sheet(name).crop((x, y, x + w, y + h))
            else:
                fail("unknown tile step '%s'" % op)
    base = Image.new("RGBA", (32, 32), (0, 0, 0, 255))
    base.alpha_composite(img)
    if sprite is not None:
        base.alpha_composite(sprite, ((32 - sprite.width) // 2, (32 - sprite.height) // 2))
    return scale(base, 2)


# --- doors -----------------------------------------------------------------


def jamb_texture(cell_text):
    col, row = parse_pair(cell_text)
    return scale(cell("wall", col, row), 2)


def noisy_fill(size, colour, seed, spread):
    rnd = random.Random(seed)
    img = Image.new("RGBA", size)
    px = img.load()
    for y in range(size[1]):
        for x in range(size[0]):
            k = 1 + rnd.uniform(-spread, spread)
            px[x, y] = tuple(max(0, min(255, int(c * k))) for c in colour) + (255,)
    return img


def shade(colour, k):
    return tuple(max(0, min(255, int(c * k))) for c in colour)


def outline(img, colour):
    """A one-pixel border in `colour` around the picture's edge."""
    d = ImageDraw.Draw(img)
    d.rectangle((0, 0, img.width - 1, img.height - 1), outline=colour + (255,))
    return img


def door_leaf(kind, colour, length, thickness, seed, jamb):
    """The leaf lying along the y axis: `thickness` wide, `length` long."""
    w, h = thickness, length
    if kind in ("wood", "gold", "iron"):
        spread = 0.10 if kind == "wood" else 0.05
        leaf = noisy_fill((w, h), colour, seed, spread)
        d = ImageDraw.Draw(leaf)
        if kind == "wood":
            # Planks along the length.
            for x in range(3, w - 1, 3):
                d.line((x, 0, x, h - 1), fill=shade(colour, 0.65) + (255,))
        else:
            # Light down the middle of a metal leaf.
            for x in range(w):
                k = 1.25 - abs(x - (w - 1) / 2) / w
                for y in range(h):
                    r, g, b, a = leaf.getpixel((x, y))
                    leaf.putpixel((x, y), shade((r, g, b), k) + (a,))
        band = (58, 58, 64) if kind != "gold" else (120, 84, 20)
        for y in (h // 6, h // 2 - 1, h - h // 6 - 2):
            d.rectangle((0, y, w - 1, y + 1), fill=band + (255,))
            d.point((1, y), fill=(190, 190, 200, 255))
            d.point((w - 2, y), fill=(190, 190, 200, 255))
        if kind == "gold":
            cx, cy = (w - 1) / 2, h / 2
            d.polygon(((cx, cy - 5), (cx + 3, cy), (cx, cy + 5), (cx - 3, cy)), fill=(255, 230, 140, 255))
        return outline(leaf, shade(colour, 0.3))
    if kind == "stone":
        tex = jamb.resize((w, h), Image.NEAREST)
        stone = Image.new("RGBA", (w, h), colour + (255,))
        leaf = Image.blend(stone, tex, 0.55)
        d = ImageDraw.Draw(leaf)
        d.line(((w - 1) / 2, 4, (w - 1) / 2, h - 5), fill=shade(colour, 0.55) + (255,))
        return outline(leaf, shade(colour, 0.35))
    fail("unknown door leaf '%s'" % kind)
    return None


def draw_jambs(img, jamb):
    w, h = img.size
    top = jamb.crop((4, 0, 28, 9))
    bottom = jamb.crop((4, 32, 28, 41))
    for part, y in ((top, 0), (bottom, h - 9)):
        part = outline(part.copy(), (24, 22, 20))
        img.alpha_composite(part, (4, y))


def draw_bars(img, colour, raised):
    d = ImageDraw.Draw(img)
    cx = img.width / 2
    ys = [13] if raised else list(range(13, img.height - 12, 6))
    if not raised:
        d.line((cx, 9, cx, img.height - 10), fill=shade(colour, 0.6) + (255,), width=2)
    for y in ys:
        d.ellipse((cx - 3, y - 3, cx + 3, y + 3), fill=colour + (255,), outline=shade(colour, 0.4) + (255,))
        d.point((cx - 1, y - 1), fill=(200, 205, 215, 255))
    if raised:
        y = img.height - 13
        d.ellipse((cx - 3, y - 3, cx + 3, y + 3), fill=colour + (255,), outline=shade(colour, 0.4) + (255,))


def make_door(kind, colour, jamb_cell, opened, seed):
    w, h = DOOR
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    jamb = jamb_texture(jamb_cell)
    length = h - 18
    if kind == "bars":
        draw_bars(img, colour, opened)
    elif not opened:
        leaf = door_leaf(kind, colour, length, 12, seed, jamb)
        # A soft shadow under the leaf.
        shadow = Image.new("RGBA", (w, h), (0, 0, 0, 0))
        ImageDraw.Draw(shadow).rectangle((11, 10, 23, h - 8), fill=(0, 0, 0, 110))
        img.alpha_composite(shadow.filter(ImageFilter.GaussianBlur(1.2)))
        img.alpha_composite(leaf, (10, 9))
    else:
        # Swung open on its hinge at the top jamb, across the wall, so it
        # reaches into the tile on the right.
        leaf = door_leaf(kind, colour, length, 6, seed, jamb).rotate(90, expand=True)
        leaf = leaf.crop((0, 0, w - 17, leaf.height))
        shadow = Image.new("RGBA", (w, h), (0, 0, 0, 0))
        ImageDraw.Draw(shadow).rectangle((18, 10, w - 1, 17), fill=(0, 0, 0, 100))
        img.alpha_composite(shadow.filter(ImageFilter.GaussianBlur(1.2)))
        img.alpha_composite(leaf, (17, 9))
    draw_jambs(img, jamb)
    return img


# --- keys ------------------------------------------------------------------


def gradient_map(img, shades):
    stops = [hex_colour(c) for c in shades.split(",")]
    if len(stops) != 3:
        fail("a key needs three shades, got '%s'" % shades)
    alpha = img.getchannel("A")
    grey = img.convert("L")
    lo, hi = grey.getextrema() if grey.getextrema()[1] > grey.getextrema()[0] else (0, 255)
    lut = []
    for channel in range(3):
        for v in range(256):
            t = min(1.0, max(0.0, (v - lo) / max(1, hi - lo)))
            a, b, u = (stops[0], stops[1], t * 2) if t < 0.5 else (stops[1], stops[2], t * 2 - 1)
            lut.append(int(a[channel] + (b[channel] - a[channel]) * u))
    out = Image.merge("RGB", (grey, grey, grey)).point(lut).convert("RGBA")
    out.putalpha(alpha)
    return out


def with_glow(img, colour, radius):
    glow = Image.new("RGBA", img.size, hex_colour(colour) + (0,))
    a = img.getchannel("A").filter(ImageFilter.MaxFilter(5)).filter(ImageFilter.GaussianBlur(radius))
    glow.putalpha(a.point(lambda v: min(255, int(v * 1.6))))
    glow.alpha_composite(img)
    return glow


def with_shadow(img, offset):
    shadow = Image.new("RGBA", img.size, (0, 0, 0, 0))
    a = img.getchannel("A").filter(ImageFilter.GaussianBlur(max(1, offset // 2)))
    shadow.putalpha(a.point(lambda v: int(v * 0.55)))
    out = Image.new("RGBA", img.size, (0, 0, 0, 0))
    out.alpha_composite(shadow, (offset, offset))
    out.alpha_composite(img)
    return out


def make_key(source, shades, glow, size, room, fill):
    """The key centred on a square of `size`, at most `room` long. With
    `fill`, it is scaled up past `room` and smoothly down to it (for small
    icons); else by the largest whole factor that fits."""
    img = Image.open(os.path.join(WESNOTH, "items", source)).convert("RGBA")
    img = img.crop(img.getchannel("A").getbbox())
    if shades != "-":
        img = gradient_map(img, shades)
    longest = max(img.width, img.height)
    factor = max(1, -(-room // longest) if fill else room // longest)
    img = scale(img, factor)
    if img.width > room or img.height > room:
        k = room / max(img.width, img.height)
        img = img.resize((max(1, round(img.width * k)), max(1, round(img.height * k))), Image.LANCZOS)
        factor = max(1, round(factor * k))
    canvas = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    canvas.alpha_composite(img, ((size - img.width) // 2, (size - img.height) // 2))
    canvas = with_shadow(canvas, max(1, factor))
    if glow != "-":
        canvas = with_glow(canvas, glow, 2 * factor + 1)
    return canvas


# --- fight backgrounds -----------------------------------------------------


def perspective_coefficients(out_quad, in_quad):
    """Coefficients for Image.transform mapping output points to input."""
    rows, rhs = [], []
    for (x, y), (u, v) in zip(out_quad, in_quad):
        rows.append([x, y, 1, 0, 0, 0, -u * x, -u * y])
        rhs.append(u)
        rows.append([0, 0, 0, x, y, 1, -v * x, -v * y])
        rhs.append(v)
    n = 8
    m = [rows[i] + [rhs[i]] for i in range(n)]
    for c in range(n):
        p = max(range(c, n), key=lambda r: abs(m[r][c]))
        m[c], m[p] = m[p], m[c]
        for r in range(n):
            if r != c:
                f = m[r][c] / m[c][c]
                m[r] = [a - f * b for a, b in zip(m[r], m[c])]
    return [m[i][n] / m[i][i] for i in range(n)]


def cells_of(text):
    if text == "-":
        return []
    return [parse_pair(c) for c in text.split("/")]


def light_map(size, lights, ambient):
    """Brightness factors (0-255 = 0-2x) from an ambient level and lights,
    worked out on a grid four times coarser and smoothed up (light changes
    slowly, and the pictures are large)."""
    w, h = size
    step = 4
    gw, gh = -(-w // step), -(-h // step)
    img = Image.new("L", (gw, gh))
    px = img.load()
    for gy in range(gh):
        y = gy * step + step / 2
        for gx in range(gw):
            x = gx * step + step / 2
            k = ambient
            for lx, ly, radius, power in lights:
                d = math.hypot(x - lx, (y - ly) * 1.3) / radius
                if d < 1:
                    k += power * (1 - d) ** 2
            px[gx, gy] = max(0, min(255, int(k * 127.5)))
    return img.resize((gw * step, gh * step), Image.BILINEAR).crop((0, 0, w, h))


def apply_light(img, light):
    """Multiplies every pixel by its light factor (127.5 = unchanged)."""
    half = ImageChops.multiply(img.convert("RGB"), Image.merge("RGB", (light, light, light)))
    return ImageChops.add(half, half)


def make_room(args, seed, size):
    """A room `size` large: a back wall of whole tiles (4x on the tablet
    size, 5x on the desktop's), the floor laid back from it in perspective,
    torch light. Its proportions follow the size; its pixels are never
    scaled but by whole factors."""
    parts = dict(p.split("=", 1) for p in args.split(";"))
    walls, floors, torches = cells_of(parts["wall"]), cells_of(parts["floor"]), cells_of(parts.get("torch", "-"))
    if not walls or not floors:
        fail("a room needs wall and floor cells")
    rnd = random.Random(seed)
    w, h = size
    kx, ky = w / FIGHT_LARGE[0], h / FIGHT_LARGE[1]
    factor = 4 if ky < 1.25 else 5
    wall_h, t = round(300 * ky), 32 * factor
    img = Image.new("RGBA", (w, h), (0, 0, 0, 255))
    lights = [(w / 2, 440 * ky, 420 * (kx + ky) / 2, 1.0)]
    # Back wall, bottom row resting on the floor line.
    cols = (w + 2 * t) // t + 1
    x0 = (w - cols * t) // 2
    for r in range(-(-wall_h // t)):
        y = wall_h - (r + 1) * t
        for c in range(cols):
            tile = scale(cell("wall", *rnd.choice(walls)), factor)
            img.alpha_composite(tile, (x0 + c * t, y))
    torch_cols = (2, cols - 3) if w < 1200 else (2, cols // 2, cols - 3)
    for i, c in enumerate(torch_cols):
        if torches:
            tile = scale(cell("wall", *torches[i % len(torches)]), factor)
            img.alpha_composite(tile, (x0 + c * t, wall_h - 2 * t))
            lights.append((x0 + c * t + t / 2, wall_h - 2 * t + 40 * ky, 260 * ky, 0.9))
    # Floor in perspective: a grid of tiles laid back from the wall.
    fc, fr = round(14 * kx), 5
    floor = Image.new("RGBA", (fc * t, fr * t))
    for r in range(fr):
        for c in range(fc):
            floor.alpha_composite(scale(cell("floor", *rnd.choice(floors)), factor), (c * t, r * t))
    bright = float(parts.get("bright", "1"))
    if bright != 1:
        floor = ImageEnhance.Brightness(floor).enhance(bright)
    spread = 620 * kx
    out_quad = [(0, wall_h), (w, wall_h), (w + spread, h), (-spread, h)]
    in_quad = [(0, 0), (floor.width, 0), (floor.width, floor.height), (0, floor.height)]
    coeffs = perspective_coefficients(out_quad, in_quad)
    persp = floor.transform((w, h), Image.PERSPECTIVE, coeffs, Image.BILINEAR)
    mask = Image.new("L", (w, h), 0)
    ImageDraw.Draw(mask).rectangle((0, wall_h, w, h), fill=255)
    img.paste(persp, (0, 0), mask)
    # Shadow where the floor meets the wall, darkness towards the ceiling.
    shade_img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(shade_img)
    for y in range(wall_h):
        d.line((0, y, w, y), fill=(0, 0, 0, int(140 * (1 - y / wall_h) ** 1.5)))
    for y in range(wall_h, wall_h + 28):
        d.line((0, y, w, y), fill=(0, 0, 0, int(120 * (1 - (y - wall_h) / 28))))
    img.alpha_composite(shade_img)
    lit = apply_light(img, light_map((w, h), lights, 0.7))
    if torches:
        glow = Image.new("RGBA", (w, h), (0, 0, 0, 0))
        gd = ImageDraw.Draw(glow)
        g = 90 * ky
        for lx, ly, radius, _ in lights[1:]:
            gd.ellipse((lx - g, ly - g, lx + g, ly + g), fill=(255, 150, 60, 60))
        glow = glow.filter(ImageFilter.GaussianBlur(40 * ky))
        lit = lit.convert("RGBA")
        lit.alpha_composite(glow)
    return vignette(lit.convert("RGB"), 0.55)


def vignette(img, strength):
    w, h = img.size
    mask = Image.new("L", (w, h), 0)
    ImageDraw.Draw(mask).ellipse((-w * 0.15, -h * 0.2, w * 1.15, h * 1.2), fill=255)
    mask = mask.filter(ImageFilter.GaussianBlur(min(w, h) // 6))
    dark = Image.new("RGB", (w, h), (0, 0, 0))
    faded = Image.blend(img, dark, strength)
    return Image.composite(img, faded, mask)


def make_painting(args, size):
    """The painting cut to `size`. A frame larger than the painting holds it
    at its own size (never scaled up by more than a few units), centred,
    its sides continued by its mirrored edges, blurred and darkened."""
    name, top = args.split(" ")
    src = Image.open(os.path.join(WESNOTH, "story", name)).convert("RGB")
    w, h = size
    if src.width >= w and src.height >= h or w <= FIGHT_LARGE[0]:
        # The widest cut of the frame's shape, centred across, `top` down.
        crop_w = min(src.width, src.height * w // h)
        crop_h = crop_w * h // w
        x = (src.width - crop_w) // 2
        y = round(float(top) * (src.height - crop_h))
        img = src.crop((x, y, x + crop_w, y + crop_h)).resize((w, h), Image.LANCZOS)
        return vignette(img, 0.45)
    k = max(1.0, h / src.height)
    src = src.resize((round(src.width * k), round(src.height * k)), Image.LANCZOS)
    y = round(float(top) * (src.height - h))
    src = src.crop((0, y, src.width, y + h))
    side = (w - src.width + 1) // 2
    img = Image.new("RGB", (w, h))
    left = src.crop((0, 0, side, h)).transpose(Image.FLIP_LEFT_RIGHT)
    right = src.crop((src.width - side, 0, src.width, h)).transpose(Image.FLIP_LEFT_RIGHT)
    img.paste(left, (0, 0))
    img.paste(right, (side + src.width, 0))
    img = ImageEnhance.Brightness(img.filter(ImageFilter.GaussianBlur(10))).enhance(0.6)
    # The painting's edges fade into its continuation.
    feather = 64
    mask = Image.new("L", src.size, 255)
    md = ImageDraw.Draw(mask)
    for i in range(feather):
        v = int(255 * (i + 1) / (feather + 1))
        md.line((i, 0, i, h), fill=v)
        md.line((src.width - 1 - i, 0, src.width - 1 - i, h), fill=v)
    img.paste(src, (side, 0), mask)
    return vignette(img, 0.45)


# --- overlays --------------------------------------------------------------


SS = 4  # supersampling of the drawn overlays


def badge(d, cx, cy, r, fill):
    d.ellipse(((cx - r) * SS, (cy - r) * SS, (cx + r) * SS, (cy + r) * SS), fill=fill,
              outline=(20, 20, 20, 230), width=SS * 2)


def check(d, cx, cy, r, colour):
    pts = [(cx - r * 0.55, cy), (cx - r * 0.15, cy + r * 0.45), (cx + r * 0.6, cy - r * 0.45)]
    d.line([(x * SS, y * SS) for x, y in pts], fill=colour, width=int(SS * r * 0.3), joint="curve")


def make_overlay(shape):
    big = Image.new("RGBA", (TILE * SS, TILE * SS), (0, 0, 0, 0))
    d = ImageDraw.Draw(big)
    c = TILE * SS / 2
    if shape == "jump":
        r = 26 * SS
        d.ellipse((c - r, c - r, c + r, c + r), fill=(255, 214, 90, 55), outline=(255, 214, 90, 230), width=4 * SS)
        for angle in range(0, 360, 90):
            a = math.radians(angle)
            tip = (c + math.cos(a) * 14 * SS, c + math.sin(a) * 14 * SS)
            base = [(c + math.cos(a) * 24 * SS + math.cos(a + math.pi / 2) * 6 * SS,
                     c + math.sin(a) * 24 * SS + math.sin(a + math.pi / 2) * 6 * SS),
                    (c + math.cos(a) * 24 * SS - math.cos(a + math.pi / 2) * 6 * SS,
                     c + math.sin(a) * 24 * SS - math.sin(a + math.pi / 2) * 6 * SS)]
            d.polygon([tip] + base, fill=(255, 235, 150, 235))
    elif shape == "inspected":
        d.rectangle((0, 0, TILE * SS, TILE * SS), fill=(0, 0, 0, 90))
        badge(d, 50, 50, 11, (70, 170, 80, 245))
        check(d, 50, 50, 11, (255, 255, 255, 255))
    elif shape == "teleported":
        r = 27 * SS
        d.ellipse((c - r, c - r, c + r, c + r), fill=(150, 80, 255, 60), outline=(190, 130, 255, 220), width=3 * SS)
        for i in range(3):
            start = i * 120
            rr = (10 + i * 5) * SS
            d.arc((c - rr, c - rr, c + rr, c + rr), start, start + 200, fill=(225, 200, 255, 230), width=3 * SS)
    elif shape == "talked":
        x0, y0, x1, y1 = 34 * SS, 6 * SS, 60 * SS, 26 * SS
        d.rounded_rectangle((x0, y0, x1, y1), radius=6 * SS, fill=(245, 245, 235, 240), outline=(30, 30, 30, 230),
                            width=2 * SS)
        d.polygon(((40 * SS, 25 * SS), (38 * SS, 33 * SS), (47 * SS, 25 * SS)), fill=(245, 245, 235, 240))
        check(d, 47, 16, 8, (60, 140, 70, 255))
    else:
        fail("unknown overlay '%s'" % shape)
    return big.resize((TILE, TILE), Image.LANCZOS)


def make_stain(box):
    x, y = parse_pair(box)
    return scale(sheet("feat").crop((x, y, x + 32, y + 32)), 2)


# --- the run ---------------------------------------------------------------


def contact_sheet(entries, path):
    """All board pictures at a glance, on a dark ground."""
    pad, label_h, per_row = 8, 0, 12
    cell_w = 80
    rows = []
    for title, images in entries:
        for i in range(0, len(images), per_row):
            rows.append(images[i:i + per_row])
    heights = [max(img.height for img in row) + pad for row in rows]
    sheet_img = Image.new("RGBA", (per_row * (cell_w + pad) + pad, sum(heights) + pad + label_h), (40, 36, 32, 255))
    y = pad
    for row, rh in zip(rows, heights):
        x = pad
        for img in row:
            if img.width > cell_w:
                img = img.resize((cell_w, round(img.height * cell_w / img.width)), Image.LANCZOS)
            sheet_img.alpha_composite(img.convert("RGBA"), (x, y))
            x += cell_w + pad
        y += rh
    save_png(sheet_img, path)


def main():
    packages = read_packages()
    if not packages:
        fail("art/board/packages.txt names no package")
    tiles, doors, keys, fights, overlays = {}, {}, {}, {}, {}
    for id_, _kind, sheet_name, cell_text, ops in read_table("tiles.tsv", 5):
        tiles[id_] = make_tile(sheet_name, cell_text, ops)
    for n, (id_, leaf, colour, jamb) in enumerate(read_table("doors.tsv", 4)):
        for state in ("closed", "opened"):
            doors[id_ + "_" + state] = make_door(leaf, hex_colour(colour), jamb, state == "opened", 1000 + n)
    for id_, source, shades, glow in read_table("keys.tsv", 4):
        keys[id_] = make_key(source, shades, glow, KEY, 140, False)
        keys[id_ + "_icon"] = make_key(source, shades, glow, KEY_ICON, 58, True)
    for n, (where, id_, method, args) in enumerate(read_table("fights.tsv", 4)):
        if method == "room":
            made = [make_room(args, 2000 + n, size) for size in (FIGHT_LARGE, FIGHT_PC)]
        elif method == "painting":
            made = [make_painting(args, size) for size in (FIGHT_LARGE, FIGHT_PC)]
        else:
            fail("unknown fight background method '%s'" % method)
        for pkg in (packages if where == "*" else [where]):
            fights[(pkg, id_)] = made
    for path, shape in read_table("overlays.tsv", 2):
        overlays[path] = make_stain(shape[6:]) if shape.startswith("stain=") else make_overlay(shape)

    written = 0
    for pkg in packages:
        board = os.path.join("resources", pkg, "DungeonBoard")
        for id_, img in tiles.items():
            save_jpg(img, os.path.join(board, "DungeonBoardTile", id_ + ".jpg"), 92)
        for name, img in doors.items():
            save_png(img, os.path.join(board, "DungeonDoor", name + ".png"))
        written += len(tiles) + len(doors)
    for (pkg, id_), (large, pc) in fights.items():
        folder = os.path.join("resources", pkg, "DungeonBoard", "fight")
        save_jpg(large.resize(FIGHT_PHONE, Image.LANCZOS), os.path.join(folder, id_ + ".jpg"), 85)
        save_jpg(large, os.path.join(folder, id_ + "_ipad.jpg"), 85)
        save_jpg(pc, os.path.join(folder, id_ + "_pc.jpg"), 85)
        written += 3
    for name, img in keys.items():
        save_png(img, os.path.join("resources", "common", "DungeonDoorKey", name + ".png"))
    for path, img in overlays.items():
        save_png(img, os.path.join("resources", "common", "Common", "dungeon", path))
    written += len(keys) + len(overlays)

    contact_sheet([
        ("tiles", list(tiles.values())),
        ("doors", list(doors.values())),
        ("keys", [keys[k] for k in keys if k.endswith("_icon")]),
        ("overlays", list(overlays.values())),
        ("fights", [large.resize((160, 132), Image.LANCZOS) for large, _ in fights.values()]),
    ], os.path.join(ART, "contact-sheet.png"))
    print("board: %d files for packages %s" % (written, ", ".join(packages)))


if __name__ == "__main__":
    main()
