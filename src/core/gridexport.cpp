#include "core/gridexport.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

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

// A new file beside `path` under a name of its own, made by this call: opened exclusively, so a file or a
// link already holding the name is never written through (the name is drawn again).
static bool openPart(const QString &path, QFile &f)
{
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString part = path + QStringLiteral(".part-");
        for (int i = 0; i < 6; ++i)
            part += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
        f.setFileName(part);
        if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return true;
        const QFileInfo taken(part);
        if (!taken.exists() && !taken.isSymLink())
            return false;
    }
    return false;
}

bool writeGridExport(const QString &path, const std::function<bool(QIODevice &)> &write, QString *error)
{
    // Written beside the target, then renamed over it: a failed export leaves the old file as it was. No
    // flush to disk: an export is made again in a moment, and a forced flush costs as much as the writing
    // again or more (13.1 MB written in 15 ms, written and flushed in 30-60 ms: bench/README.md).
    QFile f;
    if (!openPart(path, f)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    const QString part = f.fileName();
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
