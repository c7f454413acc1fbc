#include "common/gridtexts.h"
#include "common/layoutcheck.h"
#include "common/messagespy.h"
#include "common/testdb.h"
#include "common/testmain.h"
#include "core/clock.h"
#include "core/counters.h"
#include "core/journal.h"
#include "core/loginstate.h"
#include "funds/bank_data.h"
#include "funds/bankcancel.h"
#include "funds/banklists.h"
#include "funds/frm_BCAP01.h"
#include "funds/frm_BDAP01.h"
#include "funds/frm_FTCB01.h"
#include "fundsfixture.h"
#include "reports/printreport.h"
#include "reports/reportrender.h"
#include "shell/MDI_VORANTIK.h"
#include "shell/windowregistry.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTest>

namespace {

using FundsFixture::box;
using FundsFixture::count;
using FundsFixture::enter;
using FundsFixture::grid;
using FundsFixture::label;
using FundsFixture::showActiveOrFail;
using FundsFixture::Today;

constexpr qint64 State = 1;
constexpr qint64 Canara = 2;

/// Banks 1 "STATE BANK" (holding 1000.00 from a customer receipt) and 2 "CANARA BANK" besides the
/// placeholder row 0 "."; one account head for each of the four codes.
void seedBanks(const QSqlDatabase &db)
{
    Db::exec(db, "INSERT INTO MST_BANK (BANK_ID, BANK_NAME) VALUES (1, 'STATE BANK')");
    Db::exec(db, "INSERT INTO MST_BANK (BANK_ID, BANK_NAME) VALUES (2, 'CANARA BANK')");
    for (const auto &h : {std::pair<const char *, const char *>{"BCAP01", "INTEREST RECEIVED"},
                          {"BDAP01", "BANK CHARGES"},
                          {"FTCB01", "TRANSFER OUT"},
                          {"FTDB01", "TRANSFER IN"}})
        Db::exec(db,
                 "INSERT INTO M_TBL_DOCUMENTACCOUNT_COMB (DOC_CODE, ACC_CODE, ACCOUNT_DESC) VALUES (?, ?, ?)",
                 {QString::fromLatin1(h.first), QString::fromLatin1(h.first).left(2) + "01",
                  QString::fromLatin1(h.second)});
    Db::exec(
        db,
        "INSERT INTO M_TBL_TRANSACTION (DOC_CODE, DOC_NO, DOC_DATE, TO_BANKID, CRDR, DB_AMT, CR_AMT, "
        "GRAND_TOTAL, DOC_STATUS) VALUES ('FRDB03', 1, ?, 1, 'DB', '1000.00', '0.00', '1000.00', 'APPRV')",
        {QDate(2026, 7, 1)});
}

Money bankBalance(qint64 bank)
{
    return Bank_Balance(bank);
}

QComboBox *list(const QWidget *w, const char *name)
{
    return w->findChild<QComboBox *>(name);
}

/// Every text the transfer voucher draws, as the recording device reads it.
QStringList transferVoucherTexts(qint64 no, QStringList *faults = nullptr)
{
    QString error;
    Reports::ReportOptions o;
    Letterhead l;
    l.firmName = "DELVOR ORBILEX TRAVELS";
    o.letterhead = l;
    const auto doc =
        Reports::buildReport("REPT_FTCB01", BankFunds::ENV_FTCB01(), {{"Param1", no}}, &error, o);
    if (!doc)
        return {"<no voucher: " + error + ">"};
    if (faults)
        *faults = LayoutCheck::faults(*doc);
    if (!qEnvironmentVariableIsEmpty("VORANTIK_REPORT_OUT"))
        Reports::renderPdf(*doc, qEnvironmentVariable("VORANTIK_REPORT_OUT") +
                                     QString("/REPT_FTCB01-%1.pdf").arg(no));
    Reports::RecordingDevice dev(doc->paperTwips);
    Reports::renderRecording(*doc, dev);
    return dev.texts();
}

BankFunds::TransferInput transfer(const char *amount, qint64 from = State, qint64 to = Canara)
{
    BankFunds::TransferInput in;
    in.docDate = Today;
    in.fromAcc = "FT01";
    in.fromAccDesc = "TRANSFER OUT";
    in.fromBankId = from;
    in.fromBankName = from == State ? "STATE BANK" : "CANARA BANK";
    in.toAcc = "FT01";
    in.toAccDesc = "TRANSFER IN";
    in.toBankId = to;
    in.toBankName = to == State ? "STATE BANK" : "CANARA BANK";
    in.amount = Money::fromText(amount);
    return in;
}

BankFunds::PostingInput posting(BankFunds::Side side, const char *amount, qint64 bank = State)
{
    BankFunds::PostingInput in;
    in.side = side;
    in.docDate = Today;
    in.accCode = side == BankFunds::Side::Credit ? "BC01" : "BD01";
    in.accDesc = side == BankFunds::Side::Credit ? "INTEREST RECEIVED" : "BANK CHARGES";
    in.bankId = bank;
    in.bankName = "STATE BANK";
    in.amount = Money::fromText(amount);
    in.remarks = "QUARTERLY";
    return in;
}

} // namespace

/// Bank credits, bank debits and fund transfers: posted through their windows, printed, listed and
/// cancelled, with each bank's balance before and after.
class TestBank : public QObject
{
    Q_OBJECT
private slots:
    void init() { Clock::setFixed(QDateTime(Today, QTime(11, 0))); }
    void cleanup()
    {
        Clock::setFixed({});
        Reports::setPreviewHook({});
    }

    // A credit raises the chosen bank's balance by its amount and a debit lowers it; the other bank stays;
    // the list shows the posting with its totals; cancelled, the balance is back.
    void postingPostedListedCancelled_data()
    {
        QTest::addColumn<bool>("credit");
        QTest::addColumn<QString>("after");
        QTest::newRow("credit") << true << "1150.00";
        QTest::newRow("debit") << false << "850.00";
    }
    void postingPostedListedCancelled()
    {
        QFETCH(bool, credit);
        QFETCH(QString, after);
        TestDb t;
        REQUIRE_DB(t);
        seedBanks(t.db());
        const QString code = credit ? "BCAP01" : "BDAP01";
        QCOMPARE(bankBalance(State), Money::fromText("1000.00"));

        MessageSpy spy;
        std::unique_ptr<BankPostingWindow> w(credit ? static_cast<BankPostingWindow *>(new frm_BCAP01)
                                                    : new frm_BDAP01);
        showActiveOrFail(w.get());
        QCOMPARE(label(w.get(), "lbl_DocCode"), " " + code);
        QCOMPARE(label(w.get(), "lbl_DocNO"), QString(" 0"));
        // The placeholder bank is neither offered nor chosen.
        QCOMPARE(list(w.get(), "Cmb_Bank")->count(), 2);
        QCOMPARE(list(w.get(), "Cmb_Bank")->currentText(), QString("STATE BANK"));
        QCOMPARE(label(w.get(), "lbl_BankCode"), QString(" 1"));
        QCOMPARE(label(w.get(), "lbl_AccDesc"),
                 credit ? QString(" INTEREST RECEIVED") : QString(" BANK CHARGES"));
        QLineEdit *remarks = box(w.get(), "txt_Remarks");
        remarks->setFocus();
        QTest::keyClicks(remarks, "quarterly");
        QCOMPARE(remarks->text(), QString("QUARTERLY"));
        QLineEdit *amount = box(w.get(), "txt_Amount");
        amount->setFocus();
        amount->selectAll();
        QTest::keyClicks(amount, "150");
        QCOMPARE(amount->text(), QString("150"));
        QCOMPARE(label(w.get(), "lbl_AmountInWords"), QString(" One Hundred and Fifty Rupees Only /-"));
        QTest::keyClick(w.get(), Qt::Key_F3);

        QCOMPARE(spy.records.size(), 2);
        const QString bankLines = QString(" A/C DESC : %1\r\n BANK NAME : STATE BANK\r\n AMOUNT INR /- : 150")
                                      .arg(credit ? "INTEREST RECEIVED" : "BANK CHARGES");
        QCOMPARE(spy.records.at(0).text,
                 "YOU ARE ABOUT TO POST AMOUNT .... \r\n ------------------------------ \r\n" + bankLines +
                     "\r\n WANT TO PROCEED (Y/N) ?");
        QCOMPARE(spy.records.at(1).text,
                 "POSTING OF AMOUNT SUCCESSFULLY DONE .... \r\n ------------------------------ "
                 "\r\n DOCUMNT NO : 1\r\n DOCUMNT DT : 10/07/2026\r\n" +
                     bankLines);
        QCOMPARE(label(w.get(), "lbl_DocNO"), QString(" 1"));
        QCOMPARE(label(w.get(), "lbl_Status"), QString(" APPRV"));
        QCOMPARE(label(w.get(), "lbl_UpdBy"), QString(" ADMINISTRATOR ON 10/07/2026"));
        QCOMPARE(amount->text(), QString("150.00"));
        QVERIFY(amount->isReadOnly());
        QVERIFY(!w->button(3)->isEnabled());
        QCOMPARE(bankBalance(State), Money::fromText(after));
        QCOMPARE(bankBalance(Canara), Money());

        const QString narration =
            QString("%1 - RS 150.00 %2 TO BANK : STATE BANK, FOR A/C CODE : %3, REMARKS : "
                    "QUARTERLY")
                .arg(code, credit ? "CREDITED" : "DEBITED", credit ? "INTEREST RECEIVED" : "BANK CHARGES");
        QCOMPARE(
            count(t.db(),
                  "SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_CODE = ? AND DOC_NO = 1 AND DOC_DESC = ? "
                  "AND CRDR = ? AND GRAND_TOTAL = 150 AND TOTAL_AMOUNT = 150 AND DB_AMT + CR_AMT = 150 AND "
                  "AMT_INWORDS = 'One Hundred and Fifty Rupees Only /-' AND TO_BANKID = 1 AND "
                  "CNCL_ON IS NULL AND REASON_CNCL IS NULL",
                  {code, narration, credit ? "DB" : "CR"}),
            1);

        // F2: a new posting on the same account and bank.
        QTest::keyClick(w.get(), Qt::Key_F2);
        QCOMPARE(label(w.get(), "lbl_DocNO"), QString(" 0"));
        QCOMPARE(amount->text(), QString(" 0.00"));
        QVERIFY(!amount->isReadOnly());
        QVERIFY(w->button(3)->isEnabled());
        QCOMPARE(list(w.get(), "Cmb_Bank")->currentText(), QString("STATE BANK"));

        // Listed with its totals per status (upper band) and per status and bank (below).
        std::unique_ptr<ListWindow> l(credit ? static_cast<ListWindow *>(new frm_LstBCAP01)
                                             : new frm_LstBDAP01);
        QVERIFY(l->findChild<QPushButton *>("Cmd_Expxls"));
        QCOMPARE(list(l.get(), "Cmb_Bank")->itemText(0), QString("%"));
        QCOMPARE(list(l.get(), "Cmb_Bank")->count(), 3);
        l->Cmd_Show->click();
        QCOMPARE(l->Grid1->dataRowCount(), 1);
        QCOMPARE(rowTexts(l->Grid1, 0).mid(1, 7),
                 QStringList({"10/07/2026", "1", "STATE BANK", credit ? "INTEREST RECEIVED" : "BANK CHARGES",
                              "QUARTERLY", "150.00", "APPRV"}));
        QCOMPARE(l->Grid1->text(0, 9), QString("-"));
        QCOMPARE(rowTexts(grid(l.get(), "Grid3"), 0).mid(1), QStringList({"APPRV", "150.00"}));
        QCOMPARE(rowTexts(grid(l.get(), "Grid2"), 0).mid(1), QStringList({"APPRV", "STATE BANK", "150.00"}));
        list(l.get(), "Cmb_Bank")->setCurrentIndex(2); // CANARA BANK
        l->Cmd_Show->click();
        QCOMPARE(l->Grid1->dataRowCount(), 0);
        QCOMPARE(l->Grid1->text(0, 6), QString("0.00"));

        // Cancelled with the reason in capitals; the balance is back.
        spy.clear();
        std::unique_ptr<CancelWindow> c(credit ? static_cast<CancelWindow *>(new frm_CNCL_BCAP01)
                                               : new frm_CNCL_BDAP01);
        enter(c.get(), "txt_DocNO", "1");
        QCOMPARE(label(c.get(), "lbl_AccDesc"),
                 credit ? QString(" INTEREST RECEIVED") : QString(" BANK CHARGES"));
        QCOMPARE(label(c.get(), "lbl_BankName"), QString(" STATE BANK"));
        QCOMPARE(label(c.get(), "lbl_Amount"), QString(" 150.00"));
        QLineEdit *reason = box(c.get(), "txt_Reason");
        reason->setFocus();
        QTest::keyClicks(reason, "wrong bank");
        c->findChild<QPushButton *>("Cmd_CNCL")->click();
        QCOMPARE(spy.records.size(), 2);
        QCOMPARE(
            spy.records.at(0).text,
            QString(
                " YOU ARE ABOUT TO CANCEL DOCUMENT ...\r\n DOCUMENT NO : 1\r\n DOCUMENT DT : 10/07/2026\r\n "
                "A/C DESC : %1\r\n AMOUNT : 150.00\r\n CANCELLATION IS IR-REVERSIBLE WANT TO PROCEED (Y/N) ?")
                .arg(credit ? "INTEREST RECEIVED" : "BANK CHARGES"));
        QCOMPARE(spy.records.at(1).text, QString("CANCELLATION SUCCESSFULLY DONE ...."));
        QCOMPARE(label(c.get(), "lbl_Status"), QString(" CNCL"));
        QVERIFY(label(c.get(), "lbl_CNCLDBY").startsWith(" ADMINISTRATOR ON DATE : "));
        QVERIFY(!c->findChild<QPushButton *>("Cmd_CNCL")->isEnabled());
        QCOMPARE(count(t.db(),
                       "SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_CODE = ? AND DOC_NO = 1 AND "
                       "DOC_STATUS = 'CNCL' AND REASON_CNCL = 'WRONG BANK' AND CNCL_ON IS NOT NULL",
                       {code}),
                 1);
        QCOMPARE(bankBalance(State), Money::fromText("1000.00"));

        // The list now offers the cancelled status and paints its rows.
        std::unique_ptr<ListWindow> l2(credit ? static_cast<ListWindow *>(new frm_LstBCAP01)
                                              : new frm_LstBDAP01);
        QCOMPARE(list(l2.get(), "Cmb_Status")->currentText(), QString("CNCL"));
        l2->Cmd_Show->click();
        QCOMPARE(l2->Grid1->text(0, 10), QString("WRONG BANK"));
        QCOMPARE(l2->Grid1->rows()->data(l2->Grid1->rows()->index(0, 3), Qt::BackgroundRole).value<QColor>(),
                 QColor(255, 192, 128));
    }

    // Bank charges typed key by key as a clerk types, saved by F3 with the focus still in the amount: the
    // amount is posted as typed, paise and all, and its words spell them.
    void bankChargesTyped_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("words");
        QTest::newRow("whole") << "1940"
                               << " One Thousand Nine Hundred and Forty Rupees Only /-";
        QTest::newRow("zero paise") << "3086.00"
                                    << " Three Thousand and Eighty Six Rupees Only /-";
        QTest::newRow("paise") << "17.70"
                               << " Seventeen Rupees and Seventy Paise Only /-";
        QTest::newRow("paise alone") << "0.75"
                                     << " Zero Rupees and Seventy Five Paise Only /-";
    }
    void bankChargesTyped()
    {
        QFETCH(QString, keys);
        QFETCH(QString, words);
        TestDb t;
        REQUIRE_DB(t);
        seedBanks(t.db());
        MessageSpy spy;
        frm_BDAP01 w;
        showActiveOrFail(&w);
        QLineEdit *remarks = box(&w, "txt_Remarks");
        remarks->setFocus();
        QTest::keyClicks(remarks, "quarterly");
        QLineEdit *amount = box(&w, "txt_Amount");
        amount->setFocus();
        amount->selectAll();
        QTest::keyClicks(amount, keys);
        QCOMPARE(amount->text(), keys);
        QTest::keyClick(amount, Qt::Key_F3);
        QVERIFY2(spy.last().startsWith("POSTING OF AMOUNT SUCCESSFULLY DONE"), qPrintable(spy.last()));
        const Money posted = *Money::parse(keys);
        QCOMPARE(bankBalance(State), Money::fromText("1000.00") - posted);
        QCOMPARE(label(&w, "lbl_AmountInWords"), words);
        QCOMPARE(Db::scalar(t.db(), "SELECT AMT_INWORDS FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'BDAP01'")
                     .toString(),
                 words.trimmed());
    }

    // A transfer lowers the paying bank and raises the receiving one by the same amount under one number; it
    // prints, lists from either side and cancels as one.
    void transferPostedPrintedListedCancelled()
    {
        TestDb t;
        REQUIRE_DB(t);
        seedBanks(t.db());
        QSettings(t.writeSettingsFile(), QSettings::IniFormat)
            .setValue("letterhead/firm_name", "DELVOR ORBILEX TRAVELS");
        MessageSpy spy;
        frm_FTCB01 w;
        showActiveOrFail(&w);
        QCOMPARE(label(&w, "lbl_DocCode"), QString(" FTCB01"));
        QCOMPARE(label(&w, "lbl_FrmBankCode"), QString(" 1"));
        QCOMPARE(label(&w, "lbl_ToBankCode"), QString(" 1"));
        QCOMPARE(label(&w, "lbl_FrmAccDesc"), QString(" TRANSFER OUT"));
        QCOMPARE(label(&w, "lbl_ToAccDesc"), QString(" TRANSFER IN"));
        QVERIFY(!w.button(4)->isEnabled());
        QCOMPARE(w.button(4)->toolTip(), QString("Print ( F4 }"));
        box(&w, "txt_Amount")->setText("2500");
        QTest::keyClick(&w, Qt::Key_F3);
        QCOMPARE(spy.texts(), QStringList{BankFunds::SameBank});

        spy.clear();
        list(&w, "Cmb_ToBank")->setCurrentIndex(1);
        QCOMPARE(label(&w, "lbl_ToBankCode"), QString(" 2"));
        box(&w, "txt_Remarks")->setText("FOR SALARIES");
        QTest::keyClick(&w, Qt::Key_F3);
        QCOMPARE(spy.records.size(), 2);
        QCOMPARE(
            spy.records.at(0).text,
            QString(
                " YOU ARE ABOUT TO TRANSFER FUND ....\r\n---------------------------------\r\n DOCUMNT DT : "
                "10/07/2026\r\n FROM BANK :STATE BANK\r\n TO BANK :CANARA BANK\r\n AMOUNT INR /- :2500\r\n "
                "DO "
                "YOU WANT TO PROCEED (Y/N) ?"));
        QCOMPARE(
            spy.records.at(1).text,
            QString(
                "FUND TRANSFER SUCCESSFULLY DONE .... \r\n ------------------------------ \r\n DOCUMNT NO : "
                "1\r\n DOCUMNT DT : 10/07/2026\r\n A/C DESC : TRANSFER OUT\r\n BANK NAME : STATE BANK\r\n "
                "AMOUNT INR /- : 2500"));
        QCOMPARE(label(&w, "lbl_DocStatus"), QString(" APPRV"));
        QCOMPARE(label(&w, "lbl_UpdateBY"), QString(" ADMINISTRATOR ON DATE : 10/07/2026"));
        QVERIFY(!w.button(3)->isEnabled());
        QVERIFY(w.button(4)->isEnabled());
        QCOMPARE(bankBalance(State), Money::fromText("-1500.00"));
        QCOMPARE(bankBalance(Canara), Money::fromText("2500.00"));
        const QString narration = "FUND TRANSFER OF RS 2500.00 FROM BANK : STATE BANK TO BANK : CANARA BANK";
        QCOMPARE(
            count(t.db(),
                  "SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_NO = 1 AND DOC_DESC = ? AND IN_DOCNO = 1 "
                  "AND GRAND_TOTAL = 2500 AND REMARKS = 'FOR SALARIES' AND CNCL_BY IS NULL AND "
                  "((DOC_CODE = 'FTCB01' AND IN_DOCCODE = 'FTDB01' AND TO_BANKID = 1 AND CR_AMT = 2500 AND "
                  "DB_AMT = 0 AND CRDR = 'CR') OR (DOC_CODE = 'FTDB01' AND IN_DOCCODE = 'FTCB01' AND "
                  "TO_BANKID = 2 AND DB_AMT = 2500 AND CR_AMT = 0 AND CRDR = 'DB'))",
                  {narration}),
            2);

        // F4 prints the voucher of the transfer on screen, dates day first.
        QList<Reports::ReportDocument> printed;
        Reports::setPreviewHook([&printed](const Reports::ReportDocument &d) { printed << d; });
        spy.clear();
        QTest::keyClick(&w, Qt::Key_F4);
        QVERIFY2(spy.records.isEmpty(), qPrintable(spy.last()));
        QCOMPARE(printed.size(), 1);
        QCOMPARE(printed.at(0).name, QString("FTCB01-1"));
        QStringList faults;
        QStringList texts = transferVoucherTexts(1, &faults);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        for (const QString &s :
             {QString("DELVOR ORBILEX TRAVELS"), QString("FUND TRANSFER CREDIT FROM BANK"), narration,
              QString("2500.00"), QString("Two Thousand Five Hundred Rupees Only /-"),
              QString("FOR SALARIES"), QString("ADMINISTRATOR - 10/07/2026"), QString("10/07/2026"),
              QString("AUTHORZSIGNATORY")})
            QVERIFY2(texts.contains(s), qPrintable(s));
        QVERIFY(!texts.contains("CANCELLED FUND TRANSFER"));

        // A second transfer back; the list shows either side with the other side's bank.
        BankFunds::postTransfer(t.db(), transfer("400", Canara, State), 2, "CLERK", Today);
        frm_LstFTCB01 l;
        l.Cmd_Show->click();
        QCOMPARE(columnTexts(l.Grid1, 2), QStringList({"1", "2"}));
        QCOMPARE(rowTexts(l.Grid1, 0).mid(4, 5), QStringList({narration + ", FOR SALARIES", "2500.00",
                                                              "STATE BANK", "CANARA BANK", "APPRV"}));
        QCOMPARE(columnTexts(grid(&l, "Grid2"), 2), QStringList({"CANARA BANK", "STATE BANK"}));
        QCOMPARE(rowTexts(grid(&l, "Grid3"), 0).mid(1), QStringList({"APPRV", "2900.00"}));
        list(&l, "Cmb_DocCode")->setCurrentIndex(1);
        l.Cmd_Show->click();
        QCOMPARE(rowTexts(l.Grid1, 0).mid(6, 2), QStringList({"CANARA BANK", "STATE BANK"}));
        // Each row prints the voucher of its own number, never one shown before.
        printed.clear();
        QVERIFY(selectGridRow(l.Grid1, 2, "2"));
        emit l.Grid1->picked(1);
        QVERIFY(selectGridRow(l.Grid1, 2, "1"));
        emit l.Grid1->picked(0);
        QCOMPARE(printed.size(), 2);
        QCOMPARE(printed.at(0).name, QString("FTCB01-2"));
        QCOMPARE(printed.at(1).name, QString("FTCB01-1"));

        // Cancelled: both rows at once; the balances are as before the first transfer.
        spy.clear();
        frm_CNCL_FTCB01 c;
        enter(&c, "txt_DocNO", "1");
        QCOMPARE(label(&c, "lbl_BankName"), QString(" STATE BANK"));
        QCOMPARE(label(&c, "lbl_Description"), QString(" FOR SALARIES"));
        box(&c, "txt_Reason")->setText("DUPLICATE");
        c.findChild<QPushButton *>("Cmd_CNCL")->click();
        QCOMPARE(spy.records.size(), 2);
        QVERIFY(spy.records.at(0).text.contains("\r\n BANK NAME  : STATE BANK\r\n AMOUNT : 2500.00\r\n"));
        QCOMPARE(count(t.db(),
                       "SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_NO = 1 AND DOC_STATUS = 'CNCL' "
                       "AND DOC_CODE IN ('FTCB01', 'FTDB01')"),
                 2);
        QCOMPARE(bankBalance(State), Money::fromText("1400.00"));
        QCOMPARE(bankBalance(Canara), Money::fromText("-400.00"));
        texts = transferVoucherTexts(1);
        QVERIFY(texts.contains("CANCELLED FUND TRANSFER"));
        QVERIFY(texts.filter("ADVICE NOTE").isEmpty());
    }

    // What no bank posting or transfer may be; nothing is written and no number drawn.
    void refusals_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        QTest::newRow("credit to the placeholder bank") << "credit"
                                                        << "bank 0" << BankFunds::NoBank;
        QTest::newRow("debit from an unknown bank") << "debit"
                                                    << "bank 9" << BankFunds::NoBank;
        QTest::newRow("credit of 0") << "credit"
                                     << "amount 0" << BankFunds::NoAmount;
        QTest::newRow("debit of 0.00") << "debit"
                                       << "amount 0.00" << BankFunds::NoAmount;
        QTest::newRow("credit past the largest amount") << "credit"
                                                        << "amount 10000000000" << BankFunds::AmountTooLarge;
        QTest::newRow("credit without a head") << "credit"
                                               << "account ZZ01" << BankFunds::NoAccount;
        QTest::newRow("transfer from the placeholder bank") << "transfer"
                                                            << "bank 0" << BankFunds::NoBank;
        QTest::newRow("transfer to the same bank") << "transfer"
                                                   << "to 1" << BankFunds::SameBank;
        QTest::newRow("transfer of 0") << "transfer"
                                       << "amount 0" << BankFunds::TransferAmount;
        QTest::newRow("transfer past the largest amount")
            << "transfer"
            << "amount 10000000000" << BankFunds::TransferAmount;
        QTest::newRow("transfer to an unknown bank") << "transfer"
                                                     << "to 9" << BankFunds::NoBank;
    }
    void refusals()
    {
        QFETCH(QString, document);
        QFETCH(QString, change);
        QFETCH(QString, message);
        TestDb t;
        REQUIRE_DB(t);
        seedBanks(t.db());
        const QString what = change.section(' ', 0, 0), value = change.section(' ', 1);
        try {
            if (document == "transfer") {
                BankFunds::TransferInput in = transfer("100");
                if (what == "bank")
                    in.fromBankId = value.toLongLong();
                else if (what == "to")
                    in.toBankId = value.toLongLong();
                else
                    in.amount = Money::fromText(value);
                BankFunds::postTransfer(t.db(), in, 1, "CLERK", Today);
            } else {
                BankFunds::PostingInput in =
                    posting(document == "credit" ? BankFunds::Side::Credit : BankFunds::Side::Debit, "100");
                if (what == "bank")
                    in.bankId = value.toLongLong();
                else if (what == "account")
                    in.accCode = value;
                else
                    in.amount = Money::fromText(value);
                BankFunds::postPosting(t.db(), in, 1, "CLERK", Today);
            }
            QFAIL("posted");
        } catch (const Refusal &r) {
            QCOMPARE(r.text(), message);
        }
        QCOMPARE(count(t.db(), "SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_CODE <> 'FRDB03'"), 0);
    }

    // In the window: a 0 amount and an amount past the words are refused, the words never those of another
    // amount; with no bank at all both sides are the same; nothing is drawn.
    void windowRefusesBeforeDrawing()
    {
        TestDb t;
        REQUIRE_DB(t);
        seedBanks(t.db());
        MessageSpy spy;
        frm_BCAP01 w;
        box(&w, "txt_Remarks")->setText("INTEREST");
        w.Save_Record();
        QCOMPARE(spy.texts(), QStringList{BankFunds::NoAmount});
        box(&w, "txt_Amount")->setText("125");
        QCOMPARE(label(&w, "lbl_AmountInWords"), QString(" One Hundred and Twenty Five Rupees Only /-"));
        box(&w, "txt_Amount")->setText("2147483648");
        QCOMPARE(
            label(&w, "lbl_AmountInWords"),
            QString(" Two Hundred and Fourteen Crore Seventy Four Lakh Eighty Three Thousand Six Hundred and "
                    "Forty Eight Rupees Only /-"));
        box(&w, "txt_Amount")->setText("10000000000");
        spy.clear();
        w.Save_Record();
        QCOMPARE(spy.texts(), QStringList{BankFunds::AmountTooLarge});
        box(&w, "txt_Amount")->clear();
        QCOMPARE(box(&w, "txt_Amount")->text(), QString("0.00"));
        QCOMPARE(count(t.db(), "SELECT COUNT(*) FROM MST_COUNTER WHERE COUNTER > 0 AND Code = 'BCAP01'"), 0);

        Db::exec(t.db(), "DELETE FROM MST_BANK WHERE BANK_ID > 0");
        spy.clear();
        frm_FTCB01 f;
        QCOMPARE(label(&f, "lbl_FrmBankCode"), QString(" 0"));
        box(&f, "txt_Amount")->setText("100");
        f.Save_Record();
        QCOMPARE(spy.texts(), QStringList{BankFunds::SameBank});
        QCOMPARE(label(&f, "lbl_DocNO"), QString(" 0"));
    }

    // A failure on the second row of a transfer leaves neither; the number drawn stays and the next save
    // posts both under it.
    void transferIsOneTransaction()
    {
        TestDb t;
        REQUIRE_DB(t);
        seedBanks(t.db());
        const bool pg = TestDb::usingPostgres();
        // No number can be drawn: nothing is posted, and no row under 0.
        if (pg) {
            Db::exec(t.db(), "CREATE FUNCTION refuse_counter() RETURNS trigger AS $$ BEGIN "
                             "RAISE EXCEPTION 'counter locked'; END $$ LANGUAGE plpgsql");
            Db::exec(t.db(), "CREATE TRIGGER no_counter BEFORE INSERT ON MST_COUNTER FOR EACH ROW "
                             "EXECUTE FUNCTION refuse_counter()");
        } else {
            Db::exec(t.db(), "CREATE TRIGGER no_counter BEFORE INSERT ON MST_COUNTER "
                             "BEGIN SELECT RAISE(ABORT, 'counter locked'); END");
        }
        {
            MessageSpy spy;
            frm_FTCB01 w;
            list(&w, "Cmb_ToBank")->setCurrentIndex(1);
            box(&w, "txt_Amount")->setText("300");
            w.Save_Record();
            QVERIFY(spy.last().contains("counter locked"));
            QCOMPARE(label(&w, "lbl_DocNO"), QString(" 0"));
            QCOMPARE(count(t.db(), "SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_CODE <> 'FRDB03'"), 0);
        }
        Db::exec(t.db(), "DROP TRIGGER no_counter" + QString(pg ? " ON MST_COUNTER" : ""));

        if (TestDb::usingPostgres()) {
            Db::exec(t.db(), "CREATE FUNCTION refuse_twin() RETURNS trigger AS $$ BEGIN "
                             "RAISE EXCEPTION 'disk full'; END $$ LANGUAGE plpgsql");
            Db::exec(t.db(), "CREATE TRIGGER no_twin BEFORE INSERT ON M_TBL_TRANSACTION FOR EACH ROW "
                             "WHEN (NEW.DOC_CODE = 'FTDB01') EXECUTE FUNCTION refuse_twin()");
        } else {
            Db::exec(t.db(), "CREATE TRIGGER no_twin BEFORE INSERT ON M_TBL_TRANSACTION "
                             "WHEN NEW.DOC_CODE = 'FTDB01' BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        }
        MessageSpy spy;
        frm_FTCB01 w;
        list(&w, "Cmb_ToBank")->setCurrentIndex(1);
        box(&w, "txt_Amount")->setText("300");
        w.Save_Record();
        QVERIFY(spy.last().contains("disk full"));
        QCOMPARE(
            count(t.db(), "SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_CODE IN ('FTCB01', 'FTDB01')"),
            0);
        QCOMPARE(label(&w, "lbl_DocNO"), QString(" 1"));
        QCOMPARE(label(&w, "lbl_DocStatus"), QString());
        QCOMPARE(bankBalance(State), Money::fromText("1000.00"));

        Db::exec(t.db(),
                 "DROP TRIGGER no_twin" + QString(TestDb::usingPostgres() ? " ON M_TBL_TRANSACTION" : ""));
        w.Save_Record();
        QCOMPARE(count(t.db(), "SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_NO = 1 AND DOC_CODE IN "
                               "('FTCB01', 'FTDB01')"),
                 2);
        QCOMPARE(Get_Counter("FTCB01", t.db()), qint64(2));
        QCOMPARE(bankBalance(State), Money::fromText("700.00"));
    }

    // Two workstations cancel one transfer: the second is refused and the first's stamp stays; a window that
    // showed it live says it was cancelled meanwhile and writes nothing.
    void cancelTwiceOnTwoConnections()
    {
        TestDb t;
        REQUIRE_DB(t);
        seedBanks(t.db());
        QSqlDatabase other = t.second();
        BankFunds::postTransfer(t.db(), transfer("500"), 1, "CLERK", Today);
        BankFunds::postPosting(t.db(), posting(BankFunds::Side::Debit, "80"), 1, "CLERK", Today);

        BankFunds::cancelTransfer(t.db(), 1, "ADMINISTRATOR", "FIRST");
        try {
            BankFunds::cancelTransfer(other, 1, "CLERK", "SECOND");
            QFAIL("cancelled twice");
        } catch (const Refusal &e) {
            QCOMPARE(e.text(), Journal::alreadyCancelledText("FTCB01", 1));
        }
        QCOMPARE(count(t.db(),
                       "SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_NO = 1 AND REASON_CNCL = 'FIRST' "
                       "AND CNCL_BY = 'ADMINISTRATOR' AND DOC_CODE IN ('FTCB01', 'FTDB01')"),
                 2);

        MessageSpy spy;
        frm_CNCL_BDAP01 c;
        enter(&c, "txt_DocNO", "1");
        QCOMPARE(label(&c, "lbl_Status"), QString(" APPRV"));
        box(&c, "txt_Reason")->setText("MINE");
        BankFunds::cancelPosting(other, BankFunds::Side::Debit, 1, "CLERK", "THEIRS");
        c.CNCL_Record();
        QCOMPARE(spy.texts(), QStringList{Journal::alreadyCancelledText("BDAP01", 1)});
        QCOMPARE(label(&c, "lbl_Status"), QString(" CNCL"));
        QCOMPARE(box(&c, "txt_Reason")->text(), QString("THEIRS"));
        QCOMPARE(count(t.db(), "SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'BDAP01' AND "
                               "CNCL_BY = 'CLERK' AND REASON_CNCL = 'THEIRS'"),
                 1);
        QCOMPARE(bankBalance(State), Money::fromText("1000.00"));

        // A number nobody holds: said when the button is pressed.
        spy.clear();
        box(&c, "txt_DocNO")->setText("77");
        c.CNCL_Record();
        QCOMPARE(spy.texts(), QStringList{"PLEASE ENTER DOCUMENT NO PROPERLY ....."});
    }

    // A row whose account head, twin or bank master is gone is still listed (its totals never exceed what is
    // listed) and still cancelled; a bank is chosen by its id, so a name that reads as a pattern matches only
    // itself.
    void rowsStayListedWithoutTheirMasters()
    {
        TestDb t;
        REQUIRE_DB(t);
        seedBanks(t.db());
        Db::exec(t.db(), "INSERT INTO MST_BANK (BANK_ID, BANK_NAME) VALUES (3, 'STATE_BANK')");
        BankFunds::postPosting(t.db(), posting(BankFunds::Side::Credit, "60"), 1, "CLERK", Today);
        BankFunds::postTransfer(t.db(), transfer("700"), 1, "CLERK", Today);
        Db::exec(t.db(), "DELETE FROM M_TBL_DOCUMENTACCOUNT_COMB WHERE DOC_CODE = 'BCAP01'");
        Db::exec(t.db(), "DELETE FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'FTDB01'");

        frm_LstBCAP01 credits;
        credits.Cmd_Show->click();
        QCOMPARE(rowTexts(credits.Grid1, 0).mid(2, 3), QStringList({"1", "STATE BANK", ""}));
        QCOMPARE(rowTexts(grid(&credits, "Grid3"), 0).mid(1), QStringList({"APPRV", "60.00"}));
        QCOMPARE(list(&credits, "Cmb_Bank")->itemText(3), QString("STATE_BANK"));
        list(&credits, "Cmb_Bank")->setCurrentIndex(3);
        credits.Cmd_Show->click();
        QCOMPARE(credits.Grid1->dataRowCount(), 0);

        frm_LstFTCB01 transfers;
        transfers.Cmd_Show->click();
        QCOMPARE(rowTexts(transfers.Grid1, 0).mid(5, 3), QStringList({"700.00", "STATE BANK", ""}));

        MessageSpy spy;
        frm_CNCL_BCAP01 c;
        enter(&c, "txt_DocNO", "1");
        QCOMPARE(label(&c, "lbl_BankName"), QString(" STATE BANK"));
        box(&c, "txt_Reason")->setText("HEAD CLOSED");
        c.CNCL_Record();
        QCOMPARE(spy.last(), QString("CANCELLATION SUCCESSFULLY DONE ...."));
        QCOMPARE(bankBalance(State), Money::fromText("300.00"));
    }

    // Each menu entry opens its window: the entry windows and lists inside the main window, the cancellations
    // modal; Esc closes them.
    void menuEntriesOpenTheirWindows()
    {
        TestDb t;
        REQUIRE_DB(t);
        seedBanks(t.db());
        QApplication::setQuitOnLastWindowClosed(false);
        auto *main = new MDI_VORANTIK();
        main->resize(1366,
                     768); // the office screen: a smaller main window shows a wide list in a scroll area
        main->show();
        for (const char *name :
             {"frm_BCAP01", "frm_BDAP01", "frm_FTCB01", "frm_LstBCAP01", "frm_LstBDAP01", "frm_LstFTCB01"}) {
            QWidget *w = main->openWindow(QString::fromLatin1(name));
            QVERIFY2(w, name);
            QCOMPARE(w->objectName(), QString::fromLatin1(name));
            QVERIFY2(qobject_cast<QMdiSubWindow *>(w->parentWidget()), name);
        }
        for (const auto &e : QList<QPair<QString, QString>>{{"mnu_CNCL_BCAP01", "frm_CNCL_BCAP01"},
                                                            {"mnu_CNCL_BDAP01", "frm_CNCL_BDAP01"},
                                                            {"mnu_CNCL_FTCB01", "frm_CNCL_FTCB01"}}) {
            main->controlAction(e.first)->trigger();
            QWidget *modal = QApplication::activeModalWidget();
            QVERIFY2(modal, qPrintable(e.first));
            QCOMPARE(modal->objectName(), e.second);
            QTest::keyClick(modal, Qt::Key_Escape);
            QTRY_VERIFY(!QApplication::activeModalWidget());
        }
        // Esc closes an entry window with its frame; the entry opens it afresh.
        QPointer<QWidget> posting = main->openWindow("frm_BCAP01");
        QPointer<QWidget> frame = posting->parentWidget();
        showActiveOrFail(main);
        static_cast<QMdiSubWindow *>(frame.data())
            ->mdiArea()
            ->setActiveSubWindow(static_cast<QMdiSubWindow *>(frame.data()));
        QTRY_VERIFY(QApplication::focusWidget() && posting->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!frame || !frame->isVisible());
        QWidget *again = main->openWindow("frm_BCAP01");
        QVERIFY(again && again->isVisible());
        delete main;
    }

    // A clerk refused the cancellation at another workstation while its window is open, or removed: the
    // cancellation is refused in the windows' words and the posting stays live.
    void cancellationAsksTheRightAsItStands_data()
    {
        QTest::addColumn<bool>("loginRemoved");
        QTest::newRow("the cancellation refused since") << false;
        QTest::newRow("the login removed since") << true;
    }
    void cancellationAsksTheRightAsItStands()
    {
        QFETCH(bool, loginRemoved);
        TestDb t;
        REQUIRE_DB(t);
        seedBanks(t.db());
        BankFunds::postPosting(t.db(), posting(BankFunds::Side::Credit, "150.00"), 1, "CLERK", Today);
        Db::exec(t.db(),
                 "INSERT INTO MST_LOGINDETAILS (LOGIN_ID, USER_NAME, USER_PASSWORD, FULL_NAME, Module_For, "
                 "USER_DESIGNATION) VALUES (7, 'CLERK', 'x', 'A CLERK', '', 'OPERATOR')");
        Login().Login_UserID = 7;
        QApplication::setQuitOnLastWindowClosed(false);
        QPointer<MDI_VORANTIK> main = new MDI_VORANTIK();
        main->show();
        QWidget *c = main->openWindow("frm_CNCL_BCAP01");
        QVERIFY(c);
        enter(c, "txt_DocNO", "1");
        box(c, "txt_Reason")->setText("WRONG BANK");
        const QSqlDatabase other = t.second("other");
        if (loginRemoved)
            Db::exec(other, "DELETE FROM MST_LOGINDETAILS WHERE LOGIN_ID = 7");
        else
            Db::exec(other, "INSERT INTO M_TBL_MENUSHOW (LOGIN_ID, MENU_ID, SHOW_MENU, MENU_DISP) SELECT 7, "
                            "MENU_ID, 'N', "
                            "'.Enabled=FALSE' FROM M_TBL_MENUDETAILS WHERE Menu_Name = 'mnu_CNCL_BCAP01'");
        MessageSpy spy;
        c->findChild<QPushButton *>("Cmd_CNCL")->click();
        QCOMPARE(spy.texts().size(), 2); // the question, then the refusal
        QCOMPARE(spy.last(), loginRemoved ? MDI_VORANTIK::LoginRemovedText : WindowRegistry::DeniedText);
        QCOMPARE(count(t.db(), "SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'BCAP01' AND "
                               "DOC_STATUS = 'APPRV'"),
                 1);
        delete main.data();
    }
};

VORANTIK_TEST(TestBank)
#include "tst_bank.moc"
