// A statement made ready for libpq by the program itself, for a list read on a reader session: its bound
// values as parameters' texts, which the server reads as it reads the Qt driver's literals for them, and its
// "?" placeholders numbered as PostgreSQL's own. What this cannot do exactly as the driver would (a kind of
// value it does not bind, named placeholders, quoting it does not follow) it declines, and the statement then
// runs the ordinary way.
#include "core/pgparams.h"

#include "core/db.h"
#include "core/money.h"

#include <QDate>

std::optional<QByteArray> pgParameter(const QVariant &v, bool *isNull)
{
    *isNull = !v.isValid() || v.isNull();
    if (*isNull)
        return QByteArray();
    switch (v.typeId()) {
    case QMetaType::Bool:
        return QByteArray(v.toBool() ? "true" : "false");
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::LongLong:
        return QByteArray::number(v.toLongLong());
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULongLong:
        return QByteArray::number(v.toULongLong());
    case QMetaType::QString: {
        const auto *text = static_cast<const QString *>(v.constData());
        *isNull = text->isNull();
        if (text->contains(QChar(0)))
            return Db::withoutNul(v).toString().toUtf8();
        return text->toUtf8();
    }
    case QMetaType::QDate:
        *isNull = !v.toDate().isValid();
        return v.toDate().toString(Qt::ISODate).toLatin1();
    default:
        if (v.typeId() == qMetaTypeId<Money>())
            return v.value<Money>().toString().toLatin1();
        return std::nullopt;
    }
}

std::optional<QByteArray> numberedPlaceholders(const QString &sql)
{
    QString out;
    out.reserve(sql.size() + 16);
    int n = 0;
    QChar quote;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        const QChar after = i + 1 < sql.size() ? sql.at(i + 1) : QChar();
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'?') {
            out += u'$' + QString::number(++n);
            continue;
        } else if (c == u':' && after == u':') {
            out += QStringLiteral("::");
            ++i;
            continue;
        } else if (c == u':' || c == u'$' || c == u';' || (c == u'-' && after == u'-') ||
                   (c == u'/' && after == u'*')) {
            return std::nullopt;
        }
        out += c;
    }
    if (!quote.isNull())
        return std::nullopt;
    return out.toUtf8();
}
