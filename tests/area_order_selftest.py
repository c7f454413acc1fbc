#!/usr/bin/env python3
"""Feeds area_order.py small trees of src/: each way round the order or into the data side's windows must be
refused at its line, and a tree that keeps to both (Qt's Core, Sql and Network on the data side) must pass.

Usage: area_order_selftest.py [AREA_ORDER_PY], by default the script next to this one.
"""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "area_order.py")
ORDER = ["core", "shell", "funds", "bookings", "app|restore"]

# A form with a custom widget: uic writes #include "HEADER" into its ui_*.h.
FORM = """<ui version="4.0">
 <includes><include location="global">QWidget</include></includes>
 <customwidgets>
  <customwidget><class>Grid</class><extends>QWidget</extends>
   <header>{}</header>
  </customwidget>
 </customwidgets>
</ui>
"""

# A small tree that keeps to the order and to the data side: path below src -> text.
TREE = {
    "core/money.h": '#pragma once\n#include <QString>\n#include <memory>\n#include "money.inl"\n',
    "core/money.inl": "#include <QtSql/QSqlQuery>\n#include <qsqlquery.h>\n#include <QtNetwork>\n#include <QtGlobal>\n",
    "core/README.md": "```\n#include <QWidget>\n```\n",
    "core/money.cpp": '#include "core/money.h"\n#include "money.h"\n#include <QtCore/QObject>\n',
    "shell/messages.h": "#pragma once\n#include <QWidget>\n#include \"core/money.h\"\n",
    "shell/shell_data.h": '#pragma once\n#include "core/money.h"\n',
    "funds/bank_data.h": '#pragma once\n#include "../core/money.h"\n#include "shell/shell_data.h"\n',
    "funds/bank_data.cpp": '#include "bank_data.h"\n#include "./bank_data.h"\n#include <funds/bank_data.h>\n',
    "funds/bankwindow.h": '#include "bank_data.h"\n#include "shell/messages.h"\n#include <QPainter>\n',
    "funds/bankwindow.ui": FORM.format("shell/messages.h"),
    "bookings/bookings_data.h": '#pragma once\n#include "funds/bank_data.h"\n',
    "bookings/bookingwindow.h": "#pragma once\n",
    "bookings/bookingwindow.cpp": '#include "bookings_data.h"\n#include "../funds/bankwindow.h"\n',
    "app/main.cpp": '#include "bookings/bookings_data.h"\n#include "shell/messages.h"\n',
    "app/window.h": "#pragma once\n",
    "restore/restore.h": "#pragma once\n",
    "restore/restore.cpp": '#include "restore.h"\n#include "core/money.h"\n',
}

# Qt's header folder, in small: class headers of window modules and of the modules the data side links.
QT = {"QtWidgets/QWidget": "", "QtWidgets/qwidget.h": "", "QtGui/QPainter": "", "QtCore/QString": "",
      "QtCore/QObject": "", "QtCore/QtGlobal": "", "QtSql/QSqlQuery": "", "QtSql/qsqlquery.h": "",
      "QtNetwork/QtNetwork": ""}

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
    ("a data file including a module by its folder", "funds/bank_data.cpp",
     "#include <QtOpenGLWidgets/QOpenGLWidget>\n",
     "funds/bank_data.cpp:1: <QtOpenGLWidgets/QOpenGLWidget> is of QtOpenGLWidgets"),
    ("a core file including a widget in lower case", "core/money.h", "#include <qwidget.h>\n",
     "core/money.h:1: <qwidget.h> is of QtWidgets"),
    ("a Qt header in no module as written", "core/money.cpp", "#include <QString>\n#include <Qstring>\n",
     "core/money.cpp:2: <Qstring> looks like a Qt header but is in none of the modules"),
    ("a data file including a form", "funds/bank_data.cpp", '#include "ui_bankwindow.h"\n',
     'funds/bank_data.cpp:1: "ui_bankwindow.h" is a form uic makes'),
    ("a core inline file", "core/money.inl", "#include <QtWidgets>\n", "core/money.inl:1: <QtWidgets> is of QtWidgets"),
    ("a data header of another ending", "funds/bank_data.hpp", "\n#include <QWidget>\n",
     "funds/bank_data.hpp:2: <QWidget> is of QtWidgets"),
    ("a window's inline file reaching a later area", "funds/bankwindow.inl", '#include "bookings/bookings_data.h"\n',
     'funds/bankwindow.inl:1: funds includes "bookings/bookings_data.h"'),
    ("a form holding a later area's widget", "funds/bankwindow.ui", FORM.format("bookings/bookingwindow.h"),
     'funds/bankwindow.ui:5: funds includes "bookings/bookingwindow.h"'),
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
