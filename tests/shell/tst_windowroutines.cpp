#include "common/testmain.h"
#include "shell/inputrules.h"
#include "shell/windowroutines.h"

#include "common/messagespy.h"
#include "core/dberror.h"
#include "core/keyfilters.h"
#include "core/refusal.h"
#include "shell/registerwindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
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
        QTest::newRow("digits refuse letters") << int(InputRule::Digits) << "1a2-"
                                               << ""
                                               << "12";
        QTest::newRow("digits refuse a paste with letters") << int(InputRule::Digits) << ""
                                                            << "12a"
                                                            << "";
        QTest::newRow("whole amount: a typed point moves into the paise, which stand as typed")
            << int(InputRule::WholeAmount) << "12.5-a"
            << ""
            << "12.5";
        QTest::newRow("whole amount: two places of paise at most")
            << int(InputRule::WholeAmount) << "3086.005"
            << ""
            << "3086.00";
        QTest::newRow("whole amount: a point typed first stands behind a 0")
            << int(InputRule::WholeAmount) << ".5"
            << ""
            << "0.5";
        QTest::newRow("whole amount keeps a pasted point") << int(InputRule::WholeAmount) << ""
                                                           << "1000000.5"
                                                           << "1000000.5";
        QTest::newRow("whole amount refuses a pasted letter") << int(InputRule::WholeAmount) << ""
                                                              << "12a"
                                                              << "";
        QTest::newRow("upper case typed") << int(InputRule::UpperCase) << "ab c1"
                                          << ""
                                          << "AB C1";
        QTest::newRow("upper case pasted") << int(InputRule::UpperCase) << ""
                                           << "mixed Case"
                                           << "MIXED CASE";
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

    // A NUL or another control character typed, pasted or dropped never reaches the text (nor the database).
    void controlCharactersNeverEnterABox_data()
    {
        QTest::addColumn<int>("rule"); // -1: a plain box that only the application-wide guard reaches
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        const QString nul = QString(QChar(0));
        QTest::newRow("plain box, pasted NUL") << -1 << "paste"
                                               << "AB" + nul + "C"
                                               << "ABC";
        QTest::newRow("plain box, typed NUL after a letter") << -1 << "key"
                                                             << "x" + nul << "x";
        QTest::newRow("plain box, pasted line break and tab") << -1 << "paste"
                                                              << "A\r\nB\tC"
                                                              << "ABC";
        QTest::newRow("plain box, clipboard") << -1 << "clipboard"
                                              << "S" + nul + "%"
                                              << "S%";
        QTest::newRow("upper case, pasted NUL") << int(InputRule::UpperCase) << "paste"
                                                << "ab" + nul << "AB";
        QTest::newRow("digits, pasted NUL") << int(InputRule::Digits) << "paste"
                                            << "1" + nul + "2"
                                            << "12";
        QTest::newRow("amount, C1 control")
            << int(InputRule::Amount) << "paste" << QString("1.5") + QChar(0x85) << "1.5";
    }
    void controlCharactersNeverEnterABox()
    {
        QFETCH(int, rule);
        QFETCH(QString, how);
        QFETCH(QString, input);
        QFETCH(QString, expected);
        installTextInputGuard();
        QDialog w;
        auto *box = new QLineEdit(&w);
        if (rule >= 0)
            applyInputRule(box, InputRule(rule));
        QStringList edited;
        connect(box, &QLineEdit::textEdited, box, [&edited](const QString &t) { edited << t; });
        w.show();
        box->setFocus();
        if (how == "key") {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, input);
            QApplication::sendEvent(box, &press);
        } else if (how == "clipboard") {
            QApplication::clipboard()->setText(input);
            box->paste();
        } else {
            box->insert(input);
        }
        QCOMPARE(box->text(), expected);
        for (const QString &t : std::as_const(edited))
            QVERIFY2(withoutControlCharacters(t) == t, "a handler saw the control character");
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

    // A save that fails in a way no check foresaw (here the words of an amount) says so and stays in the
    // window: no exception leaves the slot; a save that went through reports as before.
    void saveTurnsAnyFailureIntoAMessage_data()
    {
        QTest::addColumn<int>("failure");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("saved");
        QTest::newRow("overflow") << 0 << RegisterWindow::NotSavedText + "\r\nAmount in words: too large."
                                  << false;
        QTest::newRow("no words") << 1 << RegisterWindow::NotSavedText << false;
        QTest::newRow("refusal") << 2 << "PLEASE ENTER AMOUNT PROPERLY ...." << false;
        QTest::newRow("database") << 3 << "disk full" << false;
        QTest::newRow("written, then the success text fails") << 4 << "lost the label" << true;
    }
    void saveTurnsAnyFailureIntoAMessage()
    {
        QFETCH(int, failure);
        QFETCH(QString, message);
        QFETCH(bool, saved);
        MessageSpy spy;
        QDialog window;
        QLabel id(" 0", &window);
        RegisterWindow::SaveSteps steps;
        steps.window = &window;
        steps.idLabel = &id;
        steps.write = [failure](qint64) {
            switch (failure) {
            case 0:
                throw std::overflow_error("Amount in words: too large.");
            case 1:
                throw 7;
            case 2:
                throw Refusal("PLEASE ENTER AMOUNT PROPERLY ....");
            case 3:
                throw DbError("disk full");
            default:
                return;
            }
        };
        steps.successText = []() -> QString { throw std::runtime_error("lost the label"); };
        bool afterSave = false;
        steps.afterSave = [&afterSave] { afterSave = true; };
        QCOMPARE(RegisterWindow::save(steps), saved);
        QCOMPARE(spy.texts(), QStringList{message});
        QCOMPARE(afterSave, saved);
    }
};

VORANTIK_TEST(TestWindowRoutines)
#include "tst_windowroutines.moc"
