#!/usr/bin/env python3
"""Writes the campaign into content/: the battle templates, the mission table, one scene per
mission and their manifest entries (builds 2 to 126).

    python3 tools/campaign/generate.py           # rewrite what changed
    python3 tools/campaign/generate.py --check   # exit 1 if the committed output is stale

Designer knobs: tools/campaign/knobs.py and roster.py; the curve: docs/campaign.md.
"""

import argparse
import csv
import io
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import scenes  # noqa: E402
import table  # noqa: E402
import world  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
CONTENT = os.path.join(ROOT, "content")
GENERATED_FOLDERS = ["scenes/missions", "templates/enemies", "templates/bosses"]

SORTING_LAYERS = ["Background", "Default", "Units", "Dead", "Effects"]
PHYSICS_LAYERS = ["Default", "Enemy", "Troop", "Field"]
IGNORED_PAIRS = [["Enemy", "Enemy"], ["Troop", "Troop"], ["Field", "Field"],
                 ["Field", "Default"], ["Field", "Enemy"], ["Field", "Troop"]]


def dump(value):
    return json.dumps(value, indent=1, ensure_ascii=False) + "\n"


def dump_scene(value):
    """A scene with one root object a line: generated, so kept small rather than pretty."""
    lines = [json.dumps(o, separators=(",", ":"), ensure_ascii=False) for o in value["objects"]]
    return '{"objects": [\n' + ",\n".join(lines) + "\n]}\n"


def scene_file(mission):
    return f"scenes/missions/Mission{mission:03d}.json"


def mission_table(rows):
    out = io.StringIO()
    w = csv.writer(out, lineterminator="\n")
    w.writerow(["mission", "build", "battlefield", "enemies", "pool", "growth", "wave1",
                "wave2", "wave3", "period", "boss", "payout", "introduces"])
    for r in rows:
        w.writerow([r.mission, r.mission + 1, r.battlefield, " ".join(r.enemies), r.pool,
                    r.growth, *r.waves, r.period, r.boss, r.payout, r.introduces])
    return out.getvalue()


def manifest(rows, content=CONTENT):
    path = os.path.join(content, "manifest.json")
    with open(path, encoding="utf-8") as f:
        m = json.load(f)
    missions = {r.mission + 1 for r in rows}
    kept = [s for s in m.get("scenes", []) if s["build"] not in missions]
    ours = [{"build": r.mission + 1, "file": scene_file(r.mission)} for r in rows]
    m["scenes"] = sorted(kept + ours, key=lambda s: s["build"])
    # The battle templates play the world art's graphs: every graph under anim/ is listed.
    graphs = m.setdefault("animators", [])
    for folder, _, names in sorted(os.walk(os.path.join(content, "anim"))):
        for name in sorted(names):
            rel = os.path.relpath(os.path.join(folder, name), content).replace(os.sep, "/")
            if name.endswith(".json") and rel not in graphs:
                graphs.append(rel)
    m.setdefault("sortingLayers", SORTING_LAYERS)
    m.setdefault("physicsLayers", PHYSICS_LAYERS)
    m.setdefault("ignoreLayerPairs", IGNORED_PAIRS)
    # Short lines for the scene list keep the file readable.
    text = json.dumps(m, indent=2, ensure_ascii=False)
    for s in m["scenes"]:
        long = json.dumps(s, indent=2)
        text = text.replace(long.replace("\n", "\n    "), json.dumps(s))
    return text + "\n"


def outputs(content=CONTENT):
    rows = table.rows()
    bad = table.knob_problems() + [p for r in rows for p in table.problems(r)]
    if bad:
        sys.exit("campaign: " + "; ".join(bad))
    files = {}
    for name, tpl in world.templates().items():
        files[f"templates/{name}"] = dump(tpl)
    for r in rows:
        files[scene_file(r.mission)] = dump_scene(scenes.scene(r))
    files["campaign/missions.csv"] = mission_table(rows)
    files["manifest.json"] = manifest(rows, content)
    return files


def write(content=CONTENT, check=False):
    """Brings the campaign's files in `content` up to date (only reports with check); the
    files that were stale."""
    stale = []
    outputs_cache = outputs(content)
    for rel, text in outputs_cache.items():
        path = os.path.join(content, rel)
        old = None
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                old = f.read()
        if old == text:
            continue
        stale.append(rel)
        if not check:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
    # Generated folders hold only what this run writes: a renamed or dropped kind goes.
    written = set(outputs_cache)
    for folder in GENERATED_FOLDERS:
        root = os.path.join(content, folder)
        for name in sorted(os.listdir(root)) if os.path.isdir(root) else []:
            rel = f"{folder}/{name}"
            if rel not in written:
                stale.append(rel)
                if not check:
                    os.remove(os.path.join(root, name))
    return stale


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--check", action="store_true", help="report stale output, write nothing")
    args = ap.parse_args()
    stale = write(check=args.check)
    if args.check and stale:
        print("campaign: stale, run python3 tools/campaign/generate.py: " + ", ".join(stale[:5]))
        return 1
    if not args.check:
        print(f"campaign: {len(stale)} file(s) written")
    return 0


if __name__ == "__main__":
    sys.exit(main())
