// Duty sheets in a ten-year office (100,000 sheets, 300,000 tour lines): the duty-sheet picker listing every
// sheet of the ten years (time to its first screen, time until it holds every row, peak memory), and the
// duty-sheet window opening one sheet with its tour lines, each against the same statements (the ones the
// program runs, with their values) read through the engine's C library. SQLite always; PostgreSQL too when
// VORANTIK_TEST_PG names a server.
#include "benchkit.h"
#include "dutysheets/frm_DutySheet.h"
#include "dutysheets/frm_SearchDutySheet.h"
#include "dutysheets/searchdutysheet_data.h"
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

// The picker's search for "SHOW ALL RECORD" between two dates: the picker's own statement.
static SqlStatement pickerStatement(const QDate &from, const QDate &to)
{
    return *DutySheetSearch::statement({from, to, DutySheetSearch::Option::All, {}});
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
            std::unique_ptr<frm_SearchDutySheet> w(showAllPicker<frm_SearchDutySheet>(from, to));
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
            std::unique_ptr<frm_SearchDutySheet> w(showAllPicker<frm_SearchDutySheet>(from, to));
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
    const auto opened = [] {
        auto w = std::make_unique<frm_DutySheet>();
        w->show();
        QApplication::processEvents();
        return w;
    };
    // The floor runs the statements the window itself ran to show each sheet, with their values. Through
    // ODBC they are traced in a window on PostgreSQL's own driver over the same office (the ODBC driver
    // leaves no trace to read back): the program's statements are the same whichever driver carries them.
    QList<QList<SqlStatement>> statements;
    {
        QString err;
        if (e.odbc() && !Db::open(e.server, Db::MainConnection, &err))
            throw DbError(err);
        const auto tracing = opened();
        auto *docNo = tracing->findChild<QLabel *>("lbl_DocNO");
        for (qint64 no : sheets)
            statements << statementsRun([&] {
                docNo->setText(" " + QString::number(no));
                tracing->Show_Record();
            });
        if (e.odbc() && !Db::open(e.settings, Db::MainConnection, &err))
            throw DbError(err);
    }
    auto window = opened();
    auto *docNo = window->findChild<QLabel *>("lbl_DocNO");
    int lines = 0;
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
