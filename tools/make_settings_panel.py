#!/usr/bin/env python3
"""Writes assets/prefabs/ui/SettingsPanel.json, the settings screen's template.

The rows are laid out by the SettingsPanel component at run time (it fits them to the
canvas and scrolls them), so this file only gives each row its parts and look. One key row
template stands for every input action; the panel clones it per action. Every fixed text
names its key in the language tables (assets/config/text), which give the shown words.
"""
import json
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "assets", "prefabs", "ui", "SettingsPanel.json")

TEXT = [0.92, 0.9, 0.85, 1]
ACCENT = [0.86, 0.3, 0.2, 1]
TRACK = [0.2, 0.21, 0.25, 1]
FILL = [0.7, 0.14, 0.09, 1]
HANDLE = [0.94, 0.91, 0.84, 1]
KEY = [0.16, 0.17, 0.21, 1]

# The language tables' key of each fixed text.
KEYS = {
    "SETTINGS": "settings.title", "AUDIO": "settings.audio", "DISPLAY": "settings.display",
    "CONTROLS": "settings.controls", "KEYS": "settings.keys",
    "Master volume": "settings.master_volume", "Effects volume": "settings.effects_volume",
    "Fullscreen": "settings.fullscreen", "Vsync": "settings.vsync", "Frame cap": "settings.frame_cap",
    "UI scale": "settings.ui_scale", "Camera shake": "settings.camera_shake",
    "Shadows": "settings.shadows", "Language": "settings.language",
    "Stick size": "settings.stick_size", "Stick opacity": "settings.stick_opacity",
    "Gamepad dead zone": "settings.dead_zone", "RESET TO DEFAULTS": "settings.reset",
    "BACK": "settings.back", "GAME": "settings.game",
    "Difficulty (next run)": "settings.difficulty",
}

objects = []
next_id = [1]


def add(name, parent, components, active=True):
    oid = next_id[0]
    next_id[0] += 1
    obj = {"id": oid, "name": name, "components": components}
    if parent is not None:
        obj["parent"] = parent
    if not active:
        obj["active"] = False
    objects.append(obj)
    return oid


def rect(**kw):
    r = {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}
    r.update(kw)
    return r


def label(text, size=22, bold=False, align=3, color=TEXT, outline=0):
    c = {"type": "Label", "text": text, "fontSize": size, "bold": bold, "richText": False,
         "alignment": align, "color": color}
    if text in KEYS:
        c = {"type": "Label", "textKey": KEYS[text], **{k: v for k, v in c.items() if k != "type"}}
    if outline:
        c["outlineWidth"] = outline
    return c


def row(name, parent, active=True):
    return add(name, parent, [rect(), {"type": "Image", "color": [0, 0, 0, 0], "raycastTarget": False}],
               active)


def header(text, parent):
    r = row("Header " + text, parent)
    add("Label", r, [rect(), label(text, 22, True, 3, ACCENT)])


def slider(text, parent, lo, hi, step, value):
    r = row(text, parent)
    add("Label", r, [rect(), label(text)])
    s = add("Slider", r, [rect(), {"type": "Image", "color": TRACK}])
    fill = add("Fill", s, [rect(), {"type": "Image", "color": FILL, "raycastTarget": False}])
    handle = add("Handle", s, [rect(sizeDelta=[20, 34], anchorMin=[0, 0.5], anchorMax=[0, 0.5]),
                               {"type": "Image", "color": HANDLE, "raycastTarget": False}])
    objects[s - 1]["components"].append(
        {"type": "Slider", "minValue": lo, "maxValue": hi, "step": step, "value": value,
         "fillRect": fill, "handleRect": handle})
    add("Value", r, [rect(), label("", 20, False, 5)])
    return s


def toggle(text, parent, on):
    r = row(text, parent)
    add("Label", r, [rect(), label(text)])
    t = add("Toggle", r, [rect(sizeDelta=[84, 34], anchorMin=[0.46, 0.5], anchorMax=[0.46, 0.5]),
                          {"type": "Image", "color": TRACK}])
    knob = add("Knob", t, [rect(sizeDelta=[28, 28], anchorMin=[0, 0.5], anchorMax=[0, 0.5]),
                           {"type": "Image", "color": HANDLE, "raycastTarget": False}])
    objects[t - 1]["components"].append(
        {"type": "Toggle", "isOn": on, "knob": knob, "track": t,
         "onColor": FILL, "offColor": TRACK})
    return t


root = add("Settings", None, [
    rect(),
    {"type": "Image", "color": [0, 0, 0, 0.72]},
])
panel = add("Panel", root, [rect(anchorMin=[0.5, 0.5], anchorMax=[0.5, 0.5], sizeDelta=[800, 640]),
                            {"type": "Image", "color": [0.07, 0.075, 0.09, 0.97]}])
add("Title Bar", panel, [rect(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], sizeDelta=[0, 4],
                              anchoredPosition=[0, -54]),
                         {"type": "Image", "color": [0.55, 0.09, 0.06, 0.9], "raycastTarget": False}])
add("Title", panel, [rect(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], sizeDelta=[0, 54]),
                     label("SETTINGS", 34, True, 4, TEXT, 2)])
lst = add("List", panel, [rect()])
header("GAME", lst)
difficulty = slider("Difficulty (next run)", lst, 0, 2, 1, 1)
header("AUDIO", lst)
master = slider("Master volume", lst, 0, 1, 0.05, 1)
effects = slider("Effects volume", lst, 0, 1, 0.05, 1)
header("DISPLAY", lst)
fullscreen = toggle("Fullscreen", lst, False)
vsync = toggle("Vsync", lst, True)
frame_cap = slider("Frame cap", lst, 0, 6, 1, 0)
ui_scale = slider("UI scale", lst, 0.75, 2, 0.05, 1)
camera_shake = toggle("Camera shake", lst, True)
shadows = slider("Shadows", lst, 0, 2, 1, 2)
language = slider("Language", lst, 0, 1, 1, 0)
header("CONTROLS", lst)
stick_size = slider("Stick size", lst, 0.6, 1.5, 0.05, 1)
stick_opacity = slider("Stick opacity", lst, 0.2, 1, 0.05, 1)
dead_zone = slider("Gamepad dead zone", lst, 0.05, 0.6, 0.05, 0.2)
header("KEYS", lst)
key_row = row("Key Row", lst, active=False)
add("Label", key_row, [rect(), label("")])
key = add("Key", key_row, [rect(), {"type": "Image", "color": KEY}, {"type": "Button"}])
add("Key Text", key, [rect(), label("", 20, True, 4)])
reset_row = row("Reset", lst)
add("Label", reset_row, [rect(), label("")])
reset = add("Button", reset_row, [rect(), {"type": "Image", "color": KEY},
                                  {"type": "Button", "target": root, "handler": "OnBtnResetClicked"}])
add("Text", reset, [rect(), label("RESET TO DEFAULTS", 20, True, 4)])
bar = add("Scroll Bar", lst, [rect(), {"type": "Image", "color": [1, 1, 1, 0.25], "raycastTarget": False}])
message = add("Message", panel, [rect(anchorMin=[0, 0], anchorMax=[1, 0], pivot=[0.5, 0], sizeDelta=[-24, 30],
                                      anchoredPosition=[0, 70]),
                                 label("", 18, False, 4, [0.62, 0.64, 0.7, 1])])
back = add("Back Button", panel, [rect(anchorMin=[0.5, 0], anchorMax=[0.5, 0], pivot=[0.5, 0],
                                       sizeDelta=[220, 52], anchoredPosition=[0, 12]),
                                  {"type": "Image", "color": [0.55, 0.09, 0.06, 0.92]},
                                  {"type": "Button", "target": root, "handler": "OnBtnBackClicked"}])
add("Back Text", back, [rect(), label("BACK", 26, True, 4, TEXT, 2)])

objects[root - 1]["components"].append({
    "type": "SettingsPanel", "panel": panel, "list": lst, "scrollBar": bar,
    "masterVolume": master, "effectsVolume": effects, "fullscreen": fullscreen, "vsync": vsync,
    "frameCap": frame_cap, "uiScale": ui_scale, "shadows": shadows, "difficulty": difficulty,
    "language": language,
    "stickSize": stick_size,
    "stickOpacity": stick_opacity, "deadZone": dead_zone, "cameraShake": camera_shake,
    "keyRowTemplate": key_row,
    "resetButton": reset, "backButton": back, "message": message,
})

with open(OUT, "w") as f:
    f.write('{\n  "name": "SettingsPanel",\n  "objects": [\n')
    f.write(",\n".join("    " + json.dumps(o) for o in objects))
    f.write("\n  ]\n}\n")
