#!/usr/bin/env python3
"""Fails on an #include in src/ that runs against the order of areas (VORANTIK_AREA_ORDER in CMakeLists.txt), or
that brings a window into the data side.

Usage: area_order.py [--qt-headers DIR] SRC_DIR AREA [AREA ...], the areas lowest first; "app|restore" names
areas of one rank, which include neither each other. A file of an area may include its own area's headers and
those of the areas before it. Every include is judged by the file it reaches, found as the compiler finds it with
SRC_DIR as the include root: "x" next to the including file first, then below SRC_DIR; <x> below SRC_DIR only.
An include that reaches no file below SRC_DIR (Qt's, the system's) is no area's.

Every file below SRC_DIR is read, whatever its name ends in, since the compiler includes a file by any name
(.hpp, .inl, ...); a form (.ui) is read for the headers uic writes into its ui_*.h. Markdown and CMake lists are
not read: their lines that start with "#" are headings and comments, never includes.

The data side is what src/CMakeLists.txt builds into vorantik_core: every file of core/ and every *_data.* file of
an area (a form is a window wherever it lies). A file of the data side includes no window header: no file below
SRC_DIR that is not of the data side, no form's ui_*.h, and of Qt only the modules vorantik_core links (QtCore,
QtSql, QtNetwork). A Qt header's module is the folder its path names (<QtSql/QSqlQuery>), the module an
all-in-one header names (<QtNetwork>), or for a bare header (<QString>, <qstring.h>, <QtGlobal>) the module whose
folder in DIR, Qt's header folder, holds it under that very name; a header that looks like Qt's (Q..., q*.h) and
is in no module there is refused too.

Prints one line for each such include, and for each folder of SRC_DIR not in the order.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
# What uic writes an include for: <include location="global">QFoo</include>, <header>shell/x.h</header>.
FORM_INCLUDE = re.compile(r'<(include|header)\b([^>]*)>\s*([^<]*?)\s*</\1>')
# The Qt modules src/CMakeLists.txt links vorantik_core with; every other module is a window's or not linked.
DATA_MODULES = ("QtCore", "QtSql", "QtNetwork")
MODULE = re.compile(r"Qt[A-Z0-9]\w*")
QT_LOOKING = re.compile(r"Q\w+|q[\w-]*\.h")
MODULES_OF_HEADER = {}  # Qt's header folder -> {bare header -> the modules whose folders hold it}


def read_as(name):
    """How a file is read for includes: "form" (.ui), None (Markdown, CMake lists), else "code"."""
    if name.endswith(".ui"):
        return "form"
    if name.endswith((".md", ".cmake")) or name == "CMakeLists.txt":
        return None
    return "code"


def data_side(rel):
    """Whether the file (its path below SRC_DIR) is built into vorantik_core."""
    parts = rel.split("/")
    if len(parts) != 2 or read_as(parts[1]) != "code":
        return False
    return parts[0] == "core" or os.path.splitext(parts[1])[0].endswith("_data")


def includes(path):
    """Each include the file holds, as (line number, quote, name)."""
    kind = read_as(os.path.basename(path))
    if kind is None:
        return
    with open(path, "rb") as f:
        raw = f.read()
    if b"\0" in raw:
        return
    text = raw.decode("utf-8", errors="replace")
    if kind == "form":
        for m in FORM_INCLUDE.finditer(text):
            quote = "<" if re.search(r'location\s*=\s*"global"', m.group(2)) else '"'
            yield text.count("\n", 0, m.start()) + 1, quote, m.group(3)
        return
    for number, line in enumerate(text.splitlines(), 1):
        m = INCLUDE.match(line)
        if m:
            yield number, m.group(1), m.group(2).strip()


def resolve(src, path, quote, name):
    """The file below src that the include reaches, as a path relative to src, or None."""
    roots = [os.path.dirname(path), src] if quote == '"' else [src]
    for root in roots:
        candidate = os.path.normpath(os.path.join(root, name))
        if os.path.isfile(candidate):
            rel = os.path.relpath(candidate, src)
            return None if rel.startswith("..") else rel.replace(os.sep, "/")
    return None


def qt_module(qt_headers, name):
    """The Qt module the header is of; "" for a header that looks like Qt's but no module of qt_headers holds;
    None for a header that is not Qt's."""
    parts = os.path.normpath(name).split(os.sep)
    for part in parts[:-1]:
        if MODULE.fullmatch(part):
            return part
    if len(parts) > 1:
        return None
    if not QT_LOOKING.fullmatch(name):
        return None
    if not qt_headers:
        return name if MODULE.fullmatch(name) else ""
    if qt_headers not in MODULES_OF_HEADER:
        # Names as listed, not as the file system matches them: a header in the wrong case is in no module.
        index = {}
        for folder in sorted(os.listdir(qt_headers)):
            if MODULE.fullmatch(folder) and os.path.isdir(os.path.join(qt_headers, folder)):
                for header in os.listdir(os.path.join(qt_headers, folder)):
                    index.setdefault(header, []).append(folder)
        MODULES_OF_HEADER[qt_headers] = index
    modules = MODULES_OF_HEADER[qt_headers].get(name, [])
    if not modules:
        # A module's all-in-one header (<QtPrintSupport>) names its module even where that module is not installed.
        return name if MODULE.fullmatch(name) else ""
    return next((m for m in modules if m in DATA_MODULES), modules[0])


def data_side_fault(qt_headers, written, name):
    """Why the data side may not include a header that reaches no file below SRC_DIR, or None."""
    allowed = f"{', '.join(DATA_MODULES[:-1])} and {DATA_MODULES[-1]}"
    if re.fullmatch(r"ui_\w+\.h", os.path.basename(name)):
        return f"{written} is a form uic makes, but the data side (vorantik_core) holds no window"
    module = qt_module(qt_headers, name)
    if module is None or module in DATA_MODULES:
        return None
    if module:
        return f"{written} is of {module}, but the data side (vorantik_core) links only {allowed}"
    where = f"in none of the modules in {qt_headers}" if qt_headers else "of no module known without --qt-headers"
    return (f"{written} looks like a Qt header but is {where} (names as installed, in their case); "
            f"the data side (vorantik_core) includes only {allowed}")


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
            path = os.path.join(root, name)
            data = data_side(os.path.relpath(path, src).replace(os.sep, "/"))
            for number, quote, included in includes(path):
                written = f"{quote}{included}{'>' if quote == '<' else quote}"
                target = resolve(src, path, quote, included)
                if target is None:
                    fault = data_side_fault(qt_headers, written, included) if data else None
                    if fault:
                        faults.append(f"{path}:{number}: {fault}")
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
