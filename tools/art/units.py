"""Writes every animation frame of a unit: idle, walk, attack, hurt and die."""

import poses
from palette import WHITE, SHADOW
from svg import ellipse, group

FRAMES = {"idle": 4, "walk": 6, "attack": 4, "hurt": 2, "die": 4}
FLASH = (WHITE, 0.45)   # the frame a hit lands
DEAD = (SHADOW, 0.35)   # corpses go dark so the living stand out


def overlay_for(state, k):
    if (state == "hurt" or state == "die") and k == 0:
        return FLASH
    if state == "die" and k == 3:
        return DEAD
    return None


def shadow(cx, cy, rx):
    return ellipse(cx, cy, rx, rx * 0.22, SHADOW, stroke=None, opacity=0.25)


def write_unit(writer, name, fig, s, size, mirror, pose_of, body_len, feet_y, shadow_rx):
    """size: the living frames' canvas (w, h) in pixels; the root (hips) sits at the
    middle, feet_y pixels above its feet; dying frames get room behind for the body."""
    # generous canvases, so no weapon is ever cut: trimming takes the empty border off again
    w, h = int(size[0] * 1.5), int(size[1] * 1.3)
    body_len = int(body_len * 1.2)
    for state, n in FRAMES.items():
        # room below the feet line for a blow that reaches the ground and for fallen bodies
        margin = int(5 + h * 0.1)
        for k in range(n):
            pose = pose_of(state, k)
            cw = w + (body_len if state == "die" else 0)
            feet_x = cw - w / 2 if not mirror else w / 2
            fx = cw - w / 2  # feet in right-facing drawing coordinates
            root = (fx, h - margin - feet_y * s)
            figure = fig.render(pose, (0, 0), overlay_for(state, k))
            drawn = group([figure], "translate(%s,%s) scale(%s)" % (root[0], root[1], s))
            body = [shadow(fx, h - margin, shadow_rx * s), drawn]
            if mirror:
                body = [group(body, "translate(%s,0) scale(-1,1)" % cw)]
            writer.save("%s_%s_%d" % (name, state, k), cw, h, body,
                        pivot=(feet_x / cw, margin / float(h)))


def write_humanoid(writer, name, b, size, style, mirror):
    from humanoid import build
    fig = build(b)

    def pose_of(state, k):
        if state == "attack":
            return poses.attack(b, k, style)
        return getattr(poses, state)(b, k)

    body_len = int((b.leg + b.torso + b.head * 2.2) * b.s + 10)
    write_unit(writer, name, fig, b.s, size, mirror, pose_of, body_len, b.leg + 2, b.width * 0.75)
