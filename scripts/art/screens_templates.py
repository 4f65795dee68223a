"""The templates of the screen art: one function per kind of picture, each
returning the SVG body of one file. A template gets the picture's context:
size, button state ("", "h", "d" or "s"), language, file stem and the
parameters of its row in art/screens.tsv."""

import math
import random

from screens_svg import (GOLD, GOLD_LIGHT, INK, IRON_LIGHT, PARCHMENT, TEXT_LIGHT, TONES,
                         button_font, corner_ornaments, fitted, framed_panel, icon, plate,
                         rivet, rrect, text, uid)


def tone_of(ctx, default="wood"):
    return TONES[ctx.params.get("tone", default)]


# ---------------------------------------------------------------- buttons

def button(ctx):
    w, h, st = ctx.w, ctx.h, ctx.state
    top, bottom, rim = tone_of(ctx)[st]
    shape = ctx.params.get("shape", "")
    out = []
    if shape == "round":
        r = min(w, h) / 2
        cx, cy = w / 2, h / 2
        gid = uid("rb")
        out.append(f'<defs><radialGradient id="{gid}" cx="0.4" cy="0.35" r="0.75">'
                   f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/>'
                   f'</radialGradient></defs>')
        out.append(f'<circle cx="{cx}" cy="{cy}" r="{r - 0.5}" fill="{INK}"/>')
        out.append(f'<circle cx="{cx}" cy="{cy}" r="{r - 1.5}" fill="url(#{rim})"/>')
        out.append(f'<circle cx="{cx}" cy="{cy}" r="{r - max(4, r * 0.12)}" fill="url(#{gid})"/>')
        out.append(f'<circle cx="{cx}" cy="{cy}" r="{r - max(4, r * 0.12)}" fill="#000" filter="url(#grain)" opacity="0.6"/>')
        out.append(f'<ellipse cx="{cx}" cy="{cy - r * 0.38}" rx="{r * 0.62}" ry="{r * 0.34}" fill="#fff" fill-opacity="0.14"/>')
        isize = r * 1.15
    else:
        radius = {"key": 9, "tall": 8}.get(shape, min(12, h / 3.6))
        out.append(plate(w, h, radius, top, bottom, rim=rim, rivets=(w >= 140 and h >= 44)))
        isize = min(w, h) * (0.62 if shape != "tall" else 0.7)
    if st == "h":
        out.insert(0, f'<g filter="url(#outerglow)" opacity="0.9">{rrect(2, 2, w - 4, h - 4, 10, "#000", fill_opacity="0.01")}</g>')
    name = ctx.params.get("icon")
    if name:
        dy = 1 if st == "h" else 0
        fill = {"d": "#9a9590", "h": "url(#goldbright)"}.get(st, "url(#gold)")
        filt = "desat" if st == "d" else None
        out.append(icon(name, w / 2, h / 2 + dy, isize, fill=fill, filt=filt))
    body = "\n".join(out)
    return f'<g filter="url(#desat)">{body}</g>' if st == "d" else body


def badge(ctx):
    w, h = ctx.w, ctx.h
    tone = ctx.params.get("tone", "gold")
    fills = {"gold": ("#fff6d0", "#e8c060"), "red": ("#d8503a", "#7a160c"),
             "green": ("#7cc05a", "#2e5a22")}[tone]
    gid = uid("bd")
    r = min(w, h) / 2
    cx, cy = w / 2, h / 2
    return (f'<defs><radialGradient id="{gid}" cx="0.4" cy="0.35" r="0.8"><stop offset="0" '
            f'stop-color="{fills[0]}"/><stop offset="1" stop-color="{fills[1]}"/></radialGradient></defs>'
            f'<circle cx="{cx}" cy="{cy + 1}" r="{r - 1}" fill="#000" fill-opacity="0.5"/>'
            f'<circle cx="{cx}" cy="{cy}" r="{r - 1.5}" fill="{INK}"/>'
            f'<circle cx="{cx}" cy="{cy}" r="{r - 2.5}" fill="url(#gold)"/>'
            f'<circle cx="{cx}" cy="{cy}" r="{r - 5}" fill="url(#{gid})"/>'
            f'<ellipse cx="{cx}" cy="{cy - r * 0.42}" rx="{r * 0.5}" ry="{r * 0.22}" fill="#fff" fill-opacity="0.35"/>')


def points(ctx):
    """A value icon in the left of its 50 x 40 box; the number goes beside."""
    return icon(ctx.params["icon"], ctx.h / 2 + 4, ctx.h / 2, ctx.h * 0.92, outline_width=6)


def suggestion(ctx):
    w, h = ctx.w, ctx.h
    pts = []
    for i in range(16):
        r = (w / 2 - 1) if i % 2 == 0 else (w / 2 - 7)
        a = math.pi * 2 * i / 16 - math.pi / 2
        pts.append(f"{w / 2 + r * math.cos(a):.1f},{h / 2 + r * math.sin(a):.1f}")
    return (f'<polygon points="{" ".join(pts)}" fill="url(#goldbright)" stroke="{INK}" stroke-width="1.5" filter="url(#shadow)"/>'
            f'<circle cx="{w / 2}" cy="{h / 2}" r="{w / 2 - 11}" fill="#9e2b1e" stroke="{INK}" stroke-width="1"/>'
            + text(w / 2, h / 2 + 8, "!", "serif_bold", 24, fill="#fff6d0", shadow=False))


def zoom_overlay(ctx):
    w, h, st = ctx.w, ctx.h, ctx.state
    out = [rrect(1, 1, w - 2, h - 2, 10, "none", f'stroke="{INK}" stroke-width="3"'),
           rrect(2.5, 2.5, w - 5, h - 5, 9, "none",
                 f'stroke="url(#{"goldbright" if st == "h" else "gold"})" stroke-width="2.5"')]
    if w < h:   # the start-up zoom control: a grip between the two buttons
        out.append(rrect(w / 2 - 6, 10, 12, h - 20, 5, "url(#wood)", f'stroke="{INK}" stroke-width="1.5"'))
        for y in (h * 0.35, h * 0.5, h * 0.65):
            out.append(rivet(w / 2, y, 2.5))
    else:       # the dungeon pair: a bridge between the two 74-wide buttons
        out.append(rrect(w / 2 - 2, 6, 4, h - 12, 2, "url(#gold)"))
        for x in (5, w - 5):
            out.append(rivet(x, 5, 2.5))
            out.append(rivet(x, h - 5, 2.5))
    if st == "h":
        return f'<g filter="url(#outerglow)">{"".join(out)}</g>'
    return "\n".join(out)


# ---------------------------------------------------------------- strips and panels

def header(ctx):
    w, h = ctx.w, ctx.h
    out = [rrect(0, 0, w, h - 8, 0, "url(#wood)"),
           rrect(0, 0, w, h - 8, 0, "#000", 'filter="url(#grain)"'),
           rrect(0, 0, w, h - 8, 0, "#000", 'fill-opacity="0.25"'),
           rrect(0, h - 10, w, 5, 0, "url(#gold)"),
           rrect(0, h - 5, w, 2, 0, INK),
           rrect(0, h - 3, w, 3, 0, "#000", 'fill-opacity="0.35"'),
           rrect(0, 0, w, 2, 0, "#fff", 'fill-opacity="0.15"')]
    if ctx.params.get("end") == "right":
        # a banner that ends in a gold cap at its right edge
        out.append(f'<path d="M{w - 24} 0 L{w} 0 L{w} {h - 5} L{w - 24} {h - 5} Z" fill="url(#gold)" stroke="{INK}" stroke-width="1.5"/>')
        out.append(rivet(w - 12, (h - 5) / 2, 4))
    else:
        for x in (14, w - 14):
            out.append(rivet(x, (h - 8) / 2, 4))
    return "\n".join(out)


def toast(ctx):
    w, h = ctx.w, ctx.h
    return "\n".join([rrect(0.5, 0.5, w - 1, h - 1, 8, INK, 'fill-opacity="0.9"'),
                      rrect(2, 2, w - 4, h - 4, 7, "url(#leather)", 'fill-opacity="0.95"'),
                      rrect(2, 2, w - 4, h - 4, 7, "none", 'stroke="url(#gold)" stroke-width="2"'),
                      rrect(6, 6, w - 12, 2, 1, "#fff", 'fill-opacity="0.12"')])


def panel(ctx):
    tone = ctx.params.get("tone", "")
    interior = "url(#leather)"
    out = [framed_panel(ctx.w, ctx.h, frame=12, interior=interior)]
    if tone == "chest":   # the ends of the lid's iron bands, over the frame only
        for x in (ctx.w * 0.25, ctx.w * 0.75):
            for y in (0, ctx.h - 22):
                out.append(rrect(x - 9, y, 18, 22, 0, "url(#iron)", f'stroke="{INK}" stroke-width="1" opacity="0.8"'))
                out.append(rivet(x, y + 11, 3))
    if tone == "shop":    # a faint coin watermark
        out.append(icon("coins", ctx.w / 2, ctx.h * 0.55, ctx.w * 0.5, shadow=False, opacity=0.05, fill="#fff"))
    return "\n".join(out)


def popup(ctx):
    w, h = ctx.w, ctx.h
    out = [framed_panel(w, h, frame=18, interior="url(#leather)")]
    # a gold rule under the title place and a crest at the top edge
    out.append(rrect(60, 78, w - 120, 2, 1, "url(#goldh)", 'opacity="0.8"'))
    out.append(f'<path d="M{w / 2 - 30} 0 L{w / 2 + 30} 0 L{w / 2 + 18} 16 L{w / 2} 22 L{w / 2 - 18} 16 Z" '
               f'fill="url(#gold)" stroke="{INK}" stroke-width="1.5"/>')
    out.append(f'<circle cx="{w / 2}" cy="9" r="5" fill="#9e2b1e" stroke="{INK}" stroke-width="1"/>')
    return "\n".join(out)


def heroinfo(ctx):
    """The status bar: value icons on the top row, two bar wells below.
    Icons sit at x 8 (gold), 150 (body), 318 (attack), 412 (defense),
    506 (mind); the bars at (36, 50) and (318, 50), 248 x 9 each."""
    w, h = ctx.w, ctx.h
    out = [plate(w, h, 12, "#4a2c17", "#24140a", rim="gold")]
    for x, name in ((8, "coins"), (150, "heart"), (318, "sword"), (412, "shield"), (506, "mind")):
        out.append(icon(name, x + 17, 24, 32, outline_width=6))
    for x, name in ((8, "stamina"), (290, "magic")):
        out.append(icon(name, x + 14, 54, 20, outline_width=6))
    for x in (36, 318):
        out.append(rrect(x - 2, 48, 252, 13, 4, INK))
        out.append(rrect(x, 50, 248, 9, 3, "url(#well)"))
    return "\n".join(out)


def heroinfo_fg(ctx):
    out = []
    for x in (36, 318):
        out.append(rrect(x - 3, 47, 254, 15, 5, "none", f'stroke="url(#gold)" stroke-width="2.5"'))
        out.append(rrect(x, 50, 248, 3, 1.5, "#fff", 'fill-opacity="0.22"'))
        for i in range(1, 4):
            out.append(rrect(x + 62 * i - 0.75, 50, 1.5, 9, 0, INK, 'fill-opacity="0.45"'))
    return "\n".join(out)


def slot(ctx):
    w, h, st = ctx.w, ctx.h, ctx.state
    rim = {"h": "goldbright", "s": "goldbright"}.get(st, "iron")
    r = 10 if ctx.params.get("shape") != "row" else 12
    out = []
    if st == "s":
        out.append(f'<g filter="url(#outerglow)">{rrect(3, 3, w - 6, h - 6, r, "#000", fill_opacity="0.01")}</g>')
    out += [rrect(0.5, 0.5, w - 1, h - 1, r, INK),
            rrect(1.5, 1.5, w - 3, h - 3, r - 1, f"url(#{rim})"),
            rrect(4, 4, w - 8, h - 8, r - 3, "url(#well)"),
            rrect(4, 4, w - 8, h - 8, r - 3, "#000", 'filter="url(#mottle)" opacity="0.4"'),
            rrect(4, 4, w - 8, 5, r - 3, "#000", 'fill-opacity="0.45"')]
    if st == "h":
        out.append(rrect(4, 4, w - 8, h - 8, r - 3, "url(#glow)", 'opacity="0.35"'))
    if st == "s":
        out.append(rrect(4, 4, w - 8, h - 8, r - 3, "url(#glow)", 'opacity="0.5"'))
        out.append(rrect(6, 6, w - 12, h - 12, r - 4, "none", f'stroke="{GOLD_LIGHT}" stroke-width="1.5" stroke-opacity="0.8"'))
    if w >= 90 and h >= 80:
        for x, y in ((8, 8), (w - 8, 8), (8, h - 8), (w - 8, h - 8)):
            out.append(rivet(x, y, 2.4))
    return "\n".join(out)


def silhouette(ctx):
    """The empty-slot sign of an equipment slot: the kind's outline, faint."""
    return icon(ctx.params["icon"], ctx.w / 2, ctx.h / 2, ctx.w * 0.78, filt="flatten", shadow=False)


def overlay(ctx):
    w, h = ctx.w, ctx.h
    if ctx.params.get("at") == "corner":
        # A slot's mark: a light dim and a small sign in the top-left
        # corner on a dark disc, so the item under it stays in sight.
        size = min(w, h) * 0.28
        c = size / 2 + 2
        return (rrect(0, 0, w, h, min(10, w / 8), "#0b0604", 'fill-opacity="0.22"')
                + f'<circle cx="{c}" cy="{c}" r="{size / 2 + 1}" fill="#0b0604" fill-opacity="0.85"/>'
                + icon(ctx.params["icon"], c, c, size, fill="#c0392b", outline_width=3, shadow=False))
    size = min(w, h) * (0.7 if min(w, h) > 100 else 0.6)
    return (rrect(0, 0, w, h, min(10, w / 8), "#0b0604", 'fill-opacity="0.62"')
            + icon(ctx.params["icon"], w / 2, h / 2, size, fill="#c0392b", outline_width=4))


def tab(ctx):
    """An item tab: its icon and the tab's word, rising from the panel."""
    w, h, st = ctx.w, ctx.h, ctx.state
    top, bottom, rim = TONES["wood"][st]
    if st == "":
        top, bottom = "#5e3a20", "#3a2313"
    out = []
    r = 10
    path = (f"M0.5 {h} L0.5 {r} Q0.5 0.5 {r} 0.5 L{w - r} 0.5 Q{w - 0.5} 0.5 {w - 0.5} {r} L{w - 0.5} {h} Z")
    inner = (f"M3 {h} L3 {r} Q3 3 {r} 3 L{w - r} 3 Q{w - 3} 3 {w - 3} {r} L{w - 3} {h} Z")
    gid, cid = uid("tb"), uid("tc")
    out.append(f'<defs><linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
               f'<stop offset="1" stop-color="{bottom}"/></linearGradient><clipPath id="{cid}"><path d="{inner}"/></clipPath></defs>')
    out.append(f'<path d="{path}" fill="{INK}"/>')
    out.append(f'<path d="M1.5 {h} L1.5 {r} Q1.5 1.5 {r} 1.5 L{w - r} 1.5 Q{w - 1.5} 1.5 {w - 1.5} {r} L{w - 1.5} {h} Z" fill="url(#{rim})"/>')
    out.append(f'<path d="{inner}" fill="url(#{gid})"/>')
    out.append(f'<g clip-path="url(#{cid})">{rrect(0, 0, w, h, 0, "#000", filter="url(#grain)", opacity="0.8")}'
               f'{rrect(0, 0, w, h * 0.4, 0, "#fff", fill_opacity="0.12")}</g>')
    if st == "s":
        out.append(rrect(3, h - 4, w - 6, 4, 0, "url(#leather)"))
    face = button_font(ctx.lang)
    word = ctx.text
    fill = TEXT_LIGHT if st != "" else "#e0c890"
    if st == "s":
        fill = "#fff3c4"
    if ctx.params.get("shape") == "tall":      # shop: icon above, word below
        isize = min(w * 0.62, h * 0.52)
        out.append(icon(ctx.params["icon"], w / 2, 6 + isize / 2, isize, outline_width=6))
        size, _ = fitted(word, face, 15, w - 8)
        out.append(text(w / 2, h - 9, word, face, 15, fill=fill, max_width=w - 8))
    else:                                     # inventory: icon left, word right
        isize = h * 0.62
        out.append(icon(ctx.params["icon"], 8 + isize / 2, h / 2 + 1, isize, outline_width=6))
        avail = w - isize - 18
        size, _ = fitted(word, face, 21, avail)
        out.append(text(12 + isize + avail / 2, h / 2 + size * 0.36 + 1, word, face, 21, fill=fill, max_width=avail))
    return "\n".join(out)


# ---------------------------------------------------------------- medals and signs

def medal(ctx):
    """A popup picture: an emblem on a round gold-rimmed medal, with the
    language's word on a ribbon when the row names a text."""
    w, h = ctx.w, ctx.h
    cx, cy, r = w / 2, h / 2 - (8 if ctx.text else 0), min(w, h) / 2 - 12
    out = [f'<circle cx="{cx}" cy="{cy + 4}" r="{r + 4}" fill="#000" fill-opacity="0.45" filter="url(#blur3)"/>',
           f'<circle cx="{cx}" cy="{cy}" r="{r + 3}" fill="{INK}"/>',
           f'<circle cx="{cx}" cy="{cy}" r="{r + 1.5}" fill="url(#gold)"/>',
           f'<circle cx="{cx}" cy="{cy}" r="{r - 6}" fill="url(#leather)"/>',
           f'<circle cx="{cx}" cy="{cy}" r="{r - 6}" fill="url(#glow)" opacity="0.35"/>']
    for i in range(12):
        a = math.pi * 2 * i / 12
        out.append(f'<circle cx="{cx + (r - 2) * math.cos(a):.1f}" cy="{cy + (r - 2) * math.sin(a):.1f}" r="1.8" fill="{INK}" fill-opacity="0.5"/>')
    out.append(icon(ctx.params["icon"], cx, cy, r * 1.25, outline_width=4))
    if ctx.text:
        face = button_font(ctx.lang)
        bw, by = w - 4, h - 40
        out.append(ribbon(2, by, bw, 30))
        size, _ = fitted(ctx.text, face, 18, bw - 34)
        out.append(text(w / 2, by + 15 + size * 0.35, ctx.text, face, 18, max_width=bw - 34))
    return "\n".join(out)


def ribbon(x, y, w, h, fill="#8e2a1e"):
    t = h * 0.5
    return (f'<path d="M{x} {y + 4} L{x + 14} {y + 4} L{x + 14} {y + h + 4} L{x} {y + h + 4} L{x + 6} {y + t + 4} Z" fill="#5a160c" stroke="{INK}" stroke-width="1.2"/>'
            f'<path d="M{x + w} {y + 4} L{x + w - 14} {y + 4} L{x + w - 14} {y + h + 4} L{x + w} {y + h + 4} L{x + w - 6} {y + t + 4} Z" fill="#5a160c" stroke="{INK}" stroke-width="1.2"/>'
            f'<rect x="{x + 8}" y="{y}" width="{w - 16}" height="{h}" rx="3" fill="{fill}" stroke="{INK}" stroke-width="1.5"/>'
            f'<rect x="{x + 10}" y="{y + 2.5}" width="{w - 20}" height="{h - 5}" rx="2" fill="none" stroke="url(#gold)" stroke-width="1.5"/>')


def tile_sign(ctx):
    """A tappable tile sign: a round plaque with an emblem and a word."""
    w, h, st = ctx.w, ctx.h, ctx.state
    green = ctx.params.get("tone") == "green"
    base = ("#2f5a22", "#16300f") if green else ("#5a3a22", "#2a170b")
    if st == "h":
        base = ("#4f8a3c", "#23461a") if green else ("#8a5a30", "#4a2a14")
    gid = uid("ts")
    out = [f'<defs><radialGradient id="{gid}" cx="0.5" cy="0.35" r="0.7"><stop offset="0" stop-color="{base[0]}"/>'
           f'<stop offset="1" stop-color="{base[1]}"/></radialGradient></defs>']
    if st == "h":
        out.append(f'<circle cx="{w / 2}" cy="{h / 2}" r="{w / 2 - 1}" fill="url(#glow)"/>')
    out.append(f'<circle cx="{w / 2}" cy="{h / 2}" r="{w / 2 - 4}" fill="{INK}" fill-opacity="0.9"/>')
    out.append(f'<circle cx="{w / 2}" cy="{h / 2}" r="{w / 2 - 5.5}" fill="url(#{"goldbright" if st == "h" else "gold"})"/>')
    out.append(f'<circle cx="{w / 2}" cy="{h / 2}" r="{w / 2 - 8.5}" fill="url(#{gid})"/>')
    out.append(icon(ctx.params["icon"], w / 2, h * 0.4, w * 0.4, outline_width=6))
    face = button_font(ctx.lang)
    size, _ = fitted(ctx.text, face, 13, w - 12, min_size=6.5)
    by = h * 0.64
    out.append(f'<path d="M2 {by} L{w - 2} {by} L{w - 6} {by + 8} L{w - 2} {by + 16} L2 {by + 16} L6 {by + 8} Z" '
               f'fill="{"#2f5a22" if green else "#7a2118"}" stroke="{INK}" stroke-width="1.2"/>')
    out.append(text(w / 2, by + 8 + size * 0.36, ctx.text, face, 13, outline_width=1.6, shadow=False,
                    max_width=w - 12, min_size=6.5))
    return "\n".join(out)


def tile_mark(ctx):
    """A board tile marker: a soft ring on the tile with an emblem."""
    w, h = ctx.w, ctx.h
    colour = {"jump": "#f2c230", "check": "#6fd05a", "swirl": "#9b6be0", "speech": "#ecdcb4"}[ctx.params["icon"]]
    gid = uid("tm")
    return (f'<defs><radialGradient id="{gid}" cx="0.5" cy="0.5" r="0.5"><stop offset="0.55" stop-color="{colour}" stop-opacity="0"/>'
            f'<stop offset="0.85" stop-color="{colour}" stop-opacity="0.55"/><stop offset="1" stop-color="{colour}" stop-opacity="0"/></radialGradient></defs>'
            f'<rect x="0" y="0" width="{w}" height="{h}" fill="url(#{gid})"/>'
            f'<circle cx="{w / 2}" cy="{h / 2}" r="{w / 2 - 6}" fill="none" stroke="{colour}" stroke-width="2" stroke-opacity="0.8" stroke-dasharray="6 4"/>'
            + icon(ctx.params["icon"], w / 2, h / 2, w * 0.5, outline_width=6))


def stain(ctx):
    rnd = random.Random(5)
    w, h = ctx.w, ctx.h
    out = ['<g filter="url(#blur3)" opacity="0.2"><circle cx="32" cy="34" r="20" fill="#300"/></g>']
    for i in range(14):
        r = rnd.uniform(3, 11) if i else 15
        x = w / 2 + (rnd.uniform(-18, 18) if i else 0)
        y = h / 2 + (rnd.uniform(-18, 18) if i else 0)
        out.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{r:.1f}" fill="#7a0d0a" fill-opacity="0.85"/>')
    for i in range(10):
        a = rnd.uniform(0, math.pi * 2)
        d = rnd.uniform(20, 29)
        out.append(f'<circle cx="{w / 2 + d * math.cos(a):.1f}" cy="{h / 2 + d * math.sin(a):.1f}" r="{rnd.uniform(1, 2.6):.1f}" fill="#7a0d0a" fill-opacity="0.8"/>')
    out.append(f'<ellipse cx="{w / 2 - 5}" cy="{h / 2 - 6}" rx="6" ry="3" fill="#fff" fill-opacity="0.18"/>')
    return "\n".join(out)


def hud_strip(ctx):
    """The phone HUD's header and footer strips: wood with a gold edge on the
    board side. The catcher strips (tone clear) are a light veil."""
    w, h = ctx.w, ctx.h
    edge = ctx.params.get("edge", "bottom")
    if ctx.params.get("tone") == "clear":
        return rrect(0, 0, w, h, 0, "#000", 'fill-opacity="0.2"')
    g = uid("hs")
    y0, y1 = (0, 1) if edge == "bottom" else (1, 0)
    out = [f'<defs><linearGradient id="{g}" x1="0" y1="{y0}" x2="0" y2="{y1}"><stop offset="0" stop-color="#2b190d" stop-opacity="0.97"/>'
           f'<stop offset="1" stop-color="#1a0e06" stop-opacity="0.9"/></linearGradient></defs>',
           rrect(0, 0, w, h, 0, f"url(#{g})"),
           rrect(0, 0, w, h, 0, "#000", 'filter="url(#grain)" opacity="0.7"')]
    ey = h - 8 if edge == "bottom" else 3
    out += [rrect(0, ey, w, 5, 0, "url(#gold)"), rrect(0, ey + (5 if edge == "bottom" else -2), w, 2, 0, INK)]
    for x in range(40, int(w), 160):
        out.append(rivet(x, ey + 2.5, 3))
    if ctx.params.get("icon"):
        out.append(icon(ctx.params["icon"], w / 2, h / 2 + 4, h * 0.45, opacity=0.25, shadow=False))
    return "\n".join(out)


def ring(ctx):
    """A gold ring laid over a round medallion; the centre stays clear."""
    w, h = ctx.w, ctx.h
    cx, cy, r = w / 2, h / 2, min(w, h) / 2
    t = max(6, r * 0.11)
    out = [f'<path fill-rule="evenodd" d="M{cx} {cy - r + 0.5} A{r - 0.5} {r - 0.5} 0 1 1 {cx - 0.01} {cy - r + 0.5} Z '
           f'M{cx} {cy - r + t} A{r - t} {r - t} 0 1 0 {cx + 0.01} {cy - r + t} Z" fill="url(#gold)" stroke="{INK}" stroke-width="1.5"/>']
    for i in range(8):
        a = math.pi * 2 * i / 8 + math.pi / 8
        out.append(rivet(cx + (r - t / 2) * math.cos(a), cy + (r - t / 2) * math.sin(a), t * 0.28))
    out.append(f'<circle cx="{cx}" cy="{cy}" r="{r - t}" fill="none" stroke="#000" stroke-opacity="0.5" stroke-width="3"/>')
    return "\n".join(out)


def mission(ctx):
    done = ctx.stem.endswith("_completed")
    w, h = ctx.w, ctx.h
    out = [f'<circle cx="{w / 2}" cy="{h / 2}" r="{w / 2 - 1}" fill="{INK}"/>',
           f'<circle cx="{w / 2}" cy="{h / 2}" r="{w / 2 - 2.5}" fill="url(#{"gold" if done else "iron"})"/>',
           f'<circle cx="{w / 2}" cy="{h / 2}" r="{w / 2 - 6}" fill="url(#leather)"/>']
    out.append(icon(ctx.params["icon"], w / 2, h / 2, w * 0.56, filt=None if done else "desat", outline_width=6))
    if done:
        out.append(icon("check", w * 0.74, h * 0.74, w * 0.42, outline_width=8))
    return "\n".join(out)


def attack(ctx):
    w, h, st = ctx.w, ctx.h, ctx.state
    key = "d" if st == "d" else ""
    top, bottom, rim = TONES["red"][key]
    body = plate(w, h, 14, top, bottom, rim=rim, rivets=True)
    face = button_font(ctx.lang)
    size, _ = fitted(ctx.text.upper(), face, 40, w - 110)
    label = text(w / 2 + 14, h / 2 + size * 0.36, ctx.text.upper(), face, 40, max_width=w - 110,
                 fill=TEXT_LIGHT if st != "d" else "#b0aaa4")
    sw = icon("swords", 40, h / 2, h * 0.72, filt="desat" if st == "d" else None)
    out = body + sw + label
    return f'<g filter="url(#desat)">{out}</g>' if st == "d" else out


def timer(ctx):
    """One of the five turn-timer pips over the attack button's top edge."""
    n = int(ctx.stem.rsplit("_", 1)[1])
    w, h = ctx.w, ctx.h
    rl = 7 if n == 1 else 2
    rr = 7 if n == 5 else 2
    x0, x1 = 1.5, w - 1.5
    d = (f"M{x0 + rl} 1 L{x1 - rr} 1 Q{x1} 1 {x1} {1 + rr} L{x1} {h - 1 - rr} Q{x1} {h - 1} {x1 - rr} {h - 1} "
         f"L{x0 + rl} {h - 1} Q{x0} {h - 1} {x0} {h - 1 - rl} L{x0} {1 + rl} Q{x0} 1 {x0 + rl} 1 Z")
    g = uid("tg")
    return (f'<defs><linearGradient id="{g}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#fff3b0"/>'
            f'<stop offset="0.5" stop-color="#f2b630"/><stop offset="1" stop-color="#b06a10"/></linearGradient></defs>'
            f'<path d="{d}" fill="url(#{g})" stroke="{INK}" stroke-width="1.5"/>'
            f'<rect x="4" y="3" width="{w - 8}" height="3" rx="1.5" fill="#fff" fill-opacity="0.5"/>')


def plate_art(ctx):
    """The plate under the fight's weapon picture and hero medallion."""
    w, h = ctx.w, ctx.h
    out = [framed_panel(w, h, frame=8, interior="url(#leather)", ornaments=False, rivets=False),
           f'<circle cx="{w - 58}" cy="{h / 2}" r="48" fill="url(#well)" stroke="url(#gold)" stroke-width="3"/>',
           rrect(14, h / 2 - 44, 92, 88, 10, "url(#well)", 'stroke="url(#iron)" stroke-width="2.5"')]
    return "\n".join(out)


def gang_plate(ctx):
    """The fight's gang box: a framed leather plate, a gold rule under the
    bonus line at the top, the gang's medallions below it."""
    w, h = ctx.w, ctx.h
    out = [framed_panel(w, h, frame=6, interior="url(#leather)", ornaments=False, rivets=False),
           rrect(14, 31, w - 28, 1.5, 0.75, "url(#gold)", 'opacity="0.8"'),
           rrect(14, 32.5, w - 28, 1, 0.5, INK, 'opacity="0.6"')]
    return "\n".join(out)


def medallion_bg(ctx):
    w, h = ctx.w, ctx.h
    r = w / 2
    return (f'<circle cx="{r}" cy="{r}" r="{r - 0.5}" fill="{INK}"/>'
            f'<circle cx="{r}" cy="{r}" r="{r - 2}" fill="url(#iron)"/>'
            f'<circle cx="{r}" cy="{r}" r="{r - 6}" fill="url(#gold)"/>'
            f'<circle cx="{r}" cy="{r}" r="{r - 8}" fill="url(#well)"/>'
            f'<circle cx="{r}" cy="{r}" r="{r - 8}" fill="#9e2b1e" fill-opacity="0.3"/>')


def hitzone(ctx):
    w, h = ctx.w, ctx.h
    c = w / 2
    out = [f'<circle cx="{c}" cy="{c}" r="{c - 8}" fill="none" stroke="{INK}" stroke-width="7"/>',
           f'<circle cx="{c}" cy="{c}" r="{c - 8}" fill="none" stroke="#ffd54a" stroke-width="3.5"/>',
           f'<circle cx="{c}" cy="{c}" r="5" fill="#ff4a2a" stroke="{INK}" stroke-width="1.5"/>']
    for a in range(4):
        rot = a * 90
        out.append(f'<g transform="rotate({rot} {c} {c})"><path d="M{c - 4} 1 L{c + 4} 1 L{c} 16 Z" fill="#ffd54a" stroke="{INK}" stroke-width="1.5"/></g>')
    return "\n".join(out)


def namebox(ctx):
    """The hero's name plate: a parchment scroll of 257 x 114 within."""
    w, h = ctx.w, ctx.h
    x, y, bw, bh = (w - 257) / 2, (h - 114) / 2, 257, 114
    out = [f'<g filter="url(#softshadow)">',
           f'<path d="M{x} {y + 10} Q{x - 10} {y + bh / 2} {x} {y + bh - 10} L{x + bw} {y + bh - 10} Q{x + bw + 10} {y + bh / 2} {x + bw} {y + 10} Z" fill="url(#parchment)" stroke="{INK}" stroke-width="2"/>',
           '</g>',
           f'<rect x="{x}" y="{y + 10}" width="{bw}" height="{bh - 20}" fill="#000" filter="url(#mottle)" opacity="0.25"/>',
           f'<rect x="{x - 10}" y="{y}" width="16" height="{bh}" rx="8" fill="url(#woodh)" stroke="{INK}" stroke-width="2"/>',
           f'<rect x="{x + bw - 6}" y="{y}" width="16" height="{bh}" rx="8" fill="url(#woodh)" stroke="{INK}" stroke-width="2"/>',
           f'<rect x="{x + 16}" y="{y + 18}" width="{bw - 32}" height="{bh - 36}" rx="4" fill="none" stroke="{GOLD}" stroke-width="1.5" stroke-opacity="0.7"/>']
    for cx in (x - 2, x + bw + 2):
        out.append(f'<circle cx="{cx}" cy="{y}" r="5" fill="url(#gold)" stroke="{INK}" stroke-width="1"/>')
        out.append(f'<circle cx="{cx}" cy="{y + bh}" r="5" fill="url(#gold)" stroke="{INK}" stroke-width="1"/>')
    return "\n".join(out)


def sign(ctx):
    """A hanging wooden sign of the village (inventory, tavern)."""
    w, h, st = ctx.w, ctx.h, ctx.state
    top, bottom, rim = TONES["wood"][st]
    out = []
    if st == "h":
        out.append(f'<g filter="url(#outerglow)">{rrect(8, 20, w - 16, h - 24, 14, "#000", fill_opacity="0.01")}</g>')
    out.append(f'<rect x="{w * 0.2 - 2}" y="0" width="4" height="22" fill="url(#iron)"/>'
               f'<rect x="{w * 0.8 - 2}" y="0" width="4" height="22" fill="url(#iron)"/>')
    out.append(f'<g transform="translate(4 16)">{plate(w - 8, h - 20, 14, top, bottom, rim=rim)}</g>')
    out.append(rivet(w * 0.2, 24, 4))
    out.append(rivet(w * 0.8, 24, 4))
    out.append(icon(ctx.params["icon"], 50, h / 2 + 8, h * 0.56, fill="url(#goldbright)" if st == "h" else "url(#gold)"))
    return "\n".join(out)


def card(ctx):
    """A list card (hero slot, campaign package)."""
    w, h, st = ctx.w, ctx.h, ctx.state
    out = []
    if st == "h":
        out.append(f'<g filter="url(#outerglow)">{rrect(4, 4, w - 8, h - 8, 16, "#000", fill_opacity="0.01")}</g>')
    out.append(framed_panel(w, h, frame=10, interior="url(#leather)"))
    if st == "h":
        out.append(rrect(10, 10, w - 20, h - 20, 6, "url(#glow)", 'opacity="0.25"'))
        out.append(rrect(7, 7, w - 14, h - 14, 8, "none", f'stroke="{GOLD_LIGHT}" stroke-width="2.5"'))
    return "\n".join(out)


def seal(ctx):
    w, h = ctx.w, ctx.h
    iron = ctx.params.get("tone") == "iron"
    r = w / 2
    out = [f'<circle cx="{r}" cy="{r + 1.5}" r="{r - 1}" fill="#000" fill-opacity="0.45"/>',
           f'<circle cx="{r}" cy="{r}" r="{r - 1.5}" fill="{INK}"/>',
           f'<circle cx="{r}" cy="{r}" r="{r - 2.5}" fill="url(#{"iron" if iron else "gold"})"/>',
           f'<circle cx="{r}" cy="{r}" r="{r - 6}" fill="{"#3a3f45" if iron else "#6a2418"}"/>',
           icon(ctx.params["icon"], r, r, w * 0.6, outline_width=6)]
    return "\n".join(out)


def crest(ctx):
    w, h = ctx.w, ctx.h
    d = (f"M{w / 2} 4 C{w * 0.7} 12 {w * 0.85} 12 {w - 6} 12 C{w - 6} {h * 0.6} {w * 0.8} {h * 0.82} {w / 2} {h - 4} "
         f"C{w * 0.2} {h * 0.82} 6 {h * 0.6} 6 12 C{w * 0.15} 12 {w * 0.3} 12 {w / 2} 4 Z")
    return (f'<path d="{d}" fill="url(#gold)" stroke="{INK}" stroke-width="2" filter="url(#shadow)"/>'
            f'<g transform="translate({w / 2} {h / 2}) scale(0.86) translate({-w / 2} {-h / 2})"><path d="{d}" fill="#7a2118"/></g>'
            + icon(ctx.params["icon"], w / 2, h * 0.46, w * 0.66))


LEVEL_EMBLEMS = ["door", "skull", "key", "chest", "eye", "swords", "magic", "stairs"]
LEVEL_COLOURS = ["#3c5a2a", "#4a4a52", "#2f4f6f", "#6a4a1a", "#4f2f5f", "#6a2a1a", "#2a5a5a", "#5a1a2a"]


def level(ctx):
    """The picture of quest slot n: a tinted disc with a faint emblem under
    the slot's number."""
    n = int(ctx.stem.split("_")[1])
    w, h = ctx.w, ctx.h
    g = uid("lv")
    c = LEVEL_COLOURS[n - 1]
    return (f'<defs><radialGradient id="{g}" cx="0.5" cy="0.35" r="0.7"><stop offset="0" stop-color="{c}"/>'
            f'<stop offset="1" stop-color="#0e0804"/></radialGradient></defs>'
            f'<circle cx="{w / 2}" cy="{h / 2}" r="{w / 2 - 1}" fill="url(#{g})"/>'
            f'<circle cx="{w / 2}" cy="{h / 2}" r="{w / 2 - 1}" fill="#000" filter="url(#mottle)" opacity="0.5"/>'
            + icon(LEVEL_EMBLEMS[n - 1], w / 2, h / 2, w * 0.62, opacity=0.35, shadow=False, fill="#e0c890"))


def level_btn(ctx):
    """The quest slot's frame: a round bezel over a stone pedestal."""
    w, h, st = ctx.w, ctx.h, ctx.state
    rim = {"h": "goldbright", "s": "goldbright"}.get(st, "gold")
    cx, cy, r = w / 2, 50, 46
    out = []
    if st in ("h", "s"):
        # A warm halo round the bezel and a faint wash inside it: the quest's
        # picture under the frame stays in sight.
        out.append(f'<circle cx="{cx}" cy="{cy}" r="{r - 1}" fill="none" stroke="#ffd060" stroke-width="8" opacity="{0.45 if st == "h" else 0.8}"/>')
        out.append(f'<circle cx="{cx}" cy="{cy}" r="{r - 8}" fill="#ffe38a" opacity="{0.08 if st == "h" else 0.14}"/>')
    out.append(f'<path d="M{cx - 30} {h - 2} L{cx + 30} {h - 2} L{cx + 20} {cy + 36} L{cx - 20} {cy + 36} Z" fill="url(#iron)" stroke="{INK}" stroke-width="2"/>')
    out.append(f'<path fill-rule="evenodd" d="M{cx} {cy - r} A{r} {r} 0 1 1 {cx - 0.01} {cy - r} Z M{cx} {cy - r + 8} A{r - 8} {r - 8} 0 1 0 {cx + 0.01} {cy - r + 8} Z" fill="url(#{rim})" stroke="{INK}" stroke-width="2"/>')
    for i in range(6):
        a = math.pi * 2 * i / 6 - math.pi / 2
        out.append(rivet(cx + (r - 4) * math.cos(a), cy + (r - 4) * math.sin(a), 2.2))
    if st == "s":
        out.append(f'<circle cx="{cx}" cy="{cy}" r="{r - 9}" fill="none" stroke="#fff3c4" stroke-width="2"/>')
    return "\n".join(out)


def level_path(ctx):
    """A dotted trail behind the eight quest slots (2 rows of 4, 145 across
    and 173 down, slot centres at x 50 + 145 i, y 62 and 235)."""
    xs = [50 + 145 * i for i in range(4)]
    y1, y2 = 62, 235
    d = (f"M{xs[0]} {y1} C{xs[0] + 60} {y1 - 30} {xs[1] - 60} {y1 + 30} {xs[1]} {y1} "
         f"C{xs[1] + 60} {y1 - 30} {xs[2] - 60} {y1 + 30} {xs[2]} {y1} "
         f"C{xs[2] + 60} {y1 - 30} {xs[3] - 60} {y1 + 30} {xs[3]} {y1} "
         f"C{xs[3] + 80} {y1 + 80} {xs[0] - 80} {y2 - 110} {xs[0]} {y2} "
         f"C{xs[0] + 60} {y2 + 30} {xs[1] - 60} {y2 - 30} {xs[1]} {y2} "
         f"C{xs[1] + 60} {y2 + 30} {xs[2] - 60} {y2 - 30} {xs[2]} {y2} "
         f"C{xs[2] + 60} {y2 + 30} {xs[3] - 60} {y2 - 30} {xs[3]} {y2}")
    return (f'<path d="{d}" fill="none" stroke="#000" stroke-opacity="0.5" stroke-width="16" stroke-linecap="round"/>'
            f'<path d="{d}" fill="none" stroke="#8a6a40" stroke-width="10" stroke-linecap="round"/>'
            f'<path d="{d}" fill="none" stroke="{PARCHMENT}" stroke-width="4" stroke-dasharray="2 12" stroke-linecap="round"/>')


def tombstone(ctx):
    w, h = ctx.w, ctx.h
    return f'''<ellipse cx="128" cy="226" rx="110" ry="24" fill="#000" fill-opacity="0.45" filter="url(#blur3)"/>
<path d="M24 232 C50 206 206 206 232 232 Z" fill="#3b2a18" stroke="{INK}" stroke-width="2"/>
<path d="M66 226 L66 86 C66 40 190 40 190 86 L190 226 Z" fill="#7d8087" stroke="{INK}" stroke-width="3"/>
<path d="M66 226 L66 86 C66 40 190 40 190 86 L190 226 Z" fill="#000" filter="url(#stone)" opacity="0.6"/>
<path d="M150 50 C176 58 190 70 190 86 L190 226 L160 226 C168 160 166 90 150 50 Z" fill="#000" fill-opacity="0.25"/>
<path d="M80 222 L80 90 C80 58 176 58 176 90 L176 222" fill="none" stroke="#fff" stroke-opacity="0.15" stroke-width="2"/>
<rect x="120" y="78" width="16" height="74" rx="2" fill="#4a4d53"/><rect x="100" y="98" width="56" height="15" rx="2" fill="#4a4d53"/>
{text(128, 190, "R. I. P.", "serif_bold", 26, fill="#d8dade", outline="#2a2d31", shadow=False)}
<path d="M30 232 C36 218 40 222 44 210 C46 222 52 220 56 214 C58 224 62 226 70 230 Z" fill="#3c5a2a"/>
<path d="M186 230 C194 218 198 222 204 212 C206 222 212 218 216 210 C218 224 224 226 228 232 Z" fill="#3c5a2a"/>'''


def wordmark(ctx):
    """A maker's logo for the credits: an emblem and a name on a plaque."""
    w, h = ctx.w, ctx.h
    out = [framed_panel(w, h, frame=8, interior="url(#leather)", ornaments=w > 300, rivets=False)]
    out.append(icon(ctx.params["icon"], h * 0.5 + 4, h / 2, h * 0.55))
    avail = w - h - 20
    size, _ = fitted(ctx.params["text"], "serif_bold", h * 0.36, avail)
    out.append(text(h + 2 + avail / 2, h / 2 + size * 0.34, ctx.params["text"], "serif_bold", size, max_width=avail,
                    fill="url(#goldbright)"))
    return "\n".join(out)


def logo(ctx):
    """The game's title: gold letters on a dark banner over crossed swords."""
    w, h = ctx.w, ctx.h
    return logo_art(w / 2, h / 2, w)


def logo_art(cx, cy, width):
    s = width / 460.0
    size = 96 * s
    out = [f'<g transform="translate({cx} {cy}) scale({s}) translate(-230 -115)">',
           icon("swords", 230, 108, 210, outline_width=4),
           f'<path d="M20 92 L440 92 L420 120 L440 148 L20 148 L40 120 Z" fill="#5a160c" stroke="{INK}" stroke-width="3" filter="url(#softshadow)"/>',
           f'<path d="M44 100 L416 100 L402 120 L416 140 L44 140 L58 120 Z" fill="none" stroke="url(#gold)" stroke-width="2.5"/>',
           '</g>']
    out.append(text(cx, cy + 22 * s, "CRAGHOLM", "serif_bold", size * 0.7, fill="url(#goldbright)",
                    outline=INK, outline_width=6 * s, max_width=360 * s))
    return "\n".join(out)


def tavern(ctx):
    w, h = ctx.w, ctx.h
    out = [framed_panel(w, h, frame=8, interior="url(#leather)", ornaments=False, rivets=False),
           f'<rect x="8" y="8" width="{w - 16}" height="{h - 16}" fill="#3a2010"/>',
           f'<circle cx="{w * 0.3}" cy="{h * 0.38}" r="70" fill="url(#glow)" opacity="0.45"/>']
    # a hearth with fire, a table with a mug and bread
    out.append(f'<path d="M24 {h - 8} L24 52 L118 52 L118 {h - 8} Z" fill="#5a5550" stroke="{INK}" stroke-width="2"/>')
    out.append(f'<rect x="24" y="52" width="94" height="{h - 60}" fill="#000" filter="url(#stone)" opacity="0.5"/>')
    out.append(f'<path d="M40 {h - 8} L40 96 C40 74 102 74 102 96 L102 {h - 8} Z" fill="#120803"/>')
    out.append(icon("flame", 71, h - 44, 56, fill="#f08a24", shadow=False, outline="#5a1a04", outline_width=4))
    out.append(f'<rect x="130" y="{h - 64}" width="{w - 150}" height="12" rx="3" fill="url(#wood)" stroke="{INK}" stroke-width="2"/>')
    out.append(f'<rect x="150" y="{h - 52}" width="10" height="44" fill="#4a2a14"/><rect x="{w - 40}" y="{h - 52}" width="10" height="44" fill="#4a2a14"/>')
    out.append(icon("mug", 180, h - 92, 54))
    out.append(f'<ellipse cx="{w - 70}" cy="{h - 72}" rx="30" ry="13" fill="#c88a3a" stroke="{INK}" stroke-width="2"/>'
               f'<path d="M{w - 94} {h - 76} Q{w - 70} {h - 84} {w - 46} {h - 76}" fill="none" stroke="#7a4a1a" stroke-width="2"/>')
    out.append(icon("mug", w - 70, 50, 60, outline_width=5))
    out.append(f'<rect x="{w - 70 - 1}" y="8" width="2" height="18" fill="url(#iron)"/>')
    return "\n".join(out)
