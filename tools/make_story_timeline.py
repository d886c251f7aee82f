#!/usr/bin/env python3
"""Writes assets/timelines/Story.json: the story cut-scene's timeline.

0 - 5.5 s  captions over the empty night street (three lines, one after another).
5.5 - 14 s the soldier at the street corner; zombies shamble up the road; he turns, raises
           his pistol and fires twice (two zombies drop); the camera cranes up, the game starts.
The zombies' walk is a sway and bob keyed every half step, so it is generated here.
"""
import json
import math
import os

DURATION = 14.0
CAPTIONS_END = 5.5
SHOTS = [10.0, 11.3]


def key(t, value):
    return {"time": round(t, 3), "value": [round(v, 3) for v in value]}


def shamble(start, end, t0, t1, stride=0.55, fall_at=None):
    """Position and rotation keys of a zombie lurching from `start` to `end` over [t0, t1]."""
    pos, rot = [], []
    t = t0
    n = 0
    stop = fall_at if fall_at is not None else t1
    while t <= stop + 1e-6:
        f = (t - t0) / (t1 - t0)
        x = start[0] + (end[0] - start[0]) * f
        z = start[2] + (end[2] - start[2]) * f
        side = 1 if n % 2 == 0 else -1
        pos.append(key(t, [x + 0.06 * side, 0.04 * (n % 2), z]))
        yaw = 180 + math.degrees(math.atan2(end[0] - start[0], -(end[2] - start[2]))) * 0.3
        rot.append(key(t, [8, yaw + 6 * side, 7 * side]))
        t += stride
        n += 1
    if fall_at is not None:
        last = pos[-1]["value"]
        # Knocked back: tips over backwards and lands on the road.
        pos.append(key(fall_at + 0.15, [last[0], 0.0, last[2] + 0.35]))
        pos.append(key(fall_at + 0.55, [last[0], 0.15, last[2] + 1.1]))
        rot.append(key(fall_at + 0.15, [-25, 180, 4]))
        rot.append(key(fall_at + 0.55, [-88, 180, 10]))
    return pos, rot


def main():
    tracks = []
    # Captions: each line comes in, all three hold, then the shot takes over.
    for i, start in enumerate([0.4, 1.9, 3.4]):
        tracks.append({"name": f"Caption {i + 1}", "type": "activation",
                       "path": f"Captions/Line {i + 1}",
                       "clips": [{"start": start, "end": CAPTIONS_END}]})
    # The camera: a slow push down the empty street, then the shot of the soldier.
    c = CAPTIONS_END
    tracks.append({"name": "Camera", "type": "transform", "path": "Main Camera",
                   "position": [key(0, [0.2, 2.4, -14]), key(c, [0.4, 2.1, -10.5]),
                                key(c + 0.01, [3.7, 1.0, 3.9]), key(8.0, [3.2, 1.1, 3.2]),
                                key(8.01, [2.3, 1.85, -2.5]), key(11.8, [2.4, 1.8, -1.9]),
                                key(DURATION, [2.0, 4.4, -4.8])],
                   "rotation": [key(0, [4, 2, 0]), key(c, [6, 0, 0]),
                                key(c + 0.01, [-3, 212, 0]), key(8.0, [-2, 209, 0]),
                                key(8.01, [7, -6, 0]), key(11.8, [6, -5, 0]),
                                key(DURATION, [22, -2, 0])]})
    tracks.append({"name": "Lens", "type": "camera", "path": "Main Camera", "interpolation": "smooth",
                   "fieldOfView": [{"time": 0, "value": 50},
                                   {"time": c, "value": 44}, {"time": c + 0.01, "value": 40},
                                   {"time": 8.0, "value": 36}, {"time": 8.01, "value": 48},
                                   {"time": 11.8, "value": 42}, {"time": DURATION, "value": 55}]})
    # The soldier turns from the side street toward the road and raises his pistol.
    tracks.append({"name": "Soldier", "type": "transform", "path": "Shot 1/Soldier",
                   "interpolation": "smooth",
                   "rotation": [key(c, [0, -55, 0]), key(7.2, [0, -50, 0]), key(8.4, [0, 4, 0]),
                                key(DURATION, [0, 6, 0])]})
    tracks.append({"name": "Pistol Arm", "type": "transform", "path": "Shot 1/Soldier/Arm R",
                   "interpolation": "smooth",
                   "rotation": [key(c, [-8, 0, 4]), key(8.6, [-8, 0, 4]), key(9.3, [-86, 0, 0]),
                                key(SHOTS[0] + 0.06, [-96, 0, 0]), key(SHOTS[0] + 0.3, [-86, 0, 0]),
                                key(SHOTS[1] + 0.06, [-96, 0, 0]), key(SHOTS[1] + 0.3, [-86, 0, 0])]})
    tracks.append({"name": "Support Arm", "type": "transform",
                   "path": "Shot 1/Soldier/Hips/Body/ArmL", "interpolation": "smooth",
                   "rotation": [key(c, [-8, 0, -4]), key(8.7, [-8, 0, -4]), key(9.4, [-80, 0, 30])]})
    # Zombies: two are shot, two keep coming.
    walkers = [
        ("Zombie 1", [0.6, 0, 13.5], [1.2, 0, 6.4], 5.5, 12.0, SHOTS[0]),
        ("Zombie 2", [3.1, 0, 16.0], [2.3, 0, 6.6], 5.5, 13.5, SHOTS[1]),
        ("Zombie 3", [-1.6, 0, 19.0], [-0.2, 0, 9.6], 5.5, DURATION, None),
        ("Zombie 4", [4.2, 0, 22.5], [2.8, 0, 12.0], 5.5, DURATION, None),
    ]
    for name, start, end, t0, t1, fall in walkers:
        pos, rot = shamble(start, end, t0, t1, fall_at=fall)
        tracks.append({"name": name, "type": "transform", "path": f"Shot 1/{name}",
                       "position": pos, "rotation": rot})
    signals = [{"time": CAPTIONS_END, "handler": "OnStoryCaptionsEnd"}]
    signals += [{"time": t, "handler": "OnSoldierPistolMuzzleFlash"} for t in SHOTS]
    signals.append({"time": DURATION, "handler": "OnEnterGameScene"})
    timeline = {"duration": DURATION, "tracks": tracks, "signals": signals}
    out = os.path.join(os.path.dirname(__file__), "..", "assets", "timelines", "Story.json")
    with open(out, "w") as f:
        f.write("{\n")
        f.write(f'  "duration": {DURATION},\n  "tracks": [\n')
        f.write(",\n".join("    " + json.dumps(t) for t in tracks))
        f.write('\n  ],\n  "signals": [\n')
        f.write(",\n".join("    " + json.dumps(s) for s in signals))
        f.write("\n  ]\n}\n")


if __name__ == "__main__":
    main()
