#include "core/journal.h"

#include "core/refusal.h"
#include "core/textbounds.h"

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>
#include <tuple>

namespace Journal {

static const QString JournalTable = QStringLiteral("M_TBL_TRANSACTION");

void refuseAsTable(const QString &table)
{
    // The engines take the same table under any case, in quotes and after its schema's name.
    static const QRegularExpression named(QStringLiteral("(?<![\\w$])%1(?![\\w$])").arg(JournalTable),
                                          QRegularExpression::CaseInsensitiveOption);
    if (named.match(table).hasMatch())
        throw DbError(
            QStringLiteral("%1 is the journal: only its documents' postings and cancellations write it, "
                           "never a writer of other tables.")
                .arg(table));
}

JournalRow &JournalRow::set(const QString &column, const QVariant &value)
{
    const QString c = column.trimmed().toUpper();
    for (auto &pair : values)
        if (pair.first == c) {
            pair.second = value;
            return *this;
        }
    values.append({c, value});
    return *this;
}

JournalRow &JournalRow::set(const QString &column, const QString &text, const TextBounds::Field &field)
{
    fields.insert(column.trimmed().toUpper(), field);
    return set(column, QVariant(text));
}

QVariant JournalRow::value(const QString &column) const
{
    const QString c = column.trimmed().toUpper();
    for (const auto &pair : values)
        if (pair.first == c)
            return pair.second;
    return {};
}

// Column names become part of the statement text, so only plain identifiers pass.
static void checkColumn(const QString &column)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Z][A-Z0-9_]*$"));
    if (!plain.match(column).hasMatch())
        throw DbError(QStringLiteral("The journal has no column named \"%1\".").arg(column));
}

// Amounts exactly as written; date-times in one text form that both engines read alike.
static QVariant bindable(const QVariant &v)
{
    if (!v.isValid())
        return QVariant(QMetaType::fromType<QString>());
    if (v.typeId() == qMetaTypeId<Money>())
        return v.value<Money>().toSql();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return v;
}

QString numberTakenText(const QString &docCode, qint64 docNo)
{
    return QStringLiteral("DOCUMENT NO : %1 ( %2 ) IS ALREADY POSTED, A NEW NUMBER IS NEEDED ....")
        .arg(docNo)
        .arg(docCode);
}

QString alreadyCancelledText(const QString &docCode, qint64 docNo)
{
    return QStringLiteral("DOCUMENT NO : %1 ( %2 ) IS ALREADY CANCELLED ....").arg(docNo).arg(docCode);
}

QString notFoundText(const QString &docCode, qint64 docNo)
{
    return QStringLiteral("DOCUMENT NO : %1 ( %2 ) NOT FOUND ....").arg(docNo).arg(docCode);
}

// A number drawn from a counter that fell behind the journal must not add rows to another document.
static void refuseTakenNumbers(const QSqlDatabase &db, const QList<JournalRow> &rows)
{
    QSet<QPair<QString, qint64>> seen;
    for (const JournalRow &row : rows) {
        const QString code = row.value(QStringLiteral("DOC_CODE")).toString();
        const qint64 no = row.value(QStringLiteral("DOC_NO")).toLongLong();
        if (code.isEmpty())
            continue;
        QString sql =
            QStringLiteral("SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_CODE = ? AND DOC_NO = ?");
        QVariantList values{code, no};
        if (KeyedBySource.contains(code)) {
            // Several rows share the number, one for each document they name.
            sql += QStringLiteral(" AND IN_DOCCODE = ? AND IN_DOCNO = ?");
            values << row.value(QStringLiteral("IN_DOCCODE")).toString()
                   << row.value(QStringLiteral("IN_DOCNO")).toLongLong();
        } else if (seen.contains({code, no})) {
            continue;
        }
        seen.insert({code, no});
        if (Db::scalar(db, sql, values).toLongLong() > 0)
            throw NumberTaken(numberTakenText(code, no));
    }
}

// The documents the transaction writes: a save whose COMMIT loses its answer names them.
static void noteDocuments(const QSqlDatabase &db, const QList<JournalRow> &rows)
{
    for (const JournalRow &row : rows) {
        const QString code = row.value(QStringLiteral("DOC_CODE")).toString();
        if (!code.isEmpty())
            Db::noteSaved(db, {code, row.value(QStringLiteral("DOC_NO")).toLongLong()});
    }
}

// The kept sums a party's balance reads (M_TBL_JOURNAL_SUMS): which party column each kind counts by.
static const QString SumsByCustomer = QStringLiteral("C");
static const QString SumsByBank = QStringLiteral("B");

static QString sumsKind(const QString &partyColumn)
{
    if (partyColumn == QLatin1String("TO_CUSTID"))
        return SumsByCustomer;
    if (partyColumn == QLatin1String("TO_BANKID"))
        return SumsByBank;
    return {};
}

static QString placeholders(int n);

// The journal's triggers hold each sums row a posting changes until the posting commits. Two postings that
// change the same two rows in opposite orders (a transfer from bank A to B beside one from B to A) would wait
// on each other for ever, and PostgreSQL would end one of them with an error; taking every row a posting will
// change first, in one order for all, makes the second wait for the first instead. SQLite writes one
// transaction at a time and needs none of this.
static void lockSumsRows(const QSqlDatabase &db, QList<std::tuple<QString, qint64, QString>> keys)
{
    if (keys.isEmpty())
        return;
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    QStringList rows;
    QVariantList values;
    for (const auto &[kind, party, code] : keys) {
        rows << QStringLiteral("(?, ?, ?)");
        values << kind << party << code;
    }
    Db::exec(db,
             QStringLiteral("INSERT INTO M_TBL_JOURNAL_SUMS (PARTY_KIND, PARTY_ID, DOC_CODE) VALUES %1 ON "
                            "CONFLICT (PARTY_KIND, PARTY_ID, DOC_CODE) DO UPDATE SET DB_PAISE = "
                            "M_TBL_JOURNAL_SUMS.DB_PAISE")
                 .arg(rows.join(QStringLiteral(", "))),
             values);
    // The ledger balances (M_TBL_LEDGER_BALANCES) the same rows change, after the sums and in one order too:
    // a posting with rows of two parties would otherwise wait on another taking them the other way round.
    QStringList byCustomer;
    QVariantList customerValues;
    for (const auto &[kind, party, code] : keys)
        if (kind == SumsByCustomer) {
            byCustomer << QStringLiteral("(CAST(? AS BIGINT), CAST(? AS VARCHAR(10)))");
            customerValues << party << code;
        }
    if (byCustomer.isEmpty())
        return;
    Db::exec(db,
             QStringLiteral("INSERT INTO M_TBL_LEDGER_BALANCES (LEDGER, PARTY_ID) SELECT DISTINCT c.LEDGER, "
                            "k.PARTY_ID FROM (VALUES %1) AS k (PARTY_ID, DOC_CODE) INNER JOIN "
                            "M_TBL_LEDGER_CODES c ON c.DOC_CODE = k.DOC_CODE ORDER BY c.LEDGER, k.PARTY_ID "
                            "ON CONFLICT (LEDGER, PARTY_ID) DO UPDATE SET LIVE_ROWS = "
                            "M_TBL_LEDGER_BALANCES.LIVE_ROWS")
                 .arg(byCustomer.join(QStringLiteral(", "))),
             customerValues);
}

static void lockSums(const QSqlDatabase &db, const QList<JournalRow> &rows)
{
    if (!Db::isPostgres(db))
        return;
    QList<std::tuple<QString, qint64, QString>> keys;
    for (const JournalRow &row : rows) {
        const QString code = row.value(QStringLiteral("DOC_CODE")).toString();
        if (code.isEmpty() || row.value(QStringLiteral("DOC_STATUS")).toString() != Live)
            continue;
        for (const QString &column : {QStringLiteral("TO_CUSTID"), QStringLiteral("TO_BANKID")}) {
            const QVariant value = row.value(column);
            bool ok = false;
            const qint64 party = value.toLongLong(&ok);
            if (!value.isNull() && ok)
                keys.append({sumsKind(column), party, code});
        }
    }
    lockSumsRows(db, keys);
}

static JournalRow bounded(const QSqlDatabase &db, const JournalRow &given)
{
    JournalRow row = given;
    for (auto &pair : row.values) {
        checkColumn(pair.first);
        if (pair.second.typeId() == QMetaType::QString)
            pair.second = TextBounds::bounded(db, JournalTable, pair.first, pair.second.toString(),
                                              row.fields.value(pair.first));
    }
    return row;
}

void post(const QSqlDatabase &db, const QList<JournalRow> &given)
{
    // Texts are cleaned and measured against their columns before anything is written, so both engines take
    // or refuse the same row.
    QList<JournalRow> rows;
    for (const JournalRow &row : given) {
        if (row.values.isEmpty())
            throw DbError(QStringLiteral("A journal row without values cannot be posted."));
        rows << bounded(db, row);
    }
    // Inside the caller's transaction the rows commit (or roll back) with everything else it writes.
    Transaction tx = Transaction::joinOrBegin(db);
    refuseTakenNumbers(db, rows);
    noteDocuments(db, rows);
    lockSums(db, rows);
    for (const JournalRow &row : rows) {
        QStringList columns, marks;
        QVariantList values;
        for (const auto &pair : row.values) {
            columns << pair.first;
            marks << QStringLiteral("?");
            values << bindable(pair.second);
        }
        Db::exec(db,
                 QStringLiteral("INSERT INTO M_TBL_TRANSACTION (%1) VALUES (%2)")
                     .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                 values);
    }
    tx.commit();
}

static QString placeholders(int n)
{
    QStringList marks;
    for (int i = 0; i < n; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

int cancel(const QSqlDatabase &db, const QStringList &docCodes, qint64 docNo, const QString &by,
           const QString &reason, const TextBounds::Field &reasonField)
{
    if (docCodes.isEmpty())
        return 0;
    QVariantList values{Cancelled,
                        TextBounds::bounded(db, JournalTable, QStringLiteral("CNCL_BY"), by.trimmed(), {})};
    QString sql = QStringLiteral("UPDATE M_TBL_TRANSACTION SET DOC_STATUS = ?, CNCL_ON = %1, CNCL_BY = ?")
                      .arg(Dialect::now(db));
    const QString cleanReason = TextBounds::withoutControls(reason).trimmed();
    if (!cleanReason.isEmpty()) {
        sql += QStringLiteral(", REASON_CNCL = ?");
        values << TextBounds::bounded(db, JournalTable, QStringLiteral("REASON_CNCL"), cleanReason,
                                      reasonField);
    }
    // Only rows still live are touched: a second cancel, from any workstation, finds nothing to do.
    const QString where = QStringLiteral(" WHERE DOC_CODE IN (%1) AND DOC_NO = ? AND DOC_STATUS <> ?")
                              .arg(placeholders(int(docCodes.size())));
    sql += where;
    QVariantList whereValues;
    for (const QString &c : docCodes)
        whereValues << c;
    whereValues << docNo << Cancelled;
    values += whereValues;
    // Inside the caller's transaction the marks commit (or roll back) with everything else it writes.
    Transaction tx = Transaction::joinOrBegin(db);
    if (Db::isPostgres(db)) {
        QList<std::tuple<QString, qint64, QString>> keys;
        QSqlQuery live = Db::exec(
            db,
            QStringLiteral("SELECT DOC_CODE, TO_CUSTID, TO_BANKID, DOC_STATUS FROM M_TBL_TRANSACTION") +
                where,
            whereValues);
        while (live.next()) {
            if (live.value(3).toString() != Live)
                continue;
            if (!live.isNull(1))
                keys.append({SumsByCustomer, live.value(1).toLongLong(), live.value(0).toString()});
            if (!live.isNull(2))
                keys.append({SumsByBank, live.value(2).toLongLong(), live.value(0).toString()});
        }
        lockSumsRows(db, keys);
    }
    const int cancelled = Db::exec(db, sql, values).numRowsAffected();
    tx.commit();
    return cancelled;
}

int cancelDocument(const QSqlDatabase &db, const QStringList &docCodes, qint64 docNo, const QString &by,
                   const QString &reason, const TextBounds::Field &reasonField)
{
    const QString code = docCodes.value(0);
    // Inside the caller's transaction when one is open (a cancellation that also reopens what it settled).
    Transaction tx = Transaction::joinOrBegin(db);
    QVariantList values;
    for (const QString &c : docCodes)
        values << c;
    values << docNo;
    QSqlQuery q =
        Db::exec(db,
                 QStringLiteral("SELECT DOC_STATUS FROM M_TBL_TRANSACTION WHERE DOC_CODE IN (%1) AND "
                                "DOC_NO = ?")
                         .arg(placeholders(int(docCodes.size()))) +
                     Dialect::forUpdate(db),
                 values);
    bool any = false, live = false;
    while (q.next()) {
        any = true;
        live = live || q.value(0).toString().trimmed() != Cancelled;
    }
    if (!any)
        throw Refusal(notFoundText(code, docNo));
    if (!live)
        throw Refusal(alreadyCancelledText(code, docNo));
    const int n = cancel(db, docCodes, docNo, by, reason, reasonField);
    // Another workstation's cancel that slipped in between is no second cancellation.
    if (n == 0)
        throw Refusal(alreadyCancelledText(code, docNo));
    tx.commit();
    return n;
}

// The columns amend() may write over, each with whether it holds a text (bounded by its column) or an amount,
// a date or a stamp. The key, the status and the cancellation are not among them: a row has its number from
// its posting, and its status from post(), cancel() or, by name, Amending::MadeLive.
static const QHash<QString, bool> &amendableColumns()
{
    static const QHash<QString, bool> columns = [] {
        QHash<QString, bool> c;
        for (const char *text : {"CUSTOMER_NAME", "TO_ACC", "DOC_DESC", "AMT_INWORDS", "REMARKS", "DESC_1",
                                 "DESC_2", "CRDR", "UPDATE_BY"})
            c.insert(QString::fromLatin1(text), true);
        for (const char *other :
             {"DOC_DATE",      "IN_DOCDATE",  "TOTAL_AMOUNT",  "TOURGUIDE_COST", "EXT_AMOUNT",
              "TOTAL_AMOUNT2", "DISC_PER",    "DISC_ONAMOUNT", "DISC_AMOUNT",    "GST_PER",
              "GST_ONAMOUNT",  "GST_AMOUNT",  "WCT_PER",       "WCT_ONAMOUNT",   "WCT_AMOUNT",
              "ST_PER",        "ST_ONAMOUNT", "ST_AMOUNT",     "SC_PER",         "SC_ONAMOUNT",
              "SC_AMOUNT",     "CGST_AMOUNT", "SGST_AMOUNT",   "IGST_AMOUNT",    "SB_AMOUNT",
              "GRAND_TOTAL",   "DB_AMT",      "CR_AMT",        "TOTL_AMTPAID",   "TOTL_AMTRET",
              "TOTL_BALAMT",   "DRV_BALANCE", "OWNER_BALANCE", "UPDATE_ON"})
            c.insert(QString::fromLatin1(other), false);
        return c;
    }();
    return columns;
}

SqlStatement amendStatement(const QSqlDatabase &db, const RowKey &key, const JournalRow &changes,
                            Amending rows)
{
    if (changes.values.isEmpty())
        throw DbError(QStringLiteral("A journal row cannot be amended without values."));
    const QHash<QString, bool> &amendable = amendableColumns();
    // Built piece by piece: the payables write one statement a note, for thousands of notes.
    QString sql;
    sql.reserve(64 + 24 * changes.values.size());
    sql += QLatin1String("UPDATE M_TBL_TRANSACTION SET ");
    QVariantList values;
    values.reserve(changes.values.size() + 6);
    for (const auto &[column, value] : changes.values) {
        const auto it = amendable.constFind(column);
        if (it == amendable.constEnd())
            throw DbError(
                QStringLiteral("The journal's column \"%1\" is not written over in place.").arg(column));
        // The list's own name goes into the statement, never the caller's.
        if (!values.isEmpty())
            sql += QLatin1String(", ");
        sql += it.key();
        sql += QLatin1String(" = ?");
        if (it.value() && value.typeId() == QMetaType::QString)
            values << TextBounds::bounded(db, JournalTable, it.key(), value.toString(),
                                          changes.fields.value(it.key()));
        else
            values << bindable(value);
    }
    if (rows == Amending::MadeLive) {
        sql += QLatin1String(", DOC_STATUS = ?");
        values << Live;
    }
    sql += QLatin1String(" WHERE DOC_CODE = ? AND DOC_NO = ?");
    values << key.docCode << key.docNo;
    if (key.custId) {
        sql += QLatin1String(" AND TO_CUSTID = ?");
        values << *key.custId;
    }
    if (!key.sourceCode.isEmpty()) {
        sql += QLatin1String(" AND IN_DOCCODE = ? AND IN_DOCNO = ?");
        values << key.sourceCode << key.sourceNo;
    }
    if (rows == Amending::LiveRows) {
        sql += QLatin1String(" AND DOC_STATUS = ?");
        values << Live;
    }
    return {sql, values};
}

int amend(const QSqlDatabase &db, const RowKey &key, const JournalRow &changes, Amending rows)
{
    const SqlStatement s = amendStatement(db, key, changes, rows);
    // Inside the caller's transaction the figures commit (or roll back) with everything else it writes.
    Transaction tx = Transaction::joinOrBegin(db);
    const int amended = Db::exec(db, s.sql, s.values).numRowsAffected();
    tx.commit();
    return amended;
}

SqlStatement balanceStatement(const QSqlDatabase &db, const QStringList &docCodes, const QString &partyColumn,
                              qint64 party)
{
    checkColumn(partyColumn);
    QVariantList values;
    if (const QString kind = sumsKind(partyColumn); !kind.isEmpty()) {
        // The database keeps these sums with every journal write: a dozen rows, however long the journal.
        values << kind << party;
        for (const QString &c : docCodes)
            values << c;
        return {
            QStringLiteral("SELECT COALESCE(SUM(DB_PAISE), 0), COALESCE(SUM(CR_PAISE), 0) FROM "
                           "M_TBL_JOURNAL_SUMS WHERE PARTY_KIND = ? AND PARTY_ID = ? AND DOC_CODE IN (%1)")
                .arg(placeholders(int(docCodes.size()))),
            values};
    }
    for (const QString &c : docCodes)
        values << c;
    values << party << Live;
    // Each side summed on its own: a side whose every row is NULL must not blank the other. The indexes on
    // (DOC_CODE, party, DOC_STATUS) carry both amounts, so the sums never read the table itself.
    return {QStringLiteral(
                "SELECT %1, %2 FROM M_TBL_TRANSACTION WHERE DOC_CODE IN (%3) AND %4 = ? AND DOC_STATUS = ?")
                .arg(Dialect::sumPaise(db, QStringLiteral("DB_AMT")),
                     Dialect::sumPaise(db, QStringLiteral("CR_AMT")), placeholders(int(docCodes.size())),
                     partyColumn),
            values};
}

Money balance(const QSqlDatabase &db, const QStringList &docCodes, const QString &partyColumn, qint64 party)
{
    if (docCodes.isEmpty())
        return {};
    const SqlStatement s = balanceStatement(db, docCodes, partyColumn, party);
    QSqlQuery q = Db::exec(db, s.sql, s.values);
    if (!q.next())
        return {};
    return Money::fromPaiseVariant(q.value(0)) - Money::fromPaiseVariant(q.value(1));
}

QStringList statuses(const QSqlDatabase &db, const QStringList &docCodes)
{
    QStringList out;
    for (const QString &code : docCodes) {
        // From each status found to the next one up, by the index (a loose scan).
        const QString lowest = Dialect::statusOrder(db, QStringLiteral("DOC_STATUS"));
        const QString next = Dialect::statusOrder(db, QStringLiteral("t.DOC_STATUS"));
        QSqlQuery q = Db::exec(
            db,
            QStringLiteral(
                "WITH RECURSIVE s (DOC_STATUS) AS (SELECT CAST(MIN(%1) AS VARCHAR(5)) FROM "
                "M_TBL_TRANSACTION WHERE DOC_CODE = ? UNION ALL SELECT CAST((SELECT MIN(%2) FROM "
                "M_TBL_TRANSACTION t WHERE t.DOC_CODE = ? AND %2 > s.DOC_STATUS) AS VARCHAR(5)) FROM s "
                "WHERE s.DOC_STATUS IS NOT NULL) SELECT DOC_STATUS FROM s WHERE DOC_STATUS IS NOT NULL")
                .arg(lowest, next),
            {code, code});
        while (q.next())
            if (const QString status = q.value(0).toString(); !out.contains(status))
                out << status;
    }
    out.sort();
    return out;
}

QSqlQuery moneyRow(const QSqlDatabase &db, const QString &docCode, qint64 docNo, const QString &columns,
                   const QString &joins)
{
    return Db::exec(
        db,
        QStringLiteral("SELECT a.*, b.BANK_NAME AS DEP_BANK, c.PAY_MODE, d.BANK_NAME AS INSTR_BANKNAME%1 "
                       "FROM M_TBL_TRANSACTION a LEFT JOIN MST_BANK b ON b.BANK_ID = a.TO_BANKID "
                       "LEFT JOIN MST_PAYMODE c ON c.MODE_ID = a.PAY_MODEID "
                       "LEFT JOIN MST_BANK d ON d.BANK_ID = a.BANK_ID %2"
                       "WHERE a.DOC_CODE = ? AND a.DOC_NO = ?")
            .arg(columns.isEmpty() ? QString() : QStringLiteral(", ") + columns,
                 joins.isEmpty() ? QString() : joins + QLatin1Char(' ')),
        {docCode, docNo});
}

} // namespace Journal

Money Cust_Balance(qint64 custId, const QSqlDatabase &db)
{
    return Journal::balance(db, Journal::Cust_DocCodes, QStringLiteral("TO_CUSTID"), custId);
}

Money VO_Balance(qint64 voId, const QSqlDatabase &db)
{
    return Journal::balance(db, Journal::VO_DocCodes, QStringLiteral("TO_CUSTID"), voId);
}

Money Bank_Balance(qint64 bankId, const QSqlDatabase &db)
{
    return Journal::balance(db, Journal::Bank_DocCodes, QStringLiteral("TO_BANKID"), bankId);
}
