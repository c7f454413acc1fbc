#include "bookings/bookings_data.h"

#include "core/clock.h"
#include "core/counters.h"
#include "core/fields.h"
#include "core/journal.h"
#include "core/textbounds.h"
#include "core/words.h"
#include "registration/customers_data.h"
#include "reports/voucher_data.h"

#include <QSqlQuery>

using FieldValues::dateOf;
using FieldValues::text;

static QVariant dateOrNull(const QDate &d)
{
    return d.isValid() ? QVariant(d) : QVariant(QMetaType::fromType<QDate>());
}

// The id and trimmed name of each row of a two-column statement.
static QList<BookingChoice> choicesOf(const QSqlDatabase &db, const QString &sql)
{
    QList<BookingChoice> out;
    QSqlQuery q = Db::exec(db, sql);
    while (q.next())
        out << BookingChoice{q.value(0).toLongLong(), q.value(1).toString().trimmed()};
    return out;
}

namespace BookingStatuses {

std::optional<int> channel(const QString &boxText)
{
    const QString t = boxText.trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const int v = t.toInt(&ok);
    for (QChar c : t)
        if (!c.isDigit())
            return std::nullopt;
    if (!ok || v > 255)
        return std::nullopt;
    return v;
}

QString rgbText(const Colour &c)
{
    return QStringLiteral("%1,%2,%3").arg(c.red).arg(c.green).arg(c.blue);
}

SqlStatement listStatement()
{
    return {QStringLiteral("SELECT STATUS_CODE, STATUS_NAME, RGB_COLOR, RGB_COLOR_F, H_RED, H_GREEN, H_BLUE, "
                           "H_F_RED, H_F_GREEN, H_F_BLUE FROM M_TBL_BOOKINGSTATUS ORDER BY STATUS_NAME, "
                           "STATUS_CODE"),
            {}};
}

std::optional<Row> read(const QSqlDatabase &db, qint64 code)
{
    QSqlQuery q = Db::exec(db, "SELECT * FROM M_TBL_BOOKINGSTATUS WHERE STATUS_CODE = ?", {code});
    if (!q.next())
        return std::nullopt;
    Row r;
    r.code = q.value("STATUS_CODE").toLongLong();
    r.name = text(q, "STATUS_NAME");
    r.back = {q.value("H_RED").toInt(), q.value("H_GREEN").toInt(), q.value("H_BLUE").toInt()};
    r.fore = {q.value("H_F_RED").toInt(), q.value("H_F_GREEN").toInt(), q.value("H_F_BLUE").toInt()};
    r.createdOn = q.value("CREATED_ON");
    r.createdBy = text(q, "CREATED_BY");
    r.updateOn = q.value("UPDATE_ON");
    r.updateBy = text(q, "UPDATE_BY");
    return r;
}

QList<BookingChoice> choices(const QSqlDatabase &db)
{
    return choicesOf(
        db, "SELECT STATUS_CODE, STATUS_NAME FROM M_TBL_BOOKINGSTATUS ORDER BY STATUS_NAME, STATUS_CODE");
}

void save(const QSqlDatabase &db, const Row &row, const QString &by, const QDate &today)
{
    const QString name = TextBounds::bounded(db, "M_TBL_BOOKINGSTATUS", "STATUS_NAME", row.name,
                                             {"BOOKING &STATUS", "txt_Status"})
                             .trimmed();
    if (name.isEmpty())
        throw Refusal("PLEASE ENTER BOOKING STATUS .....", "txt_Status");
    Transaction t(db);
    if (Db::scalar(
            db, "SELECT 1 FROM M_TBL_BOOKINGSTATUS WHERE UPPER(STATUS_NAME) = UPPER(?) AND STATUS_CODE <> ?",
            {name, row.code})
            .isValid())
        throw Refusal("BOOKING STATUS : " + name + " ALREADY EXISTS .....", "txt_Status");
    const QVariantList values = {name,
                                 row.back.red,
                                 row.back.green,
                                 row.back.blue,
                                 rgbText(row.back),
                                 row.fore.red,
                                 row.fore.green,
                                 row.fore.blue,
                                 rgbText(row.fore),
                                 today,
                                 by};
    if (Db::scalar(db, "SELECT 1 FROM M_TBL_BOOKINGSTATUS WHERE STATUS_CODE = ?", {row.code}).isValid()) {
        Db::exec(db,
                 "UPDATE M_TBL_BOOKINGSTATUS SET STATUS_NAME = ?, H_RED = ?, H_GREEN = ?, H_BLUE = ?, "
                 "RGB_COLOR = ?, H_F_RED = ?, H_F_GREEN = ?, H_F_BLUE = ?, RGB_COLOR_F = ?, UPDATE_ON = ?, "
                 "UPDATE_BY = ? WHERE STATUS_CODE = ?",
                 values + QVariantList{row.code});
    } else {
        Db::exec(
            db,
            "INSERT INTO M_TBL_BOOKINGSTATUS (STATUS_NAME, H_RED, H_GREEN, H_BLUE, RGB_COLOR, H_F_RED, "
            "H_F_GREEN, H_F_BLUE, RGB_COLOR_F, UPDATE_ON, UPDATE_BY, STATUS_CODE, CREATED_ON, CREATED_BY) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            values + QVariantList{row.code, today, by});
    }
    t.commit();
}

} // namespace BookingStatuses

namespace BookingRegister {

std::optional<Entry> read(const QSqlDatabase &db, qint64 bookNo)
{
    QSqlQuery q = Db::exec(db, "SELECT * FROM M_TBL_BOOKING_REGISTER WHERE BOOK_NO = ?", {bookNo});
    if (!q.next())
        return std::nullopt;
    Entry e;
    e.bookNo = q.value("BOOK_NO").toLongLong();
    e.bookDate = dateOf(q.value("BOOK_DATE"));
    e.custId = q.value("CUST_ID").toLongLong();
    e.travelDate = dateOf(q.value("TRAVEL_DATE"));
    e.brandCode = q.value("VEH_BRANDCODE").toLongLong();
    e.pickup = text(q, "PICKUP_PLACE");
    e.details = text(q, "BOOK_DETAILS");
    e.statusCode = q.value("STATUS_CODE").toLongLong();
    e.response = text(q, "RESPONSE");
    e.createdOn = q.value("CREATED_ON");
    e.createdBy = text(q, "CREATED_BY");
    e.updateOn = q.value("UPDATE_ON");
    e.updateBy = text(q, "UPDATE_BY");
    return e;
}

std::optional<Refusal> check(const QSqlDatabase &db, const Entry &e)
{
    if (e.custId <= 0 || !customerName(db, e.custId))
        return Refusal("PLEASE SELECT CUSTOMER PROPERLY .....", "txt_CustCode");
    if (!e.travelDate.isValid() || (e.bookDate.isValid() && e.travelDate < e.bookDate))
        return Refusal("TRAVEL DATE CANNOT BE BEFORE BOOKING DATE .....", "txt_TravelDate");
    if (e.statusCode <= 0 ||
        !Db::scalar(db, "SELECT 1 FROM M_TBL_BOOKINGSTATUS WHERE STATUS_CODE = ?", {e.statusCode}).isValid())
        return Refusal("PLEASE SELECT BOOKING STATUS PROPERLY .....", "Cmb_Status");
    return std::nullopt;
}

void save(const QSqlDatabase &db, const Entry &e, const QString &by, const QDate &today)
{
    const auto text = [&db](const char *column, const QString &value, const char *label, const char *box) {
        return TextBounds::bounded(db, "M_TBL_BOOKING_REGISTER", column, value.trimmed(), {label, box});
    };
    Transaction t(db);
    if (const auto refusal = check(db, e))
        throw *refusal;
    const QString pickup = text("PICKUP_PLACE", e.pickup, "&PICKUP PLACE", "txt_Pickup");
    const QString details = text("BOOK_DETAILS", e.details, "BOOKING D&ETAILS", "txt_Details");
    const QString response = text("RESPONSE", e.response, "&RESPONSE", "txt_Response");
    const QVariantList values = {dateOrNull(e.bookDate),
                                 e.custId,
                                 e.travelDate,
                                 e.brandCode > 0 ? QVariant(e.brandCode)
                                                 : QVariant(QMetaType::fromType<qint64>()),
                                 pickup,
                                 details,
                                 e.statusCode,
                                 response,
                                 today,
                                 by};
    if (Db::scalar(db, "SELECT 1 FROM M_TBL_BOOKING_REGISTER WHERE BOOK_NO = ?", {e.bookNo}).isValid()) {
        Db::exec(db,
                 "UPDATE M_TBL_BOOKING_REGISTER SET BOOK_DATE = ?, CUST_ID = ?, TRAVEL_DATE = ?, "
                 "VEH_BRANDCODE = ?, PICKUP_PLACE = ?, BOOK_DETAILS = ?, STATUS_CODE = ?, RESPONSE = ?, "
                 "UPDATE_ON = ?, UPDATE_BY = ? WHERE BOOK_NO = ?",
                 values + QVariantList{e.bookNo});
    } else {
        Db::exec(
            db,
            "INSERT INTO M_TBL_BOOKING_REGISTER (BOOK_DATE, CUST_ID, TRAVEL_DATE, VEH_BRANDCODE, "
            "PICKUP_PLACE, BOOK_DETAILS, STATUS_CODE, RESPONSE, UPDATE_ON, UPDATE_BY, BOOK_NO, CREATED_ON, "
            "CREATED_BY) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            values + QVariantList{e.bookNo, today, by});
    }
    t.commit();
}

SqlStatement listStatement(const QDate &from, const QDate &to, std::optional<qint64> custId)
{
    SqlStatement s{
        QStringLiteral(
            "SELECT r.BOOK_NO, r.BOOK_DATE, r.CUST_ID, c.CUSTOMER_NAME, c.CUST_PHONE1, r.TRAVEL_DATE, "
            "b.VEH_BRAND, r.PICKUP_PLACE, r.BOOK_DETAILS, s.STATUS_NAME, r.RESPONSE, r.UPDATE_BY, "
            "r.STATUS_CODE, "
            "s.H_RED, s.H_GREEN, s.H_BLUE, s.H_F_RED, s.H_F_GREEN, s.H_F_BLUE "
            "FROM M_TBL_BOOKING_REGISTER r "
            "LEFT JOIN M_TBL_CUSTOMER c ON c.CUST_ID = r.CUST_ID "
            "LEFT JOIN MST_VEHICLEBRANDTYPE b ON b.VEH_BRANDID = r.VEH_BRANDCODE "
            "LEFT JOIN M_TBL_BOOKINGSTATUS s ON s.STATUS_CODE = r.STATUS_CODE "
            "WHERE r.BOOK_DATE >= ? AND r.BOOK_DATE <= ?"),
        {from, to}};
    if (custId) {
        s.sql += QStringLiteral(" AND r.CUST_ID = ?");
        s.values << *custId;
    }
    s.sql += QStringLiteral(" ORDER BY r.BOOK_DATE DESC, r.BOOK_NO DESC");
    return s;
}

QList<BookingChoice> brands(const QSqlDatabase &db)
{
    return choicesOf(
        db, "SELECT VEH_BRANDID, VEH_BRAND FROM MST_VEHICLEBRANDTYPE ORDER BY VEH_BRAND, VEH_BRANDID");
}

std::optional<QString> customerName(const QSqlDatabase &db, qint64 custId)
{
    const QVariant v = Db::scalar(db, "SELECT CUSTOMER_NAME FROM M_TBL_CUSTOMER WHERE CUST_ID = ?", {custId});
    if (!v.isValid())
        return std::nullopt;
    return " " + v.toString().trimmed();
}

} // namespace BookingRegister

namespace PackageBooking {

std::optional<Gate> gateOf(const QString &status)
{
    const QString s = status.trimmed();
    if (s.isEmpty())
        return Gate::New;
    if (s == Booked)
        return Gate::Booked;
    if (s == SheetSaved)
        return Gate::SheetSaved;
    if (s == Journal::Live || s == Journal::Cancelled)
        return Gate::Closed;
    return std::nullopt;
}

bool isOpen(Gate gate, Fields fields)
{
    switch (gate) {
    case Gate::New:
        return true;
    case Gate::Booked:
        return fields != Fields::Options && fields != Fields::DocDate && fields != Fields::CustomerKey &&
               fields != Fields::PackCode;
    case Gate::SheetSaved:
        // Vehicle preferred and meal plan shut with the tour: a field shown read-only takes no typing.
        return fields == Fields::Money;
    case Gate::Closed:
        return false;
    }
    return false;
}

bool buttonEnabled(Gate gate, const QString &status, int button)
{
    switch (button) {
    case 3:
        return gate != Gate::Closed;
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
        if (gate == Gate::Booked || gate == Gate::SheetSaved)
            return true;
        if (gate == Gate::Closed)
            return (button == 6 || button == 8) && status.trimmed() == Journal::Live;
        return false;
    default:
        return true;
    }
}

static Money chargeOf(const Charge &c)
{
    return c.base.percent(c.basisPoints, Money::Rounding::HalfEven);
}

Totals compute(const Figures &f)
{
    Totals t;
    t.gst = chargeOf(f.gst);
    t.wct = chargeOf(f.wct);
    t.st = chargeOf(f.st);
    t.sc = chargeOf(f.sc);
    t.disc = chargeOf(f.disc);
    t.total2 = f.tour - t.disc + f.guide + f.extra;
    t.grand = (t.total2 + t.gst + t.wct + t.st + t.sc).roundedToRupee(Money::Rounding::HalfEven);
    return t;
}

QString percentText(qint64 basisPoints)
{
    return Money::fromPaise(basisPoints).toString();
}

std::optional<CustomerView> customer(const QSqlDatabase &db, qint64 custId)
{
    // An outer join: a customer whose state row has gone is still the booking's customer.
    QSqlQuery q = Db::exec(db,
                           "SELECT c.*, s.STATE_NAME AS ST_NAME FROM M_TBL_CUSTOMER c "
                           "LEFT JOIN M_TBL_STATE s ON s.SYS_CODE = c.SYS_CODE "
                           "WHERE c.CUST_ID = ? AND c.CUST_TYPE = ?",
                           {custId, CustomerType});
    if (!q.next())
        return std::nullopt;
    CustomerView v;
    Customer &c = v.customer;
    c.id = q.value("CUST_ID").toLongLong();
    c.name = text(q, "CUSTOMER_NAME");
    c.gstin = text(q, "GSTIN_NO");
    c.mobile1 = text(q, "CUST_PHONE1");
    c.mobile2 = text(q, "CUST_PHONE2");
    c.email = text(q, "CUST_EMAIL");
    c.passportNo = text(q, "PASSPORT_NO");
    c.uidNo = text(q, "UID_NO");
    c.panNo = text(q, "PANCARD_NO");
    c.licenceNo = text(q, "DRV_LICENSENO");
    c.address = text(q, "CUST_ADDRESS");
    c.sysCode = q.value("SYS_CODE").toLongLong();
    v.stateName = text(q, "ST_NAME");
    v.createdOn = q.value("CREATED_ON");
    v.createdBy = text(q, "CREATED_BY");
    v.updateOn = q.value("UPDATE_ON");
    v.updateBy = text(q, "UPDATE_BY");
    return v;
}

// NUMERIC(9,2) percentages read back as basis points.
static qint64 basisPointsOf(const QVariant &v)
{
    return Money::fromVariant(v).paise();
}

std::optional<Booking> load(const QSqlDatabase &db, qint64 docNo)
{
    QSqlQuery q = Db::exec(db, "SELECT * FROM M_TBL_PACKAGE_BOOKINGS WHERE DOC_CODE = ? AND DOC_NO = ?",
                           {DocCode, docNo});
    if (!q.next())
        return std::nullopt;
    Booking b;
    b.docNo = q.value("DOC_NO").toLongLong();
    b.status = text(q, "DOC_STATUS");
    b.createdOn = q.value("CREATED_ON");
    b.createdBy = text(q, "CREATED_BY");
    b.updateOn = q.value("UPDATE_ON");
    b.updateBy = text(q, "UPDATE_BY");
    b.cnclOn = q.value("CNCL_ON");
    b.cnclBy = text(q, "CNCL_BY");
    b.docDate = dateOf(q.value("DOC_DATE"));
    b.customer.id = q.value("CUST_ID").toLongLong();
    b.customPackFlag = text(q, "CUSTOM_PACK");
    b.customPackage = b.customPackFlag == "Y";
    b.packCode = q.value("PACK_CODE").toLongLong();
    b.subCode = text(q, "TOUR_SUBCODE");
    b.shortDesc = text(q, "TOUR_SHORTDESC");
    b.startDate = dateOf(q.value("TOUR_STRT_DT"));
    b.endDate = dateOf(q.value("TOUR_END_DT"));
    b.adults = q.value("NOOF_ADULT").toInt();
    b.minors = q.value("NOOF_MINOR").toInt();
    b.persons = q.value("NOOF_CUST").toInt();
    b.longDesc = text(q, "TOUR_DESC");
    b.mealPlan = text(q, "MEAL_PLAN");
    b.vehiclePreferred = text(q, "VEH_PREF");
    q.finish();
    if (const auto v = customer(db, b.customer.id))
        b.customer = v->customer;

    QSqlQuery j = Db::exec(
        db,
        "SELECT TOTAL_AMOUNT, TOURGUIDE_COST, EXT_AMOUNT, GST_PER, GST_ONAMOUNT, WCT_PER, WCT_ONAMOUNT, "
        "ST_PER, ST_ONAMOUNT, SC_PER, SC_ONAMOUNT, DISC_PER, DISC_ONAMOUNT, DISC_AMOUNT, GRAND_TOTAL, "
        "AMT_INWORDS FROM M_TBL_TRANSACTION WHERE DOC_CODE = ? AND DOC_NO = ? "
        "ORDER BY CASE WHEN DOC_STATUS = ? THEN 0 ELSE 1 END",
        {DocCode, docNo, Journal::Live});
    if (j.next()) {
        b.hasJournalRow = true;
        Figures &f = b.money;
        f.tour = Money::fromVariant(j.value(0));
        f.guide = Money::fromVariant(j.value(1));
        f.extra = Money::fromVariant(j.value(2));
        Charge *charges[] = {&f.gst, &f.wct, &f.st, &f.sc, &f.disc};
        for (int i = 0; i < 5; ++i) {
            charges[i]->basisPoints = basisPointsOf(j.value(3 + 2 * i));
            charges[i]->base = Money::fromVariant(j.value(4 + 2 * i));
        }
        b.storedDiscount = Money::fromVariant(j.value(13));
        b.storedGrand = Money::fromVariant(j.value(14));
        b.storedWords = j.value(15).toString().trimmed();
    }
    return b;
}

StoredRow stored(const QSqlDatabase &db, qint64 docNo)
{
    return StoredRows::read(db, "M_TBL_PACKAGE_BOOKINGS", "DOC_NO",
                            {"DOC_STATUS", "CUST_ID", "TOUR_SHORTDESC", "TOUR_STRT_DT", "TOUR_END_DT",
                             "NOOF_ADULT", "NOOF_MINOR", "MEAL_PLAN", "VEH_PREF", "UPDATE_ON", "UPDATE_BY"},
                            docNo);
}

static bool stateExists(const QSqlDatabase &db, qint64 sysCode)
{
    return sysCode > 0 && Db::scalar(db, "SELECT 1 FROM M_TBL_STATE WHERE SYS_CODE = ?", {sysCode}).isValid();
}

std::optional<Refusal> check(const QSqlDatabase &db, const Booking &b)
{
    const Customer &c = b.customer;
    if (b.newCustomer) {
        if (c.name.trimmed().isEmpty())
            return Refusal("PLEASE ENTER CUSTOMER NAME.....", "txt_CustName");
        if (c.mobile1.trimmed().isEmpty())
            return Refusal("PLEASE ENTER CUSTOMER MOBILE NO .....", "txt_MobNO1");
        if (!Customers::isMobileNumber(c.mobile1))
            return Refusal("PLEASE ENTER CUSTOMER MOBILE NO CORRECTLY OF 10 DIGITS  .....", "txt_MobNO1");
    }
    if (!b.newCustomer && (c.id <= 0 || !customer(db, c.id)))
        return Refusal("PLEASE SELECT PACKAGE TOUR CUSTOMER PROPERLY .....", "txt_CustCode");
    // The tax invoice of the booking finds its GST kind through the customer's state.
    if (!stateExists(db, c.sysCode))
        return Refusal("PLEASE SELECT STATE OF CUSTOMER PROPERLY .....", "Cmb_State");
    if (!b.customPackage &&
        (b.packCode <= 0 ||
         !Db::scalar(db, "SELECT 1 FROM M_TBL_PACKAGE WHERE PACK_CODE = ?", {b.packCode}).isValid()))
        return Refusal("PLEASE SELECT PACKAGE PROPERLY .....", "txt_PackCode");
    if (b.shortDesc.trimmed().isEmpty())
        return Refusal("PLEASE ENTER SHORT TOUR DESTINATION .....", "txt_ShortDesc");
    if (b.endDate < b.startDate)
        return Refusal("RETURN DATE CANNOT BE BEFORE TOUR DATE .....", "txt_EndDate");
    if (b.adults < 0 || b.minors < 0)
        return Refusal("PLEASE ENTER NO OF PERSONS PROPERLY .....", "txt_Adults");
    if (compute(b.money).grand <= Money())
        return Refusal("CANNOT PROCEED AS GRAND TOTAL IS ZERO .....", "txt_TourCost");
    return std::nullopt;
}

QStringList confirmationLines(const Booking &b)
{
    const Totals t = compute(b.money);
    const QString no = b.docNo > 0 ? QString::number(b.docNo) : QStringLiteral("NEW");
    return {"YOU ARE ABOUT TO SAVE PACKAGE TOUR BOOKING ( CBPT01 ) ...",
            " BOOKING NO : " + no,
            " BOOKING DATE : " + Clock::formatDate(b.docDate),
            " CUSTOMER : " + b.customer.name.trimmed() + (b.newCustomer ? " ( NEW CUSTOMER )" : QString()),
            " TOUR : " + b.shortDesc.trimmed(),
            " TOUR DATE : " + Clock::formatDate(b.startDate) + " TO " + Clock::formatDate(b.endDate),
            " NO OF PERSON : " + QString::number(b.adults + b.minors),
            " GRAND TOTAL : " + t.grand.toString()};
}

QString narration(const Booking &b)
{
    return "PACKAGE TOUR BOOKED : " + b.shortDesc.trimmed() +
           ", TOUR DT : " + Clock::formatDate(b.startDate) + " TO " + Clock::formatDate(b.endDate) +
           ", NO OF PERSON : " + QString::number(b.adults + b.minors);
}

// The customer's columns the booking writes, over what the customer already holds.
static void writeCustomer(const QSqlDatabase &db, qint64 id, const Customer &c, bool keyFields,
                          const QString &by, const QDate &today)
{
    Customers::CustomerInput in;
    if (const auto stored = Customers::load(db, id)) {
        in = stored->values;
    } else {
        in.partyId = CustomerPartyType;
        in.rateChart = QStringLiteral("CHART-1");
        in.reverseCharge.clear();
        in.roundGst.clear();
        in.roundTotal.clear();
    }
    if (keyFields) {
        in.name = c.name;
        in.phone1 = c.mobile1;
    }
    in.gstin = c.gstin;
    in.sysCode = c.sysCode;
    in.phone2 = c.mobile2;
    in.email = c.email;
    in.passportNo = c.passportNo;
    in.uidNo = c.uidNo;
    in.panNo = c.panNo;
    in.drvLicense = c.licenceNo;
    in.address = c.address;
    // The booking window's own captions for the customer's columns.
    static const TextBounds::Fields fields{
        {"CUSTOMER_NAME", {"CUSTOMER NA&ME", "txt_CustName"}},
        {"GSTIN_NO", {"GSTIN", "txt_GSTIN"}},
        {"CUST_PHONE1", {"MOBILE NO - 1", "txt_MobNO1"}},
        {"CUST_PHONE2", {"MOBILE NO - 2", "txt_MobNO2"}},
        {"CUST_EMAIL", {"E-MAIL ADDRESS", "txt_EmailAddress"}},
        {"PASSPORT_NO", {"PASSPORT NO", "txt_PassportNO"}},
        {"UID_NO", {"UID NO", "txt_UIDNO"}},
        {"PANCARD_NO", {"PAN NO", "txt_PANNO"}},
        {"DRV_LICENSENO", {"DRIVING LICENSE NO", "lbl_DrvLicense"}},
        {"CUST_ADDRESS", {"ADDRESS", "txt_Address"}},
    };
    Customers::write(db, id, in, by, today, nullptr, CustomerType, fields);
}

static Journal::JournalRow moneyColumns(const Booking &b, const Totals &t)
{
    const Figures &f = b.money;
    Journal::JournalRow r;
    r.set("TOTAL_AMOUNT", f.tour)
        .set("TOURGUIDE_COST", f.guide)
        .set("EXT_AMOUNT", f.extra)
        .set("TOTAL_AMOUNT2", t.total2)
        .set("GST_PER", percentText(f.gst.basisPoints))
        .set("GST_ONAMOUNT", f.gst.base)
        .set("GST_AMOUNT", t.gst)
        .set("WCT_PER", percentText(f.wct.basisPoints))
        .set("WCT_ONAMOUNT", f.wct.base)
        .set("WCT_AMOUNT", t.wct)
        .set("ST_PER", percentText(f.st.basisPoints))
        .set("ST_ONAMOUNT", f.st.base)
        .set("ST_AMOUNT", t.st)
        .set("SC_PER", percentText(f.sc.basisPoints))
        .set("SC_ONAMOUNT", f.sc.base)
        .set("SC_AMOUNT", t.sc)
        .set("DISC_PER", percentText(f.disc.basisPoints))
        .set("DISC_ONAMOUNT", f.disc.base)
        .set("DISC_AMOUNT", t.disc)
        .set("GRAND_TOTAL", t.grand)
        .set("DB_AMT", t.grand)
        .set("AMT_INWORDS", rupeesThenWords(t.grand).trimmed())
        .set("DOC_DESC", narration(b));
    return r;
}

static QList<Journal::JournalRow> journalRows(const Booking &b, qint64 docNo, const Totals &t,
                                              const QString &customerName, const QString &by,
                                              const QDate &today)
{
    Journal::JournalRow main;
    main.set("DOC_CODE", DocCode).set("SUB_CODE", DocCode).set("DOC_NO", docNo).set("DOC_DATE", b.docDate);
    main.set("TO_CUSTID", b.customer.id).set("CUSTOMER_NAME", customerName);
    for (const auto &pair : moneyColumns(b, t).values)
        main.set(pair.first, pair.second);
    main.set("CR_AMT", Money()).set("CRDR", "DB").set("DOC_STATUS", Journal::Live);
    main.set("CREATED_ON", today).set("CREATED_BY", by).set("UPDATE_ON", today).set("UPDATE_BY", by);

    Journal::JournalRow link;
    link.set("DOC_CODE", LinkCode).set("SUB_CODE", LinkCode).set("DOC_NO", docNo).set("DOC_DATE", b.docDate);
    link.set("IN_DOCCODE", DocCode).set("IN_DOCNO", docNo).set("IN_DOCDATE", b.docDate);
    link.set("TO_CUSTID", b.customer.id).set("CUSTOMER_NAME", customerName);
    link.set("DOC_STATUS", Journal::Live).set("CREATED_ON", today).set("CREATED_BY", by);
    link.set("UPDATE_ON", today).set("UPDATE_BY", by);
    return {main, link};
}

static qint64 insertBooking(const QSqlDatabase &db, Booking b, const QString &by, const QDate &today)
{
    if (b.newCustomer)
        b.customer.id = drawCounterWithin(Customers::Counter, db);
    writeCustomer(db, b.customer.id, b.customer, b.newCustomer, by, today);
    const QString name = customer(db, b.customer.id)->customer.name;
    const qint64 docNo = drawCounterWithin(DocCode, db);
    if (Db::scalar(db, "SELECT 1 FROM M_TBL_PACKAGE_BOOKINGS WHERE DOC_CODE = ? AND DOC_NO = ?",
                   {DocCode, docNo})
            .isValid())
        throw Journal::NumberTaken(Journal::numberTakenText(DocCode, docNo));
    Db::exec(
        db,
        "INSERT INTO M_TBL_PACKAGE_BOOKINGS (DOC_CODE, DOC_NO, DOC_DATE, CUST_ID, CUSTOM_PACK, PACK_CODE, "
        "TOUR_SUBCODE, TOUR_SHORTDESC, TOUR_DESC, TOUR_STRT_DT, TOUR_END_DT, NOOF_ADULT, NOOF_MINOR, "
        "NOOF_CUST, MEAL_PLAN, VEH_PREF, DS_NO, DOC_STATUS, CREATED_ON, CREATED_BY, UPDATE_ON, UPDATE_BY) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?)",
        {DocCode,
         docNo,
         b.docDate,
         b.customer.id,
         b.customPackage ? "Y" : "N",
         b.customPackage ? 0 : b.packCode,
         b.subCode.trimmed(),
         b.shortDesc.trimmed(),
         b.longDesc.trimmed(),
         dateOrNull(b.startDate),
         dateOrNull(b.endDate),
         b.adults,
         b.minors,
         b.adults + b.minors,
         b.mealPlan.trimmed(),
         b.vehiclePreferred.trimmed(),
         Booked,
         today,
         by,
         today,
         by});
    Journal::post(db, journalRows(b, docNo, compute(b.money), name, by, today));
    return docNo;
}

static void updateBooking(const QSqlDatabase &db, Booking b, const QString &by, const QDate &today,
                          const StoredRow *loaded)
{
    QSqlQuery q = Db::exec(db,
                           "SELECT DOC_STATUS, CUST_ID, DOC_DATE FROM M_TBL_PACKAGE_BOOKINGS "
                           "WHERE DOC_CODE = ? AND DOC_NO = ?" +
                               Dialect::forUpdate(db),
                           {DocCode, b.docNo});
    if (!q.next())
        throw Refusal(QStringLiteral("BOOKING NO : %1 NOT FOUND .....").arg(b.docNo));
    const QString status = q.value(0).toString().trimmed();
    // Whatever the window shows, what a booking keeps is decided by the customer and date it was stored with.
    b.customer.id = q.value(1).toLongLong();
    b.docDate = dateOf(q.value(2));
    q.finish();
    if (loaded)
        StoredRows::refuseIfChanged(db, *loaded);
    const std::optional<Gate> gate = gateOf(status);
    if (!gate || *gate == Gate::Closed || *gate == Gate::New)
        throw Refusal(
            QStringLiteral("BOOKING NO : %1 IS %2, IT CANNOT BE CHANGED .....").arg(b.docNo).arg(status));

    if (isOpen(*gate, Fields::CustomerOther))
        writeCustomer(db, b.customer.id, b.customer, false, by, today);
    if (isOpen(*gate, Fields::Tour)) {
        Db::exec(
            db,
            "UPDATE M_TBL_PACKAGE_BOOKINGS SET TOUR_SHORTDESC = ?, TOUR_DESC = ?, TOUR_STRT_DT = ?, "
            "TOUR_END_DT = ?, NOOF_ADULT = ?, NOOF_MINOR = ?, NOOF_CUST = ?, MEAL_PLAN = ?, VEH_PREF = ?, "
            "UPDATE_ON = ?, UPDATE_BY = ? WHERE DOC_CODE = ? AND DOC_NO = ?",
            {b.shortDesc.trimmed(), b.longDesc.trimmed(), dateOrNull(b.startDate), dateOrNull(b.endDate),
             b.adults, b.minors, b.adults + b.minors, b.mealPlan.trimmed(), b.vehiclePreferred.trimmed(),
             today, by, DocCode, b.docNo});
    } else {
        Db::exec(db,
                 "UPDATE M_TBL_PACKAGE_BOOKINGS SET UPDATE_ON = ?, UPDATE_BY = ? WHERE DOC_CODE = ? AND "
                 "DOC_NO = ?",
                 {today, by, DocCode, b.docNo});
    }

    // The narration follows the tour as stored now.
    if (!isOpen(*gate, Fields::Tour)) {
        if (const auto stored = load(db, b.docNo)) {
            b.shortDesc = stored->shortDesc;
            b.startDate = stored->startDate;
            b.endDate = stored->endDate;
            b.adults = stored->adults;
            b.minors = stored->minors;
        }
    }
    const Totals t = compute(b.money);
    Journal::JournalRow set = moneyColumns(b, t);
    set.set("UPDATE_ON", today).set("UPDATE_BY", by);
    if (Journal::amend(db, {DocCode, b.docNo}, set) == 0) {
        // A booking stored without its journal row gets it now, as a new booking would have.
        if (Db::scalar(db, "SELECT 1 FROM M_TBL_TRANSACTION WHERE DOC_CODE = ? AND DOC_NO = ?",
                       {DocCode, b.docNo})
                .isValid())
            throw Refusal(
                QStringLiteral("BOOKING NO : %1 IS CANCELLED, IT CANNOT BE CHANGED .....").arg(b.docNo));
        const QString name =
            customer(db, b.customer.id) ? customer(db, b.customer.id)->customer.name : QString();
        QList<Journal::JournalRow> rows = journalRows(b, b.docNo, t, name, by, today);
        if (Db::scalar(db, "SELECT 1 FROM M_TBL_TRANSACTION WHERE DOC_CODE = ? AND DOC_NO = ?",
                       {LinkCode, b.docNo})
                .isValid())
            rows.removeLast();
        Journal::post(db, rows);
    }
}

// The booking's own texts made fit for their columns, as the booking window captions them.
static Booking bounded(const QSqlDatabase &db, Booking b)
{
    const auto text = [&db](const char *column, const QString &value, const char *label, const char *box) {
        return TextBounds::bounded(db, "M_TBL_PACKAGE_BOOKINGS", column, value.trimmed(), {label, box});
    };
    b.subCode = text("TOUR_SUBCODE", b.subCode, "TOUR SUB-CODE", "lbl_SubCode");
    b.shortDesc = text("TOUR_SHORTDESC", b.shortDesc, "SHORT TO&UR DEST", "txt_ShortDesc");
    b.longDesc = text("TOUR_DESC", b.longDesc, "TOUR DESCRIPTION", "txt_LongDesc");
    b.mealPlan = text("MEAL_PLAN", b.mealPlan, "&MEAL PLAN", "txt_MealPlan");
    b.vehiclePreferred = text("VEH_PREF", b.vehiclePreferred, "&VEHICLE PREFERED", "txt_VehPref");
    return b;
}

qint64 save(const QSqlDatabase &db, const Booking &given, const QString &by, const QDate &today,
            const StoredRow *loaded)
{
    Transaction t(db);
    if (const auto refusal = check(db, given))
        throw *refusal;
    const Booking b = bounded(db, given);
    qint64 docNo = b.docNo;
    if (docNo > 0)
        updateBooking(db, b, by, today, loaded);
    else
        docNo = insertBooking(db, b, by, today);
    t.commit();
    return docNo;
}

ReportCommand ENV_CBPT01()
{
    return Voucher::command(
        QStringLiteral("ENV_CBPT01"), QStringLiteral("Com_CBPT01_Grouping"), DocCode,
        QStringLiteral(
            "p.TOUR_SHORTDESC, p.TOUR_DESC, p.TOUR_STRT_DT, p.TOUR_END_DT, p.NOOF_ADULT, p.NOOF_MINOR, "
            "p.NOOF_CUST, p.MEAL_PLAN, p.VEH_PREF, p.DOC_STATUS AS BOOKING_STATUS, c.CUST_PHONE1, "
            "CAST(:Balance AS VARCHAR(20)) AS BALANCE"),
        QStringLiteral(
            "LEFT JOIN M_TBL_PACKAGE_BOOKINGS p ON p.DOC_CODE = a.DOC_CODE AND p.DOC_NO = a.DOC_NO "
            "LEFT JOIN M_TBL_CUSTOMER c ON c.CUST_ID = a.TO_CUSTID"));
}

} // namespace PackageBooking
