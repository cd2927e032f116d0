#!/usr/bin/env python3
"""Plays the whole campaign with the playtest bot, in normal and in hard mode, and redraws
the bot's plot in docs/campaign.md:

    python3 tools/campaign/balance.py [--hillhold build/release/hillhold] [--jobs 2]

The bot (`hillhold sim`, docs/bot.md) plays the content as it is, except that the lesson pages
of the first missions are left out of its copy: the bot does not read them, and a page holds
the game until it is closed. Its player is tools/campaign/campaign.policy.
"""

import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))


def content_without_lessons(dest):
    src = os.path.join(ROOT, "content")
    for name in os.listdir(src):
        if name != "scenes":
            os.symlink(os.path.join(src, name), os.path.join(dest, name))
    shutil.copytree(os.path.join(src, "scenes"), os.path.join(dest, "scenes"),
                    ignore=shutil.ignore_patterns("missions"))
    os.makedirs(os.path.join(dest, "scenes", "missions"))
    for name in sorted(os.listdir(os.path.join(src, "scenes", "missions"))):
        with open(os.path.join(src, "scenes", "missions", name), encoding="utf-8") as f:
            scene = json.load(f)
        scene["objects"] = [o for o in scene["objects"] if o.get("name") != "Tutorial"]
        with open(os.path.join(dest, "scenes", "missions", name), "w", encoding="utf-8") as f:
            json.dump(scene, f, separators=(",", ":"))


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--hillhold", default=os.path.join(ROOT, "build", "release", "hillhold"))
    ap.add_argument("--shop-content", default=os.path.join(ROOT, "tests", "fixtures", "shop"))
    ap.add_argument("--out", default=os.path.join(ROOT, "build", "campaign-bot"))
    ap.add_argument("--svg", default=os.path.join(ROOT, "docs", "campaign-bot.svg"))
    args = ap.parse_args()
    with tempfile.TemporaryDirectory() as tmp:
        content = os.path.join(tmp, "content")
        os.makedirs(content)
        content_without_lessons(content)
        runs = {}
        procs = []
        for mode in ("normal", "hard"):
            out = os.path.join(args.out, mode)
            cmd = [args.hillhold, "sim", "--missions", "1-125", "--content", content,
                   "--shop-content", args.shop_content, "--policy",
                   os.path.join(HERE, "campaign.policy"), "--out", out, "--no-replays"]
            if mode == "hard":
                cmd.append("--hard")
            procs.append(subprocess.Popen(cmd, stderr=subprocess.DEVNULL))
            runs[mode] = os.path.join(out, "sim.csv")
        if any(p.wait() != 0 for p in procs):
            sys.exit("balance: a run of hillhold sim failed")
    subprocess.run([sys.executable, os.path.join(HERE, "report.py"), runs["normal"],
                    runs["hard"], "--svg", args.svg], check=True)


if __name__ == "__main__":
    main()
