#include "common/messagespy.h"
#include "common/testdb.h"
#include "common/testmain.h"
#include "core/clock.h"
#include "core/journal.h"
#include "core/loginstate.h"
#include "funds/customerfunds_data.h"
#include "funds/ledger_data.h"
#include "funds/ownerpayment_data.h"
#include "funds/ownerreceipt_data.h"
#include "fundsfixture.h"
#include "invoices/invoicefixture.h"
#include "shell/MDI_VORANTIK.h"
#include "shell/documentwindow.h"

#include "../shell/shell_fixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

namespace {

using FundsFixture::label;

const QDate FirstDay(2026, 5, 9);   // the day InvoiceFixture invoices on
constexpr qint64 InvoiceOwner = 10; // InvoiceFixture's owner, of duty sheet 7
constexpr qint64 InvoiceCustomer = 500;
constexpr qint64 InvoiceSheet = 7;

CustFunds::ReceiptInput sheetReturn(const QString &amount)
{
    // As the duty sheet's F12 posts it.
    CustFunds::ReceiptInput in;
    in.docDate = FirstDay;
    in.custId = InvoiceOwner;
    in.custName = "RAVI MENON";
    in.modeId = 1;
    in.modeName = "CASH";
    in.bankId = 1;
    in.bankName = "STATE BANK";
    in.amount = Money::fromText(amount);
    in.clearDate = FirstDay;
    in.sheetNo = InvoiceSheet;
    return in;
}

OwnerPayment::PaymentInput sheetPayment(const QString &amount)
{
    // As the duty sheet's F11 posts it.
    OwnerPayment::PaymentInput in;
    in.docDate = FirstDay;
    in.voId = InvoiceOwner;
    in.voName = "RAVI MENON";
    in.modeId = 1;
    in.modeName = "CASH";
    in.bankId = 1;
    in.bankName = "STATE BANK";
    in.gross = Money::fromText(amount);
    in.collBy = "SURESH";
    in.sheetNo = InvoiceSheet;
    in.sheetMds = "M7";
    return in;
}

} // namespace

/// A first day's balances left with paise by the documents that take them (the duty sheet's payments to its
/// owner and money back, a GST invoice whose total is not rounded) are brought to exactly nought through the
/// menu's windows, typed key by key.
class TestSettlement : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { Clock::setFixed({}); }

    void balanceWithPaiseSettledToZero_data()
    {
        QTest::addColumn<bool>("owner");
        QTest::addColumn<QString>("sheetPaid");     // the sheet's F11, "" for none
        QTest::addColumn<QString>("sheetReturned"); // the sheet's F12, "" for none
        QTest::addColumn<QString>("before");        // the balance the menu's windows settle
        // Each step: the window, the keys of its amount, and for an adjustment its type (0 debits, 1
        // credits).
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("owner owes paise: receipt, then adjustment")
            << true << "1940.50"
            << "0.25"
            << "1940.25" << QStringList{"frm_FRDB04 1940", "frm_FAAN04 0.25 1"};
        QTest::newRow("owner owed paise: one payment")
            << true << ""
            << "1253084.25"
            << "-1253084.25" << QStringList{"frm_FTCR04 1253084.25"};
        QTest::newRow("owner owed paise: payment, then adjustment")
            << true << ""
            << "1253084.25"
            << "-1253084.25" << QStringList{"frm_FTCR04 1253084", "frm_FAAN04 .25 0"};
        QTest::newRow("owner owes paise: one receipt") << true << "0.75"
                                                       << ""
                                                       << "0.75" << QStringList{"frm_FRDB04 .75"};
        // 2000.30 with GST of 2.5 % twice, each 50.01, and nothing rounded: 2100.32.
        QTest::newRow("customer owes paise: receipt, then adjustment")
            << false << ""
            << ""
            << "2100.32" << QStringList{"frm_FRN003 2100", "frm_FAAN03 0.32 1"};
    }
    void balanceWithPaiseSettledToZero()
    {
        QFETCH(bool, owner);
        QFETCH(QString, sheetPaid);
        QFETCH(QString, sheetReturned);
        QFETCH(QString, before);
        QFETCH(QStringList, steps);
        TestDb t;
        REQUIRE_DB(t);
        const QSqlDatabase db = t.db();
        Clock::setFixed(QDateTime(FirstDay, QTime(10, 0)));
        InvoiceFixture::seed(db);
        Db::exec(db, "INSERT INTO MST_BANK (BANK_ID, BANK_NAME) VALUES (1, 'STATE BANK')");
        InvoiceFixture::addCustomer(db, InvoiceCustomer, 1, "N", "N", "N");
        InvoiceFixture::addSheet(db, InvoiceSheet, InvoiceCustomer);
        if (!owner) {
            InvoiceFixture::addTourLine(db, InvoiceSheet, 1, 1, {{"TOUR_AMOUNT", "2000.30"}});
            InvoiceFixture::invoice(db, InvoiceSheet, InvoiceCustomer);
        }
        if (!sheetPaid.isEmpty())
            OwnerPayment::postPayment(db, sheetPayment(sheetPaid), CustFunds::drawNumber(db, "FTCR04"),
                                      "CLERK", FirstDay);
        if (!sheetReturned.isEmpty())
            OwnerReceipt::postReceipt(db, sheetReturn(sheetReturned), CustFunds::drawNumber(db, "FRDB04"),
                                      "CLERK", FirstDay);
        auto balance = [&] {
            return owner ? VO_Balance(InvoiceOwner, db) : Cust_Balance(InvoiceCustomer, db);
        };
        QCOMPARE(balance(), Money::fromText(before));

        QApplication::setQuitOnLastWindowClosed(false);
        QPointer<MDI_VORANTIK> main = new MDI_VORANTIK;
        main->show();
        MessageSpy spy;
        for (const QString &step : steps) {
            const QStringList s = step.split(' ');
            auto *w = qobject_cast<DocumentWindow *>(main->openWindow(s.at(0)));
            QVERIFY2(w, qPrintable(step));
            if (s.size() > 2)
                w->findChild<QComboBox *>("Cmb_AdjType")->setCurrentIndex(s.at(2).toInt());
            FundsFixture::enter(w, owner ? "txt_VOCode" : "txt_CustCode",
                                QString::number(owner ? InvoiceOwner : InvoiceCustomer));
            QLineEdit *amount = FundsFixture::box(w, "txt_Amount");
            amount->setFocus();
            QTRY_VERIFY(amount->hasFocus());
            amount->selectAll();
            QTest::keyClicks(amount, s.at(1));
            QTest::keyClick(amount, Qt::Key_Tab);
            spy.clear();
            w->button(3)->trigger();
            QVERIFY2(spy.records.size() == 2 && spy.last().contains("SUCCESSFULLY"),
                     qPrintable(step + ": " + spy.texts().join(" | ")));
            // The window shows the balance its document left.
            QCOMPARE(label(w, "lbl_BalanceAmt"), " " + balance().toString());
            w->close();
        }
        QCOMPARE(balance(), Money());
        const Ledger::Listing ledger = owner ? OwnerLedger::load(db, InvoiceOwner, FirstDay, FirstDay)
                                             : CustLedger::load(db, InvoiceCustomer, FirstDay, FirstDay);
        QCOMPARE(ledger.allTime.balance(), Money());
        QVERIFY(!ledger.rows.isEmpty());
        QCOMPARE(ledger.rows.first().closing, Money());
        ShellFixture::closeMain(main);
    }
};

VORANTIK_TEST(TestSettlement)
#include "tst_settlement.moc"
