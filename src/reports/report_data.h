#pragma once

#include "core/db.h"
#include "core/money.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QSettings>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <stdexcept>

/// A report that cannot be built: a bad layout, a field without column, a command that names a missing
/// column.
class ReportError : public std::runtime_error
{
public:
    explicit ReportError(const QString &text) : std::runtime_error(text.toStdString()) {}
    QString text() const { return QString::fromStdString(what()); }
};

/// One level of a printed document's data command: named SQL with `:name` parameters, related to the level
/// above by pairs of columns (parent column, child column); without pairs every row belongs to every parent.
struct CommandLevel
{
    QString name;
    QString sql;
    QList<QPair<QString, QString>> relate;
};

/// A printed document's data command: its levels from the parent rows down to the innermost child rows.
struct ReportCommand
{
    QString name;
    QList<CommandLevel> levels;
};

/// One row of a report's data, with the rows of the next level that belong to it. Columns are upper-case.
struct ReportRow
{
    QHash<QString, QVariant> values;
    QList<ReportRow> children;

    bool has(const QString &column) const { return values.contains(column.toUpper()); }
    QVariant value(const QString &column) const { return values.value(column.toUpper()); }
};

/// What a data command returned: the tree of rows and the columns of each level (known also without rows).
struct ReportData
{
    QStringList levelNames;
    QList<QStringList> columns;
    QList<ReportRow> rows;

    int levelCount() const { return int(columns.size()); }
    /// The first level at or below `from` that carries the column, or -1.
    int levelWith(const QString &column, int from = 0) const;
};

/// Runs every level of the command with the parameters its SQL names and relates the rows level by level.
/// Throws ReportError (a parameter not given, a relation column missing) or DbError (the database's text).
ReportData runReportCommand(const ReportCommand &command, const QVariantMap &params,
                            const QSqlDatabase &db = Db::main());

/// The `:name` placeholders of an SQL text, outside quoted strings and `::` casts, in order of first use.
QStringList sqlPlaceholders(const QString &sql);

/// The text a layout prints for a value under a format: "" or "text" (the value's plain form, dates as
/// dd/MM/yyyy), "0", "0.00" and other "0.0…" (decimals, halves away from zero, no grouping), or a date
/// pattern such as "dd/MM/yyyy". Null and empty values print as the empty text; text that is no number prints
/// as it is.
QString formatReportValue(const QVariant &value, const QString &format);
/// Whether formatReportValue knows the format.
bool isReportFormat(const QString &format);

/// The firm's letterhead (`Firm_Letterhead`), printed at the top of every layout; read from the [letterhead]
/// group of the settings file. Layouts print its values as `letterhead.NAME`.
struct Letterhead
{
    QString firmName;
    QString address;
    QString web;
    QString email;
    QString contacts;
    QString gstin;
    QString pan;
    QString registrations;
    QString logo;       // image file; a relative path counts from the settings file's folder
    QString background; // the second picture some vouchers print under their body
    QString city;       // the city of the invoices' jurisdiction clause
    QString signature;  // the name after "FOR" in the signature block; the firm name when empty

    /// FIRM_NAME, ADDRESS, WEB, EMAIL, WEB_EMAIL, CONTACTS, GSTIN, PAN, TAX_NUMBERS, REGISTRATIONS, LOGO,
    /// BACKGROUND, CITY, SIGNATURE; an unknown name gives a null text.
    QString field(const QString &name) const;
    static const QStringList &fieldNames();
};

Letterhead readLetterhead(const QSettings &settings);
/// The letterhead as the settings file holds it now (read afresh at every print).
Letterhead Firm_Letterhead();
