#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <optional>

/// A bound value as the text of a parameter, which the server reads as it reads the Qt driver's literal for
/// the value; nullopt for a kind this road does not bind (the statement then runs the ordinary way). *isNull
/// for the values the driver binds as NULL, a null text or date among them.
std::optional<QByteArray> pgParameter(const QVariant &v, bool *isNull);

/// The "?" placeholders as PostgreSQL's "$1", "$2"... outside quoted text; nullopt for what this road leaves
/// to the driver: named placeholders, dollar quotes, comments, a second statement.
std::optional<QByteArray> numberedPlaceholders(const QString &sql);
