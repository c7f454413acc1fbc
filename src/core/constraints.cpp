#include "core/constraints.h"

#include <QRegularExpression>
#include <QStringList>

namespace Constraints {

namespace {

struct Rule
{
    QString name;
    QString table;
    QStringList columns; // as SQLite names them when the rule breaks
    QString keyColumn;   // the value the message shows
    QString docCode;     // for rules that share their columns: the DOC_CODE of the row
    QString message;     // %1: the value
    QString focus;
};

// Every unique index of the schema. A rule without its own line here still gets a message of its kind.
const QList<Rule> &rules()
{
    static const QList<Rule> all{
        {"UX_LOGIN_USER_NAME",
         "MST_LOGINDETAILS",
         {"USER_NAME"},
         "USER_NAME",
         {},
         "Login Name is already in use ....",
         "txt_LoginName"},
        {"UX_DOCUMENTCODES_CODE",
         "MST_DOCUMENTCODES",
         {"DOC_CODE"},
         "DOC_CODE",
         {},
         "DOCUMENT CODE %1 ALREADY EXISTS ....",
         {}},
        {"UX_CHART_1_ROW",
         "M_TBL_CHART_1",
         {"CUST_ID", "VEH_BRANDID", "FUL_ID", "TOURTYPE_ID"},
         {},
         {},
         "RATES OF THIS BRAND, FUEL AND TOUR TYPE ARE ALREADY IN THE CHART ....",
         {}},
        {"UX_CHART_2_ROW",
         "M_TBL_CHART_2",
         {"VO_ID", "VEH_BRANDID", "FUL_ID", "TOURTYPE_ID"},
         {},
         {},
         "RATES OF THIS BRAND, FUEL AND TOUR TYPE ARE ALREADY IN THE CHART ....",
         {}},
        {"UX_DSDETAILS_ROW",
         "M_TBL_DUTYSHEETDETAILS",
         {"DOC_CODE", "DOC_NO", "TOUR_ID"},
         "TOUR_ID",
         {},
         "TOUR ID : %1 ALREADY EXISTS ....",
         {}},
        {"UX_TRANS_VHS003_DOC",
         "M_TBL_TRANSACTION",
         {"DOC_NO"},
         "DOC_NO",
         "VHS003",
         "DOCUMENT NO : %1 ALREADY EXISTS ....",
         {}},
        {"UX_TRANS_VHS003_INVNO",
         "M_TBL_TRANSACTION",
         {"INVOICE_NO"},
         "INVOICE_NO",
         {},
         "INVOICE NO : %1 ALREADY EXISTS ....",
         "txt_InvoiceNO2"},
        {"UX_TRANS_ANCP04_DOC",
         "M_TBL_TRANSACTION",
         {"DOC_NO"},
         "DOC_NO",
         "ANCP04",
         "SORRY CANNOT PROCEED AS ADVICE NOTE NO IS ALREADY USED ....",
         {}},
        {"UX_TRANS_ANCP04_LIVE",
         "M_TBL_TRANSACTION",
         {"IN_DOCNO"},
         "IN_DOCNO",
         "ANCP04",
         "SORRY CANNOT PROCEED AS ADVICE NOTE IS ALREADY GENERATED FOR THIS INVOICE ....",
         {}},
        {"UX_TRANS_ANCP06_DOC",
         "M_TBL_TRANSACTION",
         {"DOC_NO"},
         "DOC_NO",
         "ANCP06",
         "SORRY CANNOT PROCEED AS ADVICE NOTE NO IS ALREADY USED ....",
         {}},
        {"UX_TRANS_ANCP06_LIVE",
         "M_TBL_TRANSACTION",
         {"IN_DOCNO"},
         "IN_DOCNO",
         "ANCP06",
         "SORRY CANNOT PROCEED AS ADVICE NOTE IS ALREADY GENERATED FOR THIS DUTYSHEET ....",
         {}},
        {"UX_TRANS_CBPT03_DOC",
         "M_TBL_TRANSACTION",
         {"DOC_NO"},
         "DOC_NO",
         "CBPT03",
         "INVOICE NO : %1 IS ALREADY GENERATED FOR THIS BOOKING ....",
         {}},
        {"UX_TRANS_CBPT03_LIVE",
         "M_TBL_TRANSACTION",
         {"IN_DOCNO"},
         "IN_DOCNO",
         "CBPT03",
         "INVOICE ALREADY GENERATED FOR THIS BOOKING .....",
         {}},
    };
    return all;
}

const QString RecordExists = QStringLiteral(
    "CANNOT SAVE AS THIS RECORD ALREADY EXISTS, IT MAY HAVE BEEN SAVED FROM ANOTHER WORKSTATION ....");
const QString NotGiven = QStringLiteral("CANNOT SAVE AS %1 IS NOT GIVEN ....");
const QString OutOfRange = QStringLiteral("CANNOT SAVE AS A VALUE IS NOT ALLOWED ....");
const QString Reference =
    QStringLiteral("CANNOT SAVE AS A RECORD IT REFERS TO IS MISSING OR STILL IN USE ....");

QString fill(const QString &message, const QString &value)
{
    if (!message.contains(QLatin1String("%1")))
        return message;
    if (!value.isEmpty())
        return message.arg(value);
    // No value known: the message reads without it.
    return QString(message)
        .replace(QLatin1String(" : %1"), QString())
        .replace(QLatin1String(" %1"), QString());
}

// The statement's expressions split at the commas that separate them (none of ours nests a comma deeper).
QStringList topLevel(const QString &list)
{
    QStringList out;
    int depth = 0;
    bool quoted = false;
    QString current;
    for (QChar c : list) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        else if (!quoted && c == QLatin1Char('('))
            ++depth;
        else if (!quoted && c == QLatin1Char(')'))
            --depth;
        if (!quoted && depth == 0 && c == QLatin1Char(',')) {
            out << current.trimmed();
            current.clear();
        } else {
            current += c;
        }
    }
    out << current.trimmed();
    return out;
}

// The value a positional statement binds to a column: from an INSERT's column list, or from "COLUMN = ?".
QString boundValue(const QString &sql, const QVariantList &values, const QString &column)
{
    static const QRegularExpression insert(
        QStringLiteral(R"(^\s*INSERT\s+INTO\s+\w+\s*\(([^)]*)\)\s*VALUES\s*\((.*)\)\s*$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const auto m = insert.match(sql);
    if (m.hasMatch()) {
        const QStringList columns = topLevel(m.captured(1));
        const QStringList exprs = topLevel(m.captured(2));
        int marks = 0;
        for (int i = 0; i < columns.size() && i < exprs.size(); ++i) {
            if (columns.at(i).compare(column, Qt::CaseInsensitive) == 0) {
                if (exprs.at(i) == QLatin1String("?") && marks < values.size())
                    return values.at(marks).toString().trimmed();
                static const QRegularExpression literal(QStringLiteral("^'(.*)'$"));
                const auto l = literal.match(exprs.at(i));
                return l.hasMatch() ? l.captured(1) : QString();
            }
            marks += int(exprs.at(i).count(QLatin1Char('?')));
        }
        return {};
    }
    const QRegularExpression set(QStringLiteral(R"(\b%1\s*=\s*\?)").arg(QRegularExpression::escape(column)),
                                 QRegularExpression::CaseInsensitiveOption);
    const auto s = set.match(sql);
    if (!s.hasMatch())
        return {};
    const int index = int(sql.left(s.capturedStart()).count(QLatin1Char('?')));
    return index < values.size() ? values.at(index).toString().trimmed() : QString();
}

const Rule *byName(const QString &name)
{
    for (const Rule &r : rules())
        if (r.name.compare(name, Qt::CaseInsensitive) == 0)
            return &r;
    return nullptr;
}

Broken unique(const Rule *rule, const QString &value)
{
    if (!rule)
        return {QString(), RecordExists, QString()};
    return {rule->name, fill(rule->message, value), rule->focus};
}

std::optional<Broken> fromPostgres(const QSqlError &error, const QString &sql, const QVariantList &values)
{
    const QString text = error.databaseText();
    const QString state = error.nativeErrorCode();
    static const QRegularExpression named(QStringLiteral("constraint \"([^\"]+)\""));
    if (state == QLatin1String("23505") || text.contains(QLatin1String("duplicate key value"))) {
        const Rule *rule = byName(named.match(text).captured(1));
        static const QRegularExpression key(QStringLiteral(R"(Key \((.*)\)=\((.*)\) already exists)"));
        QString value = key.match(text).captured(2);
        if (value.isEmpty() && rule && !rule->keyColumn.isEmpty())
            value = boundValue(sql, values, rule->keyColumn);
        return unique(rule, value);
    }
    if (state == QLatin1String("23502") || text.contains(QLatin1String("violates not-null constraint"))) {
        static const QRegularExpression column(QStringLiteral("column \"([^\"]+)\""));
        return Broken{QString(), NotGiven.arg(column.match(text).captured(1).toUpper()), QString()};
    }
    if (state == QLatin1String("23514"))
        return Broken{named.match(text).captured(1).toUpper(), OutOfRange, QString()};
    if (state == QLatin1String("23503"))
        return Broken{named.match(text).captured(1).toUpper(), Reference, QString()};
    return std::nullopt;
}

std::optional<Broken> fromSqlite(const QSqlError &error, const QString &sql, const QVariantList &values)
{
    const QString text = error.databaseText();
    static const QRegularExpression uniqueFailed(
        QStringLiteral(R"((?:UNIQUE|PRIMARY KEY) constraint failed: (.*)$)"));
    const auto u = uniqueFailed.match(text);
    if (u.hasMatch()) {
        const QString what = u.captured(1).trimmed();
        static const QRegularExpression index(QStringLiteral(R"(^index '([^']+)'$)"));
        const Rule *rule = byName(index.match(what).captured(1));
        if (!rule) {
            // "TABLE.COL, TABLE.COL": the rule on those columns; of two, the one for the row's DOC_CODE.
            QString table;
            QStringList columns;
            for (const QString &part : what.split(QLatin1Char(','))) {
                const QStringList tc = part.trimmed().split(QLatin1Char('.'));
                if (tc.size() != 2)
                    continue;
                table = tc.at(0).toUpper();
                columns << tc.at(1).toUpper();
            }
            const QString docCode = boundValue(sql, values, QStringLiteral("DOC_CODE"));
            for (const Rule &r : rules()) {
                if (r.table != table || r.columns != columns)
                    continue;
                if (!r.docCode.isEmpty() && r.docCode != docCode)
                    continue;
                rule = &r;
                break;
            }
        }
        return unique(rule, rule && !rule->keyColumn.isEmpty() ? boundValue(sql, values, rule->keyColumn)
                                                               : QString());
    }
    static const QRegularExpression notNull(QStringLiteral(R"(NOT NULL constraint failed: (?:\w+\.)?(\w+))"));
    const auto n = notNull.match(text);
    if (n.hasMatch())
        return Broken{QString(), NotGiven.arg(n.captured(1).toUpper()), QString()};
    static const QRegularExpression check(QStringLiteral(R"(CHECK constraint failed: (\w+))"));
    const auto c = check.match(text);
    if (c.hasMatch())
        return Broken{c.captured(1).toUpper(), OutOfRange, QString()};
    if (text.contains(QLatin1String("FOREIGN KEY constraint failed")))
        return Broken{QString(), Reference, QString()};
    return std::nullopt;
}

} // namespace

std::optional<Broken> identify(const QSqlError &error, const QString &sql, const QVariantList &values)
{
    if (error.type() == QSqlError::NoError)
        return std::nullopt;
    if (auto b = fromPostgres(error, sql, values))
        return b;
    return fromSqlite(error, sql, values);
}

QString message(const QString &constraint, const QString &value)
{
    const Rule *rule = byName(constraint);
    return rule ? fill(rule->message, value.trimmed().toUpper()) : RecordExists;
}

} // namespace Constraints
