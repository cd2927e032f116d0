#!/usr/bin/env python3
"""Reads the bot's campaign runs (the sim.csv of a normal and of a hard-mode run), checks them
against the campaign's goals (the plots are the runner's own PNGs).

    python3 tools/campaign/report.py NORMAL/sim.csv HARD/sim.csv [--compare NORMAL/compare.csv]

With --compare, the battles `hillhold sim --compare-hard K` played before each mission of the
normal run, the same player in both modes, compare the modes mission by mission.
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


def read_compare(path):
    """mission -> {"normal": [damage, ...], "hard": [...]}, a lost battle counting 100"""
    out = {}
    with open(path, newline="") as f:
        rows = csv.DictReader(f)
        needed = {"mission", "mode", "result", "castle_damage_percent"}
        missing = needed - set(rows.fieldnames or [])
        if missing:
            sys.exit(f"{path}:1: not a compare.csv: no column {', '.join(sorted(missing))}")
        for r in rows:
            where = f"{path}:{rows.line_num}"
            if r["mode"] not in ("normal", "hard") or r["result"] not in ("won", "lost"):
                sys.exit(f"{where}: mode must be normal or hard and result won or lost, got "
                         f"{r['mode']!r} and {r['result']!r}")
            try:
                m, damage = int(r["mission"]), float(r["castle_damage_percent"])
            except ValueError:
                sys.exit(f"{where}: mission and castle_damage_percent must be numbers")
            modes = out.setdefault(m, {"normal": [], "hard": []})
            modes[r["mode"]].append(100.0 if r["result"] == "lost" else damage)
    for m, modes in out.items():
        if not modes["normal"] or not modes["hard"]:
            sys.exit(f"{path}: mission {m} was played in one mode only")
    return out


def compare_findings(compare):
    """The same player in both modes: hard mode is harder on a mission when its mean castle
    damage is higher."""
    means = {m: (mean(v["normal"]), mean(v["hard"])) for m, v in sorted(compare.items())}
    k = max(max(len(v["normal"]), len(v["hard"])) for v in compare.values())
    lines = [f"the same player in both modes ({k} battles a mode before each mission of the "
             "normal run), mean castle damage normal/hard, a lost battle counting 100:"]
    ms = list(means)
    for i in range(0, len(ms), 10):
        part = ms[i:i + 10]
        lines.append(f"  {part[0]}-{part[-1]}: " + " ".join(
            f"{m}:{means[m][0]:.1f}/{means[m][1]:.1f}" for m in part))
    harder = [m for m, (n, h) in means.items() if round(h, 6) > round(n, 6)]
    equal = [m for m, (n, h) in means.items() if round(h, 6) == round(n, 6)]
    easier = [m for m, (n, h) in means.items() if round(h, 6) < round(n, 6)]
    untouched = [m for m in equal if means[m] == (0, 0)]
    others = [m for m in equal if m not in untouched]
    lines.append(f"hard mode harder on {len(harder)} of {len(means)} missions")
    lines.append(f"equal on {len(equal)}: untouched in both {full(untouched)}"
                 + (f"; else {full(others)}" if others else ""))
    lines.append(f"easier on {len(easier)}: {full(easier)}")
    stretches = []
    for lo in range(1, max(ms) + 1, 10):
        part = [m for m in ms if lo <= m < lo + 10]
        if part:
            n = mean([d for m in part for d in compare[m]["normal"]])
            h = mean([d for m in part for d in compare[m]["hard"]])
            stretches.append(f"{part[0]}-{part[-1]} {n:.1f}/{h:.1f}"
                             + ("" if h > n else " (not harder)"))
    lines.append("by ten missions, normal/hard: " + ", ".join(stretches))
    return lines


def full(ms):
    return ", ".join(map(str, ms)) if ms else "none"


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("normal")
    ap.add_argument("hard")
    ap.add_argument("--compare", help="the normal run's compare.csv (hillhold sim --compare-hard)")
    args = ap.parse_args()
    normal, hard = read(args.normal), read(args.hard)
    for line in findings(normal, hard):
        print(line)
    if args.compare:
        for line in compare_findings(read_compare(args.compare)):
            print(line)


if __name__ == "__main__":
    main()
