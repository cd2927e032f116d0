#!/usr/bin/env python3
"""Plays the whole campaign with the playtest bot, in normal and then in hard mode, and puts
the bot's plots and rows into docs/ (docs/campaign.md, "Balance"):

    python3 tools/campaign/balance.py [--hillhold build/release/hillhold]

The bot (`hillhold sim`, docs/bot.md) plays content/ as it is, through its menu, its shop
window, its challenge window and the lesson pages of the first missions. Its player is
tools/campaign/campaign.policy. Writes docs/campaign-bot-{normal,hard}.{png,csv} and
docs/campaign-bot-compare.csv and prints what report.py finds against the campaign's goals.

Two comparisons of the modes: the hard-mode run as a player meets it (after the campaign, with
the coins it left), and, before each mission of the normal run, the normal run's player playing
that mission COMPARE_HARD times in each mode (`hillhold sim --compare-hard`).
"""

import argparse
import os
import re
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
DOCS = os.path.join(ROOT, "docs")
COMPARE_HARD = 8  # battles a mode before each mission of the normal run, from its profile


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--hillhold", default=os.path.join(ROOT, "build", "release", "hillhold"))
    ap.add_argument("--content", default=os.path.join(ROOT, "content"))
    ap.add_argument("--out", default=os.path.join(ROOT, "build", "campaign-bot"))
    ap.add_argument("--docs", default=DOCS)
    args = ap.parse_args()
    outs = {mode: os.path.join(args.out, mode) for mode in ("normal", "hard")}
    # Hard mode comes after the campaign and keeps its coins (the upgrades go): the hard run
    # starts with what the normal run left.
    coins = play(args, outs["normal"], ["--compare-hard", str(COMPARE_HARD)])
    play(args, outs["hard"], ["--hard", "--coins", str(coins)])
    for mode, out in outs.items():
        for ext in ("png", "csv"):
            shutil.copyfile(os.path.join(out, "sim." + ext),
                            os.path.join(args.docs, f"campaign-bot-{mode}.{ext}"))
    compare = os.path.join(outs["normal"], "compare.csv")
    shutil.copyfile(compare, os.path.join(args.docs, "campaign-bot-compare.csv"))
    print(f"normal: {coins} coins left, which the hard-mode run starts with")
    subprocess.run([sys.executable, os.path.join(HERE, "report.py"),
                    os.path.join(outs["normal"], "sim.csv"),
                    os.path.join(outs["hard"], "sim.csv"), "--compare", compare], check=True)


def sim_command(hillhold, content, out, extra=()):
    """The bot's whole campaign on content with the campaign's player (fit.py plays it too)."""
    return [hillhold, "sim", "--missions", "1-125", "--content", content,
            "--policy", os.path.join(HERE, "campaign.policy"), "--out", out, "--no-replays",
            *extra]


def play(args, out, extra=()):
    """One run of the whole campaign; the coins it left."""
    cmd = sim_command(args.hillhold, args.content, out, extra)
    done = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    left = re.search(r"(\d+) coins left", done.stdout)
    if done.returncode != 0 or not left:
        sys.exit("balance: a run of hillhold sim failed: " + " ".join(cmd))
    return int(left.group(1))


if __name__ == "__main__":
    main()
