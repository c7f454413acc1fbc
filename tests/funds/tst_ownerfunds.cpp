#include "common/gridtexts.h"
#include "common/messagespy.h"
#include "common/testdb.h"
#include "common/testmain.h"
#include "core/clock.h"
#include "core/db.h"
#include "core/journal.h"
#include "funds/frm_CNCL_FAAN04.h"
#include "funds/frm_FAAN04.h"
#include "funds/frm_LstFAAN04.h"
#include "funds/ownerfunds_data.h"
#include "fundsfixture.h"
#include "shell/MDI_VORANTIK.h"
#include "shell/gridview.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <QSqlQuery>
#include <QTest>

namespace {

using FundsFixture::enter;
using FundsFixture::label;
using FundsFixture::Today;

void addOwner(const QSqlDatabase &db, qint64 id, const QString &name)
{
    Db::exec(db, "INSERT INTO M_TBL_VEHICLEOWNER (VO_ID, VO_NAME, VO_PHONE1) VALUES (?, ?, ?)",
             {id, name, "9800000000"});
}

CustFunds::AdjustmentInput note(const QString &type, const char *amount, qint64 owner = 7)
{
    CustFunds::AdjustmentInput in;
    in.docDate = Today;
    in.type = type;
    in.custId = owner;
    in.custName = "RAVI KUMAR";
    in.description = "SHORT PAID HIRE";
    in.amount = Money::fromText(amount);
    return in;
}

QStringList listed(const QSqlDatabase &db)
{
    CustFunds::ListFilter f{Today.addDays(-1), Today, std::nullopt, qint64(7)};
    const SqlStatement s = OwnerFunds::adjustmentList(f);
    QSqlQuery q = Db::exec(db, s.sql, s.values);
    QStringList out;
    while (q.next())
        out << QString("%1 %2 %3 %4")
                   .arg(q.value("DOC_NO").toString(), q.value("CRDR").toString().trimmed(),
                        q.value("DOC_STATUS").toString().trimmed(),
                        q.value("PARTY_NAME").toString().trimmed());
    return out;
}

} // namespace

Q_DECLARE_METATYPE(CustFunds::AdjustmentInput)

/// The owner's adjustment advice note: its one row moves the owner's balance either way, is listed under the
/// owner's name, and cancelling it takes it out of the balance once only.
class TestOwnerAdjustment : public QObject
{
    Q_OBJECT
private slots:
    void init() { Clock::setFixed(QDateTime(Today, QTime(9, 30))); }
    void cleanup() { Clock::setFixed({}); }

    void postsListsAndCancelsBothWays()
    {
        TestDb t;
        REQUIRE_DB(t);
        addOwner(t.db(), 7, "RAVI KUMAR");
        // A hire credit of 1000.00 the owner is owed, and a customer row of the same id that is no owner row.
        Db::exec(
            t.db(),
            "INSERT INTO M_TBL_TRANSACTION (DOC_CODE, DOC_NO, DOC_DATE, TO_CUSTID, DB_AMT, CR_AMT, CRDR, "
            "DOC_STATUS) VALUES ('ANCP04', 1, ?, 7, 0, 1000, 'CR', 'APPRV'), "
            "('VHS003', 1, ?, 7, 500, 0, 'DB', 'APPRV')",
            {Today.addDays(-5), Today.addDays(-5)});
        QCOMPARE(VO_Balance(7, t.db()), Money::fromText("-1000"));

        OwnerFunds::postAdjustment(t.db(), note(CustFunds::DebitTo, "250.50"), 1, "CLERK", Today);
        QCOMPARE(VO_Balance(7, t.db()), Money::fromText("-749.50"));
        OwnerFunds::postAdjustment(t.db(), note(CustFunds::CreditFrom, "100"), 2, "CLERK", Today);
        QCOMPARE(VO_Balance(7, t.db()), Money::fromText("-849.50"));
        QCOMPARE(listed(t.db()), (QStringList{"2 CR APPRV RAVI KUMAR", "1 DB APPRV RAVI KUMAR"}));

        const auto shown = OwnerFunds::findAdjustment(t.db(), 1);
        QVERIFY(shown);
        QCOMPARE(shown->type, QString(" DEBIT TO ( + ) "));
        QCOMPARE(shown->customerName, QString("RAVI KUMAR"));
        QCOMPARE(shown->amount, std::optional(Money::fromText("250.50")));

        OwnerFunds::cancelAdjustment(t.db(), 1, "CLERK", "WRONG OWNER");
        QCOMPARE(VO_Balance(7, t.db()), Money::fromText("-1100"));
        OwnerFunds::cancelAdjustment(t.db(), 2, "CLERK", "WRONG AMOUNT");
        QCOMPARE(VO_Balance(7, t.db()), Money::fromText("-1000"));
        QCOMPARE(listed(t.db()), (QStringList{"2 CR CNCL RAVI KUMAR", "1 DB CNCL RAVI KUMAR"}));
        // A second cancel (another workstation's, say) is refused and changes nothing.
        try {
            OwnerFunds::cancelAdjustment(t.db(), 2, "OTHER", "AGAIN");
            QFAIL("a cancelled note was cancelled again");
        } catch (const Refusal &r) {
            QCOMPARE(r.text(), Journal::alreadyCancelledText("FAAN04", 2));
        }
        QCOMPARE(VO_Balance(7, t.db()), Money::fromText("-1000"));
    }

    // Through the windows: the note raises or lowers the balance shown, and cancelling it restores it.
    void windowsPostAndCancel_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("after");
        QTest::newRow("debit to") << 0 << "-500.00";
        QTest::newRow("credit from") << 1 << "-1500.00";
    }
    void windowsPostAndCancel()
    {
        QFETCH(int, type);
        QFETCH(QString, after);
        TestDb t;
        REQUIRE_DB(t);
        addOwner(t.db(), 7, "RAVI KUMAR");
        Db::exec(
            t.db(),
            "INSERT INTO M_TBL_TRANSACTION (DOC_CODE, DOC_NO, DOC_DATE, TO_CUSTID, DB_AMT, CR_AMT, CRDR, "
            "DOC_STATUS) VALUES ('ANCP04', 1, ?, 7, 0, 1000, 'CR', 'APPRV')",
            {Today.addDays(-5)});
        MessageSpy spy;
        frm_FAAN04 w;
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(label(&w, "lbl_DocCode"), QString(" FAAN04"));
        w.findChild<QComboBox *>("Cmb_AdjType")->setCurrentIndex(type);
        enter(&w, "txt_VOCode", "7");
        QCOMPARE(label(&w, "lbl_VOName"), QString(" RAVI KUMAR"));
        QCOMPARE(label(&w, "lbl_BalanceAmt"), QString(" -1000.00"));
        w.findChild<QPlainTextEdit *>("txt_Desc")->setPlainText("SHORT PAID HIRE");
        auto *amount = w.findChild<QLineEdit *>("txt_Amount");
        amount->setFocus();
        // Rupees and paise: no letter can be typed; the paise stand as typed.
        amount->selectAll();
        QTest::keyClicks(amount, "7a.5");
        QCOMPARE(amount->text(), QString("7.5"));
        amount->setText("500");
        QTest::keyClick(&w, Qt::Key_F3);
        QCOMPARE(spy.records.size(), 2);
        // The focus still in the amount: both messages say it as the box holds it.
        QVERIFY(
            spy.records.at(0).text.contains(" VEHICLE OWNER NAME : RAVI KUMAR\r\n AMOUNT INR /- : 500\r\n"));
        QVERIFY(spy.records.at(1).text.startsWith(
            "FUND ADJUSTMENT ADVICE NOTE SUCCESSFULLY DONE ...\r\n DOCUMENT NO : 1"));
        QVERIFY(spy.records.at(1).text.endsWith("\r\n AMOUNT INR /- : 500"));
        QCOMPARE(label(&w, "lbl_BalanceAmt"), " " + after);
        QCOMPARE(VO_Balance(7, t.db()), Money::fromText(after));

        const QString crdr = type == 0 ? "DB" : "CR";
        frm_LstFAAN04 list;
        list.Cmd_Show->click();
        QCOMPARE(list.Grid1->dataRowCount(), 1);
        QCOMPARE(rowTexts(list.Grid1, 0).mid(3, 7),
                 QStringList({"1", "7", "RAVI KUMAR", "SHORT PAID HIRE", "500.00", crdr, "APPRV"}));
        QCOMPARE(rowTexts(list.Grid2, 0).mid(1), QStringList({"APPRV", crdr, "500.00"}));

        spy.clear();
        frm_CNCL_FAAN04 c;
        enter(&c, "txt_DocNO", "1");
        QCOMPARE(label(&c, "lbl_VOName"), QString(" RAVI KUMAR"));
        c.findChild<QLineEdit *>("txt_Reason")->setText("POSTED TWICE");
        c.findChild<QPushButton *>("Cmd_CNCL")->click();
        QCOMPARE(spy.records.size(), 2);
        QVERIFY(spy.records.at(0).text.contains(" VEHICLE OWNER CODE : 7"));
        QVERIFY(
            spy.records.at(1).text.startsWith("CANCELLATION OF FUND ADJ ADVICE NOTE SUCCESSFULLY DONE ...."));
        QCOMPARE(VO_Balance(7, t.db()), Money::fromText("-1000"));
    }

    void menuEntriesOpenTheirWindows()
    {
        TestDb t;
        REQUIRE_DB(t);
        QApplication::setQuitOnLastWindowClosed(false);
        auto *main = new MDI_VORANTIK();
        main->show();
        for (const auto &e : QList<QPair<QString, QString>>{{"mnu_FAAN04", "frm_FAAN04"},
                                                            {"mnu_CNCL_FAAN04", "frm_CNCL_FAAN04"},
                                                            {"mnu_CNCL_FTCR04", "frm_CNCL_FTCR04"}}) {
            main->controlAction(e.first)->trigger();
            QWidget *modal = QApplication::activeModalWidget();
            QVERIFY2(modal, qPrintable(e.first));
            QCOMPARE(modal->objectName(), e.second);
            QTest::keyClick(modal, Qt::Key_Escape);
            QTRY_VERIFY(!QApplication::activeModalWidget());
        }
        for (const char *child :
             {"frm_LstFAAN04", "frm_LDOV04", "frm_LstVOBalances", "frm_FTCR04", "frm_LstFTCR04"}) {
            QWidget *w = main->openWindow(QString::fromLatin1(child));
            QVERIFY(w);
            QCOMPARE(w->objectName(), QString::fromLatin1(child));
        }
        delete main;
    }

    void refusesWhatMayNotBePosted_data()
    {
        QTest::addColumn<CustFunds::AdjustmentInput>("in");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << note(CustFunds::DebitTo, "0") << CustFunds::AmountZero;
        QTest::newRow("negative") << note(CustFunds::DebitTo, "-5") << CustFunds::AmountZero;
        QTest::newRow("no owner") << note(CustFunds::DebitTo, "10", 0) << OwnerFunds::NoOwner;
    }
    void refusesWhatMayNotBePosted()
    {
        QFETCH(CustFunds::AdjustmentInput, in);
        QFETCH(QString, text);
        TestDb t;
        REQUIRE_DB(t);
        addOwner(t.db(), 7, "RAVI KUMAR");
        try {
            OwnerFunds::postAdjustment(t.db(), in, 1, "CLERK", Today);
            QFAIL("the note was posted");
        } catch (const Refusal &r) {
            QCOMPARE(r.text(), text);
        }
        QSqlQuery q = Db::exec(t.db(), "SELECT COUNT(*) FROM M_TBL_TRANSACTION");
        q.next();
        QCOMPARE(q.value(0).toInt(), 0);
    }
};

VORANTIK_TEST(TestOwnerAdjustment)
#include "tst_ownerfunds.moc"
