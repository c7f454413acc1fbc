#include "common/testmain.h"
#include "shell/windowroutines.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

class TestWindowRoutines : public QObject
{
    Q_OBJECT
private slots:
    void centreOverContainer()
    {
        QWidget container;
        container.setGeometry(100, 50, 800, 600);
        container.show();
        QWidget small;
        small.resize(200, 100);
        small.show();
        Center_Form(&small, &container);
        const QRect c = container.frameGeometry();
        QCOMPARE(small.frameGeometry().center().x(), c.center().x());
        QCOMPARE(small.frameGeometry().top(), c.top() + (c.height() - small.frameGeometry().height()) / 2);
        QWidget big;
        big.resize(1000, 800);
        big.show();
        Center_Form(&big, &container);
        QVERIFY(big.frameGeometry().left() < c.left());
        QCOMPARE(c.left() - big.frameGeometry().left(), big.frameGeometry().right() - c.right());
    }

    void inputRules_data()
    {
        QTest::addColumn<int>("rule");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("expected");
        QTest::newRow("digits refuse letters") << int(InputRule::Digits) << "1a2-" << "" << "12";
        QTest::newRow("digits refuse a paste with letters") << int(InputRule::Digits) << "" << "12a" << "";
        QTest::newRow("decimal: no leading point, one point") << int(InputRule::Decimal) << ".12.5x" << "" << "12.5";
        QTest::newRow("decimal refuses a pasted second point") << int(InputRule::Decimal) << "" << "1.2.3" << "";
        QTest::newRow("upper case typed") << int(InputRule::UpperCase) << "ab c1" << "" << "AB C1";
        QTest::newRow("upper case pasted") << int(InputRule::UpperCase) << "" << "mixed Case" << "MIXED CASE";
    }
    void inputRules()
    {
        QFETCH(int, rule);
        QFETCH(QString, typed);
        QFETCH(QString, pasted);
        QFETCH(QString, expected);
        QLineEdit box;
        applyInputRule(&box, InputRule(rule));
        box.show();
        if (!typed.isEmpty())
            QTest::keyClicks(&box, typed);
        if (!pasted.isEmpty())
            box.insert(pasted); // what a paste does
        QCOMPARE(box.text(), expected);
    }

    void toolbarKeys()
    {
        QDialog w;
        auto *layout = new QVBoxLayout(&w);
        auto *a = new QLineEdit(&w);
        auto *b = new QLineEdit(&w);
        layout->addWidget(a);
        layout->addWidget(b);
        QList<QAction *> actions;
        QStringList pressed;
        for (const char *name : {"close", "new", "save", "print"}) {
            auto *act = new QAction(name, &w);
            connect(act, &QAction::triggered, &w, [&pressed, name] { pressed << name; });
            actions << act;
        }
        actions[3]->setEnabled(false);
        installWindowKeys(&w, actions);
        w.show();
        QApplication::setActiveWindow(&w);
        a->setFocus();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(a, Qt::Key_F3);
        QTest::keyClick(a, Qt::Key_F2);
        QTest::keyClick(a, Qt::Key_F4); // disabled: nothing
        QTest::keyClick(a, Qt::Key_Escape);
        QCOMPARE(pressed, QStringList({"save", "new", "close"}));
        QTest::keyClick(a, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), b);
    }
};

VORANTIK_TEST(TestWindowRoutines)
#include "tst_windowroutines.moc"
