#pragma once

#include "funds/customerfunds_data.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>

/// Receipts against a DNRI duty sheet (FRDB05): money the sheet's bill-to customer pays for a hire that gets
/// no invoice, one FRDB05 row debiting the operator's bank. Posting marks the sheet paid ("DSPC", PAID "Y"
/// and the receipt in its FR_ columns); cancelling the last live receipt of the sheet makes it "DNRI" again.
namespace DnriReceipt {

inline const QString Code = QStringLiteral("FRDB05");
inline const QString NotDnri = QStringLiteral("DUTYSHEET IS NOT DNRI OR DSPC, CANNOT PROCEED ....");
inline const QString NoSheet = QStringLiteral("PLEASE ENTER DUTYSHEET NO PROPERLY ....");

/// A DNRI or DSPC sheet as the receipt window shows it, with what has been received against it so far.
struct Sheet
{
    qint64 sheetNo = 0;
    QDate sheetDate;
    QString mds;
    QString status;
    qint64 custId = 0;
    QString billParty;
    QString voName, regdNo, brand, drvName;
    Money received; // the live FRDB05 receipts of the sheet
};
/// The sheet of that number; nullopt when there is none. A sheet in another status is refused (NotDnri).
std::optional<Sheet> findSheet(const QSqlDatabase &db, qint64 sheetNo);

/// The receipt's row (custId: the bill-to customer, sheetNo: the sheet).
Journal::JournalRow receiptRow(const CustFunds::ReceiptInput &in, qint64 docNo, const QString &by,
                               const QDate &today);
/// Posts the receipt and marks its sheet paid, in one transaction that re-reads the sheet's status there.
void postReceipt(const QSqlDatabase &db, const CustFunds::ReceiptInput &in, qint64 docNo, const QString &by,
                 const QDate &today);
std::optional<CustFunds::ShownReceipt> findReceipt(const QSqlDatabase &db, qint64 docNo);
/// Cancels the receipt; its sheet then shows the latest receipt still live, or none and "DNRI" again.
void cancelReceipt(const QSqlDatabase &db, qint64 docNo, const QString &by, const QString &reason);

/// `ENV_FRDB05`: the receipt's row for `REPT_FRDB05` (Param1: the number).
ReportCommand ENV_FRDB05();

} // namespace DnriReceipt
