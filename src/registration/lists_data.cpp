#include "registration/lists_data.h"

#include "core/db.h"

#include <QRegularExpression>

namespace RegLists {

// CREATED_ON holds a day; "before the next day" keeps the whole to-date even for a stamp written with a time.
static QString periodClause(const QString &column)
{
    return QStringLiteral("%1 >= ? AND %1 < ?").arg(column);
}

static QVariantList periodValues(const Period &p)
{
    return {p.from, p.to.addDays(1)};
}

std::optional<qint64> wholeNumber(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^\\d{1,18}$"));
    const QString t = text.trimmed();
    if (!digits.match(t).hasMatch())
        return std::nullopt;
    return t.toLongLong();
}

Query customerList(const Period &p)
{
    return {QStringLiteral(
                "SELECT c.CREATED_ON, c.CUST_ID, c.CUSTOMER_NAME, pt.PARTY_CATEGORY, c.CUST_PHONE1, "
                "c.CUST_PHONE2, c.CONT_PERSON, c.CONT_PERSON_PHONE1, c.CONT_PERSON_PHONE2, c.CUST_EMAIL, "
                "c.CREATED_BY, c.UPDATE_ON, c.UPDATE_BY "
                "FROM M_TBL_CUSTOMER c LEFT JOIN MST_PARTYTYPE pt ON pt.PARTYTYPE_ID = c.PARTY_ID "
                "WHERE ") +
                periodClause("c.CREATED_ON") + " ORDER BY c.CREATED_ON DESC, c.CUST_ID DESC",
            periodValues(p)};
}

Query customerSummary(const Period &p)
{
    return {QStringLiteral("SELECT COALESCE(pt.PARTY_CATEGORY, '') AS CATEGORY, COUNT(c.CUST_ID) AS TOTL_NOS "
                           "FROM M_TBL_CUSTOMER c LEFT JOIN MST_PARTYTYPE pt ON pt.PARTYTYPE_ID = c.PARTY_ID "
                           "WHERE ") +
                periodClause("c.CREATED_ON") + " GROUP BY COALESCE(pt.PARTY_CATEGORY, '') ORDER BY 1",
            periodValues(p)};
}

Query ownerList(const Period &p)
{
    // The two counts are correlated sub-selects on the indexed VO_ID: one statement, whatever the rows.
    return {QStringLiteral(
                "SELECT o.VO_ID, o.VO_NAME, o.VO_PANNO, pt.PARTY_CATEGORY, "
                "(SELECT COUNT(*) FROM M_TBL_VEHICLE_OWNER v WHERE v.VO_ID = o.VO_ID) AS NOOF_VEHICLE, "
                "(SELECT COUNT(*) FROM M_TBL_VO_DRIVER d WHERE d.VO_ID = o.VO_ID) AS NOOF_DRIVERS, "
                "o.VO_PHONE1, o.VO_PHONE2, o.CONT_PERSON, o.CONT_PERSON_PHONE1, o.CONT_PERSON_PHONE2, "
                "o.CREATED_ON, o.CREATED_BY, o.UPDATE_ON, o.UPDATE_BY "
                "FROM M_TBL_VEHICLEOWNER o LEFT JOIN MST_PARTYTYPE pt ON pt.PARTYTYPE_ID = o.VO_TYPEID "
                "WHERE ") +
                periodClause("o.CREATED_ON") + " ORDER BY o.CREATED_ON DESC, o.VO_ID DESC",
            periodValues(p)};
}

Query ownerSummary(const Period &p)
{
    return {QStringLiteral(
                "SELECT COALESCE(pt.PARTY_CATEGORY, '') AS CATEGORY, COUNT(o.VO_ID) AS TOTL_NOS "
                "FROM M_TBL_VEHICLEOWNER o LEFT JOIN MST_PARTYTYPE pt ON pt.PARTYTYPE_ID = o.VO_TYPEID "
                "WHERE ") +
                periodClause("o.CREATED_ON") + " GROUP BY COALESCE(pt.PARTY_CATEGORY, '') ORDER BY 1",
            periodValues(p)};
}

// The owner condition of the vehicle and driver lists: none, or VO_ID equal to the typed id.
static bool addOwnerScope(Query &q, const QString &column, const std::optional<QString> &ownerId)
{
    if (!ownerId)
        return true;
    const std::optional<qint64> id = wholeNumber(*ownerId);
    if (!id)
        return false;
    q.sql += QStringLiteral(" AND %1 = ?").arg(column);
    q.values << *id;
    return true;
}

std::optional<Query> vehicleList(const Period &p, const std::optional<QString> &ownerId)
{
    Query q{QStringLiteral(
                "SELECT v.CREATED_ON, v.VO_ID, o.VO_NAME, v.VEH_ID, b.VEH_BRAND, v.VEH_REGDNO, f.FUL_TYPE, "
                "c.COLOR_NAME, v.VEH_INSURANCENO, v.VEH_FITNESSCERTNO, v.VEH_POLLUTIONCERTNO, "
                "v.CREATED_BY, v.UPDATE_ON, v.UPDATE_BY "
                "FROM M_TBL_VEHICLE_OWNER v "
                "LEFT JOIN M_TBL_VEHICLEOWNER o ON o.VO_ID = v.VO_ID "
                "LEFT JOIN MST_VEHICLEBRANDTYPE b ON b.VEH_BRANDID = v.VEH_BRANDID "
                "LEFT JOIN MST_FUEL f ON f.FUL_ID = v.FUL_ID "
                "LEFT JOIN MST_VEHICLECOLOR c ON c.COLOR_ID = v.COLOR_ID WHERE ") +
                periodClause("v.CREATED_ON"),
            periodValues(p)};
    if (!addOwnerScope(q, "v.VO_ID", ownerId))
        return std::nullopt;
    q.sql += " ORDER BY v.CREATED_ON DESC, v.VEH_ID DESC";
    return q;
}

std::optional<Query> vehicleSummary(const Period &p, const std::optional<QString> &ownerId)
{
    Query q{QStringLiteral("SELECT COALESCE(b.VEH_BRAND, '') AS VEH_BRAND, COUNT(v.VEH_ID) AS TOTL_NOS "
                           "FROM M_TBL_VEHICLE_OWNER v "
                           "LEFT JOIN MST_VEHICLEBRANDTYPE b ON b.VEH_BRANDID = v.VEH_BRANDID WHERE ") +
                periodClause("v.CREATED_ON"),
            periodValues(p)};
    if (!addOwnerScope(q, "v.VO_ID", ownerId))
        return std::nullopt;
    q.sql += " GROUP BY COALESCE(b.VEH_BRAND, '') ORDER BY 1";
    return q;
}

std::optional<Query> driverList(const Period &p, const std::optional<QString> &ownerId)
{
    Query q{
        QStringLiteral("SELECT d.CREATED_ON, d.VO_ID, o.VO_NAME, d.DRV_ID, d.DRV_NAME, d.DRV_LICENSE_NO, "
                       "d.DRV_MOBILENO, d.CREATED_BY, d.UPDATE_ON, d.UPDATE_BY "
                       "FROM M_TBL_VO_DRIVER d LEFT JOIN M_TBL_VEHICLEOWNER o ON o.VO_ID = d.VO_ID WHERE ") +
            periodClause("d.CREATED_ON"),
        periodValues(p)};
    if (!addOwnerScope(q, "d.VO_ID", ownerId))
        return std::nullopt;
    q.sql += " ORDER BY d.CREATED_ON DESC, d.DRV_ID DESC";
    return q;
}

std::optional<Query> driverSummary(const Period &p, const std::optional<QString> &ownerId)
{
    Query q{
        QStringLiteral("SELECT COALESCE(o.VO_NAME, '') AS VO_NAME, COUNT(d.DRV_ID) AS TOTL_NOS "
                       "FROM M_TBL_VO_DRIVER d LEFT JOIN M_TBL_VEHICLEOWNER o ON o.VO_ID = d.VO_ID WHERE ") +
            periodClause("d.CREATED_ON"),
        periodValues(p)};
    if (!addOwnerScope(q, "d.VO_ID", ownerId))
        return std::nullopt;
    q.sql += " GROUP BY COALESCE(o.VO_NAME, '') ORDER BY 1";
    return q;
}

std::optional<QString> ownerName(const QSqlDatabase &db, const QString &ownerIdText)
{
    const std::optional<qint64> id = wholeNumber(ownerIdText);
    if (!id)
        return std::nullopt;
    QSqlQuery q = Db::exec(db, "SELECT VO_NAME FROM M_TBL_VEHICLEOWNER WHERE VO_ID = ?", {*id});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString().trimmed();
}

} // namespace RegLists
