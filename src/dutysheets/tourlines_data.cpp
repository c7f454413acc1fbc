#include "dutysheets/tourlines_data.h"

#include "core/counters.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <algorithm>

namespace {

const QString CrLf = QStringLiteral("\r\n");

QString yn(bool b)
{
    return b ? QStringLiteral("Y") : QStringLiteral("N");
}

QString text(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

// The sheet's status, locked for the rest of the transaction; refuses a missing sheet.
QString lockedStatus(const QSqlDatabase &db, qint64 docNo, bool lock)
{
    QSqlQuery q = Db::exec(db,
                           "SELECT DOC_STATUS FROM M_TBL_DUTYSHEET WHERE DOC_CODE = ? AND DOC_NO = ?" +
                               (lock ? Dialect::forUpdate(db) : QString()),
                           {DutySheet::DocCode, docNo});
    if (!q.next())
        throw Refusal("DUTYSHEET NO " + QString::number(docNo) + " IS NOT FOUND ....");
    return text(q.value(0));
}

} // namespace

namespace TourLines {

// ---------------------------------------------------------------- quantities

std::optional<qint64> readQuantity(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("^(-?)(\\d*)(?:\\.(\\d*))?$"));
    const auto m = re.match(text.trimmed());
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty()))
        return std::nullopt;
    const QString whole = m.captured(2);
    QString frac = m.captured(3);
    if (whole.size() > 12)
        return std::nullopt;
    bool roundUp = frac.size() > 4 && frac.at(4) >= '5';
    frac = frac.left(4).leftJustified(4, '0');
    qint64 v =
        (whole.isEmpty() ? 0 : whole.toLongLong()) * QuantityScale + frac.toLongLong() + (roundUp ? 1 : 0);
    return m.captured(1) == "-" ? -v : v;
}

qint64 quantityFromVariant(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return 0;
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return qRound64(value.toDouble() * QuantityScale);
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return value.toLongLong() * QuantityScale;
    default:
        return readQuantity(value.toString()).value_or(0);
    }
}

QString quantityText(qint64 v)
{
    const bool negative = v < 0;
    const qint64 a = negative ? -v : v;
    QString t = QString::number(a / QuantityScale);
    if (const qint64 frac = a % QuantityScale) {
        QString f = QString::number(frac).rightJustified(4, '0');
        while (f.endsWith('0'))
            f.chop(1);
        t += '.' + f;
    }
    return negative ? '-' + t : t;
}

QString quantitySql(qint64 tenThousandths)
{
    return quantityText(tenThousandths);
}

// ---------------------------------------------------------------- pricing

TourCharges priceTourLine(const ChartRates &r, const TourInputs &in)
{
    constexpr auto HalfUp = Money::Rounding::HalfUp;
    TourCharges c;
    if (r.priced()) {
        c.otHours = std::max<qint64>(0, in.hoursWorked - r.wrkHrs);
        c.otAmount = r.otRate.mulDiv(c.otHours, QuantityScale, HalfUp);
        c.fuelDiff = std::max(Money(), in.currentFuelPrice - r.tenderFuelPrice);

        const QString df = r.distFixed.trimmed();
        const QString dfr = r.rateDistFixed.trimmed();
        const qint64 t = std::max<qint64>(0, in.distToured);
        bool ruled = true;
        if (df == "N" && dfr == "N") {
            c.consDist = t; // every km at the km rate
        } else if (df == "Y" && dfr == "N") {
            c.consDist = t > r.distUpto ? t - r.distUpto : 0; // the fixed distance is in the tour charge
        } else if (df == "N" && dfr == "Y") {
            // The km rate up to the slab, the excess rate beyond it.
            c.consDist = t > r.distUpto ? r.distUpto : t;
            c.excessDist = t > r.distUpto ? t - r.distUpto : 0;
        } else {
            ruled = false;
        }
        if (ruled) {
            c.kmConsDist = r.kmRate * c.consDist;
            c.fecAmount = in.fecRate * c.consDist;
            c.kmExcessDist = r.excessRate * c.excessDist;
            if (r.payFuelDiff.trimmed() == "Y" && r.mileage > 0)
                c.kmAmount2 = c.fuelDiff.mulDiv(c.consDist * QuantityScale, r.mileage, HalfUp);
        }
        c.kmAmount1 = c.kmConsDist + c.fecAmount + c.kmExcessDist;
        c.totalKmAmount = c.kmAmount1 + c.kmAmount2;
    }
    c.pickAmount = in.pickup ? in.pickupAmount : Money();
    c.dropAmount = in.drop ? in.dropAmount : Money();
    c.nhAmount = in.nightHold ? in.nightHoldAmount : Money();
    c.nightHolds = in.nightHold ? 1 : 0;
    c.parkFeeAmount = in.parkFee ? in.parkFeeAmount : Money();
    c.dsTotal = c.totalKmAmount + in.tourAmount + c.otAmount + c.pickAmount + c.dropAmount + c.nhAmount +
                c.parkFeeAmount + c.lubeAmount + in.drvAllowance + in.maintenance;
    return c;
}

// ---------------------------------------------------------------- lookups

std::optional<VehicleFuel> vehicleBrandFuel(const QSqlDatabase &db, qint64 vehId)
{
    QSqlQuery q = Db::exec(db,
                           "SELECT v.VEH_BRANDID, v.FUL_ID, b.VEH_BRAND, f.FUL_TYPE, f.FUL_RATE "
                           "FROM M_TBL_VEHICLE_OWNER v "
                           "INNER JOIN MST_VEHICLEBRANDTYPE b ON b.VEH_BRANDID = v.VEH_BRANDID "
                           "INNER JOIN MST_FUEL f ON f.FUL_ID = v.FUL_ID WHERE v.VEH_ID = ?",
                           {vehId});
    if (!q.next())
        return std::nullopt;
    VehicleFuel v;
    v.brandId = q.value(0).toLongLong();
    v.fulId = q.value(1).toLongLong();
    v.brand = text(q.value(2));
    v.fulType = text(q.value(3));
    v.fuelRate = Money::fromVariant(q.value(4));
    return v;
}

QList<TourType> chartTourTypes(const QSqlDatabase &db, qint64 custId, qint64 brandId, qint64 fulId)
{
    QSqlQuery q = Db::exec(db,
                           "SELECT c.TOURTYPE_ID, t.TOUR_TYPE, t.SHORT_CODE FROM M_TBL_CHART_1 c "
                           "INNER JOIN MST_TOURTYPE t ON t.TOURTYPE_ID = c.TOURTYPE_ID "
                           "WHERE c.CUST_ID = ? AND c.VEH_BRANDID = ? AND c.FUL_ID = ? "
                           "ORDER BY UPPER(t.TOUR_TYPE), c.TOURTYPE_ID",
                           {custId, brandId, fulId});
    QList<TourType> types;
    while (q.next())
        types << TourType{q.value(0).toLongLong(), text(q.value(1)), text(q.value(2))};
    return types;
}

std::optional<ChartRates> chartRates(const QSqlDatabase &db, qint64 custId, qint64 brandId, qint64 fulId,
                                     qint64 tourTypeId)
{
    QSqlQuery q =
        Db::exec(db,
                 "SELECT CHART_ID, TOUR_RATE, DIST_FIXED, RATE_DIST_FIXED, DIST_UPTO, KILO_RATE, "
                 "RATE_EXCESS_DIST, WRK_HRS, OT_RATE, PICKUP_RATE, DROP_RATE, NIGHT_HOLD_RATE, "
                 "DRV_ALLOWANCE, MAINTENANCE_CHRG, FUL_RATE, W_PAY_FUEL_DIFF, MILEAGE_DIST, LUBE_LT, "
                 "LUBE_DIST, LUBE_RATE FROM M_TBL_CHART_1 "
                 "WHERE CUST_ID = ? AND VEH_BRANDID = ? AND FUL_ID = ? AND TOURTYPE_ID = ? ORDER BY CHART_ID",
                 {custId, brandId, fulId, tourTypeId});
    if (!q.next())
        return std::nullopt;
    auto m = [&q](int i) { return Money::fromVariant(q.value(i)); };
    ChartRates r;
    r.chartId = q.value(0).toLongLong();
    r.tourRate = m(1);
    r.distFixed = text(q.value(2));
    r.rateDistFixed = text(q.value(3));
    r.distUpto = q.value(4).toLongLong();
    r.kmRate = m(5);
    r.excessRate = m(6);
    r.wrkHrs = quantityFromVariant(q.value(7));
    r.otRate = m(8);
    r.pickupRate = m(9);
    r.dropRate = m(10);
    r.nightHoldRate = m(11);
    r.drvAllowance = m(12);
    r.maintenance = m(13);
    r.tenderFuelPrice = m(14);
    r.payFuelDiff = text(q.value(15));
    r.mileage = quantityFromVariant(q.value(16));
    r.lubeQty = quantityFromVariant(q.value(17));
    r.lubeKm = q.value(18).toLongLong();
    r.lubeRate = m(19);
    return r;
}

QString missingChartText(const QString &party, const QString &tourType, const QString &brand,
                         const QString &fuel)
{
    return "SORRY RATE CHART FORMAT - 1 NOT PREPARED FOR ...." + CrLf + " PARTY NAME : " + party.trimmed() +
           CrLf + " TOUR TYPE : " + tourType.trimmed() + CrLf + " VEHICLE BRAND :" + brand.trimmed() + CrLf +
           " FUEL TYPE : " + fuel.trimmed() + CrLf + " KINDLY PREPARE RATE CHART AND THEN PROCEED ...";
}

// ---------------------------------------------------------------- save, recall, delete

std::optional<Refusal> checkEntry(const TourLineEntry &e)
{
    if (e.tourDesc.trimmed().isEmpty())
        return Refusal(NoDescription, QStringLiteral("txt_TourDesc"));
    // Any fee that rounds to no rupee (halves to even: up to 0.50) counts as not entered.
    if (e.inputs.parkFee && e.inputs.parkFeeAmount.roundedToRupee(Money::Rounding::HalfEven).isZero())
        return Refusal(NoParkFee, QStringLiteral("txt_ParkFee"));
    return std::nullopt;
}

// The chart row a chart-1 line is stored against, after the sheet and the tour type have passed; throws the
// refusal. An unpriced line (a chart-2 customer) has none.
static std::optional<ChartRates> checkStorable(const QSqlDatabase &db, const TourLineEntry &e, bool lock)
{
    if (lockedStatus(db, e.docNo, lock) != OpenStatus)
        throw Refusal(NotOpen);
    const bool known =
        e.tourTypeId > 0 &&
        Db::scalar(db, "SELECT COUNT(*) FROM MST_TOURTYPE WHERE TOURTYPE_ID = ?", {e.tourTypeId})
                .toLongLong() > 0;
    if (!e.chart1) {
        if (!known)
            throw Refusal(NoTourType);
        return std::nullopt;
    }
    const auto row = known ? chartRates(db, e.custId, e.brandId, e.fulId, e.tourTypeId) : std::nullopt;
    if (!row)
        throw Refusal(missingChartText(e.partyName, e.tourType, e.brand, e.fulType));
    return row;
}

std::optional<QString> refusalBeforeSave(const QSqlDatabase &db, const TourLineEntry &e)
{
    try {
        checkStorable(db, e, false);
    } catch (const Refusal &r) {
        return r.text();
    }
    return std::nullopt;
}

qint64 drawTourId(const QSqlDatabase &db)
{
    const qint64 id = Get_Counter(CounterCode, db);
    Set_Counter(CounterCode, id, db);
    return id;
}

TourCharges writeTourLine(const QSqlDatabase &db, const TourLineEntry &e, const QString &by,
                          const QDate &today)
{
    if (e.tourId <= 0)
        throw Refusal(QStringLiteral("The tour line has no id."));
    Transaction tx(db);
    const auto chart = checkStorable(db, e, true);
    // A line priced from the row found keeps the rates it was priced with (a recalled line, its own copy); a
    // line the window could not price takes the row's rates now.
    const ChartRates rates = e.chart1 ? (e.rates.chartId == chart->chartId ? e.rates : *chart) : ChartRates{};
    const TourCharges c = priceTourLine(rates, e.inputs);
    const TourInputs &in = e.inputs;

    QSqlQuery found =
        Db::exec(db,
                 "SELECT DOC_NO FROM M_TBL_DUTYSHEETDETAILS WHERE DOC_CODE = ? AND TOUR_CODE = ? "
                 "AND TOUR_ID = ?" +
                     Dialect::forUpdate(db),
                 {DutySheet::DocCode, DutySheet::TourCode, e.tourId});
    const bool exists = found.next();
    if (exists && found.value(0).toLongLong() != e.docNo)
        throw Refusal("TOUR SL NO " + QString::number(e.tourId) + " BELONGS TO DUTYSHEET NO " +
                      text(found.value(0)) + " ....");

    const QList<std::pair<const char *, QVariant>> columns{{"CHART_ID", rates.chartId},
                                                           {"TOUR_DATE", e.tourDate},
                                                           {"TOURTYPE_ID", e.tourTypeId},
                                                           {"TOUR_DESC", e.tourDesc.trimmed()},
                                                           {"CUST_ID", e.custId},
                                                           {"VEH_ID", e.vehId},
                                                           {"VEH_BRANDID", e.brandId},
                                                           {"FUL_ID", e.fulId},
                                                           {"FUL_TYPE", e.fulType.trimmed()},
                                                           {"TOUR_AMOUNT", in.tourAmount.toSql()},
                                                           {"HRS_WRKD", quantitySql(in.hoursWorked)},
                                                           {"WRK_HRS", quantitySql(rates.wrkHrs)},
                                                           {"OT_HRS", quantitySql(c.otHours)},
                                                           {"OT_RATE", rates.otRate.toSql()},
                                                           {"OT_AMOUNT", c.otAmount.toSql()},
                                                           {"DIST_TOURED", in.distToured},
                                                           {"TENDR_FULPRICE", rates.tenderFuelPrice.toSql()},
                                                           {"CURR_FULPRICE", in.currentFuelPrice.toSql()},
                                                           {"MIL_PER_LT", quantitySql(rates.mileage)},
                                                           {"DIST_FIXED", rates.distFixed},
                                                           {"DIST_UPTO", rates.distUpto},
                                                           {"CONS_DIST", c.consDist},
                                                           {"KM_RATE", rates.kmRate.toSql()},
                                                           {"FEC_RATE", in.fecRate.toSql()},
                                                           {"FEC_AMOUNT", c.fecAmount.toSql()},
                                                           {"RATE_DIST_FIXED", rates.rateDistFixed},
                                                           {"RATE_EXCESS_DIST", rates.excessRate.toSql()},
                                                           {"KM_CONS_DIST", c.kmConsDist.toSql()},
                                                           {"EXCESS_DIST", QString::number(c.excessDist)},
                                                           {"KM_EXCESS_DIST", c.kmExcessDist.toSql()},
                                                           {"KM_AMOUNT_1", c.kmAmount1.toSql()},
                                                           {"WPFD", rates.payFuelDiff},
                                                           {"FUL_PRIC_DIFF", c.fuelDiff.toSql()},
                                                           {"KM_AMOUNT_2", c.kmAmount2.toSql()},
                                                           {"TOTAL_KM_AMOUNT", c.totalKmAmount.toSql()},
                                                           {"CUST_PICKUP_YN", yn(in.pickup)},
                                                           {"PICK_AMOUNT", c.pickAmount.toSql()},
                                                           {"CUST_DROP_YN", yn(in.drop)},
                                                           {"DROP_AMOUNT", c.dropAmount.toSql()},
                                                           {"NIGHT_HOLD_YN", yn(in.nightHold)},
                                                           {"NOOF_NH", c.nightHolds},
                                                           {"NH_AMOUNT", c.nhAmount.toSql()},
                                                           {"PARKFEE_YN", yn(in.parkFee)},
                                                           {"PARKFEE_AMOUNT", c.parkFeeAmount.toSql()},
                                                           {"DRV_ALLOWANCE", in.drvAllowance.toSql()},
                                                           {"MAINTENANCE_CHRG", in.maintenance.toSql()},
                                                           {"LUBE_QTY", quantitySql(rates.lubeQty)},
                                                           {"LUBE_KM_UPTO", rates.lubeKm},
                                                           {"LUBE_TOT_QTY", quantitySql(c.lubeTotQty)},
                                                           {"LUBE_RATE", rates.lubeRate.toSql()},
                                                           {"LUBE_AMOUNT", c.lubeAmount.toSql()},
                                                           {"DS_TOTAL", c.dsTotal.toSql()},
                                                           {"UPDATE_ON", today},
                                                           {"UPDATE_BY", by}};

    QStringList names;
    QVariantList values;
    for (const auto &[name, value] : columns) {
        names << QString::fromLatin1(name);
        values << value;
    }
    if (exists) {
        // Changed in place: the sheet, the id and the created stamps stay.
        QStringList sets;
        for (const QString &n : names)
            sets << n + " = ?";
        values << DutySheet::DocCode << DutySheet::TourCode << e.tourId;
        Db::exec(db,
                 "UPDATE M_TBL_DUTYSHEETDETAILS SET " + sets.join(", ") +
                     " WHERE DOC_CODE = ? AND TOUR_CODE = ? AND TOUR_ID = ?",
                 values);
    } else {
        names = QStringList{"DOC_CODE", "DOC_NO", "TOUR_CODE", "TOUR_ID", "CREATED_ON", "CREATED_BY"} + names;
        values = QVariantList{DutySheet::DocCode, e.docNo, DutySheet::TourCode, e.tourId, today, by} + values;
        QStringList marks;
        for (qsizetype i = 0; i < names.size(); ++i)
            marks << "?";
        Db::exec(db,
                 "INSERT INTO M_TBL_DUTYSHEETDETAILS (" + names.join(", ") + ") VALUES (" + marks.join(", ") +
                     ")",
                 values);
    }
    tx.commit();
    return c;
}

void deleteTourLine(const QSqlDatabase &db, qint64 docNo, qint64 tourId)
{
    Transaction tx(db);
    if (lockedStatus(db, docNo, true) != OpenStatus)
        throw Refusal(NotOpen);
    // The sheet whose status was checked is the sheet the line is taken from.
    Db::exec(db,
             "DELETE FROM M_TBL_DUTYSHEETDETAILS WHERE DOC_CODE = ? AND TOUR_CODE = ? AND TOUR_ID = ? AND "
             "DOC_NO = ?",
             {DutySheet::DocCode, DutySheet::TourCode, tourId, docNo});
    tx.commit();
}

std::optional<StoredTourLine> loadTourLine(const QSqlDatabase &db, qint64 tourId)
{
    QSqlQuery q = Db::exec(
        db,
        "SELECT d.DOC_NO, d.TOUR_ID, d.CHART_ID, d.TOUR_DATE, d.TOURTYPE_ID, t.TOUR_TYPE, t.SHORT_CODE, "
        "d.TOUR_DESC, "
        "d.CUST_ID, d.VEH_ID, d.VEH_BRANDID, d.FUL_ID, d.FUL_TYPE, d.TOUR_AMOUNT, d.HRS_WRKD, d.WRK_HRS, "
        "d.OT_HRS, "
        "d.OT_RATE, d.OT_AMOUNT, d.DIST_TOURED, d.TENDR_FULPRICE, d.CURR_FULPRICE, d.MIL_PER_LT, "
        "d.DIST_FIXED, "
        "d.DIST_UPTO, d.CONS_DIST, d.KM_RATE, d.FEC_RATE, d.FEC_AMOUNT, d.RATE_DIST_FIXED, "
        "d.RATE_EXCESS_DIST, "
        "d.KM_CONS_DIST, d.EXCESS_DIST, d.KM_EXCESS_DIST, d.KM_AMOUNT_1, d.WPFD, d.FUL_PRIC_DIFF, "
        "d.KM_AMOUNT_2, "
        "d.TOTAL_KM_AMOUNT, d.CUST_PICKUP_YN, d.PICK_AMOUNT, d.CUST_DROP_YN, d.DROP_AMOUNT, d.NIGHT_HOLD_YN, "
        "d.NOOF_NH, d.NH_AMOUNT, d.PARKFEE_YN, d.PARKFEE_AMOUNT, d.DRV_ALLOWANCE, d.MAINTENANCE_CHRG, "
        "d.LUBE_QTY, "
        "d.LUBE_KM_UPTO, d.LUBE_TOT_QTY, d.LUBE_RATE, d.LUBE_AMOUNT, d.DS_TOTAL, d.CREATED_ON, d.CREATED_BY, "
        "d.UPDATE_ON, d.UPDATE_BY "
        "FROM M_TBL_DUTYSHEETDETAILS d INNER JOIN MST_TOURTYPE t ON t.TOURTYPE_ID = d.TOURTYPE_ID "
        "WHERE d.DOC_CODE = ? AND d.TOUR_CODE = ? AND d.TOUR_ID = ?",
        {DutySheet::DocCode, DutySheet::TourCode, tourId});
    if (!q.next())
        return std::nullopt;
    auto v = [&q](const char *name) { return q.value(QString::fromLatin1(name)); };
    auto m = [&v](const char *name) { return Money::fromVariant(v(name)); };
    auto whole = [&v](const char *name) { return v(name).toLongLong(); };
    auto qty = [&v](const char *name) { return quantityFromVariant(v(name)); };
    auto t = [&v](const char *name) { return text(v(name)); };

    StoredTourLine s;
    s.docNo = whole("DOC_NO");
    s.tourId = whole("TOUR_ID");
    s.tourDate = DutySheet::readDateTime(v("TOUR_DATE")).date();
    s.tourTypeId = whole("TOURTYPE_ID");
    s.tourType = t("TOUR_TYPE");
    s.shortCode = t("SHORT_CODE");
    s.tourDesc = t("TOUR_DESC");
    s.custId = whole("CUST_ID");
    s.vehId = whole("VEH_ID");
    s.brandId = whole("VEH_BRANDID");
    s.fulId = whole("FUL_ID");
    s.fulType = t("FUL_TYPE");

    ChartRates &r = s.rates;
    r.chartId = whole("CHART_ID");
    r.tourRate = m("TOUR_AMOUNT");
    r.distFixed = t("DIST_FIXED");
    r.rateDistFixed = t("RATE_DIST_FIXED");
    r.distUpto = whole("DIST_UPTO");
    r.kmRate = m("KM_RATE");
    r.excessRate = m("RATE_EXCESS_DIST");
    r.wrkHrs = qty("WRK_HRS");
    r.otRate = m("OT_RATE");
    r.pickupRate = m("PICK_AMOUNT");
    r.dropRate = m("DROP_AMOUNT");
    r.nightHoldRate = m("NH_AMOUNT");
    r.drvAllowance = m("DRV_ALLOWANCE");
    r.maintenance = m("MAINTENANCE_CHRG");
    r.tenderFuelPrice = m("TENDR_FULPRICE");
    r.payFuelDiff = t("WPFD");
    r.mileage = qty("MIL_PER_LT");
    r.lubeQty = qty("LUBE_QTY");
    r.lubeKm = whole("LUBE_KM_UPTO");
    r.lubeRate = m("LUBE_RATE");

    TourInputs &in = s.inputs;
    in.distToured = whole("DIST_TOURED");
    in.hoursWorked = qty("HRS_WRKD");
    in.fecRate = m("FEC_RATE");
    in.currentFuelPrice = m("CURR_FULPRICE");
    in.tourAmount = m("TOUR_AMOUNT");
    in.pickup = t("CUST_PICKUP_YN") == "Y";
    in.pickupAmount = m("PICK_AMOUNT");
    in.drop = t("CUST_DROP_YN") == "Y";
    in.dropAmount = m("DROP_AMOUNT");
    in.nightHold = t("NIGHT_HOLD_YN") == "Y";
    in.nightHoldAmount = m("NH_AMOUNT");
    in.parkFee = t("PARKFEE_YN") == "Y";
    in.parkFeeAmount = m("PARKFEE_AMOUNT");
    in.drvAllowance = m("DRV_ALLOWANCE");
    in.maintenance = m("MAINTENANCE_CHRG");

    TourCharges &c = s.charges;
    c.otHours = qty("OT_HRS");
    c.otAmount = m("OT_AMOUNT");
    c.fuelDiff = m("FUL_PRIC_DIFF");
    c.consDist = whole("CONS_DIST");
    c.excessDist = qty("EXCESS_DIST") / QuantityScale;
    c.kmConsDist = m("KM_CONS_DIST");
    c.fecAmount = m("FEC_AMOUNT");
    c.kmExcessDist = m("KM_EXCESS_DIST");
    c.kmAmount1 = m("KM_AMOUNT_1");
    c.kmAmount2 = m("KM_AMOUNT_2");
    c.totalKmAmount = m("TOTAL_KM_AMOUNT");
    c.pickAmount = m("PICK_AMOUNT");
    c.dropAmount = m("DROP_AMOUNT");
    c.nhAmount = m("NH_AMOUNT");
    c.nightHolds = int(whole("NOOF_NH"));
    c.parkFeeAmount = m("PARKFEE_AMOUNT");
    c.lubeTotQty = qty("LUBE_TOT_QTY");
    c.lubeAmount = m("LUBE_AMOUNT");
    c.dsTotal = m("DS_TOTAL");

    s.createdOn = v("CREATED_ON");
    s.createdBy = t("CREATED_BY");
    s.updateOn = v("UPDATE_ON");
    s.updateBy = t("UPDATE_BY");
    return s;
}

bool sheetHasTourLines(const QSqlDatabase &db, qint64 docNo)
{
    return Db::scalar(db, "SELECT COUNT(*) FROM M_TBL_DUTYSHEETDETAILS WHERE DOC_CODE = ? AND DOC_NO = ?",
                      {DutySheet::DocCode, docNo})
               .toLongLong() > 0;
}

std::optional<QString> billToChangeRefusal(const QSqlDatabase &db, qint64 docNo, qint64 newCustId)
{
    const QVariant stored =
        Db::scalar(db, "SELECT BILL_CUST_ID FROM M_TBL_DUTYSHEET WHERE DOC_CODE = ? AND DOC_NO = ?",
                   {DutySheet::DocCode, docNo});
    if (!stored.isValid() || stored.isNull() || stored.toLongLong() == newCustId ||
        !sheetHasTourLines(db, docNo))
        return std::nullopt;
    return QStringLiteral("CANNOT CHANGE BILLING PARTY AS TOUR DETAILS ARE ENTERED FOR THIS DUTY SHEET ....");
}

// ---------------------------------------------------------------- messages

QString saveQuestion(const LineTexts &t)
{
    return QStringList{"ARE YOU ABOUT ADD OR UPDATE DUTY SHEET DETAILS ....",
                       " DOCUMENT NO : " + t.docNo.trimmed(),
                       " DOCUMENT DT : " + t.docDate.trimmed(),
                       " CUSTOMER NAME : " + t.customerName.trimmed(),
                       " BILL TO PARTY : " + t.billTo.trimmed(),
                       " TOUR DATE : " + t.tourDate.trimmed(),
                       " TOUR DESC : " + t.tourDesc.trimmed(),
                       " TOUR TYPE : " + t.tourType.trimmed(),
                       " ARE YOU SURE WANT TO PROCEED (Y/N) ? "}
        .join(CrLf);
}

QString savedText(const QString &tourId, const LineTexts &t)
{
    return QStringList{"SUCCESSFULLY UPDATE DUTY SHEET DETAILS ....",
                       " TOUR SL NO : " + tourId.trimmed() + " DOCUMENT NO : " + t.docNo.trimmed(),
                       " DOCUMENT DT : " + t.docDate.trimmed(),
                       " CUSTOMER NAME : " + t.customerName.trimmed(),
                       " BILL TO PARTY : " + t.billTo.trimmed(),
                       " TOUR DATE : " + t.tourDate.trimmed(),
                       " TOUR DESC : " + t.tourDesc.trimmed(),
                       " TOUR TYPE : " + t.tourType.trimmed()}
        .join(CrLf);
}

QString deleteQuestion(const LineTexts &t)
{
    return QStringList{" YOU ARE ABOUT TO DELETE TOUR DETAILS .... ",
                       " PLEASE READ INFORMATION BEFORE PROCEEDING .... ",
                       " TOUR DATE : " + t.tourDate.trimmed(),
                       " TOUR DESC : " + t.tourDesc.trimmed(),
                       " TOUR TYPE : " + t.tourType.trimmed(),
                       " TOUR AMOUNT /- : " + t.tourAmount.toString(),
                       " O.T AMOUNT /- : " + t.otAmount.toString(),
                       " K.M AMOUNT /- : " + t.kmAmount.toString(),
                       " ARE YOU SURE WANT TO PROCEED WITH DELETION (Y/N) ? "}
        .join(CrLf);
}

} // namespace TourLines

// ---------------------------------------------------------------- deposition

namespace Deposition {

std::optional<State> load(const QSqlDatabase &db, qint64 docNo)
{
    QSqlQuery q = Db::exec(
        db, "SELECT SHEET_RETURN, RETURN_DATE FROM M_TBL_DUTYSHEET WHERE DOC_CODE = ? AND DOC_NO = ?",
        {DutySheet::DocCode, docNo});
    if (!q.next())
        return std::nullopt;
    return State{text(q.value(0)), DutySheet::readDateTime(q.value(1)).date()};
}

void save(const QSqlDatabase &db, qint64 docNo, bool deposited, const QDate &returnDate, const QString &by,
          const QDate &today)
{
    Transaction tx(db);
    QSqlQuery q = Db::exec(
        db,
        "UPDATE M_TBL_DUTYSHEET SET SHEET_RETURN = ?, RETURN_DATE = ?, UPDATE_ON = ?, UPDATE_BY = ? "
        "WHERE DOC_CODE = ? AND DOC_NO = ?",
        {deposited ? "Y" : "N", deposited ? QVariant(returnDate) : QVariant(QMetaType(QMetaType::QDate)),
         today, by, DutySheet::DocCode, docNo});
    if (q.numRowsAffected() < 1)
        throw Refusal("DUTYSHEET NO " + QString::number(docNo) + " IS NOT FOUND ....");
    tx.commit();
}

static QStringList headerLines(const Header &h)
{
    return {" DOCUMNT NO : " + h.docNo.trimmed(), " DOCUMNT DT : " + h.docDate.trimmed(),
            " CUTOMER NAME : " + h.customerName.trimmed(), " PARTY NAME : " + h.partyName.trimmed()};
}

static QStringList returnLines(bool deposited, const QDate &returnDate)
{
    if (!deposited)
        return {" SHEET RETURN : NO "};
    return {" SHEET RETURN : YES ", " RETURN DT : " + returnDate.toString("dd/MM/yyyy")};
}

QString question(const Header &h, bool deposited, const QDate &returnDate)
{
    return (QStringList{" YOU ARE ABOUT UPDATE DUTY SHEET FOR ...."} + headerLines(h) +
            returnLines(deposited, returnDate) + QStringList{" ARE YOU SURE WANT TO PROCEED (Y/N) ?"})
        .join(CrLf);
}

QString doneText(const Header &h, bool deposited, const QDate &returnDate)
{
    return (QStringList{" UPDATION OF DUTY SHEET SUCCESSFULLY DONE FOR ...."} + headerLines(h) +
            returnLines(deposited, returnDate))
        .join(CrLf);
}

} // namespace Deposition

// ---------------------------------------------------------------- miscellaneous information

namespace MiscInfo {

std::optional<Stored> load(const QSqlDatabase &db, qint64 docNo)
{
    QSqlQuery q =
        Db::exec(db,
                 "SELECT DAYS_TOURED, METER_START, METER_END, TOTL_METER_KM, BOOKING_MODE, DOC_STATUS, "
                 "CREATED_BY, CREATED_ON, UPDATE_BY, UPDATE_ON FROM M_TBL_DUTYSHEET "
                 "WHERE DOC_CODE = ? AND DOC_NO = ?",
                 {DutySheet::DocCode, docNo});
    if (!q.next())
        return std::nullopt;
    auto nullable = [&q](int i) { return q.value(i).isNull() ? QVariant() : q.value(i); };
    Stored s;
    s.daysToured = nullable(0);
    s.meterStart = nullable(1);
    s.meterEnd = nullable(2);
    s.totalKm = nullable(3);
    s.bookingMode = text(q.value(4));
    s.status = text(q.value(5));
    s.createdBy = text(q.value(6));
    s.createdOn = nullable(7);
    s.updateBy = text(q.value(8));
    s.updateOn = nullable(9);
    return s;
}

QString totalKmCaption(const QString &startText, const QString &endText)
{
    auto read = [](const QString &t) -> std::optional<qint64> {
        const QString s = t.trimmed();
        if (s.isEmpty())
            return 0;
        bool ok = false;
        const qint64 v = s.toLongLong(&ok);
        return ok ? std::optional<qint64>(v) : std::nullopt;
    };
    const auto start = read(startText);
    const auto end = read(endText);
    if (!start || !end)
        return QStringLiteral(" 0");
    return ' ' + QString::number(*end - *start);
}

qint64 save(const QSqlDatabase &db, qint64 docNo, const Facts &f, const QString &by, const QDateTime &now)
{
    if (f.meterEnd < f.meterStart)
        throw Refusal(MeterBackwards);
    const qint64 total = f.meterEnd - f.meterStart;
    Transaction tx(db);
    QSqlQuery q = Db::exec(db,
                           "UPDATE M_TBL_DUTYSHEET SET DAYS_TOURED = ?, METER_START = ?, METER_END = ?, "
                           "TOTL_METER_KM = ?, BOOKING_MODE = ?, UPDATE_BY = ?, UPDATE_ON = ? "
                           "WHERE DOC_CODE = ? AND DOC_NO = ?",
                           {f.daysToured, f.meterStart, f.meterEnd, total, f.bookingMode.trimmed(), by,
                            DutySheet::dateTimeParam(now), DutySheet::DocCode, docNo});
    if (q.numRowsAffected() < 1)
        throw Refusal("DUTYSHEET NO " + QString::number(docNo) + " IS NOT FOUND ....");
    tx.commit();
    return total;
}

} // namespace MiscInfo
