// Duty sheets in a ten-year office (100,000 sheets, 300,000 tour lines): the duty-sheet picker listing every
// sheet of the ten years (time to its first screen, time until it holds every row, peak memory), and the
// duty-sheet window opening one sheet with its tour lines, each against the same statements read through the
// engine's C library. SQLite always; PostgreSQL too when VORANTIK_TEST_PG names a server.
#include "benchkit.h"
#include "dutysheets/frm_DutySheet.h"
#include "dutysheets/frm_SearchDutySheet.h"
#include "shell/gridview.h"
#include "shell/listgrid.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace Bench;

// The picker's search for "SHOW ALL RECORD" between two dates, as the picker runs it.
static SqlStatement pickerStatement(const QDate &from, const QDate &to)
{
    return {
        "SELECT d.DOC_NO, d.DOC_DATE, d.MDS_NO, d.CUSTOMER_NAME, d.CUST_PHONENO, c.CUSTOMER_NAME AS "
        "BILL_PARTYNAME, c.CUST_PHONE1, b.VEH_BRAND, v.VEH_REGDNO, r.DRV_NAME, r.DRV_MOBILENO, o.VO_NAME, "
        "d.DOC_STATUS, d.SHEET_RETURN FROM M_TBL_DUTYSHEET d "
        "INNER JOIN M_TBL_CUSTOMER c ON c.CUST_ID = d.BILL_CUST_ID "
        "LEFT JOIN M_TBL_VEHICLE_OWNER v ON v.VEH_ID = d.VEH_ID AND v.VO_ID = d.VO_ID "
        "LEFT JOIN MST_VEHICLEBRANDTYPE b ON b.VEH_BRANDID = v.VEH_BRANDID "
        "LEFT JOIN M_TBL_VO_DRIVER r ON r.DRV_ID = d.DRV_ID AND r.VO_ID = d.VO_ID "
        "LEFT JOIN M_TBL_VEHICLEOWNER o ON o.VO_ID = d.VO_ID "
        "WHERE d.DOC_CODE = ? AND d.DOC_DATE >= ? AND d.DOC_DATE <= ? ORDER BY d.DOC_DATE DESC, d.DOC_NO "
        "DESC",
        {"VHS001", from, to}};
}

// A new picker over the two dates with "SHOW ALL RECORD" chosen, shown and ready for the press.
static frm_SearchDutySheet *openPicker(const QDate &from, const QDate &to)
{
    auto *w = new frm_SearchDutySheet;
    w->show();
    QApplication::processEvents();
    w->findChild<QDateEdit *>("txt_FrmDate")->setDate(from);
    w->findChild<QDateEdit *>("txt_ToDate")->setDate(to);
    w->findChild<QRadioButton *>("Option1")->setChecked(true);
    return w;
}

// The statements the duty-sheet window runs to show one stored sheet: the sheet, its vehicle, driver and
// bill-to customer, its tour lines and its invoice's figures.
static QList<SqlStatement> openStatements(qint64 no)
{
    QSqlQuery q =
        Db::exec(Db::main(),
                 "SELECT VEH_ID, DRV_ID, BILL_CUST_ID, IN_DOCNO FROM M_TBL_DUTYSHEET WHERE DOC_CODE = "
                 "'VHS001' AND DOC_NO = ?",
                 {no});
    q.next();
    const qint64 veh = q.value(0).toLongLong(), drv = q.value(1).toLongLong(), cust = q.value(2).toLongLong(),
                 invoice = q.value(3).toLongLong();
    QList<SqlStatement> s = {
        {"SELECT DOC_NO, DOC_DATE, CUSTOMER_NAME, CUST_DESIG, CUST_PHONENO, BILL_CUST_ID, VO_ID, VEH_ID, "
         "DRV_ID, "
         "MDS_NO, NOOF_DAYS, END_DATE, REPORT_TIME, REPORT_PLACE, IN_DOCNO, INVOICE_NO, IN_DOCDATE, REMARKS, "
         "DOC_STATUS, CREATED_ON, CREATED_BY, UPDATE_ON, UPDATE_BY, SHEET_RETURN FROM M_TBL_DUTYSHEET WHERE "
         "DOC_CODE = ? AND DOC_NO = ?",
         {"VHS001", no}},
        {"SELECT v.VEH_ID, v.VO_ID, v.VEH_REGDNO, b.VEH_BRAND, c.COLOR_NAME, f.FUL_TYPE, o.VO_NAME, v.ACTIVE "
         "FROM "
         "M_TBL_VEHICLE_OWNER v INNER JOIN MST_VEHICLECOLOR c ON c.COLOR_ID = v.COLOR_ID INNER JOIN MST_FUEL "
         "f ON "
         "f.FUL_ID = v.FUL_ID INNER JOIN M_TBL_VEHICLEOWNER o ON o.VO_ID = v.VO_ID INNER JOIN "
         "MST_VEHICLEBRANDTYPE "
         "b ON b.VEH_BRANDID = v.VEH_BRANDID WHERE v.VEH_ID = ?",
         {veh}},
        {"SELECT DRV_ID, VO_ID, DRV_NAME, DRV_MOBILENO FROM M_TBL_VO_DRIVER WHERE DRV_ID = ?", {drv}},
        {"SELECT CUST_ID, CUSTOMER_NAME, CUST_PHONE1, CUST_ADDRESS, RATECHART_FORMAT, CUST_TYPE, SMS_TMPID "
         "FROM "
         "M_TBL_CUSTOMER WHERE CUST_ID = ?",
         {cust}},
        {"SELECT d.TOUR_ID, d.CHART_ID, d.TOUR_DATE, d.TOURTYPE_ID, t.SHORT_CODE, d.TOUR_DESC, d.CUST_ID, "
         "d.VEH_ID, d.VEH_BRANDID, d.FUL_ID, d.FUL_TYPE, d.TOUR_AMOUNT, d.HRS_WRKD, d.WRK_HRS, d.OT_HRS, "
         "d.OT_RATE, d.OT_AMOUNT, d.DIST_TOURED, d.TENDR_FULPRICE, d.CURR_FULPRICE, d.MIL_PER_LT, "
         "d.DIST_FIXED, "
         "d.DIST_UPTO, d.CONS_DIST, d.KM_RATE, d.FEC_RATE, d.FEC_AMOUNT, d.RATE_DIST_FIXED, "
         "d.RATE_EXCESS_DIST, "
         "d.KM_CONS_DIST, d.EXCESS_DIST, d.KM_EXCESS_DIST, d.KM_AMOUNT_1, d.WPFD, d.FUL_PRIC_DIFF, "
         "d.KM_AMOUNT_2, "
         "d.TOTAL_KM_AMOUNT, d.CUST_PICKUP_YN, d.PICK_AMOUNT, d.CUST_DROP_YN, d.DROP_AMOUNT, "
         "d.NIGHT_HOLD_YN, "
         "d.NOOF_NH, d.NH_AMOUNT, d.PARKFEE_YN, d.PARKFEE_AMOUNT, d.DRV_ALLOWANCE, d.MAINTENANCE_CHRG, "
         "d.OUTSTN_CHRG, d.LUBE_QTY, d.LUBE_KM_UPTO, d.LUBE_TOT_QTY, d.LUBE_RATE, d.LUBE_AMOUNT, d.DS_TOTAL, "
         "d.CREATED_ON, d.CREATED_BY, d.UPDATE_ON, d.UPDATE_BY FROM M_TBL_DUTYSHEETDETAILS d INNER JOIN "
         "MST_TOURTYPE t ON t.TOURTYPE_ID = d.TOURTYPE_ID WHERE d.DOC_CODE = ? AND d.DOC_NO = ? ORDER BY "
         "d.TOUR_DATE DESC, d.TOUR_ID DESC",
         {"VHS001", no}},
    };
    if (invoice > 0)
        s << SqlStatement{"SELECT EXT_AMOUNT, TOTAL_AMOUNT2, ST_PER, ST_ONAMOUNT, ST_AMOUNT, DISC_PER, "
                          "DISC_ONAMOUNT, DISC_AMOUNT, GRAND_TOTAL, AMT_INWORDS, REMARKS, REVERSE_CHRG FROM "
                          "M_TBL_TRANSACTION WHERE DOC_CODE = ? AND DOC_NO = ?",
                          {"VHS003", invoice}};
    return s;
}

static void benchPicker(Table &table, Raw &sqlRaw, const QDate &from, const QDate &to);
static void benchOpen(Table &table, Raw &sqlRaw, const Engine &e);

static int benchmark(const Engine &e)
{
    if (!openTenYears(e))
        return 1;
    Table table(e.name + ": duty sheets of a ten-year office");
    std::unique_ptr<Raw> sql = raw(e);
    const DataGen::Sizes sizes = DataGen::Sizes::tenYears();
    const QDate from = sizes.firstDay(), to = sizes.lastDay;

    if (wanted("picker"))
        benchPicker(table, *sql, from, to);
    if (wanted("open a duty sheet"))
        benchOpen(table, *sql, e);

    table.print();
    closeMain();
    return table.failures();
}

// The picker over every sheet of the ten years: each press in a new picker, until a screenful of rows is
// painted and until it holds every row of its statement, in pairs against the statement.
static void benchPicker(Table &table, Raw &sql, const QDate &from, const QDate &to)
{
    const QList<SqlStatement> statements = {pickerStatement(from, to)};
    int expected = 0;
    floorMs(sql, statements, Floor::longest(), &expected);
    QList<double> firsts;
    PairFigures f = measurePairs(
        [&](PeakMemory *mem) {
            std::unique_ptr<frm_SearchDutySheet> w(openPicker(from, to));
            auto *grid = w->findChild<QAbstractItemView *>("Grid1");
            return timePress(
                grid, [&] { w->findChild<QPushButton *>("Cmd_Show")->click(); },
                [&] { return dataRows(grid) >= expected; }, expected, mem);
        },
        [&] {
            double first = 0;
            const double ms = floorMs(sql, statements, Floor::longest(), nullptr, 0, &first);
            firsts << first;
            return ms;
        });
    f.floorFirstScreens = firsts.mid(1); // not the warm-up's
    table.pairs("duty-sheet picker, SHOW ALL RECORD over ten years (frm_SearchDutySheet)", f,
                Target::list(f.rows));
    table.limit("  its peak memory (RSS growth)", f.peakMB, -1, 100, "MB");
    // A closed window gives back what it took: the program hands it back half a minute after the last long
    // list closed (sooner would make the next list read its pages in afresh).
    {
        PeakMemory mem;
        mem.start();
        {
            std::unique_ptr<frm_SearchDutySheet> w(openPicker(from, to));
            auto *grid = w->findChild<QAbstractItemView *>("Grid1");
            timePress(
                grid, [&] { w->findChild<QPushButton *>("Cmd_Show")->click(); },
                [&] { return dataRows(grid) >= expected; }, expected);
        }
        QApplication::processEvents();
        const double atClose = mem.heldMB();
        QElapsedTimer wait;
        wait.start();
        while (wait.elapsed() < 31000)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 200);
        table.info("  memory still held right after closing", QString::number(atClose, 'f', 1) + " MB", "-",
                   "given back later");
        table.limit("  memory still held 31 s after closing", mem.heldMB(), -1, 5, "MB");
    }
    if (f.rows != expected)
        table.info("picker: rows held / rows of its statement", QString::number(f.rows),
                   QString::number(expected), "must match");
}

// The duty-sheet window opening invoiced sheets with their tour lines, 20 different sheets a round (a
// sheet of a ten-year SQLite office can take a quarter of a second to open).
static void benchOpen(Table &table, Raw &sqlRaw, const Engine &e)
{
    Raw *sql = &sqlRaw;
    QList<qint64> sheets;
    {
        QSqlQuery q = Db::exec(
            Db::main(), "SELECT DOC_NO FROM M_TBL_DUTYSHEET WHERE DOC_CODE = 'VHS001' AND IN_DOCNO IS NOT "
                        "NULL AND DOC_NO % 487 = 0 ORDER BY DOC_NO");
        while (q.next() && sheets.size() < 20)
            sheets << q.value(0).toLongLong();
    }
    QList<QList<SqlStatement>> statements;
    int lines = 0;
    for (qint64 no : sheets)
        statements << openStatements(no);
    auto window = std::make_unique<frm_DutySheet>();
    window->show();
    QApplication::processEvents();
    auto *docNo = window->findChild<QLabel *>("lbl_DocNO");
    // One "press" opens every sheet of the round; its figures are given per sheet.
    PairFigures f = measurePairs(
        [&](PeakMemory *) {
            Press p;
            p.rows = int(sheets.size());
            const double cpu = cpuMs();
            p.wholeMs = msOf([&] {
                            for (qint64 no : sheets) {
                                docNo->setText(" " + QString::number(no));
                                window->Show_Record();
                            }
                        }) /
                        sheets.size();
            p.cpuMs = (cpuMs() - cpu) / sheets.size();
            p.firstScreenMs = p.wholeMs;
            return p;
        },
        [&] {
            lines = 0;
            double ms = 0;
            for (const QList<SqlStatement> &one : statements)
                ms += floorMs(*sql, one, Floor::sum());
            for (const SqlStatement &s : statements.value(0))
                lines += sql->run(s);
            return ms / sheets.size();
        },
        false);
    f.unit = "sheets";
    const QString name =
        QString("open a duty sheet (Show_Record: %1 statements, %2 rows in the first), per sheet")
            .arg(statements.isEmpty() ? 0 : statements.first().size())
            .arg(lines);
    table.pairs(name, f, e.postgres() ? Target{2.0, 0, 0, 0} : Target::none());
}

int main(int argc, char **argv)
{
    return runOnEveryEngine(argc, argv, benchmark);
}
