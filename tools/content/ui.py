# Building blocks of the content scenes' UI: objects placed by their top-left corner in the
# parent's pixels (y down, as the art's UI_NAMES.md measures), turned into RectTransforms.
BROWN = [0.231, 0.165, 0.118]
WHITE = [1.0, 0.98, 0.94]
GOLD = [1.0, 0.84, 0.35]
SCREEN = (1920, 1080)


def rect(x, y, w, h, parent=SCREEN, scale=None):
    """A RectTransform for a w x h box at (x, y) from the parent's top-left corner."""
    return {"type": "RectTransform", "sizeDelta": [w, h],
            "anchoredPosition": [x + w / 2 - parent[0] / 2, parent[1] / 2 - (y + h / 2)]}


def obj(name, box, parent=SCREEN, components=(), children=(), active=True, scale=None):
    x, y, w, h = box
    o = {"name": name, "components": [rect(x, y, w, h, parent)] + list(components)}
    if scale is not None:
        o["transform"] = {"scale": [scale, scale, 1]}
    if children:
        o["children"] = list(children)
    if not active:
        o["active"] = False
    return o


def text(name, box, parent, words, size, color=BROWN, align="MiddleCenter", active=True):
    return obj(name, box, parent, [{"type": "Text", "text": words, "fontSize": size, "color": color,
                                    "alignment": align, "raycastTarget": False}], active=active)


def image(name, box, parent, sprite, children=(), active=True, filled=False, scale=None, color=None):
    c = {"type": "Image", "sprite": sprite, "raycastTarget": False}
    if filled:
        c["imageType"] = "Filled"
    if color:
        c["color"] = color
    return obj(name, box, parent, [c], children, active, scale)


def button(name, box, parent, sprite, calls, children=(), active=True, extra=(), scale=None):
    """A button whose own image catches the press; calls are its onClick bindings."""
    return obj(name, box, parent, [{"type": "Image", "sprite": sprite},
                                   {"type": "Button", "onClick": list(calls)}] + list(extra),
               children, active, scale)


def size(box):
    return (box[2], box[3])
