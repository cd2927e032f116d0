#!/usr/bin/env python3
"""Contact sheet of one art group, for looking at the art: one SVG that nests every sprite
of the group on a checkerboard, with its name underneath, rasterised by rsvg-convert.

    python3 tools/art/ui_sheet.py content/art/menu /tmp/menu.png [--max 260] [--only NAME,NAME]
"""

import argparse
import os
import re
import subprocess
import tempfile


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("folder")
    ap.add_argument("png")
    ap.add_argument("--max", type=int, default=260, help="largest cell edge in pixels")
    ap.add_argument("--only", default="", help="comma-separated sprite names")
    ap.add_argument("--cols", type=int, default=6)
    args = ap.parse_args()

    names = sorted(n[:-4] for n in os.listdir(args.folder) if n.endswith(".svg"))
    if args.only:
        wanted = args.only.split(",")
        names = [n for n in names if n in wanted]
    cell = args.max
    pad = 30
    cols = min(args.cols, max(1, len(names)))
    rows = (len(names) + cols - 1) // cols
    W, H = cols * (cell + pad) + pad, rows * (cell + pad + 20) + pad
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d">' % (W, H),
           '<defs><pattern id="chk" width="20" height="20" patternUnits="userSpaceOnUse">'
           '<rect width="20" height="20" fill="#ddd"/><rect width="10" height="10" fill="#bbb"/>'
           '<rect x="10" y="10" width="10" height="10" fill="#bbb"/></pattern></defs>',
           '<rect width="%d" height="%d" fill="url(#chk)"/>' % (W, H)]
    for i, name in enumerate(names):
        text = open(os.path.join(args.folder, name + ".svg"), encoding="utf-8").read()
        m = re.search(r'<svg[^>]*width="(\d+)" height="(\d+)"[^>]*>(.*)</svg>', text, re.S)
        w, h, body = int(m.group(1)), int(m.group(2)), m.group(3)
        k = min(1.0, cell / float(max(w, h)))
        x = pad + (i % cols) * (cell + pad)
        y = pad + (i // cols) * (cell + pad + 20)
        out.append('<svg x="%d" y="%d" width="%s" height="%s" viewBox="0 0 %d %d">%s</svg>'
                   % (x, y, w * k, h * k, w, h, body))
        out.append('<text x="%d" y="%d" font-family="DejaVu Sans" font-size="13">%s %dx%d</text>'
                   % (x, y + cell + 16, name, w, h))
    out.append("</svg>")
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False) as tmp:
        tmp.write("\n".join(out))
    subprocess.run(["rsvg-convert", "-o", args.png, tmp.name], check=True)
    os.unlink(tmp.name)


if __name__ == "__main__":
    main()
