"""The three battlefields: where the castle, the roads, the build points and the rest stand,
over the world art's backgrounds (docs/art.md gives the roads' points)."""

# Path points of each field, from the spawn side to the gate, as the art draws the roads.
PATHS = {
    "FieldMeadow": [
        [(7.2, 2.1), (3.5, 3.1), (-0.5, 2.9), (-3.6, 1.9), (-6, 0.8)],
        [(6.6, 1.1), (3.2, 1.4), (0, 0.9), (-3.2, 1.0), (-6, 0.3)],
        [(6.6, -0.3), (3.2, -1.1), (0, -0.7), (-3.2, -0.9), (-6, -0.2)],
        [(7.2, -1.5), (3.5, -3.1), (-0.5, -3.3), (-3.6, -2.1), (-6, -0.7)],
    ],
    "FieldCanyon": [
        [(7.8, 1.6), (5.6, 3.0), (2.4, 3.1), (0.6, 2.0), (-2.6, 2.6), (-6, 0.8)],
        [(7.0, 0.9), (4.6, 1.9), (1.6, 0.6), (-1.6, 1.2), (-6, 0.3)],
        [(7.0, 0.1), (4.6, -1.4), (1.6, -0.4), (-1.6, -1.3), (-6, -0.2)],
        [(7.8, -0.6), (5.6, -2.9), (2.4, -3.3), (0.6, -2.2), (-2.6, -2.9), (-6, -0.7)],
    ],
    "FieldSnow": [
        [(8.0, 2.6), (5.0, 3.2), (3.0, 2.5), (0.4, 3.2), (-3.0, 2.6), (-6, 0.8)],
        [(6.4, 0.5), (3.6, 1.4), (0.6, 0.9), (-2.6, 0.4), (-6, 0.3)],
        [(6.4, -1.0), (3.6, -0.2), (0.6, -1.6), (-2.6, -0.6), (-6, -0.2)],
        [(8.0, -1.8), (5.0, -3.3), (2.4, -2.0), (-0.4, -3.4), (-3.4, -2.6), (-6, -0.7)],
    ],
}

# Five build points on ground the roads leave free, nearest the castle first.
BUILD_POINTS = {
    "FieldMeadow": [(-4.7, 2.6), (-4.7, -3.6), (-1.6, -4.0), (-1.6, 0.05), (1.6, -4.0)],
    "FieldCanyon": [(-4.7, 2.5), (-4.7, -3.6), (-1.0, -4.0), (-0.2, 0.1), (3.0, -4.0)],
    "FieldSnow": [(-4.7, 2.5), (-4.7, -3.6), (-1.2, -4.0), (-1.0, 0.05), (2.0, -4.0)],
}

# The enemy fire trap (it burns troops), where a field has one.
TRAPS = {"FieldCanyon": (0.9, -0.1), "FieldSnow": (1.8, -0.3)}

SPAWN = (9.8, 0.6)
CASTLE = (-7.8, -2.4)
GATE = (1.2, 2.4)  # from the castle: where enemies head once their road ends
WAYPOINT_TAGS = ["Waypoint", "Waypoint1", "Waypoint2", "Waypoint3"]


def sprite(name, layer, order=0, active=True, **extra):
    out = {"type": "SpriteRenderer", "sprite": name, "sortingLayerName": layer}
    if order:
        out["sortingOrder"] = order
    out.update(extra)
    return out


def trigger(size=None, radius=None, offset=None, layer=None):
    out = {"type": "Collider2D", "isTrigger": True}
    if radius is not None:
        out.update(shape="Circle", radius=radius)
    else:
        out["size"] = list(size)
    if offset:
        out["offset"] = list(offset)
    if layer:
        out["layer"] = layer
    return out


def at(x, y):
    return {"position": [x, y]}


def castle():
    looks = [("Full", "Castle_full", True), ("Broken", "Castle_broken", False),
             ("Destroyed", "Castle_destroyed", False)]
    kids = [{"name": n, "active": a, "components": [sprite(s, "Default")]} for n, s, a in looks]
    # Planks over rubble where build points 2 to 5 go; each goes once its point is bought.
    nests = [(-0.95, 3.6), (0.95, 3.6), (-0.95, 1.2), (0.95, 1.2)]
    for i, (x, y) in enumerate(nests, start=1):
        kids.append({"name": f"Nest{i}", "transform": at(x, y),
                     "components": [sprite(f"CastleNest_{i}", "Default", 1)]})
    kids.append({"name": "Gate", "transform": at(*GATE)})
    return {
        "name": "Castle",
        "tag": "Castle",
        "transform": at(*CASTLE),
        "components": [
            {
                "type": "CastleHealth",
                "Health": 200,
                "CastleFull": "Castle/Full",
                "CastleBroken": "Castle/Broken",
                "CastleDestroyed": "Castle/Destroyed",
                "Castlenest1": "Castle/Nest1",
                "Castlenest2": "Castle/Nest2",
                "Castlenest3": "Castle/Nest3",
                "Castlenest4": "Castle/Nest4",
            },
            trigger((2.2, 7), offset=(0.5, 2.4)),
        ],
        "children": kids,
    }


def paths(field):
    out = []
    for i, (points, tag) in enumerate(zip(PATHS[field], WAYPOINT_TAGS), start=1):
        kids = [
            {"name": f"W{j}", "tag": tag, "transform": at(x, y), "components": [trigger(radius=0.3)]}
            for j, (x, y) in enumerate(points)
        ]
        out.append({"name": f"Path{i}", "children": kids})
    return {"name": "Paths", "children": out}


def path_refs(field):
    names = ["waypoints", "waypoints1", "waypoints2", "waypoints3"]
    return {
        n: [f"Paths/Path{i}/W{j}" for j in range(len(PATHS[field][i - 1]))]
        for i, n in enumerate(names, start=1)
    }


def build_points(field):
    kids = []
    for i, (x, y) in enumerate(BUILD_POINTS[field], start=1):
        kids.append({
            "name": f"Point{i}",
            "tag": "Build Point",
            "active": False,
            "transform": at(x, y),
            "components": [trigger((1.3, 1.0)), sprite("BuildPoint", "Effects")],
        })
    return {"name": "BuildPoints", "children": kids}


def trap(field):
    if field not in TRAPS:
        return []
    return [{
        "name": "Trap",
        "transform": at(*TRAPS[field]),
        "components": [{"type": "EnemyTrap", "FireWall": "Trap/TrapWall"}, trigger((1.2, 0.6)),
                       sprite("FireTrap", "Background", 1)],
        "children": [{
            "name": "TrapWall",
            "active": False,
            "components": [
                {"type": "EnemyFlame", "FireSpell": "Trap/TrapWall/Flames", "SlowTimeLength": 8},
                {"type": "SpellAnim"},
                sprite("TrapFlame_burn_0", "Effects"),
                {"type": "Animator", "graph": "TrapFlame"},
            ],
            "children": [{"name": "Flames", "tag": "EnemyFlame", "active": False,
                          "components": [trigger((1.4, 1.2), offset=(0, 0.5))]}],
        }],
    }]


def field_objects(field):
    """Every battlefield object of a mission scene, in drawing-independent order."""
    return [
        {"name": "Background", "components": [sprite(field, "Background")]},
        # Before the roads: a press takes the collider drawn on top, and of those drawn by
        # nothing the one made first, so a press on a road's waypoint finds the mat.
        {"name": "ShootMat", "tag": "ShootMat", "transform": at(1.8, -0.1),
         "components": [trigger((15.6, 8.6), layer="Field")]},
        {"name": "ButtonHub", "tag": "Button Hub", "transform": at(0, -4.95),
         "components": [trigger((19.2, 0.9), layer="Field")]},
        castle(),
        {"name": "SpawnPoint", "transform": at(*SPAWN)},
        paths(field),
        {"name": "TroopSpawnPoint", "transform": at(-6.3, -0.3)},
        {"name": "RallyPoint", "transform": at(-3.4, 0.0)},
        {
            "name": "Fire",
            "active": False,
            "transform": at(-2.4, 0),
            "components": [
                {"type": "SpellManager", "FireSpell": "Fire/Flames", "SlowTimeLength": 15},
                {"type": "SpellAnim"},
                sprite("FireWall_burn_0", "Effects"),
                {"type": "Animator", "graph": "FireWall"},
            ],
            "children": [{"name": "Flames", "tag": "FireSpell", "active": False,
                          "components": [trigger((1.2, 8))]}],
        },
        {
            "name": "Player",
            "active": False,
            "transform": at(-7.25, 2.95),
            "components": [
                {"type": "PlayInputController", "projectile": "PlayerArrow",
                 "spawnPoint": "Player/ArrowSpawn", "CrossHair": "Crosshair",
                 "ReloadBar": "Player/ReloadBar"},
                {"type": "PlayerAnim"},
                {"type": "Animator", "graph": "Bow"},
                sprite("Bow_ready", "Units", 2),
            ],
            "children": [
                {"name": "ArrowSpawn", "transform": at(0.4, 0)},
                {"name": "ReloadBar", "active": False, "transform": at(0, 0.75),
                 "components": [sprite("ReloadBar_0", "Effects"),
                                {"type": "Animator", "graph": "ReloadBar"}]},
            ],
        },
        {"name": "Crosshair", "transform": at(2, 0),
         "components": [{"type": "CrossHairBounds", "MinY": -4.3, "MaxY": 4.2, "MaxX": 8.6},
                        sprite("Crosshair", "Effects", 5)]},
        {"name": "PlayerStand", "active": False, "transform": at(-7.45, 2.35),
         "components": [sprite("PlayerStand", "Units", 1)]},
        build_points(field),
        {"name": "MiddleOfMap", "transform": at(0.5, 6.5)},
        {"name": "Ground", "tag": "Bottom", "transform": at(0, -5.9),
         "components": [trigger((40, 1))]},
    ] + trap(field)
