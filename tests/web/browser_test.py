#!/usr/bin/python3
"""The browser build played in headless Chromium, as a phone would: the start screen, a
setting changed, PLAY tapped, the story to the game scene, both sticks held by two fingers
(the soldier moves), the air-support button tapped, the phone turned from portrait to
landscape, and a reload that finds the changed setting kept.

    browser_test.py OUT_DIR [--shots DIR] [--size WxH]

OUT_DIR holds index.html (scripts/web's out/web). Touches are trusted CDP touch events, which
SDL receives as finger events. The page's trace (--trace, in its memory file system) tells
what the game did; waits count animation frames, never the clock. Exit 0 when every step
holds, 1 with the failed step named, 77 (skipped) when NIGHTFALL_WEB=0.
"""

import argparse
import functools
import http.server
import json
import os
import sys
import threading

if os.environ.get("NIGHTFALL_WEB") == "0":
    print("web tests skipped (NIGHTFALL_WEB=0)")
    sys.exit(77)

from selenium import webdriver  # noqa: E402
from selenium.webdriver.chrome.options import Options  # noqa: E402
from selenium.webdriver.chrome.service import Service  # noqa: E402

TRACE = "/tmp/trace.jsonl"
SETTINGS = "/home/web_user/.config/nightfall/settings.json"


class Failure(Exception):
    pass


class Page:
    def __init__(self, driver, shots, scale):
        self.d = driver
        self.shots = shots
        self.scale = scale
        self.size = (0, 0)

    def resize(self, width, height):
        self.size = (width, height)
        self.d.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                               {"width": width, "height": height, "deviceScaleFactor": self.scale,
                                "mobile": True,
                                "screenOrientation": {"type": "portraitPrimary" if height > width
                                                      else "landscapePrimary",
                                                      "angle": 0 if height > width else 90}})

    def frames(self, count):
        """Waits `count` animation frames of the page."""
        self.d.execute_async_script(
            "var left = arguments[0], done = arguments[1];"
            "function tick() { if (--left <= 0) done(); else requestAnimationFrame(tick); }"
            "requestAnimationFrame(tick);", count)

    def records(self):
        text = self.d.execute_script(
            "try { return FS.readFile(arguments[0], {encoding: 'utf8'}); }"
            "catch (e) { return ''; }", TRACE)
        out = []
        for line in text.splitlines():
            try:
                out.append(json.loads(line))
            except ValueError:
                pass  # a line still being written
        return out

    def wait(self, what, test, frames=1800, step=10):
        """Steps frames until test(records) gives a value; Failure naming `what` otherwise."""
        for _ in range(0, frames, step):
            found = test(self.records())
            if found:
                print("browser: " + what)
                return found
            self.frames(step)
        print("browser: waited for " + what)
        raise Failure("no " + what + " after " + str(frames) + " frames")

    def read(self, path):
        return self.d.execute_script(
            "try { return FS.readFile(arguments[0], {encoding: 'utf8'}); }"
            "catch (e) { return null; }", path)

    def target(self, records, name, since=0):
        found = None
        for r in records[since:]:
            if r.get("type") == "ui_target" and r.get("name") == name:
                found = r
        return found

    def css(self, target):
        """A ui_target's centre in CSS pixels (screen points have their origin bottom-left)."""
        w, h = self.d.execute_script("return [window.innerWidth, window.innerHeight]")
        return (target["x"] / target["screen_w"] * w,
                (1.0 - target["y"] / target["screen_h"]) * h)

    def touch(self, kind, points):
        self.d.execute_cdp_cmd("Input.dispatchTouchEvent", {
            "type": kind,
            "touchPoints": [{"x": x, "y": y, "id": i, "radiusX": 4, "radiusY": 4, "force": 1}
                            for i, (x, y) in points]})

    def tap(self, target):
        x, y = self.css(target)
        self.touch("touchStart", [(1, (x, y))])
        self.frames(3)
        self.touch("touchEnd", [])
        self.frames(3)

    def shot(self, name):
        if self.shots:
            os.makedirs(self.shots, exist_ok=True)
            w, h = self.size
            self.d.save_screenshot(os.path.join(self.shots, "%s_%dx%d.png" % (name, w, h)))


def scene_index(records, name):
    for i, r in enumerate(records):
        if r.get("type") == "scene" and r.get("name") == name:
            return i + 1
    return None


def last_state(records):
    for r in reversed(records):
        if r.get("type") == "state":
            return r
    return None


def last_position(records):
    state = last_state(records)
    return state["position"] if state else None


def play(page, url, start_w, start_h):
    page.resize(start_w, start_h)
    page.d.get(url)
    if page.d.execute_script("return window.nightfallState") == "no-webgl2":
        raise Failure("the page has no WebGL 2")

    # The start screen.
    start = page.wait("start screen", lambda r: scene_index(r, "StartScene2"))
    play_button = page.wait("PLAY button",
                            lambda r: page.target(r, "Start Canvas/Play Button", start))
    page.frames(20)
    page.shot("start")

    # A setting changed on the settings screen, saved for the reload.
    before = page.read(SETTINGS)
    page.tap(page.target(page.records(), "Start Canvas/Settings Button", start))
    toggle = page.wait("settings screen", lambda r: page.target(r, "window.vsync/Toggle", start))
    page.frames(10)
    page.shot("settings")
    page.tap(toggle)
    changed = page.wait("saved settings", lambda r: (
        page.read(SETTINGS) if page.read(SETTINGS) != before and
        not page.d.execute_script("return Module.nightfallSaving") else None), frames=300, step=5)
    page.tap(page.wait("settings back button",
                       lambda r: page.target(r, "Settings/Back Button", start)
                       or page.target(r, "Panel/Back Button", start)))
    page.frames(10)

    # PLAY, then the story, to the game.
    page.tap(play_button)
    story = page.wait("story", lambda r: scene_index(r, "StoryScene"), frames=300)
    page.frames(30)
    page.shot("story")
    centre = {"x": 0.5, "y": 0.5, "screen_w": 1, "screen_h": 1}
    game = None
    for _ in range(60):
        game = scene_index(page.records(), "GameScene")
        if game:
            break
        page.tap(centre)  # a tap moves the story on
        page.frames(30)
    if not game:
        raise Failure("no game scene after the story")

    # Both sticks held by two fingers; the left one walks the soldier.
    records = page.wait("sticks", lambda r: r if len(
        [t for t in r[game:] if t.get("type") == "ui_target" and t.get("kind") == "stick"]) >= 2
        and last_position(r[game:]) else None)
    sticks = sorted([t for t in records[game:] if t.get("kind") == "stick"],
                    key=lambda t: t["x"])
    left = page.css(sticks[0])
    right = page.css(sticks[-1])
    # The soldier's place from a state record written after the fingers came down, and
    # from one written a while later with both still held.
    start_frame = page.wait("state record", lambda r: last_state(r[game:]))["frame"]
    before = page.wait("state record after the settle", lambda r: (
        last_state(r[game:]) if last_state(r[game:])["frame"] > start_frame else None))
    page.touch("touchStart", [(1, left), (2, right)])
    for k in range(1, 11):
        page.touch("touchMove", [(1, (left[0], left[1] - 4 * k)),
                                 (2, (right[0] + 3 * k, right[1]))])
        page.frames(2)
    held = page.wait("state record under the sticks", lambda r: (
        last_state(r[game:]) if last_state(r[game:])["frame"] > before["frame"] + 30 else None))
    page.shot("game_sticks")
    page.touch("touchEnd", [])
    before_pos = before["position"]
    after_pos = held["position"]
    moved = sum((a - b) ** 2 for a, b in zip(after_pos, before_pos)) ** 0.5
    if moved < 0.3:
        raise Failure("the soldier moved %.2f m under the left stick" % moved)
    print("browser: the soldier moved %.2f m under the left stick" % moved)

    # The air-support button takes the tap (the helicopter comes when the soldier has the
    # chips).
    air = page.wait("air-support button", lambda r: next(
        (t for t in reversed(r[game:]) if t.get("type") == "ui_target" and
         t["name"].endswith("/Air Support Button")), None))
    mark = len(page.records())
    page.tap(air)
    page.wait("air-support call", lambda r: [t for t in r[mark:] if t.get("type") == "ui_click"
                                            and t.get("name") == "Air Support Button"],
              frames=60, step=5)
    page.frames(60)
    called = [r for r in page.records()[mark:] if r.get("type") == "helicopter"]
    print("browser: air support %s" % ("called: the helicopter comes" if called else
                                       "refused: not enough chips yet"))

    # Portrait to landscape (or back): the canvas follows at the device's pixel ratio.
    page.resize(start_h, start_w)
    page.wait("turned canvas", lambda r: page.d.execute_script(
        "var c = Module.canvas; return c.width === Math.round(innerWidth * devicePixelRatio)"
        " && c.height === Math.round(innerHeight * devicePixelRatio)"
        " && (c.width > c.height) === arguments[0]", start_h > start_w),
        frames=120, step=5)
    page.frames(30)
    page.shot("game")

    # A reload keeps the changed setting.
    page.d.refresh()
    page.wait("start screen after the reload", lambda r: scene_index(r, "StartScene2"))
    kept = page.read(SETTINGS)
    if kept != changed:
        raise Failure("the setting was not kept across the reload: %r, saved %r" % (kept, changed))
    page.frames(20)
    page.shot("start")
    page.tap(page.target(page.records(), "Start Canvas/Settings Button"))
    page.wait("settings screen after the reload", lambda r: page.target(r, "window.vsync/Toggle"))
    page.frames(10)
    page.shot("settings")
    print("browser: settings kept across the reload")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("out")
    parser.add_argument("--shots", default="")
    parser.add_argument("--size", default="360x640")
    # The device's pixel ratio: 1 in the suite (the quickest), 2 or 3 as phones have.
    parser.add_argument("--scale", type=float, default=1.0)
    args = parser.parse_args()
    start_w, start_h = (int(v) for v in args.size.split("x"))

    class Quiet(http.server.SimpleHTTPRequestHandler):
        def log_message(self, *args):
            pass

    handler = functools.partial(Quiet, directory=args.out)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = "http://127.0.0.1:%d/index.html?arg=--trace&arg=%s" % (server.server_port, TRACE)

    options = Options()
    for a in ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
              "--no-sandbox", "--autoplay-policy=no-user-gesture-required",
              "--window-size=%d,%d" % (max(start_w, start_h), max(start_w, start_h))]:
        options.add_argument(a)
    options.binary_location = "/usr/bin/chromium"
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    driver.set_script_timeout(120)
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True,
                                                                  "maxTouchPoints": 5})
    page = Page(driver, args.shots, args.scale)
    try:
        play(page, url, start_w, start_h)
    except Failure as failure:
        page.shot("failure")
        print("browser test failed: %s" % failure)
        for line in (driver.execute_script("return window.nightfallLines || []") or [])[-20:]:
            print("  page: " + line)
        return 1
    finally:
        driver.quit()
        server.shutdown()
    print("browser: every step held")
    return 0


if __name__ == "__main__":
    sys.exit(main())
