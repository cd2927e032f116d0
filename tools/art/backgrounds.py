"""The three battlefields, 1920 x 1080 at 1x (19.2 x 10.8 units: what the battle camera of
orthographic size 5.4 shows), centred on the world origin. Goblins come in on the right,
the castle stands on the left; the four paths are drawn where PATHS puts them."""

import math
import random

from palette import INK
from svg import circle, ellipse, group, path, poly, rect

W, H = 1920, 1080
PPU = 100

# the four paths of each field in world units, from the spawn on the right (9.8, 0.6) to the
# castle gate on the left; path 3 is the bosses' path
MEADOW_PATHS = [
    [(9.8, 0.6), (7.2, 2.1), (3.5, 3.1), (-0.5, 2.9), (-3.6, 1.9), (-6.0, 0.8)],
    [(9.8, 0.6), (6.6, 1.1), (3.2, 1.4), (0.0, 0.9), (-3.2, 1.0), (-6.0, 0.3)],
    [(9.8, 0.6), (6.6, -0.3), (3.2, -1.1), (0.0, -0.7), (-3.2, -0.9), (-6.0, -0.2)],
    [(9.8, 0.6), (7.2, -1.5), (3.5, -3.1), (-0.5, -3.3), (-3.6, -2.1), (-6.0, -0.7)],
]
CANYON_PATHS = [
    [(9.8, 0.6), (7.8, 1.6), (5.6, 3.0), (2.4, 3.1), (0.6, 2.0), (-2.6, 2.6), (-6.0, 0.8)],
    [(9.8, 0.6), (7.0, 0.9), (4.6, 1.9), (1.6, 0.6), (-1.6, 1.2), (-6.0, 0.3)],
    [(9.8, 0.6), (7.0, 0.1), (4.6, -1.4), (1.6, -0.4), (-1.6, -1.3), (-6.0, -0.2)],
    [(9.8, 0.6), (7.8, -0.6), (5.6, -2.9), (2.4, -3.3), (0.6, -2.2), (-2.6, -2.9), (-6.0, -0.7)],
]
SNOW_PATHS = [
    [(9.8, 0.6), (8.0, 2.6), (5.0, 3.2), (3.0, 2.5), (0.4, 3.2), (-3.0, 2.6), (-6.0, 0.8)],
    [(9.8, 0.6), (6.4, 0.5), (3.6, 1.4), (0.6, 0.9), (-2.6, 0.4), (-6.0, 0.3)],
    [(9.8, 0.6), (6.4, -1.0), (3.6, -0.2), (0.6, -1.6), (-2.6, -0.6), (-6.0, -0.2)],
    [(9.8, 0.6), (8.0, -1.8), (5.0, -3.3), (2.4, -2.0), (-0.4, -3.4), (-3.4, -2.6), (-6.0, -0.7)],
]
HORIZON = 3.9  # world y where the far scenery meets the field


def px(p):
    return (W / 2 + p[0] * PPU, H / 2 - p[1] * PPU)


def smooth(points):
    """A curve through the points (Catmull-Rom as cubic Beziers)."""
    pts = [px(p) for p in points]
    d = "M%.1f %.1f" % pts[0]
    for i in range(len(pts) - 1):
        p0 = pts[max(i - 1, 0)]
        p1, p2 = pts[i], pts[i + 1]
        p3 = pts[min(i + 2, len(pts) - 1)]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += " C%.1f %.1f %.1f %.1f %.1f %.1f" % (c1 + c2 + p2)
    return d


def near_path(x, y, margin, routes):
    for p in routes:
        pts = [px(q) for q in p]
        for a, b in zip(pts, pts[1:]):
            for t in range(11):
                qx = a[0] + (b[0] - a[0]) * t / 10
                qy = a[1] + (b[1] - a[1]) * t / 10
                if (qx - x) ** 2 + (qy - y) ** 2 < margin ** 2:
                    return True
    return x < 430 and y > 300  # the castle's ground


def paths(routes, edge, dirt, rut):
    out = []
    for p in routes:
        d = smooth(p)
        out.append('<path d="%s" fill="none" stroke="%s" stroke-width="86" stroke-linecap="round"/>' % (d, edge))
    for p in routes:
        d = smooth(p)
        out.append('<path d="%s" fill="none" stroke="%s" stroke-width="70" stroke-linecap="round"/>' % (d, dirt))
    for p in routes:
        d = smooth(p)
        out.append('<path d="%s" fill="none" stroke="%s" stroke-width="4" stroke-dasharray="26 18" '
                   'stroke-linecap="round" transform="translate(0,-14)"/>' % (d, rut))
        out.append('<path d="%s" fill="none" stroke="%s" stroke-width="4" stroke-dasharray="18 26" '
                   'stroke-linecap="round" transform="translate(0,14)"/>' % (d, rut))
    return out


def scatter(routes, seed, count, margin, y_min, draw):
    rnd = random.Random(seed)
    spots = []
    tries = 0
    while len(spots) < count and tries < count * 40:
        tries += 1
        x, y = rnd.uniform(20, W - 20), rnd.uniform(y_min, H - 30)
        if near_path(x, y, margin, routes):
            continue
        spots.append((x, y, rnd.random()))
    spots.sort(key=lambda s: s[1])
    return [draw(x, y, r) for x, y, r in spots]


def sky(top, bottom, sid):
    grad = ('<linearGradient id="%s" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
            '<stop offset="1" stop-color="%s"/></linearGradient>' % (sid, top, bottom))
    return grad, rect(0, 0, W, H, "url(#%s)" % sid, stroke=None)


def ground(colour, light):
    y = px((0, HORIZON))[1]
    return [path("M0 %s Q480 %s 960 %s T1920 %s V1080 H0 z" % (y, y - 18, y, y), colour, sw=3),
            path("M0 %s Q480 %s 960 %s T1920 %s V%s Q960 %s 0 %s z" % (y, y - 18, y, y, y + 60, y + 80, y + 60),
                 light, stroke=None, opacity=0.5)]


def mottle(seed, colours, hy):
    """Soft patches that break up the big flat field; drawn under everything else."""
    rnd = random.Random(seed)
    out = []
    for i in range(38):
        x, y = rnd.uniform(0, W), rnd.uniform(hy + 40, H)
        rx = rnd.uniform(60, 180)
        out.append(ellipse(x, y, rx, rx * 0.3, colours[i % len(colours)], stroke=None, opacity=0.35))
    out.append(rect(0, H - 90, W, 90, "#1d1a26", stroke=None, opacity=0.12))
    return out


def boulder(fill, dark):
    def draw(x, y, r):
        s = 18 + r * 26
        return group([ellipse(x, y + 2, s * 1.1, s * 0.3, "#1d1a26", stroke=None, opacity=0.2),
                      path("M%s %s q%s %s %s %s q%s %s %s %s q%s 0 %s %s z" % (
                          x - s, y, 0, -s * 0.9, s * 0.8, -s * 1.0, s * 0.9, -s * 0.1, s * 1.2, s * 0.9,
                          -s * 0.4, -s * 2.0, 0), fill, sw=3),
                      path("M%s %s q%s %s %s %s" % (x - s * 0.2, y - s * 0.8, s * 0.4, s * 0.1, s * 0.5, s * 0.6),
                           "none", stroke=dark, sw=3)])
    return draw


def pond(routes, seed, rx, ry, water, edge):
    """A pond or frozen lake where no path runs."""
    rnd = random.Random(seed)
    for _ in range(400):
        x, y = rnd.uniform(500, W - 200), rnd.uniform(px((0, HORIZON))[1] + 120, H - 140)
        if not any(near_path(x + dx * rx, y + dy * ry, 60, routes) for dx in (-1, 0, 1) for dy in (-1, 0, 1)):
            return [ellipse(x, y, rx + 10, ry + 6, edge, sw=3), ellipse(x, y - 2, rx, ry, water, sw=2.5),
                    path("M%s %s q%s %s %s 0" % (x - rx * 0.5, y - ry * 0.2, rx * 0.3, -ry * 0.3, rx * 0.6),
                         "none", stroke="#ffffff", sw=3)]
    return []


def cloud(x, y, s):
    return group([ellipse(x, y, 60 * s, 22 * s, "#ffffff", sw=2.5), ellipse(x - 34 * s, y + 4, 34 * s, 18 * s, "#ffffff", sw=2.5),
                  ellipse(x + 36 * s, y + 6, 30 * s, 16 * s, "#ffffff", sw=2.5),
                  rect(x - 66 * s, y + 4, 132 * s, 18 * s, "#ffffff", stroke=None)], opacity=0.9)


def hills(colour, base, heights, seed, sw=3):
    rnd = random.Random(seed)
    d = "M0 %s" % base
    x = 0
    while x < W:
        step = rnd.uniform(160, 320)
        h = rnd.uniform(*heights)
        d += " Q%.0f %.0f %.0f %.0f" % (x + step / 2, base - h * 2, x + step, base)
        x += step
    d += " V%s H0 z" % (base + 200)
    return path(d, colour, sw=sw)


# --- meadow ---------------------------------------------------------------------------

def meadow():
    routes = MEADOW_PATHS
    defs, body = sky("#8fd0f0", "#d9f0f6", "meadowsky")
    out = [body, cloud(300, 70, 1.0), cloud(1250, 50, 0.8), cloud(1700, 95, 0.6)]
    hy = px((0, HORIZON))[1]
    out.append(hills("#9cc47a", hy + 6, (40, 70), 11))
    out.append(hills("#86b565", hy + 14, (20, 40), 12))
    out += ground("#8cbc5e", "#a2cc74")
    out += mottle(31, ["#9ccb70", "#7eae55"], hy)

    def tree(x, y, r):
        s = 0.6 + r * 0.5
        return group([rect(x - 6 * s, y - 40 * s, 12 * s, 40 * s, "#7a5230", sw=2.5),
                      circle(x, y - 60 * s, 34 * s, "#4f8f45", sw=2.5), circle(x - 18 * s, y - 48 * s, 22 * s, "#5c9e4f", sw=2.5),
                      circle(x + 16 * s, y - 76 * s, 16 * s, "#6aad5a", stroke=None)])

    def flower(x, y, r):
        c = ["#f0e442", "#fbf7ee", "#cc79a7"][int(r * 3)]
        return group([ellipse(x, y, 14, 4, "#5e9443", stroke=None, opacity=0.6),
                      circle(x - 6, y - 4, 3.5, c, sw=1.5), circle(x + 5, y - 6, 3.5, c, sw=1.5), circle(x, y - 9, 3.5, c, sw=1.5)])

    def tuft(x, y, r):
        return path("M%s %s l-6 -16 l8 10 l2 -18 l5 18 l8 -12 l-4 18 z" % (x - 4, y), "#6a9e49", sw=2)

    out += pond(routes, 41, 90, 30, "#6fb7d6", "#7a9e52")
    out += scatter(routes, 3, 70, 58, hy + 20, tuft)
    out += scatter(routes, 6, 5, 80, hy + 40, boulder("#a7a196", "#7d776d"))
    out += scatter(routes, 4, 40, 56, hy + 20, flower)
    out += paths(routes, "#9b7a4e", "#d9bc86", "#c4a06a")
    out += scatter(routes, 5, 9, 90, hy + 60, tree)
    out += [tree(1500, hy + 10, 0.3), tree(1000, hy + 4, 0.1), tree(620, hy + 12, 0.5)]
    return [group(out)], defs


# --- canyon ---------------------------------------------------------------------------

def canyon():
    routes = CANYON_PATHS
    defs, body = sky("#f2b36b", "#fbe4bf", "canyonsky")
    hy = px((0, HORIZON))[1]
    out = [body, circle(1500, 90, 46, "#fff2c0", stroke=None, opacity=0.9)]

    def mesa(x, w, h, c):
        return poly([(x, hy + 10), (x + 20, hy - h), (x + w - 30, hy - h), (x + w, hy + 10)], c, sw=3)
    out += [mesa(80, 340, 110, "#c8704a"), mesa(560, 200, 70, "#b9603e"), mesa(1100, 420, 130, "#c8704a"),
            mesa(1640, 260, 80, "#b9603e")]
    out += ground("#e2b677", "#edc88e")
    out += mottle(32, ["#edc690", "#d3a265"], hy)

    def cactus(x, y, r):
        s = 0.7 + r * 0.5
        return group([rect(x - 7 * s, y - 60 * s, 14 * s, 60 * s, "#5f9b4e", sw=2.5, rx=7 * s),
                      path("M%s %s h-12 v-16" % (x - 7 * s, y - 30 * s), "none", stroke=INK, sw=14 * s),
                      path("M%s %s h-12 v-16" % (x - 7 * s, y - 30 * s), "none", stroke="#5f9b4e", sw=9 * s),
                      path("M%s %s h10 v-22" % (x + 7 * s, y - 38 * s), "none", stroke=INK, sw=14 * s),
                      path("M%s %s h10 v-22" % (x + 7 * s, y - 38 * s), "none", stroke="#5f9b4e", sw=9 * s)])

    def pebble(x, y, r):
        s = 6 + r * 14
        return poly([(x - s, y), (x - s * 0.6, y - s * 0.7), (x + s * 0.5, y - s * 0.8), (x + s, y)],
                    "#b88b5a" if r > 0.5 else "#a8774a", sw=2.5)

    def crack(x, y, r):
        return path("M%s %s l12 4 l10 -5 l14 6" % (x, y), "none", stroke="#c79a5e", sw=3)
    out += scatter(routes, 13, 40, 56, hy + 20, crack)
    out += scatter(routes, 14, 30, 60, hy + 20, pebble)
    out += scatter(routes, 16, 7, 90, hy + 40, boulder("#c47a4e", "#9a5a36"))
    out += paths(routes, "#8a5a32", "#cf9f66", "#b7854f")
    out += scatter(routes, 15, 8, 90, hy + 60, cactus)
    return [group(out)], defs


# --- snow -----------------------------------------------------------------------------

def snow():
    routes = SNOW_PATHS
    defs, body = sky("#aac4dc", "#e8f0f6", "snowsky")
    hy = px((0, HORIZON))[1]
    out = [body]

    def peak(x, w, h, c):
        return group([poly([(x, hy + 10), (x + w / 2, hy - h), (x + w, hy + 10)], c, sw=3),
                      poly([(x + w / 2 - w * 0.14, hy - h * 0.72), (x + w / 2, hy - h), (x + w / 2 + w * 0.14, hy - h * 0.72),
                            (x + w / 2 + w * 0.05, hy - h * 0.64), (x + w / 2 - w * 0.04, hy - h * 0.76)], "#fbfdff", sw=2.5)])
    out += [peak(-60, 420, 200, "#8ea3bb"), peak(300, 360, 150, "#7d93ad"), peak(760, 480, 230, "#8ea3bb"),
            peak(1250, 380, 170, "#7d93ad"), peak(1560, 460, 210, "#8ea3bb")]
    out += ground("#dfe8f0", "#f2f6fa")
    out += mottle(33, ["#f5f9fc", "#c9d8e6"], hy)

    def pine(x, y, r):
        s = 0.6 + r * 0.5
        return group([rect(x - 5 * s, y - 18 * s, 10 * s, 18 * s, "#6e4928", sw=2.5),
                      poly([(x - 34 * s, y - 16 * s), (x, y - 70 * s), (x + 34 * s, y - 16 * s)], "#3f7a5e", sw=2.5),
                      poly([(x - 26 * s, y - 44 * s), (x, y - 96 * s), (x + 26 * s, y - 44 * s)], "#3f7a5e", sw=2.5),
                      poly([(x - 12 * s, y - 78 * s), (x, y - 96 * s), (x + 12 * s, y - 78 * s)], "#fbfdff", stroke=None)])

    def drift(x, y, r):
        s = 20 + r * 30
        return path("M%s %s q%s %s %s 0 z" % (x - s, y, s, -s * 0.7, s * 2), "#f5f9fc", sw=2.5)

    def ice(x, y, r):
        return ellipse(x, y, 16 + r * 14, 5 + r * 3, "#bcd3e6", sw=2)
    out += scatter(routes, 23, 26, 60, hy + 20, drift)
    out += scatter(routes, 24, 16, 60, hy + 20, ice)
    out += pond(routes, 43, 110, 34, "#cfe6f5", "#a9bfd2")
    out += scatter(routes, 26, 5, 80, hy + 40, boulder("#9ba8b6", "#76838f"))
    out += paths(routes, "#7d8a99", "#b9c3cc", "#9eaab6")
    out += scatter(routes, 25, 10, 90, hy + 60, pine)
    out += [pine(400, hy + 8, 0.2), pine(1180, hy + 6, 0.4), pine(1780, hy + 10, 0.1)]
    return [group(out)], defs


ROUTES = {"FieldMeadow": MEADOW_PATHS, "FieldCanyon": CANYON_PATHS, "FieldSnow": SNOW_PATHS}
FIELDS = {"FieldMeadow": meadow, "FieldCanyon": canyon, "FieldSnow": snow}
