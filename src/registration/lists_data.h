#pragma once

#include "core/db.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <optional>

/// The queries of the registration lists (customers, owners, vehicles and drivers registered between two
/// dates): each list is one statement for its rows and one for its summary, with every value bound.
namespace RegLists {

using Query = SqlStatement;

/// Two dates of a list; both days are included.
struct Period
{
    QDate from;
    QDate to;
};

/// Customers registered in the period, latest first, with their party category (blank when its row is gone).
Query customerList(const Period &p);
/// Customers of the period per party category (CATEGORY, TOTL_NOS), in category order.
Query customerSummary(const Period &p);

/// Owners registered in the period, latest first, with their category and their numbers of vehicles and
/// drivers.
Query ownerList(const Period &p);
Query ownerSummary(const Period &p);

/// Vehicles registered in the period, of every owner or of one (its id as typed). No query when the one
/// owner's id is not a whole number: nothing can match.
std::optional<Query> vehicleList(const Period &p, const std::optional<QString> &ownerId);
/// Vehicles of the same selection per brand (VEH_BRAND, TOTL_NOS).
std::optional<Query> vehicleSummary(const Period &p, const std::optional<QString> &ownerId);

/// Drivers registered in the period, of every owner or of one, with the owner's name.
std::optional<Query> driverList(const Period &p, const std::optional<QString> &ownerId);
/// Drivers of the same selection per owner name (VO_NAME, TOTL_NOS).
std::optional<Query> driverSummary(const Period &p, const std::optional<QString> &ownerId);

/// The trimmed name of the owner whose id is typed in the text; none when the text names no owner.
/// Throws DbError when the owner table cannot be read.
std::optional<QString> ownerName(const QSqlDatabase &db, const QString &ownerIdText);

/// A whole number typed in a box (blanks around it ignored); none for anything else.
std::optional<qint64> wholeNumber(const QString &text);

} // namespace RegLists
