// The customer ledger and the customer balances list of a ten-year office (a journal of 1,000,000 rows,
// 50,000 customers): from the press of the button to the filled grids, in pairs against the same statements
// read through the engine's C library. The ledger runs three statements (the name, the sums, the rows) and
// the list one, however many rows or customers they hold. Each press is in a new window. The owner side
// likewise, and the owner payments of a month. SQLite always; PostgreSQL too when
// VORANTIK_TEST_PG names a server.
#include "benchkit.h"
#include "core/clock.h"
#include "core/journal.h"
#include "funds/frm_LDOC03.h"
#include "funds/frm_LDOV04.h"
#include "funds/frm_LstCustBalances.h"
#include "funds/frm_LstFTCR04.h"
#include "funds/frm_LstVOBalances.h"
#include "funds/ledger_data.h"
#include "funds/ownerpayment_data.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>

using namespace Bench;

static int benchmark(const Engine &e)
{
    if (!openTenYears(e))
        return 1;
    const DataGen::Sizes sizes = DataGen::Sizes::tenYears();
    // The ledger lists up to the day its window opens: the last day of the ten years.
    Clock::setFixed(QDateTime(sizes.lastDay, QTime(10, 0)));
    Table table(
        e.name + ": customer ledger and balances, journal of " +
        QString::number(Db::scalar(Db::main(), "SELECT COUNT(*) FROM M_TBL_TRANSACTION").toLongLong()) +
        " rows");
    std::unique_ptr<Raw> sql = raw(e);
    const qint64 cust = DataGen::LargestCustomer;
    const QSqlDatabase db = Db::main();

    struct LedgerCase
    {
        QString name;
        QDate from;
    };
    const QList<LedgerCase> periods = {
        {"the last day", sizes.lastDay},
        {"a year", sizes.lastDay.addYears(-1).addDays(1)},
        {"ten years", sizes.firstDay()},
    };
    // A ledger runs its statements one after another (the name, the sums, the rows): its floor is their sum.
    for (const LedgerCase &c : periods) {
        const QString name =
            QString("customer ledger of customer %1 over %2 (frm_LDOC03)").arg(cust).arg(c.name);
        if (!wanted(name))
            continue;
        const PairFigures f = windowPairs<frm_LDOC03>(
            *sql,
            {CustLedger::customerNameStatement(cust),
             Ledger::sumsStatement(db, Journal::Cust_DocCodes, cust, c.from, sizes.lastDay),
             Ledger::rowsStatement(db, Journal::Cust_DocCodes, cust, c.from, sizes.lastDay)},
            Floor::sum(), 2,
            [&] {
                auto *l = new frm_LDOC03;
                l->show();
                QApplication::processEvents();
                l->txt_CustCode->setText(QString::number(cust));
                l->txt_FrmDate->setDate(c.from);
                return l;
            },
            [](frm_LDOC03 &l) { l.Cmd_Show->click(); });
        table.pairs(name, f, Target::list(f.rows));
    }

    for (const QString &choice : {QString("%"), QString("DB")}) {
        const QString name = QString("balances list \"%1\" (frm_LstCustBalances)").arg(choice);
        if (!wanted(name))
            continue;
        const PairFigures f = windowPairs<frm_LstCustBalances>(
            *sql, {CustLedger::balancesStatement(db, *CustLedger::sideOf(choice), Clock::today()).statement},
            Floor::sum(), 0,
            [&] {
                auto *l = new frm_LstCustBalances;
                l->show();
                QApplication::processEvents();
                l->Cmb_DrCr->setCurrentText(choice);
                return l;
            },
            [](frm_LstCustBalances &l) { l.Cmd_Show->click(); });
        table.pairs(name, f, Target::list(f.rows));
    }

    // The owner ledger reads the same way over the owner-side codes.
    const qint64 owner = DataGen::LargestOwner;
    for (const LedgerCase &c : periods) {
        const QString name = QString("owner ledger of owner %1 over %2 (frm_LDOV04)").arg(owner).arg(c.name);
        if (!wanted(name))
            continue;
        const PairFigures f = windowPairs<frm_LDOV04>(
            *sql,
            {OwnerLedger::ownerNameStatement(owner),
             Ledger::sumsStatement(db, Journal::VO_DocCodes, owner, c.from, sizes.lastDay),
             Ledger::rowsStatement(db, Journal::VO_DocCodes, owner, c.from, sizes.lastDay)},
            Floor::sum(), 2,
            [&] {
                auto *l = new frm_LDOV04;
                l->show();
                QApplication::processEvents();
                l->txt_VOCode->setText(QString::number(owner));
                l->txt_FrmDate->setDate(c.from);
                return l;
            },
            [](frm_LDOV04 &l) { l.Cmd_Show->click(); });
        table.pairs(name, f, Target::list(f.rows));
    }
    for (const QString &choice : {QString("%"), QString("CR")}) {
        const QString name = QString("balances list \"%1\" (frm_LstVOBalances)").arg(choice);
        if (!wanted(name))
            continue;
        const PairFigures f = windowPairs<frm_LstVOBalances>(
            *sql, {OwnerLedger::balancesStatement(db, *CustLedger::sideOf(choice), Clock::today()).statement},
            Floor::sum(), 0,
            [&] {
                auto *l = new frm_LstVOBalances;
                l->show();
                QApplication::processEvents();
                l->Cmb_DrCr->setCurrentText(choice);
                return l;
            },
            [](frm_LstVOBalances &l) { l.Cmd_Show->click(); });
        table.pairs(name, f, Target::list(f.rows));
    }

    // The owner payments of the last month, every owner: the three grids from three statements.
    if (wanted("owner payments")) {
        const QDate from = sizes.lastDay.addMonths(-1).addDays(1);
        const OwnerPayment::PaymentFilter f{{from, sizes.lastDay, QString("APPRV"), std::nullopt}, {}, {}};
        const PairFigures figures =
            listPairs(*sql, [&] { return openList([] { return new frm_LstFTCR04; }, from, sizes.lastDay); },
                      {OwnerPayment::paymentList(f), OwnerPayment::paymentTotalsByStatus(f),
                       OwnerPayment::paymentTotalsByOwner(f)});
        table.pairs("owner payments of a month (frm_LstFTCR04)", figures, Target::list(figures.rows));
    }
    Clock::setFixed({});
    table.print();
    closeMain();
    return table.failures();
}

int main(int argc, char **argv)
{
    return runOnEveryEngine(argc, argv, benchmark);
}
