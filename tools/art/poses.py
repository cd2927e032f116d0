"""Poses of two-legged figures for every animation state. Arm angles are given as phi, the
swing forward from hanging down (90: straight ahead, 180: overhead); weapons as up, their
angle above straight ahead."""

import math

from rig import wave

# how each weapon is carried while walking: (arm phi, weapon up)
HOLD = {"club": (30, 70), "dagger": (25, 10), "spear": (45, 15), "pike": (50, 20),
        "hammer": (25, 80), "staff": (35, 85), "axe": (22, 40), "log": (25, 75), "fist": (20, 0), "torch": (30, 60), "sword": (35, 60),
        "greatsword": (30, 70), "mace": (30, 70), None: (15, 0)}

ATTACK = {
    "swing": [(165, 150, -8, 0), (115, 40, 6, 2), (65, -35, 14, 3), (40, 5, 6, 1)],
    "thrust": [(40, 10, -6, -7), (78, 4, 12, 9), (72, 2, 10, 6), (50, 10, 4, 0)],
    "stab": [(20, 25, -4, -4), (88, -5, 10, 6), (70, -12, 8, 4), (40, 10, 2, 0)],
    "cast": [(140, 110, -6, 0), (175, 95, -10, 0), (125, 60, 4, 2), (70, 60, 4, 0)],
}


def arms(pose, phi_f, up, phi_b):
    pose["armF"] = -phi_f
    pose["weapon"] = phi_f - up
    pose["armB"] = -phi_b


def base(b):
    return {"torso": b.hunch, "head": -b.hunch * 0.6, "shift": {}}


def idle(b, k, n=4):
    p = base(b)
    s = math.sin(wave(k, n))
    phi, up = HOLD[b.weapon]
    arms(p, phi + 3 * s, up + 2 * s, 20 + 3 * s if b.shield else 8 + 4 * s)
    p["head"] += 2 * s
    p["torso"] += 1.5 * s
    p["root_shift"] = (0, -1.2 * (s + 1) / 2)
    return p


def walk(b, k, n=6):
    p = base(b)
    t = wave(k, n)
    c, s = math.cos(t), math.sin(t)
    p["legF"] = -26 * c
    p["legB"] = 26 * c
    p["shift"]["legF"] = (0, -4 * max(0.0, -s))
    p["shift"]["legB"] = (0, -4 * max(0.0, s))
    phi, up = HOLD[b.weapon]
    arms(p, phi - 10 * c, up, 30 if b.shield else 14 * c + 6)
    p["torso"] += 3 + 1.5 * abs(s)
    p["root_shift"] = (0, -2.5 * abs(s))
    return p


def attack(b, k, style):
    p = base(b)
    phi, up, lean, dx = ATTACK[style][k]
    arms(p, phi, up, 45 if b.shield else 20)
    p["torso"] += lean
    p["head"] -= lean * 0.4
    p["shift"]["armF"] = (dx, 0)
    p["legF"] = -12 - lean * 0.6
    p["legB"] = 12
    p["root_shift"] = (dx * 0.3, 0)
    return p


def hurt(b, k):
    p = base(b)
    lean = -14 if k == 0 else -8
    arms(p, 100 if k == 0 else 70, 100, 80 if k == 0 else 50)
    p["torso"] += lean
    p["head"] -= 12 if k == 0 else 6
    p["legF"], p["legB"] = 8, -10
    p["root_shift"] = (-3 if k == 0 else -1.5, 0)
    return p


def die(b, k):
    """Falls backwards about the feet: standing hurt, tipping, down, still."""
    p = hurt(b, 0) if k == 0 else base(b)
    if k > 0:
        arms(p, [0, 130, 150, 160][k], 120, [0, 110, 140, 150][k])
        p["legF"], p["legB"] = [0, 10, 4, 0][k], [0, -8, -2, 4][k]
        p["head"] = [0, -10, -4, 4][k]
        angle = [0, -38, -80, -90][k]
        feet = (0, b.leg + 2)
        lift = max(b.width * 0.5, b.head * 1.1) + 2  # the widest of body and head rests on the ground
        p["fall"] = (angle, feet, -lift * (-angle / 90.0))
    return p
