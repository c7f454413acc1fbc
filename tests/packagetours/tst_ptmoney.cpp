#include "bookings/frm_BookPackageTour.h"
#include "common/gridtexts.h"
#include "common/layoutcheck.h"
#include "common/messagespy.h"
#include "common/testdb.h"
#include "common/testmain.h"
#include "core/clock.h"
#include "core/journal.h"
#include "packagetours/frm_CFPT01.h"
#include "packagetours/frm_FRDB06.h"
#include "packagetours/frm_PAPT01.h"
#include "packagetours/ptcancel.h"
#include "packagetours/ptlists.h"
#include "packagetours/ptmoney_data.h"
#include "ptmoneyfixture.h"
#include "reports/printreport.h"
#include "reports/reportrender.h"
#include "shell/gridview.h"
#include "shell/picker.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

namespace {

/// Every text a voucher draws, as the recording device reads it.
QStringList voucherTexts(const QString &layout, const ReportCommand &command, qint64 no)
{
    QString error;
    Reports::ReportOptions o;
    Letterhead l;
    l.firmName = "DELVOR ORBILEX TRAVELS";
    o.letterhead = l;
    const auto doc = Reports::buildReport(layout, command, {{"Param1", no}}, &error, o);
    if (!doc)
        return {"<no voucher: " + error + ">"};
    const QStringList faults = LayoutCheck::faults(*doc);
    if (!faults.isEmpty())
        return QStringList{"<layout faults>"} + faults;
    Reports::RecordingDevice dev(doc->paperTwips);
    Reports::renderRecording(*doc, dev);
    return dev.texts();
}

QString status(qint64 booking)
{
    return PtMoneyFixture::scalar("SELECT DOC_STATUS FROM M_TBL_PACKAGE_BOOKINGS WHERE DOC_NO = ?", {booking})
        .toString()
        .trimmed();
}

/// What the booking's lists and its profit figures sum: received (live FRCR06 of the booking), charged (live
/// CFPT01 of the booking), paid out (live PAPT01 of its customer), and what the customer and bank 1 stand at.
struct Figures
{
    Money received, charged, paidOut, customer, bank;
    bool operator==(const Figures &) const = default;
};

Money sum(const QString &sql, const QVariantList &values)
{
    return Money::fromVariant(PtMoneyFixture::scalar("SELECT COALESCE(SUM(" + sql, values));
}

Figures figures(qint64 booking)
{
    return {sum("CR_AMT), 0) FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'FRCR06' AND IN_DOCNO = ? AND "
                "DOC_STATUS = 'APPRV'",
                {booking}),
            sum("GRAND_TOTAL), 0) FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'CFPT01' AND IN_DOCNO = ? AND "
                "DOC_STATUS = 'APPRV'",
                {booking}),
            sum("GRAND_TOTAL), 0) FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'PAPT01' AND TO_CUSTID = ? AND "
                "DOC_STATUS = 'APPRV'",
                {PtMoneyFixture::Customer}),
            Cust_Balance(PtMoneyFixture::Customer), Bank_Balance(1)};
}

Figures expected(const char *received, const char *charged, const char *paidOut, const char *customer,
                 const char *bank)
{
    return {Money::fromText(received), Money::fromText(charged), Money::fromText(paidOut),
            Money::fromText(customer), Money::fromText(bank)};
}

PtMoney::ReceiptInput receipt(qint64 booking, const char *amount)
{
    PtMoney::ReceiptInput in;
    in.docDate = PtMoneyFixture::Today;
    in.bookingNo = booking;
    in.bookingDate = QDate(2026, 7, 1);
    in.custName = "ASHA NAIR";
    in.modeId = 1;
    in.modeName = "CASH";
    in.bankId = 1;
    in.bankName = "FEDERAL BANK";
    in.amount = Money::fromText(amount);
    return in;
}

void cancelIn(CancelWindow &w, qint64 no, const QString &reason)
{
    PtMoneyFixture::box(&w, "txt_DocNO")->setText(QString::number(no));
    QVERIFY(w.Show_Record());
    PtMoneyFixture::box(&w, "txt_Reason")->setText(reason);
    w.findChild<QPushButton *>("Cmd_CNCL")->click();
}

} // namespace

/// Package-tour receipts, payments and charges through their windows, lists, vouchers and cancellations, with
/// the booking's figures after each step.
class TestPtMoney : public QObject
{
    Q_OBJECT
private slots:
    void init() { Clock::setFixed(QDateTime(PtMoneyFixture::Today, QTime(11, 0))); }
    void cleanup()
    {
        Clock::setFixed({});
        Reports::setPreviewHook({});
    }

    // Two receipts settle the booking (an amount above what it owes refused in words, the amount kept as
    // typed and nothing written); the list and the voucher show them; cancelling the last one reopens the
    // booking and it owes that amount again.
    void receiptsSettleTheBookingAndCancellingReopensIt()
    {
        TestDb t;
        REQUIRE_DB(t);
        PtMoneyFixture::seed(t.db());
        PtMoneyFixture::writeLetterhead(t);
        BookingLink link;
        link.booking = PtMoneyFixture::booking(PtMoneyFixture::Munnar);
        QSignalSpy receipts(&link, &BookingLink::receiptsChanged);
        QSignalSpy settled(&link, &BookingLink::bookingChanged);

        MessageSpy spy;
        frm_FRDB06 w(&link);
        QVERIFY(PtMoneyFixture::showActive(&w));
        QCOMPARE(PtMoneyFixture::label(&w, "lbl_DocCode"), QString(" FRDB06"));
        QCOMPARE(PtMoneyFixture::label(&w, "lbl_InDocNO"), QString(" 12"));
        QCOMPARE(PtMoneyFixture::label(&w, "lbl_Desc"), QString(" MUNNAR 3 NIGHTS"));
        QCOMPARE(PtMoneyFixture::label(&w, "lbl_BalanceAmt"), QString(" 1000.00"));
        QCOMPARE(PtMoneyFixture::label(&w, "lbl_InstrBankID"), QString(" 0"));
        QLineEdit *amount = PtMoneyFixture::box(&w, "txt_Amount");
        // More than the booking owes: typed, left and saved, it stands and is refused by the balance.
        for (const bool leave : {false, true}) {
            amount->setFocus();
            QTRY_VERIFY(amount->hasFocus());
            amount->selectAll();
            QTest::keyClicks(amount, "1500");
            QCOMPARE(PtMoneyFixture::label(&w, "lbl_AmtInWords"),
                     QString(" Rupees One Thousand Five Hundred Only /-"));
            if (leave)
                QTest::keyClick(amount, Qt::Key_Tab);
            QCOMPARE(amount->text(), QString(leave ? "1500.00" : "1500"));
            spy.clear();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
            QCOMPARE(spy.texts(), QStringList{"AMOUNT CANNOT EXCEED THE BALANCE AMOUNT : 1000.00 ....."});
            QCOMPARE(amount->text(), QString(leave ? "1500.00" : "1500"));
            QVERIFY(amount->hasFocus());
            QCOMPARE(PtMoneyFixture::label(&w, "lbl_DocNO"), QString(" 0"));
            QCOMPARE(PtMoneyFixture::count(
                         "SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_CODE IN ('FRDB06', 'FRCR06')"),
                     0);
        }
        spy.clear();
        amount->setText("600");
        QCOMPARE(PtMoneyFixture::label(&w, "lbl_AmtInWords"), QString(" Rupees Six Hundred Only /-"));
        QTest::keyClick(&w, Qt::Key_F3);
        QCOMPARE(spy.records.size(), 2);
        QVERIFY(spy.records.at(0).text.contains(" AMOUNT INR / - : 600.00\r\n"));
        QVERIFY(spy.records.at(1).text.startsWith(
            "FUND RECEIVE DEBIT SUCCESSFULLY DONE .....\r\n DOCUMENT NO : 1"));
        QCOMPARE(PtMoneyFixture::label(&w, "lbl_DocNO"), QString(" 1"));
        QCOMPARE(PtMoneyFixture::label(&w, "lbl_BalanceAmt"), QString(" 400.00"));
        QVERIFY(!w.button(3)->isEnabled());
        QCOMPARE(receipts.size(), 1);
        QCOMPARE(PtMoneyFixture::count(
                     "SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_NO = 1 AND IN_DOCCODE = 'CBPT01' AND "
                     "IN_DOCNO = 12 AND TO_CUSTID = 801 AND DOC_STATUS = 'APPRV' AND BANK_ID = 0 AND "
                     "((DOC_CODE = 'FRCR06' AND CRDR = 'CR' AND CR_AMT = 600 AND DB_AMT = 0) OR "
                     "(DOC_CODE = 'FRDB06' AND CRDR = 'DB' AND DB_AMT = 600 AND CR_AMT = 0))"),
                 2);
        QCOMPARE(PtMoneyFixture::scalar("SELECT DOC_DESC FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'FRDB06'")
                     .toString(),
                 QString("RS 600.00 PAID VIA CASH, VIDE INSTR NO : , DT : /  / AGAINST PACKAGED TOUR "
                         "IN-DOCNO : 12, DT: 01/07/2026"));
        QCOMPARE(status(PtMoneyFixture::Munnar), QString("PTWA"));
        QCOMPARE(figures(PtMoneyFixture::Munnar), expected("600", "0", "0", "2400", "600"));

        QTest::keyClick(&w, Qt::Key_F2);
        QCOMPARE(PtMoneyFixture::label(&w, "lbl_DocNO"), QString(" 0"));
        amount->setText("400");
        QTest::keyClick(&w, Qt::Key_F3);
        QCOMPARE(PtMoneyFixture::label(&w, "lbl_DocNO"), QString(" 2"));
        QCOMPARE(PtMoneyFixture::label(&w, "lbl_BalanceAmt"), QString(" 0.00"));
        QCOMPARE(status(PtMoneyFixture::Munnar), QString("APPRV"));
        QCOMPARE(settled.size(), 1);
        QCOMPARE(receipts.size(), 2);

        // The voucher carries the booking, its tour and total; the list both receipts and their total.
        const QStringList texts = voucherTexts("REPT_FRDB06", PtMoney::ENV_FRDB06(), 2);
        for (const char *s : {"FUND RECEIVE DEBIT FROM PACKAGE TOUR CUSTOMER", "ASHA NAIR", "MUNNAR 3 NIGHTS",
                              "1000.00", "400.00", "Rupees Four Hundred Only /-", "12", "FOR"})
            QVERIFY2(texts.contains(QString::fromLatin1(s)),
                     qPrintable(QString(s) + " in " + texts.join('|')));
        // Paid in cash, with no instrument bank: the voucher names bank row 0, as the other vouchers do.
        const ReportData voucher = runReportCommand(PtMoney::ENV_FRDB06(), {{"Param1", 2}}, Db::main());
        QCOMPARE(voucher.rows.value(0).value("INSTR_BANK").toString().trimmed(), QString("."));
        frm_LstFRDB06 list;
        list.Cmd_Show->click();
        QCOMPARE(list.Grid1->dataRowCount(), 2);
        QCOMPARE(rowTexts(list.Grid1, 0).mid(2, 8),
                 QStringList({"10/07/2026", "2", "801", "ASHA NAIR", "400.00", "15/07/2026",
                              "MUNNAR 3 NIGHTS", "1000.00"}));
        QCOMPARE(list.Grid1->text(0, 17), QString("-"));
        QCOMPARE(rowTexts(list.Grid2, 0).mid(1), QStringList({"APPRV", "1000.00"}));
        QList<Reports::ReportDocument> printed;
        Reports::setPreviewHook([&printed](const Reports::ReportDocument &d) { printed << d; });
        emit list.Grid1->picked(1);
        QCOMPARE(printed.size(), 1);
        QCOMPARE(printed.at(0).name, QString("FRDB06-1"));
        // The booking window prints a receipt picked in its receipts grid, newest first; its empty payments
        // grid prints nothing.
        {
            frm_BookPackageTour booking;
            QCOMPARE(Picker::handBack("frm_SearchCBPT01", 1, "12"), Picker::Outcome::HandedBack);
            emit booking.findChild<GridView *>("Grid1")->picked(0);
            emit booking.findChild<GridView *>("Grid3")->picked(0);
            QCOMPARE(printed.size(), 2);
            QCOMPARE(printed.at(1).name, QString("FRDB06-2"));
        }
        // One customer asked for and no code typed: said, and nothing is read.
        list.findChild<QRadioButton *>("Option2")->setChecked(true);
        list.Cmd_Show->click();
        QCOMPARE(spy.last(), QString("PLEASE CUSTOMER CODE PROPERLY ....."));

        // Cancelled with a reason: both rows, and the booking, without a duty sheet, is booked again.
        spy.clear();
        frm_CNCL_FRDB06 c;
        cancelIn(c, 2, "PAID TWICE");
        QCOMPARE(spy.records.size(), 2);
        QVERIFY(spy.records.at(0).text.contains(
            " AMOUNT : 400.00 CANCELLATION IS IR-REVERSIBLE, STILL WANT TO PROCEED (Y/N) ?"));
        QCOMPARE(PtMoneyFixture::count(
                     "SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_NO = 2 AND DOC_CODE IN ('FRDB06', "
                     "'FRCR06') AND DOC_STATUS = 'CNCL' AND REASON_CNCL = 'PAID TWICE'"),
                 2);
        QCOMPARE(status(PtMoneyFixture::Munnar), QString("PTWA"));
        QCOMPARE(PtMoneyFixture::label(&c, "lbl_Status"), QString(" CNCL"));
        QVERIFY(!c.findChild<QPushButton *>("Cmd_CNCL")->isEnabled());
        QCOMPARE(figures(PtMoneyFixture::Munnar), expected("600", "0", "0", "2400", "600"));
        QTest::keyClick(&w, Qt::Key_F2);
        QCOMPARE(PtMoneyFixture::label(&w, "lbl_BalanceAmt"), QString(" 400.00"));
        QCOMPARE(voucherTexts("REPT_FRDB06", PtMoney::ENV_FRDB06(), 2).count("CANCELLED VOUCHER"), 1);
    }

    // A settled booking reopened by a cancelled receipt is "PTWC" only with a duty sheet; one still paid in
    // full by its other receipts stays settled.
    void cancellationReopensAsTheDutySheetSays_data()
    {
        QTest::addColumn<qint64>("sheet");
        QTest::addColumn<QString>("lowerTotalTo");
        QTest::addColumn<QString>("after");
        QTest::newRow("no duty sheet") << qint64(0) << QString() << "PTWA";
        QTest::newRow("duty sheet attached") << qint64(55) << QString() << "PTWC";
        QTest::newRow("still paid in full") << qint64(55) << "600.00"
                                            << "APPRV";
    }
    void cancellationReopensAsTheDutySheetSays()
    {
        QFETCH(qint64, sheet);
        QFETCH(QString, lowerTotalTo);
        QFETCH(QString, after);
        TestDb t;
        REQUIRE_DB(t);
        PtMoneyFixture::seed(t.db());
        Db::exec(t.db(), "UPDATE M_TBL_PACKAGE_BOOKINGS SET DS_NO = ? WHERE DOC_NO = 12", {sheet});
        PtMoney::postReceipt(t.db(), receipt(PtMoneyFixture::Munnar, "600"), "CLERK", PtMoneyFixture::Today);
        QVERIFY(PtMoney::postReceipt(t.db(), receipt(PtMoneyFixture::Munnar, "400"), "CLERK",
                                     PtMoneyFixture::Today)
                    .settled);
        if (!lowerTotalTo.isEmpty())
            Db::exec(t.db(),
                     "UPDATE M_TBL_TRANSACTION SET GRAND_TOTAL = ?, DB_AMT = ? WHERE DOC_CODE = 'CBPT01' "
                     "AND DOC_NO = 12",
                     {lowerTotalTo, lowerTotalTo});
        PtMoney::cancelReceipt(t.db(), 2, "CLERK", "WRONG BOOKING");
        QCOMPARE(status(PtMoneyFixture::Munnar), after);
        // A second cancellation is refused and changes nothing.
        QVERIFY_THROWS_EXCEPTION(Refusal, PtMoney::cancelReceipt(t.db(), 2, "CLERK", "AGAIN"));
        QCOMPARE(status(PtMoneyFixture::Munnar), after);
    }

    // Two workstations each see 1000.00 owed and take 600.00: the second is refused inside its transaction,
    // writes nothing and uses no number.
    void twoReceiptsOnTwoConnectionsCannotOverpay()
    {
        TestDb t;
        REQUIRE_DB(t);
        PtMoneyFixture::seed(t.db());
        BookingLink link;
        link.booking = PtMoneyFixture::booking(PtMoneyFixture::Munnar);
        MessageSpy spy;
        frm_FRDB06 w(&link);
        QVERIFY(PtMoneyFixture::showActive(&w));
        QCOMPARE(PtMoneyFixture::label(&w, "lbl_BalanceAmt"), QString(" 1000.00"));
        PtMoneyFixture::box(&w, "txt_Amount")->setText("600");

        const QSqlDatabase other = t.second();
        QCOMPARE(PtMoney::postReceipt(other, receipt(PtMoneyFixture::Munnar, "600"), "OTHER DESK",
                                      PtMoneyFixture::Today)
                     .docNo,
                 qint64(1));

        QTest::keyClick(&w, Qt::Key_F3);
        QCOMPARE(spy.last(), QString("AMOUNT CANNOT EXCEED THE BALANCE AMOUNT : 400.00 ....."));
        QCOMPARE(PtMoneyFixture::label(&w, "lbl_DocNO"), QString(" 0"));
        QVERIFY(w.button(3)->isEnabled());
        QCOMPARE(PtMoneyFixture::count(
                     "SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_CODE IN ('FRDB06', 'FRCR06')"),
                 2);
        QCOMPARE(figures(PtMoneyFixture::Munnar).received, Money::fromText("600"));
        QVERIFY_THROWS_EXCEPTION(Refusal, PtMoney::postReceipt(other, receipt(PtMoneyFixture::Munnar, "600"),
                                                               "OTHER", PtMoneyFixture::Today));
        QCOMPARE(PtMoney::postReceipt(t.db(), receipt(PtMoneyFixture::Munnar, "400"), "CLERK",
                                      PtMoneyFixture::Today)
                     .docNo,
                 qint64(2));
        QCOMPARE(status(PtMoneyFixture::Munnar), QString("APPRV"));
    }

    // What a receipt, a payment or a charge refuses before anything is drawn or written.
    void refusals_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("receipt of nothing") << "receipt"
                                            << "amount 0" << PtMoney::AmountZero;
        QTest::newRow("receipt into no bank") << "receipt"
                                              << "bank 0" << PtMoney::NoBank;
        QTest::newRow("receipt by no mode") << "receipt"
                                            << "mode 0" << PtMoney::NoPayMode;
        QTest::newRow("payment without customer") << "payment"
                                                  << "name" << PtMoney::PaymentNoCustomer;
        QTest::newRow("payment of 0.50 is nothing") << "payment"
                                                    << "amount 0.50" << PtMoney::PaymentAmountZero;
        QTest::newRow("payment without remarks") << "payment"
                                                 << "remarks" << PtMoney::PaymentNoRemarks;
        QTest::newRow("payment under an unknown head") << "payment"
                                                       << "head BOAT" << PtMoney::NoAccount;
        QTest::newRow("charge of customer 0") << "charge"
                                              << "customer 0" << PtMoney::ChargeNoCustomer;
        QTest::newRow("charge of 0.40 is nothing") << "charge"
                                                   << "amount 0.40" << PtMoney::ChargeAmountZero;
        QTest::newRow("charge without a head") << "charge"
                                               << "head " << PtMoney::NoAccount;
        QTest::newRow("charge under an unknown head") << "charge"
                                                      << "head BOAT" << PtMoney::NoAccount;
    }
    void refusals()
    {
        QFETCH(QString, kind);
        QFETCH(QString, change);
        QFETCH(QString, refusal);
        TestDb t;
        REQUIRE_DB(t);
        PtMoneyFixture::seed(t.db());
        const QString value = change.section(' ', 1);
        QString refused;
        try {
            if (kind == "receipt") {
                PtMoney::ReceiptInput in =
                    receipt(PtMoneyFixture::Munnar, change == "amount 0" ? "0" : "100");
                if (change == "bank 0")
                    in.bankId = 0;
                if (change == "mode 0")
                    in.modeId = 0;
                PtMoney::postReceipt(t.db(), in, "CLERK", PtMoneyFixture::Today);
            } else if (kind == "payment") {
                PtMoney::PaymentInput in;
                in.docDate = PtMoneyFixture::Today;
                in.custId = PtMoneyFixture::Customer;
                in.custName = change == "name" ? "" : "ASHA NAIR";
                in.accCode = change.startsWith("head") ? value : "HOTEL";
                in.bankId = 1;
                in.modeId = 1;
                in.amount = Money::fromText(change.startsWith("amount") ? value : "100");
                in.remarks = change == "remarks" ? " " : "ADVANCE";
                PtMoney::postPayment(t.db(), in, "CLERK", PtMoneyFixture::Today);
            } else {
                PtMoney::ChargeInput in;
                in.tourDate = PtMoneyFixture::Today;
                in.custId = change == "customer 0" ? 0 : PtMoneyFixture::Customer;
                in.bookingNo = PtMoneyFixture::Munnar;
                in.accCode = change.startsWith("head") ? value : "HOTEL";
                in.amount = Money::fromText(change.startsWith("amount") ? value : "100");
                PtMoney::saveCharge(t.db(), in, "CLERK", PtMoneyFixture::Today);
            }
        } catch (const Refusal &r) {
            refused = r.text();
        }
        QCOMPARE(refused, refusal);
        QCOMPARE(PtMoneyFixture::count("SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_CODE <> 'CBPT01'"),
                 0);
        QCOMPARE(PtMoneyFixture::count(
                     "SELECT COUNT(*) FROM MST_COUNTER WHERE CODE IN ('FRDB06', 'PAPT01', 'CFPT01') AND "
                     "COUNTER > 0"),
                 0);
    }

    // A payment and a charge posted, listed, printed and cancelled, with the booking's figures after each:
    // the payment takes money out of the bank, the charge moves none, and neither touches what the customer
    // owes.
    void paymentAndChargeThroughTheirLifecycle()
    {
        TestDb t;
        REQUIRE_DB(t);
        PtMoneyFixture::seed(t.db());
        PtMoneyFixture::writeLetterhead(t);
        PtMoney::postReceipt(t.db(), receipt(PtMoneyFixture::Munnar, "500"), "CLERK", PtMoneyFixture::Today);
        const Figures start = expected("500", "0", "0", "2500", "500");
        QCOMPARE(figures(PtMoneyFixture::Munnar), start);

        BookingLink link;
        link.booking = PtMoneyFixture::booking(PtMoneyFixture::Munnar);
        QSignalSpy payments(&link, &BookingLink::paymentsChanged);
        QSignalSpy charges(&link, &BookingLink::chargesChanged);
        MessageSpy spy;

        // The payment: "." is an instrument's bank, never the paying one; a new payment starts with CASH.
        frm_PAPT01 p(&link);
        QVERIFY(PtMoneyFixture::showActive(&p));
        auto *depBank = p.findChild<QComboBox *>("Cmb_DepBank");
        auto *instrBank = p.findChild<QComboBox *>("Cmb_Bank");
        QCOMPARE(depBank->count(), 2);
        QCOMPARE(instrBank->itemText(0), QString("."));
        QCOMPARE(p.findChild<QComboBox *>("Cmb_PayMode")->currentText(), QString("CASH"));
        QCOMPARE(PtMoneyFixture::label(&p, "lbl_AccDesc"), QString(" GUIDE FEES"));
        PtMoneyFixture::box(&p, "txt_Amount")->setText("250");
        QCOMPARE(PtMoneyFixture::label(&p, "lbl_AmtInWords"),
                 QString(" Two Hundred and Fifty Rupees Only /-"));
        QLineEdit *remarks = PtMoneyFixture::box(&p, "txt_Remarks");
        remarks->setFocus();
        QTest::keyClicks(remarks, "guide advance");
        QCOMPARE(remarks->text(), QString("GUIDE ADVANCE"));
        QTest::keyClick(&p, Qt::Key_F3);
        QCOMPARE(spy.records.size(), 2);
        QVERIFY(spy.records.at(0).text.startsWith(
            " YOU ARE ABOUT TO MAKE PAYMENTS FOR CBPT CUSTOMER ... DOCUMNT DATE : 10/07/2026\r\n"));
        QVERIFY(spy.records.at(0).text.endsWith(" ARE YOU SURE WANT TO PROCEED (Y/N) ?"));
        QCOMPARE(PtMoneyFixture::label(&p, "lbl_DocNO"), QString(" 1"));
        QCOMPARE(PtMoneyFixture::label(&p, "lbl_DocStatus"), QString(" APPRV"));
        QCOMPARE(PtMoneyFixture::label(&p, "lbl_CreatedBY"), QString(" ADMINISTRATOR ON 10/07/2026"));
        QVERIFY(!p.button(3)->isEnabled());
        QVERIFY(!depBank->isEnabled());
        QCOMPARE(payments.size(), 1);
        QCOMPARE(PtMoneyFixture::scalar("SELECT DOC_DESC FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'PAPT01'")
                     .toString(),
                 QString("PAPT01 - RS 250.00 PAID FOR GUIDE ADVANCE VIDE CASH, INSTR NO : , INSTR DT : /  /, "
                         "BANK : . FOR A/C CODE : GUIDE"));
        QCOMPARE(
            PtMoneyFixture::count(
                "SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'PAPT01' AND TO_CUSTID = 801 AND "
                "CR_AMT = 250 AND CRDR = 'CR' AND TO_BANKID = 1 AND IN_DOCNO IS NULL"),
            1);
        Figures now = expected("500", "0", "250", "2500", "250");
        QCOMPARE(figures(PtMoneyFixture::Munnar), now);

        // The charge: listed in its own grid; corrected from another booking's window it keeps its booking.
        spy.clear();
        {
            frm_CFPT01 c(&link);
            QVERIFY(PtMoneyFixture::showActive(&c));
            QCOMPARE(PtMoneyFixture::label(&c, "lbl_MobNO"), QString(" 9847000001"));
            QCOMPARE(c.Grid1->dataRowCount(), 0);
            auto *head = c.findChild<QComboBox *>("Cmb_AccCode");
            head->setCurrentIndex(head->findText("HOTEL"));
            QCOMPARE(PtMoneyFixture::label(&c, "lbl_AccDesc"), QString(" HOTEL STAY"));
            PtMoneyFixture::box(&c, "txt_Amount")->setText("300");
            QTest::keyClick(&c, Qt::Key_F3);
            QCOMPARE(spy.last(), QString("UPDATION OF CHARGES FOR PACKAGE TOUR SUCCESSFULLY DONE ...."));
            QCOMPARE(PtMoneyFixture::label(&c, "lbl_DocNO"), QString(" 0"));
            QVERIFY(c.button(3)->isEnabled());
            QCOMPARE(rowTexts(c.Grid1, 0).mid(1, 7),
                     QStringList({"1", "10/07/2026", "1", "HOTEL STAY", "", "", "300.00"}));
            QCOMPARE(charges.size(), 1);
        }
        now.charged = Money::fromText("300");
        QCOMPARE(figures(PtMoneyFixture::Munnar), now);
        BookingLink other;
        other.booking = PtMoneyFixture::booking(PtMoneyFixture::Thekkady);
        {
            frm_CFPT01 c(&other);
            QVERIFY(PtMoneyFixture::showActive(&c));
            QCOMPARE(c.Grid1->dataRowCount(), 1); // every charge of the customer
            emit c.Grid1->picked(0);
            QCOMPARE(PtMoneyFixture::label(&c, "lbl_DocNO"), QString(" 1"));
            QCOMPARE(PtMoneyFixture::box(&c, "txt_Amount")->text().trimmed(), QString("300.00"));
            PtMoneyFixture::box(&c, "txt_Amount")->setText("350");
            QTest::keyClick(&c, Qt::Key_F3);
        }
        QCOMPARE(PtMoneyFixture::count(
                     "SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'CFPT01' AND DOC_NO = 1 AND "
                     "IN_DOCNO = 12 AND GRAND_TOTAL = 350"),
                 1);
        now.charged = Money::fromText("350");
        QCOMPARE(figures(PtMoneyFixture::Munnar), now);
        QCOMPARE(figures(PtMoneyFixture::Thekkady).charged, Money());

        // Listed with their totals, the payment printed from its list.
        frm_LstPAPT01 pl;
        pl.Cmd_Show->click();
        QCOMPARE(
            rowTexts(pl.Grid1, 0).mid(2, 7),
            QStringList({"10/07/2026", "1", "GUIDE FEES", "GUIDE ADVANCE", "250.00", "801", "ASHA NAIR"}));
        QCOMPARE(rowTexts(pl.findChild<GridView *>("Grid2"), 0).mid(1),
                 QStringList({"APPRV", "GUIDE FEES", "250.00"}));
        QCOMPARE(rowTexts(pl.findChild<GridView *>("Grid3"), 0).mid(1),
                 QStringList({"APPRV", "801", "ASHA NAIR", "250.00"}));
        QCOMPARE(rowTexts(pl.findChild<GridView *>("Grid4"), 0).mid(1), QStringList({"APPRV", "250.00"}));
        // The booking picker hands back the booking's customer; that customer's payments are listed.
        QCOMPARE(Picker::handBack("frm_SearchCBPT01", frm_LstPAPT01::PickerCode, "801"),
                 Picker::Outcome::HandedBack);
        QCOMPARE(PtMoneyFixture::label(&pl, "lbl_CustName"), QString(" ASHA NAIR"));
        pl.findChild<QRadioButton *>("Option2")->setChecked(true);
        pl.Cmd_Show->click();
        QCOMPARE(pl.Grid1->dataRowCount(), 1);
        QList<Reports::ReportDocument> printed;
        Reports::setPreviewHook([&printed](const Reports::ReportDocument &d) { printed << d; });
        emit pl.Grid1->picked(0);
        QCOMPARE(printed.size(), 1);
        QCOMPARE(printed.at(0).name, QString("PAPT01-1"));
        QStringList texts = voucherTexts("REPT_PAPT01", PtMoney::ENV_PAPT01(), 1);
        for (const char *s : {"PAYMENT AGAINST PACKAGE TOUR", "GUIDE FEES", "ASHA NAIR", "GUIDE ADVANCE",
                              "250.00", "APPRV", "Two Hundred and Fifty Rupees Only /-", "RECEIVED BY"})
            QVERIFY2(texts.contains(QString::fromLatin1(s)),
                     qPrintable(QString(s) + " in " + texts.join('|')));
        QVERIFY(!texts.contains("CANCELLED VOUCHER"));
        frm_LstCFPT01 cl;
        cl.Cmd_Show->click();
        QCOMPARE(rowTexts(cl.Grid1, 0).mid(2, 10),
                 QStringList({"10/07/2026", "1", "HOTEL STAY", "", "", "350.00", "ASHA NAIR", "9847000001",
                              "MUNNAR 3 NIGHTS", "MAP"}));
        QCOMPARE(rowTexts(cl.findChild<GridView *>("Grid2"), 0).mid(1),
                 QStringList({"1", "APPRV", "HOTEL STAY", "350.00"}));

        // A charge loaded in the window and cancelled meanwhile stays cancelled when the window saves.
        frm_CFPT01 stale(&link);
        QVERIFY(PtMoneyFixture::showActive(&stale));
        emit stale.Grid1->picked(0);

        // Cancelled, each with its reason: the payment gives the bank its money back; the booking stays as it
        // is.
        spy.clear();
        frm_CNCL_PAPT01 cp;
        PtMoneyFixture::box(&cp, "txt_DocNO")->setText("1");
        cp.findChild<QPushButton *>("Cmd_CNCL")->click();
        QCOMPARE(spy.last(), QString("PLEASE ENTER REASON FOR CANCELLATION ...."));
        cancelIn(cp, 1, "NOT NEEDED");
        QCOMPARE(spy.last(), QString("CANCELLATION SUCCESSFULLY DONE ...."));
        QCOMPARE(PtMoneyFixture::label(&cp, "lbl_Status"), QString(" CNCL"));
        now.paidOut = Money();
        now.bank = Money::fromText("500");
        QCOMPARE(figures(PtMoneyFixture::Munnar), now);
        QVERIFY(voucherTexts("REPT_PAPT01", PtMoney::ENV_PAPT01(), 1).contains("CANCELLED VOUCHER"));

        frm_CNCL_CFPT01 cc;
        cancelIn(cc, 1, "DUPLICATE");
        QVERIFY(spy.last().startsWith("CANCELLATION OFCFPT01 SUCCESSFULLY DONE ....\r\n DOCUMNT NO : 1\r\n"));
        QVERIFY(spy.last().endsWith(" AMOUNT INR/- :350.00"));
        now.charged = Money();
        QCOMPARE(figures(PtMoneyFixture::Munnar), now);
        QCOMPARE(status(PtMoneyFixture::Munnar), QString("PTWA"));

        PtMoneyFixture::box(&stale, "txt_Amount")->setText("400");
        QTest::keyClick(&stale, Qt::Key_F3);
        QCOMPARE(spy.last(), QString("CHARGE NO : 1 IS CANCELLED, IT CANNOT BE CHANGED ....."));
        QCOMPARE(PtMoneyFixture::scalar("SELECT DOC_STATUS FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'CFPT01'")
                     .toString()
                     .trimmed(),
                 QString("CNCL"));
        QCOMPARE(figures(PtMoneyFixture::Munnar), now);
    }
};

VORANTIK_TEST(TestPtMoney)
#include "tst_ptmoney.moc"
