#!/usr/bin/env python3
"""Writes stand-ins for the game's ten binaries, for builds without the real files.

    standins.py OUTPUT_DIR

Each file has the real file's size and content that is fixed for its name: a seeded
mix of zero padding, low-entropy "code" and repeated strings, so that it deflates
about as well as a real binary does and every build yields the same bytes.
"""
import random
import sys
from pathlib import Path

SIZES = {
    "cgamex86.dll": 802816,
    "EaxMan.dll": 94208,
    "ffx86.dll": 143360,
    "gamex86.dll": 2285568,
    "IFC22.dll": 200704,
    "Menusx86.dll": 241664,
    "snd_alx86.dll": 204800,
    "snd_dsx86.dll": 188416,
    "SoF2MP.exe": 1572917,
    "SoF2.exe": 1064960,
}

BLOCK = 512
WORDS = (b"player weapon model shader sound entity client server vec3 origin "
         b"angles trace damage health ammo team score frame render menu ").split()


def content(name: str, size: int) -> bytes:
    rng = random.Random("standin:" + name)
    # A 16-symbol alphabet per file: about four bits of entropy per byte.
    alphabet = bytes(rng.sample(range(256), 16)) * 16
    out = bytearray(b"MZ" + name.encode("ascii") + b"\0")
    while len(out) < size:
        kind = rng.random()
        if kind < 0.25:
            out += bytes(BLOCK)
        elif kind < 0.75:
            out += rng.randbytes(BLOCK).translate(alphabet)
        else:
            chunk = bytearray()
            while len(chunk) < BLOCK:
                chunk += rng.choice(WORDS) + b"\0"
            out += chunk[:BLOCK]
    return bytes(out[:size])


def main() -> int:
    out_dir = Path(sys.argv[1])
    out_dir.mkdir(parents=True, exist_ok=True)
    for name, size in SIZES.items():
        (out_dir / name).write_bytes(content(name, size))
    return 0


if __name__ == "__main__":
    sys.exit(main())
