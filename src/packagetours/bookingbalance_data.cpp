#include "packagetours/bookingbalance_data.h"

#include "core/db.h"
#include "core/journal.h"

namespace PackageBooking {

std::optional<Money> Booking_Balance(const QSqlDatabase &db, qint64 docNo)
{
    const QVariant grand =
        Db::scalar(db,
                   "SELECT GRAND_TOTAL FROM M_TBL_TRANSACTION WHERE DOC_CODE = ? AND DOC_NO = ? "
                   "ORDER BY CASE WHEN DOC_STATUS = ? THEN 0 ELSE 1 END",
                   {DocCode, docNo, Journal::Live});
    if (!grand.isValid())
        return std::nullopt;
    const QVariant paid =
        Db::scalar(db,
                   "SELECT " + Dialect::sumPaise(db, "CR_AMT") +
                       " FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'FRCR06' AND IN_DOCCODE = ? "
                       "AND IN_DOCNO = ? AND DOC_STATUS = ?",
                   {DocCode, docNo, Journal::Live});
    return Money::fromVariant(grand) - Money::fromPaiseVariant(paid);
}

bool settleIfPaid(const QSqlDatabase &db, qint64 docNo)
{
    Transaction tx = Transaction::joinOrBegin(db);
    const std::optional<Money> owed = Booking_Balance(db, docNo);
    if (!owed || owed->roundedToRupee(Money::Rounding::HalfEven) > Money())
        return false;
    const QSqlQuery q =
        Db::exec(db,
                 "UPDATE M_TBL_PACKAGE_BOOKINGS SET DOC_STATUS = ? WHERE DOC_CODE = ? AND DOC_NO = ? "
                 "AND DOC_STATUS NOT IN (?, ?)",
                 {Journal::Live, DocCode, docNo, Journal::Live, Journal::Cancelled});
    const bool settled = q.numRowsAffected() > 0;
    tx.commit();
    return settled;
}

} // namespace PackageBooking
