// The session settings the program keeps of each PostgreSQL connection and gives its other sessions: the
// search path that names the office's schema, the date, interval and time-zone styles, and the output forms
// its values are read in, as the connection's first session was set up (by the settings' schema, the data
// source's options or the login's own settings on the server). A session made again after the server ended
// one, or a connection made beside it for a grid or a reader, starts as the server starts a session, which
// may be in another office's schema or read its dates otherwise; given the kept settings, it reads and writes
// the rows the program's own connection would, and one that cannot be given them is not used.
#include "core/db.h"
#include "core/db_p.h"
#include "core/settingsstep.h"

#include <QMutexLocker>
#include <QSqlQuery>
#include <QSqlRecord>
#include <optional>

namespace Db {

QHash<QString, Office> g_offices;

namespace {

const char *const SessionSettings[] = {"search_path", "DateStyle",          "IntervalStyle", "TimeZone",
                                       "jit",         "extra_float_digits", "bytea_output"};

} // namespace

static QList<std::pair<QString, QString>> readSessionSettings(const QSqlDatabase &db)
{
    QStringList asked;
    for (const char *setting : SessionSettings)
        asked << QStringLiteral("current_setting('%1', true)").arg(QLatin1String(setting));
    QList<std::pair<QString, QString>> settings;
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT ") + asked.join(QStringLiteral(", "))) || !q.next())
        return settings;
    // A setting the server does not know (an older one without jit) is left as the new session has it.
    for (int i = 0; i < int(std::size(SessionSettings)); ++i)
        if (!q.isNull(i))
            settings.append({QLatin1String(SessionSettings[i]), q.value(i).toString()});
    return settings;
}

static std::optional<Office> keptOffice(const QString &connectionName)
{
    QMutexLocker lock(&g_stateMutex);
    const auto found = g_offices.constFind(connectionName);
    if (found == g_offices.constEnd())
        return std::nullopt;
    return *found;
}

static void keepOffice(const QString &connectionName, const Office &office)
{
    QMutexLocker lock(&g_stateMutex);
    g_offices.insert(connectionName, office);
}

void forgetOffice(const QString &connectionName)
{
    QMutexLocker lock(&g_stateMutex);
    g_offices.remove(connectionName);
}

// The name the program's own sessions carry in the server's list of sessions, as its readers carry theirs.
const QString ProgramSessionName = QStringLiteral("VORANTIK");

// A PostgreSQL connection learns its office once: its first session reads the settings it was given (by the
// settings' schema, the data source's options or the login's own settings on the server), kept under the
// connection's name. Every later session of that name, made again after the server ended the last one, and
// every connection made beside it, is given those kept settings rather than reading them again: a session the
// server has ended reads nothing, and a new one left as the server starts it may work in another office's
// schema. A session that cannot be given them is not used.
bool settleOffice(const QSqlDatabase &db, QString *error)
{
    const QString name = db.connectionName();
    std::optional<Office> office = keptOffice(name);
    const bool first = !office;
    if (first)
        office = Office{readSessionSettings(db), ProgramSessionName};
    if (!office->settings.isEmpty() &&
        takeSessionSettings(db, first ? QList<std::pair<QString, QString>>() : office->settings,
                            office->application)) {
        if (first)
            keepOffice(name, *office);
        return true;
    }
    if (error)
        *error = DbText::OfficeNotTaken;
    return false;
}

QList<std::pair<QString, QString>> sessionSettings(const QSqlDatabase &db)
{
    if (std::optional<Office> kept = keptOffice(db.connectionName()))
        return kept->settings;
    return readSessionSettings(db);
}

bool takeSessionSettings(const QSqlDatabase &db, const QList<std::pair<QString, QString>> &settings,
                         const QString &application)
{
    const SettingsStep step(settings, application);
    if (step.empty())
        return true;
    QSqlQuery q(db);
    if (!q.prepare(step.sql()))
        return false;
    for (const QString &value : step.values())
        q.addBindValue(value);
    if (!q.exec() || !q.next())
        return false;
    QStringList answer;
    for (int i = 0; i < q.record().count(); ++i)
        answer << q.value(i).toString();
    return step.taken(answer);
}

} // namespace Db
