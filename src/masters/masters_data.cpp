#include "masters/masters_data.h"

#include "core/clock.h"
#include "core/fields.h"
#include "core/keyfilters.h"
#include "core/textbounds.h"

#include <QSqlQuery>

static QDateTime asDateTime(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    QString t = value.toString().trimmed();
    t.replace(' ', 'T');
    QDateTime dt = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!dt.isValid())
        dt = QDateTime::fromString(t, Qt::ISODate);
    return dt;
}

QString stampText(const QVariant &value)
{
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDate)
        return Clock::formatDate(value.toDate());
    const QString raw = value.toString().trimmed();
    if (raw.size() == 10) {
        const QDate d = QDate::fromString(raw, Qt::ISODate);
        if (d.isValid())
            return Clock::formatDate(d);
    }
    const QDateTime dt = asDateTime(value);
    return dt.isValid() ? dt.toString("dd/MM/yyyy HH:mm:ss") : raw;
}

using FieldValues::text;

// --- Document and account-code pairs -------------------------------------------------------------------------

namespace AccountPairs {

QList<DocumentCode> documentCodes(const QSqlDatabase &db)
{
    QSqlQuery q = Db::exec(db, "SELECT DOC_CODE, DOC_DESCRIPTION FROM MST_DOCUMENTCODES ORDER BY DOC_CODE");
    QList<DocumentCode> out;
    while (q.next())
        out << DocumentCode{text(q, "DOC_CODE"), text(q, "DOC_DESCRIPTION")};
    return out;
}

SqlStatement pairsStatement(const QString &docCode)
{
    return {"SELECT DOC_CODE, ACC_CODE, ACCOUNT_DESC FROM M_TBL_DOCUMENTACCOUNT_COMB WHERE DOC_CODE = ? "
            "ORDER BY ACC_CODE",
            {docCode.trimmed()}};
}

bool isLocked(const QString &docCode)
{
    static const QStringList locked{"ESSLP01", "LIDB01", "LRCR01", "LRCR02"};
    return locked.contains(docCode.trimmed());
}

QStringList documentsUsing(const QString &docCode)
{
    const QString code = docCode.trimmed();
    // Package-tour charges take their heads from the package-tour payment codes.
    if (code == "PAPT01")
        return {"PAPT01", "CFPT01"};
    return {code};
}

void save(const QSqlDatabase &db, const QString &docCode, const QString &accCode, const QString &description)
{
    const QString doc = docCode.trimmed();
    if (doc.isEmpty())
        throw Refusal("PLEASE SELECT A DOCUMENT CODE ....", "Cmb_DocCode");
    const QString acc = TextBounds::bounded(db, "M_TBL_DOCUMENTACCOUNT_COMB", "ACC_CODE", accCode.trimmed(),
                                            {"&ACCOUNT CODE", "txt_AccCode"});
    const QString desc = TextBounds::bounded(db, "M_TBL_DOCUMENTACCOUNT_COMB", "ACCOUNT_DESC",
                                             description.trimmed(), {"ACCOUNT D&ESC", "txt_AccDesc"});
    Transaction tx(db);
    const bool exists =
        Db::scalar(db, "SELECT 1 FROM M_TBL_DOCUMENTACCOUNT_COMB WHERE DOC_CODE = ? AND ACC_CODE = ?", {doc, acc})
            .isValid();
    if (exists)
        Db::exec(db, "UPDATE M_TBL_DOCUMENTACCOUNT_COMB SET ACCOUNT_DESC = ? WHERE DOC_CODE = ? AND ACC_CODE = ?",
                 {desc, doc, acc});
    else
        Db::exec(db, "INSERT INTO M_TBL_DOCUMENTACCOUNT_COMB (DOC_CODE, ACC_CODE, ACCOUNT_DESC) VALUES (?, ?, ?)",
                 {doc, acc, desc});
    tx.commit();
}

QString usedBy(const QSqlDatabase &db, const QString &docCode, const QString &accCode)
{
    const QString acc = accCode.trimmed();
    for (const QString &code : documentsUsing(docCode)) {
        if (Db::scalar(db, "SELECT 1 FROM M_TBL_TRANSACTION WHERE DOC_CODE = ? AND TO_ACC = ?", {code, acc}).isValid())
            return code;
    }
    // The items of a package-tour invoice are lines of the booking that carry a payment head.
    if (docCode.trimmed() == "PAPT01" && Dialect::tables(db).contains("M_TBL_GST_DETAILS")
        && Db::scalar(db, "SELECT 1 FROM M_TBL_GST_DETAILS WHERE DOC_CODE = 'CBPT01' AND ACC_CODE = ?", {acc})
               .isValid())
        return QStringLiteral("CBPT03");
    return {};
}

QString inUseMessage(const QString &docCode, const QString &accCode)
{
    return "DOCUMENT CODE : " + docCode.trimmed() + "\r\n AND A/C CODE : " + accCode.trimmed()
           + "\r\n CANNOT BE DELETED AS THEY ARE BEING IN USE....";
}

void remove(const QSqlDatabase &db, const QString &docCode, const QString &accCode)
{
    Transaction tx(db);
    if (!usedBy(db, docCode, accCode).isEmpty())
        throw Refusal(inUseMessage(docCode, accCode));
    Db::exec(db, "DELETE FROM M_TBL_DOCUMENTACCOUNT_COMB WHERE DOC_CODE = ? AND ACC_CODE = ?",
             {docCode.trimmed(), accCode.trimmed()});
    tx.commit();
}

} // namespace AccountPairs

// --- GST rates -----------------------------------------------------------------------------------------------

namespace GstRates {

static Row rowOf(const QSqlQuery &q)
{
    Row r;
    r.slno = q.value("SLNO").toInt();
    r.entity = text(q, "ENTITY");
    r.hsnCode = text(q, "HSN_CODE");
    r.uom = text(q, "UOM");
    r.cgst = Money::fromVariant(q.value("CGST")).toString();
    r.sgst = Money::fromVariant(q.value("SGST")).toString();
    r.igst = Money::fromVariant(q.value("IGST")).toString();
    r.updatedBy = text(q, "UPDATED_BY");
    r.updateOn = q.value("UPDATE_ON");
    return r;
}

static const char *Columns = "SLNO, ENTITY, HSN_CODE, UOM, CGST, SGST, IGST, UPDATED_BY, UPDATE_ON";

SqlStatement listStatement()
{
    return {QStringLiteral("SELECT %1 FROM M_TBL_GST ORDER BY SLNO").arg(Columns), {}};
}

std::optional<Row> read(const QSqlDatabase &db, int slno)
{
    QSqlQuery q = Db::exec(db, QStringLiteral("SELECT %1 FROM M_TBL_GST WHERE SLNO = ?").arg(Columns), {slno});
    if (!q.next())
        return std::nullopt;
    return rowOf(q);
}

QString formatRate(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QStringLiteral("0.00");
    const auto m = Money::parse(t);
    if (!m || !isDecimalText(t))
        return text;
    return m->toString();
}

static QString rateValue(const QString &name, const QString &text, const QString &box)
{
    const QString t = formatRate(text);
    const auto m = Money::parse(t);
    if (!m || !isDecimalText(t) || m->paise() >= 1000000000LL)
        throw Refusal(name + " RATE IS NOT A NUMBER ....", box);
    return m->toString();
}

void save(const QSqlDatabase &db, const Row &row, const QString &by, const QDateTime &at)
{
    const QString cgst = rateValue("CGST", row.cgst, "txt_CGST"),
                  sgst = rateValue("SGST", row.sgst, "txt_SGST"),
                  igst = rateValue("IGST", row.igst, "txt_ICGST");
    const QString entity =
        TextBounds::bounded(db, "M_TBL_GST", "ENTITY", row.entity.trimmed(), {"ENTITY", {}});
    const QString hsn =
        TextBounds::bounded(db, "M_TBL_GST", "HSN_CODE", row.hsnCode.trimmed(), {"&HSN CODE", "txt_HSNCode"});
    const QString uom = TextBounds::bounded(db, "M_TBL_GST", "UOM", row.uom.trimmed(), {"&UOM", "txt_UOM"});
    Transaction tx(db);
    QSqlQuery q =
        Db::exec(db,
                 "UPDATE M_TBL_GST SET ENTITY = ?, HSN_CODE = ?, UOM = ?, CGST = ?, SGST = ?, IGST = ?, "
                 "UPDATED_BY = ?, UPDATE_ON = ? WHERE SLNO = ?",
                 {entity, hsn, uom, cgst, sgst, igst, by, at, row.slno});
    if (q.numRowsAffected() != 1)
        throw Refusal(QStringLiteral("SERIAL NO %1 IS NOT IN THE GST TABLE ....").arg(row.slno), "Grid1");
    tx.commit();
}

} // namespace GstRates

// --- States --------------------------------------------------------------------------------------------------

namespace States {

static Row rowOf(const QSqlQuery &q)
{
    Row r;
    r.sysCode = q.value("SYS_CODE").toLongLong();
    r.stateCode = text(q, "STATE_CODE");
    r.name = text(q, "STATE_NAME");
    r.isDefault = text(q, "STATE_DEFAULT");
    r.createdBy = text(q, "CREATED_BY");
    r.createdOn = q.value("CREATED_ON");
    r.updateBy = text(q, "UPDATE_BY");
    r.updateOn = q.value("UPDATE_ON");
    return r;
}

static const char *Columns =
    "SYS_CODE, STATE_CODE, STATE_NAME, STATE_DEFAULT, CREATED_BY, CREATED_ON, UPDATE_BY, UPDATE_ON";

SqlStatement listStatement()
{
    return {QStringLiteral("SELECT %1 FROM M_TBL_STATE ORDER BY STATE_NAME, SYS_CODE").arg(Columns), {}};
}

std::optional<Row> read(const QSqlDatabase &db, qint64 sysCode)
{
    QSqlQuery q = Db::exec(db, QStringLiteral("SELECT %1 FROM M_TBL_STATE WHERE SYS_CODE = ?").arg(Columns), {sysCode});
    if (!q.next())
        return std::nullopt;
    return rowOf(q);
}

QString homeStateRefusal(const QSqlDatabase &db, qint64 sysCode, const QString &isDefault)
{
    if (isDefault.trimmed() == "Y")
        return {};
    // With no home state every invoice would charge integrated GST, so one row always keeps "Y".
    if (Db::scalar(db, "SELECT 1 FROM M_TBL_STATE WHERE STATE_DEFAULT = 'Y' AND SYS_CODE <> ?", {sysCode}).isValid())
        return {};
    if (Db::scalar(db, "SELECT 1 FROM M_TBL_STATE WHERE STATE_DEFAULT = 'Y' AND SYS_CODE = ?", {sysCode}).isValid())
        return QStringLiteral("THIS IS THE ONLY DEFAULT (HOME) STATE. IT STAYS \"Y\" UNTIL ANOTHER STATE IS SAVED "
                              "AS DEFAULT \"Y\" ....");
    return QStringLiteral("NO DEFAULT (HOME) STATE IS SET YET. SAVE THE HOME STATE WITH DEFAULT \"Y\" FIRST ....");
}

void save(const QSqlDatabase &db, const Row &row, const QString &by, const QDateTime &at)
{
    const QString code = row.stateCode.trimmed();
    if (!isDigitsText(code) || code.isEmpty() || code.size() > 9)
        throw Refusal("STATE CODE MUST BE A WHOLE NUMBER ....", "txt_StateCode");
    const QString flag = row.isDefault.trimmed() == "Y" ? QStringLiteral("Y") : QStringLiteral("N");
    const QString name = TextBounds::bounded(db, "M_TBL_STATE", "STATE_NAME", row.name.trimmed(),
                                             {"STATE &NAME", "txt_StateName"});
    Transaction tx(db);
    const QString refusal = homeStateRefusal(db, row.sysCode, flag);
    if (!refusal.isEmpty())
        throw Refusal(refusal, "Cmb_Default");
    const bool exists = Db::scalar(db, "SELECT 1 FROM M_TBL_STATE WHERE SYS_CODE = ?", {row.sysCode}).isValid();
    if (exists)
        Db::exec(db,
                 "UPDATE M_TBL_STATE SET STATE_CODE = ?, STATE_NAME = ?, STATE_DEFAULT = ?, UPDATE_BY = ?, "
                 "UPDATE_ON = ? WHERE SYS_CODE = ?",
                 {code.toInt(), name, flag, by, at, row.sysCode});
    else
        Db::exec(db,
                 "INSERT INTO M_TBL_STATE (SYS_CODE, STATE_CODE, STATE_NAME, STATE_DEFAULT, CREATED_BY, "
                 "CREATED_ON, "
                 "UPDATE_BY, UPDATE_ON) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                 {row.sysCode, code.toInt(), name, flag, by, at, by, at});
    if (flag == "Y")
        Db::exec(db, "UPDATE M_TBL_STATE SET STATE_DEFAULT = 'N' WHERE SYS_CODE <> ?", {row.sysCode});
    tx.commit();
}

} // namespace States

// --- Tour packages -------------------------------------------------------------------------------------------

namespace Packages {

static Row rowOf(const QSqlQuery &q)
{
    Row r;
    r.code = q.value("PACK_CODE").toLongLong();
    r.subCode = text(q, "PACK_SUBCODE");
    r.description = text(q, "PACK_DESC");
    r.rate = Money::fromVariant(q.value("PACK_RATE"));
    r.createdOn = q.value("CREATED_ON");
    r.createdBy = text(q, "CREATED_BY");
    r.updateOn = q.value("UPDATE_ON");
    r.updateBy = text(q, "UPDATE_BY");
    return r;
}

static const char *Columns =
    "PACK_CODE, PACK_SUBCODE, PACK_DESC, PACK_RATE, CREATED_ON, CREATED_BY, UPDATE_ON, UPDATE_BY";

SqlStatement listStatement()
{
    return {QStringLiteral("SELECT %1 FROM M_TBL_PACKAGE ORDER BY PACK_DESC, PACK_CODE").arg(Columns), {}};
}

std::optional<Row> read(const QSqlDatabase &db, qint64 code)
{
    QSqlQuery q = Db::exec(db, QStringLiteral("SELECT %1 FROM M_TBL_PACKAGE WHERE PACK_CODE = ?").arg(Columns), {code});
    if (!q.next())
        return std::nullopt;
    return rowOf(q);
}

void save(const QSqlDatabase &db, const Row &row, const QString &by, const QDate &today)
{
    const QString subCode = TextBounds::bounded(db, "M_TBL_PACKAGE", "PACK_SUBCODE", row.subCode.trimmed(),
                                                {"PACK SUB&CODE", "txt_SubCode"});
    const QString description = TextBounds::bounded(db, "M_TBL_PACKAGE", "PACK_DESC",
                                                    row.description.trimmed(), {"PACKAGE &DESC", "txt_Desc"});
    Transaction tx(db);
    const bool exists = Db::scalar(db, "SELECT 1 FROM M_TBL_PACKAGE WHERE PACK_CODE = ?", {row.code}).isValid();
    if (exists)
        Db::exec(db,
                 "UPDATE M_TBL_PACKAGE SET PACK_SUBCODE = ?, PACK_DESC = ?, PACK_RATE = ?, UPDATE_ON = ?, "
                 "UPDATE_BY = ? WHERE PACK_CODE = ?",
                 {subCode, description, row.rate.toSql(), today, by, row.code});
    else
        Db::exec(db,
                 "INSERT INTO M_TBL_PACKAGE (PACK_CODE, PACK_SUBCODE, PACK_DESC, PACK_RATE, CREATED_ON, "
                 "CREATED_BY, "
                 "UPDATE_ON, UPDATE_BY) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                 {row.code, subCode, description, row.rate.toSql(), today, by, today, by});
    tx.commit();
}

} // namespace Packages

// --- SMS templates -------------------------------------------------------------------------------------------

namespace SmsTemplates {

QString trimSpaces(const QString &text)
{
    qsizetype from = 0, to = text.size();
    while (from < to && text.at(from) == ' ')
        ++from;
    while (to > from && text.at(to - 1) == ' ')
        --to;
    return text.mid(from, to - from);
}

static QString unixBreaks(QString text)
{
    text.replace("\r\n", "\n");
    text.replace('\r', '\n');
    return text;
}

int countChars(const QString &text)
{
    const QString t = unixBreaks(text);
    return int(t.size() + t.count('\n'));
}

QString countLine(const QString &text)
{
    const int n = countChars(trimSpaces(text));
    return QStringLiteral("max %1 Char | Current Char %2 | Char Left : %3").arg(MaxChars).arg(n).arg(MaxChars - n);
}

QString cutToLimit(const QString &text)
{
    const QString t = unixBreaks(text);
    int used = 0;
    qsizetype i = 0;
    for (; i < t.size(); ++i) {
        const int w = t.at(i) == '\n' ? 2 : 1;
        if (used + w > MaxChars)
            break;
        used += w;
    }
    return t.left(i);
}

QString shownMessage(const QVariant &stored)
{
    return unixBreaks(trimSpaces(stored.toString()));
}

static Row rowOf(const QSqlQuery &q)
{
    Row r;
    r.id = q.value("SMS_TMPID").toLongLong();
    r.message = shownMessage(q.value("SMS_MSGTMP"));
    r.createdOn = q.value("CREATED_ON");
    r.createdBy = text(q, "CREATED_BY");
    r.updateOn = q.value("UPDATE_ON");
    r.updateBy = text(q, "UPDATE_BY");
    return r;
}

static const char *Columns = "SMS_TMPID, SMS_MSGTMP, CREATED_ON, CREATED_BY, UPDATE_ON, UPDATE_BY";

SqlStatement listStatement()
{
    return {QStringLiteral("SELECT %1 FROM M_TBL_SMS_TEMPLATE ORDER BY CREATED_ON DESC, SMS_TMPID DESC")
                .arg(Columns),
            {}};
}

std::optional<Row> read(const QSqlDatabase &db, qint64 id)
{
    QSqlQuery q =
        Db::exec(db, QStringLiteral("SELECT %1 FROM M_TBL_SMS_TEMPLATE WHERE SMS_TMPID = ?").arg(Columns), {id});
    if (!q.next())
        return std::nullopt;
    return rowOf(q);
}

void save(const QSqlDatabase &db, qint64 id, const QString &message, const QString &by, const QDateTime &at)
{
    const TextBounds::Field field{"SMS TEM&PLATE", "txt_SMS_Template"};
    const QString stored = unixBreaks(trimSpaces(TextBounds::withoutControls(message))).replace("\n", "\r\n");
    // A line break goes as two characters, so the count is the window's, not the column's alone.
    if (countChars(stored) > MaxChars)
        throw Refusal(TextBounds::tooLongText(field.label, MaxChars), field.focus);
    TextBounds::bounded(db, "M_TBL_SMS_TEMPLATE", "SMS_MSGTMP", stored, field);
    Transaction tx(db);
    const bool exists = Db::scalar(db, "SELECT 1 FROM M_TBL_SMS_TEMPLATE WHERE SMS_TMPID = ?", {id}).isValid();
    if (exists)
        Db::exec(db, "UPDATE M_TBL_SMS_TEMPLATE SET SMS_MSGTMP = ?, UPDATE_ON = ?, UPDATE_BY = ? WHERE SMS_TMPID = ?",
                 {stored, at, by, id});
    else
        Db::exec(db,
                 "INSERT INTO M_TBL_SMS_TEMPLATE (SMS_TMPID, SMS_MSGTMP, CREATED_ON, CREATED_BY, UPDATE_ON, UPDATE_BY) "
                 "VALUES (?, ?, ?, ?, ?, ?)",
                 {id, stored, at, by, at, by});
    tx.commit();
}

} // namespace SmsTemplates

// --- Vehicle brands ------------------------------------------------------------------------------------------

namespace VehicleBrands {

SqlStatement listStatement()
{
    return {"SELECT VEH_BRANDID, VEH_BRAND FROM MST_VEHICLEBRANDTYPE ORDER BY VEH_BRAND, VEH_BRANDID", {}};
}

std::optional<Row> read(const QSqlDatabase &db, qint64 id)
{
    QSqlQuery q = Db::exec(db, "SELECT VEH_BRANDID, VEH_BRAND FROM MST_VEHICLEBRANDTYPE WHERE VEH_BRANDID = ?", {id});
    if (!q.next())
        return std::nullopt;
    return Row{q.value(0).toLongLong(), q.value(1).toString().trimmed()};
}

void save(const QSqlDatabase &db, qint64 id, const QString &given)
{
    const QString name = TextBounds::bounded(db, "MST_VEHICLEBRANDTYPE", "VEH_BRAND", given.trimmed(),
                                             {"BRAND &NAME", "txt_BrandName"});
    Transaction tx(db);
    const bool exists = Db::scalar(db, "SELECT 1 FROM MST_VEHICLEBRANDTYPE WHERE VEH_BRANDID = ?", {id}).isValid();
    if (exists)
        Db::exec(db, "UPDATE MST_VEHICLEBRANDTYPE SET VEH_BRAND = ? WHERE VEH_BRANDID = ?", {name, id});
    else
        Db::exec(db, "INSERT INTO MST_VEHICLEBRANDTYPE (VEH_BRANDID, VEH_BRAND) VALUES (?, ?)", {id, name});
    tx.commit();
}

} // namespace VehicleBrands
