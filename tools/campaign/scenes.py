"""A mission scene: its battlefield's layout, the HUD and the battle controller filled in
from the mission's row of the table."""

import hud
import layout
import tutorial

LAST_SCENE = 127  # after the last mission: the story's ending


def controller(row):
    fields = {"type": "GameplayController"}
    fields.update(layout.path_refs(row.battlefield))
    fields.update({
        "caslte": "Castle/Gate",
        "enemies": row.enemies,
        "AddEnemiesWave2": row.waves[1],
        "AddEnemiesWave3": row.waves[2],
        "AddEnemiesWave1": row.waves[0],
        "waitingTimeBetweenWaves": row.period,
        "NumberOfEnemies": row.pool,
        "enemiesToAddEachWave": row.growth,
        "SpawnPoint": "SpawnPoint",
        "PlayerButton": "HUD/PlayerButton",
        "PlayerBoughtImage": "HUD/PlayerBoughtImage",
        "Player": "Player",
        "PlayerStand": "PlayerStand",
        "Fire": "Fire",
        "WinPanel": "HUD/WinPanel",
        "losePanel": "HUD/LosePanel",
        "WinBouns": row.payout,
        "MoneyText": "HUD/WinPanel/MoneyText",
        "TotalMoney": "HUD/WinPanel/TotalMoney",
        "MoneyFound": "HUD/WinPanel/MoneyFound",
        "LoseMoneyFound": "HUD/LosePanel/LoseMoneyFound",
        "DisplayedMoneyFound": "HUD/CoinCounter",
        "BackToMenuButton": "HUD/WinPanel/BackToMenuButton",
        "AttackButton": "HUD/AttackButton",
        "DefendButton": "HUD/DefendButton",
        "AdButton": "HUD/WinPanel/AdButton",
        "AdNotLoaded": "HUD/WinPanel/AdNotLoaded",
        "PauseMenu": "HUD/PauseMenu",
        "addenergyAnim": "HUD/AddEnergyAnim",
        "CurrentLevel": row.mission,
        "Boss": row.boss or None,
        "BossRound": bool(row.boss),
    })
    return fields


def battle(row):
    points = {f"BuildPoint{i}": f"BuildPoints/Point{i}" for i in range(1, 6)}
    return {
        "name": "Battle",
        "components": [
            controller(row),
            {"type": "GameplayStats", "TroopsText": "HUD/TroopsText", "EnemyText": "HUD/EnemyText"},
            {"type": "RewardedAds"},
            {"type": "GuardManager", "TroopChillPoint": "RallyPoint",
             "TroopSpawnPoint": "TroopSpawnPoint"},
            {"type": "TowerManager", "CancelButton": "HUD/CancelButton", **points},
            {"type": "StoneFall", "stones": ["Stone", "BigStone"], "NumberOfStones": 2,
             "HowMany": 20, "MiddleOfMap": "MiddleOfMap"},
            {"type": "CutsceneController"},
        ],
    }


def scene(row):
    next_scene = row.mission + 2 if row.mission < 125 else LAST_SCENE
    objects = [
        {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
         "components": [{"type": "Camera", "orthographicSize": 5.4},
                        {"type": "PointAndShoot", "crosshairs": "Crosshair", "player": "Player"}]},
        # Started from the menu these are already there (their copies remove themselves);
        # a mission loaded on its own brings its own.
        {"name": "Profile", "components": [{"type": "GameManager"}]},
        {"template": "SoundHub"},
        {"template": "BattleMusic"},
        battle(row),
    ]
    objects += layout.field_objects(row.battlefield)
    objects.append(hud.hud(next_scene))
    objects += tutorial.objects(row.mission)
    return {"objects": objects}
