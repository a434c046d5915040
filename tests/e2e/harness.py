"""What the end-to-end tests share: the program's names, sizes and texts, and
the checks and waits every module uses."""
import time

TWIPS_PER_PIXEL = 15
SCREEN = (1024, 768)
MAIN_CAPTION = " VORBANTH:   Die MIRVANDOL vom NX"
EXE_NAME = "Die MIRVANDOL vom NX.exe"
DEFAULT_FOLDER = "C:\\Programme\\Activision\\Soldier of Fortune2"
PROMPT_TEXT = "Soldier of Fortune 2 Verzeichnis hier eingeben oder suchen!"
ERROR_TEXT = "Fehler, kein gültiger Soldier of Fortune 2 Ordner!"
WORKING_FILES = ("dido.exe", "dido.001", "dido.002")

# Client sizes in pixels.
MAIN_CLIENT = (503, 358)
SPLASH_CLIENT = (249, 355)
NOTICE_CLIENT = (354, 134)
GROWN_OUTER_HEIGHT = 7455 // TWIPS_PER_PIXEL  # 497
# Places of the edit boxes in the main window's client area, in twips.
TEXT1_TWIPS = (1920, 5040, 4695, 285)
TXTDEBUG_TWIPS = (0, 5760, 7560, 1815)


class Failure(AssertionError):
    pass


class Skipped(Exception):
    """The scenario cannot run on this machine; the message says why."""


def check(condition, message):
    if not condition:
        raise Failure(message)


def px(twips):
    return twips // TWIPS_PER_PIXEL


def wait_for(what, predicate, timeout, interval=0.02):
    """Polls predicate until it gives a true value, which it returns."""
    end = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > end:
            raise Failure("timed out after %.1f s waiting for %s" % (timeout, what))
        time.sleep(interval)
