#include "packagetours/packageinvoice_data.h"

#include "core/counters.h"
#include "core/db.h"
#include "core/fields.h"
#include "core/journal.h"
#include "core/settings.h"
#include "core/words.h"
#include "packagetours/bookingbalance_data.h"
#include "reports/voucher_data.h"

#include <QSettings>
#include <QSqlQuery>

namespace PackageInvoice {

namespace {

using R = Money::Rounding;

using FieldValues::text;

qint64 basisPoints(const QVariant &v)
{
    return Money::fromVariant(v).paise();
}

Line lineOf(const QSqlQuery &q)
{
    Line l;
    l.accCode = text(q, "ACC_CODE");
    l.description = text(q, "DESCRIPTION");
    l.hsnCode = text(q, "HSN_CODE");
    l.amount = Money::fromVariant(q.value("AMOUNT"));
    l.rates = {basisPoints(q.value("CGST_PER")), basisPoints(q.value("SGST_PER")),
               basisPoints(q.value("IGST_PER"))};
    l.cgst = Money::fromVariant(q.value("CGST_AMOUNT"));
    l.sgst = Money::fromVariant(q.value("SGST_AMOUNT"));
    l.igst = Money::fromVariant(q.value("IGST_AMOUNT"));
    l.total = Money::fromVariant(q.value("TOTAL_AMOUNT"));
    return l;
}

const QString LineColumns = QStringLiteral(
    "SELECT g.ACC_CODE, g.DESCRIPTION, m.HSN_CODE, g.AMOUNT, g.CGST_PER, g.SGST_PER, g.IGST_PER, "
    "g.CGST_AMOUNT, g.SGST_AMOUNT, g.IGST_AMOUNT, g.TOTAL_AMOUNT "
    "FROM M_TBL_GST_DETAILS g LEFT JOIN M_TBL_GST m ON m.SLNO = g.SLNO "
    "WHERE g.DOC_CODE = ? AND g.DOC_NO = ? AND g.DOC_STATUS = ? ");

bool isItem(const QSqlDatabase &db, const QString &accCode)
{
    return Db::scalar(db, "SELECT 1 FROM M_TBL_DOCUMENTACCOUNT_COMB WHERE DOC_CODE = ? AND ACC_CODE = ?",
                      {ItemHeads, accCode})
        .isValid();
}

QString settingText(const QSettings &s, const QString &key)
{
    const QVariant v = s.value(QStringLiteral("bankdetails/") + key);
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(QStringLiteral(", ")).trimmed();
    return v.toString().trimmed();
}

} // namespace

std::optional<Booking> booking(const QSqlDatabase &db, qint64 bookingNo)
{
    QSqlQuery q = Db::exec(db,
                           "SELECT p.DOC_NO, p.CUST_ID, p.TOUR_SHORTDESC, p.DOC_STATUS, c.CUSTOMER_NAME, "
                           "c.GSTIN_NO, s.STATE_NAME, s.STATE_CODE "
                           "FROM M_TBL_PACKAGE_BOOKINGS p "
                           "LEFT JOIN M_TBL_CUSTOMER c ON c.CUST_ID = p.CUST_ID "
                           "LEFT JOIN M_TBL_STATE s ON s.SYS_CODE = c.SYS_CODE "
                           "WHERE p.DOC_CODE = ? AND p.DOC_NO = ?",
                           {PackageBooking::DocCode, bookingNo});
    if (!q.next())
        return std::nullopt;
    Booking b;
    b.docNo = q.value("DOC_NO").toLongLong();
    b.custId = q.value("CUST_ID").toLongLong();
    b.shortDesc = text(q, "TOUR_SHORTDESC");
    b.status = text(q, "DOC_STATUS");
    b.custName = text(q, "CUSTOMER_NAME");
    b.gstin = text(q, "GSTIN_NO");
    b.stateName = text(q, "STATE_NAME");
    b.stateCode = text(q, "STATE_CODE");
    return b;
}

QString homeStateCode(const QSqlDatabase &db)
{
    return Db::scalar(db, "SELECT STATE_CODE FROM M_TBL_STATE WHERE STATE_DEFAULT = 'Y' "
                          "ORDER BY STATE_NAME DESC, SYS_CODE DESC")
        .toString()
        .trimmed();
}

std::optional<Gst::Rates> packageRates(const QSqlDatabase &db)
{
    QSqlQuery q = Db::exec(db, "SELECT CGST, SGST, IGST FROM M_TBL_GST WHERE SLNO = ?", {RateRow});
    if (!q.next())
        return std::nullopt;
    return Gst::Rates{basisPoints(q.value(0)), basisPoints(q.value(1)), basisPoints(q.value(2))};
}

QList<Item> items(const QSqlDatabase &db)
{
    QList<Item> out;
    QSqlQuery q = Db::exec(db,
                           "SELECT ACC_CODE, ACCOUNT_DESC FROM M_TBL_DOCUMENTACCOUNT_COMB WHERE DOC_CODE = ? "
                           "ORDER BY ACCOUNT_DESC, ACC_CODE",
                           {ItemHeads});
    while (q.next())
        out.append({q.value(0).toString().trimmed(), q.value(1).toString().trimmed()});
    return out;
}

Line computeLine(Money amount, const Gst::Rates &rates)
{
    Line l;
    l.amount = amount;
    l.rates = rates;
    l.cgst = amount.percent(rates.cgst, R::HalfUp);
    l.sgst = amount.percent(rates.sgst, R::HalfUp);
    l.igst = amount.percent(rates.igst, R::HalfUp);
    l.total = amount + l.cgst + l.sgst + l.igst;
    return l;
}

Totals totals(const QList<Line> &lines)
{
    Totals t;
    for (const Line &l : lines) {
        t.taxable += l.amount;
        t.cgst += l.cgst;
        t.sgst += l.sgst;
        t.igst += l.igst;
    }
    t.gst = t.cgst + t.sgst + t.igst;
    t.grand = (t.taxable + t.gst).roundedToRupee(R::HalfEven);
    if (!t.grand.isZero() && !t.grand.isNegative())
        t.words = wordsThenRupees(t.grand);
    return t;
}

QList<Line> lines(const QSqlDatabase &db, qint64 bookingNo, std::optional<qint64> invoiceNo)
{
    QString sql = LineColumns;
    QVariantList values{LineCode, bookingNo, Journal::Live};
    if (invoiceNo) {
        sql += "AND g.IN_DOCCODE = ? AND g.IN_DOCNO = ? ";
        values << DocCode << *invoiceNo;
    } else {
        sql += "AND g.IN_DOCNO IS NULL ";
    }
    sql += "ORDER BY g.DESCRIPTION, g.ACC_CODE";
    QSqlQuery q = Db::exec(db, sql, values);
    QList<Line> out;
    while (q.next())
        out.append(lineOf(q));
    return out;
}

std::optional<Line> openLine(const QSqlDatabase &db, qint64 bookingNo, const QString &accCode)
{
    QSqlQuery q = Db::exec(db, LineColumns + "AND g.IN_DOCNO IS NULL AND g.ACC_CODE = ?",
                           {LineCode, bookingNo, Journal::Live, accCode.trimmed()});
    if (!q.next())
        return std::nullopt;
    return lineOf(q);
}

void addLine(const QSqlDatabase &db, qint64 bookingNo, const Line &line, const QString &by,
             const QDateTime &now)
{
    if (line.total.isZero())
        throw Refusal(ZeroLineText, "txt_Amount");
    Transaction t(db);
    if (!isItem(db, line.accCode))
        throw Refusal(QStringLiteral("PLEASE SELECT ITEM PROPERLY ....."), "Cmb_Item");
    if (liveInvoice(db, bookingNo))
        throw Refusal(QStringLiteral("INVOICE ALREADY GENERATED FOR THIS BOOKING ....."), "Cmb_Item");
    const QVariantList figures{TextBounds::bounded(db, "M_TBL_GST_DETAILS", "DESCRIPTION",
                                                   line.description.trimmed(), {"SELECT ITEM", "Cmb_Item"}),
                               line.amount.toSql(),
                               Money::fromPaise(line.rates.cgst).toSql(),
                               line.cgst.toSql(),
                               Money::fromPaise(line.rates.sgst).toSql(),
                               line.sgst.toSql(),
                               Money::fromPaise(line.rates.igst).toSql(),
                               line.igst.toSql(),
                               line.total.toSql()};
    QVariantList update = figures;
    update << Journal::Live << by.trimmed() << now << LineCode << bookingNo << line.accCode.trimmed();
    const QSqlQuery u =
        Db::exec(db,
                 "UPDATE M_TBL_GST_DETAILS SET DESCRIPTION = ?, AMOUNT = ?, CGST_PER = ?, "
                 "CGST_AMOUNT = ?, SGST_PER = ?, SGST_AMOUNT = ?, IGST_PER = ?, IGST_AMOUNT = ?, "
                 "TOTAL_AMOUNT = ?, DOC_STATUS = ?, UPDATE_BY = ?, UPDATE_ON = ? "
                 "WHERE DOC_CODE = ? AND DOC_NO = ? AND ACC_CODE = ? AND IN_DOCNO IS NULL",
                 update);
    if (u.numRowsAffected() == 0) {
        QVariantList insert{LineCode, bookingNo, RateRow, line.accCode.trimmed()};
        insert += figures;
        insert << Journal::Live << by.trimmed() << now << by.trimmed() << now;
        Db::exec(
            db,
            "INSERT INTO M_TBL_GST_DETAILS (DOC_CODE, DOC_NO, SLNO, ACC_CODE, DESCRIPTION, AMOUNT, CGST_PER, "
            "CGST_AMOUNT, SGST_PER, SGST_AMOUNT, IGST_PER, IGST_AMOUNT, TOTAL_AMOUNT, DOC_STATUS, "
            "CREATED_BY, CREATED_ON, UPDATE_BY, UPDATE_ON) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            insert);
    }
    t.commit();
}

int deleteLine(const QSqlDatabase &db, qint64 bookingNo, const QString &accCode)
{
    Transaction tx(db);
    const int deleted =
        Db::exec(db,
                 "DELETE FROM M_TBL_GST_DETAILS WHERE DOC_CODE = ? AND DOC_NO = ? AND ACC_CODE = ? "
                 "AND IN_DOCNO IS NULL",
                 {LineCode, bookingNo, accCode.trimmed()})
            .numRowsAffected();
    tx.commit();
    return deleted;
}

std::optional<Invoice> liveInvoice(const QSqlDatabase &db, qint64 bookingNo)
{
    QSqlQuery q = Db::exec(db,
                           "SELECT DOC_NO, DOC_DATE, DOC_STATUS, CREATED_BY, CREATED_ON, CNCL_BY, CNCL_ON "
                           "FROM M_TBL_TRANSACTION WHERE DOC_CODE = ? AND IN_DOCCODE = ? AND IN_DOCNO = ? "
                           "AND DOC_STATUS = ? ORDER BY DOC_NO DESC",
                           {DocCode, LineCode, bookingNo, Journal::Live});
    if (!q.next())
        return std::nullopt;
    Invoice i;
    i.docNo = q.value("DOC_NO").toLongLong();
    i.docDate = q.value("DOC_DATE").toDate();
    i.status = text(q, "DOC_STATUS");
    i.createdBy = text(q, "CREATED_BY");
    i.createdOn = q.value("CREATED_ON");
    i.cnclBy = text(q, "CNCL_BY");
    i.cnclOn = q.value("CNCL_ON");
    return i;
}

qint64 generate(const QSqlDatabase &db, qint64 bookingNo, const QDate &invoiceDate, const QString &by,
                const QDateTime &now)
{
    Transaction t(db);
    QSqlQuery b = Db::exec(db,
                           "SELECT DOC_STATUS FROM M_TBL_PACKAGE_BOOKINGS WHERE DOC_CODE = ? AND DOC_NO = ?" +
                               Dialect::forUpdate(db),
                           {PackageBooking::DocCode, bookingNo});
    if (!b.next())
        throw Refusal(QStringLiteral("PACKAGE TOUR BOOKING NO : %1 NOT FOUND .....").arg(bookingNo));
    if (b.value(0).toString().trimmed() == Journal::Cancelled)
        throw Refusal(QStringLiteral("CANNOT PROCEED AS PACKAGE TOUR BOOKING NO : %1 IS CANCELLED ....")
                          .arg(bookingNo));
    if (const auto live = liveInvoice(db, bookingNo))
        throw Refusal(
            QStringLiteral("INVOICE NO : %1 IS ALREADY GENERATED FOR THIS BOOKING ....").arg(live->docNo));
    const auto customer = booking(db, bookingNo);
    const Totals sums = totals(lines(db, bookingNo));
    if (sums.grand.isZero())
        throw Refusal(ZeroTotalText);

    const qint64 no = drawCounterWithin(DocCode, db);
    Journal::JournalRow r;
    r.set("DOC_CODE", DocCode)
        .set("SUB_CODE", DocCode)
        .set("TO_ACC", DocCode)
        .set("DOC_NO", no)
        .set("DOC_DATE", invoiceDate)
        .set("IN_DOCCODE", LineCode)
        .set("IN_DOCNO", bookingNo)
        .set("TO_CUSTID", customer->custId)
        .set("CUSTOMER_NAME", customer->custName)
        .set("TOTAL_AMOUNT", sums.taxable)
        .set("GRAND_TOTAL", sums.grand)
        .set("AMT_INWORDS", sums.words.trimmed())
        .set("CGST_AMOUNT", sums.cgst)
        .set("SGST_AMOUNT", sums.sgst)
        .set("IGST_AMOUNT", sums.igst)
        .set("ST_AMOUNT", sums.gst)
        .set("DOC_STATUS", Journal::Live)
        .set("CREATED_BY", by.trimmed())
        .set("CREATED_ON", now)
        .set("UPDATE_BY", by.trimmed())
        .set("UPDATE_ON", now);
    Journal::post(db, {r});
    Db::exec(db,
             "UPDATE M_TBL_GST_DETAILS SET IN_DOCCODE = ?, IN_DOCNO = ? WHERE DOC_CODE = ? AND DOC_NO = ? "
             "AND DOC_STATUS = ? AND IN_DOCNO IS NULL",
             {DocCode, no, LineCode, bookingNo, Journal::Live});
    t.commit();
    return no;
}

BankDetails Firm_BankDetails()
{
    BankDetails b;
    auto s = AppSettings::open();
    if (!s)
        return b;
    b.bankName = settingText(*s, "bank_name");
    b.accountName = settingText(*s, "account_name");
    b.accountNo = settingText(*s, "account_no");
    b.branch = settingText(*s, "branch");
    b.ifsc = settingText(*s, "ifsc");
    return b;
}

ReportCommand ENV_CBPT03(const QSqlDatabase &db)
{
    auto num = [&db](const QString &expr, const QString &as) {
        return Dialect::plainNumber(db, expr) + " AS " + as;
    };
    const QString header =
        "SELECT a.DOC_DATE, a.DOC_CODE, a.DOC_NO, a.CUST_ID, b.CUST_TYPE, b.CUSTOMER_NAME, b.CUST_PHONE1, "
        "b.CUST_EMAIL, b.CUST_ADDRESS, b.GSTIN_NO, "
        "CASE WHEN g.STATE_NAME IS NULL THEN '' ELSE g.STATE_NAME || ' (' || CAST(g.STATE_CODE AS "
        "VARCHAR(12)) "
        "|| ')' END AS STATE_NAME, "
        "a.TOUR_SHORTDESC, a.TOUR_STRT_DT, a.TOUR_END_DT, a.NOOF_ADULT, a.NOOF_MINOR, a.NOOF_CUST, "
        "a.MEAL_PLAN, "
        "c.DOC_CODE AS CBPT_CODE, c.DOC_NO AS CBPT_NO, c.DOC_DATE AS CBPT_DT, " +
        QStringList{num("c.TOTAL_AMOUNT", "TOTAL_AMOUNT"), num("c.GRAND_TOTAL", "GRAND_TOTAL"),
                    num("c.CGST_AMOUNT", "CGST_AMOUNT"),   num("c.SGST_AMOUNT", "SGST_AMOUNT"),
                    num("c.IGST_AMOUNT", "IGST_AMOUNT"),   num("c.ST_AMOUNT", "ST_AMOUNT")}
            .join(", ") +
        ", c.TOTAL_AMOUNT AS SUM_TAXABLE, c.CGST_AMOUNT AS SUM_CGST, c.SGST_AMOUNT AS SUM_SGST, "
        "c.IGST_AMOUNT AS SUM_IGST, c.ST_AMOUNT AS SUM_GST, c.GRAND_TOTAL AS SUM_GRAND, c.AMT_INWORDS, "
        "c.DOC_STATUS, CAST(:BANK_NAME AS VARCHAR(200)) AS BANK_NAME, CAST(:ACCOUNT_NAME AS VARCHAR(200)) AS "
        "ACCOUNT_NAME, CAST(:ACCOUNT_NO AS VARCHAR(200)) AS ACCOUNT_NO, CAST(:BRANCH AS VARCHAR(200)) AS "
        "BRANCH, "
        "CAST(:IFSC AS VARCHAR(200)) AS IFSC, " +
        Voucher::markColumn("c.DOC_STATUS", "CANCELLED INVOICE") +
        " FROM M_TBL_TRANSACTION c "
        "INNER JOIN M_TBL_PACKAGE_BOOKINGS a ON a.DOC_CODE = c.IN_DOCCODE AND a.DOC_NO = c.IN_DOCNO "
        "LEFT JOIN M_TBL_CUSTOMER b ON b.CUST_ID = a.CUST_ID "
        "LEFT JOIN M_TBL_STATE g ON g.SYS_CODE = b.SYS_CODE "
        "WHERE c.DOC_CODE = 'CBPT03' AND c.DOC_NO = :Param1";
    const QString detail =
        "SELECT g.DOC_CODE, g.DOC_NO, g.IN_DOCCODE, g.IN_DOCNO, g.DESCRIPTION, m.HSN_CODE, " +
        QStringList{num("g.AMOUNT", "AMOUNT"),           num("g.CGST_PER", "CGST_PER"),
                    num("g.CGST_AMOUNT", "CGST_AMOUNT"), num("g.SGST_PER", "SGST_PER"),
                    num("g.SGST_AMOUNT", "SGST_AMOUNT"), num("g.IGST_PER", "IGST_PER"),
                    num("g.IGST_AMOUNT", "IGST_AMOUNT"), num("g.TOTAL_AMOUNT", "TOTAL_AMOUNT")}
            .join(", ") +
        " FROM M_TBL_GST_DETAILS g LEFT JOIN M_TBL_GST m ON m.SLNO = g.SLNO "
        "WHERE g.DOC_CODE = 'CBPT01' AND g.IN_DOCCODE = 'CBPT03' AND g.IN_DOCNO = :Param1 "
        "ORDER BY g.DESCRIPTION, g.ACC_CODE";
    return ReportCommand{QStringLiteral("ENV_CBPT03"),
                         {{QStringLiteral("Com_CBPT03_HD_Grouping"), header, {}},
                          {QStringLiteral("Com_CBPT03_DET"),
                           detail,
                           {{QStringLiteral("DOC_CODE"), QStringLiteral("DOC_CODE")},
                            {QStringLiteral("DOC_NO"), QStringLiteral("DOC_NO")},
                            {QStringLiteral("CBPT_NO"), QStringLiteral("IN_DOCNO")}}}}};
}

QVariantMap printParams(qint64 invoiceNo, const BankDetails &bank)
{
    return {{"Param1", invoiceNo},          {"BANK_NAME", bank.bankName}, {"ACCOUNT_NAME", bank.accountName},
            {"ACCOUNT_NO", bank.accountNo}, {"BRANCH", bank.branch},      {"IFSC", bank.ifsc}};
}

} // namespace PackageInvoice
