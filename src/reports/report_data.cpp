#include "reports/report_data.h"

#include "core/clock.h"
#include "core/settings.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <optional>

int ReportData::levelWith(const QString &column, int from) const
{
    const QString c = column.toUpper();
    for (int i = qMax(0, from); i < columns.size(); ++i)
        if (columns.at(i).contains(c))
            return i;
    return -1;
}

QStringList sqlPlaceholders(const QString &sql)
{
    QStringList names;
    bool quoted = false;
    for (int i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (c == '\'') {
            quoted = !quoted;
            continue;
        }
        if (quoted || c != ':')
            continue;
        // "::text" is a PostgreSQL cast, not a parameter.
        if (i + 1 < sql.size() && sql.at(i + 1) == ':') {
            ++i;
            continue;
        }
        int j = i + 1;
        while (j < sql.size() && (sql.at(j).isLetterOrNumber() || sql.at(j) == '_'))
            ++j;
        if (j > i + 1 && !sql.at(i + 1).isDigit()) {
            const QString name = sql.mid(i + 1, j - i - 1);
            if (!names.contains(name))
                names << name;
        }
        i = j - 1;
    }
    return names;
}

// The text two related columns are compared by: engines hand numbers and dates over in different types.
static QString relationKey(const QVariant &v)
{
    if (v.isNull())
        return QString();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(Qt::ISODate);
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString("yyyy-MM-dd HH:mm:ss");
    QString t = v.toString().trimmed();
    static const QRegularExpression wholeWithZeros(QStringLiteral("^(-?\\d+)\\.0*$"));
    if (const auto m = wholeWithZeros.match(t); m.hasMatch())
        t = m.captured(1);
    static const QRegularExpression isoMidnight(
        QStringLiteral("^(\\d{4}-\\d{2}-\\d{2})[ T]00:00:00(\\.0+)?$"));
    if (const auto m = isoMidnight.match(t); m.hasMatch())
        t = m.captured(1);
    return t;
}

static QString rowKey(const ReportRow &row, const QList<QPair<QString, QString>> &relate, bool parentSide,
                      bool *null)
{
    QString key;
    *null = false;
    for (const auto &[parentColumn, childColumn] : relate) {
        const QVariant v = row.value(parentSide ? parentColumn : childColumn);
        if (v.isNull())
            *null = true;
        key += relationKey(v) + QChar(0x1f);
    }
    return key;
}

ReportData runReportCommand(const ReportCommand &command, const QVariantMap &params, const QSqlDatabase &db)
{
    if (command.levels.isEmpty())
        throw ReportError(QStringLiteral("The command %1 has no SQL.").arg(command.name));
    QHash<QString, QVariant> given;
    for (auto it = params.begin(); it != params.end(); ++it) {
        QString k = it.key();
        if (k.startsWith(':'))
            k.remove(0, 1);
        given.insert(k.toUpper(), it.value());
    }

    ReportData data;
    QList<QList<ReportRow>> flat;
    for (const CommandLevel &level : command.levels) {
        QVariantMap bound;
        for (const QString &name : sqlPlaceholders(level.sql)) {
            if (!given.contains(name.toUpper()))
                throw ReportError(
                    QStringLiteral("The command %1 needs the parameter %2, which was not given.")
                        .arg(level.name, name));
            bound.insert(name, given.value(name.toUpper()));
        }
        QSqlQuery q;
        try {
            q = Db::execNamed(db, level.sql, bound);
        } catch (const DbError &e) {
            throw DbError(QStringLiteral("The command %1 failed: %2").arg(level.name, e.text()));
        }
        const QSqlRecord rec = q.record();
        QStringList cols;
        QList<int> indexes;
        for (int c = 0; c < rec.count(); ++c) {
            const QString name = rec.fieldName(c).toUpper();
            if (cols.contains(name))
                continue;
            cols << name;
            indexes << c;
        }
        for (const auto &[parentColumn, childColumn] : level.relate) {
            if (data.columns.isEmpty() || !data.columns.last().contains(parentColumn.toUpper()))
                throw ReportError(
                    QStringLiteral("The command %1 relates by %2, which is no column of the level "
                                   "above.")
                        .arg(level.name, parentColumn));
            if (!cols.contains(childColumn.toUpper()))
                throw ReportError(
                    QStringLiteral("The command %1 relates by %2, which is none of its columns.")
                        .arg(level.name, childColumn));
        }
        QList<ReportRow> rows;
        while (q.next()) {
            ReportRow r;
            r.values.reserve(cols.size());
            for (int c = 0; c < cols.size(); ++c)
                r.values.insert(cols.at(c), q.value(indexes.at(c)));
            rows.append(std::move(r));
        }
        data.levelNames << level.name;
        data.columns << cols;
        flat << rows;
    }

    // Bottom-up, so that a row copied under its parent already carries its own children.
    for (int i = int(flat.size()) - 2; i >= 0; --i) {
        const auto &relate = command.levels.at(i + 1).relate;
        QHash<QString, QList<ReportRow>> byKey;
        for (const ReportRow &child : flat.at(i + 1)) {
            bool null = false;
            const QString key = rowKey(child, relate, false, &null);
            if (!null)
                byKey[key].append(child);
        }
        for (ReportRow &parent : flat[i]) {
            bool null = false;
            const QString key = rowKey(parent, relate, true, &null);
            if (!null)
                parent.children = byKey.value(key);
        }
    }
    data.rows = flat.first();
    return data;
}

// ---- formats

static const QRegularExpression &decimalFormat()
{
    static const QRegularExpression re(QStringLiteral("^0(\\.0+)?$"));
    return re;
}

static bool isDateFormat(const QString &format)
{
    static const QRegularExpression re(QStringLiteral("^[dMyHhmsAPap/.:\\- ,]+$"));
    return re.match(format).hasMatch() && (format.contains("yy") || format.contains("dd"));
}

bool isReportFormat(const QString &format)
{
    return format.isEmpty() || format == "text" || decimalFormat().match(format).hasMatch() ||
           isDateFormat(format);
}

static std::optional<QDateTime> dateTimeOf(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() != QMetaType::QString)
        return std::nullopt;
    const QString t = v.toString().trimmed();
    static const QRegularExpression iso(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})(?:[ T](\\d{2}):(\\d{2})(?::(\\d{2}))?(?:\\.\\d+)?)?$"));
    if (const auto m = iso.match(t); m.hasMatch()) {
        const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        const QTime tm(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
        if (d.isValid() && tm.isValid())
            return QDateTime(d, tm);
    }
    const QDate shown = Clock::parseDate(t);
    if (shown.isValid())
        return QDateTime(shown, QTime(0, 0));
    return std::nullopt;
}

static QString plainText(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(v.toDouble(), 'f', QLocale::FloatingPointShortest);
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    case QMetaType::QString: {
        // Dates print the way the program shows them, whichever engine handed them over.
        if (v.typeId() == QMetaType::QString) {
            static const QRegularExpression isoLike(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}([ T][\\d:.]+)?$"));
            if (!isoLike.match(v.toString().trimmed()).hasMatch())
                return v.toString();
        }
        const auto dt = dateTimeOf(v);
        if (!dt)
            return v.toString();
        if (dt->time() == QTime(0, 0))
            return Clock::formatDate(dt->date());
        return Clock::formatDate(dt->date()) + dt->time().toString(" HH:mm:ss");
    }
    default:
        return v.toString();
    }
}

// Rounds decimal text to the given places, halves away from zero, working on the digits themselves.
static std::optional<QString> roundDecimalText(const QString &text, int places)
{
    static const QRegularExpression re(QStringLiteral("^\\s*([-+]?)(\\d*)(?:\\.(\\d*))?\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty()))
        return std::nullopt;
    const bool negative = m.captured(1) == "-";
    const QString whole = m.captured(2).isEmpty() ? QStringLiteral("0") : m.captured(2);
    const QString frac = m.captured(3);
    QString digits = whole + frac.left(places).leftJustified(places, '0');
    if (frac.size() > places && frac.at(places) >= '5') {
        int i = int(digits.size()) - 1;
        for (; i >= 0; --i) {
            if (digits.at(i) == '9') {
                digits[i] = '0';
            } else {
                digits[i] = QChar(digits.at(i).unicode() + 1);
                break;
            }
        }
        if (i < 0)
            digits.prepend('1');
    }
    QString intPart = digits.left(digits.size() - places);
    while (intPart.size() > 1 && intPart.startsWith('0'))
        intPart.remove(0, 1);
    QString out = intPart;
    if (places > 0)
        out += '.' + digits.right(places);
    const bool zero = !out.contains(QRegularExpression("[1-9]"));
    return (negative && !zero) ? '-' + out : out;
}

QString formatReportValue(const QVariant &value, const QString &format)
{
    if (!value.isValid() || value.isNull())
        return QString();
    if (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty())
        return QString();
    if (format.isEmpty() || format == "text")
        return plainText(value);
    if (decimalFormat().match(format).hasMatch()) {
        const int places = format.size() > 1 ? int(format.size()) - 2 : 0;
        QString text;
        if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
            text = QString::number(value.toDouble(), 'f', QLocale::FloatingPointShortest);
        else
            text = value.toString();
        return roundDecimalText(text, places).value_or(value.toString());
    }
    const auto dt = dateTimeOf(value);
    if (!dt)
        return value.toString();
    return dt->toString(format);
}

// ---- letterhead

static QString settingText(const QSettings &s, const QString &key)
{
    const QVariant v = s.value(QStringLiteral("letterhead/") + key);
    // An unquoted INI value with commas (an address) comes back as a list.
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(QStringLiteral(", ")).trimmed();
    return v.toString().trimmed();
}

Letterhead readLetterhead(const QSettings &settings)
{
    Letterhead l;
    l.firmName = settingText(settings, "firm_name");
    l.address = settingText(settings, "address");
    l.web = settingText(settings, "web");
    l.email = settingText(settings, "email");
    l.contacts = settingText(settings, "contacts");
    l.gstin = settingText(settings, "gstin");
    l.pan = settingText(settings, "pan");
    l.registrations = settingText(settings, "registrations");
    l.city = settingText(settings, "city");
    l.signature = settingText(settings, "signature");
    const QString dir = QFileInfo(settings.fileName()).absolutePath();
    auto path = [&](const QString &key) {
        const QString p = settingText(settings, key);
        return p.isEmpty() || QDir::isAbsolutePath(p) || p.startsWith(':') ? p : QDir(dir).filePath(p);
    };
    l.logo = path("logo");
    l.background = path("background");
    return l;
}

Letterhead Firm_Letterhead()
{
    auto s = AppSettings::open();
    return s ? readLetterhead(*s) : Letterhead();
}

const QStringList &Letterhead::fieldNames()
{
    static const QStringList names = {"FIRM_NAME", "ADDRESS",    "WEB",  "EMAIL",       "WEB_EMAIL",
                                      "CONTACTS",  "GSTIN",      "PAN",  "TAX_NUMBERS", "REGISTRATIONS",
                                      "LOGO",      "BACKGROUND", "CITY", "SIGNATURE"};
    return names;
}

static QString joined(const QList<QPair<QString, QString>> &parts)
{
    QStringList out;
    for (const auto &[caption, value] : parts)
        if (!value.isEmpty())
            out << caption + value;
    return out.join(QStringLiteral("   "));
}

QString Letterhead::field(const QString &name) const
{
    const QString n = name.toUpper();
    if (n == "FIRM_NAME")
        return firmName;
    if (n == "ADDRESS")
        return address;
    if (n == "WEB")
        return web;
    if (n == "EMAIL")
        return email;
    if (n == "WEB_EMAIL")
        return joined({{"Web : ", web}, {"E-mail : ", email}});
    if (n == "CONTACTS")
        return contacts;
    if (n == "GSTIN")
        return gstin;
    if (n == "PAN")
        return pan;
    if (n == "TAX_NUMBERS")
        return joined({{"GSTIN : ", gstin}, {"PAN : ", pan}});
    if (n == "REGISTRATIONS")
        return registrations;
    if (n == "LOGO")
        return logo;
    if (n == "BACKGROUND")
        return background;
    if (n == "CITY")
        return city;
    if (n == "SIGNATURE")
        return signature.isEmpty() ? firmName : signature;
    return QString();
}
