#include "advice/ancp06lists_data.h"

#include "advice/ancp06_data.h"
#include "advice/sheetadvicelists_data.h"
#include "core/fields.h"

#include <QSqlQuery>
#include <QVariant>

namespace Ancp06Lists {

using AdviceLists::Filter;

SqlStatement adviceList(const Filter &f)
{
    return SheetAdviceLists::adviceList(Ancp06::kind(), f);
}

SqlStatement adviceTotals(const Filter &f)
{
    return SheetAdviceLists::adviceTotals(Ancp06::kind(), f);
}

SqlStatement ownerTotals(const Filter &f)
{
    return SheetAdviceLists::ownerTotals(Ancp06::kind(), f);
}

SqlStatement lineTotals(const Filter &f)
{
    return SheetAdviceLists::lineTotals(Ancp06::kind(), f);
}

SqlStatement search(const Filter &f)
{
    return SheetAdviceLists::liveAdviceNotes(Ancp06::kind(), f);
}

SqlStatement waitingSheets(const Filter &f)
{
    return SheetAdviceLists::waitingSheets(Ancp06::kind(), f);
}

std::optional<AdviceLists::CancelView> findForCancel(const QSqlDatabase &db, qint64 adviceNo)
{
    QSqlQuery q = Db::exec(db,
                           "SELECT a.DOC_DATE, a.IN_DOCNO, a.IN_DOCDATE, s.DOC_DATE AS DS_DATE, s.MDS_NO, "
                           "s.VO_ID, o.VO_NAME, b.VEH_BRAND, e.VEH_REGDNO, d.DRV_NAME, c.CUSTOMER_NAME, "
                           "c.CUST_TYPE, a.TOTAL_AMOUNT, a.EXT_AMOUNT, a.DISC_AMOUNT, a.TDS_AMOUNT, "
                           "a.GRAND_TOTAL, a.DOC_STATUS, a.CREATED_ON, a.CREATED_BY, a.CNCL_ON, a.CNCL_BY, "
                           "a.REASON_CNCL FROM M_TBL_TRANSACTION a" +
                               SheetAdviceLists::sheetJoins() +
                               " LEFT JOIN M_TBL_CUSTOMER c ON c.CUST_ID = s.BILL_CUST_ID "
                               "LEFT JOIN M_TBL_VO_DRIVER d ON d.DRV_ID = s.DRV_ID "
                               "WHERE a.DOC_CODE = ? AND a.DOC_NO = ?",
                           {Ancp06::DocCode, adviceNo});
    if (!q.next())
        return std::nullopt;
    AdviceLists::CancelView s;
    auto put = [&](const char *label, const QString &text) {
        s.labels.insert(QString::fromLatin1(label), text);
    };
    auto text = [&](const char *c) { return q.value(QString::fromLatin1(c)).toString().trimmed(); };
    // A number or an amount the row holds no value for leaves its field as it was cleared (" 0", " 0.00").
    auto number = [&](const char *label, const char *c) {
        const QVariant v = q.value(QString::fromLatin1(c));
        if (!v.isNull())
            put(label, QString::number(v.toLongLong()));
    };
    auto amount = [&](const char *label, const char *c) {
        const QVariant v = q.value(QString::fromLatin1(c));
        if (!v.isNull())
            put(label, Money::fromVariant(v).toString());
    };
    // The sheet's date as the advice row stored it when the sheet row is gone.
    const QVariant sheetDate = q.value("DS_DATE").isNull() ? q.value("IN_DOCDATE") : q.value("DS_DATE");
    put("lbl_DocDate", FieldValues::dateCaption(q.value("DOC_DATE")));
    put("lbl_VehBrand", text("VEH_BRAND"));
    put("lbl_VehRegdNO", text("VEH_REGDNO"));
    put("lbl_DrvName", text("DRV_NAME"));
    put("lbl_VOName", text("VO_NAME"));
    number("lbl_VOID", "VO_ID");
    amount("lbl_TotlAmt", "TOTAL_AMOUNT");
    amount("lbl_ExtAmt", "EXT_AMOUNT");
    amount("lbl_DedAmt", "DISC_AMOUNT");
    amount("lbl_TDSAmt", "TDS_AMOUNT");
    amount("lbl_GrandTotal", "GRAND_TOTAL");
    put("lbl_Status", text("DOC_STATUS"));
    put("lbl_CreateBy", AdviceLists::stampText(q.value("CREATED_ON"), q.value("CREATED_BY")));
    put("lbl_CncldBy", AdviceLists::stampText(q.value("CNCL_ON"), q.value("CNCL_BY")));
    number("lbl_DSNO", "IN_DOCNO");
    put("lbl_DSDate", FieldValues::dateCaption(sheetDate));
    put("lbl_MDSNO", text("MDS_NO"));
    put("lbl_CustName", text("CUSTOMER_NAME"));
    put("lbl_CustType", text("CUST_TYPE"));
    s.status = text("DOC_STATUS");
    s.reason = text("REASON_CNCL");
    s.grandTotal = Money::fromVariant(q.value("GRAND_TOTAL"));
    return s;
}

} // namespace Ancp06Lists
