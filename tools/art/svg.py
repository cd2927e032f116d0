"""Small SVG writer shared by the art generators: elements as strings, one file per sprite."""

import os

INK = "#1d1a26"  # the one outline colour of the whole game


def fmt(v):
    return ("%.2f" % v).rstrip("0").rstrip(".") if isinstance(v, float) else str(v)


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        out.append('%s="%s"' % (k.rstrip("_").replace("_", "-"), fmt(v)))
    return " ".join(out)


def style(fill, stroke=INK, sw=2.5, opacity=None, join="round"):
    return dict(fill=fill, stroke=stroke if stroke else "none",
                stroke_width=sw if stroke else None,
                stroke_linejoin=join if stroke else None,
                stroke_linecap="round" if stroke else None, opacity=opacity)


def path(d, fill, stroke=INK, sw=2.5, opacity=None):
    return "<path %s/>" % attrs(d=d, **style(fill, stroke, sw, opacity))


def rect(x, y, w, h, fill, stroke=INK, sw=2.5, rx=None, opacity=None):
    return "<rect %s/>" % attrs(x=x, y=y, width=w, height=h, rx=rx, **style(fill, stroke, sw, opacity))


def circle(cx, cy, r, fill, stroke=INK, sw=2.5, opacity=None):
    return "<circle %s/>" % attrs(cx=cx, cy=cy, r=r, **style(fill, stroke, sw, opacity))


def ellipse(cx, cy, rx, ry, fill, stroke=INK, sw=2.5, opacity=None):
    return "<ellipse %s/>" % attrs(cx=cx, cy=cy, rx=rx, ry=ry, **style(fill, stroke, sw, opacity))


def poly(points, fill, stroke=INK, sw=2.5, opacity=None):
    pts = " ".join("%s,%s" % (fmt(float(x)), fmt(float(y))) for x, y in points)
    return "<polygon %s/>" % attrs(points=pts, **style(fill, stroke, sw, opacity))


def line(x1, y1, x2, y2, stroke=INK, sw=2.5, opacity=None):
    return "<line %s/>" % attrs(x1=x1, y1=y1, x2=x2, y2=y2, stroke=stroke, stroke_width=sw,
                                stroke_linecap="round", opacity=opacity)


def group(children, transform=None, opacity=None):
    return "<g %s>%s</g>" % (attrs(transform=transform, opacity=opacity), "".join(children))


def document(w, h, body, defs=""):
    head = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
            % (w, h, w, h))
    return head + ("<defs>%s</defs>" % defs if defs else "") + "".join(body) + "</svg>\n"


class Writer:
    """Writes sprites of one group and remembers the pivots that differ from the default."""

    def __init__(self, root, group_name, pivot=(0.5, 0.5)):
        self.dir = os.path.join(root, group_name)
        self.default_pivot = pivot
        self.pivots = {}
        self.names = []
        os.makedirs(self.dir, exist_ok=True)

    def save(self, name, w, h, body, pivot=None, defs=""):
        with open(os.path.join(self.dir, name + ".svg"), "w") as f:
            f.write(document(int(round(w)), int(round(h)), body, defs))
        self.names.append(name)
        if pivot is not None and tuple(pivot) != tuple(self.default_pivot):
            self.pivots[name] = [round(pivot[0], 4), round(pivot[1], 4)]

    def finish(self):
        import json
        meta = {"defaults": {"pivot": list(self.default_pivot), "pixelsPerUnit": 100},
                "sprites": {n: {"pivot": p} for n, p in sorted(self.pivots.items())}}
        with open(os.path.join(self.dir, "sprites.meta.json"), "w") as f:
            f.write(json.dumps(meta, indent=1, sort_keys=True) + "\n")
