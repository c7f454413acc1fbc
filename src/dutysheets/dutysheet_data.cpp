#include "dutysheets/dutysheet_data.h"

#include "core/clock.h"
#include "core/counters.h"
#include "core/fields.h"
#include "core/journal.h"
#include "core/refusal.h"
#include "core/textbounds.h"
#include "core/words.h"

#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <functional>
#include <limits>

namespace DutySheet {

using FieldValues::dateCaption;
using FieldValues::dateTimeParam;
using FieldValues::mdsForm;
using FieldValues::readAmount;
using FieldValues::readId;
using FieldValues::shown;

static const QString CrLf = QStringLiteral("\r\n");
static const QString SheetTable = QStringLiteral("M_TBL_DUTYSHEET");

// ---------------------------------------------------------------- text forms

QString tourDaysForm(const QString &text)
{
    // A typed point stays, for the box to refuse by its caption when it is left; dropped, the digits behind
    // it would join the count.
    if (text.contains(QLatin1Char('.')))
        return text;
    const auto n = readId(text);
    if (!n || *n == 0)
        return QStringLiteral("1");
    return text;
}

QDate endDate(const QDate &docDate, const QString &tourDays)
{
    const auto n = readId(tourDays);
    if (!n || *n < 1 || *n > std::numeric_limits<qint32>::max() || !docDate.isValid())
        return {};
    return docDate.addDays(*n - 1);
}

// ---------------------------------------------------------------- statuses

QStringList statusItems()
{
    return {" ", "DOFE", "DNRI", "DSPC", "CBPT", "APPRV", "CNCL", "WFTC"};
}

std::optional<Rule> ruleFor(const QString &status)
{
    const QString s = status.trimmed();
    if (s.isEmpty() || s == "WFTC")
        return Rule::A;
    if (s == "DOFE")
        return Rule::B;
    if (s == "DNRI" || s == "DSPC" || s == "CBPT")
        return Rule::C;
    if (s == "APPRV" || s == "CNCL")
        return Rule::D;
    return std::nullopt;
}

QString buttonToolTip(int button)
{
    static const char *tips[] = {"",
                                 "Close { ESC }",
                                 "New Record { F2 }",
                                 "Save Record { F3 }",
                                 "Search Record { F4 }",
                                 "Resend SMS { F5 }",
                                 "Add Details { F6 }",
                                 "Prepare Invoice { F7 }",
                                 "Print { F8 }",
                                 "Deposit DutySheet { F9 }",
                                 "Save Remarks { F10 }",
                                 "Adv Payment { F11 }",
                                 "Fund Return Debit { F12 }",
                                 "Misc Inofrmation { F13 }"};
    return (button >= 1 && button <= ButtonCount) ? QString::fromLatin1(tips[button]) : QString();
}

bool buttonAllowed(Rule rule, int button)
{
    switch (button) {
    case BtnClose:
    case BtnNew:
    case BtnSearch:
        return true;
    case BtnSave:
        return rule == Rule::A;
    case BtnResendSms:
        return rule == Rule::B || rule == Rule::C;
    case BtnAddDetails:
    case BtnPrepareInvoice:
        return rule == Rule::B;
    case BtnPrint:
        return rule == Rule::C || rule == Rule::D;
    case BtnSaveRemarks:
        return rule == Rule::B || rule == Rule::D;
    case BtnDeposit:
    case BtnAdvPayment:
    case BtnFundReturn:
    case BtnMiscInfo:
        return rule != Rule::A;
    default:
        return false;
    }
}

QString buttonWindow(int button)
{
    switch (button) {
    case BtnResendSms:
        return QStringLiteral("frm_DutySheet_ResendSMS");
    case BtnAddDetails:
        return QStringLiteral("frm_DutySheet_Details");
    case BtnPrepareInvoice:
        return QStringLiteral("frm_Dutysheet_GSTVHS003");
    case BtnPrint:
        return QStringLiteral("REPT_VHS003_GST");
    case BtnDeposit:
        return QStringLiteral("frm_DutySheet_Dep");
    case BtnAdvPayment:
        return QStringLiteral("frm_Dutysheet_FTCR04");
    case BtnFundReturn:
        return QStringLiteral("frm_Dutysheet_FRDB04");
    case BtnMiscInfo:
        return QStringLiteral("frm_DutySheet_MiscInfo");
    default:
        return {};
    }
}

InputGate inputGate(Rule rule)
{
    switch (rule) {
    case Rule::A:
        return {true, true, true, false};
    case Rule::B:
        return {false, true, true, true};
    case Rule::C:
        return {false, false, false, std::nullopt};
    case Rule::D:
        return {false, false, true, std::nullopt};
    }
    return {};
}

std::optional<bool> sendSmsOnPick(const QString &status)
{
    const QString s = status.trimmed();
    if (s == "WFTC")
        return false;
    if (s == "DOFE" || s == "DNRI" || s == "CBPT")
        return true;
    return std::nullopt;
}

// ---------------------------------------------------------------- lookups

using FieldValues::readDate;
using FieldValues::text;

std::optional<Vehicle> findVehicle(const QSqlDatabase &db, const QString &idText)
{
    const auto id = readId(idText);
    if (!id)
        return std::nullopt;
    QSqlQuery q =
        Db::exec(db,
                 "SELECT v.VEH_ID, v.VO_ID, v.VEH_REGDNO, b.VEH_BRAND, c.COLOR_NAME, f.FUL_TYPE, o.VO_NAME, "
                 "v.ACTIVE FROM M_TBL_VEHICLE_OWNER v "
                 "INNER JOIN MST_VEHICLECOLOR c ON c.COLOR_ID = v.COLOR_ID "
                 "INNER JOIN MST_FUEL f ON f.FUL_ID = v.FUL_ID "
                 "INNER JOIN M_TBL_VEHICLEOWNER o ON o.VO_ID = v.VO_ID "
                 "INNER JOIN MST_VEHICLEBRANDTYPE b ON b.VEH_BRANDID = v.VEH_BRANDID "
                 "WHERE v.VEH_ID = ?",
                 {*id});
    if (!q.next())
        return std::nullopt;
    return Vehicle{q.value(0).toLongLong(),
                   q.value(1).toLongLong(),
                   text(q, 2),
                   text(q, 3),
                   text(q, 4),
                   text(q, 5),
                   text(q, 6),
                   text(q, 7)};
}

std::optional<Driver> findDriver(const QSqlDatabase &db, const QString &idText)
{
    const auto id = readId(idText);
    if (!id)
        return std::nullopt;
    QSqlQuery q = Db::exec(
        db, "SELECT DRV_ID, VO_ID, DRV_NAME, DRV_MOBILENO FROM M_TBL_VO_DRIVER WHERE DRV_ID = ?", {*id});
    if (!q.next())
        return std::nullopt;
    Driver d;
    d.drvId = q.value(0).toLongLong();
    if (!q.value(1).isNull())
        d.voId = readId(q.value(1).toString());
    d.name = text(q, 2);
    d.mobile = text(q, 3);
    return d;
}

bool driverOfOwner(const Driver &driver, const QString &voIdText)
{
    const auto owner = readId(voIdText);
    return owner && driver.voId && *owner == *driver.voId;
}

QString driverRefusalText(const QString &ownerName)
{
    return "SORRY CANNOT PROCEED AS DRIVER DONOT BELONGS TO ..." + CrLf +
           "OWNER NAME : " + ownerName.trimmed();
}

std::optional<Customer> findCustomer(const QSqlDatabase &db, const QString &idText)
{
    const auto id = readId(idText);
    if (!id)
        return std::nullopt;
    QSqlQuery q =
        Db::exec(db,
                 "SELECT CUST_ID, CUSTOMER_NAME, CUST_PHONE1, CUST_ADDRESS, RATECHART_FORMAT, CUST_TYPE, "
                 "SMS_TMPID FROM M_TBL_CUSTOMER WHERE CUST_ID = ?",
                 {*id});
    if (!q.next())
        return std::nullopt;
    Customer c{
        q.value(0).toLongLong(), text(q, 1), text(q, 2), text(q, 3), text(q, 4), text(q, 5), QString()};
    const auto tmp = readId(q.value(6).toString());
    if (tmp && *tmp > 0) {
        const QVariant msg =
            Db::scalar(db, "SELECT SMS_MSGTMP FROM M_TBL_SMS_TEMPLATE WHERE SMS_TMPID = ?", {*tmp});
        if (msg.isValid())
            c.smsTemplate = msg.toString().trimmed();
    }
    return c;
}

// ---------------------------------------------------------------- save

std::optional<Refusal> checkBeforeLookups(const SheetForm &f)
{
    const QString status = f.status.trimmed();
    if (f.customerName.trimmed().isEmpty())
        return Refusal("PLEASE ENTER CUSTOMER NAME ....", "txt_CustomerName");
    if ((status == "DOFE" || status == "DNRI") && f.mds.trimmed().isEmpty())
        return Refusal("PLEASE ENTER MANUAL DUTYSHEET NO ..., ITS ESSENTIAL ...", "txt_MDS");
    if (f.desig.trimmed().isEmpty())
        return Refusal("PLEASE ENTER DESIGNATION OF CUSTOMER .....", "txt_CustDesig");
    if (f.mobile.trimmed().isEmpty())
        return Refusal("CANNOT PROCEED, CUSTOMER MOBILE NO IS ESSENTIAL ....", "txt_CustMobile");
    if (f.mobile.trimmed().size() < 10)
        return Refusal("CANNOT PROCEED, CUSTOMER MOBILE NO SHOULD BE 10 DIGITS ....", "txt_CustMobile");
    if (f.place.trimmed().isEmpty())
        return Refusal("PLEASE ENTER REPORTING PLACE ....", "txt_Place");
    return std::nullopt;
}

std::optional<Refusal> checkAfterLookups(const SheetForm &f)
{
    const QString status = f.status.trimmed();
    if (status != "WFTC") {
        if (f.regdNo.trimmed().isEmpty())
            return Refusal("PLEASE SELECT VEHICLE PROPERLY FOR BOOKING ....", "txt_VehID");
        const QString drv = f.drvName.trimmed();
        if (drv.isEmpty() || drv == NoDriverName)
            return Refusal("PLEASE SELECT DRIVERS PROPERLY FOR BOOKING .....", "txt_DrvID");
    }
    if (status == "APPRV" || status == "CNCL")
        return Refusal("SORRY CANNOT SELECT STATUS APPROVED OR CANCEL ", QString());
    if (f.billCustName.trimmed().isEmpty())
        return Refusal("PLEASE SELECT CUSTOMER FOR BILLING .....", "txt_BillCustID");
    return std::nullopt;
}

static QStringList partyLines(const SheetForm &f)
{
    return {" CUSTOMER NAME : " + f.customerName.trimmed(), " DESIGNATION : " + f.desig.trimmed(),
            " CUST-MOBILE : " + f.mobile.trimmed(),         " BILL TO CUST : " + f.billCustName.trimmed(),
            " VEHICLE REGD NO : " + f.regdNo.trimmed(),     " VEHICLE BRAND : " + f.brand.trimmed(),
            " OWNER NAME : " + f.ownerName.trimmed(),       " DRIVER NAME : " + f.drvName.trimmed()};
}

QString saveConfirmText(const SheetForm &f)
{
    QStringList lines{"YOU ARE ABOUT BOOK VEHICLE FOR CUSTOMER, PLEASE READ INFORMATION ",
                      " CAREFULLY THIS WON'T BE EDITABLE LATER .....",
                      " MANUAL DUTYSHEET NO : " + f.mds.trimmed(),
                      " DOCUMENT DATE : " + Clock::formatDate(f.docDate)};
    lines << partyLines(f);
    lines << " ARE YOU SURE WANT TO PROCEED WITH BOOKING (Y/N) ? ";
    return lines.join(CrLf);
}

QString savedText(const SheetForm &f)
{
    QStringList lines{"BOOKING OF VEHICLE FOR CUSTOMER SUCCESSFULLY DONE ... ",
                      " DOCUMENT NO : " + QString::number(f.docNo) +
                          " DOCUMENT DATE : " + Clock::formatDate(f.docDate),
                      " MANUAL DUTYSHEET NO : " + f.mds.trimmed()};
    lines << partyLines(f);
    return lines.join(CrLf);
}

SheetRecord recordFromForm(const SheetForm &f, bool vehicleFound, bool driverAccepted)
{
    SheetRecord r;
    r.docNo = f.docNo;
    r.docDate = f.docDate;
    r.customerName = f.customerName.trimmed();
    r.desig = f.desig.trimmed();
    r.mobile = f.mobile.trimmed();
    r.billCustId = readId(f.billCustIdText).value_or(0);
    r.vehId = vehicleFound ? readId(f.vehIdText).value_or(0) : 0;
    r.voId = vehicleFound ? readId(f.voIdText).value_or(0) : 0;
    r.drvId = driverAccepted ? readId(f.drvIdText).value_or(0) : 0;
    r.mds = mdsForm(f.mds);
    r.tourDays = readId(tourDaysForm(f.tourDays)).value_or(1);
    r.endDate = f.endDate.isValid() ? f.endDate : endDate(f.docDate, QString::number(r.tourDays));
    r.reportTime = f.reportTime;
    r.place = f.place.trimmed();
    r.remarks = f.remarks.trimmed();
    r.status = f.status.trimmed();
    r.packageTourCustomer = f.custType.trimmed() == "CBPT";
    return r;
}

qint64 drawSheetNumber(const QSqlDatabase &db)
{
    const qint64 n = Get_Counter(DocCode, db);
    Set_Counter(DocCode, n, db);
    return n;
}

// The waiting booking of a package-tour customer that starts on the sheet date: one that has no sheet yet,
// never a settled one, the lowest number when there are several.
static qint64 linkBooking(const QSqlDatabase &db, const SheetRecord &r)
{
    QSqlQuery q = Db::exec(db,
                           "SELECT DOC_NO FROM M_TBL_PACKAGE_BOOKINGS WHERE DOC_CODE = ? AND CUST_ID = ? "
                           "AND TOUR_STRT_DT = ? AND (DOC_STATUS = 'PTWA' OR (DOC_STATUS = 'PTWC' "
                           "AND COALESCE(DS_NO, 0) = 0)) ORDER BY DOC_NO" +
                               Dialect::forUpdate(db),
                           {BookingCode, r.billCustId, r.docDate});
    if (!q.next())
        return 0;
    const qint64 booking = q.value(0).toLongLong();
    Db::exec(db,
             "UPDATE M_TBL_PACKAGE_BOOKINGS SET DS_NO = ?, DS_DATE = ?, DOC_STATUS = 'PTWC' "
             "WHERE DOC_CODE = ? AND DOC_NO = ?",
             {r.docNo, r.docDate, BookingCode, booking});
    return booking;
}

qint64 writeSheet(const QSqlDatabase &db, const SheetRecord &r, const QString &by, const QDate &today)
{
    if (r.docNo <= 0)
        throw Refusal(QStringLiteral("The duty sheet has no number."));
    if (ruleFor(r.status) != Rule::A && ruleFor(r.status) != Rule::B && ruleFor(r.status) != Rule::C)
        throw Refusal(QStringLiteral("SORRY CANNOT SELECT STATUS APPROVED OR CANCEL "));
    const auto text = [&db](const char *column, const QString &value, const char *label, const char *box) {
        return TextBounds::bounded(db, SheetTable, column, value, {label, box});
    };
    const QVariantList values{text("CUSTOMER_NAME", r.customerName, "CUSTOMER &NAME", "txt_CustomerName"),
                              text("CUST_DESIG", r.desig, "CUSTOMER DES&IG", "txt_CustDesig"),
                              text("CUST_PHONENO", r.mobile, "CUSTOMER MO&BILE", "txt_CustMobile"),
                              r.billCustId,
                              r.voId,
                              r.vehId,
                              r.drvId,
                              text("MDS_NO", r.mds, "MDS S&LNO", "txt_MDS"),
                              r.tourDays,
                              r.endDate,
                              dateTimeParam(r.reportTime),
                              text("REPORT_PLACE", r.place, "REPORTING &PLACE", "txt_Place"),
                              text("REMARKS", r.remarks, "REMAR&KS", "txt_Remarks"),
                              r.status,
                              today,
                              by};
    Transaction tx(db);
    QSqlQuery found = Db::exec(db,
                               "SELECT DOC_STATUS FROM M_TBL_DUTYSHEET WHERE DOC_CODE = ? AND DOC_NO = ?" +
                                   Dialect::forUpdate(db),
                               {DocCode, r.docNo});
    if (found.next()) {
        const QString stored = found.value(0).toString().trimmed();
        if (ruleFor(stored) != Rule::A)
            throw Refusal("CANNOT SAVE AS THIS DUTYSHEET IS NO LONGER OPEN FOR CHANGES, STATUS : " + stored +
                          " ....");
        // A sheet still open for changes takes the date shown too, so that END_DATE agrees with DOC_DATE.
        QVariantList v{r.docDate};
        v << values << DocCode << r.docNo;
        Db::exec(
            db,
            "UPDATE M_TBL_DUTYSHEET SET DOC_DATE = ?, CUSTOMER_NAME = ?, CUST_DESIG = ?, CUST_PHONENO = ?, "
            "BILL_CUST_ID = ?, VO_ID = ?, VEH_ID = ?, DRV_ID = ?, MDS_NO = ?, NOOF_DAYS = ?, END_DATE = ?, "
            "REPORT_TIME = ?, REPORT_PLACE = ?, REMARKS = ?, DOC_STATUS = ?, UPDATE_ON = ?, UPDATE_BY = ? "
            "WHERE DOC_CODE = ? AND DOC_NO = ?",
            v);
    } else {
        QVariantList v{DocCode, r.docDate, r.docNo, today, by};
        v << values;
        Db::exec(
            db,
            "INSERT INTO M_TBL_DUTYSHEET (DOC_CODE, DOC_DATE, DOC_NO, CREATED_ON, CREATED_BY, CUSTOMER_NAME, "
            "CUST_DESIG, CUST_PHONENO, BILL_CUST_ID, VO_ID, VEH_ID, DRV_ID, MDS_NO, NOOF_DAYS, END_DATE, "
            "REPORT_TIME, REPORT_PLACE, REMARKS, DOC_STATUS, UPDATE_ON, UPDATE_BY) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            v);
    }
    const qint64 booking = r.packageTourCustomer ? linkBooking(db, r) : 0;
    tx.commit();
    return booking;
}

// ---------------------------------------------------------------- load

static QVariant nullable(const QVariant &v)
{
    return (v.isNull() || !v.isValid()) ? QVariant() : v;
}

std::optional<StoredSheet> loadSheet(const QSqlDatabase &db, qint64 docNo)
{
    QSqlQuery q =
        Db::exec(db,
                 "SELECT DOC_NO, DOC_DATE, CUSTOMER_NAME, CUST_DESIG, CUST_PHONENO, BILL_CUST_ID, VO_ID, "
                 "VEH_ID, DRV_ID, MDS_NO, NOOF_DAYS, END_DATE, REPORT_TIME, REPORT_PLACE, IN_DOCNO, "
                 "INVOICE_NO, IN_DOCDATE, REMARKS, DOC_STATUS, CREATED_ON, CREATED_BY, UPDATE_ON, "
                 "UPDATE_BY, SHEET_RETURN FROM M_TBL_DUTYSHEET WHERE DOC_CODE = ? AND DOC_NO = ?",
                 {DocCode, docNo});
    if (!q.next())
        return std::nullopt;
    StoredSheet s;
    s.docNo = q.value(0).toLongLong();
    s.docDate = readDate(q.value(1));
    s.customerName = text(q, 2);
    s.desig = text(q, 3);
    s.mobile = text(q, 4);
    s.billCustId = nullable(q.value(5));
    s.voId = nullable(q.value(6));
    s.vehId = nullable(q.value(7));
    s.drvId = nullable(q.value(8));
    s.mds = text(q, 9);
    s.tourDays = nullable(q.value(10));
    s.endDate = nullable(q.value(11));
    s.reportTime = nullable(q.value(12));
    s.place = text(q, 13);
    if (!q.value(14).isNull())
        s.inDocNo = readId(q.value(14).toString());
    s.invoiceNo = text(q, 15);
    s.inDocDate = nullable(q.value(16));
    s.remarks = text(q, 17);
    s.status = text(q, 18);
    s.createdOn = nullable(q.value(19));
    s.createdBy = text(q, 20);
    s.updateOn = nullable(q.value(21));
    s.updateBy = text(q, 22);
    s.sheetReturn = text(q, 23);
    return s;
}

QString stampCaption(const QVariant &on, const QString &by)
{
    return dateCaption(on) + "-" + by.trimmed();
}

// ---------------------------------------------------------------- totals of the tour lines

TourTotals sumTourLines(const QList<TourLines::TourLine> &lines)
{
    TourTotals t;
    for (const TourLines::TourLine &l : lines) {
        t.tour += l.tourAmount;
        t.km += l.totalKmAmount;
        t.ot += l.otAmount;
        t.nightHold += l.nhAmount;
        t.pickup += l.pickAmount;
        t.drop += l.dropAmount;
        t.parkFee += l.parkfeeAmount;
        t.drvAllowance += l.drvAllowance;
        t.maintenance += l.maintenanceChrg;
        t.lube += l.lubeAmount;
        t.total += l.dsTotal;
    }
    return t;
}

TotalsOutput calcGrandTotal(const TotalsInput &in)
{
    const QString zero = shown("0.00");
    TotalsOutput out{zero, zero, zero, zero, QString()};
    if (const auto tax = FieldValues::percentOfTexts(in.stPer, in.stOnAmt))
        out.tax = shown(tax->toString());
    if (const auto disc = FieldValues::percentOfTexts(in.discPer, in.discOnAmt))
        out.discount = shown(disc->toString());
    const auto t1 = readAmount(in.total1), disc = readAmount(out.discount), ext = readAmount(in.extChrg);
    if (t1 && disc && ext)
        out.total2 = shown(((*t1 - *disc) + *ext).toString());
    const auto tax = readAmount(out.tax), t2 = readAmount(out.total2);
    if (tax && t2)
        out.grandTotal = shown((*tax + *t2).roundedToRupee(Money::Rounding::HalfEven).toString());
    // The words routine spells amounts of 0 and more within a 32-bit whole number; anything else gets none.
    const auto grand = readAmount(out.grandTotal);
    if (grand && !grand->isNegative() && grand->rupeesPart() <= std::numeric_limits<qint32>::max())
        out.words = ' ' + rupeesThenWords(*grand);
    return out;
}

// ---------------------------------------------------------------- invoice figures and remarks

std::optional<InvoiceFigures> loadInvoiceFigures(const QSqlDatabase &db, qint64 invoiceNo)
{
    QSqlQuery q =
        Db::exec(db,
                 "SELECT EXT_AMOUNT, TOTAL_AMOUNT2, ST_PER, ST_ONAMOUNT, ST_AMOUNT, DISC_PER, DISC_ONAMOUNT, "
                 "DISC_AMOUNT, GRAND_TOTAL, AMT_INWORDS, REMARKS, REVERSE_CHRG FROM M_TBL_TRANSACTION "
                 "WHERE DOC_CODE = ? AND DOC_NO = ?",
                 {InvoiceCode, invoiceNo});
    if (!q.next())
        return std::nullopt;
    auto money = [&q](int i) -> std::optional<Money> {
        if (q.value(i).isNull())
            return std::nullopt;
        return Money::fromVariant(q.value(i));
    };
    auto txt = [&q](int i) -> std::optional<QString> {
        if (q.value(i).isNull())
            return std::nullopt;
        return q.value(i).toString().trimmed();
    };
    InvoiceFigures f;
    f.ext = money(0);
    f.total2 = money(1);
    f.stPer = money(2);
    f.stOnAmt = money(3);
    f.stAmount = money(4);
    f.discPer = money(5);
    f.discOnAmt = money(6);
    f.discAmount = money(7);
    f.grandTotal = money(8);
    f.words = txt(9);
    f.remarks = txt(10);
    f.reverseCharge = q.value(11).toString().trimmed();
    return f;
}

void saveRemarks(const QSqlDatabase &db, qint64 docNo, const QString &remarks, const QString &by,
                 const QDate &today)
{
    Transaction tx(db);
    QSqlQuery q =
        Db::exec(db,
                 "SELECT DOC_STATUS, IN_DOCNO FROM M_TBL_DUTYSHEET WHERE DOC_CODE = ? AND DOC_NO = ?" +
                     Dialect::forUpdate(db),
                 {DocCode, docNo});
    if (!q.next())
        throw Refusal("DUTYSHEET NO " + QString::number(docNo) + " IS NOT FOUND ....");
    const QString status = q.value(0).toString().trimmed();
    const auto rule = ruleFor(status);
    if (rule != Rule::B && rule != Rule::D)
        throw Refusal("CANNOT UPDATE REMARKS OF A DUTYSHEET IN STATUS " + status + " ....");
    const qint64 invoiceNo = q.value(1).isNull() ? 0 : q.value(1).toLongLong();
    // The invoice row takes the same remarks, bounded by its column too.
    const TextBounds::Field field{"REMAR&KS", "txt_Remarks"};
    const QString text = TextBounds::bounded(db, SheetTable, "REMARKS", remarks.trimmed(), field);
    Db::exec(db,
             "UPDATE M_TBL_DUTYSHEET SET REMARKS = ?, UPDATE_ON = ?, UPDATE_BY = ? WHERE DOC_CODE = ? AND "
             "DOC_NO = ?",
             {text, today, by, DocCode, docNo});
    // The invoice's row takes them whatever its status, as it always has.
    if (status == "APPRV" &&
        Journal::amend(db, {InvoiceCode, invoiceNo}, Journal::JournalRow().set("REMARKS", text, field),
                       Journal::Amending::AnyStatus) <= 0)
        throw Refusal("INVOICE NO " + QString::number(invoiceNo) + " OF THIS DUTYSHEET IS NOT FOUND ....");
    tx.commit();
}

} // namespace DutySheet
