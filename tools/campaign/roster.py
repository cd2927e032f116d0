"""The enemy roster: goblin kinds and bosses, their designer values and where each first comes.

Hit points are measured against the player's arrow (50 at the first level, 100, 200, 250,
300) and the towers' arrows; speeds in world units a second (the road is about 16 units
long); damage is what one contact takes from the castle (200 hit points at first, 1000 at the
top) or a troop: an enemy that reaches the walls strikes once as it arrives, so forty grunts
through the gate bring down a new castle. Goblins strike lightly and are tough, so a wave that
gets past the defence costs a part of the castle, not all of it (docs/campaign.md); bosses
strike hard.
"""

import re
from dataclasses import dataclass, replace

import knobs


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
    Kind("GoblinGrunt", 40, 0.9, 5, 1, blurb="club; one arrow"),
    Kind("GoblinSneak", 30, 1.45, 4, 7, blurb="hooded, fast, frail"),
    Kind("GoblinSpear", 95, 0.85, 7, 11, blurb="shield; two arrows"),
    Kind("GoblinBrute", 240, 0.55, 15, 21, width=0.8, height=1.3, blurb="horned, slow, tough"),
    Kind("GoblinShaman", 130, 1.0, 9, 32, width=0.6, height=1.1, blurb="robed, middling"),
    Kind("GoblinBomber", 80, 1.25, 22, 44, blurb="powder keg: hits the walls hard"),
    Kind("GoblinRider", 180, 1.8, 11, 57, width=1.1, height=1.1, blurb="wolf rider, the fastest"),
]

# Not in the packs' rotation: every mission from the eleventh sends a few in its last wave
# (knobs.CHAMPIONS), tough enough to reach the gate unless troops hold them, so that fewer
# battles leave the castle untouched.
CHAMPION = Kind("GoblinChampion", 600, 0.8, 12, 11, width=0.8, height=1.3,
                blurb="horned helm, axe and shield: reaches the walls")

BOSSES = [
    Kind("BossOgre", 1200, 0.75, 90, 10, True, 1.2, 2.0, "the first boss"),
    Kind("BossGolem", 2600, 0.63, 130, 40, True, 1.2, 1.8, "stone; shrugs off arrows"),
    Kind("BossWarlord", 2200, 0.83, 180, 70, True, 1.6, 2.2, "the goblin king"),
]

ALL = GOBLINS + [CHAMPION] + BOSSES


def rank_of(mission):
    """1 for the first rank; one more from each of knobs.RANK_STARTS on."""
    return sum(1 for start in knobs.RANK_STARTS if mission >= start)


def toughness(mission, points=None):
    """A toughness curve (the goblins' unless given) at a mission: geometric between its
    points."""
    points = points or knobs.TOUGHNESS
    if mission <= points[0][0]:
        return points[0][1]
    for (m0, f0), (m1, f1) in zip(points, points[1:]):
        if mission <= m1:
            return f0 * (f1 / f0) ** ((mission - m0) / (m1 - m0))
    return points[-1][1]


def rank_missions(rank):
    """The missions whose kinds come at this rank."""
    start = knobs.RANK_STARTS[rank - 1]
    end = knobs.RANK_STARTS[rank] if rank < len(knobs.RANK_STARTS) else knobs.MISSIONS + 1
    return range(start, end)


def boss_spike(rank):
    """The boss of a boss mission of this rank: how many times tougher again it comes."""
    spikes = [knobs.BOSS_SPIKE[m] for m in rank_missions(rank) if m in knobs.BOSS_SPIKE]
    return max(spikes, default=1.0)


def hp_factor(rank, boss=False, champion=False):
    """How many times its first rank's hit points a kind has at this rank."""
    start = knobs.RANK_STARTS[rank - 1]
    if champion:
        return toughness(start) * toughness(start, knobs.CHAMPION_TOUGHNESS)
    if not boss:
        return toughness(start)
    return toughness(start) * toughness(start, knobs.BOSS_TOUGHNESS) * boss_spike(rank)


def ranked(kind, rank):
    """The kind as a veteran of that rank: its own template, named NameR2, NameR3 ..."""
    if rank == 1:
        return kind
    steps = rank - 1
    return replace(
        kind,
        name=f"{kind.name}R{rank}",
        hp=int(round(kind.hp * hp_factor(rank, kind.boss, kind.name == CHAMPION.name))),
        damage=round(kind.damage * knobs.RANK_DAMAGE**steps, 1),
        speed=round(kind.speed + knobs.RANK_SPEED * steps, 2),
    )


def art_of(name):
    """The sprites and graph a (ranked) template draws with."""
    return re.sub(r"R\d+$", "", name)


def every_template():
    """Every kind at every rank it is ever met at, with its rank."""
    out = []
    for kind in ALL:
        for rank in range(1, len(knobs.RANK_STARTS) + 1):
            if rank_missions(rank)[-1] >= kind.first:
                out.append((ranked(kind, rank), rank))
    return out


def goblins_known(mission):
    """Goblin kinds met by this mission, newest first (the pool draws from the front)."""
    rank = rank_of(mission)
    return [ranked(k, rank) for k in reversed(GOBLINS) if k.first <= mission]

