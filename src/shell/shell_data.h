#pragma once

#include "core/db.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The data side of the shell's administration windows: menu catalogue and rights, logins, the financial year,
// the invoice serial and the menu-details exchange file. Every function throws DbError on a database failure.

/// One row of the menu catalogue M_TBL_MENUDETAILS.
struct MenuCatalogueRow
{
    qint64 menuId = 0;
    qint64 groupId = 0;
    QString groupName;
    QString menuName;
    QString caption;
};

/// Writes the catalogue rows (a new database's catalogue).
void writeMenuCatalogue(const QSqlDatabase &db, const QList<MenuCatalogueRow> &rows);

/// The menu controls the login's rights rows mark "N", upper-cased, read in one query.
QSet<QString> deniedMenuNames(const QSqlDatabase &db, qint64 loginId);
/// The same set as it stands now, read with whether the login still exists in one query (by the keys of the
/// logins, the rights and the catalogue): nullopt when the login has been removed.
std::optional<QSet<QString>> currentDeniedMenuNames(const QSqlDatabase &db, qint64 loginId);

/// One line of a login's rights: a catalogue entry and the permission it holds for the login.
struct MenuRight
{
    qint64 menuId = 0;
    QString groupName;
    QString caption;
    QString show; // "Y" or "N"
};

/// Every catalogue entry with the login's permission ("Y" where the login has no row), in group order:
/// MENU_ID, GROUP_NAME, MENU_CAPTION, SHOW_MENU. With no login every entry shows "Y".
SqlStatement menuRightsStatement(std::optional<qint64> loginId);
/// The same entries, read.
QList<MenuRight> readMenuRights(const QSqlDatabase &db, std::optional<qint64> loginId);
/// Replaces the login's rights rows by these (menu id, "Y"/"N") in one transaction. Refused (Refusal, nothing
/// written) when it would leave no login able to administer the others (canAdministerLogins).
void saveMenuRights(const QSqlDatabase &db, qint64 loginId, const QList<QPair<qint64, QString>> &rights);
/// Deletes every rights row of the login.
void deleteMenuRights(const QSqlDatabase &db, qint64 loginId);

/// Name, designation and department of a login.
struct LoginInfo
{
    QString fullName;
    QString designation;
    QString department;
};
std::optional<LoginInfo> readLoginInfo(const QSqlDatabase &db, qint64 loginId);

/// True when the login's designation is "ADMIN": logins, rights, the invoice serial and the menu import are
/// theirs alone.
bool isAdministrator(const QSqlDatabase &db, qint64 loginId);

/// The menu controls a login needs to open CREATE LOGINS and GRANT MENU ACCESS RIGHTS: the two entries and
/// the MASTER menu that holds them, upper-cased as the main window keys them.
QStringList administrationControls();
/// True when the login is an administrator whose rights refuse none of administrationControls(): it can open
/// both windows, so it can give back any right taken away.
bool canAdministerLogins(const QSqlDatabase &db, qint64 loginId);

/// Every login by employee name: LOGIN_ID, USER_NAME, FULL_NAME, Module_For, USER_DESIGNATION, LAST_LOGIN,
/// Last_LoginTime (never the password).
SqlStatement loginsStatement();
QStringList listDepartments(const QSqlDatabase &db);

/// What the logins window saves. An empty password on an existing login keeps the stored one.
struct LoginInput
{
    QString userName;
    QString password;
    QString fullName;
    QString department;
    QString designation;
};
/// True when another login than exceptId already has this user name (compared without regard to case).
bool loginNameTaken(const QSqlDatabase &db, const QString &userName, qint64 exceptId = 0);
/// Draws the id under "LoginId" and inserts the login; returns the id. The name is stored upper-cased and the
/// password as a hash.
qint64 insertLogin(const QSqlDatabase &db, const LoginInput &in);
/// Updates the login; throws when no login has that id. A designation other than "ADMIN" is refused (Refusal,
/// nothing written) when it would leave no login able to administer the others.
void updateLogin(const QSqlDatabase &db, qint64 loginId, const LoginInput &in);
/// Deletes the login's row (its rights rows stay); refused as updateLogin refuses.
void deleteLogin(const QSqlDatabase &db, qint64 loginId);

/// Writes the invoice prefix and financial year into the location record, adding the record when the table
/// has none. The year must pass isValidFinYear.
void saveFinancialYear(const QSqlDatabase &db, const QString &prefix, const QString &finYear,
                       const QString &locationName);

/// The last invoice serial stored for the year, or nullopt when the year has no counter row.
std::optional<qint64> invoiceCounter(const QSqlDatabase &db, const QString &finYear);
/// The highest serial among the invoice numbers (prefix/year/serial) issued under the year, cancelled ones
/// included; 0 when none.
qint64 highestIssuedInvoiceSerial(const QSqlDatabase &db, const QString &finYear);
/// Sets the year's invoice counter. Refused (returns false, *highest set) when the value is below the highest
/// serial already issued under the year.
bool setInvoiceCounter(const QSqlDatabase &db, const QString &finYear, qint64 value,
                       qint64 *highest = nullptr);

/// The menu-details exchange file: an SQLite database holding the table M_Tbl_MenuDetails.
namespace MenuExchange {

using Progress = std::function<void(const QString &status)>;

/// Opens the file by path under the connection name; for an import the file must exist and is opened
/// read-only. Throws DbError when the file cannot be opened as a database.
QSqlDatabase open(const QString &path, const QString &connectionName, bool forImport);
void close(const QString &connectionName);

/// Why an export is not written over a file that is not an exchange file (no database, or one without the
/// table M_Tbl_MenuDetails beside other tables), in the office's words, after "The file ... was not
/// written: ".
QString notExchangeFileText();

enum class Result
{
    Done,
    NoRecords
};

/// Replaces the file's rows by the catalogue, creating the table in a file that holds none, in one
/// transaction.
Result exportCatalogue(const QSqlDatabase &file, const QSqlDatabase &db, const Progress &progress);

/// A file row the import did not take, since the rights rows hang on the id: its id is another control's here
/// (that control's rights would pass to the file's), or its control is here under another id (it would come
/// back under a second id, held "Y" by every login).
struct NotTaken
{
    MenuCatalogueRow row; // as the file gives it
    qint64 hereId = 0;    // the id the control has here, or 0
    QString hereName;     // the control that has the row's id here, or empty
};

/// Merges the file's rows into the catalogue by MENU_ID and grants new entries ("Y") to every login that
/// holds rights rows, in one transaction. Every Menu_Name must be one of knownControls. A row whose id and
/// control do not match the catalogue's is left out and listed in notTaken.
Result importCatalogue(const QSqlDatabase &file, const QSqlDatabase &db, const QStringList &knownControls,
                       const Progress &progress, QList<NotTaken> *notTaken = nullptr);

/// Compacts the file (VACUUM); sizes in bytes before and after, or nullopt on failure.
std::optional<QPair<qint64, qint64>> compact(const QSqlDatabase &file, const QString &path);

} // namespace MenuExchange
