// The advice-note payables reports on a ten-year office: the night-holding and overtime lines, the largest
// owner's tour amounts and that owner's payables, each for the last month and the last year, from the press
// to the filled grids, against the same statements read through the engine's C library. The payables Show
// also brings the balance snapshot of every live advice note it lists up to date: writing every one of them
// is shown by itself, per note.
//
// The generator writes no advice-note tour lines. This benchmark therefore works on a copy of the office
// (SQLite: a file of its own beside the cache; PostgreSQL: the cached schema itself, once) where each ANCP04
// note, which names its sheet's invoice, carries that sheet's tour lines as its own, with the parking fee
// standing in for a night-holding amount.
#include "advice/frm_LstNHOT_ANCP.h"
#include "advice/frm_LstVO_HiringBetweenDates.h"
#include "advice/frm_VO_Payable_ANCPWise.h"
#include "advice/payables_data.h"
#include "advice/snapshot_data.h"
#include "benchkit.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>

using namespace Bench;

namespace {

// Gives the ANCP04 notes their tour lines, once.
void prepareLines(const QSqlDatabase &db)
{
    if (Db::scalar(db, "SELECT COUNT(*) FROM M_TBL_DUTYSHEETDETAILS WHERE DOC_CODE = 'ANCP04'").toLongLong() >
        0)
        return;
    Transaction t(db);
    Db::exec(
        db, "INSERT INTO M_TBL_DUTYSHEETDETAILS (DOC_CODE, DOC_NO, TOUR_CODE, TOUR_ID, CHART_ID, TOUR_DATE, "
            "TOURTYPE_ID, TOUR_DESC, CUST_ID, VEH_ID, VEH_BRANDID, FUL_ID, FUL_TYPE, TOUR_AMOUNT, OT_AMOUNT, "
            "NH_AMOUNT, PARKFEE_AMOUNT, DRV_ALLOWANCE, DS_TOTAL, DOC_STATUS, CREATED_ON, CREATED_BY) "
            "SELECT 'ANCP04', a.DOC_NO, 'ANCP04', l.TOUR_ID, l.CHART_ID, l.TOUR_DATE, l.TOURTYPE_ID, "
            "l.TOUR_DESC, l.CUST_ID, l.VEH_ID, l.VEH_BRANDID, l.FUL_ID, l.FUL_TYPE, l.TOUR_AMOUNT, "
            "l.OT_AMOUNT, l.PARKFEE_AMOUNT, l.PARKFEE_AMOUNT, l.DRV_ALLOWANCE, l.DS_TOTAL, l.DOC_STATUS, "
            "l.CREATED_ON, l.CREATED_BY FROM M_TBL_TRANSACTION a INNER JOIN M_TBL_TRANSACTION i ON "
            "i.DOC_CODE = a.IN_DOCCODE AND i.DOC_NO = a.IN_DOCNO INNER JOIN M_TBL_DUTYSHEETDETAILS l ON "
            "l.DOC_CODE = i.IN_DOCCODE AND l.DOC_NO = i.IN_DOCNO WHERE a.DOC_CODE = 'ANCP04'");
    t.commit();
    if (Db::isPostgres(db))
        Db::exec(db, "ANALYZE M_TBL_DUTYSHEETDETAILS");
}

// The office to measure on: for SQLite a copy of the cache, made once.
std::optional<Engine> openOffice(const Engine &e)
{
    if (!openTenYears(e))
        return std::nullopt;
    Engine office = e;
    if (!e.postgres()) {
        closeMain();
        office.settings.name =
            QFileInfo(e.settings.name).absolutePath() + QString("/payables-v%1.db").arg(DataVersion);
        if (!QFile::exists(office.settings.name)) {
            const QString part = office.settings.name + ".part";
            QFile::remove(part);
            if (!QFile::copy(e.settings.name, part) || !QFile::rename(part, office.settings.name)) {
                out() << "cannot copy the ten-year office to " << office.settings.name << "\n";
                return std::nullopt;
            }
        }
        QString err;
        if (!Db::open(office.settings, Db::MainConnection, &err)) {
            out() << err << "\n";
            return std::nullopt;
        }
    }
    try {
        // A copy made before the schema last changed catches up with it.
        Schema::upgrade(Db::main());
        prepareLines(Db::main());
    } catch (const DbError &x) {
        out() << "cannot give the advice notes their tour lines: " << x.text() << "\n";
        return std::nullopt;
    }
    return office;
}

// The statements a regeneration of the notes runs: each kind's figures of a batch with the snapshots the
// notes hold, then, in one transaction, the snapshot of each note that does not hold it already.
QList<SqlStatement> regeneration(const QList<Payables::AdviceRef> &notes)
{
    const QSqlDatabase db = Db::main();
    QList<SqlStatement> out;
    for (qsizetype first = 0; first < notes.size(); first += AdviceSnapshot::NotesAStatement) {
        const QList<Payables::AdviceRef> batch = notes.mid(first, AdviceSnapshot::NotesAStatement);
        for (const Payables::PayableKind &k : Payables::payableKinds()) {
            QList<qint64> numbers;
            for (const Payables::AdviceRef &n : batch)
                if (n.docCode == k.docCode)
                    numbers << n.docNo;
            if (!numbers.isEmpty())
                out << Payables::heldFigures(db, k, numbers);
        }
        const auto figures = Payables::batchFigures(db, batch);
        QList<SqlStatement> writes;
        for (const Payables::AdviceRef &n : batch) {
            const auto f = figures.constFind({n.docCode, n.docNo});
            if (f == figures.constEnd())
                continue;
            const AdviceSnapshot::Snapshot s = AdviceSnapshot::workOut(f->figures);
            if (!f->holds(s))
                writes << AdviceSnapshot::writeStatement(db, n.docCode, n.docNo, s);
        }
        if (!writes.isEmpty())
            out << SqlStatement{"BEGIN", {}} << writes << SqlStatement{"COMMIT", {}};
    }
    return out;
}

// Leaves the notes' snapshots unknown, as before their first regeneration.
void forgetSnapshots(const QList<Payables::AdviceRef> &notes)
{
    const QSqlDatabase db = Db::main();
    Transaction t(db);
    for (const Payables::PayableKind &k : Payables::payableKinds()) {
        QList<qint64> numbers;
        for (const Payables::AdviceRef &n : notes)
            if (n.docCode == k.docCode)
                numbers << n.docNo;
        for (qsizetype first = 0; first < numbers.size(); first += AdviceSnapshot::NotesAStatement) {
            QVariantList v{k.docCode};
            const QString marks =
                AdviceSnapshot::numberMarks(numbers.mid(first, AdviceSnapshot::NotesAStatement), v);
            Db::exec(db,
                     "UPDATE M_TBL_TRANSACTION SET TOTL_BALAMT = NULL WHERE DOC_CODE = ? AND DOC_NO IN (" +
                         marks + ")",
                     v);
        }
    }
    t.commit();
}

template <typename W> void setPeriod(W &w, const QDate &from, const QDate &to)
{
    w.txt_FrmDate->setDate(from);
    w.txt_ToDate->setDate(to);
}

// The first press of each of a run of new windows, in pairs against its statements: the longest of them
// where the summaries are read beside the list, their sum where they run one after another.
void measure(Table &table, Raw &sql, const QString &name, const std::function<ListWindow *()> &make,
             const QList<SqlStatement> &statements, Floor how = Floor::longest())
{
    if (!wanted(name))
        return;
    const PairFigures figures = listPairs(
        sql,
        [&] {
            ListWindow *w = make();
            w->show();
            QApplication::processEvents();
            return w;
        },
        statements, how);
    table.pairs(name, figures, Target::list(figures.rows));
}

} // namespace

static int benchmark(const Engine &base)
{
    const std::optional<Engine> e = openOffice(base);
    if (!e)
        return 1;
    Table table(e->name + ": advice-note payables reports of a ten-year office, first press");
    std::unique_ptr<Raw> sql = raw(*e);
    std::unique_ptr<Raw> writer = raw(*e, true);
    const QDate last = DataGen::Sizes::tenYears().lastDay;
    const qint64 owner = DataGen::LargestOwner;
    const QList<QPair<QString, QDate>> periods = {{"last month", last.addMonths(-1).addDays(1)},
                                                  {"last year", last.addYears(-1).addDays(1)}};
    for (const auto &[period, from] : periods) {
        measure(table, *sql, "night holding, all lines (frm_LstNHOT_ANCP), " + period,
                [&] {
                    auto *w = new frm_LstNHOT_ANCP;
                    setPeriod(*w, from, last);
                    w->Option3->setChecked(true);
                    return w;
                },
                {Payables::nightHoldOvertime(Db::main(),
                                             {from, last, Payables::NhotFilter::Amount::None, {}, {}})});
        measure(table, *sql, "night holding above 0 (frm_LstNHOT_ANCP), " + period,
                [&] {
                    auto *w = new frm_LstNHOT_ANCP;
                    setPeriod(*w, from, last);
                    return w;
                },
                {Payables::nightHoldOvertime(
                    Db::main(),
                    {from, last, Payables::NhotFilter::Amount::NightHold, Payables::Compare::Greater, {}})});
        const Payables::TourFilter tours{from, last, owner};
        measure(table, *sql, "owner tour amounts (frm_LstVO_HiringBetweenDates), " + period,
                [&] {
                    auto *w = new frm_LstVO_HiringBetweenDates;
                    setPeriod(*w, from, last);
                    w->txt_VOCode->setText(QString::number(owner));
                    return w;
                },
                {Payables::tourLines(tours), Payables::tourSummary(Db::main(), tours),
                 Payables::tourTotals(Db::main(), tours)});

        // The payables: the snapshot regeneration alone of notes whose snapshots are unknown, with the
        // statements it runs, then the Show, which regenerates (here writing nothing: every snapshot is
        // current) and lists, against the same statements.
        const Payables::PayableFilter payable{from, last, "APPRV", owner};
        const QList<Payables::AdviceRef> notes = Payables::liveNotes(Db::main(), payable);
        forgetSnapshots(notes);
        const int before = Db::statementsRun(Db::main());
        const double regen = msOf([&] { Payables::regenerate(Db::main(), notes); });
        const int statements = Db::statementsRun(Db::main()) - before;
        table.limit(QString("payables: statements of %1 snapshots, %2").arg(notes.size()).arg(period),
                    statements, -1, notes.size() + 2 * ((notes.size() + 499) / 500) + 1, "statements");
        table.info(QString("payables: snapshots of %1 live notes, %2").arg(notes.size()).arg(period),
                   Table::ms(regen), "-",
                   QString("%1 ms a note").arg(regen / std::max<qsizetype>(1, notes.size()), 0, 'f', 2));
        measure(
            table, *writer, "owner payables (frm_VO_Payable_ANCPWise), " + period,
            [&] {
                auto *w = new frm_VO_Payable_ANCPWise;
                setPeriod(*w, from, last);
                w->Cmb_Status->setCurrentIndex(w->Cmb_Status->findText("APPRV"));
                w->txt_VOCode->setText(QString::number(owner));
                return w;
            },
            QList<SqlStatement>{Payables::liveNoteSelection(payable)} + regeneration(notes) +
                QList<SqlStatement>{Payables::payables(payable),
                                    Payables::payableTotals(Db::main(), payable)},
            Floor::sumThenBeside(1 + regeneration(notes).size()));
    }
    table.print();
    closeMain();
    return table.failures();
}

int main(int argc, char **argv)
{
    return runOnEveryEngine(argc, argv, benchmark);
}
