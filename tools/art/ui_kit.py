"""Tiny SVG writer and the shared shapes of the UI art (panels, buttons, bars).

Everything is flat fills with one dark outline colour; depth comes from a darker
"lip" under each face and a lighter band on top, never from gradients, so the
pieces read the same on every screen and stay small as sources.
"""

import os

# Palette: warm wood, parchment, stone and gold, plus a few signal colours that
# always travel with a shape (check, cross, padlock...) so hue is never the only cue.
OUT = "#2a1a10"
WOOD, WOOD_L, WOOD_D = "#9a6234", "#c08850", "#6b4023"
PARCH, PARCH_D, PARCH_DD = "#f3e3bc", "#dcc48e", "#b89b62"
STONE, STONE_L, STONE_D = "#9a958c", "#c4bfb4", "#66625b"
GOLD, GOLD_L, GOLD_D = "#e9b73c", "#fbe08a", "#a97a1d"
RED, RED_L, RED_D = "#c8432f", "#e8735a", "#8e2a1c"
GREEN, GREEN_L, GREEN_D = "#5a9e3e", "#86c460", "#386b25"
BLUE, BLUE_L, BLUE_D = "#3f86c8", "#7cc0ec", "#265a8c"
PURPLE, PURPLE_L, PURPLE_D = "#7b58a8", "#a98ad0", "#4f3474"
FIRE, FIRE_L = "#f08a24", "#ffd24a"
SKY, SKY_L = "#8fc6e8", "#d4ecf4"
GRASS, GRASS_L, GRASS_D = "#7fae4a", "#a3cc62", "#5b8a34"
WHITE, DARK = "#fffaf0", "#3b2a1e"
IRON, IRON_L, IRON_D = "#6f7780", "#a3abb3", "#474d54"


def f(v):
    """Numbers as short as they can be written."""
    if isinstance(v, float):
        s = "%.2f" % v
        s = s.rstrip("0").rstrip(".")
        return "0" if s in ("-0", "") else s
    return str(v)


def attrs(fill=None, stroke=OUT, sw=4, extra=""):
    a = ' fill="%s"' % (fill if fill else "none")
    if stroke and sw:
        a += ' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (stroke, f(sw))
    return a + ((" " + extra) if extra else "")


class Svg:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.parts = []

    def add(self, s):
        self.parts.append(s)
        return self

    def rect(self, x, y, w, h, fill, rx=0, stroke=OUT, sw=4, extra=""):
        r = ' rx="%s"' % f(rx) if rx else ""
        return self.add('<rect x="%s" y="%s" width="%s" height="%s"%s%s/>'
                        % (f(x), f(y), f(w), f(h), r, attrs(fill, stroke, sw, extra)))

    def circle(self, cx, cy, r, fill, stroke=OUT, sw=4, extra=""):
        return self.add('<circle cx="%s" cy="%s" r="%s"%s/>' % (f(cx), f(cy), f(r), attrs(fill, stroke, sw, extra)))

    def ellipse(self, cx, cy, rx, ry, fill, stroke=OUT, sw=4, extra=""):
        return self.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s/>'
                        % (f(cx), f(cy), f(rx), f(ry), attrs(fill, stroke, sw, extra)))

    def poly(self, pts, fill, stroke=OUT, sw=4, extra=""):
        p = " ".join("%s,%s" % (f(x), f(y)) for x, y in pts)
        return self.add('<polygon points="%s"%s/>' % (p, attrs(fill, stroke, sw, extra)))

    def line(self, pts, stroke=OUT, sw=4, extra=""):
        p = " ".join("%s,%s" % (f(x), f(y)) for x, y in pts)
        return self.add('<polyline points="%s"%s/>' % (p, attrs(None, stroke, sw, extra)))

    def path(self, d, fill, stroke=OUT, sw=4, extra=""):
        return self.add('<path d="%s"%s/>' % (d, attrs(fill, stroke, sw, extra)))

    def open(self, transform="", opacity=None):
        a = ' transform="%s"' % transform if transform else ""
        if opacity is not None:
            a += ' opacity="%s"' % f(opacity)
        return self.add("<g%s>" % a)

    def close(self):
        return self.add("</g>")

    def text(self):
        body = "\n".join(self.parts)
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n%s\n</svg>\n'
                % (self.w, self.h, self.w, self.h, body))


def write(root, group, name, svg, index):
    """Writes content/art/<group>/<name>.svg and remembers it for the name list."""
    folder = os.path.join(root, group)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name + ".svg"), "w", encoding="utf-8") as out:
        out.write(svg.text())
    index.append((group, name, svg.w, svg.h))


# ---- shared pieces -------------------------------------------------------


def icon(s, draw, cx, cy, size):
    """Draws an icon function (which works in a 100 x 100 box) centred at cx, cy."""
    k = size / 100.0
    s.open("translate(%s %s) scale(%s)" % (f(cx - size / 2.0), f(cy - size / 2.0), f(k)))
    draw(s)
    s.close()


def face_rect(s, x, y, w, h, face, light, dark, rx=18, lip=10, sw=5):
    """A raised plate: dark lip underneath, face, light band along the top."""
    s.rect(x, y + lip, w, h - lip, dark, rx, sw=sw)
    s.rect(x, y, w, h - lip, face, rx, sw=sw)
    band = max(6, (h - lip) * 0.22)
    s.rect(x + rx * 0.6 + 4, y + 7, w - 2 * (rx * 0.6 + 4), band, light, band / 2, stroke=None)


def face_circle(s, cx, cy, r, face, light, dark, lip=8, sw=5):
    s.circle(cx, cy + lip / 2.0, r - lip / 2.0, dark, sw=sw)
    s.circle(cx, cy - lip / 2.0, r - lip / 2.0, face, sw=sw)
    s.ellipse(cx, cy - r * 0.42, r * 0.55, r * 0.2, light, stroke=None)


def rivet(s, x, y, r=7):
    s.circle(x, y, r, GOLD, sw=3)
    s.circle(x - r * 0.3, y - r * 0.3, r * 0.35, GOLD_L, stroke=None)


def wood_frame(s, x, y, w, h, border=28, rx=26, inner=PARCH, inner_dark=PARCH_D):
    """Wooden frame with a parchment face: the common panel of the menu."""
    s.rect(x + 6, y + 10, w - 6, h - 10, "#000000", rx, stroke=None, extra='opacity="0.25"')
    s.rect(x, y, w - 6, h - 10, WOOD, rx, sw=6)
    # grain: a few soft lines along the planks
    for i in range(1, 4):
        yy = y + border * i / 4.0
        s.line([(x + rx, yy), (x + w - 6 - rx, yy)], WOOD_D, 2, 'opacity="0.5"')
        yy = y + h - 10 - border * i / 4.0
        s.line([(x + rx, yy), (x + w - 6 - rx, yy)], WOOD_D, 2, 'opacity="0.5"')
    s.rect(x + border, y + border, w - 6 - 2 * border, h - 10 - 2 * border, inner, rx * 0.45, sw=5)
    s.rect(x + border + 10, y + h - 10 - border - 18, w - 6 - 2 * border - 20, 10, inner_dark, 5, stroke=None)
    for px, py in ((x + border / 2.0, y + border / 2.0), (x + w - 6 - border / 2.0, y + border / 2.0),
                   (x + border / 2.0, y + h - 10 - border / 2.0), (x + w - 6 - border / 2.0, y + h - 10 - border / 2.0)):
        rivet(s, px, py, border * 0.26)


def stone_frame(s, x, y, w, h, rx=20, face=STONE, inner=None):
    """Grey stone plate with block joints, for the battle HUD."""
    s.rect(x + 5, y + 8, w - 5, h - 8, "#000000", rx, stroke=None, extra='opacity="0.25"')
    s.rect(x, y, w - 5, h - 8, face, rx, sw=5)
    rows = max(1, int((h - 8) / 46))
    for r in range(1, rows):
        yy = y + (h - 8) * r / rows
        s.line([(x + 6, yy), (x + w - 11, yy)], STONE_D, 3)
    for r in range(rows):
        y0, y1 = y + (h - 8) * r / rows, y + (h - 8) * (r + 1) / rows
        step = 120
        off = 0 if r % 2 == 0 else step / 2
        xx = x + off + step
        while xx < x + w - 30:
            s.line([(xx, y0 + 3), (xx, y1 - 3)], STONE_D, 3)
            xx += step
    s.rect(x + 10, y + 6, w - 25, 8, STONE_L, 4, stroke=None)
    if inner:
        s.rect(x + 18, y + 18, w - 41, h - 44, inner, rx * 0.5, sw=4)
