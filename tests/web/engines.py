"""The web game's page in Firefox and in WebKitGTK, each driven by its own driver with real key
events on the virtual display of DISPLAY, checked by checks.py's checks.
    engines.py ENGINE CHECK[+CHECK...] FOLDER [ARGUMENT...]
ENGINE is firefox or webkit. The checks run in turn in one browser, each on the page loaded anew
(a new game) and each given FOLDER and the ARGUMENTs. Firefox's driver needs puppeteer-core in the
node_modules folder named by PELLORIA_NODE_MODULES."""

import base64
import functools
import http.server
import json
import os
import subprocess
import sys
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.remote.command import Command

import checks
import page
from page import COUNTER, KEYS, REPEAT_DELAY, REPEAT_INTERVAL, cpu_seconds, descendants, fail, step

HERE = os.path.dirname(os.path.abspath(__file__))
# A viewport with room for the game at its own size, 640 x 480, under the title and above the
# page's lines, as the Chromium tests' window has.
VIEWPORT = (800, 697)


class TestScriptsHandler(page.QuietHandler):
    """Serves the folder as it is, but each page gets the tests' SCRIPTS first in its head."""

    scripts = ""

    def do_GET(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if not path.endswith(".html") or not os.path.isfile(path):
            return super().do_GET()
        with open(path, encoding="utf-8") as f:
            text = f.read()
        if "<head>" not in text:
            fail("%s has no <head> for the tests' scripts" % path)
        body = text.replace("<head>", "<head>\n<script>%s</script>" % self.scripts, 1).encode("utf-8")
        self.send_response(200)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


class EnginePage(page.Page):
    """One browser of an engine for the page of FOLDER, as page.Page is for Chromium: its
    counters, its stills and its rest are page.Page's own. The browser's own files live in a
    folder of the working directory, gone with it."""

    # What the page gets first: the counter of timers and frames, and more where the engine needs.
    scripts = COUNTER
    # A word of the command line of the engine's processes that run pages.
    renderer_mark = b""
    # Whether a still picture waits for the engine's processes to rest too (wait_until_idle).
    settling = False

    def __init__(self, folder, arguments=()):
        if arguments:
            fail("browser arguments %s are Chromium's" % list(arguments))
        handler = type("Handler", (TestScriptsHandler,), {"scripts": self.scripts})
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0),
                                                      functools.partial(handler, directory=folder))
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.url = "http://127.0.0.1:%d/" % self.server.server_address[1]
        self.profile = tempfile.TemporaryDirectory(prefix="pelloria-%s-" % type(self).__name__.lower(),
                                                   dir=os.getcwd())
        # The browser's home too, where Firefox makes a downloads folder whatever its profile.
        for name in ("HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"):
            os.environ[name] = os.path.join(self.profile.name, name.lower())
        # Each check loads the page itself (Reloaded).
        self.start()

    def close(self):
        # The browser's processes may write to its folder until they have ended.
        processes = descendants(self.driver_pid())
        self.stop()
        deadline = time.monotonic() + 30
        while any(running(pid) for pid in processes) and time.monotonic() < deadline:
            time.sleep(0.1)
        self.server.shutdown()
        self.profile.cleanup()

    def status(self):
        return self.script("return document.getElementById('status').innerText;")

    def hold(self, key, seconds):
        """KEY held for SECONDS, repeating as a desktop's keyboard does, then let go."""
        self.key_down(key)
        start = time.monotonic()
        next_repeat = start + REPEAT_DELAY
        while time.monotonic() < start + seconds:
            time.sleep(max(0.0, next_repeat - time.monotonic()))
            self.key_down(key)
            next_repeat += REPEAT_INTERVAL
        self.key_up(key)

    def wait_until_still(self, longest=20.0, quiet=0.3):
        picture = super().wait_until_still(longest, quiet)
        if self.settling:
            # The engine's own work may go on meanwhile; the page's timers and frames may not.
            before = self.seen()
            self.wait_until_idle()
            after = self.seen()
            if (after["timers"], after["frames"]) != (before["timers"], before["frames"]):
                fail("timers or animation frames fired while the engine came to rest: %s, then %s" % (before, after))
        return picture

    def wait_until_idle(self, longest=30.0, span=0.5, spans=3):
        """Waits until the processes that run pages have used at most 2 % of a core over each of
        SPANS spans of SPAN seconds in a row."""
        deadline = time.monotonic() + longest
        used = self.renderer_cpu_seconds()
        quiet = 0
        while time.monotonic() < deadline:
            time.sleep(span)
            now = self.renderer_cpu_seconds()
            quiet = quiet + 1 if now - used <= 0.02 * span else 0
            if quiet == spans:
                return
            used = now
        fail("the browser's processes that run pages were still busy after %g s" % longest)

    def renderer_cpu_seconds(self):
        """Processor time so far of the engine's processes that run pages."""
        total = 0.0
        for pid in descendants(self.driver_pid()):
            try:
                with open("/proc/%d/cmdline" % pid, "rb") as f:
                    if self.renderer_mark in f.read():
                        total += cpu_seconds(pid)
            except OSError:
                pass
        return total


class FirefoxPage(EnginePage):
    """Debian's Firefox ESR on the virtual display (headless it has no WebGL), through
    puppeteer-core over WebDriver BiDi (firefox.mjs), with a fresh profile."""

    renderer_mark = b"-isForBrowser"
    KEYS = {"Left": "ArrowLeft", "Right": "ArrowRight", "Up": "ArrowUp", "Down": "ArrowDown", "space": " ",
            "Escape": "Escape", "w": "w", "a": "a", "s": "s", "d": "d"}

    def start(self):
        modules = os.environ.get("PELLORIA_NODE_MODULES")
        if not modules or not os.path.isdir(os.path.join(modules, "puppeteer-core")):
            fail("no puppeteer-core in PELLORIA_NODE_MODULES (%s)" % modules)
        command = ["node", os.path.join(HERE, "firefox.mjs"), modules, os.path.join(self.profile.name, "profile"),
                   str(VIEWPORT[0]), str(VIEWPORT[1])]
        self.driver = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self.logged = []

    def ask(self, *request):
        self.driver.stdin.write(json.dumps(request) + "\n")
        self.driver.stdin.flush()
        line = self.driver.stdout.readline()
        if not line:
            fail("Firefox's driver ended, asked %s" % (request[:1],))
        answer = json.loads(line)
        if "error" in answer:
            fail("Firefox's driver, asked %s: %s" % (request[:2], answer["error"]))
        return answer["value"]

    def stop(self):
        try:
            self.driver.stdin.write(json.dumps(["close"]) + "\n")
            self.driver.stdin.close()
            self.driver.wait(30)
        except (OSError, subprocess.TimeoutExpired):
            # A driver that has ended, or hangs, says why on its own output.
            self.driver.kill()
            self.driver.wait()

    def load(self):
        self.ask("goto", self.url)

    def driver_pid(self):
        return self.driver.pid

    def script(self, text, *arguments):
        return self.ask("script", text, *arguments)

    def console(self):
        levels = {"error": "SEVERE", "warn": "WARNING", "warning": "WARNING"}
        self.logged += [{"level": levels.get(entry["type"], entry["type"]), "message": entry["text"]}
                        for entry in self.ask("console")]
        return self.logged

    def press(self, *keys):
        for key in keys:
            self.ask("press", self.KEYS[key])

    def key_down(self, key):
        self.ask("down", self.KEYS[key])

    def key_up(self, key):
        self.ask("up", self.KEYS[key])

    def picture(self):
        return base64.b64decode(self.ask("shot", "#canvas"))


class WebKitPage(EnginePage):
    """Debian's WebKitGTK MiniBrowser on the virtual display, through WebKitWebDriver. Its driver
    reads no console, so the page counts its own errors and warnings; and a key held through it
    sends one keydown and no repeats, so a held key comes from the X server's keyboard (XTEST),
    which repeats as a desktop's does."""

    scripts = COUNTER + open(os.path.join(HERE, "console_counter.js")).read()
    renderer_mark = b"WebKitWebProcess"
    # With no vblank to follow on a virtual display, WebKit times its animation frames itself,
    # 16 ms apart: 62.5 a second, and one more for the edges of the second counted.
    most_frames_a_second = 1000 / 16 + 1
    XTEST_KEYS = {"Left": "Left", "Right": "Right", "Up": "Up", "Down": "Down", "space": "space", "w": "w",
                  "a": "a", "s": "s", "d": "d"}

    def start(self):
        options = webdriver.WebKitGTKOptions()
        options.binary_location = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"
        options.add_argument("--automation")
        self.driver = webdriver.WebKitGTK(executable_path="/usr/bin/WebKitWebDriver", options=options)
        # The driver times each script out by a timer of the page's, which the counter would count;
        # with no timeout it sets none.
        self.driver.execute(Command.SET_TIMEOUTS, {"script": None})
        # The window's size is the viewport's and the browser's own bars.
        self.driver.set_window_rect(0, 0, *VIEWPORT)
        inner = self.driver.execute_script("return [innerWidth, innerHeight];")
        self.driver.set_window_rect(0, 0, 2 * VIEWPORT[0] - inner[0], 2 * VIEWPORT[1] - inner[1])
        self.logged = []

    def stop(self):
        self.driver.quit()

    def driver_pid(self):
        return self.driver.service.process.pid

    def console(self):
        levels = {"error": "SEVERE", "warn": "WARNING"}
        self.logged += [{"level": levels[entry["level"]], "message": entry["text"]}
                        for entry in self.script("return window.pelloriaConsole.splice(0);")]
        return self.logged

    def window(self):
        """The browser's X window, with the keyboard's focus."""
        for pid in descendants(self.driver_pid()):
            with open("/proc/%d/cmdline" % pid, "rb") as f:
                if b"MiniBrowser" not in f.read():
                    continue
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)], stdout=subprocess.PIPE,
                                   text=True).stdout.split()
            if found:
                # With no window manager the focus follows the pointer.
                subprocess.run(["xdotool", "mousemove", "--window", found[0], "100", "100", "windowfocus", "--sync",
                                found[0]], check=True)
                return found[0]
        fail("the MiniBrowser has no window")

    def hold(self, key, seconds):
        self.window()
        subprocess.run(["xdotool", "keydown", self.XTEST_KEYS[key]], check=True)
        time.sleep(seconds)
        subprocess.run(["xdotool", "keyup", self.XTEST_KEYS[key]], check=True)

    def press(self, *keys):
        for key in keys:
            ActionChains(self.driver).send_keys(KEYS[key]).perform()

    def picture(self):
        """The canvas as the browser shows it, cut from the viewport's picture (the driver's picture
        of an element lower than the viewport's first 480 rows is cut off there), with no dates
        in the file: the same picture, the same bytes."""
        box = self.script("var r = document.getElementById('canvas').getBoundingClientRect();"
                          "return [r.width, r.height, r.left, r.top].map(Math.round);")
        crop = ["convert", "png:-", "-crop", "%dx%d+%d+%d" % tuple(box), "+repage", "-strip", "png:-"]
        return subprocess.run(crop, input=self.driver.get_screenshot_as_png(), stdout=subprocess.PIPE,
                              check=True).stdout


def running(pid):
    """Whether process PID runs still: neither gone nor a zombie."""
    try:
        with open("/proc/%d/stat" % pid) as f:
            return f.read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False


def loads_quietly(folder):
    """The page loads, draws its opening and comes to rest with no console error or warning."""
    with checks.Page(folder) as opened:
        opened.wait_until_still()
        size = opened.script("var c = document.getElementById('canvas'); return [c.width, c.height];")
        step("the canvas is %d x %d; the console holds %s" % (size[0], size[1], checks.errors(opened) or "nothing"))
        if checks.errors(opened):
            fail("the console says: %s" % checks.errors(opened))


def rests(folder):
    """checks.rests, where each still picture waits for the engine's own processes to come to
    rest too: after the page's last frame WebKit's compositor goes on drawing for some seconds,
    and after a load it compiles the game's code in the background, with no timer or frame of the
    page's."""
    OPENED.settling = True
    try:
        checks.rests(folder)
    finally:
        OPENED.settling = False


class Reloaded:
    """The engine's one open page, loaded anew for a check as if the check had opened it."""

    def __init__(self, opened):
        self.opened = opened

    def __enter__(self):
        self.opened.load()
        return self.opened

    def __exit__(self, *args):
        pass


ENGINES = {"firefox": FirefoxPage, "webkit": WebKitPage}
CHECKS = dict(checks.CHECKS, loads_quietly=loads_quietly, rests=rests)
OPENED = None

if __name__ == "__main__":
    names = sys.argv[2].split("+") if len(sys.argv) > 3 else []
    if len(sys.argv) < 4 or sys.argv[1] not in ENGINES or any(name not in CHECKS for name in names):
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    if not os.environ.get("DISPLAY"):
        fail("no DISPLAY: the browsers need a display (scripts/virtual-display gives one)")
    with ENGINES[sys.argv[1]](sys.argv[3]) as OPENED:
        # checks.py's checks open their page through checks.Page: here each gets this browser.
        checks.Page = lambda folder, arguments=(): Reloaded(OPENED)
        for name in names:
            step("%s: %s" % (sys.argv[1], name))
            CHECKS[name](*sys.argv[3:])
