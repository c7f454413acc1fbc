// PostgreSQL's text of a cell made into the value the Qt driver would give. A list reads its cells from
// libpq's result rather than through the driver, and must still show what the driver would: the same kind
// for each type, a null of the field's kind, an exact number as its text. The dates and stamps of a list are
// read from their ISO text in place, as the general way of reading them is dear over many rows.
#include "core/pgvalue.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QTime>

namespace {

// The kind the Qt driver gives a field of this type.
QMetaType pgKind(Oid type)
{
    switch (type) {
    case PgBool:
        return QMetaType::fromType<bool>();
    case PgInt8:
        return QMetaType::fromType<qlonglong>();
    case PgInt2:
    case PgInt4:
    case PgOid:
        return QMetaType::fromType<int>();
    case PgNumeric:
    case PgFloat4:
    case PgFloat8:
        return QMetaType::fromType<double>();
    case PgDate:
        return QMetaType::fromType<QDate>();
    case PgTime:
    case PgTimeTz:
        return QMetaType::fromType<QTime>();
    case PgTimestamp:
    case PgTimestampTz:
        return QMetaType::fromType<QDateTime>();
    case PgBytea:
        return QMetaType::fromType<QByteArray>();
    default:
        return QMetaType::fromType<QString>();
    }
}

// The whole number written by `count` digits at `at`; -1 where one is not a digit.
int digitsAt(const char *text, int at, int count)
{
    int n = 0;
    for (int i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return -1;
        n = n * 10 + (text[i] - '0');
    }
    return n;
}

// "YYYY-MM-DD" of the first `size` characters; an invalid date where they are not that.
QDate isoDate(const char *text, int size)
{
    if (size != 10 || text[4] != '-' || text[7] != '-')
        return {};
    const int y = digitsAt(text, 0, 4), m = digitsAt(text, 5, 2), d = digitsAt(text, 8, 2);
    return y > 0 && m > 0 && d > 0 ? QDate(y, m, d) : QDate();
}

} // namespace

QVariant pgValue(Oid type, const char *text, int size, bool null)
{
    if (null)
        return QVariant(pgKind(type), nullptr);
    const QByteArray bytes = QByteArray::fromRawData(text, size);
    switch (type) {
    case PgBool:
        return text[0] == 't';
    case PgInt8:
        if (text[0] == '-')
            return bytes.toLongLong();
        return bytes.toULongLong();
    case PgInt2:
    case PgInt4:
    case PgOid:
        return bytes.toInt();
    case PgNumeric:
        return QString::fromLatin1(text, size);
    case PgFloat4:
    case PgFloat8: {
        bool ok = false;
        const double d = bytes.toDouble(&ok);
        if (ok)
            return d;
        if (qstricmp(text, "NaN") == 0)
            return qQNaN();
        if (qstricmp(text, "Infinity") == 0)
            return qInf();
        if (qstricmp(text, "-Infinity") == 0)
            return -qInf();
        return QVariant();
    }
    case PgDate:
        // "YYYY-MM-DD" as the server writes a date in ISO style, read in place; anything else (a date before
        // Christ, "infinity") the general way.
        if (const QDate d = isoDate(text, size); d.isValid())
            return d;
        return QDate::fromString(QString::fromLatin1(text, size), Qt::ISODate);
    case PgTime:
    case PgTimeTz:
        return QTime::fromString(QString::fromLatin1(text, size), Qt::ISODate);
    case PgTimestamp:
        // "YYYY-MM-DD HH:MM:SS" read in place, a local time as the general way gives it; fractions of a
        // second and anything else the general way.
        if (size == 19 && text[10] == ' ' && text[13] == ':' && text[16] == ':')
            if (const QDate d = isoDate(text, 10); d.isValid())
                if (const int h = digitsAt(text, 11, 2), m = digitsAt(text, 14, 2), s = digitsAt(text, 17, 2);
                    h >= 0 && m >= 0 && s >= 0)
                    if (const QTime t(h, m, s); t.isValid())
                        return QDateTime(d, t);
        [[fallthrough]];
    case PgTimestampTz:
        return QDateTime::fromString(QString::fromLatin1(text, size), Qt::ISODate).toLocalTime();
    case PgBytea: {
        size_t length = 0;
        unsigned char *raw = PQunescapeBytea(reinterpret_cast<const unsigned char *>(text), &length);
        QByteArray out(reinterpret_cast<const char *>(raw), qsizetype(length));
        PQfreemem(raw);
        return out;
    }
    default:
        return QString::fromUtf8(text, size);
    }
}
