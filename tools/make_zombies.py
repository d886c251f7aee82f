#!/usr/bin/env python3
"""Writes the three zombie templates (assets/prefabs/enemies/Zombie{Weak,Strong,Tank}.json).

Every kind shares one layout: the root (tag "Enemy", layer "Moveable") with the brain, the
six actions, the agent, the capsule, the sense, the voice and the kind; the animated "Model"
child with the pivots the zombie animator poses (Hips, Hips/Body, Hips/Body/Head,
Hips/Body/ArmL|ArmR, Hips/LegL|LegR) and at most ten meshes in unnamed children. The kinds
differ in size, build, colours, blood, speed and blow.

    python3 tools/make_zombies.py
"""

import json
import os

KINDS = {
    "ZombieWeak": dict(
        enemyType=0, enemyName="Walker", size=0.86, build=0.8,
        skin=[0.62, 0.66, 0.57], cloth=[0.42, 0.44, 0.46], pants=[0.28, 0.3, 0.34],
        eyes=[0.75, 1.0, 0.35], blood=40, attackDamage=6, thinkingTime=0.8,
        chaseSpeed=3.4, nearByChaseSpeed=6.5, patrolSpeed=2.2, animatorSpeed=0.85,
        coldTime=1.6, handleTime=0.7, sense={}, extra="ribs"),
    "ZombieStrong": dict(
        enemyType=1, enemyName="Brute", size=1.0, build=1.0,
        skin=[0.36, 0.46, 0.33], cloth=[0.3, 0.22, 0.15], pants=[0.2, 0.2, 0.24],
        eyes=[1.0, 0.18, 0.05], blood=100, attackDamage=10, thinkingTime=1.0,
        chaseSpeed=3.0, nearByChaseSpeed=6.0, patrolSpeed=2.0, animatorSpeed=0.8,
        coldTime=2.0, handleTime=1.0, sense={}, extra="hump"),
    "ZombieTank": dict(
        enemyType=2, enemyName="Tank", size=1.32, build=1.35,
        skin=[0.17, 0.21, 0.16], cloth=[0.1, 0.1, 0.11], pants=[0.12, 0.11, 0.1],
        eyes=[1.0, 0.05, 0.02], blood=300, attackDamage=25, thinkingTime=1.2,
        chaseSpeed=2.2, nearByChaseSpeed=4.2, patrolSpeed=1.4, animatorSpeed=0.8,
        coldTime=2.6, handleTime=0.5,
        sense=dict(attackDetectRadius=2.3, attackDamageRadius=2.6, nearByDetectRadius=3.6),
        extra="armour"),
}


def mesh(oid, parent, shape, position, scale, color, emissive=None, rotation=None):
    material = {"color": color + [1]}
    if emissive:
        material["emissive"] = emissive + [1]
    o = {"id": oid, "parent": parent, "position": position, "scale": scale,
         "components": [{"type": "MeshRenderer", "mesh": shape, "material": material}]}
    if rotation:
        o["rotation"] = rotation
    return o


def template(name, k):
    s, b = k["size"], k["build"]
    radius = round(0.35 * b * s, 3)
    height = round(1.8 * s, 3)
    voice = lambda kind: [f"sounds/zombie_{kind}_{i}" for i in range(3)]
    root = {
        "id": 1, "name": name, "tag": "Enemy", "layer": "Moveable",
        "components": [
            {"type": "CharacterController", "radius": radius, "height": height,
             "center": [0, round(height / 2, 3), 0], "stepOffset": 0.3, "slopeLimit": 45},
            {"type": "NavMeshAgent", "speed": k["chaseSpeed"], "angularSpeed": 360,
             "acceleration": 10, "radius": radius, "height": height, "obstacleAvoidance": 1},
            dict({"type": "EnemySense", "heightOffset": round(1.6 * s, 3)}, **k["sense"]),
            {"type": "AudioSource", "playOnAwake": False, "spatial": True, "minDistance": 2,
             "maxDistance": 40, "volume": 0.8},
            {"type": "ActorMouth", "audioSource": 1, "damageSpeeks": voice("damage"),
             "randomSpeeks": voice("random"), "deathSpeeks": voice("death")},
            {"type": "EnemyInfo", "enemyType": k["enemyType"], "enemyName": k["enemyName"]},
            {"type": "AiController", "animator": 2, "characterController": 1, "enemySense": 1,
             "actorMouth": 1, "blood": k["blood"], "attackDamage": k["attackDamage"],
             "deathDelayRemvoveTime": 30, "thinkingTime": k["thinkingTime"]},
            {"type": "AiActionIdle"},
            {"type": "AiActionPatrol", "animatorSpeed": k["animatorSpeed"],
             "moveSpeed": k["patrolSpeed"], "obstacleCheckDistance": 3,
             "obstacleLayers": {"layers": ["Obstacle", "Wall"]}},
            {"type": "AiActionChase", "chaseSpeed": k["chaseSpeed"],
             "nearByChaseSpeed": k["nearByChaseSpeed"]},
            {"type": "AiActionAttack", "coldTime": k["coldTime"]},
            {"type": "AiActionDamage", "handleTime": k["handleTime"]},
            {"type": "AiActionDeath"},
            # Hit feedback; each switches itself on when needed.
            {"type": "HitFlash", "enabled": False},
            {"type": "BodyFade", "enabled": False},
        ]}
    skin, cloth, pants = k["skin"], k["cloth"], k["pants"]
    r3 = lambda v: [round(x, 3) for x in v]
    objects = [
        root,
        {"id": 2, "name": "Model", "parent": 1, "scale": [s, s, s],
         "components": [{"type": "Animator", "controller": "animators/Zombie"}]},
        {"id": 3, "name": "Hips", "parent": 2, "position": [0, 0.9, 0]},
        {"id": 4, "name": "Body", "parent": 3, "position": [0, 0.1, 0]},
        {"id": 5, "name": "Head", "parent": 4, "position": [0, 0.62, 0.04]},
        {"id": 6, "name": "ArmL", "parent": 4, "position": [round(-0.29 * b, 3), 0.55, 0]},
        {"id": 7, "name": "ArmR", "parent": 4, "position": [round(0.29 * b, 3), 0.55, 0]},
        {"id": 8, "name": "LegL", "parent": 3, "position": [round(-0.11 * b, 3), 0, 0]},
        {"id": 9, "name": "LegR", "parent": 3, "position": [round(0.11 * b, 3), 0, 0]},
        mesh(20, 3, "Box", [0, 0.02, 0], r3([0.38 * b, 0.2, 0.24 * b]), pants),
        mesh(21, 4, "Box", [0, 0.3, 0], r3([0.46 * b, 0.6, 0.28 * b]), cloth),
        mesh(22, 5, "Sphere", [0, 0.13, 0], r3([0.26, 0.28, 0.27]), skin),
        mesh(23, 5, "Box", [0, 0.16, 0.125], [0.16, 0.035, 0.03], [0, 0, 0], k["eyes"]),
        mesh(24, 6, "Box", [0, -0.29, 0], r3([0.12 * b, 0.62, 0.12 * b]), skin),
        mesh(25, 7, "Box", [0, -0.29, 0], r3([0.12 * b, 0.62, 0.12 * b]), skin),
        mesh(26, 8, "Box", [0, -0.44, 0], r3([0.16 * b, 0.88, 0.18 * b]), pants),
        mesh(27, 9, "Box", [0, -0.44, 0], r3([0.16 * b, 0.88, 0.18 * b]), pants),
    ]
    if k["extra"] == "ribs":  # bare, bony chest showing through the torn shirt
        objects.append(mesh(28, 4, "Box", [0, 0.34, 0.12], [0.3, 0.3, 0.06], skin))
    elif k["extra"] == "hump":  # hunched shoulders
        objects.append(mesh(28, 4, "Sphere", [0, 0.52, -0.06], [0.5, 0.24, 0.3], cloth))
    else:  # a slab of scrap plate over the chest and a heavy jaw
        objects.append(mesh(28, 4, "Box", [0, 0.34, 0.2], [0.6, 0.5, 0.1], [0.24, 0.22, 0.2]))
        objects.append(mesh(29, 5, "Box", [0, 0.02, 0.08], [0.24, 0.1, 0.16], skin))
    return {"name": name, "objects": objects}


def main():
    out = os.path.join(os.path.dirname(__file__), "..", "assets", "prefabs", "enemies")
    os.makedirs(out, exist_ok=True)
    for name, kind in KINDS.items():
        data = template(name, kind)
        lines = ['{', f'  "name": "{data["name"]}",', '  "objects": [']
        lines.append(",\n".join("    " + json.dumps(o) for o in data["objects"]))
        lines += ['  ]', '}']
        with open(os.path.join(out, name + ".json"), "w") as f:
            f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
