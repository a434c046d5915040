#!/usr/bin/env python3
"""Writes an embedded package object that carries one file.

    make_package.py LABEL FILE OUTPUT

The output is the object as the main window keeps it: a 24-byte object header and
a compound file (version 3, 512-byte sectors) with the streams "\\1Ole",
"\\1CompObj", "\\2OlePres000" and the package stream "\\1Ole10Native".

Saving the object yields these bytes, and the extractor has to find the packaged
archive in them from the end of the file. So every sector of the big package
stream lies in one run at the end of the file, behind the FAT, the directory and
the mini stream, and the archive ends less than one sector before the file does.
"""
import struct
import sys
from pathlib import Path

SECTOR = 512
MINI_SECTOR = 64
MINI_CUTOFF = 4096
DIR_ENTRY = 128
FAT_PER_SECTOR = SECTOR // 4
HEADER_DIFAT = 109

FREESECT = 0xFFFFFFFF
ENDOFCHAIN = 0xFFFFFFFE
FATSECT = 0xFFFFFFFD
DIFSECT = 0xFFFFFFFC
NOSTREAM = 0xFFFFFFFF

# {0003000C-0000-0000-C000-000000000046}, the class of "Package".
PACKAGE_CLSID = bytes.fromhex("0c00030000000000c000000000000046")

# Fixed file times (2002-05-14 12:00 and 12:05 UTC): the build stays reproducible.
SAVED_AT = 126658512000000000
CHANGED_AT = SAVED_AT + 5 * 60 * 10_000_000

PICTURE_SIZE = 3766
SOURCE_FOLDER = "C:\\Pakete\\"
# The second, shorter folder moves the archive's end when the first would leave
# it a full sector or more before the end of the file.
TEMP_FOLDERS = ("C:\\WINDOWS\\TEMP\\", "C:\\TEMP\\")


def ceil_div(a: int, b: int) -> int:
    return -(-a // b)


def ole_stream() -> bytes:
    # Version, flags (embedded object), link update option, two reserved fields.
    return struct.pack("<5I", 0x02000001, 0, 0, 0, 0)


def comp_obj_stream() -> bytes:
    def ansi(text: str) -> bytes:
        raw = text.encode("ascii") + b"\0"
        return struct.pack("<I", len(raw)) + raw

    header = struct.pack("<III", 0xFFFE0001, 0x00000A03, 0xFFFFFFFF) + PACKAGE_CLSID
    # User type, clipboard format and program id; then the Unicode marker with
    # three empty Unicode strings.
    return (header + ansi("Paket") + ansi("Package") + ansi("Package")
            + struct.pack("<4I", 0x71B239F4, 0, 0, 0))


def record(function: int, params: bytes) -> bytes:
    return struct.pack("<IH", (6 + len(params)) // 2, function) + params


def icon_bits() -> bytes:
    # 32x32, 24 bits, bottom-up: a brown parcel with a light cord on grey.
    rows = []
    for y in range(32):
        row = bytearray()
        for x in range(32):
            if 4 <= x < 28 and 6 <= y < 26:
                cord = x in (15, 16) or y in (15, 16)
                edge = x in (4, 27) or y in (6, 25)
                row += bytes((0x20, 0x20, 0x20) if edge else
                             (0xC8, 0xE8, 0xF0) if cord else (0x30, 0x70, 0xA8))
            else:
                row += bytes((0xC0, 0xC0, 0xC0))
        rows.append(bytes(row))
    return b"".join(rows)


def presentation_stream(label: str) -> bytes:
    """An icon picture as a metafile, padded with a comment to the stream's size."""
    width = height = 32
    bitmap_header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0,
                                width * height * 3, 0, 0, 0, 0)
    stretch = record(0x0F43, struct.pack("<IHhhhhhhhh", 0x00CC0020, 0, height, width,
                                         0, 0, height, width, 0, 0)
                     + bitmap_header + icon_bits())
    records = [record(0x020B, struct.pack("<hh", 0, 0)),           # window origin
               record(0x020C, struct.pack("<hh", height, width)),  # window extent
               stretch]
    end = record(0x0000, b"")

    head_size = 40   # the presentation fields packed below
    meta_header_size = 18
    spare = PICTURE_SIZE - head_size - meta_header_size - sum(map(len, records)) - len(end)
    # A comment escape fills the rest: 6 bytes of record head, 4 of escape head.
    comment = label.encode("cp1252")
    comment += bytes(spare - 10 - len(comment))
    records.append(record(0x0626, struct.pack("<HH", 15, len(comment)) + comment))
    records.append(end)

    body = b"".join(records)
    total_words = (meta_header_size + len(body)) // 2
    largest = max(len(r) for r in records) // 2
    metafile = struct.pack("<HHHIHIH", 1, 9, 0x0300, total_words, 0, largest, 0) + body

    himetric = 847   # 32 pixels at 96 dpi
    head = struct.pack("<iIIIiIIIII",
                       -1, 3,          # standard clipboard format: CF_METAFILEPICT
                       4,              # no target device
                       4,              # icon aspect
                       -1,             # the whole object
                       2, 0,           # advise flags, reserved
                       himetric, himetric, len(metafile))
    stream = head + metafile
    assert len(head) == head_size and len(stream) == PICTURE_SIZE, len(stream)
    return stream


def native_stream(label: str, data: bytes, temp_folder: str) -> tuple[bytes, int]:
    """The package stream and the offset of the packaged file in it."""
    def ansi(text: str) -> bytes:
        return text.encode("cp1252") + b"\0"

    temp = ansi(temp_folder + label)
    head = (struct.pack("<H", 2) + ansi(label) + ansi(SOURCE_FOLDER + label)
            + struct.pack("<HH", 0, 3) + struct.pack("<I", len(temp)) + temp
            + struct.pack("<I", len(data)))
    rest = head + data + b"\0\0"
    return struct.pack("<I", len(rest)) + rest, 4 + len(head)


def red_black_tree(names):
    """Children of the root as a balanced search tree in the compound file's order.

    Returns {index: (left, right, colour)} and the index of the tree's top. The
    nodes of an incomplete last level are red, all others black.
    """
    order = sorted(range(len(names)), key=lambda i: (len(names[i]), names[i].upper()))
    nodes = {}
    depth_of = {}

    def place(lo: int, hi: int, depth: int) -> int:
        if lo > hi:
            return NOSTREAM
        mid = (lo + hi) // 2
        node = order[mid]
        depth_of[node] = depth
        nodes[node] = [place(lo, mid - 1, depth + 1), place(mid + 1, hi, depth + 1)]
        return node

    top = place(0, len(order) - 1, 0)
    levels = max(depth_of.values()) + 1
    last_full = len(order) == 2 ** levels - 1
    tree = {}
    for node, (left, right) in nodes.items():
        red = depth_of[node] == levels - 1 and not last_full
        tree[node] = (left, right, 0 if red else 1)
    return tree, top


def dir_entry(name: str, kind: int, colour: int, left: int, right: int, child: int,
              clsid: bytes, modified: int, start: int, size: int) -> bytes:
    raw = name.encode("utf-16-le")
    return struct.pack("<64sHBBIII16sIQQIQ", raw, len(raw) + 2 if name else 0, kind, colour, left,
                       right, child, clsid, 0, 0, modified, start, size)


def compound_file(streams) -> tuple[bytes, dict]:
    """Lays out the compound file; returns it and each big stream's file offset."""
    names = [n for n, _ in streams]

    # Mini stream: the small streams, each on whole mini sectors.
    mini = bytearray()
    mini_fat = []
    placement = {}
    for name, data in streams:
        if len(data) >= MINI_CUTOFF:
            continue
        first = len(mini) // MINI_SECTOR
        count = ceil_div(len(data), MINI_SECTOR)
        mini += data + bytes(count * MINI_SECTOR - len(data))
        mini_fat += list(range(first + 1, first + count)) + [ENDOFCHAIN]
        placement[name] = first if data else ENDOFCHAIN

    dir_sectors = ceil_div((len(streams) + 1) * DIR_ENTRY, SECTOR)
    mini_fat_sectors = ceil_div(len(mini_fat) * 4, SECTOR)
    mini_sectors = ceil_div(len(mini), SECTOR)
    big = [(n, d) for n, d in streams if len(d) >= MINI_CUTOFF]
    big_sectors = sum(ceil_div(len(d), SECTOR) for _, d in big)

    # The FAT covers its own sectors and the DIFAT's too.
    fat_sectors = difat_sectors = 0
    while True:
        total = fat_sectors + difat_sectors + dir_sectors + mini_fat_sectors \
            + mini_sectors + big_sectors
        need_fat = ceil_div(total, FAT_PER_SECTOR)
        need_difat = ceil_div(max(0, need_fat - HEADER_DIFAT), FAT_PER_SECTOR - 1)
        if (need_fat, need_difat) == (fat_sectors, difat_sectors):
            break
        fat_sectors, difat_sectors = need_fat, need_difat

    fat = [FREESECT] * (fat_sectors * FAT_PER_SECTOR)
    cursor = 0

    def take(count: int, mark=None) -> int:
        nonlocal cursor
        first = cursor
        for i in range(count):
            fat[first + i] = mark if mark is not None else (
                first + i + 1 if i + 1 < count else ENDOFCHAIN)
        cursor += count
        return first if count else ENDOFCHAIN

    fat_first = take(fat_sectors, FATSECT)
    difat_first = take(difat_sectors, DIFSECT)
    dir_first = take(dir_sectors)
    mini_fat_first = take(mini_fat_sectors)
    mini_first = take(mini_sectors)
    offsets = {}
    for name, data in big:
        placement[name] = take(ceil_div(len(data), SECTOR))
        offsets[name] = SECTOR + placement[name] * SECTOR

    fat_locations = list(range(fat_first, fat_first + fat_sectors))

    # Directory ids: 0 is the root, the streams follow from 1 in their order.
    tree, top = red_black_tree(names)

    def dir_id(index: int) -> int:
        return NOSTREAM if index == NOSTREAM else index + 1

    directory = dir_entry("Root Entry", 5, 1, NOSTREAM, NOSTREAM, dir_id(top), PACKAGE_CLSID,
                          CHANGED_AT, mini_first, len(mini))
    for i, (name, data) in enumerate(streams):
        left, right, colour = tree[i]
        directory += dir_entry(name, 2, colour, dir_id(left), dir_id(right), NOSTREAM,
                               bytes(16), 0, placement[name], len(data))
    unused = dir_entry("", 0, 0, NOSTREAM, NOSTREAM, NOSTREAM, bytes(16), 0, 0, 0)
    while len(directory) < dir_sectors * SECTOR:
        directory += unused

    header_difat = fat_locations[:HEADER_DIFAT]
    header_difat += [FREESECT] * (HEADER_DIFAT - len(header_difat))
    header = struct.pack("<8s16sHHHHH6sIIIIIIIII", bytes.fromhex("d0cf11e0a1b11ae1"),
                         bytes(16), 0x003E, 3, 0xFFFE, 9, 6, bytes(6), 0, fat_sectors,
                         dir_first, 0, MINI_CUTOFF,
                         mini_fat_first if mini_fat_sectors else ENDOFCHAIN,
                         mini_fat_sectors,
                         difat_first if difat_sectors else ENDOFCHAIN, difat_sectors)
    header += struct.pack(f"<{HEADER_DIFAT}I", *header_difat)

    def padded(data: bytes, sectors: int) -> bytes:
        return data + bytes(sectors * SECTOR - len(data))

    out = bytearray(header)
    out += struct.pack(f"<{len(fat)}I", *fat)
    rest = fat_locations[HEADER_DIFAT:]
    for i in range(difat_sectors):
        part = rest[i * 127:(i + 1) * 127]
        part += [FREESECT] * (127 - len(part))
        nxt = difat_first + i + 1 if i + 1 < difat_sectors else ENDOFCHAIN
        out += struct.pack("<128I", *part, nxt)
    out += directory
    mini_fat += [FREESECT] * (mini_fat_sectors * FAT_PER_SECTOR - len(mini_fat))
    out += struct.pack(f"<{len(mini_fat)}I", *mini_fat)
    out += padded(bytes(mini), mini_sectors)
    for _, data in big:
        out += padded(data, ceil_div(len(data), SECTOR))
    assert len(out) == SECTOR * (1 + cursor)
    return bytes(out), offsets


def package(label: str, data: bytes) -> bytes:
    for temp_folder in TEMP_FOLDERS:
        native, data_at = native_stream(label, data, temp_folder)
        streams = [("\x01Ole", ole_stream()),
                   ("\x01CompObj", comp_obj_stream()),
                   ("\x02OlePres000", presentation_stream(label)),
                   ("\x01Ole10Native", native)]
        cfb, offsets = compound_file(streams)
        if "\x01Ole10Native" not in offsets:
            break   # small enough for the mini stream; it is never unpacked
        tail = len(cfb) - (offsets["\x01Ole10Native"] + data_at + len(data))
        if tail < SECTOR:
            break
    else:
        raise SystemExit("make_package: no layout ends the archive within the last sector")
    header = struct.pack("<HIQQH", 24, len(cfb), SAVED_AT, CHANGED_AT, 0)
    return header + cfb


def main() -> int:
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    label, source, output = sys.argv[1:]
    Path(output).write_bytes(package(label, Path(source).read_bytes()))
    return 0


if __name__ == "__main__":
    sys.exit(main())
