// The credit-debit listings of a ten-year office: the day-by-day balance of the busiest bank over the last
// year (one statement however many days) and the detailed listing of the last month (two statements: the rows
// and the bank totals, the longer of them its floor), from the press of "&Show Record" in a newly opened
// window to the filled grids, in pairs against the same statements read through the engine's C library.
// SQLite always; PostgreSQL too when VORANTIK_TEST_PG names a server.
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
        // A new window each time: its first press is what the user waits for.
        const PairFigures f = listPairs(
            *sql,
            [&] {
                ListWindow *w = openList(c.make, c.from, sizes.lastDay);
                if (auto *b = qobject_cast<frm_LstBankwise_BalAmount *>(w))
                    b->Cmb_Bank->setCurrentIndex(b->Cmb_Bank->findText(bank));
                return w;
            },
            c.statements);
        table.pairs(QString("%1, %2 statement(s)").arg(c.name).arg(c.statements.size()), f,
                    Target::list(f.rows));
    }
    table.print();
    closeMain();
    return table.failures();
}

int main(int argc, char **argv)
{
    return runOnEveryEngine(argc, argv, benchmark);
}
