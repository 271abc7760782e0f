#!/usr/bin/env python3
"""Holds the include lines of the tree to the order of its layers.

A file may include files of its own layer and of the layers below it, never of one above.
The engine knows no game; the server shares no code with the game or the engine. Includes
against the order that are still to be undone are listed in scripts/layer-exceptions.txt,
one "FILE -> INCLUDED" a line: a new one fails, and so does a listed one that
is gone, so the list only shrinks.

Usage: check-layers.py [ROOT]   (ROOT defaults to the folder above this script)
"""
import os
import re
import sys

# From the bottom up: (layer, path prefixes). A longer prefix wins over a shorter one.
LAYERS = [
    ("engine", ["engine/"]),
    ("data", ["game/data/"]),
    ("text", ["game/text/"]),
    ("content", ["game/content/"]),
    ("online", ["game/online/"]),
    ("rules", ["game/controller/", "game/life/", "game/room/", "game/economy/", "game/events/",
               "game/living/", "game/minigames/", "game/tasks/", "game/device/"]),
    ("interface", ["game/presentation/", "game/ui/"]),
    ("registry", ["game/Components."]),
    ("program", ["app/"]),
]
# Trees apart from the layers: they include nothing of the layered tree.
APART = ["server/"]
CHECKED = ["engine/", "game/", "app/", "server/"]
SOURCE = (".h", ".hpp", ".cpp", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def layer_of(path):
    best, level = "", None
    for i, (_, prefixes) in enumerate(LAYERS):
        for p in prefixes:
            if path.startswith(p) and len(p) > len(best):
                best, level = p, i
    return level


def violations(root):
    found, unplaced = [], []
    for top in CHECKED:
        for folder, _, files in os.walk(os.path.join(root, top)):
            for name in sorted(files):
                if not name.endswith(SOURCE):
                    continue
                path = os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")
                with open(os.path.join(root, path), encoding="utf-8") as f:
                    included = INCLUDE.findall(f.read())
                apart = any(path.startswith(a) for a in APART)
                own = layer_of(path)
                if own is None and not apart:
                    unplaced.append(path)
                    continue
                for inc in included:
                    target = layer_of(inc)
                    if target is None:
                        continue  # the system's, a library's, or a file beside it
                    if apart or target > own:
                        found.append(f"{path} -> {inc}")
    return found, unplaced


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    listed_path = os.path.join(root, "scripts", "layer-exceptions.txt")
    listed = set()
    if os.path.exists(listed_path):
        with open(listed_path, encoding="utf-8") as f:
            listed = {line.strip() for line in f if line.strip() and not line.startswith("#")}
    found, unplaced = violations(root)
    names = [name for name, _ in LAYERS]
    ok = True
    for path in unplaced:
        print(f"{path}: in no layer; give its folder one in scripts/check-layers.py")
        ok = False
    for v in found:
        if v not in listed:
            path, inc = v.split(" -> ")
            print(f"{path}: includes {inc}, of a higher layer ({names[layer_of(path)] if layer_of(path) is not None else 'apart'}"
                  f" may use only {', '.join(names[:(layer_of(path) or 0) + 1])})")
            ok = False
    for v in sorted(listed - set(found)):
        print(f"{v}: undone; strike it from scripts/layer-exceptions.txt")
        ok = False
    if ok:
        print(f"layers kept ({len(found)} listed exceptions left)")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
