#include "funds/dnrireceipt_data.h"

#include "core/doccodes.h"
#include "core/fields.h"
#include "reports/voucher_data.h"

#include <QSqlQuery>

namespace DnriReceipt {

using FieldValues::readDate;
using FieldValues::text;

namespace {

const QString Dnri = QStringLiteral("DNRI");
const QString Paid = QStringLiteral("DSPC");

// The sheet's status, read (and locked where the engine locks) inside the caller's transaction.
std::optional<QString> lockedStatus(const QSqlDatabase &db, qint64 sheetNo)
{
    QSqlQuery q = Db::exec(db,
                           QStringLiteral("SELECT DOC_STATUS FROM M_TBL_DUTYSHEET WHERE DOC_CODE = ? AND "
                                          "DOC_NO = ?") +
                               Dialect::forUpdate(db),
                           {DocCodes::DutySheet, sheetNo});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString().trimmed();
}

// Points the sheet at its latest live receipt, or marks it unpaid when none is left.
void markSheet(const QSqlDatabase &db, qint64 sheetNo)
{
    QSqlQuery q =
        Db::exec(db,
                 QStringLiteral("SELECT DOC_NO, DOC_DATE, GRAND_TOTAL FROM M_TBL_TRANSACTION WHERE "
                                "DOC_CODE = ? AND IN_DOCCODE = ? AND IN_DOCNO = ? AND DOC_STATUS <> "
                                "'CNCL' ORDER BY DOC_DATE DESC, DOC_NO DESC"),
                 {Code, DocCodes::DutySheet, sheetNo});
    if (q.next()) {
        Db::exec(
            db,
            QStringLiteral("UPDATE M_TBL_DUTYSHEET SET DOC_STATUS = ?, PAID = 'Y', FR_DOCCODE = ?, "
                           "FR_DOCNO = ?, FR_DOCDT = ?, FR_AMOUNT = ? WHERE DOC_CODE = ? AND DOC_NO = ?"),
            {Paid, Code, q.value(0).toLongLong(), readDate(q, "DOC_DATE"),
             Money::fromVariant(q.value(2)).toSql(), DocCodes::DutySheet, sheetNo});
        return;
    }
    Db::exec(db,
             QStringLiteral("UPDATE M_TBL_DUTYSHEET SET DOC_STATUS = ?, PAID = 'N', FR_DOCCODE = NULL, "
                            "FR_DOCNO = 0, FR_DOCDT = NULL, FR_AMOUNT = 0 WHERE DOC_CODE = ? AND DOC_NO = ? "
                            "AND DOC_STATUS = ?"),
             {Dnri, DocCodes::DutySheet, sheetNo, Paid});
}

} // namespace

std::optional<Sheet> findSheet(const QSqlDatabase &db, qint64 sheetNo)
{
    QSqlQuery q = Db::exec(
        db,
        QStringLiteral(
            "SELECT s.DOC_NO, s.DOC_DATE, s.MDS_NO, s.DOC_STATUS, s.BILL_CUST_ID, c.CUSTOMER_NAME, "
            "o.VO_NAME, "
            "v.VEH_REGDNO, b.VEH_BRAND, d.DRV_NAME FROM M_TBL_DUTYSHEET s "
            "LEFT JOIN M_TBL_CUSTOMER c ON c.CUST_ID = s.BILL_CUST_ID "
            "LEFT JOIN M_TBL_VEHICLEOWNER o ON o.VO_ID = s.VO_ID "
            "LEFT JOIN M_TBL_VEHICLE_OWNER v ON v.VEH_ID = s.VEH_ID "
            "LEFT JOIN MST_VEHICLEBRANDTYPE b ON b.VEH_BRANDID = v.VEH_BRANDID "
            "LEFT JOIN M_TBL_VO_DRIVER d ON d.DRV_ID = s.DRV_ID WHERE s.DOC_CODE = ? AND s.DOC_NO = ?"),
        {DocCodes::DutySheet, sheetNo});
    if (!q.next())
        return std::nullopt;
    Sheet s;
    s.status = text(q, "DOC_STATUS");
    if (s.status != Dnri && s.status != Paid)
        throw Refusal(NotDnri, QStringLiteral("txt_InDocNO"));
    s.sheetNo = q.value(QStringLiteral("DOC_NO")).toLongLong();
    s.sheetDate = readDate(q, "DOC_DATE");
    s.mds = text(q, "MDS_NO");
    s.custId = q.value(QStringLiteral("BILL_CUST_ID")).toLongLong();
    s.billParty = text(q, "CUSTOMER_NAME");
    s.voName = text(q, "VO_NAME");
    s.regdNo = text(q, "VEH_REGDNO");
    s.brand = text(q, "VEH_BRAND");
    s.drvName = text(q, "DRV_NAME");
    QSqlQuery r =
        Db::exec(db,
                 QStringLiteral("SELECT %1 FROM M_TBL_TRANSACTION WHERE DOC_CODE = ? AND IN_DOCCODE = "
                                "? AND IN_DOCNO = ? AND DOC_STATUS <> 'CNCL'")
                     .arg(Dialect::sumPaise(db, QStringLiteral("DB_AMT"))),
                 {Code, DocCodes::DutySheet, sheetNo});
    if (r.next())
        s.received = Money::fromPaiseVariant(r.value(0));
    return s;
}

Journal::JournalRow receiptRow(const CustFunds::ReceiptInput &in, qint64 docNo, const QString &by,
                               const QDate &today)
{
    // The bank side of a customer receipt, under this code and with the sheet, is the whole receipt.
    CustFunds::ReceiptKind k;
    k.bankCode = Code;
    return CustFunds::receiptRows(in, docNo, by, today, k).value(1);
}

void postReceipt(const QSqlDatabase &db, const CustFunds::ReceiptInput &in, qint64 docNo, const QString &by,
                 const QDate &today)
{
    if (const auto refusal = CustFunds::receiptRefusal(in))
        throw *refusal;
    if (!in.sheetNo)
        throw Refusal(NoSheet, QStringLiteral("txt_InDocNO"));
    Transaction t(db);
    const std::optional<QString> status = lockedStatus(db, *in.sheetNo);
    if (!status)
        throw Refusal(NoSheet, QStringLiteral("txt_InDocNO"));
    if (*status != Dnri && *status != Paid)
        throw Refusal(NotDnri, QStringLiteral("txt_InDocNO"));
    Journal::post(db, {receiptRow(in, docNo, by, today)});
    markSheet(db, *in.sheetNo);
    t.commit();
}

std::optional<CustFunds::ShownReceipt> findReceipt(const QSqlDatabase &db, qint64 docNo)
{
    return CustFunds::findReceipt(db, docNo, Code);
}

void cancelReceipt(const QSqlDatabase &db, qint64 docNo, const QString &by, const QString &reason)
{
    const QString why = CustFunds::reasonOf(reason);
    Transaction t(db);
    QSqlQuery q =
        Db::exec(db,
                 QStringLiteral("SELECT DOC_STATUS, IN_DOCNO FROM M_TBL_TRANSACTION WHERE DOC_CODE = ? "
                                "AND DOC_NO = ?") +
                     Dialect::forUpdate(db),
                 {Code, docNo});
    if (!q.next())
        throw Refusal(Journal::notFoundText(Code, docNo));
    const qint64 sheetNo = q.value(1).toLongLong();
    if (q.value(0).toString().trimmed() == Journal::Cancelled)
        throw Refusal(Journal::alreadyCancelledText(Code, docNo));
    q.finish();
    lockedStatus(db, sheetNo);
    if (Journal::cancel(db, {Code}, docNo, by, why) == 0)
        throw Refusal(Journal::alreadyCancelledText(Code, docNo));
    markSheet(db, sheetNo);
    t.commit();
}

ReportCommand ENV_FRDB05()
{
    return Voucher::command(
        QStringLiteral("ENV_FRDB05"), QStringLiteral("Com_FRDB05_Grouping"), Code,
        QStringLiteral("b.PAY_MODE, c.BANK_NAME, e.BANK_NAME AS DB_TO_BANK, s.MDS_NO"),
        QStringLiteral("LEFT JOIN MST_PAYMODE b ON b.MODE_ID = a.PAY_MODEID "
                       "LEFT JOIN MST_BANK c ON c.BANK_ID = a.BANK_ID "
                       "LEFT JOIN MST_BANK e ON e.BANK_ID = a.TO_BANKID "
                       "LEFT JOIN M_TBL_DUTYSHEET s ON s.DOC_CODE = a.IN_DOCCODE AND s.DOC_NO = a.IN_DOCNO"),
        QStringLiteral("CANCELLED VOUCHER"), {QStringLiteral("NC"), QStringLiteral("IWFC")});
}

} // namespace DnriReceipt
