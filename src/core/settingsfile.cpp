#include "core/settingsfile.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringList>
#include <algorithm>
#include <odbcinst.h>

// unixODBC's own answers to where the odbc.ini files lie, exported by odbcinst and declared only in its
// private header: the system's folder (ODBCSYSINI, else the folder it was built with), and the user's file
// (ODBCINI, else .odbc.ini in the login's home as the password file gives it, whatever HOME says).
extern "C" char *odbcinst_system_file_path(char *buffer);
extern "C" BOOL _odbcinst_UserINI(char *fileName, BOOL verify);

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

const QList<Group> &knownGroups()
{
    // Each group as its readers read it: the connection (settings.cpp), the restore's servers
    // (kolvet_settings.cpp), the letterhead (report_data.cpp), the bank details (packageinvoice_data.cpp),
    // the SMS gateway and its balance page (sms_data.cpp, frm_SMSStatus.cpp) and the web chat
    // (frm_WebChat.cpp).
    static const QList<Group> groups = {
        {"database", {"driver", "name", "host", "port", "user", "password", "schema"}},
        {"security", {"password_key"}},
        {"letterhead",
         {"firm_name", "address", "web", "email", "contacts", "gstin", "pan", "registrations", "city",
          "signature", "logo", "background"}},
        {"bankdetails", {"bank_name", "account_name", "account_no", "branch", "ifsc"}},
        {"sms",
         {"address", "account", "password", "entity_id", "sender_id", "template_booking",
          "template_assignment", "template_docno", "contact1", "contact2", "timeout_seconds", "base_url",
          "balance_token"}},
        {"webchat", {"login_url", "login", "password"}},
        {"restore", {"servers"}},
    };
    return groups;
}

namespace {

/// One line of a settings text that is a group or a key, as QSettings reads it.
struct IniLine
{
    int number = 0;
    QString group; // the [group] it stands in, or the group this line opens
    QString key;   // empty on a [group] line
    QString value;
};

QList<IniLine> iniLines(const QByteArray &bytes)
{
    QList<IniLine> out;
    const QStringList lines = QString::fromUtf8(bytes).split('\n');
    QString group;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString t = lines.at(i).trimmed();
        if (t.isEmpty() || t.startsWith(';') || t.startsWith('#'))
            continue;
        IniLine l;
        l.number = int(i + 1);
        if (t.startsWith('[') && t.endsWith(']')) {
            group = t.mid(1, t.size() - 2);
            l.group = group;
        } else if (const qsizetype eq = t.indexOf('='); eq > 0) {
            l.group = group;
            l.key = t.left(eq).trimmed();
            l.value = t.mid(eq + 1).trimmed();
        } else {
            continue;
        }
        out << l;
    }
    return out;
}

// Edits between two names, a swap of neighbours counting as one ("drvier", "hots").
int distance(const QString &a, const QString &b)
{
    const QString x = a.toLower(), y = b.toLower();
    const qsizetype n = x.size(), m = y.size();
    QList<QList<int>> d(n + 1, QList<int>(m + 1, 0));
    for (qsizetype i = 0; i <= n; ++i)
        d[i][0] = int(i);
    for (qsizetype j = 0; j <= m; ++j)
        d[0][j] = int(j);
    for (qsizetype i = 1; i <= n; ++i)
        for (qsizetype j = 1; j <= m; ++j) {
            const int cost = x.at(i - 1) == y.at(j - 1) ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            if (i > 1 && j > 1 && x.at(i - 1) == y.at(j - 2) && x.at(i - 2) == y.at(j - 1))
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[n][m];
}

// The known name a mistyped one most likely meant, or empty when none is near.
QString nearest(const QString &name, const QStringList &known)
{
    QString best;
    int bestDistance = std::max<int>(1, int(name.size()) / 3) + 1;
    for (const QString &k : known)
        if (const int d = distance(name, k); d < bestDistance) {
            best = k;
            bestDistance = d;
        }
    return best;
}

const Group *findGroup(const QString &name)
{
    for (const Group &g : knownGroups())
        if (g.name == name)
            return &g;
    return nullptr;
}

QString groupList()
{
    QStringList names;
    for (const Group &g : knownGroups())
        names << '[' + g.name + ']';
    return names.join(", ");
}

// Groups that have the key, for a key written under the wrong group or under none.
QStringList groupsWithKey(const QString &key)
{
    QStringList out;
    for (const Group &g : knownGroups())
        if (g.keys.contains(key))
            out << '[' + g.name + ']';
    return out;
}

QString shellQuoted(const QString &path)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_./+:@%-]+$"));
    if (plain.match(path).hasMatch())
        return path;
    return '\'' + QString(path).replace('\'', "'\\''") + '\'';
}

} // namespace

QString unknownNameProblem(const QString &path, const QByteArray &bytes)
{
    for (const IniLine &l : iniLines(bytes)) {
        const QString where = QStringLiteral("in %1 line %2").arg(path).arg(l.number);
        if (l.key.isEmpty()) {
            if (findGroup(l.group))
                continue;
            QStringList names;
            for (const Group &g : knownGroups())
                names << g.name;
            if (const QString near = nearest(l.group, names); !near.isEmpty())
                return QStringLiteral("[%1] %2: did you mean [%3]?").arg(l.group, where, near);
            return QStringLiteral("[%1] %2: the program reads no such group (its groups are %3).")
                .arg(l.group, where, groupList());
        }
        const Group *g = findGroup(l.group);
        if (!g) {
            // Keys before the first [group]: QSettings files them under a group of its own that nothing
            // reads.
            const QStringList homes = groupsWithKey(l.key);
            if (!homes.isEmpty())
                return QStringLiteral("%1 %2 stands before any group: did you mean it under %3?")
                    .arg(l.key, where, homes.join(" or "));
            return QStringLiteral("%1 %2 stands before any group (the groups are %3).")
                .arg(l.key, where, groupList());
        }
        if (g->keys.contains(l.key))
            continue;
        if (const QString near = nearest(l.key, g->keys); !near.isEmpty())
            return QStringLiteral("%1 %2: did you mean %3?").arg(l.key, where, near);
        if (const QStringList homes = groupsWithKey(l.key); !homes.isEmpty())
            return QStringLiteral("%1 %2: [%3] has no such key; did you mean it under %4?")
                .arg(l.key, where, g->name, homes.join(" or "));
        return QStringLiteral("%1 %2: [%3] has no such key (its keys are %4).")
            .arg(l.key, where, g->name, g->keys.join(", "));
    }
    return {};
}

QString exposedPasswordProblem(const QString &path, const QByteArray &bytes)
{
    if (!(QFileInfo(path).permissions() & (QFile::ReadGroup | QFile::ReadOther)))
        return {};
    for (const IniLine &l : iniLines(bytes)) {
        if (l.key != QLatin1String("password") || l.value.isEmpty() || l.value.startsWith(';') ||
            l.value == QLatin1String("\"\""))
            continue;
        return QStringLiteral("The settings file %1 holds a password ([%2] line %3) and other users of this "
                              "computer can read it. Make it its owner's alone with: chmod 600 %4")
            .arg(path, l.group)
            .arg(l.number)
            .arg(shellQuoted(path));
    }
    return {};
}

QString fileProblem(const QString &path, bool passwordsChecked)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    QFile f(path);
    if (!info.isFile() || !f.open(QIODevice::ReadOnly))
        return QStringLiteral("The settings file %1 cannot be read.").arg(path);
    const QByteArray bytes = f.readAll();
    // QSettings reads anything as an empty file: a damaged or foreign file must not pass for the defaults.
    if (const QString problem = iniTextProblem(bytes); !problem.isEmpty())
        return QStringLiteral("The settings file %1 is not a settings file: %2.").arg(path, problem);
    if (const QString problem = unknownNameProblem(path, bytes); !problem.isEmpty())
        return problem;
    if (passwordsChecked)
        return exposedPasswordProblem(path, bytes);
    return {};
}

QList<OdbcIniFile> odbcIniFiles()
{
    // Without verify it only names the file (with it, it would make the file).
    char userBuffer[4097] = {};
    _odbcinst_UserINI(userBuffer, 0);
    const QString user = QString::fromLocal8Bit(userBuffer);
    char buffer[4097] = {};
    const char *folder = odbcinst_system_file_path(buffer);
    const QString system = QString::fromLocal8Bit(folder ? folder : buffer) + "/odbc.ini";
    QList<OdbcIniFile> out;
    for (const QString &p : {user, system})
        out << OdbcIniFile{p, QFileInfo(p).isFile()};
    return out;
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
