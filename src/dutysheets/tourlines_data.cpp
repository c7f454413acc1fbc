#include "dutysheets/tourlines_data.h"

#include "core/counters.h"
#include "core/fields.h"
#include "core/textbounds.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <algorithm>

namespace {

const QString CrLf = QStringLiteral("\r\n");

QString yn(bool b)
{
    return b ? QStringLiteral("Y") : QStringLiteral("N");
}

using FieldValues::text;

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

    DutySheet::TourLine l;
    l.docCode = DutySheet::DocCode;
    l.docNo = e.docNo;
    l.tourCode = DutySheet::TourCode;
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
    DutySheet::storeTourLine(db, l, columns, exists);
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
    const auto line = DutySheet::readTourLine(db, tourId);
    if (!line)
        return std::nullopt;
    const DutySheet::TourLine &l = *line;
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
    const QString mode = TextBounds::bounded(db, "M_TBL_DUTYSHEET", "BOOKING_MODE", f.bookingMode.trimmed(),
                                             {"BOO&KING MODE", "txt_BookMode"});
    Transaction tx(db);
    QSqlQuery q = Db::exec(db,
                           "UPDATE M_TBL_DUTYSHEET SET DAYS_TOURED = ?, METER_START = ?, METER_END = ?, "
                           "TOTL_METER_KM = ?, BOOKING_MODE = ?, UPDATE_BY = ?, UPDATE_ON = ? "
                           "WHERE DOC_CODE = ? AND DOC_NO = ?",
                           {f.daysToured, f.meterStart, f.meterEnd, total, mode, by,
                            DutySheet::dateTimeParam(now), DutySheet::DocCode, docNo});
    if (q.numRowsAffected() < 1)
        throw Refusal("DUTYSHEET NO " + QString::number(docNo) + " IS NOT FOUND ....");
    tx.commit();
    return total;
}

} // namespace MiscInfo
