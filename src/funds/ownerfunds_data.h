#pragma once

#include "funds/customerfunds_data.h"

/// Vehicle-owner adjustment advice notes (FAAN04: one row debiting or crediting the owner), written, shown
/// and cancelled as the customer's are, against the owner register.
namespace OwnerFunds {

inline const QString AdjustmentCode = QStringLiteral("FAAN04");
inline const QString NoOwner = QStringLiteral("PLEASE ENTER VEHICLE OWNER PROPERLY ....");

/// The owner's trimmed name, or none when no owner has the id. Throws DbError.
std::optional<QString> ownerName(const QSqlDatabase &db, qint64 ownerId);

/// As the customer's adjustment, custId and custName holding the owner's id and name.
std::optional<Refusal> adjustmentRefusal(const CustFunds::AdjustmentInput &in);
/// Writes the FAAN04 row in one transaction; throws the refusal when the note may not be written.
void postAdjustment(const QSqlDatabase &db, const CustFunds::AdjustmentInput &in, qint64 docNo,
                    const QString &by, const QDate &today);
/// The note by number, the owner's name as the register holds it now.
std::optional<CustFunds::ShownAdjustment> findAdjustment(const QSqlDatabase &db, qint64 docNo);
/// Cancels the note; the check that it is still live is made again inside the cancelling transaction.
void cancelAdjustment(const QSqlDatabase &db, qint64 docNo, const QString &by, const QString &reason);

/// The owner's notes of the filter (custId names the owner), newest first, the owner's name as PARTY_NAME.
SqlStatement adjustmentList(const CustFunds::ListFilter &f);
/// The sums of the notes of the filter by status and side.
SqlStatement adjustmentTotals(const CustFunds::ListFilter &f);

} // namespace OwnerFunds
