#!/usr/bin/env python3
"""Writes the three zombie templates (assets/prefabs/enemies/Zombie{Weak,Strong,Tank}.json)
and their animator controllers (assets/animators/ZombieWeak.json, Zombie.json for the brute,
ZombieTank.json).

Every kind shares one layout: the root (tag "Enemy", layer "Moveable") with the brain, the
six actions, the agent, the capsule, the sense, the voice and the kind; the animated "Model"
child with the pivots the zombie animator poses (Hips, Hips/Body, Hips/Body/Head,
Hips/Body/ArmL|ArmR with their elbows ForearmL|ForearmR, Hips/LegL|LegR with their knees
ShinL|ShinR) and the meshes in unnamed children of those pivots: the body parts of
assets/models (one mesh each, shared by every kind and sized by scale), so a horde draws in a
handful of instanced calls. The kinds differ in size, build, posture, colours, blood, speed
and blow, and each walks, runs, strikes, flinches and falls in its own way:
  - the walker: thin, hunched, head lolling, one arm reaching, a dragging limp;
  - the brute: broad and upright, both arms out, a purposeful stride;
  - the tank: huge and slow, arms hanging heavy, stomping with deep knees and a body roll.
The controllers share their states, parameters, lengths and transitions (the AI reads them);
only the clips differ. The walk and the idle pose as few pivots as they can (the elbows rest
bent in the template, the idle leaves the legs at rest): a horde spends most of its frames
in them, and every posed pivot costs each zombie each frame.

    python3 tools/make_zombies.py
"""

import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")

KINDS = {
    "ZombieWeak": dict(
        enemyType=0, enemyName="Walker", size=0.86, radiusBuild=0.8, animator="ZombieWeak",
        skin=[0.6, 0.66, 0.55], cloth=[0.44, 0.42, 0.36], pants=[0.26, 0.29, 0.34],
        eyes=[0.8, 1.0, 0.3], blood=40, attackDamage=6, thinkingTime=0.8,
        chaseSpeed=3.4, nearByChaseSpeed=6.5, patrolSpeed=2.2, animatorSpeed=0.85,
        coldTime=1.6, handleTime=0.7, sense={},
        # proportions in the model's own metres (the model is scaled by size)
        torso=[0.36, 0.95, 0.22], shoulder=0.2, hip=0.085, arm=0.085, leg=0.125,
        armLength=1.12, head=0.95, hunch=22, headTilt=[-10, 0, 12], sleeves=False,
        extra="torn"),
    "ZombieStrong": dict(
        enemyType=1, enemyName="Brute", size=1.0, radiusBuild=1.0, animator="Zombie",
        skin=[0.36, 0.46, 0.33], cloth=[0.34, 0.22, 0.13], pants=[0.19, 0.2, 0.25],
        eyes=[1.0, 0.2, 0.05], blood=100, attackDamage=10, thinkingTime=1.0,
        chaseSpeed=3.0, nearByChaseSpeed=6.0, patrolSpeed=2.0, animatorSpeed=0.8,
        coldTime=2.0, handleTime=1.0, sense={},
        torso=[0.62, 1.0, 0.36], shoulder=0.34, hip=0.125, arm=0.16, leg=0.18,
        armLength=1.0, head=1.0, hunch=6, headTilt=[4, 0, 0], sleeves=True,
        extra="shoulders"),
    "ZombieTank": dict(
        enemyType=2, enemyName="Tank", size=1.32, radiusBuild=1.35, animator="ZombieTank",
        skin=[0.2, 0.25, 0.18], cloth=[0.11, 0.11, 0.12], pants=[0.13, 0.12, 0.1],
        eyes=[1.0, 0.06, 0.02], blood=300, attackDamage=25, thinkingTime=1.2,
        chaseSpeed=2.2, nearByChaseSpeed=4.2, patrolSpeed=1.4, animatorSpeed=0.8,
        coldTime=2.6, handleTime=0.5,
        sense=dict(attackDetectRadius=2.3, attackDamageRadius=2.6, nearByDetectRadius=3.6),
        torso=[0.7, 1.0, 0.44], shoulder=0.4, hip=0.15, arm=0.21, leg=0.23,
        armLength=1.08, head=0.82, hunch=12, headTilt=[10, 0, 0], sleeves=False,
        extra="armour"),
}

# Lengths of the limb parts in the model's metres before a kind's armLength.
UPPER_ARM, FOREARM, THIGH, SHIN = 0.3, 0.36, 0.44, 0.46


def r3(v):
    return [round(x, 3) for x in v]


def part(oid, parent, model, position, scale, color, emissive=None, rotation=None):
    material = {"color": color + [1]}
    if emissive:
        material["emissive"] = emissive + [1]
    renderer = {"type": "MeshRenderer", "material": material}
    if model in ("Box", "Sphere"):
        renderer["mesh"] = model
    else:
        renderer["model"] = "models/" + model
    o = {"id": oid, "parent": parent, "position": r3(position), "scale": r3(scale),
         "components": [renderer]}
    if rotation:
        o["rotation"] = rotation
    return o


def pivot(oid, name, parent, position, rotation=None):
    o = {"id": oid, "name": name, "parent": parent, "position": r3(position)}
    if rotation:
        o["rotation"] = rotation
    return o


def template(name, k):
    s = k["size"]
    radius = round(0.35 * k["radiusBuild"] * s, 3)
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
    tw, th, td = k["torso"]
    arm, leg, hd = k["arm"], k["leg"], k["head"]
    upper, fore = UPPER_ARM * k["armLength"], FOREARM * k["armLength"]
    shoulderY = round(0.5 * th, 3)
    sleeve = cloth if k["sleeves"] else skin
    objects = [
        root,
        {"id": 2, "name": "Model", "parent": 1, "scale": [s, s, s],
         "components": [{"type": "Animator", "controller": "animators/" + k["animator"]}]},
        pivot(3, "Hips", 2, [0, THIGH + SHIN, 0]),
        pivot(4, "Body", 3, [0, 0.1, 0], [k["hunch"], 0, 0]),
        pivot(5, "Head", 4, [0, 0.58 * th, 0.02], k["headTilt"]),
        pivot(6, "ArmL", 4, [-k["shoulder"], shoulderY, 0]),
        # Elbows rest bent as the kind carries its arms, so the walk need not pose them.
        pivot(7, "ForearmL", 6, [0, -upper, 0], [GAITS[name]["elbowL"], 0, 0]),
        pivot(8, "ArmR", 4, [k["shoulder"], shoulderY, 0]),
        pivot(9, "ForearmR", 8, [0, -upper, 0], [GAITS[name]["elbowR"], 0, 0]),
        pivot(10, "LegL", 3, [-k["hip"], 0, 0]),
        pivot(11, "ShinL", 10, [0, -THIGH, 0]),
        pivot(12, "LegR", 3, [k["hip"], 0, 0]),
        pivot(13, "ShinR", 12, [0, -THIGH, 0]),
        part(20, 4, "Torso", [0, 0, 0], [tw, th, td], cloth),
        part(21, 5, "ZombieHead", [0, 0, 0], [hd, hd, hd], skin),
        part(22, 5, "Eyes", [0, 0.17 * hd, 0.125 * hd], [hd, hd, hd], [0, 0, 0], k["eyes"]),
        part(23, 6, "Limb", [0, 0, 0], [arm, upper, arm], sleeve),
        part(24, 8, "Limb", [0, 0, 0], [arm, upper, arm], sleeve),
        part(25, 7, "Forearm", [0, 0, 0], [0.82 * arm, fore, 0.82 * arm], skin),
        part(26, 9, "Forearm", [0, 0, 0], [0.82 * arm, fore, 0.82 * arm], skin),
        part(27, 10, "Limb", [0, 0, 0], [leg, THIGH, leg * 1.05], pants),
        part(28, 12, "Limb", [0, 0, 0], [leg, THIGH, leg * 1.05], pants),
        part(29, 11, "Shin", [0, 0, 0], [0.82 * leg, SHIN, 0.82 * leg], pants),
        part(30, 13, "Shin", [0, 0, 0], [0.82 * leg, SHIN, 0.82 * leg], pants),
    ]
    if k["extra"] == "torn":  # bare, bony chest through the torn shirt, a flap hanging loose
        objects.append(part(31, 4, "Box", [0.04, 0.3 * th, 0.5 * td], [0.2, 0.26, 0.03], skin))
    elif k["extra"] == "shoulders":  # a heavy neck and shoulder hump under the jacket
        objects.append(part(31, 4, "Box", [0, 0.5 * th, -0.06], [0.5, 0.17, 0.3], cloth,
                            rotation=[-10, 0, 0]))
    else:  # a slab of scrap plate strapped over the chest
        objects.append(part(31, 4, "Box", [0, 0.3, 0.23], [0.56, 0.42, 0.08],
                            [0.3, 0.28, 0.25], rotation=[-8, 0, 0]))
    return {"name": name, "objects": objects}


# Gaits: the clips per kind, from a few numbers. Angles in degrees on top of the rest pose
# (a negative X swings a hanging limb or a forearm forward; a positive one bends a knee back
# or a torso forward). elbowL|R is the elbows' rest bend, in the templates.
GAITS = {
    "ZombieWeak": dict(
        stride=16, strideR=26, knee=22, kneeR=38, bob=0.025, roll=7, twist=4, lean=6,
        reachL=-78, reachR=-18, armSwing=10, elbowL=-10, elbowR=-30, headRoll=10,
        runStride=34, runKnee=55, runBob=0.05, runLean=16, runReach=-100, runSwing=24,
        smash=1.0, flinch=1.3, walkLength=1.25, idleSway=5),
    "ZombieStrong": dict(
        stride=24, strideR=24, knee=30, kneeR=30, bob=0.035, roll=3, twist=8, lean=4,
        reachL=-80, reachR=-72, armSwing=8, elbowL=-14, elbowR=-14, headRoll=6,
        runStride=42, runKnee=70, runBob=0.08, runLean=22, runReach=-95, runSwing=18,
        smash=1.0, flinch=1.0, walkLength=1.1, idleSway=3),
    "ZombieTank": dict(
        stride=20, strideR=20, knee=42, kneeR=42, bob=0.07, roll=8, twist=5, lean=6,
        reachL=-12, reachR=-16, armSwing=16, elbowL=-28, elbowR=-24, headRoll=4,
        runStride=30, runKnee=62, runBob=0.11, runLean=14, runReach=-40, runSwing=30,
        smash=1.2, flinch=0.55, walkLength=1.5, idleSway=2),
}

P = dict(hips="Hips", body="Hips/Body", head="Hips/Body/Head", armL="Hips/Body/ArmL",
         armR="Hips/Body/ArmR", foreL="Hips/Body/ArmL/ForearmL",
         foreR="Hips/Body/ArmR/ForearmR", legL="Hips/LegL", legR="Hips/LegR",
         shinL="Hips/LegL/ShinL", shinR="Hips/LegR/ShinR")


def keys(*pairs):
    """[(t, (x, y, z)), ...] -> [[t, x, y, z], ...] with rounded values."""
    return [[round(t, 3)] + [round(c, 3) for c in v] for t, v in pairs]


def ch(path, rotation=None, position=None):
    c = {"path": P[path]}
    if position:
        c["position"] = keys(*position)
    if rotation:
        c["rotation"] = keys(*rotation)
    return c


def cycle(a, b):
    """A loop from a to b and back: keys at 0, 0.5 and 1."""
    return [(0, a), (0.5, b), (1, a)]


def stride(g, run):
    """A walking or running cycle: the left foot is planted at 0 and swings forward from 0.5,
    its knee bending most in the middle of the swing; the right leg half a cycle later. The
    hips dip at each footfall and roll over the standing leg."""
    sl = g["runStride"] if run else g["stride"]
    sr = g["runStride"] if run else g["strideR"]
    kl = g["runKnee"] if run else g["knee"]
    kr = g["runKnee"] if run else g["kneeR"]
    bob = g["runBob"] if run else g["bob"]
    roll, twist = g["roll"], g["twist"]
    lean = g["runLean"] if run else g["lean"]
    reach = g["runReach"] if run else None
    swing = g["runSwing"] if run else g["armSwing"]
    armL = reach if run else g["reachL"]
    armR = (reach + 10 if run else g["reachR"])
    return [
        ch("hips", position=[(0, (0, -bob, 0)), (0.25, (0, bob * 0.4, 0)), (0.5, (0, -bob, 0)),
                             (0.75, (0, bob * 0.4, 0)), (1, (0, -bob, 0))],
           rotation=[(0, (0, twist, -roll)), (0.5, (0, -twist, roll)), (1, (0, twist, -roll))]),
        ch("body", rotation=cycle((lean, -twist * 1.5, roll * 0.5), (lean, twist * 1.5, -roll * 0.5))),
        ch("head", rotation=cycle((0, 0, g["headRoll"]), (6, 0, -g["headRoll"]))),
        ch("legL", rotation=cycle((sl * 0.8, 0, 0), (-sl, 0, 0))),
        ch("legR", rotation=cycle((-sr, 0, 0), (sr * 0.8, 0, 0))),
        ch("shinL", rotation=[(0, (4, 0, 0)), (0.5, (10, 0, 0)), (0.75, (kl, 0, 0)), (1, (4, 0, 0))]),
        ch("shinR", rotation=[(0, (10, 0, 0)), (0.25, (kr, 0, 0)), (0.5, (4, 0, 0)), (1, (10, 0, 0))]),
        ch("armL", rotation=cycle((armL - swing, 0, -6), (armL + swing, 0, -10))),
        ch("armR", rotation=cycle((armR + swing, 0, 8), (armR - swing, 0, 6))),
    ]


def clips(g):
    sm, fl = g["smash"], g["flinch"]
    sway = g["idleSway"]
    idle = [
        ch("hips", position=cycle((0, 0, 0), (0, -0.015, 0))),
        ch("body", rotation=cycle((g["lean"], 0, -sway * 0.6), (g["lean"] + 3, 0, sway * 0.6))),
        ch("head", rotation=cycle((6, -8, g["headRoll"]), (10, 8, -g["headRoll"] * 0.5))),
        ch("armL", rotation=cycle((g["reachL"] * 0.4, 0, -6), (g["reachL"] * 0.5, 0, -9))),
        ch("armR", rotation=cycle((g["reachR"] * 0.5, 0, 8), (g["reachR"] * 0.4, 0, 5))),
    ]
    # Both arms raised overhead, then brought down together; the knees dip into the blow.
    attack_o = [
        ch("hips", position=[(0, (0, 0, 0)), (0.45, (0, 0.02, -0.04)), (0.7, (0, -0.1 * sm, 0.08)),
                             (1, (0, 0, 0))]),
        ch("body", rotation=[(0, (10, 0, 0)), (0.45, (-14, 0, 0)), (0.7, (36 * sm, 0, 0)), (1, (10, 0, 0))]),
        ch("head", rotation=[(0, (0, 0, 0)), (0.45, (-20, 0, 0)), (0.7, (10, 0, 0)), (1, (0, 0, 0))]),
        ch("armL", rotation=[(0, (-80, 0, 0)), (0.45, (-170, 0, -12)), (0.7, (-45, 0, 0)), (1, (-80, 0, 0))]),
        ch("armR", rotation=[(0, (-80, 0, 0)), (0.45, (-170, 0, 12)), (0.7, (-45, 0, 0)), (1, (-80, 0, 0))]),
        ch("foreL", rotation=[(0, (-20, 0, 0)), (0.45, (-60, 0, 0)), (0.7, (-5, 0, 0)), (1, (-20, 0, 0))]),
        ch("foreR", rotation=[(0, (-20, 0, 0)), (0.45, (-60, 0, 0)), (0.7, (-5, 0, 0)), (1, (-20, 0, 0))]),
        ch("legL", rotation=[(0, (0, 0, 0)), (0.7, (-30 * sm, 0, 0)), (1, (0, 0, 0))]),
        ch("legR", rotation=[(0, (0, 0, 0)), (0.7, (12, 0, 0)), (1, (0, 0, 0))]),
        ch("shinL", rotation=[(0, (5, 0, 0)), (0.7, (40 * sm, 0, 0)), (1, (5, 0, 0))]),
        ch("shinR", rotation=[(0, (5, 0, 0)), (0.7, (25 * sm, 0, 0)), (1, (5, 0, 0))]),
    ]
    # A wide swipe of the right arm across the body, the torso winding up and through.
    attack_x = [
        ch("hips", rotation=[(0, (0, 0, 0)), (0.4, (0, 20, 0)), (0.8, (0, -25, 0)), (1, (0, 0, 0))]),
        ch("body", rotation=[(0, (12, 0, 0)), (0.4, (8, 35, 0)), (0.8, (22 * sm, -40, 0)), (1, (12, 0, 0))]),
        ch("head", rotation=[(0, (5, 0, 0)), (0.4, (0, -20, 0)), (0.8, (10, 15, 0)), (1, (5, 0, 0))]),
        ch("armR", rotation=[(0, (-80, 0, 10)), (0.4, (-100, 75, 30)), (0.8, (-85, -70, 0)), (1, (-80, 0, 10))]),
        ch("foreR", rotation=[(0, (-15, 0, 0)), (0.4, (-70, 0, 0)), (0.8, (-5, 0, 0)), (1, (-15, 0, 0))]),
        ch("armL", rotation=[(0, (-60, 0, 0)), (0.4, (-30, 0, -25)), (0.8, (-70, 0, -5)), (1, (-60, 0, 0))]),
        ch("foreL", rotation=[(0, (-20, 0, 0)), (0.4, (-40, 0, 0)), (1, (-20, 0, 0))]),
        ch("legL", rotation=[(0, (0, 0, 0)), (0.8, (-22, 0, 0)), (1, (0, 0, 0))]),
        ch("shinL", rotation=[(0, (5, 0, 0)), (0.8, (30, 0, 0)), (1, (5, 0, 0))]),
        ch("legR", rotation=[(0, (0, 0, 0)), (0.8, (14, 0, 0)), (1, (0, 0, 0))]),
        ch("shinR", rotation=[(0, (5, 0, 0)), (1, (5, 0, 0))]),
    ]
    # Knocked back: the hips give, the torso and head snap back, the arms fly out.
    damage = [
        ch("hips", position=[(0, (0, 0, 0)), (0.25, (0, -0.06 * fl, -0.14 * fl)), (1, (0, 0, 0))]),
        ch("body", rotation=[(0, (10, 0, 0)), (0.25, (-26 * fl, 8 * fl, 6)), (1, (10, 0, 0))]),
        ch("head", rotation=[(0, (10, 0, 0)), (0.25, (-35 * fl, 0, -12)), (1, (10, 0, 0))]),
        ch("armL", rotation=[(0, (-40, 0, 0)), (0.25, (-15, 0, -40 * fl)), (1, (-40, 0, 0))]),
        ch("armR", rotation=[(0, (-40, 0, 0)), (0.25, (-15, 0, 40 * fl)), (1, (-40, 0, 0))]),
        ch("foreL", rotation=[(0, (-15, 0, 0)), (0.25, (-45, 0, 0)), (1, (-15, 0, 0))]),
        ch("foreR", rotation=[(0, (-15, 0, 0)), (0.25, (-45, 0, 0)), (1, (-15, 0, 0))]),
        ch("legL", rotation=[(0, (0, 0, 0)), (0.25, (-18 * fl, 0, 0)), (1, (0, 0, 0))]),
        ch("shinL", rotation=[(0, (5, 0, 0)), (0.25, (30 * fl, 0, 0)), (1, (5, 0, 0))]),
        ch("legR", rotation=[(0, (0, 0, 0)), (0.25, (10, 0, 0)), (1, (0, 0, 0))]),
        ch("shinR", rotation=[(0, (5, 0, 0)), (0.25, (20 * fl, 0, 0)), (1, (5, 0, 0))]),
    ]
    # Face down: the knees buckle first, then the body pitches onto the ground.
    death_forward = [
        ch("hips", position=[(0, (0, 0, 0)), (0.35, (0, -0.3, 0.12)), (0.75, (0, -0.7, 0.4)), (1, (0, -0.72, 0.42))],
           rotation=[(0, (0, 0, 0)), (0.35, (15, 0, 0)), (0.75, (86, 0, 0)), (1, (90, 0, 0))]),
        ch("body", rotation=[(0, (10, 0, 0)), (0.35, (35, 0, 0)), (1, (0, 0, 4))]),
        ch("head", rotation=[(0, (10, 0, 0)), (1, (-30, 40, 10))]),
        ch("armL", rotation=[(0, (-70, 0, 0)), (0.75, (-165, 0, -20)), (1, (-175, 0, -30))]),
        ch("armR", rotation=[(0, (-70, 0, 0)), (0.75, (-150, 0, 30)), (1, (-160, 0, 40))]),
        ch("foreL", rotation=[(0, (-10, 0, 0)), (1, (-40, 0, 0))]),
        ch("foreR", rotation=[(0, (-10, 0, 0)), (1, (-5, 0, 0))]),
        ch("legL", rotation=[(0, (0, 0, 0)), (0.35, (-50, 0, 0)), (1, (8, 0, -6))]),
        ch("legR", rotation=[(0, (0, 0, 0)), (0.35, (-35, 0, 0)), (1, (4, 0, 8))]),
        ch("shinL", rotation=[(0, (5, 0, 0)), (0.35, (85, 0, 0)), (1, (20, 0, 0))]),
        ch("shinR", rotation=[(0, (5, 0, 0)), (0.35, (70, 0, 0)), (1, (35, 0, 0))]),
    ]
    # Thrown back: the legs kick up as the body falls flat on its back, arms flung wide.
    death_backward = [
        ch("hips", position=[(0, (0, 0, 0)), (0.4, (0, -0.3, -0.12)), (0.75, (0, -0.7, -0.35)), (1, (0, -0.72, -0.36))],
           rotation=[(0, (0, 0, 0)), (0.4, (-22, 0, 0)), (0.75, (-88, 0, 0)), (1, (-90, 0, 0))]),
        ch("body", rotation=[(0, (10, 0, 0)), (0.4, (-20, 0, 0)), (1, (-4, 0, 0))]),
        ch("head", rotation=[(0, (10, 0, 0)), (0.6, (-30, 0, 0)), (1, (20, -35, 0))]),
        ch("armL", rotation=[(0, (-70, 0, 0)), (0.75, (-120, 0, -60)), (1, (-130, 0, -80))]),
        ch("armR", rotation=[(0, (-70, 0, 0)), (0.75, (-120, 0, 60)), (1, (-140, 0, 70))]),
        ch("foreL", rotation=[(0, (-10, 0, 0)), (1, (-50, 0, 0))]),
        ch("foreR", rotation=[(0, (-10, 0, 0)), (1, (-30, 0, 0))]),
        ch("legL", rotation=[(0, (0, 0, 0)), (0.6, (-45, 0, 0)), (1, (-10, 0, -10))]),
        ch("legR", rotation=[(0, (0, 0, 0)), (0.6, (-20, 0, 0)), (1, (-4, 0, 8))]),
        ch("shinL", rotation=[(0, (5, 0, 0)), (0.6, (50, 0, 0)), (1, (40, 0, 0))]),
        ch("shinR", rotation=[(0, (5, 0, 0)), (0.6, (20, 0, 0)), (1, (6, 0, 0))]),
    ]
    # Spun round by the shot and down on the side, one knee drawn up.
    death_sideways = [
        ch("hips", position=[(0, (0, 0, 0)), (0.4, (-0.1, -0.3, 0)), (0.75, (-0.4, -0.68, 0)), (1, (-0.42, -0.72, 0))],
           rotation=[(0, (0, 0, 0)), (0.4, (0, 40, 25)), (0.75, (0, 70, 86)), (1, (0, 75, 90))]),
        ch("body", rotation=[(0, (10, 0, 0)), (0.4, (20, -20, 0)), (1, (10, 0, 0))]),
        ch("head", rotation=[(0, (10, 0, 0)), (1, (10, 0, -25))]),
        ch("armL", rotation=[(0, (-70, 0, 0)), (1, (-20, 0, -95))]),
        ch("armR", rotation=[(0, (-70, 0, 0)), (1, (-150, 0, 20))]),
        ch("foreL", rotation=[(0, (-10, 0, 0)), (1, (-20, 0, 0))]),
        ch("foreR", rotation=[(0, (-10, 0, 0)), (1, (-70, 0, 0))]),
        ch("legL", rotation=[(0, (0, 0, 0)), (1, (-55, 0, 0))]),
        ch("legR", rotation=[(0, (0, 0, 0)), (1, (15, 0, 10))]),
        ch("shinL", rotation=[(0, (5, 0, 0)), (1, (80, 0, 0))]),
        ch("shinR", rotation=[(0, (5, 0, 0)), (1, (15, 0, 0))]),
    ]
    return {"idle": idle, "patrol": stride(g, False), "chase": stride(g, True),
            "attackO": attack_o, "attackX": attack_x, "damage": damage,
            "deathForward": death_forward, "deathBackward": death_backward,
            "deathSideways": death_sideways}


def controller(name, g):
    def damage_to():
        return {"to": "Damage0", "duration": 0.05, "conditions": [{"parameter": "Damage0", "mode": "If"}]}

    def attack_state(state, clip):
        return {"name": state, "length": 1.2, "loop": False, "clip": clip,
                "transitions": [damage_to(), {"to": "Locomotion", "exitTime": 1, "duration": 0.2}]}

    deaths = [("Death0", "deathForward"), ("Death1", "deathBackward"), ("Death2", "deathSideways")]
    return {
        "name": name,
        "parameters": [{"name": "ForwardSpeed", "type": "float", "default": 0}] +
                      [{"name": p, "type": "trigger"} for p in
                       ("AttackO", "AttackX", "Damage0", "Death0", "Death1", "Death2")],
        "clips": {clip: {"channels": channels} for clip, channels in clips(g).items()},
        "layers": [{
            "name": "Base Layer", "weight": 1, "defaultState": "Locomotion",
            "states": [
                {"name": "Locomotion", "length": g["walkLength"], "loop": True,
                 "blend": {"parameter": "ForwardSpeed", "motions": [
                     {"threshold": 0, "clip": "idle"}, {"threshold": 0.8, "clip": "patrol"},
                     {"threshold": 1, "clip": "chase"}]},
                 "transitions": [
                     {"to": a, "duration": 0.15, "conditions": [{"parameter": a, "mode": "If"}]}
                     for a in ("AttackO", "AttackX")] + [damage_to()]},
                attack_state("AttackO", "attackO"),
                attack_state("AttackX", "attackX"),
                {"name": "Damage0", "length": 0.6, "loop": False, "clip": "damage",
                 "transitions": [{"to": "Locomotion", "exitTime": 1, "duration": 0.15}]},
            ] + [{"name": d, "length": 1.2, "loop": False, "clip": c} for d, c in deaths],
            "anyState": [{"to": d, "duration": 0.1, "conditions": [{"parameter": d, "mode": "If"}]}
                         for d, _ in deaths],
        }],
    }


def write_template(path, data):
    lines = ['{', f'  "name": "{data["name"]}",', '  "objects": [']
    lines.append(",\n".join("    " + json.dumps(o) for o in data["objects"]))
    lines += ['  ]', '}']
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


def write_controller(path, data):
    # One clip channel per line keeps the file readable and its diffs small.
    out = ['{', f'  "name": {json.dumps(data["name"])},', '  "parameters": [']
    out.append(",\n".join("    " + json.dumps(p) for p in data["parameters"]))
    out += ['  ],', '  "clips": {']
    clip_lines = []
    for clip, body in data["clips"].items():
        channels = ",\n".join("      " + json.dumps(c) for c in body["channels"])
        clip_lines.append(f'    {json.dumps(clip)}: {{"channels": [\n{channels}\n    ]}}')
    out.append(",\n".join(clip_lines))
    out += ['  },', '  "layers": ' + json.dumps(data["layers"], indent=2).replace("\n", "\n  ")]
    out.append('}')
    with open(path, "w") as f:
        f.write("\n".join(out) + "\n")


def main():
    enemies = os.path.join(ROOT, "prefabs", "enemies")
    animators = os.path.join(ROOT, "animators")
    os.makedirs(enemies, exist_ok=True)
    for name, kind in KINDS.items():
        write_template(os.path.join(enemies, name + ".json"), template(name, kind))
        controller_name = kind["animator"]
        write_controller(os.path.join(animators, controller_name + ".json"),
                         controller(controller_name, GAITS[name]))


if __name__ == "__main__":
    main()
