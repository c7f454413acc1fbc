#pragma once

#include "core/db.h"
#include "core/money.h"

#include <QDate>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

/// The views of the ANCP04 advice notes: the invoices still waiting for one, the search of the live ones, the
/// owner-wise and driver-wise lists with their totals, and the cancellation. Queries only, but for the
/// cancellation itself; every grid of one list selects the advice notes by the same filter, and the masters
/// that only describe a row are outer joins, so a row whose owner, driver or vehicle row is missing is still
/// listed and counted.
namespace AdviceLists {

/// What a list is narrowed to: the period of the document date (both days included), and at most one of
/// owner, duty sheet, MDS number, advice number or driver; a status where the list has one.
struct Filter
{
    /// The advice notes listed. An ANCP04 row names the invoice that billed its duty sheet; the sheet-based
    /// kinds (ANCP05) name the duty sheet itself in IN_DOCCODE/IN_DOCNO.
    QString docCode = QStringLiteral("ANCP04");
    QDate from;
    QDate to;
    std::optional<QString> status;
    std::optional<qint64> voId;
    std::optional<qint64> sheetNo;
    std::optional<QString> mdsNo; // as stored: capitals, no blanks
    std::optional<qint64> docNo;
    std::optional<qint64> drvId;
};

/// The conditions every grid of one advice-note list shares, on the advice note's journal row `a`: its code,
/// the period, the status and the narrowing; the values go into v.
QString adviceWhere(const Filter &f, QVariantList &v);
/// The advice row's five amounts (0 for an empty one), its status and its two stamps, as the lists read them.
QString adviceAmounts();
/// The eight sums of the tour rows `h` in paise: TOTL_TOURAMT ... TOTL_PFAMT and DS_TOTAL.
QString lineSums();
/// "dd/MM/yyyy[ HH:mm:ss] - USER" from a stamp's two columns; " - " when both are empty.
QString stampText(const QVariant &on, const QVariant &by);
/// Newest advice note first.
QString newestFirst();

/// The invoices ("VHS003", live) dated in the period that no live advice note credits yet, newest first,
/// with their duty sheet, bill-to customer, vehicle, owner and driver. The owner, MDS number and duty sheet
/// narrow it by the duty sheet.
SqlStatement waitingInvoices(const Filter &f);

/// The live advice notes dated in the period (one number, one credited owner), newest first, with the
/// invoice they credit and its duty sheet.
SqlStatement liveAdviceNotes(const Filter &f);

// ---------------------------------------------------------------- owner-wise list

/// The advice notes of the status dated in the period (one owner, or those whose invoice billed the duty
/// sheet or a sheet of the MDS number), newest first, with the duty sheet the invoice billed (the one not
/// cancelled) and what it names.
SqlStatement adviceList(const Filter &f);
/// Per status: the sums of TOTAL_AMOUNT, EXT_AMOUNT, TDS_AMOUNT, DISC_AMOUNT and GRAND_TOTAL (paise).
SqlStatement adviceTotals(const Filter &f);
/// Per status and owner id: VO_NAME and the sum of GRAND_TOTAL (paise), by owner name.
SqlStatement ownerTotals(const Filter &f);
/// Per status: the sums of the advice notes' line amounts (paise) TOTL_TOURAMT, TOTL_KMAMT, TOTL_OTAMT,
/// TOTL_NHAMT, TOTL_PICKAMT, TOTL_DROPAMT, TOTL_PFAMT and DS_TOTAL.
SqlStatement lineTotals(const Filter &f);

// ---------------------------------------------------------------- driver-wise list

/// The advice notes of the status dated in the period (or of one driver), newest first, with their invoice,
/// its customer, the vehicle, the owner and the driver. The driver is the advice note's own (DRV_ID of its
/// journal row) in this grid and in its totals alike.
SqlStatement driverAdviceList(const Filter &f);
/// Per status and driver id: DRV_NAME and the sum of GRAND_TOTAL (paise), by driver name. The status comes
/// back as STATUS.
SqlStatement driverTotals(const Filter &f);
/// Per driver id: DRV_NAME and the sums of the line amounts, named as lineTotals names them.
SqlStatement driverLineTotals(const Filter &f);

/// The name of the driver of that id, trimmed; none when there is no such driver. Throws DbError.
std::optional<QString> driverName(const QSqlDatabase &db, qint64 drvId);

/// The statuses the journal's rows carry (of one document code, or of all), trimmed, ascending.
QStringList statuses(const QSqlDatabase &db, const std::optional<QString> &docCode);

// ---------------------------------------------------------------- cancellation

/// An advice note as the cancellation window shows it: texts by the window's label names, its status and
/// stored reason.
struct CancelView
{
    QHash<QString, QString> labels;
    QString status;
    QString reason;
    Money grandTotal;
};
/// The advice note of that number, whatever its status and whether or not its invoice, customer, vehicle or
/// owner rows are still there; none when there is no such advice note. Throws DbError.
std::optional<CancelView> findForCancel(const QSqlDatabase &db, qint64 adviceNo);
/// Cancels the advice note: its journal row gets "CNCL", the server's time, the user and the reason; its
/// lines, its invoice and the payments stay as they are. The status is checked again inside the transaction:
/// a note cancelled meanwhile (another workstation) is refused and keeps its stamp. Throws Refusal, DbError.
void cancelAdvice(const QSqlDatabase &db, qint64 adviceNo, const QString &by, const QString &reason);
/// The same for an advice note of another code.
void cancelAdvice(const QSqlDatabase &db, const QString &docCode, qint64 adviceNo, const QString &by,
                  const QString &reason);

} // namespace AdviceLists
