#pragma once

#include "core/db.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

/// The duty-sheet picker: its search over M_TBL_DUTYSHEET, the colours of its rows and its caller codes.
namespace DutySheetSearch {

inline const QString PickerName = QStringLiteral("frm_SearchDutySheet");

enum class Option
{
    All = 1,
    DocNo,
    CustMobile,
    BillParty,
    Returned,
    Status,
    Mds
};

/// One search: the date range (both days included), the option chosen and its value (typed text, or the item
/// chosen in the returned or status list).
struct Criteria
{
    QDate from, to;
    Option option = Option::All;
    QString value;
};

/// One listed sheet: its vehicle, brand, driver and owner, the vehicle and driver belonging to the sheet's
/// owner. A sheet still waiting for them (WFTC or the blank status, ids 0) is listed with those cells empty.
struct Row
{
    QString docNo, docDate, mds, paxName, paxMobile, billParty, billPhone, brand, regdNo, drvName, drvMobile,
        ownerName, status, sheetReturn;
};

/// The query of the criteria: the sheets' DOC_NO, DOC_DATE, MDS_NO, CUSTOMER_NAME, CUST_PHONENO,
/// BILL_PARTYNAME, CUST_PHONE1, VEH_BRAND, VEH_REGDNO, DRV_NAME, DRV_MOBILENO, VO_NAME, DOC_STATUS and
/// SHEET_RETURN, newest date first, then the higher number; none when nothing can match (an empty number).
std::optional<SqlStatement> statement(const Criteria &criteria);

/// The sheets of the criteria, in the order of statement(). Throws DbError when the query fails.
QList<Row> search(const QSqlDatabase &db, const Criteria &criteria);

/// "%" followed by every status found in the table, ascending; empty when the table holds no sheet.
QStringList statusList(const QSqlDatabase &db);

/// The name of a bill-to party for the party-name label, or nullopt.
std::optional<QString> partyName(const QSqlDatabase &db, const QString &idText);

/// How a row is drawn: back colour, text colour (&HBBGGRR; nullopt for the system's button-text colour),
/// bold.
struct RowLook
{
    quint32 back = 0;
    std::optional<quint32> fore;
    bool bold = false;
};
/// The look of a row by its status and returned flag; nullopt keeps the grid's own colours.
std::optional<RowLook> rowLook(const QString &status, const QString &sheetReturn);

/// Who opens the picker under which code, where the chosen number goes and which loader runs.
struct Caller
{
    qint16 code;
    QString window;
    QString control;
    bool leadingBlank;
    QString loader;
};
/// Codes 1 to 10 (code 10 is the conversion of a sheet from DOFE to DNRI).
const QList<Caller> &callers();
/// The number as the caller's control receives it: " " + number for the codes that take a blank.
QString handOverText(qint16 code, const QString &docNo);

} // namespace DutySheetSearch
