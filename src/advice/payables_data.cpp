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

std::optional<Money> amountOf(const QString &typed)
{
    const QString t = typed.trimmed();
    return Money::parse(t.isEmpty() ? QStringLiteral("0") : t);
}

// The period's lines lead and each finds its advice note (the link is in the WHERE): left to itself SQLite
// walked every advice note and searched the period's lines for each, and PostgreSQL, misjudging how the
// sheets meet their vehicles, began from every duty sheet; the lines are made first, on their own. An ANCP04
// line carries its advice note's number and reaches its sheet through the note's invoice; the lines of the
// other kinds carry the sheet's number, which their advice note names. Every partner row must be there, the
// vehicle and driver the sheet owner's; of several sheets a line could reach, the latest.
SqlStatement nightHoldOvertime(const NhotFilter &f)
{
    const QString columns =
        "SELECT b.DOC_CODE, b.DOC_NO AS LINE_NO, b.TOUR_ID, b.TOUR_DATE, t.SHORT_CODE, b.TOUR_DESC, "
        "b.NH_AMOUNT, b.OT_AMOUNT, a.DOC_NO AS ADV_NO, a.DOC_DATE AS ADV_DATE, s.MDS_NO, s.DOC_NO AS DS_NO, "
        "d.VEH_BRAND, e.VEH_REGDNO, r.DRV_NAME, r.DRV_MOBILENO, o.VO_NAME, s.CUSTOMER_NAME, "
        "c.CUSTOMER_NAME AS BILL_PARTY, a.CREATED_BY, a.CREATED_ON, ROW_NUMBER() OVER (PARTITION BY "
        "b.DOC_CODE, b.DOC_NO, b.TOUR_ID ORDER BY s.DOC_DATE DESC, s.DOC_NO DESC, a.DOC_NO DESC) AS PICK "
        "FROM LINES b CROSS JOIN M_TBL_TRANSACTION a "
        "INNER JOIN MST_TOURTYPE t ON t.TOURTYPE_ID = b.TOURTYPE_ID ";
    const QString partners = "INNER JOIN M_TBL_CUSTOMER c ON c.CUST_ID = s.BILL_CUST_ID "
                             "INNER JOIN M_TBL_VEHICLEOWNER o ON o.VO_ID = s.VO_ID "
                             "INNER JOIN M_TBL_VEHICLE_OWNER e ON e.VEH_ID = s.VEH_ID AND e.VO_ID = o.VO_ID "
                             "INNER JOIN MST_VEHICLEBRANDTYPE d ON d.VEH_BRANDID = e.VEH_BRANDID "
                             "INNER JOIN M_TBL_VO_DRIVER r ON r.DRV_ID = s.DRV_ID AND r.VO_ID = o.VO_ID ";
    QString condition = " AND b.TOUR_DATE >= ? AND b.TOUR_DATE <= ?";
    QVariantList branch{f.from, f.to};
    if (f.amount != NhotFilter::Amount::None) {
        const QString column = f.amount == NhotFilter::Amount::NightHold ? "b.NH_AMOUNT" : "b.OT_AMOUNT";
        condition += " AND " + column + " " + operatorOf(f.compare) + " ?";
        branch << f.value.toSql();
    }
    const QString lines =
        "WITH LINES AS MATERIALIZED (SELECT b.DOC_CODE, b.DOC_NO, b.TOUR_ID, b.TOUR_DATE, "
        "b.TOURTYPE_ID, b.TOUR_DESC, b.NH_AMOUNT, b.OT_AMOUNT FROM M_TBL_DUTYSHEETDETAILS b "
        "WHERE b.DOC_CODE IN ('ANCP04', 'ANCP05', 'ANCP06')" +
        condition + ") ";
    const QString sql =
        lines + "SELECT x.* FROM (" + columns +
        "INNER JOIN M_TBL_TRANSACTION i ON i.DOC_CODE = a.IN_DOCCODE AND i.DOC_NO = a.IN_DOCNO "
        "INNER JOIN M_TBL_DUTYSHEET s ON s.DOC_CODE = i.IN_DOCCODE AND s.DOC_NO = i.IN_DOCNO " +
        partners +
        "WHERE a.DOC_CODE = b.DOC_CODE AND a.DOC_NO = b.DOC_NO AND a.DOC_STATUS = 'APPRV' AND "
        "b.DOC_CODE = 'ANCP04' UNION ALL " +
        columns + "INNER JOIN M_TBL_DUTYSHEET s ON s.DOC_CODE = a.IN_DOCCODE AND s.DOC_NO = a.IN_DOCNO " +
        partners +
        "WHERE a.DOC_CODE = b.DOC_CODE AND a.IN_DOCNO = b.DOC_NO AND a.DOC_STATUS = 'APPRV' AND "
        "b.DOC_CODE IN ('ANCP05', 'ANCP06')"
        ") x WHERE x.PICK = 1 ORDER BY x.LINE_NO DESC, x.TOUR_DATE DESC, x.DOC_CODE, x.TOUR_ID DESC";
    return {sql, branch};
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

QHash<NoteKey, AdviceSnapshot::Figures> batchFigures(const QSqlDatabase &db, const QList<AdviceRef> &batch)
{
    QHash<NoteKey, AdviceSnapshot::Figures> out;
    for (const PayableKind &k : payableKinds()) {
        QList<qint64> numbers;
        for (const AdviceRef &n : batch)
            if (n.docCode == k.docCode)
                numbers << n.docNo;
        if (numbers.isEmpty())
            continue;
        const QHash<qint64, AdviceSnapshot::Figures> read = AdviceSnapshot::read(db, k.figures, numbers);
        for (auto it = read.cbegin(); it != read.cend(); ++it)
            out.insert({k.docCode, it.key()}, it.value());
    }
    return out;
}

Regeneration regenerate(const QSqlDatabase &db, const QList<AdviceRef> &notes,
                        const std::function<bool(int, int)> &progress)
{
    Regeneration r;
    const int total = int(notes.size());
    bool stopped = false;
    // A batch of notes is read by one statement a kind and written by one statement a note, in one
    // transaction; the bar moves note by note.
    for (qsizetype first = 0; first < notes.size() && !stopped; first += AdviceSnapshot::NotesAStatement) {
        const QList<AdviceRef> batch = notes.mid(first, AdviceSnapshot::NotesAStatement);
        int written = 0, passed = 0;
        QStringList failures;
        try {
            const QHash<NoteKey, AdviceSnapshot::Figures> figures = batchFigures(db, batch);
            Transaction t(db);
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
                    s = AdviceSnapshot::workOut(*f);
                } catch (const DbError &e) {
                    failures << Advice::PrintPrefix + e.text();
                    continue;
                }
                if (AdviceSnapshot::write(db, n.docCode, n.docNo, *s))
                    ++written;
                else
                    ++passed;
            }
            t.commit();
        } catch (const DbError &e) {
            // Nothing of the batch was written.
            r.failures << failures << Advice::PrintPrefix + e.text();
            continue;
        }
        r.written += written;
        r.passed += passed;
        r.failures << failures;
    }
    if (progress)
        progress(total, total);
    return r;
}

} // namespace Payables
