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
