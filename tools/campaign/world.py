"""Templates of everything a battle creates: enemies, bosses, troops, towers, projectiles,
pickups and stones, each drawn with the world art's sprites and animator graphs."""

import knobs
import roster


def animated(graph, first_frame, layer="Units"):
    return [
        {"type": "SpriteRenderer", "sprite": first_frame, "sortingLayerName": layer},
        {"type": "Animator", "graph": graph},
    ]


def tinted(components, rank):
    if rank > 1:
        components[0]["color"] = [round(1 - d * (rank - 1), 3) for d in knobs.RANK_TINT]
    return components


def enemy(kind, rank=1):
    controller = {
        "type": "EnemyController",
        "moveSpeed": kind.speed,
        "healthPoints": kind.hp,
        "DamagePoints": kind.damage,
        "Coin": "Coin",
        "EnergyDrop": "EnergyDrop",
    }
    if kind.boss:
        controller["IsBoss"] = True
    art = roster.art_of(kind.name)
    return {
        "name": kind.name,
        "tag": "Enemy",
        "components": [controller, {"type": "EnemyAnim"}]
        + tinted(animated(art, art + "_walk_0"), rank)
        + [
            {
                "type": "Collider2D",
                "size": [kind.width, kind.height],
                "offset": [0, round(kind.height / 2, 2)],
                "isTrigger": True,
                "layer": "Enemy",
            },
            {"type": "Rigidbody2D", "bodyType": "Kinematic"},
            {"type": "ContactRenewer", "tags": list(knobs.BLOWS_LAND_ON)},
        ],
    }


# name, art, health, speed, damage, damage driver
TROOPS = [
    ("Troop1", "TroopFootman", 50, 1.2, 1, "Level1TroopDamage"),
    ("Troop2", "TroopPikeman", 250, 0.75, 2, "Level2TroopDamage"),
    ("Troop3", "TroopKnight", 500, 0.55, 3, "Level3TroopDamage"),
    ("Troop4", "TroopGuardian", 500, 0.45, 2, "Level4TroopDamage"),
]


def troop(name, art, health, speed, damage, driver):
    return {
        "name": name,
        "tag": "Guard",
        "components": [
            {
                "type": "GuardController",
                "Health": health,
                "moveSpeed": speed,
                "damage": damage,
                "UpgradeSymbol": name + "/UpgradeSymbol",
            },
            {"type": driver, "Guard": name},
            {"type": "GuardAnim"},
        ]
        + animated(art, art + "_walk_0")
        + [
            {
                "type": "Collider2D",
                "size": [0.6, 1],
                "offset": [0, 0.5],
                "isTrigger": True,
                "layer": "Troop",
            },
            {"type": "Rigidbody2D", "bodyType": "Kinematic"},
        ],
        "children": [
            {
                "name": "UpgradeSymbol",
                "active": False,
                "transform": {"position": [0, 1.2]},
                "components": animated("Boost", "Boost_0", "Effects"),
            }
        ],
    }


# name, art, projectile, speed, time between shots, radius, archer, freeze, spawn height
TOWERS = [
    ("ArcherTower", "TowerArcher", "TowerArrow", 12, 1.5, 11, True, False, 2.3),
    ("CrossbowTower", "TowerCrossbow", "TowerBolt", 14, 1.2, 8.5, False, False, 1.7),
    ("LongbowTower", "TowerLongbow", "LongArrow", 16, 2, 11, True, False, 2.8),
    ("RedTower", "TowerRed", "RedBolt", 10, 1, 8, False, True, 1.8),
]


def tower(name, art, projectile, speed, wait, radius, archer, freeze, height):
    return {
        "name": name,
        "components": [
            {
                "type": "Tower",
                "ProjetileSpeed": speed,
                "TimeBetweenAttacks": wait,
                "AttackRadius": radius,
                "Projectile": projectile,
                "spawnPoint": name + "/Spawn",
                "isArcher": archer,
                "IsFreezeTower": freeze,
                "audioClip": "swish_2",
                "audioSource": name,
            },
            {"type": "TowerAnim"},
            {"type": "AudioSource", "playOnAwake": False, "volume": 0.6},
        ]
        + animated(art, art + "_idle_0"),
        "children": [{"name": "Spawn", "transform": {"position": [0, height], "rotation": 20}}],
    }


# name, art, kind, strength (the level tables replace it)
PROJECTILES = [
    ("PlayerArrow", "ProjectilePlayer", "Player", 50),
    ("TowerArrow", "ProjectileArrow", "Arrow", 4),
    ("TowerBolt", "ProjectileBolt", "Bolt", 3),
    ("LongArrow", "ProjectileLongArrow", "LongBow", 3),
    ("RedBolt", "ProjectileRed", "Red", 3),
]


def projectile(name, art, kind, strength):
    return {
        "name": name,
        "tag": "Projectile",
        "components": [
            {"type": "Projectile", "attackStrength": strength, "projectileType": kind},
            {"type": "ProjectileAnim"},
            {"type": "DestroyProjectile"},
        ]
        + animated(art, art + "_fly_0", "Effects")
        + [
            {"type": "Collider2D", "size": [0.6, 0.14], "isTrigger": True},
            {"type": "Rigidbody2D", "bodyType": "Kinematic"},
        ],
    }


def pickup(name, art, frame):
    return {
        "name": name,
        "components": [{"type": name}]
        + animated(art, frame, "Effects")
        + [{"type": "Collider2D", "shape": "Circle", "radius": 0.4}],
    }


def stone(name, radius, scale):
    return {
        "name": name,
        "transform": {"scale": [scale, scale, 1]},
        "components": [{"type": "Stone"}, {"type": "SpellAnim"}]
        + animated("Stone", "Stone_fall_0", "Effects")
        + [
            {"type": "Rigidbody2D"},
            {"type": "Collider2D", "shape": "Circle", "radius": radius, "isTrigger": True},
        ],
    }


def templates():
    """File name (under content/templates/) -> template."""
    out = {}
    for kind, rank in roster.every_template():
        folder = "bosses" if kind.boss else "enemies"
        out[f"{folder}/{kind.name}.json"] = enemy(kind, rank)
    battle = [troop(*row) for row in TROOPS] + [tower(*row) for row in TOWERS]
    battle += [projectile(*row) for row in PROJECTILES]
    battle += [pickup("Coin", "Coin", "Coin_0"), pickup("EnergyDrop", "EnergyDrop", "EnergyDrop_0")]
    battle += [stone("Stone", 0.3, 1.0), stone("BigStone", 0.45, 1.5)]
    for tpl in battle:
        out[f"battle/{tpl['name']}.json"] = tpl
    return out
