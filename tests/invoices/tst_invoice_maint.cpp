#include "common/gridtexts.h"
#include "common/messagespy.h"
#include "common/testdb.h"
#include "common/testmain.h"
#include "core/clock.h"
#include "core/fields.h"
#include "core/journal.h"
#include "core/loginstate.h"
#include "core/schema.h"
#include "dutysheets/dutysheet_data.h"
#include "invoicefixture.h"
#include "invoices/frm_CNCL_InvoiceVHS003.h"
#include "invoices/frm_ModCustomerNameInvoice.h"
#include "invoices/frm_Regenerate_VHS003.h"
#include "invoices/frm_SearchInvoiceVHS003.h"
#include "invoices/invoicemaint_data.h"
#include "shell/gridview.h"
#include "shell/listwindow.h"
#include "shell/menutable.h"
#include "shell/picker.h"
#include "shell/shell_fixture.h"
#include "shell/windowregistry.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using InvoiceFixture::cell;
using InvoiceFixture::text;

namespace {

const QDateTime Later(QDate(2026, 6, 20), QTime(15, 45));

Money m(const char *text)
{
    return Money::fromText(QString::fromLatin1(text));
}

QDateTime serverNow(const QSqlDatabase &db)
{
    return FieldValues::readDateTime(cell(db, "SELECT " + Dialect::now(db)));
}

Money money(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {})
{
    return Money::fromVariant(cell(db, sql, values));
}

// Everything stored about the invoice, its sheet and the sheet's lines, as one text to compare.
QString stored(const QSqlDatabase &db, qint64 invoiceNo)
{
    QStringList out;
    auto rows = [&](const QString &sql, const QVariantList &values) {
        QSqlQuery q = Db::exec(db, sql, values);
        while (q.next()) {
            QStringList r;
            for (int i = 0; i < q.record().count(); ++i)
                r << q.value(i).toString();
            out << r.join('|');
        }
    };
    rows("SELECT * FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'VHS003' AND DOC_NO = ?", {invoiceNo});
    rows("SELECT * FROM M_TBL_DUTYSHEET WHERE DOC_NO = 7", {});
    rows("SELECT * FROM M_TBL_GST_DETAILS WHERE DOC_NO = 7 ORDER BY LINE_NO", {});
    return out.join('\n');
}

// Customer 500 of the home state (flags reverse charge, GST rounding, total rounding as given) and sheet 7:
// tour charges 415, 415 and 700 on LOCAL with a parking fee of 60, invoiced at 2.5 + 2.5 without discount on
// 09/05/2026.
qint64 invoiced(const QSqlDatabase &db, const QString &flags = "NNN")
{
    InvoiceFixture::seed(db);
    InvoiceFixture::addCustomer(db, 500, 1, flags.mid(0, 1), flags.mid(1, 1), flags.mid(2, 1));
    InvoiceFixture::addSheet(db, 7, 500);
    InvoiceFixture::addTourLine(db, 7, 1, 1, {{"TOUR_AMOUNT", "415"}, {"PARKFEE_AMOUNT", "60"}});
    InvoiceFixture::addTourLine(db, 7, 2, 1, {{"TOUR_AMOUNT", "415"}});
    InvoiceFixture::addTourLine(db, 7, 3, 1, {{"TOUR_AMOUNT", "700"}});
    return InvoiceFixture::invoice(db, 7, 500, "0");
}

void addAdvice(const QSqlDatabase &db, qint64 adviceNo, qint64 invoiceNo, const QString &status, qint64 owner)
{
    Db::exec(
        db,
        "INSERT INTO M_TBL_TRANSACTION (DOC_CODE, DOC_NO, DOC_DATE, IN_DOCCODE, IN_DOCNO, TO_CUSTID, VEH_ID, "
        "DB_AMT, CR_AMT, DOC_STATUS, CNCL_BY, REASON_CNCL) VALUES ('ANCP04', ?, ?, 'VHS003', ?, ?, 100, 0, "
        "900, ?, ?, ?)",
        {adviceNo, QDate(2026, 5, 12), invoiceNo, owner, status,
         status == "CNCL" ? QVariant("OWNER DESK") : QVariant(QMetaType::fromType<QString>()),
         status == "CNCL" ? QVariant("WRONG OWNER") : QVariant(QMetaType::fromType<QString>())});
}

} // namespace

/// Cancelling, correcting and regenerating posted invoices, on the database.
class TestInvoiceMaint : public QObject
{
    Q_OBJECT
private slots:

    // The worked invoice after the tour rate went to 6 + 6 and a 10% discount: tour 830 less 83 is 747 with
    // 44.82 of each tax, tour 700 less 70 is 630 with 37.80, parking 60 keeps 2.5% (1.50); nothing rounded.
    void regeneration()
    {
        TestDb t;
        REQUIRE_DB(t);
        const QSqlDatabase db = t.db();
        const qint64 no = invoiced(db);
        QCOMPARE(money(db, "SELECT GRAND_TOTAL FROM M_TBL_TRANSACTION WHERE DOC_NO = ?", {no}), m("1669.50"));
        Db::exec(db, "UPDATE M_TBL_GST SET CGST = 6, SGST = 6 WHERE SLNO = 1");

        const auto inv = InvoiceMaint::loadRegeneration(db, no);
        QVERIFY(inv);
        QCOMPARE(inv->sheetNo, qint64(7));
        QCOMPARE(inv->docDate, QDate(2026, 5, 9));
        QCOMPARE(inv->discountPercent, QString("0"));
        const QString before = stored(db, no);
        const InvoiceMaint::Preview p = InvoiceMaint::previewLines(db, *inv, "10");
        QCOMPARE(stored(db, no), before); // a preview writes nothing

        const Gst::InvoiceFigures &f = p.figures;
        QCOMPARE(p.lines.size(), qsizetype(3));
        QCOMPARE(f.amount, m("1590.00"));
        QCOMPARE(f.discount, m("153.00"));
        QCOMPARE(f.taxable, m("1437.00"));
        QCOMPARE(f.cgst, m("84.12"));
        QCOMPARE(f.sgst, m("84.12"));
        QCOMPARE(f.igst, Money());
        QCOMPARE(f.gst, m("168.24"));
        QCOMPARE(f.grandTotal, m("1605.24"));
        QCOMPARE(f.taxedBase, m("1437.00"));

        InvoiceMaint::rewriteInvoice(db, *inv, p, p.figures, "AUDITOR", Later);
        QSqlQuery q =
            Db::exec(db,
                     "SELECT DOC_DATE, GRAND_TOTAL, DB_AMT, CR_AMT, SB_AMOUNT, DISC_PER, DISC_AMOUNT, "
                     "TOTAL_AMOUNT2, ST_AMOUNT, DOC_STATUS, DOC_DESC, UPDATE_BY, INVOICE_NO "
                     "FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'VHS003' AND DOC_NO = ?",
                     {no});
        QVERIFY(q.next());
        QCOMPARE(FieldValues::readDateTime(q.value(0)).date(), QDate(2026, 5, 9));
        QCOMPARE(Money::fromVariant(q.value(1)), m("1605.24"));
        QCOMPARE(Money::fromVariant(q.value(2)), m("1605.24"));
        QCOMPARE(Money::fromVariant(q.value(3)), Money());
        QCOMPARE(Money::fromVariant(q.value(4)), m("1437.00"));
        QCOMPARE(Money::fromVariant(q.value(5)), m("10.00"));
        QCOMPARE(Money::fromVariant(q.value(6)), m("153.00"));
        QCOMPARE(Money::fromVariant(q.value(7)), m("1437.00"));
        QCOMPARE(Money::fromVariant(q.value(8)), m("168.24"));
        QCOMPARE(q.value(9).toString(), QString("APPRV"));
        QCOMPARE(
            q.value(10).toString(),
            QString("RS 1605.24 AGAINST INVOICE FOR VEHICLE HIRE VIDE INV NO : %1, DT : 09/05/2026").arg(no));
        QCOMPARE(q.value(11).toString(), QString("AUDITOR"));
        QCOMPARE(q.value(12).toString(), QString("TST/2026-27/1"));
        QCOMPARE(Cust_Balance(500, db), m("1605.24"));

        QCOMPARE(
            FieldValues::readDateTime(cell(db, "SELECT IN_DOCDATE FROM M_TBL_DUTYSHEET WHERE DOC_NO = 7"))
                .date(),
            QDate(2026, 5, 9));
        QCOMPARE(cell(db, "SELECT DOC_STATUS FROM M_TBL_DUTYSHEET WHERE DOC_NO = 7").toString(),
                 QString("APPRV"));
        QCOMPARE(cell(db,
                      "SELECT COUNT(*) FROM M_TBL_GST_DETAILS WHERE DOC_NO = 7 AND DOC_STATUS = 'APPRV' AND "
                      "IN_DOCCODE = 'VHS003' AND IN_DOCNO = ?",
                      {no})
                     .toInt(),
                 3);
        QCOMPARE(cell(db, "SELECT COUNT(*) FROM M_TBL_GST_DETAILS WHERE DOC_NO = 7").toInt(), 3);
        QCOMPARE(money(db, "SELECT CGST_AMOUNT FROM M_TBL_GST_DETAILS WHERE DOC_NO = 7 AND AMOUNT = 830"),
                 m("44.82"));
        // The stored lines now give the stored figures.
        QCOMPARE(InvoiceMaint::storedFigures(db, *inv).grandTotal, m("1605.24"));
    }

    // Between the preview and the rewrite another workstation changes what the rewrite relies on: refused,
    // and nothing of the preview reaches the tables.
    void rewriteRefused_data()
    {
        QTest::addColumn<QString>("change"); // run on the second connection
        QTest::addColumn<QString>("refusal");
        QTest::newRow("invoice cancelled") << "cancel" << InvoiceMaint::NotLiveAnymore;
        QTest::newRow("tour line changed")
            << "UPDATE M_TBL_DUTYSHEETDETAILS SET TOUR_AMOUNT = 900 WHERE TOUR_ID = 3"
            << Invoice::LinesChanged;
        QTest::newRow("customer's rounding changed")
            << "UPDATE M_TBL_CUSTOMER SET ROUND_GST = 'Y' WHERE CUST_ID = 500" << Invoice::LinesChanged;
    }
    void rewriteRefused()
    {
        QFETCH(QString, change);
        QFETCH(QString, refusal);
        TestDb t;
        REQUIRE_DB(t);
        const QSqlDatabase db = t.db();
        const qint64 no = invoiced(db);
        const auto inv = InvoiceMaint::loadRegeneration(db, no);
        QVERIFY(inv);
        const InvoiceMaint::Preview p = InvoiceMaint::previewLines(db, *inv, "10");

        const QSqlDatabase other = t.second();
        if (change == "cancel")
            InvoiceMaint::cancelInvoice(other, no, "WRONG PARTY", "CLERK 2", Later);
        else
            Db::exec(other, change);
        const QString before = stored(db, no);
        try {
            InvoiceMaint::rewriteInvoice(db, *inv, p, p.figures, "AUDITOR", Later);
            QFAIL("rewrite not refused");
        } catch (const Refusal &r) {
            QCOMPARE(r.text(), refusal);
        }
        QCOMPARE(stored(db, no), before);
        if (change == "cancel") {
            QCOMPARE(cell(db,
                          "SELECT DOC_STATUS FROM M_TBL_TRANSACTION WHERE DOC_NO = ? AND DOC_CODE = 'VHS003'",
                          {no})
                         .toString(),
                     QString("CNCL"));
            // A cancelled invoice is not loaded for regeneration.
            QVERIFY(!InvoiceMaint::loadRegeneration(db, no));
        }
    }

    // A total that would post nothing or a credit is refused before anything is asked.
    void rewriteTotals_data()
    {
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("zero") << "0.00" << Invoice::GrandTotalZero;
        QTest::newRow("half a rupee") << "0.50" << Invoice::GrandTotalZero;
        QTest::newRow("negative") << "-5.00" << Invoice::GrandTotalNegative;
        QTest::newRow("just above half") << "0.51" << QString();
    }
    void rewriteTotals()
    {
        QFETCH(QString, total);
        QFETCH(QString, refusal);
        Gst::InvoiceFigures f;
        f.grandTotal = Money::fromText(total);
        const auto r = InvoiceMaint::rewriteRefusal(f);
        QCOMPARE(r ? r->text() : QString(), refusal);
    }

    // Cancelling reopens the sheet and cancels the lines in one go; a live advice note against the invoice
    // refuses it, found by its link alone (its owner need not be registered), and is never cancelled itself.
    void cancellation_data()
    {
        QTest::addColumn<QString>("advice"); // the advice note's status, "" for none
        QTest::addColumn<bool>("refused");
        QTest::newRow("no advice note") << "" << false;
        QTest::newRow("cancelled advice note") << "CNCL" << false;
        QTest::newRow("live advice note") << "APPRV" << true;
    }
    void cancellation()
    {
        QFETCH(QString, advice);
        QFETCH(bool, refused);
        TestDb t;
        REQUIRE_DB(t);
        const QSqlDatabase db = t.db();
        const qint64 no = invoiced(db);
        if (!advice.isEmpty())
            addAdvice(db, 41, no, advice, 999);
        const QString before = stored(db, no);
        const QDateTime serverBefore = serverNow(db);
        const QString adviceBefore =
            cell(db, "SELECT DOC_STATUS || '|' || COALESCE(CNCL_BY, '') || '|' || COALESCE(REASON_CNCL, '') "
                     "FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'ANCP04'")
                .toString();
        try {
            InvoiceMaint::cancelInvoice(db, no, "WRONG PARTY", "AUDITOR", Later);
            QVERIFY(!refused);
        } catch (const InvoiceMaint::AdviceStands &a) {
            QVERIFY(refused);
            QCOMPARE(a.advice().docNo, qint64(41));
            QVERIFY(a.text().contains(" AS ADVICE NO : 41\r\n WITH ADVICE DT: 12/05/2026\r\n"));
        }
        QCOMPARE(cell(db,
                      "SELECT DOC_STATUS || '|' || COALESCE(CNCL_BY, '') || '|' || COALESCE(REASON_CNCL, '') "
                      "FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'ANCP04'")
                     .toString(),
                 adviceBefore);
        if (refused) {
            QCOMPARE(stored(db, no), before);
            return;
        }
        QSqlQuery q = Db::exec(db,
                               "SELECT DOC_STATUS, CNCL_BY, REASON_CNCL, CNCL_ON FROM M_TBL_TRANSACTION "
                               "WHERE DOC_CODE = 'VHS003' AND DOC_NO = ?",
                               {no});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QString("CNCL"));
        QCOMPARE(q.value(1).toString(), QString("AUDITOR"));
        QCOMPARE(q.value(2).toString(), QString("WRONG PARTY"));
        // The stamp is the server's, as every cancellation's, whatever the workstation's clock says.
        const QDateTime stamp = FieldValues::readDateTime(q.value(3));
        QVERIFY2(stamp >= serverBefore && stamp <= serverNow(db), qPrintable(stamp.toString(Qt::ISODate)));
        q = Db::exec(db,
                     "SELECT DOC_STATUS, IN_DOCCODE, IN_DOCNO, IN_DOCDATE, INVOICE_NO, UPDATE_BY, UPDATE_ON "
                     "FROM M_TBL_DUTYSHEET WHERE DOC_NO = 7");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QString("DOFE"));
        QVERIFY(q.value(1).isNull());
        QCOMPARE(q.value(2).toLongLong(), qint64(0));
        QVERIFY(q.value(3).isNull());
        QVERIFY(q.value(4).isNull());
        QCOMPARE(q.value(5).toString(), QString("AUDITOR"));
        QCOMPARE(FieldValues::readDateTime(q.value(6)).date(), Later.date());
        QCOMPARE(cell(db, "SELECT COUNT(*) FROM M_TBL_GST_DETAILS WHERE DOC_NO = 7 AND DOC_STATUS = 'CNCL' "
                          "AND CNCL_BY = 'AUDITOR' AND CNCL_ON IS NOT NULL")
                     .toInt(),
                 3);
        QCOMPARE(Cust_Balance(500, db), Money());

        // Once is enough: a second cancellation is refused and keeps the first stamp.
        try {
            InvoiceMaint::cancelInvoice(db, no, "AGAIN", "CLERK 2", Later.addDays(1));
            QFAIL("second cancellation not refused");
        } catch (const Refusal &r) {
            QCOMPARE(r.text(), InvoiceMaint::InvoiceCancelled);
        }
        QCOMPARE(cell(db, "SELECT REASON_CNCL FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'VHS003'").toString(),
                 QString("WRONG PARTY"));
    }

    // The canceller's name is held to its column as every cancellation holds it: control characters go, an
    // over-long name is refused by its column and nothing is cancelled.
    void cancellerName_data()
    {
        QTest::addColumn<QString>("by");
        QTest::addColumn<QString>("stored"); // empty: refused
        QTest::newRow("control characters") << QString("AUDI\x01TOR\x7F ") << "AUDITOR";
        QTest::newRow("at the width") << QString(50, 'A') << QString(50, 'A');
        QTest::newRow("past the width") << QString(51, 'A') << "";
    }
    void cancellerName()
    {
        QFETCH(QString, by);
        QFETCH(QString, stored);
        TestDb t;
        REQUIRE_DB(t);
        const QSqlDatabase db = t.db();
        const qint64 no = invoiced(db);
        const QString before = ::stored(db, no);
        try {
            InvoiceMaint::cancelInvoice(db, no, "WRONG PARTY", by, Later);
            QVERIFY(!stored.isEmpty());
        } catch (const Refusal &r) {
            QVERIFY2(stored.isEmpty(), qPrintable(r.text()));
            QCOMPARE(r.text(), QString("CNCL BY CAN HOLD AT MOST 50 CHARACTERS ...."));
            QCOMPARE(::stored(db, no), before);
            return;
        }
        QCOMPARE(cell(db, "SELECT CNCL_BY FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'VHS003'").toString(),
                 stored);
    }

    // The traveller's name goes to the live invoice and its sheet together, nowhere else; a cancelled invoice
    // keeps its name.
    void nameCorrection()
    {
        TestDb t;
        REQUIRE_DB(t);
        const QSqlDatabase db = t.db();
        const qint64 no = invoiced(db);
        const QString stamp =
            cell(db, "SELECT UPDATE_ON FROM M_TBL_TRANSACTION WHERE DOC_NO = ?", {no}).toString();
        InvoiceMaint::correctName(db, no, "  ANIL D'SOUZA ");
        QCOMPARE(cell(db, "SELECT CUSTOMER_NAME FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'VHS003'").toString(),
                 QString("ANIL D'SOUZA"));
        QCOMPARE(cell(db, "SELECT CUSTOMER_NAME FROM M_TBL_DUTYSHEET WHERE DOC_NO = 7").toString(),
                 QString("ANIL D'SOUZA"));
        QCOMPARE(cell(db, "SELECT UPDATE_ON FROM M_TBL_TRANSACTION WHERE DOC_NO = ?", {no}).toString(),
                 stamp);

        try {
            InvoiceMaint::correctName(db, no, "   ");
            QFAIL("blank name not refused");
        } catch (const Refusal &r) {
            QCOMPARE(r.text(), InvoiceMaint::NameCompulsory);
        }
        InvoiceMaint::cancelInvoice(db, no, "WRONG PARTY", "AUDITOR", Later);
        try {
            InvoiceMaint::correctName(db, no, "SOMEONE ELSE");
            QFAIL("name of a cancelled invoice changed");
        } catch (const Refusal &r) {
            QCOMPARE(r.text(), InvoiceMaint::NameNotLive);
        }
        QCOMPARE(cell(db, "SELECT CUSTOMER_NAME FROM M_TBL_DUTYSHEET WHERE DOC_NO = 7").toString(),
                 QString("ANIL D'SOUZA"));
    }
};
VORANTIK_TEST(TestInvoiceMaint)

/// The windows of invoice maintenance: the picker's hand-over, the cancellation, the name correction and
/// the regeneration, driven through their controls.
class TestInvoiceMaintWindows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Clock::setFixed(QDateTime(QDate(2026, 5, 9), QTime(11, 30))); }
    void cleanupTestCase() { Clock::setFixed(QDateTime()); }

    // Code 0 browses, code 1 hands the number to the cancellation window, a code without a caller closes
    // without writing; a row outside the results picks nothing.
    void pickerCallerCodes_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("handedOver");
        QTest::newRow("menu") << 0 << false << false;
        QTest::newRow("cancellation") << 1 << true << true;
        QTest::newRow("unknown code") << 7 << true << false;
    }
    void pickerCallerCodes()
    {
        QFETCH(int, code);
        QFETCH(bool, closes);
        QFETCH(bool, handedOver);
        TestDb t;
        REQUIRE_DB(t);
        const qint64 no = invoiced(t.db());
        MessageSpy spy;
        frm_CNCL_InvoiceVHS003 w;
        Login().SrcVHS003_Caller = qint16(code);
        frm_SearchInvoiceVHS003 p(&w);
        p.Load_Grid1();
        auto *grid = p.findChild<GridView *>("Grid1");
        QCOMPARE(grid->dataRowCount(), 1);
        QCOMPARE(grid->text(0, 1), QString("1"));
        QCOMPARE(grid->text(0, 3), QString::number(no));
        QCOMPARE(grid->text(0, 24), QString("-"));
        emit grid->doubleClicked(grid->rows()->index(1, 1)); // the blank row
        QCOMPARE(p.result(), int(QDialog::Rejected));
        emit grid->doubleClicked(grid->rows()->index(0, 1));
        QCOMPARE(p.result() == QDialog::Accepted, closes);
        QCOMPARE(text(&w, "txt_InvoiceNO"), handedOver ? QString::number(no) : QString());
        QCOMPARE(text(&w, "lbl_BillToParty"), handedOver ? QString(" CUSTOMER 500") : QString());
        QVERIFY(spy.texts().isEmpty());
    }

    // SHOW ALL over more invoices than a screenful: the first rows show at once, the rest come from the event
    // loop, and the cursor goes to the last row once that is in.
    void pickerShowsItsFirstRowsAtOnce()
    {
        TestDb t;
        REQUIRE_DB(t);
        const qint64 no = invoiced(t.db());
        // 249 more invoices of the day, copies of the first under numbers of their own.
        Db::exec(
            t.db(),
            "INSERT INTO M_TBL_TRANSACTION (DOC_CODE, DOC_NO, DOC_DATE, INVOICE_NO, IN_DOCCODE, IN_DOCNO, "
            "TO_CUSTID, DB_AMT, CR_AMT, GRAND_TOTAL, DOC_STATUS, CREATED_BY, CREATED_ON) SELECT a.DOC_CODE, "
            "a.DOC_NO + k.i, a.DOC_DATE, a.INVOICE_NO || '/' || k.i, a.IN_DOCCODE, a.IN_DOCNO, a.TO_CUSTID, "
            "a.DB_AMT, a.CR_AMT, a.GRAND_TOTAL, a.DOC_STATUS, a.CREATED_BY, a.CREATED_ON FROM "
            "M_TBL_TRANSACTION a CROSS JOIN (WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
            "WHERE i < 249) SELECT i FROM n) k WHERE a.DOC_CODE = 'VHS003'");
        const qint64 pressMs = ListWindows::pressReadMs();
        ListWindows::setPressReadMs(0);
        const auto restore = qScopeGuard([pressMs] { ListWindows::setPressReadMs(pressMs); });
        frm_SearchInvoiceVHS003 p;
        p.show();
        auto *grid = p.findChild<GridView *>("Grid1");
        p.findChild<QRadioButton *>("Option1")->click();
        p.findChild<QPushButton *>("Cmd_Show")->click();
        QVERIFY(grid->rows()->isFilling());
        QCOMPARE(grid->dataRowCount(), 200);
        QCOMPARE(grid->text(0, 3), QString::number(no + 249)); // newest first
        QTRY_COMPARE(grid->dataRowCount(), 250);
        QCOMPARE(grid->currentDataRow(), 249);
        QCOMPARE(grid->text(249, 3), QString::number(no));
    }

    // The picker's own pickers hand back under codes 6 and 12: the name shows and the list follows the option
    // chosen; a code matching nothing leaves the grid as it was.
    void pickerLookups()
    {
        TestDb t;
        REQUIRE_DB(t);
        const qint64 no = invoiced(t.db());
        frm_SearchInvoiceVHS003 p;
        auto *grid = p.findChild<GridView *>("Grid1");
        p.findChild<QRadioButton *>("Option3")->setChecked(true);
        QCOMPARE(Picker::handBack("frm_SearchCustomer", 6, " 500"), Picker::Outcome::HandedBack);
        QCOMPARE(text(&p, "txt_CustCode"), QString(" 500"));
        QCOMPARE(text(&p, "lbl_CustName"), QString(" CUSTOMER 500"));
        QCOMPARE(grid->dataRowCount(), 1);
        p.findChild<QRadioButton *>("Option4")->setChecked(true);
        QCOMPARE(Picker::handBack("frm_Search_VehicleOwner", 12, " 11"), Picker::Outcome::HandedBack);
        QCOMPARE(text(&p, "lbl_VOName"), QString());
        QCOMPARE(grid->dataRowCount(), 1);
        QCOMPARE(Picker::handBack("frm_Search_VehicleOwner", 12, " 10"), Picker::Outcome::HandedBack);
        QCOMPARE(text(&p, "lbl_VOName"), QString(" RAVI MENON"));
        QCOMPARE(grid->dataRowCount(), 1);
        // A cancelled invoice is still listed, in its own colour.
        InvoiceMaint::cancelInvoice(t.db(), no, "WRONG PARTY", "AUDITOR", Later);
        p.Load_Grid1();
        QCOMPARE(grid->text(0, 22), QString("CNCL"));
        QVERIFY(grid->text(0, 24).endsWith("-AUDITOR"));
    }

    // The window refuses under the program's own title while an advice note stands, and cancels once it is
    // cancelled.
    void cancelWindow()
    {
        TestDb t;
        REQUIRE_DB(t);
        const QSqlDatabase db = t.db();
        const qint64 no = invoiced(db);
        addAdvice(db, 41, no, "APPRV", 10);
        MessageSpy spy;
        frm_CNCL_InvoiceVHS003 w;
        auto *box = w.findChild<QLineEdit *>("txt_InvoiceNO");
        box->setText(QString::number(no));
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(text(&w, "lbl_AdviceNO"), QString(" 41"));
        QVERIFY(!w.findChild<QPushButton *>("Cmd_CNCL")->isEnabled());
        QCOMPARE(spy.records.size(), 1);
        QCOMPARE(spy.records.first().title, Msg::AppTitle);

        Db::exec(db, "UPDATE M_TBL_TRANSACTION SET DOC_STATUS = 'CNCL' WHERE DOC_CODE = 'ANCP04'");
        spy.clear();
        w.findChild<QLineEdit *>("txt_Reason")->setText("WRONG PARTY");
        w.CNCL_Invoice();
        QCOMPARE(spy.texts().last(), QString("INVOICE CANCELLATION SUCCESSFULLY DONE ...."));
        QCOMPARE(text(&w, "lbl_Status"), QString(" CNCL"));
        QVERIFY(text(&w, "lbl_CNCLOnBy").startsWith(" ADMINISTRATOR - "));
        QVERIFY(!w.findChild<QPushButton *>("Cmd_CNCL")->isEnabled());
    }

    // The update acts on the invoice shown, even after the number box was changed.
    void nameWindow()
    {
        TestDb t;
        REQUIRE_DB(t);
        const qint64 no = invoiced(t.db());
        MessageSpy spy;
        frm_ModCustomerNameInvoice w;
        QCOMPARE(text(&w, "lbl_DocCode"), QString(" VHS003"));
        QCOMPARE(text(&w, "lbl_InvAmount"), QString(" 0.00"));
        auto *box = w.findChild<QLineEdit *>("txt_DocNO");
        box->setText(QString::number(no));
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(text(&w, "txt_CustomerName"), QString("ANIL KUMAR"));
        QCOMPARE(text(&w, "lbl_InvAmount"), QString(" 1669.50"));
        box->setText("999");
        w.findChild<QLineEdit *>("txt_CustomerName")->setText("ANIL K");
        w.Update_Record();
        QCOMPARE(spy.texts().last(), QString("UPDATION SUCCESSFULLY DONE ....."));
        QVERIFY(spy.texts().first().contains("DOCUMNT NO : " + QString::number(no) + "\r\n"));
        QCOMPARE(cell(t.db(), "SELECT CUSTOMER_NAME FROM M_TBL_DUTYSHEET WHERE DOC_NO = 7").toString(),
                 QString("ANIL K"));
        QCOMPARE(text(&w, "txt_DocNO"), QString::number(no));
    }

    // The name correction has a right of its own, held whoever opens the window; an office made before it
    // gets the same catalogue row from its upgrade as a new office gets from its set-up.
    void nameCorrectionRight_data()
    {
        QTest::addColumn<QString>("show");
        QTest::newRow("granted") << "Y";
        QTest::newRow("refused") << "N";
    }
    void nameCorrectionRight()
    {
        QFETCH(QString, show);
        TestDb t;
        REQUIRE_DB(t);
        const QSqlDatabase db = t.db();
        const QString control = "mnu_ModCustomerNameInvoice";
        auto row = [&db, &control] {
            return cell(db,
                        "SELECT MENU_ID || '|' || GROUP_ID || '|' || GROUP_NAME || '|' || MENU_CAPTION "
                        "FROM M_TBL_MENUDETAILS WHERE Menu_Name = ?",
                        {control})
                .toString();
        };
        const QString made = row();
        for (const MenuCatalogueRow &r : MenuTable::catalogue())
            if (r.menuName == control)
                QCOMPARE(
                    made,
                    QStringLiteral("%1|%2|%3|%4").arg(r.menuId).arg(r.groupId).arg(r.groupName, r.caption));
        Db::exec(db, "DELETE FROM M_TBL_MENUDETAILS WHERE Menu_Name = ?", {control});
        Db::exec(db, "DELETE FROM VORANTIK_SCHEMA WHERE VERSION = 18");
        QCOMPARE(Schema::upgrade(db), 1);
        QCOMPARE(row(), made);

        ShellFixture::setRight(db, Login().Login_UserID, control, show);
        MessageSpy spy;
        QPointer<MDI_VORANTIK> main = new MDI_VORANTIK();
        QWidget *w = WindowRegistry::create("frm_ModCustomerNameInvoice", main);
        QCOMPARE(w != nullptr, show == "Y");
        delete w;
        QCOMPARE(spy.texts(), show == "Y" ? QStringList() : QStringList{WindowRegistry::DeniedText});
        ShellFixture::closeMain(main);
    }

    // F2 shows new lines and figures without storing them; F3 stores them, F3 after a changed discount is
    // refused. The rate boxes show the rate table's rates and take no typing: the lines keep those rates.
    void regenerateWindow()
    {
        TestDb t;
        REQUIRE_DB(t);
        const QSqlDatabase db = t.db();
        const qint64 no = invoiced(db);
        Db::exec(db, "UPDATE M_TBL_GST SET CGST = 6, SGST = 6 WHERE SLNO = 1");
        MessageSpy spy;
        frm_Regenerate_VHS003 w;
        QCOMPARE(text(&w, "lbl_TotlAmount"), QString(" 0.00"));
        QCOMPARE(text(&w, "txt_CGST_Per"), QString("6"));
        // F3 before any invoice is loaded: the zero grand total is what stops it.
        w.button(3)->trigger();
        QCOMPARE(spy.texts(), QStringList{"CANNOT PROCEED AS GRAND TOTAL IS ZERO ...."});
        spy.clear();
        auto *box = w.findChild<QLineEdit *>("txt_InvoiceNO");
        box->setText(QString::number(no));
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(text(&w, "lbl_Invdate"), QString(" 09/05/2026"));
        QCOMPARE(text(&w, "lbl_TotlAmount"), QString(" 1669.50"));
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        for (const char *name : {"txt_CGST_Per", "txt_SGST_Per", "txt_IGST_Per"}) {
            auto *rate = w.findChild<QLineEdit *>(name);
            const QString shown = rate->text();
            rate->setFocus();
            QTRY_VERIFY(rate->hasFocus());
            rate->selectAll();
            QTest::keyClicks(rate, "2.55");
            QTest::keyClick(rate, Qt::Key_Backspace);
            QCOMPARE(rate->text(), shown);
            QVERIFY(rate->isReadOnly());
        }
        w.findChild<QLineEdit *>("txt_Disc")->setText("10");
        w.button(2)->trigger();
        QCOMPARE(text(&w, "lbl_TotlAmount"), QString(" 1605.24"));
        auto *grid = w.findChild<GridView *>("Grid1");
        QStringList descriptions;
        for (const QString &d : columnTexts(grid, 2))
            descriptions << d.trimmed();
        QCOMPARE(descriptions, (QStringList{"LOCAL (L8)", "LOCAL (L8)", "PARKING / TOLL FEE"}));
        QCOMPARE(money(db, "SELECT GRAND_TOTAL FROM M_TBL_TRANSACTION WHERE DOC_NO = ?", {no}), m("1669.50"));

        w.findChild<QLineEdit *>("txt_Disc")->setText("15");
        w.button(3)->trigger();
        QVERIFY(spy.texts().last().startsWith("CANNOT PROCEED AS DISC(%) ON TOUR WAS CHANGED"));
        w.findChild<QLineEdit *>("txt_Disc")->setText("10");
        spy.clear();
        w.button(3)->trigger();
        QCOMPARE(spy.texts().size(), 2);
        QVERIFY(spy.texts().first().startsWith("YOU ARE ABOUT re-GENERATE INVOICE FOR DUTYSHEET ....\r\n"));
        QCOMPARE(spy.texts().last(), QString("INVOICE SUCCESSFULLY RE-GENERATED ...."));
        QCOMPARE(money(db, "SELECT GRAND_TOTAL FROM M_TBL_TRANSACTION WHERE DOC_NO = ?", {no}), m("1605.24"));
    }
};
VORANTIK_TEST(TestInvoiceMaintWindows)

#include "tst_invoice_maint.moc"
