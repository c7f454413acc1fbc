#pragma once

#include "core/db.h"
#include "core/refusal.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

/// One column of a lookup register as its grid shows it and its checks hold it.
struct LookupColumn
{
    enum class Kind
    {
        Integer,
        Text,
        Amount,
        Flag
    };
    QString field;
    QString header;
    Kind kind = Kind::Text;
    int maxLength = 0;     // text: the most characters the column holds (0: no limit of ours)
    bool required = false; // blank refused
    bool unique = false;   // a second row with the same value refused (the key always is)
    bool percent = false;  // an amount column holding a percent: typed as a number, not as rupees and paise
};

/// A lookup register kept in a bound grid: its window, table, order and columns.
struct LookupGridSpec
{
    QString window;      // "frm_Fuel"
    QString caption;     // window caption
    QString dataControl; // object name of the data control bar
    QString dataCaption; // its caption
    QString table;
    QString orderBy;
    QString key; // the key column (always the first column)
    QList<LookupColumn> columns;
    bool upperCase = true;     // letters typed become capitals
    bool editable = true;      // cells may be changed, rows added and deleted
    bool enterAsTab = false;   // Enter moves on as Tab does
    bool dockedControl = true; // the data control docked at the bottom

    int columnIndex(const QString &field) const;
};

namespace LookupGrids {

/// The ten bound-grid windows, in menu order (frm_Counter last).
const QList<LookupGridSpec> &all();
/// The register of a window, by the window's name; throws std::out_of_range for an unknown name.
const LookupGridSpec &spec(const QString &window);

/// The values of one row, in column order, checked and made ready to store: texts trimmed (and in capitals
/// where the register says so), numbers parsed. Throws a Refusal with the message for the first bad cell.
QVariantList normalised(const LookupGridSpec &spec, const QVariantList &values);

/// A value as the register compares it: the same text whatever engine or type returned it.
QString comparable(const LookupColumn &column, const QVariant &value);

/// True when every cell of the row is blank (the grid's empty last row).
bool isBlankRow(const QVariantList &values);

// The three writers below write only the table of a register of all(): any other grid's table (the journal's
// above all) is refused with a DbError before anything is read or written.

/// Adds a row. Refusal: a bad cell, or a key or unique value that exists.
void insertRow(const QSqlDatabase &db, const LookupGridSpec &spec, const QVariantList &values);

/// Writes a changed row over the stored one, only while the stored one still holds what was read (original).
/// Refusal: a bad cell; when another user changed or removed the row since; a new key that exists;
/// a changed key of a row that other tables refer to.
void updateRow(const QSqlDatabase &db, const LookupGridSpec &spec, const QVariantList &original,
               const QVariantList &values);

/// Removes a row that nothing refers to and that still holds what was read.
void deleteRow(const QSqlDatabase &db, const LookupGridSpec &spec, const QVariantList &original);

/// The first existing table whose rows refer to this key of the register, or empty when none does.
/// Tables that do not exist (yet) are not checked.
QString referringTable(const QSqlDatabase &db, const LookupGridSpec &spec, const QVariant &key);

} // namespace LookupGrids
