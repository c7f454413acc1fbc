#pragma once

#include <QString>
#include <stdexcept>

/// A database statement that failed; what() carries the database's own error text.
class DbError : public std::runtime_error
{
public:
    explicit DbError(const QString &text) : std::runtime_error(text.toStdString()) {}
    QString text() const { return QString::fromStdString(what()); }
};

/// A statement that broke one of the database's rules (a unique index, a required column): text() is the
/// office's own message for that rule, never the engine's, so both engines read alike.
class ConstraintError : public DbError
{
public:
    ConstraintError(const QString &message, const QString &constraint, const QString &focus = QString())
        : DbError(message), m_constraint(constraint), m_focus(focus)
    {
    }
    /// The rule's name as the schema gives it (UX_TRANS_VHS003_INVNO), upper case.
    QString constraint() const { return m_constraint; }
    /// The objectName of the control whose value broke it, where one window owns it; else empty.
    QString focus() const { return m_focus; }

private:
    QString m_constraint;
    QString m_focus;
};
