#include "advice/advicelists_data.h"

#include "advice/advice_data.h"
#include "core/fields.h"
#include "core/journal.h"
#include "core/plannerhints.h"

#include <QSqlQuery>
#include <QVariant>

namespace AdviceLists {

namespace {

QString sum(const QString &expr, const QString &as)
{
    return Dialect::sumPaise(Db::main(), expr) + QStringLiteral(" AS ") + as;
}

const QString Lines = QStringLiteral(
    " FROM M_TBL_TRANSACTION a INNER JOIN M_TBL_DUTYSHEETDETAILS h ON h.DOC_CODE = a.DOC_CODE AND h.DOC_NO = "
    "a.DOC_NO");

using FieldValues::dateCaption;

} // namespace

// The duty sheet and MDS number of an ANCP04 note are those of a sheet its invoice billed, tested once per
// advice note, so a number that two sheets carry does not list or count the advice note twice.
QString adviceWhere(const Filter &f, QVariantList &v)
{
    QString w = QStringLiteral(" WHERE a.DOC_CODE = ? AND a.DOC_DATE >= ? AND a.DOC_DATE <= ?");
    v << f.docCode << f.from << f.to;
    if (f.status) {
        w += QStringLiteral(" AND a.DOC_STATUS = ?");
        v << f.status->trimmed();
    }
    if (f.voId) {
        w += QStringLiteral(" AND a.TO_CUSTID = ?");
        v << *f.voId;
    }
    if (f.docNo) {
        w += QStringLiteral(" AND a.DOC_NO = ?");
        v << *f.docNo;
    }
    if (f.drvId) {
        w += QStringLiteral(" AND a.DRV_ID = ?");
        v << *f.drvId;
    }
    const bool throughInvoice = f.docCode == Advice::DocCode;
    const QString sheet =
        throughInvoice
            ? QStringLiteral(" AND EXISTS (SELECT 1 FROM M_TBL_DUTYSHEET s0 WHERE s0.DOC_CODE = ? AND "
                             "s0.IN_DOCCODE = a.IN_DOCCODE AND s0.IN_DOCNO = a.IN_DOCNO AND ")
            : QStringLiteral(" AND EXISTS (SELECT 1 FROM M_TBL_DUTYSHEET s0 WHERE s0.DOC_CODE = "
                             "a.IN_DOCCODE AND s0.DOC_NO = a.IN_DOCNO AND ");
    auto narrow = [&](const QString &condition, const QVariant &value) {
        w += sheet + condition;
        if (throughInvoice)
            v << Advice::SheetCode;
        v << value;
    };
    if (f.sheetNo)
        narrow(QStringLiteral("s0.DOC_NO = ?)"), *f.sheetNo);
    if (f.mdsNo)
        narrow(QStringLiteral("s0.MDS_NO = ?)"), *f.mdsNo);
    return w;
}

QString stampText(const QVariant &on, const QVariant &by)
{
    return FieldValues::stampWithName(on, by.toString());
}

QString newestFirst()
{
    return QStringLiteral(" ORDER BY a.DOC_DATE DESC, a.DOC_NO DESC");
}

// A column the save left empty (TDS) reads 0.
QString adviceAmounts()
{
    return QStringLiteral(
        "COALESCE(a.TOTAL_AMOUNT, 0) AS TOTAL_AMOUNT, COALESCE(a.EXT_AMOUNT, 0) AS EXT_AMOUNT, "
        "COALESCE(a.TDS_AMOUNT, 0) AS TDS_AMOUNT, COALESCE(a.DISC_AMOUNT, 0) AS DISC_AMOUNT, "
        "COALESCE(a.GRAND_TOTAL, 0) AS GRAND_TOTAL, a.DOC_STATUS, a.CREATED_ON, a.CREATED_BY, a.CNCL_ON, "
        "a.CNCL_BY");
}

QString lineSums()
{
    return QStringList{sum("h.TOUR_AMOUNT", "TOTL_TOURAMT"),  sum("h.TOTAL_KM_AMOUNT", "TOTL_KMAMT"),
                       sum("h.OT_AMOUNT", "TOTL_OTAMT"),      sum("h.NH_AMOUNT", "TOTL_NHAMT"),
                       sum("h.PICK_AMOUNT", "TOTL_PICKAMT"),  sum("h.DROP_AMOUNT", "TOTL_DROPAMT"),
                       sum("h.PARKFEE_AMOUNT", "TOTL_PFAMT"), sum("h.DS_TOTAL", "DS_TOTAL")}
        .join(QStringLiteral(", "));
}

SqlStatement waitingInvoices(const Filter &f)
{
    // "Credited" is any live advice note of the invoice, whatever its date or owner.
    QString sql =
        QStringLiteral(
            "SELECT a.DOC_DATE, a.DOC_NO, s.DOC_NO AS DS_NO, s.DOC_DATE AS DS_DT, s.MDS_NO, "
            "c.CUSTOMER_NAME AS BILL_PARTYNAME, c.CUST_PHONE1, a.CUSTOMER_NAME, a.CUST_DESIG, "
            "a.CUST_PHONENO, b.VEH_BRAND, v.VEH_REGDNO, o.VO_NAME, o.VO_PHONE1, d.DRV_NAME, d.DRV_MOBILENO, "
            "COALESCE(a.TOTAL_AMOUNT, 0) AS TOTAL_AMOUNT, COALESCE(a.EXT_AMOUNT, 0) AS EXT_AMOUNT, "
            "COALESCE(a.WCT_AMOUNT, 0) AS WCT_AMOUNT, COALESCE(a.ST_AMOUNT, 0) AS ST_AMOUNT, "
            "COALESCE(a.SC_AMOUNT, 0) AS SC_AMOUNT, COALESCE(a.DISC_AMOUNT, 0) AS DISC_AMOUNT, "
            "COALESCE(a.GRAND_TOTAL, 0) AS GRAND_TOTAL, a.DOC_STATUS, a.CREATED_ON, a.CREATED_BY, a.CNCL_ON, "
            "a.CNCL_BY "
            "FROM M_TBL_TRANSACTION a "
            "LEFT JOIN M_TBL_DUTYSHEET s ON s.DOC_CODE = a.IN_DOCCODE AND s.DOC_NO = a.IN_DOCNO "
            "LEFT JOIN M_TBL_CUSTOMER c ON c.CUST_ID = s.BILL_CUST_ID "
            "LEFT JOIN M_TBL_VEHICLE_OWNER v ON v.VEH_ID = s.VEH_ID "
            "LEFT JOIN MST_VEHICLEBRANDTYPE b ON b.VEH_BRANDID = v.VEH_BRANDID "
            "LEFT JOIN M_TBL_VEHICLEOWNER o ON o.VO_ID = s.VO_ID "
            "LEFT JOIN M_TBL_VO_DRIVER d ON d.DRV_ID = s.DRV_ID "
            "WHERE a.DOC_CODE = ? AND a.DOC_STATUS = ? AND a.DOC_DATE >= ? AND a.DOC_DATE <= ? AND ") +
        // The note's code checked after its lookup by the invoice's number (PlannerHint::checkedAfterKey): as
        // an equality, statistics taken while the notes named their sheet made the anti join expect one note
        // of all and read every note once an invoice.
        QStringLiteral("NOT EXISTS (SELECT 1 FROM M_TBL_TRANSACTION n WHERE ") +
        PlannerHint::checkedAfterKey(QStringLiteral("n.IN_DOCCODE = a.DOC_CODE")) +
        QStringLiteral(" AND n.IN_DOCNO = a.DOC_NO AND n.DOC_CODE = ? AND n.DOC_STATUS = ?)");
    QVariantList v{Advice::InvoiceCode, Advice::Live, f.from, f.to, Advice::DocCode, Advice::Live};
    if (f.voId) {
        sql += QStringLiteral(" AND s.VO_ID = ?");
        v << *f.voId;
    }
    if (f.mdsNo) {
        sql += QStringLiteral(" AND s.MDS_NO = ?");
        v << *f.mdsNo;
    }
    if (f.sheetNo) {
        sql += QStringLiteral(" AND s.DOC_NO = ?");
        v << *f.sheetNo;
    }
    return {sql + newestFirst(), v};
}

SqlStatement liveAdviceNotes(const Filter &f)
{
    Filter live = f;
    live.status = Advice::Live;
    QVariantList v;
    const QString w = adviceWhere(live, v);
    return {QStringLiteral("SELECT a.DOC_DATE, a.DOC_NO, a.IN_DOCDATE, a.IN_DOCNO, i.IN_DOCNO AS DS_NO, "
                           "i.IN_DOCDATE AS DS_DATE, a.TO_CUSTID AS VO_ID, g.VO_NAME, "
                           "c.CUSTOMER_NAME AS PARTY_NAME, a.CUSTOMER_NAME, d.VEH_BRAND, e.VEH_REGDNO, "
                           "f.DRV_NAME, ") +
                adviceAmounts() +
                QStringLiteral(" FROM M_TBL_TRANSACTION a "
                               "LEFT JOIN M_TBL_TRANSACTION i ON i.DOC_CODE = a.IN_DOCCODE AND i.DOC_NO = "
                               "a.IN_DOCNO "
                               "LEFT JOIN M_TBL_CUSTOMER c ON c.CUST_ID = i.TO_CUSTID "
                               "LEFT JOIN M_TBL_VEHICLE_OWNER e ON e.VEH_ID = a.VEH_ID "
                               "LEFT JOIN MST_VEHICLEBRANDTYPE d ON d.VEH_BRANDID = e.VEH_BRANDID "
                               "LEFT JOIN M_TBL_VO_DRIVER f ON f.DRV_ID = i.DRV_ID "
                               "LEFT JOIN M_TBL_VEHICLEOWNER g ON g.VO_ID = a.TO_CUSTID") +
                w + newestFirst(),
            v};
}

SqlStatement adviceList(const Filter &f)
{
    QVariantList v{Advice::SheetCode, Advice::Cancelled, Advice::SheetCode, Advice::Cancelled};
    const QString w = adviceWhere(f, v);
    // The sheet is the latest one the invoice billed that is not cancelled, whatever the advice note's own
    // status: a cancelled advice note still shows the hire it was made for. Told as "no later such sheet", so
    // each advice note finds its sheet through the invoice index alone.
    return {QStringLiteral(
                "SELECT a.DOC_DATE, a.DOC_NO, a.IN_DOCDATE, a.IN_DOCNO, s.DOC_NO AS DS_NO, s.DOC_DATE AS "
                "DS_DATE, s.MDS_NO, s.VO_ID, o.VO_NAME, o.VO_PANNO, c.CUSTOMER_NAME AS PARTY_NAME, "
                "s.CUSTOMER_NAME AS TRAVELLER, b.VEH_BRAND, e.VEH_REGDNO, d.DRV_NAME, a.REASON_CNCL, ") +
                adviceAmounts() +
                QStringLiteral(
                    " FROM M_TBL_TRANSACTION a "
                    "LEFT JOIN M_TBL_DUTYSHEET s ON s.DOC_CODE = ? AND s.IN_DOCCODE = a.IN_DOCCODE AND "
                    "s.IN_DOCNO = a.IN_DOCNO AND s.DOC_STATUS <> ? AND NOT EXISTS (SELECT 1 FROM "
                    "M_TBL_DUTYSHEET s1 WHERE s1.DOC_CODE = ? AND s1.IN_DOCCODE = s.IN_DOCCODE AND "
                    "s1.IN_DOCNO = s.IN_DOCNO AND s1.DOC_STATUS <> ? AND (s1.DOC_DATE > s.DOC_DATE OR "
                    "(s1.DOC_DATE = s.DOC_DATE AND s1.DOC_NO > s.DOC_NO))) "
                    "LEFT JOIN M_TBL_CUSTOMER c ON c.CUST_ID = s.BILL_CUST_ID "
                    "LEFT JOIN M_TBL_VEHICLE_OWNER e ON e.VEH_ID = s.VEH_ID "
                    "LEFT JOIN MST_VEHICLEBRANDTYPE b ON b.VEH_BRANDID = e.VEH_BRANDID "
                    "LEFT JOIN M_TBL_VO_DRIVER d ON d.DRV_ID = s.DRV_ID "
                    "LEFT JOIN M_TBL_VEHICLEOWNER o ON o.VO_ID = s.VO_ID") +
                w + newestFirst(),
            v};
}

SqlStatement adviceTotals(const Filter &f)
{
    QVariantList v;
    const QString w = adviceWhere(f, v);
    return {QStringLiteral("SELECT a.DOC_STATUS, ") +
                QStringList{sum("a.TOTAL_AMOUNT", "TOTAL_AMOUNT"), sum("a.EXT_AMOUNT", "EXT_AMOUNT"),
                            sum("a.TDS_AMOUNT", "TDS_AMOUNT"), sum("a.DISC_AMOUNT", "DISC_AMOUNT"),
                            sum("a.GRAND_TOTAL", "GRAND_TOTAL")}
                    .join(QStringLiteral(", ")) +
                QStringLiteral(" FROM M_TBL_TRANSACTION a") + w +
                QStringLiteral(" GROUP BY a.DOC_STATUS ORDER BY a.DOC_STATUS"),
            v};
}

SqlStatement ownerTotals(const Filter &f)
{
    QVariantList v;
    const QString w = adviceWhere(f, v);
    // By the owner's id: two owners of one name keep a row each, and an owner whose row is gone still counts.
    return {QStringLiteral("SELECT a.DOC_STATUS, a.TO_CUSTID, o.VO_NAME, ") +
                sum("a.GRAND_TOTAL", "GRAND_TOTAL") +
                QStringLiteral(
                    " FROM M_TBL_TRANSACTION a LEFT JOIN M_TBL_VEHICLEOWNER o ON o.VO_ID = a.TO_CUSTID") +
                w +
                QStringLiteral(" GROUP BY a.DOC_STATUS, a.TO_CUSTID, o.VO_NAME "
                               "ORDER BY a.DOC_STATUS, COALESCE(o.VO_NAME, ''), a.TO_CUSTID"),
            v};
}

SqlStatement lineTotals(const Filter &f)
{
    QVariantList v;
    const QString w = adviceWhere(f, v);
    return {QStringLiteral("SELECT a.DOC_STATUS, ") + lineSums() + Lines + w +
                QStringLiteral(" GROUP BY a.DOC_STATUS ORDER BY a.DOC_STATUS"),
            v};
}

SqlStatement driverAdviceList(const Filter &f)
{
    QVariantList v;
    const QString w = adviceWhere(f, v);
    return {QStringLiteral("SELECT a.DOC_DATE, a.DOC_NO, a.IN_DOCDATE, a.IN_DOCNO, i.IN_DOCNO AS DS_NO, "
                           "i.IN_DOCDATE AS DS_DATE, a.DRV_ID, d.DRV_NAME, a.TO_CUSTID AS VO_ID, g.VO_NAME, "
                           "c.CUSTOMER_NAME AS PARTY_NAME, a.CUSTOMER_NAME, b.VEH_BRAND, e.VEH_REGDNO, ") +
                adviceAmounts() +
                QStringLiteral(" FROM M_TBL_TRANSACTION a "
                               "LEFT JOIN M_TBL_TRANSACTION i ON i.DOC_CODE = a.IN_DOCCODE AND i.DOC_NO = "
                               "a.IN_DOCNO "
                               "LEFT JOIN M_TBL_CUSTOMER c ON c.CUST_ID = i.TO_CUSTID "
                               "LEFT JOIN M_TBL_VEHICLE_OWNER e ON e.VEH_ID = a.VEH_ID "
                               "LEFT JOIN MST_VEHICLEBRANDTYPE b ON b.VEH_BRANDID = e.VEH_BRANDID "
                               "LEFT JOIN M_TBL_VO_DRIVER d ON d.DRV_ID = a.DRV_ID "
                               "LEFT JOIN M_TBL_VEHICLEOWNER g ON g.VO_ID = a.TO_CUSTID") +
                w + newestFirst(),
            v};
}

SqlStatement driverTotals(const Filter &f)
{
    QVariantList v;
    const QString w = adviceWhere(f, v);
    return {
        QStringLiteral("SELECT a.DOC_STATUS AS STATUS, a.DRV_ID, d.DRV_NAME, ") +
            sum("a.GRAND_TOTAL", "GRAND_TOTAL") +
            QStringLiteral(" FROM M_TBL_TRANSACTION a LEFT JOIN M_TBL_VO_DRIVER d ON d.DRV_ID = a.DRV_ID") +
            w +
            QStringLiteral(" GROUP BY a.DOC_STATUS, a.DRV_ID, d.DRV_NAME "
                           "ORDER BY a.DOC_STATUS, COALESCE(d.DRV_NAME, ''), a.DRV_ID"),
        v};
}

SqlStatement driverLineTotals(const Filter &f)
{
    QVariantList v;
    const QString w = adviceWhere(f, v);
    return {QStringLiteral("SELECT a.DRV_ID, d.DRV_NAME, ") + lineSums() + Lines +
                QStringLiteral(" LEFT JOIN M_TBL_VO_DRIVER d ON d.DRV_ID = a.DRV_ID") + w +
                QStringLiteral(" GROUP BY a.DRV_ID, d.DRV_NAME ORDER BY COALESCE(d.DRV_NAME, ''), a.DRV_ID"),
            v};
}

std::optional<QString> driverName(const QSqlDatabase &db, qint64 drvId)
{
    QSqlQuery q = Db::exec(db, "SELECT DRV_NAME FROM M_TBL_VO_DRIVER WHERE DRV_ID = ?", {drvId});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString().trimmed();
}

QStringList statuses(const QSqlDatabase &db, const std::optional<QString> &docCode)
{
    QStringList codes;
    if (docCode) {
        codes << *docCode;
    } else {
        // Each code found from the last by one step of the code-and-status index, then each code's statuses
        // the same way: grouping every row of a ten-year journal took a quarter of a second.
        QSqlQuery q = Db::exec(
            db, QStringLiteral(
                    "WITH RECURSIVE c (DOC_CODE) AS (SELECT CAST(MIN(DOC_CODE) AS VARCHAR(20)) FROM "
                    "M_TBL_TRANSACTION UNION ALL SELECT CAST((SELECT MIN(t.DOC_CODE) FROM "
                    "M_TBL_TRANSACTION t WHERE t.DOC_CODE > c.DOC_CODE) AS VARCHAR(20)) FROM c "
                    "WHERE c.DOC_CODE IS NOT NULL) SELECT DOC_CODE FROM c WHERE DOC_CODE IS NOT NULL"));
        while (q.next())
            codes << q.value(0).toString();
    }
    QStringList out;
    for (const QString &status : Journal::statuses(db, codes))
        if (const QString s = status.trimmed(); !s.isEmpty() && !out.contains(s))
            out << s;
    return out;
}

// ---------------------------------------------------------------- cancellation

std::optional<CancelView> findForCancel(const QSqlDatabase &db, qint64 adviceNo)
{
    QSqlQuery q = Db::exec(
        db,
        "SELECT a.DOC_DATE, a.IN_DOCNO, a.IN_DOCDATE, i.IN_DOCNO AS DS_NO, i.IN_DOCDATE AS DS_DATE, "
        "b.VEH_BRAND, e.VEH_REGDNO, c.CUSTOMER_NAME AS BILL_PARTY, a.CUSTOMER_NAME, o.VO_NAME, "
        "a.TOTAL_AMOUNT, "
        "a.EXT_AMOUNT, a.DISC_AMOUNT, a.TDS_AMOUNT, a.GRAND_TOTAL, a.DOC_STATUS, a.CREATED_ON, a.CREATED_BY, "
        "a.CNCL_ON, a.CNCL_BY, a.REASON_CNCL "
        "FROM M_TBL_TRANSACTION a "
        "LEFT JOIN M_TBL_TRANSACTION i ON i.DOC_CODE = a.IN_DOCCODE AND i.DOC_NO = a.IN_DOCNO "
        "LEFT JOIN M_TBL_CUSTOMER c ON c.CUST_ID = i.TO_CUSTID "
        "LEFT JOIN M_TBL_VEHICLE_OWNER e ON e.VEH_ID = a.VEH_ID "
        "LEFT JOIN MST_VEHICLEBRANDTYPE b ON b.VEH_BRANDID = e.VEH_BRANDID "
        "LEFT JOIN M_TBL_VEHICLEOWNER o ON o.VO_ID = a.TO_CUSTID "
        "WHERE a.DOC_CODE = ? AND a.DOC_NO = ?",
        {Advice::DocCode, adviceNo});
    if (!q.next())
        return std::nullopt;
    auto text = [&](const char *c) { return q.value(QString::fromLatin1(c)).toString().trimmed(); };
    auto number = [&](const char *c) {
        const QVariant v = q.value(QString::fromLatin1(c));
        return v.isNull() ? QString() : QString::number(v.toLongLong());
    };
    auto amount = [&](const char *c) {
        const QVariant v = q.value(QString::fromLatin1(c));
        return v.isNull() ? QStringLiteral("0.00") : Money::fromVariant(v).toString();
    };
    CancelView s;
    s.labels = {{"lbl_DocDate", dateCaption(q.value("DOC_DATE"))},
                {"lbl_InvNO", number("IN_DOCNO")},
                {"lbl_InvDate", dateCaption(q.value("IN_DOCDATE"))},
                {"lbl_DSNO", number("DS_NO")},
                {"lbl_DSDate", dateCaption(q.value("DS_DATE"))},
                {"lbl_Brand", text("VEH_BRAND")},
                {"lbl_RegdNO", text("VEH_REGDNO")},
                {"lbl_BillParty", text("BILL_PARTY")},
                {"lbl_Customer", text("CUSTOMER_NAME")},
                {"lbl_VOName", text("VO_NAME")},
                {"lbl_TotlAmt", amount("TOTAL_AMOUNT")},
                {"lbl_ExtAmt", amount("EXT_AMOUNT")},
                {"lbl_DedAmt", amount("DISC_AMOUNT")},
                {"lbl_TDSAmt", amount("TDS_AMOUNT")},
                {"lbl_GrandTotal", amount("GRAND_TOTAL")},
                {"lbl_Status", text("DOC_STATUS")},
                {"lbl_CreateBy", stampText(q.value("CREATED_ON"), q.value("CREATED_BY"))},
                {"lbl_CncldBy", stampText(q.value("CNCL_ON"), q.value("CNCL_BY"))}};
    s.status = text("DOC_STATUS");
    s.reason = text("REASON_CNCL");
    s.grandTotal = Money::fromVariant(q.value("GRAND_TOTAL"));
    return s;
}

void cancelAdvice(const QSqlDatabase &db, qint64 adviceNo, const QString &by, const QString &reason)
{
    cancelAdvice(db, Advice::DocCode, adviceNo, by, reason);
}

void cancelAdvice(const QSqlDatabase &db, const QString &docCode, qint64 adviceNo, const QString &by,
                  const QString &reason)
{
    Journal::cancelDocument(db, {docCode}, adviceNo, by, reason.trimmed().toUpper().left(100),
                            {QStringLiteral("REASON CNCL"), QStringLiteral("txt_Reason")});
}

} // namespace AdviceLists
