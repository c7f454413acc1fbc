#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

/// The one step by which every session the program makes on PostgreSQL is given the office's session
/// settings (Db::sessionSettings) and its name in the server's list of sessions: one statement, and the
/// answer compared with what was given, so that a session the server gave another setting is not used. The
/// program's own connections and the readers beside them, on Qt's drivers or on a libpq session of their
/// own, all take this step.
class SettingsStep
{
public:
    explicit SettingsStep(const QList<std::pair<QString, QString>> &settings,
                          const QString &application = QString());

    /// Nothing to give.
    bool empty() const { return m_values.isEmpty(); }
    /// The statement: its values bound in order at ? marks, or at $1, $2, ... when numbered (libpq).
    QString sql(bool numbered = false) const;
    /// The values it binds, in order.
    const QStringList &values() const { return m_values; }
    /// True when the answer (the statement's one row, column by column) shows every setting as given.
    bool taken(const QStringList &answer) const;

private:
    QStringList m_values;
    QStringList m_wanted;
};
