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
# in between. It follows what the player's upgrades hold by then (balanced with the playtest
# bot, docs/campaign.md): steep while the turret's arrow outclasses the first kinds, easing as
# brutes, shamans, bombers and riders fill the packs, steep again while the towers top out.
# From mission 51 it has a point at every rank: there the bot's upgrades come in steps larger
# than the curve's (its crossbow goes from the third level to the fifth between 79 and 90).
TOUGHNESS = [(1, 1.0), (6, 1.86), (11, 9.0), (16, 8.4), (21, 5.1), (31, 2.75), (41, 2.6),
             (51, 2.6), (56, 2.5), (61, 3.1), (66, 3.1), (71, 3.0), (76, 2.9), (81, 3.7),
             (86, 3.85), (91, 5.05), (96, 5.15), (101, 5.0), (106, 5.05), (111, 5.0), (116, 4.5),
             (121, 4.8)]
# Bosses are as many times tougher again as this curve says (the same form): weaker than the
# goblins' curve while the towers are young, growing once the towers have topped out.
BOSS_TOUGHNESS = [(1, 0.729), (70, 0.729), (125, 1.4)]
# And each boss mission's boss as many times again as this says (1 where it is missing): a boss
# must outlast the defence of its mission to the gate to be the spike it is meant to be, and
# the defence grows in steps the curves do not follow. A rank's boss template serves every boss
# mission of that rank; with RANK_EVERY 5 and BOSS_EVERY 10 each has a rank of its own.
BOSS_SPIKE = {10: 1.8, 50: 1.5, 60: 2.2, 70: 2.3, 80: 3.2, 90: 6.0, 100: 1.5, 110: 2.1,
              120: 2.5, 125: 1.8}
RANK_DAMAGE = 1.04
RANK_SPEED = 0.02
RANK_TINT = [0.0075, 0.019, 0.019]  # less red, green, blue a rank
