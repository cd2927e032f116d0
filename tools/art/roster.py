"""The cast: seven goblin kinds (the rider in rider.py), three bosses and the four troop kinds,
each with its own silhouette. Sizes are at 1x, 100 pixels per world unit."""

from humanoid import Build
from palette import *  # noqa: F401,F403

# name: (build, canvas, attack style)
GOBLINS = {
    "GoblinGrunt": (Build(weapon="club"), (124, 104), "swing"),
    "GoblinSneak": (Build(weapon="dagger", headgear="hood", cloth=LEATHER_DARK, trim=RAG, hunch=14,
                          width=20, torso=22, skin=GOB_SKIN_PALE), (96, 92), "stab"),
    "GoblinSpear": (Build(weapon="spear", headgear="spike", shield="round_wood", cloth=RUST,
                          s=1.05, leg=24), (176, 112), "thrust"),
    "GoblinBrute": (Build(weapon="hammer", headgear="horns", belly=True, s=1.3, width=30,
                          torso=26, skin=GOB_SKIN_DARK, cloth=LEATHER), (184, 156), "swing"),
    "GoblinShaman": (Build(weapon="staff", headgear="feathers", cloth=PURPLE, trim=BONE,
                           cloth2=PURPLE_DARK, hunch=6, s=1.0), (120, 120), "cast"),
    "GoblinBomber": (Build(weapon="torch", headgear="goggles", pack="keg", cloth=RAG,
                           trim=LEATHER_DARK, s=0.95, hunch=8), (120, 110), "swing"),
    "GoblinChampion": (Build(weapon="axe", headgear="horns", shield="round_wood", cloth=IRON_DARK,
                             trim=RUST, cape=VERMILION, s=1.2, width=26, torso=25,
                             skin=GOB_SKIN_DARK),
                       (190, 160), "swing"),
}

BOSSES = {
    "BossGolem": (Build(weapon="fist", headgear="golem", skin=STONE, cloth=STONE, trim=STONE_DARK,
                        s=2.0, width=40, torso=30, leg=20, arm=26, head=14, limb=13, hunch=8),
                  (300, 250), "swing"),
    "BossOgre": (Build(weapon="log", headgear="ogre", belly=True, skin="#a3a88a", cloth=LEATHER,
                       trim=IRON_DARK, s=2.2, width=34, torso=28, leg=20, arm=22, head=15),
                 (330, 270), "swing"),
    "BossWarlord": (Build(weapon="axe", headgear="crown", cloth=IRON_DARK, trim=GOLD,
                          cape=VERMILION, s=2.1, width=28, torso=26), (320, 260), "swing"),
}

TROOPS = {
    "TroopFootman": (Build(troop=True, weapon="sword", shield="round_blue", headgear="cap",
                           cloth=BLUE, cloth2=CLOTH_WHITE, trim=LEATHER, head=16, s=1.0, leg=24,
                           width=22), (110, 110), "swing"),
    "TroopPikeman": (Build(troop=True, weapon="pike", shield="kite", headgear="kettle",
                           cloth=CLOTH_WHITE, cloth2=BLUE, trim=LEATHER, head=16, s=1.05, leg=25,
                           width=22), (170, 116), "thrust"),
    "TroopKnight": (Build(troop=True, weapon="greatsword", headgear="plume", cloth=STEEL,
                          cloth2=BLUE, trim=GOLD, head=16, s=1.15, leg=25, width=25),
                    (150, 140), "swing"),
    "TroopGuardian": (Build(troop=True, weapon="mace", shield="tower", headgear="great",
                            cloth=STEEL_DARK, cloth2=BLUE, trim=GOLD, head=16, s=1.25, leg=23,
                            width=30, belly=False), (140, 150), "swing"),
}
