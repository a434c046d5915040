"""Where the build put things, the environment Wine runs in, and the Wine
prefixes: a template made once and a copy of it for each session."""
import fcntl
import os
import shutil
import subprocess

from harness import SCREEN, check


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
