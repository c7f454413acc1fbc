#include "common/messagespy.h"
#include "common/testdb.h"
#include "common/testmain.h"
#include "shell/windowregistry.h"
#include "shell/windowroutines.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QVBoxLayout>

/// Enter as Tab on every entry window: from each box, Enter moves the focus to another field (or the window
/// says why it stays); never into the box's own parts, as the time box's line edit once trapped it.
class TestEnterWalk : public QObject
{
    Q_OBJECT

    static bool isBox(QWidget *w)
    {
        if (qobject_cast<QLineEdit *>(w))
            return !qobject_cast<QAbstractSpinBox *>(w->parentWidget()) &&
                   !qobject_cast<QComboBox *>(w->parentWidget());
        return qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QComboBox *>(w);
    }

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void timeBoxLetsEnterThrough()
    {
        QWidget form;
        auto *layout = new QVBoxLayout(&form);
        auto *time = new QDateTimeEdit(&form);
        auto *next = new QLineEdit(&form);
        layout->addWidget(time);
        layout->addWidget(next);
        auto *ok = new QPushButton("OK", &form);
        layout->addWidget(ok);
        installWindowKeys(&form, QList<QAbstractButton *>{ok});
        form.show();
        QApplication::setActiveWindow(&form);
        time->setFocus();
        QTest::keyClick(time, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), next);
    }

    void everyWindowWalks_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("walks"); // Enter moves between its fields
        // The windows whose fields Enter walks, each opened on an empty database. A window that loses its
        // Enter wiring fails here, as does one that gains it without being named.
        static const QStringList walking = {"frm_ANCP04",
                                            "frm_ANCP05",
                                            "frm_ANCP06",
                                            "frm_APCM01",
                                            "frm_AddLogins",
                                            "frm_BCAP01",
                                            "frm_BDAP01",
                                            "frm_BookPackageTour",
                                            "frm_BookingStatus",
                                            "frm_Customer",
                                            "frm_DocCode_Acc_Combination",
                                            "frm_DutySheet",
                                            "frm_FAAN03",
                                            "frm_FAAN04",
                                            "frm_FRDB04",
                                            "frm_FRDB05",
                                            "frm_FRDM01",
                                            "frm_FRN003",
                                            "frm_FTCB01",
                                            "frm_FTCR04",
                                            "frm_GSTMaintenance",
                                            "frm_LDOC03",
                                            "frm_LDOV04",
                                            "frm_Package_Master",
                                            "frm_State",
                                            "frm_VehicleOwner"};
        registerAllWindows();
        const QStringList names = WindowRegistry::names();
        for (const QString &name : walking)
            QVERIFY2(names.contains(name), qPrintable(name + " is no window of the registry"));
        // The two web pages hold no fields of ours.
        for (const QString &name : names)
            if (name != "frm_SMSStatus" && name != "frm_WebChat")
                QTest::newRow(qPrintable(name)) << name << walking.contains(name);
    }
    void everyWindowWalks()
    {
        QFETCH(QString, window);
        QFETCH(bool, walks);
        TestDb t;
        REQUIRE_DB(t);
        MessageSpy spy;
        QPointer<QWidget> w = WindowRegistry::create(window, nullptr);
        if (!w && walks)
            QFAIL("the window did not open on an empty database");
        if (!w)
            QSKIP("the window did not open on an empty database");
        // Every window goes, skipped or not: one left open would answer the next test's pickers.
        const auto close = qScopeGuard([w] { delete w.data(); });
        w->show();
        QApplication::setActiveWindow(w->window());
        const bool wired = w->findChild<QObject *>(QStringLiteral("EnterMovesFocus"));
        if (walks && !wired)
            QFAIL("Enter no longer moves between this window's fields");
        if (!walks && wired)
            QFAIL("Enter moves between this window's fields: name it among the windows that walk");
        if (!walks)
            return; // rightly without Enter: checked above
        for (QWidget *box : w->findChildren<QWidget *>()) {
            if (!w)
                break;
            if (!isBox(box) || !box->isEnabled() || !box->isVisible() || box->focusPolicy() == Qt::NoFocus)
                continue;
            // The owner's address is the last field, where Enter does nothing by design.
            if (window == "frm_VehicleOwner" && box->objectName() == "txt_Address")
                continue;
            box->setFocus();
            if (QApplication::focusWidget() != box)
                continue;
            spy.clear();
            QTest::keyClick(box, Qt::Key_Return);
            QWidget *now = QApplication::focusWidget();
            const bool moved = now && now != box && !box->isAncestorOf(now);
            QVERIFY2(moved || !spy.records.isEmpty(),
                     qPrintable(window + ": Enter stays in " + box->objectName() + " (" +
                                box->metaObject()->className() + ")"));
        }
    }
};

VORANTIK_TEST(TestEnterWalk)
#include "tst_enterwalk.moc"
