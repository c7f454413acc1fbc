// The credit-debit listings of a ten-year office: the day-by-day balance of the busiest bank over the last
// year (one statement however many days) and the detailed listing of the last month (two statements: the rows
// and the bank totals), from the press of "&Show Record" in a newly opened window to the filled grids,
// against the same statements read through the engine's C library. SQLite always; PostgreSQL too when
// VORANTIK_TEST_PG names a server.
#include "funds/banklistings.h"
#include "benchkit.h"
#include "funds/banklisting_data.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>

using namespace Bench;

struct ListingCase
{
    QString name;
    std::function<ListWindow *()> make;
    QDate from;
    QList<SqlStatement> statements;
};

static int benchmark(const Engine &e)
{
    if (!openTenYears(e))
        return 1;
    const DataGen::Sizes sizes = DataGen::Sizes::tenYears();
    Table table(e.name + ": credit-debit listings of a ten-year office");
    std::unique_ptr<Raw> sql = raw(e);
    const QSqlDatabase db = Db::main();
    const QString bank =
        Db::scalar(db, "SELECT BANK_NAME FROM MST_BANK WHERE BANK_ID = ?", {DataGen::LargestBank}).toString();
    const QDate year = sizes.lastDay.addYears(-1).addDays(1);
    const QDate month = sizes.lastDay.addMonths(-1).addDays(1);

    const QList<ListingCase> cases = {
        {"day-by-day balance of " + bank + " over a year (frm_LstBankwise_BalAmount)",
         [] { return new frm_LstBankwise_BalAmount; },
         year,
         {BankListing::dayByDay(db, year, sizes.lastDay, bank, false)}},
        {"detailed listing of a month (frm_LstDetailed_CRDB)",
         [] { return new frm_LstDetailed_CRDB; },
         month,
         {BankListing::detailedRows(month, sizes.lastDay),
          BankListing::bankTotals(db, month, sizes.lastDay)}},
    };
    for (const ListingCase &c : cases) {
        if (!wanted(c.name))
            continue;
        double alone = 1e300;
        // A new window each time: its first press is what the user waits for.
        const PressFigures ours = pressInNewWindows(
            5,
            [&] {
                ListWindow *w = c.make();
                w->show();
                QApplication::processEvents();
                if (auto *b = qobject_cast<frm_LstBankwise_BalAmount *>(w))
                    b->Cmb_Bank->setCurrentIndex(b->Cmb_Bank->findText(bank));
                w->txt_FrmDate->setDate(c.from);
                w->txt_ToDate->setDate(sizes.lastDay);
                return w;
            },
            [&] {
                alone = std::min(alone, msOf([&] {
                                     for (const SqlStatement &s : c.statements)
                                         sql->run(s);
                                 }));
            });
        table.ratio(
            QString("%1, %2 rows, %3 statement(s)").arg(c.name).arg(ours.rows).arg(c.statements.size()),
            ours.wholeMs, alone, 1.5);
        table.limit("  its first screen", ours.firstScreenMs, alone, 100, "ms");
        table.info("  its peak memory (RSS growth)", Table::fmt(ours.peakMB, "MB"), "-");
    }
    table.print();
    closeMain();
    return table.failures();
}

int main(int argc, char **argv)
{
    return runOnEveryEngine(argc, argv, benchmark);
}
