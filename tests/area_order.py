#!/usr/bin/env python3
"""Fails on an #include in src/ that runs against the order of areas (VORANTIK_AREA_ORDER in CMakeLists.txt).

Usage: area_order.py SRC_DIR AREA [AREA ...], the areas lowest first; "app|restore" names areas of one rank,
which include neither each other. A file of an area may include its own area's headers and those of the areas
before it. Prints one line for each include against the order, and for each folder of SRC_DIR not in the order.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"/]+)/[^"]*"')


def main(argv):
    if len(argv) < 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    src, order = argv[1], argv[2:]
    rank = {area: i for i, group in enumerate(order) for area in group.split("|")}
    faults = []
    for folder in sorted(os.listdir(src)):
        path = os.path.join(src, folder)
        if os.path.isdir(path) and folder not in rank:
            faults.append(f"{path}: the folder {folder} is no area of VORANTIK_AREA_ORDER")
    for root, _, files in os.walk(src):
        rel = os.path.relpath(root, src)
        area = rel.split(os.sep)[0]
        if area not in rank:
            continue
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(root, name)
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m or m.group(1) not in rank or m.group(1) == area:
                        continue
                    target = m.group(1)
                    if rank[target] > rank[area]:
                        why = "stands after"
                    elif rank[target] == rank[area]:
                        why = "stands level with"
                    else:
                        continue
                    faults.append(f"{path}:{number}: {area} includes {line.strip()[len('#include '):]}, "
                                  f"but {target} {why} {area} in VORANTIK_AREA_ORDER")
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) against the order of areas: "
              f"{' < '.join(order)}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
