#include "advice/payables_data.h"

#include "advice/advice_data.h"
#include "advice/advicelists_data.h"
#include "advice/ancp05_data.h"
#include "advice/snapshot_data.h"
#include "core/refusal.h"

#include <QSqlQuery>
#include <array>

namespace Payables {

namespace {

const QString Live = QStringLiteral("APPRV");

// "?, ?, ?" for a list of values bound in turn.
QString marks(qsizetype n)
{
    QStringList m;
    for (qsizetype i = 0; i < n; ++i)
        m << QStringLiteral("?");
    return m.join(QStringLiteral(", "));
}

// The columns of a list that only a fixed table gives: the comparison is never text the user made.
QString operatorOf(Compare c)
{
    static const std::array<const char *, 5> sql = {">", ">=", "=", "<=", "<"};
    return QString::fromLatin1(sql.at(size_t(c)));
}

} // namespace

QStringList lineDocCodes()
{
    return {QStringLiteral("ANCP04"), QStringLiteral("ANCP05"), QStringLiteral("ANCP06")};
}

// ---------------------------------------------------------------- night holding and overtime

const QStringList &compareTexts()
{
    static const QStringList texts = {">", ">=", "=", "<=", "<"};
    return texts;
}

std::optional<Compare> compareOf(const QString &text)
{
    const qsizetype i = compareTexts().indexOf(text);
    if (i < 0)
        return std::nullopt;
    return Compare(i);
}

namespace {

// The partner rows of the duty sheet `s`, their aliases ending in `x`: every one must be there, the vehicle
// and the driver the sheet owner's.
QString sheetPartners(const QString &s, const QString &x = {})
{
    return QString("INNER JOIN M_TBL_CUSTOMER c%2 ON c%2.CUST_ID = %1.BILL_CUST_ID "
                   "INNER JOIN M_TBL_VEHICLEOWNER o%2 ON o%2.VO_ID = %1.VO_ID "
                   "INNER JOIN M_TBL_VEHICLE_OWNER e%2 ON e%2.VEH_ID = %1.VEH_ID AND e%2.VO_ID = o%2.VO_ID "
                   "INNER JOIN MST_VEHICLEBRANDTYPE d%2 ON d%2.VEH_BRANDID = e%2.VEH_BRANDID "
                   "INNER JOIN M_TBL_VO_DRIVER r%2 ON r%2.DRV_ID = %1.DRV_ID AND r%2.VO_ID = o%2.VO_ID ")
        .arg(s, x);
}

const QString LineColumns = "b.DOC_CODE AS DOC_CODE, b.DOC_NO AS LINE_NO, b.TOUR_ID AS TOUR_ID, "
                            "b.TOUR_DATE AS TOUR_DATE, t.SHORT_CODE, b.TOUR_DESC, b.NH_AMOUNT, b.OT_AMOUNT";
const QString SheetColumns = "s.MDS_NO, s.DOC_NO AS DS_NO, d.VEH_BRAND, e.VEH_REGDNO, r.DRV_NAME, "
                             "r.DRV_MOBILENO, o.VO_NAME, s.CUSTOMER_NAME, c.CUSTOMER_NAME AS BILL_PARTY";
const QString LineOrder = "b.DOC_NO DESC, b.TOUR_DATE DESC, b.DOC_CODE, b.TOUR_ID DESC";

// The period and the amount compared on the line `b`, with its values. `date` is how the tour date is named.
QString lineCondition(const NhotFilter &f, const QString &date, QVariantList &v)
{
    QString condition = " AND " + date + " >= ? AND " + date + " <= ?";
    v << f.from << f.to;
    if (f.amount != NhotFilter::Amount::None) {
        const QString column = f.amount == NhotFilter::Amount::NightHold ? "b.NH_AMOUNT" : "b.OT_AMOUNT";
        condition += " AND " + column + " " + operatorOf(f.compare) + " ?";
        v << f.value.toSql();
    }
    return condition;
}

} // namespace

// An ANCP04 line carries its advice note's number and reaches its sheet through the note's invoice; the lines
// of the other kinds carry the sheet's number, which their advice note names. Every partner row must be
// there; of the sheets a line reaches so, the latest (then the highest note number).
//
// The list shows its first rows while the rest are read, so the rows come in the list's order as they are
// made, each line's note picked by itself, never after a sort of the whole year's joins. The engines get
// there differently:
// - PostgreSQL sorts the period's lines (read by the date index) and picks each line's note and sheet in a
//   lateral subquery, in that order; a cursor's plan keeps it.
// - SQLite has no lateral join: one branch a kind reads its lines from the index of the kind's lines by
//   number and date (044), newest first, and the branches are merged on the list's order. The tour date is
//   compared as "+b.TOUR_DATE" so that SQLite does not take the date index and sort. A line's note and sheet
//   are the candidate no other candidate of the line beats (ties go to the later journal row).
SqlStatement nightHoldOvertime(const QSqlDatabase &db, const NhotFilter &f)
{
    QVariantList v;
    if (Db::isPostgres(db)) {
        const QString condition = lineCondition(f, "b.TOUR_DATE", v);
        const QString sql =
            "SELECT " + LineColumns +
            ", x.ADV_NO, x.ADV_DATE, x.MDS_NO, x.DS_NO, x.VEH_BRAND, x.VEH_REGDNO, x.DRV_NAME, "
            "x.DRV_MOBILENO, x.VO_NAME, x.CUSTOMER_NAME, x.BILL_PARTY, x.CREATED_BY, x.CREATED_ON "
            "FROM (SELECT b.DOC_CODE, b.DOC_NO, b.TOUR_ID, b.TOUR_DATE, b.TOURTYPE_ID, b.TOUR_DESC, "
            "b.NH_AMOUNT, b.OT_AMOUNT FROM M_TBL_DUTYSHEETDETAILS b "
            "WHERE b.DOC_CODE IN ('ANCP04', 'ANCP05', 'ANCP06')" +
            condition + " ORDER BY " + LineOrder +
            " OFFSET 0) b INNER JOIN MST_TOURTYPE t ON t.TOURTYPE_ID = b.TOURTYPE_ID "
            "CROSS JOIN LATERAL (SELECT n.ADV_NO, n.ADV_DATE, " +
            SheetColumns +
            ", n.CREATED_BY, n.CREATED_ON FROM ("
            "SELECT a.DOC_NO AS ADV_NO, a.DOC_DATE AS ADV_DATE, a.CREATED_BY, a.CREATED_ON, "
            "i.IN_DOCCODE AS DS_CODE, i.IN_DOCNO AS DS_NO FROM M_TBL_TRANSACTION a "
            "INNER JOIN M_TBL_TRANSACTION i ON i.DOC_CODE = a.IN_DOCCODE AND i.DOC_NO = a.IN_DOCNO "
            "WHERE b.DOC_CODE = 'ANCP04' AND a.DOC_CODE = 'ANCP04' AND a.DOC_NO = b.DOC_NO AND "
            "a.DOC_STATUS = 'APPRV' UNION ALL "
            "SELECT a.DOC_NO, a.DOC_DATE, a.CREATED_BY, a.CREATED_ON, a.IN_DOCCODE, a.IN_DOCNO "
            "FROM M_TBL_TRANSACTION a WHERE b.DOC_CODE <> 'ANCP04' AND a.DOC_CODE = b.DOC_CODE AND "
            "a.IN_DOCNO = b.DOC_NO AND a.DOC_STATUS = 'APPRV') n "
            "INNER JOIN M_TBL_DUTYSHEET s ON s.DOC_CODE = n.DS_CODE AND s.DOC_NO = n.DS_NO " +
            sheetPartners("s") +
            "ORDER BY s.DOC_DATE DESC, s.DOC_NO DESC, n.ADV_NO DESC LIMIT 1) x ORDER BY " + LineOrder;
        return {sql, v};
    }
    QStringList branches;
    for (const QString &code : lineDocCodes()) {
        const bool byNote = code == QLatin1String("ANCP04");
        // `k` is the row naming the sheet: the note's invoice for ANCP04, else the note itself. A rival `j`
        // is another such row of the line, `q` its sheet.
        const QString k = byNote ? "i" : "a";
        const QString rivals =
            byNote
                ? "j.DOC_CODE = a.IN_DOCCODE AND j.DOC_NO = a.IN_DOCNO AND (q.DOC_DATE, q.DOC_NO, j.rowid) > "
                  "(s.DOC_DATE, s.DOC_NO, i.rowid)"
                : "j.DOC_CODE = b.DOC_CODE AND j.IN_DOCNO = b.DOC_NO AND j.DOC_STATUS = 'APPRV' AND "
                  "(q.DOC_DATE, q.DOC_NO, j.DOC_NO, j.rowid) > (s.DOC_DATE, s.DOC_NO, a.DOC_NO, a.rowid)";
        branches << "SELECT " + LineColumns + ", a.DOC_NO AS ADV_NO, a.DOC_DATE AS ADV_DATE, " +
                        SheetColumns +
                        ", a.CREATED_BY, a.CREATED_ON FROM M_TBL_DUTYSHEETDETAILS b CROSS JOIN "
                        "M_TBL_TRANSACTION a INNER JOIN MST_TOURTYPE t ON t.TOURTYPE_ID = b.TOURTYPE_ID " +
                        (byNote ? "INNER JOIN M_TBL_TRANSACTION i ON i.DOC_CODE = a.IN_DOCCODE AND "
                                  "i.DOC_NO = a.IN_DOCNO "
                                : "") +
                        "INNER JOIN M_TBL_DUTYSHEET s ON s.DOC_CODE = " + k +
                        ".IN_DOCCODE AND s.DOC_NO = " + k + ".IN_DOCNO " + sheetPartners("s") +
                        "WHERE b.DOC_CODE = '" + code + "'" + lineCondition(f, "+b.TOUR_DATE", v) +
                        " AND a.DOC_CODE = b.DOC_CODE AND " + (byNote ? "a.DOC_NO" : "a.IN_DOCNO") +
                        " = b.DOC_NO AND a.DOC_STATUS = 'APPRV' AND NOT EXISTS (SELECT 1 FROM "
                        "M_TBL_TRANSACTION j INNER JOIN M_TBL_DUTYSHEET q ON q.DOC_CODE = j.IN_DOCCODE AND "
                        "q.DOC_NO = j.IN_DOCNO " +
                        sheetPartners("q", "2") + "WHERE " + rivals + ")";
    }
    // A compound's order names its columns.
    branches.last() += " ORDER BY LINE_NO DESC, TOUR_DATE DESC, DOC_CODE, TOUR_ID DESC";
    return {branches.join(" UNION ALL "), v};
}

// ---------------------------------------------------------------- owner tour amounts

namespace {

// The owner's lines of both halves, each line once. The sheet of an ANCP04 line is the one the note's live
// invoice bills, when that sheet is approved; the other kinds name their sheet themselves, whatever its
// status (their sheets never carry "APPRV").
QString ownerLines(QVariantList &v, const TourFilter &f)
{
    const QString columns =
        "SELECT f.VO_ID, a.DOC_CODE, a.DOC_NO, d.VEH_BRAND, b.TOUR_ID, b.TOUR_DATE, "
        "b.TOUR_DESC, c.TOUR_TYPE, b.TOUR_AMOUNT, s.DOC_NO AS DS_NO, s.DOC_DATE AS DS_DT, "
        "s.MDS_NO FROM M_TBL_DUTYSHEETDETAILS b CROSS JOIN M_TBL_TRANSACTION a ";
    const QString partners = "INNER JOIN MST_TOURTYPE c ON c.TOURTYPE_ID = b.TOURTYPE_ID "
                             "INNER JOIN M_TBL_VEHICLE_OWNER e ON e.VEH_ID = b.VEH_ID "
                             "INNER JOIN M_TBL_VEHICLEOWNER f ON f.VO_ID = e.VO_ID "
                             "INNER JOIN MST_VEHICLEBRANDTYPE d ON d.VEH_BRANDID = b.VEH_BRANDID ";
    const QString where = " AND e.VO_ID = ? AND b.TOUR_DATE >= ? AND b.TOUR_DATE <= ?";
    v << f.ownerId << f.from << f.to << f.ownerId << f.from << f.to;
    return columns + partners +
           "LEFT JOIN M_TBL_TRANSACTION j ON j.DOC_CODE = a.IN_DOCCODE AND j.DOC_NO = a.IN_DOCNO AND "
           "j.DOC_STATUS <> 'CNCL' "
           "LEFT JOIN M_TBL_DUTYSHEET s ON s.DOC_CODE = j.IN_DOCCODE AND s.DOC_NO = j.IN_DOCNO AND "
           "s.DOC_STATUS = 'APPRV' "
           "WHERE a.DOC_CODE = b.DOC_CODE AND a.DOC_NO = b.DOC_NO AND a.DOC_STATUS = 'APPRV' AND "
           "b.DOC_CODE = 'ANCP04'" +
           where + " UNION ALL " + columns + partners +
           "LEFT JOIN M_TBL_DUTYSHEET s ON s.DOC_CODE = a.IN_DOCCODE AND s.DOC_NO = a.IN_DOCNO "
           "WHERE a.DOC_CODE = b.DOC_CODE AND a.IN_DOCNO = b.DOC_NO AND a.DOC_STATUS = 'APPRV' AND "
           "b.DOC_CODE IN ('ANCP05', 'ANCP06')" +
           where;
}

} // namespace

SqlStatement tourLines(const TourFilter &f)
{
    QVariantList v;
    const QString lines = ownerLines(v, f);
    return {"SELECT x.* FROM (" + lines +
                ") x ORDER BY x.TOUR_DATE DESC, x.DOC_NO DESC, x.DOC_CODE, x.TOUR_ID",
            v};
}

SqlStatement tourSummary(const QSqlDatabase &db, const TourFilter &f)
{
    QVariantList v;
    const QString lines = ownerLines(v, f);
    return {"SELECT x.VO_ID, x.DOC_CODE, x.VEH_BRAND, x.TOUR_TYPE, COUNT(x.TOUR_TYPE) AS TOTL_NOS, " +
                Dialect::sumPaise(db, "x.TOUR_AMOUNT") + " AS TOTL_AMOUNT FROM (" + lines +
                ") x GROUP BY x.VO_ID, x.DOC_CODE, x.VEH_BRAND, x.TOUR_TYPE "
                "ORDER BY x.VO_ID, x.DOC_CODE, x.VEH_BRAND, x.TOUR_TYPE",
            v};
}

SqlStatement tourTotals(const QSqlDatabase &db, const TourFilter &f)
{
    QVariantList v;
    const QString lines = ownerLines(v, f);
    return {"SELECT x.VO_ID, x.DOC_CODE, " + Dialect::sumPaise(db, "x.TOUR_AMOUNT") +
                " AS TOTL_AMOUNT FROM (" + lines +
                ") x GROUP BY x.VO_ID, x.DOC_CODE ORDER BY x.VO_ID, x.DOC_CODE",
            v};
}

// ---------------------------------------------------------------- owner and driver payables

const QList<PayableKind> &payableKinds()
{
    static const QList<PayableKind> kinds = {
        {Advice::DocCode, &Advice::snapshotFigures},
        {Ancp05::DocCode,
         [](const QSqlDatabase &db, const QList<qint64> &nos) {
             return Ancp05::snapshotFigures(db, Ancp05::kind(), nos);
         }},
    };
    return kinds;
}

QStringList payableDocCodes()
{
    QStringList codes;
    for (const PayableKind &k : payableKinds())
        codes << k.docCode;
    return codes;
}

QStringList payableStatuses(const QSqlDatabase &db)
{
    QStringList out;
    for (const QString &code : payableDocCodes())
        for (const QString &status : AdviceLists::statuses(db, code))
            if (!out.contains(status))
                out << status;
    out.sort();
    return out;
}

namespace {

QString payableWhere(const PayableFilter &f, QVariantList &v)
{
    const QStringList codes = payableDocCodes();
    for (const QString &c : codes)
        v << c;
    v << f.from << f.to << f.status.trimmed() << f.ownerId;
    return " WHERE a.DOC_CODE IN (" + marks(codes.size()) +
           ") AND a.DOC_DATE >= ? AND a.DOC_DATE <= ? AND a.DOC_STATUS = ? AND a.TO_CUSTID = ?";
}

} // namespace

SqlStatement payables(const PayableFilter &f)
{
    QVariantList v;
    const QString where = payableWhere(f, v);
    return {"SELECT a.DOC_CODE, a.DOC_DATE, a.DOC_NO, a.TO_CUSTID, o.VO_NAME, a.GRAND_TOTAL, a.DRV_BALANCE, "
            "a.OWNER_BALANCE, a.DOC_STATUS, a.CREATED_BY, a.CREATED_ON, a.CNCL_BY, a.CNCL_ON, a.REASON_CNCL "
            "FROM M_TBL_TRANSACTION a INNER JOIN M_TBL_VEHICLEOWNER o ON o.VO_ID = a.TO_CUSTID" +
                where + " ORDER BY a.DOC_DATE DESC, a.DOC_NO DESC, a.DOC_CODE",
            v};
}

SqlStatement payableTotals(const QSqlDatabase &db, const PayableFilter &f)
{
    QVariantList v;
    const QString where = payableWhere(f, v);
    return {"SELECT a.DOC_STATUS, " + Dialect::sumPaise(db, "a.GRAND_TOTAL") + " AS GRAND_TOTAL, " +
                Dialect::sumPaise(db, "a.DRV_BALANCE") + " AS DRV_BALANCE, " +
                Dialect::sumPaise(db, "a.OWNER_BALANCE") +
                " AS OWNER_BALANCE FROM M_TBL_TRANSACTION a INNER JOIN M_TBL_VEHICLEOWNER o ON o.VO_ID = "
                "a.TO_CUSTID" +
                where + " GROUP BY a.DOC_STATUS ORDER BY a.DOC_STATUS",
            v};
}

SqlStatement liveNoteSelection(const PayableFilter &f)
{
    QVariantList v;
    const QString where = payableWhere(f, v);
    return {
        "SELECT a.DOC_CODE, a.DOC_NO FROM M_TBL_TRANSACTION a INNER JOIN M_TBL_VEHICLEOWNER o ON o.VO_ID = "
        "a.TO_CUSTID" +
            where + " ORDER BY a.DOC_DATE DESC, a.DOC_NO DESC, a.DOC_CODE",
        v};
}

QList<AdviceRef> liveNotes(const QSqlDatabase &db, const PayableFilter &f)
{
    QList<AdviceRef> out;
    // A cancelled note keeps the figures it had: only live notes are brought up to date.
    if (f.status.trimmed() != Live)
        return out;
    const SqlStatement s = liveNoteSelection(f);
    QSqlQuery q = Db::exec(db, s.sql, s.values);
    while (q.next())
        out << AdviceRef{q.value(0).toString().trimmed(), q.value(1).toLongLong()};
    return out;
}

bool NoteFigures::holds(const AdviceSnapshot::Snapshot &s) const
{
    // The columns as AdviceSnapshot::writeStatement stores them.
    return held == QList<Money>{s.paid, s.returned, s.balance, Money::fromRupees(s.driverBalance), s.owner};
}

SqlStatement heldFigures(const QSqlDatabase &db, const PayableKind &k, const QList<qint64> &adviceNos)
{
    const SqlStatement figures = k.figures(db, adviceNos);
    return {"SELECT f.DOC_NO, f.GRAND_TOTAL, f.PAID, f.RETURNED, f.OWNER, a.TOTL_AMTPAID, a.TOTL_AMTRET, "
            "a.TOTL_BALAMT, a.DRV_BALANCE, a.OWNER_BALANCE FROM (" +
                figures.sql +
                ") f INNER JOIN M_TBL_TRANSACTION a ON a.DOC_CODE = ? AND a.DOC_NO = f.DOC_NO AND "
                "a.DOC_STATUS = 'APPRV'",
            figures.values + QVariantList{k.docCode}};
}

QHash<NoteKey, NoteFigures> batchFigures(const QSqlDatabase &db, const QList<AdviceRef> &batch)
{
    QHash<NoteKey, NoteFigures> out;
    for (const PayableKind &k : payableKinds()) {
        QList<qint64> numbers;
        for (const AdviceRef &n : batch)
            if (n.docCode == k.docCode)
                numbers << n.docNo;
        if (numbers.isEmpty())
            continue;
        const SqlStatement s = heldFigures(db, k, numbers);
        QSqlQuery q = Db::exec(db, s.sql, s.values);
        while (q.next()) {
            NoteFigures n;
            n.figures.adviceNo = q.value(0).toLongLong();
            n.figures.grandTotal = Money::fromVariant(q.value(1));
            n.figures.paid = Money::fromVariant(q.value(2));
            n.figures.returned = Money::fromVariant(q.value(3));
            n.figures.owner = Money::fromVariant(q.value(4));
            // A stored figure that is missing or no amount is written over.
            try {
                for (int i = 5; i < 10 && !q.value(i).isNull(); ++i)
                    n.held << Money::fromVariant(q.value(i));
            } catch (const AmountOutOfRange &) {
                n.held.clear();
            }
            if (n.held.size() < 5)
                n.held.clear();
            out.insert({k.docCode, n.figures.adviceNo}, n);
        }
    }
    return out;
}

Regeneration regenerate(const QSqlDatabase &db, const QList<AdviceRef> &notes,
                        const std::function<bool(int, int)> &progress)
{
    Regeneration r;
    const int total = int(notes.size());
    bool stopped = false;
    // A batch of notes is read by one statement a kind and written by one statement a note whose snapshot
    // changes, in one transaction; the bar moves note by note.
    for (qsizetype first = 0; first < notes.size() && !stopped; first += AdviceSnapshot::NotesAStatement) {
        const QList<AdviceRef> batch = notes.mid(first, AdviceSnapshot::NotesAStatement);
        int written = 0, unchanged = 0, passed = 0;
        QStringList failures;
        try {
            const QHash<NoteKey, NoteFigures> figures = batchFigures(db, batch);
            std::optional<Transaction> t;
            for (qsizetype i = 0; i < batch.size(); ++i) {
                if (progress && !progress(int(first + i), total)) {
                    stopped = true;
                    break;
                }
                const AdviceRef &n = batch.at(i);
                const auto f = figures.constFind({n.docCode, n.docNo});
                // Another kind, or no longer live when its turn came.
                if (f == figures.constEnd()) {
                    ++passed;
                    continue;
                }
                std::optional<AdviceSnapshot::Snapshot> s;
                try {
                    s = AdviceSnapshot::workOut(f->figures);
                } catch (const DbError &e) {
                    failures << Advice::PrintPrefix + e.text();
                    continue;
                }
                if (f->holds(*s)) {
                    ++unchanged;
                    continue;
                }
                if (!t)
                    t.emplace(db);
                if (AdviceSnapshot::write(db, n.docCode, n.docNo, *s))
                    ++written;
                else
                    ++passed;
            }
            if (t)
                t->commit();
        } catch (const DbError &e) {
            // Nothing of the batch was written.
            r.failures << failures << Advice::PrintPrefix + e.text();
            continue;
        }
        r.written += written;
        r.unchanged += unchanged;
        r.passed += passed;
        r.failures << failures;
    }
    if (progress)
        progress(total, total);
    return r;
}

} // namespace Payables
