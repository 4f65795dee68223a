"""The painted scenes of the screen art: splash, the stone hall behind the
menus, the village, the dungeon floors and the village's three places.
Each scene is laid out on the picture's height, so one source serves every
shape from phones to wide desktops."""

import math
import random

from screens_svg import INK, icon, rivet, rrect, text, uid
from screens_templates import logo_art


def ridge(rnd, w, base, amp, step, rough=0.5):
    """A mountain line across the width: points from left to right."""
    pts = []
    x, y = -20.0, base
    while x < w + 40:
        pts.append((x, y))
        x += rnd.uniform(step * 0.5, step * 1.5)
        y = base - abs(rnd.gauss(0, amp)) * (1 - rough) - rnd.uniform(0, amp) * rough
    pts.append((w + 40, y))
    return pts


def ridge_path(pts, bottom):
    d = f"M{pts[0][0]:.0f} {bottom:.0f} " + " ".join(f"L{x:.0f} {y:.0f}" for x, y in pts)
    return d + f" L{pts[-1][0]:.0f} {bottom:.0f} Z"


def castle(cx, base, s, window="#ffcf6a", stone="#141820"):
    """A castle on a crag, `s` = pixels per unit, base = crag foot."""
    def R(x, y, w, h):
        return f'<rect x="{cx + x * s:.1f}" y="{base + y * s:.1f}" width="{w * s:.1f}" height="{h * s:.1f}" fill="{stone}"/>'

    def roof(x, y, w, h):
        return (f'<path d="M{cx + x * s:.1f} {base + y * s:.1f} L{cx + (x + w / 2) * s:.1f} {base + (y - h) * s:.1f} '
                f'L{cx + (x + w) * s:.1f} {base + y * s:.1f} Z" fill="{stone}"/>')

    def win(x, y):
        return f'<rect x="{cx + x * s:.1f}" y="{base + y * s:.1f}" width="{1.2 * s:.1f}" height="{2.2 * s:.1f}" rx="{0.5 * s:.1f}" fill="{window}"/>'

    out = [f'<path d="M{cx - 60 * s:.1f} {base:.1f} C{cx - 40 * s:.1f} {base - 20 * s:.1f} {cx - 30 * s:.1f} {base - 38 * s:.1f} '
           f'{cx - 16 * s:.1f} {base - 40 * s:.1f} L{cx + 18 * s:.1f} {base - 42 * s:.1f} C{cx + 30 * s:.1f} {base - 30 * s:.1f} '
           f'{cx + 44 * s:.1f} {base - 16 * s:.1f} {cx + 64 * s:.1f} {base:.1f} Z" fill="{stone}"/>']
    out += [R(-18, -58, 36, 18), R(-24, -72, 8, 32), R(16, -72, 8, 32), R(-6, -86, 12, 46),
            roof(-26, -72, 12, 10), roof(14, -72, 12, 10), roof(-8, -86, 16, 14)]
    for i in range(7):
        out.append(R(-18 + i * 5.4, -61, 2.8, 3))
    out += [win(-21, -64), win(19, -64), win(-0.6, -78), win(-10, -52), win(8, -52), win(-1, -50)]
    return "\n".join(out)


def stars(rnd, w, h, n):
    out = []
    for _ in range(n):
        x, y = rnd.uniform(0, w), rnd.uniform(0, h) ** 1.3 / h ** 0.3
        r = rnd.choice((0.6, 0.8, 1.0, 1.3, 1.8))
        out.append(f'<circle cx="{x:.0f}" cy="{y:.0f}" r="{r}" fill="#fff" fill-opacity="{rnd.uniform(0.4, 0.95):.2f}"/>')
    return "\n".join(out)


def splash(ctx):
    w, h = ctx.w, ctx.h
    rnd = random.Random(3)
    u = min(w, h) / 1024.0   # portrait screens scale by their width
    hz = h * 0.66
    out = [f'<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
           f'<stop offset="0" stop-color="#070914"/><stop offset="0.45" stop-color="#1c1d3a"/>'
           f'<stop offset="0.62" stop-color="#5a2f3c"/><stop offset="0.7" stop-color="#c0683a"/>'
           f'<stop offset="1" stop-color="#2a1208"/></linearGradient>'
           f'<radialGradient id="moon" cx="0.5" cy="0.5" r="0.5"><stop offset="0.55" stop-color="#fff8e0"/>'
           f'<stop offset="0.62" stop-color="#ffe9b0" stop-opacity="0.5"/><stop offset="1" stop-color="#ffe9b0" stop-opacity="0"/></radialGradient></defs>',
           rrect(0, 0, w, h, 0, "url(#sky)"), stars(rnd, w, hz * 0.8, int(w * h / 9000))]
    mx = w * 0.78 if w > h else w * 0.72
    out.append(f'<circle cx="{mx:.0f}" cy="{h * 0.16:.0f}" r="{110 * u:.0f}" fill="url(#moon)"/>')
    for base, amp, col in ((hz - 30 * u, 150 * u, "#2b2540"), (hz + 10 * u, 110 * u, "#1d1a2c"), (hz + 60 * u, 70 * u, "#120f1a")):
        out.append(f'<path d="{ridge_path(ridge(rnd, w, base, amp, 90 * u), h)}" fill="{col}"/>')
    cxs = w * 0.5
    out.append(castle(cxs, hz + 64 * u, 4.4 * u, stone="#0c0a12"))
    out.append(f'<defs><linearGradient id="land" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#1a1016"/>'
               f'<stop offset="1" stop-color="#050204"/></linearGradient></defs>')
    out.append(f'<path d="M0 {hz + 60 * u:.0f} C{w * 0.3:.0f} {hz + 40 * u:.0f} {w * 0.7:.0f} {hz + 80 * u:.0f} {w} {hz + 50 * u:.0f} L{w} {h} L0 {h} Z" fill="url(#land)"/>')
    # a road of torches winding up to the castle
    for i in range(9):
        t = i / 8.0
        px = cxs + math.sin(t * 5.0) * (60 + 260 * (1 - t)) * u
        py = hz + 70 * u + (1 - t) ** 1.6 * (h - hz - 120 * u)
        out.append(f'<circle cx="{px:.0f}" cy="{py:.0f}" r="{(3 + 12 * (1 - t)) * u:.1f}" fill="url(#glow)"/>')
        out.append(f'<circle cx="{px:.0f}" cy="{py:.0f}" r="{(1 + 2.5 * (1 - t)) * u:.1f}" fill="#ffe0a0"/>')
    for k in range(int(w / (70 * u))):
        px = rnd.uniform(0, w)
        if abs(px - cxs) > 200 * u:
            out.append(pine(px, h - rnd.uniform(0, 160) * u, rnd.uniform(120, 220) * u, "#07050a"))
    # mist and foreground
    out.append(f'<ellipse cx="{w / 2}" cy="{hz + 46 * u:.0f}" rx="{w * 0.7:.0f}" ry="{26 * u:.0f}" fill="#c8a0a0" fill-opacity="0.18" filter="url(#blur3)"/>')
    out.append(rrect(0, 0, w, h, 0, "url(#vignette)"))
    lw = min(w * 0.86, 760 * u)
    out.append(logo_art(w / 2, h * 0.2 if w > h else h * 0.22, lw))
    return "\n".join(out)


def stone_blocks(rnd, w, h, bw, bh, base, spread, mortar="#0b0907"):
    out = [rrect(0, 0, w, h, 0, mortar)]
    y, row = 0.0, 0
    r0, g0, b0 = base
    while y < h:
        x = -(bw / 2 if row % 2 else 0) - rnd.uniform(0, bw / 3)
        while x < w:
            bwi = bw * rnd.uniform(0.8, 1.25)
            k = rnd.uniform(-spread, spread)
            c = f"#{max(0, min(255, int(r0 + k))):02x}{max(0, min(255, int(g0 + k))):02x}{max(0, min(255, int(b0 + k * 1.1))):02x}"
            out.append(f'<rect x="{x + 1.5:.1f}" y="{y + 1.5:.1f}" width="{bwi - 3:.1f}" height="{bh - 3:.1f}" rx="3" fill="{c}"/>')
            out.append(f'<rect x="{x + 1.5:.1f}" y="{y + 1.5:.1f}" width="{bwi - 3:.1f}" height="2" fill="#fff" fill-opacity="0.06"/>')
            x += bwi
        y += bh
        row += 1
    out.append(rrect(0, 0, w, h, 0, "#000", 'filter="url(#stone)" opacity="0.55"'))
    return "\n".join(out)


def torch(x, y, u):
    return (f'<circle cx="{x:.0f}" cy="{y - 30 * u:.0f}" r="{160 * u:.0f}" fill="url(#glow)" opacity="0.35"/>'
            f'<rect x="{x - 7 * u:.1f}" y="{y - 10 * u:.1f}" width="{14 * u:.1f}" height="{60 * u:.1f}" rx="{3 * u:.1f}" fill="url(#wood)" stroke="{INK}" stroke-width="{2 * u:.1f}"/>'
            f'<rect x="{x - 14 * u:.1f}" y="{y + 20 * u:.1f}" width="{28 * u:.1f}" height="{8 * u:.1f}" fill="url(#iron)" stroke="{INK}" stroke-width="{1.5 * u:.1f}"/>'
            + icon("flame", x, y - 34 * u, 60 * u, fill="#f08a24", outline="#6a1e04", outline_width=3, shadow=False))


def banner(cx, top, bw, bh):
    """A hanging red banner with the crossed swords in gold."""
    x0, x1 = cx - bw / 2, cx + bw / 2
    return (f'<rect x="{x0 - 12:.0f}" y="{top - 8:.0f}" width="{bw + 24:.0f}" height="14" rx="7" fill="url(#wood)" stroke="{INK}" stroke-width="2"/>'
            f'<path d="M{x0:.0f} {top:.0f} L{x1:.0f} {top:.0f} L{x1:.0f} {top + bh:.0f} L{cx:.0f} {top + bh * 0.86:.0f} L{x0:.0f} {top + bh:.0f} Z" '
            f'fill="#6a1a10" stroke="{INK}" stroke-width="2"/>'
            f'<path d="M{x0 + 8:.0f} {top + 6:.0f} L{x1 - 8:.0f} {top + 6:.0f} L{x1 - 8:.0f} {top + bh - 14:.0f} L{cx:.0f} {top + bh * 0.86 - 10:.0f} L{x0 + 8:.0f} {top + bh - 14:.0f} Z" '
            f'fill="none" stroke="url(#gold)" stroke-width="3"/>'
            f'<path d="M{x0:.0f} {top:.0f} L{cx - bw * 0.1:.0f} {top:.0f} L{cx - bw * 0.1:.0f} {top + bh * 0.9:.0f} L{x0:.0f} {top + bh:.0f} Z" fill="#000" fill-opacity="0.18"/>'
            + icon("swords", cx, top + bh * 0.38, bw * 0.7, outline_width=5)
            + f'<circle cx="{cx:.0f}" cy="{top + bh * 0.66:.0f}" r="{bw * 0.12:.0f}" fill="url(#gold)" stroke="{INK}" stroke-width="2"/>')


def hall(ctx):
    """The menus' background: a dark stone hall lit by two torches."""
    w, h = ctx.w, ctx.h
    rnd = random.Random(17)
    u = h / 1024.0
    out = [stone_blocks(rnd, w, h, 120 * u, 56 * u, (52, 44, 38), 10)]
    out.append(rrect(0, 0, w, h, 0, "#1a0e06", 'fill-opacity="0.35"'))
    tx = (w * 0.12, w * 0.88) if w > h else (w * 0.1, w * 0.9)
    for x in tx:
        out.append(torch(x, h * 0.3, u))
    if w > h * 1.2:     # banners beside the content column of wide screens
        for x in (w * 0.22, w * 0.78):
            out.append(banner(x, h * 0.08, 120 * u, 420 * u))
    out.append(rrect(0, 0, w, h, 0, "url(#vignette)"))
    out.append(rrect(0, 0, w, h, 0, "#000", 'fill-opacity="0.2"'))
    return "\n".join(out)


DUNGEON_FLOORS = {
    1: ((58, 60, 66), 12, 96, 96),     # grey flagstones
    2: ((64, 48, 34), 14, 140, 70),    # brown cave bricks
    3: ((44, 56, 42), 12, 110, 110),   # mossy slabs
    4: ((62, 34, 30), 12, 128, 64),    # red-lit bricks
}


def dungeon_bg(ctx):
    n = int(ctx.stem.split("_")[0])
    base, spread, bw, bh = DUNGEON_FLOORS[n]
    w, h = ctx.w, ctx.h
    u = h / 1024.0
    rnd = random.Random(40 + n)
    out = [stone_blocks(rnd, w, h, bw * u, bh * u, base, spread)]
    if n == 3:
        for _ in range(int(w * h / 30000)):
            out.append(f'<circle cx="{rnd.uniform(0, w):.0f}" cy="{rnd.uniform(0, h):.0f}" r="{rnd.uniform(8, 30) * u:.0f}" fill="#4a6a2a" fill-opacity="0.22" filter="url(#blur3)"/>')
    if n == 4:
        out.append(f'<rect x="0" y="0" width="{w}" height="{h}" fill="#ff5a20" fill-opacity="0.08"/>')
    if n == 2:
        for _ in range(int(w * h / 60000)):
            x, y = rnd.uniform(0, w), rnd.uniform(0, h)
            out.append(f'<path d="M{x:.0f} {y:.0f} l{rnd.uniform(-40, 40) * u:.0f} {rnd.uniform(10, 40) * u:.0f} l{rnd.uniform(-30, 30) * u:.0f} {rnd.uniform(10, 30) * u:.0f}" stroke="#000" stroke-opacity="0.5" stroke-width="{2 * u:.1f}" fill="none"/>')
    out.append(rrect(0, 0, w, h, 0, "url(#vignette)"))
    out.append(rrect(0, 0, w, h, 0, "#000", 'fill-opacity="0.3"'))
    return "\n".join(out)


def house(x, base, s, wall, roof, rnd, lit=True):
    w = s * rnd.uniform(0.9, 1.3)
    hh = s * rnd.uniform(0.6, 0.8)
    rh = s * rnd.uniform(0.45, 0.65)
    out = [f'<rect x="{x:.0f}" y="{base - hh:.0f}" width="{w:.0f}" height="{hh:.0f}" fill="{wall}" stroke="{INK}" stroke-width="1.5"/>',
           f'<path d="M{x - s * 0.1:.0f} {base - hh:.0f} L{x + w / 2:.0f} {base - hh - rh:.0f} L{x + w + s * 0.1:.0f} {base - hh:.0f} Z" fill="{roof}" stroke="{INK}" stroke-width="1.5"/>',
           f'<rect x="{x + w * 0.42:.0f}" y="{base - hh * 0.55:.0f}" width="{w * 0.16:.0f}" height="{hh * 0.55:.0f}" fill="#3a2414"/>']
    for wx in (0.16, 0.7):
        out.append(f'<rect x="{x + w * wx:.0f}" y="{base - hh * 0.75:.0f}" width="{w * 0.14:.0f}" height="{hh * 0.22:.0f}" fill="{"#ffcf6a" if lit else "#2a2a30"}" stroke="{INK}" stroke-width="1"/>')
    out.append(f'<path d="M{x:.0f} {base - hh:.0f} L{x + w:.0f} {base:.0f} M{x + w:.0f} {base - hh:.0f} L{x:.0f} {base:.0f}" stroke="#4a2a14" stroke-width="2" stroke-opacity="0.5"/>')
    return "\n".join(out), w


def pine(x, base, s, col="#1f3a24"):
    return (f'<rect x="{x - s * 0.05:.0f}" y="{base - s * 0.2:.0f}" width="{s * 0.1:.0f}" height="{s * 0.2:.0f}" fill="#3a2414"/>'
            f'<path d="M{x:.0f} {base - s * 1.1:.0f} L{x + s * 0.32:.0f} {base - s * 0.55:.0f} L{x + s * 0.2:.0f} {base - s * 0.55:.0f} '
            f'L{x + s * 0.42:.0f} {base - s * 0.18:.0f} L{x - s * 0.42:.0f} {base - s * 0.18:.0f} L{x - s * 0.2:.0f} {base - s * 0.55:.0f} '
            f'L{x - s * 0.32:.0f} {base - s * 0.55:.0f} Z" fill="{col}" stroke="{INK}" stroke-width="1"/>')


def village(ctx):
    """The village at dusk: sky, mountains, the castle on its crag, rolling
    fields with houses and pines, a path leading down."""
    w, h = ctx.w, ctx.h
    rnd = random.Random(9)
    u = h / 1024.0
    hz = h * 0.42
    out = [f'<defs><linearGradient id="vsky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#2c3e6a"/>'
           f'<stop offset="0.55" stop-color="#9a6a78"/><stop offset="1" stop-color="#f0a860"/></linearGradient>'
           f'<linearGradient id="field" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#4a6a34"/><stop offset="1" stop-color="#1f2e16"/></linearGradient></defs>',
           rrect(0, 0, w, hz + 60 * u, 0, "url(#vsky)")]
    for _ in range(int(w / 220) + 2):
        cx, cy = rnd.uniform(0, w), rnd.uniform(h * 0.05, hz * 0.6)
        for k in range(4):
            out.append(f'<ellipse cx="{cx + k * 40 * u:.0f}" cy="{cy + rnd.uniform(-8, 8) * u:.0f}" rx="{rnd.uniform(50, 90) * u:.0f}" ry="{rnd.uniform(14, 24) * u:.0f}" fill="#fbe0d0" fill-opacity="0.22"/>')
    out.append(f'<path d="{ridge_path(ridge(rnd, w, hz, 160 * u, 110 * u), h)}" fill="#5a5a7a"/>')
    out.append(f'<path d="{ridge_path(ridge(rnd, w, hz + 40 * u, 90 * u, 80 * u), h)}" fill="#46485e"/>')
    out.append(castle(w * 0.5, hz + 60 * u, 3.0 * u, stone="#2c2a38"))
    # fields in three bands
    for i, (y, col) in enumerate(((hz + 50 * u, "#5a7a3a"), (hz + 160 * u, "#4a6a30"), (hz + 300 * u, "#3a5a26"))):
        pts = []
        x = -20
        while x < w + 60:
            pts.append((x, y - math.sin(x / (260 * u) + i) * 30 * u))
            x += 40 * u
        d = f"M-20 {h} " + " ".join(f"L{px:.0f} {py:.0f}" for px, py in pts) + f" L{w + 60} {h} Z"
        out.append(f'<path d="{d}" fill="{col}"/>')
        out.append(f'<path d="{d}" fill="#000" filter="url(#mottle)" opacity="0.25"/>')
    # a path winding to the bottom centre
    out.append(f'<path d="M{w * 0.5 - 8 * u:.0f} {hz + 70 * u:.0f} C{w * 0.4:.0f} {hz + 200 * u:.0f} {w * 0.62:.0f} {hz + 330 * u:.0f} {w * 0.45:.0f} {h:.0f} '
               f'L{w * 0.58:.0f} {h:.0f} C{w * 0.72:.0f} {hz + 330 * u:.0f} {w * 0.45:.0f} {hz + 200 * u:.0f} {w * 0.5 + 8 * u:.0f} {hz + 70 * u:.0f} Z" fill="#a88a5a" fill-opacity="0.85"/>')
    # houses and pines along the middle band
    walls = ["#d8c8a0", "#c8b088", "#e0d0b0", "#b89a70"]
    roofs = ["#7a2b22", "#5a3a22", "#8a4a2a", "#4a3a3a"]
    x = -30 * u
    while x < w:
        base = hz + 170 * u - math.sin(x / (260 * u) + 1) * 30 * u
        if rnd.random() < 0.55 and abs(x - w * 0.5) > 60 * u:
            svg, hw = house(x, base + 20 * u, 56 * u, rnd.choice(walls), rnd.choice(roofs), rnd)
            out.append(svg)
            x += hw + rnd.uniform(20, 70) * u
        else:
            out.append(pine(x, base + 24 * u, rnd.uniform(50, 80) * u))
            x += rnd.uniform(24, 50) * u
    for _ in range(int(w / 90)):
        px = rnd.uniform(0, w)
        if abs(px - w * 0.52) > 80 * u:
            out.append(pine(px, h - rnd.uniform(0, 200) * u, rnd.uniform(90, 150) * u, "#16281a"))
    out.append(rrect(0, 0, w, h, 0, "url(#vignette)", 'opacity="0.7"'))
    return "\n".join(out)


def place(ctx):
    """A picture button of the village: the quest gate, the shop or the
    tower, standing on a patch of ground with a transparent surround. The
    _h state glows."""
    w, h, st = ctx.w, ctx.h, ctx.state
    kind = ctx.params["icon"]
    body = {"gate": place_gate, "shop": place_shop, "tower": place_tower}[kind](w, h)
    if st == "h":
        return f'<g filter="url(#outerglow)"><g filter="url(#bright)">{body}</g></g>'
    return f'<g filter="url(#softshadow)">{body}</g>'


def ground(w, h, cx, rx, ry):
    return (f'<ellipse cx="{cx:.0f}" cy="{h - ry - 4:.0f}" rx="{rx:.0f}" ry="{ry:.0f}" fill="#3a5a26" stroke="{INK}" stroke-width="2"/>'
            f'<ellipse cx="{cx:.0f}" cy="{h - ry - 8:.0f}" rx="{rx * 0.9:.0f}" ry="{ry * 0.6:.0f}" fill="#5a7a3a"/>')


def place_gate(w, h):
    """The way to the quests: a stone arch cut into a rocky hill."""
    s = min(w / 640.0, h / 378.0)
    cx = w / 2
    out = [f'<g transform="translate({cx} {h}) scale({s}) translate(-320 -378)">']
    out.append('<path d="M20 372 C40 250 110 160 200 120 C260 90 380 90 440 120 C530 160 600 250 620 372 Z" fill="#6a6258" stroke="#1c0f06" stroke-width="3"/>')
    out.append('<path d="M20 372 C40 250 110 160 200 120 C260 90 380 90 440 120 C530 160 600 250 620 372 Z" fill="#000" filter="url(#stone)" opacity="0.6"/>')
    out.append('<path d="M440 120 C530 160 600 250 620 372 L520 372 C520 280 480 180 440 120 Z" fill="#000" fill-opacity="0.25"/>')
    out.append('<path d="M150 372 C140 240 230 170 320 170 C410 170 500 240 490 372 Z" fill="#8a8278" stroke="#1c0f06" stroke-width="3"/>')
    for i in range(9):
        a = math.pi * (0.05 + 0.9 * i / 8)
        x1, y1 = 320 - math.cos(a) * 165, 330 - math.sin(a) * 155
        x2, y2 = 320 - math.cos(a) * 130, 330 - math.sin(a) * 120
        out.append(f'<line x1="{x1:.0f}" y1="{y1:.0f}" x2="{x2:.0f}" y2="{y2:.0f}" stroke="#1c0f06" stroke-width="2.5"/>')
    out.append('<path d="M190 372 C185 260 250 212 320 212 C390 212 455 260 450 372 Z" fill="#0b0604" stroke="#1c0f06" stroke-width="3"/>')
    out.append('<path d="M210 372 C210 290 260 250 320 250 C380 250 430 290 430 372 Z" fill="url(#glow)" opacity="0.25"/>')
    for x in range(215, 430, 30):
        out.append(f'<rect x="{x}" y="{230 if 250 < x < 390 else 262}" width="7" height="150" fill="url(#iron)" stroke="#1c0f06" stroke-width="1.5" opacity="0.9"/>')
    out.append('<rect x="200" y="300" width="240" height="8" fill="url(#iron)" stroke="#1c0f06" stroke-width="1.5"/>')
    out.append(torch(130, 250, 1.0))
    out.append(torch(510, 250, 1.0))
    out.append('<path d="M292 130 L348 130 L348 200 L320 186 L292 200 Z" fill="#8e2a1e" stroke="#1c0f06" stroke-width="2.5"/>')
    out.append(icon("swords", 320, 160, 44, outline_width=5))
    out.append('</g>')
    return "\n".join(out)


def place_shop(w, h):
    """The shop: a timber-framed house with a hanging coin sign."""
    s = min(w / 320.0, h / 456.0)
    out = [f'<g transform="translate({w / 2} {h}) scale({s}) translate(-160 -456)">',
           ground(320, 456, 160, 150, 18),
           '<rect x="40" y="200" width="240" height="236" fill="#d8c8a0" stroke="#1c0f06" stroke-width="3"/>',
           '<rect x="40" y="200" width="240" height="236" fill="#000" filter="url(#mottle)" opacity="0.3"/>',
           '<path d="M40 200 L40 436 M280 200 L280 436 M40 300 L280 300 M40 200 L120 300 M280 200 L200 300 M160 200 L160 300" stroke="#4a2a14" stroke-width="9"/>',
           '<path d="M20 210 L160 70 L300 210 Z" fill="#7a2b22" stroke="#1c0f06" stroke-width="3"/>',
           '<path d="M160 70 L300 210 L240 210 Z" fill="#000" fill-opacity="0.25"/>',
           '<rect x="200" y="96" width="30" height="70" fill="#6a6258" stroke="#1c0f06" stroke-width="2.5"/>',
           '<path d="M40 140 C20 150 30 120 45 120 C40 100 70 100 74 110" fill="none"/>',
           '<rect x="120" y="330" width="80" height="106" rx="6" fill="#5a3a22" stroke="#1c0f06" stroke-width="3"/>',
           '<circle cx="186" cy="386" r="5" fill="url(#gold)"/>',
           '<rect x="56" y="322" width="48" height="54" fill="#ffcf6a" stroke="#4a2a14" stroke-width="5"/>',
           '<rect x="216" y="322" width="48" height="54" fill="#ffcf6a" stroke="#4a2a14" stroke-width="5"/>',
           '<path d="M56 349 L104 349 M80 322 L80 376 M216 349 L264 349 M240 322 L240 376" stroke="#4a2a14" stroke-width="3"/>',
           '<rect x="64" y="226" width="54" height="54" fill="#ffcf6a" stroke="#4a2a14" stroke-width="5"/>',
           '<rect x="202" y="226" width="54" height="54" fill="#ffcf6a" stroke="#4a2a14" stroke-width="5"/>',
           '<path d="M290 240 L310 240 L310 250" stroke="url(#iron)" stroke-width="6" fill="none"/>',
           '<line x1="300" y1="246" x2="300" y2="262" stroke="#1c0f06" stroke-width="2"/>',
           icon("coins", 300, 290, 56, outline_width=5),
           icon("potion", 110, 412, 40, outline_width=5),
           icon("sword", 226, 410, 44, outline_width=5),
           '</g>']
    return "\n".join(out)


def place_tower(w, h):
    """The settings: a mage's tower with a great gear in its face."""
    s = min(w / 298.0, h / 327.0)
    out = [f'<g transform="translate({w / 2} {h}) scale({s}) translate(-149 -327)">',
           ground(298, 327, 149, 140, 16),
           '<path d="M90 314 L100 110 L198 110 L208 314 Z" fill="#8a8278" stroke="#1c0f06" stroke-width="3"/>',
           '<path d="M90 314 L100 110 L198 110 L208 314 Z" fill="#000" filter="url(#stone)" opacity="0.5"/>',
           '<path d="M160 110 L198 110 L208 314 L170 314 Z" fill="#000" fill-opacity="0.22"/>',
           '<path d="M80 114 L149 8 L218 114 Z" fill="#2f3f6a" stroke="#1c0f06" stroke-width="3"/>',
           '<path d="M149 8 L218 114 L176 114 Z" fill="#000" fill-opacity="0.25"/>',
           '<rect x="86" y="104" width="126" height="16" fill="#6a6258" stroke="#1c0f06" stroke-width="2.5"/>',
           '<rect x="130" y="250" width="38" height="64" rx="16" fill="#3a2414" stroke="#1c0f06" stroke-width="3"/>',
           '<rect x="134" y="210" width="30" height="22" rx="10" fill="#ffcf6a" stroke="#1c0f06" stroke-width="2"/>',
           '<path d="M149 8 L149 -6" stroke="#1c0f06" stroke-width="3"/>',
           '<path d="M149 -6 L172 0 L149 6 Z" fill="#9e2b1e" stroke="#1c0f06" stroke-width="1.5"/>',
           icon("gear", 149, 166, 70, outline_width=5),
           '</g>']
    return "\n".join(out)
