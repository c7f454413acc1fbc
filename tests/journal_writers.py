#!/usr/bin/env python3
"""Fails on a statement in SRC_DIR that writes the journal (M_TBL_TRANSACTION) outside core/journal.

Usage: journal_writers.py [--self-test] SRC_DIR. Only src/core/journal.* writes the journal, and the restore
program (src/restore), which puts a whole backup in its place. A statement is found however its text is
written: in any case, broken over lines, or split into string literals joined by the compiler or by "+".
Prints one line for each writer found elsewhere. --self-test first runs the check over a small tree of its
own that it must refuse.
"""
import bisect
import os
import re
import sys
import tempfile

ALLOWED = (os.path.join("core", "journal."), "restore" + os.sep)
WRITE = re.compile(r"\b(?:update(?:\s+or\s+\w+)?|delete\s+from|(?:insert|replace)(?:\s+or\s+\w+)?\s+into"
                   r"|truncate(?:\s+table)?|copy)\s+M_TBL_TRANSACTION\b", re.IGNORECASE)
# The seam between two pieces of one statement's text: "a" "b", "a" + "b", QStringLiteral("a") + "b".
SEAM = re.compile(r'"\s*\)?\s*\+?\s*(?:(?:QStringLiteral|QLatin1String|QString)\s*\(\s*)?"')


def joined(text):
    """The text with every seam taken out, and for each piece kept its offset there and in the text."""
    pieces, starts, at, kept, length = [], [], [], 0, 0
    for m in list(SEAM.finditer(text)) + [None]:
        piece = text[kept:m.start()] if m else text[kept:]
        pieces.append(piece)
        starts.append(length)
        at.append(kept)
        length += len(piece)
        kept = m.end() if m else kept
    return "".join(pieces), starts, at


def writers(src):
    found = []
    for root, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(root, name)
            if os.path.relpath(path, src).startswith(ALLOWED):
                continue
            with open(path, encoding="utf-8", errors="replace") as f:
                text = f.read()
            statement, starts, at = joined(text)
            for m in WRITE.finditer(statement):
                i = bisect.bisect_right(starts, m.start()) - 1
                number = text.count("\n", 0, at[i] + m.start() - starts[i]) + 1
                found.append((path, number, text.split("\n")[number - 1].strip()))
    return found


def self_test():
    offenders = {
        "plain.cpp": 'Db::exec(db, "UPDATE M_TBL_TRANSACTION SET REMARKS = ?", {r});',
        "lower.cpp": 'Db::exec(db, "delete from m_tbl_transaction where DOC_NO = ?", {n});',
        "split.cpp": 'Db::exec(db, "INSERT INTO M_TBL_"\n             "TRANSACTION (DOC_CODE) VALUES (?)", {c});',
        "joined.cpp": 'Db::exec(db, QStringLiteral("UPDATE ") + "M_TBL_TRANSACTION SET X = 1");',
    }
    with tempfile.TemporaryDirectory() as tree:
        os.makedirs(os.path.join(tree, "funds"))
        os.makedirs(os.path.join(tree, "core"))
        os.makedirs(os.path.join(tree, "restore"))
        for name, text in offenders.items():
            with open(os.path.join(tree, "funds", name), "w") as f:
                f.write(text + "\n")
        for allowed in (os.path.join("core", "journal.cpp"), os.path.join("restore", "copy.cpp")):
            with open(os.path.join(tree, allowed), "w") as f:
                f.write(offenders["plain.cpp"] + "\n")
        with open(os.path.join(tree, "funds", "reads.cpp"), "w") as f:
            f.write('Db::exec(db, "SELECT DOC_NO FROM M_TBL_TRANSACTION WHERE DOC_CODE = ?", {c});\n')
        got = sorted(os.path.basename(p) for p, _, _ in writers(tree))
    if got != sorted(offenders):
        print(f"self-test: found {got}, expected {sorted(offenders)}")
        return False
    return True


def main(argv):
    args = [a for a in argv[1:] if a != "--self-test"]
    if len(args) != 1:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    if "--self-test" in argv and not self_test():
        return 1
    found = writers(args[0])
    for path, number, line in found:
        print(f"{path}:{number}: writes M_TBL_TRANSACTION outside core/journal: {line}")
    if found:
        print(f"{len(found)} write(s) of the journal outside core/journal: go through Journal (core/journal.h)")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
