// The data side of the advice notes of duty sheets that get no customer invoice, ANCP05 (DNRI sheets) and
// ANCP06 (sheets billed to a package-tour customer), one code path told apart by its Kind: the sheet lookup
// and its lock, the tour rows the office enters for it and their grid, pricing a row from the owner's rate
// chart 2, the totals, the posting with its journal rows, the balance snapshot and the voucher's commands.
// No widgets.
#include "advice/ancp05_data.h"

#include "advice/advice_data.h"
#include "advice/ownerpricing_data.h"
#include "advice/snapshot_data.h"
#include "core/clock.h"
#include "core/counters.h"
#include "core/fields.h"
#include "core/journal.h"
#include "core/plannerhints.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QVariant>
#include <limits>

using FieldValues::Decimal;
using FieldValues::readAmount;
using FieldValues::readDecimal;
using TourLines::TourLine;

namespace Ancp05 {

namespace {

using FieldValues::amount;
using FieldValues::dayParam;
using FieldValues::stampWithName;
using FieldValues::text;
using FieldValues::whole;

// A number made whole as the window reads hours and km: nearest, halves to the even neighbour.
qint64 wholeOf(const Decimal &d)
{
    const qint64 div = static_cast<qint64>(pow10(d.scale));
    qint64 q = d.units / div;
    const qint64 r = d.units % div;
    const qint64 twice = 2 * (r < 0 ? -r : r);
    if (twice > div || (twice == div && q % 2 != 0))
        q += d.units < 0 ? -1 : 1;
    return q;
}

qint64 wholeText(const QString &text)
{
    const auto d = readDecimal(text);
    return d ? wholeOf(*d) : 0;
}

Money amountOr0(const QString &text)
{
    return readAmount(text).value_or(Money());
}

Money journalSum(const QSqlDatabase &db, const QString &docCode, qint64 sheetNo)
{
    return Money::fromVariant(Db::scalar(db,
                                         "SELECT SUM(GRAND_TOTAL) FROM M_TBL_TRANSACTION WHERE DOC_CODE = ? "
                                         "AND IN_DOCNO = ? AND DOC_STATUS = ?",
                                         {docCode, sheetNo, Live}));
}

// By the sheet alone: a note crediting another owner still holds the sheet.
bool hasLiveAdvice(const QSqlDatabase &db, const Kind &k, qint64 sheetNo)
{
    return Db::scalar(db,
                      "SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_CODE = ? AND IN_DOCCODE = ? AND "
                      "IN_DOCNO = ? AND DOC_STATUS <> ?",
                      {k.docCode, SheetCode, sheetNo, Cancelled})
               .toLongLong() > 0;
}

// The sheet row, locked where the engine locks: the point two workstations meet at when one posts the advice
// note and the other changes its tour rows.
QString lockSheet(const QSqlDatabase &db, qint64 sheetNo)
{
    QSqlQuery q = Db::exec(db,
                           "SELECT DOC_STATUS FROM M_TBL_DUTYSHEET WHERE DOC_CODE = ? AND DOC_NO = ?" +
                               Dialect::forUpdate(db),
                           {SheetCode, sheetNo});
    return q.next() ? text(q, "DOC_STATUS") : QString();
}

bool isDnri(const QString &status)
{
    return status == QLatin1String("DNRI") || status == QLatin1String("DSPC");
}

// Locks the sheet and tells whether it still takes this kind of advice note.
bool sheetTakesAdvice(const QSqlDatabase &db, const Kind &k, qint64 sheetNo)
{
    const QString status = lockSheet(db, sheetNo);
    if (k.sheets == Kind::Sheets::Dnri)
        return isDnri(status);
    if (status.isEmpty() || status == Cancelled)
        return false;
    const QString type = Db::scalar(db,
                                    "SELECT c.CUST_TYPE FROM M_TBL_DUTYSHEET s INNER JOIN M_TBL_CUSTOMER c "
                                    "ON c.CUST_ID = s.BILL_CUST_ID WHERE s.DOC_CODE = ? AND s.DOC_NO = ?",
                                    {SheetCode, sheetNo})
                             .toString()
                             .trimmed();
    return type == QLatin1String("CBPT");
}

QString lubeText(qint64 tenThousandths)
{
    QString s = Money::fromPaise(tenThousandths / 100).toString(); // the whole and two decimals
    const qint64 rest = (tenThousandths < 0 ? -tenThousandths : tenThousandths) % 100;
    if (rest != 0)
        s += QStringLiteral("%1").arg(rest, 2, 10, QLatin1Char('0'));
    while (s.contains('.') && (s.endsWith('0') || s.endsWith('.')))
        s.chop(1);
    return s;
}

} // namespace

const Kind &kind()
{
    static const Kind k{DocCode, Kind::Sheets::Dnri, true, false, SheetNotDnri};
    return k;
}

// ---------------------------------------------------------------- the duty sheet

std::optional<SheetDetails> findSheet(const QSqlDatabase &db, qint64 sheetNo)
{
    return findSheet(db, kind(), sheetNo);
}

std::optional<SheetDetails> findSheet(const QSqlDatabase &db, const Kind &k, qint64 sheetNo)
{
    const QString statusRule = k.sheets == Kind::Sheets::Dnri
                                   ? QStringLiteral("s.DOC_STATUS IN ('DNRI', 'DSPC')")
                                   : QStringLiteral("s.DOC_STATUS <> 'CNCL'");
    QSqlQuery q = Db::exec(
        db,
        "SELECT s.DOC_NO, s.DOC_DATE, s.MDS_NO, s.DOC_STATUS, s.CUSTOMER_NAME, s.VO_ID, s.VEH_ID, s.DRV_ID, "
        "c.CUST_ID, c.CUSTOMER_NAME AS BILL_PARTY, c.CUST_TYPE, o.VO_NAME, v.VEH_BRANDID, b.VEH_BRAND, "
        "v.VEH_REGDNO, d.DRV_NAME, v.FUL_ID, f.FUL_TYPE "
        "FROM M_TBL_DUTYSHEET s "
        "INNER JOIN M_TBL_VEHICLE_OWNER v ON v.VEH_ID = s.VEH_ID AND v.VO_ID = s.VO_ID "
        "INNER JOIN MST_VEHICLEBRANDTYPE b ON b.VEH_BRANDID = v.VEH_BRANDID "
        "INNER JOIN M_TBL_VO_DRIVER d ON d.DRV_ID = s.DRV_ID "
        "INNER JOIN M_TBL_VEHICLEOWNER o ON o.VO_ID = s.VO_ID "
        "INNER JOIN M_TBL_CUSTOMER c ON c.CUST_ID = s.BILL_CUST_ID "
        "INNER JOIN MST_FUEL f ON f.FUL_ID = v.FUL_ID "
        "WHERE s.DOC_CODE = ? AND s.DOC_NO = ? AND " +
            statusRule,
        {SheetCode, sheetNo});
    if (!q.next())
        return std::nullopt;
    SheetDetails s;
    s.sheetNo = whole(q, "DOC_NO");
    s.sheetDate = FieldValues::readDateTime(q.value("DOC_DATE")).date();
    s.status = text(q, "DOC_STATUS");
    s.custId = whole(q, "CUST_ID");
    s.billParty = text(q, "BILL_PARTY");
    s.custType = text(q, "CUST_TYPE");
    Advice::readParties(q, s);
    return s;
}

std::optional<SavedAdvice> findLiveAdvice(const QSqlDatabase &db, qint64 sheetNo)
{
    return findLiveAdvice(db, kind(), sheetNo);
}

std::optional<SavedAdvice> findLiveAdvice(const QSqlDatabase &db, const Kind &k, qint64 sheetNo)
{
    QSqlQuery q = Db::exec(db,
                           "SELECT * FROM M_TBL_TRANSACTION WHERE DOC_CODE = ? AND IN_DOCCODE = ? AND "
                           "IN_DOCNO = ? AND DOC_STATUS <> ? ORDER BY DOC_NO DESC",
                           {k.docCode, SheetCode, sheetNo, Cancelled});
    if (!q.next())
        return std::nullopt;
    SavedAdvice s;
    Advice::readSavedNote(q, s);
    s.ownerId = whole(q, "TO_CUSTID");
    if (!q.value("DRV_BALANCE").isNull())
        s.driverBalance = amount(q, "DRV_BALANCE");
    return s;
}

// ---------------------------------------------------------------- tour rows

QList<TourLine> tourRows(const QSqlDatabase &db, qint64 sheetNo, qint64 custId)
{
    return tourRows(db, kind(), sheetNo, custId);
}

QList<TourLine> tourRows(const QSqlDatabase &db, const Kind &k, qint64 sheetNo, qint64 custId)
{
    QList<TourLine> out;
    for (const TourLine &l : TourLines::readTourLines(db, k.docCode, sheetNo))
        if ((!k.rowsByCustomer || l.custId == custId) && l.tourCode == k.docCode)
            out << l;
    return out;
}

QList<TourLine> postedRows(const QSqlDatabase &db, const Kind &k, qint64 sheetNo)
{
    QList<TourLine> out;
    for (const TourLine &l : TourLines::readTourLines(db, k.docCode, sheetNo))
        if (l.tourCode == k.docCode)
            out << l;
    return out;
}

std::optional<TourLine> tourRow(const QSqlDatabase &db, qint64 sheetNo, qint64 tourId)
{
    return tourRow(db, kind(), sheetNo, tourId);
}

std::optional<TourLine> tourRow(const QSqlDatabase &db, const Kind &k, qint64 sheetNo, qint64 tourId)
{
    for (const TourLine &l : TourLines::readTourLines(db, k.docCode, sheetNo))
        if (l.tourId == tourId && l.tourCode == k.docCode)
            return l;
    return std::nullopt;
}

QList<QPair<QString, int>> tourGridColumns()
{
    using namespace TourColumn;
    return Advice::tourHeaders(
        Advice::tourGridLead<Column>() +
            QList<Advice::TourHeader>{
                {.column = TourAmount, .caption = "TOUR AMOUNT /-", .widthTwips = 1500}} +
            Advice::tourGridCharges<Column>() +
            QList<Advice::TourHeader>{
                {.column = LubeLitres, .caption = "LUBE LT", .widthTwips = 1200},
                {.column = LubeKm, .caption = "KM CONS", .widthTwips = 1200},
                {.column = LubeRate, .caption = "LUBE RATE", .widthTwips = 1200},
                {.column = LubeQuantity, .caption = "TOTL QTY", .widthTwips = 1200},
                {.column = LubeAmount, .caption = "TOTAL LUBE AMT", .widthTwips = 1200}} +
            Advice::tourGridStamps<Column>(),
        Count);
}

bool isAmountColumn(int c)
{
    using namespace TourColumn;
    static const QList<int> amounts{TourAmount,      OtRate,        OtAmount,      KmRate,    KmAmount1,
                                    TenderFuelPrice, CurrFuelPrice, FuelPriceDiff, KmAmount2, TotalKmAmount,
                                    Pickup,          Drop,          NightHold,     ParkFee,   LubeRate,
                                    LubeAmount,      Total};
    return amounts.contains(c);
}

QVariantList tourRowValues(const TourLine &r, int serial)
{
    using namespace TourColumn;
    auto stampOf = [](const QVariant &on, const QString &by) {
        return FieldValues::dateCaption(on) + QStringLiteral(" - ") + by.trimmed();
    };
    auto money = [](Money m) { return QVariant::fromValue(m); };
    QVariantList c(TourColumns);
    c[SlNo] = qint64(serial);
    c[TourId] = r.tourId;
    c[TourDate] = r.tourDate;
    c[TourType] = r.shortCode;
    c[Description] = r.tourDesc;
    c[TourAmount] = money(r.tourAmount);
    c[WrkHrs] = r.wrkHrs;
    c[HrsWrkd] = r.hrsWrkd;
    c[OtHrs] = r.otHrs;
    c[OtRate] = money(r.otRate);
    c[OtAmount] = money(r.otAmount);
    c[FuelType] = r.fulType;
    c[Mileage] = r.milPerLt;
    c[Distance] = r.distToured;
    c[DistFixed] = r.distFixed;
    c[DistUpto] = r.distUpto;
    c[ConsDist] = r.consDist;
    c[KmRate] = money(r.kmRate);
    c[KmAmount1] = money(r.kmAmount1);
    c[Wpfd] = r.wpfd;
    c[TenderFuelPrice] = money(r.tendrFulPrice);
    c[CurrFuelPrice] = money(r.currFulPrice);
    c[FuelPriceDiff] = money(r.fulPricDiff);
    c[KmAmount2] = money(r.kmAmount2);
    c[TotalKmAmount] = money(r.totalKmAmount);
    c[Pickup] = money(r.pickAmount);
    c[Drop] = money(r.dropAmount);
    c[NightHold] = money(r.nhAmount);
    c[ParkFee] = money(r.parkfeeAmount);
    c[LubeLitres] = r.lubeQty;
    c[LubeKm] = r.lubeKmUpto;
    c[LubeRate] = money(r.lubeRate);
    c[LubeQuantity] = r.lubeTotQty;
    c[LubeAmount] = money(r.lubeAmount);
    c[Total] = money(r.dsTotal);
    c[CreatedOnBy] = stampOf(r.createdOn, r.createdBy);
    c[UpdateOnBy] = stampOf(r.updateOn, r.updateBy);
    return c;
}

QStringList emptyTourRowCells()
{
    using namespace TourColumn;
    QStringList cells(TourColumns);
    cells[TourId] = "0";
    for (int c :
         {WrkHrs, HrsWrkd, OtHrs, Mileage, Distance, DistUpto, ConsDist, LubeLitres, LubeKm, LubeQuantity})
        cells[c] = "0";
    cells[DistFixed] = cells[Wpfd] = "N";
    for (int c = 0; c < TourColumns; ++c)
        if (isAmountColumn(c))
            cells[c] = "0.00";
    return cells;
}

QList<QPair<QString, int>> summaryGridColumns()
{
    return QList<QPair<QString, int>>{{"", 120}} + Advice::chargeTotalsColumns() +
           QList<QPair<QString, int>>{{"LUBE AMOUNT /-", 1500}, {"TOTAL AMT /-", 2500}};
}

QVariantList summaryValues(const DutySheet::TourTotals &t)
{
    return {QVariant(),
            QVariant::fromValue(t.tour),
            QVariant::fromValue(t.km),
            QVariant::fromValue(t.ot),
            QVariant::fromValue(t.nightHold),
            QVariant::fromValue(t.pickup),
            QVariant::fromValue(t.drop),
            QVariant::fromValue(t.parkFee),
            QVariant::fromValue(t.lube),
            QVariant::fromValue(t.total)};
}

// ---------------------------------------------------------------- a tour row's charges

TourInput inputOf(const TourLine &r)
{
    TourInput in;
    in.tourId = r.tourId;
    in.sheetNo = r.docNo;
    in.custId = r.custId;
    in.vehId = r.vehId;
    in.brandId = r.vehBrandId;
    in.fulId = r.fulId;
    in.fulType = r.fulType;
    in.chartId = r.chartId;
    in.tourTypeId = r.tourTypeId;
    in.tourType = r.tourType;
    in.tourDate = r.tourDate;
    in.description = r.tourDesc;
    in.wrkHrs = r.wrkHrs;
    in.mileage = r.milPerLt;
    in.distFixed = r.distFixed;
    in.distUpto = r.distUpto;
    in.wpfd = r.wpfd;
    in.lubeKm = r.lubeKmUpto;
    in.lubeLt = r.lubeQty;
    in.kmRate = r.kmRate;
    in.tenderFuelPrice = r.tendrFulPrice;
    in.lubeRate = r.lubeRate;
    in.tourAmount = r.tourAmount.toString();
    in.hrsWrkd = r.hrsWrkd;
    in.otRate = r.otRate.toString();
    in.distToured = r.distToured;
    in.currFuelPrice = r.currFulPrice.toString();
    in.pickup = r.custPickupYn.trimmed() == QLatin1String("Y");
    in.drop = r.custDropYn.trimmed() == QLatin1String("Y");
    in.nightHold = r.nightHoldYn.trimmed() == QLatin1String("Y");
    in.parking = r.parkfeeYn.trimmed() == QLatin1String("Y");
    in.pickAmount = r.pickAmount.toString();
    in.dropAmount = r.dropAmount.toString();
    in.nhAmount = r.nhAmount.toString();
    in.parkFee = r.parkfeeAmount.toString();
    return in;
}

TourFigures priceTour(const TourInput &in)
{
    TourFigures f;
    // Hours as typed, to the ten-thousandth their columns hold: an hour and a half is never two.
    const qint64 worked = TourLines::readQuantity(in.hrsWrkd).value_or(0);
    const qint64 included = TourLines::readQuantity(in.wrkHrs).value_or(0);
    f.otHours = worked > included ? worked - included : 0;
    f.otAmount = OwnerPricing::times(amountOr0(in.otRate), Decimal{f.otHours, 4});

    const auto toured = readDecimal(in.distToured);
    const qint64 touredWhole = toured ? wholeOf(*toured) : 0;
    const QString df = in.distFixed.trimmed();
    if (df == QLatin1String("N")) {
        f.consDist = touredWhole;
    } else if (df == QLatin1String("Y")) {
        const auto upto = readDecimal(in.distUpto).value_or(Decimal{});
        const qint64 uptoWhole = wholeOf(upto);
        f.consDist = touredWhole > uptoWhole ? touredWhole - uptoWhole : 0;
    }
    f.kmAmount1 = OwnerPricing::times(in.kmRate, Decimal{f.consDist, 0});

    const Money diff = amountOr0(in.currFuelPrice) - in.tenderFuelPrice;
    f.fuelDiff = diff.isNegative() ? Money() : diff;
    if (in.wpfd.trimmed() == QLatin1String("Y")) {
        const auto mileage = readDecimal(in.mileage);
        if (mileage)
            f.kmAmount2 =
                OwnerPricing::fuelCost(f.fuelDiff, *mileage, Decimal{f.consDist, 0}).value_or(Money());
    }
    f.kmTotal = f.kmAmount1 + f.kmAmount2;

    // Litres for the whole distance, kept to four decimals as the row stores them; the amount from those.
    const qint64 lubeKm = wholeText(in.lubeKm);
    const qint64 lubeLt = wholeText(in.lubeLt);
    qint64 qty = 0; // ten-thousandths of a litre
    if (lubeKm > 0) {
        const __int128 n = __int128(touredWhole) * lubeLt * 10000;
        qty = qint64((2 * (n % lubeKm) >= lubeKm) ? n / lubeKm + 1 : n / lubeKm);
    }
    f.lubeQty = lubeText(qty);
    f.lubeAmount = OwnerPricing::times(in.lubeRate, Decimal{qty, 4});
    return f;
}

std::optional<Refusal> tourRefusal(const TourInput &in)
{
    if (in.description.trimmed().isEmpty())
        return Refusal(NoDescription, QStringLiteral("txt_TourDesc"));
    if (in.parking && wholeText(in.parkFee) == 0)
        return Refusal(NoParkFee, QStringLiteral("txt_ParkFee"));
    if (in.tourTypeId <= 0)
        return Refusal(NoTourType, QStringLiteral("Cmb_TourType"));
    if (in.chartId <= 0)
        return Refusal(NoChartRow, QStringLiteral("Cmb_TourType"));
    for (const QString &box : {in.tourAmount, in.otRate, in.currFuelPrice})
        if (!readAmount(box))
            return Refusal(TourNotNumber);
    for (const QString &box : {in.hrsWrkd, in.distToured})
        if (!readDecimal(box))
            return Refusal(TourNotNumber);
    if (in.pickup && !readAmount(in.pickAmount))
        return Refusal(TourNotNumber, QStringLiteral("txt_P_Rate"));
    if (in.drop && !readAmount(in.dropAmount))
        return Refusal(TourNotNumber, QStringLiteral("txt_D_Rate"));
    if (in.nightHold && !readAmount(in.nhAmount))
        return Refusal(TourNotNumber, QStringLiteral("txt_NH_Rate"));
    return std::nullopt;
}

PricedTour pricedTour(const TourInput &in, const QString &docCode)
{
    PricedTour p;
    p.figures = priceTour(in);
    const TourFigures &f = p.figures;
    TourLine &l = p.line;
    l.docCode = docCode;
    l.docNo = in.sheetNo;
    l.tourCode = docCode;
    l.tourId = in.tourId;
    l.chartId = in.chartId;
    l.tourDate = in.tourDate;
    l.tourTypeId = in.tourTypeId;
    l.tourDesc = in.description.trimmed();
    l.custId = in.custId;
    l.vehId = in.vehId;
    l.vehBrandId = in.brandId;
    l.fulId = in.fulId;
    l.fulType = in.fulType;
    l.tourAmount = amountOr0(in.tourAmount);
    l.hrsWrkd = in.hrsWrkd.trimmed();
    l.wrkHrs = in.wrkHrs.trimmed();
    l.otHrs = TourLines::quantityText(f.otHours);
    l.otRate = amountOr0(in.otRate);
    l.otAmount = f.otAmount;
    l.distToured = in.distToured.trimmed();
    l.tendrFulPrice = in.tenderFuelPrice;
    l.currFulPrice = amountOr0(in.currFuelPrice);
    l.milPerLt = in.mileage.trimmed();
    l.distFixed = in.distFixed.trimmed();
    l.distUpto = in.distUpto.trimmed();
    l.consDist = QString::number(f.consDist);
    l.kmRate = in.kmRate;
    l.kmAmount1 = f.kmAmount1;
    l.wpfd = in.wpfd.trimmed();
    l.fulPricDiff = f.fuelDiff;
    l.kmAmount2 = f.kmAmount2;
    l.totalKmAmount = f.kmTotal;
    auto extra = [](bool on, const QString &box, QString &flag, Money &amount) {
        flag = on ? QStringLiteral("Y") : QStringLiteral("N");
        amount = on ? amountOr0(box) : Money();
    };
    extra(in.pickup, in.pickAmount, l.custPickupYn, l.pickAmount);
    extra(in.drop, in.dropAmount, l.custDropYn, l.dropAmount);
    extra(in.nightHold, in.nhAmount, l.nightHoldYn, l.nhAmount);
    extra(in.parking, in.parkFee, l.parkfeeYn, l.parkfeeAmount);
    l.noofNh = in.nightHold ? QStringLiteral("1") : QStringLiteral("0");
    // Rate chart 2 leaves its lube settings empty: the row keeps 0, as the editor shows them.
    l.lubeQty = in.lubeLt.trimmed().isEmpty() ? QStringLiteral("0") : in.lubeLt.trimmed();
    l.lubeKmUpto = in.lubeKm.trimmed().isEmpty() ? QStringLiteral("0") : in.lubeKm.trimmed();
    l.lubeTotQty = f.lubeQty;
    l.lubeRate = in.lubeRate;
    l.lubeAmount = f.lubeAmount;

    OwnerPricing::Charges c;
    c.tour = l.tourAmount;
    c.km = l.totalKmAmount;
    c.overtime = l.otAmount;
    c.pickup = l.pickAmount;
    c.drop = l.dropAmount;
    c.nightHold = l.nhAmount;
    c.parkFee = l.parkfeeAmount;
    c.lube = l.lubeAmount;
    l.dsTotal = c.total();
    return p;
}

qint64 saveTourRow(const QSqlDatabase &db, const TourInput &in, const QString &by, const QDate &today)
{
    return saveTourRow(db, kind(), in, by, today);
}

qint64 saveTourRow(const QSqlDatabase &db, const Kind &k, const TourInput &in, const QString &by,
                   const QDate &today)
{
    if (const auto r = tourRefusal(in))
        throw *r;
    Transaction t(db);
    if (!sheetTakesAdvice(db, k, in.sheetNo))
        throw Refusal(k.sheetRefused);
    if (hasLiveAdvice(db, k, in.sheetNo))
        throw Refusal(RowsLocked);
    if (Db::scalar(db, "SELECT COUNT(*) FROM MST_TOURTYPE WHERE TOURTYPE_ID = ?", {in.tourTypeId})
            .toLongLong() == 0)
        throw Refusal(NoTourType, QStringLiteral("Cmb_TourType"));

    PricedTour p = pricedTour(in, k.docCode);
    TourLine &l = p.line;
    l.updateOn = today;
    l.updateBy = by;
    const bool existing =
        in.tourId > 0 && Db::scalar(db,
                                    "SELECT COUNT(*) FROM M_TBL_DUTYSHEETDETAILS WHERE DOC_CODE = ? AND "
                                    "TOUR_CODE = ? AND TOUR_ID = ? AND DOC_NO = ?",
                                    {k.docCode, k.docCode, in.tourId, in.sheetNo})
                                 .toLongLong() > 0;
    // A row deleted meanwhile comes back under its id; an id another sheet's row holds is never reused.
    const bool idTaken = !existing && in.tourId > 0 &&
                         Db::scalar(db,
                                    "SELECT COUNT(*) FROM M_TBL_DUTYSHEETDETAILS WHERE DOC_CODE = ? AND "
                                    "TOUR_CODE = ? AND TOUR_ID = ?",
                                    {k.docCode, k.docCode, in.tourId})
                                 .toLongLong() > 0;
    if (l.tourId <= 0 || idTaken)
        l.tourId = drawCounterWithin(TourCounter, db);
    QStringList columns{
        "CHART_ID",      "TOUR_DATE",      "TOURTYPE_ID",     "TOUR_DESC",      "CUST_ID",
        "VEH_ID",        "VEH_BRANDID",    "FUL_ID",          "TOUR_AMOUNT",    "HRS_WRKD",
        "WRK_HRS",       "OT_HRS",         "OT_RATE",         "OT_AMOUNT",      "DIST_TOURED",
        "FUL_TYPE",      "TENDR_FULPRICE", "CURR_FULPRICE",   "MIL_PER_LT",     "DIST_FIXED",
        "DIST_UPTO",     "CONS_DIST",      "KM_RATE",         "KM_AMOUNT_1",    "WPFD",
        "FUL_PRIC_DIFF", "KM_AMOUNT_2",    "TOTAL_KM_AMOUNT", "CUST_PICKUP_YN", "PICK_AMOUNT",
        "CUST_DROP_YN",  "DROP_AMOUNT",    "NIGHT_HOLD_YN",   "NOOF_NH",        "NH_AMOUNT",
        "PARKFEE_YN",    "PARKFEE_AMOUNT", "LUBE_QTY",        "LUBE_KM_UPTO",   "LUBE_TOT_QTY",
        "LUBE_RATE",     "LUBE_AMOUNT",    "DS_TOTAL",        "UPDATE_ON",      "UPDATE_BY"};
    if (!existing) {
        l.createdOn = today;
        l.createdBy = by;
        columns =
            QStringList{"DOC_CODE", "DOC_NO", "TOUR_CODE", "TOUR_ID", "CREATED_ON", "CREATED_BY"} + columns;
    }
    TourLines::storeTourLine(db, l, columns, existing);
    t.commit();
    return l.tourId;
}

void deleteTourRow(const QSqlDatabase &db, qint64 sheetNo, qint64 tourId)
{
    deleteTourRow(db, kind(), sheetNo, tourId);
}

bool deleteTourRow(const QSqlDatabase &db, const Kind &k, qint64 sheetNo, qint64 tourId)
{
    if (tourId < 1)
        throw Refusal(NothingToDelete);
    Transaction t(db);
    if (hasLiveAdvice(db, k, sheetNo))
        throw Refusal(RowsLocked);
    const QSqlQuery q =
        Db::exec(db,
                 "DELETE FROM M_TBL_DUTYSHEETDETAILS WHERE DOC_CODE = ? AND TOUR_CODE = ? AND "
                 "TOUR_ID = ? AND DOC_NO = ?",
                 {k.docCode, k.docCode, tourId, sheetNo});
    const bool deleted = q.numRowsAffected() > 0;
    t.commit();
    return deleted;
}

QString tourConfirmText(const QString &docNo, const QString &docDate, const QString &customer,
                        const QString &billParty, const TourInput &in)
{
    return QStringList{"ARE YOU ABOUT ADD OR UPDATE DUTY SHEET DETAILS ....",
                       " DOCUMENT NO : " + docNo.trimmed(),
                       " DOCUMENT DT : " + docDate.trimmed(),
                       " CUSTOMER NAME : " + customer.trimmed(),
                       " BILL TO PARTY : " + billParty.trimmed(),
                       " TOUR DATE : " + Clock::formatDate(in.tourDate),
                       " TOUR DESC : " + in.description.trimmed(),
                       " TOUR TYPE : " + in.tourType.trimmed(),
                       " ARE YOU SURE WANT TO PROCEED (Y/N) ? "}
        .join(QStringLiteral("\r\n"));
}

QString tourSuccessText(qint64 tourId, const QString &docNo, const QString &docDate, const QString &customer,
                        const QString &billParty, const TourInput &in)
{
    return QStringList{TourSaved,
                       " TOUR SL NO : " + QString::number(tourId) + " DOCUMENT NO : " + docNo.trimmed(),
                       " DOCUMENT DT : " + docDate.trimmed(),
                       " CUSTOMER NAME : " + customer.trimmed(),
                       " BILL TO PARTY : " + billParty.trimmed(),
                       " TOUR DATE : " + Clock::formatDate(in.tourDate),
                       " TOUR DESC : " + in.description.trimmed(),
                       " TOUR TYPE : " + in.tourType.trimmed()}
        .join(QStringLiteral("\r\n"));
}

QString deleteConfirmText(const QDate &tourDate, const QString &desc, const QString &tourType,
                          const QString &tourAmount, const QString &otAmount, const QString &kmAmount)
{
    auto two = [](const QString &s) { return amountOr0(s).toString(); };
    return QStringList{" YOU ARE ABOUT TO DELETE TOUR DETAILS .... ",
                       " PLEASE READ INFORMATION BEFORE PROCEEDING .... ",
                       " TOUR DATE : " + Clock::formatDate(tourDate),
                       " TOUR DESC : " + desc.trimmed(),
                       " TOUR TYPE : " + tourType.trimmed(),
                       " TOUR AMOUNT /- : " + two(tourAmount),
                       " O.T AMOUNT /- : " + two(otAmount),
                       " K.M AMOUNT /- : " + two(kmAmount),
                       " ARE YOU SURE WANT TO PROCEED WITH DELETION (Y/N) ? "}
        .join(QStringLiteral("\r\n"));
}

// ---------------------------------------------------------------- rate chart 2 for the editor

QList<QPair<qint64, QString>> chartTourTypes(const QSqlDatabase &db, qint64 voId, qint64 brandId,
                                             qint64 fulId)
{
    QSqlQuery q = Db::exec(db,
                           "SELECT t.TOURTYPE_ID, t.TOUR_TYPE FROM M_TBL_CHART_2 c "
                           "INNER JOIN MST_TOURTYPE t ON t.TOURTYPE_ID = c.TOURTYPE_ID "
                           "WHERE c.VO_ID = ? AND c.VEH_BRANDID = ? AND c.FUL_ID = ? ORDER BY t.TOUR_TYPE",
                           {voId, brandId, fulId});
    QList<QPair<qint64, QString>> out;
    while (q.next())
        out << qMakePair(whole(q, "TOURTYPE_ID"), text(q, "TOUR_TYPE"));
    return out;
}

std::optional<Chart2> chartRow(const QSqlDatabase &db, qint64 voId, qint64 brandId, qint64 fulId,
                               qint64 tourTypeId)
{
    QSqlQuery q = Db::exec(db,
                           "SELECT c.*, t.SHORT_CODE FROM M_TBL_CHART_2 c "
                           "INNER JOIN MST_TOURTYPE t ON t.TOURTYPE_ID = c.TOURTYPE_ID "
                           "WHERE c.VO_ID = ? AND c.VEH_BRANDID = ? AND c.FUL_ID = ? AND c.TOURTYPE_ID = ?",
                           {voId, brandId, fulId, tourTypeId});
    if (!q.next())
        return std::nullopt;
    Chart2 c;
    c.chartId = whole(q, "CHART_ID");
    c.shortCode = text(q, "SHORT_CODE");
    c.tourRate = amount(q, "TOUR_RATE");
    c.fuelRate = amount(q, "FUL_RATE");
    c.kmRate = amount(q, "KILO_RATE");
    c.otRate = amount(q, "OT_RATE");
    c.pickupRate = amount(q, "PICKUP_RATE");
    c.dropRate = amount(q, "DROP_RATE");
    c.nightHoldRate = amount(q, "NIGHT_HOLD_RATE");
    c.lubeRate = amount(q, "LUBE_RATE");
    c.wpfd = text(q, "W_PAY_FUEL_DIFF");
    c.mileage = FieldValues::numberAsStored(q.value("MILEAGE_DIST"));
    c.distFixed = text(q, "DIST_FIXED");
    c.distUpto = FieldValues::numberAsStored(q.value("DIST_UPTO"));
    c.wrkHrs = FieldValues::numberAsStored(q.value("WRK_HRS"));
    c.lubeKm = FieldValues::numberAsStored(q.value("LUBE_DIST"));
    c.lubeLt = FieldValues::numberAsStored(q.value("LUBE_LT"));
    return c;
}

void applyChart(TourInput &in, const Chart2 &c)
{
    in.chartId = c.chartId;
    in.wrkHrs = c.wrkHrs;
    in.mileage = c.mileage;
    in.distFixed = c.distFixed;
    in.distUpto = c.distUpto;
    in.wpfd = c.wpfd;
    in.lubeKm = c.lubeKm;
    in.lubeLt = c.lubeLt;
    in.kmRate = c.kmRate;
    in.tenderFuelPrice = c.fuelRate;
    in.lubeRate = c.lubeRate;
}

QString noChartText(const QString &voName, const QString &tourType, const QString &brand, const QString &fuel)
{
    return QStringList{"SORRY RATE CHART FORMAT - 2 NOT PREPARED FOR ....",
                       " V.O NAME : " + voName.trimmed(),
                       " TOUR TYPE : " + tourType.trimmed(),
                       " VEHICLE BRAND :" + brand.trimmed(),
                       " FUEL TYPE : " + fuel.trimmed(),
                       " KINDLY PREPARE RATE CHART AND THEN PROCEED ..."}
        .join(QStringLiteral("\r\n"));
}

// ---------------------------------------------------------------- totals

std::optional<Figures> figuresOf(Money total, const QString &discPercent, const QString &discOnAmount,
                                 const QString &extCharge)
{
    const auto amounts = Advice::amountFigures(total, discPercent, discOnAmount, extCharge);
    if (!amounts)
        return std::nullopt;
    Figures f;
    static_cast<Advice::AmountFigures &>(f) = *amounts;
    f.total = total;
    return f;
}

Money amountPaid(const QSqlDatabase &db, qint64 sheetNo)
{
    return journalSum(db, QStringLiteral("FTCR04"), sheetNo);
}

Money amountReturned(const QSqlDatabase &db, qint64 sheetNo)
{
    return journalSum(db, QStringLiteral("FRCR04"), sheetNo);
}

qint64 driverBalance(Money grandTotal, Money ownerAmount, Money paid, Money returned)
{
    return AdviceSnapshot::workOut({0, grandTotal, paid, returned, ownerAmount}).driverBalance;
}

// ---------------------------------------------------------------- posting

std::optional<Refusal> postRefusal(const Kind &k, const PostInput &in, Money total)
{
    if (const auto r = postRefusal(in, total))
        return r;
    if (k.needsRows && in.shownRows == 0)
        return Refusal(NoTourRows);
    return std::nullopt;
}

std::optional<Refusal> postRefusal(const PostInput &in, Money total)
{
    if (in.sheet.sheetNo <= 0 || in.sheet.billParty.trimmed().isEmpty())
        return Refusal(NoSheet, QStringLiteral("txt_DSNO"));
    return Advice::figuresRefusal(Advice::amountFigures(total, in.discPercent, in.discOnAmount, in.extCharge),
                                  GrandTotalZero);
}

QStringList sheetAndAmounts(const SheetDetails &s, Money total, Money extra, Money deduction, Money grand)
{
    return {" DUTYSHEET NO : " + QString::number(s.sheetNo),
            " DUTYSHEET DT : " + Clock::formatDate(s.sheetDate),
            " MDS NO : " + s.mdsNo,
            " CUSTOMER TYPE : " + s.custType,
            " CUSTOMER NAME : " + s.billParty,
            " TOTAL AMOUNT : " + total.toString(),
            " EXT AMOUNT : " + extra.toString(),
            " DEDUCTION AMOUNT : " + deduction.toString(),
            " GRAND TOTAL : " + grand.toString()};
}

QString confirmText(const PostInput &in, const Figures &f)
{
    return (QStringList{"ARE YOU ABOUT GENERATE ADVICE NOTE CREDIT POSTING ( ANCP05 ) FOR DNRI ...."} +
            sheetAndAmounts(in.sheet, f.total, f.extCharge, f.discAmount, f.grandTotal) +
            QStringList{" ARE YOU SURE WANT TO PROCEED (Y/N) ?"})
        .join(QStringLiteral("\r\n"));
}

QString successText(const SheetDetails &s, const SavedAdvice &saved)
{
    return (QStringList{Saved, " ADVICE NO : " + QString::number(saved.docNo)} +
            sheetAndAmounts(s, saved.total, saved.extCharge, saved.discAmount, saved.grandTotal))
        .join(QStringLiteral("\r\n"));
}

QString narration(const PostInput &in, const Figures &f, const DutySheet::TourTotals &t, qint64 adviceNo)
{
    return ("DNRI - POSTING RS " + f.grandTotal.toString() + narrationTail(in, t, adviceNo)).trimmed();
}

QString narrationTail(const PostInput &in, const DutySheet::TourTotals &t, qint64 adviceNo)
{
    const SheetDetails &s = in.sheet;
    return ", DS-NO: " + QString::number(s.sheetNo) + ", DT: " + Clock::formatDate(s.sheetDate) +
           ", MDS NO: " + s.mdsNo + ", VIDE ADV NO : " + QString::number(adviceNo) +
           ", DT : " + Clock::formatDate(in.docDate) + ", 1) TOUR: " + t.tour.toString() +
           ", 2) K.M: " + t.km.toString() + ", 3) O.T: " + t.ot.toString() +
           ", 4) N.H: " + t.nightHold.toString() + ", 5) PICK: " + t.pickup.toString() +
           ", 6) DROP: " + t.drop.toString() + ", 7) P.FEE: " + t.parkFee.toString();
}

QString deductionText(const PostInput &in)
{
    return (in.discPercent.trimmed() + " % DEDUCTION RS " + in.discOnAmount.trimmed() + " / -").trimmed();
}

qint64 postAdvice(const QSqlDatabase &db, const PostInput &in, const QString &by, const QDate &today)
{
    return postAdvice(
        db, kind(), in,
        [&in](const QSqlDatabase &, const Figures &f, const DutySheet::TourTotals &t, qint64 no) {
            return narration(in, f, t, no);
        },
        by, today);
}

qint64 postAdvice(const QSqlDatabase &db, const Kind &k, const PostInput &in, const Narration &narrate,
                  const QString &by, const QDate &today)
{
    const SheetDetails &s = in.sheet;
    if (s.sheetNo <= 0 || s.billParty.trimmed().isEmpty())
        throw Refusal(NoSheet, QStringLiteral("txt_DSNO"));

    Transaction t(db);
    if (!sheetTakesAdvice(db, k, s.sheetNo))
        throw Refusal(k.sheetRefused);
    if (hasLiveAdvice(db, k, s.sheetNo))
        throw Refusal(AlreadyPosted);
    // The figures come from the rows as stored now; what the user confirmed must still be what they make.
    const QList<TourLine> rows = tourRows(db, k, s.sheetNo, s.custId);
    const DutySheet::TourTotals totals = DutySheet::sumTourLines(rows);
    if (totals.total != in.shownTotal || (k.needsRows && rows.size() != in.shownRows))
        throw Refusal(RowsChanged);
    PostInput stored = in;
    stored.shownRows = rows.size();
    if (const auto r = postRefusal(k, stored, totals.total))
        throw *r;
    const Figures f = *figuresOf(totals.total, in.discPercent, in.discOnAmount, in.extCharge);

    const qint64 adviceNo = drawCounterWithin(k.docCode, db);
    const Advice::Credit credit{k.docCode,
                                adviceNo,
                                in.docDate,
                                SheetCode,
                                s.sheetNo,
                                s.sheetDate,
                                narrate(db, f, totals, adviceNo).trimmed(),
                                deductionText(in),
                                f.total};
    Journal::post(db, {Advice::creditRow(credit, s, f, by, today)});
    t.commit();
    return adviceNo;
}

// ---------------------------------------------------------------- print

std::optional<BalanceSnapshot> Gen_ANCP_Balance(const QSqlDatabase &db, qint64 adviceNo)
{
    return Gen_ANCP_Balance(db, kind(), adviceNo);
}

SqlStatement snapshotFigures(const QSqlDatabase &, const Kind &k, const QList<qint64> &adviceNos)
{
    // The owner's amount is the kind's rows of the note's sheet whose tour type is known: the rows the note
    // was posted with, whoever the sheet bills today (rows cannot change while the note is live).
    QVariantList v{QStringLiteral("FTCR04"), Live, QStringLiteral("FRCR04"), Live, k.docCode, k.docCode};
    v << k.docCode << Live;
    const QString numbers = AdviceSnapshot::numberMarks(adviceNos, v);
    return {
        "SELECT a.DOC_NO, a.GRAND_TOTAL, "
        "(SELECT SUM(p.GRAND_TOTAL) FROM M_TBL_TRANSACTION p WHERE p.DOC_CODE = ? AND p.IN_DOCNO = "
        "a.IN_DOCNO AND p.DOC_STATUS = ?) AS PAID, "
        "(SELECT SUM(r.GRAND_TOTAL) FROM M_TBL_TRANSACTION r WHERE r.DOC_CODE = ? AND r.IN_DOCNO = "
        "a.IN_DOCNO AND r.DOC_STATUS = ?) AS RETURNED, "
        "(SELECT SUM(l.TOUR_AMOUNT) FROM M_TBL_DUTYSHEETDETAILS l INNER JOIN MST_TOURTYPE t ON "
        "t.TOURTYPE_ID = l.TOURTYPE_ID WHERE l.DOC_CODE = ? AND l.DOC_NO = a.IN_DOCNO AND l.TOUR_CODE = ?"
        ") AS OWNER FROM M_TBL_TRANSACTION a WHERE a.DOC_CODE = ? AND a.DOC_STATUS = ? AND a.DOC_NO IN (" +
            numbers + ")",
        v};
}

std::optional<BalanceSnapshot> Gen_ANCP_Balance(const QSqlDatabase &db, const Kind &k, qint64 adviceNo)
{
    const auto s = AdviceSnapshot::update(
        db, [&k](const QSqlDatabase &d, const QList<qint64> &nos) { return snapshotFigures(d, k, nos); },
        k.docCode, adviceNo);
    if (!s)
        return std::nullopt;
    return BalanceSnapshot{s->paid, s->returned, s->grandTotal, s->owner, s->balance, s->driverBalance};
}

ReportCommand ENV_ANCP05(const QSqlDatabase &db)
{
    return adviceCommand(db, kind(), QStringLiteral("ENV_ANCP05"), QStringLiteral("Com_ANCP05_Grouping"));
}

bool hasRowsToPrint(const QSqlDatabase &db, const Kind &k, qint64 adviceNo)
{
    const QVariant sheetNo =
        Db::scalar(db, "SELECT IN_DOCNO FROM M_TBL_TRANSACTION WHERE DOC_CODE = ? AND DOC_NO = ?",
                   {k.docCode, adviceNo});
    return sheetNo.isValid() && !postedRows(db, k, sheetNo.toLongLong()).isEmpty();
}

ReportCommand adviceCommand(const QSqlDatabase &db, const Kind &k, const QString &env,
                            const QString &grouping)
{
    // The code is the kind's own constant, never typed: it stands in the text so that the command takes
    // the advice number alone.
    Q_ASSERT(QRegularExpression(QStringLiteral("^[A-Z0-9]+$")).match(k.docCode).hasMatch());
    const QString code = QLatin1Char('\'') + k.docCode + QLatin1Char('\'');
    // One parent row per advice note whatever its rows: the fuel price printed is the latest tour row's. The
    // rows are those the note was posted with, whoever the sheet bills today. The kind and the date are
    // compared and sorted as expressions so that only the sheet's own index can serve: without figures SQLite
    // would walk every row of the kind through (code, kind) or (code, date).
    const QString rowsOfSheet = "FROM M_TBL_DUTYSHEETDETAILS h INNER JOIN MST_TOURTYPE t ON t.TOURTYPE_ID = "
                                "h.TOURTYPE_ID WHERE h.DOC_CODE = " +
                                code + " AND " + PlannerHint::unindexed("h.TOUR_CODE") + " = " + code + " ";
    const QString parent =
        "SELECT a.DOC_CODE, a.DOC_NO, a.DOC_DATE, a.IN_DOCNO, a.IN_DOCDATE, a.IN_DOCNO AS DS_NO, "
        "b.DOC_DATE AS DS_DATE, b.MDS_NO, " +
        Advice::voucherPartyColumns() + "(SELECT " + Dialect::plainNumber(db, "h.CURR_FULPRICE") + " " +
        rowsOfSheet + "AND h.DOC_NO = a.IN_DOCNO " + "ORDER BY " + PlannerHint::unindexed("h.TOUR_DATE") +
        " DESC, h.TOUR_ID DESC "
        "LIMIT 1) AS CURR_FULPRICE, " +
        Advice::voucherMessage() +
        "LEFT JOIN M_TBL_DUTYSHEET b ON b.DOC_CODE = a.IN_DOCCODE AND b.DOC_NO = a.IN_DOCNO "
        "LEFT JOIN M_TBL_CUSTOMER c ON c.CUST_ID = b.BILL_CUST_ID " +
        Advice::voucherJoins() + "WHERE a.DOC_CODE = " + code +
        " AND a.DOC_NO = :Param1 "
        "ORDER BY a.DOC_DATE DESC, a.DOC_NO DESC";
    const QString lines =
        "SELECT h.DOC_CODE, h.DOC_NO, " + Advice::voucherLineColumns(db) + "h.DS_TOTAL " + rowsOfSheet +
        "AND h.DOC_NO = (SELECT x.IN_DOCNO FROM M_TBL_TRANSACTION x WHERE x.DOC_CODE = " + code +
        " AND x.DOC_NO = :Param1) " + "ORDER BY " + PlannerHint::unindexed("h.TOUR_DATE") + ", h.TOUR_ID";
    return ReportCommand{env,
                         {{grouping, parent, {}},
                          {QStringLiteral("Com_Details"),
                           lines,
                           {{QStringLiteral("DOC_CODE"), QStringLiteral("DOC_CODE")},
                            {QStringLiteral("DS_NO"), QStringLiteral("DOC_NO")}}}}};
}

} // namespace Ancp05
