#!/usr/bin/env python3
"""Contact sheet of sprite groups for looking at the art:
    python3 tools/art/sheet.py OUT.png content/art/enemies [more groups...] [--scale 1.5]
Each sprite is drawn on a checker cell with its name under it."""

import os
import re
import subprocess
import sys
import tempfile


def main(argv):
    scale = 1.0
    if "--scale" in argv:
        i = argv.index("--scale")
        scale = float(argv[i + 1])
        del argv[i:i + 2]
    out, dirs = argv[0], argv[1:]
    files = []
    for d in dirs:
        files += sorted(os.path.join(d, f) for f in os.listdir(d) if f.endswith(".svg"))
    x = y = row_h = 0
    max_w = int(1900 / scale)
    cells = []
    for f in files:
        text = open(f).read()
        w, h = (int(v) for v in re.search(r'width="(\d+)" height="(\d+)"', text).groups())
        if x + w > max_w and x > 0:
            x, y, row_h = 0, y + row_h + 22, 0
        inner = re.sub(r"^<svg[^>]*>", "", text.strip())[:-6]
        view = re.search(r'viewBox="([^"]*)"', text).group(1)
        name = os.path.basename(f)[:-4]
        cells.append('<rect x="%d" y="%d" width="%d" height="%d" fill="#8fa3ad"/>'
                     '<svg x="%d" y="%d" width="%d" height="%d" viewBox="%s">%s</svg>'
                     '<text x="%d" y="%d" font-family="DejaVu Sans" font-size="9">%s</text>'
                     % (x, y, w, h, x, y, w, h, view, inner, x, y + h + 10, name))
        x += w + 8
        row_h = max(row_h, h)
    total_h = y + row_h + 24
    doc = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d">'
           '<rect width="100%%" height="100%%" fill="#c9d3d8"/>%s</svg>' % (max_w, total_h, "".join(cells)))
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False) as t:
        t.write(doc)
    subprocess.check_call(["rsvg-convert", "-z", str(scale), "-o", out, t.name])
    os.unlink(t.name)


if __name__ == "__main__":
    main(sys.argv[1:])
