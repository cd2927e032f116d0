#!/usr/bin/env python3
"""Writes the UI art of Hillhold as SVG: content/art/{ui,menu,shop,icons,story}/.

Run from anywhere: python3 tools/art/ui.py [CONTENT_ART_DIR]
Every sprite is one function call below; sizes are the 1x pixel sizes on the
1920 x 1080 canvas, so panels need no 9-slicing. Buttons carry no words: the
game's Text component writes their captions and numbers.
"""

import math
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import ui_icons as I  # noqa: E402
from ui_kit import *  # noqa: E402,F401,F403

WHITE_CHECK = lambda s: I.check(s, WHITE)  # noqa: E731 (white reads best on green and red faces)
WHITE_CROSS = lambda s: I.cross(s, WHITE)  # noqa: E731
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "content", "art"))
INDEX = []   # (group, name, w, h)
NOTES = {}   # name -> what it is for (for UI_NAMES.md)


def emit(group, name, svg, note):
    write(ROOT, group, name, svg, INDEX)
    NOTES[name] = note


# ---- generic pieces --------------------------------------------------------

COLOURS = {
    "wood": (WOOD, WOOD_L, WOOD_D),
    "gold": (GOLD, GOLD_L, GOLD_D),
    "green": (GREEN, GREEN_L, GREEN_D),
    "red": (RED, RED_L, RED_D),
    "blue": (BLUE, BLUE_L, BLUE_D),
    "stone": (STONE, STONE_L, STONE_D),
    "purple": (PURPLE, PURPLE_L, PURPLE_D),
}


def round_button(size, colour, draw, icon_k=0.58, dy=-4):
    s = Svg(size, size)
    face, light, dark = COLOURS[colour]
    r = size / 2.0 - 4
    face_circle(s, size / 2.0, size / 2.0, r, face, light, dark, lip=size * 0.07)
    icon(s, draw, size / 2.0, size / 2.0 + dy, size * icon_k)
    return s


def square_button(w, h, colour, draw=None, icon_k=0.62, icon_x=None):
    s = Svg(w, h)
    face, light, dark = COLOURS[colour]
    face_rect(s, 3, 3, w - 6, h - 6, face, light, dark, rx=min(w, h) * 0.16, lip=max(8, h * 0.08))
    if draw:
        ih = (h - 6 - max(8, h * 0.08)) * icon_k
        icon(s, draw, icon_x if icon_x else w / 2.0, 3 + (h - 6 - max(8, h * 0.08)) / 2.0, ih)
    return s


def wide_button(w, h, colour, draw=None):
    """Plank button with room for a caption; an optional icon sits at the left end."""
    s = Svg(w, h)
    face, light, dark = COLOURS[colour]
    face_rect(s, 3, 3, w - 6, h - 6, face, light, dark, rx=h * 0.3, lip=max(8, h * 0.08))
    # a bolt head at each end, like a plank nailed together
    ih = h - 6 - max(8, h * 0.08)
    if draw:
        icon(s, draw, 3 + ih * 0.66, 3 + ih / 2.0, ih * 0.7)
    else:
        rivet(s, 3 + ih * 0.36, 3 + ih / 2.0, ih * 0.08)
    rivet(s, w - 3 - ih * 0.36, 3 + ih / 2.0, ih * 0.08)
    return s


def plate(w, h, draw=None, face=DARK, rim=WOOD):
    """Counter plate: a dark inlay in a wooden rim, an icon medallion on the left."""
    s = Svg(w, h)
    s.rect(h * 0.3, 6, w - h * 0.3 - 4, h - 12, rim, (h - 12) / 2.0, sw=5)
    s.rect(h * 0.3 + 10, 16, w - h * 0.3 - 24, h - 32, face, (h - 32) / 2.0, sw=4)
    if draw:
        s.circle(h / 2.0, h / 2.0, h / 2.0 - 4, GOLD_D, sw=5)
        s.circle(h / 2.0, h / 2.0, h / 2.0 - 12, PARCH, sw=3)
        icon(s, draw, h / 2.0, h / 2.0, h * 0.56)
    return s


def bar_frame(w, h, draw, trough=DARK):
    """Bar frame: medallion with the bar's icon on the left, a trough for the fill."""
    s = Svg(w, h)
    x0 = int(round(h * 0.75))
    s.rect(x0, 8, w - x0 - 4, h - 16, STONE, (h - 16) / 2.0, sw=5)
    s.rect(x0 + 18, 18, w - x0 - 34, h - 36, trough, (h - 36) / 2.0, sw=4)
    s.circle(h / 2.0, h / 2.0, h / 2.0 - 4, STONE_L, sw=5)
    s.circle(h / 2.0, h / 2.0, h / 2.0 - 12, PARCH, sw=3)
    icon(s, draw, h / 2.0, h / 2.0, h * 0.56)
    return s, (x0 + 18, 18, w - x0 - 34, h - 36)


def bar_fill(w, h, face, light, dark, pattern):
    """The fill of a bar; its pattern (ticks, dots, chevrons) tells the bars apart without colour."""
    s = Svg(w, h)
    s.rect(0, 0, w, h, face, h / 2.0, stroke=None)
    s.rect(h * 0.3, h * 0.14, w - h * 0.6, h * 0.24, light, h * 0.12, stroke=None)
    r = h / 2.0
    s.path("M0 %s A%s %s 0 0 0 %s %s L%s %s A%s %s 0 0 0 %s %s Z" % tuple(f(v) for v in (
        r, r, r, r, h, w - r, h, r, r, w, r)), dark, stroke=None, extra='opacity="0.35"')
    step = h * 1.2
    x = step * 0.6
    while x < w - h * 0.4:
        if pattern == "dots":
            s.circle(x, h * 0.55, h * 0.12, light, stroke=None)
        elif pattern == "chevrons":
            s.line([(x - h * 0.15, h * 0.3), (x + h * 0.1, h * 0.55), (x - h * 0.15, h * 0.8)], dark, h * 0.1)
        else:
            s.line([(x, h * 0.45), (x, h * 0.85)], dark, h * 0.08)
        x += step
    return s


def panel(w, h, kind="wood"):
    s = Svg(w, h)
    if kind == "stone":
        stone_frame(s, 0, 0, w, h, inner=None)
    else:
        wood_frame(s, 0, 0, w, h, border=max(22, min(w, h) * 0.05))
    return s


def inside(w, h):
    """Where the parchment face of a wooden panel of this size lies, for the name list."""
    b = int(max(22, min(w, h) * 0.05))
    return "parchment inside x %d-%d, y %d-%d" % (b, w - 6 - b, b, h - 10 - b)


def title_banner(s, cx, y, w, h, face=RED, dark=RED_D):
    """Ribbon banner for panel headings (the heading text is drawn by the game)."""
    tail = h * 0.6
    for side in (-1, 1):
        x_in = cx + side * (w / 2.0 - tail * 0.4)
        x_out = cx + side * (w / 2.0 + tail)
        s.poly([(x_in, y + h * 0.25), (x_out, y + h * 0.25), (x_out - side * tail * 0.45, y + h * 0.75),
                (x_out, y + h * 1.25), (x_in, y + h * 1.25)], dark, sw=5)
    s.rect(cx - w / 2.0, y, w, h, face, 8, sw=5)
    s.rect(cx - w / 2.0 + 14, y + 8, w - 28, h * 0.18, RED_L if face == RED else GOLD_L, 4, stroke=None)


# ---- HUD -----------------------------------------------------------------

def hud():
    g = "ui"
    for name, draw, colours, pattern, note in (
            ("HealthBar", I.heart, (RED, RED_L, RED_D), "ticks", "castle health"),
            ("EnergyBar", I.bolt, (BLUE, BLUE_L, BLUE_D), "dots", "energy"),
            ("WaveBar", I.banner, (PURPLE, PURPLE_L, PURPLE_D), "chevrons", "wave timer")):
        frame, (fx, fy, fw, fh) = bar_frame(560, 80, draw)
        emit(g, name + "Frame", frame,
             "frame of the %s bar, 560x80; its trough for the fill starts at x=%d, y=%d (from the top left), "
             "%dx%d" % (note, fx, fy, fw, fh))
        emit(g, name + "Fill", bar_fill(int(fw), int(fh), *colours, pattern),
             "fill of the %s bar (%dx%d), an Image of type Filled laid over the frame's trough" % (note, fw, fh))

    emit(g, "CoinCounter", plate(320, 96, I.coin), "battle coin counter plate, 320x96; coin icon at left, "
         "number by Text in the dark inlay (x 100-300)")
    emit(g, "KillCounter", plate(320, 96, I.crossed_swords), "enemies-slain counter plate, 320x96")
    emit(g, "WaveTimer", plate(320, 96, I.hourglass), "wave timer plate, 320x96")
    emit(g, "EnergyCounter", plate(320, 96, I.bolt), "energy number plate, 320x96")

    emit(g, "HudPanel", panel(720, 200, "stone"), "stone panel behind the tower or the troop buttons "
         "(TowerButtonHolder, TroopButtonHolder), 720x200: four 150 buttons and a close button")
    emit(g, "HudPanelSmall", panel(400, 200, "stone"), "small stone panel, 400x200 (spell slots, stance)")

    # purchase buttons
    buys = (("BuyArcher", "blue", I.bow, "buys the player's archer (10 energy)"),
            ("TowerButton", "wood", I.tower_archer, "opens the tower panel (ActivateTowerButton)"),
            ("TroopButton", "wood", I.troop2, "opens the troop panel (ActivateTroopButton)"),
            ("BuyTowerArcher", "stone", I.tower_archer, "builds an archer nest; always open"),
            ("BuyTowerCrossbow", "stone", I.tower_crossbow, "builds a crossbow nest (CrossBowButton)"),
            ("BuyTowerLongbow", "stone", I.tower_longbow, "builds a longbow nest (LongBowButton)"),
            ("BuyTowerRed", "stone", I.tower_red, "builds a red nest (RedButton)"),
            ("BuyTroop1", "stone", I.troop1, "sends a level-1 troop; always open"),
            ("BuyTroop2", "stone", I.troop2, "sends a level-2 troop (Troop2Button)"),
            ("BuyTroop3", "stone", I.troop3, "sends a level-3 troop (Troop3Button)"),
            ("BuyTroop4", "stone", I.troop4, "sends a level-4 troop (Troop4Button)"))
    for name, colour, draw, note in buys:
        if name in ("TowerButton", "TroopButton"):
            emit(g, name, square_button(150, 150, colour, draw, 0.7), note + ", 150x150")
            continue
        s = square_button(150, 150, colour)
        icon(s, draw, 75, 56, 92)
        # price strip: a bolt and room for the energy price
        s.rect(14, 104, 122, 30, DARK, 15, sw=3)
        icon(s, I.bolt, 32, 119, 26)
        emit(g, name, s, note + "; 150x150, the energy price by Text on the dark strip (x 46-130, y 104-134)")
    emit(g, "PanelClose", round_button(120, "red", WHITE_CROSS), "closes the HUD panels (DeactivateButtons), 120x120")

    s = Svg(150, 150)
    s.rect(3, 3, 144, 144, "#1a120c", 24, stroke=None, extra='opacity="0.62"')
    icon(s, I.padlock, 75, 72, 84)
    s.rect(3, 3, 144, 144, None, 24, sw=5)
    emit(g, "HudLock", s, "lock overlay over a locked purchase button (CrossBowLock ... Troop4Lock), 150x150: "
         "darkened with a padlock")

    # spell buttons: five spells x two slots; the slot is told by one or two pips
    spells = (("FireWall", I.fire_wall, RED, RED_L, RED_D, "S%dFire"),
              ("SlowTime", I.slow_time, PURPLE, PURPLE_L, PURPLE_D, "S%dTime"),
              ("TroopBoost", I.troop_boost, GOLD, GOLD_L, GOLD_D, "S%dTroopBoost"),
              ("RockFall", I.rock_fall, STONE, STONE_L, STONE_D, "S%dStoneWall"),
              ("Energy", I.energy_replen, BLUE, BLUE_L, BLUE_D, "S%dEnergy"))
    for slot in (1, 2):
        for name, draw, face, light, dark, field in spells:
            s = Svg(170, 170)
            s.circle(85, 89, 80, STONE_D, sw=5)
            s.circle(85, 83, 78, STONE, sw=5)
            s.circle(85, 83, 62, dark, sw=4)
            s.circle(85, 80, 59, face, stroke=None)
            s.ellipse(85, 50, 36, 12, light, stroke=None, extra='opacity="0.7"')
            icon(s, draw, 85, 82, 86)
            for i in range(slot):
                px = 85 + (i - (slot - 1) / 2.0) * 26
                s.poly([(px, 146), (px + 10, 156), (px, 166), (px - 10, 156)], GOLD, sw=3)
            emit(g, "SpellSlot%d%s" % (slot, name), s,
                 "spell slot %d button for %s (%s), 170x170; slot %d shown by %s diamond%s at the bottom"
                 % (slot, name, field % slot, slot, "one" if slot == 1 else "two", "" if slot == 1 else "s"))

    s = Svg(170, 170)
    s.circle(85, 83, 78, "#0d0a08", stroke=None, extra='opacity="0.66"')
    icon(s, I.hourglass, 85, 83, 80)
    s.circle(85, 83, 78, None, sw=5)
    emit(g, "SpellCooldown", s, "cooldown overlay over a spell button while it recharges (CooldDownObj), "
         "170x170: darkened with an hourglass")
    for i in range(4):
        s = Svg(170, 170)
        s.circle(85, 83, 78, "#0d0a08", stroke=None, extra='opacity="0.66"')
        s.open("rotate(%d 85 83)" % (i * 45))
        icon(s, I.hourglass, 85, 83, 80)
        s.close()
        s.circle(85, 83, 78, None, sw=5)
        emit(g, "SpellCooldownTurn_%d" % i, s, "frame %d of the turning-hourglass cooldown overlay (optional "
             "animation of SpellCooldown)" % i)

    emit(g, "StanceAttack", square_button(160, 160, "red", I.crossed_swords, 0.72),
         "stance button while troops attack (swords), 160x160")
    emit(g, "StanceDefend", square_button(160, 160, "blue", I.shield, 0.72),
         "stance button while troops defend (shield), 160x160")
    emit(g, "PauseButton", round_button(130, "wood", I.pause, 0.5, -4), "pause button, 130x130")
    emit(g, "PausePanel", panel(760, 620), "pause panel, 760x620 (title, resume, restart, menu buttons); " + inside(760, 620))
    emit(g, "ResumeButton", wide_button(440, 130, "green", I.play), "resume from pause, 440x130, caption by Text")
    emit(g, "RestartButton", wide_button(440, 130, "wood", I.restart), "restart the mission, 440x130")
    emit(g, "MenuButton", wide_button(440, 130, "wood", I.home), "back to the menu, 440x130")
    emit(g, "NextButton", wide_button(440, 130, "gold", I.arrow_right), "continue / next mission, 440x130")

    # win and lose panels
    s = Svg(1000, 760)
    wood_frame(s, 0, 60, 1000, 700, border=34)
    title_banner(s, 497, 20, 620, 110, GOLD, GOLD_D)
    # A star either side of the title, none behind it.
    for x in (265, 729):
        icon(s, I.star, x, 75, 90)
    for y in (300, 420):
        s.rect(160, y, 674, 90, PARCH_D, 14, sw=4)
    icon(s, I.coin, 215, 345, 64)
    icon(s, I.coin_stack, 215, 465, 70)
    emit(g, "WinPanel", s, "win panel, 1000x760: gold banner with a star either side of the title (title by Text at y 40-130), "
         "two parchment lines for MoneyText / MoneyFound (y 300-390, 420-510, text from x 270), "
         "buttons go below y 540")
    s = Svg(1000, 760)
    wood_frame(s, 0, 60, 1000, 700, border=34, inner=STONE_L, inner_dark=STONE)
    title_banner(s, 497, 20, 620, 110, STONE_D, OUT)
    icon(s, I.broken_shield, 497, 52, 110)
    s.rect(160, 330, 674, 90, STONE, 14, sw=4)
    icon(s, I.coin, 215, 375, 64)
    # cracks across the stone face
    s.line([(70, 200), (140, 240), (120, 300), (180, 330)], STONE_D, 4)
    s.line([(930, 560), (860, 600), (880, 660)], STONE_D, 4)
    emit(g, "LosePanel", s, "lose panel, 1000x760: grey stone face, broken shield on a dark banner "
         "(title by Text), one line for LoseMoneyFound (y 330-420), buttons below y 480")

    s = Svg(380, 150)
    face_rect(s, 3, 3, 374, 144, GOLD, GOLD_L, GOLD_D, rx=40, lip=12)
    icon(s, I.video_coins, 80, 70, 110)
    emit(g, "AdButton", s, "rewarded-advert button (AdButton), 380x150: a screen with a play sign and a coin; "
         "caption such as \"x2\" by Text at x 150-360")
    s = panel(760, 300)
    icon(s, I.video_coins, 120, 145, 120)
    emit(g, "AdNotLoadedPanel", s, "message shown when no advert is ready (AdNotLoaded), 760x300, "
         "text at x 210-720; " + inside(760, 300))

    s = Svg(1100, 640)
    wood_frame(s, 0, 0, 1100, 640, border=34)
    s.rect(60, 60, 974, 440, "#fbf1d6", 20, sw=4)
    icon(s, I.warning, 120, 120, 80)
    emit(g, "TutorialPanel", s, "tutorial panel (TimeStopper.Tutorial), 1100x640: a page at 60,60 974x440 "
         "for the tutorial text and pictures, the continue button below")
    s = Svg(200, 150)
    s.poly([(10, 50), (120, 50), (120, 10), (190, 75), (120, 140), (120, 100), (10, 100)], GOLD, sw=6)
    s.poly([(20, 58), (128, 58), (128, 34), (170, 75), (128, 58)], GOLD_L, stroke=None)
    emit(g, "PointerArrow", s, "pointing arrow for hints (Arrow1, Arrow2), 200x150, points right; rotate it")


# ---- menu -----------------------------------------------------------------

def letters():
    """Our own chunky letters for the title, in a 100-high box: (width, shapes)."""
    R = lambda x, y, w, h: ("rect", x, y, w, h)  # noqa: E731
    stem_h = lambda x: [R(x, 0, 24, 100), R(x - 6, 0, 30, 12), R(x - 6, 88, 36, 12)]  # noqa: E731
    bowl = "M%s 70 m-30 0 a30 31 0 1 0 60 0 a30 31 0 1 0 -60 0 Z m18 0 a12 18 0 1 1 24 0 a12 18 0 1 1 -24 0 Z"
    return {
        "H": (78, [R(0, 0, 24, 100), R(54, 0, 24, 100), R(0, 40, 78, 20), R(-6, 0, 36, 12), R(48, 0, 36, 12),
                   R(-6, 88, 36, 12), R(48, 88, 36, 12)]),
        "i": (26, [R(0, 40, 24, 60), R(-6, 40, 30, 10), R(-6, 88, 36, 12), ("circle", 12, 16, 12)]),
        "l": (26, stem_h(0)),
        "h": (72, stem_h(0) + [("path", "M12 40 L50 40 C66 40 72 50 72 62 L72 100 L48 100 L48 64 "
                                        "C48 60 46 58 42 58 L12 58 Z"), R(42, 88, 36, 12)]),
        "o": (62, [("evenpath", bowl % 31)]),
        "d": (70, [("evenpath", bowl % 30), R(44, 0, 24, 100), R(38, 0, 30, 12), R(38, 88, 36, 12)]),
    }


def draw_word(s, word, x, y, k, fill, light, outline_w):
    shapes = []
    glyphs = letters()
    for ch in word:
        w, parts = glyphs[ch]
        for p in parts:
            shapes.append((x, p))
        x += (w + 26) * k
    def put(p, ox, fill_, stroke, sw):  # noqa: E306
        t = 'transform="translate(%s %s) scale(%s)"' % (f(ox), f(y), f(k))
        if p[0] == "rect":
            s.rect(p[1], p[2], p[3], p[4], fill_, 0, stroke, sw, t)
        elif p[0] == "circle":
            s.circle(p[1], p[2], p[3], fill_, stroke, sw, t)
        else:
            extra = t + (' fill-rule="evenodd"' if p[0] == "evenpath" else "")
            s.path(p[1], fill_, stroke, sw, extra)
    # shadow, outline, face: drawing the outline of every piece first merges the pieces
    for ox, p in shapes:
        s.open("translate(8 10)")
        put(p, ox, OUT, OUT, outline_w / k)
        s.close()
    for ox, p in shapes:
        put(p, ox, OUT, OUT, outline_w / k)
    for ox, p in shapes:
        put(p, ox, fill, None, 0)
    s.open(opacity=0.9)
    for ox, p in shapes:
        if p[0] == "rect" and p[4] >= 60:
            s.rect(p[1] + 5, p[2] + 6, 6, p[4] * 0.5, light, 3, None, 0,
                   'transform="translate(%s %s) scale(%s)"' % (f(ox), f(y), f(k)))
    s.close()
    return x


def word_width(word, k):
    glyphs = letters()
    return sum((glyphs[c][0] + 26) * k for c in word) - 26 * k


def logo(w, h, k):
    s = Svg(w, h)
    # a shield-shaped crest behind the word, with two crossed arrows
    cx = w / 2.0
    s.path("M%s %s L%s %s L%s %s L%s %s Z" % (f(cx - w * 0.46), f(h * 0.3), f(cx + w * 0.46), f(h * 0.3),
                                             f(cx + w * 0.42), f(h * 0.82), f(cx - w * 0.42), f(h * 0.82)),
           WOOD_D, sw=8)
    s.path("M%s %s L%s %s L%s %s L%s %s Z" % (f(cx - w * 0.44), f(h * 0.33), f(cx + w * 0.44), f(h * 0.33),
                                             f(cx + w * 0.405), f(h * 0.79), f(cx - w * 0.405), f(h * 0.79)),
           WOOD, WOOD_L, 3)
    for side in (-1, 1):
        px = cx + side * w * 0.43
        s.rect(px - 4, h * 0.04, 8, h * 0.3, WOOD_D, 2, sw=3)
        s.poly([(px, h * 0.05), (px + side * 70, h * 0.1), (px, h * 0.16)], RED, sw=4)
    ww = word_width("Hillhold", k)
    draw_word(s, "Hillhold", cx - ww / 2.0, h * 0.24, k, GOLD, GOLD_L, 12)
    return s


def backdrop(w, h, sky, sky_l, hills, dusk=False):
    s = Svg(w, h)
    s.rect(0, 0, w, h, sky, stroke=None)
    # haze thickening towards the horizon, in soft steps
    for i in range(14):
        s.rect(0, h * (0.1 + 0.035 * i), w, h * (0.9 - 0.035 * i), sky_l, stroke=None, extra='opacity="0.045"')
    if dusk:
        s.circle(w * 0.78, h * 0.3, h * 0.11, "#ffb15c", stroke=None)
    else:
        s.circle(w * 0.8, h * 0.18, h * 0.08, "#fff3b0", stroke=None)
        for cx, cy in ((0.2, 0.16), (0.55, 0.1), (0.9, 0.32)):
            for dx, r in ((-60, 40), (0, 60), (60, 42)):
                s.circle(w * cx + dx, h * cy, r, WHITE, stroke=None, extra='opacity="0.85"')
    far, mid, near = hills
    s.path("M0 %s C%s %s %s %s %s %s C%s %s %s %s %s %s L%s %s L0 %s Z" % tuple(f(v) for v in (
        h * 0.62, w * 0.15, h * 0.46, w * 0.3, h * 0.5, w * 0.45, h * 0.58, w * 0.6, h * 0.66, w * 0.8, h * 0.42,
        w, h * 0.55, w, h, h)), far, stroke=None)
    s.path("M0 %s C%s %s %s %s %s %s C%s %s %s %s %s %s L%s %s L0 %s Z" % tuple(f(v) for v in (
        h * 0.78, w * 0.2, h * 0.64, w * 0.4, h * 0.7, w * 0.55, h * 0.74, w * 0.75, h * 0.8, w * 0.9, h * 0.66,
        w, h * 0.7, w, h, h)), mid, OUT, 4)
    s.path("M0 %s C%s %s %s %s %s %s L%s %s L0 %s Z" % tuple(f(v) for v in (
        h * 0.9, w * 0.3, h * 0.82, w * 0.7, h * 0.96, w, h * 0.86, w, h, h)), near, OUT, 4)
    return s


def castle_silhouette(s, x, y, k, wall=STONE_L, roof=RED):
    s.open("translate(%s %s) scale(%s)" % (f(x), f(y), f(k)))
    s.rect(-160, -120, 320, 120, wall, 0, sw=5)
    for bx in range(-160, 160, 40):
        s.rect(bx, -140, 24, 22, wall, 0, sw=4)
    for tx in (-200, 150):
        s.rect(tx, -240, 60, 240, wall, 0, sw=5)
        s.poly([(tx - 12, -240), (tx + 30, -320), (tx + 72, -240)], roof, sw=5)
        s.rect(tx + 22, -200, 16, 26, OUT, 3, stroke=None)
    s.rect(-50, -300, 100, 300, wall, 0, sw=5)
    s.poly([(-64, -300), (0, -400), (64, -300)], roof, sw=5)
    s.rect(0, -470, 5, 80, WOOD_D, 0, sw=2)
    s.poly([(5, -470), (60, -455), (5, -440)], GOLD, sw=3)
    s.path("M-34 0 L-34 -60 C-34 -90 34 -90 34 -60 L34 0 Z", WOOD_D, sw=5)
    s.rect(-10, -240, 20, 34, OUT, 3, stroke=None)
    s.close()


def menu():
    g = "menu"
    emit(g, "Logo", logo(1200, 420, 1.62), "title \"Hillhold\" in our own lettering on a wooden crest, 1200x420")

    s = backdrop(1920, 1080, SKY, SKY_L, (GRASS_L, GRASS, GRASS_D))
    castle_silhouette(s, 1500, 860, 1.05)
    emit(g, "MenuBackground", s, "main menu background, 1920x1080: sky, hills, the castle at the right")
    s = backdrop(1920, 1080, "#6b3b5a", "#f0955a", ("#5a4a6e", "#4a3b58", "#32283e"), dusk=True)
    castle_silhouette(s, 1500, 860, 1.05, wall="#8a7f96", roof=RED_D)
    emit(g, "HardModeSky", s, "hard-mode background of the menu (HardModeSky), 1920x1080: a red dusk")

    # buttons with captions by Text
    emit(g, "ButtonLarge", wide_button(520, 160, "gold"), "large plank button (start, hard mode), 520x160")
    emit(g, "ButtonLargeGreen", wide_button(520, 160, "green", I.play),
         "start / play button with a play sign at the left, 520x160; caption from x 140")
    emit(g, "ButtonHardMode", wide_button(520, 160, "red", I.skull), "hard-mode button (HardModeButton), 520x160")
    emit(g, "ButtonMedium", wide_button(400, 130, "wood"), "medium plank button, 400x130")
    emit(g, "ButtonConfirm", wide_button(400, 130, "green", WHITE_CHECK), "confirm button with a check mark, 400x130")
    emit(g, "ButtonCancel", wide_button(400, 130, "red", WHITE_CROSS), "cancel button with a cross, 400x130")
    emit(g, "ButtonResetDanger", wide_button(400, 130, "red", I.warning), "a reset button (warning sign), 400x130")

    rounds = (("ButtonPlay", "green", I.play, "round play button"),
              ("ButtonShop", "gold", I.bag, "opens the upgrade shop (OpenUpgradeMenu)"),
              ("ButtonChallenges", "purple", I.trophy, "opens the challenge window"),
              ("ButtonCoins", "gold", I.coins_plus, "opens the coin-pack shop (openIAPShop, GoToShopButton)"),
              ("ButtonSettings", "stone", I.gear, "opens the settings (switches, resets)"),
              ("ButtonStats", "wood", I.bars, "opens the statistics board"),
              ("ButtonBack", "wood", I.arrow_left, "back"),
              ("ButtonClose", "red", WHITE_CROSS, "closes a window"),
              ("ButtonOk", "green", WHITE_CHECK, "round confirm"),
              ("ButtonSocial", "blue", I.bubble, "opens the game's social page (openTwitter)"),
              ("ButtonQuit", "stone", I.door, "quits the game (Quit)"),
              ("ButtonLevels", "wood", I.banner, "opens level selection"),
              ("ButtonPagePrev", "wood", I.chevron_left, "previous page of the level map"),
              ("ButtonPageNext", "wood", I.chevron_right, "next page of the level map"))
    for name, colour, draw, note in rounds:
        emit(g, name, round_button(150, colour, draw), note + ", 150x150")

    # switches: the knob's side, a check or a cross, and a slashed icon tell on from off
    for name, draw, note in (("Music", I.music, "music (MusicToggleButton: musicOnSprite / musicOffSprite)"),
                             ("Despawn", I.tombstone, "despawn of the dead (DespawnToggleButton: "
                                                      "DespawnOnSprite / DespawnOffSprite)"),
                             ("Fps", I.gauge, "frame rate (FPSToggleButton: FPSOnSprite = 60, FPSOffSprite = 30)")):
        for on in (True, False):
            s = Svg(300, 130)
            s.circle(65, 65, 58, PARCH, sw=5)
            icon(s, draw, 65, 63, 76)
            if not on:
                s.line([(28, 28), (102, 102)], OUT, 14)
                s.line([(28, 28), (102, 102)], RED_L, 6)
            track, dark = (GREEN, GREEN_D) if on else (STONE, STONE_D)
            s.rect(134, 30, 160, 76, dark, 38, sw=5)
            s.rect(134, 26, 160, 72, track, 36, sw=5)
            kx = 256 if on else 172
            s.circle(kx, 66, 40, WHITE, sw=5)
            icon(s, I.check if on else I.cross, kx, 66, 46)
            emit(g, "Switch%s%s" % (name, "On" if on else "Off"), s,
                 "switch for %s, %s look, 300x130: %s" % (note, "on" if on else "off",
                                                          "knob right with a check" if on else
                                                          "knob left with a cross, icon struck through"))

    emit(g, "PanelLarge", panel(1600, 920), "large wooden window with a parchment face, 1600x920 "
         "(the upgrade shop window UpgradeMenu, the coin-pack shop IAPShop, the challenge window "
         "ChallengeMenu, settings): inside x 46-1548, y 46-864")
    emit(g, "PanelMedium", panel(1100, 640), "medium window, 1100x640 (messages, hard-mode and thank-you "
         "messages, first-victory hints); " + inside(1100, 640))
    emit(g, "PanelSmall", panel(800, 360), "small window, 800x360 (short hints); " + inside(800, 360))
    s = panel(1100, 640)
    icon(s, I.warning, 547, 110, 120)
    emit(g, "ConfirmDialog", s, "confirmation dialog, 1100x640: warning sign at the top, the text of what "
         "will be lost at y 190-440, ButtonConfirm and ButtonCancel along the bottom (y 460-600)")
    s = Svg(1240, 180)
    title_banner(s, 620, 20, 1000, 120)
    emit(g, "TitleBanner", s, "red ribbon heading for windows, 1240x180; heading text in the middle (y 20-140)")
    s = Svg(1240, 180)
    title_banner(s, 620, 20, 1000, 120, GOLD, GOLD_D)
    emit(g, "TitleBannerGold", s, "gold ribbon heading (thank-you message, victories), 1240x180")
    s = Svg(600, 300)
    s.poly([(300, 10), (340, 100), (300, 80), (260, 100)], GOLD, sw=5)
    icon(s, I.laurel, 300, 180, 220)
    icon(s, I.star, 130, 160, 90)
    icon(s, I.star, 470, 160, 90)
    emit(g, "FinishedCrest", s, "decoration shown when all 125 missions are done (Finished), 600x300")

    # statistics board and progress bar
    s = Svg(700, 600)
    wood_frame(s, 0, 0, 700, 600, border=30)
    rows = (I.crossed_swords, I.hammer_up, I.tombstone, I.broken_shield, I.laurel)
    for i, draw in enumerate(rows):
        y = 60 + i * 98
        s.rect(56, y, 582, 82, PARCH_D if i % 2 == 0 else PARCH, 12, sw=3)
        icon(s, draw, 100, y + 41, 66)
    emit(g, "StatsBoard", s, "statistics board, 700x600: five rows at y 60 + 98*i (82 tall), icons for "
         "kills, upgrades, troops fallen, defeats, victories (the order of the board's labels); "
         "text from x 150 to 630")
    frame, (fx, fy, fw, fh) = bar_frame(960, 90, I.banner)
    emit(g, "ProgressBarFrame", frame, "campaign progress bar frame, 960x90; trough at x=%d, y=%d, %dx%d"
         % (fx, fy, fw, fh))
    emit(g, "ProgressBarFill", bar_fill(int(fw), int(fh), GOLD, GOLD_L, GOLD_D, "chevrons"),
         "fill of the progress bar (%dx%d), Image of type Filled" % (fw, fh))
    emit(g, "CoinPlate", plate(420, 110, I.coin), "the menu's coin counter (Money), 420x110, number by Text "
         "from x 120")

    # level map
    s = Svg(1920, 1080)
    s.rect(0, 0, 1920, 1080, "#cbb17a", stroke=None)
    s.rect(40, 40, 1840, 1000, PARCH, 30, PARCH_DD, 8)
    for x, y, r in ((300, 250, 140), (1600, 800, 180), (1500, 230, 120), (420, 850, 110)):
        s.ellipse(x, y, r * 1.6, r, GRASS_L, stroke=None, extra='opacity="0.5"')
    for x, y in ((250, 200), (330, 230), (1550, 190), (1640, 250), (1480, 760), (1580, 820)):
        s.poly([(x - 40, y + 30), (x, y - 40), (x + 40, y + 30)], GRASS_D, OUT, 3, 'opacity="0.8"')
    s.path("M120 980 C400 900 300 700 620 660 C940 620 900 420 1240 400 C1560 380 1500 200 1800 120", None,
           PARCH_DD, 22, 'stroke-dasharray="10 26"')
    castle_silhouette(s, 170, 1000, 0.3)
    icon(s, I.skull, 1790, 110, 90)
    # compass
    s.circle(1760, 940, 70, PARCH_D, sw=4)
    s.poly([(1760, 870), (1776, 940), (1760, 1010), (1744, 940)], RED, sw=3)
    s.poly([(1690, 940), (1760, 924), (1830, 940), (1760, 956)], STONE_L, sw=3)
    emit(g, "LevelMap", s, "level map background, 1920x1080: parchment with a dotted road from the castle "
         "(lower left) to the goblin lands (upper right); 25 nodes a page, 5 pages for the 125 missions")

    def node(kind):
        s = Svg(140, 140)
        if kind == "locked":
            s.path("M70 6 L130 26 L130 70 C130 104 100 124 70 134 C40 124 10 104 10 70 L10 26 Z", STONE, sw=5)
            icon(s, I.padlock, 70, 70, 70)
        else:
            face, light = (GREEN, GREEN_L) if kind == "done" else (GOLD, GOLD_L)
            s.path("M70 6 L130 26 L130 70 C130 104 100 124 70 134 C40 124 10 104 10 70 L10 26 Z", face, sw=5)
            s.path("M70 16 L120 32 L120 46 L20 46 L20 32 Z", light, stroke=None)
            if kind == "done":
                s.circle(112, 110, 24, WHITE, sw=4)
                icon(s, I.check, 112, 110, 34)
            if kind == "current":
                s.path("M70 6 L130 26 L130 70 C130 104 100 124 70 134 C40 124 10 104 10 70 L10 26 Z", None,
                       WHITE, 6, 'stroke-dasharray="14 10"')
        return s
    emit(g, "LevelNodeOpen", node("open"), "level button, open (gold shield), 140x140; mission number by Text "
         "in the middle")
    emit(g, "LevelNodeCurrent", node("current"), "level button of the next mission (gold, dashed white rim)")
    emit(g, "LevelNodeDone", node("done"), "level button of a completed mission (green, check badge lower right)")
    emit(g, "LevelNodeLocked", node("locked"), "level button, locked (grey with a padlock), 140x140")
    s = Svg(140, 140)
    s.path("M70 6 L130 26 L130 70 C130 104 100 124 70 134 C40 124 10 104 10 70 L10 26 Z", STONE, sw=5,
           extra='fill-opacity="0.92"')
    icon(s, I.padlock, 70, 70, 70)
    emit(g, "LevelLock", s, "lock overlay laid over a level button (LevelController.Lock), 140x140; hidden "
         "once the mission is open")
    for on in (True, False):
        s = Svg(40, 40)
        if on:
            s.circle(20, 20, 15, GOLD, sw=4)
        else:
            s.circle(20, 20, 11, PARCH, sw=4)
        emit(g, "PageDot%s" % ("On" if on else "Off"), s, "level-map page marker (not a button), %s (40x40)"
             % ("the current page: large filled" if on else "another page: small hollow"))

    # loading screen
    s = backdrop(1920, 1080, "#4a6d8c", "#9cc2da", ("#6f8f5a", "#55743f", "#3d562c"))
    castle_silhouette(s, 960, 820, 1.0)
    s.rect(0, 880, 1920, 200, "#000000", stroke=None, extra='opacity="0.35"')
    emit(g, "LoadingBackground", s, "loading screen background (BGImg), 1920x1080; the slider sits on the dark "
         "band at the bottom (y 880-1080)")
    s = Svg(1100, 70)
    s.rect(4, 4, 1092, 62, WOOD_D, 31, sw=5)
    s.rect(20, 16, 1060, 38, DARK, 19, sw=3)
    emit(g, "LoadingSliderBack", s, "loading slider background, 1100x70; the fill area is x 20-1080, y 16-54")
    emit(g, "LoadingSliderFill", bar_fill(1060, 38, GOLD, GOLD_L, GOLD_D, "chevrons"),
         "loading slider fill, 1060x38")
    s = Svg(90, 90)
    s.circle(45, 45, 40, GOLD, sw=5)
    icon(s, I.keep, 45, 44, 52)
    emit(g, "LoadingSliderHandle", s, "loading slider handle, 90x90 (a gold medallion with the keep)")

    s = panel(900, 300)
    icon(s, I.warning, 110, 145, 110)
    emit(g, "WarningPanel", s, "warning message (WarningMsg), 900x300; text at x 200-860; " + inside(900, 300))


# ---- shop -----------------------------------------------------------------

def shop():
    g = "shop"
    for name, draw, note in (("Castle", I.castle_health, "castle page"), ("Tower", I.tower_archer, "tower page"),
                             ("Troop", I.troop2, "troop page"), ("Magic", I.fire_wall, "magic page")):
        for active in (True, False):
            s = Svg(240, 150)
            face, light, dark = (GOLD, GOLD_L, GOLD_D) if active else (WOOD, WOOD_L, WOOD_D)
            s.path("M10 146 L10 40 C10 20 22 8 42 8 L198 8 C218 8 230 20 230 40 L230 146 Z", dark, sw=5)
            s.path("M10 140 L10 36 C10 18 22 4 42 4 L198 4 C218 4 230 18 230 36 L230 140 Z", face, sw=5)
            s.rect(30, 12, 180, 16, light, 8, stroke=None)
            icon(s, draw, 120, 80, 96)
            if active:
                s.rect(40, 130, 160, 14, WHITE, 7, sw=3)
            emit(g, "ShopTab%s%s" % (name, "" if active else "Idle"), s,
                 "tab of the %s, 240x150, %s" % (note, "shown page (gold, white bar at the foot)" if active
                                                 else "other page (wood)"))
    s = Svg(1440, 180)
    s.rect(4, 10, 1432, 166, "#000000", 24, stroke=None, extra='opacity="0.2"')
    s.rect(0, 0, 1432, 166, PARCH_D, 24, PARCH_DD, 5)
    s.rect(14, 14, 140, 138, WOOD, 18, sw=5)
    s.rect(24, 24, 120, 118, PARCH, 12, sw=3)
    s.line([(180, 83), (1060, 83)], PARCH_DD, 3, 'stroke-dasharray="6 10"')
    emit(g, "ShopRow", s, "one row of a shop page, 1440x180 (four fit in PanelLarge): icon socket 24,24 "
         "120x118 (put an upgrade icon there), name and stats text x 180-1060 (above and below the dotted "
         "line), price and buy button x 1080-1420")
    s = Svg(1440, 150)
    s.rect(4, 10, 1432, 136, "#000000", 22, stroke=None, extra='opacity="0.2"')
    s.rect(0, 0, 1432, 136, PARCH_D, 22, PARCH_DD, 5)
    s.rect(12, 12, 114, 112, WOOD, 16, sw=5)
    s.rect(21, 21, 96, 94, PARCH, 10, sw=3)
    s.line([(150, 68), (770, 68)], PARCH_DD, 3, 'stroke-dasharray="6 10"')
    emit(g, "ShopRowCompact", s, "a shorter row for the magic page's five spells, 1440x150 (five fit in "
         "PanelLarge): icon socket 21,21 96x94, name and stats x 150-770, price and buy button x 790-1110, "
         "the two slot controls (SelectSlot1Button / SelectSlot2Button or SlotMarker1 / SlotMarker2) "
         "x 1120-1430")
    s = Svg(320, 130)
    face_rect(s, 3, 3, 314, 124, GREEN, GREEN_L, GREEN_D, rx=34, lip=11)
    icon(s, I.coin, 62, 57, 66)
    emit(g, "BuyButton", s, "buy / upgrade / unlock button of a row, 320x130, coin at the left; caption "
         "(\"Upgrade\", \"Unlock\") or price by Text from x 110")
    s = Svg(320, 130)
    face_rect(s, 3, 3, 314, 124, GOLD, GOLD_L, GOLD_D, rx=34, lip=11)
    icon(s, I.coin, 62, 57, 66)
    emit(g, "PriceTag", s, "price label plate of a row, 320x130 (gold), price by Text from x 110")
    s = Svg(320, 130)
    s.rect(6, 6, 308, 110, PARCH, 30, GOLD_D, 5)
    icon(s, I.star, 60, 61, 70)
    s.rect(6, 6, 308, 110, None, 30, GOLD_D, 5, 'stroke-dasharray="16 8"')
    emit(g, "MaxLevelStamp", s, "shown where the buy button was once a row is at its top (\"Max Level\" by "
         "Text from x 110), 320x130")
    for slot in (1, 2):
        s = Svg(150, 130)
        face_rect(s, 3, 3, 144, 124, BLUE, BLUE_L, BLUE_D, rx=24, lip=11)
        for i in range(slot):
            px = 75 + (i - (slot - 1) / 2.0) * 40
            s.poly([(px, 22), (px + 18, 58), (px, 94), (px - 18, 58)], GOLD, sw=4)
        emit(g, "SelectSlot%dButton" % slot, s, "equip in slot %d (EquiptSlot%d), 150x130: %s" %
             (slot, slot, "one gold diamond" if slot == 1 else "two gold diamonds"))
        s = Svg(120, 120)
        s.circle(60, 60, 54, GOLD, sw=5)
        s.circle(60, 60, 42, WHITE, GOLD_D, 3)
        for i in range(slot):
            px = 60 + (i - (slot - 1) / 2.0) * 30
            s.poly([(px, 32), (px + 14, 60), (px, 88), (px - 14, 60)], BLUE, sw=4)
        emit(g, "SlotMarker%d" % slot, s, "marker of the spell sitting in slot %d (%sSelectImg), 120x120: "
             "%s in a gold ring" % (slot, "" if slot == 1 else "S2...", "one blue diamond" if slot == 1 else
                                    "two blue diamonds"))
    s = Svg(1200, 240)
    s.rect(40, 20, 1120, 200, PARCH, 20, sw=6)
    for x in (40, 1160):
        s.ellipse(x, 120, 34, 110, PARCH_D, sw=6)
        s.ellipse(x, 120, 14, 70, PARCH_DD, stroke=None)
    icon(s, I.bag, 150, 120, 130)
    emit(g, "PurchaseMessage", s, "purchase message panel (PurhasedMessage.Message), 1200x240: an open scroll "
         "with the merchant's bag; MessageText from x 240 to 1130")

    # challenges
    s = Svg(720, 220)
    s.rect(4, 10, 712, 206, "#000000", 22, stroke=None, extra='opacity="0.2"')
    s.rect(0, 0, 712, 206, PARCH, 22, PARCH_DD, 5)
    s.circle(100, 103, 78, WOOD, sw=5)
    s.circle(100, 103, 64, PARCH_D, sw=3)
    s.rect(200, 150, 260, 28, DARK, 14, sw=3)
    emit(g, "ChallengeCard", s, "a challenge card, 720x220: round socket at 100,103 (r 64) for a challenge "
         "icon, text x 200-460 above a dark strip (x 200-460, y 150-178) for the target or reward, the "
         "claim button (ChallengeClaim, 240x124) or the completed mark (ChallengeDone) at x 466-706")
    s = Svg(240, 124)
    face_rect(s, 3, 3, 234, 118, GREEN, GREEN_L, GREEN_D, rx=32, lip=10)
    icon(s, I.coin, 54, 55, 62)
    emit(g, "ChallengeClaim", s, "claim button of a card (ClaimBtn), 240x124; caption or reward by Text "
         "from x 95")
    s = Svg(180, 180)
    s.circle(90, 90, 80, None, GREEN_D, 10)
    s.circle(90, 90, 66, None, GREEN_D, 4, 'stroke-dasharray="8 8"')
    s.open("rotate(-12 90 90)")
    icon(s, I.check, 90, 90, 100)
    s.close()
    emit(g, "ChallengeDone", s, "completed mark of a claimed card (CompletedImg), 180x180: a stamped check")
    s = Svg(100, 100)
    pts = []
    for i in range(24):
        a = math.pi * 2 * i / 24
        r = 47 if i % 2 == 0 else 40
        pts.append((50 + r * math.cos(a), 50 + r * math.sin(a)))
    s.poly(pts, RED, WHITE, 5)
    s.poly(pts, None, OUT, 2)
    emit(g, "Badge", s, "notification badge (ChallengeRefresher.Notification), 100x100: a scalloped red seal "
         "with a white rim; the number by Text in the middle")

    # coin packs
    packs = ((I.pouch, "a pouch"), (I.coin_stack, "a stack"), (I.bag, "a sack"), (I.chest, "a chest"))
    for i, (draw, what) in enumerate(packs):
        s = Svg(300, 300)
        s.circle(150, 150, 140, GOLD_L, stroke=None, extra='opacity="0.55"')
        for a in range(0, 360, 30):
            s.open("rotate(%d 150 150)" % (a + i * 7))
            s.poly([(150, 10), (160, 60), (140, 60)], GOLD_L, stroke=None, extra='opacity="0.8"')
            s.close()
        icon(s, draw, 150, 158, 180 + i * 14)
        emit(g, "CoinPack%d" % (i + 1), s, "coin pack %d picture, 300x300: %s of coins (larger packs, larger "
             "picture)" % (i + 1, what))
    s = Svg(340, 540)
    s.rect(4, 10, 336, 530, "#000000", 26, stroke=None, extra='opacity="0.25"')
    s.rect(0, 0, 334, 530, WOOD, 26, sw=6)
    s.rect(16, 16, 302, 498, PARCH, 16, sw=4)
    s.rect(32, 336, 270, 50, PARCH_D, 12, sw=3)
    emit(g, "CoinPackCard", s, "card of one coin pack, 340x540 (four side by side fit PanelLarge): the pack "
         "picture (300x300) at 17,26, the coins on the strip y 336-386, the buy button (BuyButton) at 7,396")


# ---- upgrade and challenge icons ----------------------------------------------------------

def icons():
    g = "icons"
    table = (("IconCastleHealth", I.castle_health, "castle health row"),
             ("IconArcherNests", I.archer_nests, "archer nests (build points) row"),
             ("IconEnergyStorage", I.energy_storage, "energy storage row"),
             ("IconTurret", I.turret, "turret (the player's arrows) row"),
             ("IconTowerArcher", I.tower_archer, "archer nest row: pointed green roof, one arrow"),
             ("IconTowerCrossbow", I.tower_crossbow, "crossbow nest row: flat crenellated blue top, crossbow"),
             ("IconTowerLongbow", I.tower_longbow, "longbow nest row: tall lilac spire, long bow"),
             ("IconTowerRed", I.tower_red, "red nest row: double red roof, three arrows"),
             ("IconTroop1", I.troop1, "level-1 troop row: cap and spear"),
             ("IconTroop2", I.troop2, "level-2 troop row: nose guard and plume"),
             ("IconTroop3", I.troop3, "level-3 troop row: horned helm"),
             ("IconTroop4", I.troop4, "level-4 troop row: great helm and tower shield"),
             ("IconFireWall", I.fire_wall, "fire wall row"),
             ("IconSlowTime", I.slow_time, "slow time row"),
             ("IconTroopBoost", I.troop_boost, "troop boost row"),
             ("IconRockFall", I.rock_fall, "rock fall row"),
             ("IconEnergyReplen", I.energy_replen, "energy replenish row"),
             ("IconChallengeKill", I.crossed_swords, "kill challenge card"),
             ("IconChallengeVictory", I.laurel, "victory challenge card"),
             ("IconChallengeUpgrade", I.hammer_up, "upgrade challenge card"),
             ("IconChallengeMisc", I.tombstone, "troops-fallen challenge card"),
             ("IconChallengeSocial", I.bubble, "social-page challenge card (TwitterChallenge)"),
             ("IconChallengeCommunity", I.community, "community-server challenge card (DiscordChallenge)"),
             ("IconCoin", I.coin, "a coin"),
             ("IconEnergy", I.bolt, "energy"),
             ("IconHeart", I.heart, "health"),
             ("IconLock", I.padlock, "padlock"),
             ("IconCheck", I.check, "check mark"),
             ("IconCross", I.cross, "cross"),
             ("IconStar", I.star, "star"),
             ("IconWarning", I.warning, "warning"),
             ("IconSkull", I.skull, "hard mode / danger"),
             ("IconHourglass", I.hourglass, "time"))
    for name, draw, note in table:
        s = Svg(128, 128)
        icon(s, draw, 64, 64, 120)
        emit(g, name, s, "icon, 128x128: " + note)
    for size in (192, 512):
        s = Svg(size, size)
        k = size / 512.0
        s.rect(0, 0, size, size, SKY, 0, stroke=None)
        s.path("M0 %s C%s %s %s %s %s %s L%s %s L0 %s Z" % tuple(f(v) for v in (
            380 * k, 160 * k, 320 * k, 340 * k, 360 * k, size, 330 * k, size, size, size)), GRASS, stroke=None)
        s.open("translate(%s %s)" % (f(0), f(0)))
        castle_silhouette(s, 256 * k, 446 * k, 0.74 * k)
        s.close()
        emit(g, "AppIcon%d" % size, s, "app icon, %dx%d (browser manifest), full bleed: the castle stays inside the middle 80 %% so a "
                 "round or squircle mask keeps it" % (size, size))


# ---- story -----------------------------------------------------------------

def goblin(s, x, y, k, colour=GREEN):
    s.open("translate(%s %s) scale(%s)" % (f(x), f(y), f(k)))
    s.rect(-14, -10, 10, 30, OUT, 4, stroke=None)
    s.rect(4, -10, 10, 30, OUT, 4, stroke=None)
    s.path("M-26 -10 C-26 -50 26 -50 26 -10 Z", WOOD, sw=4)
    s.circle(0, -62, 24, colour, sw=4)
    s.poly([(-22, -66), (-48, -80), (-20, -54)], colour, sw=4)
    s.poly([(22, -66), (48, -80), (20, -54)], colour, sw=4)
    s.circle(-8, -64, 4, FIRE_L, OUT, 2)
    s.circle(8, -64, 4, FIRE_L, OUT, 2)
    s.line([(28, -30), (40, -80)], WOOD_D, 6)
    s.close()


def soldier(s, x, y, k):
    s.open("translate(%s %s) scale(%s)" % (f(x), f(y), f(k)))
    s.rect(-14, -10, 10, 30, OUT, 4, stroke=None)
    s.rect(4, -10, 10, 30, OUT, 4, stroke=None)
    s.path("M-26 -6 C-26 -50 26 -50 26 -6 Z", BLUE, sw=4)
    s.circle(0, -62, 20, "#e8b98c", sw=4)
    s.path("M-22 -62 C-22 -90 22 -90 22 -62 Z", IRON_L, sw=4)
    s.line([(32, 20), (32, -100)], WOOD_D, 6)
    s.poly([(26, -98), (32, -116), (38, -98)], IRON_L, sw=3)
    s.close()


def story_frame(s, w, h):
    s.rect(0, 0, w, h, None, 0, OUT, 14)
    s.rect(10, 10, w - 20, h - 20, None, 0, GOLD_D, 6)


def story():
    g = "story"
    W, H = 1280, 720

    s = backdrop(W, H, SKY, SKY_L, (GRASS_L, GRASS, GRASS_D))
    castle_silhouette(s, 640, 560, 0.8)
    for x in (300, 380, 900, 980):
        s.poly([(x - 50, 620), (x - 50, 560), (x, 520), (x + 50, 560), (x + 50, 620)], PARCH, sw=4)
        s.poly([(x - 62, 566), (x, 506), (x + 62, 566)], WOOD, sw=4)
    for x in (200, 520, 760, 1100):
        soldier(s, x, 680, 0.9)
    story_frame(s, W, H)
    emit(g, "StoryOpeningHillhold", s, "opening panel 1, 1280x720: Hillhold at peace, its keep on the hill")

    s = backdrop(W, H, "#7d5a6e", "#e8a86a", ("#5e6a48", "#4a5a38", "#37432a"), dusk=True)
    # the villages on the far hills burn; the horde comes down in front of them
    for x, y in ((200, 400), (640, 380), (1060, 390)):
        s.rect(x - 60, y, 120, 60, "#8a7a6a", 0, sw=4)
        s.poly([(x - 72, y + 4), (x, y - 44), (x + 72, y + 4)], WOOD_D, sw=4)
        s.rect(x - 14, y + 24, 28, 36, OUT, 3, stroke=None)
        I.flame(s, x - 20, y - 44, 1.8)
        I.flame(s, x + 28, y - 24, 1.3)
    for i, x in enumerate(range(120, 1200, 110)):
        goblin(s, x, 640 - (i % 3) * 40, 1.0 + (i % 2) * 0.2, (GREEN, "#8aa33a", "#5f8c6a")[i % 3])
    story_frame(s, W, H)
    emit(g, "StoryOpeningGoblins", s, "opening panel 2, 1280x720: the goblin horde comes over the hills at dusk")

    s = backdrop(W, H, "#5a7f9e", SKY_L, (GRASS_L, GRASS, GRASS_D))
    castle_silhouette(s, 260, 620, 0.7)
    for x in (420, 500, 580):
        soldier(s, x, 660, 1.1)
    for x in (900, 1000, 1100, 1180):
        goblin(s, x, 660, 1.1)
    s.line([(300, 330), (820, 470)], OUT, 5, 'stroke-dasharray="20 16"')
    s.poly([(820, 458), (850, 478), (816, 486)], IRON_L, sw=3)
    story_frame(s, W, H)
    emit(g, "StoryOpeningDefend", s, "opening panel 3, 1280x720: the castle's defenders hold the line")

    s = backdrop(W, H, SKY, SKY_L, (GRASS_L, GRASS, GRASS_D))
    castle_silhouette(s, 640, 560, 0.8)
    for i in range(14):
        x = 80 + i * 88
        s.rect(x, 40 + (i * 53) % 200, 16, 26, (RED, GOLD, BLUE, GREEN_L)[i % 4], 2, OUT, 2,
               'transform="rotate(%d %d 60)"' % ((i * 37) % 90 - 45, x))
    for x in (240, 360, 920, 1040):
        soldier(s, x, 680, 1.0)
    story_frame(s, W, H)
    emit(g, "StoryEndingVictory", s, "ending panel 1, 1280x720: victory, banners and confetti over the castle")

    s = backdrop(W, H, "#8a7a9a", "#f0c89a", ("#8a9a6a", "#6a7a4a", "#4e5a36"), dusk=True)
    for i, x in enumerate(range(180, 1140, 120)):
        s.open("translate(%d %d) scale(%s)" % (x, 520 + (i % 2) * 60, f(0.9 + (i % 3) * 0.1)))
        I.tombstone(s)
        s.close()
    s.rect(340, 60, 600, 120, PARCH, 16, sw=5)
    story_frame(s, W, H)
    emit(g, "StoryEndingMemorial", s, "ending panel 2, 1280x720: the memorial field at sunset; a parchment "
         "plate at 340,60 600x120 for the memorial line (TextScript) or put it below the picture")

    s = Svg(1400, 220)
    s.rect(40, 20, 1320, 180, PARCH, 18, sw=6)
    for x in (40, 1360):
        s.ellipse(x, 110, 30, 100, PARCH_D, sw=6)
        s.ellipse(x, 110, 12, 64, PARCH_DD, stroke=None)
    emit(g, "StoryTextPlate", s, "scroll for the story's lines (and the memorial line), 1400x220; text at "
         "x 90-1310, y 30-190; put it under a 1280x720 panel")


def names_md():
    by_group = {}
    for group, name, w, h in INDEX:
        by_group.setdefault(group, []).append((name, w, h))
    titles = {"ui": "Battle HUD (`content/art/ui`)", "menu": "Menu (`content/art/menu`)",
              "shop": "Shops, challenges, coin packs (`content/art/shop`)",
              "icons": "Icons (`content/art/icons`)", "story": "Story scene (`content/art/story`)"}
    out = ["# UI sprite names", "",
           "Written by `tools/art/ui.py` (do not edit by hand; change the generator and run it).",
           "Sizes are pixels at 1x on the 1920 x 1080 canvas: give an Image that `sizeDelta` and the",
           "art is drawn one to one. Positions inside a sprite are from its top left, y down.",
           "Buttons carry no words: captions, prices and numbers are Text laid over them.",
           "Frames named `Name_0`, `Name_1`... are the frames of one animation.", "",
           "Text colours that read on this art: `%s` (dark brown) on parchment, stone and" % DARK,
           "light plates; `%s` (warm white) on the dark inlays of counters and bars and on green, red," % WHITE,
           "blue, purple and wood buttons. Gold faces take either; prefer dark brown there.",
           "Touch targets: every button is at least 120 x 120 (most 150 or more); keep that when",
           "scaling a button down in a layout.", ""]
    for group in ("ui", "menu", "shop", "icons", "story"):
        out += ["## " + titles[group], "", "| sprite | size | what it is for |", "| --- | --- | --- |"]
        for name, w, h in by_group.get(group, []):
            out.append("| `%s` | %dx%d | %s |" % (name, w, h, NOTES[name]))
        out.append("")
    with open(os.path.join(ROOT, "UI_NAMES.md"), "w", encoding="utf-8") as md:
        md.write("\n".join(out))


def main():
    hud()
    menu()
    shop()
    icons()
    story()
    names_md()
    print("wrote %d UI sprites under %s" % (len(INDEX), ROOT))


if __name__ == "__main__":
    main()
