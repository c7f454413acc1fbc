#include "registration/customers_data.h"

#include "core/db.h"
#include "core/fields.h"
#include "core/keyfilters.h"
#include "core/textbounds.h"
#include "registration/lists_data.h"

#include <QSqlRecord>

namespace Customers {

using FieldValues::dateOf;
using FieldValues::text;

static std::optional<qint64> number(const QSqlQuery &q, const char *field)
{
    const QVariant v = q.value(field);
    if (v.isNull())
        return std::nullopt;
    return v.toLongLong();
}

static QVariant nullable(const std::optional<qint64> &v)
{
    return v ? QVariant(*v) : QVariant(QMetaType(QMetaType::LongLong));
}

QList<Choice> partyTypes(const QSqlDatabase &db)
{
    QList<Choice> out;
    QSqlQuery q = Db::exec(db, "SELECT PARTYTYPE_ID, PARTY_CATEGORY FROM MST_PARTYTYPE "
                               "ORDER BY PARTY_CATEGORY, PARTYTYPE_ID");
    while (q.next())
        out << Choice{q.value(0).toLongLong(), q.value(1).toString().trimmed()};
    return out;
}

QList<State> states(const QSqlDatabase &db)
{
    QList<State> out;
    QSqlQuery q = Db::exec(db, "SELECT SYS_CODE, STATE_NAME, STATE_CODE, STATE_DEFAULT FROM M_TBL_STATE "
                               "ORDER BY STATE_NAME, SYS_CODE");
    while (q.next())
        out << State{q.value(0).toLongLong(), q.value(1).toString().trimmed(), q.value(2).toLongLong(),
                     q.value(3).toString().trimmed() == "Y"};
    return out;
}

QList<InvoiceBank> invoiceBanks(const QSqlDatabase &db)
{
    QList<InvoiceBank> out;
    QSqlQuery q =
        Db::exec(db, "SELECT INV_BANKCODE, INV_BANKACCNO, INV_BANKACCNAME, INV_BANKNAME, INV_BANKBRANCH, "
                     "INV_BANKIFSC FROM M_TBL_INV_BANK ORDER BY INV_BANKCODE");
    while (q.next())
        out << InvoiceBank{q.value(0).toLongLong(),         q.value(1).toString().trimmed(),
                           q.value(2).toString().trimmed(), q.value(3).toString().trimmed(),
                           q.value(4).toString().trimmed(), q.value(5).toString().trimmed()};
    return out;
}

std::optional<CustomerRecord> load(const QSqlDatabase &db, qint64 id)
{
    // Outer joins: a customer whose party type or state row has gone is still shown (and saved) as it is.
    QSqlQuery q = Db::exec(db,
                           "SELECT c.*, pt.PARTY_CATEGORY AS PT_CATEGORY, st.STATE_NAME AS ST_NAME, "
                           "st.STATE_CODE AS ST_CODE FROM M_TBL_CUSTOMER c "
                           "LEFT JOIN MST_PARTYTYPE pt ON pt.PARTYTYPE_ID = c.PARTY_ID "
                           "LEFT JOIN M_TBL_STATE st ON st.SYS_CODE = c.SYS_CODE WHERE c.CUST_ID = ?",
                           {id});
    if (!q.next())
        return std::nullopt;
    CustomerRecord r;
    r.id = q.value("CUST_ID").toLongLong();
    r.type = text(q, "CUST_TYPE");
    CustomerInput &v = r.values;
    v.name = text(q, "CUSTOMER_NAME");
    v.partyId = number(q, "PARTY_ID");
    v.gstin = text(q, "GSTIN_NO");
    v.sysCode = number(q, "SYS_CODE");
    v.phone1 = text(q, "CUST_PHONE1");
    v.phone2 = text(q, "CUST_PHONE2");
    v.email = text(q, "CUST_EMAIL");
    v.passportNo = text(q, "PASSPORT_NO");
    v.uidNo = text(q, "UID_NO");
    v.panNo = text(q, "PANCARD_NO");
    v.drvLicense = text(q, "DRV_LICENSENO");
    v.contPerson = text(q, "CONT_PERSON");
    v.contPhone1 = text(q, "CONT_PERSON_PHONE1");
    v.contPhone2 = text(q, "CONT_PERSON_PHONE2");
    v.address = text(q, "CUST_ADDRESS");
    v.note = text(q, "SPECIAL_NOTE");
    v.smsTemplateId = QString::number(number(q, "SMS_TMPID").value_or(0));
    auto flag = [&q](const char *field, const QString &dflt) {
        const QString t = text(q, field);
        return t.isEmpty() ? dflt : t;
    };
    v.reverseCharge = flag("REVERSE_CHRG", "Y");
    v.roundGst = flag("ROUND_GST", "Y");
    v.roundTotal = flag("ROUND_GRNDTOTAL", "Y");
    v.rateChart = flag("RATECHART_FORMAT", "CHART-1");
    v.invoiceBank = number(q, "INV_BANKCODE");
    r.partyCategory = text(q, "PT_CATEGORY");
    r.stateName = text(q, "ST_NAME");
    r.stateCode = number(q, "ST_CODE");
    r.createdOn = dateOf(q.value("CREATED_ON"));
    r.createdBy = text(q, "CREATED_BY");
    r.updateOn = dateOf(q.value("UPDATE_ON"));
    r.updateBy = text(q, "UPDATE_BY");
    return r;
}

bool isMobileNumber(const QString &text)
{
    return isMobileNumberText(text.trimmed());
}

std::optional<Refusal> check(const QSqlDatabase &db, const CustomerInput &in)
{
    if (in.name.trimmed().isEmpty())
        return Refusal{"PLEASE ENTER CUSTOMER NAME.....", "txt_CustomerName"};
    if (in.phone1.trimmed().isEmpty())
        return Refusal{"PLEASE ENTER CUSTOMER MOBILE NO .....", "txt_CustPhone1"};
    if (!isMobileNumber(in.phone1))
        return Refusal{"PLEASE ENTER CUSTOMER MOBILE NO CORRECTLY OF 10 DIGITS  .....", "txt_CustPhone1"};
    const QString tmp = in.smsTemplateId.trimmed();
    if (!tmp.isEmpty()) {
        const std::optional<qint64> id = RegLists::wholeNumber(tmp);
        if (!id || (*id > 0 &&
                    !Db::scalar(db, "SELECT 1 FROM M_TBL_SMS_TEMPLATE WHERE SMS_TMPID = ?", {*id}).isValid()))
            return Refusal{"SORRY SMS TEMPLATE CODE DOESNT EXITS ....", "txt_TmpCode"};
    }
    return std::nullopt;
}

StoredRow stored(const QSqlDatabase &db, qint64 id)
{
    return StoredRows::read(db, "M_TBL_CUSTOMER", "CUST_ID",
                            {"CUSTOMER_NAME",      "PARTY_ID",           "GSTIN_NO",
                             "SYS_CODE",           "CUST_PHONE1",        "CUST_PHONE2",
                             "CUST_EMAIL",         "PASSPORT_NO",        "UID_NO",
                             "PANCARD_NO",         "DRV_LICENSENO",      "CONT_PERSON",
                             "CONT_PERSON_PHONE1", "CONT_PERSON_PHONE2", "CUST_ADDRESS",
                             "SPECIAL_NOTE",       "SMS_TMPID",          "REVERSE_CHRG",
                             "ROUND_GST",          "ROUND_GRNDTOTAL",    "RATECHART_FORMAT",
                             "INV_BANKCODE",       "UPDATE_ON",          "UPDATE_BY"},
                            id);
}

const TextBounds::Fields &windowFields()
{
    static const TextBounds::Fields fields{
        {"CUSTOMER_NAME", {"CUSTOMER NAME", "txt_CustomerName"}},
        {"GSTIN_NO", {"GSTIN / UNIQUE NO", "txt_GSTIN"}},
        {"CUST_PHONE1", {"PHONE -1 ( MOBILE )", "txt_CustPhone1"}},
        {"CUST_PHONE2", {"CUSTOMER PHONE -2", "txt_CustPhone2"}},
        {"CUST_EMAIL", {"CUST EMAIL ADD", "txt_CustEmailAdd"}},
        {"PASSPORT_NO", {"PASSPORT NO", "txt_PassportNO"}},
        {"UID_NO", {"ADHAAR CARDNO", "txt_UIDNO"}},
        {"PANCARD_NO", {"PAN CARD NO", "txt_PANNO"}},
        {"DRV_LICENSENO", {"DRI&VING LICENSE", "txt_DrvLicense"}},
        {"CONT_PERSON", {"CONT PERSON NAME", "txt_ContPersonName"}},
        {"CONT_PERSON_PHONE1", {"PHONE 1 ( MOBILE )", "txt_PersonPhone1"}},
        {"CONT_PERSON_PHONE2", {"PERSON PHONE 2", "txt_PersonPhone2"}},
        {"CUST_ADDRESS", {"CUSTOMER ADD&RESS", "txt_Address"}},
        {"SPECIAL_NOTE", {"SPECIAL NOTE", "txt_Note"}},
        {"REVERSE_CHRG", {"REVERSE CHRG (Y/N)", "Cmb_RevChrg"}},
        {"ROUND_GST", {"ROUNDING GST (Y/N)", "Cmb_RoundGST"}},
        {"ROUND_GRNDTOTAL", {"ROUND TOTAL (Y/N)", "Cmb_RoundTotl"}},
        {"RATECHART_FORMAT", {"RATE CHART FORMAT", "Cmb_RateChart"}},
    };
    return fields;
}

void write(const QSqlDatabase &db, qint64 id, const CustomerInput &in, const QString &user,
           const QDate &today, const StoredRow *loaded, const QString &newType,
           const TextBounds::Fields &fields)
{
    const qint64 smsTemplate = RegLists::wholeNumber(in.smsTemplateId).value_or(0);
    const auto text = [&db, &fields](const char *column, const QString &value) {
        return TextBounds::bounded(db, "M_TBL_CUSTOMER", column, value.trimmed(), fields.value(column));
    };
    const QVariantList values = {text("CUSTOMER_NAME", in.name),
                                 nullable(in.partyId),
                                 text("GSTIN_NO", in.gstin),
                                 nullable(in.sysCode),
                                 text("CUST_PHONE1", in.phone1),
                                 text("CUST_PHONE2", in.phone2),
                                 text("CUST_EMAIL", in.email),
                                 text("PASSPORT_NO", in.passportNo),
                                 text("UID_NO", in.uidNo),
                                 text("PANCARD_NO", in.panNo),
                                 text("DRV_LICENSENO", in.drvLicense),
                                 text("CONT_PERSON", in.contPerson),
                                 text("CONT_PERSON_PHONE1", in.contPhone1),
                                 text("CONT_PERSON_PHONE2", in.contPhone2),
                                 text("CUST_ADDRESS", in.address),
                                 text("SPECIAL_NOTE", in.note),
                                 smsTemplate,
                                 text("REVERSE_CHRG", in.reverseCharge),
                                 text("ROUND_GST", in.roundGst),
                                 text("ROUND_GRNDTOTAL", in.roundTotal),
                                 text("RATECHART_FORMAT", in.rateChart),
                                 nullable(in.invoiceBank),
                                 today,
                                 user};
    // A document that writes its customer as well (a package-tour booking) keeps both in its one transaction.
    Transaction tx = Transaction::joinOrBegin(db);
    if (loaded)
        StoredRows::refuseIfChanged(db, *loaded);
    const bool exists = Db::scalar(db, "SELECT 1 FROM M_TBL_CUSTOMER WHERE CUST_ID = ?", {id}).isValid();
    if (exists) {
        Db::exec(
            db,
            "UPDATE M_TBL_CUSTOMER SET CUSTOMER_NAME = ?, PARTY_ID = ?, GSTIN_NO = ?, SYS_CODE = ?, "
            "CUST_PHONE1 = ?, CUST_PHONE2 = ?, CUST_EMAIL = ?, PASSPORT_NO = ?, UID_NO = ?, PANCARD_NO = ?, "
            "DRV_LICENSENO = ?, CONT_PERSON = ?, CONT_PERSON_PHONE1 = ?, CONT_PERSON_PHONE2 = ?, "
            "CUST_ADDRESS = ?, SPECIAL_NOTE = ?, SMS_TMPID = ?, REVERSE_CHRG = ?, ROUND_GST = ?, "
            "ROUND_GRNDTOTAL = ?, RATECHART_FORMAT = ?, INV_BANKCODE = ?, UPDATE_ON = ?, UPDATE_BY = ? "
            "WHERE CUST_ID = ?",
            values + QVariantList{id});
    } else {
        Db::exec(
            db,
            "INSERT INTO M_TBL_CUSTOMER (CUSTOMER_NAME, PARTY_ID, GSTIN_NO, SYS_CODE, CUST_PHONE1, "
            "CUST_PHONE2, CUST_EMAIL, PASSPORT_NO, UID_NO, PANCARD_NO, DRV_LICENSENO, CONT_PERSON, "
            "CONT_PERSON_PHONE1, CONT_PERSON_PHONE2, CUST_ADDRESS, SPECIAL_NOTE, SMS_TMPID, REVERSE_CHRG, "
            "ROUND_GST, ROUND_GRNDTOTAL, RATECHART_FORMAT, INV_BANKCODE, UPDATE_ON, UPDATE_BY, CUST_ID, "
            "CUST_TYPE, CREATED_ON, CREATED_BY) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            values + QVariantList{id, newType, today, user});
    }
    tx.commit();
}

} // namespace Customers
