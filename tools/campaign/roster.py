"""The enemy roster: goblin kinds and bosses, their designer values and where each first comes.

Hit points are measured against the player's arrow (50 at the first level, 100, 200, 250,
300) and the towers' arrows; speeds in world units a second (the road is about 16 units
long); damage is what one contact takes from the castle (200 hit points at first, 1000 at the
top): an enemy that reaches the walls strikes once as it arrives, so twenty grunts through
the gate bring down a new castle.
"""

from dataclasses import dataclass


@dataclass(frozen=True)
class Kind:
    name: str  # the template's name, also its sprites' and graph's name
    hp: int
    speed: float
    damage: float
    first: int  # the mission that introduces it
    boss: bool = False
    width: float = 0.6  # collider, world units
    height: float = 0.9
    blurb: str = ""


GOBLINS = [
    Kind("GoblinGrunt", 40, 0.9, 10, 1, blurb="club; one arrow"),
    Kind("GoblinSneak", 30, 1.45, 8, 7, blurb="hooded, fast, frail"),
    Kind("GoblinSpear", 95, 0.85, 14, 13, blurb="shield; two arrows"),
    Kind("GoblinBrute", 240, 0.55, 30, 22, width=0.8, height=1.3, blurb="horned, slow, tough"),
    Kind("GoblinShaman", 130, 1.0, 18, 32, width=0.6, height=1.1, blurb="robed, middling"),
    Kind("GoblinBomber", 80, 1.25, 45, 44, blurb="powder keg: hits the walls hard"),
    Kind("GoblinRider", 180, 1.8, 22, 57, width=1.1, height=1.1, blurb="wolf rider, the fastest"),
]

BOSSES = [
    Kind("BossOgre", 1200, 0.5, 90, 10, True, 1.2, 2.0, "the first boss"),
    Kind("BossGolem", 2600, 0.42, 130, 40, True, 1.2, 1.8, "stone; shrugs off arrows"),
    Kind("BossWarlord", 4500, 0.55, 180, 70, True, 1.6, 2.2, "the goblin king"),
]

ALL = GOBLINS + BOSSES


def goblins_known(mission):
    """Goblin kinds met by this mission, newest first (the pool draws from the front)."""
    return [k for k in reversed(GOBLINS) if k.first <= mission]

