// The balances of the largest customer, owner and bank of a ten-year office (a journal of 1,000,000 rows):
// Cust_Balance, VO_Balance and Bank_Balance against their statement read through the engine's C library,
// and their value against the party's journal rows summed one by one. Each figure is the best of 25 calls.
// SQLite always; PostgreSQL too when VORANTIK_TEST_PG names a server.
#include "benchkit.h"
#include "core/journal.h"

#include <QApplication>

using namespace Bench;

// The balance summed row by row from the journal: what the sums kept beside it must equal, and what a balance
// cost before they were kept.
static SqlStatement rowByRowStatement(const QStringList &codes, const QString &column, qint64 party)
{
    QVariantList values;
    for (const QString &c : codes)
        values << c;
    values << party << QString("APPRV");
    return {
        QString("SELECT %1, %2 FROM M_TBL_TRANSACTION WHERE DOC_CODE IN (%3) AND %4 = ? AND DOC_STATUS = ?")
            .arg(Dialect::sumPaise(Db::main(), "DB_AMT"), Dialect::sumPaise(Db::main(), "CR_AMT"),
                 QStringList(codes.size(), "?").join(", "), column),
        values};
}

static Money balanceOf(const SqlStatement &s)
{
    QSqlQuery q = Db::exec(Db::main(), s.sql, s.values);
    q.next();
    return Money::fromPaiseVariant(q.value(0)) - Money::fromPaiseVariant(q.value(1));
}

// The party with the most rows of these codes.
static qint64 largest(const QStringList &codes, const QString &column, qint64 *rows)
{
    QVariantList values;
    for (const QString &c : codes)
        values << c;
    QSqlQuery q =
        Db::exec(Db::main(),
                 QString("SELECT %2, COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_CODE IN (%1) AND %2 IS "
                         "NOT NULL GROUP BY %2 ORDER BY COUNT(*) DESC, %2")
                     .arg(QStringList(codes.size(), "?").join(", "), column),
                 values);
    q.next();
    *rows = q.value(1).toLongLong();
    return q.value(0).toLongLong();
}

static int benchmark(const Engine &e)
{
    if (!openTenYears(e))
        return 1;
    Table table(
        e.name + ": balances of the largest parties, journal of " +
        QString::number(Db::scalar(Db::main(), "SELECT COUNT(*) FROM M_TBL_TRANSACTION").toLongLong()) +
        " rows");
    std::unique_ptr<Raw> sql = raw(e);
    int mismatches = 0;
    struct Case
    {
        QString name;
        QStringList codes;
        QString column;
        std::function<Money(qint64)> call;
    };
    const QList<Case> cases = {
        {"Cust_Balance", Journal::Cust_DocCodes, "TO_CUSTID", [](qint64 id) { return Cust_Balance(id); }},
        {"VO_Balance", Journal::VO_DocCodes, "TO_CUSTID", [](qint64 id) { return VO_Balance(id); }},
        {"Bank_Balance", Journal::Bank_DocCodes, "TO_BANKID", [](qint64 id) { return Bank_Balance(id); }},
    };
    for (const Case &c : cases) {
        qint64 rows = 0;
        const qint64 id = largest(c.codes, c.column, &rows);
        // Against the very statement the call runs, read through the engine's C library.
        const SqlStatement s = Journal::balanceStatement(Db::main(), c.codes, c.column, id);
        const SqlStatement full = rowByRowStatement(c.codes, c.column, id);
        Money value;
        value = c.call(id); // the first call reads the pages in; both paths then start warm
        sql->run(s);
        sql->run(full);
        double ours = 1e300, alone = 1e300, rowByRow = 1e300;
        for (int i = 0; i < 25; ++i) {
            ours = std::min(ours, msOf([&] { value = c.call(id); }));
            alone = std::min(alone, msOf([&] { sql->run(s); }));
        }
        for (int i = 0; i < 5; ++i)
            rowByRow = std::min(rowByRow, msOf([&] { sql->run(full); }));
        const QString name = QString("%1 of %2 %3 (%4 rows) = %5")
                                 .arg(c.name, c.column == "TO_BANKID" ? "bank" : "party")
                                 .arg(id)
                                 .arg(rows)
                                 .arg(value.toString());
        table.ratio(name, ours, alone, 1.2, e.postgres() ? 0 : 10);
        table.info("  the same summed row by row from the journal", Table::ms(rowByRow), "-");
        const Money summed = balanceOf(full);
        if (summed != value)
            table.info("  kept sums differ from the rows' sum", value.toString(), summed.toString(),
                       "must match");
        mismatches += summed != value;
    }
    table.print();
    closeMain();
    return table.failures() + mismatches;
}

int main(int argc, char **argv)
{
    return runOnEveryEngine(argc, argv, benchmark);
}
