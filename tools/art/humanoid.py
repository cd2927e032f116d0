"""Two-legged figures: goblins, troops and two of the bosses, from a few proportions and
a look (head, weapon, shield, clothes)."""

from palette import *  # noqa: F401,F403
from rig import Figure
from svg import circle, ellipse, path, poly, rect, line


class Build:
    def __init__(self, **kw):
        self.s = 1.0  # drawn size against a plain goblin
        self.leg, self.torso, self.width, self.head, self.arm = 22, 24, 24, 15, 19
        self.skin, self.cloth, self.cloth2, self.trim = GOB_SKIN, RAG, LEATHER, LEATHER_DARK
        self.headgear, self.weapon, self.shield = "goblin", "club", None
        self.belly, self.cape, self.hunch = False, None, 0
        self.troop, self.pack, self.limb = False, None, 7.6
        self.__dict__.update(kw)

    @property
    def sw(self):
        return 2.6 / self.s


def leg(b, fill, boot):
    sw = b.sw
    L = b.leg
    return [rect(-4.5, -2, 9, L, fill, sw=sw, rx=4),
            path("M-5 %s q0 -5 5 -5 h3 q6 0 7 6 z" % (L + 2), boot, sw=sw)]


def arm(b, fill, hand):
    sw, t = b.sw, b.limb
    return [rect(-t / 2, -2, t, b.arm + 2, fill, sw=sw, rx=t / 2), circle(0, b.arm, t * 0.6, hand, sw=sw)]


def torso(b):
    sw, T, W = b.sw, b.torso, b.width
    out = []
    if b.cape:
        out.append(path("M%s %s q-10 %s -14 %s h%s z" % (-W * 0.3, -T, T * 0.6, T + 6, W * 0.7),
                        b.cape, sw=sw))
    if b.headgear == "golem":
        out.append(poly([(-W / 2, -T * 0.1), (-W * 0.6, -T * 0.8), (-W * 0.1, -T * 1.1),
                         (W * 0.55, -T * 0.9), (W * 0.5, 2), (-W * 0.3, 4)], STONE, sw=sw))
        out.append(path("M%s %s l%s %s l%s %s" % (-W * 0.2, -T * 0.7, W * 0.25, T * 0.3, -W * 0.1,
                                                  T * 0.3), "none", sw=sw * 0.8))
        out.append(circle(W * 0.1, -T * 0.55, W * 0.09, ENERGY, sw=sw * 0.7))
        return out
    if b.belly:
        out.append(ellipse(2, -T * 0.45, W * 0.62, T * 0.62, b.cloth, sw=sw))
        out.append(ellipse(4, -T * 0.35, W * 0.38, T * 0.38, b.skin if not b.troop else b.cloth2,
                           sw=sw))
    else:
        out.append(rect(-W / 2, -T, W, T + 4, b.cloth, sw=sw, rx=W * 0.35))
    out.append(rect(-W / 2 + 1, -3, W - 2, 6, b.trim, sw=sw, rx=2))  # belt
    if b.troop:
        out.append(rect(-W * 0.18, -T * 0.85, W * 0.36, T * 0.75, b.cloth2, stroke=None))
    return out


def goblin_head(b):
    sw, R = b.sw, b.head
    cy = -R * 0.95
    out = [poly([(-R * 0.5, cy - R * 0.2), (-R * 2.1, cy - R * 0.9), (-R * 0.6, cy + R * 0.45)],
                b.skin, sw=sw),
           ellipse(1, cy, R, R * 0.92, b.skin, sw=sw),
           poly([(R * 0.75, cy - R * 0.15), (R * 1.55, cy + R * 0.3), (R * 0.7, cy + R * 0.35)],
                b.skin, sw=sw)]
    if b.headgear != "hood":
        out.append(path("M%s %s h%s" % (R * 0.2, cy - R * 0.45, R * 0.6), "none", sw=sw * 1.1))
    out += [ellipse(R * 0.48, cy - R * 0.12, R * 0.26, R * 0.22, GOB_EYE, sw=sw * 0.8),
            circle(R * 0.56, cy - R * 0.1, R * 0.1, INK, stroke=None),
            path("M%s %s q%s %s %s 0" % (R * 0.15, cy + R * 0.55, R * 0.3, R * 0.12, R * 0.6),
                 "none", sw=sw * 0.9),
            poly([(R * 0.35, cy + R * 0.55), (R * 0.45, cy + R * 0.78), (R * 0.55, cy + R * 0.57)],
                 BONE, sw=sw * 0.6)]
    g = b.headgear
    if g == "ogre":
        return ogre_head(b)
    if g == "golem":
        return [path("M%s %s l%s %s l%s %s l%s %s l%s %s z" % (
                    -R * 0.9, cy + R * 0.7, -R * 0.15, -R * 1.3, R * 0.9, -R * 0.5, R * 1.1, R * 0.35,
                    -R * 0.1, R * 1.45), STONE, sw=sw),
                path("M%s %s l%s %s" % (-R * 0.5, cy - R * 0.6, R * 0.4, R * 0.5), "none", sw=sw * 0.8),
                poly([(R * 0.2, cy - R * 0.15), (R * 0.85, cy - R * 0.3), (R * 0.8, cy + R * 0.05)],
                     ENERGY, sw=sw * 0.7),
                path("M%s %s h%s" % (R * 0.2, cy + R * 0.45, R * 0.7), "none", sw=sw)]
    if g == "goggles":
        out.append(rect(-R * 0.95, cy - R * 0.45, R * 1.9, R * 0.3, LEATHER_DARK, sw=sw, rx=R * 0.1))
        out.append(circle(R * 0.5, cy - R * 0.2, R * 0.34, "#bfe6f2", sw=sw))
        out.append(circle(R * 0.58, cy - R * 0.18, R * 0.1, INK, stroke=None))
    if g == "hood":
        out.insert(0, path("M%s %s q%s %s %s %s q%s 0 %s %s z" % (
            -R * 1.1, cy + R * 0.8, -R * 0.2, -R * 2.2, R * 1.5, -R * 1.35, R * 0.3, R * 0.35,
            R * 1.7), b.cloth, sw=sw))
        out.append(path("M%s %s q%s %s %s %s q%s %s %s %s l%s %s q%s %s %s %s z" % (
            -R * 1.15, cy + R * 0.85, -R * 0.1, -R * 2.1, R * 1.45, -R * 1.4, R * 0.6, R * 0.3,
            R * 0.55, R * 0.95, -R * 0.55, -R * 0.25, -R * 0.1, -R * 0.55, -R * 1.2, -R * 0.45),
            b.cloth, sw=sw))
    elif g == "spike":
        out.append(path("M%s %s a%s %s 0 0 1 %s 0 z" % (-R * 0.95, cy - R * 0.3, R * 0.98, R * 0.85,
                                                     R * 1.95), IRON, sw=sw))
        out.append(poly([(-R * 0.15, cy - R * 1.05), (0.1 * R, cy - R * 1.9), (R * 0.35, cy - R * 1.05)],
                        IRON_DARK, sw=sw))
    elif g == "horns":
        out.append(path("M%s %s a%s %s 0 0 1 %s 0 z" % (-R * 0.95, cy - R * 0.25, R, R * 0.9, R * 1.95),
                        IRON_DARK, sw=sw))
        for m in (1, -1):
            out.append(path("M%s %s Q%s %s %s %s Q%s %s %s %s z" % (
                m * R * 0.35, cy - R * 0.7, m * R * 1.5, cy - R * 0.8, m * R * 1.25, cy - R * 2.0,
                m * R * 0.95, cy - R * 1.2, m * R * 0.05, cy - R * 1.05), BONE, sw=sw))
    elif g == "feathers":
        for i, (dx, h, c) in enumerate([(-0.6, 1.9, VERMILION), (-0.15, 2.3, GOB_EYE),
                                        (0.3, 1.9, VERMILION)]):
            out.insert(0, path("M%s %s q%s %s %s %s q%s %s %s %s z" % (
                R * dx, cy - R * 0.6, -R * 0.35, -R * h * 0.5, R * 0.05, -R * h, R * 0.35,
                R * h * 0.5, R * 0.2, R * h), c, sw=sw))
        out.append(rect(-R * 0.9, cy - R * 0.85, R * 1.8, R * 0.35, BONE, sw=sw, rx=R * 0.15))
    elif g == "crown":
        out.append(path("M%s %s a%s %s 0 0 1 %s 0 z" % (-R * 0.95, cy - R * 0.2, R, R * 0.9, R * 1.95),
                        IRON_DARK, sw=sw))
        out.append(poly([(-R * 0.8, cy - R * 0.75), (-R * 0.9, cy - R * 1.75), (-R * 0.4, cy - R * 1.2),
                         (0, cy - R * 1.95), (R * 0.4, cy - R * 1.2), (R * 0.9, cy - R * 1.75),
                         (R * 0.8, cy - R * 0.75)], GOLD, sw=sw))
        out.append(circle(0, cy - R * 1.05, R * 0.14, VERMILION, sw=sw * 0.6))
    return out


def ogre_head(b):
    sw, R = b.sw, b.head
    cy = -R * 0.8
    return [ellipse(-R * 0.8, cy, R * 0.35, R * 0.45, b.skin, sw=sw),
            path("M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s z" % (
                -R * 0.9, cy + R * 0.5, -R * 1.0, cy - R * 1.3, R * 0.3, cy - R * 1.1,
                R * 1.3, cy - R * 0.9, R * 1.2, cy + R * 0.3, R * 0.6, cy + R * 1.1,
                -R * 0.9, cy + R * 0.5), b.skin, sw=sw),
            path("M%s %s q%s %s %s %s" % (R * 0.1, cy - R * 0.55, R * 0.5, -R * 0.25, R * 0.9,
                                         R * 0.05), "none", sw=sw * 1.3),
            circle(R * 0.6, cy - R * 0.3, R * 0.13, GOB_EYE, sw=sw * 0.6),
            ellipse(R * 0.95, cy, R * 0.3, R * 0.22, b.skin, sw=sw),
            path("M%s %s q%s %s %s 0" % (R * 0.1, cy + R * 0.55, R * 0.45, R * 0.2, R * 0.9),
                 "none", sw=sw),
            poly([(R * 0.3, cy + R * 0.62), (R * 0.38, cy + R * 0.15), (R * 0.5, cy + R * 0.66)],
                 BONE, sw=sw * 0.7),
            poly([(R * 0.75, cy + R * 0.6), (R * 0.86, cy + R * 0.15), (R * 0.95, cy + R * 0.55)],
                 BONE, sw=sw * 0.7),
            path("M%s %s q%s %s %s %s" % (-R * 0.1, cy - R * 1.1, -R * 0.2, -R * 0.6, R * 0.2,
                                         -R * 0.75), "none", sw=sw * 1.5)]


def pack(b):
    sw = b.sw
    if b.pack == "keg":
        return [rect(-14, -8, 20, 28, WOOD, sw=sw, rx=6), rect(-14, -2, 20, 4, IRON, sw=sw),
                rect(-14, 12, 20, 4, IRON, sw=sw),
                path("M-4 -8 q2 -8 8 -9", "none", sw=sw), circle(4.5, -17, 3, FIRE, sw=sw * 0.6)]
    return []


def troop_head(b):
    sw, R = b.sw, b.head * 0.85
    cy = -R * 1.0
    out = [circle(0, cy, R, SKIN, sw=sw),
           ellipse(R * 0.45, cy, R * 0.13, R * 0.18, INK, stroke=None),
           path("M%s %s q%s %s %s %s" % (R * 0.75, cy - R * 0.05, R * 0.28, R * 0.25, 0, R * 0.35),
                "none", sw=sw * 0.8)]
    g = b.headgear
    if g == "cap":
        out.append(path("M%s %s a%s %s 0 0 1 %s 0 z" % (-R * 1.05, cy - R * 0.15, R * 1.05, R * 1.05,
                                                     R * 2.1), BLUE, sw=sw))
        out.append(rect(-R * 1.15, cy - R * 0.3, R * 2.3, R * 0.32, STEEL, sw=sw, rx=R * 0.15))
    elif g == "kettle":
        out.append(path("M%s %s a%s %s 0 0 1 %s 0 z" % (-R * 0.95, cy - R * 0.2, R * 0.95, R, R * 1.9),
                        STEEL, sw=sw))
        out.append(rect(-R * 1.6, cy - R * 0.35, R * 3.2, R * 0.32, STEEL_DARK, sw=sw, rx=R * 0.16))
    elif g in ("plume", "great"):
        out.append(path("M%s %s a%s %s 0 0 1 %s 0 v%s h%s v%s h%s z" % (
            -R * 1.1, cy + R * 0.2, R * 1.1, R * 1.2, R * 2.2, R * 0.75, -R * 0.7, -R * 0.5,
            -R * 1.5), STEEL, sw=sw))
        out.append(rect(R * 0.2, cy - R * 0.15, R * 0.9, R * 0.22, INK, stroke=None))
        if g == "plume":
            out.insert(0, path("M%s %s q%s %s %s %s q%s %s %s %s z" % (
                -R * 0.2, cy - R * 1.05, -R * 1.2, -R * 0.9, -R * 2.3, R * 0.1, R * 1.0, -R * 0.4,
                R * 2.0, -R * 0.05), SKY, sw=sw))
        else:
            out.append(rect(-R * 0.2, cy - R * 1.55, R * 0.4, R * 0.5, GOLD, sw=sw, rx=R * 0.1))
    return out


def weapon(b):
    sw, k = b.sw, b.weapon
    if k == "club":
        return [path("M-4 -2 L24 -5 Q33 -5 33 1 Q33 6 24 5 L-4 2 z", WOOD, sw=sw),
                circle(27, -3.5, 1.6, BONE, sw=sw * 0.5)]
    if k == "fist":
        return [poly([(-6, -9), (8, -11), (13, -1), (9, 10), (-5, 9), (-9, 0)], STONE_DARK, sw=sw)]
    if k == "log":
        return [path("M-6 -4 L30 -8 Q42 -9 42 0 Q42 9 30 8 L-6 4 z", WOOD_DARK, sw=sw),
                path("M12 -6 l3 -5 l2 5 M26 6 l3 5 l2 -5", "none", sw=sw),
                circle(36, 0, 3, WOOD, sw=sw * 0.6)]
    if k == "torch":
        return [rect(-4, -2, 22, 4, WOOD_DARK, sw=sw, rx=2),
                path("M18 -5 q10 -2 12 5 q-2 7 -12 5 z", FIRE, sw=sw),
                path("M20 -2 q5 0 6 2 q-1 3 -6 2 z", FIRE_CORE, stroke=None)]
    if k == "dagger":
        return [rect(-4, -2.5, 8, 5, LEATHER_DARK, sw=sw, rx=2),
                poly([(4, -3.5), (19, -1), (22, 0), (19, 1), (4, 3.5)], IRON, sw=sw)]
    if k == "spear":
        return [rect(-22, -2, 58, 4, WOOD, sw=sw, rx=2),
                poly([(35, -5), (47, 0), (35, 5), (37, 0)], IRON, sw=sw)]
    if k == "pike":
        return [rect(-28, -2, 74, 4, WOOD, sw=sw, rx=2),
                poly([(45, -4.5), (58, 0), (45, 4.5)], STEEL, sw=sw)]
    if k == "hammer":
        return [rect(-6, -2.5, 36, 5, WOOD_DARK, sw=sw, rx=2),
                rect(24, -11, 14, 22, STONE, sw=sw, rx=3)]
    if k == "staff":
        return [rect(-20, -2, 50, 4, WOOD_DARK, sw=sw, rx=2),
                circle(33, 0, 6.5, BONE, sw=sw),
                circle(35, -1.5, 1.6, INK, stroke=None), circle(35, 2, 1.6, INK, stroke=None)]
    if k == "axe":
        return [rect(-14, -2.5, 56, 5, WOOD_DARK, sw=sw, rx=2),
                path("M34 -2 Q40 -20 52 -22 Q48 0 52 22 Q40 20 34 2 z", IRON, sw=sw),
                path("M34 -2 Q30 -10 24 -11 Q27 0 24 11 Q30 10 34 2 z", IRON_DARK, sw=sw)]
    if k == "sword":
        return [rect(-3, -6, 4, 12, GOLD, sw=sw, rx=1.5),
                poly([(1, -2.5), (27, -2), (31, 0), (27, 2), (1, 2.5)], STEEL, sw=sw)]
    if k == "greatsword":
        return [rect(-8, -2.5, 10, 5, LEATHER, sw=sw, rx=2), rect(1, -8, 4, 16, GOLD, sw=sw, rx=1.5),
                poly([(5, -3.5), (40, -3), (45, 0), (40, 3), (5, 3.5)], STEEL, sw=sw)]
    if k == "mace":
        return [rect(-4, -2.2, 26, 4.4, WOOD_DARK, sw=sw, rx=2),
                circle(26, 0, 7, STEEL_DARK, sw=sw),
                poly([(26, -11), (29, -6), (23, -6)], STEEL, sw=sw * 0.7),
                poly([(37, 0), (32, 3), (32, -3)], STEEL, sw=sw * 0.7),
                poly([(26, 11), (29, 6), (23, 6)], STEEL, sw=sw * 0.7)]
    return []


def shield(b):
    sw, k = b.sw, b.shield
    if k == "round_wood":
        return [circle(0, 0, 11, WOOD, sw=sw), circle(0, 0, 3.5, IRON, sw=sw * 0.8),
                poly([(0, -11), (2, -15), (-2, -15)], IRON, sw=sw * 0.6)]
    if k == "round_blue":
        return [circle(0, 0, 11, BLUE, sw=sw), path("M0 -8 V8 M-8 0 H8", "none", stroke=CLOTH_WHITE,
                                                  sw=3), circle(0, 0, 2.5, STEEL, sw=sw * 0.7)]
    if k == "kite":
        return [path("M-10 -12 H10 V2 Q10 12 0 18 Q-10 12 -10 2 z", CLOTH_WHITE, sw=sw),
                path("M0 -9 V14 M-7 -2 H7", "none", stroke=BLUE, sw=3.5)]
    if k == "tower":
        return [rect(-12, -24, 24, 46, BLUE, sw=sw, rx=4),
                rect(-8, -20, 16, 38, BLUE_DARK, stroke=None, rx=3),
                path("M0 -16 V14 M-7 -4 H7", "none", stroke=GOLD, sw=4),
                circle(0, -4, 3, STEEL, sw=sw * 0.7)]
    return []


def build(b):
    """The figure of a build: parts facing right, root at the hips."""
    f = Figure()
    if b.troop:
        limb, hand, boot = b.cloth, SKIN, LEATHER_DARK
        head = troop_head(b)
        if b.headgear in ("plume", "great") or b.shield == "tower":
            limb, hand, boot = STEEL, STEEL_DARK, STEEL_DARK
    else:
        limb, hand, boot = b.skin, b.skin, LEATHER_DARK
        head = goblin_head(b)
    dark_limb = b.skin if not b.troop else limb
    T = b.torso
    f.add("torso", "root", (0, 0), torso(b), 3)
    f.add("pack", "torso", (-b.width * 0.5, -b.torso * 0.75), pack(b), 2.5)
    f.add("head", "torso", (b.width * 0.05, -T + 2), head, 5)
    f.add("armB", "torso", (-b.width * 0.15, -T + 6), arm(b, dark_limb, hand), 0)
    f.add("armF", "torso", (b.width * 0.12, -T + 6), arm(b, limb, hand), 7)
    f.add("weapon", "armF", (0, b.arm), weapon(b), 6.5)
    f.add("shield", "armB", (0, b.arm), shield(b), 8 if b.shield else 0)
    f.add("legB", "root", (-b.width * 0.18, 0), leg(b, dark_limb if not b.troop else limb, boot), 1)
    f.add("legF", "root", (b.width * 0.18, 0), leg(b, limb, boot), 2)
    f.add("root", None, (0, 0), [], 0)
    return f
