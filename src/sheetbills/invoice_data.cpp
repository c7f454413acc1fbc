#include "sheetbills/invoice_data.h"

#include "core/clock.h"
#include "core/counters.h"
#include "reports/voucher_data.h"
#include "sheetbills/tourlines_data.h"
#include "shell/login_data.h"

#include <QHash>
#include <QSqlQuery>
#include <functional>
#include <map>
#include <tuple>

namespace Invoice {

namespace {

QVariant idOrNull(std::optional<qint64> id)
{
    return id ? QVariant(*id) : QVariant(QMetaType::fromType<qint64>());
}

QString flag(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

// A tour-line quantity held exactly in ten-thousandths ("8.5" hours, "12" km per litre); empty counts as 0.
qint64 qty(const QString &stored)
{
    return TourLines::readQuantity(stored).value_or(0);
}

QString qtyText(qint64 tenThousandths)
{
    return TourLines::quantityText(tenThousandths);
}

// amount ÷ quantity, to paise (halves away from zero); the quantity in ten-thousandths.
Money per(Money amount, qint64 quantity)
{
    return Money::fromPaise(
        roundedDivide(amount.paise() * TourLines::QuantityScale, quantity, Money::Rounding::HalfUp));
}

struct TourTypeInfo
{
    QString name, shortCode;
    qint64 drvCount = 0, maintCount = 0, outCount = 0; // tour lines whose charge holds a value, zero included
};

// The names of the sheet's tour types and, per type, how many of its tour lines hold each counted charge.
QHash<qint64, TourTypeInfo> tourTypeInfo(const QSqlDatabase &db, qint64 sheetNo)
{
    QSqlQuery q =
        Db::exec(db,
                 "SELECT d.TOURTYPE_ID, MAX(t.TOUR_TYPE), MAX(t.SHORT_CODE), COUNT(d.DRV_ALLOWANCE), "
                 "COUNT(d.MAINTENANCE_CHRG), COUNT(d.OUTSTN_CHRG) "
                 "FROM M_TBL_DUTYSHEETDETAILS d INNER JOIN MST_TOURTYPE t ON t.TOURTYPE_ID = d.TOURTYPE_ID "
                 "WHERE d.DOC_CODE = ? AND d.DOC_NO = ? GROUP BY d.TOURTYPE_ID",
                 {SheetCode, sheetNo});
    QHash<qint64, TourTypeInfo> out;
    while (q.next()) {
        TourTypeInfo i;
        i.name = q.value(1).toString();
        i.shortCode = q.value(2).toString();
        i.drvCount = q.value(3).toLongLong();
        i.maintCount = q.value(4).toLongLong();
        i.outCount = q.value(5).toLongLong();
        out.insert(q.value(0).toLongLong(), i);
    }
    return out;
}

QHash<int, Gst::Rates> classRates(const QSqlDatabase &db)
{
    QSqlQuery q = Db::exec(db, "SELECT SLNO, CGST, SGST, IGST FROM M_TBL_GST WHERE SLNO BETWEEN 1 AND 9");
    QHash<int, Gst::Rates> out;
    while (q.next())
        out.insert(q.value(0).toInt(),
                   {Money::fromVariant(q.value(1)).paise(), Money::fromVariant(q.value(2)).paise(),
                    Money::fromVariant(q.value(3)).paise()});
    return out;
}

QString gstRowMissing(int slno)
{
    return QStringLiteral("CANNOT PROCEED AS GST RATES ARE NOT GIVEN FOR SLNO : %1 ....").arg(slno);
}

const QString DivisionByZero = QStringLiteral("Division by zero");

// Invoice numbers are kept in capitals (the box types them so); the literal codes let the partial unique
// index on live invoice numbers answer this.
bool numberTaken(const QSqlDatabase &db, const QString &invoiceNo)
{
    return Db::scalar(
               db,
               "SELECT 1 FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'VHS003' AND DOC_STATUS = 'APPRV' AND "
               "INVOICE_NO = ?",
               {invoiceNo.trimmed().toUpper()})
        .isValid();
}

// A stored number as its plain text under its own name.
QString plainAs(const QSqlDatabase &db, const QString &expr, const QString &as)
{
    return Dialect::plainNumber(db, expr) + " AS " + as;
}

} // namespace

QString invoiceNumberTaken(const QString &invoiceNo)
{
    return QStringLiteral("INVOICE NO : %1 ALREADY EXISTS ....").arg(invoiceNo.trimmed().toUpper());
}

// ---------------------------------------------------------------- tax situation

TaxSituation readTaxSituation(const QSqlDatabase &db, std::optional<qint64> custId)
{
    TaxSituation t;
    const QVariant home =
        Db::scalar(db, "SELECT STATE_CODE FROM M_TBL_STATE WHERE STATE_DEFAULT = 'Y' ORDER BY SYS_CODE");
    if (home.isValid())
        t.homeStateCode = flag(home);
    if (!custId)
        return t;
    QSqlQuery q = Db::exec(db,
                           "SELECT c.REVERSE_CHRG, c.ROUND_GST, c.ROUND_GRNDTOTAL, s.STATE_CODE "
                           "FROM M_TBL_CUSTOMER c INNER JOIN M_TBL_STATE s ON s.SYS_CODE = c.SYS_CODE "
                           "WHERE c.CUST_ID = ?",
                           {*custId});
    if (!q.next())
        return t;
    t.customerFound = true;
    t.reverseCharge = flag(q.value(0));
    t.roundGst = flag(q.value(1));
    t.roundTotal = flag(q.value(2));
    t.stateCode = flag(q.value(3));
    return t;
}

std::optional<Refusal> stateRefusal(const TaxSituation &tax)
{
    if (tax.stateCode.trimmed().isEmpty())
        return Refusal(StateNotGiven);
    if (tax.homeStateCode.trimmed().isEmpty())
        return Refusal(HomeStateNotGiven);
    return std::nullopt;
}

// ---------------------------------------------------------------- GST lines

QList<GstLine> buildSheetLines(const QSqlDatabase &db, qint64 sheetNo, const TaxSituation &tax,
                               qint64 discountBasisPoints)
{
    using TourLines::TourLine;
    const QList<TourLine> tourLines = TourLines::sheetTourLines(db, sheetNo);
    const QHash<qint64, TourTypeInfo> types = tourTypeInfo(db, sheetNo);
    const QHash<int, Gst::Rates> rows = classRates(db);

    QList<GstLine> out;
    auto add = [&](int slno, qint64 tourType, const QString &description, const QString &quantity, Money rate,
                   Money amount, qint64 discount) {
        const auto row = rows.constFind(slno);
        if (row == rows.constEnd())
            throw Refusal(gstRowMissing(slno));
        GstLine l;
        l.lineNo = int(out.size()) + 1;
        l.slno = slno;
        l.tourTypeId = tourType;
        l.description = description;
        l.qty = quantity;
        l.rate = rate;
        l.amount = amount;
        l.discountBasisPoints = discount;
        l.rates = Gst::applicableRates(*row, tax.stateCode, tax.homeStateCode);
        l.figures = Gst::lineFigures(amount, discount, l.rates, tax.roundGst, tax.reverseCharge);
        out << l;
    };
    auto shortCode = [&](qint64 tt) { return types.value(tt).shortCode.trimmed(); };
    auto suffixed = [&](qint64 tt, const char *suffix) { return (shortCode(tt) + suffix).trimmed(); };
    const Money zero;

    // Tour charges: one line per tour type and tour amount, the only class with a discount.
    {
        std::map<std::pair<qint64, Money>, qint64> groups;
        for (const TourLine &t : tourLines)
            if (t.tourAmount > zero)
                ++groups[{t.tourTypeId, t.tourAmount}];
        for (const auto &[key, count] : groups) {
            const auto &[tt, rate] = key;
            add(1, tt, types.value(tt).name.trimmed() + " (" + shortCode(tt) + ") ", QString::number(count),
                rate, rate * count, discountBasisPoints);
        }
    }

    // Kilometre charge and fuel-price difference share class 2; each keeps its own grouping.
    {
        struct Km
        {
            qint64 toured = 0, consumed = 0;
            Money amount1;
        };
        using Key = std::tuple<qint64, qint64, QString, qint64, Money, Money, Money, Money, Money>;
        std::map<Key, Km> groups;
        for (const TourLine &t : tourLines) {
            Km &g = groups[{t.tourTypeId, qty(t.milPerLt), t.distFixed, qty(t.distUpto), t.kmRate,
                            t.fulPricDiff, t.kmConsDist, t.fecRate, t.fecAmount}];
            g.toured += qty(t.distToured);
            g.consumed += qty(t.consDist);
            g.amount1 += t.kmAmount1;
        }
        for (const auto &[key, g] : groups) {
            if (g.amount1 <= zero)
                continue;
            const qint64 tt = std::get<0>(key);
            const Money kmRate = std::get<4>(key), fecRate = std::get<7>(key), fecAmount = std::get<8>(key);
            QString text =
                shortCode(tt) + " - ACT. KM : " + qtyText(g.toured) + ", CONS. KM : " + qtyText(g.consumed);
            if (fecAmount > zero)
                text +=
                    ", KM RATE : " + Gst::plainNumber(kmRate) + "+ FEC RATE : " + Gst::plainNumber(fecRate);
            add(2, tt, text.trimmed(), qtyText(g.consumed), kmRate + fecRate, g.amount1, 0);
        }
    }
    {
        struct Fuel
        {
            qint64 consumed = 0;
            Money amount2;
        };
        using Key = std::tuple<qint64, qint64, QString, qint64, Money, Money>;
        std::map<Key, Fuel> groups;
        for (const TourLine &t : tourLines) {
            Fuel &g = groups[{t.tourTypeId, qty(t.milPerLt), t.distFixed, qty(t.distUpto), t.kmRate,
                              t.fulPricDiff}];
            g.consumed += qty(t.consDist);
            g.amount2 += t.kmAmount2;
        }
        for (const auto &[key, g] : groups) {
            if (g.amount2 <= zero)
                continue;
            const qint64 tt = std::get<0>(key), mileage = std::get<1>(key);
            const Money diff = std::get<5>(key);
            if (mileage == 0)
                throw Refusal(DivisionByZero);
            const QString text = shortCode(tt) + " - MILEAGE : " + qtyText(mileage) +
                                 ", FUEL PRICE : " + Gst::plainNumber(diff) + ", KM : " + qtyText(g.consumed);
            add(2, tt, text.trimmed(), qtyText(g.consumed), per(diff, mileage), g.amount2, 0);
        }
    }

    // Overtime: per tour type and overtime rate.
    {
        struct Ot
        {
            qint64 hours = 0;
            Money amount;
        };
        std::map<std::pair<qint64, Money>, Ot> groups;
        for (const TourLine &t : tourLines) {
            Ot &g = groups[{t.tourTypeId, t.otRate}];
            g.hours += qty(t.otHrs);
            g.amount += t.otAmount;
        }
        for (const auto &[key, g] : groups)
            if (g.amount > zero)
                add(3, key.first, suffixed(key.first, " - OVER TIME"), qtyText(g.hours), key.second, g.amount,
                    0);
    }

    // The classes summed per tour type alone.
    struct PerType
    {
        qint64 nights = 0;
        Money night, pickup, drop, park, drv, maint, outstation;
    };
    std::map<qint64, PerType> perType;
    for (const TourLine &t : tourLines) {
        PerType &g = perType[t.tourTypeId];
        g.nights += qty(t.noofNh);
        g.night += t.nhAmount;
        g.pickup += t.pickAmount;
        g.drop += t.dropAmount;
        g.park += t.parkfeeAmount;
        g.drv += t.drvAllowance;
        g.maint += t.maintenanceChrg;
        g.outstation += t.outstnChrg;
    }
    for (const auto &[tt, g] : perType)
        if (g.night > zero)
            // No nights (or a negative count) gives no rate rather than a division.
            add(4, tt, suffixed(tt, " - NIGHT HOLDING"), qtyText(g.nights),
                g.nights > 0 ? per(g.night, g.nights) : zero, g.night, 0);
    auto once = [&](int slno, Money PerType::*charge, const std::function<QString(qint64)> &text) {
        for (const auto &[tt, g] : perType)
            if (g.*charge > zero)
                add(slno, tt, text(tt), QStringLiteral("1"), g.*charge, g.*charge, 0);
    };
    once(5, &PerType::pickup, [&](qint64 tt) { return suffixed(tt, " - AIRPORT PICKUP"); });
    once(6, &PerType::drop, [&](qint64 tt) { return suffixed(tt, " - AIRPORT DROP"); });
    once(7, &PerType::park, [](qint64) { return QStringLiteral("PARKING / TOLL FEE"); });
    auto counted = [&](int slno, Money PerType::*charge, qint64 TourTypeInfo::*count,
                       const std::function<QString(qint64)> &text) {
        for (const auto &[tt, g] : perType) {
            if (g.*charge <= zero)
                continue;
            const qint64 n = types.value(tt).*count;
            add(slno, tt, text(tt), QString::number(n),
                n > 0 ? per(g.*charge, n * TourLines::QuantityScale) : zero, g.*charge, 0);
        }
    };
    counted(8, &PerType::drv, &TourTypeInfo::drvCount,
            [&](qint64 tt) { return suffixed(tt, " - DRIVER ALLOWANCE"); });
    counted(8, &PerType::maint, &TourTypeInfo::maintCount,
            [&](qint64 tt) { return suffixed(tt, " - MAINTENANCE CHARGE"); });
    counted(9, &PerType::outstation, &TourTypeInfo::outCount,
            [&](qint64 tt) { return (types.value(tt).name.trimmed() + " - OUTSTATION CHARGE").trimmed(); });
    return out;
}

void replaceSheetLines(const QSqlDatabase &db, qint64 sheetNo, const QList<GstLine> &lines,
                       const QString &reverseCharge, const QString &by, const QDateTime &now)
{
    Transaction tx = Transaction::joinOrBegin(db);
    Db::exec(db, "DELETE FROM M_TBL_GST_DETAILS WHERE DOC_CODE = ? AND DOC_NO = ?", {SheetCode, sheetNo});
    const QString stamp = now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QString rc = reverseCharge.trimmed();
    auto percent = [](qint64 bp) { return Money::fromPaise(bp).toSql(); };
    // One statement, prepared once on the connection and run for every line of the sheet.
    const QString insert = QStringLiteral(
        "INSERT INTO M_TBL_GST_DETAILS (DOC_CODE, DOC_NO, LINE_NO, TOURTYPE_ID, SLNO, DESCRIPTION, "
        "QTY, RATE, AMOUNT, DISC_PER, DISC_AMT, TAXIBLE_AMT, CGST_PER, CGST_AMOUNT, SGST_PER, "
        "SGST_AMOUNT, IGST_PER, IGST_AMOUNT, TOTAL_AMOUNT, REVERSE_CHRG, DOC_STATUS, CREATED_BY, "
        "CREATED_ON, UPDATE_BY, UPDATE_ON) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (const GstLine &l : lines) {
        const QVariantList values{SheetCode,
                                  sheetNo,
                                  l.lineNo,
                                  l.tourTypeId,
                                  l.slno,
                                  l.description,
                                  l.qty,
                                  l.rate.toSql(),
                                  l.amount.toSql(),
                                  percent(l.discountBasisPoints),
                                  l.figures.discount.toSql(),
                                  l.figures.taxable.toSql(),
                                  percent(l.rates.cgst),
                                  l.figures.cgst.toSql(),
                                  percent(l.rates.sgst),
                                  l.figures.sgst.toSql(),
                                  percent(l.rates.igst),
                                  l.figures.igst.toSql(),
                                  l.figures.total.toSql(),
                                  rc,
                                  Pending,
                                  by,
                                  stamp,
                                  by,
                                  stamp};
        Db::exec(db, insert, values);
    }
    tx.commit();
}

int generateLines(const QSqlDatabase &db, qint64 sheetNo, const TaxSituation &tax,
                  const QString &discountText, const QString &by, const QDateTime &now)
{
    if (const auto refusal = stateRefusal(tax))
        throw *refusal;
    const auto discount = Gst::readDiscount(discountText);
    if (!discount || *discount > Gst::WholeDiscount)
        throw Refusal(DiscountTooHigh, QStringLiteral("txt_Disc"));
    Transaction tx(db);
    // An invoiced sheet's lines belong to its invoice: a window left open elsewhere must not rebuild them.
    const QVariant status = Db::scalar(
        db,
        "SELECT DOC_STATUS FROM M_TBL_DUTYSHEET WHERE DOC_CODE = ? AND DOC_NO = ?" + Dialect::forUpdate(db),
        {SheetCode, sheetNo});
    if (!status.isValid() || status.toString().trimmed() != OpenStatus)
        throw Refusal(SheetNotOpen);
    const QList<GstLine> lines = buildSheetLines(db, sheetNo, tax, *discount);
    replaceSheetLines(db, sheetNo, lines, tax.reverseCharge, by, now);
    tx.commit();
    return int(lines.size());
}

QList<ListedLine> sheetLines(const QSqlDatabase &db, qint64 sheetNo)
{
    QSqlQuery q = Db::exec(db,
                           "SELECT g.DESCRIPTION, m.HSN_CODE, m.UOM, g.QTY, g.RATE, g.AMOUNT, g.DISC_PER, "
                           "g.TAXIBLE_AMT, g.CGST_PER, g.CGST_AMOUNT, g.SGST_PER, g.SGST_AMOUNT, g.IGST_PER, "
                           "g.IGST_AMOUNT, g.TOTAL_AMOUNT "
                           "FROM M_TBL_GST_DETAILS g INNER JOIN M_TBL_GST m ON m.SLNO = g.SLNO "
                           "WHERE g.DOC_CODE = ? AND g.DOC_NO = ? ORDER BY g.TOURTYPE_ID, g.SLNO, g.LINE_NO",
                           {SheetCode, sheetNo});
    QList<ListedLine> out;
    auto text = [&q](int i) { return q.value(i).isNull() ? QString() : q.value(i).toString().trimmed(); };
    auto stored = [&q](int i) {
        return q.value(i).isNull() ? QString() : Gst::plainNumber(Money::fromVariant(q.value(i)));
    };
    auto amount = [&q](int i) {
        return q.value(i).isNull() ? std::nullopt : std::optional<Money>(Money::fromVariant(q.value(i)));
    };
    auto quantity = [&q](int i) {
        return q.value(i).isNull() ? QString()
                                   : TourLines::quantityText(TourLines::quantityFromVariant(q.value(i)));
    };
    while (q.next())
        out << ListedLine{text(0),    text(1),    text(2),    quantity(3), amount(4),
                          amount(5),  stored(6),  amount(7),  stored(8),   amount(9),
                          stored(10), amount(11), stored(12), amount(13),  amount(14)};
    return out;
}

static void addLine(Gst::LineSums &s, Money amount, const Gst::LineFigures &f)
{
    s.amount += amount;
    s.discount += f.discount;
    s.taxable += f.taxable;
    s.cgst += f.cgst;
    s.sgst += f.sgst;
    s.igst += f.igst;
    s.total += f.total;
    if (f.cgst + f.sgst + f.igst > Money())
        s.taxedBase += f.taxable;
}

Gst::LineSums sheetSums(const QSqlDatabase &db, qint64 sheetNo)
{
    // Summed here, exactly, rather than in SQL, where one engine keeps amounts as floating point.
    QSqlQuery q =
        Db::exec(db,
                 "SELECT AMOUNT, DISC_AMT, TAXIBLE_AMT, CGST_AMOUNT, SGST_AMOUNT, IGST_AMOUNT, TOTAL_AMOUNT "
                 "FROM M_TBL_GST_DETAILS WHERE DOC_CODE = ? AND DOC_NO = ?",
                 {SheetCode, sheetNo});
    Gst::LineSums s;
    while (q.next()) {
        auto m = [&q](int i) { return Money::fromVariant(q.value(i)); };
        Gst::LineFigures f;
        f.discount = m(1);
        f.taxable = m(2);
        f.cgst = m(3);
        f.sgst = m(4);
        f.igst = m(5);
        f.total = m(6);
        addLine(s, m(0), f);
    }
    return s;
}

Gst::LineSums sumLines(const QList<GstLine> &lines)
{
    Gst::LineSums s;
    for (const GstLine &l : lines)
        addLine(s, l.amount, l.figures);
    return s;
}

// ---------------------------------------------------------------- numbering and posting

static const QString KeptNumberBox = QStringLiteral("txt_InvoiceNO2");

std::optional<Refusal> postingRefusal(const QSqlDatabase &db, const PostingInput &in)
{
    const Money total = in.figures.grandTotal;
    if (total.roundedToRupee(Money::Rounding::HalfEven).isZero())
        return Refusal(GrandTotalZero);
    if (total.isNegative())
        return Refusal(GrandTotalNegative);
    if (!in.newNumber) {
        const QString kept = in.keptNumber.trimmed().toUpper();
        if (kept.isEmpty())
            return Refusal(NoInvoiceNumber, KeptNumberBox);
        if (numberTaken(db, kept))
            return Refusal(invoiceNumberTaken(kept), KeptNumberBox);
    }
    return std::nullopt;
}

static QStringList sheetLinesOfMessage(const PostingInput &in)
{
    const SheetDetails &s = in.sheet;
    return {" DOCUMENT NO : " + QString::number(s.docNo),
            " DOCUMENT DT : " + Clock::formatDate(s.docDate),
            " CUSTOMER NAME : " + s.paxName.trimmed(),
            " BILL TO PARTY : " + s.billCustName.trimmed(),
            " VEHICLE BRAND : " + s.brand.trimmed(),
            " VEHICLE REG NO : " + s.regdNo.trimmed(),
            " TOTAL AMOUNT : " + in.figures.grandTotal.toString()};
}

QString confirmText(const PostingInput &in)
{
    QStringList lines{"YOU ARE ABOUT GENERATE INVOICE FOR DUTYSHEET ....",
                      " PLEASE VERIFY THE DETAILS CAREFULLY AS LATER IT CANNOT BE MODIFIED ..."};
    lines << sheetLinesOfMessage(in) << " ARE YOU SURE WANT TO PROCEED (Y/N) ? ";
    return lines.join("\r\n");
}

QString successText(const PostingInput &in, qint64 docNo)
{
    QStringList lines{"INVOICE SUCCESSFULLY GENERATED FOR DUTYSHEET ....",
                      " INVOICE NO : " + QString::number(docNo)};
    lines << sheetLinesOfMessage(in);
    return lines.join("\r\n");
}

qint64 drawDocumentNumber(const QSqlDatabase &db)
{
    const qint64 no = Get_Counter(DocCode, db);
    Set_Counter(DocCode, no, db);
    return no;
}

Journal::JournalRow &setFigures(Journal::JournalRow &row, const Gst::InvoiceFigures &f, Money discountPercent,
                                qint64 docNo, const QDate &invoiceDate)
{
    return row.set("TOTAL_AMOUNT", f.amount)
        .set("SB_AMOUNT", f.taxedBase)
        .set("DISC_AMOUNT", f.discount)
        .set("DISC_PER", discountPercent)
        .set("TOTAL_AMOUNT2", f.taxable)
        .set("CGST_AMOUNT", f.cgst)
        .set("SGST_AMOUNT", f.sgst)
        .set("IGST_AMOUNT", f.igst)
        .set("ST_AMOUNT", f.gst)
        .set("GRAND_TOTAL", f.grandTotal)
        .set("AMT_INWORDS", f.words.trimmed())
        .set("CR_AMT", Money())
        .set("DB_AMT", f.grandTotal)
        .set("CRDR", QStringLiteral("DB"))
        .set("DOC_DESC", "RS " + f.grandTotal.toString() + " AGAINST INVOICE FOR VEHICLE HIRE VIDE INV NO : " +
                             QString::number(docNo) + ", DT : " + Clock::formatDate(invoiceDate));
}

Journal::JournalRow journalRow(const PostingInput &in, qint64 docNo, const QString &invoiceNo,
                               Money discountPercent, const QString &by, const QDateTime &now)
{
    const SheetDetails &s = in.sheet;
    Journal::JournalRow r;
    r.set("DOC_CODE", DocCode)
        .set("SUB_CODE", DocCode)
        .set("TO_ACC", DocCode)
        .set("DOC_NO", docNo)
        .set("CREATED_ON", now)
        .set("CREATED_BY", by)
        .set("DOC_DATE", in.invoiceDate)
        .set("INVOICE_NO", invoiceNo.trimmed().toUpper())
        .set("IN_DOCNO", s.docNo)
        .set("IN_DOCCODE", s.docCode.trimmed())
        .set("IN_DOCDATE", s.docDate)
        .set("TO_CUSTID", idOrNull(s.billCustId))
        // The sheet's texts as the duty-sheet window the invoice is made from captions them.
        .set("CUSTOMER_NAME", s.paxName.trimmed(), {"CUSTOMER &NAME", "txt_CustomerName"})
        .set("CUST_DESIG", s.desig.trimmed(), {"CUSTOMER DES&IG", "txt_CustDesig"})
        .set("CUST_PHONENO", s.mobile.trimmed(), {"CUSTOMER MO&BILE", "txt_CustMobile"})
        .set("VEH_ID", idOrNull(s.vehId))
        .set("DRV_ID", idOrNull(s.drvId))
        .set("REMARKS", s.remarks.trimmed(), {"REMAR&KS", "txt_Remarks"})
        .set("REVERSE_CHRG", in.reverseCharge.trimmed())
        .set("DOC_STATUS", Journal::Live);
    setFigures(r, in.figures, discountPercent, docNo, in.invoiceDate);
    return r;
}

namespace {

// The next tax-invoice number: prefix/financial year/serial, with prefix and year read from the location
// record now (another workstation may have moved the office to a new year since login) and the serial drawn
// inside the posting's transaction, after the sheet's lock, so the year's series has no gaps.
QString invoiceNumberWithin(const QSqlDatabase &db)
{
    const auto location = readLocation(db);
    const QString prefix = location ? location->prefix.trimmed() : QString();
    const QString year = location ? location->finYear.trimmed() : QString();
    if (prefix.isEmpty() || year.isEmpty())
        throw Refusal(QStringLiteral("CANNOT PROCEED AS INVOICE PREFIX OR FINANCIAL YEAR IS NOT GIVEN ...."));
    return prefix + "/" + year + "/" + QString::number(drawCounterWithin(year, db));
}

// A line as one text of everything the invoice prints and sums from it, alike for a line just built and one
// read back from the table.
QString lineKey(int lineNo, qint64 tourType, int slno, const QString &description, qint64 qtyTenThousandths,
                const QList<Money> &amounts, const QString &reverseCharge)
{
    QStringList parts{QString::number(lineNo), QString::number(tourType), QString::number(slno), description,
                      QString::number(qtyTenThousandths)};
    for (Money m : amounts)
        parts << QString::number(m.paise());
    parts << reverseCharge.trimmed();
    return parts.join(QLatin1Char('\x1f'));
}

QStringList builtKeys(const QList<GstLine> &lines, const QString &reverseCharge)
{
    QStringList out;
    for (const GstLine &l : lines)
        out << lineKey(l.lineNo, l.tourTypeId, l.slno, l.description, qty(l.qty),
                       {l.rate, l.amount, Money::fromPaise(l.discountBasisPoints), l.figures.discount,
                        l.figures.taxable, Money::fromPaise(l.rates.cgst), l.figures.cgst,
                        Money::fromPaise(l.rates.sgst), l.figures.sgst, Money::fromPaise(l.rates.igst),
                        l.figures.igst, l.figures.total},
                       reverseCharge);
    return out;
}

struct StoredLines
{
    QStringList keys;
    std::optional<qint64> discountBasisPoints; // of the tour-charge lines; none when there is none
};

StoredLines storedLines(const QSqlDatabase &db, qint64 sheetNo)
{
    QSqlQuery q =
        Db::exec(db,
                 "SELECT LINE_NO, TOURTYPE_ID, SLNO, DESCRIPTION, QTY, RATE, AMOUNT, DISC_PER, DISC_AMT, "
                 "TAXIBLE_AMT, CGST_PER, CGST_AMOUNT, SGST_PER, SGST_AMOUNT, IGST_PER, IGST_AMOUNT, "
                 "TOTAL_AMOUNT, REVERSE_CHRG FROM M_TBL_GST_DETAILS WHERE DOC_CODE = ? AND DOC_NO = ? "
                 "ORDER BY LINE_NO",
                 {SheetCode, sheetNo});
    StoredLines out;
    while (q.next()) {
        QList<Money> amounts;
        for (int i = 5; i <= 16; ++i)
            amounts << Money::fromVariant(q.value(i));
        const int slno = q.value(2).toInt();
        out.keys << lineKey(q.value(0).toInt(), q.value(1).toLongLong(), slno, q.value(3).toString(),
                            TourLines::quantityFromVariant(q.value(4)), amounts, flag(q.value(17)));
        const Money percent = Money::fromVariant(q.value(7));
        if (slno == 1 && !out.discountBasisPoints)
            out.discountBasisPoints = percent.paise();
    }
    return out;
}

bool sameFigures(const Gst::InvoiceFigures &a, const Gst::InvoiceFigures &b)
{
    return a.amount == b.amount && a.discount == b.discount && a.taxable == b.taxable &&
           a.taxedBase == b.taxedBase && a.cgst == b.cgst && a.sgst == b.sgst && a.igst == b.igst &&
           a.gst == b.gst && a.grandTotal == b.grandTotal && a.words.trimmed() == b.words.trimmed();
}

// Under the sheet's lock: the stored GST lines must be exactly what the sheet's tour lines make today for
// its bill-to customer, and their figures what the user confirmed; anything else would bill other lines than
// the ones shown, or leave a tour line unbilled. Returns the discount the lines carry, in basis points.
qint64 verifyLines(const QSqlDatabase &db, const PostingInput &in, const QVariant &storedCustomer)
{
    const qint64 sheetNo = in.sheet.docNo;
    const std::optional<qint64> customer =
        storedCustomer.isNull() ? std::nullopt : std::optional<qint64>(storedCustomer.toLongLong());
    if (customer != in.sheet.billCustId)
        throw Refusal(LinesChanged);
    const TaxSituation tax = readTaxSituation(db, customer);
    if (const auto refusal = stateRefusal(tax))
        throw *refusal;
    if (tax.reverseCharge != in.reverseCharge.trimmed())
        throw Refusal(LinesChanged);
    const StoredLines stored = storedLines(db, sheetNo);
    const qint64 discount = stored.discountBasisPoints.value_or(0);
    const QList<GstLine> rebuilt = buildSheetLines(db, sheetNo, tax, discount);
    if (builtKeys(rebuilt, tax.reverseCharge) != stored.keys)
        throw Refusal(LinesChanged);
    const Gst::InvoiceFigures figures =
        Gst::invoiceFigures(sumLines(rebuilt), tax.roundGst, tax.reverseCharge, tax.roundTotal);
    if (!sameFigures(figures, in.figures) ||
        !sameFigures(figures, Gst::invoiceFigures(sheetSums(db, sheetNo), tax.roundGst, tax.reverseCharge,
                                                  tax.roundTotal)))
        throw Refusal(LinesChanged);
    return discount;
}

// Why the sheet cannot be invoiced now: not open (DOFE), or still billed by a live invoice (a sheet put back
// to DOFE while its invoice stands would be billed twice). Locks the sheet row when asked.
std::optional<Refusal> sheetRefusal(const QSqlDatabase &db, const SheetDetails &s, bool lock,
                                    QVariant *storedCustomer = nullptr)
{
    QSqlQuery sheet = Db::exec(db,
                               "SELECT DOC_STATUS, BILL_CUST_ID FROM M_TBL_DUTYSHEET WHERE DOC_CODE = ? AND "
                               "DOC_NO = ?" +
                                   (lock ? Dialect::forUpdate(db) : QString()),
                               {SheetCode, s.docNo});
    if (!sheet.next() || flag(sheet.value(0)) != OpenStatus)
        return Refusal(SheetNotOpen);
    if (storedCustomer)
        *storedCustomer = sheet.value(1);
    sheet.finish();
    if (Db::scalar(db,
                   "SELECT 1 FROM M_TBL_TRANSACTION WHERE DOC_CODE = ? AND IN_DOCCODE = ? AND IN_DOCNO = ? "
                   "AND DOC_STATUS <> ?",
                   {DocCode, s.docCode.trimmed(), s.docNo, Journal::Cancelled})
            .isValid())
        return Refusal(AlreadyInvoiced);
    return std::nullopt;
}

// The one posting of an invoice, inside the caller's transaction; fresh lines (the one-step invoice's) are
// stored first, under the same lock. Every posting locks the sheet row first and the year's counter row
// last, so two postings never wait on each other in a circle.
QString postWithin(const QSqlDatabase &db, const PostingInput &in, qint64 docNo, const QString &by,
                   const QDateTime &now, const QList<GstLine> *freshLines)
{
    const qint64 sheetNo = in.sheet.docNo;
    // The lock is the guard: of two workstations invoicing one sheet, the second waits here and then finds
    // the sheet gone from DOFE.
    QVariant storedCustomer;
    if (const auto refusal = sheetRefusal(db, in.sheet, true, &storedCustomer))
        throw *refusal;
    if (freshLines)
        replaceSheetLines(db, sheetNo, *freshLines, in.reverseCharge, by, now);
    const qint64 discountBasisPoints = verifyLines(db, in, storedCustomer);

    QString invoiceNo;
    if (in.newNumber) {
        invoiceNo = invoiceNumberWithin(db);
    } else {
        invoiceNo = in.keptNumber.trimmed().toUpper();
        if (invoiceNo.isEmpty())
            throw Refusal(NoInvoiceNumber, KeptNumberBox);
        if (numberTaken(db, invoiceNo))
            throw Refusal(invoiceNumberTaken(invoiceNo), KeptNumberBox);
    }
    Journal::post(db, {journalRow(in, docNo, invoiceNo, Money::fromPaise(discountBasisPoints), by, now)});
    Db::exec(db,
             "UPDATE M_TBL_GST_DETAILS SET IN_DOCCODE = ?, IN_DOCNO = ?, DOC_STATUS = ? "
             "WHERE DOC_CODE = ? AND DOC_NO = ?",
             {DocCode, docNo, Journal::Live, SheetCode, sheetNo});
    QSqlQuery moved = Db::exec(db,
                               "UPDATE M_TBL_DUTYSHEET SET IN_DOCCODE = ?, IN_DOCNO = ?, INVOICE_NO = ?, "
                               "IN_DOCDATE = ?, DOC_STATUS = ?, UPDATE_ON = ?, UPDATE_BY = ? "
                               "WHERE DOC_CODE = ? AND DOC_NO = ? AND DOC_STATUS = ?",
                               {DocCode, docNo, invoiceNo, in.invoiceDate, Journal::Live, now.date(), by,
                                SheetCode, sheetNo, OpenStatus});
    if (moved.numRowsAffected() != 1)
        throw Refusal(SheetNotOpen);
    return invoiceNo;
}

} // namespace

QString postInvoice(const QSqlDatabase &db, const PostingInput &in, qint64 docNo, const QString &by,
                    const QDateTime &now)
{
    Transaction tx(db);
    const QString invoiceNo = postWithin(db, in, docNo, by, now, nullptr);
    tx.commit();
    return invoiceNo;
}

OneStepInvoice prepareOneStep(const QSqlDatabase &db, const SheetDetails &sheet, const QDate &invoiceDate)
{
    const TaxSituation tax = readTaxSituation(db, sheet.billCustId);
    if (const auto refusal = stateRefusal(tax))
        throw *refusal;
    // The sheet is looked at before anything is asked; the posting looks again under its lock.
    if (const auto refusal = sheetRefusal(db, sheet, false))
        throw *refusal;
    OneStepInvoice out;
    out.lines = buildSheetLines(db, sheet.docNo, tax, 0);
    PostingInput &in = out.input;
    in.sheet = sheet;
    in.invoiceDate = invoiceDate;
    in.newNumber = true;
    in.figures = Gst::invoiceFigures(sumLines(out.lines), tax.roundGst, tax.reverseCharge, tax.roundTotal);
    in.reverseCharge = tax.reverseCharge;
    return out;
}

qint64 postOneStep(const QSqlDatabase &db, const OneStepInvoice &invoice, const QString &by,
                   const QDateTime &now)
{
    if (const auto refusal = postingRefusal(db, invoice.input))
        throw *refusal;
    // The document number is drawn before the posting's transaction, as the invoice window draws it.
    const qint64 docNo = drawDocumentNumber(db);
    Transaction tx(db);
    postWithin(db, invoice.input, docNo, by, now, &invoice.lines);
    tx.commit();
    return docNo;
}

// ---------------------------------------------------------------- print

ReportCommand ENV_VHS003_GST(const QSqlDatabase &db)
{
    auto num = [&db](const QString &column) { return plainAs(db, "a." + column, column); };
    auto line = [&db](const QString &column) { return plainAs(db, "g." + column, column); };
    const QString tourDates = Dialect::dayMonthYear(db, "MIN(x.TOUR_DATE)") + " || '-' || " +
                              Dialect::dayMonthYear(db, "MAX(x.TOUR_DATE)");
    const QString parent =
        "SELECT DISTINCT a.DOC_CODE, a.DOC_DATE, a.DOC_NO, a.IN_DOCNO, a.IN_DOCDATE, a.CUSTOMER_NAME, "
        "a.CUST_DESIG, "
        "a.CUST_PHONENO, a.REMARKS, a.AMT_INWORDS, " +
        QStringList{num("SB_AMOUNT"),     num("TOTAL_AMOUNT"), num("GRAND_TOTAL"),
                    num("TOTAL_AMOUNT2"), num("DISC_AMOUNT"),  num("CGST_AMOUNT"),
                    num("SGST_AMOUNT"),   num("IGST_AMOUNT"),  num("ST_AMOUNT")}
            .join(", ") +
        ", a.REVERSE_CHRG, a.INVOICE_NO, " + Voucher::markColumn("a.DOC_STATUS", "CANCELLED INVOICE") +
        ", b.CUSTOMER_NAME AS TOBILL_PARTYNAME, b.CUST_PHONE1, b.CUST_ADDRESS, "
        "b.SPECIAL_NOTE, b.GSTIN_NO, "
        "'BANK NAME : ' || h.INV_BANKNAME AS INV_BANKNAME, 'A/C NAME : ' || h.INV_BANKACCNAME AS "
        "INV_ACCNAME, "
        "'A/C NO : ' || h.INV_BANKACCNO AS INV_ACCNO, 'BRANCH : ' || h.INV_BANKBRANCH AS INV_BRANCH, "
        "'IFS CODE : ' || h.INV_BANKIFSC AS INV_IFSCODE, "
        "g.STATE_NAME || ' (' || CAST(g.STATE_CODE AS VARCHAR(12)) || ')' AS STATE_CODE, "
        "c.VEH_BRAND, d.VEH_REGDNO, e.FUL_TYPE, "
        "(SELECT " +
        tourDates +
        " FROM M_TBL_DUTYSHEETDETAILS x "
        "WHERE x.DOC_CODE = a.IN_DOCCODE AND x.DOC_NO = a.IN_DOCNO) AS TOUR_DT "
        "FROM M_TBL_TRANSACTION a "
        "LEFT JOIN M_TBL_CUSTOMER b ON b.CUST_ID = a.TO_CUSTID "
        "LEFT JOIN M_TBL_VEHICLE_OWNER d ON d.VEH_ID = a.VEH_ID "
        "LEFT JOIN MST_VEHICLEBRANDTYPE c ON c.VEH_BRANDID = d.VEH_BRANDID "
        "LEFT JOIN MST_FUEL e ON e.FUL_ID = d.FUL_ID "
        "LEFT JOIN M_TBL_STATE g ON g.SYS_CODE = b.SYS_CODE "
        "LEFT JOIN M_TBL_INV_BANK h ON h.INV_BANKCODE = b.INV_BANKCODE "
        "WHERE a.DOC_CODE = 'VHS003' AND a.DOC_NO = :Param1";
    const QString lines =
        "SELECT g.DOC_CODE, g.DOC_NO, g.IN_DOCCODE, g.IN_DOCNO, g.SLNO, g.DESCRIPTION, g.TOURTYPE_ID, "
        "m.HSN_CODE, "
        "m.UOM, " +
        QStringList{line("QTY"),         line("RATE"),         line("AMOUNT"),      line("CGST_PER"),
                    line("CGST_AMOUNT"), line("SGST_PER"),     line("SGST_AMOUNT"), line("IGST_PER"),
                    line("IGST_AMOUNT"), line("TOTAL_AMOUNT"), line("DISC_PER"),    line("TAXIBLE_AMT")}
            .join(", ") +
        " FROM M_TBL_GST_DETAILS g INNER JOIN M_TBL_GST m ON m.SLNO = g.SLNO "
        "WHERE g.DOC_CODE = 'VHS001' AND g.IN_DOCCODE = 'VHS003' AND g.IN_DOCNO = :Param1 "
        "ORDER BY g.TOURTYPE_ID, g.SLNO, g.LINE_NO";
    return ReportCommand{QStringLiteral("ENV_VHS003_GST"),
                         {{QStringLiteral("Com_VHS003_GST_Grouping"), parent, {}},
                          {QStringLiteral("Com_GST_Details"),
                           lines,
                           {{QStringLiteral("DOC_CODE"), QStringLiteral("IN_DOCCODE")},
                            {QStringLiteral("DOC_NO"), QStringLiteral("IN_DOCNO")}}}}};
}

QString printLayout(const QSqlDatabase &db, qint64 docNo)
{
    const QString f =
        flag(Db::scalar(db, "SELECT REVERSE_CHRG FROM M_TBL_TRANSACTION WHERE DOC_CODE = ? AND DOC_NO = ?",
                        {DocCode, docNo}));
    if (f == Gst::No)
        return QStringLiteral("REPT_VHS003_GST");
    if (f == Gst::Yes)
        return QStringLiteral("REPT_VHS003_GST2");
    return {};
}

} // namespace Invoice
