"""The four archer nests (archer, crossbow, longbow, red) with their idle and shooting frames,
and the build point."""

import math

from palette import *  # noqa: F401,F403
from svg import circle, ellipse, group, line, path, poly, rect

IDLE, SHOOT = 4, 3


def flag(x, y, k, colour):
    wave = math.sin(k * math.pi / 2) * 5
    return [line(x, y, x, y - 34, sw=3),
            path("M%s %s q12 %s 24 0 l0 14 q-12 %s -24 0 z" % (x, y - 34, -wave, wave), colour, sw=2.5)]


def shooter(x, y, k, shooting, weapon):
    """A small bowman on the top, facing the goblins (right). k counts frames of the state."""
    lean = [0, 3, 0, -2][k % 4] if not shooting else [-3, 5, 2][k]
    out = [rect(x - 8, y - 22, 16, 24, BLUE, sw=2.5, rx=6),
           circle(x + lean * 0.3, y - 30, 9, SKIN, sw=2.5),
           path("M%s %s a9 9 0 0 1 18 0 z" % (x - 9 + lean * 0.3, y - 31), BLUE_DARK, sw=2.5)]
    bx = x + 12 + lean
    if weapon == "bow":
        pull = [8, 0, 4][k] if shooting else 6
        out += [path("M%s %s q12 14 0 28" % (bx, y - 34), "none", stroke=INK, sw=6),
                path("M%s %s q12 14 0 28" % (bx, y - 34), "none", stroke=WOOD, sw=3),
                path("M%s %s L%s %s L%s %s" % (bx, y - 34, bx - pull, y - 20, bx, y - 6), "none",
                     stroke=CLOTH_WHITE, sw=1.5)]
    if weapon == "longbow":
        pull = [10, 0, 5][k] if shooting else 8
        out += [path("M%s %s q18 24 0 48" % (bx, y - 46), "none", stroke=INK, sw=6),
                path("M%s %s q18 24 0 48" % (bx, y - 46), "none", stroke=WOOD_DARK, sw=3),
                path("M%s %s L%s %s L%s %s" % (bx, y - 46, bx - pull, y - 22, bx, y + 2), "none",
                     stroke=CLOTH_WHITE, sw=1.5)]
    return out


def flash(x, y, k, colour):
    if k != 1:
        return []
    return [poly([(x, y - 8), (x + 22, y), (x, y + 8), (x + 6, y)], colour, sw=2)]


def archer(k, shooting):
    w, h = 150, 230
    body = [ellipse(75, h - 8, 62, 10, SHADOW, stroke=None, opacity=0.3)]
    for x in (32, 110):
        body.append(rect(x, 110, 10, h - 118, WOOD_DARK, sw=2.5))
    body += [line(40, 130, 112, h - 20, stroke=WOOD_DARK, sw=6), line(110, 130, 38, h - 20, stroke=WOOD_DARK, sw=6),
             line(40, 130, 112, h - 20, stroke=INK, sw=1), line(110, 130, 38, h - 20, stroke=INK, sw=1)]
    body.append(rect(20, 96, 112, 22, WOOD, sw=2.5, rx=4))
    body += shooter(74, 96, k, shooting, "bow")
    body.append(rect(22, 84, 108, 18, WOOD, sw=2.5, rx=3))
    for i in range(5):
        body.append(line(34 + i * 21, 86, 34 + i * 21, 100, stroke=WOOD_DARK, sw=2))
    body.append(poly([(10, 40), (75, 2), (140, 40), (130, 50), (20, 50)], "#d8b45c", sw=2.5))
    body.append(line(30, 40, 120, 40, stroke="#b08e3c", sw=2))
    body += flag(75, 4, k if not shooting else 1, SKY)
    body += flash(118, 82, k if shooting else 0, WHITE)
    return w, h, body


def crossbow(k, shooting):
    w, h = 160, 210
    body = [ellipse(80, h - 8, 66, 10, SHADOW, stroke=None, opacity=0.3)]
    body.append(rect(28, 80, 104, h - 88, WALL, sw=3))
    for r in range(1, 5):
        body.append(line(34, 80 + r * 26, 126, 80 + r * 26, stroke=WALL_DARK, sw=2))
    for i in range(4):
        body.append(rect(24 + i * 30, 62, 20, 20, WALL, sw=3))
    body.append(rect(70, 130, 20, 30, INK, stroke=None, rx=10))
    recoil = [-6, 4, 0][k] if shooting else 0
    bob = [0, 1, 0, -1][k] if not shooting else 0
    body.append(group([rect(-30, -6, 64, 12, WOOD_DARK, sw=2.5, rx=3),
                       path("M24 -30 Q34 0 24 30", "none", stroke=INK, sw=8),
                       path("M24 -30 Q34 0 24 30", "none", stroke=STEEL_DARK, sw=4),
                       path("M24 -30 L%s 0 L24 30" % (4 if (shooting and k == 0) else 14), "none",
                            stroke=CLOTH_WHITE, sw=2),
                       rect(-10, 6, 14, 20, WOOD_DARK, sw=2.5)],
                      "translate(%s,%s)" % (78 + recoil, 50 + bob)))
    if not (shooting and k == 1):
        body.append(rect(70 + recoil, 47 + bob, 36, 6, IRON, sw=2, rx=2))
    body += flag(34, 62, k if not shooting else 2, SKY)
    body += flash(112, 50, k if shooting else 0, WHITE)
    return w, h, body


def longbow(k, shooting):
    w, h = 130, 300
    body = [ellipse(65, h - 8, 50, 9, SHADOW, stroke=None, opacity=0.3)]
    for x in (32, 92):
        body.append(rect(x, 120, 8, h - 128, WOOD_DARK, sw=2.5))
    for y in range(140, h - 20, 40):
        body.append(line(36, y, 96, y + 36, stroke=WOOD_DARK, sw=5))
        body.append(line(96, y, 36, y + 36, stroke=WOOD_DARK, sw=5))
    body.append(rect(18, 110, 96, 18, WOOD, sw=2.5, rx=4))
    body += shooter(62, 110, k, shooting, "longbow")
    body.append(rect(20, 98, 92, 16, WOOD, sw=2.5, rx=3))
    body.append(poly([(12, 56), (66, 18), (120, 56), (112, 62), (20, 62)], "#3f8f6a", sw=2.5))
    body += flag(66, 20, k if not shooting else 3, GOLD)
    body += flash(100, 86, k if shooting else 0, WHITE)
    return w, h, body


def red(k, shooting):
    w, h = 150, 230
    glow = [0.45, 0.6, 0.75, 0.6][k] if not shooting else [0.9, 1.0, 0.5][k]
    body = [ellipse(75, h - 8, 60, 10, SHADOW, stroke=None, opacity=0.3)]
    body.append(poly([(30, h - 10), (40, 90), (110, 90), (120, h - 10)], "#8a8290", sw=3))
    for r in range(1, 5):
        y = 90 + r * 26
        body.append(line(36, y, 114, y, stroke="#6c6572", sw=2))
    body.append(rect(66, 140, 18, 28, INK, stroke=None, rx=9))
    body.append(path("M26 90 H124 L112 60 H38 z", "#6c6572", sw=3))
    body.append(path("M50 62 Q75 -4 100 62 z", FIRE_OUT, sw=3))
    body.append(path("M60 62 Q75 14 90 62 z", FIRE, sw=2, opacity=glow))
    body.append(path("M68 62 Q75 34 82 62 z", FIRE_CORE, stroke=None, opacity=glow))
    for x in (32, 118):
        body.append(poly([(x - 8, 92), (x, 60), (x + 8, 92)], IRON_DARK, sw=2.5))
    if shooting and k == 1:
        body += [circle(75, 40, 24, FIRE, stroke=None, opacity=0.4), circle(75, 40, 12, FIRE_CORE, stroke=None,
                                                                           opacity=0.8)]
    return w, h, body


def headroom(draw, top=40):
    """Room above a tower for its flag."""
    def padded(k, shooting):
        w, h, body = draw(k, shooting)
        return w, h + top, [group(body, "translate(0,%d)" % top)]
    return padded


KINDS = {"TowerArcher": headroom(archer), "TowerCrossbow": headroom(crossbow, 10),
         "TowerLongbow": headroom(longbow, 30), "TowerRed": headroom(red, 10)}


def build_point():
    w, h = 130, 80
    body = [ellipse(65, 44, 58, 28, SHADOW, stroke=None, opacity=0.3),
            ellipse(65, 40, 56, 26, STONE, sw=3), ellipse(65, 36, 44, 18, "#c4bfb3", sw=2.5)]
    for a in range(0, 360, 45):
        x = 65 + 50 * math.cos(math.radians(a))
        y = 40 + 22 * math.sin(math.radians(a))
        body.append(line(x, y, 65 + 56 * math.cos(math.radians(a)), 40 + 26 * math.sin(math.radians(a)),
                         stroke=STONE_DARK, sw=2))
    body += [path("M53 36 H77 M65 27 V45", "none", stroke=INK, sw=9),
             path("M53 36 H77 M65 27 V45", "none", stroke=GOLD, sw=5)]
    return w, h, body
