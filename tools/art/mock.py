#!/usr/bin/env python3
"""A made-up battle moment drawn from the real sprites, to judge the art together at the
size a phone shows it:  python3 tools/art/mock.py OUT.png [FIELD] [--scale 0.5]"""

import json
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ART = os.path.normpath(os.path.join(HERE, "..", "..", "content", "art"))

# sprite, world x, world y (the pivot's place)
SCENE = [
    ("castle/Castle_full", -7.6, -1.6), ("castle/CastleNest_2", -8.9, -3.0),
    ("castle/PlayerStand", -7.4, 2.5), ("castle/Bow_ready", -7.15, 3.3),
    ("towers/TowerArcher_idle_0", -5.6, 2.2), ("towers/TowerCrossbow_shoot_1", -5.4, -3.6),
    ("towers/BuildPoint", -4.6, -1.9),
    ("effects/FireWall_burn_1", 0.6, 0.0),
    ("troops/TroopFootman_walk_1", -3.0, 1.0), ("troops/TroopKnight_attack_1", 2.2, -1.1),
    ("troops/TroopPikeman_idle_0", -2.4, -1.0), ("troops/TroopGuardian_walk_3", -3.6, -2.2),
    ("enemies/GoblinGrunt_walk_0", 4.0, 3.0), ("enemies/GoblinSneak_walk_2", 5.2, 1.2),
    ("enemies/GoblinSpear_attack_1", 2.8, -1.05), ("enemies/GoblinBrute_walk_3", 6.2, -0.4),
    ("enemies/GoblinShaman_walk_1", 7.2, 1.9), ("enemies/GoblinBomber_walk_4", 3.4, -3.1),
    ("enemies/GoblinGrunt_die_3", -0.4, 2.7), ("bosses/BossOgre_walk_2", 7.0, -2.4),
    ("pickups/Coin_0", -0.9, -2.4), ("pickups/EnergyDrop_1", 1.2, 2.3),
    ("projectiles/ProjectilePlayer_fly_1", 1.0, 3.6), ("castle/Crosshair", 4.0, 3.4),
    ("effects/Boost_1", -3.0, 2.0), ("effects/TrapFlame_burn_2", -1.5, -3.3),
]


def main(argv):
    out = argv[0]
    field = argv[1] if len(argv) > 1 and not argv[1].startswith("--") else "FieldMeadow"
    scale = float(argv[argv.index("--scale") + 1]) if "--scale" in argv else 0.5
    parts = []
    items = [("battlefields/" + field, 0, 0)] + sorted(SCENE, key=lambda s: -s[2])
    for sprite, x, y in items:
        group, name = sprite.split("/")
        text = open(os.path.join(ART, group, name + ".svg")).read()
        w, h = (int(v) for v in re.search(r'width="(\d+)" height="(\d+)"', text).groups())
        meta = json.load(open(os.path.join(ART, group, "sprites.meta.json")))
        pivot = meta["sprites"].get(name, {}).get("pivot", meta["defaults"]["pivot"])
        left = 960 + x * 100 - pivot[0] * w
        top = 540 - y * 100 - (1 - pivot[1]) * h
        inner = re.sub(r"^<svg[^>]*>", "", text.strip())[:-6]
        view = re.search(r'viewBox="([^"]*)"', text).group(1)
        parts.append('<svg x="%.1f" y="%.1f" width="%d" height="%d" viewBox="%s">%s</svg>'
                     % (left, top, w, h, view, inner))
    doc = ('<svg xmlns="http://www.w3.org/2000/svg" width="1920" height="1080">%s</svg>' % "".join(parts))
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False) as t:
        t.write(doc)
    subprocess.check_call(["rsvg-convert", "-z", str(scale), "-o", out, t.name])
    os.unlink(t.name)


if __name__ == "__main__":
    main(sys.argv[1:])
