#!/usr/bin/env python3
"""Lays out a game folder for trying the program: the files by which it is
recognised, optionally the add-on's files and folders, and the ten binaries.

    game_layout.py DIR [--addon] [--binaries [FROM]]

Without --binaries the ten binaries are small dummies (they are among the
files that make a folder a game folder); with --binaries they are copied from
FROM (the build's game-files folder), or stay dummies when FROM is missing.
"""
import argparse
import os
import shutil
import sys

# Names are Windows paths below the game folder, backslash-separated.
MARKER_PACKS = [
    "base\\update103.pk3", "base\\update102.pk3", "base\\update101.pk3",
    "base\\textures1234.pk3", "base\\textures0.pk3", "base\\skins.pk3",
    "base\\musicandsound.pk3", "base\\mp.pk3", "base\\models.pk3", "base\\maps.pk3",
]
BINARIES = [
    "cgamex86.dll", "EaxMan.dll", "ffx86.dll", "gamex86.dll", "IFC22.dll",
    "Menusx86.dll", "snd_alx86.dll", "snd_dsx86.dll", "SoF2MP.exe", "SoF2.exe",
]
# The twenty files that make a folder a game folder (the last two in the game's
# own spelling; the program tests them in lower case).
MARKERS = MARKER_PACKS + BINARIES

ADDON_FILES = [
    "Quarnel Sof2 Webseite.url", "quarnel.txt", "base\\quarnelvoice.pk3",
    "base\\mp\\quarnelconsole.pk3", "base\\mp\\quarnelload.pk3",
    "NX3.exe", "nx3.ini", "SoldierOfFortune2.url",
    "base\\skins_quarnel.pk3", "base\\therest_quarnel.pk3", "base\\update104.pk3",
    "base\\mp\\gore_quarnel.pk3",
    "nx4basic.key", "base\\update104_maps.pk3", "base\\update104_nx4mv.pk3",
]
# Folder -> the files laid out in it; the first is the probe file that makes
# the program remove the whole folder.
ADDON_FOLDERS = {
    "nx32on2": ["nx32on2\\data.pk3", "nx32on2\\readme.txt", "nx32on2\\maps\\nx_arena.bsp"],
    "nx3chat": ["nx3chat\\data.pk3", "nx3chat\\chat.cfg"],
    "base\\nx3": ["base\\nx3\\gore_quarnel.dll", "base\\nx3\\gore.cfg", "base\\nx3\\sounds\\scream.wav"],
}


def unix(root, name):
    return os.path.join(root, *name.split("\\"))


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def dummy(name):
    return ("stand-in for %s\r\n" % name).encode("ascii")


def lay_out(root, addon=False, binaries_from=None):
    """Makes the game folder at root; returns the Windows names laid out."""
    names = []
    for name in MARKER_PACKS:
        write(unix(root, name), dummy(name))
        names.append(name)
    for name in BINARIES:
        source = os.path.join(binaries_from, name) if binaries_from else None
        if source and os.path.isfile(source):
            os.makedirs(root, exist_ok=True)
            shutil.copyfile(source, unix(root, name))
        else:
            write(unix(root, name), b"old " + dummy(name))
        names.append(name)
    if addon:
        for name in ADDON_FILES:
            write(unix(root, name), dummy(name))
            names.append(name)
        for files in ADDON_FOLDERS.values():
            for name in files:
                write(unix(root, name), dummy(name))
                names.append(name)
    return names


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("dir")
    parser.add_argument("--addon", action="store_true", help="also the add-on's files and folders")
    parser.add_argument("--binaries", nargs="?", const="", default=None, metavar="FROM",
                        help="copy the ten binaries from FROM")
    args = parser.parse_args(argv)
    lay_out(args.dir, args.addon, args.binaries or None)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
