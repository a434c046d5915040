#!/usr/bin/env python3
"""End-to-end scenarios of the program under Wine, one per invocation:

    scenarios.py --build-dir B --exe E --source-dir S --helpers-dir H NAME

Each scenario lays out folders in a fresh Wine prefix, drives the program with
mouse and keyboard and checks the screen, the windows and the disk. On a
failure the screenshots taken stay in B/e2e/artifacts/NAME/.
"""
import argparse
import os
import re
import subprocess
import sys
import threading
import time
from xml.etree import ElementTree

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import folder_picker as fp  # noqa: E402
import game_layout as gl  # noqa: E402
import harness as h  # noqa: E402
import images as im  # noqa: E402
import pe_resources as pe  # noqa: E402
import snapshots as snap  # noqa: E402
from harness import check, px  # noqa: E402
from prefix import Paths, ensure_template  # noqa: E402
from session import Session  # noqa: E402

SCENARIOS = {}
SKIPPED_EXIT = 77
# Scenarios that only read the .exe, with no program started.
STATIC = {"resources", "manifest"}


def scenario(fn):
    SCENARIOS[fn.__name__] = fn
    return fn


def register_table(prefix, table, run):
    """One scenario for each row of a table: prefix + the row's name runs
    run(session, name)."""
    for name in table:
        SCENARIOS[prefix + name] = (lambda n: lambda s: run(s, n))(name)


TOOLS = "C:\\Werkzeug"
WORK = "C:\\Arbeit"
SPIELE = "C:\\Spiele\\SoF2"
# The search button's place and size in twips, and the title it gives the picker.
SEARCH_BUTTON = (960, 5040, 975, 285)
PICKER_TITLE = "Soldier of Fortune 2 Ordner suchen"
# Points of the main window's client area, in twips.
CROSS_UPRIGHT = (5200, 4000)
CROSS_BAR = (4000, 2500)
# The lit cross shows for 0.1 s; it must come within LIT_WITHIN s of the click
# (under Wine it comes in some 10 to 25 ms), and the screen is watched for
# CROSS_WATCH s.
LIT_WITHIN = 0.1
CROSS_WATCH = 0.8
LOG_LINE = re.compile(r"Fehler: -?\d+ - -?\d+ - [^\r\n]+\r\n")


# ---------------------------------------------------------------------------
# What a run should leave on disk


def rel(s, windows_path):
    return s.world_key(windows_path)


def expected_after_run(s, before, game, cleaned):
    """The world after a run on game folder game that cleans the folders
    cleaned (Windows paths), from the world before it."""
    exp = dict(before)

    def drop(prefix):
        for k in [k for k in exp if k == prefix or k.startswith(prefix + os.sep)]:
            del exp[k]

    for folder in cleaned:
        for name in gl.ADDON_FILES:
            k = rel(s, folder + "\\" + name)
            if exp.get(k, "").startswith("file:"):
                del exp[k]
        for folder_name, files in gl.ADDON_FOLDERS.items():
            if before.get(rel(s, folder + "\\" + files[0]), "").startswith("file:"):
                drop(rel(s, folder + "\\" + folder_name))
    for name in gl.BINARIES:
        exp[rel(s, game + "\\" + name)] = snap.digest(os.path.join(s.paths.game_files, name))
    return exp


def check_world(s, expected, what):
    actual = s.world()
    if s.paths.code_drop:
        for k in [k for k in actual if os.path.basename(k) == "Programm.Code" and k not in expected]:
            expected[k] = actual[k]
    differences = snap.diff_snapshots(expected, actual)
    check(not differences, "%s:\n%s" % (what, "\n".join(differences)))


def check_no_working_files(s):
    left = [k for k in s.world() if os.path.basename(k).lower() in h.WORKING_FILES]
    check(not left, "working files left behind: %s" % left)


class WorkingFileWatch:
    """Notes when the run's working files were first and last seen in any of the folders."""

    def __init__(self, s, folders):
        self.folders = [s.unix(f) for f in folders]
        self.first = self.last = None
        self.stop = False
        self.thread = threading.Thread(target=self._run, daemon=True)
        self.thread.start()

    def _run(self):
        while not self.stop:
            now = time.monotonic()
            for folder in self.folders:
                try:
                    names = os.listdir(folder)
                except OSError:
                    continue
                if any(n.lower() in h.WORKING_FILES for n in names):
                    self.first = self.first or now
                    self.last = now
            time.sleep(0.004)

    def end(self):
        self.stop = True
        self.thread.join()


# ---------------------------------------------------------------------------
# Steps of the road


def start_and_wait_main(s, exe, cwd):
    s.start(exe, cwd)
    main = s.wait_main_ready()
    s.park_mouse()
    return main


def check_prompt(s, showing, text=None):
    box = s.text1()
    check(box is not None, "no text1 on the main window")
    check(box.visible == showing, "the folder prompt is %s" % ("hidden" if showing else "showing"))
    if text is not None:
        check(box.info["text"] == text, "text1 holds %r, not %r" % (box.info["text"], text))


def notice_shows_sentences(s, notice, label):
    """The notice painted: its sentences, and the black strip right of its
    picture. Looked at afresh for a moment, since a window just shown may
    still be settling into its place."""
    seen = {}

    def painted():
        now = s.find("notice") or notice
        image = s.screenshot()
        x0, y0 = now.client[0] + s.desktop_origin[0], now.client[1] + s.desktop_origin[1]
        # The sentences stand right of the cross: white letters with a dark red edge.
        seen["white"] = im.count_pixels(image, x0 + 97, y0 + 24, 250, 100, im.is_white)
        seen["red"] = im.count_pixels(image, x0 + 97, y0 + 24, 250, 100,
                                     lambda p: p[0] >= 90 and p[1] <= 45 and p[2] <= 45)
        seen["strip"] = [image.pixel(x0 + 353, y0 + y) for y in range(0, 134, 8)]
        seen["image"] = image
        return (seen["white"] >= 150 and seen["red"] >= 20 and all(max(p) <= 40 for p in seen["strip"]))

    try:
        h.wait_for("the notice painted", painted, 3, interval=0.2)
    except h.Failure:
        pass
    s.save(seen["image"], label)
    s.expect(seen["white"] >= 150 and seen["red"] >= 20,
             "the notice shows no sentences (%d white, %d dark red pixels)" % (seen["white"], seen["red"]))
    s.expect(all(max(p) <= 40 for p in seen["strip"]),
             "no black ground right of the notice picture: %s" % seen["strip"][:4])


def check_log(s, main, lines):
    """The main window's height and log after a run that logged lines failures."""
    log = s.txt_debug()
    text = log.info["text"] if log else ""
    found = LOG_LINE.findall(text)
    check("".join(found) == text, "the log holds text that is not log lines: %r" % text)
    s.expect(lines is None or len(found) == lines,
             "the log holds %d lines, expected %s: %r" % (len(found), lines, text))
    client_bottom = main.client[1] + main.client[3]
    if found:
        check(main.rect[3] == h.GROWN_OUTER_HEIGHT,
              "the grown window is %d px high, not %d" % (main.rect[3], h.GROWN_OUTER_HEIGHT))
        check(log.rect[1] < client_bottom, "the log box is not in view")
        image = s.screenshot("log")
        lx, ly = log.client[0] + s.desktop_origin[0], log.client[1] + s.desktop_origin[1]
        green = im.count_pixels(image, lx, ly, 200, min(40, client_bottom - ly),
                               lambda p: p[0] <= 30 and 44 <= p[1] <= 84 and p[2] <= 30)
        yellow = im.count_pixels(image, lx, ly, 300, min(40, client_bottom - ly),
                                lambda p: p[0] >= 180 and p[1] >= 180 and p[2] <= 90)
        s.expect(green >= 500 and yellow >= 20, "the log area does not show its lines (%d, %d)" % (green, yellow))
    else:
        check(main.client[3] == h.MAIN_CLIENT[1], "the window changed its height: %s" % (main,))
        check(log is None or log.rect[1] >= client_bottom, "the log box is in view after a clean run")


def click_cross(s, main, cross):
    """Clicks the cross and sees it lit: Button_klick in front of the picture
    right after the click, the first picture to show, and gone again. Returns
    the time the click and the mouse's move away had ended."""
    recorder = s.record(main)
    clicked = s.click(main, *cross)
    s.park_mouse()
    done = time.monotonic()
    time.sleep(max(0.0, clicked + CROSS_WATCH - done))
    seen = s.pictures_seen(main, recorder.stop(), "cross")
    how = "seen %s in %d grabs, %.0f a second" % ([(round(t - clicked, 3), n) for t, n in seen], recorder.grabs,
                                                  recorder.rate())
    shown = [(t, n) for t, n in seen if n != "hintergrund"]
    check(shown and shown[0][1] == "button_klick", "the lit cross did not show after the click (%s)" % how)
    lit = shown[0][0] - clicked
    check(lit <= LIT_WITHIN, "the lit cross showed %.2f s after the click, not at once (%s)" % (lit, how))
    check(any(n == "hintergrund" and t > shown[0][0] for t, n in seen), "the lit cross stayed (%s)" % how)
    return done


def run_to_notice(s, main, cross=CROSS_UPRIGHT, log_lines=0, watch_folders=()):
    """Clicks the cross and waits for the closing notice; checks the flash and the hand-over."""
    watch = WorkingFileWatch(s, watch_folders) if watch_folders else None
    clicked = click_cross(s, main, cross)
    notice = s.wait_window("notice", 90)
    shown = time.monotonic()
    if watch:
        watch.end()
        check(watch.last is not None, "no working file was ever seen")
        gap = shown - watch.last
        check(0.8 <= gap <= 8, "the notice came %.2f s after the last working file went, not ~1.1 s" % gap)
    check(shown - clicked >= 1.2, "the notice came only %.2f s after the click" % (shown - clicked))
    notice_shows_sentences(s, notice, "notice")
    main = s.find("main")
    check(main is not None, "the main window is gone behind the notice")
    check(not main.enabled, "the main window is enabled behind the notice")
    check_prompt(s, False)
    check_log(s, main, log_lines)
    return main, notice


def end_through_notice(s, main, notice):
    """A click on a sentence of the notice ends the program, without the farewell."""
    recorder = s.record(main)
    s.click(notice, 1455 + 600, 375 + 150)
    s.park_mouse()
    s.wait_exit(15)
    shots = recorder.stop()
    seen = set()
    for _, image in shots:
        name, scores = s.main_picture(image, main, skip_window=notice, step=7)
        if scores[name] <= s.NO_PICTURE:
            seen.add(name)
    check("to_hell" not in seen, "the farewell picture showed on the way out through the notice")


def lay_out_game(s, folder, addon=True):
    gl.lay_out(s.unix(folder), addon=addon)


def lay_out_others(s, folder, tag):
    """Files that no run may touch: names near the listed ones, and a few more."""
    root = s.unix(folder)
    names = [
        "NX3.exe.bak", "old_quarnel.txt", "nx3.ini.orig", "quarnel.txt.txt", "Quarnel Sof2 Webseite.url.lnk",
        "base\\update104.pk3.bak", "base\\old_update104.pk3", "base\\update105.pk3", "base\\mp\\quarnelload.pk3x",
        "base\\mp\\my_quarnelconsole.pk3", "base\\nx3.cfg", "base\\nx3x\\gore_quarnel.dll",
        "nx32on2x\\data.pk3", "nx32on2.old\\data.pk3", "nx3chat2\\data.pk3", "base\\nx4\\gore_quarnel.dll",
        "DiDO.txt", "SoF2.exe.bak", "notes\\cgamex86.dll", "base\\cgamex86.dll", "readme.txt",
    ]
    for name in names:
        gl.write(gl.unix(root, name), ("%s: %s\r\n" % (tag, name)).encode())
    # A listed name that is a folder here: the run leaves it.
    if not os.path.isfile(gl.unix(root, "SoldierOfFortune2.url")):
        gl.write(gl.unix(root, "SoldierOfFortune2.url\\inside.txt"), b"a folder of a listed name\r\n")
    # A listed folder without its probe file: the run leaves it too.
    gl.write(gl.unix(root, "nx3chat\\chat.cfg"), b"no probe file beside me\r\n")


# ---------------------------------------------------------------------------
# Start-up and resources


@scenario
def resources(s):
    """Icon group, version block, wave sound and extractor of the .exe."""
    r = pe.Resources(s.paths.exe)
    group = r.find(pe.RT_GROUP_ICON, 1)
    check(group is not None, "no icon group 1")
    icons = sorted(pe.icon_group(group), key=lambda i: i[4])
    check([(w, hh, i) for w, hh, _, _, i in icons] == [(16, 16, 30001), (32, 32, 30002)],
          "icon group 1 holds %s" % icons)
    check(icons[0][2] == 16 or icons[0][3] == 4, "icon 30001 is not of 16 colours: %s" % (icons[0],))
    check(icons[1][3] == 8, "icon 30002 is not of 256 colours: %s" % (icons[1],))
    for _, _, _, _, icon in icons:
        check(r.find(pe.RT_ICON, icon), "icon %d is missing" % icon)

    fixed, tables, translations = pe.version_info(r.find(pe.RT_VERSION, 1))
    check(fixed["file_version"] == (1, 0, 0, 5) and fixed["product_version"] == (1, 0, 0, 5),
          "numeric versions %s" % fixed)
    check(fixed["type"] == 1 and fixed["os"] in (0x4, 0x40004) and fixed["flags"] == 0, "file type %s" % fixed)
    check(translations == [(0x0407, 1200)], "translations %s" % translations)
    strings = tables.get("040704B0")
    check(strings is not None, "no German Unicode string table: %s" % list(tables))
    name = "Die MIRVANDOL vom NX"
    for key, value in (("FileVersion", "1.00.0005"), ("ProductVersion", "1.00.0005"), ("CompanyName", "Talvo Dransk"),
                       ("FileDescription", name), ("ProductName", name), ("InternalName", name),
                       ("OriginalFilename", name + ".exe")):
        check(strings.get(key) == value, "%s is %r, not %r" % (key, strings.get(key), value))
    check("Talvo Dransk" in strings.get("LegalCopyright", ""), "the legal notice lacks the maker's name")
    check(strings.get("LegalTrademarks", "").strip(), "no slogan")
    check("Soldier of Fortune" in strings.get("Comments", ""), "the appeal does not name the game")

    wave = r.find("WAVE", "SELECT")
    check(wave is not None, "no WAVE resource SELECT")
    check(wave[:4] == b"RIFF" and wave[8:12] == b"WAVE", "SELECT is not a RIFF wave")
    fmt = wave.index(b"fmt ")
    tag, channels, rate = int.from_bytes(wave[fmt + 8:fmt + 10], "little"), \
        int.from_bytes(wave[fmt + 10:fmt + 12], "little"), int.from_bytes(wave[fmt + 12:fmt + 16], "little")
    bits = int.from_bytes(wave[fmt + 22:fmt + 24], "little")
    check((tag, channels, rate, bits) == (1, 1, 22050, 8), "SELECT is %s" % ((tag, channels, rate, bits),))

    extractor = r.find("CUSTOM", 106)
    check(extractor is not None and extractor[:2] == b"MZ", "no extractor CUSTOM 106")
    built = os.path.join(s.paths.build_dir, "restore", "extractor.exe")
    if os.path.exists(built):
        with open(built, "rb") as f:
            check(f.read() == extractor, "CUSTOM 106 is not the extractor the build made")


ASM_V1 = "urn:schemas-microsoft-com:asm.v1"
# Windows reads the request for rights in either of these two.
TRUST_NAMESPACES = ("urn:schemas-microsoft-com:asm.v3", "urn:schemas-microsoft-com:asm.v2")
COMPATIBILITY_V1 = "urn:schemas-microsoft-com:compatibility.v1"
SUPPORTED_OS = {
    "{e2011457-1546-43c5-a5fe-008deee3d3f0}",  # Vista
    "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",  # 7
    "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",  # 8
    "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",  # 8.1
    "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",  # 10 and 11
}


def check_manifest(r):
    """The application manifest: administrator rights, the supported systems,
    and nothing else (no side-by-side dependency, no other setting)."""
    manifests = r.of_type(pe.RT_MANIFEST)
    check(len(manifests) == 1, "%d manifest resources, not one" % len(manifests))
    name, _, data = manifests[0]
    check(name == 1, "the manifest is resource %r, not 1" % (name,))
    try:
        root = ElementTree.fromstring(data)
    except ElementTree.ParseError as e:
        raise h.Failure("the manifest is no XML: %s" % e)

    def only_child(parent, namespaces, tag):
        """The one child of parent, which must be tag in one of namespaces."""
        names = ["{%s}%s" % (ns, tag) for ns in namespaces]
        children = list(parent)
        check(len(children) == 1 and children[0].tag in names,
              "%s holds %s, not just %s" % (parent.tag, [c.tag for c in children], names[0]))
        return children[0]

    check(root.tag == "{%s}assembly" % ASM_V1, "the manifest's root is %s" % root.tag)
    check(root.get("manifestVersion") == "1.0", "manifestVersion is %r" % root.get("manifestVersion"))
    children = sorted(c.tag for c in root)
    trust_tags = ["{%s}trustInfo" % ns for ns in TRUST_NAMESPACES]
    compatibility_tag = "{%s}compatibility" % COMPATIBILITY_V1
    check(len(children) == 2 and compatibility_tag in children and
          any(t in children for t in trust_tags), "the assembly holds %s" % children)

    trust = next(c for c in root if c.tag in trust_tags)
    ns = trust.tag[1:trust.tag.index("}")]
    level = only_child(only_child(only_child(trust, [ns], "security"), [ns], "requestedPrivileges"), [ns],
                       "requestedExecutionLevel")
    check(level.get("level") == "requireAdministrator", "requested execution level %r" % level.get("level"))
    check(level.get("uiAccess") in (None, "false"), "uiAccess is %r" % level.get("uiAccess"))
    check(set(level.keys()) <= {"level", "uiAccess"}, "requestedExecutionLevel has %s" % level.keys())
    check(len(level) == 0, "requestedExecutionLevel holds elements")

    application = only_child(root.find(compatibility_tag), [COMPATIBILITY_V1], "application")
    tags = {c.tag for c in application}
    check(tags == {"{%s}supportedOS" % COMPATIBILITY_V1}, "the application element holds %s" % sorted(tags))
    ids = [c.get("Id", "").lower() for c in application]
    check(len(ids) == len(set(ids)) and set(ids) == SUPPORTED_OS,
          "supported systems %s, not %s" % (ids, sorted(SUPPORTED_OS)))


@scenario
def manifest(s):
    """The embedded application manifest."""
    check_manifest(pe.Resources(s.paths.exe))


@scenario
def start_up(s):
    """The splash for about 1.5 s with its picture and lettering, then the main window."""
    lay_out_game(s, h.DEFAULT_FOLDER)
    exe = s.install_program(TOOLS)
    s.park_mouse()
    s.start(exe, TOOLS)
    splash = h.wait_for("the splash window", lambda: s.find("splash"), 40, 0.01)
    splash_at = time.monotonic()
    time.sleep(0.3)
    s.measure_desktop()
    check(not s.find("main"), "the main window is up together with the splash window")
    image = s.screenshot("splash")
    sx, sy = splash.client[0] + s.desktop_origin[0], splash.client[1] + s.desktop_origin[1]
    ref = s.reference("splash")
    score = im.difference(image, sx, sy, ref, 0, 0, 249, 318)
    check(score < 10, "the splash window does not show the splash picture (difference %.1f)" % score)
    lettering = im.count_pixels(image, sx + 60, sy + 320, 130, 35, im.is_white)
    in_picture = im.count_pixels(ref, 60, 320, 130, 35, im.is_white)
    check(lettering >= in_picture + 40, "no name lettering at the foot of the splash (%d white pixels, %d in the "
          "picture)" % (lettering, in_picture))

    main = h.wait_for("the main window", lambda: s.find("main"), 40, 0.01)
    main_at = time.monotonic()
    shown_for = main_at - splash_at
    check(1.3 <= shown_for <= 8, "the splash showed for %.2f s, not ~1.5 s" % shown_for)
    h.wait_for("the splash window to close", lambda: not s.find("splash"), 5, 0.02)
    check(main.client[2:] == h.MAIN_CLIENT, "the main client area is %s" % (main.client[2:],))
    check(main.enabled, "the main window is disabled at rest")
    check_prompt(s, False)
    time.sleep(0.5)
    image = s.screenshot("main")
    picture, scores = s.main_picture(image, main)
    check(picture == "hintergrund", "the main window shows %s at rest (%s)" % (picture, scores))
    cx, cy = main.client[0] + s.desktop_origin[0], main.client[1] + s.desktop_origin[1]
    # Grey stone where the cross zones lie: the upright and the bar.
    for x, y in ((348, 100), (348, 300), (px(CROSS_BAR[0]) + 20, px(CROSS_BAR[1])), (px(7000), px(2450))):
        check(im.is_grey_stone(image.pixel(cx + x, cy + y)),
              "no grey stone at client px (%d, %d): %s" % (x, y, image.pixel(cx + x, cy + y)))
    log = s.txt_debug()
    check(log is None or log.rect[1] >= main.client[1] + main.client[3], "the log box is in view at rest")


@scenario
def prompt_at_start(s):
    """Without a game at the default folder the main window comes up with the prompt."""
    exe = s.install_program(TOOLS)
    main = start_and_wait_main(s, exe, TOOLS)
    check_prompt(s, True, h.PROMPT_TEXT)
    check(main.enabled, "the main window is disabled")
    button = main.child("Button")
    check(button is not None and button.visible and button.info["text"] == "Suchen...", "no search button")
    image = s.screenshot("prompt")
    cx, cy = main.client[0] + s.desktop_origin[0], main.client[1] + s.desktop_origin[1]
    # The caption line, white letters on black, above the box.
    white = im.count_pixels(image, cx + px(960), cy + px(4800), px(5655), px(255), im.is_white)
    check(white >= 40, "the prompt's caption line is not in view (%d white pixels)" % white)


# ---------------------------------------------------------------------------
# Picture flashes


FLASHES = [
    # (what, clicks in twips, the picture that must flash; None: none may)
    ("face", [(2500, 1000)], "hintergrund2"),
    ("beside the cross", [(6500, 1000)], "to_head"),
    ("right of the upright, low", [(6500, 4000)], "to_head"),
    ("staircase", [(4700, 500)], "to_head"),
    ("no zone", [(100, 4000)], None),
    ("face, twice quickly", [(2500, 1000), (2500, 1000)], "hintergrund2"),
]


@scenario
def flashes(s):
    """Clicks on the face and beside the cross flash a picture and touch nothing."""
    lay_out_game(s, h.DEFAULT_FOLDER)
    exe = s.install_program(TOOLS)
    main = start_and_wait_main(s, exe, h.DEFAULT_FOLDER)
    before = s.world()
    for what, clicks, picture in FLASHES:
        # A flash lasts 0.2 s; a busy machine may take no screenshot in it, so
        # a flash not seen is tried again.
        for attempt in range(3):
            recorder = s.record(main)
            for i, point in enumerate(clicks):
                if i:
                    time.sleep(0.1)
                s.click(main, *point)
            s.park_mouse()
            time.sleep(0.9)
            seen = [name for _, name in s.pictures_seen(main, recorder.stop(), what.replace(" ", "-"))]
            check(seen and seen[-1] == "hintergrund", "%s: ends on %s" % (what, seen[-1:]))
            if picture is None:
                check(seen == ["hintergrund"], "%s: showed %s" % (what, seen))
                break
            check(set(seen) <= {"hintergrund", picture}, "%s: showed %s" % (what, seen))
            if picture in seen:
                break
        else:
            raise h.Failure("%s: %s never showed (seen %s)" % (what, picture, seen))
        main = s.find("main")
        check(main.enabled, "%s: the main window is disabled" % what)
        check_prompt(s, False)
    check(snap.diff_snapshots(before, s.world()) == [], "flashes changed files on disk")
    check(s.alive(), "the program ended")


# ---------------------------------------------------------------------------
# The road of one run


ROADS = {
    # name: (exe folder, current directory, game folder, cross point); the prompt
    # shows, and the game folder is typed into it, unless the game is at the
    # default folder.
    "from_game_folder_exe_elsewhere": (TOOLS, h.DEFAULT_FOLDER, h.DEFAULT_FOLDER, CROSS_UPRIGHT),
    "exe_in_game_folder": (h.DEFAULT_FOLDER, h.DEFAULT_FOLDER, h.DEFAULT_FOLDER, CROSS_BAR),
    "prompt_from_other_folder": (TOOLS, WORK, SPIELE, CROSS_UPRIGHT),
    "prompt_from_exe_folder": (TOOLS, TOOLS, SPIELE, CROSS_BAR),
}


def type_game_folder(s, main, game):
    check(s.type_into_text1(main, game) == game, "typing the game folder failed")


def road(s, variant):
    road_on(s, *ROADS[variant])


def road_on(s, exe_folder, cwd, game, cross, fill=type_game_folder):
    """One run from start to end; fill(s, main, game) puts the game folder
    into the prompt when it shows."""
    prompt = game != h.DEFAULT_FOLDER
    lay_out_game(s, game)
    lay_out_others(s, game, "game")
    if cwd != game:
        # Add-on files in the current directory go too (by their relative names).
        for name in gl.ADDON_FILES:
            gl.write(gl.unix(s.unix(cwd), name), b"add-on file in the current directory\r\n")
        lay_out_others(s, cwd, "current directory")
    exe = s.install_program(exe_folder)
    main = start_and_wait_main(s, exe, cwd)
    if prompt:
        check_prompt(s, True, h.PROMPT_TEXT)
        fill(s, main, game)
    else:
        check_prompt(s, False)
    before = s.world()
    main, notice = run_to_notice(s, main, cross, 0, {exe_folder, cwd, game})
    check_world(s, expected_after_run(s, before, game, {cwd, game}), "after the run")
    end_through_notice(s, main, notice)
    check_no_working_files(s)


register_table("road_", ROADS, road)


DRIVE_ROADS = {
    # name: (exe folder, current directory, game folder, cross point), as in
    # ROADS; drive D lies on another filesystem than drive C, where Windows
    # refuses a plain rename from C to D.
    "game_on_drive_d": (TOOLS, TOOLS, "D:\\Spiele\\SoF2", CROSS_UPRIGHT),
    "exe_on_drive_d": ("D:\\Werkzeug", h.DEFAULT_FOLDER, h.DEFAULT_FOLDER, CROSS_BAR),
    "started_from_drive_d": ("D:\\Werkzeug", "D:\\Werkzeug", h.DEFAULT_FOLDER, CROSS_UPRIGHT),
}


def drive_road(s, variant):
    s.map_drive("d")
    road_on(s, *DRIVE_ROADS[variant])


register_table("road_", DRIVE_ROADS, drive_road)


# A folder on a filesystem of its own that refuses every write, as a CD, a
# write-protected stick or a read-only share does.
CD = "C:\\CD"
READ_ONLY_ROADS = {
    # name: (exe folder, current directory, game folder); the prompt shows, and
    # the game folder is typed into it, unless the game is at the default folder.
    "program_started_from_it": (CD, CD, h.DEFAULT_FOLDER),
    "program_started_from_it_game_typed": (CD, CD, SPIELE),
    "as_working_directory": (TOOLS, CD, h.DEFAULT_FOLDER),
}


def read_only_road(s, name):
    """The working files that the read-only folder refuses go straight into
    the game folder: the run restores everything and logs nothing."""
    exe_folder, cwd, game = READ_ONLY_ROADS[name]
    s.mount_tmpfs(CD)
    lay_out_game(s, game)
    lay_out_others(s, game, "game")
    lay_out_others(s, CD, "cd")
    exe = s.install_program(exe_folder)
    s.make_read_only(CD)
    main = start_and_wait_main(s, exe, cwd)
    if game != h.DEFAULT_FOLDER:
        check_prompt(s, True, h.PROMPT_TEXT)
        type_game_folder(s, main, game)
    before = s.world()
    main, notice = run_to_notice(s, main, CROSS_UPRIGHT, 0, {exe_folder, cwd, game})
    check_world(s, expected_after_run(s, before, game, {game}), "after the run")
    end_through_notice(s, main, notice)
    check_no_working_files(s)


register_table("read_only_", READ_ONLY_ROADS, read_only_road)


@scenario
def leftover_working_files(s):
    """Half an archive and an old extractor left in the game folder by a run
    cut short: the fresh working files replace them, and none stays."""
    lay_out_game(s, SPIELE)
    gl.write(s.unix(WORK + "\\notiz.txt"), b"the current directory\r\n")
    with open(os.path.join(s.paths.build_dir, "restore", "OLE1.bin"), "rb") as f:
        archive = f.read()
    leftovers = {"DiDO.001": archive[:len(archive) // 2], "DiDO.exe": b"MZ an extractor of an earlier run\r\n"}
    for name, data in leftovers.items():
        gl.write(s.unix(SPIELE + "\\" + name), data)
    exe = s.install_program(TOOLS)
    main = start_and_wait_main(s, exe, WORK)
    type_game_folder(s, main, SPIELE)
    before = s.world()
    main, notice = run_to_notice(s, main, CROSS_UPRIGHT, 0, {TOOLS, WORK, SPIELE})
    expected = expected_after_run(s, before, SPIELE, {WORK, SPIELE})
    for name in leftovers:
        del expected[rel(s, SPIELE + "\\" + name)]
    check_world(s, expected, "after the run")
    end_through_notice(s, main, notice)
    check_no_working_files(s)


@scenario
def full_disk(s):
    """The game folder on a nearly full disk: the extractor runs out of space
    on the executables. The run goes on to the notice, logs the full disk and
    leaves no working file."""
    game = "C:\\Voll\\SoF2"
    s.mount_tmpfs("C:\\Voll")
    lay_out_game(s, game)
    exe = s.install_program(TOOLS)

    def size(*parts):
        return os.path.getsize(os.path.join(*parts))

    restore = os.path.join(s.paths.build_dir, "restore")
    libraries = sum(size(s.paths.game_files, name) for name in gl.BINARIES[:8])
    # Room for the extractor, the library archive and the libraries, and a
    # little more: not for the executable archive and the executables too.
    free = s.leave_free("C:\\Voll",
                        size(restore, "extractor.exe") + size(restore, "OLE1.bin") + libraries + 256 * 1024)
    check(free < size(restore, "extractor.exe") + libraries + size(restore, "OLE2.bin") +
          sum(size(s.paths.game_files, name) for name in gl.BINARIES[8:]), "the disk has room for everything")
    main = start_and_wait_main(s, exe, TOOLS)
    type_game_folder(s, main, game)
    main, notice = run_to_notice(s, main, CROSS_UPRIGHT, None, {TOOLS, game})
    lines = LOG_LINE.findall(s.txt_debug().info["text"])
    check(any(re.match(r"Fehler: 61 - -?\d+ - Datenträger voll\r\n$", line) for line in lines),
          "the log does not show the full disk: %r" % lines)
    for name in gl.BINARIES[:8]:
        check(snap.digest(s.unix(game + "\\" + name)) == snap.digest(os.path.join(s.paths.game_files, name)),
              "%s is not restored" % name)
    check_no_working_files(s)
    end_through_notice(s, main, notice)


def open_picker(s, main):
    """Clicks "Suchen..." and waits for the shell's folder picker: the
    program's title in it, the tree rooted at the Desktop, the main window
    disabled behind it."""
    x, y, w, hh = SEARCH_BUTTON
    s.click(main, x + w // 2, y + hh // 2)
    s.park_mouse()
    dialog = fp.wait_dialog(s)
    check(any(c.cls == "Static" and c.visible and c.info["text"] == PICKER_TITLE for c in dialog.children),
          "the picker does not show the title %r: %s" % (PICKER_TITLE, [c.info["text"] for c in dialog.children]))
    tree = dialog.child("SysTreeView32")
    check(tree is not None, "the picker has no folder tree")
    roots = [i["text"] for i in h.wait_for("the folder tree", lambda: fp.tree_items(s, tree), 10, 0.1)
             if i["depth"] == 0]
    check(roots == ["Desktop"], "the folder tree is rooted at %s, not at the Desktop" % roots)
    check(not s.find("main").enabled, "the main window is enabled behind the picker")
    return dialog


def pick_game_folder(s, main, game):
    """Suchen..., Cancel: the error text. Suchen... again: the game folder
    chosen in the tree, OK: its path in the prompt."""
    dialog = open_picker(s, main)
    fp.click_button(s, dialog, "Cancel")
    fp.wait_closed(s, dialog)
    h.wait_for("the error text after Cancel", lambda: s.text1().info["text"] == h.ERROR_TEXT, 10, 0.05)
    check(s.find("main").enabled, "the main window stays disabled after Cancel")

    dialog = open_picker(s, main)
    names = ["My Computer", "(%s)" % game[:2]] + [p for p in game[3:].split("\\") if p]
    shown = fp.choose(s, dialog, names, no_file_folders=("My Computer",))
    fp.wait_closed(s, dialog)
    try:
        h.wait_for("the chosen folder in text1", lambda: s.text1().info["text"] == game, 10, 0.05)
    except h.Failure:
        raise h.Failure("text1 holds %r after choosing %r in the picker (the tree showed %s)" % (
            s.text1().info["text"], game, [(i["text"], i["depth"], i["selected"]) for i in shown]))
    check_prompt(s, True, game)
    check(s.find("main").enabled, "the main window stays disabled after OK")
    s.park_mouse()


@scenario
def road_folder_picker(s):
    """The game folder chosen with "Suchen..." in the shell's folder picker, then the run."""
    road_on(s, TOOLS, WORK, SPIELE, CROSS_UPRIGHT, fill=pick_game_folder)


@scenario
def failed_check_then_run(s):
    """A folder that is no game folder: error text, nothing changes; then a good one runs."""
    lay_out_game(s, SPIELE)
    gl.write(s.unix(WORK + "\\notiz.txt"), b"not a game\r\n")
    for name in gl.MARKERS[:19]:  # all but one marker
        gl.write(gl.unix(s.unix(WORK + "\\Fast"), name), b"almost\r\n")
    exe = s.install_program(TOOLS)
    main = start_and_wait_main(s, exe, WORK)
    before = s.world()
    for typed in (WORK, WORK + "\\Fast", None):
        if typed is not None:
            s.type_into_text1(main, typed)
        click_cross(s, main, CROSS_UPRIGHT)
        h.wait_for("the error text", lambda: s.text1().info["text"] == h.ERROR_TEXT, 10)
        main = h.wait_for("the main window enabled again", lambda: (s.find("main") or None) and
                          s.find("main").enabled and s.find("main"), 10)
        check_prompt(s, True, h.ERROR_TEXT)
        check(s.find("notice") is None, "a notice came up after a failed check")
        check(snap.diff_snapshots(before, s.world()) == [], "a failed check changed files")
        check(s.txt_debug().info["text"] == "", "a failed check wrote to the log")
        check(main.client[3] == h.MAIN_CLIENT[1], "a failed check grew the window")
    check(s.type_into_text1(main, SPIELE) == SPIELE, "typing the game folder failed")
    main, notice = run_to_notice(s, main, CROSS_BAR)
    check_world(s, expected_after_run(s, before, SPIELE, {WORK, SPIELE}), "after the run")
    end_through_notice(s, main, notice)


@scenario
def undeletable_files(s):
    """A listed file held open and a read-only one: logged, the window grows, the run goes on."""
    game = h.DEFAULT_FOLDER
    lay_out_game(s, game)
    held = game + "\\nx3.ini"
    read_only = s.unix(game + "\\quarnel.txt")
    os.chmod(read_only, 0o444)
    exe = s.install_program(TOOLS)
    s.hold_open(held)
    main = start_and_wait_main(s, exe, game)
    before = s.world()
    # The current directory is the game folder: each file is tried in both passes.
    main, notice = run_to_notice(s, main, CROSS_UPRIGHT, log_lines=4, watch_folders={TOOLS, game})
    expected = expected_after_run(s, before, game, {game})
    expected[rel(s, held)] = before[rel(s, held)]
    expected[rel(s, game + "\\quarnel.txt")] = before[rel(s, game + "\\quarnel.txt")]
    check_world(s, expected, "after a run with two undeletable files")
    end_through_notice(s, main, notice)


CLOSINGS = {
    # name: (whether the game is at the default folder (if not, the prompt shows),
    #        what asks the main window to close)
    "at_rest": (True, "close box"),
    "with_prompt": (False, "close box"),
    "at_session_end": (True, "session end"),
}


def close_box(s, name):
    game_present, how = CLOSINGS[name]
    if game_present:
        lay_out_game(s, h.DEFAULT_FOLDER)
    exe = s.install_program(TOOLS)
    main = start_and_wait_main(s, exe, TOOLS)
    check_prompt(s, not game_present)
    before = s.world()
    recorder = s.record(main)
    if how == "close box":
        s.click_close_box(main)
        clicked = time.monotonic()
        s.park_mouse()
    else:
        # The mouse rests where the start put it: while the session ends,
        # xdotool can wait on the X server for seconds.
        ending = s.end_windows_session()
        clicked = time.monotonic()
    time.sleep(0.6)
    # The session's end ends the probe too, so only the close box lets it look.
    now = s.find("main") if s.alive() and how == "close box" else None
    if now:
        box = now.child("Edit", h.TEXT1_TWIPS)
        button = now.child("Button")
        check(box is None or not box.visible, "the folder prompt stays during the farewell")
        check(button is None or not button.visible, "the search button stays during the farewell")
    s.wait_exit(15)
    lasted = time.monotonic() - clicked
    seen = [name for _, name in s.pictures_seen(main, recorder.stop(), "closing")]
    check("to_hell" in seen, "the farewell picture never showed (seen %s)" % seen)
    # A lower bound only, with room for the time the click takes to arrive.
    check(lasted >= 0.7, "the program ended %.2f s after the %s, not after ~1 s" % (lasted, how))
    check(snap.diff_snapshots(before, s.world()) == [], "closing changed files")
    if how == "session end":
        ending.wait(30)


register_table("close_box_", CLOSINGS, close_box)


SESSION_ENDS_IN_A_RUN = {
    # name: (seconds from the click on the cross to the session's end, whether
    #        wineboot is to kill whatever is left once the session has ended)
    "after_0_2_s": (0.2, False),
    "after_0_4_s": (0.4, False),
    "after_0_2_s_kill": (0.2, True),
    "after_0_4_s_kill": (0.4, True),
}


def session_end_in_run(s, name):
    """The session ends just after the click on the cross: the run is not cut
    short, every binary comes back, no working file stays, and the farewell
    ends the program."""
    delay, kill = SESSION_ENDS_IN_A_RUN[name]
    game = h.DEFAULT_FOLDER
    lay_out_game(s, game)
    exe = s.install_program(TOOLS)
    main = start_and_wait_main(s, exe, TOOLS)
    before = s.world()
    watch = WorkingFileWatch(s, {TOOLS, game})
    recorder = s.record(main)
    clicked = s.click(main, *CROSS_UPRIGHT)
    # The mouse stays on the cross: while the session ends, xdotool can wait
    # on the X server for seconds.
    time.sleep(max(0.0, clicked + delay - time.monotonic()))
    ending = s.end_windows_session(kill)
    try:
        ending.wait(30)
    except subprocess.TimeoutExpired:
        ending.kill()
        ending.wait()
        raise h.Failure("the session's end did not come to an end within 30 s")
    s.wait_exit(30)
    ended = time.monotonic()
    watch.end()
    # wineboot ends with 1 when a window asked the session to wait, and then
    # kills nothing, not even with --kill. When the run is over before the
    # query comes, the session may end: the farewell ends the program first.
    how = "the session %s" % ("waited" if ending.returncode == 1 else "did not wait")
    seen = s.pictures_seen(main, recorder.stop(), "closing")
    farewell = [t for t, n in seen if n == "to_hell"]
    check(farewell, "the farewell picture never showed (seen %s; %s)" % ([n for _, n in seen], how))
    check(watch.last is not None, "no working file was ever seen")
    check(farewell[0] > watch.last, "the farewell showed %.2f s before the last working file went (%s)" %
          (watch.last - farewell[0], how))
    # A lower bound only: the program was not ended during its farewell.
    check(ended - farewell[0] >= 0.7, "the program ended %.2f s after its farewell began (%s)" %
          (ended - farewell[0], how))
    check_no_working_files(s)
    check_world(s, expected_after_run(s, before, game, {TOOLS, game}), "after the run the session waited for")


register_table("session_end_in_run_", SESSION_ENDS_IN_A_RUN, session_end_in_run)


@scenario
def untouched_surroundings(s):
    """Files around the listed names, in the game folder, its base folder, the current
    directory and beside them, stay byte for byte."""
    game = h.DEFAULT_FOLDER
    lay_out_game(s, game)
    lay_out_others(s, game, "game")
    lay_out_others(s, "C:\\Programme\\Activision", "beside")
    lay_out_others(s, WORK, "elsewhere")
    exe = s.install_program(TOOLS)
    main = start_and_wait_main(s, exe, game)
    before = s.world()
    main, notice = run_to_notice(s, main)
    check_world(s, expected_after_run(s, before, game, {game}), "after the run")
    end_through_notice(s, main, notice)


@scenario
def folder_link(s):
    """A link inside nx32on2 to a folder beside the game folder: its target survives."""
    game = h.DEFAULT_FOLDER
    lay_out_game(s, game)
    beside = "C:\\Programme\\Activision\\Gemeinsam"
    for name in ("karte.bsp", "tief\\innen.txt"):
        gl.write(gl.unix(s.unix(beside), name), ("shared %s\r\n" % name).encode())
    os.symlink("../../Gemeinsam", os.path.join(s.unix(game + "\\nx32on2"), "gemeinsam"))
    exe = s.install_program(TOOLS)
    main = start_and_wait_main(s, exe, game)
    before = s.world()
    main, notice = run_to_notice(s, main)
    after = s.world()
    target = rel(s, beside)
    check(snap.diff_snapshots({k: v for k, v in before.items() if k.startswith(target)},
                           {k: v for k, v in after.items() if k.startswith(target)}) == [],
          "the link's target folder changed")
    expected = expected_after_run(s, before, game, {game})
    # Wine cannot remove a Unix link as a link: it stays, with the folder
    # that holds it, and everything else of that folder goes.
    link = rel(s, game + "\\nx32on2\\gemeinsam")
    expected[link] = before[link]
    expected[rel(s, game + "\\nx32on2")] = "dir"
    differences = snap.diff_snapshots(expected, after)
    s.expect(not differences, "the run did not clean up around the link:\n" + "\n".join(differences))
    end_through_notice(s, main, notice)


@scenario
def file_links(s):
    """base\\update104.pk3 and quarnel.txt are links to files beside the game
    folder: links and targets stay, each refused deletion is logged."""
    game = h.DEFAULT_FOLDER
    lay_out_game(s, game)
    beside = "C:\\Programme\\Activision\\Gemeinsam"
    for name, target in (("base\\update104.pk3", "../../Gemeinsam/update104.pk3"),
                         ("quarnel.txt", "../Gemeinsam/quarnel.txt")):
        gl.write(gl.unix(s.unix(beside), os.path.basename(target)), ("shared %s\r\n" % name).encode())
        os.remove(s.unix(game + "\\" + name))
        os.symlink(target, s.unix(game + "\\" + name))
    exe = s.install_program(TOOLS)
    main = start_and_wait_main(s, exe, TOOLS)
    before = s.world()
    # Only the game folder holds the names: quarnel.txt is refused once,
    # update104.pk3, listed in two groups, twice.
    main, notice = run_to_notice(s, main, log_lines=3)
    lines = LOG_LINE.findall(s.txt_debug().info["text"])
    s.expect(all(line.startswith("Fehler: 75 - ") for line in lines), "not the refusals: %r" % lines)
    # The links are no files, so the run leaves them as they were.
    check_world(s, expected_after_run(s, before, game, {game}), "after a run with linked files")
    end_through_notice(s, main, notice)


LINKED_GAME_FOLDERS = {
    # name: (the link, what it points to (relative), the game folder reached through it)
    "itself": (h.DEFAULT_FOLDER, "../../Spiele/SoF2", SPIELE),
    "parent": ("C:\\Programme\\Activision", "../Spiele", "C:\\Spiele\\Soldier of Fortune2"),
}


def linked_game_folder(s, variant):
    """The game folder or one of its parents is a link to a folder elsewhere:
    the run goes through it as through any folder, with nothing logged."""
    link, target, game = LINKED_GAME_FOLDERS[variant]
    lay_out_game(s, game)
    os.makedirs(os.path.dirname(s.unix(link)), exist_ok=True)
    os.symlink(target, s.unix(link))
    check(os.path.isfile(s.unix(h.DEFAULT_FOLDER + "\\SoF2.exe")), "the link does not lead to the game")
    exe = s.install_program(TOOLS)
    main = start_and_wait_main(s, exe, TOOLS)
    check_prompt(s, False)
    before = s.world()
    main, notice = run_to_notice(s, main, watch_folders={TOOLS, game})
    check_world(s, expected_after_run(s, before, game, {game}), "after a run through a linked folder")
    end_through_notice(s, main, notice)


register_table("linked_game_folder_", LINKED_GAME_FOLDERS, linked_game_folder)


# ---------------------------------------------------------------------------
# What may be typed into text1


def long_path():
    path = "C:\\Spiele"
    while len(path) <= 270:
        path += "\\Ordner mit langem Namen"
    return path


REFUSED_INPUTS = [
    # (what, text typed; None: a path of over 260 characters, from long_path())
    ("empty", ""),
    ("blanks", "   "),
    ("relative, no game there", "Spiele\\Nirgends"),
    ("not in the code page", "C:\\Игры"),
    ("over 260 characters", None),
    ("missing drive", "Q:\\Spiel"),
    ("UNC", "\\\\server\\share\\sof2"),
    ("a file", WORK + "\\notiz.txt"),
    ("a game folder's marker file", SPIELE + "\\SoF2.exe"),
]


@scenario
def refused_inputs(s):
    """Texts that name no game folder: each leaves the error text; nothing changes, nothing hangs."""
    lay_out_game(s, SPIELE)
    lay_out_game(s, "C:\\Игры")
    gl.write(s.unix(WORK + "\\notiz.txt"), b"not a game\r\n")
    deep = long_path()
    lay_out_game(s, deep)
    exe = s.install_program(TOOLS)
    main = start_and_wait_main(s, exe, WORK)
    before = s.world()
    for what, text in REFUSED_INPUTS:
        text = deep if text is None else text
        check(s.type_into_text1(main, text) == text, "%s: the box does not hold the typed text" % what)
        s.click(main, *CROSS_UPRIGHT)
        s.park_mouse()
        try:
            h.wait_for("the error text", lambda: s.text1().info["text"] == h.ERROR_TEXT, 15)
            main = h.wait_for("the window enabled", lambda: s.find("main") and s.find("main").enabled and
                              s.find("main"), 10)
        except h.Failure as e:
            s.screenshot("refused-" + what.replace(" ", "-"))
            raise h.Failure("%s (%r): %s" % (what, text, e))
        check(s.alive(), "%s: the program ended" % what)
        check(s.find("main", full=True).info["responding"], "%s: the main window does not answer" % what)
        check(s.find("notice") is None, "%s: a run went through" % what)
        check(snap.diff_snapshots(before, s.world()) == [], "%s: files changed" % what)


ACCEPTED_INPUTS = {
    # name: (game folder laid out, text typed, log lines expected)
    "trailing_backslash": (SPIELE, SPIELE + "\\", 0),
    "two_trailing_backslashes": (SPIELE, SPIELE + "\\\\", 0),
    "umlauts": ("C:\\Spiele\\Söldner", "C:\\Spiele\\Söldner", 0),
    # Inside a relative game folder, the second archive's move and directory
    # change name a folder below it, which is not there.
    "relative": (WORK + "\\Spiel", "Spiel", 2),
}


def accepted_input(s, name):
    game, typed, log_lines = ACCEPTED_INPUTS[name]
    lay_out_game(s, game)
    gl.write(s.unix(WORK + "\\notiz.txt"), b"the current directory\r\n")
    exe = s.install_program(TOOLS)
    main = start_and_wait_main(s, exe, WORK)
    check(s.type_into_text1(main, typed) == typed, "the box does not hold the typed text")
    before = s.world()
    main, notice = run_to_notice(s, main, CROSS_UPRIGHT, log_lines)
    check_world(s, expected_after_run(s, before, game, {WORK, game}), "after the run on %r" % typed)
    end_through_notice(s, main, notice)


register_table("accepted_input_", ACCEPTED_INPUTS, accepted_input)


# ---------------------------------------------------------------------------


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build-dir")
    parser.add_argument("--exe")
    parser.add_argument("--source-dir")
    parser.add_argument("--helpers-dir")
    parser.add_argument("--code-drop", action="store_true")
    parser.add_argument("--keep", action="store_true", help="keep the prefix of the scenario")
    parser.add_argument("--list", action="store_true", help="print the scenarios' names")
    parser.add_argument("names", nargs="*", help="scenarios to run (all without a name; 'prefix' makes the template)")
    args = parser.parse_args(argv)
    if args.list:
        print(";".join(SCENARIOS))
        return 0
    if not (args.build_dir and args.exe and args.source_dir and args.helpers_dir):
        parser.error("--build-dir, --exe, --source-dir and --helpers-dir are needed")
    paths = Paths(args.build_dir, args.exe, args.source_dir, args.helpers_dir, args.code_drop)
    if args.names == ["prefix"]:
        ensure_template(paths)
        print("template prefix ready")
        return 0
    names = args.names or list(SCENARIOS)
    failed = skipped = 0
    for name in names:
        started = time.monotonic()
        if name in STATIC:
            session = None
            s = type("Static", (), {"paths": paths})()
        else:
            s = session = Session(paths, name)
        try:
            SCENARIOS[name](s)
            if session and session.problems:
                raise h.Failure("; ".join(session.problems))
            print("PASS %s (%.1f s)" % (name, time.monotonic() - started))
        except h.Skipped as e:
            skipped += 1
            print("SKIP %s: %s" % (name, e))
        except Exception as e:  # noqa: BLE001 - report and go on with the next one
            failed += 1
            if session:
                try:
                    session.screenshot("failed")
                except Exception:  # noqa: BLE001
                    pass
            print("FAIL %s (%.1f s): %s: %s" % (name, time.monotonic() - started, type(e).__name__, e))
            if session:
                print("  screenshots: %s" % session.artifacts)
        finally:
            if session:
                session.close(keep=args.keep)
    print("%d passed, %d failed, %d skipped" % (len(names) - failed - skipped, failed, skipped))
    # 77 tells ctest that nothing failed but something could not run.
    return 1 if failed else SKIPPED_EXIT if skipped else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
