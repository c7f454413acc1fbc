#include "advice/snapshot_data.h"

#include "core/journal.h"

#include <QSqlQuery>
#include <limits>

namespace AdviceSnapshot {

namespace {

qint64 whole32(Money m)
{
    const qint64 rupees = m.roundedToRupee(Money::Rounding::HalfEven).rupeesPart();
    if (rupees < std::numeric_limits<qint32>::min() || rupees > std::numeric_limits<qint32>::max())
        throw DbError(QStringLiteral("Overflow"));
    return rupees;
}

Journal::JournalRow columns(const Snapshot &s)
{
    Journal::JournalRow r;
    r.set("TOTL_AMTPAID", s.paid)
        .set("TOTL_AMTRET", s.returned)
        .set("TOTL_BALAMT", s.balance)
        .set("DRV_BALANCE", Money::fromRupees(s.driverBalance))
        .set("OWNER_BALANCE", s.owner);
    return r;
}

} // namespace

Snapshot workOut(const Figures &f)
{
    Snapshot s;
    s.grandTotal = f.grandTotal;
    s.paid = f.paid;
    s.returned = f.returned;
    s.owner = f.owner;
    s.balance = f.grandTotal - (f.paid - f.returned);
    s.driverBalance = whole32(f.grandTotal - f.owner) - (whole32(f.paid) - whole32(f.returned));
    if (s.driverBalance < std::numeric_limits<qint32>::min() ||
        s.driverBalance > std::numeric_limits<qint32>::max())
        throw DbError(QStringLiteral("Overflow"));
    return s;
}

QString numberMarks(const QList<qint64> &numbers, QVariantList &values)
{
    QString marks;
    marks.reserve(numbers.size() * 3);
    for (qint64 n : numbers) {
        if (!marks.isEmpty())
            marks += QStringLiteral(", ");
        marks += QLatin1Char('?');
        values << n;
    }
    return marks;
}

QHash<qint64, Figures> read(const QSqlDatabase &db, const FigureStatement &statement,
                            const QList<qint64> &adviceNos)
{
    QHash<qint64, Figures> out;
    for (qsizetype first = 0; first < adviceNos.size(); first += NotesAStatement) {
        const SqlStatement s = statement(db, adviceNos.mid(first, NotesAStatement));
        QSqlQuery q = Db::exec(db, s.sql, s.values);
        while (q.next()) {
            Figures f;
            f.adviceNo = q.value(0).toLongLong();
            f.grandTotal = Money::fromVariant(q.value(1));
            f.paid = Money::fromVariant(q.value(2));
            f.returned = Money::fromVariant(q.value(3));
            f.owner = Money::fromVariant(q.value(4));
            out.insert(f.adviceNo, f);
        }
    }
    return out;
}

SqlStatement writeStatement(const QSqlDatabase &db, const QString &docCode, qint64 adviceNo,
                            const Snapshot &s)
{
    return Journal::amendStatement(db, {docCode, adviceNo}, columns(s));
}

bool write(const QSqlDatabase &db, const QString &docCode, qint64 adviceNo, const Snapshot &s)
{
    return Journal::amend(db, {docCode, adviceNo}, columns(s)) == 1;
}

std::optional<Snapshot> update(const QSqlDatabase &db, const FigureStatement &statement,
                               const QString &docCode, qint64 adviceNo)
{
    Transaction t(db);
    const auto figures = read(db, statement, {adviceNo});
    if (!figures.contains(adviceNo))
        return std::nullopt;
    const Snapshot s = workOut(figures.value(adviceNo));
    // The update re-checks that the note is live: a cancellation meanwhile writes nothing.
    if (!write(db, docCode, adviceNo, s))
        return std::nullopt;
    t.commit();
    return s;
}

} // namespace AdviceSnapshot
