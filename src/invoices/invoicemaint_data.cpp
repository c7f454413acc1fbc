#include "invoices/invoicemaint_data.h"

#include "core/clock.h"
#include "core/fields.h"
#include "core/journal.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlQuery>
#include <algorithm>
#include <tuple>

namespace InvoiceMaint {

using Invoice::DocCode;
using Invoice::SheetCode;

namespace {

using FieldValues::amount;
using FieldValues::text;

QString date(const QSqlQuery &q, const char *field)
{
    return FieldValues::dateCaption(q.value(QString::fromLatin1(field)));
}

// The partners of an invoice row `a`, outer-joined: a customer, vehicle or driver registered differently
// since does not hide the invoice.
const char *const PartnerJoins = " LEFT JOIN M_TBL_CUSTOMER b ON b.CUST_ID = a.TO_CUSTID"
                                 " LEFT JOIN M_TBL_VEHICLE_OWNER d ON d.VEH_ID = a.VEH_ID"
                                 " LEFT JOIN MST_VEHICLEBRANDTYPE c ON c.VEH_BRANDID = d.VEH_BRANDID"
                                 " LEFT JOIN M_TBL_VEHICLEOWNER e ON e.VO_ID = d.VO_ID"
                                 " LEFT JOIN M_TBL_VO_DRIVER f ON f.DRV_ID = a.DRV_ID";

bool sameFigures(const Gst::InvoiceFigures &a, const Gst::InvoiceFigures &b)
{
    return a.amount == b.amount && a.discount == b.discount && a.taxable == b.taxable &&
           a.taxedBase == b.taxedBase && a.cgst == b.cgst && a.sgst == b.sgst && a.igst == b.igst &&
           a.gst == b.gst && a.grandTotal == b.grandTotal;
}

bool sameTax(const Invoice::TaxSituation &a, const Invoice::TaxSituation &b)
{
    return a.stateCode == b.stateCode && a.homeStateCode == b.homeStateCode &&
           a.reverseCharge == b.reverseCharge && a.roundGst == b.roundGst && a.roundTotal == b.roundTotal;
}

} // namespace

std::optional<qint64> readNumber(const QString &typed)
{
    static const QRegularExpression digits(QStringLiteral("^\\d{1,18}$"));
    const QString t = typed.trimmed();
    if (!digits.match(t).hasMatch())
        return std::nullopt;
    return t.toLongLong();
}

// ---------------------------------------------------------------- the picker

std::optional<SqlStatement> pickerStatement(const Criteria &c)
{
    SqlStatement st;
    st.sql =
        QStringLiteral(
            "SELECT a.DOC_DATE, a.DOC_NO, b.CUSTOMER_NAME AS PARTY_NAME, b.CUST_PHONE1, a.CUSTOMER_NAME, "
            "a.CUST_DESIG, a.CUST_PHONENO, c.VEH_BRAND, d.VEH_REGDNO, e.VO_NAME, e.VO_PHONE1, f.DRV_NAME, "
            "f.DRV_MOBILENO, a.TOTAL_AMOUNT, a.EXT_AMOUNT, a.WCT_AMOUNT, a.ST_AMOUNT, a.SC_AMOUNT, "
            "a.DISC_AMOUNT, a.GRAND_TOTAL, a.DOC_STATUS, a.CREATED_ON, a.CREATED_BY, a.CNCL_ON, a.CNCL_BY "
            "FROM M_TBL_TRANSACTION a") +
        PartnerJoins + " WHERE a.DOC_CODE = ? AND a.DOC_DATE >= ? AND a.DOC_DATE <= ?";
    st.values = {DocCode, c.from, c.to};
    if (c.option != Option::All) {
        const auto id = readNumber(c.value);
        if (!id)
            return std::nullopt;
        switch (c.option) {
        case Option::InvoiceNo:
            st.sql += " AND a.DOC_NO = ?";
            break;
        case Option::Customer:
            st.sql += " AND a.TO_CUSTID = ?";
            break;
        case Option::Owner:
            st.sql += " AND d.VO_ID = ?";
            break;
        case Option::All:
            break;
        }
        st.values << *id;
    }
    st.sql += " ORDER BY a.DOC_DATE DESC, a.DOC_NO DESC";
    return st;
}

const QList<Caller> &callers()
{
    static const QList<Caller> table = {
        {1, QStringLiteral("frm_CNCL_InvoiceVHS003"), QStringLiteral("txt_InvoiceNO"), false,
         QStringLiteral("Show_Record")},
    };
    return table;
}

std::optional<QString> handOverText(qint16 code, const QString &docNo)
{
    for (const Caller &c : callers())
        if (c.code == code)
            return c.leadingBlank ? ' ' + docNo.trimmed() : docNo.trimmed();
    return std::nullopt;
}

static std::optional<QString> nameOf(const QSqlDatabase &db, const QString &sql, const QString &idText)
{
    const auto id = readNumber(idText);
    if (!id)
        return std::nullopt;
    const QVariant v = Db::scalar(db, sql, {*id});
    if (!v.isValid())
        return std::nullopt;
    return v.isNull() ? QString() : v.toString().trimmed();
}

std::optional<QString> customerName(const QSqlDatabase &db, const QString &idText)
{
    return nameOf(db, QStringLiteral("SELECT CUSTOMER_NAME FROM M_TBL_CUSTOMER WHERE CUST_ID = ?"), idText);
}

std::optional<QString> ownerName(const QSqlDatabase &db, const QString &idText)
{
    return nameOf(db, QStringLiteral("SELECT VO_NAME FROM M_TBL_VEHICLEOWNER WHERE VO_ID = ?"), idText);
}

// ---------------------------------------------------------------- one invoice

std::optional<Shown> findInvoice(const QSqlDatabase &db, qint64 docNo)
{
    QSqlQuery q =
        Db::exec(db,
                 QStringLiteral(
                     "SELECT a.DOC_NO, a.DOC_DATE, a.INVOICE_NO, a.IN_DOCNO, a.IN_DOCDATE, a.CUSTOMER_NAME, "
                     "b.CUSTOMER_NAME AS PARTY_NAME, c.VEH_BRAND, d.VEH_REGDNO, f.DRV_NAME, a.TOTAL_AMOUNT, "
                     "a.EXT_AMOUNT, a.WCT_AMOUNT, a.ST_AMOUNT, a.SC_AMOUNT, a.DISC_AMOUNT, a.GRAND_TOTAL, "
                     "a.DOC_STATUS, a.CREATED_ON, a.CREATED_BY, a.CNCL_ON, a.CNCL_BY, a.REASON_CNCL "
                     "FROM M_TBL_TRANSACTION a") +
                     PartnerJoins + " WHERE a.DOC_CODE = ? AND a.DOC_NO = ?",
                 {DocCode, docNo});
    if (!q.next())
        return std::nullopt;
    Shown s;
    s.docNo = q.value(0).toLongLong();
    s.docDate = date(q, "DOC_DATE");
    s.invoiceNo = text(q, "INVOICE_NO");
    s.sheetNo = q.value(QStringLiteral("IN_DOCNO")).toLongLong();
    s.sheetDate = date(q, "IN_DOCDATE");
    s.customerName = text(q, "CUSTOMER_NAME");
    s.billParty = text(q, "PARTY_NAME");
    s.brand = text(q, "VEH_BRAND");
    s.regdNo = text(q, "VEH_REGDNO");
    s.driver = text(q, "DRV_NAME");
    s.total = amount(q, "TOTAL_AMOUNT");
    s.ext = amount(q, "EXT_AMOUNT");
    s.wct = amount(q, "WCT_AMOUNT");
    s.st = amount(q, "ST_AMOUNT");
    s.sc = amount(q, "SC_AMOUNT");
    s.disc = amount(q, "DISC_AMOUNT");
    s.grand = amount(q, "GRAND_TOTAL");
    s.status = text(q, "DOC_STATUS");
    s.createdOnBy = date(q, "CREATED_ON") + " - " + text(q, "CREATED_BY");
    s.createdByOn = text(q, "CREATED_BY") + ' ' + date(q, "CREATED_ON");
    s.cancelledByOn = text(q, "CNCL_BY") + " - " + date(q, "CNCL_ON");
    s.reason = text(q, "REASON_CNCL");
    return s;
}

// ---------------------------------------------------------------- cancellation

std::optional<Advice> liveAdvice(const QSqlDatabase &db, qint64 invoiceNo)
{
    // The link alone decides: an advice note whose owner, vehicle or driver changed still credits the owner.
    QSqlQuery q =
        Db::exec(db,
                 "SELECT DOC_NO, DOC_DATE FROM M_TBL_TRANSACTION WHERE DOC_CODE = ? AND DOC_STATUS = ? "
                 "AND IN_DOCCODE = ? AND IN_DOCNO = ? ORDER BY DOC_DATE DESC, DOC_NO DESC",
                 {AdviceCode, Journal::Live, DocCode, invoiceNo});
    if (!q.next())
        return std::nullopt;
    return Advice{q.value(0).toLongLong(), date(q, "DOC_DATE")};
}

QString adviceStandsText(qint64 invoiceNo, const QString &invoiceDate, const Advice &advice)
{
    return QStringList{"CANNOT PROCEED WITH CANCELLATION OF INVOICE ...",
                       " INVOICE NO : " + QString::number(invoiceNo),
                       " INVOICE DT : " + invoiceDate.trimmed(),
                       " AS ADVICE NO : " + QString::number(advice.docNo),
                       " WITH ADVICE DT: " + advice.docDate.trimmed(),
                       " ALREADY PRESENT, PLS CANCEL ADVICE NOTE BEFORE PROCEEDING ",
                       " CANCELLATION OF INVOICE ...."}
        .join(QStringLiteral("\r\n"));
}

void cancelInvoice(const QSqlDatabase &db, qint64 docNo, const QString &reason, const QString &by,
                   const QDateTime &now)
{
    Transaction tx(db);
    QSqlQuery inv =
        Db::exec(db,
                 "SELECT DOC_STATUS, IN_DOCNO, DOC_DATE FROM M_TBL_TRANSACTION WHERE DOC_CODE = ? "
                 "AND DOC_NO = ?" +
                     Dialect::forUpdate(db),
                 {DocCode, docNo});
    if (!inv.next())
        throw Refusal(NoInvoice, QStringLiteral("txt_InvoiceNO"));
    if (text(inv, "DOC_STATUS") != Journal::Live)
        throw Refusal(InvoiceCancelled);
    const qint64 sheetNo = inv.value(1).toLongLong();
    const QString invoiceDate = date(inv, "DOC_DATE");
    inv.finish();
    if (const auto advice = liveAdvice(db, docNo))
        throw AdviceStands(adviceStandsText(docNo, invoiceDate, *advice), *advice);

    const TextBounds::Field reasonField{QStringLiteral("&REASONS"), QStringLiteral("txt_Reason")};
    if (Journal::cancel(db, {DocCode}, docNo, by, reason, reasonField) != 1)
        throw Refusal(InvoiceCancelled);
    // A sheet invoiced again meanwhile belongs to its new invoice and stays as it is.
    Db::exec(
        db,
        "UPDATE M_TBL_DUTYSHEET SET IN_DOCCODE = NULL, IN_DOCDATE = NULL, INVOICE_NO = NULL, IN_DOCNO = 0, "
        "DOC_STATUS = ?, UPDATE_ON = ?, UPDATE_BY = ? WHERE DOC_CODE = ? AND DOC_NO = ? AND IN_DOCCODE = ? "
        "AND IN_DOCNO = ?",
        {Invoice::OpenStatus, now.date(), by, SheetCode, sheetNo, DocCode, docNo});
    Db::exec(db,
             "UPDATE M_TBL_GST_DETAILS SET DOC_STATUS = ?, CNCL_BY = ?, CNCL_ON = " + Dialect::now(db) +
                 " WHERE DOC_CODE = ? AND DOC_NO = ? AND IN_DOCCODE = ? AND IN_DOCNO = ? AND DOC_STATUS <> ?",
             {Journal::Cancelled, by, SheetCode, sheetNo, DocCode, docNo, Journal::Cancelled});
    tx.commit();
}

// ---------------------------------------------------------------- name correction

void correctName(const QSqlDatabase &db, qint64 docNo, const QString &name)
{
    // The name goes to the invoice and to its duty sheet: it must fit both columns.
    const TextBounds::Field field{QStringLiteral("CUSTOMER &NAME"), QStringLiteral("txt_CustomerName")};
    const QString n =
        TextBounds::bounded(db, QStringLiteral("M_TBL_DUTYSHEET"), QStringLiteral("CUSTOMER_NAME"),
                            TextBounds::bounded(db, QStringLiteral("M_TBL_TRANSACTION"),
                                                QStringLiteral("CUSTOMER_NAME"), name.trimmed(), field),
                            field)
            .trimmed();
    if (n.isEmpty())
        throw Refusal(NameCompulsory, QStringLiteral("txt_CustomerName"));
    Transaction tx(db);
    const QVariant sheet =
        Db::scalar(db,
                   "SELECT IN_DOCNO FROM M_TBL_TRANSACTION WHERE DOC_CODE = ? AND DOC_NO = ? "
                   "AND DOC_STATUS = ?" +
                       Dialect::forUpdate(db),
                   {DocCode, docNo, Journal::Live});
    if (!sheet.isValid())
        throw Refusal(NameNotLive);
    Journal::amend(db, {DocCode, docNo}, Journal::JournalRow().set("CUSTOMER_NAME", n, field));
    Db::exec(db, "UPDATE M_TBL_DUTYSHEET SET CUSTOMER_NAME = ? WHERE DOC_CODE = ? AND DOC_NO = ?",
             {n, SheetCode, sheet.toLongLong()});
    tx.commit();
}

// ---------------------------------------------------------------- regeneration

std::optional<Regeneration> loadRegeneration(const QSqlDatabase &db, qint64 docNo)
{
    QSqlQuery q =
        Db::exec(db,
                 "SELECT a.DOC_DATE, a.IN_DOCNO, a.TO_CUSTID, a.REVERSE_CHRG, a.DISC_PER, a.CREATED_BY, "
                 "a.CREATED_ON, a.UPDATE_BY, a.UPDATE_ON, s.MDS_NO, c.CUSTOMER_NAME "
                 "FROM M_TBL_TRANSACTION a "
                 "INNER JOIN M_TBL_DUTYSHEET s ON s.DOC_CODE = ? AND s.DOC_NO = a.IN_DOCNO "
                 "INNER JOIN M_TBL_CUSTOMER c ON c.CUST_ID = a.TO_CUSTID "
                 "INNER JOIN M_TBL_STATE t ON t.SYS_CODE = c.SYS_CODE "
                 "WHERE a.DOC_CODE = ? AND a.DOC_NO = ? AND a.DOC_STATUS = ?",
                 {SheetCode, DocCode, docNo, Journal::Live});
    if (!q.next())
        return std::nullopt;
    Regeneration r;
    r.docNo = docNo;
    r.docDate = FieldValues::readDateTime(q.value(0)).date();
    r.sheetNo = q.value(1).toLongLong();
    r.custId = q.value(2).toLongLong();
    const QString reverseCharge = text(q, "REVERSE_CHRG");
    r.discountPercent = FieldValues::numberAsStored(q.value(4));
    r.createdByOn = text(q, "CREATED_BY") + " - " + date(q, "CREATED_ON");
    r.updateByOn = text(q, "UPDATE_BY") + " - " + date(q, "UPDATE_ON");
    r.mds = text(q, "MDS_NO");
    r.billParty = text(q, "CUSTOMER_NAME");
    q.finish();
    r.tax = Invoice::readTaxSituation(db, r.custId);
    // The customer's state and rounding are read as they stand today; the reverse charge is the invoice's.
    r.tax.reverseCharge = reverseCharge;
    return r;
}

static std::optional<Refusal> flagsRefusal(const Invoice::TaxSituation &tax)
{
    if (const auto r = Invoice::stateRefusal(tax))
        return r;
    auto yn = [](const QString &f) { return f == Gst::Yes || f == Gst::No; };
    // Any other flag would leave a line's taxes or total undefined.
    if (!yn(tax.roundGst.trimmed()) || !yn(tax.reverseCharge.trimmed()))
        return Refusal(FlagsNotUsable);
    return std::nullopt;
}

Preview previewLines(const QSqlDatabase &db, const Regeneration &invoice, const QString &discountText)
{
    if (const auto r = flagsRefusal(invoice.tax))
        throw *r;
    const auto discount = Gst::readDiscount(discountText);
    if (!discount || *discount > Gst::WholeDiscount)
        throw Refusal(Invoice::DiscountTooHigh, QStringLiteral("txt_Disc"));
    Preview p;
    p.discountBasisPoints = *discount;
    p.lines = Invoice::buildSheetLines(db, invoice.sheetNo, invoice.tax, *discount);
    p.figures = Gst::invoiceFigures(Invoice::sumLines(p.lines), invoice.tax.roundGst,
                                    invoice.tax.reverseCharge, invoice.tax.roundTotal);
    return p;
}

QList<Invoice::ListedLine> listedLines(const QSqlDatabase &db, const QList<Invoice::GstLine> &lines)
{
    QHash<int, QPair<QString, QString>> units;
    QSqlQuery q = Db::exec(db, "SELECT SLNO, HSN_CODE, UOM FROM M_TBL_GST");
    while (q.next())
        units.insert(q.value(0).toInt(), {text(q, "HSN_CODE"), text(q, "UOM")});
    QList<Invoice::GstLine> ordered = lines;
    std::stable_sort(
        ordered.begin(), ordered.end(), [](const Invoice::GstLine &a, const Invoice::GstLine &b) {
            return std::tie(a.tourTypeId, a.slno, a.lineNo) < std::tie(b.tourTypeId, b.slno, b.lineNo);
        });
    QList<Invoice::ListedLine> out;
    for (const Invoice::GstLine &l : ordered) {
        Invoice::ListedLine r;
        r.description = l.description.trimmed();
        r.hsn = units.value(l.slno).first;
        r.uom = units.value(l.slno).second;
        r.qty = l.qty;
        r.rate = l.rate;
        r.amount = l.amount;
        r.discPer = Gst::plainNumber(Money::fromPaise(l.discountBasisPoints));
        r.taxable = l.figures.taxable;
        r.cgstPer = Gst::rateText(l.rates.cgst);
        r.cgst = l.figures.cgst;
        r.sgstPer = Gst::rateText(l.rates.sgst);
        r.sgst = l.figures.sgst;
        r.igstPer = Gst::rateText(l.rates.igst);
        r.igst = l.figures.igst;
        r.total = l.figures.total;
        out << r;
    }
    return out;
}

Gst::InvoiceFigures storedFigures(const QSqlDatabase &db, const Regeneration &invoice)
{
    return Gst::invoiceFigures(Invoice::sheetSums(db, invoice.sheetNo), invoice.tax.roundGst,
                               invoice.tax.reverseCharge, invoice.tax.roundTotal);
}

std::optional<Refusal> rewriteRefusal(const Gst::InvoiceFigures &figures)
{
    if (figures.grandTotal.roundedToRupee(Money::Rounding::HalfEven).isZero())
        return Refusal(Invoice::GrandTotalZero);
    if (figures.grandTotal.isNegative())
        return Refusal(Invoice::GrandTotalNegative);
    return std::nullopt;
}

void rewriteInvoice(const QSqlDatabase &db, const Regeneration &invoice,
                    const std::optional<Preview> &preview, const Gst::InvoiceFigures &shown,
                    const QString &by, const QDateTime &now)
{
    if (const auto r = rewriteRefusal(shown))
        throw *r;
    Transaction tx(db);
    // The invoice first, then its sheet, as the posting locks them: never in a circle.
    QSqlQuery inv = Db::exec(db,
                             "SELECT DOC_STATUS, IN_DOCNO, DOC_DATE, DISC_PER FROM M_TBL_TRANSACTION "
                             "WHERE DOC_CODE = ? AND DOC_NO = ?" +
                                 Dialect::forUpdate(db),
                             {DocCode, invoice.docNo});
    if (!inv.next() || text(inv, "DOC_STATUS") != Journal::Live ||
        inv.value(1).toLongLong() != invoice.sheetNo)
        throw Refusal(NotLiveAnymore);
    const QDate invoiceDate = FieldValues::readDateTime(inv.value(2)).date();
    Money discountPercent = Money::fromVariant(inv.value(3));
    inv.finish();
    QSqlQuery sheet =
        Db::exec(db,
                 "SELECT IN_DOCCODE, IN_DOCNO FROM M_TBL_DUTYSHEET WHERE DOC_CODE = ? AND DOC_NO = ?" +
                     Dialect::forUpdate(db),
                 {SheetCode, invoice.sheetNo});
    if (!sheet.next() || text(sheet, "IN_DOCCODE") != DocCode || sheet.value(1).toLongLong() != invoice.docNo)
        throw Refusal(NotLiveAnymore);
    sheet.finish();

    // What is stored must be what the user saw: the same customer situation, and lines giving those figures.
    Invoice::TaxSituation tax = Invoice::readTaxSituation(db, invoice.custId);
    tax.reverseCharge = invoice.tax.reverseCharge;
    if (!sameTax(tax, invoice.tax))
        throw Refusal(Invoice::LinesChanged);
    Gst::InvoiceFigures figures;
    if (preview) {
        const QList<Invoice::GstLine> lines =
            Invoice::buildSheetLines(db, invoice.sheetNo, tax, preview->discountBasisPoints);
        figures =
            Gst::invoiceFigures(Invoice::sumLines(lines), tax.roundGst, tax.reverseCharge, tax.roundTotal);
        if (lines.size() != preview->lines.size() || !sameFigures(figures, preview->figures))
            throw Refusal(Invoice::LinesChanged);
        Invoice::replaceSheetLines(db, invoice.sheetNo, lines, tax.reverseCharge, by, now);
        discountPercent = Money::fromPaise(preview->discountBasisPoints);
    } else {
        figures = storedFigures(db, invoice);
    }
    if (!sameFigures(figures, shown))
        throw Refusal(Invoice::LinesChanged);
    if (const auto r = rewriteRefusal(figures))
        throw *r;

    Db::exec(
        db,
        "UPDATE M_TBL_GST_DETAILS SET IN_DOCCODE = ?, IN_DOCNO = ?, DOC_STATUS = ? WHERE DOC_CODE = ? AND "
        "DOC_NO = ?",
        {DocCode, invoice.docNo, Journal::Live, SheetCode, invoice.sheetNo});
    Journal::JournalRow amounts;
    Invoice::setFigures(amounts, figures, discountPercent, invoice.docNo, invoiceDate)
        .set("UPDATE_ON", now.date())
        .set("UPDATE_BY", by);
    if (Journal::amend(db, {DocCode, invoice.docNo}, amounts) != 1)
        throw Refusal(NotLiveAnymore);
    // The sheet keeps its status; its invoice date is the invoice's own.
    Db::exec(db,
             "UPDATE M_TBL_DUTYSHEET SET IN_DOCDATE = ?, UPDATE_ON = ?, UPDATE_BY = ? WHERE DOC_CODE = ? AND "
             "DOC_NO = ? AND IN_DOCCODE = ? AND IN_DOCNO = ?",
             {invoiceDate, now.date(), by, SheetCode, invoice.sheetNo, DocCode, invoice.docNo});
    tx.commit();
}

} // namespace InvoiceMaint
