#include "funds/ownerreceipt_data.h"

#include "reports/voucher_data.h"

#include <QSqlQuery>

namespace OwnerReceipt {

CustFunds::ReceiptKind kind()
{
    return {OwnerCode, BankCode, NoOwner, QStringLiteral("txt_VOCode")};
}

CustFunds::AdjustmentParty owners()
{
    return {BankCode, QStringLiteral("M_TBL_VEHICLEOWNER"), QStringLiteral("VO_ID"),
            QStringLiteral("VO_NAME")};
}

void postReceipt(const QSqlDatabase &db, const CustFunds::ReceiptInput &in, qint64 docNo, const QString &by,
                 const QDate &today)
{
    CustFunds::postReceipt(db, in, docNo, by, today, kind());
}

std::optional<CustFunds::ShownReceipt> findReceipt(const QSqlDatabase &db, qint64 docNo)
{
    return CustFunds::findReceipt(db, docNo, BankCode);
}

void cancelReceipt(const QSqlDatabase &db, qint64 docNo, const QString &by, const QString &reason)
{
    CustFunds::cancelReceipt(db, docNo, by, reason, kind());
}

ReportCommand ENV_FRDB04()
{
    return Voucher::command(QStringLiteral("ENV_FRDB04"), QStringLiteral("Com_FRDB04_Grouping"), BankCode,
                            QStringLiteral("b.PAY_MODE, c.BANK_NAME, e.BANK_NAME AS DB_TO_BANK, o.VO_NAME"),
                            QStringLiteral("LEFT JOIN MST_PAYMODE b ON b.MODE_ID = a.PAY_MODEID "
                                           "LEFT JOIN MST_BANK c ON c.BANK_ID = a.BANK_ID "
                                           "LEFT JOIN MST_BANK e ON e.BANK_ID = a.TO_BANKID "
                                           "LEFT JOIN M_TBL_VEHICLEOWNER o ON o.VO_ID = a.TO_CUSTID"),
                            QStringLiteral("CANCELLED VOUCHER"),
                            {QStringLiteral("NC"), QStringLiteral("IWFC")});
}

SqlStatement receiptList(const CustFunds::ListFilter &f)
{
    return CustFunds::receiptList(f, owners());
}

SqlStatement receiptTotalsByStatus(const CustFunds::ListFilter &f)
{
    return CustFunds::receiptTotalsByStatus(f, BankCode);
}

SqlStatement receiptTotalsByOwner(const CustFunds::ListFilter &f)
{
    return CustFunds::receiptTotalsByCustomer(f, owners());
}

SqlStatement sheetDocuments(const QString &bankCode, qint64 sheetNo)
{
    return {QStringLiteral("SELECT a.DOC_DATE, a.DOC_NO, a.GRAND_TOTAL, a.INSTR_NO, a.INSTR_DATE, "
                           "a.CREATED_BY, a.CREATED_ON, b.PAY_MODE, c.BANK_NAME FROM M_TBL_TRANSACTION a "
                           "LEFT JOIN MST_PAYMODE b ON b.MODE_ID = a.PAY_MODEID "
                           "LEFT JOIN MST_BANK c ON c.BANK_ID = a.BANK_ID "
                           "WHERE a.DOC_CODE = ? AND a.IN_DOCNO = ? AND a.DOC_STATUS <> 'CNCL' "
                           "ORDER BY a.DOC_DATE DESC, a.DOC_NO DESC"),
            {bankCode, sheetNo}};
}

Money sheetTotal(const QSqlDatabase &db, const QString &bankCode, qint64 sheetNo)
{
    QSqlQuery q =
        Db::exec(db,
                 QStringLiteral("SELECT %1 FROM M_TBL_TRANSACTION WHERE DOC_CODE = ? AND IN_DOCNO = ? "
                                "AND DOC_STATUS <> 'CNCL'")
                     .arg(Dialect::sumPaise(db, QStringLiteral("GRAND_TOTAL"))),
                 {bankCode, sheetNo});
    return q.next() ? Money::fromPaiseVariant(q.value(0)) : Money();
}

} // namespace OwnerReceipt
