#!/usr/bin/env python3
"""Writes a zip archive whose entries keep the order given.

    make_zip.py OUTPUT.zip NAME=FILE [NAME=FILE ...]

Every entry is deflated at the highest level and flagged so, carries no folder,
no extra field and no comment, and has a fixed time stamp: the same inputs give
the same archive on every build.
"""
import struct
import sys
import zlib
from pathlib import Path

# 2002-05-14 12:00:00 in MS-DOS form.
DOS_TIME = (12 << 11)
DOS_DATE = ((2002 - 1980) << 9) | (5 << 5) | 14
VERSION = 20            # 2.0: deflate
FLAG_MAXIMUM = 0x0002   # deflate option bits 1-2 = 01: maximum compression
METHOD_DEFLATE = 8
ATTR_ARCHIVE = 0x20


def deflate(data: bytes) -> bytes:
    packer = zlib.compressobj(9, zlib.DEFLATED, -15, 9)
    return packer.compress(data) + packer.flush()


def build(entries) -> bytes:
    body = bytearray()
    central = bytearray()
    for name, data in entries:
        raw_name = name.encode("cp1252")
        packed = deflate(data)
        crc = zlib.crc32(data)
        offset = len(body)
        body += struct.pack("<IHHHHHIIIHH", 0x04034B50, VERSION, FLAG_MAXIMUM,
                            METHOD_DEFLATE, DOS_TIME, DOS_DATE, crc, len(packed),
                            len(data), len(raw_name), 0)
        body += raw_name + packed
        central += struct.pack("<IHHHHHHIIIHHHHHII", 0x02014B50, VERSION, VERSION,
                               FLAG_MAXIMUM, METHOD_DEFLATE, DOS_TIME, DOS_DATE, crc,
                               len(packed), len(data), len(raw_name), 0, 0, 0, 0,
                               ATTR_ARCHIVE, offset)
        central += raw_name
    end = struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, len(entries), len(entries),
                      len(central), len(body), 0)
    return bytes(body + central + end)


def main() -> int:
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    entries = []
    for arg in sys.argv[2:]:
        name, sep, path = arg.partition("=")
        if not sep or not name or "/" in name or "\\" in name:
            print(f"make_zip: bad entry {arg!r}", file=sys.stderr)
            return 2
        entries.append((name, Path(path).read_bytes()))
    Path(sys.argv[1]).write_bytes(build(entries))
    return 0


if __name__ == "__main__":
    sys.exit(main())
