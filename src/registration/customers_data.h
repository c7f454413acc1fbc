#pragma once

#include "core/refusal.h"
#include "core/storedrow.h"
#include "core/textbounds.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

/// The customer register M_TBL_CUSTOMER as the customer window reads and writes it, without widgets.
/// Every function throws DbError when the database fails.
namespace Customers {

/// Counter of customer ids, shared with the package-tour customers.
inline const QString Counter = QStringLiteral("CUST");
/// Type of the customers registered here; package-tour customers are "CBPT".
inline const QString RegisteredType = QStringLiteral("CFDH");

/// One entry of a master list: its id and its trimmed name.
struct Choice
{
    qint64 id = 0;
    QString name;
};

struct State
{
    qint64 sysCode = 0;
    QString name;
    qint64 stateCode = 0;
    bool isDefault = false;
};

/// One of the operator's bank accounts printed on invoices.
struct InvoiceBank
{
    qint64 code = 0;
    QString accountNo;
    QString accountName;
    QString bankName;
    QString branch;
    QString ifsc;
};

/// Party types by category name.
QList<Choice> partyTypes(const QSqlDatabase &db);
/// States by name.
QList<State> states(const QSqlDatabase &db);
/// Invoice bank accounts by code.
QList<InvoiceBank> invoiceBanks(const QSqlDatabase &db);

/// What the customer window writes; texts are stored trimmed.
struct CustomerInput
{
    QString name;
    std::optional<qint64> partyId;
    QString gstin;
    std::optional<qint64> sysCode;
    QString phone1;
    QString phone2;
    QString email;
    QString passportNo;
    QString uidNo;
    QString panNo;
    QString drvLicense;
    QString contPerson;
    QString contPhone1;
    QString contPhone2;
    QString address;
    QString note;
    QString smsTemplateId; // as typed; empty stands for 0 (none)
    QString reverseCharge = QStringLiteral("Y");
    QString roundGst = QStringLiteral("Y");
    QString roundTotal = QStringLiteral("Y");
    QString rateChart = QStringLiteral("CHART-1");
    std::optional<qint64> invoiceBank;
};

/// A stored customer. Columns the package-tour booking leaves empty come back at the window's defaults.
struct CustomerRecord
{
    qint64 id = 0;
    QString type;
    CustomerInput values;
    QString partyCategory; // empty when the party type row is gone
    QString stateName;     // empty when the state row is gone
    std::optional<qint64> stateCode;
    QDate createdOn;
    QString createdBy;
    QDate updateOn;
    QString updateBy;
};

/// The customer with that id, its party type and state joined when they exist; none when there is no such
/// row.
std::optional<CustomerRecord> load(const QSqlDatabase &db, qint64 id);

/// A mobile number is exactly 10 digits once trimmed (isMobileNumberText): it receives the duty-sheet SMS
/// texts.
bool isMobileNumber(const QString &text);

/// The save's checks in order: name, mobile given, mobile of 10 digits, SMS template exists; the first that
/// refuses names the control to correct.
std::optional<Refusal> check(const QSqlDatabase &db, const CustomerInput &in);

/// The columns the window writes of the customer with that id, as stored now; read before the record is shown
/// and handed back to write().
StoredRow stored(const QSqlDatabase &db, qint64 id);

/// The customer window's fields by the columns they are written to.
const TextBounds::Fields &windowFields();

/// Writes the customer under the id in one transaction (the caller's, when one is open on the connection): a
/// new row (of newType, with creation stamps) when none has that id, else an update that keeps its type and
/// creation stamps. Refused when loaded is given and the row is no longer as it was read (another user saved
/// it since), and when a text is longer than its column (naming the field as fields labels it).
void write(const QSqlDatabase &db, qint64 id, const CustomerInput &in, const QString &user,
           const QDate &today, const StoredRow *loaded = nullptr, const QString &newType = RegisteredType,
           const TextBounds::Fields &fields = windowFields());

} // namespace Customers
