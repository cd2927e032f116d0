"""Animator graphs for the world art, one file per kind, in a folder per animation driver:
anim/enemies (EnemyAnim), anim/troops (GuardAnim), anim/towers (TowerAnim),
anim/projectiles (ProjectileAnim), anim/flames and anim/stones (SpellAnim: "FireOff" and
"Hit"), anim/archer (PlayerAnim) and anim/loops (plain loops nothing drives). The parameter names are the ones the drivers set."""

import json
import os

import effects
import roster
import towers
from units import FRAMES

COIN_FRAMES, SLOW_FRAMES, RELOAD_FRAMES = 6, 6, 7
ENEMY_SWING_FPS = 10


def run(prefix, count, fps, loop=True, events=None):
    state = {"frames": {"prefix": prefix, "count": count}, "fps": fps}
    if not loop:
        state["loop"] = False
    if events:
        state["events"] = events
    return state


def go(a, b, *when, exit_time=None):
    t = {"from": a, "to": b}
    if when:
        t["when"] = list(when)
    if exit_time is not None:
        t["exitTime"] = exit_time
    return t


def enemy(name):
    return {
        "name": name,
        "parameters": {"Hurt": "trigger", "Attacking": "trigger", "IsDead": "bool", "Idle": "bool"},
        "default": "Walk",
        "states": {
            "Walk": run(name + "_walk_", FRAMES["walk"], 10),
            "Idle": run(name + "_idle_", FRAMES["idle"], 6),
            # The blow lands at the swing's third frame: on what it stands against too.
            "Attack": run(name + "_attack_", FRAMES["attack"], ENEMY_SWING_FPS, loop=False,
                          events=[{"frame": 2, "op": "RenewContacts"}]),
            "Hurt": run(name + "_hurt_", FRAMES["hurt"], 8, loop=False),
            "Dead": run(name + "_die_", FRAMES["die"], 8, loop=False),
        },
        "transitions": [
            go("any", "Dead", "bool IsDead true"),
            go("Walk", "Hurt", "trigger Hurt"), go("Idle", "Hurt", "trigger Hurt"),
            go("Attack", "Hurt", "trigger Hurt"),
            go("Walk", "Attack", "trigger Attacking"), go("Idle", "Attack", "trigger Attacking"),
            go("Walk", "Idle", "bool Idle true"),
            go("Attack", "Idle", "bool Idle true", exit_time=1),
            go("Attack", "Walk", exit_time=1),
            go("Hurt", "Idle", "bool Idle true", exit_time=1),
            go("Hurt", "Walk", exit_time=1),
        ],
    }


def troop(name):
    return {
        "name": name,
        "parameters": {"Hurt": "trigger", "Attacking": "bool", "isDead": "bool",
                       "StopAttacking": "bool", "Idle": "bool", "Idling": "trigger"},
        "default": "Walk",
        "states": {
            "Walk": run(name + "_walk_", FRAMES["walk"], 10),
            "Idle": run(name + "_idle_", FRAMES["idle"], 6),
            "Attack": run(name + "_attack_", FRAMES["attack"], 9),
            "Hurt": run(name + "_hurt_", FRAMES["hurt"], 8, loop=False),
            # A fallen troop touches nothing more: the goblins' blows would land on it still.
            "Dead": run(name + "_die_", FRAMES["die"], 8, loop=False,
                        events=[{"frame": 0, "op": "DisableCollider"}]),
        },
        "transitions": [
            go("any", "Dead", "bool isDead true"),
            go("Walk", "Hurt", "trigger Hurt"), go("Idle", "Hurt", "trigger Hurt"),
            go("Attack", "Hurt", "trigger Hurt"),
            go("Walk", "Attack", "bool Attacking true"), go("Idle", "Attack", "bool Attacking true"),
            # Idle() sets both; the trigger alone may be left over from an earlier stop
            go("Walk", "Idle", "trigger Idling", "bool Idle true"),
            go("Idle", "Walk", "bool Idle false"),
            go("Attack", "Idle", "bool Attacking false", "bool Idle true"),
            go("Attack", "Walk", "bool Attacking false", "bool StopAttacking true"),
            go("Hurt", "Attack", "bool Attacking true", exit_time=1),
            go("Hurt", "Idle", "bool Idle true", exit_time=1),
            go("Hurt", "Walk", exit_time=1),
        ],
    }


def tower(name):
    return {
        "name": name,
        "parameters": {"Shoot": "trigger"},
        "default": "Idle",
        "states": {"Idle": run(name + "_idle_", towers.IDLE, 4),
                   "Shoot": run(name + "_shoot_", towers.SHOOT, 12, loop=False)},
        "transitions": [go("Idle", "Shoot", "trigger Shoot"), go("Shoot", "Idle", exit_time=1)],
    }


def projectile(name):
    return {
        "name": name,
        "parameters": {"Hit": "trigger"},
        "default": "Fly",
        "states": {"Fly": run(name + "_fly_", 2, 12),
                   "Hit": run(name + "_hit_", 3, 14, loop=False,
                              events=[{"time": 0, "op": "HitSound"}])},
        "transitions": [go("Fly", "Hit", "trigger Hit")],
    }


def flames(name):
    return {
        "name": name,
        "parameters": {"FireOff": "trigger"},
        "default": "Burn",
        "states": {"Burn": run(name + "_burn_", 4, 10), "Out": run(name + "_out_", 4, 6, loop=False)},
        "transitions": [go("Burn", "Out", "trigger FireOff")],
    }


def stone():
    return {
        "name": "Stone",
        "parameters": {"Hit": "trigger"},
        "default": "Fall",
        "states": {"Fall": run("Stone_fall_", 2, 8), "Land": run("Stone_land_", 4, 10, loop=False)},
        "transitions": [go("Fall", "Land", "trigger Hit")],
    }


def bow():
    return {
        "name": "Bow",
        "parameters": {"Shot": "trigger"},
        "default": "Ready",
        "states": {"Ready": {"frames": ["Bow_ready"]}, "Shot": run("Bow_shot_", 3, 12, loop=False)},
        "transitions": [go("Ready", "Shot", "trigger Shot"), go("Shot", "Ready", exit_time=1)],
    }


def loop(name, prefix, count, fps, repeat=True):
    state = run(prefix, count, fps, loop=repeat)
    return {"name": name, "states": {"Play": state}}


def all_graphs():
    out = []
    for table in (roster.GOBLINS, roster.BOSSES):
        out += [("enemies", enemy(n)) for n in table]
    out.append(("enemies", enemy("GoblinRider")))
    out += [("troops", troop(n)) for n in roster.TROOPS]
    out += [("towers", tower(n)) for n in towers.KINDS]
    out += [("projectiles", projectile(n)) for n in effects.PROJECTILES]
    out += [("flames", flames("FireWall")), ("flames", flames("TrapFlame")), ("stones", stone())]
    out += [("archer", bow())]
    out += [("loops", loop("Coin", "Coin_", COIN_FRAMES, 10)),
            ("loops", loop("EnergyDrop", "EnergyDrop_", 4, 6)),
            ("loops", loop("Boost", "Boost_", 4, 6)),
            ("loops", loop("SlowTime", "SlowTime_", SLOW_FRAMES, 3)),
            # three seconds of reload, the bow's fixed time, from empty to full
            ("loops", loop("ReloadBar", "ReloadBar_", RELOAD_FRAMES, (RELOAD_FRAMES - 1) / 3.0, False))]
    return out


def write_all(anim_dir):
    graphs = all_graphs()
    # Stale graphs of ours go; a graph the manifest lists that we do not write (the pipeline's
    # own placeholder in loops/) is someone else's and stays.
    with open(os.path.join(anim_dir, "..", "manifest.json")) as f:
        listed = set(json.load(f).get("animators", []))
    ours = {"anim/%s/%s.json" % (folder, g["name"]) for folder, g in graphs}
    for folder in {f for f, _ in graphs}:
        for name in os.listdir(os.path.join(anim_dir, folder)) if os.path.isdir(
                os.path.join(anim_dir, folder)) else []:
            rel = "anim/%s/%s" % (folder, name)
            if rel in ours or rel not in listed:
                os.remove(os.path.join(anim_dir, folder, name))
    files = []
    for folder, g in graphs:
        d = os.path.join(anim_dir, folder)
        os.makedirs(d, exist_ok=True)
        with open(os.path.join(d, g["name"] + ".json"), "w") as f:
            f.write(json.dumps(g, indent=2) + "\n")
        files.append("anim/%s/%s.json" % (folder, g["name"]))
    return files
