#!/usr/bin/env python3
"""Writes the soldier's body and gun models into assets/prefabs/player/Soldier.json.

The template's other objects (the root with its components, the guns' own objects with their
muzzles, flashes, lasers and grips, the hand targets, the flashlight and the run sound) are
the designers' and stay exactly as they are in the file, so aiming, shooting and moving do
not change; this script owns only the pivots the player animator poses and the meshes under
them and under the guns.

Pivots (relative to the animated "Model"): Hips, Hips/Body, Hips/Body/Head,
Hips/Body/ArmL|ArmR with HandL|HandR at the end of the arm (the hand rig points each arm at
its gun grip and turns the hand, so the arm stays straight), Hips/LegL|LegR with their knees
ShinL|ShinR. The body parts are the shared meshes of assets/models (Torso, Limb, Shin) and
the built-in box and sphere.

    python3 tools/make_soldier.py
"""

import json
import os

PATH = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "prefabs",
                    "player", "Soldier.json")

# Ids this script writes: the posed pivots keep the ids the hand rig refers to (7-10).
PIVOTS = {3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}
MESH_IDS = range(100, 400)
# Old generated meshes, removed when the file is written again.
LEGACY = {4, 51, 52, 62, 63, 71, 81, 91, 101, 111, 121, 33, 34, 43}

SKIN = [0.84, 0.66, 0.53]
SHIRT = [0.27, 0.32, 0.21]
PANTS = [0.2, 0.23, 0.17]
VEST = [0.13, 0.15, 0.11]
GEAR = [0.36, 0.31, 0.22]
HELMET = [0.24, 0.29, 0.19]
BOOTS = [0.09, 0.08, 0.07]
GLOVES = [0.1, 0.1, 0.09]
METAL = [0.07, 0.07, 0.08]
STEEL = [0.32, 0.33, 0.35]
FURNITURE = [0.34, 0.28, 0.18]

THIGH, SHIN = 0.47, 0.48
UPPER_ARM, FOREARM, HAND = 0.3, 0.26, 0.58


def r3(v):
    return [round(x, 3) for x in v]


class Parts:
    def __init__(self, first):
        self.next = first
        self.objects = []

    def add(self, parent, shape, position, scale, color, name=None, rotation=None,
            emissive=None):
        material = {"color": color + [1]}
        if emissive:
            material["emissive"] = emissive + [1]
        renderer = {"type": "MeshRenderer", "material": material}
        if shape in ("Box", "Sphere", "Cylinder"):
            renderer["mesh"] = shape
        else:
            renderer["model"] = "models/" + shape
        o = {"id": self.next, "parent": parent}
        if name:
            o["name"] = name
        o.update({"position": r3(position), "scale": r3(scale), "components": [renderer]})
        if rotation:
            o["rotation"] = rotation
        self.objects.append(o)
        self.next += 1


def pivot(oid, name, parent, position):
    return {"id": oid, "name": name, "parent": parent, "position": r3(position)}


def body():
    pivots = [
        pivot(3, "Hips", 2, [0, THIGH + SHIN, 0]),
        pivot(5, "Body", 3, [0, 0.1, 0]),
        pivot(6, "Head", 5, [0, 0.6, 0]),
        pivot(7, "ArmL", 5, [-0.3, 0.52, 0]),
        pivot(8, "HandL", 7, [0, -HAND, 0]),
        pivot(9, "ArmR", 5, [0.3, 0.52, 0]),
        pivot(10, "HandR", 9, [0, -HAND, 0]),
        pivot(11, "LegL", 3, [-0.115, 0, 0]),
        pivot(13, "ShinL", 11, [0, -THIGH, 0]),
        pivot(12, "LegR", 3, [0.115, 0, 0]),
        pivot(14, "ShinR", 12, [0, -THIGH, 0]),
    ]
    p = Parts(100)
    p.add(3, "Box", [0, 0.0, 0], [0.4, 0.14, 0.25], PANTS, "Pelvis")
    p.add(3, "Box", [0, 0.07, 0], [0.42, 0.05, 0.27], GEAR, "Belt")
    for leg, shin in ((11, 13), (12, 14)):
        p.add(leg, "Limb", [0, 0, 0], [0.18, THIGH, 0.2], PANTS, "Thigh")
        p.add(leg, "Box", [0, -0.24, 0.06], [0.12, 0.14, 0.1], GEAR, "Pocket")
        p.add(shin, "Shin", [0, 0, 0], [0.15, SHIN, 0.16], PANTS, "Shin")
        p.add(shin, "Box", [0, -0.41, 0.05], [0.15, 0.14, 0.28], BOOTS, "Boot")
    p.add(5, "Torso", [0, 0, 0], [0.5, 1.0, 0.3], SHIRT, "Chest")
    p.add(5, "Box", [0, 0.3, 0.01], [0.47, 0.42, 0.35], VEST, "Vest")
    p.add(5, "Box", [0, 0.2, 0.18], [0.38, 0.12, 0.06], GEAR, "Pouches")
    p.add(5, "Box", [0, 0.34, -0.24], [0.36, 0.42, 0.17], GEAR, "Backpack")
    p.add(5, "Box", [0, 0.6, -0.24], [0.4, 0.1, 0.12], PANTS, "Bedroll")
    p.add(6, "Sphere", [0, 0.13, 0.01], [0.23, 0.26, 0.25], SKIN, "Face")
    p.add(6, "Sphere", [0, 0.21, 0], [0.31, 0.2, 0.32], HELMET, "Helmet")
    p.add(6, "Box", [0, 0.16, -0.02], [0.3, 0.05, 0.27], HELMET, "HelmetRim")
    p.add(6, "Box", [0, 0.2, 0.14], [0.19, 0.04, 0.04], METAL, "Goggles")
    for arm, hand in ((7, 8), (9, 10)):
        p.add(arm, "Limb", [0, 0, 0], [0.13, UPPER_ARM, 0.13], SHIRT, "UpperArm")
        p.add(arm, "Limb", [0, -UPPER_ARM, 0], [0.11, FOREARM, 0.11], SHIRT, "Forearm")
        p.add(hand, "Box", [0, -0.03, 0.01], [0.085, 0.11, 0.06], GLOVES, "Glove")
    return pivots, p.objects


def guns():
    # Rifle (object 30): muzzle at +0.62 on Z; the grips stay where the rig holds them.
    p = Parts(300)
    p.add(30, "Box", [0, 0, 0.12], [0.06, 0.085, 0.36], METAL, "Receiver")
    p.add(30, "Box", [0, 0.005, 0.38], [0.055, 0.07, 0.18], FURNITURE, "Handguard")
    p.add(30, "Box", [0, 0.02, 0.54], [0.028, 0.028, 0.16], METAL, "Barrel")
    p.add(30, "Box", [0, 0.02, 0.61], [0.04, 0.04, 0.04], STEEL, "MuzzleBrake")
    p.add(30, "Box", [0, -0.015, -0.17], [0.05, 0.1, 0.24], FURNITURE, "Stock")
    p.add(30, "Box", [0, -0.11, 0.16], [0.045, 0.15, 0.07], METAL, "Magazine", [12, 0, 0])
    p.add(30, "Box", [0, -0.08, -0.02], [0.04, 0.09, 0.045], METAL, "Grip", [-15, 0, 0])
    p.add(30, "Box", [0, 0.075, 0.1], [0.04, 0.045, 0.15], STEEL, "Scope")
    # Pistol (object 40): muzzle at +0.17 on Z.
    p.next = 350
    # A touch larger than life, so it reads in the hand from the game's camera.
    p.add(40, "Box", [0, 0.04, 0.065], [0.055, 0.055, 0.21], STEEL, "Slide")
    p.add(40, "Box", [0, 0.0, 0.055], [0.05, 0.035, 0.16], METAL, "Frame")
    p.add(40, "Box", [0, -0.055, -0.015], [0.05, 0.12, 0.065], METAL, "Grip", [-15, 0, 0])
    return p.objects


def main():
    with open(PATH) as f:
        data = json.load(f)
    generated = PIVOTS | LEGACY
    kept = [o for o in data["objects"]
            if o["id"] not in generated and o["id"] not in MESH_IDS]
    pivots, parts = body()
    head = [o for o in kept if o["id"] in (1, 2)]
    rest = [o for o in kept if o["id"] not in (1, 2)]
    objects = head + pivots + parts + rest + guns()
    ids = [o["id"] for o in objects]
    assert len(ids) == len(set(ids)), "duplicate object ids"
    lines = ['{', f'  "name": {json.dumps(data["name"])},', '  "objects": [']
    lines.append(",\n".join("    " + json.dumps(o) for o in objects))
    lines += ['  ]', '}']
    with open(PATH, "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
