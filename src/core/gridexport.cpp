#include "core/gridexport.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

static void appendLatin1(QByteArray &out, const QString &text)
{
    for (QChar c : text)
        out.append(c.unicode() <= 0xFF ? char(c.unicode()) : '?');
}

QByteArray gridExportText(const QList<QStringList> &rows, const QString &separator, const QString &quote)
{
    QByteArray out;
    for (const QStringList &row : rows) {
        for (qsizetype col = 0; col < row.size(); ++col) {
            if (col > 0)
                appendLatin1(out, separator);
            QString cell = row.at(col);
            if (!quote.isEmpty())
                cell.replace(quote, quote + quote);
            appendLatin1(out, quote);
            appendLatin1(out, cell);
            appendLatin1(out, quote);
        }
        out.append("\r\n");
    }
    return out;
}

bool writeGridExport(const QString &path, const QByteArray &bytes, QString *error)
{
    return writeGridExport(
        path, [&bytes](QIODevice &out) { return out.write(bytes) == bytes.size(); }, error);
}

bool writeGridExport(const QString &path, const std::function<bool(QIODevice &)> &write, QString *error)
{
    // Written beside the target, then renamed over it: a failed export leaves the old file as it was. No
    // flush to disk: an export is made again in a moment, and a forced flush costs as much as the writing
    // again or more (13.1 MB written in 15 ms, written and flushed in 30-60 ms: bench/README.md).
    const QString part = path + QStringLiteral(".part");
    QFile f(part);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    if (!write(f)) {
        if (error)
            *error = f.errorString();
        f.close();
        f.remove();
        return false;
    }
    f.close();
    if (::rename(QFile::encodeName(part).constData(), QFile::encodeName(path).constData()) != 0) {
        const int why = errno;
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(why));
        QFile::remove(part);
        return false;
    }
    return true;
}
