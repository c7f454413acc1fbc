// The duty-sheet lists of a ten-year office (100,000 sheets): "&Show Record" of each list over the last
// month, the last year and the ten years, from the press to its first screen (target < 100 ms) and to the
// five filled grids, in pairs against the longest of the same five statements (the four counts are read
// beside the list) read through the engine's C library. Every list runs five statements whatever its length
// (the advice note of a row is joined, not looked up row by row). SQLite always; PostgreSQL too when
// VORANTIK_TEST_PG names a server.
//
// BENCH_STATS (PostgreSQL) sets the planner's statistics of the sheets and the journal before the lists are
// measured: "fresh" takes them anew once the sheets have their return dates; "stale" leaves them as a kept
// server's would be after the rows changed under them, taken while the sheets had no return date and the
// advice notes named their sheet rather than its invoice (as the office's notes did before they were
// renamed in place), autovacuum held off those tables until the statistics are next taken fresh.
#include "benchkit.h"
#include "dutysheets/frm_LstDutySheet.h"

#include <QApplication>
#include <QDateEdit>
#include <QPushButton>

using namespace Bench;
using namespace DutySheetLists;

static int benchmark(const Engine &e)
{
    if (!openTenYears(e))
        return 1;
    Table table(e.name + ": duty-sheet lists of a ten-year office");
    // The generator marks sheets returned without a date: they are given one, three days after the sheet,
    // so that the return-date list has a ten-year office's rows to read.
    const auto giveReturnDates = [&] {
        Db::exec(Db::main(), e.postgres()
                                 ? "UPDATE M_TBL_DUTYSHEET SET RETURN_DATE = DOC_DATE + 3 "
                                   "WHERE SHEET_RETURN = 'Y' AND RETURN_DATE IS NULL"
                                 : "UPDATE M_TBL_DUTYSHEET SET RETURN_DATE = date(DOC_DATE, '+3 days') "
                                   "WHERE SHEET_RETURN = 'Y' AND RETURN_DATE IS NULL");
    };
    const QString stats = qEnvironmentVariable("BENCH_STATS").trimmed().toLower();
    const QStringList tables = {"M_TBL_DUTYSHEET", "M_TBL_TRANSACTION"};
    if (e.postgres() && stats == "stale") {
        for (const QString &t : tables)
            Db::exec(Db::main(), "ALTER TABLE " + t + " SET (autovacuum_enabled = false)");
        Db::exec(Db::main(), "UPDATE M_TBL_DUTYSHEET SET RETURN_DATE = NULL WHERE SHEET_RETURN = 'Y' AND "
                             "RETURN_DATE = DOC_DATE + 3");
        // From the invoice to the sheet and back: the numbers negated first, as one live note an invoice is
        // all the journal admits and a sheet's number may equal another sheet's invoice number.
        const auto rename = [](const QString &from, const QString &to, const QString &number,
                               const QString &by) {
            Db::exec(Db::main(), QString("UPDATE M_TBL_TRANSACTION t SET IN_DOCCODE = '%1', IN_DOCNO = -s.%2 "
                                         "FROM M_TBL_DUTYSHEET s WHERE s.DOC_CODE = 'VHS001' AND s.%3 = "
                                         "t.IN_DOCNO AND t.DOC_CODE = 'ANCP04' AND t.IN_DOCCODE = '%4'")
                                     .arg(to, number, by, from));
            Db::exec(Db::main(),
                     "UPDATE M_TBL_TRANSACTION SET IN_DOCNO = -IN_DOCNO WHERE DOC_CODE = 'ANCP04' "
                     "AND IN_DOCNO < 0");
        };
        rename("VHS003", "VHS001", "DOC_NO", "IN_DOCNO");
        for (const QString &t : tables)
            Db::exec(Db::main(), "ANALYZE " + t);
        rename("VHS001", "VHS003", "IN_DOCNO", "DOC_NO");
        giveReturnDates();
        // The dead rows the renaming left go as a vacuum would take them; the statistics stay.
        for (const QString &t : tables)
            Db::exec(Db::main(), "VACUUM " + t);
    } else {
        giveReturnDates();
    }
    if (e.postgres() && stats == "fresh")
        for (const QString &t : tables) {
            Db::exec(Db::main(), "ALTER TABLE " + t + " RESET (autovacuum_enabled)");
            Db::exec(Db::main(), "VACUUM (ANALYZE) " + t);
        }
    std::unique_ptr<Raw> sql = raw(e);
    const DataGen::Sizes sizes = DataGen::Sizes::tenYears();
    const QDate last = sizes.lastDay;
    const QList<std::pair<QString, QDate>> periods = {{"a month", last.addMonths(-1).addDays(1)},
                                                      {"a year", last.addYears(-1).addDays(1)},
                                                      {"ten years", sizes.firstDay()}};
    const QList<std::pair<QString, List>> lists = {{"frm_LstDutySheet", List::Number},
                                                   {"frm_LstDutySheet_VO", List::Owner},
                                                   {"frm_LstDutySheet_Cust", List::Customer},
                                                   {"frm_LstDutySheet_Return", List::Returned}};
    for (const auto &[window, list] : lists)
        for (const auto &[period, from] : periods) {
            if (!wanted(window + ", " + period))
                continue;
            Filter f;
            f.list = list;
            f.from = from;
            f.to = last;
            const QList<SqlStatement> statements = {detail(f), byStatus(f), byCustomer(f), byOwner(f),
                                                    byReturn(f)};
            const PairFigures figures = listPairs(
                *sql,
                [&] {
                    auto *w = new ListWindow(declaration(list), nullptr);
                    w->show();
                    QApplication::processEvents();
                    w->txt_FrmDate->setDate(from);
                    w->txt_ToDate->setDate(last);
                    return w;
                },
                statements);
            table.pairs(window + ", " + period, figures, Target::list(figures.rows));
            if (qEnvironmentVariableIsSet("BENCH_DETAIL"))
                for (const SqlStatement &s : statements) {
                    double f = 0;
                    const double all = msOf([&] { sql->run(s, 200, &f); });
                    out() << "    " << f << " / " << all << " ms: " << s.sql.left(60) << "\n";
                }
        }
    table.info("statements a press runs", "5", "5");
    table.print();
    closeMain();
    return table.failures();
}

int main(int argc, char **argv)
{
    return runOnEveryEngine(argc, argv, benchmark);
}
