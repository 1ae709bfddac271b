#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Golden runs of equilo-sim: record traces and frames for a fixed set of
matches, and compare two recordings.

  golden.py record EQUILO_SIM OUT_DIR [--quick] [--sim-arg ARG]...
  golden.py compare DIR_A DIR_B [--traces-only]

record plays every shipped level with its key script and seed, the random
level with several seeds and a mixed key script, and a few generated towns
(many obstacles, decorations and subjects, subjects outside the area, zoom and
page changes). Each case gets OUT_DIR/CASE/trace.jsonl (standard output with
--trace), OUT_DIR/CASE/stderr.txt (message boxes) and OUT_DIR/CASE/frames/*.png.

compare exits with status 0 when both folders hold the same cases, with
identical traces and byte-identical frames, and with status 1 at the first
difference, which it prints. Status 2 is a usage error.

--sim-arg passes an option to every run (the window's look, which changes
the frames and nothing else); compare --traces-only leaves the frames out:

  tools/golden/golden.py record build/tools/sim/equilo-sim /tmp/golden-look \
      --sim-arg=--smooth-motion --sim-arg=--town-map
  tools/golden/golden.py compare /tmp/golden-new /tmp/golden-look --traces-only

Typical use, before and after a change that must not alter what is seen:

  tools/golden/golden.py record build-old/tools/sim/equilo-sim /tmp/golden-old
  tools/golden/golden.py record build/tools/sim/equilo-sim /tmp/golden-new
  tools/golden/golden.py compare /tmp/golden-old /tmp/golden-new
"""

import argparse
import filecmp
import os
import random
import subprocess
import sys
import tempfile

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
LEVELS = os.path.join(REPO, "levels")

# A key script that steers, zooms out and in, lays and fires grenades and
# pauses: used for the random level and the generated towns.
MIXED_KEYS = """\
3 Right
5 Add
9 Down
14 Space
16 Space
20 Left
24 Add
30 Up
38 Subtract
45 Right
52 Space
53 Space
60 Pause
62 Pause
70 Down
80 Subtract
90 Left
100 Add
110 Add
120 Up
140 Subtract
150 Right
170 Subtract
190 Down
"""


def shipped_cases():
    cases = []
    for name in sorted(os.listdir(LEVELS)):
        if not name.endswith(".eqv"):
            continue
        stem = name[:-4]
        keys = os.path.join(LEVELS, stem + ".keys")
        with open(keys, encoding="utf-8") as f:
            first = f.readline().split()
        seed = first[2] if len(first) == 3 and first[:2] == ["#", "seed"] else "1"
        cases.append((stem, ["--seed", seed, "--keys", keys, os.path.join(LEVELS, name)]))
    return cases


def generated_town(path, seed, obstacles, decors, subjects, size, spread_out=False):
    """A town of uniformly scattered objects in a size x size area."""
    rng = random.Random(seed)
    margin = size // 10
    lines = ["0 0 2", "0 0 %d %d" % (size, size), "0 0",
             "%d %d %d 2" % (obstacles, decors, subjects)]
    for _ in range(obstacles):
        lines.append("%d %d %d" % (rng.randrange(32), rng.randrange(-margin, size),
                                   rng.randrange(-margin, size)))
    for _ in range(decors):
        lines.append("%d %d %d" % (rng.randrange(43), rng.randrange(-margin, size),
                                   rng.randrange(-margin, size)))
    lines.append("0 300 200")
    for i in range(1, subjects):
        lo, hi = (-margin, size + margin) if spread_out else (0, size - 32)
        lines.append("%d %d %d" % (1 + i % 3, rng.randrange(lo, hi), rng.randrange(lo, hi)))
    lines.append("0 5")
    lines.append("1 3")
    with open(path, "w", encoding="ascii") as f:
        f.write("\n".join(lines) + "\n")


def record(sim, out, quick, sim_args=()):
    sim = os.path.abspath(sim)
    if not os.access(sim, os.X_OK):
        sys.exit("golden: %s is not an executable" % sim)
    os.makedirs(out, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="golden-") as work:
        record_cases(sim, out, quick, work, list(sim_args))


def record_cases(sim, out, quick, work, sim_args):
    keys = os.path.join(work, "mixed.keys")
    with open(keys, "w", encoding="ascii") as f:
        f.write(MIXED_KEYS)

    cases = shipped_cases()
    for seed in (1, 7, 1700000000):
        cases.append(("random-%d" % seed,
                      ["--seed", str(seed), "--ticks", "300", "--keys", keys, "--random"]))
    towns = [
        ("town-sparse", 11, 3000, 500, 25, 6000, False),
        ("town-dense", 12, 4000, 200, 25, 1500, False),
        ("town-crowd", 13, 40, 10, 400, 1200, True),
    ]
    for name, seed, nb, nd, np, size, spread in towns:
        level = os.path.join(work, name + ".eqv")
        generated_town(level, seed, nb, nd, np, size, spread)
        cases.append((name, ["--seed", str(seed), "--ticks", "250", "--keys", keys, level]))
    if quick:
        cases = [c for c in cases if not c[0].startswith(("04", "05", "06"))]

    for name, args in cases:
        case = os.path.join(out, name)
        frames = os.path.join(case, "frames")
        os.makedirs(frames, exist_ok=True)
        with open(os.path.join(case, "trace.jsonl"), "wb") as stdout, \
                open(os.path.join(case, "stderr.txt"), "wb") as stderr:
            status = subprocess.call([sim, "--trace", "--frames", frames] + sim_args + args,
                                     stdout=stdout, stderr=stderr)
        with open(os.path.join(case, "status.txt"), "w", encoding="ascii") as f:
            f.write("%d\n" % status)
        print("recorded %s (exit %d)" % (name, status))


def first_line_difference(a, b):
    with open(a, "rb") as fa, open(b, "rb") as fb:
        la, lb = fa.read().split(b"\n"), fb.read().split(b"\n")
    for n, (x, y) in enumerate(zip(la, lb), 1):
        if x != y:
            return "line %d:\n  < %s\n  > %s" % (n, x.decode(errors="replace")[:400],
                                                  y.decode(errors="replace")[:400])
    return "line %d: one file ends early" % (min(len(la), len(lb)) + 1)


def files_under(root):
    found = set()
    for folder, _, names in os.walk(root):
        for name in names:
            found.add(os.path.relpath(os.path.join(folder, name), root))
    return found


def compare(a, b, traces_only=False):
    for d in (a, b):
        if not os.path.isdir(d):
            print("golden: %s is not a folder" % d)
            return 2
    fa, fb = files_under(a), files_under(b)
    if traces_only:
        fa = {f for f in fa if not f.endswith(".png")}
        fb = {f for f in fb if not f.endswith(".png")}
    if fa != fb:
        only = sorted(fa ^ fb)[0]
        print("golden: %s is only in %s" % (only, a if only in fa else b))
        return 1
    if not fa:
        print("golden: both folders are empty")
        return 1
    for rel in sorted(fa):
        pa, pb = os.path.join(a, rel), os.path.join(b, rel)
        if filecmp.cmp(pa, pb, shallow=False):
            continue
        if rel.endswith((".jsonl", ".txt")):
            print("golden: %s differs at %s" % (rel, first_line_difference(pa, pb)))
        else:
            print("golden: %s differs" % rel)
        return 1
    print("golden: %d files identical" % len(fa))
    return 0


def main():
    parser = argparse.ArgumentParser(
        description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = parser.add_subparsers(dest="command", required=True)
    rec = sub.add_parser("record", help="play the fixed cases and write traces and frames")
    rec.add_argument("sim", help="the equilo-sim binary")
    rec.add_argument("out", help="output folder")
    rec.add_argument("--quick", action="store_true",
                     help="skip the three longest shipped levels")
    rec.add_argument("--sim-arg", action="append", default=[], metavar="ARG",
                     help="an option for every run of equilo-sim (repeatable)")
    cmp_ = sub.add_parser("compare", help="compare two recordings; status 1 at a difference")
    cmp_.add_argument("a")
    cmp_.add_argument("b")
    cmp_.add_argument("--traces-only", action="store_true",
                      help="compare traces, message boxes and exit statuses, not frames")
    args = parser.parse_args()
    if args.command == "record":
        record(args.sim, args.out, args.quick, args.sim_arg)
        return 0
    return compare(args.a, args.b, args.traces_only)


if __name__ == "__main__":
    sys.exit(main())
