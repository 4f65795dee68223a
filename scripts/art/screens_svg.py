"""Shared SVG pieces of the screen art: palette, gradients, filters, icons,
frames and text. Every template of screens_templates.py builds on these."""

import html
import re
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
ICONS = ROOT / "art" / "icons"
FONTS = ROOT / "resources" / "common" / "Common" / "fonts"

# The palette (art/STYLE.md names every colour).
INK = "#1c0f06"          # outlines and deepest shadow
WOOD_DARK = "#2b190d"
WOOD = "#5a3a22"
WOOD_LIGHT = "#7a4f2c"
LEATHER = "#2a1a10"
LEATHER_LIGHT = "#3d2717"
PARCHMENT = "#ecdcb4"
PARCHMENT_DARK = "#cdb07a"
IRON = "#6c737b"
IRON_LIGHT = "#a2a9b0"
GOLD = "#c9972e"
GOLD_LIGHT = "#f4d27a"
GOLD_DARK = "#7d5410"
EMBER = "#9e2b1e"
TEXT_LIGHT = "#f7e3a1"

# Button body colours by tone and state: (top, bottom, rim gradient id).
TONES = {
    "wood": {"": ("#80502b", "#4a2a14", "gold"), "h": ("#a4693a", "#5e361a", "goldbright"),
             "d": ("#57504b", "#34302d", "iron"), "s": ("#a8452a", "#5a1c10", "goldbright")},
    "green": {"": ("#4f8a3c", "#23461a", "gold"), "h": ("#68a84e", "#2e5a22", "goldbright"),
              "d": ("#55584f", "#33352f", "iron"), "s": ("#a8452a", "#5a1c10", "goldbright")},
    "red": {"": ("#9a3322", "#55140a", "gold"), "h": ("#bb4a30", "#6a1d0f", "goldbright"),
            "d": ("#5a4f4c", "#35302e", "iron"), "s": ("#d05a38", "#6a1d0f", "goldbright")},
}

# Fonts by role, as the game's font table maps them (family names as
# fontconfig knows the files under resources/common/Common/fonts).
FONT_FILES = {
    "serif_bold": ("Linux Libertine O", "bold", "LinLibertine_RB.otf"),
    "serif": ("Linux Libertine O", "normal", "LinLibertine_R.otf"),
    "sans_bold": ("Linux Biolinum O", "bold", "LinBiolinum_RB.otf"),
    "ru_bold": ("PT Sans Narrow", "bold", "ru/PTN77F.ttf"),
    "ru": ("PT Sans Narrow", "normal", "ru/PTN57F.ttf"),
    "pl_bold": ("DejaVu Sans Condensed", "bold", "pl/DejaVuSansCondensed-Bold.ttf"),
    "pl": ("DejaVu Sans", "normal", "pl/DejaVuSans.ttf"),
}


def button_font(lang):
    """The face of the `button` role in a language."""
    return {"ru": "ru_bold", "pl": "pl_bold"}.get(lang, "serif_bold")


_measure_cache = {}


def text_width(text, face, size):
    """Advance width of a text in pixels, measured on the font file itself."""
    from PIL import ImageFont
    font = _measure_cache.get(face)
    if font is None:
        font = ImageFont.truetype(str(FONTS / FONT_FILES[face][2]), 200)
        _measure_cache[face] = font
    return font.getlength(text) * size / 200.0


def fitted(s, face, size, max_width, min_size=7):
    """(size, horizontal squeeze) at which s fits max_width."""
    if not max_width:
        return size, 1.0
    width = text_width(s, face, size)
    if width <= max_width:
        return size, 1.0
    squeeze = max_width / width
    if squeeze < 0.72:
        size = max(min_size, size * squeeze / 0.72)
        squeeze = min(1.0, max_width / text_width(s, face, size))
    return size, squeeze


def text(x, y, s, face, size, fill=TEXT_LIGHT, outline=INK, outline_width=None,
         anchor="middle", shadow=True, max_width=None, min_size=7):
    """A text whose baseline sits at y, outlined for reading on any ground.
    With max_width, a text too wide is first narrowed (down to 72 % of its
    width) and only then set smaller."""
    size, squeeze = fitted(s, face, size, max_width, min_size)
    family, weight, _ = FONT_FILES[face]
    ow = outline_width if outline_width is not None else max(1.5, size / 9)
    esc = html.escape(s)
    # The anchor is placed by measuring: librsvg misplaces text-anchor
    # under a squeezing transform.
    width = text_width(s, face, size)
    x0 = {"start": 0.0, "middle": -width / 2, "end": -width}[anchor]
    common = f'font-family="{family}" font-weight="{weight}" font-size="{size:.2f}"'
    out = [f'<g transform="translate({x:.2f} {y:.2f}) scale({squeeze:.3f} 1)">']
    if shadow:
        out.append(f'<text x="{x0:.2f}" y="{max(1, size / 16):.1f}" {common} fill="#000" '
                   f'fill-opacity="0.55" stroke="#000" stroke-opacity="0.55" '
                   f'stroke-width="{ow:.1f}" stroke-linejoin="round">{esc}</text>')
    out.append(f'<text x="{x0:.2f}" y="0" {common} fill="{fill}" stroke="{outline}" '
               f'stroke-width="{ow:.1f}" stroke-linejoin="round" paint-order="stroke">{esc}</text>')
    out.append("</g>")
    return "\n".join(out)


def defs():
    """Gradients and filters every picture may use."""
    return f'''<defs>
<linearGradient id="gold" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="#fff0b8"/><stop offset="0.35" stop-color="{GOLD_LIGHT}"/>
 <stop offset="0.6" stop-color="{GOLD}"/><stop offset="1" stop-color="{GOLD_DARK}"/></linearGradient>
<linearGradient id="goldbright" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="#fffbe0"/><stop offset="0.4" stop-color="#ffe38a"/>
 <stop offset="0.7" stop-color="#e0aa3a"/><stop offset="1" stop-color="#9a6a18"/></linearGradient>
<linearGradient id="goldh" x1="0" y1="0" x2="1" y2="0">
 <stop offset="0" stop-color="{GOLD_DARK}"/><stop offset="0.5" stop-color="{GOLD_LIGHT}"/>
 <stop offset="1" stop-color="{GOLD_DARK}"/></linearGradient>
<linearGradient id="iron" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="#c3c8cd"/><stop offset="0.45" stop-color="{IRON_LIGHT}"/>
 <stop offset="1" stop-color="#3f444a"/></linearGradient>
<linearGradient id="wood" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="{WOOD_LIGHT}"/><stop offset="0.5" stop-color="{WOOD}"/>
 <stop offset="1" stop-color="#3b2414"/></linearGradient>
<linearGradient id="woodh" x1="0" y1="0" x2="1" y2="0">
 <stop offset="0" stop-color="#3b2414"/><stop offset="0.5" stop-color="{WOOD_LIGHT}"/>
 <stop offset="1" stop-color="#3b2414"/></linearGradient>
<radialGradient id="leather" cx="0.5" cy="0.42" r="0.75">
 <stop offset="0" stop-color="{LEATHER_LIGHT}"/><stop offset="0.7" stop-color="{LEATHER}"/>
 <stop offset="1" stop-color="#150c06"/></radialGradient>
<radialGradient id="parchment" cx="0.5" cy="0.45" r="0.7">
 <stop offset="0" stop-color="#f6ead0"/><stop offset="0.65" stop-color="{PARCHMENT}"/>
 <stop offset="1" stop-color="{PARCHMENT_DARK}"/></radialGradient>
<radialGradient id="well" cx="0.5" cy="0.4" r="0.7">
 <stop offset="0" stop-color="#3a271a"/><stop offset="1" stop-color="#120a05"/></radialGradient>
<radialGradient id="glow" cx="0.5" cy="0.5" r="0.5">
 <stop offset="0" stop-color="#ffe38a" stop-opacity="0.9"/><stop offset="1" stop-color="#ffb030" stop-opacity="0"/></radialGradient>
<radialGradient id="vignette" cx="0.5" cy="0.5" r="0.72">
 <stop offset="0.55" stop-color="#000" stop-opacity="0"/><stop offset="1" stop-color="#000" stop-opacity="0.75"/></radialGradient>
<filter id="grain" x="0" y="0" width="1" height="1">
 <feTurbulence type="fractalNoise" baseFrequency="0.012 0.22" numOctaves="3" seed="7"/>
 <feColorMatrix values="0 0 0 0 0.08  0 0 0 0 0.04  0 0 0 0 0.01  0 0 0 -1.7 1.15"/>
 <feComposite in2="SourceGraphic" operator="in"/></filter>
<filter id="mottle" x="0" y="0" width="1" height="1">
 <feTurbulence type="fractalNoise" baseFrequency="0.035" numOctaves="4" seed="11"/>
 <feColorMatrix values="0 0 0 0 0.25  0 0 0 0 0.15  0 0 0 0 0.05  0 0 0 -1.2 0.75"/>
 <feComposite in2="SourceGraphic" operator="in"/></filter>
<filter id="stone" x="0" y="0" width="1" height="1">
 <feTurbulence type="fractalNoise" baseFrequency="0.02" numOctaves="5" seed="23"/>
 <feColorMatrix values="0 0 0 0 0.6  0 0 0 0 0.6  0 0 0 0 0.65  0 0 0 -1.3 0.85"/>
 <feComposite in2="SourceGraphic" operator="in"/></filter>
<filter id="shadow" x="-30%" y="-30%" width="160%" height="160%">
 <feGaussianBlur in="SourceAlpha" stdDeviation="2"/><feOffset dx="1" dy="2"/>
 <feComponentTransfer><feFuncA type="linear" slope="0.7"/></feComponentTransfer>
 <feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>
<filter id="softshadow" x="-30%" y="-30%" width="160%" height="160%">
 <feGaussianBlur in="SourceAlpha" stdDeviation="6"/><feOffset dx="0" dy="5"/>
 <feComponentTransfer><feFuncA type="linear" slope="0.6"/></feComponentTransfer>
 <feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>
<filter id="outerglow" x="-40%" y="-40%" width="180%" height="180%">
 <feGaussianBlur in="SourceAlpha" stdDeviation="4"/>
 <feColorMatrix values="0 0 0 0 1  0 0 0 0 0.8  0 0 0 0 0.3  0 0 0 1.4 0"/>
 <feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>
<filter id="desat"><feColorMatrix type="saturate" values="0.12"/>
 <feComponentTransfer><feFuncR type="linear" slope="0.7"/><feFuncG type="linear" slope="0.7"/><feFuncB type="linear" slope="0.7"/></feComponentTransfer></filter>
<filter id="bright"><feComponentTransfer><feFuncR type="linear" slope="1.25"/><feFuncG type="linear" slope="1.2"/><feFuncB type="linear" slope="1.1"/></feComponentTransfer></filter>
<filter id="flatten"><feColorMatrix values="0 0 0 0 0.85  0 0 0 0 0.72  0 0 0 0 0.5  0 0 0 0.55 0"/></filter>
<filter id="blur3"><feGaussianBlur stdDeviation="3"/></filter>
</defs>'''


def document(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n{defs()}\n{body}\n</svg>\n')


_uid = [0]


def uid(prefix):
    """An id unique within the document being built."""
    _uid[0] += 1
    return f"{prefix}{_uid[0]}"


_icon_cache = {}


def icon_body(name):
    """The inner drawing of art/icons/<name>.svg (a 100 x 100 view box)."""
    if name not in _icon_cache:
        src = (ICONS / f"{name}.svg").read_text()
        inner = re.sub(r"^.*?<svg[^>]*>", "", src, flags=re.S)
        inner = re.sub(r"</svg>\s*$", "", inner)
        _icon_cache[name] = inner.strip()
    return _icon_cache[name]


def icon(name, cx, cy, size, fill="url(#gold)", outline=INK, shadow=True, filt=None,
         opacity=1.0, outline_width=5):
    """An icon centred at (cx, cy), `size` pixels across. Shapes without a
    colour of their own take `fill`; all get a dark outline."""
    s = size / 100.0
    tx, ty = cx - size / 2, cy - size / 2
    f = f' filter="url(#{filt})"' if filt else ""
    sh = ' filter="url(#shadow)"' if shadow and not filt else ""
    op = f' opacity="{opacity}"' if opacity != 1.0 else ""
    return (f'<g{f}{op}><g{sh} transform="translate({tx:.2f} {ty:.2f}) scale({s:.4f})" '
            f'fill="{fill}" stroke="{outline}" stroke-width="{outline_width}" '
            f'stroke-linejoin="round">{icon_body(name)}</g></g>')


def rrect(x, y, w, h, r, fill, extra="", **attrs):
    """A rounded rectangle; keyword attributes are written with dashes
    (fill_opacity="0.3" becomes fill-opacity="0.3")."""
    more = " ".join(f'{k.replace("_", "-")}="{v}"' for k, v in attrs.items())
    return (f'<rect x="{x:.2f}" y="{y:.2f}" width="{max(w, 0):.2f}" height="{max(h, 0):.2f}" '
            f'rx="{max(r, 0):.2f}" fill="{fill}" {extra} {more}/>')


def plate(w, h, r, top, bottom, rim="gold", grain=True, rivets=False, inset=None):
    """A bevelled plate filling (0, 0, w, h): ink edge, metal rim, a body in a
    vertical gradient with wood grain, a top sheen and an inner shadow."""
    b = inset if inset is not None else (3 if min(w, h) < 60 else 4)
    gid = uid("body")
    out = [f'<defs><linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1">'
           f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/>'
           f'</linearGradient><clipPath id="c{gid}">{rrect(b, b, w - 2 * b, h - 2 * b, r - b, "#000")}'
           f'</clipPath></defs>']
    out.append(rrect(0.5, 0.5, w - 1, h - 1, r, INK))
    out.append(rrect(1.5, 1.5, w - 3, h - 3, r - 1, f"url(#{rim})"))
    out.append(rrect(b, b, w - 2 * b, h - 2 * b, r - b, f"url(#{gid})"))
    if grain:
        out.append(f'<g clip-path="url(#c{gid})">{rrect(b, b, w - 2 * b, h - 2 * b, 0, "#000", filter="url(#grain)", opacity="0.9")}</g>')
    sheen_h = (h - 2 * b) * 0.42
    out.append(f'<g clip-path="url(#c{gid})">'
               f'{rrect(b, b, w - 2 * b, sheen_h, r - b, "#fff", fill_opacity="0.13")}'
               f'{rrect(b, h - b - 3, w - 2 * b, 3, 0, "#000", fill_opacity="0.3")}'
               f'{rrect(b, b, w - 2 * b, 1.2, 0, "#fff", fill_opacity="0.35")}</g>')
    if rivets:
        for x in (b + 7, w - b - 7):
            out.append(rivet(x, h / 2, 3))
    return "\n".join(out)


def rivet(x, y, r):
    return (f'<circle cx="{x:.1f}" cy="{y + 0.6:.1f}" r="{r:.1f}" fill="#000" fill-opacity="0.5"/>'
            f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{r:.1f}" fill="url(#iron)"/>'
            f'<circle cx="{x - r * 0.3:.1f}" cy="{y - r * 0.3:.1f}" r="{r * 0.35:.1f}" fill="#fff" fill-opacity="0.7"/>')


def corner_ornaments(w, h, m, size, fill="url(#gold)"):
    """Gold corner brackets at distance m from the edges."""
    s = size
    path = (f"M0 0 L{s} 0 L{s} {s * 0.22} L{s * 0.28} {s * 0.22} C{s * 0.4} {s * 0.4} "
            f"{s * 0.4} {s * 0.6} {s * 0.22} {s * 0.28} L{s * 0.22} {s} L0 {s} Z")
    out = []
    for sx, sy, tx, ty in ((1, 1, m, m), (-1, 1, w - m, m), (1, -1, m, h - m), (-1, -1, w - m, h - m)):
        out.append(f'<path d="{path}" fill="{fill}" stroke="{INK}" stroke-width="1.2" '
                   f'transform="translate({tx} {ty}) scale({sx} {sy})"/>')
        out.append(f'<circle cx="{tx + sx * s * 0.55:.1f}" cy="{ty + sy * s * 0.55:.1f}" '
                   f'r="{s * 0.09:.1f}" fill="{fill}" stroke="{INK}" stroke-width="1"/>')
    return "\n".join(out)


def framed_panel(w, h, frame=12, interior="url(#leather)", ornaments=True, rivets=True):
    """A wooden frame with gold trim around a leather (or other) interior."""
    out = []
    r = min(18, frame + 4)
    out.append(rrect(0.5, 0.5, w - 1, h - 1, r, INK))
    out.append(rrect(2, 2, w - 4, h - 4, r - 1, "url(#wood)"))
    fc, ic = uid("frame"), uid("in")
    out.append(f'<clipPath id="{fc}">{rrect(2, 2, w - 4, h - 4, r - 1, "#000")}</clipPath>')
    out.append(f'<g clip-path="url(#{fc})">{rrect(2, 2, w - 4, h - 4, 0, "#000", filter="url(#grain)")}</g>')
    out.append(rrect(2.5, 2.5, w - 5, h - 5, r - 1, "none", 'stroke="#fff" stroke-opacity="0.18" stroke-width="1.5"'))
    f = frame
    out.append(rrect(f - 3, f - 3, w - 2 * f + 6, h - 2 * f + 6, 7, "url(#gold)"))
    out.append(rrect(f - 1.5, f - 1.5, w - 2 * f + 3, h - 2 * f + 3, 6, INK))
    out.append(rrect(f, f, w - 2 * f, h - 2 * f, 5, interior))
    out.append(f'<clipPath id="{ic}">{rrect(f, f, w - 2 * f, h - 2 * f, 5, "#000")}</clipPath>')
    out.append(f'<g clip-path="url(#{ic})">{rrect(f, f, w - 2 * f, h - 2 * f, 0, "#000", filter="url(#mottle)", opacity="0.28")}'
               f'{rrect(f, f, w - 2 * f, 6, 0, "#000", fill_opacity="0.35")}</g>')
    if rivets and w >= 200 and h >= 120:
        n = max(2, int(w // 140))
        for i in range(n + 1):
            x = f + (w - 2 * f) * i / n
            if 0 < i < n:
                out.append(rivet(x, f / 2 + 1, 2.6))
                out.append(rivet(x, h - f / 2 - 1, 2.6))
    if ornaments:
        out.append(corner_ornaments(w, h, f - 5, min(40, max(18, min(w, h) * 0.09))))
    return "\n".join(out)
