#!/usr/bin/env python3
"""Holds the include lines of the tree to the order of its layers, and the classes it names.

A file may include files of its own layer and of the layers below it, never of one above.
Nor may it name a class or struct that only a header of a higher layer declares: neither
in a forward declaration ("class X;") nor as a type ("X*", "X&", "<X>"). The engine knows
no game; the server shares no code with the game or the engine. Includes against the order
that are still to be undone are listed in scripts/layer-exceptions.txt, one
"FILE -> INCLUDED" (or "FILE -> CLASS") a line: a new one fails, and so does a listed one
that is gone, so the list only shrinks.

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
HEADER = (".h", ".hpp")
# Comments and string literals (a type's name in a text is no use of the type).
NOISE = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.DOTALL)
# A class or struct a header declares with its body: "class X {", "struct X final : Base {".
DECLARED = re.compile(r'(?<![\w])(?:class|struct)\s+(?:\[\[[^\]]*\]\]\s*)?([A-Za-z_]\w*)\s*(?:final\s*)?(?::[^;{}()]*)?\{')
ENUM = re.compile(r'\benum\s+(?:class|struct)\b')
# A template's parameters are names of the template's own.
PARAMETERS = re.compile(r'\btemplate\s*<([^<>]*)>')
PARAMETER = re.compile(r'\b(?:class|typename)\s+([A-Za-z_]\w*)')
# The names a file uses as a class: a forward declaration, a pointer or reference, a template
# argument. A name qualified by another namespace than the game's is someone else's.
NAMED = re.compile(
    r'(?<![\w:])(?:class|struct)\s+([A-Za-z_]\w*)\s*;'
    r'|(?<![\w:])(?:quillow::)?([A-Za-z_]\w*)\s*[*&]'
    r'|<\s*(?:const\s+)?(?:quillow::)?([A-Za-z_]\w*)\s*[*&]?\s*[>,]')


def layer_of(path):
    best, level = "", None
    for i, (_, prefixes) in enumerate(LAYERS):
        for p in prefixes:
            if path.startswith(p) and len(p) > len(best):
                best, level = p, i
    return level


def sources(root):
    """(path, text) of every checked source, in a steady order."""
    for top in CHECKED:
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs.sort()
            for name in sorted(files):
                if name.endswith(SOURCE):
                    path = os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")
                    with open(os.path.join(root, path), encoding="utf-8") as f:
                        yield path, f.read()


def code_of(text):
    """The text without its comments and strings."""
    return ENUM.sub("enum", NOISE.sub(" ", text))


def declared_classes(files):
    """For each class name declared with its body in a layer's header: {layer: header}."""
    declared = {}
    for path, code in files:
        level = layer_of(path)
        if level is None or not path.endswith(HEADER):
            continue
        for name in DECLARED.findall(code):
            declared.setdefault(name, {}).setdefault(level, path)
    return declared


def named_above(code, own, declared):
    """(class, its header) for each class of a higher layer only that the file names."""
    out = []
    # The file's own classes and its templates' parameters shadow the names of other layers.
    own_names = set(DECLARED.findall(code))
    for params in PARAMETERS.findall(code):
        own_names.update(PARAMETER.findall(params))
    for m in NAMED.finditer(code):
        name = m.group(1) or m.group(2) or m.group(3)
        layers = declared.get(name)
        if not layers or min(layers) <= own or name in own_names:
            continue  # declared in the file's own layer or below, by the file, or nowhere we know
        if (name, layers[min(layers)]) not in out:
            out.append((name, layers[min(layers)]))
    return out


def violations(root):
    found, unplaced, names = [], [], {}
    files = list(sources(root))
    layered = [(path, code_of(text)) for path, text in files if not any(path.startswith(a) for a in APART)]
    declared = declared_classes(layered)
    code = dict(layered)
    for path, text in files:
        apart = any(path.startswith(a) for a in APART)
        own = layer_of(path)
        if own is None and not apart:
            unplaced.append(path)
            continue
        for inc in INCLUDE.findall(text):
            target = layer_of(inc)
            if target is None:
                continue  # the system's, a library's, or a file beside it
            if apart or target > own:
                found.append(f"{path} -> {inc}")
        if apart:
            continue  # a tree of its own: its names are its own
        for name, header in named_above(code[path], own, declared):
            found.append(f"{path} -> {name}")
            names[f"{path} -> {name}"] = header
    return found, unplaced, names


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    listed_path = os.path.join(root, "scripts", "layer-exceptions.txt")
    listed = set()
    if os.path.exists(listed_path):
        with open(listed_path, encoding="utf-8") as f:
            listed = {line.strip() for line in f if line.strip() and not line.startswith("#")}
    found, unplaced, names = violations(root)
    layers = [name for name, _ in LAYERS]
    ok = True
    for path in unplaced:
        print(f"{path}: in no layer; give its folder one in scripts/check-layers.py")
        ok = False
    for v in found:
        if v not in listed:
            path, inc = v.split(" -> ")
            own = layer_of(path)
            rule = (f"{layers[own] if own is not None else 'apart'}"
                    f" may use only {', '.join(layers[:(own or 0) + 1])}")
            if v in names:
                print(f"{path}: names {inc}, a class of a higher layer ({names[v]}; {rule})")
            else:
                print(f"{path}: includes {inc}, of a higher layer ({rule})")
            ok = False
    for v in sorted(listed - set(found)):
        print(f"{v}: undone; strike it from scripts/layer-exceptions.txt")
        ok = False
    if ok:
        print(f"layers kept ({len(found)} listed exceptions left)")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
