"""Small builders for UI objects of a screen-space canvas (1920 x 1080, centre anchors)."""

WHITE = [1.0, 0.98, 0.94]
BROWN = [0.23, 0.16, 0.12]


def rect(pos, size, anchor=(0.5, 0.5)):
    return {
        "type": "RectTransform",
        "anchorMin": list(anchor),
        "anchorMax": list(anchor),
        "anchoredPosition": list(pos),
        "sizeDelta": list(size),
    }


def node(name, pos, size, *components, children=None, active=True):
    out = {"name": name, "components": [rect(pos, size), *components]}
    if not active:
        out["active"] = False
    if children:
        out["children"] = children
    return out


def image(sprite, color=None, filled=False):
    out = {"type": "Image", "sprite": sprite}
    if color:
        out["color"] = color
    if filled:
        out["imageType"] = "Filled"
    return out


def text(words, size=36, color=None, align="MiddleCenter"):
    return {
        "type": "Text",
        "text": words,
        "fontSize": size,
        "alignment": align,
        "color": color or WHITE,
    }


def label(name, words, pos, size, font=36, color=None, align="MiddleCenter", active=True):
    return node(name, pos, size, text(words, font, color, align), active=active)


def button(name, sprite, pos, size, bindings, *extra, children=None, active=True):
    return node(
        name,
        pos,
        size,
        image(sprite),
        {"type": "Button", "onClick": list(bindings)},
        *extra,
        children=children,
        active=active,
    )
