#include "shell/login_data.h"

#include "core/clock.h"
#include "core/db.h"
#include "core/passwords.h"

std::optional<LocationRecord> readLocation(const QSqlDatabase &db)
{
    QSqlQuery q = Db::exec(db, "SELECT LOC_NAME, PREFIX_NAME, FIN_YEAR FROM MST_LOCATIONDETAILS ORDER BY LOC_ID");
    if (!q.next())
        return std::nullopt;
    return LocationRecord{q.value(0).toString().trimmed(), q.value(1).toString().trimmed(),
                          q.value(2).toString().trimmed()};
}

std::optional<QString> findLoginFullName(const QSqlDatabase &db, const QString &userName)
{
    QSqlQuery q = Db::exec(db, "SELECT FULL_NAME FROM MST_LOGINDETAILS WHERE UPPER(USER_NAME) = UPPER(?)",
                           {userName.trimmed()});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString();
}

LoginResult checkLogin(const QSqlDatabase &db, const QString &userName, const QString &password,
                       const QString &passwordKey)
{
    LoginResult result;
    QSqlQuery q = Db::exec(
        db, "SELECT LOGIN_ID, USER_PASSWORD, FULL_NAME FROM MST_LOGINDETAILS WHERE UPPER(USER_NAME) = UPPER(?)",
        {userName.trimmed()});
    if (!q.next())
        return result;
    const qint64 id = q.value(0).toLongLong();
    const QString stored = q.value(1).toString();
    const QString typed = password.trimmed();
    bool legacy = false;
    if (Passwords::isHash(stored)) {
        if (!Passwords::verifyHash(stored, typed)) {
            result.status = LoginResult::WrongPassword;
            return result;
        }
    } else if (!typed.isEmpty() && stored == Scramble_Text(typed, passwordKey)) {
        legacy = true;
    } else {
        result.status = LoginResult::WrongPassword;
        return result;
    }
    const QString rehash = legacy ? Passwords::hash(typed) : QString();
    Transaction tx(db);
    if (legacy)
        Db::exec(db, "UPDATE MST_LOGINDETAILS SET USER_PASSWORD = ? WHERE LOGIN_ID = ?", {rehash, id});
    Db::exec(db, "UPDATE MST_LOGINDETAILS SET LAST_LOGIN = ?, Last_LoginTime = ? WHERE LOGIN_ID = ?",
             {Clock::today(), Clock::time().toString("HH:mm:ss"), id});
    tx.commit();
    result.status = LoginResult::Accepted;
    result.loginId = id;
    result.fullName = q.value(2).toString();
    return result;
}
