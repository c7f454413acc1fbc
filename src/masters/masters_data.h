#pragma once

#include "core/db.h"
#include "core/money.h"
#include "core/refusal.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

/// A stamp as the master windows show it: "dd/MM/yyyy HH:mm:ss", or the date alone for a date column.
QString stampText(const QVariant &value);

/// Which account codes each document code may post to (M_TBL_DOCUMENTACCOUNT_COMB).
namespace AccountPairs {

struct DocumentCode
{
    QString code;
    QString description;
};

/// Every row of MST_DOCUMENTCODES, by code.
QList<DocumentCode> documentCodes(const QSqlDatabase &db);
/// The pairs of one document code, by account code: DOC_CODE, ACC_CODE, ACCOUNT_DESC.
SqlStatement pairsStatement(const QString &docCode);
/// The four codes whose pairs are shown but never changed here.
bool isLocked(const QString &docCode);
/// The document codes whose rows take their account heads from this code's pairs.
QStringList documentsUsing(const QString &docCode);

/// Adds the pair or, when it exists, changes its description. Codes and description are stored trimmed.
/// Refused without a document code.
void save(const QSqlDatabase &db, const QString &docCode, const QString &accCode, const QString &description);

/// Where the pair is used: a journal row of any status of a document that draws on the pair's code, or a
/// package-tour invoice item. Empty when unused.
QString usedBy(const QSqlDatabase &db, const QString &docCode, const QString &accCode);
/// The message that refuses deleting a pair in use.
QString inUseMessage(const QString &docCode, const QString &accCode);
/// Deletes an unused pair; refused with the in-use message when it is used.
void remove(const QSqlDatabase &db, const QString &docCode, const QString &accCode);

} // namespace AccountPairs

/// The GST rates of the invoice charge classes (M_TBL_GST).
namespace GstRates {

struct Row
{
    int slno = 0;
    QString entity;
    QString hsnCode;
    QString uom;
    QString cgst; // two decimals, as shown
    QString sgst;
    QString igst;
    QString updatedBy;
    QVariant updateOn;
};

/// Every rate by serial number: SLNO, ENTITY, HSN_CODE, UOM, CGST, SGST, IGST, UPDATED_BY, UPDATE_ON.
SqlStatement listStatement();
std::optional<Row> read(const QSqlDatabase &db, int slno);
/// A rate box's text on leaving it: blank becomes "0.00", a number gets two decimals, anything else stays.
QString formatRate(const QString &text);
/// Writes the row's code, unit and rates with the saver and the time. Refused when a rate is not a number or
/// the row does not exist.
void save(const QSqlDatabase &db, const Row &row, const QString &by, const QDateTime &at);

} // namespace GstRates

/// The states (M_TBL_STATE), with exactly one home state once any is marked.
namespace States {

struct Row
{
    qint64 sysCode = 0;
    QString stateCode;
    QString name;
    QString isDefault;
    QString createdBy;
    QVariant createdOn;
    QString updateBy;
    QVariant updateOn;
};

/// Every state by name: SYS_CODE, STATE_CODE, STATE_NAME, STATE_DEFAULT and the stamps.
SqlStatement listStatement();
std::optional<Row> read(const QSqlDatabase &db, qint64 sysCode);
/// The refusal of a save that would leave no home state, or empty when the save may go ahead.
QString homeStateRefusal(const QSqlDatabase &db, qint64 sysCode, const QString &isDefault);
/// Inserts or updates the state and applies the home-state rule, all in one transaction.
void save(const QSqlDatabase &db, const Row &row, const QString &by, const QDateTime &at);

} // namespace States

/// The tour packages (M_TBL_PACKAGE).
namespace Packages {

struct Row
{
    qint64 code = 0;
    QString subCode;
    QString description;
    Money rate;
    QVariant createdOn;
    QString createdBy;
    QVariant updateOn;
    QString updateBy;
};

/// Every package by description: PACK_CODE, PACK_SUBCODE, PACK_DESC, PACK_RATE and the stamps.
SqlStatement listStatement();
std::optional<Row> read(const QSqlDatabase &db, qint64 code);
void save(const QSqlDatabase &db, const Row &row, const QString &by, const QDate &today);

} // namespace Packages

/// The SMS templates (M_TBL_SMS_TEMPLATE).
namespace SmsTemplates {

inline constexpr int MaxChars = 480;

/// Leading and trailing blanks removed (the space character only; line breaks stay).
QString trimSpaces(const QString &text);
/// Characters as the template counts them: each line break is two (carriage return and line feed).
int countChars(const QString &text);
/// "max 480 Char | Current Char n | Char Left : m" for the trimmed text.
QString countLine(const QString &text);
/// The longest leading part of a text that keeps within the limit.
QString cutToLimit(const QString &text);

struct Row
{
    qint64 id = 0;
    QString message; // line breaks as "\n"
    QVariant createdOn;
    QString createdBy;
    QVariant updateOn;
    QString updateBy;
};

/// Every template, newest first: SMS_TMPID, SMS_MSGTMP and the stamps.
SqlStatement listStatement();
/// A stored message as the windows show it: blanks trimmed, line breaks as "\n".
QString shownMessage(const QVariant &stored);
std::optional<Row> read(const QSqlDatabase &db, qint64 id);
void save(const QSqlDatabase &db, qint64 id, const QString &message, const QString &by, const QDateTime &at);

} // namespace SmsTemplates

/// The vehicle brands (MST_VEHICLEBRANDTYPE).
namespace VehicleBrands {

struct Row
{
    qint64 id = 0;
    QString name;
};

/// Every brand by name: VEH_BRANDID, VEH_BRAND.
SqlStatement listStatement();
std::optional<Row> read(const QSqlDatabase &db, qint64 id);
void save(const QSqlDatabase &db, qint64 id, const QString &name);

} // namespace VehicleBrands
