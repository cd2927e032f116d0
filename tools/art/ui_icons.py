"""Icons of the UI, each drawn in a 100 x 100 box (see ui_kit.icon).

One silhouette per meaning, so two icons never differ only in colour.
"""

from ui_kit import *  # noqa: F401,F403 (palette and Svg helpers)

SW = 5


def heart(s):
    s.path("M50 88 C20 66 8 50 8 33 C8 18 20 9 32 9 C41 9 47 14 50 21 C53 14 59 9 68 9 "
           "C80 9 92 18 92 33 C92 50 80 66 50 88 Z", RED, sw=SW)
    s.ellipse(30, 28, 10, 7, RED_L, stroke=None)


def bolt(s, fill=FIRE_L):
    s.poly([(58, 4), (18, 56), (44, 56), (36, 96), (82, 40), (55, 40), (66, 4)], fill, sw=SW)


def banner(s):
    s.rect(14, 6, 8, 90, WOOD_D, 3, sw=4)
    s.poly([(22, 12), (86, 12), (72, 32), (86, 52), (22, 52)], PURPLE, sw=SW)
    s.circle(18, 7, 6, GOLD, sw=3)


def coin(s, cx=50, cy=50, r=42):
    s.circle(cx, cy, r, GOLD, sw=SW)
    s.circle(cx, cy, r * 0.68, GOLD_L, GOLD_D, 3)
    # a little tower stamped on the coin
    k = r / 42.0
    s.poly([(cx - 12 * k, cy + 14 * k), (cx - 12 * k, cy - 8 * k), (cx - 6 * k, cy - 8 * k), (cx - 6 * k, cy - 3 * k),
            (cx + 0, cy - 3 * k), (cx + 0, cy - 12 * k), (cx + 6 * k, cy - 12 * k), (cx + 6 * k, cy - 3 * k),
            (cx + 12 * k, cy - 3 * k), (cx + 12 * k, cy + 14 * k)], GOLD_D, stroke=None)


def coin_stack(s):
    for i, y in enumerate((78, 66, 54)):
        s.ellipse(40, y, 30, 11, GOLD_D, sw=4)
        s.ellipse(40, y - 5, 30, 11, GOLD, sw=4)
    coin(s, 68, 40, 26)


def hourglass(s):
    s.rect(20, 6, 60, 10, WOOD, 4, sw=4)
    s.rect(20, 84, 60, 10, WOOD, 4, sw=4)
    s.path("M28 16 L72 16 L72 24 C72 38 56 44 56 50 C56 56 72 62 72 76 L72 84 L28 84 L28 76 "
           "C28 62 44 56 44 50 C44 44 28 38 28 24 Z", SKY_L, sw=SW)
    s.poly([(36, 30), (64, 30), (50, 46)], GOLD, stroke=None)
    s.poly([(50, 58), (66, 80), (34, 80)], GOLD, stroke=None)


def padlock(s, body=GOLD, dark=GOLD_D):
    s.path("M30 46 L30 30 C30 14 40 6 50 6 C60 6 70 14 70 30 L70 46", None, sw=14)
    s.path("M30 46 L30 30 C30 14 40 6 50 6 C60 6 70 14 70 30 L70 46", None, IRON_L, 6)
    s.rect(16, 42, 68, 52, body, 10, sw=SW)
    s.circle(50, 62, 8, OUT, stroke=None)
    s.poly([(46, 64), (54, 64), (57, 82), (43, 82)], OUT, stroke=None)
    s.rect(22, 48, 56, 6, dark, 3, stroke=None, extra='opacity="0.5"')


def check(s, fill=GREEN_L):
    s.poly([(8, 52), (24, 36), (40, 52), (76, 14), (92, 30), (40, 84)], fill, sw=SW)


def cross(s, fill=RED_L):
    s.poly([(14, 28), (28, 14), (50, 36), (72, 14), (86, 28), (64, 50), (86, 72), (72, 86), (50, 64),
            (28, 86), (14, 72), (36, 50)], fill, sw=SW)


def arrow_left(s, fill=WHITE):
    s.poly([(8, 50), (46, 12), (46, 34), (92, 34), (92, 66), (46, 66), (46, 88)], fill, sw=SW)


def arrow_right(s, fill=WHITE):
    s.poly([(92, 50), (54, 12), (54, 34), (8, 34), (8, 66), (54, 66), (54, 88)], fill, sw=SW)


def chevron_left(s, fill=WHITE):
    s.poly([(24, 50), (62, 10), (80, 26), (56, 50), (80, 74), (62, 90)], fill, sw=SW)


def chevron_right(s, fill=WHITE):
    s.poly([(76, 50), (38, 10), (20, 26), (44, 50), (20, 74), (38, 90)], fill, sw=SW)


def play(s, fill=WHITE):
    s.poly([(24, 10), (88, 50), (24, 90)], fill, sw=SW)


def pause(s, fill=WHITE):
    s.rect(18, 12, 24, 76, fill, 6, sw=SW)
    s.rect(58, 12, 24, 76, fill, 6, sw=SW)


def gear(s):
    import math
    pts = []
    for i in range(16):
        a = math.pi * 2 * i / 16
        r = 46 if i % 2 == 0 else 36
        for d in (-0.12, 0.12):
            pts.append((50 + r * math.cos(a + d), 50 + r * math.sin(a + d)))
    s.poly(pts, IRON_L, sw=SW)
    s.circle(50, 50, 16, IRON_D, sw=SW)


def bag(s):
    """Shop: a merchant's sack tied at the neck."""
    s.path("M30 34 C10 52 10 92 50 92 C90 92 90 52 70 34 Z", WOOD_L, sw=SW)
    s.poly([(34, 34), (66, 34), (76, 14), (60, 20), (50, 8), (40, 20), (24, 14)], WOOD_L, sw=SW)
    s.rect(28, 30, 44, 10, RED, 5, sw=4)
    coin(s, 50, 64, 18)


def trophy(s):
    s.path("M26 12 L74 12 L72 40 C70 56 60 62 50 62 C40 62 30 56 28 40 Z", GOLD, sw=SW)
    s.path("M26 20 C8 20 10 44 30 46", None, sw=6)
    s.path("M74 20 C92 20 90 44 70 46", None, sw=6)
    s.rect(44, 60, 12, 16, GOLD_D, sw=4)
    s.rect(28, 76, 44, 14, WOOD, 4, sw=SW)
    s.poly([(50, 20), (54, 30), (64, 31), (56, 38), (58, 48), (50, 43), (42, 48), (44, 38), (36, 31), (46, 30)],
           GOLD_L, OUT, 2)


def plus(s, fill=GREEN_L):
    s.poly([(38, 8), (62, 8), (62, 38), (92, 38), (92, 62), (62, 62), (62, 92), (38, 92), (38, 62), (8, 62),
            (8, 38), (38, 38)], fill, sw=SW)


def coins_plus(s):
    coin_stack(s)
    s.open("translate(58 58) scale(0.42)")
    plus(s)
    s.close()


def music(s):
    s.path("M36 18 L82 8 L82 66", None, sw=8)
    s.line([(36, 18), (36, 76)], OUT, 8)
    s.poly([(36, 18), (82, 8), (82, 22), (36, 32)], OUT, stroke=None)
    s.ellipse(26, 76, 14, 11, WHITE, sw=SW)
    s.ellipse(72, 66, 14, 11, WHITE, sw=SW)


def tombstone(s):
    s.path("M22 90 L22 40 C22 18 36 8 50 8 C64 8 78 18 78 40 L78 90 Z", STONE_L, sw=SW)
    s.rect(38, 30, 24, 8, STONE_D, 2, stroke=None)
    s.rect(46, 22, 8, 36, STONE_D, 2, stroke=None)
    s.rect(10, 86, 80, 10, GRASS, 5, sw=4)


def gauge(s):
    """Frame rate: a speed dial."""
    s.path("M8 74 A42 42 0 0 1 92 74 Z", WHITE, sw=SW)
    for a in (-60, -30, 0, 30, 60):
        s.open("rotate(%d 50 74)" % a)
        s.line([(50, 38), (50, 46)], OUT, 4)
        s.close()
    s.open("rotate(40 50 74)")
    s.poly([(46, 74), (50, 30), (54, 74)], RED, sw=3)
    s.close()
    s.circle(50, 74, 8, OUT, stroke=None)


def door(s):
    s.rect(20, 8, 60, 86, WOOD_D, 6, sw=SW)
    s.path("M30 94 L30 24 C30 16 70 16 70 24 L70 94 Z", WOOD_L, sw=4)
    s.line([(43, 24), (43, 92)], WOOD_D, 3)
    s.line([(57, 24), (57, 92)], WOOD_D, 3)
    s.circle(62, 58, 5, GOLD, sw=3)


def home(s):
    s.poly([(50, 8), (94, 46), (82, 46), (82, 92), (18, 92), (18, 46), (6, 46)], WHITE, sw=SW)
    s.rect(40, 60, 20, 32, WOOD, 3, sw=4)


def restart(s):
    s.path("M78 52 A30 30 0 1 1 66 26", None, sw=16)
    s.path("M78 52 A30 30 0 1 1 66 26", None, WHITE, 7)
    s.poly([(54, 10), (88, 14), (74, 42)], WHITE, sw=SW)


def sword(s, fill=IRON_L):
    s.poly([(50, 4), (60, 16), (60, 64), (40, 64), (40, 16)], fill, sw=SW)
    s.line([(50, 14), (50, 60)], IRON_D, 3)
    s.rect(24, 62, 52, 10, GOLD, 4, sw=4)
    s.rect(44, 72, 12, 16, WOOD_D, 3, sw=4)
    s.circle(50, 92, 6, GOLD, sw=3)


def shield(s, fill=BLUE, trim=GOLD):
    s.path("M50 6 L88 18 L88 46 C88 70 70 86 50 96 C30 86 12 70 12 46 L12 18 Z", fill, sw=SW)
    s.path("M50 16 L78 25 L78 46 C78 64 65 77 50 85 Z", trim, stroke=None, extra='opacity="0.6"')
    s.path("M50 6 L88 18 L88 46 C88 70 70 86 50 96 C30 86 12 70 12 46 L12 18 Z", None, sw=SW)


def crossed_swords(s):
    s.open("rotate(-40 50 50) translate(0 2) scale(1 0.95)")
    sword(s)
    s.close()
    s.open("rotate(40 50 50) translate(0 2) scale(1 0.95)")
    sword(s)
    s.close()


def laurel(s):
    """Victory: a flag on a hill inside a laurel."""
    for side in (-1, 1):
        for i in range(5):
            y = 82 - i * 15
            x = 50 + side * (36 - abs(i - 2) * 3)
            s.ellipse(x, y, 7, 13, GREEN_L, sw=3, extra='transform="rotate(%d %s %s)"' % (side * 30, x, y))
    s.rect(46, 16, 6, 62, WOOD_D, 2, sw=3)
    s.poly([(52, 18), (76, 26), (52, 36)], RED, sw=4)
    s.path("M30 82 C40 66 60 66 70 82 Z", GRASS, sw=4)


def hammer_up(s):
    """Upgrades: a hammer with an upward arrow."""
    s.open("rotate(-35 50 50)")
    s.rect(44, 30, 12, 64, WOOD, 4, sw=SW)
    s.rect(22, 10, 56, 26, IRON_L, 5, sw=SW)
    s.close()
    s.poly([(74, 40), (94, 62), (82, 62), (82, 88), (66, 88), (66, 62), (54, 62)], GREEN_L, sw=4)


def broken_shield(s):
    """Defeats: a shield split in two."""
    s.open("translate(-6 4) rotate(-8 50 50)")
    s.path("M50 6 L12 18 L12 46 C12 70 30 86 50 96 L44 70 L54 52 L42 34 Z", STONE_L, sw=SW)
    s.close()
    s.open("translate(8 0) rotate(8 50 50)")
    s.path("M50 6 L88 18 L88 46 C88 70 70 86 50 96 L44 70 L54 52 L42 34 Z", STONE_L, sw=SW)
    s.close()


def bubble(s):
    """Share/follow: a speech bubble with a heart (our own sign for the social page)."""
    s.path("M14 14 L86 14 C92 14 94 18 94 24 L94 62 C94 68 92 72 86 72 L44 72 L24 90 L28 72 L14 72 "
           "C8 72 6 68 6 62 L6 24 C6 18 8 14 14 14 Z", SKY_L, sw=SW)
    s.open("translate(32 22) scale(0.36)")
    heart(s)
    s.close()


def community(s):
    """Join the community: three heads with a chat dot."""
    for x, y, c in ((26, 46, BLUE_L), (74, 46, PURPLE_L), (50, 38, GOLD_L)):
        s.path("M%d %d C%d %d %d %d %d %d Z" % (x - 22, y + 50, x - 22, y + 14, x + 22, y + 14, x + 22, y + 50), c, sw=4)
        s.circle(x, y, 13, c, sw=4)
    s.rect(4, 84, 92, 12, WOOD, 5, sw=4)


def skull(s):
    s.path("M50 8 C26 8 12 24 12 46 C12 60 20 66 26 70 L26 86 L74 86 L74 70 C80 66 88 60 88 46 C88 24 74 8 50 8 Z",
           WHITE, sw=SW)
    s.ellipse(35, 48, 10, 12, OUT, stroke=None)
    s.ellipse(65, 48, 10, 12, OUT, stroke=None)
    s.poly([(50, 58), (56, 70), (44, 70)], OUT, stroke=None)
    for x in (38, 50, 62):
        s.line([(x, 76), (x, 86)], OUT, 3)


def star(s, fill=GOLD):
    import math
    pts = []
    for i in range(10):
        a = -math.pi / 2 + math.pi * i / 5
        r = 46 if i % 2 == 0 else 20
        pts.append((50 + r * math.cos(a), 52 + r * math.sin(a)))
    s.poly(pts, fill, sw=SW)


def warning(s):
    s.poly([(50, 6), (96, 90), (4, 90)], GOLD, sw=SW)
    s.poly([(44, 32), (56, 32), (53, 66), (47, 66)], OUT, stroke=None)
    s.circle(50, 77, 6, OUT, stroke=None)


def bars(s):
    """Statistics: a small bar chart on parchment."""
    s.rect(8, 8, 84, 84, PARCH, 8, sw=SW)
    for x, h, c in ((20, 30, BLUE), (42, 52, GOLD), (64, 68, GREEN)):
        s.rect(x, 82 - h, 16, h, c, 2, sw=3)


def bow(s):
    s.path("M30 6 C78 20 78 80 30 94", None, sw=12)
    s.path("M30 6 C78 20 78 80 30 94", None, WOOD_L, 6)
    s.line([(30, 6), (30, 94)], OUT, 2)
    s.line([(12, 50), (86, 50)], OUT, 5)
    s.poly([(86, 42), (98, 50), (86, 58)], IRON_L, sw=3)
    s.poly([(12, 50), (4, 42), (18, 42), (24, 50), (18, 58), (4, 58)], RED, sw=3)


def video_coins(s):
    """Rewarded advert: a screen with a play sign and a coin."""
    s.rect(4, 14, 74, 56, DARK, 8, sw=SW)
    s.poly([(32, 28), (56, 42), (32, 56)], WHITE, sw=3)
    s.rect(30, 70, 22, 10, STONE_D, 2, sw=3)
    coin(s, 72, 70, 24)


# ---- castle page ----------------------------------------------------------

def keep(s, roof=RED):
    s.rect(24, 30, 52, 62, STONE_L, 2, sw=SW)
    for x in (24, 38, 52, 66):
        s.rect(x, 20, 10, 14, STONE_L, 1, sw=4)
    s.path("M42 92 L42 70 C42 62 58 62 58 70 L58 92 Z", WOOD_D, sw=4)
    s.rect(46, 42, 8, 12, OUT, 2, stroke=None)


def castle_health(s):
    keep(s)
    s.open("translate(52 46) scale(0.46)")
    heart(s)
    s.close()


def archer_nests(s):
    """Build points: a wooden platform on posts, with a plus."""
    s.rect(14, 40, 72, 14, WOOD_L, 3, sw=SW)
    for x in (20, 72):
        s.rect(x, 54, 9, 40, WOOD, 2, sw=4)
    s.line([(26, 56), (76, 90)], WOOD_D, 5)
    s.line([(76, 56), (26, 90)], WOOD_D, 5)
    for x in (16, 32, 48, 64):
        s.rect(x, 26, 12, 14, WOOD, 2, sw=4)
    s.open("translate(60 0) scale(0.36)")
    plus(s)
    s.close()


def energy_storage(s):
    """A crystal jar holding energy."""
    s.rect(30, 6, 40, 12, WOOD, 4, sw=4)
    s.path("M34 18 L66 18 L66 26 C84 34 88 50 88 66 C88 84 72 94 50 94 C28 94 12 84 12 66 C12 50 16 34 34 26 Z",
           SKY_L, sw=SW)
    s.path("M16 62 C30 56 70 56 84 62 C86 80 72 90 50 90 C28 90 14 80 16 62 Z", BLUE_L, stroke=None)
    s.open("translate(28 38) scale(0.46)")
    bolt(s)
    s.close()


def turret(s):
    """The castle's turret: a tower top with a bow poking out."""
    s.rect(18, 44, 64, 50, STONE_L, 2, sw=SW)
    for x in (18, 34, 50, 66):
        s.rect(x, 32, 14, 14, STONE_L, 1, sw=4)
    s.open("translate(30 2) scale(0.6)")
    bow(s)
    s.close()
    s.rect(44, 60, 12, 20, OUT, 2, stroke=None)


# ---- tower page -----------------------------------------------------------

def tower(s, roof, mark):
    """A nest on legs; each kind has its own roof outline and a plaque with its weapon."""
    s.poly([(30, 94), (36, 50), (64, 50), (70, 94)], WOOD_L, sw=SW)
    s.line([(36, 54), (66, 92)], WOOD_D, 3)
    s.line([(64, 54), (34, 92)], WOOD_D, 3)
    s.rect(20, 42, 60, 12, WOOD, 3, sw=4)
    roof(s)
    s.circle(50, 74, 17, WHITE, sw=4)
    mark(s)


def _roof_point(s):
    s.poly([(14, 44), (50, 8), (86, 44)], GREEN, sw=SW)


def _roof_flat(s):
    s.rect(20, 24, 60, 20, BLUE, 2, sw=SW)
    for x in (20, 36, 52, 68):
        s.rect(x, 14, 12, 12, BLUE, 1, sw=4)


def _roof_spire(s):
    s.poly([(22, 44), (50, 0), (78, 44)], PURPLE_L, sw=SW)
    s.line([(50, 0), (50, -6)], OUT, 3)


def _roof_double(s):
    s.poly([(12, 44), (50, 26), (88, 44)], RED, sw=SW)
    s.poly([(24, 30), (50, 6), (76, 30)], RED, sw=SW)


def _mark_arrow(s):
    s.line([(36, 80), (62, 62)], OUT, 4)
    s.poly([(58, 58), (68, 58), (64, 68)], OUT, stroke=None)
    s.line([(36, 80), (34, 74)], OUT, 3)
    s.line([(36, 80), (42, 82)], OUT, 3)


def _mark_crossbow(s):
    s.path("M36 70 C40 60 60 60 64 70", None, sw=5)
    s.line([(50, 62), (50, 86)], OUT, 5)


def _mark_longbow(s):
    s.path("M42 56 C62 62 62 82 42 88", None, sw=4)
    s.line([(38, 72), (64, 72)], OUT, 3)


def _mark_triple(s):
    for y in (64, 72, 80):
        s.line([(36, y), (58, y)], OUT, 3)
        s.poly([(58, y - 4), (66, y), (58, y + 4)], OUT, stroke=None)


def tower_archer(s):
    tower(s, _roof_point, _mark_arrow)


def tower_crossbow(s):
    tower(s, _roof_flat, _mark_crossbow)


def tower_longbow(s):
    tower(s, _roof_spire, _mark_longbow)


def tower_red(s):
    tower(s, _roof_double, _mark_triple)


# ---- troop page: four helmets, each its own outline ------------------------

def _face(s):
    s.rect(30, 50, 40, 40, "#e8b98c", 12, sw=SW)
    s.circle(42, 66, 3, OUT, stroke=None)
    s.circle(58, 66, 3, OUT, stroke=None)


def troop1(s):
    """Militia: round cap and spear."""
    s.line([(82, 96), (82, 16)], WOOD_D, 6)
    s.poly([(76, 18), (82, 2), (88, 18)], IRON_L, sw=3)
    _face(s)
    s.path("M24 56 C24 30 36 20 50 20 C64 20 76 30 76 56 Z", IRON_L, sw=SW)
    s.rect(20, 52, 60, 9, IRON, 4, sw=4)


def troop2(s):
    """Swordsman: helmet with nose guard and a plume."""
    _face(s)
    s.path("M26 60 C26 30 36 18 50 18 C64 18 74 30 74 60 L62 60 L62 48 L38 48 L38 60 Z", IRON_L, sw=SW)
    s.rect(46, 44, 8, 30, IRON, 2, sw=3)
    s.path("M50 18 C52 4 70 2 80 10 C68 10 60 14 54 22 Z", RED, sw=4)


def troop3(s):
    """Heavy: horned helm."""
    _face(s)
    s.path("M24 62 C22 30 36 16 50 16 C64 16 78 30 76 62 Z", IRON, sw=SW)
    s.path("M26 40 C10 36 6 20 12 6 C16 22 24 26 32 28 Z", PARCH, sw=4)
    s.path("M74 40 C90 36 94 20 88 6 C84 22 76 26 68 28 Z", PARCH, sw=4)
    s.rect(24, 54, 52, 8, IRON_D, 3, sw=3)


def troop4(s):
    """The tank: great helm with a crest behind a tower shield."""
    s.path("M28 92 L28 26 C28 14 72 14 72 26 L72 92 Z", IRON_L, sw=SW)
    s.rect(34, 44, 32, 6, OUT, 2, stroke=None)
    s.rect(47, 52, 6, 24, OUT, 2, stroke=None)
    s.poly([(40, 16), (50, 2), (60, 16)], GOLD, sw=4)
    s.path("M8 56 L36 52 L36 94 C20 90 8 80 8 66 Z", BLUE, sw=4)


# ---- magic page -----------------------------------------------------------

def flame(s, x, y, k=1.0, fill=FIRE, inner=FIRE_L):
    s.path("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % tuple(
        f(v) for v in (x, y - 34 * k, x + 22 * k, y - 10 * k, x + 20 * k, y + 10 * k, x + 10 * k, y + 18 * k,
                       x + 2 * k, y + 22 * k, x - 12 * k, y + 20 * k, x - 16 * k, y + 8 * k,
                       x - 22 * k, y - 6 * k, x - 4 * k, y - 12 * k, x, y - 34 * k)), fill, sw=4)
    s.path("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % tuple(
        f(v) for v in (x + 1 * k, y - 12 * k, x + 12 * k, y, x + 8 * k, y + 14 * k, x, y + 14 * k,
                       x - 8 * k, y + 14 * k, x - 8 * k, y, x + 1 * k, y - 12 * k)), inner, stroke=None)


def fire_wall(s):
    s.rect(6, 76, 88, 16, STONE_D, 4, sw=4)
    flame(s, 24, 58, 0.9)
    flame(s, 76, 58, 0.9)
    flame(s, 50, 50, 1.25)


def slow_time(s):
    """A clock face with a snail-shell spiral for slow time."""
    s.circle(50, 50, 42, SKY_L, sw=SW)
    for a in range(0, 360, 30):
        s.open("rotate(%d 50 50)" % a)
        s.line([(50, 12), (50, 18)], OUT, 4)
        s.close()
    s.path("M50 50 C50 44 58 44 58 50 C58 58 44 60 42 50 C40 38 60 34 66 48 C72 62 58 74 46 72", None, PURPLE, 6)
    s.line([(50, 50), (50, 24)], OUT, 5)
    s.line([(50, 50), (70, 58)], OUT, 5)
    s.circle(50, 50, 5, OUT, stroke=None)


def troop_boost(s):
    s.open("translate(-6 8) scale(0.8)")
    sword(s)
    s.close()
    for x, y in ((70, 46), (70, 26)):
        s.poly([(x, y - 18), (x + 20, y), (x + 10, y), (x + 10, y + 14), (x - 10, y + 14), (x - 10, y), (x - 20, y)],
               GOLD_L, sw=4)


def rock_fall(s):
    for x, y, r in ((30, 26, 16), (66, 44, 20), (38, 72, 18)):
        s.line([(x - 4, y - r - 12), (x - 4, y - r - 2)], OUT, 4)
        s.line([(x + 6, y - r - 16), (x + 6, y - r - 4)], OUT, 4)
        s.poly([(x - r, y), (x - r * 0.5, y - r * 0.9), (x + r * 0.6, y - r), (x + r, y - r * 0.1),
                (x + r * 0.6, y + r * 0.9), (x - r * 0.6, y + r * 0.8)], STONE_L, sw=4)
        s.line([(x - r * 0.3, y - r * 0.2), (x + r * 0.3, y + r * 0.3)], STONE_D, 3)


def energy_replen(s):
    s.path("M80 40 A32 32 0 1 0 78 66", None, sw=14)
    s.path("M80 40 A32 32 0 1 0 78 66", None, BLUE_L, 6)
    s.poly([(70, 30), (94, 30), (86, 54)], BLUE_L, sw=4)
    s.open("translate(22 22) scale(0.56)")
    bolt(s)
    s.close()


# ---- coin packs -----------------------------------------------------------

def pouch(s):
    s.path("M34 36 C12 52 14 90 50 90 C86 90 88 52 66 36 Z", WOOD_L, sw=SW)
    s.poly([(36, 36), (64, 36), (72, 20), (50, 26), (28, 20)], WOOD_L, sw=SW)
    s.rect(32, 32, 36, 8, GOLD_D, 4, sw=3)
    coin(s, 64, 74, 16)


def chest(s):
    s.path("M10 44 C10 20 90 20 90 44 Z", WOOD_L, sw=SW)
    s.rect(10, 44, 80, 46, WOOD, 4, sw=SW)
    s.rect(10, 44, 80, 8, GOLD_D, 2, sw=3)
    s.rect(42, 40, 16, 20, GOLD, 3, sw=4)
    s.circle(50, 50, 3, OUT, stroke=None)
    for x in (20, 80):
        s.rect(x - 4, 22, 8, 68, GOLD_D, 2, sw=3)
    for x, y in ((30, 18), (50, 14), (70, 18)):
        coin(s, x, y, 11)
