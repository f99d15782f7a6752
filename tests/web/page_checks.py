"""The page on any screen: phones by touch, pixel ratios, zoom, without WebGL, and its folder.
Chromium's device emulation makes the screens, and Input.dispatchTouchEvent gives real touches."""

import os
import time

from page import Page, difference, fail, rgb, step

# The share of pixels within 3 levels that the comparisons with the Linux game's frames ask for.
LEAST_WITHIN = 0.997

# A window, a phone either way up, and a window at 200 % zoom: a zoom halves the page's CSS
# pixels and doubles the pixel ratio. The screenshot's name: what, (width, height, pixel ratio, a
# phone's touch screen).
SCREENS = {
    "window": ("a 1280 x 610 window", (1280, 610, 1, False)),
    "phone-upright": ("a phone upright, 390 x 844", (390, 844, 3, True)),
    "phone-on-its-side": ("a phone on its side, 844 x 390", (844, 390, 3, True)),
    "window-zoomed": ("a 1280 x 610 window at 200 % zoom", (640, 305, 2, False)),
}
PHONE = (390, 844, 1, True)

# What a control sends, by its key's name, as page.py's KEYS names them.
CONTROLS = ("Right", "Left", "Up", "Down", "d", "a", "w", "s", "space")

# Every key event that reaches the window, before the page sees it: its key, whether it repeats,
# when, and whether the page made it for a control.
KEY_LOG = """
(function() {
  var keys = window.pelloriaKeys = [];
  window.addEventListener('keydown', function(event) {
    keys.push({key: event.key, repeat: event.repeat, time: performance.now(), made: !event.isTrusted});
  }, true);
})();
"""


def emulate(page, screen):
    """SCREEN's size, pixel ratio and touch for the page from its next load on."""
    width, height, ratio, touch = screen
    send = page.driver.execute_cdp_cmd
    send("Emulation.setDeviceMetricsOverride", {"width": width, "height": height, "deviceScaleFactor": ratio,
                                                "mobile": touch})
    send("Emulation.setTouchEmulationEnabled", {"enabled": touch, "maxTouchPoints": 5})


def open_page(folder, screen, arguments=()):
    page = Page(folder, arguments)
    page.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": KEY_LOG})
    emulate(page, screen)
    page.load()
    page.log = []
    page.console()
    page.log = []
    return page


def layout(page):
    """Where the page's parts are, in CSS pixels of the viewport, and the canvas's buffer."""
    return page.script("""
      function box(element) {
        var r = element.getBoundingClientRect();
        return {left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height,
                shown: getComputedStyle(element).display !== 'none' && r.width > 0 && r.height > 0};
      }
      var root = document.documentElement, canvas = document.getElementById('canvas');
      return {width: root.clientWidth, height: root.clientHeight, scrollWidth: root.scrollWidth,
              scrollX: window.scrollX, scrollY: window.scrollY, zoom: window.visualViewport.scale,
              ratio: window.devicePixelRatio, buffer: [canvas.width, canvas.height],
              title: box(document.querySelector('h1')), canvas: box(canvas),
              status: box(document.getElementById('status')), keys: box(document.getElementById('keys')),
              glides: box(document.getElementById('glides')), aims: box(document.getElementById('aims'))};
    """)


def in_view(place, part):
    return part["shown"] and part["left"] >= 0 and part["top"] >= 0 and part["right"] <= place["width"] + 0.5 and \
        part["bottom"] <= place["height"] + 0.5


def check_fit(place, touch, what):
    """The title, the whole 4:3 canvas with a buffer of its shown pixels, the controls on a touch
    screen only, and the status line, all in view, with nothing to scroll sideways."""
    canvas = place["canvas"]
    step("%s: the canvas shows %g x %g at (%g, %g), its buffer %d x %d at ratio %g" %
         (what, canvas["width"], canvas["height"], canvas["left"], canvas["top"], place["buffer"][0],
          place["buffer"][1], place["ratio"]))
    if place["scrollWidth"] > place["width"]:
        fail("%s: the page is %d px wide in a %d px viewport" % (what, place["scrollWidth"], place["width"]))
    for name in ("title", "canvas", "status") + (("glides", "aims") if touch else ()):
        if not in_view(place, place[name]):
            fail("%s: the %s is not all in view: %s" % (what, name, place[name]))
    for name in ("glides", "aims"):
        if not touch and place[name]["shown"]:
            fail("%s: the touch controls show without a touch screen" % what)
    if abs(canvas["width"] * 3 - canvas["height"] * 4) > 4:
        fail("%s: the canvas is not 4:3" % what)
    wanted = [round(canvas["width"] * place["ratio"]), round(canvas["height"] * place["ratio"])]
    if place["buffer"] != wanted:
        fail("%s: the drawing buffer is %s, not the %s pixels it shows on" % (what, place["buffer"], wanted))


def fits(folder):
    """On each screen, the page fits: the title, the whole canvas at the largest 4:3 size that
    leaves room for the lines, the controls on a phone and the status line are in view, nothing
    scrolls sideways, and the drawing buffer has the pixels of the canvas's place. A window made
    smaller and larger again keeps it so, and the game draws at the new size."""
    for name, (what, screen) in SCREENS.items():
        with open_page(folder, screen) as page:
            page.wait_until_still()
            place = layout(page)
            check_fit(place, screen[3], what)
            with open("%s.png" % name, "wb") as f:
                f.write(page.driver.get_screenshot_as_png())
            if errors_or_any(page):
                fail("%s: the console says %s" % (what, errors_or_any(page)))
    with open_page(folder, (1280, 610, 1, False)) as page:
        page.wait_until_still()
        before = layout(page)
        for size in ((500, 400), (1280, 610)):
            emulate(page, size + (1, False))
            page.wait_until_still()
            place = layout(page)
            check_fit(place, False, "the window resized to %d x %d" % size)
        if place["canvas"]["width"] != before["canvas"]["width"] or place["buffer"] != before["buffer"]:
            fail("the canvas did not grow back to %s" % before["buffer"])
        if not drawn(page.picture()):
            fail("nothing is drawn on the canvas after the resizes")


def errors_or_any(page):
    return [entry["message"] for entry in page.console()]


def drawn(png):
    """Whether a picture holds more than one colour."""
    pixels = rgb(png, "png")
    return pixels.count(pixels[:3]) * 3 < len(pixels)


def ratio_two(folder):
    """At a pixel ratio of 2 the 640 x 480 canvas has a 1280 x 960 buffer, and its picture is the
    ratio-1 picture of the same block at twice the resolution, within the Linux comparison's
    tolerance."""
    pictures = {}
    for ratio in (1, 2):
        with open_page(folder, (800, 700, ratio, False)) as page:
            pictures[ratio] = page.wait_until_still()
            place = layout(page)
            step("at ratio %d the canvas shows %g x %g, its buffer %s" %
                 (ratio, place["canvas"]["width"], place["canvas"]["height"], place["buffer"]))
            if place["canvas"]["width"] != 640 or place["buffer"] != [640 * ratio, 480 * ratio]:
                fail("at ratio %d the buffer is %s" % (ratio, place["buffer"]))
            if errors_or_any(page):
                fail("the console says %s" % errors_or_any(page))
    share = share_drawn_alike(rgb(pictures[1], "png"), rgb(pictures[2], "png"), 640, 480)
    step("ratio 2 against ratio 1: %.3f %% of the pixels within 3 levels of their place at ratio 2" % (share * 100))
    if share < LEAST_WITHIN:
        fail("only %.3f %% of the pixels within 3 levels" % (share * 100))


def share_drawn_alike(low, high, width, height):
    """Of a WIDTH x HEIGHT picture and one of twice its size, RGB bytes: the share of pixels within
    3 levels per channel of the mean of their four pixels in the large picture, or, on an edge,
    where the small one takes the colour of one side and the four mix both, of one of the four."""
    alike = 0
    for y in range(height):
        for x in range(width):
            pixel = low[(y * width + x) * 3:(y * width + x) * 3 + 3]
            four = [high[((2 * y + dy) * 2 * width + 2 * x + dx) * 3:][:3] for dy in (0, 1) for dx in (0, 1)]
            mean = [sum(p[c] for p in four) / 4 for c in range(3)]
            if max(abs(pixel[c] - mean[c]) for c in range(3)) <= 3.5 or \
                    any(max(abs(pixel[c] - p[c]) for c in range(3)) <= 3 for p in four):
                alike += 1
    return alike / (width * height)


def center(page, control):
    return page.script("var r = document.querySelector('.pad [data-key=\"' + arguments[0] + '\"]')"
                       ".getBoundingClientRect(); return [r.left + r.width / 2, r.top + r.height / 2];", control)


def touch(page, *points):
    """The fingers now on the screen, each an (x, y): none lifts them all."""
    fingers = [{"x": x, "y": y, "id": i, "radiusX": 5, "radiusY": 5, "force": 1} for i, (x, y) in enumerate(points)]
    if fingers:
        kind = "touchStart" if not getattr(page, "fingers", 0) else "touchMove"
    else:
        kind = "touchEnd"
    page.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": kind, "touchPoints": fingers})
    page.fingers = len(fingers)


def tap(page, control):
    touch(page, center(page, control))
    time.sleep(0.05)
    touch(page)


def hold_controls(page, controls, seconds):
    """CONTROLS held at once, by a finger each, for SECONDS."""
    points = [center(page, control) for control in controls]
    for i in range(len(points)):
        touch(page, *points[:i + 1])
    time.sleep(seconds)
    touch(page)


def keys_seen(page, since=0):
    return page.script("return window.pelloriaKeys.slice(arguments[0]);", since)


def check_repeats(keys, control, seconds):
    """A control held for SECONDS sent its key as a held key repeats: once, then after 500 ms, then
    about 30 times a second."""
    times = [k["time"] for k in keys if k["key"] == control_key(control) and k["made"]]
    repeats = [k for k in keys if k["key"] == control_key(control) and k["repeat"]]
    if len(times) < 2:
        fail("%s held sent %d presses" % (control, len(times)))
    first = times[1] - times[0]
    gaps = sorted(b - a for a, b in zip(times[1:], times[2:]))
    middle = gaps[len(gaps) // 2] if gaps else 0
    step("%s held %.1f s: %d presses, %d of them repeats, the first repeat after %.0f ms, then every %.1f ms "
         "(median)" % (control, seconds, len(times), len(repeats), first, middle))
    # The timers of a loaded machine come late, and the repeats catch up: loose bounds on the pace.
    if first < 495 or not 20 <= middle <= 50 or len(repeats) < (seconds - 0.5) * 30 * 0.5:
        fail("%s held does not repeat as a held key does" % control)


def control_key(control):
    return {"Right": "ArrowRight", "Left": "ArrowLeft", "Up": "ArrowUp", "Down": "ArrowDown",
            "space": " "}.get(control, control)


def touch_play(folder):
    """On a phone, by touch, with the tests' fixed block: every control changes the picture; the
    fire control fires the straight shot of the space bar, and held controls, two at once, carry
    the launcher and the aim to their limits with repeats as held keys do, to the pictures that
    the keys give; swipes, pinches and double taps on the game neither scroll nor zoom the page;
    and nothing is logged."""
    pictures = {}
    with open_page(folder, PHONE) as page:
        opening = page.wait_until_still()
        tap(page, "space")
        pictures["after a straight shot"] = last = page.wait_until_still()
        if last == opening:
            fail("the fire control did not change the picture")
        for control in CONTROLS[:-1]:
            tap(page, control)
            now = page.wait_until_still()
            if now == last:
                fail("the %s control did not change the picture" % control)
            last = now
        step("each of the nine controls changed the picture")
        seen = len(keys_seen(page))
        hold_controls(page, ("Right", "d"), 2.5)
        keys = keys_seen(page, seen)
        check_repeats(keys, "Right", 2.5)
        check_repeats(keys, "d", 2.5)
        seen = len(keys_seen(page))
        hold_controls(page, ("Up", "w"), 2.5)
        pictures["launcher and aim at the upper right"] = page.wait_until_still()
        gestures(page)
        time.sleep(0.5)
        if page.seen()["pendingTimers"]:
            fail("a timer is still pending with every control let go and the game at rest")
        place = layout(page)
        if place["scrollX"] or place["scrollY"] or place["zoom"] != 1:
            fail("touches scrolled the page to (%g, %g) or zoomed it to %g" % (place["scrollX"], place["scrollY"],
                                                                             place["zoom"]))
        if errors_or_any(page):
            fail("touching logged %s" % errors_or_any(page))
        step("swipes, a pinch and a double tap on the canvas and the controls left the page as it was; "
             "nothing logged")
    with open_page(folder, PHONE) as page:
        page.wait_until_still()
        page.press("space")
        keyed = {"after a straight shot": page.wait_until_still()}
        page.hold("Right", 2.5)
        page.hold("d", 2.5)
        page.hold("Up", 2.5)
        page.hold("w", 2.5)
        keyed["launcher and aim at the upper right"] = page.wait_until_still()
    for name, picture in pictures.items():
        share, largest, differing = difference(rgb(picture, "png"), rgb(keyed[name], "png"))
        step("%s by touch against by keys: %.3f %% within 3 levels, the largest difference %d" %
             (name, share * 100, largest))
        if share < LEAST_WITHIN:
            fail("%s: touch drew another picture than the keys" % name)


def gestures(page):
    """A swipe and a double tap on the canvas, a pinch on it, and a swipe from a control."""
    canvas = page.script("var r = document.getElementById('canvas').getBoundingClientRect();"
                         "return [r.left + r.width / 2, r.top + r.height / 2];")
    x, y = canvas
    for dy in range(0, 200, 20):
        touch(page, (x, y - dy))
    touch(page)
    for _ in range(2):
        touch(page, (x, y))
        touch(page)
    for spread in range(0, 120, 20):
        touch(page, (x - 20 - spread, y), (x + 20 + spread, y))
    touch(page)
    cx, cy = center(page, "Down")
    for dy in range(0, 300, 30):
        touch(page, (cx, cy - dy))
    touch(page)
    page.wait_until_still()


def controls_after_the_end(folder):
    """Once the game is won the page says that reloading starts a new game, and the controls send
    nothing; after Escape too, in a new game."""
    with open_page(folder, PHONE) as page:
        page.wait_until_still()
        tap(page, "space")
        deadline = time.monotonic() + 10
        while "won" not in page.status() and time.monotonic() < deadline:
            time.sleep(0.1)
        status = page.status()
        step("after the one shot the page says: " + status)
        if "won" not in status or "Reload" not in status:
            fail("the page does not say that the game is won and that reloading starts a new one")
        still_after_the_end(page, "the victory")
    with open_page(folder, PHONE) as page:
        page.wait_until_still()
        page.press("Escape")
        time.sleep(0.3)
        if "ended" not in page.status():
            fail("the page does not say that the game has ended")
        still_after_the_end(page, "Escape")


def still_after_the_end(page, end):
    seen = len(keys_seen(page))
    before = page.seen()
    for control in CONTROLS:
        tap(page, control)
    hold_controls(page, ("Left", "a"), 1.0)
    time.sleep(0.3)
    sent = [k for k in keys_seen(page, seen) if k["made"]]
    after = page.seen()
    step("after %s the controls sent %d keys" % (end, len(sent)))
    if sent:
        fail("after %s the controls still send keys: %s" % (end, sent))
    if end == "Escape" and (after["timers"], after["frames"]) != (before["timers"], before["frames"]):
        fail("the game ran on after Escape and the controls: %s, then %s" % (before, after))
    if errors_or_any(page):
        fail("the console says %s" % errors_or_any(page))


def no_webgl_message(folder):
    """Without WebGL the canvas takes no room, no control shows, even on a phone, and the message
    stands in view where the canvas would be, under the title."""
    for what, screen in (SCREENS["window"], SCREENS["phone-on-its-side"]):
        with open_page(folder, screen, ["--disable-webgl", "--disable-3d-apis"]) as page:
            time.sleep(0.5)
            place = layout(page)
            step("%s: the message %r at (%g, %g) to (%g, %g)" % (what, page.status(), place["status"]["left"],
                                                               place["status"]["top"], place["status"]["right"],
                                                               place["status"]["bottom"]))
            if place["canvas"]["shown"] or place["glides"]["shown"] or place["aims"]["shown"]:
                fail("%s: the canvas or a control still shows" % what)
            if "WebGL" not in page.status() or not in_view(place, place["status"]):
                fail("%s: the message is not in view" % what)
            if place["status"]["top"] < place["title"]["bottom"] or place["status"]["top"] > place["keys"]["top"]:
                fail("%s: the message does not stand between the title and the keys, where the canvas would" % what)


def folder_holds_the_page(folder, version):
    """The page's folder holds the page, the game's two files, the icon and their zip, nothing
    else."""
    wanted = sorted(["index.html", "pelloria.js", "pelloria.wasm", "pelloria.png", "pelloria-%s-web.zip" % version])
    found = sorted(os.listdir(folder))
    step("the page's folder holds %s" % found)
    if found != wanted:
        fail("the page's folder holds %s, not %s" % (found, wanted))


CHECKS = {"fits": fits, "ratio_two": ratio_two, "touch_play": touch_play,
          "controls_after_the_end": controls_after_the_end, "no_webgl_message": no_webgl_message,
          "folder_holds_the_page": folder_holds_the_page}
