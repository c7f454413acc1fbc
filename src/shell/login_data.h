#pragma once

#include <QSqlDatabase>
#include <QString>
#include <optional>

/// The installation's location record.
struct LocationRecord
{
    QString name;
    QString prefix;
    QString finYear;
};

/// The first row of MST_LOCATIONDETAILS, or nullopt when the table is empty. Throws DbError.
std::optional<LocationRecord> readLocation(const QSqlDatabase &db);

/// The full name of the login with this user name (compared trimmed, without regard to case). Throws DbError.
std::optional<QString> findLoginFullName(const QSqlDatabase &db, const QString &userName);

struct LoginResult
{
    enum Status { Accepted, UnknownUser, WrongPassword } status = UnknownUser;
    qint64 loginId = 0;
    QString fullName;
};

/// Checks a user name and password. A password still stored in the old scrambled form is accepted once and
/// stored again as a hash. On acceptance stamps LAST_LOGIN and Last_LoginTime. Throws DbError.
LoginResult checkLogin(const QSqlDatabase &db, const QString &userName, const QString &password,
                       const QString &passwordKey);
