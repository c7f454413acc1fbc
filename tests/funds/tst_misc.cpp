#include "common/gridtexts.h"
#include "common/layoutcheck.h"
#include "common/messagespy.h"
#include "common/testdb.h"
#include "common/testmain.h"
#include "core/clock.h"
#include "core/journal.h"
#include "funds/misc_data.h"
#include "funds/misccancel.h"
#include "funds/miscentry.h"
#include "funds/misclists.h"
#include "fundsfixture.h"
#include "reports/printreport.h"
#include "reports/reportrender.h"
#include "shell/MDI_VORANTIK.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTest>
#include <tuple>

namespace {

using FundsFixture::count;
using FundsFixture::label;
using FundsFixture::scalar;
using FundsFixture::showActiveOrFail;

// Account heads of both codes; banks 1 "STATE BANK" and 2 "CANARA BANK" and the blank bank 0 "." of the
// schema; modes 1 "CASH" and 2 "CHEQUE".
void seedMiscFunds(const QSqlDatabase &db)
{
    FundsFixture::seed(db);
    for (const auto &a :
         {std::tuple<const char *, const char *, const char *>{"APCM01", "RENT", "OFFICE RENT"},
          {"APCM01", "TEA", "STAFF TEA"},
          {"FRDM01", "SCRAP", "SCRAP SALE"},
          {"FRDM01", "INT", "BANK INTEREST"}})
        Db::exec(db,
                 "INSERT INTO M_TBL_DOCUMENTACCOUNT_COMB (DOC_CODE, ACC_CODE, ACCOUNT_DESC) VALUES (?, ?, ?)",
                 {std::get<0>(a), std::get<1>(a), std::get<2>(a)});
}

void writeFirmName(TestDb &t)
{
    QSettings s(t.writeSettingsFile(), QSettings::IniFormat);
    s.setValue("letterhead/firm_name", "DELVOR ORBILEX TRAVELS");
}

template <typename T> T *child(const QWidget *w, const char *name)
{
    T *c = w->findChild<T *>(name);
    if (!c)
        qFatal("no control %s", name);
    return c;
}

QStringList miscVoucherTexts(MiscFunds::Kind kind, qint64 no, QStringList *faults = nullptr)
{
    QString error;
    Reports::ReportOptions o;
    Letterhead l;
    l.firmName = "DELVOR ORBILEX TRAVELS";
    l.address = "12, Harbour Road, Kochi 682001";
    o.letterhead = l;
    const auto doc = Reports::buildReport(MiscFunds::voucherLayout(kind), MiscFunds::voucherCommand(kind),
                                          {{"Param1", no}}, &error, o);
    if (!doc)
        return {"<no voucher: " + error + ">"};
    if (faults)
        *faults = LayoutCheck::faults(*doc);
    Reports::RecordingDevice dev(doc->paperTwips);
    Reports::renderRecording(*doc, dev);
    return dev.texts();
}

MiscFunds::MiscInput document(MiscFunds::Kind kind, const char *amount, const char *acc, qint64 bank,
                              const QString &remarks)
{
    MiscFunds::MiscInput in;
    in.kind = kind;
    in.docDate = FundsFixture::Today;
    in.accCode = acc;
    in.accDesc = acc;
    in.bankId = bank;
    in.bankName = bank == 1 ? "STATE BANK" : "CANARA BANK";
    in.modeId = 1;
    in.modeName = "CASH";
    in.amount = Money::fromText(amount);
    in.remarks = remarks;
    in.clearDate = FundsFixture::Today;
    return in;
}

// The sum of the amount column of the detailed list, and of the totals grid.
Money sumOf(const GridView *grid, int column)
{
    Money m;
    for (const QString &t : columnTexts(grid, column))
        m = m + Money::fromText(t);
    return m;
}

void choose(ListWindow &list, const char *option)
{
    child<QRadioButton>(&list, option)->setChecked(true);
    list.Cmd_Show->click();
}

} // namespace

/// Miscellaneous payments and receipts posted, printed, listed, exported and cancelled through their windows,
/// with the bank's balance before and after.
class TestMiscFunds : public QObject
{
    Q_OBJECT
private slots:
    void init() { Clock::setFixed(QDateTime(FundsFixture::Today, QTime(11, 0))); }
    void cleanup()
    {
        Clock::setFixed({});
        Reports::setPreviewHook({});
    }

    void documentPostedPrintedListedExportedCancelled_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("balanceAfter");
        QTest::newRow("payment APCM01") << int(MiscFunds::Kind::Payment) << "-500.00";
        QTest::newRow("receipt FRDM01") << int(MiscFunds::Kind::Receipt) << "500.00";
    }
    void documentPostedPrintedListedExportedCancelled()
    {
        QFETCH(int, kind);
        QFETCH(QString, balanceAfter);
        const MiscFunds::Kind k = MiscFunds::Kind(kind);
        const bool payment = k == MiscFunds::Kind::Payment;
        const QString code = MiscFunds::codeOf(k);
        TestDb t;
        REQUIRE_DB(t);
        seedMiscFunds(t.db());
        writeFirmName(t);
        QCOMPARE(Bank_Balance(1), Money());

        MessageSpy spy;
        std::unique_ptr<MiscEntryWindow> w(payment ? static_cast<MiscEntryWindow *>(new frm_APCM01)
                                                   : new frm_FRDM01);
        showActiveOrFail(w.get());
        QCOMPARE(label(w.get(), "lbl_DocCode"), " " + code);
        QCOMPARE(label(w.get(), "lbl_DocNO"), QString(" 0"));
        QCOMPARE(child<QLineEdit>(w.get(), "txt_Amount")->text(), QString("0.00"));
        QCOMPARE(label(w.get(), "lbl_AccDesc"),
                 payment ? QString(" OFFICE RENT") : QString(" BANK INTEREST"));
        QCOMPARE(label(w.get(), "lbl_BankID"), QString(" 1"));
        QCOMPARE(label(w.get(), "lbl_PayModeID"), QString(" 1"));
        // Cash: the blank bank 0 as the instrument's, cleared today, the instrument fields locked.
        QCOMPARE(label(w.get(), "lbl_InstrBankID"), QString(" 0"));
        QCOMPARE(child<QLineEdit>(w.get(), "txt_ClrDate")->text(), QString("10/07/2026"));
        QVERIFY(child<QLineEdit>(w.get(), "txt_InstrNO")->isReadOnly());
        QVERIFY(!child<QComboBox>(w.get(), "Cmb_Bank")->isEnabled());
        QVERIFY(w->button(3)->isEnabled());
        QVERIFY(!w->button(4)->isEnabled()); // search never acts
        QVERIFY(!w->button(5)->isEnabled());

        child<QComboBox>(w.get(), "Cmb_AccCode")->setCurrentIndex(1);
        QCOMPARE(label(w.get(), "lbl_AccDesc"), payment ? QString(" STAFF TEA") : QString(" SCRAP SALE"));
        child<QLineEdit>(w.get(), "txt_Amount")->setText("500");
        QCOMPARE(label(w.get(), "lbl_AmtInWords"), QString(" Five Hundred Rupees Only /-"));
        QLineEdit *remarks = child<QLineEdit>(w.get(), "txt_Remarks");
        remarks->setFocus();
        QTest::keyClicks(remarks, "july bills");
        QCOMPARE(remarks->text(), QString("JULY BILLS"));
        if (payment) {
            child<QLineEdit>(w.get(), "txt_OthrInfo")->setText("VOUCHER 12");
            child<QLineEdit>(w.get(), "txt_CollectedBy")->setText("RAVI");
        } else {
            child<QLineEdit>(w.get(), "txt_MobileNo")->setText("9876543210");
        }
        QTest::keyClick(w.get(), Qt::Key_F3);

        QCOMPARE(spy.records.size(), 2);
        const QStringList asked = spy.records.at(0).text.split("\r\n");
        QCOMPARE(asked.size(), 13);
        QCOMPARE(asked.first(), QString("YOU ARE ABOUT TO UPDATE RECORDS .... "));
        QCOMPARE(asked.at(2), payment ? QString(" A/C CODE : TEA") : QString(" A/C CODE : SCRAP"));
        QCOMPARE(asked.at(6), QString(" INSTRUMENT DT : /  /"));
        QCOMPARE(asked.at(8), QString(" AMOUNT : 500.00"));
        QCOMPARE(asked.last(), QString(" DO WANT TO WANT PROCEED (Y/N) ?"));
        const QStringList told = spy.records.at(1).text.split("\r\n");
        QCOMPARE(told.mid(0, 2), QStringList({"UPDATE SUCCESSFULLY COMPLETED  .... ", " DOCUMENT NO : 1"}));
        QCOMPARE(told.mid(2), asked.mid(1, 11));
        QCOMPARE(label(w.get(), "lbl_DocNO"), QString(" 1"));
        QCOMPARE(label(w.get(), "lbl_DocStatus"), QString(" APPRV"));
        QCOMPARE(label(w.get(), "lbl_CreatedBY"), QString(" ADMINISTRATOR ON 10/07/2026"));
        QVERIFY(!w->button(3)->isEnabled());
        QVERIFY(w->button(5)->isEnabled());
        QVERIFY(!child<QComboBox>(w.get(), "Cmb_AccCode")->isEnabled());
        QCOMPARE(Bank_Balance(1), Money::fromText(balanceAfter));

        // One row, its side stored whole and the other 0; the narration as the code builds it.
        const QString side = payment ? "CRDR = 'CR' AND CR_AMT = 500 AND DB_AMT = 0 AND COLL_BY = 'RAVI' AND "
                                       "OTHR_INFO = 'VOUCHER 12' AND CUST_PHONENO IS NULL"
                                     : "CRDR = 'DB' AND DB_AMT = 500 AND CR_AMT = 0 AND CUST_PHONENO = "
                                       "'9876543210' AND COLL_BY IS NULL";
        QCOMPARE(count(t.db(),
                       "SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_CODE = ? AND DOC_NO = 1 AND "
                       "DOC_STATUS = 'APPRV' AND TO_BANKID = 1 AND PAY_MODEID = 1 AND BANK_ID = 0 AND "
                       "GRAND_TOTAL = 500 AND TOTAL_AMOUNT = 500 AND INSTR_DATE IS NULL AND "
                       "INSTR_CLRDT IS NOT NULL AND INSTR_CLEARD = 'Y' AND AMT_INWORDS = 'Five Hundred "
                       "Rupees Only /-' AND " +
                           side,
                       {code}),
                 1);
        QCOMPARE(
            scalar(t.db(), "SELECT DOC_DESC FROM M_TBL_TRANSACTION WHERE DOC_CODE = ?", {code}).toString(),
            payment
                ? QString("APCM01 - RS 500.00 PAID FOR JULY BILLS VIDE CASH, INSTR NO : , INSTR DT : /  /, "
                          "BANK : ., CL : Y, CL DT : 10/07/2026 FOR A/C CODE : TEA")
                : QString("FRDM01 - RS 500.00 RECEIVED AS : JULY BILLS FOR A/C CODE : SCRAP SALE VIDE "
                          "MODE : CASH, INSTR NO : , INSTR DT : /  /, BANK : ., CL : Y, CL DT : "
                          "10/07/2026"));

        // F5 prints the voucher of the number shown.
        QList<Reports::ReportDocument> printed;
        Reports::setPreviewHook([&printed](const Reports::ReportDocument &d) { printed << d; });
        QTest::keyClick(w.get(), Qt::Key_F5);
        QVERIFY2(spy.records.size() == 2, qPrintable(spy.last()));
        QCOMPARE(printed.size(), 1);
        QCOMPARE(printed.at(0).name, code + "-1");
        QStringList faults;
        QStringList texts = miscVoucherTexts(k, 1, &faults);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        for (const QString &s :
             {QString("DELVOR ORBILEX TRAVELS"),
              payment ? QString("AMOUNT PAYMENT CREDIT MISC") : QString("FUND RECEIVE DEBIT MISC"),
              payment ? QString("STAFF TEA") : QString("SCRAP SALE"), QString("JULY BILLS"), QString("CASH"),
              QString("500.00"), QString("Five Hundred Rupees Only /-"), QString("APPRV"),
              QString("10/07/2026"), QString("FOR")})
            QVERIFY2(texts.contains(s), qPrintable(s));
        QCOMPARE(texts.contains("RAVI"), payment); // the receiver only on the payment
        QVERIFY(!texts.contains("9876543210"));
        QVERIFY(!texts.contains("CANCELLED VOUCHER"));

        // Listed under each option; the totals sum exactly the rows listed.
        std::unique_ptr<ListWindow> list(payment ? static_cast<ListWindow *>(new frm_LstAPCM01)
                                                 : new frm_LstFRDM01);
        QCOMPARE(list->Cmd_Show->text(), QString("&Show Records"));
        QList<const char *> options{"Option1", "Option2", "Option3", "Option4"};
        if (payment)
            options << "Option5";
        child<QLineEdit>(list.get(), "txt_Remarks")->setText("JULY");
        if (payment)
            child<QLineEdit>(list.get(), "txt_OthrInfo")->setText("VOUCHER");
        child<QComboBox>(list.get(), "Cmb_Bank")->setCurrentIndex(1); // STATE BANK
        child<QComboBox>(list.get(), "Cmb_AccCode")->setCurrentText(payment ? "TEA" : "SCRAP");
        for (const char *o : options) {
            choose(*list, o);
            QCOMPARE(list->Grid1->dataRowCount(), 1);
            QCOMPARE(list->Grid1->text(0, 2), QString("1"));
            QCOMPARE(list->Grid1->text(0, 5), payment ? QString("STAFF TEA") : QString("SCRAP SALE"));
            QCOMPARE(list->Grid1->text(0, 6), QString("STATE BANK"));
            QCOMPARE(list->Grid1->text(0, 11), QString("500.00"));
            QCOMPARE(list->Grid1->text(0, payment ? 18 : 17), QString("-")); // never cancelled
            QCOMPARE(rowTexts(list->Grid2, 0).mid(1),
                     QStringList({"APPRV", payment ? "STAFF TEA" : "SCRAP SALE", "500.00"}));
            QCOMPARE(rowTexts(list->Grid3, 0).mid(1), QStringList({"APPRV", "STATE BANK", "500.00"}));
        }
        child<QComboBox>(list.get(), "Cmb_Bank")->setCurrentIndex(2); // CANARA BANK
        choose(*list, "Option3");
        QCOMPARE(list->Grid1->dataRowCount(), 0);
        QCOMPARE(list->Grid1->text(0, 11), QString("0.00"));
        QCOMPARE(rowTexts(list->Grid2, 0).mid(1), QStringList({"", "", "0.00"}));
        choose(*list, "Option1");

        const QString path = t.dir() + "/misc.xls";
        {
            FileDialogAnswer answer(path);
            list->Cmd_ExpXls->click();
            QCOMPARE(spy.last(), "Successfully Export to " + path);
        }
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = f.readAll().split('\n');
        QVERIFY(lines.at(0).startsWith("\"\"\t\"DOCUMENT DT\"\t\"DOCUMENT NO\"\t\"REMARKS\""));
        QVERIFY(lines.at(1).startsWith("\"\"\t\"10/07/2026\"\t\"1\"\t\"JULY BILLS\""));
        QVERIFY(lines.at(1).contains("\t\"500.00\"\t"));

        // Cancelled once: the row marked, the bank's balance back; the window locks; no second cancellation.
        spy.clear();
        std::unique_ptr<CancelWindow> c(payment ? static_cast<CancelWindow *>(new frm_CNCL_APCM01)
                                                : new frm_CNCL_FRDM01);
        QLineEdit *number = child<QLineEdit>(c.get(), "txt_DocNO");
        number->setText("1");
        QTest::keyClick(number, Qt::Key_Return);
        QCOMPARE(label(c.get(), "lbl_AccDESC"), payment ? QString(" STAFF TEA") : QString(" SCRAP SALE"));
        QCOMPARE(label(c.get(), "lbl_Amount"), QString(" 500.00"));
        QCOMPARE(label(c.get(), payment ? "lbl_CNCLBy" : "lbl_CNCLBY"), QString(" ON DATE :"));
        QLineEdit *reason = child<QLineEdit>(c.get(), "txt_Reason");
        reason->setFocus();
        QTest::keyClicks(reason, "entered twice");
        child<QPushButton>(c.get(), "Cmd_CNCL")->click();
        QCOMPARE(spy.records.size(), 2);
        QCOMPARE(spy.records.at(0).text.split("\r\n"),
                 QStringList({" YOU ARE ABOUT TO CANCEL DOCUMENT ...", " DOCUMENT NO : 1",
                              " DOCUMENT DT : 10/07/2026",
                              payment ? " A/C DESC : STAFF TEA" : " A/C DESC : SCRAP SALE",
                              " AMOUNT : 500.00", " CANCELLATION IS IR-REVERSIBLE WANT TO PROCEED (Y/N) ?"}));
        QCOMPARE(spy.records.at(1).text, QString("CANCELLATION SUCCESSFULLY DONE ...."));
        QCOMPARE(count(t.db(),
                       "SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_CODE = ? AND DOC_NO = 1 AND "
                       "DOC_STATUS = 'CNCL' AND REASON_CNCL = 'ENTERED TWICE' AND CNCL_BY = 'ADMINISTRATOR' "
                       "AND CNCL_ON IS NOT NULL",
                       {code}),
                 1);
        QCOMPARE(label(c.get(), "lbl_Status"), QString(" CNCL"));
        QVERIFY(
            label(c.get(), payment ? "lbl_CNCLBy" : "lbl_CNCLBY").startsWith(" ADMINISTRATOR ON DATE : "));
        QVERIFY(!child<QPushButton>(c.get(), "Cmd_CNCL")->isEnabled());
        QCOMPARE(Bank_Balance(1), Money());
        const QVariant stamped =
            scalar(t.db(), "SELECT CNCL_ON FROM M_TBL_TRANSACTION WHERE DOC_CODE = ?", {code});
        QVERIFY_THROWS_EXCEPTION(Refusal, MiscFunds::cancel(t.db(), k, 1, "CLERK", "AGAIN"));
        QCOMPARE(
            scalar(t.db(), "SELECT CNCL_BY FROM M_TBL_TRANSACTION WHERE DOC_CODE = ?", {code}).toString(),
            QString("ADMINISTRATOR"));
        QCOMPARE(scalar(t.db(), "SELECT CNCL_ON FROM M_TBL_TRANSACTION WHERE DOC_CODE = ?", {code}), stamped);

        // The voucher says so; the list shows it in its own colour under its status.
        texts = miscVoucherTexts(k, 1);
        QVERIFY(texts.contains("CANCELLED VOUCHER"));
        QVERIFY(texts.contains("CNCL"));
        std::unique_ptr<ListWindow> again(payment ? static_cast<ListWindow *>(new frm_LstAPCM01)
                                                  : new frm_LstFRDM01);
        if (payment)
            child<QComboBox>(again.get(), "Cmb_Status")->setCurrentText("CNCL");
        again->Cmd_Show->click();
        QCOMPARE(again->Grid1->dataRowCount(), 1);
        QCOMPARE(again->Grid1->text(0, payment ? 15 : 14), QString("CNCL"));
        QCOMPARE(again->Grid1->text(0, payment ? 19 : 18), QString("ENTERED TWICE"));
        QCOMPARE(
            again->Grid1->rows()->data(again->Grid1->rows()->index(0, 5), Qt::BackgroundRole).value<QColor>(),
            QColor(255, 192, 128));
        QCOMPARE(rowTexts(again->Grid3, 0).mid(1), QStringList({"CNCL", "STATE BANK", "500.00"}));
    }

    // Input that cannot be posted says why, names its field, writes nothing and draws no number.
    void badInputRefused_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("remarks");
        QTest::addColumn<QString>("mobile");
        QTest::addColumn<QString>("instrDate");
        QTest::addColumn<QString>("clearDate");
        QTest::addColumn<QString>("message");
        const int p = int(MiscFunds::Kind::Payment), r = int(MiscFunds::Kind::Receipt);
        QTest::newRow("zero") << p << "0.00"
                              << "X"
                              << ""
                              << ""
                              << "-" << MiscFunds::AmountRefused;
        QTest::newRow("half a rupee") << p << "0.50"
                                      << "X"
                                      << ""
                                      << ""
                                      << "-" << MiscFunds::AmountRefused;
        QTest::newRow("negative") << p << "-500"
                                  << "X"
                                  << ""
                                  << ""
                                  << "-" << MiscFunds::AmountRefused;
        QTest::newRow("not a number") << p << "12A"
                                      << "X"
                                      << ""
                                      << ""
                                      << "-" << MiscFunds::AmountRefused;
        QTest::newRow("three decimals") << p << "5.005"
                                        << "X"
                                        << ""
                                        << ""
                                        << "-" << MiscFunds::AmountRefused;
        QTest::newRow("past the largest amount") << p << "10000000000"
                                                 << "X"
                                                 << ""
                                                 << ""
                                                 << "-" << MiscFunds::AmountRefused;
        QTest::newRow("blank remarks") << p << "10"
                                       << "   "
                                       << ""
                                       << ""
                                       << "-" << MiscFunds::RemarksRefused;
        QTest::newRow("impossible instrument date") << p << "10"
                                                    << "X"
                                                    << ""
                                                    << "31/02/2026"
                                                    << "-" << MiscFunds::InstrDateRefused;
        QTest::newRow("instrument dated year 1") << p << "10"
                                                 << "X"
                                                 << ""
                                                 << "01/01/0001"
                                                 << "-" << MiscFunds::InstrDateRefused;
        QTest::newRow("part-typed clearance date") << p << "10"
                                                   << "X"
                                                   << ""
                                                   << ""
                                                   << "12/07/" << MiscFunds::ClearDateRefused;
        QTest::newRow("no clearance date") << p << "10"
                                           << "X"
                                           << ""
                                           << ""
                                           << "" << MiscFunds::ClearDateRefused;
        QTest::newRow("nine-digit mobile first") << r << "0.00"
                                                 << "X"
                                                 << "987654321"
                                                 << ""
                                                 << "-" << MiscFunds::MobileRefused;
    }
    void badInputRefused()
    {
        QFETCH(int, kind);
        QFETCH(QString, amount);
        QFETCH(QString, remarks);
        QFETCH(QString, mobile);
        QFETCH(QString, instrDate);
        QFETCH(QString, clearDate);
        QFETCH(QString, message);
        TestDb t;
        REQUIRE_DB(t);
        seedMiscFunds(t.db());
        MessageSpy spy;
        std::unique_ptr<MiscEntryWindow> w(MiscFunds::Kind(kind) == MiscFunds::Kind::Payment
                                               ? static_cast<MiscEntryWindow *>(new frm_APCM01)
                                               : new frm_FRDM01);
        child<QComboBox>(w.get(), "Cmb_PayMode")->setCurrentText("CHEQUE");
        child<QLineEdit>(w.get(), "txt_Amount")->setText(amount);
        child<QLineEdit>(w.get(), "txt_Remarks")->setText(remarks);
        child<QLineEdit>(w.get(), "txt_InstrNO")->setText("445566");
        child<QLineEdit>(w.get(), "txt_InstrDate")->setText(instrDate);
        child<QLineEdit>(w.get(), "txt_ClrDate")
            ->setText(clearDate == "-" ? QString("09/07/2026") : clearDate);
        if (auto *m = w->findChild<QLineEdit *>("txt_MobileNo"))
            m->setText(mobile);
        w->Save_Record();
        QCOMPARE(spy.texts(), QStringList{message});
        QCOMPARE(label(w.get(), "lbl_DocNO"), QString(" 0"));
        QCOMPARE(
            count(t.db(), "SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_CODE IN ('APCM01', 'FRDM01')"),
            0);
        QCOMPARE(count(t.db(),
                       "SELECT COUNT(*) FROM MST_COUNTER WHERE Code IN ('APCM01', 'FRDM01') AND COUNTER > 0"),
                 0);
    }

    // 0.51 is a rupee and is stored as typed; a cheque keeps its instrument date and number.
    void chequeAndSmallestAmountPosted()
    {
        TestDb t;
        REQUIRE_DB(t);
        seedMiscFunds(t.db());
        MessageSpy spy;
        frm_APCM01 w;
        child<QComboBox>(&w, "Cmb_PayMode")->setCurrentText("CHEQUE");
        QVERIFY(!child<QLineEdit>(&w, "txt_InstrNO")->isReadOnly());
        QCOMPARE(child<QLineEdit>(&w, "txt_ClrDate")->displayText(), QString("  /  /    "));
        child<QLineEdit>(&w, "txt_InstrNO")->setText("445566");
        child<QLineEdit>(&w, "txt_InstrDate")->setText("08/07/2026");
        child<QComboBox>(&w, "Cmb_Bank")->setCurrentText("CANARA BANK");
        child<QLineEdit>(&w, "txt_ClrDate")->setText("09/07/2026");
        child<QLineEdit>(&w, "txt_Amount")->setText("0.51");
        child<QLineEdit>(&w, "txt_Remarks")->setText("STAMP");
        w.Save_Record();
        QCOMPARE(spy.records.size(), 2);
        QCOMPARE(count(t.db(),
                       "SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'APCM01' AND CR_AMT = ? AND "
                       "INSTR_NO = '445566' AND INSTR_DATE = ? AND INSTR_CLRDT = ? AND BANK_ID = 2 AND "
                       "PAY_MODEID = 2",
                       {Money::fromText("0.51").toSql(), QDate(2026, 7, 8), QDate(2026, 7, 9)}),
                 1);
        // A new document starts in cash again, the other information kept.
        child<QLineEdit>(&w, "txt_OthrInfo")->setText("KEPT");
        w.button(2)->trigger();
        QCOMPARE(label(&w, "lbl_DocNO"), QString(" 0"));
        QCOMPARE(child<QComboBox>(&w, "Cmb_PayMode")->currentText(), QString("CASH"));
        QVERIFY(child<QLineEdit>(&w, "txt_InstrNO")->text().isEmpty());
        QCOMPARE(child<QLineEdit>(&w, "txt_OthrInfo")->text(), QString("KEPT"));
        QVERIFY(w.button(3)->isEnabled());
        QVERIFY(!w.button(5)->isEnabled());
    }

    // The searches take the typed text literally and see past line breaks; the totals count exactly the
    // documents listed, whichever option selects them.
    void totalsAgreeWithTheListedRows()
    {
        TestDb t;
        REQUIRE_DB(t);
        seedMiscFunds(t.db());
        const QList<MiscFunds::MiscInput> docs{
            document(MiscFunds::Kind::Payment, "100", "RENT", 1, "FUEL 50% OFF"),
            document(MiscFunds::Kind::Payment, "200", "RENT", 2, "FUEL 500"),
            document(MiscFunds::Kind::Payment, "12.5", "TEA", 1, "AB\nCD"),
            document(MiscFunds::Kind::Payment, "40", "TEA", 1, "ENDS WITH FUEL")};
        for (int i = 0; i < docs.size(); ++i)
            MiscFunds::post(t.db(), docs.at(i), i + 1, "CLERK", FundsFixture::Today);
        MiscFunds::post(t.db(), document(MiscFunds::Kind::Receipt, "999", "INT", 1, "FUEL"), 1, "CLERK",
                        FundsFixture::Today);

        frm_LstAPCM01 list;
        QLineEdit *text = child<QLineEdit>(&list, "txt_Remarks");
        const QList<QPair<QString, QStringList>> searches{{"50%", {"1"}},
                                                          {"FUEL", {"4", "2", "1"}},
                                                          {"ABCD", {"3"}},
                                                          {"B_D", {}},
                                                          {"", {"4", "3", "2", "1"}}};
        for (const auto &s : searches) {
            text->setText(s.first);
            choose(list, "Option2");
            QCOMPARE(columnTexts(list.Grid1, 2), s.second);
            QCOMPARE(sumOf(list.Grid2, 3), sumOf(list.Grid1, 11));
            QCOMPARE(sumOf(list.Grid3, 3), sumOf(list.Grid1, 11));
        }
        // Newest number first; one totals line per account and per bank.
        choose(list, "Option1");
        QCOMPARE(columnTexts(list.Grid1, 2), QStringList({"4", "3", "2", "1"}));
        QCOMPARE(columnTexts(list.Grid1, 11), QStringList({"40.00", "12.50", "200.00", "100.00"}));
        QCOMPARE(columnTexts(list.Grid2, 2), QStringList({"OFFICE RENT", "STAFF TEA"}));
        QCOMPARE(columnTexts(list.Grid2, 3), QStringList({"300.00", "52.50"}));
        QCOMPARE(columnTexts(list.Grid3, 2), QStringList({"CANARA BANK", "STATE BANK"}));
        QCOMPARE(columnTexts(list.Grid3, 3), QStringList({"200.00", "152.50"}));
    }

    // Each menu entry opens its window: the entry windows and the lists as child windows, once each; the
    // cancellations modal.
    void menuEntriesOpenTheirWindows()
    {
        TestDb t;
        REQUIRE_DB(t);
        seedMiscFunds(t.db());
        QApplication::setQuitOnLastWindowClosed(false);
        auto *main = new MDI_VORANTIK();
        main->show();
        for (const char *name : {"frm_APCM01", "frm_FRDM01", "frm_LstAPCM01", "frm_LstFRDM01"}) {
            QWidget *w = main->openWindow(QString::fromLatin1(name));
            QVERIFY(w);
            QCOMPARE(w->objectName(), QString::fromLatin1(name));
            QCOMPARE(main->openWindow(QString::fromLatin1(name)), w);
        }
        for (const auto &e : QList<QPair<QString, QString>>{{"mnu_CNCL_APCM01", "frm_CNCL_APCM01"},
                                                            {"mnu_CNCL_FRDM01", "frm_CNCL_FRDM01"}}) {
            main->controlAction(e.first)->trigger();
            QWidget *modal = QApplication::activeModalWidget();
            QVERIFY2(modal, qPrintable(e.first));
            QCOMPARE(modal->objectName(), e.second);
            QTest::keyClick(modal, Qt::Key_Escape);
            QTRY_VERIFY(!QApplication::activeModalWidget());
        }
        delete main;
    }
};

VORANTIK_TEST(TestMiscFunds)
#include "tst_misc.moc"
