#!/usr/bin/env python3
"""Reads the bot's campaign runs (the sim.csv of a normal and of a hard-mode run), checks them
against the campaign's goals (the plots are the runner's own PNGs).

    python3 tools/campaign/report.py NORMAL/sim.csv HARD/sim.csv
"""

import argparse
import csv
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import table  # noqa: E402

MOST_ATTEMPTS = 4  # "within a few attempts"
FREE_MISSIONS = 10  # the first ten may be won untouched


def read(path):
    """mission -> (attempts, damage % of the won attempt or None)"""
    out = {}
    with open(path, newline="") as f:
        for r in csv.DictReader(f):
            m = int(r["mission"])
            attempts, damage = out.get(m, (0, None))
            attempts += 1
            if r["result"] == "won":
                damage = float(r["castle_damage_percent"])
            out[m] = (attempts, damage)
    return out


def findings(normal, hard):
    lines = []
    bosses = {r.mission for r in table.rows() if r.boss}
    for name, run in (("normal", normal), ("hard", hard)):
        lost = [m for m in range(1, 126) if run.get(m, (0, None))[1] is None]
        many = [m for m, (a, d) in run.items() if a > MOST_ATTEMPTS]
        untouched = [m for m, (a, d) in run.items() if m > FREE_MISSIONS and d == 0]
        won = [m for m in range(1, 126) if m not in lost]
        most = max((a for a, d in run.values()), default=0)
        lines.append(f"{name}: won {len(won)} of 125; not won: {short(lost)}; "
                     f"at most {most} attempts; more than {MOST_ATTEMPTS}: {short(many)}; "
                     f"untouched after mission {FREE_MISSIONS}: {len(untouched)} "
                     f"({short(untouched)})")
        for lo, hi in ((1, 25), (26, 50), (51, 75), (76, 100), (101, 125)):
            ds = [run[m][1] for m in range(lo, hi + 1) if m in run and run[m][1] is not None
                  and m not in bosses]
            bs = [run[m][1] for m in range(lo, hi + 1) if m in bosses and m in run
                  and run[m][1] is not None]
            if ds:
                lines.append(f"  missions {lo}-{hi}: castle damage {mean(ds):.1f} % on average, "
                             f"bosses {mean(bs):.1f} %" if bs else f"  missions {lo}-{hi}: "
                             f"castle damage {mean(ds):.1f} % on average")
    easier = [m for m in range(1, 126) if m in normal and m in hard and normal[m][1] is not None
              and hard[m][1] is not None and hard[m][1] < normal[m][1]]
    same = [m for m in range(1, 126) if m in normal and m in hard and normal[m][1] is not None
            and hard[m][1] is not None and hard[m][1] == normal[m][1]]
    lines.append(f"hard mode took less damage than normal on {len(easier)}: {short(easier)}")
    lines.append(f"hard mode took the same damage as normal on {len(same)} (most untouched in "
                 f"both): {short(same)}")
    # One run's mission is one draw of a noisy battle: the stretches' means compare the modes.
    stretches = []
    for lo in range(FREE_MISSIONS + 1, 126, 10):
        ms = [m for m in range(lo, min(lo + 10, 126))]
        n, h = stretch(normal, ms), stretch(hard, ms)
        stretches.append(f"{lo}-{ms[-1]} {n:.0f}/{h:.0f}" + ("" if h > n else " (not harder)"))
    lines.append("castle damage by ten missions, normal/hard (a lost attempt counts 100): "
                 + ", ".join(stretches))
    return lines


def stretch(run, ms):
    """Mean castle damage of the attempts at these missions, a lost one counting 100."""
    ds = [run[m][1] for m in ms if m in run and run[m][1] is not None]
    lost = sum(run[m][0] - (1 if run[m][1] is not None else 0) for m in ms if m in run)
    return (sum(ds) + 100 * lost) / (len(ds) + lost) if ds or lost else 100


def mean(xs):
    return sum(xs) / len(xs)


def short(ms):
    if not ms:
        return "none"
    return ", ".join(map(str, ms[:12])) + (f" (+{len(ms) - 12})" if len(ms) > 12 else "")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("normal")
    ap.add_argument("hard")
    args = ap.parse_args()
    normal, hard = read(args.normal), read(args.hard)
    for line in findings(normal, hard):
        print(line)


if __name__ == "__main__":
    main()
