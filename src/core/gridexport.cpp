#include "core/gridexport.h"

#include <QSaveFile>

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
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    if (f.write(bytes) != bytes.size() || !f.commit()) {
        if (error)
            *error = f.errorString();
        f.cancelWriting();
        return false;
    }
    return true;
}
