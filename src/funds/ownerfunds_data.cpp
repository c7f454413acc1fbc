#include "funds/ownerfunds_data.h"

#include "funds/ledger_data.h"

namespace OwnerFunds {

std::optional<QString> ownerName(const QSqlDatabase &db, qint64 ownerId)
{
    return OwnerLedger::ownerName(db, ownerId);
}

std::optional<Refusal> adjustmentRefusal(const CustFunds::AdjustmentInput &in)
{
    if (in.custId <= 0 || in.custName.trimmed().isEmpty())
        return Refusal(NoOwner, QStringLiteral("txt_VOCode"));
    return CustFunds::adjustmentRefusal(in);
}

void postAdjustment(const QSqlDatabase &db, const CustFunds::AdjustmentInput &in, qint64 docNo,
                    const QString &by, const QDate &today)
{
    if (const auto refusal = OwnerFunds::adjustmentRefusal(in))
        throw *refusal;
    Journal::post(db, {CustFunds::adjustmentRow(in, docNo, by, today, AdjustmentCode)});
}

static CustFunds::AdjustmentParty owners()
{
    return {AdjustmentCode, QStringLiteral("M_TBL_VEHICLEOWNER"), QStringLiteral("VO_ID"),
            QStringLiteral("VO_NAME")};
}

std::optional<CustFunds::ShownAdjustment> findAdjustment(const QSqlDatabase &db, qint64 docNo)
{
    return CustFunds::findAdjustment(db, docNo, owners());
}

SqlStatement adjustmentList(const CustFunds::ListFilter &f)
{
    return CustFunds::adjustmentList(f, owners());
}

SqlStatement adjustmentTotals(const CustFunds::ListFilter &f)
{
    return CustFunds::adjustmentTotals(f, AdjustmentCode);
}

void cancelAdjustment(const QSqlDatabase &db, qint64 docNo, const QString &by, const QString &reason)
{
    CustFunds::cancelAdjustment(db, docNo, by, reason, AdjustmentCode);
}

} // namespace OwnerFunds
