#pragma once

#include "funds/customerfunds_data.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>

/// Vehicle-owner receipts (FRDB04): money an owner pays back, posted as the FRCR04 row crediting the owner
/// and the FRDB04 row debiting the operator's bank under one number, from the owner receipt window or from a
/// duty sheet (which also names the sheet). The same rows, windows and lists as the customer receipts, by
/// owner.
namespace OwnerReceipt {

inline const QString BankCode = QStringLiteral("FRDB04");
inline const QString OwnerCode = QStringLiteral("FRCR04");
inline const QString NoOwner = QStringLiteral("PLEASE ENTER VEHICLE OWNER PROPERLY ....");

/// The receipt pair of an owner.
CustFunds::ReceiptKind kind();
/// The owner register, for the lists.
CustFunds::AdjustmentParty owners();

/// Posts both rows in one transaction, inserting only (custId holds the owner's id; sheetNo, when set, ties
/// the receipt to the duty sheet).
void postReceipt(const QSqlDatabase &db, const CustFunds::ReceiptInput &in, qint64 docNo, const QString &by,
                 const QDate &today);
std::optional<CustFunds::ShownReceipt> findReceipt(const QSqlDatabase &db, qint64 docNo);
/// Cancels both rows; a receipt waiting for its instrument ("IWFC") is cancelled like a live one.
void cancelReceipt(const QSqlDatabase &db, qint64 docNo, const QString &by, const QString &reason);

/// `ENV_FRDB04`: the receipt's FRDB04 row for `REPT_FRDB04` (Param1: the number); "PENDING VOUCHER" across a
/// receipt whose instrument has not cleared.
ReportCommand ENV_FRDB04();

SqlStatement receiptList(const CustFunds::ListFilter &f);
SqlStatement receiptTotalsByStatus(const CustFunds::ListFilter &f);
SqlStatement receiptTotalsByOwner(const CustFunds::ListFilter &f);

/// The duty sheet's payments to its owner (FTCR04) or receipts back (FRDB04) that are not cancelled, newest
/// first, with mode and instrument bank.
SqlStatement sheetDocuments(const QString &bankCode, qint64 sheetNo);
/// Their total.
Money sheetTotal(const QSqlDatabase &db, const QString &bankCode, qint64 sheetNo);

} // namespace OwnerReceipt
