"""Cuts the empty border off every sprite of a group so atlas pages hold only ink: each SVG
gets the smallest box around what it draws (found by rasterising it at half size with
rsvg-convert) and its pivot is moved with it, so nothing shifts in the game."""

import json
import os
import re
import struct
import subprocess
import zlib

PAD = 3  # pixels kept around the ink, at 1x


def alpha_box(png):
    """(x0, y0, x1, y1) of the pixels with any alpha in an 8-bit RGBA PNG, or None."""
    pos, idat, w, h = 8, b"", 0, 0
    while pos < len(png):
        size, kind = struct.unpack(">I4s", png[pos:pos + 8])
        data = png[pos + 8:pos + 8 + size]
        if kind == b"IHDR":
            w, h, depth, colour = struct.unpack(">IIBB", data[:10])
            assert depth == 8 and colour == 6, "rsvg-convert writes 8-bit RGBA"
        elif kind == b"IDAT":
            idat += data
        pos += 12 + size
    raw = zlib.decompress(idat)
    stride = w * 4
    prev = bytearray(stride)
    x0, y0, x1, y1 = w, h, -1, -1
    for y in range(h):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        if f == 1:
            for i in range(4, stride):
                line[i] = (line[i] + line[i - 4]) & 255
        elif f == 2:
            for i in range(stride):
                line[i] = (line[i] + prev[i]) & 255
        elif f == 3:
            for i in range(stride):
                left = line[i - 4] if i >= 4 else 0
                line[i] = (line[i] + ((left + prev[i]) >> 1)) & 255
        elif f == 4:
            for i in range(stride):
                a = line[i - 4] if i >= 4 else 0
                b = prev[i]
                c = prev[i - 4] if i >= 4 else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 255
        alphas = line[3::4]
        if any(alphas):
            xs = [i for i, v in enumerate(alphas) if v]
            x0, x1 = min(x0, xs[0]), max(x1, xs[-1])
            y0, y1 = min(y0, y), max(y1, y)
        prev = line
    return None if x1 < 0 else (x0, y0, x1 + 1, y1 + 1)


def trim_group(folder):
    meta_path = os.path.join(folder, "sprites.meta.json")
    meta = json.load(open(meta_path))
    default = meta["defaults"]["pivot"]
    for name in sorted(f[:-4] for f in os.listdir(folder) if f.endswith(".svg")):
        path = os.path.join(folder, name + ".svg")
        text = open(path).read()
        head = re.match(r'<svg xmlns="http://www.w3.org/2000/svg" width="(\d+)" height="(\d+)" '
                        r'viewBox="0 0 \d+ \d+">', text)
        w, h = int(head.group(1)), int(head.group(2))
        png = subprocess.run(["rsvg-convert", "-z", "0.5", path], check=True,
                             stdout=subprocess.PIPE).stdout
        box = alpha_box(png)
        if box is None:
            continue
        x0 = max(0, box[0] * 2 - PAD)
        y0 = max(0, box[1] * 2 - PAD)
        x1 = min(w, box[2] * 2 + PAD)
        y1 = min(h, box[3] * 2 + PAD)
        nw, nh = x1 - x0, y1 - y0
        px, py = meta["sprites"].get(name, {}).get("pivot", default)
        # the pivot, in pixels from the top-left, stays on the same point of the drawing
        ax, ay = px * w - x0, (1 - py) * h - y0
        pivot = [round(ax / nw, 4), round(1 - ay / nh, 4)]
        root = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="%d %d %d %d">'
                % (nw, nh, x0, y0, nw, nh))
        with open(path, "w") as f:
            f.write(root + text[head.end():])
        if pivot != default:
            meta["sprites"][name] = {"pivot": pivot}
        else:
            meta["sprites"].pop(name, None)
    with open(meta_path, "w") as f:
        f.write(json.dumps(meta, indent=1, sort_keys=True) + "\n")
