#!/usr/bin/env python3
"""Feeds area_order.py small trees of src/: each way round the order or into the data side's windows must be
refused at its line, and a tree that keeps to both must pass.

Usage: area_order_selftest.py [AREA_ORDER_PY], by default the script next to this one.
"""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "area_order.py")
ORDER = ["core", "shell", "funds", "bookings", "app|restore"]

# A small tree that keeps to the order and to the data side: path below src -> text.
TREE = {
    "core/money.h": "#pragma once\n#include <QString>\n#include <memory>\n",
    "core/money.cpp": '#include "core/money.h"\n#include "money.h"\n#include <QtCore/QObject>\n',
    "shell/messages.h": "#pragma once\n#include <QWidget>\n#include \"core/money.h\"\n",
    "shell/shell_data.h": '#pragma once\n#include "core/money.h"\n',
    "funds/bank_data.h": '#pragma once\n#include "../core/money.h"\n#include "shell/shell_data.h"\n',
    "funds/bank_data.cpp": '#include "bank_data.h"\n#include "./bank_data.h"\n#include <funds/bank_data.h>\n',
    "funds/bankwindow.h": '#include "bank_data.h"\n#include "shell/messages.h"\n#include <QPainter>\n',
    "bookings/bookings_data.h": '#pragma once\n#include "funds/bank_data.h"\n',
    "bookings/bookingwindow.cpp": '#include "bookings_data.h"\n#include "../funds/bankwindow.h"\n',
    "app/main.cpp": '#include "bookings/bookings_data.h"\n#include "shell/messages.h"\n',
    "app/window.h": "#pragma once\n",
    "restore/restore.h": "#pragma once\n",
    "restore/restore.cpp": '#include "restore.h"\n#include "core/money.h"\n',
}

# Qt's header folder, in small: a class header of a window module and one of QtCore.
QT = {"QtWidgets/QWidget": "", "QtGui/QPainter": "", "QtCore/QString": "", "QtCore/QObject": ""}

# Each case: its name, the file it changes, the file's text, and the words its refusal must hold.
REFUSED = [
    ("a later area by its folder", "funds/bank_data.cpp", '#include "bookings/bookings_data.h"\n',
     'funds/bank_data.cpp:1: funds includes "bookings/bookings_data.h"'),
    ("a later area in angle brackets", "funds/bank_data.cpp", "#include <bookings/bookings_data.h>\n",
     "funds/bank_data.cpp:1: funds includes <bookings/bookings_data.h>"),
    ("a later area up a folder", "funds/bank_data.cpp", '\n#include "../bookings/bookings_data.h"\n',
     'funds/bank_data.cpp:2: funds includes "../bookings/bookings_data.h"'),
    ("a later area through a detour", "funds/bank_data.cpp", '#include "./../core/../bookings/bookings_data.h"\n',
     "(that is bookings/bookings_data.h), but bookings stands after funds"),
    ("spaces around # and include", "funds/bank_data.cpp", '  #  include   "bookings/bookings_data.h"\n',
     "funds/bank_data.cpp:1: funds includes"),
    ("an area of the same rank", "restore/restore.cpp", '#include "../app/window.h"\n',
     "but app stands level with restore"),
    ("a data file reaching a window header", "funds/bank_data.cpp", '#include "shell/messages.h"\n',
     'funds/bank_data.cpp:1: "shell/messages.h" reaches shell/messages.h, a window header'),
    ("a data header reaching its area's window", "funds/bank_data.h", '#include "bankwindow.h"\n',
     'funds/bank_data.h:1: "bankwindow.h" reaches funds/bankwindow.h, a window header'),
    ("a data file reaching it from here", "funds/bank_data.cpp", '#include "./bankwindow.h"\n',
     'funds/bank_data.cpp:1: "./bankwindow.h" reaches funds/bankwindow.h, a window header'),
    ("a core file reaching a window", "core/money.cpp", "#include <shell/messages.h>\n",
     "core/money.cpp:1: <shell/messages.h> reaches shell/messages.h, a window header"),
    ("a core file including a widget class", "core/money.h", "#include <QWidget>\n",
     "core/money.h:1: <QWidget> is of QtWidgets"),
    ("a data file including a module's header", "funds/bank_data.cpp", "#include <QtGui/QPainter>\n",
     "funds/bank_data.cpp:1: <QtGui/QPainter> is of QtGui"),
    ("a data file printing", "bookings/bookings_data.h", "#include <QtPrintSupport>\n",
     "<QtPrintSupport> is of QtPrintSupport"),
    ("a folder outside the order", "ledger/ledger.h", "#pragma once\n", "the folder ledger is no area"),
]

def write(root, files):
    for rel, text in files.items():
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)


class AreaOrderTest(unittest.TestCase):
    def run_on(self, changes):
        with tempfile.TemporaryDirectory() as tmp:
            src, qt = os.path.join(tmp, "src"), os.path.join(tmp, "qt")
            write(src, {**TREE, **changes})
            write(qt, QT)
            p = subprocess.run([sys.executable, SCRIPT, "--qt-headers", qt, src, *ORDER],
                               capture_output=True, text=True)
            return p.returncode, p.stdout.replace(src + os.sep, "")

    def test_tree_in_order_passes(self):
        code, out = self.run_on({})
        self.assertEqual((code, out), (0, ""))

    def test_refused(self):
        for case, path, text, words in REFUSED:
            with self.subTest(case):
                code, out = self.run_on({path: text})
                self.assertEqual(code, 1, out)
                self.assertIn(words, out)


if __name__ == "__main__":
    if len(sys.argv) > 1:
        SCRIPT = sys.argv.pop(1)
    unittest.main()
