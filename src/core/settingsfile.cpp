#include "core/settingsfile.h"

#include <QFileInfo>
#include <QStringDecoder>
#include <QStringList>
#include <odbcinst.h>

namespace SettingsFile {

QString iniTextProblem(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return QStringLiteral("it is not text");
    const QStringList lines = text.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i);
        if (line.endsWith('\r'))
            line.chop(1);
        for (QChar c : line)
            if ((c.unicode() < 0x20 && c != '\t') || c.unicode() == 0x7F)
                return QStringLiteral("line %1 holds control characters").arg(i + 1);
        const QString t = line.trimmed();
        if (t.isEmpty() || t.startsWith(';') || t.startsWith('#'))
            continue;
        if (t.startsWith('[') && t.endsWith(']') && t.size() > 2)
            continue;
        if (t.indexOf('=') > 0)
            continue;
        return QStringLiteral("line %1 is neither a [group] nor a key=value line").arg(i + 1);
    }
    return {};
}

static QString odbcValue(const QString &section, const char *key, const char *file)
{
    char buffer[1024] = {};
    const QByteArray s = section.toUtf8();
    SQLGetPrivateProfileString(s.constData(), key, "", buffer, int(sizeof buffer), file);
    return QString::fromUtf8(buffer).trimmed();
}

static QString firstOdbcValue(const QString &section, std::initializer_list<const char *> keys)
{
    for (const char *key : keys)
        if (const QString v = odbcValue(section, key, "odbc.ini"); !v.isEmpty())
            return v;
    return {};
}

OdbcDataSource readOdbcDataSource(const QString &dsn)
{
    OdbcDataSource d;
    d.driver = odbcValue(dsn, "Driver", "odbc.ini");
    if (d.driver.isEmpty())
        return d;
    const QString library = d.driver.contains('/') ? d.driver : odbcValue(d.driver, "Driver", "odbcinst.ini");
    d.postgres = QFileInfo(library).fileName().contains("psqlodbc", Qt::CaseInsensitive) ||
                 d.driver.contains("postgres", Qt::CaseInsensitive);
    d.database = firstOdbcValue(dsn, {"Database"});
    d.host = firstOdbcValue(dsn, {"Servername", "Server"});
    d.port = firstOdbcValue(dsn, {"Port"}).toInt();
    d.user = firstOdbcValue(dsn, {"Username", "UID", "User"});
    d.password = firstOdbcValue(dsn, {"Password", "PWD"});
    return d;
}

} // namespace SettingsFile
