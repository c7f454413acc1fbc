#pragma once

#include "core/db.h"
#include "core/money.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>

/// The balance snapshot an advice note carries in its journal row (TOTL_AMTPAID, TOTL_AMTRET, TOTL_BALAMT,
/// DRV_BALANCE, OWNER_BALANCE), worked out the same way for every kind of note: each kind says only where its
/// figures come from. Written when a note is printed and for many notes at once by the payables view.
namespace AdviceSnapshot {

/// What a note's snapshot is worked out from.
struct Figures
{
    qint64 adviceNo = 0;
    Money grandTotal;
    Money paid;     // the live FTCR04 rows of the duty sheet
    Money returned; // the live FRCR04 rows of the duty sheet
    Money owner;    // the owner's share: the tour amounts of the note's lines
};

struct Snapshot
{
    Money grandTotal, paid, returned, owner;
    Money balance;            // grand total less (paid less returned)
    qint64 driverBalance = 0; // whole(grand total − owner) − (whole(paid) − whole(returned)), in rupees
};

/// Throws DbError "Overflow" when a whole-rupee figure leaves the 32-bit range the column holds.
Snapshot workOut(const Figures &f);

/// A kind's statement reading the figures of those of the numbered notes that are live: DOC_NO, GRAND_TOTAL,
/// PAID, RETURNED, OWNER.
using FigureStatement = std::function<SqlStatement(const QSqlDatabase &, const QList<qint64> &adviceNos)>;

/// The most notes one figure statement reads.
constexpr qsizetype NotesAStatement = 500;

/// The figures of the live notes among the numbers, by note number (a note not live is missing), one
/// statement a NotesAStatement notes. Throws DbError.
QHash<qint64, Figures> read(const QSqlDatabase &db, const FigureStatement &statement,
                            const QList<qint64> &adviceNos);

/// The statement that writes the snapshot into the note's row while the note is live.
SqlStatement writeStatement(const QSqlDatabase &db, const QString &docCode, qint64 adviceNo,
                            const Snapshot &s);
/// Writes the snapshot into the note's row while the note is live, in one statement; false when it is not.
/// Throws DbError.
bool write(const QSqlDatabase &db, const QString &docCode, qint64 adviceNo, const Snapshot &s);
/// Works the snapshot of one note out from the kind's statement and writes it, in one transaction; none (and
/// nothing written) when the note is not live, also when it was cancelled meanwhile. Throws DbError.
std::optional<Snapshot> update(const QSqlDatabase &db, const FigureStatement &statement,
                               const QString &docCode, qint64 adviceNo);

/// "?, ?, ?" for the numbers, which are appended to the values.
QString numberMarks(const QList<qint64> &numbers, QVariantList &values);

} // namespace AdviceSnapshot
