#include "core/settingsstep.h"

SettingsStep::SettingsStep(const QList<std::pair<QString, QString>> &settings, const QString &application)
{
    for (const auto &[name, value] : settings) {
        m_values << name << value;
        m_wanted << value;
    }
    // The name is given, not compared: the server may shorten a long one.
    if (!application.isEmpty())
        m_values << QStringLiteral("application_name") << application;
}

QString SettingsStep::sql(bool numbered) const
{
    QStringList set;
    for (qsizetype i = 0; i < m_values.size(); i += 2)
        set << (numbered ? QStringLiteral("set_config($%1, $%2, false)").arg(i + 1).arg(i + 2)
                         : QStringLiteral("set_config(?, ?, false)"));
    return QStringLiteral("SELECT ") + set.join(QStringLiteral(", "));
}

bool SettingsStep::taken(const QStringList &answer) const
{
    if (answer.size() < m_wanted.size())
        return false;
    for (qsizetype i = 0; i < m_wanted.size(); ++i)
        if (answer.at(i) != m_wanted.at(i))
            return false;
    return true;
}
