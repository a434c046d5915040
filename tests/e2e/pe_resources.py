"""Reads the resources of a 32-bit Windows executable (standard library only)."""
import struct

RT_ICON = 3
RT_GROUP_ICON = 14
RT_VERSION = 16
RT_MANIFEST = 24


class Resources:
    """entries: {(type, name, language): bytes}; type and name are ints or upper-case strings."""

    def __init__(self, path):
        with open(path, "rb") as f:
            self.image = f.read()
        self.entries = {}
        self._read()

    def _read(self):
        b = self.image
        pe = struct.unpack_from("<I", b, 0x3C)[0]
        if b[pe:pe + 4] != b"PE\0\0":
            raise ValueError("not a PE image")
        sections = struct.unpack_from("<H", b, pe + 6)[0]
        optional_size = struct.unpack_from("<H", b, pe + 20)[0]
        optional = pe + 24
        # Data directory 2 is the resource table.
        rva, size = struct.unpack_from("<II", b, optional + 96 + 2 * 8)
        self.sections = []
        table = optional + optional_size
        for i in range(sections):
            name, vsize, vaddr, rsize, raw = struct.unpack_from("<8sIIII", b, table + 40 * i)
            self.sections.append((vaddr, max(vsize, rsize), raw))
        if rva == 0:
            return
        self.base = self._offset(rva)
        self._walk(self.base, [])

    def _offset(self, rva):
        for vaddr, size, raw in self.sections:
            if vaddr <= rva < vaddr + size:
                return raw + rva - vaddr
        raise ValueError("address outside the sections: %#x" % rva)

    def _name(self, value):
        if value & 0x80000000:
            at = self.base + (value & 0x7FFFFFFF)
            length = struct.unpack_from("<H", self.image, at)[0]
            return self.image[at + 2:at + 2 + 2 * length].decode("utf-16-le").upper()
        return value

    def _walk(self, at, path):
        named, numbered = struct.unpack_from("<HH", self.image, at + 12)
        for i in range(named + numbered):
            name, target = struct.unpack_from("<II", self.image, at + 16 + 8 * i)
            key = path + [self._name(name)]
            if target & 0x80000000:
                self._walk(self.base + (target & 0x7FFFFFFF), key)
            else:
                rva, size = struct.unpack_from("<II", self.image, self.base + target)
                start = self._offset(rva)
                self.entries[tuple(key)] = self.image[start:start + size]

    def find(self, rtype, name):
        """The data of (type, name) in any language, or None."""
        for (t, n, _), data in self.entries.items():
            if t == rtype and n == name:
                return data
        return None

    def of_type(self, rtype):
        """[(name, language, data)] of every resource of a type."""
        return [(n, lang, data) for (t, n, lang), data in self.entries.items() if t == rtype]

    def languages(self, rtype, name):
        return [lang for (t, n, lang) in self.entries if t == rtype and n == name]


def icon_group(data):
    """[(width, height, colours, bit count, icon id)] of an RT_GROUP_ICON."""
    _, kind, count = struct.unpack_from("<HHH", data, 0)
    out = []
    for i in range(count):
        w, h, colours, _, _, bits, _, icon = struct.unpack_from("<BBBBHHIH", data, 6 + 14 * i)
        out.append((w or 256, h or 256, colours, bits, icon))
    return out


def version_info(data):
    """(fixed file info dict, {translation: {key: value}}, [translations])."""

    def node(at):
        length, value_length, kind = struct.unpack_from("<HHH", data, at)
        end = at + length
        p = at + 6
        key_end = p
        while data[key_end:key_end + 2] != b"\0\0":
            key_end += 2
        key = data[p:key_end].decode("utf-16-le")
        p = (key_end + 2 + 3) & ~3
        if kind == 1:
            value = data[p:p + 2 * value_length].decode("utf-16-le").rstrip("\0")
            p += 2 * value_length
        else:
            value = data[p:p + value_length]
            p += value_length
        p = (p + 3) & ~3
        children = []
        while p < end:
            child, p2 = node(p)
            children.append(child)
            p = (p2 + 3) & ~3
        return (key, value, children), end

    (key, fixed_bytes, children), _ = node(0)
    if key != "VS_VERSION_INFO":
        raise ValueError("not a version block")
    fields = struct.unpack_from("<13I", fixed_bytes, 0)
    fixed = {
        "signature": fields[0],
        "file_version": (fields[2] >> 16, fields[2] & 0xFFFF, fields[3] >> 16, fields[3] & 0xFFFF),
        "product_version": (fields[4] >> 16, fields[4] & 0xFFFF, fields[5] >> 16, fields[5] & 0xFFFF),
        "flags_mask": fields[6], "flags": fields[7], "os": fields[8], "type": fields[9],
    }
    tables = {}
    translations = []
    for ckey, _, grand in children:
        if ckey == "StringFileInfo":
            for tkey, _, strings in grand:
                tables[tkey.upper()] = {k: v for k, v, _ in strings}
        elif ckey == "VarFileInfo":
            for vkey, value, _ in grand:
                if vkey == "Translation":
                    for i in range(0, len(value), 4):
                        translations.append(struct.unpack_from("<HH", value, i))
    return fixed, tables, translations
