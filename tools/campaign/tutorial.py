"""The lessons of the first missions: one page each, shown over the battle while the game
stands still (TimeStopper), closed by its continue button. Hard mode hides them."""

from ui import BROWN, button, label, node, image

# mission -> (title, lines); the page has no automatic wrapping, so lines are short.
LESSONS = {
    1: ("Aim and shoot", [
        "Goblins are coming for the castle!",
        "Call your archer with the button at the lower left (10 energy),",
        "then press the battlefield where the goblins walk:",
        "the crosshair follows, and letting go shoots an arrow there.",
    ]),
    2: ("Your archer and your energy", [
        "Your archer must be called again in every mission.",
        "Energy pays for him, for troops and for towers;",
        "it fills up slowly by itself, so spend it well.",
    ]),
    3: ("Pickups", [
        "Slain goblins sometimes drop a coin or an energy crystal.",
        "Press them before they vanish: coins are yours to keep,",
        "energy goes straight into the bar.",
    ]),
    4: ("Build a tower", [
        "Open the tower panel, choose the archer nest,",
        "then press a glowing build point beside the castle.",
        "Nests shoot by themselves; the shop unlocks more kinds",
        "and more build points.",
    ]),
    5: ("Troops and their stance", [
        "Open the troop panel to send soldiers to the rally point.",
        "The stance button switches them to attack (they chase goblins)",
        "or to defend (they fall back and hold near the castle).",
    ]),
    6: ("Cast a spell", [
        "Spells sit in the two slots at the lower right.",
        "Press one to cast it; it then recharges for a while.",
        "Buy spells in the shop's magic page and equip them in a slot.",
    ]),
}


def objects(mission):
    """The tutorial canvas of a mission, or nothing."""
    if mission not in LESSONS:
        return []
    title, lines = LESSONS[mission]
    page = node(
        "Panel", (0, 40), (1100, 640), image("TutorialPanel"),
        children=[
            label("Title", title, (-3, 220), (900, 90), 56, BROWN),
            label("Text", "\n".join(lines), (-3, 20), (960, 300), 34, BROWN),
            button("ContinueButton", "NextButton", (0, -235), (440, 130),
                   ["Tutorial:TimeStopper.PlayTime", "Tutorial:PanelSwitch.Hide Tutorial/Panel"],
                   children=[label("Label", "Continue", (0, 0), (300, 80), 44)]),
        ],
    )
    return [{
        "name": "Tutorial",
        "components": [{"type": "Canvas", "sortingOrder": 10},
                       {"type": "TimeStopper", "Tutorial": "Tutorial/Panel"},
                       {"type": "PanelSwitch"}],
        "children": [page],
    }]
