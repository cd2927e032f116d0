"""Jointed figures: parts hang on parents, a pose turns the joints, one SVG per frame.

Figures are built facing right in SVG coordinates (y down) with the root at the hips;
enemies are mirrored when they are written, so every goblin faces the castle on the left.
"""

import math
import re

from svg import group, fmt


class Part:
    def __init__(self, name, parent, offset, shapes, z):
        self.name, self.parent, self.offset, self.shapes, self.z = name, parent, offset, shapes, z


class Figure:
    def __init__(self):
        self.parts = {}

    def add(self, name, parent, offset, shapes, z):
        self.parts[name] = Part(name, parent, offset, shapes, z)
        return self

    def chain(self, name, pose):
        steps = []
        p = self.parts[name]
        while p is not None:
            ox, oy = p.offset
            dx, dy = pose.get("shift", {}).get(p.name, (0, 0))
            a = pose.get(p.name, 0)
            steps.append("translate(%s,%s) rotate(%s)" % (fmt(float(ox + dx)), fmt(float(oy + dy)),
                                                            fmt(float(a))))
            p = self.parts.get(p.parent) if p.parent else None
        return " ".join(reversed(steps))

    def render(self, pose, origin, overlay=None, hide=()):
        """Draws the figure with its root at origin; overlay (colour, opacity) tints it."""
        body = []
        for p in sorted(self.parts.values(), key=lambda q: q.z):
            if p.name in hide or not p.shapes:
                continue
            body.append(group(p.shapes, self.chain(p.name, pose)))
        inner = [group(body)]
        if overlay:
            colour, opacity = overlay
            tinted = tint("".join(body), colour)
            inner.append(group([tinted], opacity=opacity))
        ox, oy = origin
        rx, ry = pose.get("root_shift", (0, 0))
        t = "translate(%s,%s)" % (fmt(float(ox + rx)), fmt(float(oy + ry)))
        fall = pose.get("fall")
        if fall:
            angle, (px, py), drop = fall
            t = "translate(%s,%s) rotate(%s,%s,%s) %s" % (0, fmt(float(drop)), fmt(float(angle)),
                                                          fmt(float(ox + px)), fmt(float(oy + py)), t)
        return group(inner, t)


def tint(svg_text, colour):
    """The same shapes filled with one colour and without outlines: a flash or a shadow."""
    s = re.sub(r'fill="(?!none)[^"]*"', 'fill="%s"' % colour, svg_text)
    s = re.sub(r'stroke="[^"]*"', 'stroke="none"', s)
    return s


def wave(k, n, shift=0.0):
    """Phase angle of frame k of an n-frame loop."""
    return 2 * math.pi * (k + shift) / n
