#include "dutysheets/searchdutysheet_data.h"

#include "core/db.h"
#include "core/fields.h"
#include "dutysheets/dutysheet_data.h"

#include <QSqlQuery>

namespace DutySheetSearch {

std::optional<SqlStatement> statement(const Criteria &c)
{
    QString sql =
        "SELECT d.DOC_NO, d.DOC_DATE, d.MDS_NO, d.CUSTOMER_NAME, d.CUST_PHONENO, c.CUSTOMER_NAME AS "
        "BILL_PARTYNAME, "
        "c.CUST_PHONE1, b.VEH_BRAND, v.VEH_REGDNO, r.DRV_NAME, r.DRV_MOBILENO, o.VO_NAME, d.DOC_STATUS, "
        "d.SHEET_RETURN FROM M_TBL_DUTYSHEET d "
        "INNER JOIN M_TBL_CUSTOMER c ON c.CUST_ID = d.BILL_CUST_ID "
        "LEFT JOIN M_TBL_VEHICLE_OWNER v ON v.VEH_ID = d.VEH_ID AND v.VO_ID = d.VO_ID "
        "LEFT JOIN MST_VEHICLEBRANDTYPE b ON b.VEH_BRANDID = v.VEH_BRANDID "
        "LEFT JOIN M_TBL_VO_DRIVER r ON r.DRV_ID = d.DRV_ID AND r.VO_ID = d.VO_ID "
        "LEFT JOIN M_TBL_VEHICLEOWNER o ON o.VO_ID = d.VO_ID "
        "WHERE d.DOC_CODE = ? AND d.DOC_DATE >= ? AND d.DOC_DATE <= ? "
        // A sheet is listed with its vehicle, brand, driver and owner, the vehicle and driver its owner's; a
        // sheet still saved without them (WFTC, or the blank status) is listed with those cells empty.
        "AND (d.DOC_STATUS IN ('WFTC', '') OR (b.VEH_BRANDID IS NOT NULL AND r.DRV_ID IS NOT NULL AND "
        "o.VO_ID IS NOT NULL))";
    QVariantList values{DutySheet::DocCode, c.from, c.to};
    const QString v = c.value.trimmed();
    switch (c.option) {
    case Option::All:
        break;
    case Option::DocNo: {
        const auto no = FieldValues::readId(v);
        if (!no)
            return std::nullopt;
        sql += " AND d.DOC_NO = ?";
        values << *no;
        break;
    }
    case Option::CustMobile:
        sql += " AND d.CUST_PHONENO = ?";
        values << v;
        break;
    case Option::BillParty: {
        const auto id = FieldValues::readId(v);
        if (!id)
            return std::nullopt;
        sql += " AND d.BILL_CUST_ID = ?";
        values << *id;
        break;
    }
    case Option::Returned:
        sql += " AND d.SHEET_RETURN = ?";
        values << v;
        break;
    case Option::Status:
        // "%" lists every status; any other item is that status alone.
        if (c.value != "%") {
            sql += " AND d.DOC_STATUS = ?";
            values << v;
        }
        break;
    case Option::Mds:
        sql += " AND " + Dialect::ilike("d.MDS_NO");
        values << QString('%' + Dialect::escapeLike(v));
        break;
    }
    sql += " ORDER BY d.DOC_DATE DESC, d.DOC_NO DESC";
    return SqlStatement{sql, values};
}

QList<Row> search(const QSqlDatabase &db, const Criteria &c)
{
    const auto st = statement(c);
    if (!st)
        return {};
    QSqlQuery q = Db::exec(db, st->sql, st->values);
    QList<Row> rows;
    while (q.next()) {
        auto t = [&q](int i) { return q.value(i).toString().trimmed(); };
        Row r;
        r.docNo = t(0);
        r.docDate = FieldValues::dateCaption(q.value(1));
        r.mds = t(2);
        r.paxName = t(3);
        r.paxMobile = t(4);
        r.billParty = t(5);
        r.billPhone = t(6);
        r.brand = t(7);
        r.regdNo = t(8);
        r.drvName = t(9);
        r.drvMobile = t(10);
        r.ownerName = t(11);
        r.status = t(12);
        r.sheetReturn = t(13);
        rows << r;
    }
    return rows;
}

QStringList statusList(const QSqlDatabase &db)
{
    QSqlQuery q = Db::exec(db, "SELECT DISTINCT DOC_STATUS FROM M_TBL_DUTYSHEET WHERE DOC_STATUS IS NOT NULL "
                               "ORDER BY DOC_STATUS");
    QStringList out;
    while (q.next())
        out << q.value(0).toString().trimmed();
    if (!out.isEmpty())
        out.prepend("%");
    return out;
}

std::optional<QString> partyName(const QSqlDatabase &db, const QString &idText)
{
    const auto id = FieldValues::readId(idText);
    if (!id)
        return std::nullopt;
    const QVariant name = Db::scalar(db, "SELECT CUSTOMER_NAME FROM M_TBL_CUSTOMER WHERE CUST_ID = ?", {*id});
    if (!name.isValid())
        return std::nullopt;
    return name.toString().trimmed();
}

std::optional<RowLook> rowLook(const QString &status, const QString &sheetReturn)
{
    const QString s = status.trimmed(), r = sheetReturn.trimmed();
    if (s == "APPRV")
        return RowLook{0xFFFFC0, std::nullopt, false};
    if (s == "CNCL")
        return RowLook{0x80C0FF, std::nullopt, false};
    if (s == "WFTC")
        return RowLook{0xFFC0FF, std::nullopt, false};
    if (s == "DSPC")
        return RowLook{0xC0FFFF, std::nullopt, true};
    if (r != "Y" && r != "N")
        return std::nullopt;
    const bool back = r == "Y";
    if (s == "DOFE")
        return back ? RowLook{0xC0FFC0, std::nullopt, false} : RowLook{0xC0FFC0, 0x0000FF, true};
    if (s == "DNRI")
        return back ? RowLook{0x008000, 0xFFFFFF, false} : RowLook{0x008000, 0xC0FFFF, true};
    if (s == "CBPT")
        return back ? RowLook{0xFFFFFF, std::nullopt, false} : RowLook{0xFFFFFF, 0x0000FF, true};
    return std::nullopt;
}

const QList<Caller> &callers()
{
    static const QList<Caller> table = {
        {1, "frm_DutySheet", "lbl_DocNO", true, "Show_Record"},
        {2, "frm_CNCL_DutySheet", "txt_DocNO", true, "Show_Record"},
        {3, "frm_Dutysheet_MDSNO", "txt_DocNO", true, "Show_Record"},
        {4, "frm_FRDB05", "txt_InDocNO", false, "Show_DNRI_DutySheet"},
        {5, "frm_Chk_Dutysheet_Status", "txt_DSNO", false, "Show_DutySheet_Details"},
        {6, "frm_Dutysheet_Modify", "lbl_DocNO", true, "Show_DSDetails"},
        {7, "frm_CBPT_Vehicle", "txt_DocNO", false, "Show_Record"},
        {8, "frm_DutySheet_Link", "txt_M_DocNO", true, "Show_M_DutySht"},
        {9, "frm_DutySheet_Link", "txt_L_DocNO", true, "Show_L_DutySht"},
        {10, "frm_DutysheetConvToDNRI", "txt_DocNO", true, "Show_Record"},
    };
    return table;
}

QString handOverText(qint16 code, const QString &docNo)
{
    const QString n = docNo.trimmed();
    for (const Caller &c : callers())
        if (c.code == code)
            return c.leadingBlank ? ' ' + n : n;
    return n;
}

} // namespace DutySheetSearch
