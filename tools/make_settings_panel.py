#!/usr/bin/env python3
"""Writes assets/prefabs/ui/SettingsPanel.json, the settings screen's template.

The rows are made and laid out by the SettingsPanel component at run time: it clones a
header row per group, a slider or toggle row per described setting (the settings' own
descriptions give their labels, ranges and order) and a key row per input action, and fits
them to the canvas. So this file only gives each kind of row its parts and look; a new
setting needs nothing here. Every fixed text names its key in the language tables
(assets/config/text), which give the shown words.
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
    "SETTINGS": "settings.title", "RESET TO DEFAULTS": "settings.reset", "BACK": "settings.back",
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


def header_template(parent):
    r = row("Header Row", parent, active=False)
    add("Label", r, [rect(), label("", 22, True, 3, ACCENT)])
    return r


def slider_template(parent):
    r = row("Slider Row", parent, active=False)
    add("Label", r, [rect(), label("")])
    s = add("Slider", r, [rect(), {"type": "Image", "color": TRACK}])
    fill = add("Fill", s, [rect(), {"type": "Image", "color": FILL, "raycastTarget": False}])
    handle = add("Handle", s, [rect(sizeDelta=[20, 34], anchorMin=[0, 0.5], anchorMax=[0, 0.5]),
                               {"type": "Image", "color": HANDLE, "raycastTarget": False}])
    objects[s - 1]["components"].append(
        {"type": "Slider", "minValue": 0, "maxValue": 1, "step": 0, "value": 1,
         "fillRect": fill, "handleRect": handle})
    add("Value", r, [rect(), label("", 20, False, 5)])
    return r


def toggle_template(parent):
    r = row("Toggle Row", parent, active=False)
    add("Label", r, [rect(), label("")])
    t = add("Toggle", r, [rect(sizeDelta=[84, 34], anchorMin=[0.46, 0.5], anchorMax=[0.46, 0.5]),
                          {"type": "Image", "color": TRACK}])
    knob = add("Knob", t, [rect(sizeDelta=[28, 28], anchorMin=[0, 0.5], anchorMax=[0, 0.5]),
                           {"type": "Image", "color": HANDLE, "raycastTarget": False}])
    objects[t - 1]["components"].append(
        {"type": "Toggle", "isOn": False, "knob": knob, "track": t,
         "onColor": FILL, "offColor": TRACK})
    return r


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
header_row = header_template(lst)
slider_row = slider_template(lst)
toggle_row = toggle_template(lst)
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
    "headerRowTemplate": header_row, "sliderRowTemplate": slider_row,
    "toggleRowTemplate": toggle_row,
    "keyRowTemplate": key_row,
    "resetButton": reset, "backButton": back, "message": message,
})

with open(OUT, "w") as f:
    f.write('{\n  "name": "SettingsPanel",\n  "objects": [\n')
    f.write(",\n".join("    " + json.dumps(o) for o in objects))
    f.write("\n  ]\n}\n")
