#include "../shell/shell_fixture.h"
#include "common/gridtexts.h"
#include "common/layoutcheck.h"
#include "common/messagespy.h"
#include "common/testdb.h"
#include "common/testmain.h"
#include "core/clock.h"
#include "core/journal.h"
#include "funds/frm_CNCL_FTCR04.h"
#include "funds/frm_FTCR04.h"
#include "funds/frm_LstFTCR04.h"
#include "funds/ownerpayment_data.h"
#include "fundsfixture.h"
#include "reports/printreport.h"
#include "reports/report_data.h"
#include "reports/reportrender.h"
#include "shell/MDI_VORANTIK.h"
#include "shell/gridview.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

using FundsFixture::column;
using FundsFixture::count;
using FundsFixture::Owner;
using FundsFixture::scalar;
using FundsFixture::seedOwners;
constexpr qint64 OwnerNamesake = 602;

OwnerPayment::PaymentInput payment(const QString &gross, const QString &percent, qint64 voId = Owner)
{
    OwnerPayment::PaymentInput in;
    in.docDate = FundsFixture::Today;
    in.voId = voId;
    in.voName = QStringLiteral("RAJU TRAVELS");
    in.modeId = 2;
    in.modeName = QStringLiteral("CHEQUE");
    in.bankId = 1;
    in.bankName = QStringLiteral("STATE BANK");
    in.instrBankId = 2;
    in.instrBankName = QStringLiteral("CANARA BANK");
    in.instrNo = QStringLiteral("778812");
    in.instrDate = QDate(2026, 7, 8);
    in.gross = Money::fromText(gross);
    in.tdsPercent = OwnerPayment::tdsPercentOf(percent);
    in.collBy = QStringLiteral("RAVI");
    in.remarks = QStringLiteral("JULY TRIPS");
    return in;
}

Money amountColumn(const QSqlDatabase &db, const QString &code, qint64 no, const QString &col)
{
    return Money::fromVariant(scalar(
        db, QStringLiteral("SELECT %1 FROM M_TBL_TRANSACTION WHERE DOC_CODE = ? AND DOC_NO = ?").arg(col),
        {code, no}));
}

/// Every text the payment voucher draws, with the layout's faults.
QStringList paymentVoucherTexts(qint64 no, QStringList &faults)
{
    QString error;
    Reports::ReportOptions o;
    Letterhead l;
    l.firmName = "DELVOR ORBILEX TRAVELS";
    o.letterhead = l;
    const auto doc =
        Reports::buildReport("REPT_FTCR04", OwnerPayment::ENV_FTCR04(), {{"Param1", no}}, &error, o);
    if (!doc)
        return {"<no voucher: " + error + ">"};
    faults = LayoutCheck::faults(*doc);
    Reports::RecordingDevice dev(doc->paperTwips);
    Reports::renderRecording(*doc, dev);
    return dev.texts();
}

} // namespace

class TestOwnerPayment : public QObject
{
    Q_OBJECT

private slots:
    void init() { Clock::setFixed(QDateTime(FundsFixture::Today, QTime(11, 0))); }
    void cleanup() { Clock::setFixed({}); }

    // TDS to the paisa with a half paisa up, the payable amount to the rupee with a half rupee to the even
    // rupee; worked by hand.
    void tdsWorkedByHand_data()
    {
        QTest::addColumn<QString>("gross");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<QString>("tds");
        QTest::addColumn<QString>("payable");
        QTest::newRow("500 at 10") << "500.00"
                                   << "10"
                                   << "50.00"
                                   << "450.00";
        QTest::newRow("604.66 up to 605") << "617.00"
                                          << "2"
                                          << "12.34"
                                          << "605.00";
        QTest::newRow("122.50 down to even 122") << "125.00"
                                                 << "2"
                                                 << "2.50"
                                                 << "122.00";
        QTest::newRow("171.50 up to even 172") << "175.00"
                                               << "2.00"
                                               << "3.50"
                                               << "172.00";
        QTest::newRow("no TDS, 100.50 paid as typed") << "100.50"
                                                      << "0"
                                                      << "0.00"
                                                      << "100.50";
        QTest::newRow("half paisa up") << "1.00"
                                       << "0.5"
                                       << "0.01"
                                       << "1.00";
        QTest::newRow("4.99995 up to 5.00") << "333.33"
                                            << "1.50"
                                            << "5.00"
                                            << "328.00";
        QTest::newRow("all of it") << "250.00"
                                   << "100"
                                   << "250.00"
                                   << "0.00";
    }
    void tdsWorkedByHand()
    {
        QFETCH(QString, gross);
        QFETCH(QString, percent);
        QFETCH(QString, tds);
        QFETCH(QString, payable);
        const OwnerPayment::Amounts a =
            OwnerPayment::amountsOf(Money::fromText(gross), OwnerPayment::tdsPercentOf(percent));
        QCOMPARE(a.tds, Money::fromText(tds));
        QCOMPARE(a.payable, Money::fromText(payable));
    }

    void tdsPercentTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint64>("hundredths"); // -1: refused
        QTest::newRow("blank") << "  " << qint64(0);
        QTest::newRow("whole") << "10" << qint64(1000);
        QTest::newRow("one decimal") << "2.5" << qint64(250);
        QTest::newRow("point alone") << "7." << qint64(700);
        QTest::newRow("hundred") << "100.00" << qint64(10000);
        QTest::newRow("over hundred") << "100.01" << qint64(-1);
        QTest::newRow("letters") << "1O" << qint64(-1);
        QTest::newRow("three decimals") << "1.234" << qint64(-1);
        QTest::newRow("negative") << "-5" << qint64(-1);
        QTest::newRow("two points") << "1.2.3" << qint64(-1);
    }
    void tdsPercentTyped()
    {
        QFETCH(QString, typed);
        QFETCH(qint64, hundredths);
        try {
            QCOMPARE(OwnerPayment::tdsPercentOf(typed), hundredths);
        } catch (const Refusal &e) {
            QCOMPARE(hundredths, qint64(-1));
            QCOMPARE(e.text(), OwnerPayment::TdsNotPercent);
            QCOMPARE(e.focus(), QString("txt_TDSPer"));
        }
    }

    // What cannot be paid is refused before anything is written.
    void refusedPayments_data()
    {
        QTest::addColumn<QString>("gross");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<qint64>("voId");
        QTest::addColumn<QString>("text");
        QTest::newRow("no owner") << "500.00"
                                  << "10" << qint64(0) << OwnerPayment::NoOwner;
        QTest::newRow("zero") << "0.00"
                              << "10" << Owner << CustFunds::AmountZero;
        QTest::newRow("all TDS") << "500.00"
                                 << "100" << Owner << OwnerPayment::PayableZero;
        QTest::newRow("net rounds to nothing") << "0.50"
                                               << "10" << Owner << OwnerPayment::PayableZero;
        QTest::newRow("past what a row stores") << "10000000000.00"
                                                << "0" << Owner << CustFunds::AmountTooLarge;
    }
    void refusedPayments()
    {
        QFETCH(QString, gross);
        QFETCH(QString, percent);
        QFETCH(qint64, voId);
        QFETCH(QString, text);
        TestDb t;
        REQUIRE_DB(t);
        seedOwners(t.db());
        try {
            OwnerPayment::postPayment(t.db(), payment(gross, percent, voId), 1, "CLERK", FundsFixture::Today);
            QFAIL("posted");
        } catch (const Refusal &e) {
            QCOMPARE(e.text(), text);
        }
        QCOMPARE(
            count(t.db(), "SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_CODE IN ('FTCR04', 'FTDB04')"),
            0);
    }

    // Posted, printed, listed and cancelled: the owner is debited the gross, the bank credited the payable
    // amount; a cash payment (no instrument bank) prints, lists and cancels like any other; a second posting
    // under a number is refused without a second owner row.
    void paymentPostedPrintedListedCancelled()
    {
        TestDb t;
        REQUIRE_DB(t);
        seedOwners(t.db());
        const QSqlDatabase db = t.db();
        QCOMPARE(VO_Balance(Owner, db), Money::fromText("-10000.00"));

        OwnerPayment::postPayment(db, payment("617.00", "2"), 1, "CLERK", FundsFixture::Today);
        QCOMPARE(VO_Balance(Owner, db), Money::fromText("-9383.00"));
        QCOMPARE(amountColumn(db, "FTCR04", 1, "CR_AMT"), Money::fromText("605.00"));
        QCOMPARE(amountColumn(db, "FTCR04", 1, "DB_AMT"), Money());
        QCOMPARE(amountColumn(db, "FTCR04", 1, "TOTAL_AMOUNT"), Money::fromText("617.00"));
        QCOMPARE(amountColumn(db, "FTDB04", 1, "DB_AMT"), Money::fromText("617.00"));
        QCOMPARE(amountColumn(db, "FTDB04", 1, "CR_AMT"), Money());
        QVERIFY(scalar(db, "SELECT TOTAL_AMOUNT FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'FTDB04'").isNull());
        for (const QString code : {"FTCR04", "FTDB04"}) {
            QCOMPARE(amountColumn(db, code, 1, "GRAND_TOTAL"), Money::fromText("605.00"));
            QCOMPARE(amountColumn(db, code, 1, "TDS_AMOUNT"), Money::fromText("12.34"));
            QCOMPARE(amountColumn(db, code, 1, "TDS_ONAMOUNT"), Money::fromText("617.00"));
            QCOMPARE(column(db, code, 1, "TDS_DESC"), QString("2.00 % TDS ON RS 617.00 / -"));
            QCOMPARE(column(db, code, 1, "AMT_INWORDS"), QString("Rupees Six Hundred and Five Only /-"));
            QCOMPARE(column(db, code, 1, "DOC_STATUS"), QString("APPRV"));
        }
        QCOMPARE(column(db, "FTCR04", 1, "DOC_DESC"),
                 QString("RS 605.00 PAID VIA CHEQUE, VIDE INSTR NO : 778812, DT : 08/07/2026, COLL BY : "
                         "RAVI\r\nJULY TRIPS"));
        QCOMPARE(column(db, "FTDB04", 1, "DOC_DESC"),
                 QString("RS 605.00 PAID VIA CHEQUE, VIDE INSTR NO : 778812, DT : 08/07/2026+ Rs 12.34 "
                         "Deducted as 2.00% TDS , COLL BY : RAVI\r\nJULY TRIPS"));
        QCOMPARE(Bank_Balance(1, db), Money::fromText("-605.00"));

        // A cash payment: no instrument bank, no instrument date.
        OwnerPayment::PaymentInput cash = payment("500.00", "10");
        cash.modeId = 1;
        cash.modeName = "CASH";
        cash.instrBankId = 0;
        cash.instrNo.clear();
        cash.instrDate.reset();
        OwnerPayment::postPayment(db, cash, 2, "CLERK", FundsFixture::Today);
        QCOMPARE(VO_Balance(Owner, db), Money::fromText("-8883.00"));
        QVERIFY(
            scalar(db, "SELECT INSTR_DATE FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'FTDB04' AND DOC_NO = 2")
                .isNull());
        QVERIFY(column(db, "FTDB04", 2, "DOC_DESC").contains(", DT : /  /+ Rs 50.00 Deducted as 10.00% TDS"));
        OwnerPayment::postPayment(db, payment("1000.00", "1", OwnerNamesake), 3, "CLERK",
                                  FundsFixture::Today);

        // A retry under a number already posted writes nothing.
        try {
            OwnerPayment::postPayment(db, payment("617.00", "2"), 1, "CLERK", FundsFixture::Today);
            QFAIL("posted twice");
        } catch (const Journal::NumberTaken &e) {
            QCOMPARE(e.text(), Journal::numberTakenText("FTCR04", 1));
        }
        QCOMPARE(count(db, "SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'FTDB04' AND DOC_NO = 1"),
                 1);
        QCOMPARE(VO_Balance(Owner, db), Money::fromText("-8883.00"));

        // The voucher's data of the cash payment.
        const ReportData v = runReportCommand(OwnerPayment::ENV_FTCR04(), {{"Param1", 2}}, db);
        QCOMPARE(v.rows.size(), 1);
        QCOMPARE(v.rows[0].value("PAY_MODE").toString().trimmed(), QString("CASH"));
        // No instrument bank: the bank register's row 0 names it (".", as the schema writes it), on the
        // voucher, the list and the cancellation alike.
        QCOMPARE(v.rows[0].value("BANK_NAME").toString().trimmed(), QString("."));
        QCOMPARE(OwnerPayment::findPayment(db, 2)->instrBank, QString("."));
        Db::exec(db, "UPDATE MST_BANK SET BANK_NAME = 'NO BANK' WHERE BANK_ID = 0");
        {
            const OwnerPayment::PaymentFilter f{
                {FundsFixture::Today, FundsFixture::Today, std::nullopt, std::nullopt}, {}, {}};
            const SqlStatement s = OwnerPayment::paymentList(f);
            QSqlQuery q = Db::exec(db, s.sql, s.values);
            QStringList banks;
            while (q.next())
                banks << q.value("INSTR_BANK").toString().trimmed();
            QCOMPARE(banks, QStringList({"CANARA BANK", "NO BANK", "CANARA BANK"}));
        }
        Db::exec(db, "UPDATE MST_BANK SET BANK_NAME = '.' WHERE BANK_ID = 0");
        QCOMPARE(v.rows[0].value("DB_TO_BANK").toString().trimmed(), QString("STATE BANK"));
        QCOMPARE(Money::fromVariant(v.rows[0].value("GRAND_TOTAL")), Money::fromText("450.00"));

        // The voucher of the first payment: gross, TDS and paid; the cash one names no instrument bank.
        QStringList faults;
        QStringList texts = paymentVoucherTexts(1, faults);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        for (const char *t :
             {"DELVOR ORBILEX TRAVELS", "PAYMENT VOUCHER", "RAJU TRAVELS", "CHEQUE", "CANARA BANK", "617.00",
              "12.34", "605.00", "Rupees Six Hundred and Five Only /-", "RAVI"})
            QVERIFY2(texts.contains(QString::fromLatin1(t)), t);
        QVERIFY(!texts.contains("CANCELLED VOUCHER"));
        texts = paymentVoucherTexts(2, faults);
        QVERIFY(texts.contains("CASH"));
        QVERIFY(texts.contains("450.00"));

        // The list: every payment, and one total per owner though the two share a name.
        const OwnerPayment::PaymentFilter all{
            {QDate(2026, 7, 1), QDate(2026, 7, 31), std::nullopt, std::nullopt}, {}, {}};
        const SqlStatement list = OwnerPayment::paymentList(all);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM (" + list.sql + ") x", list.values), 3);
        const SqlStatement perOwner = OwnerPayment::paymentTotalsByOwner(all);
        QSqlQuery q = Db::exec(db, perOwner.sql, perOwner.values);
        QList<QPair<qint64, qint64>> totals;
        while (q.next())
            totals << qMakePair(q.value("TO_CUSTID").toLongLong(), q.value("GRAND_TOTAL").toLongLong());
        QCOMPARE(totals, (QList<QPair<qint64, qint64>>{{Owner, 105500}, {OwnerNamesake, 99000}}));

        // Cancelled: both rows; the owner's balance loses the gross, and a second cancellation is refused.
        const auto shown = OwnerPayment::findPayment(db, 2);
        QVERIFY(shown);
        QCOMPARE(shown->ownerName, QString("RAJU TRAVELS"));
        QCOMPARE(shown->payMode, QString("CASH"));
        QCOMPARE(shown->amount, std::optional<Money>(Money::fromText("450.00")));
        OwnerPayment::cancelPayment(db, 1, "ADMINISTRATOR", "WRONG OWNER");
        QCOMPARE(VO_Balance(Owner, db), Money::fromText("-9500.00"));
        QCOMPARE(Bank_Balance(1, db), Money::fromText("-1440.00"));
        QCOMPARE(count(db, "SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_NO = 1 AND DOC_STATUS = 'CNCL' "
                           "AND REASON_CNCL = 'WRONG OWNER' AND DOC_CODE IN ('FTCR04', 'FTDB04')"),
                 2);
        try {
            OwnerPayment::cancelPayment(db, 1, "CLERK", "AGAIN");
            QFAIL("cancelled twice");
        } catch (const Refusal &e) {
            QCOMPARE(e.text(), Journal::alreadyCancelledText("FTCR04", 1));
        }
        QVERIFY(paymentVoucherTexts(1, faults).contains("CANCELLED VOUCHER"));
        OwnerPayment::cancelPayment(db, 2, "ADMINISTRATOR", "CASH RETURNED");
        QCOMPARE(VO_Balance(Owner, db), Money::fromText("-10000.00"));
        QCOMPARE(OwnerPayment::findPayment(db, 2)->status, QString("CNCL"));
    }

    // The entry window: figures follow the boxes; a bad percent is refused with nothing saved; a save posts
    // both rows, shows the owner's balance with the payment and locks.
    // The payment list under each of its options: the detail rows, the totals per status (count, paid, TDS)
    // and per owner agree; a payment made from a duty sheet shows the sheet and its MDS number; a
    // double-click reprints.
    void paymentListWindow_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QStringList>("docNos");
        QTest::addColumn<QStringList>("totals");
        QTest::addColumn<QStringList>("perOwner");
        QTest::newRow("every owner") << "Option1"
                                     << ""
                                     << "APPRV" << QStringList{"4", "3", "1"}
                                     << QStringList{"APPRV", "3", "2605.00", "22.44"}
                                     << QStringList{"601:1605.00", "602:1000.00"};
        QTest::newRow("one owner") << "Option2"
                                   << "602"
                                   << "APPRV" << QStringList{"3"}
                                   << QStringList{"APPRV", "1", "1000.00", "10.10"}
                                   << QStringList{"602:1000.00"};
        QTest::newRow("owner of nobody") << "Option2"
                                         << "999"
                                         << "APPRV" << QStringList{} << QStringList{} << QStringList{};
        QTest::newRow("paying bank") << "Option3"
                                     << "CANARA BANK"
                                     << "APPRV" << QStringList{"3"}
                                     << QStringList{"APPRV", "1", "1000.00", "10.10"}
                                     << QStringList{"602:1000.00"};
        QTest::newRow("duty sheet") << "Option4"
                                    << "70"
                                    << "APPRV" << QStringList{"4"}
                                    << QStringList{"APPRV", "1", "1000.00", "0.00"}
                                    << QStringList{"601:1000.00"};
        QTest::newRow("cancelled") << "Option1"
                                   << ""
                                   << "CNCL" << QStringList{"2"}
                                   << QStringList{"CNCL", "1", "450.00", "50.00"}
                                   << QStringList{"601:450.00"};
    }

    void paymentListWindow()
    {
        QFETCH(QString, option);
        QFETCH(QString, value);
        QFETCH(QString, status);
        TestDb t;
        REQUIRE_DB(t);
        const QSqlDatabase db = t.db();
        seedOwners(db);
        OwnerPayment::postPayment(db, payment("617.00", "2"), 1, "CLERK", FundsFixture::Today);
        OwnerPayment::postPayment(db, payment("500.00", "10"), 2, "CLERK", FundsFixture::Today);
        OwnerPayment::cancelPayment(db, 2, "CLERK", "WRONG AMOUNT");
        OwnerPayment::PaymentInput other = payment("1010.00", "1", OwnerNamesake);
        other.bankId = 2;
        OwnerPayment::postPayment(db, other, 3, "CLERK", FundsFixture::Today);
        // A payment made from duty sheet 70 (MDS-70A), without TDS; one the day after the list's dates.
        Db::exec(db,
                 "INSERT INTO M_TBL_DUTYSHEET (DOC_CODE, DOC_DATE, DOC_NO, MDS_NO, DOC_STATUS) "
                 "VALUES ('VHS001', ?, 70, 'MDS-70A', 'DOFE')",
                 {FundsFixture::Today});
        for (const auto &[no, date] :
             {std::pair{4, FundsFixture::Today}, {5, FundsFixture::Today.addDays(1)}})
            Db::exec(
                db,
                "INSERT INTO M_TBL_TRANSACTION (DOC_CODE, DOC_NO, DOC_DATE, IN_DOCCODE, IN_DOCNO, TO_CUSTID, "
                "TO_BANKID, PAY_MODEID, BANK_ID, CRDR, DB_AMT, CR_AMT, GRAND_TOTAL, COLL_BY, DOC_STATUS) "
                "VALUES ('FTCR04', ?, ?, 'VHS001', 70, 601, 1, 1, 0, 'CR', 0, '1000.00', '1000.00', "
                "'DRIVER SURESH', 'APPRV')",
                {no, date});

        FundsFixture::writeLetterhead(t);
        frm_LstFTCR04 list;
        auto *statuses = list.findChild<QComboBox *>("Cmb_Status");
        QCOMPARE(statuses->currentText(), QString("APPRV"));
        statuses->setCurrentText(status);
        list.findChild<QRadioButton *>(option)->setChecked(true);
        if (option == "Option2")
            list.findChild<QLineEdit *>("txt_VOCode")->setText(value);
        else if (option == "Option3")
            list.findChild<QComboBox *>("Cmb_Bank")->setCurrentText(value);
        else if (option == "Option4")
            list.findChild<QLineEdit *>("txt_DSNO")->setText(value);
        list.Cmd_Show->click();

        QFETCH(QStringList, docNos);
        QCOMPARE(columnTexts(list.Grid1, 3), docNos);
        QFETCH(QStringList, totals);
        QCOMPARE(list.Grid2->dataRowCount() ? rowTexts(list.Grid2, 0).mid(1) : QStringList{}, totals);
        QFETCH(QStringList, perOwner);
        QStringList owners;
        for (int r = 0; r < list.Grid3->dataRowCount(); ++r)
            owners << list.Grid3->text(r, 2) + ":" + list.Grid3->text(r, 4);
        QCOMPARE(owners, perOwner);
        // The detail rows add up to the totals.
        Money sum;
        for (int r = 0; r < list.Grid1->dataRowCount(); ++r)
            sum += list.Grid1->rows()->amount(r, 13);
        QCOMPARE(sum.toString(), totals.value(2, "0.00"));
        if (docNos.isEmpty()) {
            QCOMPARE(list.Grid1->text(0, 13), QString("0.00"));
            return;
        }

        const int sheetRow = docNos.indexOf("4");
        if (sheetRow >= 0) {
            QCOMPARE(rowTexts(list.Grid1, sheetRow).mid(4, 2), QStringList({"70", "MDS-70A"}));
            QCOMPARE(list.Grid1->text(sheetRow, 15), QString("DRIVER SURESH"));
            QCOMPARE(list.Grid1->text(sheetRow, 14), QString(""));
        }
        QList<Reports::ReportDocument> printed;
        Reports::setPreviewHook([&printed](const Reports::ReportDocument &d) { printed << d; });
        emit list.Grid1->picked(0);
        Reports::setPreviewHook({});
        QCOMPARE(printed.size(), 1);
        QCOMPARE(printed.at(0).name, "FTCR04-" + docNos.at(0));
    }

    void entryWindow()
    {
        TestDb t;
        REQUIRE_DB(t);
        seedOwners(t.db());
        MessageSpy spy;
        frm_FTCR04 w;
        auto lbl = [&w](const char *n) { return w.findChild<QLabel *>(n)->text(); };
        auto box = [&w](const char *n) { return w.findChild<QLineEdit *>(n); };
        QCOMPARE(lbl("lbl_DocCode"), QString(" FTCR04"));
        QCOMPARE(lbl("lbl_DocNO"), QString(" 0"));
        QCOMPARE(lbl("lbl_Status"), QString("APPRV"));
        QCOMPARE(lbl("lbl_InstrBankID"), QString(" 0"));
        // Nothing to print before a payment is saved.
        QVERIFY(!w.button(4)->isEnabled());
        box("txt_VOCode")->setText("601");
        w.Show_VOName();
        QCOMPARE(lbl("lbl_VOName"), QString(" RAJU TRAVELS"));
        QCOMPARE(lbl("lbl_BalanceAmt"), QString(" -10000.00"));
        box("txt_Amount")->setText("617");
        box("txt_TDSPer")->setText("2");
        QCOMPARE(lbl("lbl_TDSAmt"), QString(" 12.34"));
        QCOMPARE(lbl("lbl_PayableAmt"), QString(" 605.00"));
        QCOMPARE(lbl("lbl_AmtInWords"), QString(" Rupees Six Hundred and Five Only /-"));

        for (const char *bad : {"250", "1O", "100.5"}) {
            spy.clear();
            box("txt_TDSPer")->setText(bad);
            w.Save_Record();
            QCOMPARE(spy.last(), OwnerPayment::TdsNotPercent);
            QCOMPARE(lbl("lbl_DocNO"), QString(" 0"));
        }
        QCOMPARE(
            count(t.db(), "SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_CODE IN ('FTCR04', 'FTDB04')"),
            0);

        spy.clear();
        box("txt_TDSPer")->setText("2");
        w.Save_Record();
        QCOMPARE(spy.records.size(), 2);
        QVERIFY(
            spy.records.at(0).text.startsWith("YOU ARE ABOUT PERFORM FUND TRANSFER CREDIT ( FTCR04 ) ....."));
        QVERIFY(spy.records.at(0).text.contains(" AMOUNT INR / - : 617.00\r\n"));
        QVERIFY(spy.records.at(1).text.startsWith(
            "FUND TRANSFER CREDIT ( FTCR04 ) SUCCESSFULLY DONE .....\r\n DOCUMENT NO : 1\r\n"));
        QCOMPARE(lbl("lbl_DocNO"), QString(" 1"));
        QCOMPARE(box("txt_TDSPer")->text(), QString("2"));
        QCOMPARE(lbl("lbl_BalanceAmt"), QString(" -9383.00"));
        QVERIFY(!w.button(3)->isEnabled());
        QCOMPARE(count(t.db(), "SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_NO = 1 AND DOC_CODE IN "
                               "('FTCR04', 'FTDB04') AND TDS_DESC = '2 % TDS ON RS 617 / -'"),
                 2);

        // F4 prints the saved payment's voucher.
        FundsFixture::writeLetterhead(t);
        QList<Reports::ReportDocument> printed;
        Reports::setPreviewHook([&printed](const Reports::ReportDocument &d) { printed << d; });
        QVERIFY(w.button(4)->isEnabled());
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key_F4);
        Reports::setPreviewHook({});
        QCOMPARE(printed.size(), 1);
        QCOMPARE(printed.at(0).name, QString("FTCR04-1"));

        // A new payment (F2) has nothing to print again; F4 does nothing.
        QTest::keyClick(&w, Qt::Key_F2);
        QCOMPARE(lbl("lbl_DocNO"), QString(" 0"));
        QVERIFY(!w.button(4)->isEnabled());
        QTest::keyClick(&w, Qt::Key_F4);
        QCOMPARE(printed.size(), 1);
    }

    // The texts a payment writes carry the amount and the percent as the user left their boxes: typed
    // ("10", "345") when F3 comes with the focus still in the box, in the two-decimal form leaving gave them
    // otherwise; the question shows the amount in two decimals, the success message as the box holds it.
    void textsAsTheBoxesStand_data()
    {
        QTest::addColumn<QString>("first"); // typed first, then left for the second
        QTest::addColumn<QString>("firstKeys");
        QTest::addColumn<QString>("second"); // typed last
        QTest::addColumn<QString>("secondKeys");
        QTest::addColumn<bool>("leave"); // the second left before F3
        QTest::addColumn<QString>("tdsText");
        QTest::addColumn<QString>("deducted"); // in the owner row's narration
        QTest::addColumn<QString>("told");     // the success message's amount
        QTest::addRow("amount typed, focus in it") << "txt_TDSPer"
                                                   << "10"
                                                   << "txt_Amount"
                                                   << "345" << false << "10.00 % TDS ON RS 345 / -"
                                                   << "+ Rs 34.50 Deducted as 10.00% TDS , COLL BY"
                                                   << "345";
        QTest::addRow("percent typed, focus in it") << "txt_Amount"
                                                    << "345"
                                                    << "txt_TDSPer"
                                                    << "10" << false << "10 % TDS ON RS 345.00 / -"
                                                    << "+ Rs 34.50 Deducted as 10% TDS , COLL BY"
                                                    << "345.00";
        QTest::addRow("percent with a point, focus in it") << "txt_Amount"
                                                           << "345"
                                                           << "txt_TDSPer"
                                                           << "10.5" << false << "10.5 % TDS ON RS 345.00 / -"
                                                           << "+ Rs 36.23 Deducted as 10.5% TDS , COLL BY"
                                                           << "345.00";
        QTest::addRow("both left") << "txt_Amount"
                                   << "345"
                                   << "txt_TDSPer"
                                   << "10.5" << true << "10.50 % TDS ON RS 345.00 / -"
                                   << "+ Rs 36.23 Deducted as 10.50% TDS , COLL BY"
                                   << "345.00";
        QTest::addRow("amount with paise, focus in it") << "txt_TDSPer"
                                                        << "2"
                                                        << "txt_Amount"
                                                        << "617.5" << false << "2.00 % TDS ON RS 617.5 / -"
                                                        << "+ Rs 12.35 Deducted as 2.00% TDS , COLL BY"
                                                        << "617.5";
    }
    void textsAsTheBoxesStand()
    {
        QFETCH(QString, first);
        QFETCH(QString, firstKeys);
        QFETCH(QString, second);
        QFETCH(QString, secondKeys);
        QFETCH(bool, leave);
        QFETCH(QString, tdsText);
        QFETCH(QString, deducted);
        QFETCH(QString, told);
        TestDb t;
        REQUIRE_DB(t);
        seedOwners(t.db());
        QApplication::setQuitOnLastWindowClosed(false);
        QPointer<MDI_VORANTIK> main = new MDI_VORANTIK;
        main->show();
        QVERIFY(QTest::qWaitForWindowActive(main));
        auto *w = qobject_cast<frm_FTCR04 *>(main->openWindow("frm_FTCR04"));
        QVERIFY(w);
        MessageSpy spy;
        auto typeInto = [w](const QString &name, const QString &keys) {
            QLineEdit *b = FundsFixture::box(w, qPrintable(name));
            b->setFocus();
            QTRY_VERIFY(b->hasFocus());
            b->selectAll();
            QTest::keyClicks(b, keys);
        };
        typeInto("txt_VOCode", "601");
        QTest::keyClick(FundsFixture::box(w, "txt_VOCode"), Qt::Key_Return);
        typeInto(first, firstKeys);
        typeInto(second, secondKeys);
        QLineEdit *last = FundsFixture::box(w, qPrintable(second));
        if (leave)
            QTest::keyClick(last, Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
        QVERIFY2(spy.records.size() == 2, qPrintable(spy.texts().join(" | ")));
        const Money gross = *Money::parse(FundsFixture::box(w, "txt_Amount")->text());
        QVERIFY(spy.records.at(0).text.contains(" AMOUNT INR / - : " + gross.toString() + "\r\n"));
        QVERIFY2(spy.records.at(1).text.endsWith("\r\n AMOUNT INR / - : " + told), qPrintable(spy.last()));
        for (const QString code : {"FTCR04", "FTDB04"})
            QCOMPARE(column(t.db(), code, 1, "TDS_DESC"), tdsText);
        QVERIFY2(column(t.db(), "FTDB04", 1, "DOC_DESC").contains(deducted),
                 qPrintable(column(t.db(), "FTDB04", 1, "DOC_DESC")));
        // The figures stored are the figures typed, whatever form the texts carry.
        QCOMPARE(amountColumn(t.db(), "FTCR04", 1, "TOTAL_AMOUNT"), gross);
        QCOMPARE(amountColumn(t.db(), "FTDB04", 1, "DB_AMT"), gross);
        ShellFixture::closeMain(main);
    }

    // 999,999,999,999 is more than a row stores and is refused in the office's words before the question,
    // nothing written. An amount past 2,147,483,647 rupees is spelled as it is typed, its paise too, and
    // saved with its words.
    void largeAmountTyped()
    {
        TestDb t;
        REQUIRE_DB(t);
        seedOwners(t.db());
        MessageSpy spy;
        frm_FTCR04 w;
        QVERIFY(FundsFixture::showActive(&w));
        auto *amount = w.findChild<QLineEdit *>("txt_Amount");
        w.findChild<QLineEdit *>("txt_VOCode")->setText("601");
        amount->setFocus();
        amount->selectAll();
        QTest::keyClicks(amount, "999999999999");
        QCOMPARE(amount->text(), QString("999999999999"));
        w.Save_Record();
        QCOMPARE(spy.texts(), QStringList{CustFunds::AmountTooLarge});
        QCOMPARE(w.findChild<QLabel *>("lbl_DocNO")->text(), QString(" 0"));
        QCOMPARE(
            count(t.db(), "SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_CODE IN ('FTCR04', 'FTDB04')"),
            0);

        spy.clear();
        amount->setFocus();
        amount->selectAll();
        QTest::keyClicks(amount, "2147483648.05");
        const QString words(
            "Rupees Two Hundred and Fourteen Crore Seventy Four Lakh Eighty Three Thousand Six "
            "Hundred and Forty Eight and Paise Five Only /-");
        QCOMPARE(w.findChild<QLabel *>("lbl_AmtInWords")->text(), " " + words);
        w.Save_Record();
        QCOMPARE(w.findChild<QLabel *>("lbl_DocNO")->text(), QString(" 1"));
        QCOMPARE(column(t.db(), "FTCR04", 1, "AMT_INWORDS"), words);
        QCOMPARE(
            Money::fromVariant(scalar(t.db(), "SELECT GRAND_TOTAL FROM M_TBL_TRANSACTION WHERE DOC_CODE = "
                                              "'FTCR04' AND DOC_NO = 1")),
            Money::fromText("2147483648.05"));
    }

    // A cash payment (no instrument bank) loads and is cancelled through the window: both rows, the owner's
    // balance back; the window then shows it cancelled and cancels nothing more.
    void cancelWindow()
    {
        TestDb t;
        REQUIRE_DB(t);
        seedOwners(t.db());
        OwnerPayment::PaymentInput cash = payment("500.00", "10");
        cash.modeId = 1;
        cash.modeName = "CASH";
        cash.instrBankId = 0;
        OwnerPayment::postPayment(t.db(), cash, 4, "CLERK", FundsFixture::Today);
        QCOMPARE(VO_Balance(Owner, t.db()), Money::fromText("-9500.00"));

        MessageSpy spy;
        frm_CNCL_FTCR04 c;
        auto lbl = [&c](const char *n) { return c.findChild<QLabel *>(n)->text(); };
        QLineEdit *no = c.findChild<QLineEdit *>("txt_DocNO");
        no->setText("4");
        QTest::keyClick(no, Qt::Key_Return);
        QCOMPARE(lbl("lbl_VOName"), QString(" RAJU TRAVELS"));
        QCOMPARE(lbl("lbl_PayMode"), QString(" CASH"));
        QCOMPARE(lbl("lbl_Amount"), QString(" 450.00"));
        QCOMPARE(lbl("lbl_CollBy"), QString(" RAVI"));
        QCOMPARE(lbl("lbl_Status"), QString(" APPRV"));
        c.findChild<QLineEdit *>("txt_Reason")->setText("PAID TWICE");
        c.CNCL_Record();
        QVERIFY(spy.records.at(0).text.startsWith(
            " ARE YOU SURE WANT TO CANCEL FUND TRANSFER CREDIT ( FTCR04 ) ...."));
        QVERIFY(
            spy.last().startsWith(" FUND TRANSFER CREDIT ( FTCR04 ) CANCELLATION SUCCESSFULLY DONE ...."));
        QCOMPARE(lbl("lbl_Status"), QString(" CNCL"));
        QCOMPARE(count(t.db(),
                       "SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_NO = 4 AND DOC_STATUS = 'CNCL' "
                       "AND REASON_CNCL = 'PAID TWICE' AND DOC_CODE IN ('FTCR04', 'FTDB04')"),
                 2);
        QCOMPARE(VO_Balance(Owner, t.db()), Money::fromText("-10000.00"));
    }
};

VORANTIK_TEST(TestOwnerPayment)
#include "tst_ownerpayment.moc"
