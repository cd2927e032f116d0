"""The wolf rider: a goblin with a lance on a grey wolf, the one four-legged enemy."""

import math

from humanoid import Build, goblin_head, weapon
from palette import *  # noqa: F401,F403
from rig import Figure, wave
from svg import circle, ellipse, path, poly, rect

FUR, FUR_DARK = "#8a8178", "#665e57"
RIDER = Build(weapon="spear", headgear="spike", cloth=RUST, s=1.0, head=13)
LEG = 24  # from the wolf's hips to its paws


def wolf_leg(fill):
    sw = RIDER.sw
    return [rect(-4.5, -3, 9, LEG + 1, fill, sw=sw, rx=4.5), ellipse(2.5, LEG, 6.5, 3.6, fill, sw=sw)]


def build():
    sw = RIDER.sw
    f = Figure()
    f.add("root", None, (0, 0), [], 0)
    f.add("body", "root", (0, 0), [
        path("M-30 -6 q-22 -6 -26 -22 q12 6 24 4 z", FUR_DARK, sw=sw),  # tail
        ellipse(0, -8, 32, 15, FUR, sw=sw),
        path("M-14 -20 q14 -8 30 0", "none", stroke=FUR_DARK, sw=3),
        rect(-12, -23, 20, 10, VERMILION, sw=sw, rx=3),  # saddle
    ], 3)
    f.add("head", "body", (26, -14), [
        poly([(-6, -10), (2, -22), (8, -10)], FUR_DARK, sw=sw),  # ear
        path("M-10 6 q-2 -16 12 -18 q10 0 14 6 l14 4 q2 6 -4 8 l-18 2 q-12 4 -18 -2 z", FUR, sw=sw),
        circle(8, -6, 2.6, GOB_EYE, sw=sw * 0.6),
        poly([(18, 6), (20, 10), (22, 6)], BONE, sw=sw * 0.6),
        circle(30, -2, 2.4, INK, stroke=None),
    ], 6)
    for name, x, fill, z in (("legBF", 18, FUR_DARK, 1), ("legBB", -20, FUR_DARK, 1),
                             ("legF", 20, FUR, 4), ("legB", -18, FUR, 4)):
        f.add(name, "root", (x, 0), wolf_leg(fill), z)
    f.add("torso", "body", (-3, -21), [rect(-9, -20, 18, 22, RIDER.cloth, sw=sw, rx=6)], 7)
    f.add("rhead", "torso", (1, -18), goblin_head(RIDER), 8)
    f.add("rleg", "torso", (2, -2), [rect(-3.5, -2, 7, 16, GOB_SKIN, sw=sw, rx=3.5),
                                     ellipse(3, 14, 5, 3, LEATHER_DARK, sw=sw)], 8.5)
    f.add("arm", "torso", (3, -15), [rect(-3.5, -2, 7, 17, GOB_SKIN, sw=sw, rx=3.5),
                                     circle(0, 15, 4.2, GOB_SKIN, sw=sw)], 9.5)
    f.add("lance", "arm", (0, 15), weapon(RIDER), 9)
    return f


def lance(p, phi, up):
    p["arm"] = -phi
    p["lance"] = phi - up


def pose(state, k):
    p = {"shift": {}}
    if state == "walk":
        t = wave(k, 6)
        c, s = math.cos(t), math.sin(t)
        p["legF"], p["legBB"] = -30 * c, -30 * c
        p["legB"], p["legBF"] = 30 * c, 30 * c
        p["root_shift"] = (0, -3 * abs(s))
        p["head"] = 4 * s
        p["body"] = 2 * s
        lance(p, 60, 12 + 3 * s)
    elif state == "idle":
        s = math.sin(wave(k, 4))
        p["head"] = 6 + 3 * s
        p["root_shift"] = (0, -1 * (s + 1))
        lance(p, 40, 70 + 2 * s)
    elif state == "attack":
        lunge = [-4, 10, 6, 0][k]
        p["head"] = [-12, 14, 8, 0][k]
        p["shift"]["head"] = (lunge, 0)
        p["body"] = [-6, 6, 4, 0][k]
        p["legF"], p["legB"] = [-20, 24, 16, 0][k], [10, -10, -6, 0][k]
        lance(p, [40, 80, 74, 55][k], [10, 2, 0, 10][k])
        p["shift"]["arm"] = ([-6, 8, 6, 0][k], 0)
    elif state == "hurt":
        p["body"] = -12 if k == 0 else -6
        p["head"] = -14 if k == 0 else -6
        p["legF"], p["legBF"] = -24, -18
        lance(p, 100, 90)
        p["torso"] = -14
    else:  # die: the wolf goes down on its side, the rider is thrown off behind
        if k == 0:
            return pose("hurt", 0)
        p["legF"], p["legBF"], p["legB"], p["legBB"] = [0, -40, -70, -80][k], [0, -30, -60, -70][k], \
            [0, 20, 40, 50][k], [0, 20, 30, 40][k]
        p["torso"] = [0, -50, -85, -95][k]
        p["shift"]["torso"] = ([0, -16, -34, -40][k], [0, 4, 12, 16][k])
        p["head"] = [0, 10, 30, 36][k]
        lance(p, 140, 120)
        p["fall"] = ([0, -6, -10, -12][k], (0, LEG), [0, 3, 5, 6][k])
    return p
