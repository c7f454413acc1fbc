#include "dutysheets/sheetfacts_data.h"

#include "core/doccodes.h"
#include "core/fields.h"
#include "core/refusal.h"
#include "core/textbounds.h"

#include <QSqlQuery>
#include <QStringList>

namespace {

const QString FactsLineBreak = QStringLiteral("\r\n");

using FieldValues::text;

} // namespace

// ---------------------------------------------------------------- deposition

namespace Deposition {

std::optional<State> load(const QSqlDatabase &db, qint64 docNo)
{
    QSqlQuery q = Db::exec(
        db, "SELECT SHEET_RETURN, RETURN_DATE FROM M_TBL_DUTYSHEET WHERE DOC_CODE = ? AND DOC_NO = ?",
        {DocCodes::DutySheet, docNo});
    if (!q.next())
        return std::nullopt;
    return State{text(q.value(0)), FieldValues::readDateTime(q.value(1)).date()};
}

void save(const QSqlDatabase &db, qint64 docNo, bool deposited, const QDate &returnDate, const QString &by,
          const QDate &today)
{
    Transaction tx(db);
    QSqlQuery q = Db::exec(
        db,
        "UPDATE M_TBL_DUTYSHEET SET SHEET_RETURN = ?, RETURN_DATE = ?, UPDATE_ON = ?, UPDATE_BY = ? "
        "WHERE DOC_CODE = ? AND DOC_NO = ?",
        {deposited ? "Y" : "N", deposited ? QVariant(returnDate) : QVariant(QMetaType(QMetaType::QDate)),
         today, by, DocCodes::DutySheet, docNo});
    if (q.numRowsAffected() < 1)
        throw Refusal("DUTYSHEET NO " + QString::number(docNo) + " IS NOT FOUND ....");
    tx.commit();
}

static QStringList headerLines(const Header &h)
{
    return {" DOCUMNT NO : " + h.docNo.trimmed(), " DOCUMNT DT : " + h.docDate.trimmed(),
            " CUTOMER NAME : " + h.customerName.trimmed(), " PARTY NAME : " + h.partyName.trimmed()};
}

static QStringList returnLines(bool deposited, const QDate &returnDate)
{
    if (!deposited)
        return {" SHEET RETURN : NO "};
    return {" SHEET RETURN : YES ", " RETURN DT : " + returnDate.toString("dd/MM/yyyy")};
}

QString question(const Header &h, bool deposited, const QDate &returnDate)
{
    return (QStringList{" YOU ARE ABOUT UPDATE DUTY SHEET FOR ...."} + headerLines(h) +
            returnLines(deposited, returnDate) + QStringList{" ARE YOU SURE WANT TO PROCEED (Y/N) ?"})
        .join(FactsLineBreak);
}

QString doneText(const Header &h, bool deposited, const QDate &returnDate)
{
    return (QStringList{" UPDATION OF DUTY SHEET SUCCESSFULLY DONE FOR ...."} + headerLines(h) +
            returnLines(deposited, returnDate))
        .join(FactsLineBreak);
}

} // namespace Deposition

// ---------------------------------------------------------------- miscellaneous information

namespace MiscInfo {

std::optional<Stored> load(const QSqlDatabase &db, qint64 docNo)
{
    QSqlQuery q =
        Db::exec(db,
                 "SELECT DAYS_TOURED, METER_START, METER_END, TOTL_METER_KM, BOOKING_MODE, DOC_STATUS, "
                 "CREATED_BY, CREATED_ON, UPDATE_BY, UPDATE_ON FROM M_TBL_DUTYSHEET "
                 "WHERE DOC_CODE = ? AND DOC_NO = ?",
                 {DocCodes::DutySheet, docNo});
    if (!q.next())
        return std::nullopt;
    auto nullable = [&q](int i) { return q.value(i).isNull() ? QVariant() : q.value(i); };
    Stored s;
    s.daysToured = nullable(0);
    s.meterStart = nullable(1);
    s.meterEnd = nullable(2);
    s.totalKm = nullable(3);
    s.bookingMode = text(q.value(4));
    s.status = text(q.value(5));
    s.createdBy = text(q.value(6));
    s.createdOn = nullable(7);
    s.updateBy = text(q.value(8));
    s.updateOn = nullable(9);
    return s;
}

QString totalKmCaption(const QString &startText, const QString &endText)
{
    auto read = [](const QString &t) -> std::optional<qint64> {
        const QString s = t.trimmed();
        if (s.isEmpty())
            return 0;
        bool ok = false;
        const qint64 v = s.toLongLong(&ok);
        return ok ? std::optional<qint64>(v) : std::nullopt;
    };
    const auto start = read(startText);
    const auto end = read(endText);
    if (!start || !end)
        return QStringLiteral(" 0");
    return ' ' + QString::number(*end - *start);
}

qint64 save(const QSqlDatabase &db, qint64 docNo, const Facts &f, const QString &by, const QDateTime &now)
{
    if (f.meterEnd < f.meterStart)
        throw Refusal(MeterBackwards);
    const qint64 total = f.meterEnd - f.meterStart;
    const QString mode = TextBounds::bounded(db, "M_TBL_DUTYSHEET", "BOOKING_MODE", f.bookingMode.trimmed(),
                                             {"BOO&KING MODE", "txt_BookMode"});
    Transaction tx(db);
    QSqlQuery q = Db::exec(db,
                           "UPDATE M_TBL_DUTYSHEET SET DAYS_TOURED = ?, METER_START = ?, METER_END = ?, "
                           "TOTL_METER_KM = ?, BOOKING_MODE = ?, UPDATE_BY = ?, UPDATE_ON = ? "
                           "WHERE DOC_CODE = ? AND DOC_NO = ?",
                           {f.daysToured, f.meterStart, f.meterEnd, total, mode, by,
                            FieldValues::dateTimeParam(now), DocCodes::DutySheet, docNo});
    if (q.numRowsAffected() < 1)
        throw Refusal("DUTYSHEET NO " + QString::number(docNo) + " IS NOT FOUND ....");
    tx.commit();
    return total;
}

} // namespace MiscInfo
