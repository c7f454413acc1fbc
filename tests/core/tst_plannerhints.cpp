#include "advice/advicelists_data.h"
#include "advice/ancp05lists_data.h"
#include "common/testdb.h"
#include "common/testmain.h"
#include "core/db.h"
#include "dutysheets/dutysheetlists_data.h"
#include "invoices/invoicelists_data.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

// The lists whose statements carry a planner hint (core/plannerhints.h), planned by PostgreSQL as they run,
// their statements as the lists make them: on an office of ten years, with statistics taken before most of
// its rows were written and after, each list walks its sheets newest first by an index on the sheet date,
// hands its first rows over without a sort of them all, and looks every master up by its key rather than
// reading a whole table once a sheet.
namespace {

constexpr int OfficeOwners = 2000;
constexpr int OfficeVehicles = 5000;
constexpr int OfficeDrivers = 3 * OfficeOwners;
constexpr int OfficeCustomers = 5000;
constexpr int OfficeSheets = 40000;
const QDate FirstDay(2017, 1, 1);
const QDate LastDay(2026, 12, 31);

// The tables the lists read, kept from the server's own vacuum so that their statistics stay as the test
// takes them.
const QStringList Tables{"M_TBL_DUTYSHEET", "M_TBL_VEHICLEOWNER", "M_TBL_VEHICLE_OWNER",
                         "M_TBL_VO_DRIVER", "M_TBL_CUSTOMER",     "MST_VEHICLEBRANDTYPE",
                         "MST_FUEL",        "M_TBL_TRANSACTION"};

void analyse(const QSqlDatabase &db)
{
    for (const QString &table : Tables)
        Db::exec(db, "ANALYZE " + table);
}

// Ten years of sheets: each with its vehicle, the vehicle's owner and a driver of that owner; seven in ten
// waiting for an advice note (DNRI, DSPC), some of those credited by one, most returned a few days after.
// The planner's statistics are those taken once the first year is written, before any sheet is returned.
// The test takes them again after every row, then once more with the ANCP04 notes naming their sheet and
// renames them to name the sheet's invoice after (a kept office's statistics once its notes were renamed in
// place). Written plainly, each hint's statement takes the plan its hint is there to spare on this office:
// the returns read by the return-date index and sorted whole (on the early statistics), the customers,
// vehicles or owners read whole once a sheet (on either).
void seedOffice(const QSqlDatabase &db)
{
    for (const QString &table : Tables)
        Db::exec(db, "ALTER TABLE " + table + " SET (autovacuum_enabled = off)");
    Db::exec(db,
             "INSERT INTO MST_FUEL (FUL_ID, FUL_TYPE) SELECT i, 'FUEL ' || i FROM generate_series(1, 3) i");
    Db::exec(db, "INSERT INTO MST_VEHICLEBRANDTYPE (VEH_BRANDID, VEH_BRAND) "
                 "SELECT i, 'BRAND ' || i FROM generate_series(1, 20) i");
    Db::exec(db, QStringLiteral("INSERT INTO M_TBL_VEHICLEOWNER (VO_ID, VO_NAME, VO_PHONE1) "
                                "SELECT i, 'OWNER ' || i, '94371' || i FROM generate_series(1, %1) i")
                     .arg(OfficeOwners));
    Db::exec(
        db, QStringLiteral("INSERT INTO M_TBL_VEHICLE_OWNER (VEH_ID, VO_ID, VEH_BRANDID, VEH_REGDNO, FUL_ID) "
                           "SELECT i, 1 + (i - 1) % %2, 1 + i % 20, 'OD02 ' || i, 1 + i % 3 "
                           "FROM generate_series(1, %1) i")
                .arg(OfficeVehicles)
                .arg(OfficeOwners));
    Db::exec(db, QStringLiteral("INSERT INTO M_TBL_VO_DRIVER (DRV_ID, VO_ID, DRV_NAME, DRV_MOBILENO) "
                                "SELECT i, 1 + (i - 1) % %2, 'DRIVER ' || i, '98610' || i "
                                "FROM generate_series(1, %1) i")
                     .arg(OfficeDrivers)
                     .arg(OfficeOwners));
    Db::exec(db,
             QStringLiteral("INSERT INTO M_TBL_CUSTOMER (CUST_ID, CUST_TYPE, CUSTOMER_NAME, CUST_PHONE1) "
                            "SELECT i, 'REG', 'CUSTOMER ' || i, '93380' || i FROM generate_series(1, %1) i")
                 .arg(OfficeCustomers));
    // Sheet i: vehicle v of owner o = 1 + (v - 1) % OfficeOwners, driven by one of o's three drivers.
    const auto sheets = [&](int from, int to) {
        Db::exec(
            db,
            QStringLiteral(
                "INSERT INTO M_TBL_DUTYSHEET (DOC_CODE, DOC_DATE, DOC_NO, CREATED_ON, CUSTOMER_NAME, "
                "BILL_CUST_ID, VO_ID, VEH_ID, DRV_ID, MDS_NO, DOC_STATUS, SHEET_RETURN) "
                "SELECT 'VHS001', DATE '%3' + (i * %4 / %5), i, DATE '%3' + (i * %4 / %5), 'GUEST ' || i, "
                "1 + (i * 7919) % %6, 1 + (v - 1) % %7, v, 1 + (v - 1) % %7 + %7 * (i % 3), 'M' || i, "
                "CASE WHEN i % 10 < 5 THEN 'DNRI' WHEN i % 10 < 7 THEN 'DSPC' WHEN i % 10 < 9 "
                "THEN 'APPRV' ELSE 'CNCL' END, 'N' "
                "FROM (SELECT i, 1 + (i::bigint * 104729) % %8 AS v FROM generate_series(%1, %2) i) x")
                .arg(from)
                .arg(to)
                .arg(FirstDay.toString(Qt::ISODate))
                .arg(FirstDay.daysTo(LastDay))
                .arg(OfficeSheets)
                .arg(OfficeCustomers)
                .arg(OfficeOwners)
                .arg(OfficeVehicles));
    };
    const int firstYear = OfficeSheets / 10;
    sheets(1, firstYear);
    analyse(db);
    sheets(firstYear + 1, OfficeSheets);
    Db::exec(
        db,
        "UPDATE M_TBL_DUTYSHEET SET SHEET_RETURN = 'Y', RETURN_DATE = DOC_DATE + CAST(DOC_NO % 5 AS INTEGER) "
        "WHERE DOC_NO % 10 <> 9");
    // The journal's rows below name no party or bank, so the sums and balances its triggers keep stay as they
    // are: the triggers, a function call a row, are left out while they are written.
    Db::exec(db, "ALTER TABLE M_TBL_TRANSACTION DISABLE TRIGGER TR_JOURNAL_SUMS");
    Db::exec(db, "ALTER TABLE M_TBL_TRANSACTION DISABLE TRIGGER TR_LEDGER_BALANCES");
    // One waiting sheet in twenty credited by a live advice note.
    Db::exec(db, "INSERT INTO M_TBL_TRANSACTION (DOC_CODE, DOC_NO, DOC_DATE, IN_DOCCODE, IN_DOCNO, "
                 "IN_DOCDATE, DOC_STATUS) SELECT 'ANCP05', DOC_NO, DOC_DATE + 1, 'VHS001', DOC_NO, DOC_DATE, "
                 "'APPRV' FROM M_TBL_DUTYSHEET WHERE DOC_STATUS IN ('DNRI', 'DSPC') AND DOC_NO % 20 = 0");
    // Every approved sheet invoiced the next day, and nineteen invoices in twenty credited by a live ANCP04
    // note.
    Db::exec(db,
             "INSERT INTO M_TBL_TRANSACTION (DOC_CODE, DOC_NO, DOC_DATE, INVOICE_NO, IN_DOCCODE, IN_DOCNO, "
             "IN_DOCDATE, DOC_STATUS) SELECT 'VHS003', DOC_NO, DOC_DATE + 1, 'I' || DOC_NO, 'VHS001', "
             "DOC_NO, DOC_DATE, 'APPRV' FROM M_TBL_DUTYSHEET WHERE DOC_STATUS = 'APPRV'");
    // An invoice's number is its sheet's.
    Db::exec(db,
             "INSERT INTO M_TBL_TRANSACTION (DOC_CODE, DOC_NO, DOC_DATE, IN_DOCCODE, IN_DOCNO, IN_DOCDATE, "
             "DOC_STATUS) SELECT 'ANCP04', DOC_NO, DOC_DATE + 2, 'VHS003', DOC_NO, DOC_DATE, 'APPRV' "
             "FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'VHS003' AND DOC_NO % 100 <> 7");
    // The rest of the journal: receipts and payments that name no document, ten for every sheet.
    Db::exec(db, QStringLiteral(
                     "INSERT INTO M_TBL_TRANSACTION (DOC_CODE, DOC_NO, DOC_DATE, DOC_STATUS) "
                     "SELECT 'FRCR01', i, DATE '%1' + (i * %2 / %3), 'APPRV' FROM generate_series(1, %3) i")
                     .arg(FirstDay.toString(Qt::ISODate))
                     .arg(FirstDay.daysTo(LastDay))
                     .arg(10 * OfficeSheets));
    Db::exec(db, "ALTER TABLE M_TBL_TRANSACTION ENABLE TRIGGER TR_JOURNAL_SUMS");
    Db::exec(db, "ALTER TABLE M_TBL_TRANSACTION ENABLE TRIGGER TR_LEDGER_BALANCES");
}

QString literal(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDate)
        return "'" + v.toDate().toString(Qt::ISODate) + "'";
    if (v.typeId() == QMetaType::QString)
        return "'" + v.toString().replace('\'', "''") + "'";
    return v.toString();
}

// The statement with its values written in: the server plans it as it plans the statement bound with them.
QString withValues(const SqlStatement &s)
{
    QString sql = s.sql;
    for (const QVariant &v : s.values)
        sql.replace(sql.indexOf('?'), 1, literal(v));
    return sql;
}

enum class Plan
{
    Cursor, // as a list's cursor reads it: for its first rows
    AllRows // as the statement alone runs
};

// PostgreSQL's plan of a statement, its top node.
QJsonObject planOf(const QSqlDatabase &db, const SqlStatement &s, Plan plan)
{
    Transaction t(db);
    const QString explain =
        plan == Plan::Cursor
            ? QStringLiteral("EXPLAIN (FORMAT JSON) DECLARE plan_probe NO SCROLL CURSOR FOR ")
            : QStringLiteral("EXPLAIN (FORMAT JSON) ");
    QSqlQuery q = Db::exec(db, explain + withValues(s));
    if (!q.next())
        return {};
    const QJsonDocument json = QJsonDocument::fromJson(q.value(0).toString().toUtf8());
    return json.array().at(0).toObject().value("Plan").toObject();
}

// What a plan does with the list's sheets (the alias the list reads them by) and the tables beside them.
struct Walk
{
    // "Backward ix_..." for the sheets read by an index newest first, else the node that reads them.
    QString sheetsRead;
    // Whether a whole sort stands before the first row (an incremental one sorts a day's sheets at a time).
    bool sorts = false;
    // The tables read whole once a row of another: every table of the office but the two lookup lists of a
    // page of rows, which a scan reads as quickly as an index.
    QStringList scansInLoops;
    // The tables read once and kept, then gone through whole once a row of another (a Materialize on the
    // inner side of a nested loop), but the lookup lists.
    QStringList rereadInLoops;

    QString said(const QString &list, const QJsonObject &plan) const
    {
        const auto named = [](const QStringList &tables) {
            return tables.isEmpty() ? QStringLiteral("none") : tables.join(", ");
        };
        return QStringLiteral(
                   "%1: read by %2%3, read whole once a row: %4, kept and gone through once a row: "
                   "%5\n%6")
            .arg(list, sheetsRead, sorts ? QStringLiteral(" and sorted") : QString(), named(scansInLoops),
                 named(rereadInLoops), QString::fromUtf8(QJsonDocument(plan).toJson(QJsonDocument::Compact)));
    }
};

// `rereadInLoop`: under a Materialize that a nested loop reads again for every row of its outer side, so
// whatever it read, it reads whole once a row.
void walk(const QJsonObject &node, const QString &table, const QString &alias, bool inLoop, bool rereadInLoop,
          Walk &w)
{
    static const QStringList pageLists{"mst_fuel", "mst_vehiclebrandtype"};
    const QString type = node.value("Node Type").toString();
    const QString relation = node.value("Relation Name").toString();
    if (type == "Sort")
        w.sorts = true;
    if (type == "Seq Scan" && inLoop && !pageLists.contains(relation))
        w.scansInLoops << relation;
    if (!relation.isEmpty() && rereadInLoop && !pageLists.contains(relation))
        w.rereadInLoops << relation;
    if (relation == table && node.value("Alias").toString() == alias)
        w.sheetsRead = type.startsWith("Index") ? node.value("Scan Direction").toString() + " " +
                                                      node.value("Index Name").toString()
                                                : type;
    for (const QJsonValue &child : node.value("Plans").toArray()) {
        const QJsonObject c = child.toObject();
        const bool inner = type == "Nested Loop" && c.value("Parent Relationship").toString() == "Inner";
        walk(c, table, alias, inLoop || inner, rereadInLoop || (inLoop && type == "Materialize"), w);
    }
}

Walk walked(const QJsonObject &plan, const QString &alias, const QString &table = "m_tbl_dutysheet")
{
    Walk w;
    walk(plan, table, alias, false, false, w);
    return w;
}

} // namespace

class TestPlannerHints : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        if (!TestDb::usingPostgres() || TestDb::usingOdbc())
            QSKIP("the hints steer PostgreSQL's planner, whose plans a PostgreSQL server alone gives");
    }

    // The office is seeded once, its ten years taking most of the time, and every list whose plan a set of
    // statistics tests is planned on it as the statistics are taken: the invoices by sheet date last on each,
    // since they store the sheets anew. A list that fails stops only its own checks, and planning changes
    // nothing, so the later lists are planned too and every failure is told.
    void listsOnATenYearOffice()
    {
        TestDb t;
        REQUIRE_DB(t);
        const QSqlDatabase db = t.db();
        seedOffice(db);

        const QString firstYear = QStringLiteral("statistics of the first year, before any return");
        listsWalkTheSheetsByDateAndLookTheMastersUp(db, firstYear);
        waitingListsLookTheirNotesUpOnceARow(db, firstYear);

        const QString everyRow = QStringLiteral("statistics after every row");
        analyse(db);
        listsWalkTheSheetsByDateAndLookTheMastersUp(db, everyRow);
        waitingListsLookTheirNotesUpOnceARow(db, everyRow);
        invoicesBySheetDateWalkTheSheets(db, everyRow);

        const QString notesNamingTheirSheet =
            QStringLiteral("statistics taken while the notes named their sheet");
        Db::exec(db, "UPDATE M_TBL_TRANSACTION SET IN_DOCCODE = 'VHS001' WHERE DOC_CODE = 'ANCP04'");
        Db::exec(db, "ANALYZE M_TBL_TRANSACTION");
        Db::exec(db, "UPDATE M_TBL_TRANSACTION SET IN_DOCCODE = 'VHS003' WHERE DOC_CODE = 'ANCP04'");
        waitingListsLookTheirNotesUpOnceARow(db, notesNamingTheirSheet);
        invoicesBySheetDateWalkTheSheets(db, notesNamingTheirSheet);
    }

private:
    void listsWalkTheSheetsByDateAndLookTheMastersUp(const QSqlDatabase &db, const QString &statistics)
    {
        DutySheetLists::Filter returns;
        returns.list = DutySheetLists::List::Returned;
        returns.from = QDate(2026, 1, 1);
        returns.to = QDate(2026, 12, 31);
        AdviceLists::Filter waiting;
        waiting.docCode = QStringLiteral("ANCP05");
        waiting.from = FirstDay;
        waiting.to = LastDay;
        const struct
        {
            const char *list;
            SqlStatement statement;
            QString alias;
        } lists[] = {{"returns of a year", DutySheetLists::detail(returns), "a"},
                     {"sheets waiting for an advice note", Ancp05Lists::waitingSheets(waiting), "s"}};
        for (const auto &l : lists) {
            const QJsonObject plan = planOf(db, l.statement, Plan::Cursor);
            const Walk w = walked(plan, l.alias);
            const QString said = w.said(statistics + ", " + l.list + ", planned for its first rows", plan);
            QVERIFY2(w.sheetsRead == "Backward ix_dutysheet_code_date_no" ||
                         w.sheetsRead == "Backward ix_dutysheet_date",
                     qPrintable(said));
            QVERIFY2(!w.sorts, qPrintable(said));
            QVERIFY2(w.scansInLoops.isEmpty(), qPrintable(said));
        }
        // The sheets waiting for an advice note take the rest of their rows from the statement itself
        // (RowCursor::Plan::FirstPageThenAll), which may hash the masters and sort, but reads none once a
        // sheet.
        const QJsonObject plan = planOf(db, lists[1].statement, Plan::AllRows);
        const Walk w = walked(plan, "s");
        QVERIFY2(w.scansInLoops.isEmpty(),
                 qPrintable(
                     w.said(statistics + ", sheets waiting for an advice note, planned for all rows", plan)));
    }

    // The invoices by sheet date walk the sheets newest first and look each invoice up by the sheet's
    // number: planned for its first rows the list sorts none of them before the first (the plain code link,
    // counted as a chance of its own, made ten years' invoices look a few hundred, hashed and sorted whole).
    void invoicesBySheetDateWalkTheSheets(const QSqlDatabase &db, const QString &statistics)
    {
        // A third of the sheets stored after the rest, as a kept office's lie (the bench's sheets' dates
        // follow their places in the table by 0.65).
        Db::exec(db, "CREATE TEMPORARY TABLE SHEETS_WRITTEN AS SELECT * FROM M_TBL_DUTYSHEET");
        Db::exec(db, "TRUNCATE M_TBL_DUTYSHEET");
        Db::exec(db,
                 "INSERT INTO M_TBL_DUTYSHEET SELECT * FROM SHEETS_WRITTEN ORDER BY DOC_NO % 3 = 0, DOC_NO");
        Db::exec(db, "DROP TABLE SHEETS_WRITTEN");
        Db::exec(db, "ANALYZE M_TBL_DUTYSHEET");

        InvoiceLists::Filter f;
        f.dateOf = InvoiceLists::DateOf::Sheet;
        f.from = FirstDay;
        f.to = LastDay;
        f.status = QStringLiteral("APPRV");
        const SqlStatement list = InvoiceLists::invoiceList(f);
        const QJsonObject plan = planOf(db, list, Plan::Cursor);
        const Walk w = walked(plan, "s");
        const QString said =
            w.said(statistics + ", invoices by sheet date, planned for its first rows", plan);
        QVERIFY2(w.sheetsRead == "Backward ix_dutysheet_code_date_no" ||
                     w.sheetsRead == "Backward ix_dutysheet_date",
                 qPrintable(said));
        QVERIFY2(!w.sorts, qPrintable(said));
        QVERIFY2(w.scansInLoops.isEmpty() && w.rereadInLoops.isEmpty(), qPrintable(said));
        QCOMPARE(Db::scalar(db, "SELECT COUNT(*) FROM (" + withValues(list) + ") x").toInt(),
                 OfficeSheets / 5);
    }

    // The waiting lists hold back the documents a live advice note names: on any of the statistics each looks
    // its notes up once a row, planned for its first rows or for all of them, and never reads the notes
    // whole once a row (on the statistics of the notes naming their sheet an anti join did: every note once
    // an invoice).
    void waitingListsLookTheirNotesUpOnceARow(const QSqlDatabase &db, const QString &statistics)
    {
        AdviceLists::Filter f;
        f.from = FirstDay;
        f.to = LastDay;
        AdviceLists::Filter sheets = f;
        sheets.docCode = QStringLiteral("ANCP05");
        const struct
        {
            const char *list;
            SqlStatement statement;
            int rows;
        } lists[] = {
            {"invoices waiting for an advice note", AdviceLists::waitingInvoices(f), OfficeSheets / 100},
            {"sheets waiting for an advice note", Ancp05Lists::waitingSheets(sheets), -1}};
        for (const auto &l : lists) {
            for (const Plan plan : {Plan::Cursor, Plan::AllRows}) {
                const QJsonObject p = planOf(db, l.statement, plan);
                const Walk w = walked(p, "a", "m_tbl_transaction");
                const QString said = w.said(
                    statistics + ", " + l.list +
                        (plan == Plan::Cursor ? ", planned for its first rows" : ", planned for all rows"),
                    p);
                QVERIFY2(w.scansInLoops.isEmpty() && w.rereadInLoops.isEmpty(), qPrintable(said));
            }
            if (l.rows >= 0)
                QCOMPARE(Db::scalar(db, "SELECT COUNT(*) FROM (" + withValues(l.statement) + ") x").toInt(),
                         l.rows);
        }
    }
};

VORANTIK_TEST(TestPlannerHints)
#include "tst_plannerhints.moc"
