"""The shell's folder picker as Wine shows it, used as a person would: the
dialog (class #32770) with its title, a tree view rooted at the Desktop
(items "/", "Documents", "My Computer", "Trash"; below My Computer the drives
as " (C:)" and the like), OK and Cancel. The tree is walked with the keyboard
(Right opens an item and then steps to its first child, Down to the next
one), and after each key the probe tells which item is selected now, so no
key is sent blind; OK is clicked with the mouse.
"""
from harness import Failure, check, wait_for


def wait_dialog(s, timeout=20):
    """The visible picker dialog of the program."""
    return wait_for("the folder picker", lambda: s.alive_or_fail() and next(
        (w for w in s.windows(full=True) if w.cls == "#32770" and w.visible), None), timeout, 0.1)


def tree_items(s, tree):
    answer = s.probe.ask("tree %d" % tree.hwnd)
    check("items" in answer, "the probe cannot read the folder tree: %s" % answer)
    return answer["items"]


def selected(s, tree):
    return next((i for i in tree_items(s, tree) if i["selected"]), None)


def _selected_if(s, tree, test):
    item = selected(s, tree)
    return item if item and test(item) else None


def _describe(item):
    return item and "%r (depth %d)" % (item["text"], item["depth"])


def _key(s, tree, key, changed):
    """Presses key and waits until changed(selected item) holds."""
    s.xdotool("key", "--clearmodifiers", key)
    try:
        return wait_for("the tree to answer %s" % key, lambda: _selected_if(s, tree, changed), 10, 0.05)
    except Failure:
        raise Failure("the folder tree did not answer %s: %s is selected" % (key, _describe(selected(s, tree))))


def button(s, dialog, text):
    """A push button of the dialog as it is now."""
    now = next((w for w in s.windows(full=True) if w.hwnd == dialog.hwnd), None)
    check(now is not None, "the folder picker went away")
    found = next((c for c in now.children if c.cls == "Button" and c.info["text"] == text), None)
    check(found is not None and found.visible, "no %s button on the picker: %s" % (text, now.children))
    return found


def click_button(s, dialog, text):
    b = button(s, dialog, text)
    check(b.enabled, "the picker's %s button is disabled" % text)
    s.click_at(s.desktop_origin[0] + b.rect[0] + b.rect[2] // 2, s.desktop_origin[1] + b.rect[1] + b.rect[3] // 2)


def wait_closed(s, dialog, timeout=10):
    wait_for("the folder picker to close", lambda: s.alive_or_fail() and not any(
        w.hwnd == dialog.hwnd and w.visible for w in s.windows()), timeout, 0.05)


def choose(s, dialog, names, no_file_folders=(), label="picker"):
    """Selects the folder down the tree from the Desktop through names (each
    matched by its stripped text, case-insensitive), then clicks OK. On the
    way, OK must be disabled while one of no_file_folders is selected (a
    folder of the shell that is none on disk). Returns the tree's items as
    they were before OK, for messages."""
    tree = dialog.child("SysTreeView32")
    check(tree is not None and tree.visible, "the picker has no tree view: %s" % dialog.children)
    items = wait_for("the tree's root", lambda: [i for i in tree_items(s, tree) if i["depth"] == 0], 10, 0.1)
    # A click on the Desktop gives the tree the focus and a selection to start from.
    x, y, w, h = items[0]["rect"]
    s.click_at(s.desktop_origin[0] + x + w // 2, s.desktop_origin[1] + y + h // 2)
    current = wait_for("the root selected", lambda: _selected_if(s, tree, lambda i: i["depth"] == 0), 10, 0.05)
    for depth, name in enumerate(names, 1):
        check(current["children"], "%s has no folders below it" % _describe(current))
        at = current["item"]
        if not current["expanded"]:
            current = _key(s, tree, "Right", lambda i: i["item"] == at and i["expanded"])
        current = _key(s, tree, "Right", lambda i: i["item"] != at)
        while current["text"].strip().lower() != name.lower():
            check(current["depth"] == depth, "no %r below the selected folders: the tree shows %s" % (
                name, [(i["text"], i["depth"]) for i in tree_items(s, tree)]))
            at = current["item"]
            current = _key(s, tree, "Down", lambda i: i["item"] != at)
        check(current["depth"] == depth, "%r is at depth %d, not %d" % (name, current["depth"], depth))
        if name in no_file_folders:
            try:
                wait_for("OK disabled", lambda: not button(s, dialog, "OK").enabled, 3, 0.05)
            except Failure:
                raise Failure("OK is enabled with %r selected, which is no folder on disk" % name)
    shown = tree_items(s, tree)
    s.save(s.screenshot(), label + "-chosen")
    wait_for("OK enabled", lambda: button(s, dialog, "OK").enabled, 3, 0.05)
    click_button(s, dialog, "OK")
    return shown
