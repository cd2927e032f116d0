"""Projectiles, pickups, the flames of the fire wall and of the fire trap, falling stones, and
the troop boost and slow-time marks."""

import math
import random

from palette import *  # noqa: F401,F403
from svg import circle, ellipse, group, line, path, poly, rect

# --- projectiles: they fly along +x (the shooter turns them), the middle is the pivot ----

PROJECTILES = {
    # name: (length, shaft, head, fletching, thickness)
    "ProjectileArrow": (56, WOOD, STEEL, CLOTH_WHITE, 3),
    "ProjectileBolt": (40, WOOD_DARK, IRON, SKY, 5),
    "ProjectileLongArrow": (80, WOOD, STEEL, "#3f8f6a", 3),
    "ProjectileRed": (46, "#7a2418", FIRE, FIRE_OUT, 5),
    "ProjectilePlayer": (66, GOLD, WHITE, SKY, 4),
}
PW, PH = 100, 40


def arrow_shape(length, shaft, head, fletch, t, cx, cy, trail):
    x0 = cx - length / 2
    out = []
    if trail:
        out.append(path("M%s %s h-%s" % (x0 - 2, cy, trail), "none", stroke=WHITE, sw=t + 2))
    out += [rect(x0, cy - t / 2, length, t, shaft, sw=1.8, rx=t / 2),
            poly([(x0 + length - 2, cy - t - 4), (x0 + length + 12, cy), (x0 + length - 2, cy + t + 4)],
                 head, sw=2),
            poly([(x0 + 2, cy - t / 2), (x0 - 8, cy - t - 6), (x0 + 14, cy - t / 2)], fletch, sw=1.8),
            poly([(x0 + 2, cy + t / 2), (x0 - 8, cy + t + 6), (x0 + 14, cy + t / 2)], fletch, sw=1.8)]
    return out


def projectile(name, state, k):
    length, shaft, head, fletch, t = PROJECTILES[name]
    cx, cy = PW / 2, PH / 2
    red = name == "ProjectileRed"
    body = []
    if state == "fly":
        if red:
            body.append(ellipse(cx - length * 0.4, cy, 24 + 6 * k, 7, FIRE, stroke=None, opacity=0.6))
        body += arrow_shape(length, shaft, head, fletch, t, cx, cy, 10 + 8 * k if name == "ProjectilePlayer" else 0)
    else:
        tip = cx + length / 2 + 8
        # hit: the arrow sinks in a little, a burst at the tip, then only the stuck arrow
        stuck = [0, 4, 6][k]
        body += arrow_shape(length, shaft, head, fletch, t, cx + stuck, cy, 0)
        r = [10, 16, 0][k]
        if r:
            pts = []
            for i in range(16):
                a = i * math.pi / 8
                rr = r if i % 2 == 0 else r * 0.45
                pts.append((tip + rr * math.cos(a), cy + rr * math.sin(a)))
            body.append(poly(pts, FIRE if red else WHITE, sw=2, opacity=[1, 0.7, 0][k]))
    return body


# --- pickups --------------------------------------------------------------------------

def coin(k, n):
    w = h = 64
    squeeze = abs(math.cos(math.pi * k / n))
    rx = max(4, 24 * squeeze)
    body = [ellipse(32, 58, 18, 4, SHADOW, stroke=None, opacity=0.3),
            ellipse(32, 30, rx, 24, COIN_DARK, sw=3),
            ellipse(32 - rx * 0.08, 30, rx * 0.8, 19, COIN, stroke=None)]
    if squeeze > 0.5:
        body.append(poly([(32, 18), (32 + 4 * squeeze, 27), (32 + 11 * squeeze, 30), (32 + 4 * squeeze, 33),
                          (32, 42), (32 - 4 * squeeze, 33), (32 - 11 * squeeze, 30), (32 - 4 * squeeze, 27)],
                         "#fff0b0", sw=2))
    if k == 0:
        body.append(sparkle(52, 10, 7))
    return w, h, body


def sparkle(x, y, r):
    return poly([(x, y - r), (x + r * 0.25, y - r * 0.25), (x + r, y), (x + r * 0.25, y + r * 0.25),
                 (x, y + r), (x - r * 0.25, y + r * 0.25), (x - r, y), (x - r * 0.25, y - r * 0.25)],
                WHITE, sw=1.5)


def energy(k, n):
    w, h = 70, 80
    pulse = 1 + 0.12 * math.sin(2 * math.pi * k / n)
    body = [ellipse(35, 74, 18, 4, SHADOW, stroke=None, opacity=0.3),
            circle(35, 36, 30 * pulse, ENERGY, stroke=None, opacity=0.25)]
    s = 22 * pulse
    body += [poly([(35, 36 - s * 1.3), (35 + s * 0.8, 36), (35, 36 + s * 1.3), (35 - s * 0.8, 36)], ENERGY_DARK, sw=3),
             poly([(35, 36 - s * 0.9), (35 + s * 0.45, 36), (35, 36 + s * 0.9), (35 - s * 0.45, 36)], ENERGY,
                  stroke=None),
             poly([(35, 36 - s * 0.5), (35 + s * 0.2, 36 - s * 0.1), (35, 36 + s * 0.2), (35 - s * 0.2, 36 - s * 0.1)],
                  WHITE, stroke=None)]
    body.append(sparkle(35 + 24 * math.cos(k * 1.6), 36 + 24 * math.sin(k * 1.6), 6))
    return w, h, body


# --- flames ---------------------------------------------------------------------------

def tongue(x, y, h, w, lean, fill, core, jagged):
    """One flame standing at (x, y), h tall."""
    if jagged:
        pts = [(x - w, y), (x - w * 0.8, y - h * 0.45), (x - w * 0.35, y - h * 0.35), (x - w * 0.45, y - h * 0.75),
               (x + lean, y - h), (x + w * 0.3, y - h * 0.55), (x + w * 0.75, y - h * 0.7), (x + w, y)]
        out = [poly(pts, fill, sw=2.5)]
        out.append(poly([(x - w * 0.45, y), (x + lean * 0.5, y - h * 0.55), (x + w * 0.45, y)], core, stroke=None))
        return out
    return [path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (x - w, y, x - w * 0.9, y - h * 0.6, x + lean, y - h,
                                                        x + w * 0.9, y - h * 0.6, x + w, y), fill, sw=2.5),
            path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (x - w * 0.5, y, x - w * 0.4, y - h * 0.35,
                                                        x + lean * 0.5, y - h * 0.6, x + w * 0.4,
                                                        y - h * 0.35, x + w * 0.5, y), core, stroke=None)]


def flame_field(w, h, spots, k, state, fire, core, dark, jagged, seed):
    """Flames at spots (x, y, size); burning k 0..3, going out k 0..3 shrinks them to smoke."""
    rnd = random.Random(seed)
    body = []
    scorch = 0.25 if state == "burn" else 0.25 - 0.05 * k
    for x, y, s in spots:
        body.append(ellipse(x, y, s * 0.55, s * 0.12, "#1d1a26", stroke=None, opacity=scorch))
    for x, y, s in spots:
        phase = rnd.random() * 6.28
        if state == "burn":
            hh = s * (1 + 0.18 * math.sin(phase + k * 1.57))
            lean = s * 0.15 * math.sin(phase * 2 + k * 1.57)
            body += tongue(x, y, hh, s * 0.38, lean, fire, core, jagged)
        else:
            shrink = [0.7, 0.4, 0.15, 0][k]
            if shrink:
                body += tongue(x, y, s * shrink, s * 0.38 * (0.5 + shrink / 2), 0, dark if k > 1 else fire,
                               core, jagged)
            for j in range(2):
                body.append(circle(x + (j - 0.5) * s * 0.3, y - s * (0.5 + 0.35 * k) - j * s * 0.2,
                                   s * (0.12 + 0.05 * k), "#6f6a78", stroke=None, opacity=0.5 - 0.1 * k))
    return body


FIRE_WALL = (150, 820)  # a column of fires across all four paths


def fire_wall(k, state):
    w, h = FIRE_WALL
    rnd = random.Random(7)
    spots = []
    for i in range(11):
        y = 140 + i * 64 + rnd.uniform(-6, 6)
        spots.append((75 + (22 if i % 2 else -22) + rnd.uniform(-6, 6), y, 96 + rnd.uniform(-10, 14)))
    return w, h, flame_field(w, h, spots, k, state, FIRE, FIRE_CORE, FIRE_OUT, False, 3)


TRAP = (170, 150)


def trap_flame(k, state):
    w, h = TRAP
    spots = [(40, 132, 70), (85, 138, 90), (130, 132, 70)]
    return w, h, flame_field(w, h, spots, k, state, EVIL_FIRE, EVIL_FIRE_CORE, EVIL_FIRE_DARK, True, 5)


def trap_grate():
    w, h = TRAP
    return w, h, [group(grate_body(), "translate(0,20)")]


def grate_body():
    body = [ellipse(85, 112, 80, 16, SHADOW, stroke=None, opacity=0.35),
            rect(12, 100, 146, 20, IRON_DARK, sw=3, rx=4)]
    for x in range(26, 150, 18):
        body.append(line(x, 102, x, 118, stroke=INK, sw=3))
    for x in (12, 158):
        body.append(poly([(x - 8, 104), (x, 84), (x + 8, 104)], IRON, sw=2.5))
    body.append(circle(85, 110, 9, BONE, sw=2.5))
    body += [circle(82, 109, 2, INK, stroke=None), circle(88, 109, 2, INK, stroke=None)]
    return body


# --- stones ---------------------------------------------------------------------------

def rock(cx, cy, r, angle, fill=STONE):
    pts = []
    for i in range(7):
        a = angle + i * 2 * math.pi / 7
        rr = r * (1 if i % 2 else 0.82)
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return [poly(pts, fill, sw=3),
            path("M%s %s l%s %s" % (cx - r * 0.3, cy - r * 0.2, r * 0.35, r * 0.2), "none", stroke=STONE_DARK, sw=2.5)]


STONE_SIZE = (110, 110)


def stone(state, k):
    w, h = STONE_SIZE
    cx, cy = 55, 55
    if state == "fall":
        body = [line(cx - 6 + d, cy - 30 - 20, cx - 6 + d, cy - 34 - 40, stroke=WHITE, sw=3, opacity=0.6)
                for d in (0, 12)]
        return w, h, body + rock(cx, cy, 30, k * 0.8)
    # landing: dust bursts out, the rock cracks and settles
    body = []
    dust = [(40, 0.7), (52, 0.5), (60, 0.25), (0, 0)][k]
    if dust[0]:
        for dx in (-1, 1):
            body.append(ellipse(cx + dx * dust[0] * 0.6, cy + 22, dust[0] * 0.5, 12, "#c9bfa8", stroke=None,
                                opacity=dust[1]))
    if k < 2:
        body += rock(cx, cy + 4 * k, 30, 0.4)
        body.append(path("M%s %s l6 10 l-6 8 l8 12" % (cx - 2, cy - 28), "none", sw=2.5))
    else:
        body += rock(cx - 12, cy + 14, 17, 0.2) + rock(cx + 14, cy + 16, 15, 1.3, STONE_DARK) + rock(cx, cy + 22, 10, 2)
    return w, h, body


# --- the troop boost and slow time ----------------------------------------------------

def boost(k):
    """Shown above a boosted troop: two rising chevrons."""
    w, h = 60, 70
    lift = [0, -4, -8, -4][k]
    body = [circle(30, 36, 24, BOOST, stroke=None, opacity=0.2 + 0.08 * (k % 2))]
    for i, y in enumerate((42, 26)):
        yy = y + lift
        body.append(poly([(12, yy + 10), (30, yy - 6), (48, yy + 10), (48, yy + 20), (30, yy + 4), (12, yy + 20)],
                         BOOST if i else "#f7f1a0", sw=3))
    body.append(sparkle(48 - 8 * (k % 2), 10 + 4 * k, 6))
    return w, h, body


def slow_time(k, n):
    """The slow-time spell over the field: a pale clock whose hand creeps."""
    w = h = 240
    c = 120
    body = [circle(c, c, 104, SLOW, stroke=None, opacity=0.18),
            circle(c, c, 96, "none", stroke=INK, sw=8), circle(c, c, 96, "none", stroke=SLOW, sw=4)]
    for i in range(12):
        a = i * math.pi / 6
        r1 = 78 if i % 3 else 68
        body.append(line(c + r1 * math.cos(a), c + r1 * math.sin(a), c + 88 * math.cos(a), c + 88 * math.sin(a),
                         stroke=WHITE, sw=5 if i % 3 == 0 else 3))
    a = -math.pi / 2 + 2 * math.pi * k / n / 6
    body += [line(c, c, c + 70 * math.cos(a), c + 70 * math.sin(a), stroke=INK, sw=9),
             line(c, c, c + 70 * math.cos(a), c + 70 * math.sin(a), stroke=WHITE, sw=5),
             line(c, c, c + 44 * math.cos(a + 2), c + 44 * math.sin(a + 2), stroke=INK, sw=9),
             line(c, c, c + 44 * math.cos(a + 2), c + 44 * math.sin(a + 2), stroke=WHITE, sw=5),
             circle(c, c, 9, SLOW, sw=3)]
    return w, h, [group(body, opacity=0.85)]
