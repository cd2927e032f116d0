"""The battle HUD of every mission ("HUD"): bars, counters, the archer, stance, pause,
panels of towers and troops, spell slots, the pause menu and the win and lose panels."""

from ui import BROWN, button, image, label, node, text

BATTLE = "Battle"
TOWER_PRICES = {"ArcherTower": 30, "CrossbowTower": 40, "LongbowTower": 50, "RedTower": 60}
TROOP_PRICES = {"Troop1": 20, "Troop2": 30, "Troop3": 40, "Troop4": 50}
PRICE_LABEL = ((13, -44), (84, 30))  # where a buy button's art leaves room for its price
PANEL_SLOTS = [-285, -135, 15, 165]


def bar(name, fill, frame, pos, fill_sprite):
    """A frame with a Filled image over its trough (the trough is 78 px in, 466 x 44)."""
    return [
        node(name + "Frame", pos, (560, 80), image(frame)),
        node(fill, (pos[0] + 31, pos[1]), (466, 44), image(fill_sprite, filled=True)),
    ]


def price(words):
    return label("Label", words, PRICE_LABEL[0], PRICE_LABEL[1], 26)


def tower_panel():
    kids = []
    names = [
        ("ArcherButton", "BuyTowerArcher", "ArcherTower", None),
        ("CrossBowButton", "BuyTowerCrossbow", "CrossbowTower", "CrossBowLock"),
        ("LongBowButton", "BuyTowerLongbow", "LongbowTower", "LongBowLock"),
        ("RedButton", "BuyTowerRed", "RedTower", "RedLock"),
    ]
    for x, (name, sprite, tower, lock) in zip(PANEL_SLOTS, names):
        path = f"HUD/TowerButtonHolder/{name}"
        kids.append(
            button(
                name,
                sprite,
                (x, 0),
                (150, 150),
                [f"{BATTLE}:TowerManager.selectedTower {path}"],
                {"type": "TowerButton", "towerObject": tower, "towerPrice": TOWER_PRICES[tower]},
                children=[price(str(TOWER_PRICES[tower]))],
                active=lock is None,
            )
        )
        if lock:
            kids.append(node(lock, (x, 0), (150, 150), image("HudLock")))
    kids.append(close_button())
    return node("TowerButtonHolder", (-300, -440), (720, 200), image("HudPanel"), children=kids)


def troop_panel():
    kids = []
    for i, x in enumerate(PANEL_SLOTS, start=1):
        name = f"Troop{i}Button"
        path = f"HUD/TroopButtonHolder/{name}"
        kids.append(
            button(
                name,
                f"BuyTroop{i}",
                (x, 0),
                (150, 150),
                [f"{BATTLE}:GuardManager.selectedTower {path}"],
                {
                    "type": "GuardButton",
                    "Guard": f"Troop{i}",
                    "Price": TROOP_PRICES[f"Troop{i}"],
                    "GuardID": f"HUD/TroopButtonHolder/{name}/CoolDown",
                },
                children=[
                    price(str(TROOP_PRICES[f"Troop{i}"])),
                    node("CoolDown", (0, 0), (150, 150), image("HudLock", [1, 1, 1, 0.6]),
                         active=False),
                ],
                active=i == 1,
            )
        )
        if i > 1:
            kids.append(node(f"Troop{i}Lock", (x, 0), (150, 150), image("HudLock")))
    kids.append(close_button())
    return node(
        "TroopButtonHolder", (-300, -440), (720, 200), image("HudPanel"), children=kids,
        active=False,
    )


def close_button():
    return button(
        "CloseButton", "PanelClose", (295, 0), (120, 120),
        ["HUD/ButtonHub:ButtonController.DeactivateButtons"],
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
        node("PlayerBoughtImage", (-860, -440), (150, 150),
             image("BuyArcher", [0.55, 0.55, 0.55, 1]), active=False),
        button("TowerPanelButton", "TowerButton", (-700, -440), (150, 150),
               ["HUD/ButtonHub:ButtonController.ActivateTowerButton"]),
        button("TroopPanelButton", "TroopButton", (-540, -440), (150, 150),
               ["HUD/ButtonHub:ButtonController.ActivateTroopButton"]),
        button("AttackButton", "StanceAttack", (-375, -440), (160, 160),
               [f"{BATTLE}:GameplayController.attackButton"]),
        button("DefendButton", "StanceDefend", (-375, -440), (160, 160),
               [f"{BATTLE}:GameplayController.attackButton"], active=False),
        # Clear of the panels, which open over the bottom row, and of the build points along
        # the bottom, which a player presses while it shows.
        button("CancelButton", "PanelClose", (460, -440), (120, 120),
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
