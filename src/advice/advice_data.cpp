// The ANCP04 advice note's data side, and the parts every advice note shares: reading a sheet's parties and a
// saved note, the voucher's columns; the invoice lookup; the owner's tour rows (new ones priced from rate
// chart 2, saved ones read back, a row edited), filled into the tour grid by its named columns; totals,
// deduction and balances; the save in one transaction with its journal rows; and the print's commands.
// No widgets.
#include "advice/advice_data.h"

#include "advice/snapshot_data.h"
#include "core/clock.h"
#include "core/counters.h"
#include "core/fields.h"
#include "core/journal.h"
#include "core/plannerhints.h"
#include "core/words.h"

#include <QHash>
#include <QSqlQuery>
#include <QVariant>
#include <limits>
#include <stdexcept>
#include <tuple>
#include <variant>

using FieldValues::dateCaption;
using FieldValues::readDateTime;

namespace Advice {

namespace {

using FieldValues::amount;
using FieldValues::dayParam;
using FieldValues::readDate;
using FieldValues::text;
using FieldValues::whole;

Money journalSum(const QSqlDatabase &db, const QString &docCode, qint64 sheetNo, bool liveOnly)
{
    const QString status = liveOnly ? QStringLiteral("DOC_STATUS = ?") : QStringLiteral("DOC_STATUS <> ?");
    return Money::fromVariant(Db::scalar(db,
                                         "SELECT SUM(GRAND_TOTAL) FROM M_TBL_TRANSACTION WHERE DOC_CODE = ? "
                                         "AND IN_DOCNO = ? AND " +
                                             status,
                                         {docCode, sheetNo, liveOnly ? Live : Cancelled}));
}

} // namespace

QString invoiceNotFound(const QString &number)
{
    return QStringLiteral("INVOICE NO : %1 NOT FOUND ....").arg(number.trimmed());
}

// ---------------------------------------------------------------- what every advice note shares

void readParties(const QSqlQuery &q, SheetParties &p)
{
    p.mdsNo = text(q, "MDS_NO");
    p.customerName = text(q, "CUSTOMER_NAME");
    p.voId = whole(q, "VO_ID");
    p.voName = text(q, "VO_NAME");
    p.brandId = whole(q, "VEH_BRANDID");
    p.brand = text(q, "VEH_BRAND");
    p.vehId = whole(q, "VEH_ID");
    p.regdNo = text(q, "VEH_REGDNO");
    p.drvId = whole(q, "DRV_ID");
    p.drvName = text(q, "DRV_NAME");
    p.fulId = whole(q, "FUL_ID");
    p.fulType = text(q, "FUL_TYPE");
}

void readSavedNote(const QSqlQuery &q, SavedNote &s)
{
    s.docNo = whole(q, "DOC_NO");
    s.docDate = readDate(q.value("DOC_DATE"));
    s.status = text(q, "DOC_STATUS");
    s.createdOnBy = FieldValues::stampWithName(q.value("CREATED_ON"), text(q, "CREATED_BY"));
    s.cancelledOnBy = FieldValues::stampWithName(q.value("CNCL_ON"), text(q, "CNCL_BY"));
    s.total = amount(q, "TOTAL_AMOUNT");
    s.extCharge = amount(q, "EXT_AMOUNT");
    s.discPercent = amount(q, "DISC_PER");
    s.discOnAmount = amount(q, "DISC_ONAMOUNT");
    s.discAmount = amount(q, "DISC_AMOUNT");
    s.total2 = amount(q, "TOTAL_AMOUNT2");
    s.grandTotal = amount(q, "GRAND_TOTAL");
    s.words = text(q, "AMT_INWORDS");
}

std::optional<AmountFigures> amountFigures(Money total, const QString &discPercent,
                                           const QString &discOnAmount, const QString &extCharge)
{
    const auto percent = FieldValues::readAmount(discPercent);
    const auto on = FieldValues::readAmount(discOnAmount);
    const auto ext = FieldValues::readAmount(extCharge);
    const auto cut = deduction(discPercent, discOnAmount);
    if (!percent || !on || !ext || !cut)
        return std::nullopt;
    AmountFigures f;
    f.discPercent = *percent;
    f.discOnAmount = *on;
    f.discAmount = *cut;
    f.extCharge = *ext;
    f.total2 = total - f.discAmount + f.extCharge;
    f.grandTotal = grandTotalOf(f.total2);
    f.words = wordsOf(f.grandTotal);
    return f;
}

std::optional<Refusal> figuresRefusal(const std::optional<AmountFigures> &f, const QString &zeroText)
{
    if (!f)
        return Refusal(AmountsNotNumbers);
    if (f->grandTotal.isZero())
        return Refusal(zeroText);
    if (f->grandTotal.isNegative())
        return Refusal(GrandTotalNegative);
    return std::nullopt;
}

Journal::JournalRow creditRow(const Credit &c, const SheetParties &p, const AmountFigures &f,
                              const QString &by, const QDate &today)
{
    Journal::JournalRow row;
    row.set("DOC_CODE", c.docCode)
        .set("SUB_CODE", c.docCode)
        .set("CREATED_ON", dayParam(today))
        .set("CREATED_BY", by)
        .set("DOC_DATE", c.docDate)
        .set("DOC_NO", c.adviceNo)
        .set("IN_DOCNO", c.inDocNo)
        .set("IN_DOCCODE", c.inDocCode)
        .set("IN_DOCDATE", c.inDocDate)
        .set("DOC_DESC", c.narration)
        .set("TO_ACC", c.docCode)
        .set("TO_CUSTID", p.voId)
        .set("CUSTOMER_NAME", p.customerName)
        .set("VEH_ID", p.vehId)
        .set("DRV_ID", p.drvId)
        .set("TOTAL_AMOUNT", c.total)
        .set("DISC_PER", f.discPercent)
        .set("DISC_ONAMOUNT", f.discOnAmount)
        .set("DISC_AMOUNT", f.discAmount)
        .set("DISC_DESC", c.deductionText)
        .set("EXT_AMOUNT", f.extCharge)
        .set("TOTAL_AMOUNT2", f.total2)
        .set("GRAND_TOTAL", f.grandTotal)
        .set("AMT_INWORDS", f.words.trimmed())
        .set("CR_AMT", f.grandTotal)
        .set("DB_AMT", Money())
        .set("CRDR", QStringLiteral("CR"))
        .set("DOC_STATUS", Live)
        .set("UPDATE_ON", dayParam(today))
        .set("UPDATE_BY", by);
    return row;
}

QString voucherPartyColumns()
{
    return QStringLiteral(
        "c.CUSTOMER_NAME AS PARTY_NAME, a.CUSTOMER_NAME, d.VEH_BRAND, e.VEH_REGDNO, a.DRV_ID, f.DRV_NAME, "
        "a.TOTAL_AMOUNT, a.EXT_AMOUNT, a.TDS_DESC, a.TDS_AMOUNT, a.DISC_DESC, a.DISC_AMOUNT, a.GRAND_TOTAL, "
        "a.AMT_INWORDS, a.DOC_STATUS, a.CREATED_ON, a.CREATED_BY, a.CNCL_ON, a.CNCL_BY, a.TOTL_AMTPAID, "
        "a.TOTL_AMTRET, a.TOTL_BALAMT, a.OWNER_BALANCE, a.DRV_BALANCE, "
        "g.VO_NAME || ' ( ' || CAST(g.VO_ID AS VARCHAR(20)) || ' ) ' AS VO_NAME, ");
}

QString voucherMessage()
{
    return QStringLiteral("CASE WHEN a.DOC_STATUS = 'CNCL' THEN 'CANCELLED ADVICE NOTE' WHEN a.DOC_STATUS = "
                          "'APPRV' THEN '' END AS MESSAGE FROM M_TBL_TRANSACTION a ");
}

QString voucherJoins()
{
    return QStringLiteral("LEFT JOIN M_TBL_VEHICLE_OWNER e ON e.VEH_ID = a.VEH_ID "
                          "LEFT JOIN MST_VEHICLEBRANDTYPE d ON d.VEH_BRANDID = e.VEH_BRANDID "
                          "LEFT JOIN M_TBL_VO_DRIVER f ON f.DRV_ID = a.DRV_ID "
                          "LEFT JOIN M_TBL_VEHICLEOWNER g ON g.VO_ID = a.TO_CUSTID ");
}

QString voucherLineColumns(const QSqlDatabase &db)
{
    return "h.TOUR_DESC || ' ( ' || t.SHORT_CODE || ' ) - DT : ' || " +
           Dialect::dayMonthYear(db, "h.TOUR_DATE") + " || ',  KM/LT : ' || " +
           Dialect::plainNumber(db, "h.MIL_PER_LT") +
           " AS TOUR_DESC, h.TOUR_AMOUNT, h.DIST_TOURED, h.TOTAL_KM_AMOUNT, h.OT_AMOUNT, h.NH_AMOUNT, "
           "h.PICK_AMOUNT, h.DROP_AMOUNT, h.PARKFEE_AMOUNT, ";
}

QList<QPair<QString, int>> chargeTotalsColumns()
{
    return {{"TOUR AMOUNT /-", 1500}, {"K.M AMOUNT /-", 1500}, {"O.T AMT /-", 1500}, {"N.HOLD /-", 1500},
            {"PICKUP /-", 1500},      {"DROPING /-", 1500},    {"P. FEE /-", 1500}};
}

// ---------------------------------------------------------------- invoice lookup

std::optional<InvoiceDetails> findInvoice(const QSqlDatabase &db, qint64 invoiceNo)
{
    // The driver is joined on its id alone: a driver who has moved to another owner since still drove the
    // tour.
    QSqlQuery q =
        Db::exec(db,
                 "SELECT a.DOC_NO, a.DOC_DATE, a.GRAND_TOTAL, a.DOC_STATUS, a.IN_DOCNO, a.IN_DOCDATE, "
                 "a.TO_CUSTID, a.CUSTOMER_NAME, a.VEH_ID, c.CUSTOMER_NAME AS BILL_PARTYNAME, v.VEH_REGDNO, "
                 "b.VEH_BRANDID, b.VEH_BRAND, o.VO_ID, o.VO_NAME, s.DOC_DATE AS DS_DATE, s.MDS_NO, s.DRV_ID, "
                 "d.DRV_NAME, f.FUL_ID, f.FUL_TYPE "
                 "FROM M_TBL_TRANSACTION a "
                 "INNER JOIN M_TBL_CUSTOMER c ON c.CUST_ID = a.TO_CUSTID "
                 "INNER JOIN M_TBL_VEHICLE_OWNER v ON v.VEH_ID = a.VEH_ID "
                 "INNER JOIN MST_VEHICLEBRANDTYPE b ON b.VEH_BRANDID = v.VEH_BRANDID "
                 "INNER JOIN M_TBL_VEHICLEOWNER o ON o.VO_ID = v.VO_ID "
                 "INNER JOIN M_TBL_DUTYSHEET s ON s.IN_DOCCODE = a.DOC_CODE AND s.IN_DOCNO = a.DOC_NO "
                 "AND s.DOC_CODE = ? "
                 "LEFT JOIN M_TBL_VO_DRIVER d ON d.DRV_ID = s.DRV_ID "
                 "INNER JOIN MST_FUEL f ON f.FUL_ID = v.FUL_ID "
                 "WHERE a.DOC_CODE = ? AND a.DOC_NO = ? ORDER BY s.DOC_NO",
                 {SheetCode, InvoiceCode, invoiceNo});
    if (!q.next())
        return std::nullopt;
    InvoiceDetails d;
    d.invoiceNo = whole(q, "DOC_NO");
    d.invoiceDate = readDate(q.value("DOC_DATE"));
    d.invoiceAmount = amount(q, "GRAND_TOTAL");
    d.invoiceStatus = text(q, "DOC_STATUS");
    d.sheetNo = whole(q, "IN_DOCNO");
    d.sheetDate = readDate(q.value("IN_DOCDATE"));
    if (!d.sheetDate.isValid())
        d.sheetDate = readDate(q.value("DS_DATE"));
    d.custId = whole(q, "TO_CUSTID");
    d.billParty = text(q, "BILL_PARTYNAME");
    readParties(q, d);
    return d;
}

std::optional<SavedAdvice> findLiveAdvice(const QSqlDatabase &db, qint64 invoiceNo)
{
    QSqlQuery q = Db::exec(
        db,
        "SELECT DOC_NO, DOC_DATE, DOC_STATUS, CREATED_ON, CREATED_BY, CNCL_ON, CNCL_BY, TOTAL_AMOUNT, "
        "EXT_AMOUNT, DISC_PER, DISC_ONAMOUNT, DISC_AMOUNT, TOTAL_AMOUNT2, GRAND_TOTAL, AMT_INWORDS "
        "FROM M_TBL_TRANSACTION WHERE DOC_CODE = ? AND IN_DOCCODE = ? AND IN_DOCNO = ? "
        "AND DOC_STATUS <> ? ORDER BY DOC_NO DESC",
        {DocCode, InvoiceCode, invoiceNo, Cancelled});
    if (!q.next())
        return std::nullopt;
    SavedAdvice s;
    readSavedNote(q, s);
    return s;
}

// ---------------------------------------------------------------- the owner's tour rows

OwnerPricing::Charges TourRow::charges() const
{
    return {.tour = voTourAmount,
            .km = totalKmAmount,
            .overtime = otAmount,
            .nightHold = nightHold,
            .pickup = pickup,
            .drop = drop,
            .parkFee = parkFee,
            .drvAllowance = drvAllowance,
            .maintenance = maintenance};
}

QList<QPair<QString, int>> tourHeaders(const QList<TourHeader> &headers, int count)
{
    QList<QPair<QString, int>> out(count);
    QList<bool> headed(count, false);
    for (const TourHeader &h : headers) {
        if (h.column < 0 || h.column >= count || headed.at(h.column))
            qFatal("Tour grid header \"%s\": column %d is outside the grid or headed twice", h.caption,
                   h.column);
        headed[h.column] = true;
        out[h.column] = {QString::fromLatin1(h.caption), h.widthTwips};
    }
    if (const qsizetype missing = headed.indexOf(false); missing >= 0)
        qFatal("Tour grid column %d has no header", int(missing));
    return out;
}

QList<QPair<QString, int>> tourGridColumns()
{
    using namespace TourColumn;
    return tourHeaders(
        tourGridLead<Column>() +
            QList<TourHeader>{{.column = Chart1Rate, .caption = "ACT T. AMT", .widthTwips = 1500},
                              {.column = BilledAmount, .caption = "TOUR AMOUNT /-", .widthTwips = 1500},
                              {.column = Difference, .caption = "DIFF T.A", .widthTwips = 1500},
                              {.column = DiffFlag, .caption = "DIFF", .widthTwips = 800},
                              {.column = VoTourAmount, .caption = "VO TOUR AMOUNT", .widthTwips = 1500}} +
            tourGridCharges<Column>() +
            QList<TourHeader>{{.column = DrvAllowance, .caption = "DRV ALLOWANCE /-", .widthTwips = 1200},
                              {.column = Maintenance, .caption = "MAIN. CHRG /-", .widthTwips = 1200}} +
            tourGridStamps<Column>() +
            QList<TourHeader>{{.column = ChartId, .caption = "CHART ID", .widthTwips = 1},
                              {.column = TourTypeId, .caption = "TOURTYPE ID", .widthTwips = 1},
                              {.column = CustId, .caption = "CUST ID", .widthTwips = 1}},
        Count);
}

QStringList emptyTourRowCells()
{
    using namespace TourColumn;
    QStringList c(TourColumns);
    c[TourId] = "0";
    for (int i :
         {Chart1Rate, BilledAmount,    Difference,    VoTourAmount,  OtRate,      OtAmount,      KmRate,
          KmAmount1,  TenderFuelPrice, CurrFuelPrice, FuelPriceDiff, KmAmount2,   TotalKmAmount, Pickup,
          Drop,       NightHold,       ParkFee,       DrvAllowance,  Maintenance, Total})
        c[i] = "0.00";
    for (int i : {WrkHrs, HrsWrkd, OtHrs, Mileage, Distance, DistUpto, ConsDist})
        c[i] = "0";
    c[DistFixed] = "N";
    c[Wpfd] = "N";
    return c;
}

QVariantList tourRowValues(const TourRow &r, int serial)
{
    using namespace TourColumn;
    auto money = [](Money m) { return QVariant::fromValue(m); };
    auto opt = [](const std::optional<Money> &m) { return m ? QVariant::fromValue(*m) : QVariant(); };
    QVariantList c(TourColumns);
    c[SlNo] = qint64(serial);
    c[TourId] = r.tourId;
    c[TourDate] = r.tourDate;
    c[TourType] = r.tourType;
    c[Description] = r.description;
    c[Chart1Rate] = opt(r.chart1Rate);
    c[BilledAmount] = opt(r.billedAmount);
    c[Difference] = opt(r.difference);
    c[DiffFlag] = r.diffFlag;
    c[VoTourAmount] = money(r.voTourAmount);
    c[WrkHrs] = r.wrkHrs;
    c[HrsWrkd] = r.hrsWrkd;
    c[OtHrs] = r.otHrs;
    c[OtRate] = money(r.otRate);
    c[OtAmount] = money(r.otAmount);
    c[FuelType] = r.fuelType;
    c[Mileage] = r.mileage;
    c[Distance] = r.distance;
    c[DistFixed] = r.distFixed;
    c[DistUpto] = r.distUpto;
    c[ConsDist] = r.consDist;
    c[KmRate] = money(r.kmRate);
    c[KmAmount1] = money(r.kmAmount1);
    c[Wpfd] = r.wpfd;
    c[TenderFuelPrice] = money(r.tenderFuelPrice);
    c[CurrFuelPrice] = money(r.currFuelPrice);
    c[FuelPriceDiff] = money(r.fuelPriceDiff);
    c[KmAmount2] = money(r.kmAmount2);
    c[TotalKmAmount] = money(r.totalKmAmount);
    c[Pickup] = money(r.pickup);
    c[Drop] = money(r.drop);
    c[NightHold] = money(r.nightHold);
    c[ParkFee] = money(r.parkFee);
    c[DrvAllowance] = money(r.drvAllowance);
    c[Maintenance] = money(r.maintenance);
    c[Total] = money(r.total);
    c[CreatedOnBy] = r.createdOnBy;
    c[UpdateOnBy] = r.updateOnBy;
    c[ChartId] = r.chartId ? QVariant(r.chartId) : QVariant();
    c[TourTypeId] = r.tourTypeId;
    c[CustId] = r.custId;
    return c;
}

QStringList tourRowCells(const TourRow &r, int serial)
{
    QStringList out;
    for (const QVariant &v : tourRowValues(r, serial)) {
        if (v.typeId() == qMetaTypeId<Money>())
            out << v.value<Money>().toString();
        else if (v.typeId() == QMetaType::QDate)
            out << Clock::formatDate(v.toDate());
        else
            out << v.toString();
    }
    return out;
}

QString unpricedReason(const TourRow &row)
{
    if (row.chartId == 0)
        return QStringLiteral("NO OWNER RATE IN RATE CHART 2");
    const auto mileage = FieldValues::readDecimal(row.mileage);
    if (!mileage || mileage->units == 0)
        return QStringLiteral("MILEAGE IS ZERO IN RATE CHART 2");
    return {};
}

namespace {

// The duty sheet an invoice billed and the customer it billed.
struct BilledSheet
{
    qint64 sheetNo = 0;
    qint64 custId = 0;
};

std::optional<BilledSheet> billedSheet(QSqlQuery &&inv)
{
    if (!inv.next() || text(inv, "IN_DOCCODE") != SheetCode)
        return std::nullopt;
    return BilledSheet{whole(inv, "IN_DOCNO"), whole(inv, "TO_CUSTID")};
}

std::optional<BilledSheet> sheetOfInvoice(const QSqlDatabase &db, qint64 invoiceNo)
{
    return billedSheet(Db::exec(db,
                                "SELECT IN_DOCCODE, IN_DOCNO, TO_CUSTID FROM M_TBL_TRANSACTION "
                                "WHERE DOC_CODE = ? AND DOC_NO = ?",
                                {InvoiceCode, invoiceNo}));
}

std::optional<BilledSheet> sheetOfAdvice(const QSqlDatabase &db, qint64 adviceNo)
{
    return billedSheet(
        Db::exec(db,
                 "SELECT i.IN_DOCCODE, i.IN_DOCNO, i.TO_CUSTID FROM M_TBL_TRANSACTION a "
                 "JOIN M_TBL_TRANSACTION i ON i.DOC_CODE = a.IN_DOCCODE AND i.DOC_NO = a.IN_DOCNO "
                 "WHERE a.DOC_CODE = ? AND a.DOC_NO = ? AND a.IN_DOCCODE = ?",
                 {DocCode, adviceNo, InvoiceCode}));
}

// What the customer was billed for the tour beside the customer's chart-1 rate for it. The advice note's own
// lines do not carry these: they come from the duty sheet's line, for a new note and a saved one alike.
void compareWithCustomerRate(const QSqlDatabase &db, qint64 custId, const TourLines::TourLine &line,
                             TourRow &r)
{
    r.billedAmount = line.tourAmount;
    const QVariant chart1 =
        Db::scalar(db,
                   "SELECT TOUR_RATE FROM M_TBL_CHART_1 WHERE CUST_ID = ? AND VEH_BRANDID = ? "
                   "AND FUL_ID = ? AND TOURTYPE_ID = ?",
                   {custId, line.vehBrandId, line.fulId, line.tourTypeId});
    if (!chart1.isValid() || chart1.isNull())
        return;
    r.chart1Rate = Money::fromVariant(chart1);
    r.difference = *r.chart1Rate - line.tourAmount;
    r.diffFlag = *r.chart1Rate == line.tourAmount ? QStringLiteral("N") : QStringLiteral("Y");
}

} // namespace

QList<TourRow> newTourRows(const QSqlDatabase &db, qint64 invoiceNo)
{
    const auto billed = sheetOfInvoice(db, invoiceNo);
    if (!billed)
        return {};

    QList<TourRow> rows;
    for (const TourLines::TourLine &line : TourLines::sheetTourLines(db, billed->sheetNo)) {
        // The owner paid is the vehicle's owner; a vehicle that is gone has no owner and so no rate.
        const QVariant owner =
            Db::scalar(db, "SELECT VO_ID FROM M_TBL_VEHICLE_OWNER WHERE VEH_ID = ?", {line.vehId});
        std::optional<RateCharts::RateRow> chart2;
        if (owner.isValid()) {
            QSqlQuery c =
                Db::exec(db,
                         "SELECT CHART_ID, TOUR_RATE, FUL_RATE, W_PAY_FUEL_DIFF, MILEAGE_DIST, DIST_FIXED, "
                         "DIST_UPTO, KILO_RATE FROM M_TBL_CHART_2 WHERE VO_ID = ? AND VEH_BRANDID = ? "
                         "AND FUL_ID = ? AND TOURTYPE_ID = ?",
                         {owner.toLongLong(), line.vehBrandId, line.fulId, line.tourTypeId});
            if (c.next()) {
                RateCharts::RateRow r;
                r.chartId = whole(c, "CHART_ID");
                r.tourRate = amount(c, "TOUR_RATE");
                r.fuelRate = amount(c, "FUL_RATE");
                r.payFuelDiff = text(c, "W_PAY_FUEL_DIFF");
                r.mileageHundredths = amount(c, "MILEAGE_DIST").paise();
                r.distFixed = text(c, "DIST_FIXED");
                r.distUpto = whole(c, "DIST_UPTO");
                r.kiloRate = amount(c, "KILO_RATE");
                chart2 = r;
            }
        }
        const OwnerPricing::TourPrice price = OwnerPricing::priceTour(chart2, line);

        TourRow r;
        r.tourId = line.tourId;
        r.tourDate = line.tourDate;
        r.tourType = line.shortCode;
        r.description = line.tourDesc;
        compareWithCustomerRate(db, billed->custId, line, r);
        r.voTourAmount = price.charges.tour;
        r.wrkHrs = line.wrkHrs;
        r.hrsWrkd = line.hrsWrkd;
        r.otHrs = line.otHrs;
        r.otRate = line.otRate;
        r.otAmount = price.charges.overtime;
        r.fuelType = line.fulType;
        r.mileage = price.mileage;
        r.distance = line.distToured;
        r.consDist = line.distToured;
        if (chart2) {
            r.distFixed = chart2->distFixed;
            r.distUpto = QString::number(chart2->distUpto);
            r.kmRate = chart2->kiloRate;
            r.wpfd = chart2->payFuelDiff;
            r.tenderFuelPrice = chart2->fuelRate;
            r.chartId = chart2->chartId;
        }
        r.kmAmount1 = price.kmAmount1;
        r.currFuelPrice = line.currFulPrice;
        r.fuelPriceDiff = line.currFulPrice;
        r.kmAmount2 = price.charges.km;
        r.totalKmAmount = price.charges.km;
        r.pickup = price.charges.pickup;
        r.drop = price.charges.drop;
        r.nightHold = price.charges.nightHold;
        r.parkFee = price.charges.parkFee;
        r.drvAllowance = price.charges.drvAllowance;
        r.maintenance = price.charges.maintenance;
        r.total = price.total;
        r.tourTypeId = line.tourTypeId;
        r.custId = line.custId;
        rows << r;
    }
    return rows;
}

QList<TourRow> savedTourRows(const QSqlDatabase &db, qint64 adviceNo)
{
    const QList<TourLines::TourLine> saved = TourLines::readTourLines(db, DocCode, adviceNo);
    QHash<qint64, TourLines::TourLine> sheetLines;
    const auto billed = saved.isEmpty() ? std::nullopt : sheetOfAdvice(db, adviceNo);
    if (billed)
        for (const TourLines::TourLine &line : TourLines::sheetTourLines(db, billed->sheetNo))
            sheetLines.insert(line.tourId, line);

    QList<TourRow> rows;
    for (const TourLines::TourLine &l : saved) {
        TourRow r;
        r.tourId = l.tourId;
        r.tourDate = l.tourDate;
        r.tourType = l.shortCode;
        r.description = l.tourDesc;
        // A tour line since taken off the duty sheet leaves the comparison blank.
        if (const auto line = sheetLines.constFind(l.tourId); line != sheetLines.cend())
            compareWithCustomerRate(db, billed->custId, *line, r);
        r.voTourAmount = l.tourAmount;
        r.wrkHrs = l.wrkHrs;
        r.hrsWrkd = l.hrsWrkd;
        r.otHrs = l.otHrs;
        r.otRate = l.otRate;
        r.otAmount = l.otAmount;
        r.fuelType = l.fulType;
        r.mileage = l.milPerLt;
        r.distance = l.distToured;
        r.distFixed = l.distFixed;
        r.distUpto = l.distUpto;
        r.consDist = l.consDist;
        r.kmRate = l.kmRate;
        r.kmAmount1 = l.kmAmount1;
        r.wpfd = l.wpfd;
        r.tenderFuelPrice = l.tendrFulPrice;
        r.currFuelPrice = l.currFulPrice;
        r.fuelPriceDiff = l.fulPricDiff;
        r.kmAmount2 = l.kmAmount2;
        r.totalKmAmount = l.totalKmAmount;
        r.pickup = l.pickAmount;
        r.drop = l.dropAmount;
        r.nightHold = l.nhAmount;
        r.parkFee = l.parkfeeAmount;
        r.drvAllowance = l.drvAllowance;
        r.maintenance = l.maintenanceChrg;
        r.total = l.dsTotal;
        r.createdOnBy = FieldValues::stampWithName(l.createdOn, l.createdBy);
        r.updateOnBy = FieldValues::stampWithName(l.updateOn, l.updateBy);
        r.chartId = l.chartId;
        r.tourTypeId = l.tourTypeId;
        r.custId = l.custId;
        rows << r;
    }
    return rows;
}

std::optional<Money> editKmAmount(const RowEdit &e)
{
    const auto price = FieldValues::readAmount(e.fuelPrice);
    const auto mileage = FieldValues::readDecimal(e.mileage);
    const auto distance = FieldValues::readDecimal(e.distance);
    if (!price || !mileage || !distance)
        return std::nullopt;
    return OwnerPricing::fuelCost(*price, *mileage, *distance);
}

std::optional<Money> editOtAmount(const RowEdit &e)
{
    const auto hours = FieldValues::readDecimal(e.otHours);
    const auto rate = FieldValues::readAmount(e.otRate);
    if (!hours || !rate)
        return std::nullopt;
    return OwnerPricing::times(*rate, *hours);
}

namespace {

struct EditedCharges
{
    Money tour, nightHold, pickup, drop, parkFee, drvAllowance, maintenance;
};

// The editor's charge boxes, or the caption of the first that is no number.
std::variant<EditedCharges, QString> readCharges(const RowEdit &e)
{
    EditedCharges c;
    const QList<std::tuple<const QString *, Money *, QString>> boxes = {
        {&e.tourAmount, &c.tour, QStringLiteral("TOUR AMT")},
        {&e.nightHold, &c.nightHold, QStringLiteral("N. HOLDING")},
        {&e.pickup, &c.pickup, QStringLiteral("A. PICKUP")},
        {&e.drop, &c.drop, QStringLiteral("A. DROPING")},
        {&e.parkFee, &c.parkFee, QStringLiteral("PARKING FEE")},
        {&e.drvAllowance, &c.drvAllowance, QStringLiteral("DRV. ALLOWANCE")},
        {&e.maintenance, &c.maintenance, QStringLiteral("MAINTENANCE CHRG")}};
    for (const auto &[text, target, caption] : boxes) {
        const auto m = FieldValues::readAmount(*text);
        if (!m)
            return caption;
        *target = *m;
    }
    return c;
}

} // namespace

std::optional<Money> editTotal(const RowEdit &e, Money km, Money overtime)
{
    const auto read = readCharges(e);
    if (!std::holds_alternative<EditedCharges>(read))
        return std::nullopt;
    const EditedCharges &c = std::get<EditedCharges>(read);
    return OwnerPricing::Charges{.tour = c.tour,
                                 .km = km,
                                 .overtime = overtime,
                                 .nightHold = c.nightHold,
                                 .pickup = c.pickup,
                                 .drop = c.drop,
                                 .parkFee = c.parkFee,
                                 .drvAllowance = c.drvAllowance,
                                 .maintenance = c.maintenance}
        .total();
}

std::optional<QString> applyEdit(TourRow &row, const RowEdit &e, Money km, Money overtime)
{
    auto refusal = [](const QString &caption) {
        return QStringLiteral("PLEASE ENTER %1 PROPERLY ....").arg(caption);
    };
    const auto read = readCharges(e);
    if (const QString *caption = std::get_if<QString>(&read))
        return refusal(*caption);
    const EditedCharges &c = std::get<EditedCharges>(read);
    const auto hours = FieldValues::readAmount(e.otHours);
    if (!hours)
        return refusal(QStringLiteral("O.T HRS"));
    const auto rate = FieldValues::readAmount(e.otRate);
    if (!rate)
        return refusal(QStringLiteral("O.T RATE"));
    if (!FieldValues::readDecimal(e.mileage))
        return refusal(QStringLiteral("KM MILEGE"));
    // Whole km; the box shows an edited row's distance as the grid does ("120.00"), so zero decimals pass.
    const auto distance = FieldValues::readDecimal(e.distance);
    const qint64 unit = distance ? static_cast<qint64>(pow10(distance->scale)) : 1;
    if (!distance || distance->units < 0 || distance->units % unit != 0)
        return refusal(QStringLiteral("DISTANCE (KM)"));

    row.voTourAmount = c.tour;
    row.otHrs = hours->toString();
    row.otRate = *rate;
    row.otAmount = overtime;
    row.mileage = e.mileage.trimmed();
    row.distance = Money::fromRupees(distance->units / unit).toString();
    row.totalKmAmount = km;
    row.nightHold = c.nightHold;
    row.pickup = c.pickup;
    row.drop = c.drop;
    row.parkFee = c.parkFee;
    row.drvAllowance = c.drvAllowance;
    row.maintenance = c.maintenance;
    row.total = row.charges().total();
    return std::nullopt;
}

// ---------------------------------------------------------------- totals and balances

ColumnTotals sumTourRows(const QList<TourRow> &rows)
{
    ColumnTotals t;
    for (const TourRow &r : rows) {
        if (r.diffFlag.trimmed() == QLatin1String("Y"))
            ++t.tdCount;
        t.tour += r.voTourAmount;
        t.km += r.totalKmAmount;
        t.overtime += r.otAmount;
        t.nightHold += r.nightHold;
        t.pickup += r.pickup;
        t.drop += r.drop;
        t.parkFee += r.parkFee;
        t.drvAllowance += r.drvAllowance;
        t.maintenance += r.maintenance;
        t.total += r.total;
    }
    return t;
}

QVariantList totalsValues(const ColumnTotals &t)
{
    QVariantList out{QVariant(), qint64(t.tdCount)};
    for (Money m : {t.tour, t.km, t.overtime, t.nightHold, t.pickup, t.drop, t.parkFee, t.drvAllowance,
                    t.maintenance, t.total})
        out << QVariant::fromValue(m);
    return out;
}

QStringList totalsCells(const ColumnTotals &t)
{
    QStringList out;
    for (const QVariant &v : totalsValues(t))
        out << (v.typeId() == qMetaTypeId<Money>() ? v.value<Money>().toString() : v.toString());
    return out;
}

QList<QPair<QString, int>> totalsGridColumns()
{
    return QList<QPair<QString, int>>{{"", 120}, {"NOOF TD", 900}} + chargeTotalsColumns() +
           QList<QPair<QString, int>>{
               {"DRV. ALLOWANCE /-", 1500}, {"MAIN. CHRG /-", 1500}, {"TOTAL AMT /-", 2500}};
}

Money DS_AmtPaid(const QSqlDatabase &db, qint64 sheetNo)
{
    return journalSum(db, QStringLiteral("FTCR04"), sheetNo, false);
}

Money DS_AmtReturn(const QSqlDatabase &db, qint64 sheetNo)
{
    return journalSum(db, QStringLiteral("FRDB04"), sheetNo, false);
}

std::optional<Money> deduction(const QString &percent, const QString &onAmount)
{
    const auto p = FieldValues::readDecimal(percent);
    const auto on = FieldValues::readAmount(onAmount);
    if (!p || !on)
        return std::nullopt;
    // amount × percent ÷ 100 in one step: the percent's own decimals and the hundred divide together.
    return OwnerPricing::times(*on, FieldValues::Decimal{p->units, p->scale + 2});
}

Money grandTotalOf(Money total2)
{
    return total2.roundedToRupee(Money::Rounding::HalfEven);
}

QString wordsOf(Money grandTotal)
{
    if (grandTotal.isNegative())
        return {};
    try {
        return rupeesThenWords(grandTotal);
    } catch (const std::exception &) {
        return {};
    }
}

Money driverPayable(Money driverPart, Money netPaid)
{
    return driverPart.roundedToRupee(Money::Rounding::HalfEven) -
           netPaid.roundedToRupee(Money::Rounding::HalfEven);
}

std::optional<Figures> figuresOf(const QList<TourRow> &rows, const QString &discPercent,
                                 const QString &discOnAmount, const QString &extCharge)
{
    const ColumnTotals totals = sumTourRows(rows);
    const auto amounts = amountFigures(totals.total, discPercent, discOnAmount, extCharge);
    if (!amounts)
        return std::nullopt;
    Figures f;
    static_cast<AmountFigures &>(f) = *amounts;
    f.totals = totals;
    return f;
}

// ---------------------------------------------------------------- saving

std::optional<Refusal> saveRefusal(const AdviceInput &in)
{
    if (in.invoice.invoiceNo <= 0)
        return Refusal(NoInvoice, QStringLiteral("txt_InvNO"));
    QStringList unpriced;
    for (const TourRow &r : in.rows) {
        const QString reason = unpricedReason(r);
        if (!reason.isEmpty())
            unpriced << QStringLiteral(" TOUR ID : %1, DT : %2, %3 - %4")
                            .arg(r.tourId)
                            .arg(Clock::formatDate(r.tourDate), r.tourType, reason);
    }
    if (!unpriced.isEmpty())
        return Refusal(
            QStringLiteral("SORRY CANNOT PROCEED AS THESE TOURS ARE NOT PRICED FOR THE OWNER ....\r\n") +
            unpriced.join(QStringLiteral("\r\n")));
    return figuresRefusal(
        amountFigures(sumTourRows(in.rows).total, in.discPercent, in.discOnAmount, in.extCharge),
        GrandTotalZero);
}

QString confirmText(const AdviceInput &in, const Figures &f)
{
    return QStringList{"ARE YOU ABOUT GENERATE ADVICE NOTE CREDIT POSTING FOR ....",
                       " INVOICE NO : " + QString::number(in.invoice.invoiceNo),
                       " INVOICE DT : " + Clock::formatDate(in.invoice.invoiceDate),
                       " INVOICE AMOUNT : " + in.invoice.invoiceAmount.toString(),
                       " TOTAL AMOUNT : " + f.totals.total.toString(),
                       " EXT AMOUNT : " + f.extCharge.toString(),
                       " DEDUCTION AMOUNT : " + f.discAmount.toString(),
                       " GRAND TOTAL : " + f.grandTotal.toString(),
                       " ARE YOU SURE WANT TO PROCEED (Y/N) ?"}
        .join(QStringLiteral("\r\n"));
}

QString successText(const InvoiceDetails &invoice, const SavedAdvice &saved)
{
    return QStringList{Saved,
                       " INVOICE NO : " + QString::number(invoice.invoiceNo),
                       " INVOICE DT : " + Clock::formatDate(invoice.invoiceDate),
                       " INVOICE AMOUNT : " + invoice.invoiceAmount.toString(),
                       " TOTAL AMOUNT : " + saved.total.toString(),
                       " EXT AMOUNT : " + saved.extCharge.toString(),
                       " DEDUCTION AMOUNT : " + saved.discAmount.toString(),
                       " GRAND TOTAL : " + saved.grandTotal.toString()}
        .join(QStringLiteral("\r\n"));
}

QString narration(const AdviceInput &in, const Figures &f, qint64 adviceNo)
{
    const InvoiceDetails &inv = in.invoice;
    const ColumnTotals &t = f.totals;
    return ("POSTING RS " + f.grandTotal.toString() + " FOR INV NO : " + QString::number(inv.invoiceNo) +
            ", DT: " + Clock::formatDate(inv.invoiceDate) + ", DS-NO: " + QString::number(inv.sheetNo) +
            ", DT: " + Clock::formatDate(inv.sheetDate) + ", MDS NO: " + inv.mdsNo +
            ", VIDE ADV NO : " + QString::number(adviceNo) + ", DT : " + Clock::formatDate(in.docDate) +
            ", 1) TOUR: " + t.tour.toString() + ", 2) K.M: " + t.km.toString() +
            ", 3) O.T: " + t.overtime.toString() + ", 4) N.H: " + t.nightHold.toString() + ", 5) PICK: " +
            t.pickup.toString() + ", 6) DROP: " + t.drop.toString() + ", 7) P.FEE: " + t.parkFee.toString())
        .trimmed();
}

QString deductionText(const AdviceInput &in)
{
    return (in.discPercent.trimmed() + " % DEDUCTION RS " + in.discOnAmount.trimmed() + " / -").trimmed();
}

qint64 drawAdviceNumber(const QSqlDatabase &db)
{
    const qint64 no = Get_Counter(DocCode, db);
    Set_Counter(DocCode, no, db);
    return no;
}

namespace {

void insertLine(const QSqlDatabase &db, const AdviceInput &in, const TourRow &r, qint64 adviceNo,
                const QString &by, const QDate &today)
{
    TourLines::TourLine l;
    l.docCode = DocCode;
    l.docNo = adviceNo;
    l.chartId = r.chartId;
    l.tourCode = DocCode;
    l.tourId = r.tourId;
    l.tourDate = r.tourDate;
    l.tourTypeId = r.tourTypeId;
    l.tourDesc = r.description;
    l.custId = r.custId;
    l.vehId = in.invoice.vehId;
    l.vehBrandId = in.invoice.brandId;
    l.fulId = in.invoice.fulId;
    l.tourAmount = r.voTourAmount;
    l.hrsWrkd = r.hrsWrkd;
    l.wrkHrs = r.wrkHrs;
    l.otHrs = r.otHrs;
    l.otRate = r.otRate;
    l.otAmount = r.otAmount;
    l.distToured = r.distance;
    l.fulType = r.fuelType;
    l.tendrFulPrice = r.tenderFuelPrice;
    l.currFulPrice = r.currFuelPrice;
    l.milPerLt = r.mileage;
    l.distFixed = r.distFixed;
    l.distUpto = r.distUpto;
    l.consDist = r.consDist;
    l.kmRate = r.kmRate;
    l.kmAmount1 = r.kmAmount1;
    l.wpfd = r.wpfd;
    l.fulPricDiff = r.fuelPriceDiff;
    l.kmAmount2 = r.kmAmount2;
    l.totalKmAmount = r.totalKmAmount;
    l.drvAllowance = r.drvAllowance;
    l.maintenanceChrg = r.maintenance;
    l.dsTotal = r.total;
    l.docStatus = Live;
    l.stamp(by, today);
    QStringList columns{"DOC_CODE",       "DOC_NO",         "CHART_ID",    "TOUR_CODE",   "TOUR_ID",
                        "TOUR_DATE",      "TOURTYPE_ID",    "TOUR_DESC",   "CUST_ID",     "VEH_ID",
                        "VEH_BRANDID",    "FUL_ID",         "TOUR_AMOUNT", "HRS_WRKD",    "WRK_HRS",
                        "OT_HRS",         "OT_RATE",        "OT_AMOUNT",   "DIST_TOURED", "FUL_TYPE",
                        "TENDR_FULPRICE", "CURR_FULPRICE",  "MIL_PER_LT",  "DIST_FIXED",  "DIST_UPTO",
                        "CONS_DIST",      "KM_RATE",        "KM_AMOUNT_1", "WPFD",        "FUL_PRIC_DIFF",
                        "KM_AMOUNT_2",    "TOTAL_KM_AMOUNT"};
    // A charge above 0 is ticked and stored, exactly 0 is "N" and 0, below 0 leaves the flag and amount
    // empty.
    auto charge = [&](Money amount, QString TourLines::TourLine::*flag, Money TourLines::TourLine::*stored,
                      const char *flagColumn, const char *column, const char *count = nullptr) {
        if (amount.isNegative())
            return;
        const bool on = amount > Money();
        l.*flag = on ? QStringLiteral("Y") : QStringLiteral("N");
        l.*stored = amount;
        columns << QString::fromLatin1(flagColumn);
        if (count) {
            l.noofNh = on ? QStringLiteral("1") : QStringLiteral("0");
            columns << QString::fromLatin1(count);
        }
        columns << QString::fromLatin1(column);
    };
    using L = TourLines::TourLine;
    charge(r.pickup, &L::custPickupYn, &L::pickAmount, "CUST_PICKUP_YN", "PICK_AMOUNT");
    charge(r.drop, &L::custDropYn, &L::dropAmount, "CUST_DROP_YN", "DROP_AMOUNT");
    charge(r.nightHold, &L::nightHoldYn, &L::nhAmount, "NIGHT_HOLD_YN", "NH_AMOUNT", "NOOF_NH");
    charge(r.parkFee, &L::parkfeeYn, &L::parkfeeAmount, "PARKFEE_YN", "PARKFEE_AMOUNT");
    columns << "DRV_ALLOWANCE"
            << "MAINTENANCE_CHRG"
            << "DS_TOTAL"
            << "DOC_STATUS"
            << "CREATED_ON"
            << "CREATED_BY"
            << "UPDATE_ON"
            << "UPDATE_BY";
    TourLines::storeTourLine(db, l, columns, false);
}

} // namespace

void saveAdvice(const QSqlDatabase &db, const AdviceInput &in, qint64 adviceNo, const QString &by,
                const QDate &today)
{
    if (const auto refusal = saveRefusal(in))
        throw *refusal;
    if (adviceNo <= 0)
        throw Refusal(NumberTaken);
    const Figures f = *figuresOf(in.rows, in.discPercent, in.discOnAmount, in.extCharge);

    Transaction t(db);
    // The invoice row is the lock two workstations meet at, so the check below sees the other's advice note.
    QSqlQuery inv = Db::exec(db,
                             "SELECT DOC_STATUS FROM M_TBL_TRANSACTION WHERE DOC_CODE = ? AND DOC_NO = ?" +
                                 Dialect::forUpdate(db),
                             {InvoiceCode, in.invoice.invoiceNo});
    if (!inv.next())
        throw Refusal(invoiceNotFound(QString::number(in.invoice.invoiceNo)));
    if (text(inv, "DOC_STATUS") != Live)
        throw Refusal(InvoiceNotLive);
    if (Db::scalar(
            db,
            "SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_CODE = ? AND IN_DOCCODE = ? AND IN_DOCNO = ? "
            "AND DOC_STATUS <> ?",
            {DocCode, InvoiceCode, in.invoice.invoiceNo, Cancelled})
            .toLongLong() > 0)
        throw Refusal(AlreadyCredited);
    if (Db::scalar(db, "SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_CODE = ? AND DOC_NO = ?",
                   {DocCode, adviceNo})
            .toLongLong() > 0)
        throw Refusal(NumberTaken);

    // Lines a number without a journal row could carry belong to no advice note.
    Db::exec(db, "DELETE FROM M_TBL_DUTYSHEETDETAILS WHERE DOC_CODE = ? AND DOC_NO = ?", {DocCode, adviceNo});
    for (const TourRow &r : in.rows)
        insertLine(db, in, r, adviceNo, by, today);

    const InvoiceDetails &inv0 = in.invoice;
    const Credit credit{DocCode,
                        adviceNo,
                        in.docDate,
                        InvoiceCode,
                        inv0.invoiceNo,
                        inv0.invoiceDate,
                        narration(in, f, adviceNo),
                        deductionText(in),
                        f.totals.total};
    Journal::post(db, {creditRow(credit, inv0, f, by, today)});
    t.commit();
}

// ---------------------------------------------------------------- print

SqlStatement snapshotFigures(const QSqlDatabase &, const QList<qint64> &adviceNos)
{
    // The duty sheet is the one the advice note's invoice billed; the owner's share is the note's own lines.
    QVariantList v{QStringLiteral("FTCR04"), Live, QStringLiteral("FRCR04"), Live, DocCode, Live};
    const QString numbers = AdviceSnapshot::numberMarks(adviceNos, v);
    return {"SELECT a.DOC_NO, a.GRAND_TOTAL, "
            "(SELECT SUM(p.GRAND_TOTAL) FROM M_TBL_TRANSACTION p WHERE p.DOC_CODE = ? AND p.IN_DOCNO = "
            "i.IN_DOCNO AND p.DOC_STATUS = ?) AS PAID, "
            "(SELECT SUM(r.GRAND_TOTAL) FROM M_TBL_TRANSACTION r WHERE r.DOC_CODE = ? AND r.IN_DOCNO = "
            "i.IN_DOCNO AND r.DOC_STATUS = ?) AS RETURNED, "
            "(SELECT SUM(l.TOUR_AMOUNT) FROM M_TBL_DUTYSHEETDETAILS l WHERE l.DOC_CODE = a.DOC_CODE AND "
            "l.DOC_NO = a.DOC_NO) AS OWNER "
            "FROM M_TBL_TRANSACTION a LEFT JOIN M_TBL_TRANSACTION i ON i.DOC_CODE = a.IN_DOCCODE AND "
            "i.DOC_NO = a.IN_DOCNO WHERE a.DOC_CODE = ? AND a.DOC_STATUS = ? AND a.DOC_NO IN (" +
                numbers + ")",
            v};
}

BalanceSnapshot Gen_ANCP_Balance(const QSqlDatabase &db, qint64 adviceNo)
{
    const auto s = AdviceSnapshot::update(db, &snapshotFigures, DocCode, adviceNo);
    if (!s)
        throw Refusal(QStringLiteral("NO LIVE ADVICE NOTE NO : %1 ....").arg(adviceNo));
    return {s->paid, s->returned, s->grandTotal, s->owner, s->balance, s->driverBalance};
}

ReportCommand ENV_ANCP04(const QSqlDatabase &db)
{
    // One parent row per advice note, whatever its lines: the fuel price printed is the first line's.
    const QString parent =
        "SELECT a.DOC_CODE, a.DOC_NO, a.DOC_DATE, a.IN_DOCNO, b.INVOICE_NO, a.IN_DOCDATE, "
        "b.IN_DOCNO AS DS_NO, b.IN_DOCDATE AS DS_DATE, i.MDS_NO, " +
        voucherPartyColumns() + "(SELECT " + Dialect::plainNumber(db, "h.CURR_FULPRICE") +
        " FROM M_TBL_DUTYSHEETDETAILS h WHERE h.DOC_CODE = a.DOC_CODE AND h.DOC_NO = a.DOC_NO "
        "ORDER BY " +
        PlannerHint::unindexed("h.TOUR_DATE") + ", h.TOUR_ID LIMIT 1) AS CURR_FULPRICE, " + voucherMessage() +
        "LEFT JOIN M_TBL_TRANSACTION b ON b.DOC_CODE = a.IN_DOCCODE AND b.DOC_NO = a.IN_DOCNO "
        "LEFT JOIN M_TBL_CUSTOMER c ON c.CUST_ID = b.TO_CUSTID " +
        voucherJoins() +
        "LEFT JOIN M_TBL_DUTYSHEET i ON i.DOC_CODE = b.IN_DOCCODE AND i.DOC_NO = b.IN_DOCNO "
        "WHERE a.DOC_CODE = 'ANCP04' AND a.DOC_NO = :Param1 "
        "ORDER BY a.DOC_DATE DESC, a.DOC_NO DESC";
    const QString lines =
        "SELECT h.DOC_CODE, h.DOC_NO, " + voucherLineColumns(db) +
        "h.DRV_ALLOWANCE, h.MAINTENANCE_CHRG, h.DS_TOTAL "
        "FROM M_TBL_DUTYSHEETDETAILS h INNER JOIN MST_TOURTYPE t ON t.TOURTYPE_ID = h.TOURTYPE_ID "
        "WHERE h.DOC_CODE = 'ANCP04' AND h.DOC_NO = :Param1 ORDER BY " +
        PlannerHint::unindexed("h.TOUR_DATE") + ", h.TOUR_ID";
    return ReportCommand{QStringLiteral("ENV_ANCP04"),
                         {{QStringLiteral("Com_ANCP04_Grouping"), parent, {}},
                          {QStringLiteral("Com_DETAILS"),
                           lines,
                           {{QStringLiteral("DOC_CODE"), QStringLiteral("DOC_CODE")},
                            {QStringLiteral("DOC_NO"), QStringLiteral("DOC_NO")}}}}};
}

} // namespace Advice
