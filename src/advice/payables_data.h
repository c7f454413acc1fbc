#pragma once

#include "advice/snapshot_data.h"
#include "core/db.h"
#include "core/money.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

/// The payables views of the advice notes of every kind: the tour lines with their night-holding and overtime
/// amounts, an owner's tour amounts between two dates, and the owner's and driver's payables per advice note
/// with the regeneration of their balance snapshots. Reads only, except the snapshots. No widgets.
namespace Payables {

/// The advice-note codes whose tour lines the line views read.
QStringList lineDocCodes();

// ---------------------------------------------------------------- night holding and overtime

/// The comparisons a user may choose, in the order the lists offer them.
enum class Compare
{
    Greater,
    GreaterOrEqual,
    Equal,
    LessOrEqual,
    Less
};
/// ">", ">=", "=", "<=", "<".
const QStringList &compareTexts();
/// The comparison a list's text names; none for any other text (nothing else ever reaches a statement).
std::optional<Compare> compareOf(const QString &text);

struct NhotFilter
{
    enum class Amount
    {
        None,
        NightHold,
        Overtime
    };
    QDate from, to;
    Amount amount = Amount::None;
    Compare compare = Compare::Greater;
    Money value;
};

/// The advice-note tour lines of every kind toured in the period (the amount compared where asked), each with
/// its live advice note and that note's duty sheet, vehicle, brand, driver, owner and bill-to customer: one
/// row per line at most (the latest sheet's, then the highest note number's), a line whose note is not live
/// or whose partner rows are missing or belong to another owner left out. By line number, newest first, then
/// tour date, newest first, code, and tour id, highest first; the rows are made in that order, so the first
/// ones come before the rest are read: TOUR_DATE, SHORT_CODE, TOUR_DESC, NH_AMOUNT, OT_AMOUNT, DOC_CODE,
/// LINE_NO, TOUR_ID, ADV_NO, ADV_DATE, MDS_NO, DS_NO, VEH_BRAND, VEH_REGDNO, DRV_NAME, DRV_MOBILENO, VO_NAME,
/// CUSTOMER_NAME, BILL_PARTY, CREATED_BY, CREATED_ON.
SqlStatement nightHoldOvertime(const QSqlDatabase &db, const NhotFilter &f);

// ---------------------------------------------------------------- owner tour amounts

struct TourFilter
{
    QDate from, to;
    qint64 ownerId = 0;
};
/// The tour lines of the owner's vehicles toured in the period under live advice notes of every kind, each
/// line once (two alike lines show twice), newest first, with the duty sheet where it is found: DOC_CODE,
/// DOC_NO, VEH_BRAND, TOUR_DATE, TOUR_DESC, TOUR_TYPE, TOUR_AMOUNT, DS_NO, DS_DT, MDS_NO.
SqlStatement tourLines(const TourFilter &f);
/// The same lines counted and summed per advice-note code, brand and tour type: DOC_CODE, VEH_BRAND,
/// TOUR_TYPE, TOTL_NOS and TOTL_AMOUNT (exact paise).
SqlStatement tourSummary(const QSqlDatabase &db, const TourFilter &f);
/// The same lines summed per advice-note code: DOC_CODE and TOTL_AMOUNT (exact paise).
SqlStatement tourTotals(const QSqlDatabase &db, const TourFilter &f);

// ---------------------------------------------------------------- owner and driver payables

/// One kind of advice note whose payables the owner's list shows, and where its balance snapshot's figures
/// come from.
struct PayableKind
{
    QString docCode;
    AdviceSnapshot::FigureStatement figures;
};
/// ANCP04 and ANCP05, in that order.
const QList<PayableKind> &payableKinds();
QStringList payableDocCodes();

/// The statuses the payable kinds' rows carry, each once, ascending. Throws DbError.
QStringList payableStatuses(const QSqlDatabase &db);

struct PayableFilter
{
    QDate from, to;
    QString status;
    qint64 ownerId = 0;
};
/// The owner's advice notes of the payable kinds dated in the period with the status, newest first:
/// DOC_CODE, DOC_DATE, DOC_NO, TO_CUSTID, VO_NAME, GRAND_TOTAL, DRV_BALANCE, OWNER_BALANCE, DOC_STATUS,
/// CREATED_BY, CREATED_ON, CNCL_BY, CNCL_ON, REASON_CNCL.
SqlStatement payables(const PayableFilter &f);
/// The same notes' sums per status (exact paise): DOC_STATUS, GRAND_TOTAL, DRV_BALANCE, OWNER_BALANCE.
SqlStatement payableTotals(const QSqlDatabase &db, const PayableFilter &f);

struct AdviceRef
{
    QString docCode;
    qint64 docNo = 0;
};
/// The live notes among those the filter selects, in list order: those whose snapshot a Show brings up to
/// date (none when the filter names another status). Throws DbError.
QList<AdviceRef> liveNotes(const QSqlDatabase &db, const PayableFilter &f);
/// Its statement: DOC_CODE, DOC_NO.
SqlStatement liveNoteSelection(const PayableFilter &f);

/// A note by its code and number.
using NoteKey = std::pair<QString, qint64>;
/// What a note's snapshot is worked out from, with the snapshot its row holds now.
struct NoteFigures
{
    AdviceSnapshot::Figures figures;
    /// TOTL_AMTPAID, TOTL_AMTRET, TOTL_BALAMT, DRV_BALANCE and OWNER_BALANCE as stored; empty when any of
    /// them is null (never written).
    QList<Money> held;
    /// True when the row holds the snapshot `s` already: writing it would change nothing.
    bool holds(const AdviceSnapshot::Snapshot &s) const;
};
/// A kind's statement reading the figures of those of the numbered notes that are live, with the snapshot
/// each holds: DOC_NO, GRAND_TOTAL, PAID, RETURNED, OWNER, TOTL_AMTPAID, TOTL_AMTRET, TOTL_BALAMT,
/// DRV_BALANCE, OWNER_BALANCE.
SqlStatement heldFigures(const QSqlDatabase &db, const PayableKind &k, const QList<qint64> &adviceNos);
/// The figures of those of the notes that are live, read by one statement a kind (the notes of a batch:
/// AdviceSnapshot::NotesAStatement at most). Throws DbError.
QHash<NoteKey, NoteFigures> batchFigures(const QSqlDatabase &db, const QList<AdviceRef> &batch);

/// What one regeneration did.
struct Regeneration
{
    int written = 0;
    int unchanged = 0;    // held its snapshot already: nothing written
    int passed = 0;       // no longer live when its turn came
    QStringList failures; // "ANCP Print : " and the reason, one a note
};
/// Brings the balance snapshot of each note up to date by the rules of every kind: the figures of up to
/// AdviceSnapshot::NotesAStatement notes, with the snapshots they hold, read by one statement a kind, then
/// one statement a note writes the snapshot of each note that does not hold it already, each batch's writes
/// in one transaction (a Show that finds every snapshot current writes nothing). A note whose figures cannot
/// be written is reported and the next one goes on; a batch the database fails is reported once and written
/// not at all. `progress(done, total)` is told before each note and may stop the run by returning false (the
/// notes done so far are kept).
Regeneration regenerate(const QSqlDatabase &db, const QList<AdviceRef> &notes,
                        const std::function<bool(int done, int total)> &progress = {});

} // namespace Payables
