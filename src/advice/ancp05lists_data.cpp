#include "advice/ancp05lists_data.h"

#include "advice/ancp05_data.h"
#include "advice/sheetadvicelists_data.h"
#include "core/fields.h"

#include <QSqlQuery>
#include <QVariant>

namespace Ancp05Lists {

using AdviceLists::Filter;

namespace {

// The driver the advice note itself names.
const QString AdviceDriver = QStringLiteral(" LEFT JOIN M_TBL_VO_DRIVER d ON d.DRV_ID = a.DRV_ID");

Filter ofAncp05(const Filter &f)
{
    Filter g = f;
    g.docCode = Ancp05::DocCode;
    return g;
}

} // namespace

SqlStatement adviceList(const Filter &f)
{
    return SheetAdviceLists::adviceList(Ancp05::kind(), f);
}

SqlStatement adviceTotals(const Filter &f)
{
    return SheetAdviceLists::adviceTotals(Ancp05::kind(), f);
}

SqlStatement ownerTotals(const Filter &f)
{
    return SheetAdviceLists::ownerTotals(Ancp05::kind(), f);
}

SqlStatement lineTotals(const Filter &f)
{
    return SheetAdviceLists::lineTotals(Ancp05::kind(), f);
}

SqlStatement search(const Filter &f)
{
    QVariantList v;
    const QString w = AdviceLists::adviceWhere(ofAncp05(f), v);
    return {QStringLiteral("SELECT a.DOC_NO, a.DOC_DATE, a.IN_DOCNO, a.IN_DOCDATE, s.MDS_NO, o.VO_NAME, "
                           "s.CUSTOMER_NAME, b.VEH_BRAND, e.VEH_REGDNO, d.DRV_NAME, ") +
                AdviceLists::adviceAmounts() + QStringLiteral(" FROM M_TBL_TRANSACTION a") +
                SheetAdviceLists::sheetJoins() + AdviceDriver + w + AdviceLists::newestFirst(),
            v};
}

SqlStatement waitingSheets(const Filter &f)
{
    return SheetAdviceLists::waitingSheets(Ancp05::kind(), f);
}

std::optional<AdviceLists::CancelView> findForCancel(const QSqlDatabase &db, qint64 adviceNo)
{
    QSqlQuery q =
        Db::exec(db,
                 "SELECT a.DOC_DATE, a.IN_DOCNO, a.IN_DOCDATE, s.MDS_NO, s.CUSTOMER_NAME, o.VO_NAME, "
                 "d.DRV_NAME, b.VEH_BRAND, e.VEH_REGDNO, a.GRAND_TOTAL, a.REMARKS, a.DOC_STATUS, "
                 "a.CREATED_ON, a.CREATED_BY, a.CNCL_ON, a.CNCL_BY, a.REASON_CNCL "
                 "FROM M_TBL_TRANSACTION a" +
                     SheetAdviceLists::sheetJoins() + AdviceDriver + " WHERE a.DOC_CODE = ? AND a.DOC_NO = ?",
                 {Ancp05::DocCode, adviceNo});
    if (!q.next())
        return std::nullopt;
    auto text = [&](const char *c) { return q.value(QString::fromLatin1(c)).toString().trimmed(); };
    const QVariant inDocNo = q.value("IN_DOCNO");
    AdviceLists::CancelView s;
    s.grandTotal = Money::fromVariant(q.value("GRAND_TOTAL"));
    s.labels = {{"lbl_DocDate", FieldValues::dateCaption(q.value("DOC_DATE"))},
                {"lbl_InDocNO", inDocNo.isNull() ? QString() : QString::number(inDocNo.toLongLong())},
                {"lbl_InDocDate", FieldValues::dateCaption(q.value("IN_DOCDATE"))},
                {"lbl_MDSNO", text("MDS_NO")},
                {"lbl_CustName", text("CUSTOMER_NAME")},
                {"lbl_VOName", text("VO_NAME")},
                {"lbl_DrvName", text("DRV_NAME")},
                {"lbl_VehType", text("VEH_BRAND")},
                {"lbl_VehRegdNO", text("VEH_REGDNO")},
                {"lbl_Amount", s.grandTotal.toString()},
                {"lbl_Remarks", text("REMARKS")},
                {"lbl_Status", text("DOC_STATUS")},
                {"lbl_CreatedOnBy", AdviceLists::stampText(q.value("CREATED_ON"), q.value("CREATED_BY"))},
                {"lbl_UpdateOnBy", AdviceLists::stampText(q.value("CNCL_ON"), q.value("CNCL_BY"))}};
    s.status = text("DOC_STATUS");
    s.reason = text("REASON_CNCL");
    return s;
}

} // namespace Ancp05Lists
