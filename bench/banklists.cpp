// The bank lists of a ten-year office: the first "&Show Record" of a newly opened credit, debit or transfer
// list over the whole ten years (live rows, every bank), from the press to the filled detail and both total
// grids, against the same three statements read through the engine's C library. SQLite always; PostgreSQL
// too when VORANTIK_TEST_PG names a server.
#include "funds/banklists.h"
#include "benchkit.h"
#include "funds/bank_data.h"

#include <QApplication>
#include <QDateEdit>
#include <QPushButton>

using namespace Bench;

struct BankCase
{
    QString name;
    std::function<ListWindow *()> make;
    QString docCode;
    SqlStatement (*detail)(const BankFunds::BankListFilter &);
};

static int benchmark(const Engine &e)
{
    if (!openTenYears(e))
        return 1;
    Table table(e.name + ": bank lists of a ten-year office, first press over ten years");
    std::unique_ptr<Raw> sql = raw(e);
    const DataGen::Sizes sizes = DataGen::Sizes::tenYears();

    const QList<BankCase> cases = {
        {"bank credit list (frm_LstBCAP01)", [] { return new frm_LstBCAP01; }, BankFunds::CreditCode,
         BankFunds::postingList},
        {"bank debit list (frm_LstBDAP01)", [] { return new frm_LstBDAP01; }, BankFunds::DebitCode,
         BankFunds::postingList},
        {"fund transfer list (frm_LstFTCB01)", [] { return new frm_LstFTCB01; }, BankFunds::TransferCode,
         BankFunds::transferList},
    };
    for (const BankCase &c : cases) {
        const BankFunds::BankListFilter f{sizes.firstDay(), sizes.lastDay, c.docCode, "APPRV", std::nullopt};
        const QList<SqlStatement> statements{c.detail(f), BankFunds::totalsByBank(f),
                                             BankFunds::totalsByStatus(f)};
        if (!wanted(c.name))
            continue;
        // A new window each time: its first press is what the user waits for.
        const PairFigures figures = listPairs(
            *sql, [&] { return openList(c.make, f.from, f.to); }, statements);
        table.pairs(c.name, figures, Target::list(figures.rows));
    }
    table.print();
    closeMain();
    return table.failures();
}

int main(int argc, char **argv)
{
    return runOnEveryEngine(argc, argv, benchmark);
}
