#include "core/gridexport.h"

#include "core/userfile.h"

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
    // Written beside the target with every write checked, then renamed over it: a failed export leaves the
    // old file as it was (core/userfile.cpp).
    UserFile f(path);
    if (!f.create() || !write(f) || !f.commit()) {
        if (f.errorText().isEmpty())
            f.fail();
        if (error)
            *error = f.errorText();
        return false;
    }
    return true;
}
