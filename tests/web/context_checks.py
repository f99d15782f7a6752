"""The web game's page when the browser takes its WebGL context away, checked in headless Chromium
through WEBGL_lose_context, with real key events.
    context_checks.py PAGE FIXED_BLOCK_PAGE   both checks: the restoration on the fixed block's page,
                                             the loss for good on the game's
    context_checks.py CHECK FOLDER            one check of the page served from FOLDER
Each check prints what it finds and fails with a line saying why."""

import sys
import time

from page import Page, errors, fail, rgb, step

PICTURE_LOST = "The picture was lost. Reload the page to start a new game."
# How long the page waits for the context to come back before it says that the picture is gone.
LOST_FOR_GOOD = 3.0

# The page's context and its extension, kept on the window for the calls that follow.
TAKE_HOLD = ("window.pelloriaContext = document.getElementById('canvas').getContext('webgl');"
             "window.pelloriaLoss = pelloriaContext.getExtension('WEBGL_lose_context');"
             "return pelloriaLoss != null;")


def lose(page):
    page.script("pelloriaLoss.loseContext();")
    if not page.script("return pelloriaContext.isContextLost();"):
        fail("the context is not lost")


def restore(page):
    page.script("pelloriaLoss.restoreContext();")
    # The browser gives the context back from a task of its own.
    deadline = time.monotonic() + 5.0
    while page.script("return pelloriaContext.isContextLost();"):
        if time.monotonic() > deadline:
            fail("the browser did not give the context back: the page did not allow it")
        time.sleep(0.05)


def rgb_of(picture):
    return rgb(picture, "png")


def lost_and_restored(folder):
    """A lost context comes back with the frame drawn before the loss, pixel for pixel. While it is
    lost the game goes on, drawing nothing: keys held then move the launcher, and the frame after
    the restoration is the one of the same keys without a loss. Keys work afterwards, and nothing
    is logged. FOLDER holds a page of the tests' fixed block, so that two loads deal the same."""
    with Page(folder) as page:
        page.hold("Right", 2.5)
        reference = rgb_of(page.wait_until_still())
        page.load()
        opening = rgb_of(page.wait_until_still())
        if not page.script(TAKE_HOLD):
            fail("the browser offers no WEBGL_lose_context")

        step("lost and restored at rest")
        lose(page)
        time.sleep(0.5)
        restore(page)
        if rgb_of(page.wait_until_still()) != opening:
            fail("the frame after the restoration is not the frame before the loss")
        step("the same frame, pixel for pixel")

        step("lost while Right is held to the launcher's limit")
        lose(page)
        before = page.seen()
        page.hold("Right", 2.5)
        during = page.seen()
        clearings = len(during["clearTimes"]) - len(before["clearTimes"])
        step("%d timers and %d animation frames fired, %d clearings reached WebGL" %
             (during["timers"] - before["timers"], during["frames"] - before["frames"], clearings))
        if during["timers"] == before["timers"]:
            fail("the game's timers stopped while the context was lost")
        if clearings != 0:
            fail("the game drew on the lost context")
        restore(page)
        moved = rgb_of(page.wait_until_still())
        if moved != reference:
            fail("the frame after the restoration is not that of the same keys without a loss")
        if page.script("return pelloriaContext.getError();") != 0:
            fail("a GL call on the restored context erred")
        step("the frame of the launcher at its limit, as without the loss")

        page.press("w")
        if rgb_of(page.wait_until_still()) == moved:
            fail("a key after the restoration did not change the picture")
        if page.status() != "":
            fail("the status line says %r" % page.status())
        if errors(page):
            fail("the console says: %s" % errors(page))
        step("a key changes the picture afterwards; no console error or warning")


def lost_for_good(folder):
    """A context that does not come back leaves a status line that says the picture is gone and that
    reloading starts a new game, a few seconds after the loss, and nothing in the console. Given
    back later after all, the frame is the one before the loss, and the line says nothing more."""
    with Page(folder) as page:
        opening = rgb_of(page.wait_until_still())
        if not page.script(TAKE_HOLD):
            fail("the browser offers no WEBGL_lose_context")
        lose(page)
        lost_at = time.monotonic()
        time.sleep(LOST_FOR_GOOD / 2)
        if page.status() != "":
            fail("the status line says %r before the page waited for the context" % page.status())
        while page.status() != PICTURE_LOST:
            if time.monotonic() > lost_at + LOST_FOR_GOOD + 2.0:
                fail("the status line says %r, %g s after the loss" % (page.status(), LOST_FOR_GOOD + 2.0))
            time.sleep(0.05)
        step("%.1f s after the loss the status line says: %s" % (time.monotonic() - lost_at, page.status()))
        restore(page)
        if rgb_of(page.wait_until_still()) != opening:
            fail("the frame after a late restoration is not the frame before the loss")
        if page.status() != "":
            fail("after a late restoration the status line still says %r" % page.status())
        step("given back late, the frame before the loss and an empty status line")
        if errors(page):
            fail("the console says: %s" % errors(page))


CHECKS = {"lost_and_restored": lost_and_restored, "lost_for_good": lost_for_good}

if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] not in CHECKS:
        step("given back")
        lost_and_restored(sys.argv[2])
        step("not given back")
        lost_for_good(sys.argv[1])
    elif len(sys.argv) == 3:
        CHECKS[sys.argv[1]](sys.argv[2])
    else:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
