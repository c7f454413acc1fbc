#include "masters/lookup_data.h"

#include "core/journal.h"
#include "core/keyfilters.h"
#include "core/money.h"
#include "core/textbounds.h"

#include <QSqlQuery>
#include <stdexcept>

using Kind = LookupColumn::Kind;

int LookupGridSpec::columnIndex(const QString &field) const
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).field.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

namespace LookupGrids {

static LookupColumn col(const QString &field, const QString &header, Kind kind, int maxLength = 0,
                        bool required = false, bool unique = false)
{
    return LookupColumn{field, header, kind, maxLength, required, unique};
}

const QList<LookupGridSpec> &all()
{
    static const QList<LookupGridSpec> specs = [] {
        QList<LookupGridSpec> s;
        s << LookupGridSpec{"frm_Fuel", "FUEL MASTER", "ADO_FUEL", "FUEL MAINTENANCE", "MST_FUEL", "FUL_ID", "FUL_ID",
                            {col("FUL_ID", "ID", Kind::Integer, 0, true), col("FUL_TYPE", "FUEL TYPE", Kind::Text, 50, true),
                             col("FUL_RATE", "FUEL RATE INR /-", Kind::Amount)}};
        s << LookupGridSpec{"frm_VehicleColor", "VEHICLE COLOR", "Ado_VEHCOLOR", "VEHICLE COLOR MAINTENANCE",
                            "MST_VEHICLECOLOR", "COLOR_ID", "COLOR_ID",
                            {col("COLOR_ID", "COLOR ID", Kind::Integer, 0, true),
                             col("COLOR_NAME", "COLOR NAME", Kind::Text, 50, true)}};
        s << LookupGridSpec{"frm_PartyType", "PARTY TYPE", "Ado_PartyType", "PARTY TYPE", "MST_PARTYTYPE",
                            "PARTYTYPE_ID", "PARTYTYPE_ID",
                            {col("PARTYTYPE_ID", "PARTY ID", Kind::Integer, 0, true),
                             col("PARTY_CATEGORY", "PARTY CATEGORY", Kind::Text, 50, true)}};
        s << LookupGridSpec{"frm_Bank", "BANK MAINTENANCE", "Ado_Bank", "BANK MAINTENANCE", "MST_BANK", "BANK_ID",
                            "BANK_ID",
                            {col("BANK_ID", "BANK ID", Kind::Integer, 0, true),
                             col("BANK_NAME", "BANK NAME", Kind::Text, 100, true)}};
        s << LookupGridSpec{"frm_TourType", "TOUR TYPE", "Ado_TourType", "TOUR TYPE", "MST_TOURTYPE", "TOURTYPE_ID",
                            "TOURTYPE_ID",
                            {col("TOURTYPE_ID", "TOUR ID", Kind::Integer, 0, true),
                             col("TOUR_TYPE", "TOUR TYPE", Kind::Text, 100, true),
                             col("SHORT_CODE", "SHORT CODE ( 5 Char )", Kind::Text, 5)}};
        LookupColumn taxPer = col("TAX_PER", "TAX %", Kind::Amount);
        taxPer.percent = true;
        LookupGridSpec tax{"frm_Tax", "TAX MAINTENANCE", "Ado_Tax", "TAX MAINTENANCE", "M_TBL_TAX", "TAX_CODE",
                           "TAX_CODE",
                           {col("TAX_CODE", "TAX CODE", Kind::Text, 10, true),
                            col("TAX_DESC", "TAX DESCRIPTION", Kind::Text, 100, true), taxPer}};
        tax.dockedControl = false;
        s << tax;
        s << LookupGridSpec{"frm_PaymentMode", "PAYMENT MODES", "Ado_PayMode", "PAYMENT MODES", "MST_PAYMODE",
                            "MODE_ID", "MODE_ID",
                            {col("MODE_ID", "ID", Kind::Integer, 0, true),
                             col("PAY_MODE", "PAYMENT MODE", Kind::Text, 50, true),
                             col("INST_CL", "INSTA CLR (Y/N)", Kind::Flag, 1)}};
        LookupGridSpec docs{"frm_DocCode_Masters", "DOCUMENT CODES MAINTENANCE MASTER", "Ado_DocCodes",
                            "DOCUMENT CODE MAINTENANCE", "MST_DOCUMENTCODES", "SLNO", "SLNO",
                            {col("SLNO", "SL NO", Kind::Integer, 0, true),
                             col("DOC_CODE", "DOC CODE", Kind::Text, 10, true, true),
                             col("DOC_DESCRIPTION", "DESCRIPTION", Kind::Text, 200),
                             col("DOC_HEADER", "HEADER CAPTION", Kind::Text, 200)}};
        docs.enterAsTab = true;
        s << docs;
        s << LookupGridSpec{"frm_INV_BANK", "INVOICE BANK DETAILS", "Adodc1", "INVOICE BANK DETAILS", "M_TBL_INV_BANK",
                            "INV_BANKCODE", "INV_BANKCODE",
                            {col("INV_BANKCODE", "CODE", Kind::Integer, 0, true),
                             col("INV_BANKACCNAME", "BANK A/C NAME", Kind::Text, 100),
                             col("INV_BANKACCNO", "BANK A/C NO", Kind::Text, 50, true),
                             col("INV_BANKNAME", "BANK NAME", Kind::Text, 100),
                             col("INV_BANKBRANCH", "BRANCH NAME", Kind::Text, 100),
                             col("INV_BANKIFSC", "IFS CODE", Kind::Text, 20)}};
        LookupGridSpec counter{"frm_Counter", "Counter Details", "Ado_Counter", "Counter", "MST_COUNTER", "CODE", "CODE",
                               {col("CODE", "CODE", Kind::Text, 30, true), col("COUNTER", "COUNTER", Kind::Integer)}};
        // Counters are drawn and confirmed by the counter routines alone; a typed value could repeat numbers.
        counter.upperCase = false;
        counter.editable = false;
        s << counter;
        return s;
    }();
    return specs;
}

const LookupGridSpec &spec(const QString &window)
{
    for (const LookupGridSpec &s : all())
        if (s.window == window)
            return s;
    throw std::out_of_range(("no bound grid named " + window).toStdString());
}

/// Who refers to a register's key: inner joins everywhere make a referenced row impossible to lose.
struct Reference
{
    const char *table;      // the register
    const char *referrer;   // the table whose rows point at it
    const char *column;     // the referring column
};

// A table of a later area is one more line here; tables that do not exist yet are skipped.
static const Reference References[] = {
    {"MST_FUEL", "M_TBL_VEHICLE_OWNER", "FUL_ID"},
    {"MST_FUEL", "M_TBL_CHART_1", "FUL_ID"},
    {"MST_FUEL", "M_TBL_CHART_2", "FUL_ID"},
    {"MST_FUEL", "M_TBL_DUTYSHEETDETAILS", "FUL_ID"},
    {"MST_VEHICLECOLOR", "M_TBL_VEHICLE_OWNER", "COLOR_ID"},
    {"MST_PARTYTYPE", "M_TBL_VEHICLEOWNER", "VO_TYPEID"},
    {"MST_PARTYTYPE", "M_TBL_CUSTOMER", "PARTY_ID"},
    {"MST_BANK", "M_TBL_TRANSACTION", "TO_BANKID"},
    {"MST_BANK", "M_TBL_TRANSACTION", "BANK_ID"},
    {"MST_TOURTYPE", "M_TBL_CHART_1", "TOURTYPE_ID"},
    {"MST_TOURTYPE", "M_TBL_CHART_2", "TOURTYPE_ID"},
    {"MST_TOURTYPE", "M_TBL_DUTYSHEETDETAILS", "TOURTYPE_ID"},
    {"MST_TOURTYPE", "M_TBL_GST_DETAILS", "TOURTYPE_ID"},
    {"MST_PAYMODE", "M_TBL_TRANSACTION", "PAY_MODEID"},
    {"MST_DOCUMENTCODES", "M_TBL_DOCUMENTACCOUNT_COMB", "DOC_CODE"},
    {"MST_DOCUMENTCODES", "M_TBL_TRANSACTION", "DOC_CODE"},
    {"M_TBL_INV_BANK", "M_TBL_CUSTOMER", "INV_BANKCODE"},
};

// The document-code register is referred to by its code, not by its key column.
static QString referredColumn(const LookupGridSpec &spec)
{
    return spec.table == "MST_DOCUMENTCODES" ? QStringLiteral("DOC_CODE") : spec.key;
}

// Rows the rest of the system assumes: the "no bank" row, the cash mode and the package-tour party type.
static bool isSystemRow(const LookupGridSpec &spec, const QVariantList &stored)
{
    const QString key = comparable(spec.columns.first(), stored.value(0));
    if (spec.table == "MST_BANK")
        return key == "0";
    if (spec.table == "MST_PARTYTYPE")
        return key == "4";
    if (spec.table == "MST_PAYMODE")
        return stored.value(spec.columnIndex("PAY_MODE")).toString().trimmed() == "CASH";
    return false;
}

static QString asciiUpper(QString text)
{
    for (QChar &c : text)
        if (c >= 'a' && c <= 'z')
            c = QChar(c.unicode() - 32);
    return text;
}

QString comparable(const LookupColumn &column, const QVariant &value)
{
    if (value.isNull())
        return {};
    switch (column.kind) {
    case Kind::Integer: {
        const QString t = value.toString().trimmed();
        bool ok = false;
        const qlonglong n = t.toLongLong(&ok);
        return ok ? QString::number(n) : t;
    }
    case Kind::Amount:
        return Money::fromVariant(value).toString();
    case Kind::Text:
    case Kind::Flag:
        break;
    }
    return value.toString();
}

bool isBlankRow(const QVariantList &values)
{
    for (const QVariant &v : values)
        if (!v.isNull() && !v.toString().trimmed().isEmpty())
            return false;
    return true;
}

QVariantList normalised(const LookupGridSpec &spec, const QVariantList &values)
{
    QVariantList out;
    for (int i = 0; i < spec.columns.size(); ++i) {
        const LookupColumn &c = spec.columns.at(i);
        QString text = values.value(i).isNull()
                           ? QString()
                           : TextBounds::withoutControls(values.value(i).toString()).trimmed();
        if (text.isEmpty()) {
            if (c.required)
                throw Refusal(c.header + " CANNOT BE BLANK ....");
            out << (c.kind == Kind::Text || c.kind == Kind::Flag ? QVariant(QString(""))
                                                                 : QVariant(QMetaType(QMetaType::LongLong)));
            continue;
        }
        switch (c.kind) {
        case Kind::Integer:
            if (!isDigitsText(text) || text.size() > 18)
                throw Refusal(c.header + " MUST BE A WHOLE NUMBER ....");
            out << QVariant(text.toLongLong());
            break;
        case Kind::Amount: {
            const auto m = Money::parse(text);
            if (!isDecimalText(text) || !m || m->paise() >= 1000000000000000LL)
                throw Refusal(c.header + " MUST BE A NUMBER ....");
            out << m->toSql();
            break;
        }
        case Kind::Flag:
            text = asciiUpper(text);
            if (text != "Y" && text != "N")
                throw Refusal(c.header + " MUST BE Y OR N ....");
            out << text;
            break;
        case Kind::Text:
            if (spec.upperCase)
                text = asciiUpper(text);
            if (c.maxLength > 0 && text.size() > c.maxLength)
                throw Refusal(TextBounds::tooLongText(c.header, c.maxLength));
            out << text;
            break;
        }
    }
    return out;
}

static QString columnList(const LookupGridSpec &spec)
{
    QStringList names;
    for (const LookupColumn &c : spec.columns)
        names << c.field;
    return names.join(", ");
}

QString referringTable(const QSqlDatabase &db, const LookupGridSpec &spec, const QVariant &key)
{
    const QStringList existing = Dialect::tables(db);
    for (const Reference &r : References) {
        if (spec.table != QLatin1String(r.table) || !existing.contains(QLatin1String(r.referrer)))
            continue;
        const QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(r.referrer, r.column);
        if (Db::scalar(db, sql, {key}).isValid())
            return QLatin1String(r.referrer);
    }
    return {};
}

// The row as stored now, in column order, or an empty list when it is gone.
static QVariantList storedRow(const QSqlDatabase &db, const LookupGridSpec &spec, const QVariant &key)
{
    QSqlQuery q = Db::exec(db, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(columnList(spec), spec.table, spec.key),
                           {key});
    QVariantList row;
    if (q.next())
        for (int i = 0; i < spec.columns.size(); ++i)
            row << q.value(i);
    return row;
}

// The key as read, in the type the key column binds.
static QVariant keyOf(const LookupGridSpec &spec, const QVariantList &row)
{
    const QVariant v = row.value(0);
    if (spec.columns.first().kind == Kind::Integer && !v.isNull())
        return QVariant(v.toString().trimmed().toLongLong());
    return v;
}

static bool sameRow(const LookupGridSpec &spec, const QVariantList &a, const QVariantList &b)
{
    for (int i = 0; i < spec.columns.size(); ++i)
        if (comparable(spec.columns.at(i), a.value(i)) != comparable(spec.columns.at(i), b.value(i)))
            return false;
    return true;
}

static Refusal conflict()
{
    return Refusal("THIS ROW WAS CHANGED OR REMOVED BY ANOTHER USER AFTER IT WAS READ.\r\n"
                   "YOUR CHANGE IS NOT SAVED; THE LIST IS READ AGAIN ....");
}

// A key or unique value that another row already holds; exceptKey leaves out the row being changed.
static void refuseDuplicates(const QSqlDatabase &db, const LookupGridSpec &spec, const QVariantList &values,
                             const QVariant &exceptKey)
{
    for (int i = 0; i < spec.columns.size(); ++i) {
        const LookupColumn &c = spec.columns.at(i);
        if (i != 0 && !c.unique)
            continue;
        QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(spec.table, c.field);
        QVariantList bind{values.at(i)};
        if (exceptKey.isValid()) {
            sql += QStringLiteral(" AND %1 <> ?").arg(spec.key);
            bind << exceptKey;
        }
        if (Db::scalar(db, sql, bind).isValid())
            throw Refusal(c.header + " " + values.at(i).toString() + " ALREADY EXISTS ....");
    }
}

static void refuseIfReferenced(const QSqlDatabase &db, const LookupGridSpec &spec, const QVariantList &stored,
                               const QString &what)
{
    const QString table = referringTable(db, spec, stored.value(spec.columnIndex(referredColumn(spec))));
    if (!table.isEmpty())
        throw Refusal(what + " AS IT IS IN USE IN " + table + " ....");
}

// The row's texts measured against their columns as well as against the grid's own limits.
static QVariantList bounded(const QSqlDatabase &db, const LookupGridSpec &spec, const QVariantList &values)
{
    QVariantList v = normalised(spec, values);
    for (int i = 0; i < spec.columns.size(); ++i)
        if (v.at(i).typeId() == QMetaType::QString)
            v[i] = TextBounds::bounded(db, spec.table, spec.columns.at(i).field, v.at(i).toString(),
                                       {spec.columns.at(i).header, {}});
    return v;
}

// The writers below paste the grid's table into their statements, and a grid's declaration can be made
// anywhere: they write a table of the registers above and nothing else, and the journal never, should it ever
// stand among them.
static void refuseForeignTable(const LookupGridSpec &spec)
{
    Journal::refuseAsTable(spec.table);
    for (const LookupGridSpec &s : all())
        if (s.table == spec.table)
            return;
    throw DbError(QStringLiteral("%1 is no lookup register's table.").arg(spec.table));
}

void insertRow(const QSqlDatabase &db, const LookupGridSpec &spec, const QVariantList &values)
{
    refuseForeignTable(spec);
    const QVariantList v = bounded(db, spec, values);
    Transaction tx(db);
    refuseDuplicates(db, spec, v, {});
    QStringList marks;
    for (int i = 0; i < spec.columns.size(); ++i)
        marks << "?";
    Db::exec(db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(spec.table, columnList(spec), marks.join(", ")),
             v);
    tx.commit();
}

void updateRow(const QSqlDatabase &db, const LookupGridSpec &spec, const QVariantList &original,
               const QVariantList &values)
{
    refuseForeignTable(spec);
    const QVariantList v = bounded(db, spec, values);
    const QVariant originalKey = keyOf(spec, original);
    Transaction tx(db);
    const QVariantList stored = storedRow(db, spec, originalKey);
    if (stored.isEmpty() || !sameRow(spec, stored, original))
        throw conflict();
    const int referred = spec.columnIndex(referredColumn(spec));
    if (comparable(spec.columns.at(referred), v.at(referred)) != comparable(spec.columns.at(referred), stored.at(referred))) {
        const QString header = spec.columns.at(referred).header;
        if (isSystemRow(spec, stored))
            throw Refusal("THE SYSTEM NEEDS THIS ROW: ITS " + header + " CANNOT BE CHANGED ....");
        refuseIfReferenced(db, spec, stored, header + " CANNOT BE CHANGED");
    }
    refuseDuplicates(db, spec, v, originalKey);
    QStringList sets;
    for (const LookupColumn &c : spec.columns)
        sets << c.field + " = ?";
    QVariantList bind = v;
    bind << originalKey;
    QSqlQuery q = Db::exec(db, QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(spec.table, sets.join(", "), spec.key),
                           bind);
    if (q.numRowsAffected() != 1)
        throw conflict();
    tx.commit();
}

void deleteRow(const QSqlDatabase &db, const LookupGridSpec &spec, const QVariantList &original)
{
    refuseForeignTable(spec);
    Transaction tx(db);
    const QVariant key = keyOf(spec, original);
    const QVariantList stored = storedRow(db, spec, key);
    if (stored.isEmpty() || !sameRow(spec, stored, original))
        throw conflict();
    if (isSystemRow(spec, stored))
        throw Refusal("THE SYSTEM NEEDS THIS ROW: IT CANNOT BE DELETED ....");
    refuseIfReferenced(db, spec, stored, "THIS ROW CANNOT BE DELETED");
    Db::exec(db, QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(spec.table, spec.key), {key});
    tx.commit();
}

} // namespace LookupGrids
