"""The designer's knobs of the campaign: change these, then run `python3 tools/campaign/generate.py`.

Everything else in the mission table follows from them (docs/campaign.md explains the curve).
"""

MISSIONS = 125

# Wave 1 of mission m holds WAVE_BASE + WAVE_GROWTH * (m - 1) goblins; waves 2 and 3 hold
# WAVE2_SHARE and WAVE3_SHARE times as many (rounded). Boss missions send BOSS_WAVE_SHARE of
# that, since the boss is the spike.
WAVE_BASE = 3.0
WAVE_GROWTH = 0.3
WAVE2_SHARE = 1.3
WAVE3_SHARE = 1.6
BOSS_WAVE_SHARE = 0.75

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
# missions (rounded to 5).
PAYOUT_BASE = 95
PAYOUT_GROWTH = 7
BOSS_PAYOUT = 1.4

# A boss every BOSS_EVERY missions, and on the last one.
BOSS_EVERY = 10

# Battlefields in turn, BATTLEFIELD_RUN missions each.
BATTLEFIELDS = ["FieldMeadow", "FieldCanyon", "FieldSnow"]
BATTLEFIELD_RUN = 5

# The missions whose first seconds teach one thing each (pages in tutorial.py).
TUTORIAL_MISSIONS = 6

# Veterans: from each of these missions on, every kind (bosses too) comes as its next, tougher
# rank: hit points times RANK_HP, damage times RANK_DAMAGE and RANK_SPEED faster for each rank
# above the first, and drawn a little darker and redder (RANK_TINT a rank).
RANK_EVERY = 8
RANK_STARTS = list(range(1, MISSIONS + 1, RANK_EVERY))
RANK_HP = 1.24
# From rank RANK_LATE on (mission 81) each rank adds only RANK_HP_LATE: by then the bot's
# upgrades are near their top levels and stop growing, so steep ranks after it would outrun any
# player (balanced with the playtest bot, docs/campaign.md).
RANK_LATE = 11
RANK_HP_LATE = 1.05
RANK_DAMAGE = 1.04
RANK_SPEED = 0.02
RANK_TINT = [0.012, 0.03, 0.03]  # less red, green, blue a rank
