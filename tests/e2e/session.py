"""Drives the real program under Wine on a private Xvfb, as a person would:
mouse and keyboard through xdotool, eyes through screenshots, and a small
Windows helper (probe.exe) that reports where the program's windows lie.

Every Session has its own X display, its own Wine prefix (copied from a
template made once) and so its own wineserver; sessions run side by side.
The program runs in a Wine virtual desktop at the top left of the X screen,
so Windows screen coordinates are X root coordinates plus the desktop's place.
"""
import contextlib
import json
import os
import re
import shutil
import signal
import subprocess
import tempfile
import threading
import time

from harness import (EXE_NAME, MAIN_CAPTION, NOTICE_CLIENT, SCREEN, SPLASH_CLIENT, TEXT1_TWIPS, TXTDEBUG_TWIPS,
                     Failure, Skipped, check, px, wait_for)
from images import difference, load_jpeg
from prefix import copy_prefix, ensure_template, wine_env
from screen import Grabber
from snapshots import snapshot

# A tmpfs: another filesystem than the build's, for a second drive.
OTHER_FILESYSTEM = "/dev/shm"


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
    """Grabs a region of the screen every PERIOD seconds in a thread of its own
    and keeps the grabs that differ from the one before, each with the time it
    was taken: a picture that shows for 0.1 s is in some thirty grabs."""

    PERIOD = 0.003

    def __init__(self, session, region=None):
        self.grabber = Grabber(session.display, SCREEN)
        self.region = region
        self.raw = []
        self.grabs = 0
        self.running = True
        self.started = time.monotonic()
        self.thread = threading.Thread(target=self._run, daemon=True)
        self.thread.start()

    def _run(self):
        last = None
        while self.running:
            t = time.monotonic()
            grab = self.grabber.grab_raw(self.region)
            self.grabs += 1
            if grab[4] != last:
                self.raw.append((t, grab))
                last = grab[4]
            time.sleep(self.PERIOD)

    def stop(self):
        """[(time, image)] of the changes seen."""
        self.running = False
        self.thread.join()
        self.grabber.close()
        self.lasted = time.monotonic() - self.started
        return [(t, Grabber.to_image(*grab)) for t, grab in self.raw]

    def rate(self):
        """Grabs a second, for messages."""
        return self.grabs / max(self.lasted, 1e-3)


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
        self.drives = {}
        self.mounts = []
        self.grabber = None
        self.probe = None
        self.program = None
        self.helpers = []
        ensure_template(paths)
        os.makedirs(os.path.join(paths.work, "run"), exist_ok=True)
        self.root = tempfile.mkdtemp(prefix=name + "-", dir=os.path.join(paths.work, "run"))
        self.prefix = os.path.join(self.root, "prefix")
        copy_prefix(paths.template, self.prefix)
        self.drive_c = os.path.join(self.prefix, "drive_c")
        self.drives["C:"] = self.drive_c
        self._start_x()
        self.grabber = Grabber(self.display, SCREEN)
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

    def map_drive(self, letter):
        """Gives the prefix a drive on another filesystem than drive C's, in a
        folder of its own under /dev/shm (a tmpfs): Windows refuses a plain
        rename from one drive to another, but Wine renames between two drive
        letters whenever the Unix rename goes, and that is only refused
        across filesystems. The folder goes when the session closes."""
        drive = letter.upper() + ":"
        check(drive not in self.drives, "drive %s is mapped already" % drive)
        root = tempfile.mkdtemp(prefix="e2e-%s-%s-" % (self.name, letter.lower()), dir=OTHER_FILESYSTEM)
        self.drives[drive] = root
        check(os.stat(root).st_dev != os.stat(self.drive_c).st_dev,
              "%s is on the filesystem of drive C (%s): no drive of its own" % (OTHER_FILESYSTEM, self.drive_c))
        os.symlink(root, os.path.join(self.prefix, "dosdevices", drive.lower()))
        return root

    def mount_tmpfs(self, windows_folder):
        """Mounts a small filesystem of its own at a folder of drive C, which
        can then be made read-only or nearly full. Mounting needs root; where
        the machine refuses, the scenario is skipped."""
        path = self.unix(windows_folder)
        os.makedirs(path, exist_ok=True)
        done = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=64m,mode=0755", "e2e-" + self.name, path],
                              stdin=subprocess.DEVNULL, capture_output=True, text=True)
        if done.returncode != 0:
            raise Skipped("cannot mount a tmpfs at %s (as uid %d): %s" % (
                path, os.getuid(), (done.stderr or done.stdout).strip() or "mount exited %d" % done.returncode))
        self.mounts.append(path)
        check(os.stat(path).st_dev != os.stat(self.drive_c).st_dev, "%s is no filesystem of its own" % path)
        return path

    def _remount(self, windows_folder, options):
        path = self.unix(windows_folder)
        check(path in self.mounts, "%s is not mounted by the session" % windows_folder)
        subprocess.run(["mount", "-o", "remount," + options, path], stdin=subprocess.DEVNULL, check=True,
                       capture_output=True)
        return path

    def make_read_only(self, windows_folder):
        """The mounted folder refuses every write from now on, as a CD does."""
        path = self._remount(windows_folder, "ro")
        probe = os.path.join(path, "probe")
        with contextlib.suppress(OSError):
            open(probe, "wb").close()
        check(not os.path.exists(probe), "%s still takes writes" % path)

    def leave_free(self, windows_folder, free_bytes):
        """Shrinks the mounted folder's filesystem to what it holds now and
        free_bytes more."""
        path = self.unix(windows_folder)
        st = os.statvfs(path)
        used = (st.f_blocks - st.f_bfree) * st.f_frsize
        self._remount(windows_folder, "size=%d" % (used + free_bytes))
        st = os.statvfs(path)
        return st.f_bavail * st.f_frsize

    def unix(self, windows_path):
        """The Unix path of a path on one of the session's drives."""
        drive = windows_path[:2].upper()
        check(windows_path[2:3] == "\\" and drive in self.drives, "not on a drive of the session: " + windows_path)
        parts = [p for p in windows_path[3:].split("\\") if p]
        return os.path.join(self.drives[drive], *parts)

    def world_key(self, windows_path):
        """A path's key in world(): relative to drive C, or below the drive's name."""
        drive = windows_path[:2].upper()
        relative = os.path.relpath(self.unix(windows_path), self.drives[drive])
        return relative if drive == "C:" else os.path.join(drive, relative)

    def install_program(self, folder):
        """Copies the program into a Windows folder; returns its Windows path."""
        os.makedirs(self.unix(folder), exist_ok=True)
        shutil.copyfile(self.paths.exe, os.path.join(self.unix(folder), EXE_NAME))
        return folder.rstrip("\\") + "\\" + EXE_NAME

    def world(self):
        """Everything on drive C but Wine's own folders, and all of the other
        drives mapped (keyed as world_key gives them)."""
        result = snapshot(self.drive_c, skip={"windows", "users", "programdata", "program files"})
        for drive, root in self.drives.items():
            if drive != "C:":
                result.update({os.path.join(drive, k): v for k, v in snapshot(root).items()})
        return result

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
        image = self.grabber.grab()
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
        """Moves there and clicks; returns the time the click set off: xdotool
        takes a good tenth of a second to end after its events are out."""
        self.xdotool("mousemove", "--sync", x, y)
        time.sleep(0.05)
        pressed = time.monotonic()
        self.xdotool("click", "1")
        return pressed

    def click(self, window, tx, ty):
        return self.click_at(*self.screen_point(window, tx, ty))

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
        cx = main.client[0] + self.desktop_origin[0] - image.origin[0]
        cy = main.client[1] + self.desktop_origin[1] - image.origin[1]
        rx, ry, rw, rh = self.CROSS_REGION
        skip = None
        if skip_window is not None:
            sx, sy, sw, sh = skip_window.rect
            sx, sy = sx + self.desktop_origin[0] - image.origin[0], sy + self.desktop_origin[1] - image.origin[1]
            skip = [(sx - cx - rx, sy - cy - ry, sw, sh)]
        scores = {n: difference(image, cx + rx, cy + ry, self.reference(n), rx, ry, rw, rh, step, skip)
                  for n in self.MAIN_PICTURES}
        best = min(scores, key=scores.get)
        return best, scores

    def screen_rect(self, window):
        """A window's outer rectangle in root coordinates."""
        x, y, w, h = window.rect
        return (x + self.desktop_origin[0], y + self.desktop_origin[1], w, h)

    def record(self, window=None):
        """A running series of screenshots of a window's place (the whole screen
        without one); stop() gives [(time, image)], changes only."""
        return Recorder(self, self.screen_rect(window) if window else None)

    def pictures_seen(self, main, shots, label="seen"):
        """The main window's pictures in a series of shots, changes only, in order."""
        seen = []
        for t, image in shots:
            name, scores = self.main_picture(image, main, step=7)
            if scores[name] > self.NO_PICTURE:
                continue  # the window is gone or covered
            if not seen or seen[-1][1] != name:
                seen.append((t, name))
                x, y, w, h = self.screen_rect(main)
                x, y = max(x - image.origin[0], 0), max(y - image.origin[1], 0)
                self.save(image.crop(x, y, min(w, image.width - x), min(h, image.height - y)),
                          "%s-%s" % (label, name))
        return seen

    # -- helpers beside the program --------------------------------------------

    def end_windows_session(self, kill=False):
        """Ends the Wine session as a log-off would: every window is asked
        whether it may end, then told that it ends; with kill, whatever is
        left once it has ended is killed."""
        return subprocess.Popen(["wine", "wineboot", "--end-session"] + (["--kill"] if kill else []), env=self.env,
                                cwd=self.prefix, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)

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
        if self.grabber:
            self.grabber.close()
        if self.xvfb and self.xvfb.poll() is None:
            self.xvfb.send_signal(signal.SIGTERM)
            with contextlib.suppress(Exception):
                self.xvfb.wait(10)
            if self.xvfb.poll() is None:
                self.xvfb.kill()
        for path in reversed(self.mounts):
            if subprocess.run(["umount", path], stdin=subprocess.DEVNULL, capture_output=True).returncode != 0:
                subprocess.run(["umount", "-l", path], stdin=subprocess.DEVNULL, capture_output=True)
        for drive, root in self.drives.items():
            if drive != "C:":
                shutil.rmtree(root, ignore_errors=True)
        if not keep:
            shutil.rmtree(self.root, ignore_errors=True)
