#include "advice/ancp06_data.h"

#include "core/clock.h"
#include "core/db.h"

#include <QSqlQuery>

namespace Ancp06 {

const Ancp05::Kind &kind()
{
    static const Ancp05::Kind k{DocCode, Ancp05::Kind::Sheets::PackageTour, false, true, NotPackageTour};
    return k;
}

std::optional<SheetDetails> findSheet(const QSqlDatabase &db, qint64 sheetNo)
{
    return Ancp05::findSheet(db, kind(), sheetNo);
}

bool isPackageTour(const SheetDetails &sheet)
{
    return sheet.custType.trimmed() == PackageTourType;
}

std::optional<SavedAdvice> findLiveAdvice(const QSqlDatabase &db, qint64 sheetNo)
{
    return Ancp05::findLiveAdvice(db, kind(), sheetNo);
}

QList<TourLines::TourLine> tourRows(const QSqlDatabase &db, qint64 sheetNo)
{
    return Ancp05::tourRows(db, kind(), sheetNo, 0);
}

std::optional<Booking> findBooking(const QSqlDatabase &db, qint64 sheetNo)
{
    QSqlQuery q = Db::exec(db,
                           "SELECT DOC_NO, DOC_DATE, TOUR_SHORTDESC FROM M_TBL_PACKAGE_BOOKINGS "
                           "WHERE DOC_CODE = ? AND DS_NO = ? ORDER BY DOC_NO DESC",
                           {QStringLiteral("CBPT01"), sheetNo});
    if (!q.next())
        return std::nullopt;
    return Booking{q.value("DOC_NO").toLongLong(), FieldValues::readDateTime(q.value("DOC_DATE")).date(),
                   q.value("TOUR_SHORTDESC").toString().trimmed()};
}

QString confirmText(const PostInput &in, const Figures &f)
{
    return (QStringList{"ARE YOU ABOUT GENERATE ADVICE NOTE CREDIT POSTING ( ANCP06 ) FOR CBPT ...."} +
            Ancp05::sheetAndAmounts(in.sheet, f.total, f.extCharge, f.discAmount, f.grandTotal) +
            QStringList{" ARE YOU SURE WANT TO PROCEED (Y/N) ?"})
        .join(QStringLiteral("\r\n"));
}

QString successText(const SheetDetails &s, const SavedAdvice &saved)
{
    return (QStringList{Saved, " ADVICE NO : " + QString::number(saved.docNo)} +
            Ancp05::sheetAndAmounts(s, saved.total, saved.extCharge, saved.discAmount, saved.grandTotal))
        .join(QStringLiteral("\r\n"));
}

QString narration(const PostInput &in, const std::optional<Booking> &booking, const Figures &f,
                  const DutySheet::TourTotals &t, qint64 adviceNo)
{
    const QString bookingNo = booking ? QString::number(booking->docNo) : QStringLiteral("0");
    const QString bookingDate = booking ? Clock::formatDate(booking->docDate) : QString();
    return ("CBPT - POSTING RS " + f.grandTotal.toString() + " FOR CBPT NO : " + bookingNo +
            ", DT: " + bookingDate + Ancp05::narrationTail(in, t, adviceNo))
        .trimmed();
}

std::optional<Refusal> postRefusal(const PostInput &in, Money total)
{
    if (in.sheet.sheetNo > 0 && !isPackageTour(in.sheet))
        return Refusal(NotPackageTour, QStringLiteral("txt_DSNO"));
    return Ancp05::postRefusal(kind(), in, total);
}

qint64 postAdvice(const QSqlDatabase &db, const PostInput &in, const QString &by, const QDate &today)
{
    return Ancp05::postAdvice(
        db, kind(), in,
        [&in](const QSqlDatabase &db, const Figures &f, const DutySheet::TourTotals &t, qint64 no) {
            return narration(in, findBooking(db, in.sheet.sheetNo), f, t, no);
        },
        by, today);
}

std::optional<BalanceSnapshot> Gen_ANCP_Balance(const QSqlDatabase &db, qint64 adviceNo)
{
    return Ancp05::Gen_ANCP_Balance(db, kind(), adviceNo);
}

ReportCommand ENV_ANCP06(const QSqlDatabase &db)
{
    return Ancp05::adviceCommand(db, kind(), QStringLiteral("ENV_ANCP06"),
                                 QStringLiteral("Com_ANCP06_Grouping"));
}

} // namespace Ancp06
