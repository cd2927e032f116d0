# Writes the game's own scenes into content/: the title (0), the menu (1) and the story (127);
# the missions (2 to 126) come from tools/campaign/generate.py. Also writes
# content/manifest.json, listing both, content/products.json and the local test services'
# panels (templates/services/: the test advert and the store dialogue).
# Run after changing it: python3 tools/content/make_scenes.py
import json
import math
import os

from ui import BROWN, GOLD, SCREEN, WHITE, button, image, obj, rect, size, text

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CONTENT = os.path.join(ROOT, "content")
SHADE = [0.05, 0.03, 0.02, 0.6]

MISSIONS = 125
PER_PAGE = 25

camera = {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
          "components": [{"type": "Camera", "orthographicSize": 5.4}]}
# Every scene brings the profile and the sound hub, so any scene can be started on its own;
# the copies that later scenes bring remove themselves.
profile = [{"name": "Profile", "components": [{"type": "GameManager"}]}, {"template": "SoundHub"}]


def centred(cx, cy, w, h):
    return (cx - w / 2, cy - h / 2, w, h)


def shade(name="Shade"):
    """A dark veil that keeps presses from the screen under a window."""
    return obj(name, (0, 0) + SCREEN, SCREEN, [{"type": "Image", "color": SHADE}])


def loading(ui):
    """The loading screen: LevelController shows it and its background, then moves the bar."""
    bar = (410, 960, 1100, 70)
    return obj("Loading", (0, 0) + SCREEN, active=False, children=[
        image("BGImg", (0, 0) + SCREEN, SCREEN, "LoadingBackground", active=False),
        text("Caption", (0, 860, 1920, 80), SCREEN, "Loading...", 56, WHITE),
        obj("Bar", bar, SCREEN, [{"type": "Image", "sprite": "LoadingSliderBack"},
                                 {"type": "Slider", "interactable": False},
                                 {"type": "SliderFill", "slider": ui + "/Loading/Bar",
                                  "fill": ui + "/Loading/Bar/Fill"}],
            [image("Fill", (20, 16, 1060, 38), size(bar), "LoadingSliderFill", filled=True)])])


def loader(ui, extra=None):
    c = {"type": "LevelController", "LoadingScene": ui + "/Loading", "slider": ui + "/Loading/Bar",
         "BGImg": ui + "/Loading/BGImg"}
    c.update(extra or {})
    return c


def caption_button(name, box, parent, sprite, calls, words, size_, left=0, color=WHITE, right=10, **kw):
    w, h = size(box)
    return button(name, box, parent, sprite, calls,
                  [text("Caption", (left, 0, w - left - right, h), (w, h), words, size_, color)] +
                  list(kw.pop("children", [])), **kw)


# ---------------------------------------------------------------------------------------------
# Scene 0: the title.

def title_scene():
    ui = "Title"
    return {"objects": [camera] + profile + [
        {"name": "Start", "components": [loader(ui)]},
        {"name": ui, "components": [{"type": "Canvas"}], "children": [
            image("Background", (0, 0) + SCREEN, SCREEN, "MenuBackground"),
            image("Logo", (360, 110, 1200, 420), SCREEN, "Logo"),
            caption_button("PlayButton", (700, 640, 520, 160), SCREEN, "ButtonLargeGreen",
                           ["Start:LevelController.LoadMainMenu 1"], "Play", 72, left=140),
            text("Hint", (0, 850, 1920, 60), SCREEN, "Hold the hill. Defend the keep.", 40, WHITE),
            loading(ui)]}]}


# ---------------------------------------------------------------------------------------------
# Scene 127: the story. The opening covers the ending; its lock (a LevelController) hides it
# once the first mission is won, so the same scene tells the ending after the last one.

STORY = "Page"
S = "Story:PanelSwitch."


def story_page(name, picture, lines, buttons, active):
    return obj(name, (0, 0) + SCREEN, active=active, children=[
        obj("Back", (0, 0) + SCREEN, SCREEN, [{"type": "Image", "color": [0.16, 0.11, 0.08, 1]}]),
        image("Picture", (384, 30, 1152, 648), SCREEN, picture),
        image("Plate", (260, 700, 1400, 220), SCREEN, "StoryTextPlate"),
        text("Line", (350, 730, 1220, 160), SCREEN, lines, 44)] + buttons)


def next_button(here, there):
    return caption_button("NextButton", (1460, 935, 400, 130), SCREEN, "ButtonMedium",
                          [S + "Hide " + here, S + "Open " + there], "Next", 52)


def story_scene():
    o = STORY + "/Opening/"
    e = STORY + "/Ending/"
    to_menu = "Story:CutsceneController.LoadScene 1"
    opening = obj("Opening", (0, 0) + SCREEN, children=[
        story_page("Page1", "StoryOpeningHillhold",
                   "For a hundred years Hillhold kept its valley in peace.", [
                       next_button(o + "Page1", o + "Page2")], True),
        story_page("Page2", "StoryOpeningGoblins",
                   "Then the goblins came over the hills at dusk,\nmore of them every night.", [
                       next_button(o + "Page2", o + "Page3")], False),
        story_page("Page3", "StoryOpeningDefend",
                   "Raise the archers, send out the guard.\nHillhold must hold.", [
                       caption_button("MenuButton", (60, 935, 400, 130), SCREEN, "ButtonMedium",
                                      [to_menu], "Menu", 52),
                       caption_button("NextButton", (1340, 920, 520, 160), SCREEN, "ButtonLargeGreen",
                                      ["Story:LevelController.LoadNextMission"], "To battle!", 56,
                                      left=140)], False)])
    ending = obj("Ending", (0, 0) + SCREEN, children=[
        story_page("Page1", "StoryEndingVictory",
                   "The last war band breaks at the gate.\nHillhold stands.", [
                       next_button(e + "Page1", e + "Page2")], True),
        story_page("Page2", "StoryEndingMemorial", "", [
            caption_button("MenuButton", (1460, 935, 400, 130), SCREEN, "ButtonMedium",
                           [to_menu], "Menu", 52)], False)])
    # The memorial line is the second ending page's text (TextScript writes it).
    ending["children"][1]["children"][3]["name"] = "Memorial"
    # The picture's own plate (at 340,60 of 1280 x 720, here drawn at 0.9).
    ending["children"][1]["children"].insert(4, text("Heading", (690, 84, 540, 108), SCREEN,
                                                     "Hillhold remembers", 48))
    return {"objects": [camera] + profile + [
        {"name": "Story", "components": [
            loader(STORY, {"Lock": STORY + "/Opening", "currentLevel": 1}),
            {"type": "CutsceneController"}, {"type": "PanelSwitch"},
            {"type": "TextScript", "text": e + "Page2/Memorial"}]},
        {"name": STORY, "components": [{"type": "Canvas"}],
         "children": [ending, opening, loading(STORY)]}]}


# ---------------------------------------------------------------------------------------------
# Scene 1: the menu.

UI = "UI"
M = "Menu:MainMenuController."
P = "Menu:PanelSwitch."


def window(name, title, children, close=None, box=(160, 130, 1600, 920), active=False):
    """A large window over a shade, with a heading and a close button."""
    close = close or [P + "Close " + UI + "/" + name]
    x, y, w, h = box
    return obj(name, (0, 0) + SCREEN, active=active, children=[
        shade(),
        obj("Panel", box, SCREEN, [{"type": "Image", "sprite": "PanelLarge"}]),
        image("Banner", (495, y - 95, 930, 135), SCREEN, "TitleBanner"),
        text("Title", (495, y - 85, 930, 100), SCREEN, title, 56, WHITE)] + children + [
        button("CloseButton", (x + w - 120, y - 40, 150, 150), SCREEN, "ButtonClose", close)])


def round_button(name, x, y, sprite, calls, label, children=(), shadow=False):
    """A round button with its label below; a shadowed label reads on any sky."""
    box = (x - 40, y + 150, 230, 50)
    under = [text(name + "LabelShadow", (box[0] + 3, box[1] + 3) + box[2:], SCREEN, label, 36, BROWN)]
    return ([button(name, (x, y, 150, 150), SCREEN, sprite, calls, list(children))] +
            (under if shadow else []) + [text(name + "Label", box, SCREEN, label, 36, WHITE)])


def tap_to_close(name, box, sprite, lines, size_, text_box, also=(), active=False, where=UI,
                 extra=()):
    path = where + "/" + name
    return button(name, box, SCREEN, sprite, [P + "Close " + path] + [P + "Hide " + a for a in also],
                  [text("Text", text_box, size(box), lines, size_)], active=active, extra=extra)


def main_screen():
    items = [
        image("Background", (0, 0) + SCREEN, SCREEN, "MenuBackground"),
        image("HardModeSky", (0, 0) + SCREEN, SCREEN, "HardModeSky", active=False),
        image("Logo", (60, 150, 840, 294), SCREEN, "Logo"),
        image("HardModeMessage", (700, 30, 682, 99), SCREEN, "TitleBanner", active=False, children=[
            text("Text", (0, 0, 682, 90), (682, 99), "HARD MODE", 44, WHITE)]),
        image("ThankYouMessage", (700, 140, 682, 99), SCREEN, "TitleBannerGold", active=False, children=[
            text("Text", (0, 0, 682, 90), (682, 99), "Thank you for saving Hillhold!", 30)]),
        image("Finished", (880, 250, 400, 200), SCREEN, "FinishedCrest", active=False),
        caption_button("StartButton", (220, 480, 520, 160), SCREEN, "ButtonLargeGreen",
                       ["Menu:LevelController.LoadNextMission"], "Play", 72, left=140),
        caption_button("HardModeButton", (220, 480, 520, 160), SCREEN, "ButtonHardMode",
                       [P + "Open " + UI + "/ConfirmHardMode"], "Hard mode", 50, left=120,
                       active=False)]
    badge = image("Badge", (100, -20, 100, 100), (150, 150), "Badge", active=False, children=[
        text("Count", (0, 0, 100, 100), (100, 100), "0", 48, WHITE)])
    row = [("ShopButton", "ButtonShop", [M + "OpenUpgradeMenu"], "Shop", ()),
           ("ChallengesButton", "ButtonChallenges",
            [P + "Open " + UI + "/ChallengeMenu", "Menu:ChallengeRefresher.UpdateChallenges"],
            "Challenges", [badge]),
           ("LevelsButton", "ButtonLevels", [P + "Open " + UI + "/Levels"], "Missions", ()),
           ("StatsButton", "ButtonStats", [P + "Open " + UI + "/Stats"], "Statistics", ()),
           ("ShopCoinsButton", "ButtonCoins", [M + "openIAPShop"], "Coins", ())]
    for i, (name, sprite, calls, label, kids) in enumerate(row):
        items += round_button(name, 220 + 190 * i, 690, sprite, calls, label, kids)
    items += round_button("TwitterButton", 1420, 20, "ButtonSocial", [M + "openTwitter"], "News", shadow=True)
    items += round_button("SettingsButton", 1590, 20, "ButtonSettings",
                          [P + "Open " + UI + "/Settings"], "Settings", shadow=True)
    items += round_button("QuitButton", 1760, 20, "ButtonQuit", [M + "Quit"], "Quit", shadow=True)
    items += [
        text("ProgressCaption", (60, 915, 960, 50), SCREEN, "Campaign", 38, WHITE, "MiddleLeft"),
        image("ProgressFrame", (60, 965, 960, 90), SCREEN, "ProgressBarFrame"),
        image("ProgressBar", (146, 983, 858, 54), SCREEN, "ProgressBarFill", filled=True),
        image("Arrow1", (20, 690, 200, 150), SCREEN, "PointerArrow", active=False),
        image("Arrow2", (20, 485, 200, 150), SCREEN, "PointerArrow", active=False),
        tap_to_close("ReadMeMsg", (1220, 300, 680, 340), "PanelSmall",
                     "Victory! Spend your coins\nin the Shop: upgrades last\nfor every mission.",
                     40, (30, 30, 620, 280), [UI + "/Arrow1"]),
        tap_to_close("ArcherNestMsg", (1220, 660, 680, 340), "PanelSmall",
                     "More archer nests (Shop,\ncastle page) let you build\nmore towers in battle.",
                     40, (30, 30, 620, 280), [UI + "/Arrow2"])]
    return items


def stats_window():
    board = (610, 260, 700, 600)
    labels = ["TotalKills", "TotalUpgrades", "TotalDeaths", "TotalDefeats", "TotalWins"]
    return obj("Stats", (0, 0) + SCREEN, active=False, children=[
        shade(),
        image("Board", board, SCREEN, "StatsBoard", children=[
            text(n, (150, 60 + 98 * i, 480, 82), size(board), "", 42, BROWN, "MiddleLeft")
            for i, n in enumerate(labels)]),
        image("Banner", (588, 150, 744, 108), SCREEN, "TitleBanner"),
        text("Title", (588, 155, 744, 85), SCREEN, "Statistics", 48, WHITE),
        button("CloseButton", (1250, 180, 150, 150), SCREEN, "ButtonClose", [P + "Close " + UI + "/Stats"])])


RESETS = [
    ("ConfirmRestart", "Restart campaign", M + "upgradesResetMode", "Restart",
     "Start the campaign again from mission 1?\n\nLost: campaign progress, statistics\nand challenge "
     "progress.\nKept: your coins, upgrades and spells."),
    ("ConfirmUpgrades", "Reset upgrades", M + "MoneyResetMode", "Reset",
     "Start again from mission 1 without upgrades?\n\nLost: campaign progress, every upgrade and "
     "spell,\nstatistics and challenge progress; hard mode ends.\nKept: your coins."),
    ("ConfirmErase", "Erase everything", M + "MasterResetMode", "Erase",
     "Erase the whole game and start afresh?\n\nLost: everything. Campaign progress, upgrades,\n"
     "spells, coins, statistics and challenge progress."),
]
HARD = ("ConfirmHardMode", "Hard mode", M + "GoToHardMode", "Start",
        "Play the campaign again in hard mode?\nTougher goblins, larger rewards.\n\nLost: your upgrades, "
        "spells, statistics\nand challenge progress. Kept: your coins.")


def confirm(name, op, yes, lines):
    box = (410, 220, 1100, 640)
    path = UI + "/" + name
    return obj(name, (0, 0) + SCREEN, active=False, children=[
        shade(),
        image("Dialog", box, SCREEN, "ConfirmDialog", children=[
            text("Text", (70, 180, 960, 270), size(box), lines, 34),
            caption_button("ConfirmButton", (120, 465, 400, 130), size(box), "ButtonConfirm", [op], yes, 46,
                           left=110),
            caption_button("CancelButton", (580, 465, 400, 130), size(box), "ButtonCancel",
                           [P + "Close " + path], "Cancel", 46, left=110)])])


def settings_window():
    s = UI + "/Settings/"
    kids = []
    switches = [("Music", "MusicButton", M + "MuteMusic", "SwitchMusicOn"),
                ("Clear the fallen", "DespawnButton", M + "DepswanToggle", "SwitchDespawnOff"),
                ("Frame rate", "FPSButton", M + "ToggleQualityChange", "SwitchFpsOn")]
    for i, (label, name, op, sprite) in enumerate(switches):
        y = 260 + 170 * i
        kids += [text(name + "Label", (260, y, 480, 130), SCREEN, label, 48, BROWN, "MiddleLeft"),
                 button(name, (740, y, 300, 130), SCREEN, sprite, [op])]
    kids.append(text("FPSText", (1050, 600, 120, 130), SCREEN, "60", 48, BROWN, "MiddleLeft"))
    kids.append(text("ResetsLabel", (1200, 190, 440, 60), SCREEN, "Start again", 40, BROWN))
    for i, (dialog, label, _, _, _) in enumerate(RESETS):
        kids.append(caption_button(label.replace(" ", "") + "Button", (1220, 260 + 170 * i, 400, 130),
                                   SCREEN, "ButtonResetDanger", [P + "Open " + UI + "/" + dialog],
                                   label, 28, left=90, right=60))
    kids.append(text("Note", (260, 800, 1400, 60), SCREEN,
                     "Each reset asks first and says what will be lost.", 34, BROWN))
    return window("Settings", "Settings", kids)


def level_pages():
    """Five pages of 25 mission buttons along the map's road, alternating either side of it."""
    road = [((120, 980), (400, 900), (300, 700), (620, 660)),
            ((620, 660), (940, 620), (900, 420), (1240, 400)),
            ((1240, 400), (1560, 380), (1500, 200), (1800, 120))]

    def bez(seg, t):
        return tuple((1 - t) ** 3 * a + 3 * (1 - t) ** 2 * t * b + 3 * (1 - t) * t * t * c + t ** 3 * d
                     for a, b, c, d in zip(*seg))
    samples = [bez(seg, i / 200) for seg in road for i in range(200)]
    lengths = [0.0]
    for p, q in zip(samples, samples[1:]):
        lengths.append(lengths[-1] + math.dist(p, q))
    total = lengths[-1]

    def at(f):
        goal = f * total
        i = next(k for k, l in enumerate(lengths) if l >= goal)
        p, q = samples[max(i - 1, 0)], samples[min(i + 1, len(samples) - 1)]
        dx, dy = q[0] - p[0], q[1] - p[1]
        n = math.hypot(dx, dy) or 1
        return samples[i], (-dy / n, dx / n)
    # Five rows from the castle up to the goblin lands, each the other way round, nudged
    # towards the road so that the path still reads.
    spots = []
    for k in range(PER_PAGE):
        r, c = divmod(k, 5)
        if r % 2:
            c = 4 - c
        x, y = 420 + 270 * c, 930 - 172 * r
        (rx, ry), _ = at(k / (PER_PAGE - 1))
        spots.append((x + (rx - x) * 0.15, y + (ry - y) * 0.15))

    pages = []
    for page in range(MISSIONS // PER_PAGE):
        here = UI + "/Levels/Page%d" % (page + 1)
        nodes = []
        for k, (x, y) in enumerate(spots):
            m = page * PER_PAGE + k + 1
            path = here + "/Mission%d" % m
            # A mission's button loads its scene (m + 1) once that many missions are won: the
            # lock shows exactly while the press would do nothing.
            nodes.append(obj("Mission%d" % m, centred(x, y, 140, 140), SCREEN, [
                {"type": "Image", "sprite": "LevelNodeOpen"},
                {"type": "Button", "onClick": [path + ":LevelController.LevelSelection %d" % (m + 1)]},
                loader(UI, {"Lock": path + "/Lock", "currentLevel": m + 1})], [
                text("Number", (0, 0, 140, 140), (140, 140), str(m), 50, BROWN),
                image("Lock", (0, 0, 140, 140), (140, 140), "LevelLock")]))
        kids = [text("Title", (460, 40, 1000, 90), SCREEN,
                     "Missions %d - %d" % (page * PER_PAGE + 1, (page + 1) * PER_PAGE), 60, BROWN)]
        kids += nodes
        if page > 0:
            kids.append(button("PreviousButton", (60, 465, 150, 150), SCREEN, "ButtonPagePrev",
                               [P + "Hide " + here, P + "Open " + UI + "/Levels/Page%d" % page]))
        if page < MISSIONS // PER_PAGE - 1:
            kids.append(button("NextButton", (1710, 465, 150, 150), SCREEN, "ButtonPageNext",
                               [P + "Hide " + here, P + "Open " + UI + "/Levels/Page%d" % (page + 2)]))
        for d in range(MISSIONS // PER_PAGE):
            kids.append(image("Dot%d" % (d + 1), (860 + 44 * d, 1025, 40, 40), SCREEN,
                              "PageDotOn" if d == page else "PageDotOff"))
        pages.append(obj("Page%d" % (page + 1), (0, 0) + SCREEN, SCREEN, children=kids, active=page == 0))
    return obj("Levels", (0, 0) + SCREEN, active=False, children=[
        obj("Map", (0, 0) + SCREEN, SCREEN, [{"type": "Image", "sprite": "LevelMap"}])] + pages + [
        button("BackButton", (1560, 30, 150, 150), SCREEN, "ButtonBack", [P + "Close " + UI + "/Levels"])])


# Upgrade window.
ROW_X = 240
REFRESH_CHALLENGES = "Menu:ChallengeRefresher.UpdateChallenges"


def shop_row(page, i, icon, name, stats, price, buy, calls, caption=None, compact=False):
    """One shop row; the buy button hides at the top level and the stamp under it shows."""
    w, h = (1440, 150) if compact else (1440, 180)
    y = (200 + 160 * i) if compact else (215 + 200 * i)
    icon_box = (24, 23, 90, 90) if compact else (29, 28, 110, 110)
    tx = 150 if compact else 180
    tw = 620 if compact else 880
    bx = 790 if compact else 1090
    by = 10 if compact else 25
    kids = [image("Icon", icon_box, (w, h), icon),
            text("Name", (tx, 8 if compact else 15, tw, 62 if compact else 70), (w, h), name,
                 40 if compact else 46, BROWN, "MiddleLeft"),
            text(stats, (tx, 78 if compact else 95, tw, 56 if compact else 65), (w, h), "",
                 32 if compact else 36, BROWN, "MiddleLeft"),
            image("Stamp", (bx, by, 320, 130), (w, h), "MaxLevelStamp"),
            button(buy, (bx, by, 320, 130), (w, h), "BuyButton", calls + [REFRESH_CHALLENGES], [
                text(caption or "Caption", (110, 8, 200, 52), (320, 130), "" if caption else "Upgrade",
                     30, WHITE)]),
            text(price, (bx + 110, by + 52, 200, 70), (w, h), "", 40, BROWN)]
    return (image("Row%d" % (i + 1), (ROW_X, y, w, h), SCREEN, "ShopRowCompact" if compact else "ShopRow",
                  children=kids), "%s/Row%d/" % (page, i + 1))


def page_tabs():
    tabs = [("CastleTab", "ShopTabCastleIdle", "OpenCaslteUpgradeMenu", "Castle"),
            ("TowerTab", "ShopTabTowerIdle", "OpenTowerUpgradeMenu", "Towers"),
            ("TroopTab", "ShopTabTroopIdle", "OpenTroopUpgradeMenu", "Troops"),
            ("MagicTab", "ShopTabMagicIdle", "OpenMagicUpgradeMenu", "Magic")]
    return [button(n, (560 + 260 * i, 0, 240, 150), SCREEN, s, [M + op]) for i, (n, s, op, _) in enumerate(tabs)]


def shown_tab(i, sprite, words):
    return image("ShownTab", (560 + 260 * i, 0, 240, 150), SCREEN, sprite)


def castle_page():
    page = UI + "/UpgradeMenu/CastlePage"
    c = page + ":CastleUpgrade."
    rows, refs = [], {}
    spec = [("IconCastleHealth", "Castle walls", "HealthLevel", "healthPriceText", "healthButton", "BuyHealth"),
            ("IconArcherNests", "Archer nests", "SpotLevel", "SpotPriceText", "BuySpotButton", "BuyBuildPoints"),
            ("IconEnergyStorage", "Energy storage", "energyStorageAmount", "EnergyPriceText",
             "BuytratorageButton", "BuyEnergyStorage"),
            ("IconTurret", "Castle turret", "TurretLevel", "TurretPriceText", "TurretButton", "BuyTurretUpgrade")]
    for i, (icon, name, stats, price, buy, op) in enumerate(spec):
        row, base = shop_row(page, i, icon, name, stats, price, buy, [c + op])
        rows.append(row)
        refs.update({stats: base + stats, price: base + price, buy: base + buy})
    return obj("CastlePage", (0, 0) + SCREEN, SCREEN, [dict(type="CastleUpgrade", **refs)],
               [shown_tab(0, "ShopTabCastle", "Castle")] + rows)


def tower_page():
    page = UI + "/UpgradeMenu/TowerPage"
    c = page + ":TowerUpgrade."
    spec = [("IconTowerArcher", "Archer nest", "Archer", None),
            ("IconTowerCrossbow", "Crossbow nest", "Crossbow", "CrossBowButtonText"),
            ("IconTowerLongbow", "Longbow nest", "Longbow", "LongbowButtonText"),
            ("IconTowerRed", "Red nest", "Red", "RedButtonText")]
    rows, refs = [], {}
    for i, (icon, name, key, caption) in enumerate(spec):
        row, base = shop_row(page, i, icon, name, key + "Stats", key + "Price", key + "UpgradeButton",
                             [c + "Buy" + key], caption)
        rows.append(row)
        refs.update({key + "Stats": base + key + "Stats", key + "Price": base + key + "Price",
                     key + "UpgradeButton": base + key + "UpgradeButton"})
        if caption:
            refs[caption] = base + key + "UpgradeButton/" + caption
    return obj("TowerPage", (0, 0) + SCREEN, SCREEN, [dict(type="TowerUpgrade", **refs)],
               [shown_tab(1, "ShopTabTower", "Towers")] + rows, active=False)


def troop_page():
    page = UI + "/UpgradeMenu/TroopPage"
    c = page + ":TroopUpgrade."
    names = ["Spearman", "Footman", "Knight", "Guardian"]
    rows, refs = [], {}
    for i in range(4):
        n = i + 1
        caption = "Lvl%dButtonText" % n if n > 1 else None
        row, base = shop_row(page, i, "IconTroop%d" % n, names[i], "Lvl%dStats" % n, "Lvl%dPrice" % n,
                             "Lvl%dTroopButton" % n, [c + "BuyLvl%dTroop" % n], caption)
        rows.append(row)
        refs.update({"Lvl%dStats" % n: base + "Lvl%dStats" % n, "Lvl%dPrice" % n: base + "Lvl%dPrice" % n,
                     "Lvl%dTroopButton" % n: base + "Lvl%dTroopButton" % n})
        if caption:
            refs[caption] = base + "Lvl%dTroopButton/" % n + caption
    return obj("TroopPage", (0, 0) + SCREEN, SCREEN, [dict(type="TroopUpgrade", **refs)],
               [shown_tab(2, "ShopTabTroop", "Troops")] + rows, active=False)


def magic_page():
    page = UI + "/UpgradeMenu/MagicPage"
    c = page + ":MagicUpgrade."
    # (icon, name, buy, select, marker1, price, stats, caption, buy op)
    spec = [("IconFireWall", "Fire wall", "FireWall", "FireWall", "FireWallPrice", "FirewallStats",
             "FireWallButtonText", "BuyFireWall"),
            ("IconSlowTime", "Slow time", "Time", "Time", "TimePrice", "TimeStats", "TimeButtonText", "BuyTime"),
            ("IconTroopBoost", "Troop boost", "TroopBoost", "TroopBoost", "TroopBoostPrice", "TroopBoostStats",
             "TroopBoostButtonText", "BuyTroopBoost"),
            ("IconRockFall", "Rock fall", "RockFall", "RockFall", "RockFallPrice", "RockFallStats",
             "RockFallButtonText", "BuyRockFall"),
            ("IconEnergyReplen", "Energy surge", "EnergyReplen", "EnergyReplen", "EnergyPrice", "EnergyStats",
             "EnergyButtonText", "BuyEnergyReplen")]
    rows, refs = [], {}
    for i, (icon, name, key, sel, price, stats, caption, op) in enumerate(spec):
        n = i + 1
        row, base = shop_row(page, i, icon, name, stats, price, key + "UpgradeButton", [c + op], caption,
                             compact=True)
        wh = (1440, 150)
        row["children"] += [
            obj(sel + "SelectButton", (1120, 10, 310, 130), wh, children=[
                button("Slot1", (0, 0, 150, 130), (310, 130), "SelectSlot1Button", [c + "EquiptSlot1 %d" % n]),
                button("Slot2", (160, 0, 150, 130), (310, 130), "SelectSlot2Button", [c + "EquiptSlot2 %d" % n])]),
            # A marker is the spell sitting in a slot; pressing it empties that slot.
            button(sel + "SelectImg", (1135, 15, 120, 120), wh, "SlotMarker1", [c + "EquiptSlot1 0"], active=False),
            button("S2" + sel + "SelectImg", (1295, 15, 120, 120), wh, "SlotMarker2", [c + "EquiptSlot2 0"],
                   active=False)]
        rows.append(row)
        refs.update({key + "UpgradeButton": base + key + "UpgradeButton", sel + "SelectButton": base + sel +
                     "SelectButton", sel + "SelectImg": base + sel + "SelectImg", "S2" + sel + "SelectImg":
                     base + "S2" + sel + "SelectImg", price: base + price, stats: base + stats,
                     caption: base + key + "UpgradeButton/" + caption})
    heads = [text("Slot1Head", (ROW_X + 1120, 150, 150, 48), SCREEN, "Slot 1", 30, WHITE),
             text("Slot2Head", (ROW_X + 1280, 150, 150, 48), SCREEN, "Slot 2", 30, WHITE)]
    return obj("MagicPage", (0, 0) + SCREEN, SCREEN, [dict(type="MagicUpgrade", **refs)],
               [shown_tab(3, "ShopTabMagic", "Magic")] + heads + rows, active=False)


def upgrade_window():
    u = UI + "/UpgradeMenu"
    return obj("UpgradeMenu", (0, 0) + SCREEN, active=False, children=[
        shade(),
        obj("Panel", (160, 150, 1600, 920), SCREEN, [{"type": "Image", "sprite": "PanelLarge"}])] +
        page_tabs() + [castle_page(), tower_page(), troop_page(), magic_page(),
                       # It covers the last rows: it goes by itself too, 3 s after its last line.
                       tap_to_close("Message", (360, 835, 1200, 240), "PurchaseMessage", "", 38,
                                    (240, 20, 890, 200), where=u,
                                    extra=[{"type": "AutoHide", "Seconds": 3,
                                            "Watch": u + "/Message/Text"}]),
                       # Beside the panel, not on it: on it, it covered the last row's buy button.
                       caption_button("GoToShopButton", (1745, 880, 150, 150), SCREEN, "ButtonCoins",
                                      [M + "openIAPShop"], "", 10, active=False),
                       button("CloseButton", (1740, 10, 150, 150), SCREEN, "ButtonClose", [M + "closeUpgradeMenu"])])


# Challenge window: a page per kind, each a chain of cards; the targets grow about two to three
# times a step and the rewards about twice (docs/content-format.md, "The game's content").
CHAINS = [
    ("Kill", "KillChallenge", "IconChallengeKill", "Slayer", "Slay %d\ngoblins",
     [(25, 100), (100, 250), (250, 500), (500, 1000), (1000, 2000), (2500, 4000)]),
    ("Victory", "VictoryChallenge", "IconChallengeVictory", "Victor", ("Win %d\nmission", "Win %d\nmissions"),
     [(1, 100), (5, 300), (15, 750), (30, 1500), (60, 3000), (125, 6000)]),
    ("Upgrade", "UpgradeChallenge", "IconChallengeUpgrade", "Builder", ("Buy %d\nupgrade", "Buy %d\nupgrades"),
     [(1, 50), (5, 200), (10, 500), (20, 1000), (35, 2000), (50, 3500)]),
    ("Misc", "MiscChallenge", "IconChallengeMisc", "Fallen", "Lose %d\ntroops",
     [(5, 50), (25, 150), (75, 400), (150, 800), (300, 1500), (600, 3000)]),
]
SOCIAL = [("Twitter", "TwitterChallenge", "IconChallengeSocial", "Follow our\nnews page", 0, 250),
          ("Discord", "DiscordChallenge", "IconChallengeCommunity", "Join our\ncommunity", 0, 250),
          ("Soon", "UpdateScore", "IconStar", "More challenges\nare coming", 0, 0)]


def counted(words, n):
    """words with n filled in: a pair (one, many) for things whose name changes with the number."""
    if isinstance(words, tuple):
        words = words[0] if n == 1 else words[1]
    return words % n


def card(page, name, kind, number, score, reward, icon, words, slot):
    col, rowi = slot % 2, slot // 2
    cx, cy = 560 + 281 + 580 * col, 240 + 86 + 200 * rowi
    path = page + "/" + name
    wh = (720, 220)
    reward_text = "Reward %d" % reward if reward else "Stay tuned"
    kids = [image("Icon", (45, 48, 110, 110), wh, icon),
            text("Title", (200, 20, 262, 120), wh, words, 30, BROWN, "MiddleLeft"),
            text("Reward", (200, 148, 262, 32), wh, reward_text, 24, WHITE),
            # The whole card takes the press while it can be claimed: the claim plate alone
            # would be too small a target at the card's scale.
            obj("Claim", (0, 0) + wh, wh, [
                {"type": "Image", "color": [1, 1, 1, 0]},
                {"type": "Button", "onClick": [path + ":ChallengeController.Claim",
                                               "Menu:ChallengeRefresher.UpdateChallenges"]}], [
                image("Plate", (466, 48, 240, 124), wh, "ChallengeClaim", children=[
                    text("Caption", (95, 0, 140, 124), (240, 124), "Claim", 34, WHITE)])], active=False),
            image("Done", (496, 20, 180, 180), wh, "ChallengeDone", active=False)]
    return obj(name, centred(cx, cy, 720, 220), SCREEN, [
        {"type": "Image", "sprite": "ChallengeCard", "raycastTarget": False},
        {"type": "ChallengeController", "CType": kind, "ClaimBtn": path + "/Claim",
         "CompletedImg": path + "/Done", "RewardAmount": reward, "ChallengeNumber": number,
         "ChallengeScore": score}], kids, scale=0.78), path


def challenge_window():
    w = UI + "/ChallengeMenu"
    pages, cards, tabs = [], [], []
    kinds = [(k, label) for k, _, _, label, _, _ in CHAINS] + [("Social", "Friends")]
    for i, (key, label) in enumerate(kinds):
        calls = [P + ("Open " if j == i else "Hide ") + w + "/" + k + "Page" for j, (k, _) in enumerate(kinds)]
        tabs.append(caption_button(key + "Tab", (220, 190 + 150 * i, 300, 130), SCREEN, "ButtonMedium", calls,
                                   label, 40))
    for i, (key, kind, icon, label, words, steps) in enumerate(CHAINS):
        page = w + "/" + key + "Page"
        kids = []
        for n, (score, reward) in enumerate(steps):
            c, path = card(page, "%s%d" % (key, n + 1), kind, n, score, reward, icon, counted(words, score), n)
            kids.append(c)
            cards.append(path)
        pages.append(obj(key + "Page", (0, 0) + SCREEN, SCREEN, children=kids, active=i == 0))
    page = w + "/SocialPage"
    kids = []
    for n, (key, kind, icon, words, score, reward) in enumerate(SOCIAL):
        c, path = card(page, key, kind, 0, score, reward, icon, words, n)
        kids.append(c)
        cards.append(path)
    pages.append(obj("SocialPage", (0, 0) + SCREEN, SCREEN, children=kids, active=False))
    return window("ChallengeMenu", "Challenges", tabs + pages), cards


PACKS = [("coins_pouch", "Pouch of coins", 1000, "$0.99"), ("coins_stack", "Stack of coins", 3000, "$2.49"),
         ("coins_sack", "Sack of coins", 7500, "$4.99"), ("coins_chest", "Chest of coins", 20000, "$9.99")]


def coin_shop():
    kids = []
    for i, (product, title, coins, price) in enumerate(PACKS):
        x = 220 + 380 * i
        box = (x, 300, 340, 540)
        path = UI + "/IAPShop/Pack%d/BuyButton" % (i + 1)
        kids += [text("Pack%dTitle" % (i + 1), (x, 235, 340, 60), SCREEN, title, 38, BROWN),
                 image("Pack%d" % (i + 1), box, SCREEN, "CoinPackCard", children=[
                     image("Picture", (17, 26, 300, 300), (340, 540), "CoinPack%d" % (i + 1)),
                     text("Coins", (17, 336, 306, 50), (340, 540), "%d coins" % coins, 36, WHITE),
                     obj("BuyButton", (7, 396, 320, 130), (340, 540), [
                         {"type": "Image", "sprite": "BuyButton"},
                         {"type": "Button", "onClick": [path + ":IAPButton.Purchase"]},
                         {"type": "IAPButton", "productId": product,
                          "onPurchaseComplete": [path + ":IAPCoins.onPurhaseComplete"],
                          "onPurchaseFailed": [path + ":IAPCoins.onPurhaseFaliure"]},
                         {"type": "IAPCoins", "Coins": coins}],
                         [text("Price", (110, 0, 200, 130), (320, 130), price, 44, WHITE)])])]
    kids.append(text("Note", (220, 880, 1480, 60), SCREEN,
                     "Test store: no money changes hands.", 32, BROWN))
    return window("IAPShop", "Coin packs", kids, close=[M + "closeIAPShop"])


def menu_scene():
    challenges, cards = challenge_window()
    controller = {
        "type": "MainMenuController",
        "Money": UI + "/Coins/Money", "TotalKills": UI + "/Stats/Board/TotalKills",
        "TotalUpgrades": UI + "/Stats/Board/TotalUpgrades", "TotalDeaths": UI + "/Stats/Board/TotalDeaths",
        "TotalDefeats": UI + "/Stats/Board/TotalDefeats", "TotalWins": UI + "/Stats/Board/TotalWins",
        "UpgradeMenu": UI + "/UpgradeMenu", "CastleUpgradeMenu": UI + "/UpgradeMenu/CastlePage",
        "TowerUpgradeMenu": UI + "/UpgradeMenu/TowerPage", "TroopUpgradeMenu": UI + "/UpgradeMenu/TroopPage",
        "MagicUpgradeMenu": UI + "/UpgradeMenu/MagicPage", "IAPShop": UI + "/IAPShop",
        "GoToShopButton": UI + "/UpgradeMenu/GoToShopButton", "ChallengeMenu": UI + "/ChallengeMenu",
        "WarningMsg": UI + "/WarningMsg", "DespawnToggleButton": UI + "/Settings/DespawnButton",
        # The switch reads "Clear the fallen": on while dead units are removed (Despawn 1).
        "DespawnOnSprite": "SwitchDespawnOff", "DespawnOffSprite": "SwitchDespawnOn",
        "Music": "Menu/MenuMusic", "MusicToggleButton": UI + "/Settings/MusicButton",
        "musicOnSprite": "SwitchMusicOn", "musicOffSprite": "SwitchMusicOff",
        "ReadMeMsg": UI + "/ReadMeMsg", "ArcherNestMsg": UI + "/ArcherNestMsg", "Arrow1": UI + "/Arrow1",
        "Arrow2": UI + "/Arrow2", "FPSToggleButton": UI + "/Settings/FPSButton", "FPSOnSprite": "SwitchFpsOn",
        "FPSOffSprite": "SwitchFpsOff", "FPSText": UI + "/Settings/FPSText", "ProgressBar": UI + "/ProgressBar",
        "StartButton": UI + "/StartButton", "HardModeButton": UI + "/HardModeButton",
        "HardModeSky": UI + "/HardModeSky", "HardModeMessage": UI + "/HardModeMessage",
        "ThankYouMessage": UI + "/ThankYouMessage", "Finished": UI + "/Finished"}
    warning = tap_to_close("WarningMsg", (1172, 800, 738, 246), "WarningPanel",
                           "Fallen bodies stay on the field or\nthe game runs at 60 frames a\nsecond: older "
                           "phones may slow\ndown. Settings has both switches.", 25, (164, 18, 541, 210))
    coins = image("Coins", (30, 25, 420, 110), SCREEN, "CoinPlate", children=[
        text("Money", (120, 0, 280, 110), (420, 110), "0", 52, WHITE, "MiddleLeft")])
    return {"objects": [camera] + profile + [
        {"name": "Menu", "components": [
            controller, loader(UI),
            {"type": "ChallengeRefresher", "Challenges": cards,
             "Notificationtext": UI + "/ChallengesButton/Badge/Count",
             "Notification": UI + "/ChallengesButton/Badge"},
            {"type": "PurhasedMessage", "Message": UI + "/UpgradeMenu/Message",
             "MessageText": UI + "/UpgradeMenu/Message/Text"},
            {"type": "PanelSwitch"},
            # Esc or a phone's back closes the topmost window: dialogs before the pages under them.
            {"type": "BackKey", "windows": [UI + "/" + w for w in (
                "ConfirmRestart", "ConfirmUpgrades", "ConfirmErase", "ConfirmHardMode", "IAPShop",
                "UpgradeMenu", "ChallengeMenu", "Levels", "Stats", "Settings", "WarningMsg",
                "ReadMeMsg", "ArcherNestMsg")]}],
         "children": [{"template": "MenuMusic"}]},
        {"name": UI, "components": [{"type": "Canvas"}], "children":
            main_screen() + [warning, stats_window(), settings_window(), level_pages(), upgrade_window(),
                             challenges, coin_shop()] +
            [confirm(d, op, yes, lines) for d, _, op, yes, lines in RESETS + [HARD]] +
            [coins, loading(UI)]}]}


# ---------------------------------------------------------------------------------------------
# The local test services' panels, which the desktop and web apps put over any scene
# (src/app/ServicePresenter): a root Canvas above the scene's, the panel component and its art.

SERVICE_ORDER = 100


def service_panel(name, panel, children):
    return {"name": name, "components": [{"type": "Canvas", "sortingOrder": SERVICE_ORDER}, panel],
            "children": children}


def test_advert():
    """A few seconds of our own advert, the game paused under it; Skip ends it early."""
    a = "TestAdvert"
    bar = (480, 665, 960, 90)
    return service_panel(a, {"type": "TestAdvertPanel", "seconds": 5, "countdown": a + "/Countdown",
                             "progress": a + "/Bar/Fill"}, [
        obj("Backdrop", (0, 0) + SCREEN, SCREEN, [{"type": "Image", "color": [0.05, 0.03, 0.02, 1.0]}]),
        image("Panel", (160, 130, 1600, 920), SCREEN, "PanelLarge"),
        image("Banner", (495, 35, 930, 135), SCREEN, "TitleBanner"),
        text("Heading", (495, 45, 930, 100), SCREEN, "Test advertisement", 56, WHITE),
        image("Picture", (540, 205, 840, 294), SCREEN, "Logo"),
        text("Text", (260, 500, 1400, 150), SCREEN,
             "An advert of the local test service:\nno real advertisement is shown, nothing is recorded.",
             40),
        image("Bar", bar, SCREEN, "ProgressBarFrame",
              [image("Fill", (86, 18, 858, 54), size(bar), "ProgressBarFill", filled=True)]),
        text("Countdown", (480, 760, 960, 60), SCREEN, "Ends in 5 s", 40),
        caption_button("SkipButton", (760, 835, 400, 130), SCREEN, "ButtonCancel",
                       [a + ":TestAdvertPanel.Skip"], "Skip", 46, left=110)])


def store_dialog():
    """The store's question: this product for this price, Confirm or Cancel. It sits low enough
    that the coin-pack window's heading shows above its own."""
    d = "StoreDialog"
    x, y = 410, 280
    return service_panel(d, {"type": "StoreDialogPanel", "title": d + "/Product", "price": d + "/Price"}, [
        shade(),
        image("Panel", (x, y, 1100, 640), SCREEN, "PanelMedium"),
        image("Banner", (495, y - 90, 930, 135), SCREEN, "TitleBanner"),
        text("Heading", (495, y - 80, 930, 100), SCREEN, "Test store", 56, WHITE),
        text("Product", (x + 60, y + 80, 980, 90), SCREEN, "", 64),
        text("Price", (x + 60, y + 175, 980, 100), SCREEN, "", 80),
        text("Note", (x + 60, y + 290, 980, 110), SCREEN,
             "A purchase in the local test store:\nno money changes hands.", 34),
        caption_button("ConfirmButton", (x + 120, y + 455, 400, 130), SCREEN, "ButtonConfirm",
                       [d + ":StoreDialogPanel.Confirm"], "Confirm", 46, left=110),
        caption_button("CancelButton", (x + 580, y + 455, 400, 130), SCREEN, "ButtonCancel",
                       [d + ":StoreDialogPanel.Cancel"], "Cancel", 46, left=110)])


def write(rel, doc, compact=False):
    path = os.path.join(CONTENT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(doc, f, indent=None if compact else 1)
        f.write("\n")


def animators():
    """Every animator graph under content/anim (the world art's and the pipeline's)."""
    out = []
    for folder, _, names in sorted(os.walk(os.path.join(CONTENT, "anim"))):
        for name in sorted(names):
            if name.endswith(".json"):
                out.append(os.path.relpath(os.path.join(folder, name), CONTENT).replace(os.sep, "/"))
    return out


def manifest():
    scenes = [{"build": 0, "file": "scenes/Title.json"}, {"build": 1, "file": "scenes/Menu.json"}]
    # The missions are tools/campaign's (docs/campaign.md).
    scenes += [{"build": m + 1, "file": "scenes/missions/Mission%03d.json" % m}
               for m in range(1, MISSIONS + 1)]
    scenes += [{"build": 200, "file": "scenes/Gallery.json"}, {"build": 127, "file": "scenes/Story.json"}]
    lines = ["{", '  "scenes": [']
    lines += ["    " + json.dumps(s) + ("," if i < len(scenes) - 1 else "") for i, s in enumerate(scenes)]
    lines += ["  ],",
              '  "sortingLayers": ["Background", "Default", "Units", "Dead", "Effects"],',
              '  "physicsLayers": ["Default", "Enemy", "Troop", "Field"],',
              '  "ignoreLayerPairs": [',
              '    ["Enemy", "Enemy"],', '    ["Troop", "Troop"],', '    ["Field", "Field"],',
              '    ["Field", "Default"],', '    ["Field", "Enemy"],', '    ["Field", "Troop"]', "  ],",
              '  "art": "art",',
              '  "animators": [', ",\n".join("    " + json.dumps(a) for a in animators()), "  ],",
              '  "clips": [', '    "audio/combat.json",', '    "audio/ui.json",', '    "audio/events.json",',
              '    "audio/music.json"', "  ],",
              '  "templates": "templates"', "}"]
    with open(os.path.join(CONTENT, "manifest.json"), "w") as f:
        f.write("\n".join(lines) + "\n")


def main():
    write("scenes/Title.json", title_scene())
    write("scenes/Menu.json", menu_scene())
    write("scenes/Story.json", story_scene())
    write("templates/services/TestAdvert.json", test_advert())
    write("templates/services/StoreDialog.json", store_dialog())
    write("products.json", {"products": [{"id": p, "title": t, "price": pr} for p, t, _, pr in PACKS]})
    manifest()


if __name__ == "__main__":
    main()
