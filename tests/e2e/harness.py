"""Drives the real program under Wine on a private Xvfb, as a person would:
mouse and keyboard through xdotool, eyes through screenshots, and a small
Windows helper (probe.exe) that reports where the program's windows lie.

Every Session has its own X display, its own Wine prefix (copied from a
template made once) and so its own wineserver; sessions run side by side.
The program runs in a Wine virtual desktop at the top left of the X screen,
so Windows screen coordinates are X root coordinates plus the desktop's place.
"""
import contextlib
import fcntl
import hashlib
import json
import os
import re
import shutil
import signal
import struct
import subprocess
import tempfile
import threading
import time
import zlib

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


class Failure(AssertionError):
    pass


# The screen as it is. Not "xwd -root": Wine gives its windows a colormap of
# their own, and xwd then reads each window through the first of its kind, so
# a window that overlaps another of the program's comes out black.
ROOT_GRAB = ["import", "-window", "root", "-depth", "8", "ppm:-"]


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


# ---------------------------------------------------------------------------
# Pictures


class Image:
    """RGB pixels, row by row."""

    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, rgb

    def pixel(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.rgb[i:i + 3])

    def crop(self, x, y, w, h):
        rows = []
        for row in range(y, y + h):
            start = 3 * (row * self.width + x)
            rows.append(self.rgb[start:start + 3 * w])
        return Image(w, h, b"".join(rows))

    def save_png(self, path):
        raw = b"".join(b"\0" + self.rgb[3 * self.width * y:3 * self.width * (y + 1)] for y in range(self.height))

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n")
            f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)))
            f.write(chunk(b"IDAT", zlib.compress(raw, 3)))
            f.write(chunk(b"IEND", b""))


def parse_ppm(data):
    """A binary PPM (P6, 8 bits a channel) as an Image."""
    fields = []
    at = 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        if data[at:at + 1] == b"#":
            at = data.index(b"\n", at) + 1
            continue
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    check(fields[0] == b"P6" and fields[3] == b"255", "screenshot: not an 8-bit PPM")
    width, height = int(fields[1]), int(fields[2])
    pixels = data[at + 1:at + 1 + 3 * width * height]
    check(len(pixels) == 3 * width * height, "screenshot: cut short")
    return Image(width, height, bytes(pixels))


def load_jpeg(path):
    """Decodes a picture with ImageMagick into an Image."""
    size = subprocess.run(["convert", path, "-format", "%w %h", "info:"], check=True,
                          capture_output=True, text=True).stdout.split()
    rgb = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], check=True, capture_output=True).stdout
    return Image(int(size[0]), int(size[1]), rgb)


def difference(a, ax, ay, b, bx, by, w, h, step=3, skip=None):
    """Mean absolute difference of two w x h regions, sampled on a grid; skip is a
    list of (x, y, w, h) rectangles of the first region to leave out."""
    total = count = 0
    for y in range(0, h, step):
        for x in range(0, w, step):
            if skip and any(sx <= x < sx + sw and sy <= y < sy + sh for sx, sy, sw, sh in skip):
                continue
            i = 3 * ((ay + y) * a.width + ax + x)
            j = 3 * ((by + y) * b.width + bx + x)
            total += abs(a.rgb[i] - b.rgb[j]) + abs(a.rgb[i + 1] - b.rgb[j + 1]) + abs(a.rgb[i + 2] - b.rgb[j + 2])
            count += 3
    return total / max(count, 1)


def count_pixels(image, x, y, w, h, predicate):
    n = 0
    for yy in range(y, y + h):
        for xx in range(x, x + w):
            if predicate(image.pixel(xx, yy)):
                n += 1
    return n


def is_grey_stone(p):
    r, g, b = p
    return 60 <= (r + g + b) / 3 <= 230 and max(p) - min(p) <= 40


def is_white(p):
    return min(p) >= 215


# ---------------------------------------------------------------------------
# Files


def snapshot(root, skip=()):
    """{relative path: kind and content digest} of everything under root;
    folders whose relative path (lower case) is in skip are left out."""
    result = {}
    for dirpath, dirnames, filenames in os.walk(root, followlinks=False):
        rel_dir = os.path.relpath(dirpath, root)
        for d in list(dirnames):
            rel = os.path.normpath(os.path.join(rel_dir, d))
            full = os.path.join(dirpath, d)
            if rel.lower() in skip:
                dirnames.remove(d)
                continue
            if os.path.islink(full):
                result[rel] = "link:" + os.readlink(full)
            else:
                result[rel] = "dir"
        for f in filenames:
            rel = os.path.normpath(os.path.join(rel_dir, f))
            full = os.path.join(dirpath, f)
            if os.path.islink(full):
                result[rel] = "link:" + os.readlink(full)
            else:
                with open(full, "rb") as fh:
                    result[rel] = "file:" + hashlib.sha256(fh.read()).hexdigest()
    return result


def digest(path):
    with open(path, "rb") as fh:
        return "file:" + hashlib.sha256(fh.read()).hexdigest()


def diff_snapshots(expected, actual):
    lines = []
    for k in sorted(set(expected) | set(actual)):
        if expected.get(k) != actual.get(k):
            lines.append("  %s: expected %s, found %s" % (k, expected.get(k, "nothing"), actual.get(k, "nothing")))
    return lines


# ---------------------------------------------------------------------------
# The session


class Paths:
    """Where the build put the program, the helpers and the game files."""

    def __init__(self, build_dir, exe, source_dir, helpers_dir, code_drop=False):
        self.build_dir = os.path.abspath(build_dir)
        self.exe = os.path.abspath(exe)
        self.source_dir = os.path.abspath(source_dir)
        self.helpers_dir = os.path.abspath(helpers_dir)
        self.code_drop = code_drop
        self.work = os.path.join(self.build_dir, "e2e")
        self.template = os.path.join(self.work, "template-prefix")
        self.game_files = os.path.join(self.build_dir, "game-files")
        self.art = os.path.join(self.source_dir, "resources", "art")


def wine_env(prefix, display=None):
    env = dict(os.environ)
    for k in list(env):
        if k.startswith("WINE") or k in ("DISPLAY", "XAUTHORITY"):
            del env[k]
    env.update(WINEPREFIX=prefix, WINEARCH="win32", WINEDEBUG="-all",
               WINEDLLOVERRIDES="mscoree,mshtml=",
               # One code page for every run: the program's 8-bit paths are Windows-1252.
               LC_ALL="C.UTF-8", LANG="C.UTF-8")
    if display:
        env["DISPLAY"] = display
    return env


def ensure_template(paths):
    """Makes the template prefix once, with the virtual desktop switched on."""
    os.makedirs(paths.work, exist_ok=True)
    ready = os.path.join(paths.template, ".e2e-ready")
    with open(os.path.join(paths.work, "template.lock"), "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        if os.path.exists(ready):
            return
        shutil.rmtree(paths.template, ignore_errors=True)
        env = wine_env(paths.template)
        subprocess.run(["wineboot", "-i"], env=env, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=240)
        for key, name, value in (("HKCU\\Software\\Wine\\Explorer", "Desktop", "Default"),
                                 ("HKCU\\Software\\Wine\\Explorer\\Desktops", "Default", "%dx%d" % SCREEN)):
            subprocess.run(["wine", "reg", "add", key, "/v", name, "/d", value, "/f"], env=env,
                           stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                           timeout=120, check=True)
        subprocess.run(["wineserver", "-w"], env=env, timeout=120)
        check(os.path.isfile(os.path.join(paths.template, "system.reg")), "wineboot made no prefix")
        open(ready, "w").close()


def copy_prefix(template, target):
    """A prefix of its own: the big system folder is hard-linked (nothing writes
    it), the rest is copied."""
    shared = {os.path.join("drive_c", "windows", "system32"), os.path.join("drive_c", "windows", "winsxs")}

    def copy(src, dst):
        rel = os.path.relpath(src, template)
        if any(rel.startswith(s + os.sep) for s in shared):
            os.link(src, dst)
        else:
            shutil.copy2(src, dst)

    shutil.copytree(template, target, symlinks=True, copy_function=copy)
    os.remove(os.path.join(target, ".e2e-ready"))


class Probe:
    """A running probe.exe: one command a line, one JSON answer a line."""

    def __init__(self, session):
        self.proc = subprocess.Popen(["wine", os.path.join(session.paths.helpers_dir, "probe.exe")],
                                     env=session.env, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL, cwd=session.prefix)
        self.lock = threading.Lock()

    def ask(self, line, timeout=30):
        with self.lock:
            self.proc.stdin.write((line + "\n").encode("utf-8"))
            self.proc.stdin.flush()
            answer = []

            def read():
                answer.append(self.proc.stdout.readline())

            t = threading.Thread(target=read, daemon=True)
            t.start()
            t.join(timeout)
            check(answer and answer[0], "the probe gave no answer to %r" % line)
            return json.loads(answer[0].decode("utf-8"))

    def close(self):
        with contextlib.suppress(Exception):
            self.proc.stdin.write(b"quit\n")
            self.proc.stdin.close()
            self.proc.wait(10)
        if self.proc.poll() is None:
            self.proc.kill()


class Recorder:
    def __init__(self, session):
        self.session = session
        self.raw = []
        self.running = True
        self.thread = threading.Thread(target=self._run, daemon=True)
        self.thread.start()

    def _run(self):
        while self.running:
            t = time.monotonic()
            data = subprocess.run(ROOT_GRAB, env=self.session.env, capture_output=True).stdout
            if data:
                self.raw.append((t, data))

    def stop(self):
        self.running = False
        self.thread.join()
        return [(t, parse_ppm(d)) for t, d in self.raw]


class Window:
    def __init__(self, info):
        self.info = info
        self.hwnd = info["hwnd"]
        self.title = info["text"]
        self.cls = info["class"]
        self.visible = info["visible"]
        self.enabled = info["enabled"]
        self.rect = tuple(info["rect"])  # x, y, w, h (outer, screen)
        self.client = tuple(info["client"])  # x, y, w, h (client, screen)
        self.children = [Window(c) for c in info.get("children", [])]

    def child(self, cls, twips_rect=None):
        """The child window of a class, if given the one at that place of the client area."""
        found = [c for c in self.children if c.cls.lower() == cls.lower()]
        if twips_rect:
            x, y = self.client[0] + px(twips_rect[0]), self.client[1] + px(twips_rect[1])
            found = [c for c in found if abs(c.rect[0] - x) <= 3 and abs(c.rect[1] - y) <= 3]
        return found[0] if found else None

    def __repr__(self):
        return "<%s %r %s%s rect=%s client=%s>" % (self.cls, self.title, "visible" if self.visible else "hidden",
                                                   "" if self.enabled else " disabled", self.rect, self.client)


TEXT1_TWIPS = (1920, 5040, 4695, 285)
TXTDEBUG_TWIPS = (0, 5760, 7560, 1815)


class Session:
    """One program's world: X display, Wine prefix, the program and its folders."""

    def __init__(self, paths, name):
        self.paths = paths
        self.name = name
        self.artifacts = os.path.join(paths.work, "artifacts", name)
        shutil.rmtree(self.artifacts, ignore_errors=True)
        os.makedirs(self.artifacts, exist_ok=True)
        self.shots = 0
        self.problems = []
        self.xvfb = None
        self.probe = None
        self.program = None
        self.helpers = []
        ensure_template(paths)
        os.makedirs(os.path.join(paths.work, "run"), exist_ok=True)
        self.root = tempfile.mkdtemp(prefix=name + "-", dir=os.path.join(paths.work, "run"))
        self.prefix = os.path.join(self.root, "prefix")
        copy_prefix(paths.template, self.prefix)
        self.drive_c = os.path.join(self.prefix, "drive_c")
        self._start_x()
        self.env = wine_env(self.prefix, self.display)
        self.probe = Probe(self)
        self.desktop_origin = (0, 0)

    def expect(self, condition, message):
        """A check whose failure is reported at the end, so that the scenario
        goes on and shows what else holds."""
        if not condition:
            self.problems.append(message)
            self.screenshot("problem")
        return condition

    # -- set-up --------------------------------------------------------------

    def _start_x(self):
        read, write = os.pipe()
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "%dx%dx24" % SCREEN,
                                      "-nolisten", "tcp", "-noreset"], pass_fds=(write,),
                                     stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        number = b""
        end = time.monotonic() + 30
        while not number.endswith(b"\n"):
            check(time.monotonic() < end and self.xvfb.poll() is None, "Xvfb did not start")
            chunk = os.read(read, 16)
            if not chunk:
                break
            number += chunk
        os.close(read)
        check(number.strip().isdigit(), "Xvfb named no display")
        self.display = ":" + number.decode().strip()

    def unix(self, windows_path):
        """The Unix path of a path on drive C."""
        check(windows_path[:3].upper() == "C:\\", "not on drive C: " + windows_path)
        parts = [p for p in windows_path[3:].split("\\") if p]
        return os.path.join(self.drive_c, *parts)

    def install_program(self, folder):
        """Copies the program into a Windows folder; returns its Windows path."""
        os.makedirs(self.unix(folder), exist_ok=True)
        shutil.copyfile(self.paths.exe, os.path.join(self.unix(folder), EXE_NAME))
        return folder.rstrip("\\") + "\\" + EXE_NAME

    def world(self):
        """Everything on drive C but Wine's own folders."""
        return snapshot(self.drive_c, skip={"windows", "users", "programdata", "program files"})

    # -- the program ---------------------------------------------------------

    def start(self, exe, cwd):
        """Starts the program (Windows path exe) with the Windows folder cwd as
        its current directory."""
        self.started = time.monotonic()
        self.program = subprocess.Popen(["wine", exe], cwd=self.unix(cwd), env=self.env,
                                        stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        return self.program

    def alive(self):
        return self.program is not None and self.program.poll() is None

    def windows(self, full=False):
        """The program's windows; full asks each window for its text (the
        content of the edit boxes) and whether it answers, which sends it
        messages, so polls leave it out."""
        answer = self.probe.ask(("full " if full else "windows ") + EXE_NAME)
        return [Window(w) for w in answer["windows"]]

    def find(self, kind, full=False):
        """The visible window of a kind: main, splash or notice."""
        for w in self.windows(full):
            if not w.visible or w.cls.lower().startswith("tooltips") or w.cls == "IME":
                continue
            size = w.client[2:]
            if kind == "main" and w.title == MAIN_CAPTION:
                return w
            if kind == "splash" and w.title == "" and size == SPLASH_CLIENT:
                return w
            if kind == "notice" and w.title == "" and size == NOTICE_CLIENT:
                return w
        return None

    def wait_window(self, kind, timeout=30):
        return wait_for("the %s window" % kind, lambda: self.alive_or_fail() and self.find(kind), timeout)

    def alive_or_fail(self):
        check(self.alive(), "the program ended (exit code %s)" % (self.program and self.program.poll()))
        return True

    def wait_exit(self, timeout):
        try:
            return self.program.wait(timeout)
        except subprocess.TimeoutExpired:
            raise Failure("the program did not end within %.0f s" % timeout)

    def wait_main_ready(self, timeout=40):
        """Waits for the main window and a first paint of its picture."""
        main = self.wait_window("main", timeout)
        self.measure_desktop()
        time.sleep(0.3)
        return self.find("main") or main

    def measure_desktop(self):
        out = subprocess.run(["xdotool", "search", "--name", "Wine desktop"], env=self.env,
                             capture_output=True, text=True).stdout.split()
        if out:
            geo = subprocess.run(["xdotool", "getwindowgeometry", out[0]], env=self.env,
                                 capture_output=True, text=True).stdout
            m = re.search(r"Position: (-?\d+),(-?\d+)", geo)
            if m:
                self.desktop_origin = (int(m.group(1)), int(m.group(2)))

    # -- eyes and hands ------------------------------------------------------

    def screenshot(self, label=None):
        data = subprocess.run(ROOT_GRAB, env=self.env, capture_output=True, check=True).stdout
        image = parse_ppm(data)
        if label:
            self.save(image, label)
        return image

    def save(self, image, label):
        self.shots += 1
        path = os.path.join(self.artifacts, "%02d-%s.png" % (self.shots, label))
        image.save_png(path)
        return path

    def screen_point(self, window, tx, ty):
        """Root coordinates of a point of a window's client area given in twips."""
        return (self.desktop_origin[0] + window.client[0] + px(tx),
                self.desktop_origin[1] + window.client[1] + px(ty))

    def xdotool(self, *args):
        subprocess.run(["xdotool", *[str(a) for a in args]], env=self.env, check=True,
                       stdin=subprocess.DEVNULL, timeout=60)

    def click_at(self, x, y):
        self.xdotool("mousemove", "--sync", x, y)
        time.sleep(0.05)
        self.xdotool("click", "1")

    def click(self, window, tx, ty):
        self.click_at(*self.screen_point(window, tx, ty))

    def click_close_box(self, window):
        """The close box: the right-most button of the title bar."""
        x, y, w, _ = window.rect
        caption_top = window.client[1] - y
        self.click_at(self.desktop_origin[0] + x + w - 4 - 8, self.desktop_origin[1] + y + caption_top // 2 + 1)

    def park_mouse(self):
        self.xdotool("mousemove", "--sync", SCREEN[0] - 1, SCREEN[1] - 1)

    def type_into_text1(self, main, text):
        """Clicks into text1, selects all and types text; returns the box's text."""
        self.click(main, TEXT1_TWIPS[0] + 300, TEXT1_TWIPS[1] + 140)
        box = wait_for("text1", self.text1, 10)
        self.select_all_and_delete()
        if text:
            self.xdotool("type", "--clearmodifiers", "--delay", "8", text)
        try:
            wait_for("the typed text", lambda: self.text1().info["text"] == text, 3, 0.05)
        except Failure:
            # Characters that the keyboard map cannot give go in as typed characters.
            self.select_all_and_delete()
            self.probe.ask("chars %d %s" % (box.hwnd, text))
            wait_for("the posted text %r (the box holds %r)" % (text, self.text1().info["text"]),
                     lambda: self.text1().info["text"] == text, 10, 0.05)
        self.park_mouse()
        return self.text1().info["text"]

    def select_all_and_delete(self):
        # The edit box has no Ctrl+A: from the start, select to the end.
        self.xdotool("key", "--clearmodifiers", "Home", "shift+End", "BackSpace")
        wait_for("an empty text1", lambda: self.text1().info["text"] == "", 5, 0.05)

    def text1(self):
        main = self.find("main", full=True)
        return main and main.child("Edit", TEXT1_TWIPS)

    def txt_debug(self):
        main = self.find("main", full=True)
        return main and main.child("Edit", TXTDEBUG_TWIPS)

    # -- what the screen shows -----------------------------------------------

    _references = {}

    def reference(self, name):
        if name not in Session._references:
            Session._references[name] = load_jpeg(os.path.join(self.paths.art, name + ".jpg"))
        return Session._references[name]

    # A difference above this: none of the pictures is in view.
    NO_PICTURE = 12
    MAIN_PICTURES = ("hintergrund", "button_klick", "hintergrund2", "to_head", "to_hell")
    # The part of the main picture where the five pictures differ (the cross and
    # the right of the face), clear of the title words and the folder prompt.
    CROSS_REGION = (215, 0, 288, 318)

    def main_picture(self, image, main, skip_window=None, step=3):
        """Which of the five pictures the main window shows, and the scores."""
        cx, cy = main.client[0] + self.desktop_origin[0], main.client[1] + self.desktop_origin[1]
        rx, ry, rw, rh = self.CROSS_REGION
        skip = None
        if skip_window is not None:
            sx, sy, sw, sh = skip_window.rect
            skip = [(sx + self.desktop_origin[0] - cx - rx, sy + self.desktop_origin[1] - cy - ry, sw, sh)]
        scores = {n: difference(image, cx + rx, cy + ry, self.reference(n), rx, ry, rw, rh, step, skip)
                  for n in self.MAIN_PICTURES}
        best = min(scores, key=scores.get)
        return best, scores

    def record(self):
        """A running series of screenshots, taken as fast as they can be; stop()
        gives [(time, image)]."""
        return Recorder(self)

    def pictures_seen(self, main, shots, label="seen"):
        """The main window's pictures in a series of shots, changes only, in order."""
        seen = []
        for t, image in shots:
            name, scores = self.main_picture(image, main, step=7)
            if scores[name] > self.NO_PICTURE:
                continue  # the window is gone or covered
            if not seen or seen[-1][1] != name:
                seen.append((t, name))
                x, y, w, h = main.rect
                self.save(image.crop(x + self.desktop_origin[0], y + self.desktop_origin[1], w, h),
                          "%s-%s" % (label, name))
        return seen

    # -- helpers beside the program --------------------------------------------

    def hold_open(self, windows_path):
        """Keeps a file open without delete sharing until the session ends."""
        holder = subprocess.Popen(["wine", os.path.join(self.paths.helpers_dir, "holder.exe"), windows_path],
                                  env=self.env, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                  stderr=subprocess.DEVNULL, cwd=self.prefix)
        line = holder.stdout.readline()
        check(line.strip() == b"held", "the holder could not open %s: %r" % (windows_path, line))
        self.helpers.append(holder)
        return holder

    # -- the end ---------------------------------------------------------------

    def close(self, keep=False):
        if self.program and self.program.poll() is None:
            with contextlib.suppress(Exception):
                self.screenshot("left-running")
            self.program.kill()
        for h in self.helpers:
            with contextlib.suppress(Exception):
                h.stdin.close()
                h.wait(5)
            if h.poll() is None:
                h.kill()
        if self.probe:
            self.probe.close()
        with contextlib.suppress(Exception):
            subprocess.run(["wineserver", "-k"], env=self.env, timeout=30,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if self.xvfb and self.xvfb.poll() is None:
            self.xvfb.send_signal(signal.SIGTERM)
            with contextlib.suppress(Exception):
                self.xvfb.wait(10)
            if self.xvfb.poll() is None:
                self.xvfb.kill()
        if not keep:
            shutil.rmtree(self.root, ignore_errors=True)
