#!/usr/bin/env python3
"""Writes the world art of Hillhold (content/art/<group>/*.svg) and the animator graphs that
play it (content/anim/<kind>/*.json). Run from anywhere: python3 tools/art/world.py"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import roster  # noqa: E402
from svg import Writer  # noqa: E402
from units import write_humanoid  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
ART = os.path.join(ROOT, "content", "art")


def main():
    for group, table, mirror in (("enemies", roster.GOBLINS, True), ("bosses", roster.BOSSES, True),
                                 ("troops", roster.TROOPS, False)):
        w = Writer(ART, group, pivot=(0.5, 0))
        for name, (b, size, style) in table.items():
            write_humanoid(w, name, b, size, style, mirror)
        w.finish()


if __name__ == "__main__":
    main()
