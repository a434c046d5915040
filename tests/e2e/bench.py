#!/usr/bin/env python3
"""Times the program under Wine and prints plain lines, each figure the median
of several runs beside what it cannot be faster than:

- the click on the cross to the closing notice, beside the extractor alone on
  the same two working files and the run's fixed waits;
- the start of the process to the main window, beside the splash timer;
- the program's peak memory beside that of a minimal Win32 window program.

    bench.py --build-dir B --exe E --source-dir S --helpers-dir H [--runs N]
"""
import argparse
import os
import statistics
import subprocess
import sys
import threading
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import game_layout as gl  # noqa: E402
import harness as h  # noqa: E402
import pe_resources as pe  # noqa: E402
from prefix import Paths, ensure_template  # noqa: E402
from session import Session  # noqa: E402

FLASH, PAUSE, RESTORE_PAUSE, HAND_OVER = 0.11, 0.1, 0.1, 1.1
SPLASH = 1.5


class PeakMemory:
    """Samples VmHWM of a process until it ends; peak in KiB."""

    def __init__(self, pid):
        self.pid = pid
        self.peak = 0
        self.running = True
        self.thread = threading.Thread(target=self._run, daemon=True)
        self.thread.start()

    def _run(self):
        while self.running:
            try:
                with open("/proc/%d/status" % self.pid) as f:
                    for line in f:
                        if line.startswith("VmHWM:"):
                            self.peak = max(self.peak, int(line.split()[1]))
            except OSError:
                return
            time.sleep(0.02)

    def stop(self):
        self.running = False
        self.thread.join()
        return self.peak


def poll(predicate, timeout):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        value = predicate()
        if value:
            return value
        time.sleep(0.005)
    raise h.Failure("timed out")


class FileTimes:
    """When each working file was first and last seen in a folder, from a start."""

    def __init__(self, folder, start):
        self.folder, self.start = folder, start
        self.first, self.last = {}, {}
        self.running = True
        self.thread = threading.Thread(target=self._run, daemon=True)
        self.thread.start()

    def _run(self):
        while self.running:
            now = time.monotonic() - self.start
            try:
                names = {n.lower() for n in os.listdir(self.folder)}
            except OSError:
                names = set()
            for n in h.WORKING_FILES:
                if n in names:
                    self.first.setdefault(n, now)
                    self.last[n] = now
            time.sleep(0.003)

    def stop(self):
        self.running = False
        self.thread.join()
        return self


def program_run(paths):
    """One run: a dict of its times and its peak memory in KiB."""
    s = Session(paths, "bench")
    try:
        game = h.DEFAULT_FOLDER
        gl.lay_out(s.unix(game), addon=True)
        exe = s.install_program(game)
        s.park_mouse()
        started = time.monotonic()
        s.start(exe, game)
        memory = PeakMemory(s.program.pid)
        splash = poll(lambda: s.find("splash"), 60)
        to_splash = time.monotonic() - started
        main = poll(lambda: s.find("main"), 60)
        to_main = time.monotonic() - started
        s.measure_desktop()
        time.sleep(0.5)
        s.xdotool("mousemove", "--sync", *s.screen_point(main, 5200, 4000))
        s.xdotool("click", "1")
        clicked = time.monotonic()
        files = FileTimes(s.unix(game), clicked)
        notice = poll(lambda: s.find("notice"), 120)
        to_notice = time.monotonic() - clicked
        files.stop()
        s.click(notice, 2000, 500)
        s.wait_exit(30)
        return {
            "to splash": to_splash, "splash to main": to_main - to_splash, "to main": to_main,
            "to notice": to_notice,
            "to first working file": min(files.first.values()),
            "first archive": files.last["dido.001"] - files.first["dido.001"],
            "second archive": files.last["dido.002"] - files.first["dido.002"],
            "last working file to notice": to_notice - max(files.last.values()),
            "peak": memory.stop(),
        }
    finally:
        s.close()


def extractor_run(paths):
    """The extractor alone on the two working files, in one folder."""
    s = Session(paths, "bench-extractor")
    try:
        r = pe.Resources(paths.exe)
        folder = s.unix("C:\\Spiel")
        os.makedirs(folder)
        for name, data in (("DiDO.exe", r.find("CUSTOM", 106)), ("DiDO.001", r.find("PACKAGE", 301)),
                           ("DiDO.002", r.find("PACKAGE", 302))):
            with open(os.path.join(folder, name), "wb") as f:
                f.write(data)
        # Wine's services up first, as they are while the program works.
        subprocess.run(["wine", "cmd", "/c", "exit"], env=s.env, cwd=folder, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        started = time.monotonic()
        for archive in ("DiDO.001", "DiDO.002"):
            subprocess.run(["wine", "DiDO.exe", "-o", "-x", archive], env=s.env, cwd=folder,
                           stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        took = time.monotonic() - started
        for name in gl.BINARIES:
            h.check(os.path.isfile(os.path.join(folder, name)), "the extractor did not unpack " + name)
        return took
    finally:
        s.close()


def minimal_run(paths):
    s = Session(paths, "bench-minimal")
    try:
        exe = os.path.join(paths.helpers_dir, "minimal.exe")
        proc = subprocess.Popen(["wine", exe], env=s.env, cwd=s.drive_c, stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        memory = PeakMemory(proc.pid)
        proc.wait(60)
        return memory.stop()
    finally:
        s.close()


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build-dir", required=True)
    parser.add_argument("--exe", required=True)
    parser.add_argument("--source-dir", required=True)
    parser.add_argument("--helpers-dir", required=True)
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args(argv)
    paths = Paths(args.build_dir, args.exe, args.source_dir, args.helpers_dir)
    ensure_template(paths)

    runs = [program_run(paths) for _ in range(args.runs)]

    def med(key):
        return statistics.median(r[key] for r in runs)

    to_main, to_notice, peak = med("to main"), med("to notice"), med("peak")
    extractor = statistics.median(extractor_run(paths) for _ in range(args.runs))
    minimal = statistics.median(minimal_run(paths) for _ in range(args.runs))
    fixed = FLASH + PAUSE + RESTORE_PAUSE + HAND_OVER

    print("medians of %d runs each, stand-in archives" % args.runs)
    print("click on the cross to the notice: %.2f s" % to_notice)
    print("extractor alone on DiDO.001 and DiDO.002: %.2f s" % extractor)
    print("fixed waits (flash %.2f, pause %.2f, restore pause %.2f, hand-over %.2f): %.2f s"
          % (FLASH, PAUSE, RESTORE_PAUSE, HAND_OVER, fixed))
    print("click to notice / (extractor + fixed waits): %.2f" % (to_notice / (extractor + fixed)))
    print("click to notice beyond extractor and fixed waits: %.2f s" % (to_notice - extractor - fixed))
    print("  click to the first working file: %.2f s" % med("to first working file"))
    print("  DiDO.001 on disk (written, unpacked, deleted): %.2f s" % med("first archive"))
    print("  DiDO.002 on disk (written, unpacked, deleted): %.2f s" % med("second archive"))
    print("  last working file gone to the notice: %.2f s (hand-over %.2f s)" % (med("last working file to notice"),
                                                                               HAND_OVER))
    print("start of the process to the main window: %.2f s" % to_main)
    print("  start of the process to the splash window (Wine's start): %.2f s" % med("to splash"))
    print("  splash window to main window: %.2f s; splash timer %.2f s; ratio %.2f"
          % (med("splash to main"), SPLASH, med("splash to main") / SPLASH))
    print("start to main window / splash timer: %.2f" % (to_main / SPLASH))
    print("peak memory (VmHWM): program %.1f MiB, minimal Win32 program %.1f MiB; ratio %.2f"
          % (peak / 1024, minimal / 1024, peak / minimal))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
