#include "common/messagespy.h"
#include "common/testdb.h"
#include "common/testmain.h"
#include "core/counters.h"
#include "core/loginstate.h"
#include "shell/frm_ResetInvoiceNO.h"
#include "shell/frm_SetFinYear.h"
#include "shell/login_data.h"
#include "shell/shell_data.h"
#include "shell_fixture.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

static const QString UpdateQuestion =
    QStringLiteral(" YOU ARE ABOUT TO UPDATE FINANCIAL YEAR \r\n ARE YOU SURE WANT TO PROCEED (Y/N) ?");

/// The number the invoice step gives the next invoice: prefix/year/serial, from the running program's state.
static QString nextInvoiceCode()
{
    return Login().Loc_Prefix + "/" + Login().Loc_FinYear + "/" +
           QString::number(Get_Counter(Login().Loc_FinYear));
}

static void issueInvoice(const QSqlDatabase &db, qint64 docNo, const QString &invoiceNo,
                         const QString &status)
{
    Db::exec(
        db,
        "INSERT INTO M_TBL_TRANSACTION (DOC_CODE, DOC_NO, INVOICE_NO, DOC_STATUS) VALUES ('VHS003', ?, ?, ?)",
        {docNo, invoiceNo, status});
}

class TestFinYear : public QObject
{
    Q_OBJECT
private slots:
    void changeNumbersTheNextInvoice()
    {
        TestDb t;
        REQUIRE_DB(t);
        MessageSpy spy;
        frm_SetFinYear w;
        auto *prefix = w.findChild<QLineEdit *>("txt_PrefixName");
        auto *year = w.findChild<QLineEdit *>("txt_FinYear");
        QCOMPARE(prefix->text(), QString("TST"));
        QCOMPARE(year->text(), QString("2026-27"));
        QCOMPARE(nextInvoiceCode(), QString("TST/2026-27/1"));
        prefix->clear();
        QTest::keyClicks(prefix, "new");
        year->setText(" 2027-28 ");
        w.findChild<QPushButton *>("Cmd_Save")->click();
        QCOMPARE(spy.texts(),
                 QStringList({UpdateQuestion, "UPDATION OF FINANCIAL YEAR SUCCESSFULLY DONE..."}));
        QCOMPARE(Login().Loc_Prefix, QString("NEW"));
        QCOMPARE(Login().Loc_FinYear, QString("2027-28"));
        const auto loc = readLocation(t.db());
        QCOMPARE(loc->prefix, QString("NEW"));
        QCOMPARE(loc->finYear, QString("2027-28"));
        QCOMPARE(year->text(), QString("2027-28"));
        // Same run, no new login: the new prefix and year, a fresh serial.
        QCOMPARE(nextInvoiceCode(), QString("NEW/2027-28/1"));
        QCOMPARE(nextInvoiceCode(), QString("NEW/2027-28/2"));

        // The reset window shows the new year at once; setting 25 makes the next serial 26.
        frm_ResetInvoiceNO r;
        QCOMPARE(r.findChild<QLabel *>("lbl_FinYr")->text(), QString(" 2027-28"));
        QCOMPARE(r.findChild<QLabel *>("lbl_CurrInvNO")->text(), QString(" 2"));
        r.findChild<QLineEdit *>("txt_SetInvNO")->setText("25");
        r.findChild<QPushButton *>("Cmd_Save")->click();
        QCOMPARE(spy.last(), QString("UPDATION OF SETTING INVOICE NO SUCCESSFULLY DONE ...."));
        QCOMPARE(r.findChild<QLabel *>("lbl_CurrInvNO")->text(), QString(" 25"));
        QCOMPARE(nextInvoiceCode(), QString("NEW/2027-28/26"));
    }

    void refusedEntries_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("message");
        QTest::newRow("blank prefix") << "  "
                                      << "2027-28"
                                      << "PREFIX CANNOT BE BLANK....";
        QTest::newRow("both blank: prefix first") << ""
                                                  << ""
                                                  << "PREFIX CANNOT BE BLANK....";
        QTest::newRow("blank year") << "NEW"
                                    << "   "
                                    << "FINANCIAL YEAR CANNOT BE BLANK....";
        QTest::newRow("not a year") << "NEW"
                                    << "VO"
                                    << "FINANCIAL YEAR SHOULD BE LIKE 2026-27....";
        QTest::newRow("half a year") << "NEW"
                                     << "2027"
                                     << "FINANCIAL YEAR SHOULD BE LIKE 2026-27....";
    }
    void refusedEntries()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, year);
        QFETCH(QString, message);
        TestDb t;
        REQUIRE_DB(t);
        MessageSpy spy;
        frm_SetFinYear w;
        w.findChild<QLineEdit *>("txt_PrefixName")->setText(prefix);
        w.findChild<QLineEdit *>("txt_FinYear")->setText(year);
        w.findChild<QPushButton *>("Cmd_Save")->click();
        QCOMPARE(spy.texts(), QStringList{message});
        QCOMPARE(readLocation(t.db())->finYear, QString("2026-27"));
        QCOMPARE(Login().Loc_FinYear, QString("2026-27"));
    }

    void answeredNoOrFailedChangesNothing()
    {
        TestDb t;
        REQUIRE_DB(t);
        MessageSpy spy;
        frm_SetFinYear w;
        w.findChild<QLineEdit *>("txt_FinYear")->setText("2027-28");
        spy.answers = {false};
        w.findChild<QPushButton *>("Cmd_Save")->click();
        QCOMPARE(readLocation(t.db())->finYear, QString("2026-27"));
        Db::exec(t.db(), "DROP TABLE MST_LOCATIONDETAILS");
        spy.clear();
        w.findChild<QPushButton *>("Cmd_Save")->click();
        QCOMPARE(spy.records.size(), 2);
        QVERIFY(spy.last() != "UPDATION OF FINANCIAL YEAR SUCCESSFULLY DONE...");
        QCOMPARE(Login().Loc_FinYear, QString("2026-27"));
        QCOMPARE(Login().Loc_Prefix, QString("TST"));
    }

    // With no location record the save adds it, so the year outlives this run.
    void emptyLocationGetsItsRecord()
    {
        TestDb t;
        REQUIRE_DB(t);
        Db::exec(t.db(), "DELETE FROM MST_LOCATIONDETAILS");
        MessageSpy spy;
        frm_SetFinYear w;
        QVERIFY(w.findChild<QLineEdit *>("txt_PrefixName")->text().isEmpty());
        w.findChild<QLineEdit *>("txt_PrefixName")->setText("NEW");
        w.findChild<QLineEdit *>("txt_FinYear")->setText("2027-28");
        w.findChild<QPushButton *>("Cmd_Save")->click();
        QCOMPARE(spy.last(), QString("UPDATION OF FINANCIAL YEAR SUCCESSFULLY DONE..."));
        const auto loc = readLocation(t.db());
        QVERIFY(loc);
        QCOMPARE(loc->name, QString("TEST OFFICE"));
        QCOMPARE(loc->finYear, QString("2027-28"));
        QCOMPARE(w.findChild<QLineEdit *>("txt_FinYear")->text(), QString("2027-28"));
    }

    void serialResetRefusesIssuedNumbers()
    {
        TestDb t;
        REQUIRE_DB(t);
        issueInvoice(t.db(), 1, "TST/2026-27/5", "APPRV");
        issueInvoice(t.db(), 2, "TST/2026-27/12", "CNCL");
        issueInvoice(t.db(), 3, "TST/2025-26/40", "APPRV");
        issueInvoice(t.db(), 4, "OLD/2026-27/9", "APPRV");
        QCOMPARE(highestIssuedInvoiceSerial(t.db(), "2026-27"), 12);
        MessageSpy spy;
        frm_ResetInvoiceNO r;
        auto *box = r.findChild<QLineEdit *>("txt_SetInvNO");
        QVERIFY(r.findChild<QLabel *>("lbl_CurrInvNO")->text().isEmpty());
        QCOMPARE(box->text(), QString("0"));
        box->setText("11");
        r.findChild<QPushButton *>("Cmd_Save")->click();
        QCOMPARE(spy.last(), QString("INVOICE NO CANNOT BE LESS THAN THE LAST INVOICE NO ISSUED ( 12 )...."));
        QVERIFY(!invoiceCounter(t.db(), "2026-27"));
        box->setText("12");
        r.findChild<QPushButton *>("Cmd_Save")->click();
        QCOMPARE(spy.last(), QString("UPDATION OF SETTING INVOICE NO SUCCESSFULLY DONE ...."));
        QCOMPARE(*invoiceCounter(t.db(), "2026-27"), 12);
        QCOMPARE(spy.records.at(0).text,
                 QString("YOU ARE ABOUT TO CHANGE INVOICE NO, PLEASE CAREFULLY VERFIY BEFORE "
                         "PROCEEDING\r\nDO YOU WANT TO PROCEED (Y/N) ?'"));
    }

    void serialResetOfANewYear()
    {
        TestDb t;
        REQUIRE_DB(t);
        MessageSpy spy;
        frm_ResetInvoiceNO r;
        auto *box = r.findChild<QLineEdit *>("txt_SetInvNO");
        box->clear();
        QTest::keyClicks(box, "x");
        QVERIFY(box->text().isEmpty()); // digits only
        r.findChild<QPushButton *>("Cmd_Save")->click();
        QCOMPARE(box->text(), QString("0"));
        QCOMPARE(*invoiceCounter(t.db(), "2026-27"), 0);
        QCOMPARE(Get_Counter("2026-27"), 1);
        // No on the question leaves the counter.
        box->setText("30");
        spy.answers = {false};
        r.findChild<QPushButton *>("Cmd_Save")->click();
        QCOMPARE(*invoiceCounter(t.db(), "2026-27"), 1);
    }

    void serialResetIsForAdministrators()
    {
        TestDb t;
        REQUIRE_DB(t);
        ShellFixture::addLogin(t.db(), 7, "CLERK", "OPERATOR");
        Login().Login_UserID = 7;
        MessageSpy spy;
        frm_ResetInvoiceNO r;
        QCOMPARE(spy.texts(), QStringList{"THIS IS FOR ADMIN LOGINS ONLY...."});
        QVERIFY(!r.isEnabled());
        r.findChild<QPushButton *>("Cmd_Save")->click();
        QVERIFY(!invoiceCounter(t.db(), "2026-27"));
    }

    // The number box may lose the focus while the window is being destroyed (the window system moves the
    // focus as the dialog hides in its destructor): none of the window's handlers runs on the half-destroyed
    // window. The focus loss is sent from the destruction of a sibling the box outlives.
    void boxLosingFocusWhileTheWindowIsDestroyed()
    {
        TestDb t;
        REQUIRE_DB(t);
        MessageSpy spy;
        auto *r = new frm_ResetInvoiceNO;
        auto *box = r->findChild<QLineEdit *>("txt_SetInvNO");
        QWidget *frame = box->parentWidget();
        // Children go in the order they were added: the box, moved last, outlives the sibling.
        auto *sibling = new QObject(frame);
        box->setParent(nullptr);
        box->setParent(frame);
        box->clear();
        int changes = 0;
        connect(box, &QLineEdit::textChanged, box, [&changes] { ++changes; });
        connect(sibling, &QObject::destroyed, box, [box] {
            QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
            QApplication::sendEvent(box, &out);
        });
        delete r;
        QCOMPARE(changes, 0);
    }
};

VORANTIK_TEST(TestFinYear)
#include "tst_finyear.moc"
