"""Figures of the web game in headless Chromium, measured the same way as its floor's, and printed
as one Markdown table:
  - the bytes of pelloria.wasm and pelloria.js (and the rest of the page), raw and gzipped;
  - the time from navigation to the end of the first animation frame, in which the game draws
    its first picture (the median of 7 loads);
  - frames drawn a second and the processor of all the browser's processes at rest, while Right is
    held from the left limit (its key repeating as a desktop's does), and while a shot flies,
    against the floor: a bare WebGL page that presents the play frame's picture 60 times a
    second (floor.html).
Each figure with a goal is marked met or missed; a missed goal ends the run with status 1, after
the table. On a busy machine a moving game draws fewer frames: measure on a quiet one.
    figures.py WEB_FOLDER RESULTS_FOLDER
"""

import gzip
import os
import shutil
import statistics
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
from page import Page, cpu_seconds, descendants  # noqa: E402

LOADS = 7
# The frames drawn a second while anything moves: the display's 60, give or take a frame, as the
# pacer's cap of 61 allows.
LEAST_MOVING_RATE = 50
MOST_MOVING_RATE = Page.most_frames_a_second
# Past the first repeat of a held key.
REPEATING_AFTER = 0.6


def browser_cpu_seconds(page):
    """Processor time so far of every process of the browser: itself, its GPU, its renderers."""
    total = 0.0
    for pid in descendants(page.driver.service.process.pid):
        try:
            total += cpu_seconds(pid)
        except OSError:
            pass
    return total


def span(page, act, drawn="clearTimes"):
    """Processor (per cent of one core) and frames drawn a second over what ACT does: the game's
    frames each clear the canvas first; the floor's are its animation frames (frameTimes)."""
    cpu = browser_cpu_seconds(page)
    began = time.monotonic()
    start = page.seen()["now"]
    act()
    end = page.seen()
    cpu = (browser_cpu_seconds(page) - cpu) / (time.monotonic() - began) * 100
    frames = [t for t in end[drawn] if start <= t < end["now"]]
    return cpu, len(frames) / ((end["now"] - start) / 1000)


def held_span(page):
    """As span, over 1 s of Right held from the left limit, once its key repeats."""
    page_start = page.seen()["now"]
    start = time.monotonic()
    marks = []

    def mark():
        marks.append((time.monotonic(), browser_cpu_seconds(page)))

    timers = [threading.Timer(REPEATING_AFTER, mark), threading.Timer(REPEATING_AFTER + 1.0, mark)]
    for timer in timers:
        timer.start()
    page.hold("Right", REPEATING_AFTER + 1.2)
    for timer in timers:
        timer.join()
    (t0, cpu0), (t1, cpu1) = marks
    # The page's clock read page_start at start.
    frames = [t for t in page.seen()["clearTimes"] if t0 - start <= (t - page_start) / 1000 < t1 - start]
    return ((cpu1 - cpu0) / (t1 - t0) * 100, len(frames) / (t1 - t0))


def main(folder, results):
    os.makedirs(results, exist_ok=True)
    # Each row: the figure, what was measured, the goal, and whether it was met (None: no goal).
    rows = []
    for name in ("pelloria.wasm", "pelloria.js", "index.html", "pelloria.png"):
        with open(os.path.join(folder, name), "rb") as f:
            data = f.read()
        rows.append(("bytes of %s" % name, "%d raw, %d gzipped" % (len(data), len(gzip.compress(data, 9))), "",
                     None))
    total = sum(len(gzip.compress(open(os.path.join(folder, name), "rb").read(), 9))
                for name in ("pelloria.wasm", "pelloria.js", "index.html", "pelloria.png"))
    rows.append(("the page in all, gzipped", "%d bytes" % total, "at most 1 MB", total <= 1000000))

    with Page(folder) as page:
        first = []
        for _ in range(LOADS):
            page.load()
            deadline = time.monotonic() + 10
            while not page.seen()["frameTimes"] and time.monotonic() < deadline:
                time.sleep(0.02)
            first.append(page.seen()["frameTimes"][0])
        rows.append(("navigation to the first frame", "%.0f ms (median of %d, %.0f to %.0f)" %
                     (statistics.median(first), LOADS, min(first), max(first)), "within 1 s",
                     statistics.median(first) <= 1000))
        with open(os.path.join(results, "floor.png"), "wb") as f:
            f.write(page.wait_until_still())

        rest = span(page, lambda: time.sleep(3))
        page.hold("Left", 2.5)
        page.wait_until_still()
        held = held_span(page)
        page.wait_until_still()
        shot = span(page, lambda: (page.press("space"), time.sleep(0.8)))
        page.wait_until_still()

    floor_folder = os.path.join(results, "floor")
    os.makedirs(floor_folder, exist_ok=True)
    shutil.copy(os.path.join(os.path.dirname(os.path.abspath(__file__)), "floor.html"),
                os.path.join(floor_folder, "index.html"))
    shutil.copy(os.path.join(results, "floor.png"), floor_folder)
    with Page(floor_folder) as page:
        time.sleep(1)
        floor = span(page, lambda: time.sleep(3), drawn="frameTimes")

    moving = "%d to %d frames a second" % (LEAST_MOVING_RATE, MOST_MOVING_RATE)
    for what, (cpu, fps), goal, met in (
            ("at rest, 3 s", rest, "no frame", rest[1] == 0),
            ("Right held and repeating, 1 s", held, moving, LEAST_MOVING_RATE <= held[1] <= MOST_MOVING_RATE),
            ("a shot flying, 0.8 s", shot, moving, LEAST_MOVING_RATE <= shot[1] <= MOST_MOVING_RATE),
            ("the floor: a bare WebGL page at 60 frames a second, 3 s", floor, "", None)):
        rows.append(("browser's processor and frames, %s" % what, "%.1f %% of a core, %.1f frames a second" %
                     (cpu, fps), goal, met))

    lines = ["| Web figure | Measured | Goal | Outcome |", "|---|---|---|---|"]
    lines += ["| %s | %s | %s | %s |" % (figure, measured, goal, "" if met is None else "met" if met else "**missed**")
              for figure, measured, goal, met in rows]
    lines.append("")
    lines.append("Headless Chromium %s with WebGL on SwiftShader, on %d cores." %
                 (page_version(), os.cpu_count()))
    text = "\n".join(lines)
    with open(os.path.join(results, "table.md"), "w") as f:
        f.write(text + "\n")
    print(text)
    missed = [figure for figure, _, _, met in rows if met is False]
    if missed:
        print("Missed: " + "; ".join(missed), file=sys.stderr)
        sys.exit(1)


def page_version():
    return subprocess.run(["/usr/bin/chromium", "--version"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                          text=True).stdout.split()[1]


if __name__ == "__main__":
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    main(sys.argv[1], sys.argv[2])
