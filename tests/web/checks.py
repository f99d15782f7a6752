"""The web game's page, checked in headless Chromium with real key events.
    checks.py CHECK FOLDER [ARGUMENT...]   one check of the page served from FOLDER
Each check prints what it finds and fails with a line saying why."""

import json
import re
import sys
import time

from page import Page, difference, errors, fail, rgb, step
from page_checks import CHECKS as PAGE_CHECKS

WIDTH, HEIGHT = 640, 480


def loads(folder, help_file):
    """The page loads with no console message of an error or a warning, titled and iconed, with
    the 640 x 480 canvas centred under the title, the keys of the help in one line, and the
    canvas focused."""
    with Page(folder) as page:
        page.wait_until_still()
        box = page.script("var r = document.getElementById('canvas').getBoundingClientRect();"
                          "return [r.left, r.top, r.width, r.height, document.documentElement.clientWidth];")
        canvas = page.script("var c = document.getElementById('canvas'); return [c.width, c.height];")
        step("the canvas is %d x %d, shown %g x %g at (%g, %g)" % (canvas[0], canvas[1], box[2], box[3], box[0],
                                                                   box[1]))
        if canvas != [WIDTH, HEIGHT] or box[2:4] != [WIDTH, HEIGHT]:
            fail("the canvas is not 640 x 480")
        if abs(box[0] + box[2] / 2 - box[4] / 2) > 1:
            fail("the canvas is not centred")
        if page.driver.title != "Pelloria!":
            fail("the page's title is %r" % page.driver.title)
        heading = page.script("return document.querySelector('h1').textContent;")
        if heading != "Pelloria!" or page.script("return document.querySelector('h1').getBoundingClientRect()"
                                                 ".bottom;") > box[1]:
            fail("the title %r is not above the canvas" % heading)
        icon = page.script("var l = document.querySelector('link[rel=icon]'); return l && l.href;")
        if not icon or page.script("return fetch(arguments[0]).then(r => r.status);", icon) != 200:
            fail("the page has no icon it can load")
        with open(help_file) as f:
            help_text = f.read()
        section = help_text.split("Keys:\n", 1)[1].split("\n\n", 1)[0]
        wanted = " \u00b7 ".join(": ".join(re.split(r"  +", line.strip(), maxsplit=1))
                                 for line in section.splitlines())
        keys = page.script("return document.getElementById('keys').textContent;")
        if keys != wanted:
            fail("the keys line is %r, not the help's %r" % (keys, wanted))
        if page.script("return document.getElementById('keys').getBoundingClientRect().top;") < box[1] + box[3]:
            fail("the keys are not below the canvas")
        if page.script("return document.activeElement.id;") != "canvas":
            fail("the canvas does not have the keyboard focus on load")
        if errors(page):
            fail("the console says: %s" % errors(page))
        step("no console error or warning; keys: " + keys)


def focus_and_scroll(folder):
    """A click on the canvas gives it the focus; while it has it, the arrows and the space bar do
    not scroll a page too small for it, and without it the game's keys do not reach the game."""
    with Page(folder, ["--window-size=500,400"]) as page:
        page.wait_until_still()
        page.script("document.activeElement.blur();")
        before = page.seen()
        page.press("Down", "space")
        time.sleep(0.3)
        if page.seen()["timers"] != before["timers"]:
            fail("keys reached the game while the canvas had no focus")
        page.script("window.scrollTo(0, 0);")
        page.canvas.click()
        if page.script("return document.activeElement.id;") != "canvas":
            fail("a click does not give the canvas the focus")
        page.script("window.scrollTo(0, 0);")
        for key in ("Down", "Right", "space"):
            page.press(key)
            scrolled = page.script("return [window.scrollX, window.scrollY];")
            if scrolled != [0, 0]:
                fail("%s scrolled the page to %s" % (key, scrolled))
        if page.seen()["timers"] == before["timers"]:
            fail("the keys did not reach the game with the canvas focused")
        step("the canvas takes the focus on a click, and its keys do not scroll the page")


def every_key(folder):
    """Every arrow and aim key changes the picture, a tap at a time."""
    with Page(folder) as page:
        last = page.wait_until_still()
        for key in ("Right", "Left", "Up", "Down", "d", "a", "w", "s"):
            page.press(key)
            now = page.wait_until_still()
            if now == last:
                fail("%s did not change the picture" % key)
            last = now
        step("each of the eight keys changed the picture")


def escape(folder):
    """Escape ends the game: the loop stops, the last frame stays, the page says so, and no key
    reaches the game after it."""
    with Page(folder) as page:
        page.wait_until_still()
        page.press("Right")
        page.press("Escape")
        time.sleep(0.3)
        last = page.picture()
        before = page.seen()
        page.press("Left", "space")
        time.sleep(1.0)
        after = page.seen()
        status = page.status()
        step("the page says: " + status)
        if "ended" not in status or "Reload" not in status:
            fail("the page does not say that the game has ended and that reloading starts a new one")
        if after["timers"] != before["timers"] or after["frames"] != before["frames"]:
            fail("the game ran on after Escape: %s, then %s" % (before, after))
        if page.picture() != last:
            with open("escape-last.png", "wb") as f:
                f.write(last)
            with open("escape-after.png", "wb") as f:
                f.write(page.picture())
            fail("the last frame did not stay: escape-last.png, then escape-after.png")
        if errors(page):
            fail("the console says: %s" % errors(page))


def rests(folder):
    """At rest no timer and no animation frame fires, and the page's renderer uses at most 2 % of
    a core over 3 s."""
    with Page(folder) as page:
        page.press("Right")
        page.wait_until_still()
        before = page.seen()
        cpu = page.renderer_cpu_seconds()
        start = time.monotonic()
        time.sleep(3)
        used = page.renderer_cpu_seconds() - cpu
        spent = time.monotonic() - start
        after = page.seen()
        fired = (after["timers"] - before["timers"], after["frames"] - before["frames"])
        share = used / spent * 100
        step("at rest for %.1f s: %d timers and %d animation frames fired; the renderer used %.0f ms, "
             "%.2f %% of a core" % (spent, fired[0], fired[1], used * 1000, share))
        if fired != (0, 0) or after["pendingTimers"] or after["pendingFrames"]:
            fail("timers or animation frames at rest: %s" % after)
        if share > 2:
            fail("the renderer used %.2f %% of a core at rest" % share)


def frame_pace(folder):
    """At most 61 frames drawn a second with an arrow held and while a shot flies, or one more
    than the browser's animation frames where those come faster (WebKit's on a virtual display);
    the game clears the canvas first in every frame it draws. The timers that fired are told: the
    pacer's ticks, and the timers it sets again for what is left when one fires before its slot."""
    with Page(folder) as page:
        page.wait_until_still()
        for what, act in (("with Left held", lambda: page.hold("Left", 1.5)),
                          ("while a shot flies", lambda: (page.press("space"), time.sleep(1.0)))):
            start = page.seen()
            act()
            end = page.seen()
            frames = [t for t in end["clearTimes"] if t >= start["now"]]
            spent = (end["now"] - start["now"]) / 1000
            rate = len(frames) / spent
            timers = (end["timers"] - start["timers"]) / spent
            step("%s: %d frames in %.2f s, %.1f a second; %.0f timers a second" % (what, len(frames), spent, rate,
                                                                                  timers))
            if rate > page.most_frames_a_second or len(frames) < 5:
                fail("%.1f frames a second %s" % (rate, what))
            page.wait_until_still()


def no_requests_no_storage(folder):
    """After loading, the page makes no further request and stores nothing, whatever is played."""
    with Page(folder) as page:
        page.wait_until_still()
        loaded = page.script("return performance.getEntriesByType('resource').map(e => e.name);")
        page.press("Right", "w", "space")
        page.hold("Up", 1.0)
        page.wait_until_still()
        page.press("Escape")
        time.sleep(0.3)
        now = page.script("return performance.getEntriesByType('resource').map(e => e.name);")
        stored = page.script("return Promise.all([indexedDB.databases(), caches.keys()]).then(r => "
                             "[localStorage.length, sessionStorage.length, document.cookie, r[0].length, "
                             "r[1].length]);")
        step("loaded: %s; stored: %s" % ([name.rsplit("/", 1)[1] for name in loaded], stored))
        if now != loaded:
            fail("further requests: %s" % now[len(loaded):])
        if sorted(name.rsplit("/", 1)[1] for name in loaded) != ["pelloria.js", "pelloria.png", "pelloria.wasm"]:
            fail("the page loaded %s" % loaded)
        if stored != [0, 0, "", 0, 0]:
            fail("the page stored something: %s" % stored)


def without_webgl(folder):
    """A browser without WebGL gets a line in the page instead of a blank canvas."""
    with Page(folder, ["--disable-webgl", "--disable-3d-apis"]) as page:
        time.sleep(0.5)
        status = page.status()
        shown = page.script("return !document.getElementById('canvas').hidden;")
        step("the page says: " + status)
        if "WebGL" not in status or shown:
            fail("no line about WebGL, or the canvas still shown")
        loaded = page.script("return performance.getEntriesByType('resource').map(e => e.name)"
                             ".filter(name => !name.endsWith('/pelloria.png'));")
        if loaded:
            fail("the game was loaded all the same: %s" % loaded)


def frames(folder, script, out):
    """Plays SCRIPT (frames.txt's form) and saves each named still picture as OUT/NAME.png."""
    with Page(folder) as page:
        for action, arguments in read_script(script):
            if action == "still":
                with open("%s/%s.png" % (out, arguments[0]), "wb") as f:
                    f.write(page.wait_until_still())
            elif action == "press":
                page.press(*arguments)
            elif action == "hold":
                page.hold(arguments[0], float(arguments[1]))
            elif action == "wait":
                time.sleep(float(arguments[0]))
            elif action == "changed":
                with open("%s/%s.png" % (out, arguments[0]), "rb") as f, open("%s/%s.png" % (out, arguments[1]),
                                                                                 "rb") as g:
                    if f.read() == g.read():
                        fail("%s is the picture of %s" % (arguments[1], arguments[0]))
        if errors(page):
            fail("the console says: %s" % errors(page))


def read_script(script):
    with open(script) as f:
        for line in f:
            words = line.split("#", 1)[0].split()
            if words:
                yield words[0], words[1:]


# The share of the pixels that must lie within 3 levels of the Linux game's in every channel. The
# two rasterisers cover silhouettes' edges differently, which leaves some 0.2 % apart; the aim
# marker and its rim cover some 0.5 % of the frame, so a page that drew neither fails.
SAME_PIXELS = 0.997


def compare(linux, web, name):
    """The web's picture NAME against the Linux game's: at least SAME_PIXELS of the pixels within
    3 levels in every channel."""
    share, largest, differing = difference(rgb(linux, "xwd"), rgb(web, "png"))
    print(json.dumps({"frame": name, "within3": round(share * 100, 3), "largest": largest,
                      "differing": round(differing / (WIDTH * HEIGHT) * 100, 3)}), flush=True)
    step("%s: %.3f %% of the pixels within 3 levels, %.3f %% differ at all, the largest difference %d" %
         (name, share * 100, differing / (WIDTH * HEIGHT) * 100, largest))
    if share < SAME_PIXELS:
        fail("%s: only %.3f %% of the pixels within 3 levels of the Linux game's" % (name, share * 100))


def game_tests(folder, longest="120"):
    """The game's test program in its page, on the page's canvas and WebGL: passes when the
    program ends with status 0 within LONGEST seconds, and the console holds no error or warning.
    Prints the program's output."""
    with Page(folder) as page:
        deadline = time.monotonic() + float(longest)
        ended = None
        while ended is None and time.monotonic() < deadline:
            time.sleep(0.2)
            ended = page.script("return window.testsEnded === undefined ? null : window.testsEnded;")
        print(page.script("return document.getElementById('output').textContent;"), end="", flush=True)
        console = errors(page)
        for message in console:
            print("console: " + message, flush=True)
        if ended is None:
            fail("the tests did not end within %s s" % longest)
        if ended != "0":
            fail("the tests ended with status %s" % ended)
        if page.script("return window.testsEndedAfterMain;"):
            fail("the tests' program ended after main had returned: their GLUT timers or animation frames ran "
                 "the game after the tests")
        # A query or call that WebGL refuses says so only in the console.
        if console:
            fail("the console holds %d errors or warnings" % len(console))


CHECKS = {"loads": loads, "focus_and_scroll": focus_and_scroll, "every_key": every_key, "escape": escape,
          "rests": rests, "frame_pace": frame_pace, "no_requests_no_storage": no_requests_no_storage,
          "without_webgl": without_webgl, "frames": frames, "compare": compare,
          "game_tests": game_tests}
CHECKS.update(PAGE_CHECKS)

if __name__ == "__main__":
    if len(sys.argv) < 3 or sys.argv[1] not in CHECKS:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    CHECKS[sys.argv[1]](*sys.argv[2:])
