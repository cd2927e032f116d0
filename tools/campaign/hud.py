"""The battle HUD of every mission ("HUD"): bars, counters, the archer, stance, pause,
panels of towers and troops, spell slots, the pause menu and the win and lose panels."""

from ui import BROWN, WHITE, button, image, label, node, text

BATTLE = "Battle"
TOWER_PRICES = {"ArcherTower": 30, "CrossbowTower": 40, "LongbowTower": 50, "RedTower": 60}
TROOP_PRICES = {"Troop1": 20, "Troop2": 30, "Troop3": 40, "Troop4": 50}
BUY_BUTTON = 150  # the bottom row's buttons; the price label below is drawn for this size
PRICE_LABEL = ((13, -44), (84, 30), 26)  # where a buy button's art leaves room for its price

# The tower and troop panels open as a small grid over the castle's picture, above the bottom
# row: there they cover no build point, no road, no button of the row and no goblin at the
# gate (the roads end at x -600, the panel's right edge is -672). Opened over the row, the
# tower panel once covered the troop button and build points 2 and 3, and the troop panel its
# own opening button.
PANEL_AT = (-816, -60)
PANEL_SIZE = (288, 430)
PANEL_BUTTON = 130  # the least a thumb hits on a phone, about
PANEL_SLOTS = [(-69, 140), (69, 140), (-69, 0), (69, 0)]  # in the panel
PANEL_CLOSE = (69, -140)
CANCEL_AT = (PANEL_AT[0] + PANEL_CLOSE[0], PANEL_AT[1] + PANEL_CLOSE[1])
GREYED = [0.55, 0.55, 0.55]  # an archer's button once it is called
CLOSE_PANELS = "HUD/ButtonHub:ButtonController.DeactivateButtons"


def bar(name, fill, frame, pos, fill_sprite):
    """A frame with a Filled image over its trough (the trough is 78 px in, 466 x 44)."""
    return [
        node(name + "Frame", pos, (560, 80), image(frame)),
        node(fill, (pos[0] + 31, pos[1]), (466, 44), image(fill_sprite, filled=True)),
    ]


def price(words, size=BUY_BUTTON, color=None):
    """A buy button's price, scaled with the button's art."""
    (x, y), (w, h), font = PRICE_LABEL
    k = size / BUY_BUTTON
    return label("Label", words, (round(x * k), round(y * k)), (round(w * k), round(h * k)),
                 round(font * k), color)


def panel(name, buttons, active):
    """A panel of four buy buttons (name, art, bindings, fields, price, lock or None, extra
    children) and its close; a locked slot shows the lock over a hidden button until the upgrade is bought."""
    size = (PANEL_BUTTON, PANEL_BUTTON)
    kids = []
    for at, (button_name, art, bindings, fields, cost, lock, extra) in zip(PANEL_SLOTS, buttons):
        kids.append(button(button_name, art, at, size, bindings, fields,
                           children=[price(str(cost), PANEL_BUTTON), *extra],
                           active=lock is None))
        if lock:
            kids.append(node(lock, at, size, image("HudLock")))
    kids.append(close_button())
    return node(name, PANEL_AT, PANEL_SIZE, image("HudPanel"), children=kids, active=active)


def tower_panel():
    names = [
        ("ArcherButton", "BuyTowerArcher", "ArcherTower", None),
        ("CrossBowButton", "BuyTowerCrossbow", "CrossbowTower", "CrossBowLock"),
        ("LongBowButton", "BuyTowerLongbow", "LongbowTower", "LongBowLock"),
        ("RedButton", "BuyTowerRed", "RedTower", "RedLock"),
    ]
    buttons = []
    for name, sprite, tower, lock in names:
        path = f"HUD/TowerButtonHolder/{name}"
        # A choice closes the panel: the build points and the choice's cancel then show alone.
        bindings = [f"{BATTLE}:TowerManager.selectedTower {path}", CLOSE_PANELS]
        fields = {"type": "TowerButton", "towerObject": tower, "towerPrice": TOWER_PRICES[tower]}
        buttons.append((name, sprite, bindings, fields, TOWER_PRICES[tower], lock, []))
    return panel("TowerButtonHolder", buttons, True)


def troop_panel():
    # It stays open after a choice, so that troops go out one after another with a press each;
    # each button's cooldown shows on it.
    buttons = []
    for i in range(1, 5):
        name = f"Troop{i}Button"
        path = f"HUD/TroopButtonHolder/{name}"
        fields = {"type": "GuardButton", "Guard": f"Troop{i}", "Price": TROOP_PRICES[f"Troop{i}"],
                  "GuardID": f"{path}/CoolDown"}
        cooldown = node("CoolDown", (0, 0), (PANEL_BUTTON, PANEL_BUTTON),
                        image("HudLock", [1, 1, 1, 0.6]), active=False)
        buttons.append((name, f"BuyTroop{i}", [f"{BATTLE}:GuardManager.selectedTower {path}"],
                        fields, TROOP_PRICES[f"Troop{i}"], f"Troop{i}Lock" if i > 1 else None,
                        [cooldown]))
    return panel("TroopButtonHolder", buttons, False)


def close_button():
    return button(
        "CloseButton", "PanelClose", PANEL_CLOSE, (120, 120), [CLOSE_PANELS],
    )


SPELLS = [("Fire", "FireWall", "FireWall"), ("Time", "SlowTime", "TimeSpell"),
          ("TroopBoost", "TroopBoost", "TroopBuff"), ("StoneWall", "RockFall", "RockFall"),
          ("Energy", "Energy", "Energy")]


def spells():
    kids = []
    for slot, x in ((1, -90), (2, 90)):
        for suffix, art, op in SPELLS:
            name = f"S{slot}{suffix}"
            path = f"HUD/Spells/{name}"
            kids.append(
                button(
                    name, f"SpellSlot{slot}{art}", (x, 0), (170, 170),
                    [f"{path}:coolDown.{op} {path}/Overlay"],
                    {"type": "coolDown"},
                    children=[node("Overlay", (0, 0), (170, 170), image("SpellCooldown"),
                                   active=False)],
                    active=False,
                )
            )
    return node("Spells", (760, -435), (360, 170), children=kids)


def pause_menu():
    return node(
        "PauseMenu", (0, 0), (760, 620), image("PausePanel"),
        children=[
            label("Title", "Paused", (0, 220), (600, 90), 64, BROWN),
            button("ResumeButton", "ResumeButton", (0, 80), (440, 130),
                   [f"{BATTLE}:GameplayController.unpause"],
                   children=[label("Label", "Resume", (0, 0), (300, 80), 44)]),
            button("RestartButton", "RestartButton", (0, -60), (440, 130),
                   [f"{BATTLE}:GameplayController.RestartMission"],
                   children=[label("Label", "Restart", (0, 0), (300, 80), 44)]),
            button("MenuButton", "MenuButton", (0, -200), (440, 130),
                   [f"{BATTLE}:GameplayController.BackToMenu"],
                   children=[label("Label", "Menu", (0, 0), (300, 80), 44)]),
        ],
        active=False,
    )


def win_panel(next_scene):
    return node(
        "WinPanel", (0, 0), (1000, 760), image("WinPanel"),
        children=[
            label("Title", "Victory!", (0, 295), (700, 90), 72),
            label("BonusCaption", "Victory bonus", (-20, 35), (400, 80), 40, BROWN, "MiddleLeft"),
            label("MoneyText", "", (190, 35), (240, 80), 44, BROWN, "MiddleRight"),
            label("FoundCaption", "Coins found", (-20, -85), (400, 80), 40, BROWN, "MiddleLeft"),
            label("MoneyFound", "", (190, -85), (240, 80), 44, BROWN, "MiddleRight"),
            label("TotalMoney", "", (-200, 170), (360, 100), 64, BROWN),
            button("AdButton", "AdButton", (250, 170), (380, 150), [f"{BATTLE}:RewardedAds.X2Ads"],
                   children=[label("Label", "x2", (65, 0), (200, 100), 56)], active=False),
            node("AdNotLoaded", (0, -500), (760, 300), image("AdNotLoadedPanel"),
                 children=[label("Label", "No video is available\nright now", (85, 0),
                                 (500, 200), 40, BROWN)], active=False),
            # The way on appears with the way back, once the payout has been counted.
            button("BackToMenuButton", "MenuButton", (-240, -270), (440, 130),
                   [f"{BATTLE}:GameplayController.BackToMenu"],
                   children=[
                       label("Label", "Menu", (0, 0), (300, 80), 44),
                       button("ContinueButton", "NextButton", (480, 0), (440, 130),
                              [f"{BATTLE}:CutsceneController.LoadScene {next_scene}"],
                              children=[label("Label", "Next", (0, 0), (300, 80), 44)]),
                   ]),
        ],
        active=False,
    )


def lose_panel():
    return node(
        "LosePanel", (0, 0), (1000, 760), image("LosePanel"),
        children=[
            label("Title", "The castle has fallen", (0, 295), (900, 90), 60),
            label("FoundCaption", "Coins found", (-20, 5), (400, 80), 40, BROWN, "MiddleLeft"),
            label("LoseMoneyFound", "", (190, 5), (240, 80), 44, BROWN, "MiddleRight"),
            button("RestartButton", "RestartButton", (-240, -250), (440, 130),
                   [f"{BATTLE}:GameplayController.RestartMission"],
                   children=[label("Label", "Retry", (0, 0), (300, 80), 44)]),
            button("MenuButton", "MenuButton", (240, -250), (440, 130),
                   [f"{BATTLE}:GameplayController.BackToMenu"],
                   children=[label("Label", "Menu", (0, 0), (300, 80), 44)]),
        ],
        active=False,
    )


def button_hub():
    fields = {"TowerButtonHolder": "HUD/TowerButtonHolder", "TroopButtonHolder": "HUD/TroopButtonHolder"}
    for lock, btn in (("CrossBowLock", "CrossBowButton"), ("LongBowLock", "LongBowButton"),
                      ("RedLock", "RedButton")):
        fields[lock] = f"HUD/TowerButtonHolder/{lock}"
        fields[btn] = f"HUD/TowerButtonHolder/{btn}"
    for i in (2, 3, 4):
        fields[f"Troop{i}Lock"] = f"HUD/TroopButtonHolder/Troop{i}Lock"
        fields[f"Troop{i}Button"] = f"HUD/TroopButtonHolder/Troop{i}Button"
    for slot in (1, 2):
        for suffix, _, _ in SPELLS:
            fields[f"S{slot}{suffix}"] = f"HUD/Spells/S{slot}{suffix}"
    return node("ButtonHub", (0, 0), (10, 10), {"type": "ButtonController", **fields})


# The coin, goblin and troop counters stand in a column under the pause button, over the
# castle's left tower: the row under the bars would hide the archer's reload bar, a tower on the
# first build point (the tallest reach 3.2 units above it) and the goblins on the top road.
COUNTERS = [("CoinPlate", "CoinCounter", "CoinCounter", None),
            ("EnemyPlate", "EnemyText", "KillCounter", None),
            ("TroopPlate", "TroopsText", "KillCounter", [0.7, 0.85, 1, 1])]
COUNTER_COLUMN = (-877, 380)  # the top plate's centre; the archer's platform starts at x -794
COUNTER_SIZE = (160, 48)  # half the plates' art, which keeps its proportions
COUNTER_STEP = 56


def counter_stack():
    x, y = COUNTER_COLUMN
    w, h = COUNTER_SIZE
    out = []
    for i, (plate, name, art, color) in enumerate(COUNTERS):
        at_y = y - i * COUNTER_STEP
        # The number sits on the plate's inlay, right of its medallion.
        out += [node(plate, (x, at_y), (w, h), image(art, color)),
                label(name, "0", (x + w // 8, at_y), (w * 5 // 8, h * 3 // 4), 28)]
    return out


def hud(next_scene):
    """The HUD; the win panel's way on leads to scene next_scene."""
    kids = []
    kids += bar("Health", "Life Full", "HealthBarFrame", (-480, 480), "HealthBarFill")
    kids += bar("Wave", "WaveLength", "WaveBarFrame", (90, 480), "WaveBarFill")
    kids += bar("Energy", "Energy Ball", "EnergyBarFrame", (660, 480), "EnergyBarFill")
    kids += [
        node("AddEnergyAnim", (691, 480), (466, 44), image("EnergyBarFill", [1, 1, 1, 0.55]),
             active=False),
        node("EnergyPlate", (780, 385), (320, 96), image("EnergyCounter")),
        label("PercentageText", "", (820, 385), (200, 70), 40),
    ]
    kids += counter_stack()
    kids += [
        button("PauseButton", "PauseButton", (-885, 475), (130, 130),
               [f"{BATTLE}:GameplayController.Pause"]),
        button("PlayerButton", "BuyArcher", (-860, -440), (150, 150),
               [f"{BATTLE}:GameplayController.BuyPlayer 10"], children=[price("10")]),
        # Once the archer is called its button greys out, its price with it (the art's pill
        # would otherwise show empty).
        node("PlayerBoughtImage", (-860, -440), (150, 150), image("BuyArcher", GREYED + [1]),
             children=[price("10", color=[c * g for c, g in zip(WHITE, GREYED)])],
             active=False),
        button("TowerPanelButton", "TowerButton", (-700, -440), (150, 150),
               ["HUD/ButtonHub:ButtonController.ActivateTowerButton"]),
        button("TroopPanelButton", "TroopButton", (-540, -440), (150, 150),
               ["HUD/ButtonHub:ButtonController.ActivateTroopButton"]),
        button("AttackButton", "StanceAttack", (-375, -440), (160, 160),
               [f"{BATTLE}:GameplayController.attackButton"]),
        button("DefendButton", "StanceDefend", (-375, -440), (160, 160),
               [f"{BATTLE}:GameplayController.attackButton"], active=False),
        # Where the tower panel's close was: a choice closes the panel, so one cross shows at a
        # time, clear of the build points a player presses while it shows.
        button("CancelButton", "PanelClose", CANCEL_AT, (120, 120),
               [f"{BATTLE}:GameplayController.CancelBuy"], active=False),
        button_hub(),
        tower_panel(),
        troop_panel(),
        spells(),
        pause_menu(),
        win_panel(next_scene),
        lose_panel(),
    ]
    return {"name": "HUD", "components": [{"type": "Canvas"}], "children": kids}
