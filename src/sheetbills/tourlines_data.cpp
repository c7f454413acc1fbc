#include "sheetbills/tourlines_data.h"

#include "core/counters.h"
#include "core/doccodes.h"
#include "core/fields.h"
#include "core/plannerhints.h"
#include "core/textbounds.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlQuery>
#include <algorithm>
#include <functional>

namespace {

const QString CrLf = QStringLiteral("\r\n");

QString yn(bool b)
{
    return b ? QStringLiteral("Y") : QStringLiteral("N");
}

using FieldValues::numberAsStored;
using FieldValues::readDate;
using FieldValues::readDecimal;
using FieldValues::text;

QVariant nullable(const QVariant &v)
{
    return (v.isNull() || !v.isValid()) ? QVariant() : v;
}

// The sheet's status, locked for the rest of the transaction; refuses a missing sheet.
QString lockedStatus(const QSqlDatabase &db, qint64 docNo, bool lock)
{
    QSqlQuery q = Db::exec(db,
                           "SELECT DOC_STATUS FROM M_TBL_DUTYSHEET WHERE DOC_CODE = ? AND DOC_NO = ?" +
                               (lock ? Dialect::forUpdate(db) : QString()),
                           {DocCodes::DutySheet, docNo});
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
                 {DocCodes::DutySheet, DocCodes::SheetTour, e.tourId});
    const bool exists = found.next();
    if (exists && found.value(0).toLongLong() != e.docNo)
        throw Refusal("TOUR SL NO " + QString::number(e.tourId) + " BELONGS TO DUTYSHEET NO " +
                      text(found.value(0)) + " ....");

    TourLine l;
    l.docCode = DocCodes::DutySheet;
    l.docNo = e.docNo;
    l.tourCode = DocCodes::SheetTour;
    l.tourId = e.tourId;
    l.chartId = rates.chartId;
    l.tourDate = e.tourDate;
    l.tourTypeId = e.tourTypeId;
    l.tourDesc = e.tourDesc;
    l.custId = e.custId;
    l.vehId = e.vehId;
    l.vehBrandId = e.brandId;
    l.fulId = e.fulId;
    l.fulType = e.fulType;
    l.tourAmount = in.tourAmount;
    l.hrsWrkd = quantitySql(in.hoursWorked);
    l.wrkHrs = quantitySql(rates.wrkHrs);
    l.otHrs = quantitySql(c.otHours);
    l.otRate = rates.otRate;
    l.otAmount = c.otAmount;
    l.distToured = QString::number(in.distToured);
    l.tendrFulPrice = rates.tenderFuelPrice;
    l.currFulPrice = in.currentFuelPrice;
    l.milPerLt = quantitySql(rates.mileage);
    l.distFixed = rates.distFixed;
    l.distUpto = QString::number(rates.distUpto);
    l.consDist = QString::number(c.consDist);
    l.kmRate = rates.kmRate;
    l.fecRate = in.fecRate;
    l.fecAmount = c.fecAmount;
    l.rateDistFixed = rates.rateDistFixed;
    l.rateExcessDist = rates.excessRate;
    l.kmConsDist = c.kmConsDist;
    l.excessDist = QString::number(c.excessDist);
    l.kmExcessDist = c.kmExcessDist;
    l.kmAmount1 = c.kmAmount1;
    l.wpfd = rates.payFuelDiff;
    l.fulPricDiff = c.fuelDiff;
    l.kmAmount2 = c.kmAmount2;
    l.totalKmAmount = c.totalKmAmount;
    l.custPickupYn = yn(in.pickup);
    l.pickAmount = c.pickAmount;
    l.custDropYn = yn(in.drop);
    l.dropAmount = c.dropAmount;
    l.nightHoldYn = yn(in.nightHold);
    l.noofNh = QString::number(c.nightHolds);
    l.nhAmount = c.nhAmount;
    l.parkfeeYn = yn(in.parkFee);
    l.parkfeeAmount = c.parkFeeAmount;
    l.drvAllowance = in.drvAllowance;
    l.maintenanceChrg = in.maintenance;
    l.lubeQty = quantitySql(rates.lubeQty);
    l.lubeKmUpto = QString::number(rates.lubeKm);
    l.lubeTotQty = quantitySql(c.lubeTotQty);
    l.lubeRate = rates.lubeRate;
    l.lubeAmount = c.lubeAmount;
    l.dsTotal = c.dsTotal;
    l.stamp(by, today);

    // The priced columns; the sheet, the id and the created stamps are written once, when the line is added.
    QStringList columns{"CHART_ID",       "TOUR_DATE",        "TOURTYPE_ID",      "TOUR_DESC",
                        "CUST_ID",        "VEH_ID",           "VEH_BRANDID",      "FUL_ID",
                        "FUL_TYPE",       "TOUR_AMOUNT",      "HRS_WRKD",         "WRK_HRS",
                        "OT_HRS",         "OT_RATE",          "OT_AMOUNT",        "DIST_TOURED",
                        "TENDR_FULPRICE", "CURR_FULPRICE",    "MIL_PER_LT",       "DIST_FIXED",
                        "DIST_UPTO",      "CONS_DIST",        "KM_RATE",          "FEC_RATE",
                        "FEC_AMOUNT",     "RATE_DIST_FIXED",  "RATE_EXCESS_DIST", "KM_CONS_DIST",
                        "EXCESS_DIST",    "KM_EXCESS_DIST",   "KM_AMOUNT_1",      "WPFD",
                        "FUL_PRIC_DIFF",  "KM_AMOUNT_2",      "TOTAL_KM_AMOUNT",  "CUST_PICKUP_YN",
                        "PICK_AMOUNT",    "CUST_DROP_YN",     "DROP_AMOUNT",      "NIGHT_HOLD_YN",
                        "NOOF_NH",        "NH_AMOUNT",        "PARKFEE_YN",       "PARKFEE_AMOUNT",
                        "DRV_ALLOWANCE",  "MAINTENANCE_CHRG", "LUBE_QTY",         "LUBE_KM_UPTO",
                        "LUBE_TOT_QTY",   "LUBE_RATE",        "LUBE_AMOUNT",      "DS_TOTAL",
                        "UPDATE_ON",      "UPDATE_BY"};
    if (!exists)
        columns =
            QStringList{"DOC_CODE", "DOC_NO", "TOUR_CODE", "TOUR_ID", "CREATED_ON", "CREATED_BY"} + columns;
    storeTourLine(db, l, columns, exists);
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
             {DocCodes::DutySheet, DocCodes::SheetTour, tourId, docNo});
    tx.commit();
}

std::optional<StoredTourLine> loadTourLine(const QSqlDatabase &db, qint64 tourId)
{
    const auto line = readTourLine(db, tourId);
    if (!line)
        return std::nullopt;
    const TourLine &l = *line;
    auto qty = [](const QString &stored) { return readQuantity(stored).value_or(0); };
    auto whole = [&qty](const QString &stored) { return qty(stored) / QuantityScale; };

    StoredTourLine s;
    s.docNo = l.docNo;
    s.tourId = l.tourId;
    s.tourDate = l.tourDate;
    s.tourTypeId = l.tourTypeId;
    s.tourType = l.tourType;
    s.shortCode = l.shortCode;
    s.tourDesc = l.tourDesc;
    s.custId = l.custId;
    s.vehId = l.vehId;
    s.brandId = l.vehBrandId;
    s.fulId = l.fulId;
    s.fulType = l.fulType;

    ChartRates &r = s.rates;
    r.chartId = l.chartId;
    r.tourRate = l.tourAmount;
    r.distFixed = l.distFixed;
    r.rateDistFixed = l.rateDistFixed;
    r.distUpto = whole(l.distUpto);
    r.kmRate = l.kmRate;
    r.excessRate = l.rateExcessDist;
    r.wrkHrs = qty(l.wrkHrs);
    r.otRate = l.otRate;
    r.pickupRate = l.pickAmount;
    r.dropRate = l.dropAmount;
    r.nightHoldRate = l.nhAmount;
    r.drvAllowance = l.drvAllowance;
    r.maintenance = l.maintenanceChrg;
    r.tenderFuelPrice = l.tendrFulPrice;
    r.payFuelDiff = l.wpfd;
    r.mileage = qty(l.milPerLt);
    r.lubeQty = qty(l.lubeQty);
    r.lubeKm = whole(l.lubeKmUpto);
    r.lubeRate = l.lubeRate;

    TourInputs &in = s.inputs;
    in.distToured = whole(l.distToured);
    in.hoursWorked = qty(l.hrsWrkd);
    in.fecRate = l.fecRate;
    in.currentFuelPrice = l.currFulPrice;
    in.tourAmount = l.tourAmount;
    in.pickup = l.custPickupYn == "Y";
    in.pickupAmount = l.pickAmount;
    in.drop = l.custDropYn == "Y";
    in.dropAmount = l.dropAmount;
    in.nightHold = l.nightHoldYn == "Y";
    in.nightHoldAmount = l.nhAmount;
    in.parkFee = l.parkfeeYn == "Y";
    in.parkFeeAmount = l.parkfeeAmount;
    in.drvAllowance = l.drvAllowance;
    in.maintenance = l.maintenanceChrg;

    TourCharges &c = s.charges;
    c.otHours = qty(l.otHrs);
    c.otAmount = l.otAmount;
    c.fuelDiff = l.fulPricDiff;
    c.consDist = whole(l.consDist);
    c.excessDist = whole(l.excessDist);
    c.kmConsDist = l.kmConsDist;
    c.fecAmount = l.fecAmount;
    c.kmExcessDist = l.kmExcessDist;
    c.kmAmount1 = l.kmAmount1;
    c.kmAmount2 = l.kmAmount2;
    c.totalKmAmount = l.totalKmAmount;
    c.pickAmount = l.pickAmount;
    c.dropAmount = l.dropAmount;
    c.nhAmount = l.nhAmount;
    c.nightHolds = int(whole(l.noofNh));
    c.parkFeeAmount = l.parkfeeAmount;
    c.lubeTotQty = qty(l.lubeTotQty);
    c.lubeAmount = l.lubeAmount;
    c.dsTotal = l.dsTotal;

    s.createdOn = l.createdOn;
    s.createdBy = l.createdBy;
    s.updateOn = l.updateOn;
    s.updateBy = l.updateBy;
    return s;
}

bool sheetHasTourLines(const QSqlDatabase &db, qint64 docNo)
{
    return Db::scalar(db, "SELECT COUNT(*) FROM M_TBL_DUTYSHEETDETAILS WHERE DOC_CODE = ? AND DOC_NO = ?",
                      {DocCodes::DutySheet, docNo})
               .toLongLong() > 0;
}

std::optional<QString> billToChangeRefusal(const QSqlDatabase &db, qint64 docNo, qint64 newCustId)
{
    const QVariant stored =
        Db::scalar(db, "SELECT BILL_CUST_ID FROM M_TBL_DUTYSHEET WHERE DOC_CODE = ? AND DOC_NO = ?",
                   {DocCodes::DutySheet, docNo});
    if (!stored.isValid() || stored.isNull() || stored.toLongLong() == newCustId ||
        !sheetHasTourLines(db, docNo))
        return std::nullopt;
    return QStringLiteral("CANNOT CHANGE BILLING PARTY AS TOUR DETAILS ARE ENTERED FOR THIS DUTY SHEET ....");
}

// ---------------------------------------------------------------- stored lines

// Every column of a tour line, with its tour type's name and short code: the one mapping of
// M_TBL_DUTYSHEETDETAILS rows, for the duty sheet's lines and an advice note's alike.
static const char *const TourLineSelect =
    "SELECT d.DOC_CODE, d.DOC_NO, d.TOUR_CODE, d.TOUR_ID, d.CHART_ID, d.TOUR_DATE, d.TOURTYPE_ID, "
    "t.TOUR_TYPE, "
    "t.SHORT_CODE, d.TOUR_DESC, d.CUST_ID, d.VEH_ID, d.VEH_BRANDID, d.FUL_ID, d.FUL_TYPE, d.TOUR_AMOUNT, "
    "d.HRS_WRKD, d.WRK_HRS, d.OT_HRS, d.OT_RATE, d.OT_AMOUNT, d.DIST_TOURED, d.TENDR_FULPRICE, "
    "d.CURR_FULPRICE, d.MIL_PER_LT, d.DIST_FIXED, d.DIST_UPTO, d.CONS_DIST, d.KM_RATE, d.FEC_RATE, "
    "d.FEC_AMOUNT, d.RATE_DIST_FIXED, d.RATE_EXCESS_DIST, d.KM_CONS_DIST, d.EXCESS_DIST, d.KM_EXCESS_DIST, "
    "d.KM_AMOUNT_1, d.WPFD, d.FUL_PRIC_DIFF, d.KM_AMOUNT_2, d.TOTAL_KM_AMOUNT, d.CUST_PICKUP_YN, "
    "d.PICK_AMOUNT, d.CUST_DROP_YN, d.DROP_AMOUNT, d.NIGHT_HOLD_YN, d.NOOF_NH, d.NH_AMOUNT, d.PARKFEE_YN, "
    "d.PARKFEE_AMOUNT, d.DRV_ALLOWANCE, d.MAINTENANCE_CHRG, d.OUTSTN_CHRG, d.LUBE_QTY, d.LUBE_KM_UPTO, "
    "d.LUBE_TOT_QTY, d.LUBE_RATE, d.LUBE_AMOUNT, d.DS_TOTAL, d.DOC_STATUS, d.CREATED_ON, d.CREATED_BY, "
    "d.UPDATE_ON, "
    "d.UPDATE_BY "
    "FROM M_TBL_DUTYSHEETDETAILS d INNER JOIN MST_TOURTYPE t ON t.TOURTYPE_ID = d.TOURTYPE_ID ";

static TourLine tourLineOf(const QSqlQuery &q)
{
    int i = 0;
    auto next = [&q, &i]() { return q.value(i++); };
    auto money = [&next]() { return Money::fromVariant(next()); };
    auto stored = [&next]() { return numberAsStored(next()); };
    auto txt = [&next]() { return next().toString().trimmed(); };
    auto whole = [&next]() { return next().toLongLong(); };
    TourLine l;
    l.docCode = txt();
    l.docNo = whole();
    l.tourCode = txt();
    l.tourId = whole();
    l.chartId = whole();
    l.tourDate = readDate(next());
    l.tourTypeId = whole();
    l.tourType = txt();
    l.shortCode = txt();
    l.tourDesc = txt();
    l.custId = whole();
    l.vehId = whole();
    l.vehBrandId = whole();
    l.fulId = whole();
    l.fulType = txt();
    l.tourAmount = money();
    l.hrsWrkd = stored();
    l.wrkHrs = stored();
    l.otHrs = stored();
    l.otRate = money();
    l.otAmount = money();
    l.distToured = stored();
    l.tendrFulPrice = money();
    l.currFulPrice = money();
    l.milPerLt = stored();
    l.distFixed = txt();
    l.distUpto = stored();
    l.consDist = stored();
    l.kmRate = money();
    l.fecRate = money();
    l.fecAmount = money();
    l.rateDistFixed = txt();
    l.rateExcessDist = money();
    l.kmConsDist = money();
    l.excessDist = stored();
    l.kmExcessDist = money();
    l.kmAmount1 = money();
    l.wpfd = txt();
    l.fulPricDiff = money();
    l.kmAmount2 = money();
    l.totalKmAmount = money();
    l.custPickupYn = txt();
    l.pickAmount = money();
    l.custDropYn = txt();
    l.dropAmount = money();
    l.nightHoldYn = txt();
    l.noofNh = stored();
    l.nhAmount = money();
    l.parkfeeYn = txt();
    l.parkfeeAmount = money();
    l.drvAllowance = money();
    l.maintenanceChrg = money();
    l.outstnChrg = money();
    l.lubeQty = stored();
    l.lubeKmUpto = stored();
    l.lubeTotQty = stored();
    l.lubeRate = money();
    l.lubeAmount = money();
    l.dsTotal = money();
    l.docStatus = txt();
    l.createdOn = nullable(next());
    l.createdBy = txt();
    l.updateOn = nullable(next());
    l.updateBy = txt();
    return l;
}

// The date is sorted as an expression so that no index on (code, date) can give the order: without figures
// SQLite would walk every tour line of the code through one to spare sorting one document's few.
QList<TourLine> readTourLines(const QSqlDatabase &db, const QString &docCode, qint64 docNo)
{
    QSqlQuery q =
        Db::exec(db,
                 QString::fromLatin1(TourLineSelect) + "WHERE d.DOC_CODE = ? AND d.DOC_NO = ? ORDER BY " +
                     PlannerHint::unindexed("d.TOUR_DATE") + " DESC, d.TOUR_ID DESC",
                 {docCode, docNo});
    QList<TourLine> lines;
    while (q.next())
        lines << tourLineOf(q);
    return lines;
}

std::optional<TourLine> readTourLine(const QSqlDatabase &db, qint64 tourId)
{
    QSqlQuery q = Db::exec(db,
                           QString::fromLatin1(TourLineSelect) +
                               "WHERE d.DOC_CODE = ? AND d.TOUR_CODE = ? AND d.TOUR_ID = ?",
                           {DocCodes::DutySheet, DocCodes::SheetTour, tourId});
    if (!q.next())
        return std::nullopt;
    return tourLineOf(q);
}

QList<TourLine> sheetTourLines(const QSqlDatabase &db, qint64 docNo)
{
    return readTourLines(db, DocCodes::DutySheet, docNo);
}

// A stored quantity or km for its column: NULL when empty, the number as typed when it is one.
static QVariant numberParam(const QString &value, bool whole)
{
    const QString t = value.trimmed();
    if (t.isEmpty())
        return whole ? QVariant(QMetaType::fromType<qlonglong>()) : QVariant(QMetaType::fromType<QString>());
    const auto d = readDecimal(t);
    if (!d)
        throw ::Refusal(QStringLiteral("\"%1\" IS NOT A NUMBER ....").arg(t));
    if (!whole)
        return t;
    // Whole km: halves away from zero.
    const qint64 scale = static_cast<qint64>(pow10(d->scale));
    const qint64 units = d->units < 0 ? -d->units : d->units;
    const qint64 rounded = (units + scale / 2) / scale;
    return qlonglong(d->units < 0 ? -rounded : rounded);
}

static QVariant flagParam(const QString &value)
{
    const QString t = value.trimmed();
    return t.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(t);
}

// Every writable column of a tour line and how its field is stored.
static QVariant tourLineColumn(const TourLine &l, const QString &column)
{
    using Get = std::function<QVariant(const TourLine &)>;
    auto money = [](Money TourLine::*m) { return Get([m](const TourLine &x) { return (x.*m).toSql(); }); };
    auto number = [](QString TourLine::*m, bool whole) {
        return Get([m, whole](const TourLine &x) { return numberParam(x.*m, whole); });
    };
    auto flag = [](QString TourLine::*m) { return Get([m](const TourLine &x) { return flagParam(x.*m); }); };
    static const QHash<QString, Get> columns{
        {"DOC_CODE", [](const TourLine &x) { return QVariant(x.docCode); }},
        {"DOC_NO", [](const TourLine &x) { return QVariant(x.docNo); }},
        {"TOUR_CODE", [](const TourLine &x) { return QVariant(x.tourCode); }},
        {"TOUR_ID", [](const TourLine &x) { return QVariant(x.tourId); }},
        {"CHART_ID", [](const TourLine &x) { return QVariant(x.chartId); }},
        {"TOUR_DATE", [](const TourLine &x) { return QVariant(x.tourDate); }},
        {"TOURTYPE_ID", [](const TourLine &x) { return QVariant(x.tourTypeId); }},
        {"TOUR_DESC", [](const TourLine &x) { return QVariant(x.tourDesc.trimmed()); }},
        {"CUST_ID", [](const TourLine &x) { return QVariant(x.custId); }},
        {"VEH_ID", [](const TourLine &x) { return QVariant(x.vehId); }},
        {"VEH_BRANDID", [](const TourLine &x) { return QVariant(x.vehBrandId); }},
        {"FUL_ID", [](const TourLine &x) { return QVariant(x.fulId); }},
        {"FUL_TYPE", [](const TourLine &x) { return QVariant(x.fulType.trimmed()); }},
        {"TOUR_AMOUNT", money(&TourLine::tourAmount)},
        {"HRS_WRKD", number(&TourLine::hrsWrkd, false)},
        {"WRK_HRS", number(&TourLine::wrkHrs, false)},
        {"OT_HRS", number(&TourLine::otHrs, false)},
        {"OT_RATE", money(&TourLine::otRate)},
        {"OT_AMOUNT", money(&TourLine::otAmount)},
        {"DIST_TOURED", number(&TourLine::distToured, true)},
        {"TENDR_FULPRICE", money(&TourLine::tendrFulPrice)},
        {"CURR_FULPRICE", money(&TourLine::currFulPrice)},
        {"MIL_PER_LT", number(&TourLine::milPerLt, false)},
        {"DIST_FIXED", flag(&TourLine::distFixed)},
        {"DIST_UPTO", number(&TourLine::distUpto, true)},
        {"CONS_DIST", number(&TourLine::consDist, true)},
        {"KM_RATE", money(&TourLine::kmRate)},
        {"FEC_RATE", money(&TourLine::fecRate)},
        {"FEC_AMOUNT", money(&TourLine::fecAmount)},
        {"RATE_DIST_FIXED", flag(&TourLine::rateDistFixed)},
        {"RATE_EXCESS_DIST", money(&TourLine::rateExcessDist)},
        {"KM_CONS_DIST", money(&TourLine::kmConsDist)},
        {"EXCESS_DIST", [](const TourLine &x) { return flagParam(x.excessDist); }},
        {"KM_EXCESS_DIST", money(&TourLine::kmExcessDist)},
        {"KM_AMOUNT_1", money(&TourLine::kmAmount1)},
        {"WPFD", flag(&TourLine::wpfd)},
        {"FUL_PRIC_DIFF", money(&TourLine::fulPricDiff)},
        {"KM_AMOUNT_2", money(&TourLine::kmAmount2)},
        {"TOTAL_KM_AMOUNT", money(&TourLine::totalKmAmount)},
        {"CUST_PICKUP_YN", flag(&TourLine::custPickupYn)},
        {"PICK_AMOUNT", money(&TourLine::pickAmount)},
        {"CUST_DROP_YN", flag(&TourLine::custDropYn)},
        {"DROP_AMOUNT", money(&TourLine::dropAmount)},
        {"NIGHT_HOLD_YN", flag(&TourLine::nightHoldYn)},
        {"NOOF_NH", number(&TourLine::noofNh, true)},
        {"NH_AMOUNT", money(&TourLine::nhAmount)},
        {"PARKFEE_YN", flag(&TourLine::parkfeeYn)},
        {"PARKFEE_AMOUNT", money(&TourLine::parkfeeAmount)},
        {"DRV_ALLOWANCE", money(&TourLine::drvAllowance)},
        {"MAINTENANCE_CHRG", money(&TourLine::maintenanceChrg)},
        {"OUTSTN_CHRG", money(&TourLine::outstnChrg)},
        {"LUBE_QTY", number(&TourLine::lubeQty, false)},
        {"LUBE_KM_UPTO", number(&TourLine::lubeKmUpto, true)},
        {"LUBE_TOT_QTY", number(&TourLine::lubeTotQty, false)},
        {"LUBE_RATE", money(&TourLine::lubeRate)},
        {"LUBE_AMOUNT", money(&TourLine::lubeAmount)},
        {"DS_TOTAL", money(&TourLine::dsTotal)},
        {"DOC_STATUS", [](const TourLine &x) { return flagParam(x.docStatus); }},
        {"CREATED_ON", [](const TourLine &x) { return x.createdOn; }},
        {"CREATED_BY", [](const TourLine &x) { return QVariant(x.createdBy); }},
        {"UPDATE_ON", [](const TourLine &x) { return x.updateOn; }},
        {"UPDATE_BY", [](const TourLine &x) { return QVariant(x.updateBy); }}};
    const auto it = columns.constFind(column);
    if (it == columns.constEnd())
        throw DbError(QStringLiteral("No tour-line column %1").arg(column));
    return (*it)(l);
}

void storeTourLine(const QSqlDatabase &db, const TourLine &line, const QStringList &columns, bool existing)
{
    QVariantList values;
    for (const QString &c : columns) {
        QVariant v = tourLineColumn(line, c);
        // Every window that edits a tour line captions its description alike.
        if (v.typeId() == QMetaType::QString)
            v = TextBounds::bounded(db, "M_TBL_DUTYSHEETDETAILS", c, v.toString(),
                                    c == "TOUR_DESC" ? TextBounds::Field{"TOUR D&ESCRIPTION", "txt_TourDesc"}
                                                     : TextBounds::Field{});
        values << v;
    }
    if (existing) {
        QStringList sets;
        for (const QString &c : columns)
            sets << c + " = ?";
        values << line.docCode << line.tourCode << line.tourId;
        Db::exec(db,
                 "UPDATE M_TBL_DUTYSHEETDETAILS SET " + sets.join(", ") +
                     " WHERE DOC_CODE = ? AND TOUR_CODE = ? AND TOUR_ID = ?",
                 values);
        return;
    }
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << "?";
    Db::exec(db,
             "INSERT INTO M_TBL_DUTYSHEETDETAILS (" + columns.join(", ") + ") VALUES (" + marks.join(", ") +
                 ")",
             values);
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
