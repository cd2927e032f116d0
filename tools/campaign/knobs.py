"""The designer's knobs of the campaign: change these, then run `python3 tools/campaign/generate.py`.

Everything else in the mission table follows from them (docs/campaign.md explains the curve).
"""

MISSIONS = 125

# Wave 1 of mission m holds WAVE_BASE + WAVE_GROWTH * (m - 1) goblins; waves 2 and 3 hold
# WAVE2_SHARE and WAVE3_SHARE times as many (rounded). Boss missions send BOSS_WAVE_SHARE of
# that besides the boss.
WAVE_BASE = 3.0
WAVE_GROWTH = 0.3
WAVE2_SHARE = 1.3
WAVE3_SHARE = 1.6
BOSS_WAVE_SHARE = 0.9

# The wave period W (seconds): PERIOD_BASE growing by PERIOD_GROWTH a mission up to
# PERIOD_MAX. It must stay above 10 s (the spawner's 10-s wait between waves).
PERIOD_BASE = 16.0
PERIOD_GROWTH = 0.12
PERIOD_MAX = 30.0

# The pool: how many of the mission's templates wave 1 draws from, and how many more each of
# waves 2 and 3 adds.
POOL_MAX = 3
POOL_GROWTH = 1

# Champions (roster.CHAMPION): from their first mission on, every mission sends about CHAMPIONS
# of them in wave 3 (a curve of the TOUGHNESS form), boss missions too. The pool draws uniformly
# from its list, so the list holds each of its entries POOL_REPEAT times and gives a few of wave
# 3's new entries to the champion.
CHAMPIONS = [(11, 3.0), (60, 3.0), (125, 6.0)]
POOL_REPEAT = 8
# A champion's hit points: its roster value times the goblins' toughness times this curve (the
# same form): a champion must outlast its mission's defence to the gate.
CHAMPION_TOUGHNESS = [(11, 1.0), (56, 1.5), (125, 4.0)]

# The victory bonus in coins: PAYOUT_BASE + PAYOUT_GROWTH * m, times BOSS_PAYOUT on boss
# missions (rounded to 5). Small on purpose: with the advertisement's doubling and the
# challenges' rewards it buys the castle, tower and spell upgrades over the campaign and leaves
# the troops' for later, so the upgrades keep growing to the last mission (docs/campaign.md).
PAYOUT_BASE = 99
PAYOUT_GROWTH = 1.5
BOSS_PAYOUT = 1.4

# A boss every BOSS_EVERY missions, and on the last one.
BOSS_EVERY = 10

# Battlefields in turn, BATTLEFIELD_RUN missions each.
BATTLEFIELDS = ["FieldMeadow", "FieldCanyon", "FieldSnow"]
BATTLEFIELD_RUN = 5

# The missions whose first seconds teach one thing each (pages in tutorial.py).
TUTORIAL_MISSIONS = 6

# Veterans: from each of these missions on (each visit to a battlefield), every kind (bosses
# too) comes as its next rank, a template of its own: hit points times the toughness of the
# rank's first mission, damage times RANK_DAMAGE and RANK_SPEED faster for each rank above the
# first, and drawn a little darker and redder (RANK_TINT a rank).
RANK_EVERY = 5
RANK_STARTS = list(range(1, MISSIONS + 1, RANK_EVERY))
# The toughness curve: (mission, hit points as a multiple of the first mission's), geometric
# in between. It follows what the player's upgrades hold by then: a point at every rank, fitted
# to the playtest bot's runs by tools/campaign/fit.py (docs/campaign.md, "Balance"). Steep while
# the turret's arrow outclasses the first kinds, low while the bot's path buys nests, spells and
# storage (to mission 60), up again once its troops and crossbows come.
TOUGHNESS = [(1, 1), (6, 1.86), (11, 6.134), (16, 9.244), (21, 3.714), (26, 2.97), (31, 2.607),
             (36, 2.517), (41, 2.159), (46, 1.646), (51, 1.502), (56, 1.275), (61, 3.154),
             (66, 3.42), (71, 2.827), (76, 3.772), (81, 3.959), (86, 5.551), (91, 5.017),
             (96, 4.303), (101, 4.003), (106, 3.855), (111, 3.572), (116, 3.122), (121, 3.727)]
# Bosses are as many times tougher again as this curve says (the same form): weaker than the
# goblins' curve while the towers are young, growing once the towers have topped out.
BOSS_TOUGHNESS = [(1, 0.729), (70, 0.729), (125, 1.4)]
# And each boss mission's boss as many times again as this says (1 where it is missing; fitted
# with the curve): a boss must outlast the defence of its mission to the gate to be the spike it
# is meant to be, and the defence grows in steps the curves do not follow. A rank's boss
# template serves every boss mission of that rank; with RANK_EVERY 5 and BOSS_EVERY 10 each has
# a rank of its own.
BOSS_SPIKE = {10: 1.8, 20: 1.8, 30: 0.787, 40: 0.461, 50: 0.572, 60: 2.8, 70: 1.9, 80: 2.688,
              90: 4.2, 100: 1.746, 110: 2.3, 120: 4.9, 125: 1.55}
# What tools/campaign/fit.py fits the two curves above to, on the bot's runs: the mean castle
# damage of a rank's missions without a boss (per cent, the same form as TOUGHNESS), and how
# many points more a boss mission should cost.
DAMAGE_TARGET = [(11, 28.0), (125, 45.0)]
BOSS_ABOVE = 15.0
RANK_DAMAGE = 1.04
RANK_SPEED = 0.02
RANK_TINT = [0.0075, 0.019, 0.019]  # less red, green, blue a rank
# What a goblin's swing strikes again while it stands against it (object tags): each swing of
# its attack lands anew, so a troop that holds a crowd wears down instead of holding forever.
BLOWS_LAND_ON = ["Guard"]
