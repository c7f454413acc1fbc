#pragma once

#include "core/db.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <optional>

// What the office records on a duty sheet after the tour, each from a small window the sheet opens: whether
// the paper sheet came back, and the days, meter readings and booking mode.

/// Whether the paper duty sheet has been handed back to the office, and when.
namespace Deposition {

struct State
{
    QString sheetReturn; // "Y", "N", or empty for a sheet never marked
    QDate returnDate;
};
/// The sheet's deposition, or nullopt when there is no such sheet.
std::optional<State> load(const QSqlDatabase &db, qint64 docNo);
/// Marks the sheet deposited on that date ("Y") or not yet ("N", no date), with the update stamps.
void save(const QSqlDatabase &db, qint64 docNo, bool deposited, const QDate &returnDate, const QString &by,
          const QDate &today);

/// The sheet as the window's labels show it.
struct Header
{
    QString docNo, docDate, customerName, partyName;
};
QString question(const Header &h, bool deposited, const QDate &returnDate);
QString doneText(const Header &h, bool deposited, const QDate &returnDate);

} // namespace Deposition

/// The days toured, meter readings and booking mode of a duty sheet.
namespace MiscInfo {

struct Facts
{
    qint64 daysToured = 1;
    qint64 meterStart = 0;
    qint64 meterEnd = 0;
    QString bookingMode;
};
struct Stored
{
    QVariant daysToured, meterStart, meterEnd, totalKm; // null when never saved
    QString bookingMode, status, createdBy, updateBy;
    QVariant createdOn, updateOn;
};
std::optional<Stored> load(const QSqlDatabase &db, qint64 docNo);
/// The kilometres between the meters as the label shows them (" 150", " -150"); " 0" when a box holds no
/// number.
QString totalKmCaption(const QString &startText, const QString &endText);
/// Stores the facts with the total worked out from the meters; refuses an end reading below the start.
/// Returns the total stored.
qint64 save(const QSqlDatabase &db, qint64 docNo, const Facts &facts, const QString &by,
            const QDateTime &now);

inline const QString NoDocument = QStringLiteral("CANNOT PROCEED AS DOCUMENT NO IS MISSING ....");
inline const QString Done = QStringLiteral("UPDATION OF MISC INFO SUCCESSFULLY DONE .....");
inline const QString MeterBackwards =
    QStringLiteral("CANNOT PROCEED AS METER ( END ) IS LESS THAN METER ( START ) ....");

} // namespace MiscInfo
