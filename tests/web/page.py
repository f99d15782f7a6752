"""Drives the web game's page in headless Chromium, through chromedriver, with real key events.

The page is served from its folder by Python's http.server on 127.0.0.1, as scripts/web --serve
serves it. A script added before the page loads counts the page's timers and animation frames
as they are set and fire, and nothing more: the game, its GL and the browser's GLUT run as
they are.
"""

import functools
import http.server
import os
import subprocess
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

# WebGL on SwiftShader, the same pixels on any machine.
CHROMIUM_ARGUMENTS = ["--headless=new", "--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                      "--window-size=800,840", "--force-device-scale-factor=1", "--disable-gpu-vsync"]


def pace_limit(name):
    """One of the frame pace's limits, written once for the tests and the bench in pace-limits.sh."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support", "probes", "pace-limits.sh")
    with open(path) as limits:
        for line in limits:
            if line.startswith(name + "="):
                return float(line.split("=", 1)[1])
    raise KeyError(name)


KEYS = {"Left": Keys.ARROW_LEFT, "Right": Keys.ARROW_RIGHT, "Up": Keys.ARROW_UP, "Down": Keys.ARROW_DOWN,
        "space": Keys.SPACE, "Escape": Keys.ESCAPE, "w": "w", "a": "a", "s": "s", "d": "d"}
# What the browser sends for the keys held, with auto-repeat (the code, key and key code).
HELD = {"Left": ("ArrowLeft", "ArrowLeft", 37), "Right": ("ArrowRight", "ArrowRight", 39),
        "Up": ("ArrowUp", "ArrowUp", 38), "Down": ("ArrowDown", "ArrowDown", 40), "w": ("KeyW", "w", 87),
        "a": ("KeyA", "a", 65), "s": ("KeyS", "s", 83), "d": ("KeyD", "d", 68)}
# The key repeat of a desktop: the first repeat after 500 ms, then 30 a second.
REPEAT_DELAY = 0.5
REPEAT_INTERVAL = 1 / 30

# Counts every timer, once or repeating, and every animation frame of the page: set, pending and
# fired, with the time at the end of each animation frame and of each clearing of a WebGL canvas,
# in milliseconds since the navigation.
COUNTER = """
(function() {
  var seen = window.pelloriaSeen = {timers: 0, frames: 0, pendingTimers: new Set(), pendingFrames: new Set(),
                                    frameTimes: [], clearTimes: []};
  var requestAnimationFrame = window.requestAnimationFrame, cancelAnimationFrame = window.cancelAnimationFrame;
  // A timer is pending until it has fired, or for a repeating one until it is cleared; each
  // firing counts.
  function counted(set, repeating) {
    return function(callback, delay) {
      var rest = Array.prototype.slice.call(arguments, 2);
      var id = set.call(window, function() {
        if (!repeating) {
          seen.pendingTimers.delete(id);
        }
        seen.timers++;
        (typeof callback == 'function' ? callback : new Function(callback)).apply(window, rest);
      }, delay);
      seen.pendingTimers.add(id);
      return id;
    };
  }
  function cleared(clear) {
    return function(id) { seen.pendingTimers.delete(id); clear.call(window, id); };
  }
  window.setTimeout = counted(window.setTimeout, false);
  window.setInterval = counted(window.setInterval, true);
  window.clearTimeout = cleared(window.clearTimeout);
  window.clearInterval = cleared(window.clearInterval);
  window.requestAnimationFrame = function(callback) {
    var id = requestAnimationFrame.call(window, function(time) {
      seen.pendingFrames.delete(id);
      seen.frames++;
      callback(time);
      seen.frameTimes.push(performance.now());
    });
    seen.pendingFrames.add(id);
    return id;
  };
  window.cancelAnimationFrame = function(id) { seen.pendingFrames.delete(id); cancelAnimationFrame.call(window, id); };
  // The game clears the canvas once at the start of every frame it draws.
  var clear = WebGLRenderingContext.prototype.clear;
  WebGLRenderingContext.prototype.clear = function(mask) {
    seen.clearTimes.push(performance.now());
    return clear.call(this, mask);
  };
})();
"""


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def fail(message):
    print("FAIL: " + message, flush=True)
    raise SystemExit(1)


def errors(page):
    """The console's errors and warnings so far."""
    return [entry["message"] for entry in page.console() if entry["level"] in ("SEVERE", "WARNING")]


def step(message):
    print("== " + message, flush=True)


class Page:
    """One browser with the page of FOLDER open, or ARGUMENTS more for it."""

    # Frames drawn a second at the most: one an animation frame of a 60 Hz display, and one more
    # for the edges of the second counted.
    most_frames_a_second = pace_limit("MOST_FRAMES_PER_SECOND")

    def __init__(self, folder, arguments=()):
        handler = functools.partial(QuietHandler, directory=folder)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.url = "http://127.0.0.1:%d/" % self.server.server_address[1]
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        for argument in CHROMIUM_ARGUMENTS + list(arguments):
            options.add_argument(argument)
        # A profile of its own, gone with the test.
        self.profile = tempfile.TemporaryDirectory(prefix="pelloria-chromium-")
        options.add_argument("--user-data-dir=" + self.profile.name)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": COUNTER})
        self.log = []
        self.load()

    def load(self):
        """Loads the page anew, a new game."""
        self.driver.get(self.url)
        self.canvas = self.driver.find_element(By.ID, "canvas")

    def close(self):
        self.driver.quit()
        self.server.shutdown()
        self.profile.cleanup()

    def __enter__(self):
        return self

    def __exit__(self, *args):
        self.close()

    def script(self, text, *arguments):
        return self.driver.execute_script(text, *arguments)

    def console(self):
        """Every console entry so far, kept: the browser hands each out once."""
        self.log += self.driver.get_log("browser")
        return self.log

    def seen(self):
        """Timers and animation frames so far: fired, and pending now; the times of the animation
        frames and of the canvas's clearings, and the page's clock now (milliseconds)."""
        return self.script("var s = window.pelloriaSeen; return {timers: s.timers, frames: s.frames, "
                           "pendingTimers: s.pendingTimers.size, pendingFrames: s.pendingFrames.size, "
                           "frameTimes: s.frameTimes.slice(), clearTimes: s.clearTimes.slice(), "
                           "now: performance.now()};")

    def status(self):
        return self.driver.find_element(By.ID, "status").text

    def press(self, *keys):
        for key in keys:
            ActionChains(self.driver).send_keys(KEYS[key]).perform()

    def hold(self, key, seconds):
        """KEY held for SECONDS, repeating as a desktop's keyboard does, then let go."""
        code, name, key_code = HELD[key]
        event = {"code": code, "key": name, "windowsVirtualKeyCode": key_code, "nativeVirtualKeyCode": key_code}
        if len(name) == 1:
            event["text"] = name
        send = functools.partial(self.driver.execute_cdp_cmd, "Input.dispatchKeyEvent")
        start = time.monotonic()
        send(dict(event, type="keyDown"))
        next_repeat = start + REPEAT_DELAY
        while time.monotonic() < start + seconds:
            time.sleep(max(0.0, next_repeat - time.monotonic()))
            send(dict(event, type="keyDown", autoRepeat=True))
            next_repeat += REPEAT_INTERVAL
        send(dict(event, type="keyUp"))

    def picture(self):
        """The canvas as the browser shows it, as PNG bytes."""
        return self.canvas.screenshot_as_png

    def wait_until_still(self, longest=20.0, quiet=0.3):
        """Waits until no animation frame, in which the game draws, has come for QUIET seconds,
        none is asked for and the picture holds; returns it then. Ticks may go on, as in the
        victory's shower."""
        deadline = time.monotonic() + longest
        last = None
        still_since = time.monotonic()
        while time.monotonic() < deadline:
            seen = self.seen()
            now = (seen["frames"], seen["pendingFrames"])
            if now != last:
                last = now
                still_since = time.monotonic()
            elif seen["pendingFrames"] == 0 and time.monotonic() - still_since >= quiet:
                picture = self.picture()
                if self.seen()["frames"] == seen["frames"]:
                    return picture
            time.sleep(0.05)
        fail("the page did not come to rest within %g s" % longest)

    def renderer_cpu_seconds(self):
        """Processor time so far of the browser's renderer processes, those that run pages."""
        total = 0.0
        for pid in descendants(self.driver.service.process.pid):
            try:
                with open("/proc/%d/cmdline" % pid, "rb") as f:
                    if b"--type=renderer" not in f.read():
                        continue
                total += cpu_seconds(pid)
            except OSError:
                pass
        return total


def descendants(pid):
    children = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open("/proc/%s/stat" % entry) as f:
                    parent = int(f.read().rsplit(")", 1)[1].split()[1])
                children.setdefault(parent, []).append(int(entry))
            except (OSError, ValueError, IndexError):
                pass
    found, todo = [], [pid]
    while todo:
        for child in children.get(todo.pop(), []):
            found.append(child)
            todo.append(child)
    return found


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def rgb(image, fmt):
    """The pixels of an image file or PNG bytes as RGB bytes, through ImageMagick."""
    if isinstance(image, bytes):
        return subprocess.run(["convert", fmt + ":-", "-depth", "8", "rgb:-"], input=image,
                              stdout=subprocess.PIPE, check=True).stdout
    return subprocess.run(["convert", fmt + ":" + image, "-crop", "640x480+0+0", "-depth", "8", "rgb:-"],
                          stdout=subprocess.PIPE, check=True).stdout


def difference(a, b):
    """Of two RGB pictures of the same size: the share of pixels whose every channel lies
    within 3 levels, the largest difference of any channel, and the differing pixels' count."""
    if len(a) != len(b):
        fail("the pictures differ in size: %d and %d bytes" % (len(a), len(b)))
    within = 0
    largest = 0
    differing = 0
    for i in range(0, len(a), 3):
        d = max(abs(a[i] - b[i]), abs(a[i + 1] - b[i + 1]), abs(a[i + 2] - b[i + 2]))
        if d <= 3:
            within += 1
        if d:
            differing += 1
        largest = max(largest, d)
    return within / (len(a) // 3), largest, differing
