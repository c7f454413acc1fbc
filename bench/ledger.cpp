// The customer ledger and the customer balances list of a ten-year office (a journal of 1,000,000 rows,
// 50,000 customers): from the press of the button to the filled grids, against the same statements read
// through the engine's C library. The ledger runs three statements (the name, the sums, the rows) and the
// list one, however many rows or customers they hold. Each figure is the best of 5 presses, each in a new
// window. The owner side likewise, and the owner payments of a month. SQLite always; PostgreSQL too when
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

static constexpr int Runs = 5;

static double pressBest(const std::function<QWidget *()> &make, const std::function<void(QWidget *)> &press,
                        const std::function<void(QWidget *)> &check)
{
    double best = 1e300;
    for (int i = 0; i < Runs; ++i) {
        QWidget *w = make();
        w->show();
        QApplication::processEvents();
        best = std::min(best, msOf([&] { press(w); }));
        check(w);
        delete w;
    }
    return best;
}

static double sqlBest(Raw &sql, const QList<SqlStatement> &statements)
{
    double best = 1e300;
    for (int i = 0; i < Runs; ++i)
        best = std::min(best, msOf([&] {
                            for (const SqlStatement &s : statements)
                                sql.run(s);
                        }));
    return best;
}

// The statements through Qt's own driver, forward-only, each value of each row taken as a QVariant: the floor
// under any window that reads through Qt SQL.
static double qtSqlBest(const QList<SqlStatement> &statements)
{
    double best = 1e300;
    for (int i = 0; i < Runs; ++i)
        best = std::min(best, msOf([&] {
                            for (const SqlStatement &s : statements) {
                                QSqlQuery q(Db::main());
                                q.setForwardOnly(true);
                                q.setNumericalPrecisionPolicy(QSql::HighPrecision);
                                q.prepare(s.sql);
                                for (const QVariant &v : s.values)
                                    q.addBindValue(v);
                                q.exec();
                                const int n = q.record().count();
                                while (q.next())
                                    for (int c = 0; c < n; ++c)
                                        q.value(c);
                            }
                        }));
    return best;
}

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
    const QList<LedgerCase> ledgers = {
        {"customer balance (frm_LDOC03, the last day)", sizes.lastDay},
        {"ledger for a year (frm_LDOC03)", sizes.lastDay.addYears(-1).addDays(1)},
    };
    for (const LedgerCase &c : ledgers) {
        int rows = 0;
        QString balance;
        const double ours = pressBest([] { return new frm_LDOC03; },
                                      [&](QWidget *w) {
                                          auto *l = static_cast<frm_LDOC03 *>(w);
                                          l->txt_CustCode->setText(QString::number(cust));
                                          l->txt_FrmDate->setDate(c.from);
                                          l->Cmd_Show->click();
                                      },
                                      [&](QWidget *w) {
                                          auto *l = static_cast<frm_LDOC03 *>(w);
                                          rows = l->Grid1->dataRowCount();
                                          balance = l->Grid2->text(0, 3);
                                      });
        const double alone =
            sqlBest(*sql, {CustLedger::customerNameStatement(cust),
                           Ledger::sumsStatement(db, Journal::Cust_DocCodes, cust, c.from),
                           Ledger::rowsStatement(Journal::Cust_DocCodes, cust, c.from, sizes.lastDay)});
        table.ratio(
            QString("%1 of customer %2: %3 rows, balance %4").arg(c.name).arg(cust).arg(rows).arg(balance),
            ours, alone, 1.5);
        table.info("  the same statements read through Qt SQL, every value",
                   Table::ms(qtSqlBest(
                       {CustLedger::customerNameStatement(cust),
                        Ledger::sumsStatement(db, Journal::Cust_DocCodes, cust, c.from),
                        Ledger::rowsStatement(Journal::Cust_DocCodes, cust, c.from, sizes.lastDay)})),
                   Table::ms(alone));
    }

    for (const QString &choice : {QString("%"), QString("DB")}) {
        int rows = 0;
        QString total;
        const double ours = pressBest([] { return new frm_LstCustBalances; },
                                      [&](QWidget *w) {
                                          auto *l = static_cast<frm_LstCustBalances *>(w);
                                          l->Cmb_DrCr->setCurrentText(choice);
                                          l->Cmd_Show->click();
                                      },
                                      [&](QWidget *w) {
                                          auto *l = static_cast<frm_LstCustBalances *>(w);
                                          rows = l->Grid1->dataRowCount();
                                          total = l->lbl_TotalBalance->text().section(':', -1).trimmed();
                                      });
        const double alone =
            sqlBest(*sql, {CustLedger::balancesStatement(db, *CustLedger::sideOf(choice), Clock::today())});
        table.ratio(QString("balances list \"%1\" (frm_LstCustBalances): %2 customers, total %3")
                        .arg(choice)
                        .arg(rows)
                        .arg(total),
                    ours, alone, 1.5);
    }

    // The owner ledger reads the same way over the owner-side codes.
    const qint64 owner = DataGen::LargestOwner;
    for (const LedgerCase &c :
         QList<LedgerCase>{{"owner balance (frm_LDOV04, the last day)", sizes.lastDay},
                           {"owner ledger for a year (frm_LDOV04)", sizes.lastDay.addYears(-1).addDays(1)}}) {
        int rows = 0;
        QString balance;
        const double ours = pressBest([] { return new frm_LDOV04; },
                                      [&](QWidget *w) {
                                          auto *l = static_cast<frm_LDOV04 *>(w);
                                          l->txt_VOCode->setText(QString::number(owner));
                                          l->txt_FrmDate->setDate(c.from);
                                          l->Cmd_Show->click();
                                      },
                                      [&](QWidget *w) {
                                          auto *l = static_cast<frm_LDOV04 *>(w);
                                          rows = l->Grid1->dataRowCount();
                                          balance = l->Grid2->text(0, 3);
                                      });
        const double alone =
            sqlBest(*sql, {OwnerLedger::ownerNameStatement(owner),
                           Ledger::sumsStatement(db, Journal::VO_DocCodes, owner, c.from),
                           Ledger::rowsStatement(Journal::VO_DocCodes, owner, c.from, sizes.lastDay)});
        table.ratio(
            QString("%1 of owner %2: %3 rows, balance %4").arg(c.name).arg(owner).arg(rows).arg(balance),
            ours, alone, 1.5);
    }
    for (const QString &choice : {QString("%"), QString("CR")}) {
        int rows = 0;
        QString total;
        const double ours = pressBest([] { return new frm_LstVOBalances; },
                                      [&](QWidget *w) {
                                          auto *l = static_cast<frm_LstVOBalances *>(w);
                                          l->Cmb_DrCr->setCurrentText(choice);
                                          l->Cmd_Show->click();
                                      },
                                      [&](QWidget *w) {
                                          auto *l = static_cast<frm_LstVOBalances *>(w);
                                          rows = l->Grid1->dataRowCount();
                                          total = l->lbl_TotalBalance->text().section(':', -1).trimmed();
                                      });
        const double alone =
            sqlBest(*sql, {OwnerLedger::balancesStatement(db, *CustLedger::sideOf(choice), Clock::today())});
        table.ratio(QString("balances list \"%1\" (frm_LstVOBalances): %2 owners, total %3")
                        .arg(choice)
                        .arg(rows)
                        .arg(total),
                    ours, alone, 1.5);
    }

    // The owner payments of the last month, every owner: the three grids from three statements.
    {
        const QDate from = sizes.lastDay.addMonths(-1).addDays(1);
        int rows = 0;
        QString total;
        const double ours = pressBest([] { return new frm_LstFTCR04; },
                                      [&](QWidget *w) {
                                          auto *l = static_cast<frm_LstFTCR04 *>(w);
                                          l->txt_FrmDate->setDate(from);
                                          l->txt_ToDate->setDate(sizes.lastDay);
                                          l->Cmd_Show->click();
                                      },
                                      [&](QWidget *w) {
                                          auto *l = static_cast<frm_LstFTCR04 *>(w);
                                          rows = l->Grid1->dataRowCount();
                                          total = l->Grid2->text(0, 3);
                                      });
        const OwnerPayment::PaymentFilter f{{from, sizes.lastDay, QString("APPRV"), std::nullopt}, {}, {}};
        const double alone =
            sqlBest(*sql, {OwnerPayment::paymentList(f), OwnerPayment::paymentTotalsByStatus(f),
                           OwnerPayment::paymentTotalsByOwner(f)});
        table.ratio(
            QString("owner payments of a month (frm_LstFTCR04): %1 payments, %2").arg(rows).arg(total), ours,
            alone, 1.5);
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
