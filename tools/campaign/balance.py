#!/usr/bin/env python3
"""Plays the whole campaign with the playtest bot, in normal and in hard mode, side by side,
and puts the bot's plots and rows into docs/ (docs/campaign.md, "Balance"):

    python3 tools/campaign/balance.py [--hillhold build/release/hillhold]

The bot (`hillhold sim`, docs/bot.md) plays content/ as it is, through its menu, its shop
window, its challenge window and the lesson pages of the first missions. Its player is
tools/campaign/campaign.policy. Writes docs/campaign-bot-{normal,hard}.{png,csv} and prints
what report.py finds against the campaign's goals.
"""

import argparse
import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
DOCS = os.path.join(ROOT, "docs")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--hillhold", default=os.path.join(ROOT, "build", "release", "hillhold"))
    ap.add_argument("--content", default=os.path.join(ROOT, "content"))
    ap.add_argument("--out", default=os.path.join(ROOT, "build", "campaign-bot"))
    ap.add_argument("--docs", default=DOCS)
    args = ap.parse_args()
    procs = {}
    for mode in ("normal", "hard"):
        out = os.path.join(args.out, mode)
        cmd = [args.hillhold, "sim", "--missions", "1-125", "--content", args.content,
               "--policy", os.path.join(HERE, "campaign.policy"), "--out", out, "--no-replays"]
        if mode == "hard":
            cmd.append("--hard")
        procs[mode] = (subprocess.Popen(cmd, stderr=subprocess.DEVNULL), out)
    if any(p.wait() != 0 for p, _ in procs.values()):
        sys.exit("balance: a run of hillhold sim failed")
    for mode, (_, out) in procs.items():
        for ext in ("png", "csv"):
            shutil.copyfile(os.path.join(out, "sim." + ext),
                            os.path.join(args.docs, f"campaign-bot-{mode}.{ext}"))
    subprocess.run([sys.executable, os.path.join(HERE, "report.py"),
                    os.path.join(procs["normal"][1], "sim.csv"),
                    os.path.join(procs["hard"][1], "sim.csv")], check=True)


if __name__ == "__main__":
    main()
