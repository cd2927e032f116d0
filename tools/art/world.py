#!/usr/bin/env python3
"""Writes the world art of Hillhold (content/art/<group>/*.svg with each group's
sprites.meta.json) and the animator graphs that play it (content/anim/<kind>/*.json).
Run from anywhere: python3 tools/art/world.py (needs rsvg-convert, to trim the sprites)"""

import os
import shutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import backgrounds  # noqa: E402
import castle  # noqa: E402
import effects  # noqa: E402
import graphs  # noqa: E402
import roster  # noqa: E402
import towers  # noqa: E402
import trim  # noqa: E402
from humanoid import Build  # noqa: E402
from svg import Writer, group, rect  # noqa: E402
from units import write_humanoid, write_unit  # noqa: E402
import rider  # noqa: E402
import poses  # noqa: E402
from palette import WOOD, WOOD_DARK, BLUE  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
ART = os.path.join(ROOT, "content", "art")
GROUPS = ["enemies", "bosses", "troops", "castle", "towers", "projectiles", "pickups", "effects",
          "battlefields"]


def units():
    for name, table, mirror in (("enemies", roster.GOBLINS, True), ("bosses", roster.BOSSES, True),
                                ("troops", roster.TROOPS, False)):
        w = Writer(ART, name, pivot=(0.5, 0))
        for kind, (b, size, style) in table.items():
            write_humanoid(w, kind, b, size, style, mirror)
        if name == "enemies":  # the one four-legged kind has a figure of its own
            write_unit(w, "GoblinRider", rider.build(), 1.0, (170, 120), True, rider.pose, 84,
                       rider.LEG + 4, 34)
        w.finish()


def save(w, name, drawn, pivot=None):
    width, height, body = drawn
    w.save(name, width, height, body, pivot=pivot)


def archer_stand():
    """The castle's archer: the body stands still, the bow in his hands turns to aim."""
    b = Build(troop=True, headgear="kettle", cloth=BLUE, weapon=None, head=16, leg=24, width=22)
    from humanoid import build
    fig = build(b)
    pose = poses.idle(b, 0)
    man = group([fig.render(pose, (0, 0), hide=("armF", "weapon", "shield"))],
                "translate(50,%s)" % (130 - 30 - 26))
    floor = [rect(6, 100, 88, 14, WOOD, sw=2.5, rx=3), rect(14, 114, 10, 16, WOOD_DARK, sw=2.5),
             rect(76, 114, 10, 16, WOOD_DARK, sw=2.5)]
    return 100, 130, [man] + floor


def structures():
    w = Writer(ART, "castle", pivot=(0.5, 0))
    for stage, name in enumerate(("Castle_full", "Castle_broken", "Castle_destroyed")):
        w.save(name, castle.W, castle.H, castle.castle(stage))
    for k in range(4):
        save(w, "CastleNest_%d" % (k + 1), castle.nest(k), pivot=(0.5, 0.5))
    save(w, "PlayerStand", archer_stand())
    save(w, "Bow_ready", castle.bow(0), pivot=(0.5, 0.5))
    for k in range(3):
        save(w, "Bow_shot_%d" % k, castle.bow(k + 1), pivot=(0.5, 0.5))
    save(w, "Crosshair", castle.crosshair(), pivot=(0.5, 0.5))
    for k in range(graphs.RELOAD_FRAMES):
        save(w, "ReloadBar_%d" % k, castle.reload_bar(k, graphs.RELOAD_FRAMES), pivot=(0.5, 0.5))
    w.finish()

    w = Writer(ART, "towers", pivot=(0.5, 0.03))
    for name, draw in towers.KINDS.items():
        for k in range(towers.IDLE):
            save(w, "%s_idle_%d" % (name, k), draw(k, False))
        for k in range(towers.SHOOT):
            save(w, "%s_shoot_%d" % (name, k), draw(k, True))
    save(w, "BuildPoint", towers.build_point(), pivot=(0.5, 0.5))
    w.finish()


def field_effects():
    w = Writer(ART, "projectiles")
    for name in effects.PROJECTILES:
        for k in range(2):
            w.save("%s_fly_%d" % (name, k), effects.PW, effects.PH, effects.projectile(name, "fly", k))
        for k in range(3):
            w.save("%s_hit_%d" % (name, k), effects.PW, effects.PH, effects.projectile(name, "hit", k))
    w.finish()

    w = Writer(ART, "pickups")
    for k in range(graphs.COIN_FRAMES):
        save(w, "Coin_%d" % k, effects.coin(k, graphs.COIN_FRAMES))
    for k in range(4):
        save(w, "EnergyDrop_%d" % k, effects.energy(k, 4))
    w.finish()

    w = Writer(ART, "effects")
    for state in ("burn", "out"):
        for k in range(4):
            save(w, "FireWall_%s_%d" % (state, k), effects.fire_wall(k, state))
            save(w, "TrapFlame_%s_%d" % (state, k), effects.trap_flame(k, state), pivot=(0.5, 0.1))
    save(w, "FireTrap", effects.trap_grate(), pivot=(0.5, 0.1))
    for k in range(2):
        save(w, "Stone_fall_%d" % k, effects.stone("fall", k))
    for k in range(4):
        save(w, "Stone_land_%d" % k, effects.stone("land", k))
        save(w, "Boost_%d" % k, effects.boost(k), pivot=(0.5, 0))
    for k in range(graphs.SLOW_FRAMES):
        save(w, "SlowTime_%d" % k, effects.slow_time(k, graphs.SLOW_FRAMES))
    w.finish()


def main():
    for g in GROUPS:
        shutil.rmtree(os.path.join(ART, g), ignore_errors=True)
    units()
    structures()
    field_effects()
    w = Writer(ART, "battlefields", pivot=(0.5, 0.5))
    for name, draw in backgrounds.FIELDS.items():
        body, defs = draw()
        w.save(name, backgrounds.W, backgrounds.H, body, defs=defs)
    w.finish()
    for g in GROUPS:
        if g != "battlefields":
            trim.trim_group(os.path.join(ART, g))
    graphs.write_all(os.path.join(ROOT, "content", "anim"))


if __name__ == "__main__":
    main()
