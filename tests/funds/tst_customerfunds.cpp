#include "common/gridtexts.h"
#include "common/layoutcheck.h"
#include "common/messagespy.h"
#include "common/testdb.h"
#include "common/testmain.h"
#include "core/clock.h"
#include "core/counters.h"
#include "core/journal.h"
#include "funds/bank_data.h"
#include "funds/customerfunds_data.h"
#include "funds/frm_CNCL_FAAN03.h"
#include "funds/frm_CNCL_FRDB03.h"
#include "funds/frm_FAAN03.h"
#include "funds/frm_FRN003.h"
#include "funds/frm_LstFAAN03.h"
#include "funds/frm_LstFRDB03.h"
#include "funds/fundwidgets.h"
#include "funds/ownerpayment_data.h"
#include "fundsfixture.h"
#include "reports/printreport.h"
#include "reports/reportrender.h"
#include "shell/MDI_VORANTIK.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>
#include <QTimer>

namespace {

using FundsFixture::box;
using FundsFixture::count;
using FundsFixture::Customer;
using FundsFixture::enter;
using FundsFixture::label;
using FundsFixture::scalar;
using FundsFixture::showActive;

/// Every text the voucher of the receipt draws, as the recording device reads it.
QStringList receiptVoucherTexts(qint64 no, QStringList *faults = nullptr)
{
    QString error;
    Reports::ReportOptions o;
    Letterhead l;
    l.firmName = "DELVOR ORBILEX TRAVELS";
    l.address = "12, Harbour Road, Kochi 682001";
    o.letterhead = l;
    const auto doc =
        Reports::buildReport("REPT_FRDB03", CustFunds::ENV_FRDB03(), {{"Param1", no}}, &error, o);
    if (!doc)
        return {"<no voucher: " + error + ">"};
    if (faults)
        *faults = LayoutCheck::faults(*doc);
    if (!qEnvironmentVariableIsEmpty("VORANTIK_REPORT_OUT"))
        Reports::renderPdf(*doc, qEnvironmentVariable("VORANTIK_REPORT_OUT") +
                                     QString("/REPT_FRDB03-%1.pdf").arg(no));
    Reports::RecordingDevice dev(doc->paperTwips);
    Reports::renderRecording(*doc, dev);
    return dev.texts();
}

Money customerBalance()
{
    return Cust_Balance(Customer);
}

CustFunds::ReceiptInput receipt(const char *amount)
{
    CustFunds::ReceiptInput in;
    in.docDate = FundsFixture::Today;
    in.custId = Customer;
    in.custName = "SUNRISE TOURS";
    in.modeId = 1;
    in.modeName = "CASH";
    in.bankId = 1;
    in.bankName = "STATE BANK";
    in.amount = Money::fromText(amount);
    in.clearDate = FundsFixture::Today;
    return in;
}

void grab(QWidget *w, const QString &name)
{
    if (!qEnvironmentVariableIsSet("FUNDS_GRAB"))
        return;
    w->show();
    QTest::qWait(50);
    w->grab().save(qEnvironmentVariable("FUNDS_GRAB") + "/" + name + ".png");
}

} // namespace

/// Customer receipts and adjustment advice notes, posted, printed, listed and cancelled through their
/// windows, with the customer's balance before and after each step.
class TestCustomerFunds : public QObject
{
    Q_OBJECT
private slots:
    void init() { Clock::setFixed(QDateTime(FundsFixture::Today, QTime(11, 0))); }
    void cleanup()
    {
        Clock::setFixed({});
        Reports::setPreviewHook({});
    }

    // The balance counts a booking whose CR_AMT is NULL; a receipt lowers it by its amount and its
    // cancellation raises it back; the voucher, the list and the cancellation follow the receipt.
    void receiptPostedPrintedListedCancelled()
    {
        TestDb t;
        REQUIRE_DB(t);
        FundsFixture::seed(t.db());
        FundsFixture::writeLetterhead(t);
        QCOMPARE(customerBalance(), Money::fromText("1300.00"));

        MessageSpy spy;
        frm_FRN003 w;
        QVERIFY(showActive(&w));
        QCOMPARE(label(&w, "lbl_DocCode"), QString(" FRDB03"));
        QCOMPARE(label(&w, "lbl_DocNO"), QString(" 0"));
        QCOMPARE(label(&w, "lbl_InstrBankID"), QString(" 0"));
        QCOMPARE(label(&w, "lbl_Status"), QString(" APPRV"));
        QCOMPARE(label(&w, "lbl_ClrDt"), QString(" 10/07/2026"));
        enter(&w, "txt_CustCode", "501");
        QCOMPARE(label(&w, "lbl_CustName"), QString(" SUNRISE TOURS"));
        QCOMPARE(label(&w, "lbl_BalanceAmt"), QString(" 1300.00"));
        box(&w, "txt_Amount")->setText("500");
        QCOMPARE(label(&w, "lbl_AmtInWords"), QString(" Rupees Five Hundred Only /-"));
        grab(&w, "frm_FRN003-new");
        QTest::keyClick(&w, Qt::Key_F3);

        QCOMPARE(spy.records.size(), 2);
        QVERIFY(spy.records.at(0).text.startsWith("YOU ARE ABOUT PERFORM FUND RECEIVE DEBIT .....\r\n"));
        QVERIFY(spy.records.at(0).text.contains(" AMOUNT INR / - : 500.00\r\n"));
        QVERIFY(spy.records.at(0).text.endsWith(" ARE YOU SURE WANT TO PROCEED (Y/N) ? "));
        QVERIFY(spy.records.at(1).text.startsWith(
            "FUND RECEIVE DEBIT SUCCESSFULLY DONE .....\r\n DOCUMENT NO : 1\r\n"));
        // The box never left: the success message says the amount as the box holds it.
        QVERIFY(spy.records.at(1).text.endsWith("\r\n AMOUNT INR / - : 500"));
        QCOMPARE(label(&w, "lbl_DocNO"), QString(" 1"));
        QCOMPARE(label(&w, "lbl_BalanceAmt"), QString(" 800.00"));
        QVERIFY(!w.button(3)->isEnabled());
        QVERIFY(box(&w, "txt_Amount")->isReadOnly());
        grab(&w, "frm_FRN003-saved");
        QCOMPARE(customerBalance(), Money::fromText("800.00"));

        // Two rows under one number, each side stored whole with 0 on the other, no instrument bank.
        const QString rows = "SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_NO = 1 AND DOC_STATUS = ? AND "
                             "((DOC_CODE = 'FRCR03' AND CRDR = 'CR' AND CR_AMT = 500 AND DB_AMT = 0) OR "
                             "(DOC_CODE = 'FRDB03' AND CRDR = 'DB' AND DB_AMT = 500 AND CR_AMT = 0)) AND "
                             "BANK_ID = 0 AND TO_BANKID = 1 AND INSTR_DATE IS NULL AND CNCL_ON IS NULL";
        QCOMPARE(count(t.db(), rows, {"APPRV"}), 2);
        QCOMPARE(
            scalar(t.db(), "SELECT DOC_DESC FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'FRDB03' AND DOC_NO = 1")
                .toString(),
            QString("RS 500.00 PAID VIA CASH, VIDE INSTR NO : , DT : /  /"));

        // F4 prints the voucher of the number shown.
        QList<Reports::ReportDocument> printed;
        Reports::setPreviewHook([&printed](const Reports::ReportDocument &d) { printed << d; });
        QTest::keyClick(&w, Qt::Key_F4);
        QCOMPARE(printed.size(), 1);
        QCOMPARE(printed.at(0).name, QString("FRDB03-1"));
        QStringList faults;
        QStringList texts = receiptVoucherTexts(1, &faults);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        for (const char *t : {"DELVOR ORBILEX TRAVELS", "FUND RECEIVE DEBIT", "SUNRISE TOURS", "CASH",
                              "500.00", "Rupees Five Hundred Only /-", "APPRV", "10/07/2026", "FOR"})
            QVERIFY2(texts.contains(QString::fromLatin1(t)), t);
        QVERIFY(!texts.contains("CANCELLED VOUCHER"));
        QCOMPARE(runReportCommand(CustFunds::ENV_FRDB03(), {{"Param1", 1}}, t.db())
                     .rows.value(0)
                     .value("BANK_NAME"),
                 QVariant("."));

        // Listed once (its bank row), with its totals.
        frm_LstFRDB03 list;
        list.Cmd_Show->click();
        QCOMPARE(list.Grid1->dataRowCount(), 1);
        QCOMPARE(list.Grid1->text(0, 3), QString("1"));
        QCOMPARE(list.Grid1->text(0, 4), QString("SUNRISE TOURS"));
        // No instrument bank: the bank register's row 0 names it (".", as the schema writes it).
        QCOMPARE(list.Grid1->text(0, 9), QString("."));
        QCOMPARE(list.Grid1->text(0, 10), QString("500.00"));
        QCOMPARE(list.Grid1->text(0, 16), QString("-")); // never cancelled
        QCOMPARE(rowTexts(list.Grid2, 0).mid(1), QStringList({"APPRV", "500.00"}));
        QCOMPARE(rowTexts(list.findChild<GridView *>("Grid3"), 0).mid(1),
                 QStringList({"APPRV", "501", "SUNRISE TOURS", "500.00"}));
        grab(&list, "frm_LstFRDB03");

        // Cancelled: both rows, with the reason in capitals; the balance is back.
        spy.clear();
        frm_CNCL_FRDB03 c;
        enter(&c, "txt_DocNO", "1");
        QCOMPARE(label(&c, "lbl_CustName"), QString(" SUNRISE TOURS"));
        QCOMPARE(label(&c, "lbl_InstrBank"), QString(" ."));
        QCOMPARE(label(&c, "lbl_Amount"), QString(" 500.00"));
        QLineEdit *reason = box(&c, "txt_Reason");
        reason->setFocus();
        QTest::keyClicks(reason, "cheque's bounced");
        QCOMPARE(reason->text(), QString("CHEQUE'S BOUNCED"));
        grab(&c, "frm_CNCL_FRDB03");
        c.findChild<QPushButton *>("Cmd_CNCL")->click();
        QCOMPARE(spy.records.size(), 2);
        QVERIFY(spy.records.at(0).text.contains(" INSTRUMNT NO : \r\n"));
        QVERIFY(spy.records.at(1).text.startsWith(
            "CANCELLATION OF  FUND RECEIVE DEBIT ( FRDB03 )...\r\n SUCCESSFULLY"));
        QCOMPARE(count(t.db(),
                       "SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_NO = 1 AND DOC_CODE IN ('FRDB03', "
                       "'FRCR03') "
                       "AND DOC_STATUS = 'CNCL' AND REASON_CNCL = ? AND CNCL_BY = 'ADMINISTRATOR' AND "
                       "CNCL_ON IS NOT NULL",
                       {"CHEQUE'S BOUNCED"}),
                 2);
        QCOMPARE(label(&c, "lbl_Status"), QString(" CNCL"));
        QVERIFY(!c.findChild<QPushButton *>("Cmd_CNCL")->isEnabled());
        QVERIFY(reason->isReadOnly());
        QCOMPARE(customerBalance(), Money::fromText("1300.00"));

        // The voucher now says so, and the list shows it in its own colour and total row.
        texts = receiptVoucherTexts(1);
        QVERIFY(texts.contains("CANCELLED VOUCHER"));
        QVERIFY(texts.contains("CNCL"));
        list.Cmd_Show->click();
        QCOMPARE(list.Grid1->text(0, 14), QString("CNCL"));
        QCOMPARE(list.Grid1->text(0, 17), QString("CHEQUE'S BOUNCED"));
        QCOMPARE(
            list.Grid1->rows()->data(list.Grid1->rows()->index(0, 5), Qt::BackgroundRole).value<QColor>(),
            QColor(255, 192, 128));
        QCOMPARE(rowTexts(list.Grid2, 0).mid(1), QStringList({"CNCL", "500.00"}));
    }

    // An adjustment debits or credits the customer by its amount; cancelled, it drops out again.
    void adjustmentPostedListedCancelled_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("crdr");
        QTest::newRow("debit to") << 0 << "1800.00"
                                  << "DB";
        QTest::newRow("credit from") << 1 << "800.00"
                                     << "CR";
    }
    void adjustmentPostedListedCancelled()
    {
        QFETCH(int, type);
        QFETCH(QString, after);
        QFETCH(QString, crdr);
        TestDb t;
        REQUIRE_DB(t);
        FundsFixture::seed(t.db());
        MessageSpy spy;
        frm_FAAN03 w;
        QVERIFY(showActive(&w));
        QCOMPARE(label(&w, "lbl_DocCode"), QString(" FAAN03"));
        QVERIFY(w.findChild<QAction *>("Toolbar1_Button4") == nullptr || !w.button(4));
        w.findChild<QComboBox *>("Cmb_AdjType")->setCurrentIndex(type);
        enter(&w, "txt_CustCode", "501");
        QCOMPARE(label(&w, "lbl_BalanceAmt"), QString(" 1300.00"));
        auto *desc = w.findChild<QPlainTextEdit *>("txt_Desc");
        desc->setFocus();
        QTest::keyClicks(desc, "rate difference");
        QCOMPARE(desc->toPlainText(), QString("RATE DIFFERENCE"));
        QLineEdit *amount = box(&w, "txt_Amount");
        amount->setFocus();
        amount->setText("500");
        // F3 while the focus is still in the amount: stored as 500.00, both messages say it as the box holds
        // it.
        QTest::keyClick(&w, Qt::Key_F3);
        QCOMPARE(spy.records.size(), 2);
        QVERIFY(spy.records.at(0).text.contains(" AMOUNT INR /- : 500\r\n ARE YOU SURE"));
        QVERIFY(spy.records.at(1).text.startsWith(
            "FUND ADJUSTMENT ADVICE NOTE SUCCESSFULLY DONE ...\r\n DOCUMENT NO : 1"));
        QVERIFY(spy.records.at(1).text.endsWith("\r\n AMOUNT INR /- : 500"));
        QCOMPARE(label(&w, "lbl_BalanceAmt"), " " + after);
        QCOMPARE(customerBalance(), Money::fromText(after));
        QCOMPARE(count(t.db(),
                       "SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'FAAN03' AND DOC_NO = 1 AND "
                       "CRDR = ? "
                       "AND GRAND_TOTAL = 500 AND DB_AMT + CR_AMT = 500 AND DOC_DESC = 'RATE DIFFERENCE' "
                       "AND AMT_INWORDS = 'Rupees Five Hundred Only /-'",
                       {crdr}),
                 1);
        grab(&w, "frm_FAAN03-saved");

        frm_LstFAAN03 list;
        list.Cmd_Show->click();
        QCOMPARE(list.Grid1->dataRowCount(), 1);
        QCOMPARE(rowTexts(list.Grid1, 0).mid(3, 7),
                 QStringList({"1", "501", "SUNRISE TOURS", "RATE DIFFERENCE", "500.00", crdr, "APPRV"}));
        QCOMPARE(rowTexts(list.Grid2, 0).mid(1), QStringList({"APPRV", crdr, "500.00"}));
        // A long description makes its row as tall as its wrapped text.
        const int oneLine = list.Grid1->rowHeight(0);
        Db::exec(
            t.db(), "UPDATE M_TBL_TRANSACTION SET DOC_DESC = ? WHERE DOC_CODE = 'FAAN03'",
            {QString("RATE DIFFERENCE ON THE AIRPORT RUNS OF JULY AGREED WITH THE CUSTOMER ").repeated(3)});
        list.Cmd_Show->click();
        QVERIFY(list.Grid1->rowHeight(0) > 2 * oneLine);
        grab(&list, "frm_LstFAAN03");

        spy.clear();
        frm_CNCL_FAAN03 c;
        enter(&c, "txt_DocNO", "1");
        QCOMPARE(label(&c, "lbl_AdjType"),
                 type == 0 ? QString(" DEBIT TO ( + )") : QString(" CREDIT FROM ( - )"));
        box(&c, "txt_Reason")->setText("POSTED TWICE");
        c.findChild<QPushButton *>("Cmd_CNCL")->click();
        QCOMPARE(spy.records.size(), 2);
        QVERIFY(
            spy.records.at(1).text.startsWith("CANCELLATION OF FUND ADJ ADVICE NOTE SUCCESSFULLY DONE ...."));
        QVERIFY(label(&c, "lbl_CncldOn").contains(" - ADMINISTRATOR"));
        QCOMPARE(customerBalance(), Money::fromText("1300.00"));
        grab(&c, "frm_CNCL_FAAN03");
    }

    // The mark across a voucher follows the status: none while live, and none for a status it does not know.
    void voucherMarkFollowsStatus_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("mark");
        QTest::newRow("live") << "APPRV"
                              << "";
        QTest::newRow("cancelled") << "CNCL"
                                   << "CANCELLED VOUCHER";
        QTest::newRow("instrument pending") << "NC"
                                            << "PENDING VOUCHER";
        QTest::newRow("waiting for clearing") << "IWFC"
                                              << "";
    }
    void voucherMarkFollowsStatus()
    {
        QFETCH(QString, status);
        QFETCH(QString, mark);
        TestDb t;
        REQUIRE_DB(t);
        FundsFixture::seed(t.db());
        CustFunds::postReceipt(t.db(), receipt("1234.50"), 9, "CLERK", FundsFixture::Today);
        Db::exec(t.db(), "UPDATE M_TBL_TRANSACTION SET DOC_STATUS = ? WHERE DOC_NO = 9", {status});
        const QStringList texts = receiptVoucherTexts(9);
        QVERIFY(texts.contains("1234.50"));
        QCOMPARE(
            texts.filter("Rupees One Thousand Two Hundred and Thirty Four and Paise Fifty Only /-").size(),
            1);
        for (const char *m : {"CANCELLED VOUCHER", "PENDING VOUCHER"})
            QCOMPARE(texts.contains(QString::fromLatin1(m)), mark == QLatin1String(m));
        QVERIFY(receiptVoucherTexts(10)
                    .filter("RUPEES", Qt::CaseInsensitive)
                    .isEmpty()); // no such receipt: a blank page
    }

    // Each menu entry opens its window: the entry windows and cancellations modal, the lists as child
    // windows.
    void menuEntriesOpenTheirWindows()
    {
        TestDb t;
        REQUIRE_DB(t);
        FundsFixture::seed(t.db());
        QApplication::setQuitOnLastWindowClosed(false);
        auto *main = new MDI_VORANTIK();
        main->show();
        const QList<QPair<QString, QString>> entries{
            {"mnu_FRDB03", "frm_FRN003"},           {"mnu_FAAN03", "frm_FAAN03"},
            {"mnu_CNCL_FRDB03", "frm_CNCL_FRDB03"}, {"mnu_CNCL_FAAN03", "frm_CNCL_FAAN03"},
            {"mnu_CNCL_FRDB04", "frm_CNCL_FRDB04"}, {"mnu_CNCL_FRDB05", "frm_CNCL_FRDB05"}};
        for (const auto &e : entries) {
            main->controlAction(e.first)->trigger();
            QWidget *modal = QApplication::activeModalWidget();
            QVERIFY2(modal, qPrintable(e.first));
            QCOMPARE(modal->objectName(), e.second);
            QTest::keyClick(modal, Qt::Key_Escape); // Esc closes it
            QTRY_VERIFY(!QApplication::activeModalWidget());
        }
        for (const char *list :
             {"frm_LstFRDB03", "frm_LstFAAN03", "frm_LstFRDB04", "frm_FRDB04", "frm_FRDB05"}) {
            QWidget *w = main->openWindow(QString::fromLatin1(list));
            QVERIFY(w);
            QCOMPARE(w->objectName(), QString::fromLatin1(list));
        }
        delete main;
    }

    // Input that cannot be posted says why and writes nothing, and draws no number.
    void receiptBadInputRefused_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("instrDate");
        QTest::addColumn<QString>("message");
        QTest::newRow("no such customer") << "999"
                                          << "500"
                                          << "" << CustFunds::NoCustomer;
        QTest::newRow("empty code") << ""
                                    << "500"
                                    << "" << CustFunds::NoCustomer;
        QTest::newRow("letters in amount") << "501"
                                           << "12A"
                                           << "" << CustFunds::AmountNotNumber;
        QTest::newRow("two points") << "501"
                                    << "1.2.3"
                                    << "" << CustFunds::AmountNotNumber;
        QTest::newRow("three decimals") << "501"
                                        << "5.005"
                                        << "" << CustFunds::AmountNotNumber;
        QTest::newRow("instrument in year 1") << "501"
                                              << "500"
                                              << "01/01/0001" << CustFunds::InstrDateNotDate;
        QTest::newRow("instrument on the last day of 9999") << "501"
                                                            << "500"
                                                            << "31/12/9999" << CustFunds::InstrDateNotDate;
        QTest::newRow("zero") << "501"
                              << "0"
                              << "" << CustFunds::AmountZero;
        QTest::newRow("not a date") << "501"
                                    << "500"
                                    << "31/02/2026" << CustFunds::InstrDateNotDate;
        QTest::newRow("half a date") << "501"
                                     << "500"
                                     << "12/07/" << CustFunds::InstrDateNotDate;
    }
    void receiptBadInputRefused()
    {
        QFETCH(QString, code);
        QFETCH(QString, amount);
        QFETCH(QString, instrDate);
        QFETCH(QString, message);
        TestDb t;
        REQUIRE_DB(t);
        FundsFixture::seed(t.db());
        MessageSpy spy;
        frm_FRN003 w;
        box(&w, "txt_CustCode")->setText(code);
        box(&w, "txt_Amount")->setText(amount);
        box(&w, "txt_InstrDt")->setText(instrDate);
        w.Save_Record();
        QCOMPARE(spy.texts(), QStringList{message});
        QCOMPARE(label(&w, "lbl_DocNO"), QString(" 0"));
        QCOMPARE(
            count(t.db(), "SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_CODE IN ('FRDB03', 'FRCR03')"),
            0);
        QCOMPARE(count(t.db(), "SELECT COUNT(*) FROM MST_COUNTER WHERE Code = 'FRDB03' AND COUNTER > 0"), 0);
    }

    // Amounts past 2,147,483,647 rupees up to the largest a row stores are spelled and saved; the boxes hold
    // the typed text as it is saved.
    void largeAmountsSavedWithWords_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("words");
        const QString past32 =
            "Rupees Two Hundred and Fourteen Crore Seventy Four Lakh Eighty Three Thousand Six "
            "Hundred and Forty Eight Only /-";
        QTest::newRow("receipt past 32 bits") << "FRDB03"
                                              << "2147483648" << past32;
        const QString largest =
            "Rupees Nine Hundred and Ninety Nine Crore Ninety Nine Lakh Ninety Nine Thousand "
            "Nine Hundred and Ninety Nine and Paise Ninety Nine Only /-";
        QTest::newRow("receipt at the largest amount") << "FRDB03"
                                                       << "9999999999.99" << largest;
        QTest::newRow("adjustment at the largest amount") << "FAAN03"
                                                          << "9999999999.99" << largest;
        QTest::newRow("adjustment past 32 bits") << "FAAN03"
                                                 << "2147483648" << past32;
        QTest::newRow("adjustment of ten digits")
            << "FAAN03"
            << "9999999999"
            << "Rupees Nine Hundred and Ninety Nine Crore Ninety Nine Lakh "
               "Ninety Nine Thousand Nine Hundred and Ninety Nine Only /-";
    }
    void largeAmountsSavedWithWords()
    {
        QFETCH(QString, window);
        QFETCH(QString, amount);
        QFETCH(QString, words);
        TestDb t;
        REQUIRE_DB(t);
        FundsFixture::seed(t.db());
        MessageSpy spy;
        std::unique_ptr<DocumentWindow> w;
        if (window == "FRDB03")
            w = std::make_unique<frm_FRN003>();
        else
            w = std::make_unique<frm_FAAN03>();
        QVERIFY(showActive(w.get()));
        enter(w.get(), "txt_CustCode", "501");
        box(w.get(), "txt_Amount")->setText(amount);
        QTest::keyClick(w.get(), Qt::Key_F3);
        QCOMPARE(spy.records.size(), 2);
        QCOMPARE(label(w.get(), "lbl_DocNO"), QString(" 1"));
        QCOMPARE(scalar(t.db(), "SELECT AMT_INWORDS FROM M_TBL_TRANSACTION WHERE DOC_CODE = ? AND DOC_NO = 1",
                        {window})
                     .toString(),
                 words);
    }

    // A description pasted with control characters in it is saved without them, on both engines.
    void pastedDescriptionCleaned()
    {
        TestDb t;
        REQUIRE_DB(t);
        FundsFixture::seed(t.db());
        MessageSpy spy;
        frm_FAAN03 w;
        enter(&w, "txt_CustCode", "501");
        auto *desc = w.findChild<QPlainTextEdit *>("txt_Desc");
        desc->setPlainText("TOUR" + QString(QChar(0)) + " REFUND\a");
        QVERIFY(desc->toPlainText().contains(QChar(0)));
        box(&w, "txt_Amount")->setText("100");
        w.Save_Record();
        QCOMPARE(label(&w, "lbl_DocNO"), QString(" 1"));
        QCOMPARE(
            scalar(t.db(), "SELECT DOC_DESC FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'FAAN03'").toString(),
            QString("TOUR REFUND"));
    }

    // Dates the date boxes cannot show are refused by the data side of receipts, payments and transfers.
    void datesOutsideTheBoxesRefused_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QDate>("docDate");
        QTest::addColumn<QDate>("instrDate");
        QTest::addColumn<QString>("refusal");
        const QDate ok = FundsFixture::Today, first(1, 1, 1), last(9999, 12, 31);
        QTest::newRow("receipt dated year 1") << "receipt" << first << QDate() << CustFunds::DocDateNotDate;
        QTest::newRow("receipt dated 31/12/9999")
            << "receipt" << last << QDate() << CustFunds::DocDateNotDate;
        QTest::newRow("receipt's instrument in year 1")
            << "receipt" << ok << first << CustFunds::InstrDateNotDate;
        QTest::newRow("payment dated 31/12/9999")
            << "payment" << last << QDate() << CustFunds::DocDateNotDate;
        QTest::newRow("payment's instrument 31/12/9999")
            << "payment" << ok << last << CustFunds::InstrDateNotDate;
        QTest::newRow("transfer dated year 1") << "transfer" << first << QDate() << BankFunds::NoDate;
        QTest::newRow("bank credit dated 31/12/9999") << "credit" << last << QDate() << BankFunds::NoDate;
        QTest::newRow("receipt on the boxes' first day")
            << "receipt" << CustFunds::earliestDate() << CustFunds::earliestDate() << QString();
        QTest::newRow("payment on the boxes' last day")
            << "payment" << CustFunds::latestDate() << CustFunds::latestDate() << QString();
    }
    void datesOutsideTheBoxesRefused()
    {
        QFETCH(QString, document);
        QFETCH(QDate, docDate);
        QFETCH(QDate, instrDate);
        QFETCH(QString, refusal);
        const std::optional<QDate> instr = instrDate.isValid() ? std::optional(instrDate) : std::nullopt;
        std::optional<Refusal> r;
        if (document == "receipt") {
            CustFunds::ReceiptInput in = receipt("500.00");
            in.docDate = docDate;
            in.instrDate = instr;
            r = CustFunds::receiptRefusal(in);
        } else if (document == "payment") {
            OwnerPayment::PaymentInput in;
            in.docDate = docDate;
            in.voId = FundsFixture::Owner;
            in.voName = "RAJU TRAVELS";
            in.modeId = in.bankId = 1;
            in.gross = Money::fromRupees(500);
            in.instrDate = instr;
            r = OwnerPayment::paymentRefusal(in);
        } else if (document == "transfer") {
            BankFunds::TransferInput in;
            in.docDate = docDate;
            in.amount = Money::fromRupees(500);
            in.fromBankId = 1;
            in.toBankId = 2;
            in.fromAcc = in.toAcc = "BK01";
            r = BankFunds::transferRefusal(in);
        } else {
            BankFunds::PostingInput in;
            in.docDate = docDate;
            in.amount = Money::fromRupees(500);
            in.remarks = "INTEREST";
            in.accCode = "IN01";
            in.accDesc = "INTEREST RECEIVED";
            in.bankId = 1;
            r = BankFunds::postingRefusal(in);
        }
        QCOMPARE(r ? r->text() : QString(), refusal);
        // The date boxes offer the same range.
        QDateEdit *box = FundWidgets::dateBox("txt_DocDate", nullptr);
        QCOMPARE(box->minimumDate(), CustFunds::earliestDate());
        QCOMPARE(box->maximumDate(), CustFunds::latestDate());
        delete box;
    }

    // Paise alone settle what a balance holds of them; nothing, or less, is refused.
    void adjustmentAmountRefusedAtZero_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("posted");
        QTest::newRow("0.00") << "0.00" << false;
        QTest::newRow("-0.01") << "-0.01" << false;
        QTest::newRow("0.01") << "0.01" << true;
        QTest::newRow("0.50") << "0.50" << true;
    }
    void adjustmentAmountRefusedAtZero()
    {
        QFETCH(QString, amount);
        QFETCH(bool, posted);
        CustFunds::AdjustmentInput in{
            FundsFixture::Today, CustFunds::DebitTo, Customer, "SUNRISE TOURS", "", Money::fromText(amount)};
        const auto refusal = CustFunds::adjustmentRefusal(in);
        QCOMPARE(!refusal, posted);
        if (refusal)
            QCOMPARE(refusal->text(), CustFunds::AmountZero);
    }

    // A database failure between the two rows leaves neither; the window keeps its number for the next try.
    void failureMidSaveWritesNothing()
    {
        TestDb t;
        REQUIRE_DB(t);
        FundsFixture::seed(t.db());
        if (TestDb::usingPostgres()) {
            Db::exec(t.db(), "CREATE FUNCTION refuse_bank_row() RETURNS trigger AS $$ BEGIN "
                             "RAISE EXCEPTION 'disk full'; END $$ LANGUAGE plpgsql");
            Db::exec(t.db(), "CREATE TRIGGER no_bank_row BEFORE INSERT ON M_TBL_TRANSACTION FOR EACH ROW "
                             "WHEN (NEW.DOC_CODE = 'FRDB03') EXECUTE FUNCTION refuse_bank_row()");
        } else {
            Db::exec(t.db(), "CREATE TRIGGER no_bank_row BEFORE INSERT ON M_TBL_TRANSACTION "
                             "WHEN NEW.DOC_CODE = 'FRDB03' BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        }
        MessageSpy spy;
        frm_FRN003 w;
        enter(&w, "txt_CustCode", "501");
        box(&w, "txt_Amount")->setText("500.00");
        w.Save_Record();
        QCOMPARE(spy.records.size(), 2);
        QVERIFY(spy.last().contains("disk full"));
        QCOMPARE(
            count(t.db(), "SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_CODE IN ('FRDB03', 'FRCR03')"),
            0);
        QCOMPARE(label(&w, "lbl_DocNO"), QString(" 1"));
        QVERIFY(w.button(3)->isEnabled());
        QCOMPARE(customerBalance(), Money::fromText("1300.00"));

        Db::exec(t.db(), "DROP TRIGGER no_bank_row" +
                             QString(TestDb::usingPostgres() ? " ON M_TBL_TRANSACTION" : ""));
        spy.clear();
        w.Save_Record();
        QCOMPARE(count(t.db(), "SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_NO = 1 AND DOC_CODE IN "
                               "('FRDB03', 'FRCR03')"),
                 2);
        QCOMPARE(customerBalance(), Money::fromText("800.00"));
    }

    // A counter behind the journal hands out a number a receipt holds: refused, nothing overwritten, and the
    // next attempt draws a new number.
    void numberAlreadyPostedIsRefused()
    {
        TestDb t;
        REQUIRE_DB(t);
        FundsFixture::seed(t.db());
        CustFunds::postReceipt(t.db(), receipt("100.00"), 1, "CLERK", FundsFixture::Today);
        CustFunds::postReceipt(t.db(), receipt("200.00"), 2, "CLERK", FundsFixture::Today);
        try {
            CustFunds::postReceipt(t.db(), receipt("300.00"), 2, "CLERK", FundsFixture::Today);
            QFAIL("a receipt was written over another");
        } catch (const Journal::NumberTaken &e) {
            QCOMPARE(e.text(), Journal::numberTakenText("FRCR03", 2));
        }
        MessageSpy spy;
        Get_Counter("FRDB03", t.db()); // the counter now stands at 1: the window draws 2, which is taken
        frm_FRN003 w;
        enter(&w, "txt_CustCode", "501");
        box(&w, "txt_Amount")->setText("300");
        w.Save_Record();
        QCOMPARE(spy.last(), Journal::numberTakenText("FRCR03", 2));
        QCOMPARE(label(&w, "lbl_DocNO"), QString(" 0"));
        w.Save_Record();
        QCOMPARE(label(&w, "lbl_DocNO"), QString(" 3"));
        QCOMPARE(scalar(t.db(),
                        "SELECT GRAND_TOTAL FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'FRDB03' AND DOC_NO = 2")
                     .toString()
                     .toDouble(),
                 200.0);
        QCOMPARE(customerBalance(), Money::fromText("700.00"));
    }

    // Two workstations cancel one receipt: the second is refused and the first's stamp stays; a window that
    // loaded the receipt before the other cancelled it finds it cancelled and writes nothing.
    void doubleCancelOnTwoConnections()
    {
        TestDb t;
        REQUIRE_DB(t);
        FundsFixture::seed(t.db());
        QSqlDatabase other = t.second();
        CustFunds::postReceipt(t.db(), receipt("500.00"), 1, "CLERK", FundsFixture::Today);
        CustFunds::postReceipt(t.db(), receipt("250.00"), 2, "CLERK", FundsFixture::Today);

        CustFunds::cancelReceipt(t.db(), 1, "ADMINISTRATOR", "FIRST");
        try {
            CustFunds::cancelReceipt(other, 1, "CLERK", "SECOND");
            QFAIL("cancelled twice");
        } catch (const Refusal &e) {
            QCOMPARE(e.text(), Journal::alreadyCancelledText("FRDB03", 1));
        }
        QCOMPARE(
            count(t.db(),
                  "SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_NO = 1 AND CNCL_BY = 'ADMINISTRATOR' "
                  "AND REASON_CNCL = 'FIRST' AND DOC_CODE IN ('FRDB03', 'FRCR03')"),
            2);

        MessageSpy spy;
        frm_CNCL_FRDB03 c;
        enter(&c, "txt_DocNO", "2");
        QCOMPARE(label(&c, "lbl_Status"), QString(" APPRV"));
        box(&c, "txt_Reason")->setText("MINE");
        CustFunds::cancelReceipt(other, 2, "CLERK", "THEIRS");
        c.CNCL_Record();
        QVERIFY(spy.records.isEmpty());
        QCOMPARE(label(&c, "lbl_Status"), QString(" CNCL"));
        QCOMPARE(box(&c, "txt_Reason")->text(), QString("THEIRS"));
        QCOMPARE(count(t.db(),
                       "SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_NO = 2 AND CNCL_BY = 'CLERK' "
                       "AND DOC_CODE IN ('FRDB03', 'FRCR03')"),
                 2);
        QCOMPARE(customerBalance(), Money::fromText("1300.00"));
    }

    // A reason typed for one receipt does not travel to the next number loaded; it is at most 100 characters.
    void cancelReasonBelongsToItsDocument()
    {
        TestDb t;
        REQUIRE_DB(t);
        FundsFixture::seed(t.db());
        CustFunds::postReceipt(t.db(), receipt("500.00"), 1, "CLERK", FundsFixture::Today);
        CustFunds::postReceipt(t.db(), receipt("250.00"), 2, "CLERK", FundsFixture::Today);
        CustFunds::cancelReceipt(t.db(), 1, "CLERK", "OLD REASON");
        MessageSpy spy;
        frm_CNCL_FRDB03 c;
        enter(&c, "txt_DocNO", "1");
        QCOMPARE(box(&c, "txt_Reason")->text(), QString("OLD REASON"));
        enter(&c, "txt_DocNO", "2");
        QCOMPARE(box(&c, "txt_Reason")->text(), QString());
        QVERIFY(!box(&c, "txt_Reason")->isReadOnly());
        c.CNCL_Record();
        QCOMPARE(spy.texts(), QStringList{CustFunds::NoReason});
        QCOMPARE(box(&c, "txt_Reason")->maxLength(), 100);
        try {
            CustFunds::cancelReceipt(t.db(), 2, "CLERK", QString(101, 'X'));
            QFAIL("a reason of 101 characters was stored");
        } catch (const Refusal &e) {
            QCOMPARE(e.text(), CustFunds::ReasonTooLong);
        }
        spy.clear();
        box(&c, "txt_DocNO")->setText("77");
        c.CNCL_Record();
        QCOMPARE(spy.texts(), QStringList{"PLEASE ENTER DOCUMENT NO PROPERLY ....."});
    }

    // Without the "no bank" master row and with a customer of the same name, a receipt without instrument
    // bank is still listed, printed and cancelled, and the totals keep the two customers apart.
    void receiptWithoutMastersAndNamesakes()
    {
        TestDb t;
        REQUIRE_DB(t);
        FundsFixture::seed(t.db());
        Db::exec(t.db(), "DELETE FROM MST_BANK WHERE BANK_ID = 0");
        CustFunds::postReceipt(t.db(), receipt("500.00"), 1, "CLERK", FundsFixture::Today);
        CustFunds::ReceiptInput other = receipt("70.00");
        other.custId = FundsFixture::Namesake;
        CustFunds::postReceipt(t.db(), other, 2, "CLERK", FundsFixture::Today);

        frm_LstFRDB03 list;
        list.Cmd_Show->click();
        QCOMPARE(columnTexts(list.Grid1, 3), QStringList({"2", "1"}));
        QCOMPARE(columnTexts(list.findChild<GridView *>("Grid3"), 2), QStringList({"501", "502"}));
        QCOMPARE(columnTexts(list.findChild<GridView *>("Grid3"), 4), QStringList({"500.00", "70.00"}));
        QVERIFY(receiptVoucherTexts(2).contains("70.00"));

        // One customer by code; a code of nobody lists nothing.
        list.findChild<QRadioButton *>("Option3")->setChecked(true);
        box(&list, "txt_CustCode")->setText("502");
        list.Cmd_Show->click();
        QCOMPARE(columnTexts(list.Grid1, 3), QStringList({"2"}));
        box(&list, "txt_CustCode")->setText("999");
        list.Cmd_Show->click();
        QCOMPARE(list.Grid1->dataRowCount(), 0);
        QCOMPARE(list.Grid1->text(0, 10), QString("0.00"));

        // An adjustment whose customer has left the register still shows and cancels.
        CustFunds::postAdjustment(
            t.db(),
            {FundsFixture::Today, CustFunds::CreditFrom, 503, "HILL VIEW RESORTS", "", Money::fromText("10")},
            1, "CLERK", FundsFixture::Today);
        Db::exec(t.db(), "DELETE FROM M_TBL_CUSTOMER WHERE CUST_ID = 503");
        QCOMPARE(CustFunds::findAdjustment(t.db(), 1)->customerName, QString("HILL VIEW RESORTS"));
        CustFunds::cancelAdjustment(t.db(), 1, "CLERK", "CUSTOMER GONE");
        QCOMPARE(CustFunds::findAdjustment(t.db(), 1)->status, QString("CNCL"));

        MessageSpy spy;
        frm_CNCL_FRDB03 c;
        enter(&c, "txt_DocNO", "2");
        box(&c, "txt_Reason")->setText("WRONG PARTY");
        c.CNCL_Record();
        QCOMPARE(count(t.db(),
                       "SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_NO = 2 AND DOC_STATUS = 'CNCL' "
                       "AND DOC_CODE IN ('FRDB03', 'FRCR03')"),
                 2);
    }
};

VORANTIK_TEST(TestCustomerFunds)
#include "tst_customerfunds.moc"
