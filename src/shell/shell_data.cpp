#include "shell/shell_data.h"

#include "core/counters.h"
#include "core/db.h"
#include "core/passwords.h"
#include "core/refusal.h"
#include "core/schema.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>

void writeMenuCatalogue(const QSqlDatabase &db, const QList<MenuCatalogueRow> &rows)
{
    for (const MenuCatalogueRow &r : rows)
        Db::exec(db,
                 "INSERT INTO M_TBL_MENUDETAILS (MENU_ID, GROUP_ID, GROUP_NAME, Menu_Name, MENU_CAPTION) "
                 "VALUES (?, ?, ?, ?, ?)",
                 {r.menuId, r.groupId, r.groupName, r.menuName, r.caption});
}

QSet<QString> deniedMenuNames(const QSqlDatabase &db, qint64 loginId)
{
    QSqlQuery q = Db::exec(db,
                           "SELECT d.Menu_Name, s.SHOW_MENU FROM M_TBL_MENUSHOW s "
                           "INNER JOIN M_TBL_MENUDETAILS d ON s.MENU_ID = d.MENU_ID WHERE s.LOGIN_ID = ?",
                           {loginId});
    QSet<QString> denied;
    while (q.next())
        if (q.value(1).toString().trimmed() == QLatin1String("N"))
            denied.insert(q.value(0).toString().trimmed().toUpper());
    return denied;
}

std::optional<QSet<QString>> currentDeniedMenuNames(const QSqlDatabase &db, qint64 loginId)
{
    // The login's row comes back even when it is refused nothing (one row, no name); no row means it is gone.
    QSqlQuery q =
        Db::exec(db,
                 "SELECT d.Menu_Name FROM MST_LOGINDETAILS l "
                 "LEFT JOIN M_TBL_MENUSHOW s ON s.LOGIN_ID = l.LOGIN_ID AND TRIM(s.SHOW_MENU) = 'N' "
                 "LEFT JOIN M_TBL_MENUDETAILS d ON d.MENU_ID = s.MENU_ID WHERE l.LOGIN_ID = ?",
                 {loginId});
    if (!q.next())
        return std::nullopt;
    QSet<QString> denied;
    do {
        const QString name = q.value(0).toString().trimmed();
        if (!name.isEmpty())
            denied.insert(name.toUpper());
    } while (q.next());
    return denied;
}

QStringList administrationControls()
{
    // The main window refuses an entry whose menu is refused, so the MASTER menu counts as the entries do.
    return {QStringLiteral("MNU_MASTER"), QStringLiteral("MNU_CREATELOGIN"),
            QStringLiteral("MNU_GRANTMENUACCESS")};
}

// The logins l that can open CREATE LOGINS and GRANT MENU ACCESS RIGHTS, judged as the windows and the main
// window judge them: designation "ADMIN", and no "N" on any administration control. Binds the controls.
static const QString AbleLogin =
    QStringLiteral("UPPER(TRIM(l.USER_DESIGNATION)) = 'ADMIN' AND NOT EXISTS (SELECT 1 FROM M_TBL_MENUSHOW s "
                   "INNER JOIN M_TBL_MENUDETAILS d ON d.MENU_ID = s.MENU_ID WHERE s.LOGIN_ID = l.LOGIN_ID "
                   "AND TRIM(s.SHOW_MENU) = 'N' AND UPPER(TRIM(d.Menu_Name)) IN (?, ?, ?))");

static QVariantList withControls(QVariantList values)
{
    for (const QString &c : administrationControls())
        values << c;
    return values;
}

bool canAdministerLogins(const QSqlDatabase &db, qint64 loginId)
{
    return Db::scalar(db, "SELECT 1 FROM MST_LOGINDETAILS l WHERE l.LOGIN_ID = ? AND " + AbleLogin,
                      withControls({loginId}))
        .isValid();
}

namespace {

/// Keeps one login able to administer the others across a write to one login or its rights, which runs
/// inside the guard's transaction: the write goes first, then check() refuses it, and the transaction rolls
/// it back, when the login could administer before and nobody can after.
class AdministrationGuard
{
public:
    AdministrationGuard(const QSqlDatabase &db, qint64 loginId) : m_db(db), m_tx(Transaction::joinOrBegin(db))
    {
        // Two workstations each taking one of two administrators away must not both see the other one stay:
        // the administrators' rows are locked first, so the second waits and then counts what the first left
        // (SQLite's write transaction holds the whole file already).
        QSqlQuery lock =
            Db::exec(db, "SELECT LOGIN_ID FROM MST_LOGINDETAILS WHERE UPPER(TRIM(USER_DESIGNATION)) = "
                         "'ADMIN' ORDER BY LOGIN_ID" +
                             Dialect::forUpdate(db));
        while (lock.next()) {
        }
        m_couldAdminister = canAdministerLogins(db, loginId);
    }

    void check(const QString &refusal, const QString &focus = QString())
    {
        if (m_couldAdminister &&
            !Db::scalar(m_db, "SELECT 1 FROM MST_LOGINDETAILS l WHERE " + AbleLogin + " LIMIT 1",
                        withControls({}))
                 .isValid())
            throw Refusal(refusal, focus);
    }

    void commit() { m_tx.commit(); }

private:
    QSqlDatabase m_db;
    Transaction m_tx;
    bool m_couldAdminister = false;
};

const QString NobodyElse =
    QStringLiteral("no other login could then open CREATE LOGINS and GRANT MENU ACCESS RIGHTS ....");

} // namespace

SqlStatement menuRightsStatement(std::optional<qint64> loginId)
{
    // An outer join, so that an entry added to the catalogue after the login's rights were saved is listed
    // (as "Y") and can be refused like any other.
    if (loginId)
        return {"SELECT d.MENU_ID, d.GROUP_NAME, d.MENU_CAPTION, COALESCE(s.SHOW_MENU, 'Y') AS SHOW_MENU "
                "FROM M_TBL_MENUDETAILS d LEFT JOIN M_TBL_MENUSHOW s "
                "ON s.MENU_ID = d.MENU_ID AND s.LOGIN_ID = ? ORDER BY d.GROUP_ID, d.MENU_ID",
                {*loginId}};
    return {"SELECT MENU_ID, GROUP_NAME, MENU_CAPTION, 'Y' AS SHOW_MENU FROM M_TBL_MENUDETAILS "
            "ORDER BY GROUP_ID, MENU_ID",
            {}};
}

QList<MenuRight> readMenuRights(const QSqlDatabase &db, std::optional<qint64> loginId)
{
    const SqlStatement rights = menuRightsStatement(loginId);
    QSqlQuery q = Db::exec(db, rights.sql, rights.values);
    QList<MenuRight> out;
    while (q.next())
        out << MenuRight{q.value(0).toLongLong(), q.value(1).toString().trimmed(),
                         q.value(2).toString().trimmed(), q.value(3).toString().trimmed()};
    return out;
}

void saveMenuRights(const QSqlDatabase &db, qint64 loginId, const QList<QPair<qint64, QString>> &rights)
{
    // One transaction: a missing row means "enabled", so a save that stopped half-way would widen the rights.
    AdministrationGuard tx(db, loginId);
    Db::exec(db, "DELETE FROM M_TBL_MENUSHOW WHERE LOGIN_ID = ?", {loginId});
    for (const auto &[menuId, show] : rights) {
        const QString s = show.trimmed();
        Db::exec(db,
                 "INSERT INTO M_TBL_MENUSHOW (LOGIN_ID, MENU_ID, SHOW_MENU, MENU_DISP) VALUES (?, ?, ?, ?)",
                 {loginId, menuId, s, s == QLatin1String("Y") ? ".Enabled=TRUE" : ".Enabled=FALSE"});
    }
    tx.check(QStringLiteral(
                 "NO OTHER LOGIN COULD THEN OPEN CREATE LOGINS AND GRANT MENU ACCESS RIGHTS: KEEP \"Y\" "
                 "ON MASTER, CREATE LOGINS AND GRANT MENU ACCESS RIGHTS FOR THIS LOGIN ...."),
             QStringLiteral("Grid1"));
    tx.commit();
}

void deleteMenuRights(const QSqlDatabase &db, qint64 loginId)
{
    Transaction tx(db);
    Db::exec(db, "DELETE FROM M_TBL_MENUSHOW WHERE LOGIN_ID = ?", {loginId});
    tx.commit();
}

std::optional<LoginInfo> readLoginInfo(const QSqlDatabase &db, qint64 loginId)
{
    QSqlQuery q = Db::exec(db,
                           "SELECT FULL_NAME, USER_DESIGNATION, USER_DEPARTMENT FROM MST_LOGINDETAILS "
                           "WHERE LOGIN_ID = ?",
                           {loginId});
    if (!q.next())
        return std::nullopt;
    return LoginInfo{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
}

bool isAdministrator(const QSqlDatabase &db, qint64 loginId)
{
    const QVariant d =
        Db::scalar(db, "SELECT USER_DESIGNATION FROM MST_LOGINDETAILS WHERE LOGIN_ID = ?", {loginId});
    return d.isValid() && d.toString().trimmed().toUpper() == QLatin1String("ADMIN");
}

SqlStatement loginsStatement()
{
    return {"SELECT LOGIN_ID, USER_NAME, FULL_NAME, Module_For, USER_DESIGNATION, LAST_LOGIN, Last_LoginTime "
            "FROM MST_LOGINDETAILS ORDER BY FULL_NAME, LOGIN_ID",
            {}};
}

QStringList listDepartments(const QSqlDatabase &db)
{
    QSqlQuery q = Db::exec(db, "SELECT Dept_Name FROM Mst_Tbl_Department ORDER BY Dept_Name");
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

bool loginNameTaken(const QSqlDatabase &db, const QString &userName, qint64 exceptId)
{
    return Db::scalar(db, "SELECT 1 FROM MST_LOGINDETAILS WHERE UPPER(USER_NAME) = ? AND LOGIN_ID <> ?",
                      {userName.trimmed().toUpper(), exceptId})
        .isValid();
}

qint64 insertLogin(const QSqlDatabase &db, const LoginInput &in)
{
    const QString hash = Passwords::hash(in.password.trimmed());
    const qint64 id = Get_Counter("LoginId", db);
    Transaction tx(db);
    Db::exec(db,
             "INSERT INTO MST_LOGINDETAILS (LOGIN_ID, USER_NAME, USER_PASSWORD, FULL_NAME, Module_For, "
             "USER_DESIGNATION) VALUES (?, ?, ?, ?, ?, ?)",
             {id, in.userName.trimmed().toUpper(), hash, in.fullName.trimmed().toUpper(),
              in.department.trimmed(), in.designation.trimmed()});
    Set_Counter("LoginId", id, db);
    tx.commit();
    return id;
}

void updateLogin(const QSqlDatabase &db, qint64 loginId, const LoginInput &in)
{
    // A login saved as ADMIN loses nothing it could do, so only another designation is guarded.
    std::optional<AdministrationGuard> guard;
    if (in.designation.trimmed().toUpper() != QLatin1String("ADMIN"))
        guard.emplace(db, loginId);
    // The guard's transaction when there is one, else the caller's or one of its own.
    Transaction tx = Transaction::joinOrBegin(db);
    QSqlQuery q;
    if (in.password.trimmed().isEmpty()) {
        q = Db::exec(db,
                     "UPDATE MST_LOGINDETAILS SET USER_NAME = ?, FULL_NAME = ?, Module_For = ?, "
                     "USER_DESIGNATION = ? WHERE LOGIN_ID = ?",
                     {in.userName.trimmed().toUpper(), in.fullName.trimmed().toUpper(),
                      in.department.trimmed(), in.designation.trimmed(), loginId});
    } else {
        q = Db::exec(
            db,
            "UPDATE MST_LOGINDETAILS SET USER_NAME = ?, USER_PASSWORD = ?, FULL_NAME = ?, Module_For = ?, "
            "USER_DESIGNATION = ? WHERE LOGIN_ID = ?",
            {in.userName.trimmed().toUpper(), Passwords::hash(in.password.trimmed()),
             in.fullName.trimmed().toUpper(), in.department.trimmed(), in.designation.trimmed(), loginId});
    }
    if (q.numRowsAffected() == 0)
        throw DbError(QStringLiteral("The login %1 no longer exists.").arg(loginId));
    if (guard) {
        guard->check("Login must stay ADMIN: " + NobodyElse, QStringLiteral("Cmb_Designation"));
        guard->commit();
    }
    tx.commit();
}

void deleteLogin(const QSqlDatabase &db, qint64 loginId)
{
    AdministrationGuard tx(db, loginId);
    QSqlQuery q = Db::exec(db, "DELETE FROM MST_LOGINDETAILS WHERE LOGIN_ID = ?", {loginId});
    if (q.numRowsAffected() == 0)
        throw DbError(QStringLiteral("The login %1 no longer exists.").arg(loginId));
    tx.check("Login cannot be deleted: " + NobodyElse);
    tx.commit();
}

void saveFinancialYear(const QSqlDatabase &db, const QString &prefix, const QString &finYear,
                       const QString &locationName)
{
    const QString p = prefix.trimmed().toUpper();
    const QString y = finYear.trimmed().toUpper();
    if (p.isEmpty() || !isValidFinYear(y))
        throw DbError(QStringLiteral("The invoice prefix or the financial year is not valid."));
    Transaction tx(db);
    QSqlQuery q = Db::exec(db, "UPDATE MST_LOCATIONDETAILS SET PREFIX_NAME = ?, FIN_YEAR = ?", {p, y});
    // With no location record the year would be kept for this run only; the record is added instead.
    if (q.numRowsAffected() == 0)
        Db::exec(
            db,
            "INSERT INTO MST_LOCATIONDETAILS (LOC_ID, LOC_NAME, PREFIX_NAME, FIN_YEAR) VALUES (1, ?, ?, ?)",
            {locationName.trimmed(), p, y});
    tx.commit();
}

std::optional<qint64> invoiceCounter(const QSqlDatabase &db, const QString &finYear)
{
    const QVariant v = Db::scalar(db, "SELECT COUNTER FROM MST_COUNTER WHERE CODE = ?", {finYear.trimmed()});
    if (!v.isValid())
        return std::nullopt;
    return v.toLongLong();
}

qint64 highestIssuedInvoiceSerial(const QSqlDatabase &db, const QString &finYear)
{
    const QString year = finYear.trimmed();
    QSqlQuery q = Db::exec(db,
                           "SELECT INVOICE_NO FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'VHS003' AND " +
                               Dialect::ilike("INVOICE_NO"),
                           {Dialect::likeContains("/" + year + "/")});
    qint64 highest = 0;
    while (q.next()) {
        // prefix/year/serial: the prefix itself may hold a slash, so the year and serial are read from the
        // end.
        const QStringList parts = q.value(0).toString().trimmed().split('/');
        if (parts.size() < 3 || parts.at(parts.size() - 2).trimmed().compare(year, Qt::CaseInsensitive) != 0)
            continue;
        bool ok = false;
        const qint64 serial = parts.last().trimmed().toLongLong(&ok);
        if (ok && serial > highest)
            highest = serial;
    }
    return highest;
}

bool setInvoiceCounter(const QSqlDatabase &db, const QString &finYear, qint64 value, qint64 *highest)
{
    const QString year = finYear.trimmed();
    Transaction tx(db);
    const qint64 issued = highestIssuedInvoiceSerial(db, year);
    if (highest)
        *highest = issued;
    if (value < issued)
        return false;
    QSqlQuery q = Db::exec(db, "UPDATE MST_COUNTER SET COUNTER = ? WHERE CODE = ?", {value, year});
    if (q.numRowsAffected() == 0)
        Db::exec(db, "INSERT INTO MST_COUNTER (CODE, COUNTER) VALUES (?, ?)", {year, value});
    tx.commit();
    return true;
}

namespace MenuExchange {

QSqlDatabase open(const QString &path, const QString &connectionName, bool forImport)
{
    if (forImport && !QFileInfo::exists(path))
        throw DbError(QStringLiteral("The file %1 does not exist.").arg(path));
    close(connectionName);
    QString error;
    {
        QSqlDatabase file = QSqlDatabase::addDatabase("QSQLITE", connectionName);
        file.setDatabaseName(path);
        if (forImport)
            file.setConnectOptions("QSQLITE_OPEN_READONLY");
        // SQLite opens any file; the first read tells whether it is a database. Its own words name no file
        // and no remedy: the office's do.
        if (!file.open())
            error = forImport
                        ? QStringLiteral("The file %1 cannot be opened: this user may not read it, or it "
                                         "is not a file. Choose another.")
                              .arg(QDir::toNativeSeparators(path))
                        : QStringLiteral("The exchange file could not be made there. Choose another name.");
        else if (QSqlQuery probe(file); probe.exec("SELECT COUNT(*) FROM sqlite_master"))
            return file;
        else
            error =
                QStringLiteral("The file %1 is not a menu details exchange file. Choose the file an export "
                               "of the menu details wrote.")
                    .arg(QDir::toNativeSeparators(path));
    }
    close(connectionName);
    throw DbError(error);
}

QString notExchangeFileText()
{
    return QStringLiteral("it is not a menu details exchange file. Choose another name.");
}

void close(const QString &connectionName)
{
    if (!QSqlDatabase::contains(connectionName))
        return;
    {
        QSqlDatabase file = QSqlDatabase::database(connectionName, false);
        file.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}

static QList<MenuCatalogueRow> readCatalogue(const QSqlDatabase &db)
{
    QSqlQuery q = Db::exec(db, "SELECT MENU_ID, GROUP_ID, GROUP_NAME, Menu_Name, MENU_CAPTION "
                               "FROM M_TBL_MENUDETAILS ORDER BY GROUP_ID, MENU_ID");
    QList<MenuCatalogueRow> rows;
    while (q.next())
        rows << MenuCatalogueRow{q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toString(),
                                 q.value(3).toString(), q.value(4).toString()};
    return rows;
}

Result exportCatalogue(const QSqlDatabase &file, const QSqlDatabase &db, const Progress &progress)
{
    progress(" Exporting of Menu Details about to begin");
    progress(" PLEASE WAIT CLEARING PREVIOUS DETAILS .....");
    Transaction tx(file);
    // A new or empty file gets the table; a file holding other tables but not this one is another's.
    if (Db::scalar(file, "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'").toLongLong() == 0)
        Db::exec(file, "CREATE TABLE M_Tbl_MenuDetails (Menu_Id INTEGER, Group_Id INTEGER, Group_Name TEXT, "
                       "Menu_Name TEXT, Menu_Caption TEXT)");
    else if (Db::scalar(file, "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND "
                              "lower(name) = 'm_tbl_menudetails'")
                 .toLongLong() == 0)
        throw DbError(notExchangeFileText());
    Db::exec(file, "DELETE FROM M_Tbl_MenuDetails");
    const QList<MenuCatalogueRow> rows = readCatalogue(db);
    if (rows.isEmpty()) {
        tx.commit();
        return Result::NoRecords;
    }
    for (const MenuCatalogueRow &r : rows) {
        progress(QStringList{"EXPORTING MENU DETAILS.... ", "MENU ID : " + QString::number(r.menuId),
                             "GROUP ID : " + QString::number(r.groupId), "GROUP NAME: " + r.groupName,
                             "MENU NAME: " + r.menuName, "CAPTION: " + r.caption}
                     .join('\n'));
        Db::exec(file,
                 "INSERT INTO M_Tbl_MenuDetails (Menu_Id, Group_Id, Group_Name, Menu_Name, Menu_Caption) "
                 "VALUES (?, ?, ?, ?, ?)",
                 {r.menuId, r.groupId, r.groupName, r.menuName, r.caption});
    }
    tx.commit();
    return Result::Done;
}

static qint64 wholeNumber(const QVariant &v, const char *what)
{
    bool ok = false;
    const qint64 n = v.toString().trimmed().toLongLong(&ok);
    if (!ok)
        throw DbError(QStringLiteral("The file holds a %1 that is not a whole number: %2")
                          .arg(QLatin1String(what), v.toString()));
    return n;
}

Result importCatalogue(const QSqlDatabase &file, const QSqlDatabase &db, const QStringList &knownControls,
                       const Progress &progress, QList<NotTaken> *notTaken)
{
    progress(" PLEASE WAIT..., ABOUT TO IMPORT DETAILS ...");
    QSqlQuery q;
    try {
        q = Db::exec(file,
                     "SELECT Menu_Id, Group_Id, Group_Name, Menu_Name, Menu_Caption FROM M_Tbl_MenuDetails");
    } catch (const DbError &) {
        // A database without the exchange table and its columns is another program's.
        throw DbError(
            QStringLiteral("The file holds no menu details: it is not a menu details exchange file. "
                           "Choose another file."));
    }
    QList<MenuCatalogueRow> rows;
    while (q.next()) {
        MenuCatalogueRow r{wholeNumber(q.value(0), "menu id"), wholeNumber(q.value(1), "group id"),
                           q.value(2).toString(), q.value(3).toString().trimmed(), q.value(4).toString()};
        // Only controls of this menu: a file must not point a right at something else.
        auto known = std::find_if(knownControls.cbegin(), knownControls.cend(), [&](const QString &c) {
            return c.compare(r.menuName, Qt::CaseInsensitive) == 0;
        });
        if (known == knownControls.cend())
            throw DbError(QStringLiteral("The file names a menu control that this program does not have: %1")
                              .arg(r.menuName));
        r.menuName = *known;
        rows << r;
    }
    if (rows.isEmpty())
        return Result::NoRecords;

    Transaction tx(db);
    // MENU_ID alone identifies an entry: the rights rows refer to it. So a row may change an entry's group
    // and caption, never its control: one control's refusals must not pass to another, nor the control come
    // back under a second id that every login holds as "Y".
    QHash<qint64, QString> controlOf;
    QHash<QString, qint64> idOf;
    for (const MenuCatalogueRow &c : readCatalogue(db)) {
        const QString control = c.menuName.trimmed();
        controlOf.insert(c.menuId, control);
        idOf.insert(control.toUpper(), c.menuId);
    }
    for (const MenuCatalogueRow &r : rows) {
        const QString here = controlOf.value(r.menuId);
        const qint64 hereId = idOf.value(r.menuName.toUpper());
        const bool sameId = !here.isEmpty() && here.compare(r.menuName, Qt::CaseInsensitive) == 0;
        if (!sameId && (!here.isEmpty() || hereId != 0)) {
            if (notTaken)
                *notTaken << NotTaken{r, hereId, here};
            continue;
        }
        controlOf.insert(r.menuId, r.menuName);
        idOf.insert(r.menuName.toUpper(), r.menuId);
        QSqlQuery u = Db::exec(db,
                               "UPDATE M_TBL_MENUDETAILS SET GROUP_ID = ?, GROUP_NAME = ?, Menu_Name = ?, "
                               "MENU_CAPTION = ? WHERE MENU_ID = ?",
                               {r.groupId, r.groupName, r.menuName, r.caption, r.menuId});
        if (u.numRowsAffected() == 0)
            Db::exec(db,
                     "INSERT INTO M_TBL_MENUDETAILS (MENU_ID, GROUP_ID, GROUP_NAME, Menu_Name, MENU_CAPTION) "
                     "VALUES (?, ?, ?, ?, ?)",
                     {r.menuId, r.groupId, r.groupName, r.menuName, r.caption});
    }

    QList<qint64> logins;
    QSqlQuery l = Db::exec(db, "SELECT DISTINCT LOGIN_ID FROM M_TBL_MENUSHOW WHERE LOGIN_ID IS NOT NULL "
                               "ORDER BY LOGIN_ID");
    while (l.next())
        logins << l.value(0).toLongLong();
    const QList<MenuCatalogueRow> catalogue = readCatalogue(db);
    const QString heading = QStringLiteral("SETTING MENU ACCESS FOR MEMBERS  ....");
    for (qint64 login : logins) {
        progress(heading);
        QSet<qint64> held;
        QSqlQuery h = Db::exec(db, "SELECT MENU_ID FROM M_TBL_MENUSHOW WHERE LOGIN_ID = ?", {login});
        while (h.next())
            held.insert(h.value(0).toLongLong());
        for (const MenuCatalogueRow &c : catalogue) {
            progress(heading + "\nLOGIN ID : " + QString::number(login) + "\nMENU : " + c.caption);
            if (held.contains(c.menuId))
                continue;
            Db::exec(db,
                     "INSERT INTO M_TBL_MENUSHOW (LOGIN_ID, MENU_ID, SHOW_MENU, MENU_DISP) "
                     "VALUES (?, ?, 'Y', '.Enabled=TRUE')",
                     {login, c.menuId});
            held.insert(c.menuId);
        }
    }
    tx.commit();
    return Result::Done;
}

std::optional<QPair<qint64, qint64>> compact(const QSqlDatabase &file, const QString &path)
{
    const qint64 before = QFileInfo(path).size();
    try {
        Db::exec(file, "VACUUM");
    } catch (const DbError &) {
        return std::nullopt;
    }
    return QPair<qint64, qint64>{before, QFileInfo(path).size()};
}

} // namespace MenuExchange
