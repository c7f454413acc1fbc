#!/usr/bin/env python3
"""Fails on an #include in src/ that runs against the order of areas (VORANTIK_AREA_ORDER in CMakeLists.txt), or
that brings a window into the data side.

Usage: area_order.py [--qt-headers DIR] SRC_DIR AREA [AREA ...], the areas lowest first; "app|restore" names
areas of one rank, which include neither each other. A file of an area may include its own area's headers and
those of the areas before it. Every include is judged by the file it reaches, found as the compiler finds it with
SRC_DIR as the include root: "x" next to the including file first, then below SRC_DIR; <x> below SRC_DIR only.
An include that reaches no file below SRC_DIR (Qt's, the system's) is no area's.

The data side is what src/CMakeLists.txt builds into vorantik_core: every file of core/ and every *_data.cpp and
*_data.h of an area. A file of the data side includes no window header: no file below SRC_DIR that is not of the
data side, and no header of the Qt modules of windows (QtGui, QtWidgets, QtPrintSupport, QtWebEngine...), named
with its module (<QtWidgets/QWidget>) or as a class (<QWidget>, looked up in DIR, Qt's header folder).

Prints one line for each such include, and for each folder of SRC_DIR not in the order.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
WINDOW_MODULES = ("QtGui", "QtWidgets", "QtPrintSupport", "QtWebEngine")
MODULE_OF_CLASS = {}  # a bare class header -> the window module that holds it, or None


def data_side(rel):
    """Whether the file (its path below SRC_DIR) is built into vorantik_core."""
    parts = rel.split("/")
    if len(parts) != 2 or not parts[1].endswith((".cpp", ".h")):
        return False
    return parts[0] == "core" or os.path.splitext(parts[1])[0].endswith("_data")


def resolve(src, path, quote, name):
    """The file below src that the include reaches, as a path relative to src, or None."""
    roots = [os.path.dirname(path), src] if quote == '"' else [src]
    for root in roots:
        candidate = os.path.normpath(os.path.join(root, name))
        if os.path.isfile(candidate):
            rel = os.path.relpath(candidate, src)
            return None if rel.startswith("..") else rel.replace(os.sep, "/")
    return None


def window_module(qt_headers, name):
    """The Qt module of windows that the header is of, or None."""
    module = name.split("/")[0]
    if module.startswith(WINDOW_MODULES):
        return module
    if not qt_headers or "/" in name or not name.startswith("Q"):
        return None
    if name not in MODULE_OF_CLASS:
        folders = [f for f in sorted(os.listdir(qt_headers)) if f.startswith(WINDOW_MODULES)]
        MODULE_OF_CLASS[name] = next((f for f in folders if os.path.isfile(os.path.join(qt_headers, f, name))),
                                     None)
    return MODULE_OF_CLASS[name]


def main(argv):
    qt_headers = None
    if len(argv) > 2 and argv[1] == "--qt-headers":
        qt_headers, argv = argv[2], argv[:1] + argv[3:]
    if len(argv) < 3 or (qt_headers is not None and not os.path.isdir(qt_headers)):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    src, order = os.path.normpath(argv[1]), argv[2:]
    rank = {area: i for i, group in enumerate(order) for area in group.split("|")}
    faults = []
    for folder in sorted(os.listdir(src)):
        path = os.path.join(src, folder)
        if os.path.isdir(path) and folder not in rank:
            faults.append(f"{path}: the folder {folder} is no area of VORANTIK_AREA_ORDER")
    for root, dirs, files in os.walk(src):
        dirs.sort()
        rel_root = os.path.relpath(root, src)
        area = rel_root.split(os.sep)[0]
        if area not in rank:
            continue
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(root, name)
            data = data_side(os.path.relpath(path, src).replace(os.sep, "/"))
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    quote, included = m.group(1), m.group(2).strip()
                    written = f"{quote}{included}{'>' if quote == '<' else quote}"
                    target = resolve(src, path, quote, included)
                    if target is None:
                        module = window_module(qt_headers, included) if data else None
                        if module:
                            faults.append(f"{path}:{number}: {written} is of {module}, but the data side "
                                          f"(vorantik_core) holds no window")
                        continue
                    if data and not data_side(target):
                        faults.append(f"{path}:{number}: {written} reaches {target}, a window header, but the "
                                      f"data side (vorantik_core) holds no window")
                    to = target.split("/")[0]
                    if to not in rank or to == area:
                        continue
                    if rank[to] > rank[area]:
                        why = "stands after"
                    elif rank[to] == rank[area]:
                        why = "stands level with"
                    else:
                        continue
                    reached = "" if included == target else f" (that is {target})"
                    faults.append(f"{path}:{number}: {area} includes {written}{reached}, "
                                  f"but {to} {why} {area} in VORANTIK_AREA_ORDER")
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) against the order of areas or the data side: {' < '.join(order)}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
