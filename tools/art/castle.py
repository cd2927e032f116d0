"""The castle in its three looks, the four nest covers, the archer, the bow, the crosshair and
the reload bar."""

from palette import *  # noqa: F401,F403
from svg import circle, ellipse, group, line, path, poly, rect

W, H = 380, 500  # the canvas of the castle, standing on its middle bottom (trimmed later)
TOP = 70  # room for the roofs and flags


def battlements(x, y, w, n, fill, missing=()):
    out = []
    step = w / (2 * n - 1)
    for i in range(n):
        if i not in missing:
            out.append(rect(x + 2 * i * step, y - 14, step, 16, fill, sw=3))
    return out


def bricks(x, y, w, h, rows):
    out = []
    for r in range(1, rows):
        yy = y + h * r / rows
        out.append(line(x + 6, yy, x + w - 6, yy, stroke=WALL_DARK, sw=2))
        off = 0 if r % 2 else 18
        for bx in range(int(x + 14 + off), int(x + w - 8), 36):
            out.append(line(bx, yy, bx, yy + h / rows - 2, stroke=WALL_DARK, sw=2))
    return out


def tower(x, y, w, h, roof=True, broken=False):
    out = [rect(x, y, w, h, WALL, sw=3)] + bricks(x, y, w, h, 6)
    if roof and not broken:
        out.append(poly([(x - 10, y), (x + w / 2, y - w * 1.1), (x + w + 10, y)], ROOF, sw=3))
        out.append(path("M%s %s L%s %s" % (x + w / 2, y - w * 1.1, x + w / 2, y - w * 1.1 - 30),
                        "none", sw=3))
        out.append(path("M%s %s l26 8 l-26 8 z" % (x + w / 2, y - w * 1.1 - 30), SKY, sw=2.5))
    elif roof:
        out.append(poly([(x - 6, y), (x + w * 0.3, y - w * 0.5), (x + w * 0.45, y - w * 0.2),
                         (x + w * 0.6, y - w * 0.55), (x + w + 6, y)], ROOF_DARK, sw=3))
    else:
        out += battlements(x - 4, y + 2, w + 8, 3, WALL)
    out.append(rect(x + w / 2 - 7, y + h * 0.3, 14, 26, INK, stroke=None, rx=7))
    return out


def castle(stage):
    """stage 0 intact, 1 broken, 2 destroyed"""
    H = 430
    body = [ellipse(W / 2, H - 10, W * 0.48, 14, SHADOW, stroke=None, opacity=0.3)]
    if stage < 2:
        broken = stage == 1
        body += tower(18, 150, 80, H - 160, roof=True, broken=broken)
        body += tower(W - 98, 150, 80, H - 160, roof=True, broken=broken)
        body.append(rect(80, 210, W - 160, H - 220, WALL, sw=3))
        body += bricks(80, 210, W - 160, H - 220, 5)
        body += battlements(76, 212, W - 152, 6, WALL, missing=(1, 4) if broken else ())
        body += tower(140, 90, 100, 130, roof=not broken)
        # the gate, on the side the goblins come from
        body.append(path("M%s %s v-60 a36 36 0 0 1 72 0 v60 z" % (W / 2 - 36, H - 10), WOOD_DARK, sw=3))
        for i in range(1, 4):
            body.append(line(W / 2 - 36 + 18 * i, H - 70, W / 2 - 36 + 18 * i, H - 12, stroke=INK,
                             sw=2))
        body.append(rect(W / 2 - 40, H - 22, 80, 12, STONE_DARK, sw=3))
        if broken:
            body += [path("M120 240 l20 30 l-12 20 l16 30", "none", sw=3),
                     path("M290 200 l-15 25 l10 20 l-14 25", "none", sw=3),
                     path("M60 260 l12 18 l-8 16", "none", sw=3),
                     poly([(96, H - 10), (110, H - 36), (132, H - 28), (146, H - 10)], STONE, sw=3),
                     poly([(250, H - 10), (262, H - 30), (286, H - 24), (296, H - 10)], STONE_DARK, sw=3)]
            for cx, cy, r in ((185, 60, 26), (210, 30, 20), (235, 5, 14)):
                body.append(circle(cx, cy, r, "#6f6a78", stroke=None, opacity=0.55))
        else:
            body.append(rect(W / 2 - 12, 120, 24, 34, INK, stroke=None, rx=12))
    else:
        body += [poly([(20, H - 10), (30, 250), (70, 230), (96, 280), (96, H - 10)], WALL, sw=3),
                 poly([(W - 20, H - 10), (W - 28, 230), (W - 70, 250), (W - 96, 300), (W - 96, H - 10)],
                      WALL, sw=3),
                 poly([(96, H - 10), (110, 320), (150, 300), (190, 330), (240, 290), (284, 320),
                       (284, H - 10)], WALL_DARK, sw=3)]
        body += bricks(26, 280, 64, H - 290, 4) + bricks(W - 92, 300, 64, H - 310, 4)
        for x, y, r in ((60, H - 24, 22), (130, H - 20, 26), (200, H - 26, 30), (270, H - 18, 24),
                        (330, H - 22, 20), (168, H - 50, 18), (240, H - 52, 16)):
            body.append(poly([(x - r, y + r * 0.5), (x - r * 0.7, y - r * 0.6), (x + r * 0.3, y - r * 0.8),
                              (x + r, y), (x + r * 0.6, y + r * 0.5)], STONE if x % 3 else STONE_DARK,
                             sw=3))
        body.append(path("M300 250 L300 150", "none", sw=4))
        body.append(path("M300 152 l30 6 l-8 10 l10 8 l-32 4 z", SKY, sw=2.5))
        for cx, cy, r in ((160, 240, 34), (190, 190, 26), (220, 150, 20), (120, 200, 22)):
            body.append(circle(cx, cy, r, "#5d5866", stroke=None, opacity=0.6))
    return [group(body, "translate(0,%d)" % TOP)]


def nest(k):
    """Planks and rubble where an extra build point will be: gone once it is bought."""
    w, h = 120, 90
    body = [ellipse(w / 2, h - 10, 52, 9, SHADOW, stroke=None, opacity=0.3)]
    rocks = [(30, 70, 18), (84, 72, 20), (58, 62, 16), (100, 60, 12)][k:] + [(20, 56, 12)]
    for x, y, r in rocks:
        body.append(poly([(x - r, y + r * 0.4), (x - r * 0.6, y - r * 0.7), (x + r * 0.4, y - r * 0.8),
                          (x + r, y + r * 0.1), (x + r * 0.5, y + r * 0.5)], STONE, sw=2.5))
    tilt = [-18, 14, -10, 20][k]
    body.append(group([rect(-46, -7, 92, 14, WOOD, sw=2.5, rx=3), rect(-30, -7, 5, 14, WOOD_DARK, stroke=None),
                       rect(18, -7, 5, 14, WOOD_DARK, stroke=None)],
                      "translate(60,50) rotate(%d)" % tilt))
    body.append(group([rect(-40, -6, 80, 12, WOOD, sw=2.5, rx=3)],
                      "translate(60,50) rotate(%d)" % (-tilt * 2)))
    body.append(circle(60, 50, 4, IRON, sw=2))
    return w, h, body


def bow(k):
    """The player's bow, aiming right; it turns about its middle. k: 0 ready, 1..3 a shot."""
    w, h = 110, 110
    pull = [16, 2, -6, 8][k]
    flex = [22, 16, 20, 21][k]
    cx, cy = 50, 55
    body = []
    body.append(path("M%s %s Q%s %s %s %s" % (cx, cy - 44, cx + flex + 24, cy, cx, cy + 44), "none",
                     stroke=INK, sw=9))
    body.append(path("M%s %s Q%s %s %s %s" % (cx, cy - 44, cx + flex + 24, cy, cx, cy + 44), "none",
                     stroke=WOOD, sw=5))
    body.append(path("M%s %s L%s %s L%s %s" % (cx, cy - 44, cx - pull, cy, cx, cy + 44), "none",
                     stroke=CLOTH_WHITE, sw=2))
    if k in (0, 3):
        ax = cx - pull - 4
        body += [rect(ax, cy - 2, 60, 4, WOOD_DARK, sw=1.5, rx=2),
                 poly([(ax + 58, cy - 6), (ax + 72, cy), (ax + 58, cy + 6)], STEEL, sw=2),
                 poly([(ax + 2, cy - 2), (ax - 8, cy - 9), (ax + 12, cy - 2)], GOLD, sw=1.5),
                 poly([(ax + 2, cy + 2), (ax - 8, cy + 9), (ax + 12, cy + 2)], GOLD, sw=1.5)]
    if k == 1:
        body += [line(cx + 30, cy - 10, cx + 50, cy - 16, stroke=CLOTH_WHITE, sw=3),
                 line(cx + 32, cy + 10, cx + 52, cy + 16, stroke=CLOTH_WHITE, sw=3)]
    body.append(circle(cx + flex * 0.5 + 12, cy, 7, SKIN, sw=2.5))
    if k in (0, 3):
        body.append(circle(cx - pull - 2, cy, 6, SKIN, sw=2.5))
    return w, h, body


def crosshair():
    w = h = 90
    c = 45
    body = [circle(c, c, 28, "none", stroke=INK, sw=9), circle(c, c, 28, "none", stroke=WHITE, sw=4)]
    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        body.append(line(c + dx * 16, c + dy * 16, c + dx * 40, c + dy * 40, stroke=INK, sw=9))
        body.append(line(c + dx * 17, c + dy * 17, c + dx * 39, c + dy * 39, stroke=WHITE, sw=4))
    body.append(circle(c, c, 5, VERMILION, sw=2.5))
    return w, h, body


def reload_bar(k, n):
    w, h = 90, 20
    body = [rect(3, 3, w - 6, h - 6, "#3a3644", sw=3, rx=7)]
    fill = (w - 12) * k / (n - 1)
    if fill > 0:
        body.append(rect(6, 6, fill, h - 12, GOLD, stroke=None, rx=4))
    return w, h, body
