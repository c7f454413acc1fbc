#include "common/gridtexts.h"
#include "common/layoutcheck.h"
#include "common/messagespy.h"
#include "common/testdb.h"
#include "common/testmain.h"
#include "common/typedamount.h"
#include "core/clock.h"
#include "core/journal.h"
#include "dutysheets/frm_FTCRDB.h"
#include "funds/dnrireceipt_data.h"
#include "funds/frm_CNCL_FRDB04.h"
#include "funds/frm_CNCL_FRDB05.h"
#include "funds/frm_FRDB04.h"
#include "funds/frm_FRDB05.h"
#include "funds/frm_LstFRDB04.h"
#include "funds/ownerpayment_data.h"
#include "funds/ownerreceipt_data.h"
#include "fundsfixture.h"
#include "reports/printreport.h"
#include "reports/report_data.h"
#include "reports/reportrender.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

namespace {

using FundsFixture::box;
using FundsFixture::column;
using FundsFixture::count;
using FundsFixture::enter;
using FundsFixture::label;
using FundsFixture::Owner;
using FundsFixture::scalar;
using FundsFixture::showActiveOrFail;
constexpr qint64 Sheet = 312;

// The owners, and duty sheet 312, DNRI, of customer 501 with owner 601.
void seedOwner(const QSqlDatabase &db)
{
    FundsFixture::seedOwners(db);
    Db::exec(
        db,
        "INSERT INTO M_TBL_DUTYSHEET (DOC_CODE, DOC_NO, DOC_DATE, DOC_STATUS, BILL_CUST_ID, VO_ID, MDS_NO) "
        "VALUES ('VHS001', 312, ?, 'DNRI', 501, 601, '41')",
        {QDate(2026, 7, 2)});
}

QStringList ownerVoucherTexts(const QString &layout, const ReportCommand &command, qint64 no,
                              QStringList *faults = nullptr)
{
    QString error;
    Reports::ReportOptions o;
    Letterhead l;
    l.firmName = "DELVOR ORBILEX TRAVELS";
    o.letterhead = l;
    const auto doc = Reports::buildReport(layout, command, {{"Param1", no}}, &error, o);
    if (!doc)
        return {"<no voucher: " + error + ">"};
    if (faults)
        *faults = LayoutCheck::faults(*doc);
    Reports::RecordingDevice dev(doc->paperTwips);
    Reports::renderRecording(*doc, dev);
    return dev.texts();
}

CustFunds::ReceiptInput chequeReceipt(const QString &amount, qint64 party = Owner,
                                      const QString &name = "RAJU TRAVELS")
{
    CustFunds::ReceiptInput in;
    in.docDate = FundsFixture::Today;
    in.custId = party;
    in.custName = name;
    in.modeId = 2;
    in.modeName = "CHEQUE";
    in.bankId = 1;
    in.bankName = "STATE BANK";
    in.instrBankId = 2;
    in.instrBankName = "CANARA BANK";
    in.instrNo = "778812";
    in.instrDate = QDate(2026, 7, 8);
    in.amount = Money::fromText(amount);
    in.clearDate = FundsFixture::Today;
    return in;
}

QString sheetColumn(const QSqlDatabase &db, const QString &col)
{
    return scalar(db, QStringLiteral("SELECT %1 FROM M_TBL_DUTYSHEET WHERE DOC_NO = 312").arg(col))
        .toString()
        .trimmed();
}

} // namespace

/// Owner receipts (FRDB04) through their windows, the duty sheet's payments and returns with their rows, and
/// receipts against a DNRI duty sheet (FRDB05) with what they do to the sheet.
class TestOwnerReceipt : public QObject
{
    Q_OBJECT
private slots:
    void init() { Clock::setFixed(QDateTime(FundsFixture::Today, QTime(11, 0))); }
    void cleanup()
    {
        Clock::setFixed({});
        Reports::setPreviewHook({});
    }

    // Posted from the window, printed, listed and cancelled; the owner's balance moves with it.
    void receiptPostedPrintedListedCancelled()
    {
        TestDb t;
        REQUIRE_DB(t);
        seedOwner(t.db());
        FundsFixture::writeLetterhead(t);
        QCOMPARE(VO_Balance(Owner), Money::fromText("-10000.00"));

        MessageSpy spy;
        frm_FRDB04 w;
        showActiveOrFail(&w);
        QCOMPARE(label(&w, "lbl_DocCode"), QString(" FRDB04"));
        QCOMPARE(label(&w, "lbl_Status"), QString(" APPRV"));
        QCOMPARE(label(&w, "lbl_ClrDt"), QString(" 10/07/2026"));
        enter(&w, "txt_VOCode", "601");
        QCOMPARE(label(&w, "lbl_VOName"), QString(" RAJU TRAVELS"));
        QCOMPARE(label(&w, "lbl_BalanceAmt"), QString(" -10000.00"));
        w.findChild<QComboBox *>("Cmb_Mode")->setCurrentIndex(1);
        w.findChild<QComboBox *>("Cmb_InstrBank")->setCurrentIndex(2);
        QCOMPARE(label(&w, "lbl_ModeID"), QString(" 2"));
        QCOMPARE(label(&w, "lbl_InstrBankID"), QString(" 2"));
        box(&w, "txt_InstrNO")->setText("778812");
        box(&w, "txt_InstrDt")->setText("08/07/2026");
        box(&w, "txt_Amount")->setText("2500");
        QCOMPARE(label(&w, "lbl_AmtInWords"), QString(" Rupees Two Thousand Five Hundred Only /-"));
        QTest::keyClick(&w, Qt::Key_F3);
        QCOMPARE(spy.records.size(), 2);
        QVERIFY(spy.records.at(0).text.startsWith("YOU ARE ABOUT PERFORM FUND RECEIVE DEBIT .....\r\n"
                                                  " VEH OWNER CODE : 601\r\n OWNER NAME : RAJU TRAVELS\r\n"));
        QVERIFY(spy.records.at(1).text.startsWith(
            "FUND RECEIVE DEBIT SUCCESSFULLY DONE .....\r\n DOCUMENT NO : 1"));
        // The question in two decimals, the success message as the box holds it.
        QVERIFY(spy.records.at(0).text.contains(" AMOUNT INR / - : 2500.00\r\n"));
        QVERIFY(spy.records.at(1).text.endsWith("\r\n AMOUNT INR / - : 2500"));
        // The owner's row is a credit, as every FRCR04 row is.
        QCOMPARE(label(&w, "lbl_BalanceAmt"), QString(" -12500.00"));
        QVERIFY(!w.button(3)->isEnabled());

        // The pair: the owner credited, the bank debited, no duty sheet named.
        const QString pair =
            "SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_NO = 1 AND DOC_STATUS = 'APPRV' "
            "AND TO_CUSTID = 601 AND TO_BANKID = 1 AND GRAND_TOTAL = 2500 AND IN_DOCNO IS NULL "
            "AND ((DOC_CODE = 'FRCR04' AND CRDR = 'CR' AND CR_AMT = 2500 AND DB_AMT = 0) OR "
            "(DOC_CODE = 'FRDB04' AND CRDR = 'DB' AND DB_AMT = 2500 AND CR_AMT = 0))";
        QCOMPARE(count(t.db(), pair), 2);
        QCOMPARE(Bank_Balance(1), Money::fromText("2500.00"));

        // Printed from the window.
        QList<Reports::ReportDocument> printed;
        Reports::setPreviewHook([&printed](const Reports::ReportDocument &d) { printed << d; });
        QTest::keyClick(&w, Qt::Key_F4);
        QCOMPARE(printed.size(), 1);
        QCOMPARE(printed.at(0).name, QString("FRDB04-1"));
        QStringList faults;
        const QStringList texts = ownerVoucherTexts("REPT_FRDB04", OwnerReceipt::ENV_FRDB04(), 1, &faults);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        for (const char *s : {"FUND RECEIVE DEBIT - VO", "RAJU TRAVELS", "CHEQUE", "2500.00", "STATE BANK",
                              "Rupees Two Thousand Five Hundred Only /-", "APPRV"})
            QVERIFY2(texts.contains(QString::fromLatin1(s)), s);

        // Listed once, by its bank row, with the totals by status and by owner.
        frm_LstFRDB04 list;
        list.Cmd_Show->click();
        QCOMPARE(list.Grid1->dataRowCount(), 1);
        QCOMPARE(rowTexts(list.Grid1, 0).mid(2, 9),
                 QStringList({"10/07/2026", "1", "RAJU TRAVELS", "STATE BANK", "CHEQUE", "778812",
                              "08/07/2026", "CANARA BANK", "2500.00"}));
        QCOMPARE(rowTexts(list.Grid2, 0).mid(1), QStringList({"APPRV", "2500.00"}));
        QCOMPARE(rowTexts(list.findChild<GridView *>("Grid3"), 0).mid(1),
                 QStringList({"APPRV", "601", "RAJU TRAVELS", "2500.00"}));

        // Cancelled: both rows, and the balances are back.
        spy.clear();
        frm_CNCL_FRDB04 c;
        enter(&c, "txt_DocNO", "1");
        QCOMPARE(label(&c, "lbl_CustName"), QString(" RAJU TRAVELS"));
        box(&c, "txt_Reason")->setText("RETURNED");
        c.findChild<QPushButton *>("Cmd_CNCL")->click();
        QCOMPARE(spy.records.size(), 2);
        QVERIFY(spy.records.at(0).text.contains("THIS WILL IMPACT IN VEHICLE OWNER LEDGER ....\r\n"));
        QVERIFY(spy.records.at(1).text.startsWith("CANCELLATION OF  FUND RECEIVE DEBIT ( FRDB04 )..."));
        QCOMPARE(count(t.db(), "SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_NO = 1 AND DOC_CODE IN "
                               "('FRDB04', 'FRCR04') AND DOC_STATUS = 'CNCL' AND REASON_CNCL = 'RETURNED'"),
                 2);
        QCOMPARE(VO_Balance(Owner), Money::fromText("-10000.00"));
        QCOMPARE(Bank_Balance(1), Money());
        QVERIFY(
            ownerVoucherTexts("REPT_FRDB04", OwnerReceipt::ENV_FRDB04(), 1).contains("CANCELLED VOUCHER"));
    }

    // A receipt without an instrument bank shows the bank register's row 0 in the list, the voucher and the
    // cancellation, and a blank only when the register has no such row.
    void noInstrumentBankShowsRowZero_data()
    {
        QTest::addColumn<bool>("rowZero");
        QTest::newRow("row 0 kept") << true;
        QTest::newRow("row 0 gone") << false;
    }
    void noInstrumentBankShowsRowZero()
    {
        QFETCH(bool, rowZero);
        TestDb t;
        REQUIRE_DB(t);
        seedOwner(t.db());
        Db::exec(t.db(), rowZero ? "UPDATE MST_BANK SET BANK_NAME = 'NO BANK' WHERE BANK_ID = 0"
                                 : "DELETE FROM MST_BANK WHERE BANK_ID = 0");
        CustFunds::ReceiptInput cash = chequeReceipt("300.00");
        cash.modeId = 1;
        cash.modeName = "CASH";
        cash.instrBankId = 0;
        cash.instrBankName.clear();
        OwnerReceipt::postReceipt(t.db(), cash, 1, "CLERK", FundsFixture::Today);
        const QString expected = rowZero ? "NO BANK" : "";
        const SqlStatement list =
            OwnerReceipt::receiptList({FundsFixture::Today, FundsFixture::Today, {}, {}});
        QSqlQuery q = Db::exec(t.db(), list.sql, list.values);
        QVERIFY(q.next());
        QCOMPARE(q.value("INSTR_BANK").toString().trimmed(), expected);
        QCOMPARE(OwnerReceipt::findReceipt(t.db(), 1)->instrBank, expected);
        const ReportData v = runReportCommand(OwnerReceipt::ENV_FRDB04(), {{"Param1", 1}}, t.db());
        QCOMPARE(v.rows.value(0).value("BANK_NAME").toString().trimmed(), expected);
    }

    // An instrument still to clear ("N") posts "IWFC": neither balance moves, the voucher says it is pending,
    // and it can still be cancelled.
    void unclearedInstrumentWaits()
    {
        TestDb t;
        REQUIRE_DB(t);
        seedOwner(t.db());
        MessageSpy spy;
        frm_FRDB04 w;
        showActiveOrFail(&w);
        enter(&w, "txt_VOCode", "601");
        box(&w, "txt_Amount")->setText("1000");
        auto *cleared = w.findChild<QComboBox *>("Cmb_InstrCl");
        cleared->setEditText("N");
        QCOMPARE(label(&w, "lbl_Status"), QString(" IWFC"));
        QCOMPARE(label(&w, "lbl_ClrDt"), QString());
        cleared->setEditText("y"); // not a choice: nothing changes
        QCOMPARE(label(&w, "lbl_Status"), QString(" IWFC"));
        w.Save_Record();
        QCOMPARE(spy.last(), CustFunds::NotCleared);
        cleared->setEditText("N");
        w.Save_Record();
        QCOMPARE(count(t.db(),
                       "SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_NO = 1 AND DOC_STATUS = 'IWFC' "
                       "AND INSTR_CLEARD = 'N' AND INSTR_CLRDT IS NULL"),
                 2);
        QCOMPARE(VO_Balance(Owner), Money::fromText("-10000.00"));
        QCOMPARE(Bank_Balance(1), Money());
        QVERIFY(ownerVoucherTexts("REPT_FRDB04", OwnerReceipt::ENV_FRDB04(), 1).contains("PENDING VOUCHER"));
        OwnerReceipt::cancelReceipt(t.db(), 1, "CLERK", "NOT HONOURED");
        QCOMPARE(
            count(t.db(), "SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_NO = 1 AND DOC_STATUS = 'CNCL'"),
            2);
    }

    // What cannot be received is refused before a number is drawn.
    void refusedReceipts_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<qint64>("modeId");
        QTest::addColumn<qint64>("bankId");
        QTest::addColumn<QString>("owner");
        QTest::addColumn<QString>("text");
        QTest::newRow("no owner") << "10.00" << qint64(2) << qint64(1) << "" << OwnerReceipt::NoOwner;
        QTest::newRow("amount 0") << "0.00" << qint64(2) << qint64(1) << "RAJU TRAVELS"
                                  << CustFunds::AmountZero;
        QTest::newRow("amount below 0")
            << "-5.00" << qint64(2) << qint64(1) << "RAJU TRAVELS" << CustFunds::AmountZero;
        QTest::newRow("no mode") << "10.00" << qint64(0) << qint64(1) << "RAJU TRAVELS"
                                 << CustFunds::NoPayMode;
        QTest::newRow("no bank") << "10.00" << qint64(2) << qint64(0) << "RAJU TRAVELS" << CustFunds::NoBank;
    }
    void refusedReceipts()
    {
        QFETCH(QString, amount);
        QFETCH(qint64, modeId);
        QFETCH(qint64, bankId);
        QFETCH(QString, owner);
        QFETCH(QString, text);
        TestDb t;
        REQUIRE_DB(t);
        seedOwner(t.db());
        CustFunds::ReceiptInput in = chequeReceipt(amount, Owner, owner);
        in.modeId = modeId;
        in.bankId = bankId;
        try {
            OwnerReceipt::postReceipt(t.db(), in, 1, "CLERK", FundsFixture::Today);
            QFAIL("posted");
        } catch (const Refusal &r) {
            QCOMPARE(r.text(), text);
        }
        QCOMPARE(
            count(t.db(), "SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_NO = 1 AND DOC_CODE LIKE 'FR%'"),
            0);
    }

    // The duty sheet's payment and return: their rows name the sheet, the owner's balance moves with each,
    // and the advice notes' payments view lists both, cancelled ones left out.
    void sheetPaymentAndReturn()
    {
        TestDb t;
        REQUIRE_DB(t);
        seedOwner(t.db());
        OwnerPayment::PaymentInput pay;
        pay.docDate = FundsFixture::Today;
        pay.voId = Owner;
        pay.voName = "RAJU TRAVELS";
        pay.modeId = 1;
        pay.modeName = "CASH";
        pay.bankId = 1;
        pay.bankName = "STATE BANK";
        pay.gross = Money::fromText("3000.50");
        pay.collBy = "RAVI";
        pay.sheetNo = Sheet;
        pay.sheetMds = "41";
        OwnerPayment::postPayment(t.db(), pay, 5, "CLERK", FundsFixture::Today);
        // Paid as typed, no tax: the bank credited and the owner debited by 3000.50 each.
        QCOMPARE(
            count(t.db(),
                  "SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_NO = 5 AND IN_DOCCODE = 'VHS001' AND "
                  "IN_DOCNO = 312 AND GRAND_TOTAL = 3000.50 AND DOC_STATUS = 'APPRV' AND TOTAL_AMOUNT IS "
                  "NULL AND TDS_AMOUNT IS NULL AND COLL_BY = 'RAVI' AND TO_CUSTID = 601 AND "
                  "((DOC_CODE = 'FTCR04' AND CRDR = 'CR' AND CR_AMT = 3000.50 AND DB_AMT = 0) OR "
                  "(DOC_CODE = 'FTDB04' AND CRDR = 'DB' AND DB_AMT = 3000.50 AND CR_AMT = 0))"),
            2);
        QCOMPARE(
            column(t.db(), "FTCR04", 5, "DOC_DESC"),
            QString("RS 3000.50 PAID VIA CASH, VIDE INSTR NO : , DT : /  /, AGAINST DS NO : 312, MDS NO : "
                    "41, COLL BY : RAVI"));
        QCOMPARE(VO_Balance(Owner), Money::fromText("-6999.50"));

        CustFunds::ReceiptInput back = chequeReceipt("500.00");
        back.sheetNo = Sheet;
        OwnerReceipt::postReceipt(t.db(), back, 7, "CLERK", FundsFixture::Today);
        QCOMPARE(count(t.db(),
                       "SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_NO = 7 AND DOC_CODE IN ('FRDB04', "
                       "'FRCR04') AND IN_DOCCODE = 'VHS001' AND IN_DOCNO = 312 AND GRAND_TOTAL = 500 AND "
                       "DOC_STATUS = 'APPRV'"),
                 2);
        QCOMPARE(VO_Balance(Owner), Money::fromText("-7499.50"));

        // A second return, cancelled, stays out of the view.
        OwnerReceipt::postReceipt(t.db(), back, 8, "CLERK", FundsFixture::Today);
        OwnerReceipt::cancelReceipt(t.db(), 8, "CLERK", "TWICE");
        QCOMPARE(VO_Balance(Owner), Money::fromText("-7499.50"));

        frm_FTCRDB view(Sheet);
        QCOMPARE(label(&view, "lbl_DocNO"), QString(" 312"));
        QCOMPARE(label(&view, "lbl_FTCR04"), QString(" 0.00"));
        view.Load_Grids();
        auto *payments = view.findChild<GridView *>("Grid1");
        auto *returns = view.findChild<GridView *>("Grid2");
        QCOMPARE(columnTexts(payments, 3), QStringList({"5"}));
        QCOMPARE(payments->text(0, 4), QString("3000.50"));
        QCOMPARE(payments->text(0, 9), QString("CLERK - 10/07/2026"));
        QCOMPARE(columnTexts(returns, 3), QStringList({"7"}));
        QCOMPARE(label(&view, "lbl_FTCR04"), QString(" 3000.50"));
        QCOMPARE(label(&view, "lbl_FRDB04"), QString(" 500.00"));
    }

    // The receipt's amount typed key by key with paise, left and saved: the amount shown and received is the
    // amount typed.
    void dnriReceiptTypedWithPaise_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("typed"); // what the box holds before it is left
        for (const char *keys : TypedAmount::Keys)
            QTest::newRow(keys) << QString(keys) << TypedAmount::shown(keys);
    }
    void dnriReceiptTypedWithPaise()
    {
        QFETCH(QString, keys);
        QFETCH(QString, typed);
        const QString amount = Money::parse(typed)->toString();
        TestDb t;
        REQUIRE_DB(t);
        seedOwner(t.db());
        MessageSpy spy;
        frm_FRDB05 w;
        showActiveOrFail(&w);
        enter(&w, "txt_InDocNO", "312");
        QLineEdit *b = box(&w, "txt_Amount");
        TypedAmount::typeAndLeave(b, keys);
        if (QTest::currentTestFailed())
            return;
        spy.clear();
        QTest::keyClick(&w, Qt::Key_F3);
        QVERIFY2(spy.records.size() == 2, qPrintable(spy.texts().join(" | ")));
        QCOMPARE(Money::fromVariant(scalar(t.db(), "SELECT DB_AMT FROM M_TBL_TRANSACTION WHERE DOC_CODE = "
                                                   "'FRDB05' AND DOC_NO = 1"))
                     .toString(),
                 amount);
    }

    // A receipt against a DNRI sheet marks it paid; cancelling the last live one makes it DNRI again.
    void dnriReceiptPaysTheSheet()
    {
        TestDb t;
        REQUIRE_DB(t);
        seedOwner(t.db());
        MessageSpy spy;
        frm_FRDB05 w;
        showActiveOrFail(&w);
        enter(&w, "txt_InDocNO", "312");
        QCOMPARE(label(&w, "lbl_BillParty"), QString(" SUNRISE TOURS"));
        QCOMPARE(label(&w, "lbl_Received"), QString(" 0.00"));
        box(&w, "txt_Amount")->setText("1200");
        w.Save_Record();
        QCOMPARE(spy.records.size(), 2);
        QCOMPARE(Money::fromVariant(scalar(t.db(), "SELECT DB_AMT FROM M_TBL_TRANSACTION WHERE DOC_CODE = "
                                                   "'FRDB05' AND DOC_NO = 1")),
                 Money::fromText("1200.00"));
        QCOMPARE(count(t.db(),
                       "SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'FRDB05' AND DOC_NO = 1 AND "
                       "IN_DOCCODE = 'VHS001' AND IN_DOCNO = 312 AND TO_CUSTID = 501 AND CRDR = 'DB' "
                       "AND CR_AMT = 0 AND DOC_STATUS = 'APPRV'"),
                 1);
        QCOMPARE(sheetColumn(t.db(), "DOC_STATUS"), QString("DSPC"));
        QCOMPARE(sheetColumn(t.db(), "PAID"), QString("Y"));
        QCOMPARE(sheetColumn(t.db(), "FR_DOCCODE"), QString("FRDB05"));
        QCOMPARE(sheetColumn(t.db(), "FR_DOCNO"), QString("1"));
        QCOMPARE(
            Money::fromVariant(scalar(t.db(), "SELECT FR_AMOUNT FROM M_TBL_DUTYSHEET WHERE DOC_NO = 312")),
            Money::fromText("1200.00"));
        QCOMPARE(Bank_Balance(1), Money::fromText("1200.00"));

        // A second receipt on the paid sheet; cancelling it leaves the sheet paid by the first.
        DnriReceipt::postReceipt(
            t.db(),
            [] {
                CustFunds::ReceiptInput in = chequeReceipt("300.00", 501, "SUNRISE TOURS");
                in.sheetNo = Sheet;
                return in;
            }(),
            2, "CLERK", FundsFixture::Today);
        QCOMPARE(sheetColumn(t.db(), "FR_DOCNO"), QString("2"));
        DnriReceipt::cancelReceipt(t.db(), 2, "CLERK", "WRONG SHEET");
        QCOMPARE(sheetColumn(t.db(), "DOC_STATUS"), QString("DSPC"));
        QCOMPARE(sheetColumn(t.db(), "FR_DOCNO"), QString("1"));

        spy.clear();
        frm_CNCL_FRDB05 c;
        enter(&c, "txt_DocNO", "1");
        box(&c, "txt_Reason")->setText("BOUNCED");
        c.findChild<QPushButton *>("Cmd_CNCL")->click();
        QCOMPARE(spy.records.size(), 2);
        QCOMPARE(sheetColumn(t.db(), "DOC_STATUS"), QString("DNRI"));
        QCOMPARE(sheetColumn(t.db(), "PAID"), QString("N"));
        QVERIFY(scalar(t.db(), "SELECT FR_DOCCODE FROM M_TBL_DUTYSHEET WHERE DOC_NO = 312").isNull());
        QCOMPARE(sheetColumn(t.db(), "FR_DOCNO"), QString("0"));
        QCOMPARE(Bank_Balance(1), Money());
    }

    // Only a DNRI or DSPC sheet takes such a receipt, also when it changed after the window showed it.
    void dnriReceiptNeedsDnriSheet()
    {
        TestDb t;
        REQUIRE_DB(t);
        seedOwner(t.db());
        Db::exec(t.db(), "UPDATE M_TBL_DUTYSHEET SET DOC_STATUS = 'DOFE'");
        MessageSpy spy;
        frm_FRDB05 w;
        showActiveOrFail(&w);
        enter(&w, "txt_InDocNO", "312");
        QCOMPARE(spy.last(), DnriReceipt::NotDnri);
        QCOMPARE(label(&w, "lbl_BillParty"), QString());
        CustFunds::ReceiptInput in = chequeReceipt("300.00", 501, "SUNRISE TOURS");
        in.sheetNo = Sheet;
        try {
            DnriReceipt::postReceipt(t.db(), in, 1, "CLERK", FundsFixture::Today);
            QFAIL("posted");
        } catch (const Refusal &r) {
            QCOMPARE(r.text(), DnriReceipt::NotDnri);
        }
        QCOMPARE(count(t.db(), "SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'FRDB05'"), 0);
        QCOMPARE(sheetColumn(t.db(), "PAID"), QString("N"));
    }
};

VORANTIK_TEST(TestOwnerReceipt)
#include "tst_ownerreceipt.moc"
