#!/usr/bin/env python3
"""Reads the bot's campaign runs (the sim.csv of a normal and of a hard-mode run), checks them
against the campaign's goals and draws their plot as SVG.

    python3 tools/campaign/report.py NORMAL/sim.csv HARD/sim.csv [--svg docs/campaign-bot.svg]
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
        lines.append(f"{name}: won {len(won)} of 125; not won: {short(lost)}; "
                     f"more than {MOST_ATTEMPTS} attempts: {short(many)}; "
                     f"untouched after mission {FREE_MISSIONS}: {short(untouched)}")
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
    lines.append(f"hard mode took less damage than normal on: {short(easier)}")
    return lines


def mean(xs):
    return sum(xs) / len(xs)


def short(ms):
    if not ms:
        return "none"
    return ", ".join(map(str, ms[:12])) + (f" (+{len(ms) - 12})" if len(ms) > 12 else "")


def svg(normal, hard, path):
    w, h, left, top, bottom = 1000, 420, 60, 30, 50
    pw, ph = w - left - 20, h - top - bottom
    bosses = {r.mission for r in table.rows() if r.boss}

    def x(m):
        return left + (m - 1) / 124 * pw

    def y(d):
        return top + ph - d / 100 * ph

    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
           f'font-family="DejaVu Sans" font-size="12">',
           f'<rect width="{w}" height="{h}" fill="white"/>']
    for m in bosses:
        out.append(f'<rect x="{x(m) - 3:.1f}" y="{top}" width="6" height="{ph}" fill="#f3e3c3"/>')
    for d in range(0, 101, 20):
        out.append(f'<line x1="{left}" x2="{left + pw}" y1="{y(d):.1f}" y2="{y(d):.1f}" '
                   f'stroke="#ddd"/><text x="{left - 8}" y="{y(d) + 4:.1f}" '
                   f'text-anchor="end">{d}</text>')
    for m in range(1, 126, 10):
        out.append(f'<text x="{x(m):.1f}" y="{top + ph + 18}" text-anchor="middle">{m}</text>')
    out.append(f'<text x="{left + pw / 2}" y="{h - 8}" text-anchor="middle">mission '
               f'(shaded: boss missions; crosses: attempts lost before the win)</text>')
    out.append(f'<text x="14" y="{top + ph / 2}" transform="rotate(-90 14 {top + ph / 2})" '
               f'text-anchor="middle">castle damage of the won attempt, %</text>')
    for run, colour, name, dy in ((normal, "#2f78c4", "normal", 0), (hard, "#c8502e", "hard mode", 16)):
        pts = [(m, run[m][1]) for m in sorted(run) if run[m][1] is not None]
        line = " ".join(f"{x(m):.1f},{y(d):.1f}" for m, d in pts)
        out.append(f'<polyline points="{line}" fill="none" stroke="{colour}" stroke-width="1.6"/>')
        for m, (a, d) in sorted(run.items()):
            for i in range(a - 1):
                cy = top + ph - 6 - 7 * i - (dy and 3)
                out.append(f'<text x="{x(m):.1f}" y="{cy:.1f}" fill="{colour}" '
                           f'text-anchor="middle" font-size="10">x</text>')
        out.append(f'<line x1="{left + 10}" x2="{left + 40}" y1="{top + 10 + dy}" '
                   f'y2="{top + 10 + dy}" stroke="{colour}" stroke-width="2"/>'
                   f'<text x="{left + 46}" y="{top + 14 + dy}">{name}</text>')
    out.append("</svg>")
    with open(path, "w") as f:
        f.write("\n".join(out) + "\n")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("normal")
    ap.add_argument("hard")
    ap.add_argument("--svg")
    args = ap.parse_args()
    normal, hard = read(args.normal), read(args.hard)
    for line in findings(normal, hard):
        print(line)
    if args.svg:
        svg(normal, hard, args.svg)


if __name__ == "__main__":
    main()
