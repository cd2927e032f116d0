"""The mission table: one row per mission, from the knobs and the roster."""

from dataclasses import dataclass

import knobs
import roster


@dataclass
class Row:
    mission: int
    battlefield: str
    enemies: list  # template names, in the order the pool takes them
    pool: int  # NumberOfEnemies
    growth: int  # enemiesToAddEachWave
    waves: tuple  # (wave 1, wave 2, wave 3)
    period: float  # waitingTimeBetweenWaves
    boss: str  # "" when none
    payout: int  # WinBouns
    introduces: str  # the kinds this mission brings first, or ""

    @property
    def total(self):
        return sum(self.waves) + (1 if self.boss else 0)


def is_boss_mission(m):
    return m % knobs.BOSS_EVERY == 0 or m == knobs.MISSIONS


def wave_sizes(m):
    base = knobs.WAVE_BASE + knobs.WAVE_GROWTH * (m - 1)
    if is_boss_mission(m):
        base *= knobs.BOSS_WAVE_SHARE
    return (
        max(1, round(base)),
        max(1, round(base * knobs.WAVE2_SHARE)),
        max(1, round(base * knobs.WAVE3_SHARE)),
    )


def period(m):
    return round(min(knobs.PERIOD_MAX, knobs.PERIOD_BASE + knobs.PERIOD_GROWTH * (m - 1)), 2)


def payout(m):
    coins = knobs.PAYOUT_BASE + knobs.PAYOUT_GROWTH * m
    if is_boss_mission(m):
        coins *= knobs.BOSS_PAYOUT
    return int(5 * round(coins / 5))


def pool(m):
    """The template list and its pool numbers; the list repeats older kinds so that wave 3
    never draws past its end (NumberOfEnemies + 2 x growth within the list)."""
    known = [k.name for k in roster.goblins_known(m)]
    size = min(knobs.POOL_MAX, len(known))
    growth = knobs.POOL_GROWTH
    length = size + 2 * growth
    names = [known[i % len(known)] if i < len(known) else known[-1] for i in range(length)]
    if len(known) > length:
        names = known[:length]
    if m >= roster.CHAMPION.first:
        return with_champions(m, names, size, growth)
    return names, size, growth


def with_champions(m, names, size, growth):
    """The list with each entry POOL_REPEAT times, waves 1 and 2 drawing as before; of the
    entries wave 3 adds, enough become champions for wave 3 to bring about knobs.CHAMPIONS
    (at least one entry, at most all that wave 3 adds)."""
    k = knobs.POOL_REPEAT
    repeated = [n for n in names for _ in range(k)]
    added = growth * k
    wave3 = wave_sizes(m)[2]
    wanted = roster.toughness(m, knobs.CHAMPIONS)  # the knob has the curve's form
    champions = max(1, min(added, round(wanted * len(repeated) / wave3)))
    champion = roster.ranked(roster.CHAMPION, roster.rank_of(m)).name
    return repeated[: len(repeated) - champions] + [champion] * champions, size * k, added


def battlefield(m):
    run = (m - 1) // knobs.BATTLEFIELD_RUN
    return knobs.BATTLEFIELDS[run % len(knobs.BATTLEFIELDS)]


def boss(m):
    """The boss a boss mission sends: the new one on its first mission and on the last
    mission, else the known ones in turn."""
    known = [roster.ranked(b, roster.rank_of(m)).name for b in roster.BOSSES if b.first <= m]
    if m == knobs.MISSIONS or any(b.first == m for b in roster.BOSSES):
        return known[-1]
    return known[(m // knobs.BOSS_EVERY) % len(known)]


def introduced(m):
    return " ".join(k.name for k in roster.ALL if k.first == m)


def rows():
    out = []
    for m in range(1, knobs.MISSIONS + 1):
        names, size, growth = pool(m)
        out.append(
            Row(
                mission=m,
                battlefield=battlefield(m),
                enemies=names,
                pool=size,
                growth=growth,
                waves=wave_sizes(m),
                period=period(m),
                boss=boss(m) if is_boss_mission(m) else "",
                payout=payout(m),
                introduces=introduced(m),
            )
        )
    return out


def knob_problems():
    """Knobs that would be silently ignored."""
    return [f"BOSS_SPIKE: mission {m} is no boss mission" for m in knobs.BOSS_SPIKE
            if not 1 <= m <= knobs.MISSIONS or not is_boss_mission(m)] + [
        f"BOSS_SPIKE: mission {m}'s factor {f} is not above 0"
        for m, f in knobs.BOSS_SPIKE.items() if f <= 0]


def problems(row):
    """What the spawner cannot run; the game's content check says the same at load."""
    out = []
    if row.period <= 10:
        out.append(f"mission {row.mission}: period {row.period} s is not above 10 s")
    if row.pool < 1 or row.pool + 2 * row.growth > len(row.enemies):
        out.append(f"mission {row.mission}: pool {row.pool} + 2 x {row.growth} past the list")
    if min(row.waves) < 1:
        out.append(f"mission {row.mission}: an empty wave")
    return out
