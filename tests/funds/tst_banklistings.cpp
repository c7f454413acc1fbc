#include "common/gridtexts.h"
#include "common/layoutcheck.h"
#include "common/messagespy.h"
#include "common/testdb.h"
#include "common/testmain.h"
#include "core/clock.h"
#include "core/journal.h"
#include "funds/bank_data.h"
#include "funds/banklistings.h"
#include "fundsfixture.h"
#include "reports/printreport.h"
#include "reports/reportrender.h"
#include "shell/MDI_VORANTIK.h"
#include "shell/windowroutines.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

namespace {

using FundsFixture::grid;

const QDate ListingDay(2026, 8, 5);
const QDate First(2026, 7, 1);
const QDate Last(2026, 7, 31);

void journalRow(const QSqlDatabase &db, const char *code, qint64 no, const QDate &date, QVariant bank,
                const char *acc, const char *debit, const char *credit, const char *status = "APPRV")
{
    Db::exec(
        db,
        "INSERT INTO M_TBL_TRANSACTION (DOC_CODE, DOC_NO, DOC_DATE, TO_BANKID, TO_ACC, DB_AMT, CR_AMT, "
        "GRAND_TOTAL, DOC_STATUS, DOC_DESC, CREATED_BY, CREATED_ON) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "'ADMINISTRATOR', ?)",
        {QString(code), no, date, bank, QString(acc), debit ? QVariant(QString(debit)) : QVariant(),
         credit ? QVariant(QString(credit)) : QVariant(), QString(debit ? debit : credit), QString(status),
         QString("%1 NO %2").arg(code).arg(no), date});
}

/// July 2026 at banks 1 "STATE BANK" and 2 "CANARA BANK" (besides row 0 "."): one live document of every
/// bank code, amounts with halves of a rupee, the party twins of the receipt and the owner payment, a bank
/// credit whose account head is gone, a receipt at a bank that is gone (id 9), a day at bank 1 whose money in
/// and out match, and rows that must not count: cancelled, instrument not cleared, dated in August.
///
/// STATE BANK in July: in 2161.25, out 1209.75, balance 951.50 (whole rupees apart: 951.00); with 33.33 on
/// 01/08 it holds 984.83. CANARA BANK: in 1001.25, out 200.00, holds 801.25. The gone bank 40.00.
void seedMonth(const QSqlDatabase &db)
{
    Db::exec(db, "INSERT INTO MST_BANK (BANK_ID, BANK_NAME) VALUES (1, 'STATE BANK')");
    Db::exec(db, "INSERT INTO MST_BANK (BANK_ID, BANK_NAME) VALUES (2, 'CANARA BANK')");
    for (const auto &h : QList<QStringList>{{"BDAP01", "CHG", "BANK CHARGES"},
                                            {"BCAP01", "INT", "INTEREST RECEIVED"},
                                            {"APCM01", "OFF", "OFFICE EXPENSES"},
                                            {"FTCB01", "TRO", "TRANSFER OUT"},
                                            {"FTDB01", "TRI", "TRANSFER IN"},
                                            {"FRDM01", "MIS", "MISC RECEIPT"},
                                            {"PAPT01", "HOT", "HOTEL PAYMENT"}})
        Db::exec(db,
                 "INSERT INTO M_TBL_DOCUMENTACCOUNT_COMB (DOC_CODE, ACC_CODE, ACCOUNT_DESC) VALUES (?, ?, ?)",
                 {h[0], h[1], h[2]});
    journalRow(db, "BDAP01", 1, QDate(2026, 7, 3), 1, "CHG", "0.00", "150.25");
    journalRow(db, "BCAP01", 1, QDate(2026, 7, 5), 1, "INT", "900.50", nullptr);
    journalRow(db, "APCM01", 1, QDate(2026, 7, 5), 2, "OFF", nullptr, "200.00");
    journalRow(db, "FTCB01", 1, QDate(2026, 7, 8), 1, "TRO", nullptr, "500.00");
    journalRow(db, "FTDB01", 1, QDate(2026, 7, 8), 2, "TRI", "500.00", nullptr);
    journalRow(db, "FRDB03", 1, QDate(2026, 7, 10), 1, "FRDB03", "1000.50", "0.00");
    journalRow(db, "FRCR03", 1, QDate(2026, 7, 10), 1, "FRCR03", "0.00", "1000.50");
    journalRow(db, "FTCR04", 1, QDate(2026, 7, 10), 1, "FTCR04", "0.00", "450.00");
    journalRow(db, "FTDB04", 1, QDate(2026, 7, 10), 1, "FTDB04", "500.00", "0.00");
    journalRow(db, "FRDM01", 1, QDate(2026, 7, 12), 2, "MIS", "75.75", nullptr);
    journalRow(db, "FRDB04", 1, QDate(2026, 7, 12), 2, "FRDB04", "300.50", "0.00");
    journalRow(db, "FRDB05", 1, QDate(2026, 7, 15), 1, "FRDB05", "250.25", "0.00");
    journalRow(db, "FRDB06", 1, QDate(2026, 7, 15), 2, "FRDB06", "125.00", "0.00");
    journalRow(db, "PAPT01", 1, QDate(2026, 7, 15), 1, "HOT", nullptr, "99.50");
    journalRow(db, "BCAP01", 2, QDate(2026, 7, 20), 1, "GONE", "10.00", nullptr);
    journalRow(db, "BDAP01", 2, QDate(2026, 7, 20), 1, "CHG", nullptr, "10.00");
    journalRow(db, "FRDM01", 2, QDate(2026, 7, 25), 9, "MIS", "40.00", nullptr);
    journalRow(db, "BCAP01", 3, QDate(2026, 7, 31), 1, "INT", "5000.00", nullptr, "CNCL");
    journalRow(db, "FRDB03", 2, QDate(2026, 7, 31), 1, "FRDB03", "7000.00", "0.00", "IWFC");
    journalRow(db, "APCM01", 2, QDate(2026, 7, 31), 2, "OFF", nullptr, "800.00", "NC");
    journalRow(db, "BCAP01", 4, QDate(2026, 8, 1), 1, "INT", "33.33", nullptr);
}

template <class W> void show(W &w, const QDate &from, const QDate &to)
{
    w.txt_FrmDate->setDate(from);
    w.txt_ToDate->setDate(to);
    w.Cmd_Show->click();
}

QList<QStringList> rows(const GridView *g)
{
    QList<QStringList> out;
    for (int r = 0; r < g->dataRowCount(); ++r)
        out << rowTexts(g, r);
    return out;
}

Money columnTotal(const GridView *g, int column)
{
    return g->rows()->total(column);
}

/// Every text the document draws, as the recording device reads it.
QStringList drawnTexts(const Reports::ReportDocument &doc)
{
    Reports::RecordingDevice dev(doc.paperTwips);
    Reports::renderRecording(doc, dev);
    return dev.texts();
}

/// The texts of the printed lines, from the column headings to the grand total, one after another (a long
/// description wraps onto a second line of its own).
QString printedLines(const QStringList &texts)
{
    const int from = int(texts.indexOf("CREDIT AMOUNT /-"));
    int to = from;
    while (to < texts.size() && !texts.at(to).startsWith("GRAND TOTAL AMOUNT INR"))
        ++to;
    return texts.mid(from + 1, to - from - 1).join(' ');
}

} // namespace

/// The credit-debit listings: the period's totals by account head and by bank, the balances over all dates,
/// the printed listings, the detailed listing and one bank day by day, all from the live bank rows.
class TestBankListings : public QObject
{
    Q_OBJECT
private slots:
    void init() { Clock::setFixed(QDateTime(ListingDay, QTime(10, 0))); }
    void cleanup()
    {
        Clock::setFixed({});
        Reports::setPreviewHook({});
    }

    // A worked month: the listing, its printed forms, the detailed listing and the day-by-day balance agree
    // with each other and with Bank_Balance to the paisa.
    void workedMonthAgrees()
    {
        TestDb t;
        REQUIRE_DB(t);
        seedMonth(t.db());
        FundsFixture::writeLetterhead(t);
        MessageSpy spy;

        frm_CRDBList w;
        QCOMPARE(w.windowTitle(), QString("CRDIT - DEBIT LISTING"));
        show(w, First, Last);
        QVERIFY2(spy.records.isEmpty(), qPrintable(spy.last()));
        // Every code, the receipts under the heads the database was made with; the credit whose head is gone
        // is listed with no description rather than left out.
        const QList<QStringList> accounts{
            {"", "1", "APCM01", "OFFICE EXPENSES", "0.00", "200.00"},
            {"", "2", "BCAP01", "", "10.00", "0.00"},
            {"", "3", "BCAP01", "INTEREST RECEIVED", "900.50", "0.00"},
            {"", "4", "BDAP01", "BANK CHARGES", "0.00", "160.25"},
            {"", "5", "FRDB03", "FUND RECEIVE DEBIT", "1000.50", "0.00"},
            {"", "6", "FRDB04", "FUND RECEIVE DEBIT - VO", "300.50", "0.00"},
            {"", "7", "FRDB05", "FUND RECEIVE DEBIT - DNRI", "250.25", "0.00"},
            {"", "8", "FRDB06", "FUND RECEIVE DEBIT FROM PACKAGE TOUR CUSTOMER", "125.00", "0.00"},
            {"", "9", "FRDM01", "MISC RECEIPT", "115.75", "0.00"},
            {"", "10", "FTCB01", "TRANSFER OUT", "0.00", "500.00"},
            {"", "11", "FTCR04", "FUND TRANSFER CREDIT - VO", "0.00", "450.00"},
            {"", "12", "FTDB01", "TRANSFER IN", "500.00", "0.00"},
            {"", "13", "PAPT01", "HOTEL PAYMENT", "0.00", "99.50"}};
        QCOMPARE(rows(grid(&w, "Grid1")), accounts);
        // The period's balance is the exact difference, not one of rounded totals (951.00).
        const QList<QStringList> banks{{"", "", "APPRV", "40.00", "0.00", "40.00"},
                                       {"", "CANARA BANK", "APPRV", "1001.25", "200.00", "801.25"},
                                       {"", "STATE BANK", "APPRV", "2161.25", "1209.75", "951.50"}};
        QCOMPARE(rows(grid(&w, "Grid2")), banks);
        QCOMPARE(rows(grid(&w, "Grid4")),
                 (QList<QStringList>{
                     {"", "", "40.00"}, {"", "CANARA BANK", "801.25"}, {"", "STATE BANK", "984.83"}}));
        QCOMPARE(rows(grid(&w, "Grid3")), (QList<QStringList>{{"", "1826.08"}}));
        QCOMPARE(grid(&w, "Grid4")->rows()->amount(1, 2), Bank_Balance(2));
        QCOMPARE(grid(&w, "Grid4")->rows()->amount(2, 2), Bank_Balance(1));
        QCOMPARE(columnTotal(grid(&w, "Grid4"), 2), grid(&w, "Grid3")->rows()->amount(0, 1));
        // The account-wise and the bank-wise totals count the same rows.
        QCOMPARE(columnTotal(grid(&w, "Grid1"), 4), columnTotal(grid(&w, "Grid2"), 3));
        QCOMPARE(columnTotal(grid(&w, "Grid1"), 5), columnTotal(grid(&w, "Grid2"), 4));
        QCOMPARE(w.lbl_Msg1->text(),
                 QString("ACCOUNT WISE TOTAL CREDIT-DEBIT BETWEEN 01/07/2026 AND 31/07/2026"));

        // The printed listing of all banks: the same lines (by description), all twelve codes, the totals.
        QList<Reports::ReportDocument> printed;
        Reports::setPreviewHook([&printed](const Reports::ReportDocument &d) { printed << d; });
        w.Cmd_PrintCRDB->click();
        QVERIFY2(spy.records.isEmpty(), qPrintable(spy.last()));
        QCOMPARE(printed.size(), 1);
        QStringList texts = drawnTexts(printed.at(0));
        QVERIFY(texts.contains("CREDIT - DEBIT LISTING FROM : 01/07/2026 TO 31/07/2026"));
        QList<QStringList> byDescription = accounts;
        std::stable_sort(byDescription.begin(), byDescription.end(),
                         [](const QStringList &a, const QStringList &b) { return a[3] < b[3]; });
        QStringList expected;
        for (const QStringList &r : byDescription)
            expected << (r[3].isEmpty() ? QStringList{} : QStringList{r[3]}) << r[4] << r[5];
        QCOMPARE(printedLines(texts), expected.join(' '));
        const int total = int(texts.indexOf(QRegularExpression("^GRAND TOTAL AMOUNT INR.*")));
        QCOMPARE(texts.mid(total + 1, 2), (QStringList{"3202.50", "1409.75"}));
        QVERIFY2(LayoutCheck::faults(printed.at(0)).isEmpty(),
                 qPrintable(LayoutCheck::faults(printed.at(0)).join('\n')));

        // The listing of one bank names the bank and the period and prints that bank's lines alone.
        printed.clear();
        w.Cmb_Bank->setCurrentIndex(w.Cmb_Bank->findText("CANARA BANK"));
        QCOMPARE(w.lbl_BankID->text(), QString(" 2"));
        w.Cmd_PrintCRDB_CASH->click();
        QCOMPARE(printed.size(), 1);
        texts = drawnTexts(printed.at(0));
        QVERIFY(texts.contains("CRDB OF CANARA BANK : 01/07/2026 TO 31/07/2026"));
        QCOMPARE(
            printedLines(texts),
            QString(
                "FUND RECEIVE DEBIT - VO 300.50 0.00 FUND RECEIVE DEBIT FROM PACKAGE TOUR CUSTOMER 125.00 "
                "0.00 MISC RECEIPT 75.75 0.00 OFFICE EXPENSES 0.00 200.00 TRANSFER IN 500.00 0.00"));
        QVERIFY2(LayoutCheck::faults(printed.at(0)).isEmpty(),
                 qPrintable(LayoutCheck::faults(printed.at(0)).join('\n')));

        // The detailed listing lists every counted row once, and its bank totals are the listing's.
        frm_LstDetailed_CRDB d;
        QCOMPARE(d.Cmd_Show->text(), QString("&Show_Record"));
        show(d, First, Last);
        GridView *detail = grid(&d, "Grid1");
        QCOMPARE(detail->dataRowCount(), 15);
        QCOMPARE(columnTotal(detail, 8), columnTotal(grid(&w, "Grid1"), 4));
        QCOMPARE(columnTotal(detail, 9), columnTotal(grid(&w, "Grid1"), 5));
        QCOMPARE(rows(grid(&d, "Grid2")), banks);
        // By code, then account code, newest first; the stamp names the creator first.
        QCOMPARE(rowTexts(detail, 1), (QStringList{"", "2", "BCAP01", "20/07/2026", "2", "", "BCAP01 NO 2",
                                                   "10.00", "10.00", "", "ADMINISTRATOR - 20/07/2026"}));
        QCOMPARE(columnTexts(detail, 2).mid(1, 2), (QStringList{"BCAP01", "BCAP01"}));
        QCOMPARE(columnTexts(detail, 4).mid(3, 2), (QStringList{"2", "1"}));

        // Day by day, each bank's July days add up to the period's balance of the listing.
        frm_LstBankwise_BalAmount b;
        QVERIFY(b.Cmd_ExpXls->isHidden());
        QCOMPARE(b.Cmb_Bank->currentText(), QString("STATE BANK"));
        show(b, First, Last);
        GridView *days = grid(&b, "Grid1");
        QCOMPARE(rows(days),
                 (QList<QStringList>{{"", "1", "STATE BANK", "20/07/2026", "10.00", "10.00", "0.00"},
                                     {"", "2", "STATE BANK", "15/07/2026", "250.25", "99.50", "150.75"},
                                     {"", "3", "STATE BANK", "10/07/2026", "1000.50", "450.00", "550.50"},
                                     {"", "4", "STATE BANK", "08/07/2026", "0.00", "500.00", "-500.00"},
                                     {"", "5", "STATE BANK", "05/07/2026", "900.50", "0.00", "900.50"},
                                     {"", "6", "STATE BANK", "03/07/2026", "0.00", "150.25", "-150.25"}}));
        QCOMPARE(columnTotal(days, 6), grid(&w, "Grid2")->rows()->amount(2, 5));
        // A settled day keeps the grid's colour, an unmatched one stands out; the option leaves it out.
        QCOMPARE(days->rows()->data(days->rows()->index(0, 3), Qt::BackgroundRole).value<QColor>(),
                 colorFromBgr(0xFFFFC0));
        QCOMPARE(days->rows()->data(days->rows()->index(3, 3), Qt::BackgroundRole).value<QColor>(),
                 colorFromBgr(0x80C0FF));
        b.Option2->setChecked(true);
        b.Cmd_Show->click();
        QCOMPARE(columnTexts(days, 3),
                 (QStringList{"15/07/2026", "10/07/2026", "08/07/2026", "05/07/2026", "03/07/2026"}));
        // Over July and the day in August, the days add up to Bank_Balance.
        b.Option1->setChecked(true);
        b.Cmb_Bank->setCurrentIndex(b.Cmb_Bank->findText("STATE BANK"));
        show(b, First, ListingDay);
        QCOMPARE(columnTotal(days, 6), Bank_Balance(1));
        b.Cmb_Bank->setCurrentIndex(b.Cmb_Bank->findText("CANARA BANK"));
        b.Cmd_Show->click();
        QCOMPARE(columnTotal(days, 6), Bank_Balance(2));
        QVERIFY2(spy.records.isEmpty(), qPrintable(spy.last()));
    }

    // With nothing posted every grid keeps its blank layout, the balance of all banks its " 0.00"; the export
    // writes what the grid shows.
    void emptyJournal()
    {
        TestDb t;
        REQUIRE_DB(t);
        Db::exec(t.db(), "INSERT INTO MST_BANK (BANK_ID, BANK_NAME) VALUES (1, 'STATE BANK')");
        MessageSpy spy;
        frm_CRDBList w;
        show(w, First, Last);
        QCOMPARE(rowTexts(grid(&w, "Grid1"), 0), (QStringList{"", "", "", "", "0.00", "0.00"}));
        QCOMPARE(rowTexts(grid(&w, "Grid2"), 0), (QStringList{"", "", "", "0.00", "0.00", "0.00"}));
        QCOMPARE(rowTexts(grid(&w, "Grid3"), 0), (QStringList{"", " 0.00"}));
        QCOMPARE(rowTexts(grid(&w, "Grid4"), 0), (QStringList{"", "", "0.00"}));
        QVERIFY2(spy.records.isEmpty(), qPrintable(spy.last()));

        const QString path = t.dir() + "/crdb.xls";
        {
            FileDialogAnswer answer(path);
            w.Cmd_ExpXls->click();
        }
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(f.readAll()).split("\r\n").value(1),
                 QString("\"\"\t\"\"\t\"\"\t\"\"\t\"0.00\"\t\"0.00\""));

        frm_LstDetailed_CRDB d;
        show(d, First, Last);
        QCOMPARE(grid(&d, "Grid1")->dataRowCount(), 0);
        QCOMPARE(rowTexts(grid(&d, "Grid2"), 0), (QStringList{"", "", "", "0.00", "0.00", "0.00"}));
    }

    // The bank list offers every bank row and starts on the first real bank; with none, the bank's listing is
    // refused rather than printed empty.
    void bankChoice()
    {
        TestDb t;
        REQUIRE_DB(t);
        FundsFixture::writeLetterhead(t);
        MessageSpy spy;
        QList<Reports::ReportDocument> printed;
        Reports::setPreviewHook([&printed](const Reports::ReportDocument &d) { printed << d; });
        {
            frm_CRDBList w;
            QCOMPARE(w.Cmb_Bank->count(), 1);
            QCOMPARE(w.lbl_BankID->text(), QString(" 0"));
            w.Cmd_PrintCRDB_CASH->click();
            QCOMPARE(spy.texts(), QStringList{BankFunds::NoBank});
            QVERIFY(printed.isEmpty());
        }
        Db::exec(t.db(), "INSERT INTO MST_BANK (BANK_ID, BANK_NAME) VALUES (2, 'CANARA BANK')");
        Db::exec(t.db(), "INSERT INTO MST_BANK (BANK_ID, BANK_NAME) VALUES (1, 'STATE BANK')");
        frm_CRDBList w;
        QCOMPARE(w.Cmb_Bank->currentText(), QString("STATE BANK"));
        QCOMPARE(w.lbl_BankID->text(), QString(" 1"));
        spy.clear();
        w.Cmd_PrintCRDB_CASH->click();
        QVERIFY2(spy.records.isEmpty(), qPrintable(spy.last()));
        QCOMPARE(printed.size(), 1);
    }

    void menuEntriesOpenTheirWindows()
    {
        TestDb t;
        REQUIRE_DB(t);
        QApplication::setQuitOnLastWindowClosed(false);
        auto *main = new MDI_VORANTIK();
        main->resize(1366, 768); // the office screen: a smaller main window shows a wide list in a scroll area
        main->show();
        for (const auto &e :
             QList<QPair<QString, QString>>{{"mnu_LstCRDB", "frm_CRDBList"},
                                            {"mnu_LstCRDB_Detailed", "frm_LstDetailed_CRDB"},
                                            {"mnu_DayBankwise_BalAmount", "frm_LstBankwise_BalAmount"}}) {
            main->controlAction(e.first)->trigger();
            QWidget *w = main->openWindow(e.second);
            QVERIFY2(w, qPrintable(e.second));
            QCOMPARE(w->objectName(), e.second);
            QVERIFY2(qobject_cast<QMdiSubWindow *>(w->parentWidget()), qPrintable(e.second));
            QVERIFY(w->parentWidget()->isMaximized());
        }
        delete main;
    }
};

VORANTIK_TEST(TestBankListings)
#include "tst_banklistings.moc"
