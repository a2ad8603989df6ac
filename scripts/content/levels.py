#!/usr/bin/env python3
"""Writes the ten levels as small variants of one base level, from the curve below.

  scripts/content/levels.py

The base (content/templates/levels/LevelBase.json) holds the whole arena, boxes, fighters and
HUD; each LevelNN.json names it and lists only what that level changes: the enemy's name, look,
health, attack, weapon, weight and jump rhythm, the arena's colours, the box prices and what the
boxes hold. Also writes the per-level colour materials and the level table. Run it after editing
the curve; `scripts/balance` then measures what the curve plays like.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")
LEVELS = os.path.join(ROOT, "templates", "levels")

PROTECTION = {1: ["P_Vest", "P_Cap"], 2: ["P_Helmet", "P_Boots"], 3: ["P_Chainmail", "P_Barrel"], 4: ["P_Knight"],
              5: ["P_GoldArmor"]}
WEAPONS = {1: ["W_Stick", "W_Bat"], 2: ["W_Pan", "W_Sword"], 3: ["W_Axe", "W_Hammer"], 4: ["W_Tentacle"],
           5: ["W_GoldMace"]}

# One row a level. hp, atk, fist: the enemy's health and hits. The health steps up where the
# dearest box first holds better gear (levels 4 and 7), so a win keeps taking more flings; the
# last levels hit a little softer than their health would say, so an aimed fight stays
# winnable while the many hits it takes still wear down flings thrown anywhere.
# A flung fighter tumbles loose and its limbs sweep wide, so a blow lands by chance as well as
# by aim; the many hits each side must land (a dozen or more on either) let aim tell over luck:
# a fling aimed onto the enemy lands more of them than one thrown anywhere, and the enemy's
# heavy blows punish a fight drawn out by misses;
# jump: seconds between its jumps: slow enough that the enemy does not keep throwing itself
# onto a flier's armed limbs; the last levels' enemies jump about as often as level 5's, since
# a quicker rhythm beat aimed flings more than random ones;
# mass: its body's weight. A heavy enemy (half as heavy again as the player) hops short and is
# thrown little by a blow, so it stays where an aimed fling comes down and does not bounce
# into flings thrown anywhere;
# build: how broad its body and head look (the colliders keep their size);
# weapon: the model in its hand; stars: the star count of the cheapest box's best items (each
# dearer box one star more);
# prices: the three boxes' gold; reward: the victory's gold.
CURVE = [
    dict(name="Rookie",   skin="#3DA5FF", sand="#F2D48A", rim="#E07A3C", sky="#8FCBFF", hp=140, atk=19, fist=19, jump=6.5, mass=240, build=1.0, weapon="W_Stick",    stars=1, prices=[30, 60, 120],   reward=130),
    dict(name="Brawler",  skin="#2BB3A0", sand="#EFC98C", rim="#C8553D", sky="#FFC9A8", hp=167, atk=19, fist=19, jump=6.3, mass=250, build=1.1, weapon="W_Bat",      stars=1, prices=[40, 60, 90],    reward=110),
    dict(name="Ninja",    skin="#3A3F58", sand="#D9E4C8", rim="#7A8B99", sky="#B8E6C9", hp=185, atk=21, fist=21, jump=5.7, mass=230, build=0.85, weapon="W_Sword",    stars=1, prices=[50, 70, 100],   reward=120),
    dict(name="Brute",    skin="#7B8C3A", sand="#E8C07A", rim="#8E5A2B", sky="#F6D6A0", hp=268, atk=21, fist=21, jump=6.1, mass=280, build=1.35, weapon="W_Hammer",   stars=2, prices=[60, 80, 115],   reward=130),
    dict(name="Pirate",   skin="#B0413E", sand="#F4E1A6", rim="#2E6F95", sky="#9ED8F0", hp=285, atk=22, fist=22, jump=5.5, mass=260, build=1.05, weapon="W_Axe",      stars=2, prices=[70, 95, 130],   reward=145),
    dict(name="Knight",   skin="#8D99AE", sand="#DCD3C0", rim="#5C6B73", sky="#C9D6E8", hp=305, atk=23, fist=23, jump=5.6, mass=270, build=1.15, weapon="W_Sword",    stars=2, prices=[80, 110, 150],  reward=160),
    dict(name="Samurai",  skin="#C44569", sand="#F7D9D9", rim="#6D214F", sky="#FFD1DC", hp=400, atk=24, fist=24, jump=5.4, mass=250, build=0.95, weapon="W_Axe",      stars=3, prices=[90, 125, 170],  reward=180),
    dict(name="Viking",   skin="#A0522D", sand="#E6E1D3", rim="#3D5A80", sky="#BFD7EA", hp=445, atk=23, fist=23, jump=5.8, mass=280, build=1.25, weapon="W_Hammer",   stars=3, prices=[100, 140, 190], reward=200),
    dict(name="Phantom",  skin="#6C5CE7", sand="#D6D2F0", rim="#2D3436", sky="#A29BFE", hp=460, atk=23, fist=23, jump=5.4, mass=260, build=0.9, weapon="W_GoldMace", stars=3, prices=[115, 160, 215], reward=225),
    dict(name="Champion", skin="#D4A017", sand="#FFF1C1", rim="#8B0000", sky="#FFE08A", hp=540, atk=22, fist=22, jump=5.8, mass=270, build=1.2, weapon="W_GoldMace", stars=3, prices=[130, 180, 240], reward=250),
]

ENEMY_WEAPONS = ["W_Stick", "W_Bat", "W_Sword", "W_Axe", "W_Hammer", "W_GoldMace"]


def load(path):
    with open(path) as f:
        return json.load(f)


def save(path, data, compact=False):
    with open(path, "w") as f:
        json.dump(data, f, indent=None if compact else 1)
        f.write("\n")


def child(node, name):
    for c in node.get("children", []):
        if c.get("name") == name:
            return c
    raise KeyError(name)


def find(root, path):
    node = root
    for name in path.split("/"):
        node = child(node, name)
    return node


def material_paths(node, asset, prefix=""):
    """Object paths under `node` whose mesh renderer draws with material `asset`."""
    found = []
    for c in node.get("children", []):
        path = prefix + c.get("name", "GameObject")
        for comp in c.get("components", []):
            if comp.get("type") == "MeshRenderer" and comp.get("materials") == [{"asset": asset}]:
                found.append(path)
        found += material_paths(c, asset, path + "/")
    return found


# What every level shares. The player's standing swing reaches only an enemy right beside it
# and the enemy shrugs off hits for a while after each, so an enemy that lands on a standing
# player is hurt a little, not beaten: the player's flings decide the fight.
PLAYER_MELEE_REACH = 0.9
ENEMY_INVINCIBLE_SECONDS = 2.0
# The enemy swings only at a player right beside it, with the player's own reach: a fling that
# lands short of the enemy is not punished as hard as one that lands on it is rewarded, so
# closing in with aimed lobs pays.
ENEMY_MELEE_REACH = 0.9
# The player's standing swing strikes nothing: its arms still shove an enemy that comes close,
# but only a flung fighter's limbs and weapon hurt, so standing still never wins.
PLAYER_FIST = 15
PLAYER_CONTROLLER = "anim/PlayerFighter"
STRIKES = ("ActiveRightArmAttack", "DisactiveRightArmAttack", "ActiveLeftArmAttack", "DisactiveLeftArmAttack",
           "ActiveTentacle", "DisactiveTentacle")


def make_player_controller():
    """The fighters' controller without the strikes of the standing swing."""
    data = load(os.path.join(ROOT, "anim", "Fighter.json"))

    def strip(node):
        if isinstance(node, dict):
            for key, value in list(node.items()):
                if key == "events" and isinstance(value, list):
                    node[key] = [e for e in value if e.get("call") not in STRIKES]
                else:
                    strip(value)
        elif isinstance(node, list):
            for item in node:
                strip(item)

    strip(data)
    save(os.path.join(ROOT, PLAYER_CONTROLLER + ".json"), data)


def component(node, type_name):
    return next(c for c in node["components"] if c["type"] == type_name)


def new_mark(base):
    """A NEW badge floating over each item slot, shown for items this level's box gave."""
    scene = component(base, "OriginScene")
    scene["newMarks"] = [{"ref": f"Slots/Slot{k}/New"} for k in range(2)]
    for k in range(2):
        slot = find(base, f"Slots/Slot{k}")
        slot["children"] = [c for c in slot.get("children", []) if c.get("name") != "New"] + [
            {"name": "New", "active": False, "layer": "Item", "transform": {"position": [0, 0.85, 0], "euler": [45, 180, 0]},
             "components": [{"type": "WorldText", "text": "NEW", "color": "#E53935", "characterSize": 0.35}]}]


# The invisible walls that keep the fight in its lane reach this high: the hardest fling
# straight up lifts a fighter about 8 units, and one thrown over a lower wall could never come
# back to the fight.
WALL_HEIGHT = 20.0


def raise_walls(base):
    for name in ("WallL", "WallR", "LaneBack", "LaneFront"):
        wall = find(base, "Arena/" + name)["transform"]
        wall["position"][1] = WALL_HEIGHT / 2
        wall["scale"][1] = WALL_HEIGHT


def tune_base(base):
    new_mark(base)
    raise_walls(base)
    player = find(base, "PlayerFighter/Character")
    component(player, "AnimationController")["controller"] = {"asset": PLAYER_CONTROLLER}
    component(player, "RagdollPuppet")["baseAtk"] = PLAYER_FIST
    fist = component(find(base, "PlayerRagdoll/LeftLowerArm"), "RagdollPunch")
    fist.pop("isLimbs", None)
    fist.pop("limbK", None)
    component(find(base, "PlayerFighter/Character"), "AutoMeleeAttack")["attackLen"] = PLAYER_MELEE_REACH
    component(find(base, "EnemyFighter/Character"), "RagdollPuppet")["invincibleTime"] = ENEMY_INVINCIBLE_SECONDS
    component(find(base, "EnemyFighter/Character"), "AutoMeleeAttack")["attackLen"] = ENEMY_MELEE_REACH


def make_base():
    """The base is the first hand-made level, once, with the enemy's extra weapons and its name
    label added; later runs keep the base as it is."""
    base_path = os.path.join(LEVELS, "LevelBase.json")
    if os.path.exists(base_path):
        base = load(base_path)
        tune_base(base)
        save(base_path, base)
        return base
    base = load(os.path.join(LEVELS, "Level01.json"))
    base["name"] = "LevelBase"
    player_arm = find(base, "PlayerRagdoll/RightLowerArm")
    enemy_arm = find(base, "EnemyRagdoll/RightLowerArm")
    have = {c["name"] for c in enemy_arm["children"]}
    for w in ENEMY_WEAPONS:
        if w in have:
            continue
        model = json.loads(json.dumps(child(player_arm, w)))
        model["layer"] = "EnemyRagdoll"
        model["components"] = [c for c in model.get("components", []) if c["type"] == "BoxCollider"]
        enemy_arm["children"].append(model)
    hud = find(base, "FightHud/EnemyHud")
    if not any(c.get("name") == "Name" for c in hud["children"]):
        hud["children"].append({"name": "Name", "components": [
            {"type": "RectTransform", "anchorMin": [0, -0.36], "anchorMax": [1, 0]},
            {"type": "TextLabel", "text": "", "fontSize": 44, "alignment": "MiddleCenter", "color": "#FFFFFF"}]})
    tune_base(base)
    save(base_path, base)
    return base


def material(name, color):
    save(os.path.join(ROOT, "materials", "level", name + ".json"),
         {"type": "MaterialData", "name": name, "shader": "Standard", "color": color, "floats": {"_Shininess": 0.25}})


def pack(stars):
    """A box of `stars`: two protection items and two weapons, the first of each the best."""
    low = max(1, stars - 1)
    p = (PROTECTION[stars] + PROTECTION[low])[:2] if stars > 1 else PROTECTION[1]
    w = (WEAPONS[stars] + WEAPONS[low])[:2] if stars > 1 else WEAPONS[1]
    return [p[0], w[0], p[1], w[1]]


def pack_children(base, index, keys):
    spots = find(base, f"BoxStage/Pack{index}")["children"]
    out = []
    for spot, key in zip(spots, keys):
        model = load(os.path.join(ROOT, "templates", "items", key + ".json"))
        model["name"] = key
        model["transform"] = spot["transform"]
        out.append(model)
    return out


def variant(base, number, row):
    name = f"Level{number:02d}"
    changes = []

    def change(path, field, value, component=None):
        c = {"path": path}
        if component:
            c["component"] = component
        c.update({"field": field, "value": value})
        changes.append(c)

    change("", "levelName", name, "OriginScene")
    change("", "costList", row["prices"], "OriginScene")
    # A win pays more than the dearest box costs, so winning is always worth more than losing
    # (a loss gives the box's price back and pays nothing).
    assert row["reward"] > max(row["prices"])
    change("", "victoryGold", row["reward"], "OriginScene")
    boxes = [pack(min(5, row["stars"] + i)) for i in range(3)]
    change("", "itemStrList", [";".join(b) for b in boxes], "OriginScene")
    for i, keys in enumerate(boxes):
        change(f"BoxStage/Pack{i}", "children", pack_children(base, i, keys))
    enemy = "EnemyFighter/Character"
    for field in ("originLife", "curHP"):
        change(enemy, field, row["hp"], "RagdollPuppet")
    change(enemy, "curAtk", row["atk"], "RagdollPuppet")
    change(enemy, "baseAtk", row["fist"], "RagdollPuppet")
    change(enemy, "jumpSpace", row["jump"], "AutoRagdollJump")
    change("EnemyFighter", "mass", row["mass"], "RigidBody")
    weapon = f"EnemyRagdoll/RightLowerArm/{row['weapon']}"
    change("EnemyRagdoll/RightLowerArm", "weapons", [{"ref": weapon}, {"ref": weapon}], "RagdollPunch")
    change("FightHud/EnemyHud/Name", "text", row["name"], "TextLabel")
    if row["build"] != 1.0:
        for path, axes in (("EnemyRagdoll/Pelvis/Hips", (0, 2)), ("EnemyRagdoll/Chest/Torso", (0, 2)),
                           ("EnemyRagdoll/Head/Face", (0, 1, 2))):
            scale = list(find(base, path)["transform"]["scale"])
            for a in axes:
                scale[a] = round(scale[a] * row["build"], 3)
            change(path, "transform/scale", scale)
    change("Camera", "backgroundColor", row["sky"], "Camera")
    tag = f"{number:02d}"
    material("EnemySkin" + tag, row["skin"])
    material("Sand" + tag, row["sand"])
    material("Rim" + tag, row["rim"])
    for old, new in (("EnemySkin", "EnemySkin" + tag), ("Sand", "Sand" + tag), ("Rim", "Rim" + tag)):
        for path in material_paths(base, "materials/level/" + old):
            change(path, "materials", [{"asset": "materials/level/" + new}], "MeshRenderer")
    change("FightHud/EnemyHud/Life", "color", row["skin"], "Image")
    return {"base": "templates/levels/LevelBase", "name": name, "changes": changes}, name, row


def main():
    make_player_controller()
    base = make_base()
    table = []
    for number, row in enumerate(CURVE, start=1):
        data, name, row = variant(base, number, row)
        save(os.path.join(LEVELS, name + ".json"), data)
        table.append({"sceneKey": name, "prefeb": {"asset": "templates/levels/" + name}})
    rows = ",\n".join("    " + json.dumps(row) for row in table)
    with open(os.path.join(ROOT, "data", "LevelSceneData.json"), "w") as f:
        f.write('{\n  "type": "LevelSceneData",\n  "Table": [\n' + rows + "\n  ]\n}\n")
    print("levels written:", ", ".join(t["sceneKey"] for t in table))


if __name__ == "__main__":
    main()
