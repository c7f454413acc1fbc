#include "ratecharts/ratecharts_data.h"

#include "core/clock.h"
#include "core/counters.h"
#include "core/fields.h"
#include "core/journal.h"
#include "core/loginstate.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

namespace RateCharts {

const ChartKind &chartKind(int number)
{
    static const ChartKind one{1,
                               "M_TBL_CHART_1",
                               "CUST_ID",
                               "CHART-1",
                               "M_TBL_CUSTOMER",
                               "CUSTOMER_NAME",
                               "CUST_PHONE1",
                               "CUST_EMAIL",
                               "CUST_ADDRESS",
                               true,
                               false,
                               false,
                               " CUSTOMER : ",
                               "SORRY CANNOT PROCEED AS CUSTOMER CODE %1 IS NOT REGISTERED ...."};
    static const ChartKind two{2,
                               "M_TBL_CHART_2",
                               "VO_ID",
                               "CHART-2",
                               "M_TBL_VEHICLEOWNER",
                               "VO_NAME",
                               "VO_PHONE1",
                               "VO_EMAIL",
                               "ADDRESS",
                               false,
                               true,
                               true,
                               " VO NAME : ",
                               "SORRY CANNOT PROCEED AS VEHICLE OWNER CODE %1 IS NOT REGISTERED ...."};
    return number == 2 ? two : one;
}

QString plainDecimal(qint64 hundredths)
{
    const bool negative = hundredths < 0;
    const qint64 a = negative ? -hundredths : hundredths;
    QString text = QString::number(a / 100);
    if (const qint64 frac = a % 100) {
        QString f = QStringLiteral("%1").arg(frac, 2, 10, QChar('0'));
        while (f.endsWith('0'))
            f.chop(1);
        text += '.' + f;
    }
    return negative ? '-' + text : text;
}

QString plainMoney(Money m)
{
    return plainDecimal(m.paise());
}

QString stamp(const QDate &date, const QString &name)
{
    return (date.isValid() ? Clock::formatDate(date) : QString()) + " - " + name.trimmed();
}

std::optional<qint64> parseCode(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^\\d{1,18}$"));
    const QString t = text.trimmed();
    if (!digits.match(t).hasMatch())
        return std::nullopt;
    return t.toLongLong();
}

std::optional<Refusal> checkRow(const ChartKind &kind, const RateRow &row, bool mileageBlank)
{
    if (row.brandId == 0)
        return Refusal("PLEASE SELECT VEHICLE BRAND FROM THE LIST ....", "Cmb_VehBrand");
    if (row.fuelId == 0)
        return Refusal("PLEASE SELECT FUEL TYPE OF THE VEHICLE FROM THE LIST ....", "Cmb_FuelType");
    if (row.tourTypeId == 0)
        return Refusal("PLEASE SELECT TOUR TYPE FROM THE LIST ....", "Cmb_TourType");
    // The owner's tour rate is judged in whole rupees, halves to even: 0.50 is no rate, 0.51 is.
    if (kind.tourRateRequired && row.tourRate.roundedToRupee(Money::Rounding::HalfEven).isZero())
        return Refusal("PLEASE ENTER TOUR RATE ....", "txt_TourRate");
    if (row.payFuelDiff == "Y" && (mileageBlank || row.mileageHundredths == 0))
        return Refusal("IF WPFD IS TRUE THEN MILEAGE IS NECESSARY ...", "txt_Mileage");
    return std::nullopt;
}

std::optional<qint64> findChartId(const ChartKind &kind, qint64 partyId, qint64 brandId, qint64 fuelId,
                                  qint64 tourTypeId, const QSqlDatabase &db)
{
    const QVariant id =
        Db::scalar(db,
                   QStringLiteral("SELECT CHART_ID FROM %1 WHERE %2 = ? AND VEH_BRANDID = ? AND "
                                  "FUL_ID = ? AND TOURTYPE_ID = ? ORDER BY CHART_ID")
                       .arg(kind.table, kind.partyColumn),
                   {partyId, brandId, fuelId, tourTypeId});
    if (!id.isValid() || id.isNull())
        return std::nullopt;
    return id.toLongLong();
}

namespace {

/// The columns a save writes besides the id, the party and the creation stamps, with their values.
QList<QPair<QString, QVariant>> writtenColumns(const ChartKind &kind, const RateRow &row)
{
    auto flag = [](const QString &f) { return f == "Y" ? QStringLiteral("Y") : QStringLiteral("N"); };
    QList<QPair<QString, QVariant>> c{
        {"VEH_BRANDID", row.brandId},
        {"FUL_ID", row.fuelId},
        {"TOURTYPE_ID", row.tourTypeId},
        {"FUL_RATE", row.fuelRate.toSql()},
        {"W_PAY_FUEL_DIFF", flag(row.payFuelDiff)},
        {"MILEAGE_DIST", Money::fromPaise(row.mileageHundredths).toSql()},
        {"TOUR_RATE", row.tourRate.toSql()},
        {"DIST_FIXED", flag(row.distFixed)},
        {"DIST_UPTO", (kind.distanceOnlyWhenFixed && flag(row.distFixed) == "N") ? qint64(0) : row.distUpto},
        {"KILO_RATE", row.kiloRate.toSql()},
        {"WRK_HRS", row.wrkHrs},
        {"OT_RATE", row.otRate.toSql()},
        {"NIGHT_HOLD_RATE", row.nightHoldRate.toSql()},
        {"PICKUP_RATE", row.pickupRate.toSql()},
        {"DROP_RATE", row.dropRate.toSql()},
    };
    if (kind.slabAndCharges) {
        c << qMakePair(QStringLiteral("RATE_DIST_FIXED"), QVariant(flag(row.rateDistFixed)))
          << qMakePair(QStringLiteral("RATE_EXCESS_DIST"), row.rateExcessDist.toSql())
          << qMakePair(QStringLiteral("DRV_ALLOWANCE"), row.drvAllowance.toSql())
          << qMakePair(QStringLiteral("MAINTENANCE_CHRG"), row.maintenanceChrg.toSql())
          << qMakePair(QStringLiteral("LUBE_LT"), QVariant(row.lubeLt))
          << qMakePair(QStringLiteral("LUBE_DIST"), QVariant(row.lubeDist))
          << qMakePair(QStringLiteral("LUBE_RATE"), row.lubeRate.toSql());
    }
    return c;
}

/// saveRow pastes the kind's table into its statements, and a kind can be made anywhere: it writes the two
/// charts' tables and nothing else, and the journal never.
void refuseForeignTable(const ChartKind &kind)
{
    Journal::refuseAsTable(kind.table);
    if (kind.table != chartKind(1).table && kind.table != chartKind(2).table)
        throw DbError(QStringLiteral("%1 is no rate chart's table.").arg(kind.table));
}

/// Writes the row in one transaction; a Conflict when another row holds the combination.
SaveResult writeRow(const ChartKind &kind, const RateRow &row, const QSqlDatabase &db)
{
    Transaction t(db);
    if (!Db::scalar(db,
                    QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(kind.partyTable, kind.partyColumn),
                    {row.partyId})
             .isValid())
        throw Refusal(kind.missingParty.arg(row.partyId));
    if (const auto other = findChartId(kind, row.partyId, row.brandId, row.fuelId, row.tourTypeId, db);
        other && *other != row.chartId)
        return SaveResult{SaveResult::Status::Conflict, row.chartId, *other, false};

    const QDate today = Clock::today();
    const QString user = Login().Login_FullName;
    const auto columns = writtenColumns(kind, row);
    QStringList sets;
    QVariantList values;
    for (const auto &c : columns) {
        sets << c.first + " = ?";
        values << c.second;
    }
    sets << "UPDATE_ON = ?"
         << "UPDATE_BY = ?";
    values << today << user << row.chartId << row.partyId;
    QSqlQuery update = Db::exec(db,
                                QStringLiteral("UPDATE %1 SET %2 WHERE CHART_ID = ? AND %3 = ?")
                                    .arg(kind.table, sets.join(", "), kind.partyColumn),
                                values);
    bool inserted = false;
    if (update.numRowsAffected() == 0) {
        QStringList names{"CHART_ID", kind.partyColumn, "CREATED_ON", "CREATED_BY", "UPDATE_ON", "UPDATE_BY"};
        QVariantList insertValues{row.chartId, row.partyId, today, user, today, user};
        for (const auto &c : columns) {
            names << c.first;
            insertValues << c.second;
        }
        QStringList marks;
        for (int i = 0; i < names.size(); ++i)
            marks << "?";
        Db::exec(db,
                 QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(kind.table, names.join(", "), marks.join(", ")),
                 insertValues);
        inserted = true;
    }
    t.commit();
    return SaveResult{SaveResult::Status::Saved, row.chartId, 0, inserted};
}

} // namespace

SaveResult saveRow(const ChartKind &kind, RateRow &row, const QSqlDatabase &db)
{
    refuseForeignTable(kind);
    if (row.chartId == 0) {
        if (const auto existing = findChartId(kind, row.partyId, row.brandId, row.fuelId, row.tourTypeId, db))
            return SaveResult{SaveResult::Status::Conflict, 0, *existing, false};
        // The number is used up before the row is written, as every numbered save does.
        row.chartId = Get_Counter(kind.counterCode, db);
        Set_Counter(kind.counterCode, row.chartId, db);
    }
    try {
        return writeRow(kind, row, db);
    } catch (const DbError &) {
        // Another workstation may have added the combination between our look and our insert.
        if (const auto other = findChartId(kind, row.partyId, row.brandId, row.fuelId, row.tourTypeId, db);
            other && *other != row.chartId)
            return SaveResult{SaveResult::Status::Conflict, row.chartId, *other, false};
        throw;
    }
}

namespace {

QString rowSelect(const ChartKind &kind)
{
    QString columns = QStringLiteral("c.CHART_ID, c.%1 AS PARTY_ID, ").arg(kind.partyColumn) +
                      "c.VEH_BRANDID, c.FUL_ID, c.TOURTYPE_ID, c.TOUR_RATE, c.FUL_RATE, c.W_PAY_FUEL_DIFF, "
                      "c.MILEAGE_DIST, c.DIST_FIXED, c.DIST_UPTO, c.KILO_RATE, c.WRK_HRS, c.OT_RATE, "
                      "c.NIGHT_HOLD_RATE, c.PICKUP_RATE, c.DROP_RATE, c.LUBE_LT, c.LUBE_DIST, c.LUBE_RATE, "
                      "c.CREATED_ON, c.CREATED_BY, c.UPDATE_ON, c.UPDATE_BY, "
                      "b.VEH_BRAND, f.FUL_TYPE, t.TOUR_TYPE, t.SHORT_CODE";
    if (kind.slabAndCharges)
        columns += ", c.RATE_DIST_FIXED, c.RATE_EXCESS_DIST, c.DRV_ALLOWANCE, c.MAINTENANCE_CHRG";
    return "SELECT " + columns +
           QStringLiteral(" FROM %1 c "
                          "INNER JOIN MST_VEHICLEBRANDTYPE b ON b.VEH_BRANDID = c.VEH_BRANDID "
                          "INNER JOIN MST_FUEL f ON f.FUL_ID = c.FUL_ID "
                          "INNER JOIN MST_TOURTYPE t ON t.TOURTYPE_ID = c.TOURTYPE_ID ")
               .arg(kind.table);
}

using FieldValues::dateOf;

RateRow rowFrom(const ChartKind &kind, const QSqlQuery &q)
{
    const QSqlRecord r = q.record();
    auto value = [&](const char *name) { return q.value(r.indexOf(QLatin1String(name))); };
    auto money = [&](const char *name) { return Money::fromVariant(value(name)); };
    auto text = [&](const char *name) { return value(name).toString().trimmed(); };
    RateRow row;
    row.chartId = value("CHART_ID").toLongLong();
    row.partyId = value("PARTY_ID").toLongLong();
    row.brandId = value("VEH_BRANDID").toLongLong();
    row.fuelId = value("FUL_ID").toLongLong();
    row.tourTypeId = value("TOURTYPE_ID").toLongLong();
    row.tourRate = money("TOUR_RATE");
    row.fuelRate = money("FUL_RATE");
    row.payFuelDiff = text("W_PAY_FUEL_DIFF");
    row.mileageHundredths = money("MILEAGE_DIST").paise();
    row.distFixed = text("DIST_FIXED");
    row.distUpto = value("DIST_UPTO").toLongLong();
    row.kiloRate = money("KILO_RATE");
    row.wrkHrs = value("WRK_HRS").toLongLong();
    row.otRate = money("OT_RATE");
    row.nightHoldRate = money("NIGHT_HOLD_RATE");
    row.pickupRate = money("PICKUP_RATE");
    row.dropRate = money("DROP_RATE");
    row.lubeLt = value("LUBE_LT").toLongLong();
    row.lubeDist = value("LUBE_DIST").toLongLong();
    row.lubeRate = money("LUBE_RATE");
    if (kind.slabAndCharges) {
        row.rateDistFixed = text("RATE_DIST_FIXED");
        row.rateExcessDist = money("RATE_EXCESS_DIST");
        row.drvAllowance = money("DRV_ALLOWANCE");
        row.maintenanceChrg = money("MAINTENANCE_CHRG");
    } else {
        row.rateDistFixed.clear();
    }
    row.createdOn = dateOf(value("CREATED_ON"));
    row.createdBy = text("CREATED_BY");
    row.updateOn = dateOf(value("UPDATE_ON"));
    row.updateBy = text("UPDATE_BY");
    row.brand = text("VEH_BRAND");
    row.fuelType = text("FUL_TYPE");
    row.tourType = text("TOUR_TYPE");
    row.shortCode = text("SHORT_CODE");
    return row;
}

} // namespace

std::optional<RateRow> loadRow(const ChartKind &kind, qint64 chartId, const QSqlDatabase &db)
{
    QSqlQuery q = Db::exec(db, rowSelect(kind) + "WHERE c.CHART_ID = ?", {chartId});
    if (!q.next())
        return std::nullopt;
    return rowFrom(kind, q);
}

SqlStatement listStatement(const ChartKind &kind, qint64 partyId)
{
    return {rowSelect(kind) +
                QStringLiteral("WHERE c.%1 = ? ORDER BY UPPER(t.SHORT_CODE), UPPER(b.VEH_BRAND), "
                               "c.CHART_ID")
                    .arg(kind.partyColumn),
            {partyId}};
}

QList<RateRow> listRows(const ChartKind &kind, qint64 partyId, const QSqlDatabase &db)
{
    const SqlStatement list = listStatement(kind, partyId);
    QSqlQuery q = Db::exec(db, list.sql, list.values);
    QList<RateRow> rows;
    while (q.next())
        rows << rowFrom(kind, q);
    return rows;
}

std::optional<Party> findParty(const ChartKind &kind, const QString &codeText, const QSqlDatabase &db)
{
    const auto id = parseCode(codeText);
    if (!id)
        return std::nullopt;
    QSqlQuery q = Db::exec(db,
                           QStringLiteral("SELECT %2, %3, %4, %5 FROM %1 WHERE %6 = ?")
                               .arg(kind.partyTable, kind.partyNameColumn, kind.partyPhoneColumn,
                                    kind.partyEmailColumn, kind.partyAddressColumn, kind.partyColumn),
                           {*id});
    if (!q.next())
        return std::nullopt;
    return Party{*id, q.value(0).toString().trimmed(), q.value(1).toString().trimmed(),
                 q.value(2).toString().trimmed(), q.value(3).toString().trimmed()};
}

static QList<MasterEntry> readMaster(const QSqlDatabase &db, const QString &sql, bool withShortCode)
{
    QSqlQuery q = Db::exec(db, sql);
    QList<MasterEntry> out;
    while (q.next())
        out << MasterEntry{q.value(0).toLongLong(), q.value(1).toString().trimmed(),
                           withShortCode ? q.value(2).toString().trimmed() : QString()};
    return out;
}

QList<MasterEntry> vehicleBrands(const QSqlDatabase &db)
{
    return readMaster(
        db, "SELECT VEH_BRANDID, VEH_BRAND FROM MST_VEHICLEBRANDTYPE ORDER BY UPPER(VEH_BRAND), VEH_BRANDID",
        false);
}

QList<MasterEntry> fuelTypes(const QSqlDatabase &db)
{
    return readMaster(db, "SELECT FUL_ID, FUL_TYPE FROM MST_FUEL ORDER BY UPPER(FUL_TYPE), FUL_ID", false);
}

QList<MasterEntry> tourTypes(const QSqlDatabase &db)
{
    return readMaster(
        db,
        "SELECT TOURTYPE_ID, TOUR_TYPE, SHORT_CODE FROM MST_TOURTYPE ORDER BY UPPER(TOUR_TYPE), TOURTYPE_ID",
        true);
}

} // namespace RateCharts
