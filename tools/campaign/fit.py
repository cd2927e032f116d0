#!/usr/bin/env python3
"""Fits the toughness curve and the bosses' factors to the playtest bot, round by round:

    python3 tools/campaign/fit.py [--rounds 8] [--seeds 1-8] [--write]

Each round generates the campaign into a scratch copy of content/ with the knobs as they stand,
plays it with the bot on every seed in normal mode and then in hard mode (each hard run with the
coins its normal run left, as balance.py does), and moves each rank's point of knobs.TOUGHNESS
towards the castle damage of knobs.DAMAGE_TARGET and each boss mission's knobs.BOSS_SPIKE
towards the target plus knobs.BOSS_ABOVE. A rank with a mission lost on some seed, or won only
at a fourth attempt, goes down whatever its mean. With --write the last round's knobs go into
knobs.py. It does not settle to one answer (a battle's damage varies much from seed to seed,
and a step at one rank moves the battles after it): run a few rounds, take the round whose runs
you like (each is kept under WORK/round-N with its knobs), and check it on seeds the fit did not
use (docs/campaign.md, "Balance").
"""

import argparse
import csv
import glob
import os
import re
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import balance  # noqa: E402
import generate  # noqa: E402
import knobs  # noqa: E402
import roster  # noqa: E402
import table  # noqa: E402

ROOT = generate.ROOT
FIRST_FITTED = 11  # the lessons' missions and the first boss keep their points
STEP = (0.88, 1.12)  # the most a point moves in one round
BOSS_STEP = (0.85, 1.15)
DAMPING = 0.5  # the share of the log of target/damage a round takes


def target(m):
    return roster.toughness(m, knobs.DAMAGE_TARGET)


def rank_points(curve):
    """A curve of the knobs' form with a point at every rank's first mission."""
    return [[s, round(roster.toughness(s, curve), 3)] for s in knobs.RANK_STARTS]


def play(hillhold, content, out, seeds):
    """Normal runs on every seed, then hard runs with the coins each left; their rows."""
    normal_cmd = balance.sim_command(hillhold, content, os.path.join(out, "normal"),
                                     ["--seed", ",".join(map(str, seeds)),
                                      "--jobs", str(len(seeds))])
    normal = subprocess.run(normal_cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                            text=True)
    left = dict(re.findall(r"seed-(\d+)-\S+: .*?(\d+) coins left", normal.stdout))
    if normal.returncode != 0 or len(left) != len(seeds):
        sys.exit("fit: a run of hillhold sim failed: " + " ".join(normal_cmd))
    hard_cmds = [balance.sim_command(hillhold, content, os.path.join(out, "hard", f"seed-{s}"),
                                     ["--seed", str(s), "--hard", "--coins", left[str(s)]])
                 for s in seeds]
    hard = [subprocess.Popen(c, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            for c in hard_cmds]
    for c, p in zip(hard_cmds, hard):
        if p.wait() != 0:
            sys.exit("fit: a run of hillhold sim failed: " + " ".join(c))
    return {mode: [rows(f) for f in sorted(glob.glob(os.path.join(out, mode, "*", "sim.csv")))]
            for mode in ("normal", "hard")}


def rows(path):
    """mission -> (final castle damage, a lost mission counting 100; attempts)."""
    by = {}
    with open(path) as f:
        for r in csv.DictReader(f):
            by.setdefault(int(r["mission"]), []).append(r)
    out = {}
    for m, attempts in by.items():
        won = [r for r in attempts if r["result"] == "won"]
        out[m] = (float(won[-1]["castle_damage_percent"]) if won else 100.0, len(attempts))
    return out


def step(points, spikes, runs):
    """Moves the points and the spikes one round; a line per rank for the log."""
    log = []
    for i, (start, value) in enumerate(points):
        missions = [m for m in roster.rank_missions(i + 1) if m >= FIRST_FITTED]
        goblins = [m for m in missions if not table.is_boss_mission(m)]
        seen = [run[m] for run in runs["normal"] for m in goblins if m in run]
        if not seen:
            continue
        hard = [run[m] for run in runs["hard"] for m in goblins if m in run]
        every = seen + hard  # a boss mission's struggle moves its boss, below
        damage = sum(d for d, _ in seen) / len(seen)
        want = sum(target(m) for m in goblins) / len(goblins)
        factor = (want / max(damage, 1.0)) ** DAMPING
        lost = any(d >= 100 for d, _ in every)
        struggled = lost or any(a >= 4 for _, a in every)
        if struggled:
            factor = min(factor, 0.9 if lost else 0.95)
        factor = min(max(factor, STEP[0]), STEP[1])
        points[i][1] = round(value * factor, 3)
        untouched = sum(1 for d, _ in seen if d == 0)
        line = f"rank {i + 1:2} ({start:3}): damage {damage:5.1f} for {want:4.1f}"
        line += f", {untouched} untouched"
        if hard:
            line += f", hard {sum(d for d, _ in hard) / len(hard):5.1f}"
        log.append(line + f"{' struggled' if struggled else ''}: x{factor:.3f} -> {points[i][1]}")
        for b in (m for m in missions if table.is_boss_mission(m)):
            boss = [run[b] for run in runs["normal"] if b in run]
            if not boss:
                continue
            d = sum(x for x, _ in boss) / len(boss)
            f = (min(target(b) + knobs.BOSS_ABOVE, 95.0) / max(d, 1.0)) ** DAMPING
            both = boss + [run[b] for run in runs["hard"] if b in run]
            if any(x >= 100 or a >= 4 for x, a in both):
                f = min(f, 0.88 if any(x >= 100 for x, _ in both) else 0.93)
            f = min(max(f, BOSS_STEP[0]), BOSS_STEP[1])
            # The boss's hit points follow the goblins' point too: the spike takes that back.
            spikes[b] = round(spikes.get(b, 1.0) * f / factor, 3)
            log.append(f"  boss {b}: damage {d:5.1f}: x{f:.3f} -> {spikes[b]}")
    return log


def summary(runs):
    out = []
    for mode in ("normal", "hard"):
        for run in runs[mode]:
            untouched = sum(1 for m, (d, _) in run.items() if m > 10 and d == 0)
            lost = [m for m, (d, _) in run.items() if d >= 100]
            most = max(a for _, a in run.values())
            out.append(f"{mode}: {len(run)} missions, {untouched} untouched after the tenth, "
                       f"lost {lost or 'none'}, {most} attempts at most")
    return out


def write_knobs(points, spikes):
    path = os.path.join(HERE, "knobs.py")
    with open(path) as f:
        text = f.read()
    pairs = ", ".join(f"({m}, {v:g})" for m, v in points)
    text = re.sub(r"^TOUGHNESS = \[.*?\]\n", f"TOUGHNESS = [{pairs}]\n", text, flags=re.S | re.M)
    spike = ", ".join(f"{m}: {v:g}" for m, v in sorted(spikes.items()))
    text = re.sub(r"BOSS_SPIKE = \{.*?\}\n", f"BOSS_SPIKE = {{{spike}}}\n", text, flags=re.S)
    with open(path, "w") as f:
        f.write(text)
    print(f"fit: {path} written; run tools/campaign/generate.py (it wraps nothing: reflow the"
          " two lists by hand if you like)")


def seeds_of(text):
    """"A-B" (or "A") as the seeds from A to B."""
    a, _, b = text.partition("-")
    try:
        first, last = int(a), int(b or a)
    except ValueError:
        raise argparse.ArgumentTypeError(f"not A-B: {text!r}")
    if not 1 <= first <= last:
        raise argparse.ArgumentTypeError(f"not 1 <= A <= B: {text!r}")
    return list(range(first, last + 1))


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--hillhold", default=os.path.join(ROOT, "build", "release", "hillhold"))
    ap.add_argument("--rounds", type=int, default=8)
    ap.add_argument("--seeds", type=seeds_of, default="1-8", help="A-B")
    ap.add_argument("--work", default=os.path.join(ROOT, "build", "campaign-fit"))
    ap.add_argument("--write", action="store_true", help="put the last round's knobs in knobs.py")
    args = ap.parse_args()
    seeds = args.seeds
    points, spikes = rank_points(knobs.TOUGHNESS), dict(knobs.BOSS_SPIKE)
    for r in range(1, args.rounds + 1):
        knobs.TOUGHNESS = [tuple(p) for p in points]
        knobs.BOSS_SPIKE = dict(spikes)
        content = os.path.join(args.work, "content")
        shutil.rmtree(content, ignore_errors=True)
        shutil.rmtree(os.path.join(args.work, f"round-{r}"), ignore_errors=True)
        shutil.copytree(os.path.join(ROOT, "content"), content)
        generate.write(content)
        runs = play(args.hillhold, content, os.path.join(args.work, f"round-{r}"), seeds)
        with open(os.path.join(args.work, f"round-{r}", "knobs.txt"), "w") as f:
            f.write(f"TOUGHNESS = {knobs.TOUGHNESS}\nBOSS_SPIKE = {knobs.BOSS_SPIKE}\n")
        print(f"round {r}:", *summary(runs), sep="\n  ")
        if r < args.rounds:
            print(*step(points, spikes, runs), sep="\n  ", flush=True)
    if args.write:
        write_knobs(points, spikes)


if __name__ == "__main__":
    main()
