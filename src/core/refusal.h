#pragma once

#include <QString>
#include <stdexcept>

/// A rule of the office says no: the record is not open for this, an amount is missing, the number is taken.
/// Distinct from DbError (the database failed): a window shows a refusal's text as it stands and puts the focus
/// on the control it names, where it names one.
class Refusal : public std::runtime_error
{
public:
    explicit Refusal(const QString &text, const QString &focus = QString())
        : std::runtime_error(text.toStdString()), m_text(text), m_focus(focus)
    {
    }
    QString text() const { return m_text; }
    /// The objectName of the control the user must change, or empty.
    QString focus() const { return m_focus; }

private:
    QString m_text;
    QString m_focus;
};
