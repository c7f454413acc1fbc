#pragma once

#include <QSqlError>
#include <QString>
#include <QVariantList>
#include <optional>

/// The rules the schema enforces, each with the message the office reads when a statement breaks one, for
/// instance when two workstations keep the same invoice number at once and the second loses the race on the
/// unique index. One table serves every window: Db::exec turns such a failure into a ConstraintError.
namespace Constraints {

struct Broken
{
    QString constraint; // as the schema names it, upper case; empty for a rule the table does not list
    QString message;
    QString focus;
};

/// Which rule the failed statement broke, and its message with the offending value filled in (from
/// PostgreSQL's detail, else from the statement's bound values). nullopt when the error is no constraint
/// failure.
std::optional<Broken> identify(const QSqlError &error, const QString &sql, const QVariantList &values);

/// The message of a listed rule for a value ("INVOICE NO : TST/2026-27/5 ALREADY EXISTS ....").
QString message(const QString &constraint, const QString &value);

} // namespace Constraints
