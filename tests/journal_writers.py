#!/usr/bin/env python3
"""Fails on a statement in SRC_DIR that writes the journal (M_TBL_TRANSACTION) outside core/journal.

Usage: journal_writers.py [--self-test] SRC_DIR. Only src/core/journal.* writes the journal, and the restore
program (src/restore), which puts a whole backup in its place. A statement is found however its text is
written: in any case, broken over lines, or split into string literals joined by the compiler or by "+".
A statement whose table is held in a value ("UPDATE %1 ...".arg(table), "DELETE FROM " + table) may name any
table, the journal too, and is refused as well but in the few files HELD_TABLES names, each safe for the reason
given there; the generic writers among them must still call the journal's refusal.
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
# A write whose table is pasted in: a placeholder (%1, %s) or the end of a literal joined to a value.
HELD = re.compile(r"\b(?:update(?:\s+or\s+\w+)?|delete\s+from|(?:insert|replace)(?:\s+or\s+\w+)?\s+into"
                  r"|truncate(?:\s+table)?|copy)\s+(?:%(?:\d|s\b)|\"\s*(?:[+%]|<<|\)\s*[+%.]))", re.IGNORECASE)
# The refusal of the journal's table by a writer that takes its table as a value (core/journal.h).
REFUSAL = "Journal::refuseAsTable("
# The files that may write a table held in a value, with what each must still call (None: nothing).
HELD_TABLES = {
    # The generic writers of the lookup registers (insertRow, updateRow, deleteRow) and of the rate charts
    # (saveRow) take their table from a grid's declaration or a chart's kind, which any caller can make. They
    # are safe because each writes only the tables of its own list, and refuses the journal's by name before
    # that (Journal::refuseAsTable, which throws a DbError), so the journal stays out of their reach even
    # should it stand in their list one day; this check sees that they still call it.
    os.path.join("masters", "lookup_data.cpp"): REFUSAL,
    os.path.join("ratecharts", "ratecharts_data.cpp"): REFUSAL,
    # The schema's version table, a constant of that file.
    os.path.join("core", "schema.cpp"): None,
}
COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/", re.DOTALL)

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
    """Each writer found, as (path, line number, line, what it writes)."""
    found = []
    for root, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(root, name)
            rel = os.path.relpath(path, src)
            if rel.startswith(ALLOWED):
                continue
            with open(path, encoding="utf-8", errors="replace") as f:
                text = f.read()
            statement, starts, at = joined(text)

            def where(m):
                i = bisect.bisect_right(starts, m.start()) - 1
                number = text.count("\n", 0, at[i] + m.start() - starts[i]) + 1
                return path, number, text.split("\n")[number - 1].strip()

            for m in WRITE.finditer(statement):
                found.append((*where(m), "writes M_TBL_TRANSACTION outside core/journal"))
            held = list(HELD.finditer(statement))
            if held and rel not in HELD_TABLES:
                found += [(*where(m), "writes a table held in a value, which may be the journal") for m in held]
            elif held and HELD_TABLES[rel] and HELD_TABLES[rel] not in COMMENT.sub("", text):
                found.append((*where(held[0]), f"writes a table held in a value but no longer calls "
                                               f"{HELD_TABLES[rel]}), so the journal is within its reach"))
    return found


def self_test():
    offenders = {
        "plain.cpp": 'Db::exec(db, "UPDATE M_TBL_TRANSACTION SET REMARKS = ?", {r});',
        "lower.cpp": 'Db::exec(db, "delete from m_tbl_transaction where DOC_NO = ?", {n});',
        "split.cpp": 'Db::exec(db, "INSERT INTO M_TBL_"\n             "TRANSACTION (DOC_CODE) VALUES (?)", {c});',
        "joined.cpp": 'Db::exec(db, QStringLiteral("UPDATE ") + "M_TBL_TRANSACTION SET X = 1");',
        "held.cpp": 'Db::exec(db, QStringLiteral("UPDATE %1 SET X = ?").arg(table), {x});',
        "added.cpp": 'Db::exec(db, "DELETE FROM " + table + " WHERE K = ?", {k});',
    }
    # The files that may write a table held in a value: one still refusing the journal, one that has lost
    # its refusal to a comment, and one that needs none.
    held = 'Db::exec(db, QStringLiteral("INSERT INTO %1 (K) VALUES (?)").arg(table), {k});\n'
    generic = {
        os.path.join("masters", "lookup_data.cpp"): "Journal::refuseAsTable(table);\n" + held,
        os.path.join("ratecharts", "ratecharts_data.cpp"): "// Journal::refuseAsTable(table);\n" + held,
        os.path.join("core", "schema.cpp"): held,
    }
    with tempfile.TemporaryDirectory() as tree:
        os.makedirs(os.path.join(tree, "funds"))
        os.makedirs(os.path.join(tree, "core"))
        os.makedirs(os.path.join(tree, "restore"))
        for rel, text in generic.items():
            os.makedirs(os.path.join(tree, os.path.dirname(rel)), exist_ok=True)
            with open(os.path.join(tree, rel), "w") as f:
                f.write(text)
        for name, text in offenders.items():
            with open(os.path.join(tree, "funds", name), "w") as f:
                f.write(text + "\n")
        for allowed in (os.path.join("core", "journal.cpp"), os.path.join("restore", "copy.cpp")):
            with open(os.path.join(tree, allowed), "w") as f:
                f.write(offenders["plain.cpp"] + "\n")
        with open(os.path.join(tree, "funds", "reads.cpp"), "w") as f:
            f.write('Db::exec(db, "SELECT DOC_NO FROM M_TBL_TRANSACTION WHERE DOC_CODE = ?", {c});\n')
        got = sorted(os.path.basename(p) for p, _, _, _ in writers(tree))
    expected = sorted([*offenders, "ratecharts_data.cpp"])
    if got != expected:
        print(f"self-test: found {got}, expected {expected}")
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
    for path, number, line, what in found:
        print(f"{path}:{number}: {what}: {line}")
    if found:
        print(f"{len(found)} write(s) that reach or may reach the journal outside core/journal: go through Journal "
              f"(core/journal.h)")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
