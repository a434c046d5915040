"""Files on disk as {relative path: kind and digest}, and the differences of two."""
import hashlib
import os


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
