#pragma once

#include "advice/ancp05_data.h"

/// The advice note to a vehicle owner for a duty sheet billed to a package-tour customer (ANCP06): the
/// same tour rows, pricing, totals, posting and snapshot as the DNRI advice note, on the sheets whose bill-to
/// customer is of type "CBPT", with the package booking named in its narration. No widgets.
namespace Ancp06 {

using Ancp05::BalanceSnapshot;
using Ancp05::Figures;
using Ancp05::PostInput;
using Ancp05::SavedAdvice;
using Ancp05::SheetDetails;

inline const QString DocCode = QStringLiteral("ANCP06");
inline const QString PackageTourType = QStringLiteral("CBPT");

inline const QString NotPackageTour =
    QStringLiteral("SORRY ANCP06 IS ONLY FOR CBPT DUTYSHEET, CANNOT PROCEED ...");
inline const QString Saved =
    QStringLiteral("GENERATION OF ADVICE NOTE CREDIT POSTING ( ANCP06 ) - CBPT SUCCESSFULLY DONE ....");

/// The ANCP06 kind: package-tour sheets, every tour row of the sheet, no posting without a tour row.
const Ancp05::Kind &kind();

/// The duty sheet of that number unless cancelled, whatever its customer's type. Throws DbError.
std::optional<SheetDetails> findSheet(const QSqlDatabase &db, qint64 sheetNo);
/// Whether the sheet's bill-to customer is a package-tour customer ("CBPT", exactly).
bool isPackageTour(const SheetDetails &sheet);
/// The sheet's live ANCP06 advice note, whichever owner it credits. Throws DbError.
std::optional<SavedAdvice> findLiveAdvice(const QSqlDatabase &db, qint64 sheetNo);
/// Every ANCP06 tour row of the sheet, latest tour first. Throws DbError.
QList<TourLines::TourLine> tourRows(const QSqlDatabase &db, qint64 sheetNo);

/// The package booking a duty sheet was made for.
struct Booking
{
    qint64 docNo = 0;
    QDate docDate;
    QString shortDesc;
};
/// The booking whose duty sheet that is, whatever its status; the latest should there be two.
std::optional<Booking> findBooking(const QSqlDatabase &db, qint64 sheetNo);

QString confirmText(const PostInput &in, const Figures &f);
QString successText(const SheetDetails &sheet, const SavedAdvice &saved);
QString narration(const PostInput &in, const std::optional<Booking> &booking, const Figures &f,
                  const DutySheet::TourTotals &t, qint64 adviceNo);

/// The checks before the question: a loaded package-tour sheet, amounts that are numbers, a tour row, a
/// grand total above 0.
std::optional<Refusal> postRefusal(const PostInput &in, Money total);
/// Posts the advice note in one transaction: refuses when the sheet is cancelled or no longer a package-tour
/// customer's, has a live ANCP06 advice note whoever it credits, has no tour row, its rows changed since the
/// window showed them, or the grand total is not above 0. Draws the number inside. Returns it. Throws
/// Refusal, DbError.
qint64 postAdvice(const QSqlDatabase &db, const PostInput &in, const QString &by, const QDate &today);

/// Writes the balance snapshot into the live advice note of that number and returns it; none (and nothing
/// written) when the note is not live. Throws DbError.
std::optional<BalanceSnapshot> Gen_ANCP_Balance(const QSqlDatabase &db, qint64 adviceNo);
/// The voucher's data command (layout REPT_ANCP06): one parent row per advice note (any status, a
/// cancelled one marked), every tour row of its sheet below.
ReportCommand ENV_ANCP06(const QSqlDatabase &db);

} // namespace Ancp06
