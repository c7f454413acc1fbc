#include "packagetours/ptmoney_data.h"

#include "core/counters.h"
#include "core/fields.h"
#include "core/journal.h"
#include "core/words.h"
#include "funds/misc_data.h"
#include "packagetours/bookingbalance_data.h"
#include "reports/voucher_data.h"

#include <QSqlQuery>

namespace PtMoney {

using Journal::JournalRow;

namespace {

constexpr int ReasonMax = 100;
constexpr int NarrationMax = 1000;

using FieldValues::dayParam;
using FieldValues::readDate;
using FieldValues::text;

QString dayText(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QList<Choice> choices(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {})
{
    QList<Choice> out;
    QSqlQuery q = Db::exec(db, sql, values);
    while (q.next())
        out << Choice{q.value(0), q.value(1).toString().trimmed()};
    return out;
}

QString reasonOf(const QString &typed)
{
    const QString r = TextBounds::withoutControls(typed).trimmed();
    if (r.isEmpty())
        throw Refusal(QStringLiteral("PLEASE ENTER REASON FOR CANCELLATION ...."),
                      QStringLiteral("txt_Reason"));
    if (r.size() > ReasonMax)
        throw Refusal(TextBounds::tooLongText(Journal::ReasonField.label, ReasonMax),
                      Journal::ReasonField.focus);
    return r;
}

bool headExists(const QSqlDatabase &db, const QString &accCode)
{
    return !accCode.trimmed().isEmpty() && accountDesc(db, accCode).has_value();
}

} // namespace

QList<Choice> payModes(const QSqlDatabase &db, bool byName)
{
    return choices(
        db, byName ? QStringLiteral("SELECT MODE_ID, PAY_MODE FROM MST_PAYMODE ORDER BY PAY_MODE, MODE_ID")
                   : QStringLiteral("SELECT MODE_ID, PAY_MODE FROM MST_PAYMODE ORDER BY MODE_ID"));
}

QList<Choice> banks(const QSqlDatabase &db, bool aboveZero)
{
    return choices(
        db, aboveZero
                ? QStringLiteral("SELECT BANK_ID, BANK_NAME FROM MST_BANK WHERE BANK_ID > 0 ORDER BY BANK_ID")
                : QStringLiteral("SELECT BANK_ID, BANK_NAME FROM MST_BANK ORDER BY BANK_ID"));
}

QList<Choice> accountHeads(const QSqlDatabase &db)
{
    return choices(
        db,
        QStringLiteral("SELECT ACC_CODE, ACC_CODE FROM M_TBL_DOCUMENTACCOUNT_COMB WHERE DOC_CODE = ? "
                       "ORDER BY ACC_CODE"),
        {HeadsCode});
}

std::optional<QString> accountDesc(const QSqlDatabase &db, const QString &accCode)
{
    const QVariant v =
        Db::scalar(db,
                   QStringLiteral("SELECT ACCOUNT_DESC FROM M_TBL_DOCUMENTACCOUNT_COMB WHERE DOC_CODE = "
                                  "? AND ACC_CODE = ?"),
                   {HeadsCode, accCode.trimmed()});
    if (!v.isValid())
        return std::nullopt;
    return v.toString().trimmed();
}

BookingExtras bookingExtras(const QSqlDatabase &db, qint64 bookingNo, qint64 custId)
{
    BookingExtras e;
    e.shortDesc =
        Db::scalar(db,
                   QStringLiteral("SELECT TOUR_SHORTDESC FROM M_TBL_PACKAGE_BOOKINGS WHERE DOC_CODE = ? "
                                  "AND DOC_NO = ?"),
                   {BookingCode, bookingNo})
            .toString()
            .trimmed();
    e.mobile =
        Db::scalar(db, QStringLiteral("SELECT CUST_PHONE1 FROM M_TBL_CUSTOMER WHERE CUST_ID = ?"), {custId})
            .toString()
            .trimmed();
    return e;
}

std::optional<QDate> instrumentDate(const QString &boxText, const QString &focus)
{
    const QString t = boxText.trimmed();
    if (QString(t).remove(QLatin1Char('/')).trimmed().isEmpty())
        return std::nullopt;
    const QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        throw Refusal(QStringLiteral("PLEASE ENTER INSTRUMENT DATE PROPERLY ...."), focus);
    return d;
}

QString byOn(const QString &by, const QVariant &on, const QString &joint)
{
    return by.trimmed() + joint + FieldValues::dateCaption(on);
}

// ---------------------------------------------------------------- receipts

std::optional<Money> bookingBalance(const QSqlDatabase &db, qint64 bookingNo)
{
    return PackageBooking::Booking_Balance(db, bookingNo);
}

std::optional<Refusal> receiptRefusal(const ReceiptInput &in)
{
    if (in.bookingNo <= 0)
        return Refusal(QStringLiteral("PLEASE SAVE THE BOOKING BEFORE RECEIVING FUNDS ...."));
    if (in.amount <= Money())
        return Refusal(AmountZero, QStringLiteral("txt_Amount"));
    if (in.amount > Money::maxStored())
        return Refusal(QStringLiteral("SORRY CANNOT PROCEED AS AMOUNT IS TOO LARGE ...."),
                       QStringLiteral("txt_Amount"));
    if (in.modeId <= 0)
        return Refusal(NoPayMode, QStringLiteral("Cmb_Mode"));
    if (in.bankId <= 0)
        return Refusal(NoBank, QStringLiteral("Cmb_Bank"));
    if (!in.docDate.isValid())
        return Refusal(QStringLiteral("PLEASE ENTER DOCUMENT DATE PROPERLY ...."),
                       QStringLiteral("txt_DocDate"));
    return std::nullopt;
}

Refusal pastBalance(Money owed)
{
    return Refusal(QStringLiteral("AMOUNT CANNOT EXCEED THE BALANCE AMOUNT : %1 .....").arg(owed.toString()),
                   QStringLiteral("txt_Amount"));
}

QString receiptNarration(const ReceiptInput &in)
{
    const QString instrDate = in.instrDate ? dayText(*in.instrDate) : QStringLiteral("/  /");
    return (QStringLiteral("RS ") + in.amount.toString() + QStringLiteral(" PAID VIA ") +
            in.modeName.trimmed() + QStringLiteral(", VIDE INSTR NO : ") + in.instrNo.trimmed() +
            QStringLiteral(", DT : ") + instrDate + QStringLiteral(" AGAINST PACKAGED TOUR IN-DOCNO : ") +
            QString::number(in.bookingNo) + QStringLiteral(", DT: ") + dayText(in.bookingDate))
        .trimmed();
}

ReceiptPosted postReceipt(const QSqlDatabase &db, const ReceiptInput &in, const QString &by,
                          const QDate &today)
{
    if (const auto r = receiptRefusal(in))
        throw *r;
    Transaction t(db);
    // The booking row is held until the receipt is in, so a receipt of another workstation waits for this one
    // and then sees what it left to pay.
    QSqlQuery b =
        Db::exec(db,
                 QStringLiteral("SELECT DOC_STATUS, CUST_ID FROM M_TBL_PACKAGE_BOOKINGS WHERE DOC_CODE = ? "
                                "AND DOC_NO = ?") +
                     Dialect::forUpdate(db),
                 {BookingCode, in.bookingNo});
    if (!b.next())
        throw Refusal(QStringLiteral("BOOKING NO : %1 NOT FOUND .....").arg(in.bookingNo));
    const QString status = b.value(0).toString().trimmed();
    const qint64 custId = b.value(1).toLongLong();
    b.finish();
    if (status != PackageBooking::Booked && status != PackageBooking::SheetSaved)
        throw Refusal(QStringLiteral("BOOKING NO : %1 IS %2, NO FUND CAN BE RECEIVED AGAINST IT .....")
                          .arg(in.bookingNo)
                          .arg(status));
    const std::optional<Money> owed = bookingBalance(db, in.bookingNo);
    if (!owed)
        throw Refusal(QStringLiteral("BOOKING NO : %1 HAS NO AMOUNT TO RECEIVE .....").arg(in.bookingNo));
    if (in.amount > *owed)
        throw pastBalance(*owed);

    const qint64 docNo = drawCounterWithin(ReceiptCode, db);
    auto row = [&](const QString &code, bool customerSide) {
        JournalRow r;
        r.set("DOC_CODE", code)
            .set("SUB_CODE", code)
            .set("TO_ACC", code)
            .set("DOC_DATE", in.docDate)
            .set("DOC_NO", docNo)
            .set("DOC_DESC", receiptNarration(in))
            .set("IN_DOCCODE", BookingCode)
            .set("IN_DOCNO", in.bookingNo)
            .set("IN_DOCDATE",
                 in.bookingDate.isValid() ? QVariant(in.bookingDate) : QVariant(QMetaType::fromType<QDate>()))
            .set("TO_BANKID", in.bankId)
            .set("TO_CUSTID", custId)
            .set("CUSTOMER_NAME", in.custName.trimmed())
            .set("PAY_MODEID", in.modeId)
            .set("BANK_ID", in.instrBankId);
        if (in.instrDate)
            r.set("INSTR_DATE", *in.instrDate);
        r.set("INSTR_NO", in.instrNo.trimmed(), {"&INSTRUMENT NO", "txt_InstrNO"})
            .set("GRAND_TOTAL", in.amount)
            .set("AMT_INWORDS", rupeesThenWords(in.amount).trimmed())
            .set("CR_AMT", customerSide ? in.amount : Money())
            .set("DB_AMT", customerSide ? Money() : in.amount)
            .set("CRDR", customerSide ? QStringLiteral("CR") : QStringLiteral("DB"))
            .set("DOC_STATUS", Journal::Live)
            .set("CREATED_ON", dayParam(today))
            .set("CREATED_BY", by)
            .set("UPDATE_ON", dayParam(today))
            .set("UPDATE_BY", by);
        return r;
    };
    Journal::post(db, {row(ReceiptCustomerCode, true), row(ReceiptCode, false)});
    const bool settled = PackageBooking::settleIfPaid(db, in.bookingNo);
    t.commit();
    return {docNo, settled};
}

void cancelReceipt(const QSqlDatabase &db, qint64 docNo, const QString &by, const QString &reason)
{
    const QString r = reasonOf(reason);
    Transaction t(db);
    const QVariant booking = Db::scalar(
        db, QStringLiteral("SELECT IN_DOCNO FROM M_TBL_TRANSACTION WHERE DOC_CODE = ? AND DOC_NO = ?"),
        {ReceiptCode, docNo});
    if (!booking.isValid())
        throw Refusal(Journal::notFoundText(ReceiptCode, docNo));
    // The booking first, as a receipt's posting takes it: two workstations never wait on each other in a
    // circle.
    Db::exec(
        db,
        QStringLiteral("SELECT DOC_STATUS FROM M_TBL_PACKAGE_BOOKINGS WHERE DOC_CODE = ? AND DOC_NO = ?") +
            Dialect::forUpdate(db),
        {BookingCode, booking.toLongLong()})
        .finish();
    Journal::cancelDocument(db, {ReceiptCode, ReceiptCustomerCode}, docNo, by, r);
    // A settled booking that owes again is open again: with its duty sheet as "PTWC", without as "PTWA".
    const std::optional<Money> owed = bookingBalance(db, booking.toLongLong());
    if (owed && owed->roundedToRupee(Money::Rounding::HalfEven) > Money())
        Db::exec(
            db,
            QStringLiteral("UPDATE M_TBL_PACKAGE_BOOKINGS SET DOC_STATUS = CASE WHEN COALESCE(DS_NO, 0) > 0 "
                           "THEN ? ELSE ? END WHERE DOC_CODE = ? AND DOC_NO = ? AND DOC_STATUS = ?"),
            {PackageBooking::SheetSaved, PackageBooking::Booked, BookingCode, booking.toLongLong(),
             Journal::Live});
    t.commit();
}

std::optional<Shown> findReceipt(const QSqlDatabase &db, qint64 docNo)
{
    // Outer joins: a receipt whose master row has gone is still found, and can still be cancelled.
    QSqlQuery q = Db::exec(
        db,
        QStringLiteral(
            "SELECT a.*, c.PAY_MODE, d.BANK_NAME AS INSTR_BANK, e.CUSTOMER_NAME AS PARTY_NAME, e.CUST_TYPE, "
            "f.TOUR_SHORTDESC, (SELECT MAX(g.GRAND_TOTAL) FROM M_TBL_TRANSACTION g WHERE g.DOC_CODE = "
            "a.IN_DOCCODE AND g.DOC_NO = a.IN_DOCNO) AS TOTL_TOURAMT FROM M_TBL_TRANSACTION a "
            "LEFT JOIN MST_PAYMODE c ON c.MODE_ID = a.PAY_MODEID "
            "LEFT JOIN MST_BANK d ON d.BANK_ID = a.BANK_ID AND a.BANK_ID > 0 "
            "LEFT JOIN M_TBL_CUSTOMER e ON e.CUST_ID = a.TO_CUSTID "
            "LEFT JOIN M_TBL_PACKAGE_BOOKINGS f ON f.DOC_CODE = a.IN_DOCCODE AND f.DOC_NO = a.IN_DOCNO "
            "WHERE a.DOC_CODE = ? AND a.IN_DOCCODE = ? AND a.DOC_NO = ?"),
        {ReceiptCode, BookingCode, docNo});
    if (!q.next())
        return std::nullopt;
    Shown s;
    QString name = text(q, "PARTY_NAME");
    if (name.isEmpty())
        name = text(q, "CUSTOMER_NAME");
    s.labels = {
        {"lbl_DocDate", dayText(readDate(q, "DOC_DATE"))},
        {"lbl_CustCode", text(q, "TO_CUSTID")},
        {"lbl_CustName", name},
        {"lbl_CustType", text(q, "CUST_TYPE")},
        {"lbl_TourDesc", text(q, "TOUR_SHORTDESC")},
        {"lbl_TourAmt", Money::fromVariant(q.value("TOTL_TOURAMT")).toString()},
        {"lbl_PayMode", text(q, "PAY_MODE")},
        {"lbl_InstrNO", text(q, "INSTR_NO")},
        {"lbl_InstrBank", text(q, "INSTR_BANK")},
        {"lbl_InstrDt", dayText(readDate(q, "INSTR_DATE"))},
        {"lbl_Amount", Money::fromVariant(q.value("DB_AMT")).toString()},
        {"lbl_Status", text(q, "DOC_STATUS")},
        {"lbl_CreatedOnBy", FieldValues::stampWithName(q.value("CREATED_ON"), text(q, "CREATED_BY"))},
        {"lbl_CNCLOnBy", FieldValues::stampWithName(q.value("CNCL_ON"), text(q, "CNCL_BY"))},
        {"lbl_InDocCode", text(q, "IN_DOCCODE")},
        {"lbl_InDocNO", text(q, "IN_DOCNO")},
        {"lbl_InDocDate", dayText(readDate(q, "IN_DOCDATE"))},
    };
    s.status = text(q, "DOC_STATUS");
    s.reason = text(q, "REASON_CNCL");
    return s;
}

namespace {

QString tourCostColumn(const QString &alias)
{
    return QStringLiteral(
               "(SELECT MAX(g.GRAND_TOTAL) FROM M_TBL_TRANSACTION g WHERE g.DOC_CODE = a.IN_DOCCODE "
               "AND g.DOC_NO = a.IN_DOCNO) AS ") +
           alias;
}

} // namespace

ReportCommand ENV_FRDB06()
{
    return Voucher::command(
        QStringLiteral("ENV_FRDB06"), QStringLiteral("Com_FRDB06_Grouping"), ReceiptCode,
        QStringLiteral("b.CUSTOMER_NAME AS PACK_CUSTOMER, c.BANK_NAME AS DB_BANK, p.PAY_MODE, "
                       "e.BANK_NAME AS INSTR_BANK, f.TOUR_STRT_DT, f.TOUR_SHORTDESC, ") +
            tourCostColumn(QStringLiteral("TOTL_TOURCOST")),
        QStringLiteral(
            "LEFT JOIN M_TBL_CUSTOMER b ON b.CUST_ID = a.TO_CUSTID "
            "LEFT JOIN MST_BANK c ON c.BANK_ID = a.TO_BANKID "
            "LEFT JOIN MST_PAYMODE p ON p.MODE_ID = a.PAY_MODEID "
            "LEFT JOIN MST_BANK e ON e.BANK_ID = a.BANK_ID "
            "LEFT JOIN M_TBL_PACKAGE_BOOKINGS f ON f.DOC_CODE = a.IN_DOCCODE AND f.DOC_NO = a.IN_DOCNO"));
}

// ---------------------------------------------------------------- payments

QString paymentWords(Money amount)
{
    return MiscFunds::wordsCaption(amount);
}

std::optional<Refusal> paymentRefusal(const PaymentInput &in)
{
    if (in.custName.trimmed().isEmpty())
        return Refusal(PaymentNoCustomer);
    if (in.amount.roundedToRupee(Money::Rounding::HalfEven) <= Money())
        return Refusal(PaymentAmountZero, QStringLiteral("txt_Amount"));
    if (in.amount > Money::maxStored())
        return Refusal(QStringLiteral("SORRY CANNOT PROCEED AS AMOUNT IS TOO LARGE ...."),
                       QStringLiteral("txt_Amount"));
    if (in.remarks.trimmed().isEmpty())
        return Refusal(PaymentNoRemarks, QStringLiteral("txt_Remarks"));
    if (in.accCode.trimmed().isEmpty())
        return Refusal(NoAccount, QStringLiteral("Cmb_AccCode"));
    if (in.bankId <= 0)
        return Refusal(NoBank, QStringLiteral("Cmb_DepBank"));
    if (in.modeId <= 0)
        return Refusal(NoPayMode, QStringLiteral("Cmb_PayMode"));
    if (!in.docDate.isValid())
        return Refusal(QStringLiteral("PLEASE ENTER DOCUMENT DATE PROPERLY ...."),
                       QStringLiteral("txt_DocDate"));
    return std::nullopt;
}

QString paymentNarration(const PaymentInput &in)
{
    const QString instrDate = in.instrDate ? dayText(*in.instrDate) : QStringLiteral("/  /");
    return (QStringLiteral("PAPT01 - RS ") + in.amount.toString() + QStringLiteral(" PAID FOR ") +
            in.remarks.trimmed() + QStringLiteral(" VIDE ") + in.modeName.trimmed() +
            QStringLiteral(", INSTR NO : ") + in.instrNo.trimmed() + QStringLiteral(", INSTR DT : ") +
            instrDate + QStringLiteral(", BANK : ") + in.instrBankName.trimmed() +
            QStringLiteral(" FOR A/C CODE : ") + in.accCode.trimmed())
        .trimmed()
        .left(NarrationMax);
}

qint64 postPayment(const QSqlDatabase &db, const PaymentInput &in, const QString &by, const QDate &today)
{
    if (const auto r = paymentRefusal(in))
        throw *r;
    Transaction t(db);
    if (!headExists(db, in.accCode))
        throw Refusal(NoAccount, QStringLiteral("Cmb_AccCode"));
    const qint64 docNo = drawCounterWithin(PaymentCode, db);
    // A payment for the customer is a miscellaneous payment made for that customer, under its own code.
    MiscFunds::MiscInput paid;
    paid.kind = MiscFunds::Kind::Payment;
    paid.docDate = in.docDate;
    paid.accCode = in.accCode;
    paid.bankId = in.bankId;
    paid.modeId = in.modeId;
    paid.instrNo = in.instrNo;
    paid.instrDate = in.instrDate;
    paid.instrBankId = in.instrBankId;
    paid.amount = in.amount;
    paid.remarks = in.remarks;
    JournalRow r = MiscFunds::bankRow(paid, PaymentCode, docNo, paymentNarration(in), in.custId, by, today);
    r.set("COLL_BY", in.collectedBy.trimmed(), {"CO&LLECTED BY", "txt_CollectedBy"})
        .set("DOC_STATUS", Journal::Live)
        .set("UPDATE_BY", by)
        .set("UPDATE_ON", dayParam(today));
    Journal::post(db, {r});
    t.commit();
    return docNo;
}

std::optional<ShownPayment> findPayment(const QSqlDatabase &db, qint64 docNo)
{
    QSqlQuery q = Journal::moneyRow(
        db, PaymentCode, docNo, QStringLiteral("e.ACCOUNT_DESC, f.CUSTOMER_NAME AS PACKAGE_CUSTOMER"),
        QStringLiteral(
            "LEFT JOIN M_TBL_DOCUMENTACCOUNT_COMB e ON e.DOC_CODE = a.DOC_CODE AND e.ACC_CODE = a.TO_ACC "
            "LEFT JOIN M_TBL_CUSTOMER f ON f.CUST_ID = a.TO_CUSTID"));
    if (!q.next())
        return std::nullopt;
    ShownPayment p;
    p.docNo = docNo;
    p.docDate = readDate(q, "DOC_DATE");
    p.custId = q.value("TO_CUSTID").toLongLong();
    p.customerName = text(q, "PACKAGE_CUSTOMER");
    p.accCode = text(q, "TO_ACC");
    p.accountDesc = text(q, "ACCOUNT_DESC");
    p.depBank = text(q, "DEP_BANK");
    p.payMode = text(q, "PAY_MODE");
    p.instrBank = text(q, "INSTR_BANKNAME");
    p.instrNo = text(q, "INSTR_NO");
    p.instrDate = readDate(q, "INSTR_DATE");
    p.remarks = text(q, "REMARKS");
    p.collectedBy = text(q, "COLL_BY");
    p.amount = Money::fromVariant(q.value("GRAND_TOTAL"));
    p.words = text(q, "AMT_INWORDS");
    p.status = text(q, "DOC_STATUS");
    p.createdOn = q.value("CREATED_ON");
    p.updateOn = q.value("UPDATE_ON");
    p.cnclOn = q.value("CNCL_ON");
    p.createdBy = text(q, "CREATED_BY");
    p.updateBy = text(q, "UPDATE_BY");
    p.cnclBy = text(q, "CNCL_BY");
    p.reason = text(q, "REASON_CNCL");
    return p;
}

void cancelPayment(const QSqlDatabase &db, qint64 docNo, const QString &by, const QString &reason)
{
    Journal::cancelDocument(db, {PaymentCode}, docNo, by, reasonOf(reason));
}

ReportCommand ENV_PAPT01()
{
    return Voucher::command(
        QStringLiteral("ENV_PAPT01"), QStringLiteral("Com_PAPT01_Grouping"), PaymentCode,
        QStringLiteral("b.BANK_NAME AS DEP_BANK, c.PAY_MODE, e.BANK_NAME AS INSTR_BANKNAME, h.ACCOUNT_DESC, "
                       "f.CUSTOMER_NAME AS PACKAGE_CUSTOMER"),
        QStringLiteral(
            "LEFT JOIN MST_BANK b ON b.BANK_ID = a.TO_BANKID "
            "LEFT JOIN MST_PAYMODE c ON c.MODE_ID = a.PAY_MODEID "
            "LEFT JOIN MST_BANK e ON e.BANK_ID = a.BANK_ID "
            "LEFT JOIN M_TBL_DOCUMENTACCOUNT_COMB h ON h.DOC_CODE = a.DOC_CODE AND h.ACC_CODE = a.TO_ACC "
            "LEFT JOIN M_TBL_CUSTOMER f ON f.CUST_ID = a.TO_CUSTID"));
}

// ---------------------------------------------------------------- charges

std::optional<Refusal> chargeRefusal(const ChargeInput &in)
{
    if (in.custId == 0)
        return Refusal(ChargeNoCustomer);
    if (in.amount.roundedToRupee(Money::Rounding::HalfEven) <= Money())
        return Refusal(ChargeAmountZero, QStringLiteral("txt_Amount"));
    if (in.amount > Money::maxStored())
        return Refusal(QStringLiteral("SORRY CANNOT PROCEED AS AMOUNT IS TOO LARGE ...."),
                       QStringLiteral("txt_Amount"));
    if (in.accCode.trimmed().isEmpty())
        return Refusal(NoAccount, QStringLiteral("Cmb_AccCode"));
    if (!in.tourDate.isValid())
        return Refusal(QStringLiteral("PLEASE ENTER TOUR DATE PROPERLY ...."),
                       QStringLiteral("txt_TourDate"));
    if (in.docNo == 0 && in.bookingNo <= 0)
        return Refusal(QStringLiteral("PLEASE SAVE THE BOOKING BEFORE BOOKING ITS CHARGES ...."));
    return std::nullopt;
}

qint64 saveCharge(const QSqlDatabase &db, const ChargeInput &in, const QString &by, const QDate &today)
{
    if (const auto r = chargeRefusal(in))
        throw *r;
    Transaction t(db);
    if (!headExists(db, in.accCode))
        throw Refusal(NoAccount, QStringLiteral("Cmb_AccCode"));
    JournalRow every;
    every.set("DOC_DATE", in.tourDate)
        .set("TO_ACC", in.accCode.trimmed())
        .set("TOTAL_AMOUNT", in.amount)
        .set("GRAND_TOTAL", in.amount)
        .set("AMT_INWORDS", paymentWords(in.amount).trimmed())
        .set("REMARKS", in.remarks.trimmed(), {"REMAR&KS", "txt_Remarks"})
        .set("DESC_1", in.desc1.trimmed(), {"DESCRIPTION-1", "txt_Desc1"})
        .set("DESC_2", in.desc2.trimmed(), {"DESCRIPTION-2", "txt_Desc2"})
        .set("UPDATE_BY", by)
        .set("UPDATE_ON", dayParam(today));
    qint64 docNo = in.docNo;
    if (docNo == 0) {
        docNo = drawCounterWithin(ChargeCode, db);
        JournalRow r;
        r.set("DOC_CODE", ChargeCode)
            .set("SUB_CODE", ChargeCode)
            .set("CREATED_BY", by)
            .set("CREATED_ON", dayParam(today))
            .set("DOC_NO", docNo)
            .set("IN_DOCNO", in.bookingNo)
            .set("IN_DOCCODE", BookingCode)
            .set("TO_CUSTID", in.custId)
            .set("DOC_STATUS", Journal::Live);
        r.values += every.values;
        r.fields.insert(every.fields);
        Journal::post(db, {r});
    } else {
        // A loaded charge keeps its booking and its customer; only a live one is changed, so a charge that
        // another workstation cancelled meanwhile stays cancelled.
        if (Journal::amend(db, Journal::RowKey(ChargeCode, docNo).ofParty(in.custId), every) == 0) {
            const QVariant status = Db::scalar(
                db,
                QStringLiteral(
                    "SELECT DOC_STATUS FROM M_TBL_TRANSACTION WHERE DOC_CODE = ? AND DOC_NO = ? AND "
                    "TO_CUSTID = ?"),
                {ChargeCode, docNo, in.custId});
            if (status.isValid())
                throw Refusal(
                    QStringLiteral("CHARGE NO : %1 IS CANCELLED, IT CANNOT BE CHANGED .....").arg(docNo));
            throw Refusal(Journal::notFoundText(ChargeCode, docNo));
        }
    }
    t.commit();
    return docNo;
}

std::optional<ShownCharge> findCharge(const QSqlDatabase &db, qint64 docNo)
{
    QSqlQuery q = Db::exec(
        db,
        QStringLiteral(
            "SELECT a.*, b.ACCOUNT_DESC, c.CUSTOMER_NAME AS PARTY_NAME, d.TOUR_SHORTDESC, d.MEAL_PLAN, "
            "d.TOUR_STRT_DT, d.TOUR_END_DT FROM M_TBL_TRANSACTION a "
            "LEFT JOIN M_TBL_DOCUMENTACCOUNT_COMB b ON b.DOC_CODE = ? AND b.ACC_CODE = a.TO_ACC "
            "LEFT JOIN M_TBL_CUSTOMER c ON c.CUST_ID = a.TO_CUSTID "
            "LEFT JOIN M_TBL_PACKAGE_BOOKINGS d ON d.DOC_CODE = a.IN_DOCCODE AND d.DOC_NO = a.IN_DOCNO "
            "WHERE a.DOC_CODE = ? AND a.DOC_NO = ? ORDER BY a.TO_CUSTID"),
        {HeadsCode, ChargeCode, docNo});
    if (!q.next())
        return std::nullopt;
    ShownCharge c;
    c.docNo = docNo;
    c.tourDate = readDate(q, "DOC_DATE");
    c.custId = q.value("TO_CUSTID").toLongLong();
    c.bookingNo = q.value("IN_DOCNO").toLongLong();
    c.accCode = text(q, "TO_ACC");
    c.accountDesc = text(q, "ACCOUNT_DESC");
    c.desc1 = text(q, "DESC_1");
    c.desc2 = text(q, "DESC_2");
    c.remarks = text(q, "REMARKS");
    c.amount = Money::fromVariant(q.value("GRAND_TOTAL"));
    c.words = text(q, "AMT_INWORDS");
    c.status = text(q, "DOC_STATUS");
    c.customerName = text(q, "PARTY_NAME");
    c.tourDesc = text(q, "TOUR_SHORTDESC");
    c.mealPlan = text(q, "MEAL_PLAN");
    c.tourStart = q.value("TOUR_STRT_DT");
    c.tourEnd = q.value("TOUR_END_DT");
    c.createdOn = q.value("CREATED_ON");
    c.updateOn = q.value("UPDATE_ON");
    c.cnclOn = q.value("CNCL_ON");
    c.createdBy = text(q, "CREATED_BY");
    c.updateBy = text(q, "UPDATE_BY");
    c.cnclBy = text(q, "CNCL_BY");
    c.reason = text(q, "REASON_CNCL");
    return c;
}

SqlStatement liveCharges(qint64 custId)
{
    // The head joined outer: a charge whose head has gone is still one the booking lists count.
    return {
        QStringLiteral("SELECT a.*, b.ACCOUNT_DESC FROM M_TBL_TRANSACTION a "
                       "LEFT JOIN M_TBL_DOCUMENTACCOUNT_COMB b ON b.DOC_CODE = ? AND b.ACC_CODE = a.TO_ACC "
                       "WHERE a.DOC_CODE = ? AND a.TO_CUSTID = ? AND a.DOC_STATUS = ? "
                       "ORDER BY a.DOC_DATE DESC, b.ACCOUNT_DESC, a.DOC_NO"),
        {HeadsCode, ChargeCode, custId, Journal::Live}};
}

void cancelCharge(const QSqlDatabase &db, qint64 docNo, const QString &by, const QString &reason)
{
    Journal::cancelDocument(db, {ChargeCode}, docNo, by, reasonOf(reason));
}

// ---------------------------------------------------------------- lists

QStringList statuses(const QSqlDatabase &db, const QStringList &codes)
{
    if (!codes.isEmpty()) {
        QStringList out;
        for (const QString &status : Journal::statuses(db, codes))
            if (const QString s = status.trimmed(); !s.isEmpty() && !out.contains(s))
                out << s;
        return out;
    }
    QSqlQuery q = Db::exec(
        db,
        QStringLiteral("SELECT DOC_STATUS FROM M_TBL_TRANSACTION GROUP BY DOC_STATUS ORDER BY DOC_STATUS"));
    QStringList out;
    while (q.next())
        if (const QString s = q.value(0).toString().trimmed(); !s.isEmpty() && !out.contains(s))
            out << s;
    return out;
}

QStringList accountDescs(const QSqlDatabase &db)
{
    QSqlQuery q =
        Db::exec(db,
                 QStringLiteral("SELECT ACCOUNT_DESC FROM M_TBL_DOCUMENTACCOUNT_COMB WHERE DOC_CODE = ? "
                                "ORDER BY ACCOUNT_DESC"),
                 {HeadsCode});
    QStringList out;
    while (q.next())
        out << q.value(0).toString().trimmed();
    return out;
}

namespace {

// The selection every grid of a list shares, on the journal row a.
QString where(const ListFilter &f, const QString &code, QVariantList &values)
{
    QString w =
        QStringLiteral(" WHERE a.DOC_CODE = ? AND a.DOC_DATE >= ? AND a.DOC_DATE <= ? AND a.DOC_STATUS = ?");
    values << code << f.from << f.to << f.status.trimmed();
    if (f.custId) {
        w += QStringLiteral(" AND a.TO_CUSTID = ?");
        values << *f.custId;
    }
    return w;
}

SqlStatement documents(const ListFilter &f, const QString &code, const QString &columnsAndJoins,
                       const QString &order = QStringLiteral("a.DOC_DATE DESC, a.DOC_NO DESC"))
{
    QVariantList v;
    const QString w = where(f, code, v);
    return {QStringLiteral("SELECT a.*, ") + columnsAndJoins + w + QStringLiteral(" ORDER BY ") + order, v};
}

// The exact sum of GRAND_TOTAL (in paise) per group.
SqlStatement totals(const ListFilter &f, const QString &code, const QString &groups, const QString &joins,
                    const QString &order, const QString &extraWhere = QString(),
                    const QVariantList &extra = {})
{
    QVariantList v = extra;
    const QString w = where(f, code, v);
    return {QStringLiteral("SELECT %1, %2 AS GRAND_TOTAL FROM M_TBL_TRANSACTION a%3")
                    .arg(groups, Dialect::sumPaise(Db::main(), QStringLiteral("a.GRAND_TOTAL")), joins) +
                w + extraWhere + QStringLiteral(" GROUP BY %1 ORDER BY %2").arg(groups, order),
            v};
}

// The charges' head: the one of "PAPT01" with the charge's code, narrowed to one description unless "%".
QString chargeHeadJoin()
{
    return QStringLiteral(" JOIN M_TBL_DOCUMENTACCOUNT_COMB b ON b.DOC_CODE = ? AND b.ACC_CODE = a.TO_ACC");
}

QString chargeHeadFilter(const ListFilter &f, QVariantList &values)
{
    // A description is matched as it stands: a "%" or "_" inside it is no pattern.
    if (f.accountDesc.trimmed() == QLatin1String("%"))
        return QString();
    values << f.accountDesc.trimmed();
    return QStringLiteral(" AND b.ACCOUNT_DESC = ?");
}

} // namespace

SqlStatement receiptList(const ListFilter &f)
{
    return documents(f, ReceiptCode,
                     QStringLiteral("e.CUSTOMER_NAME AS PARTY_NAME, b.BANK_NAME AS DB_TO_BANK, c.PAY_MODE, "
                                    "d.BANK_NAME AS INSTR_BANK, k.TOUR_STRT_DT, k.TOUR_SHORTDESC, ") +
                         tourCostColumn(QStringLiteral("TOUR_COST")) +
                         QStringLiteral(" FROM M_TBL_TRANSACTION a "
                                        "LEFT JOIN M_TBL_CUSTOMER e ON e.CUST_ID = a.TO_CUSTID "
                                        "LEFT JOIN MST_BANK b ON b.BANK_ID = a.TO_BANKID "
                                        "LEFT JOIN MST_PAYMODE c ON c.MODE_ID = a.PAY_MODEID "
                                        "LEFT JOIN MST_BANK d ON d.BANK_ID = a.BANK_ID AND a.BANK_ID > 0 "
                                        "LEFT JOIN M_TBL_PACKAGE_BOOKINGS k ON k.DOC_CODE = a.IN_DOCCODE AND "
                                        "k.DOC_NO = a.IN_DOCNO"));
}

SqlStatement receiptTotals(const ListFilter &f)
{
    return totals(f, ReceiptCode, QStringLiteral("a.DOC_STATUS"), QString(), QStringLiteral("a.DOC_STATUS"));
}

SqlStatement paymentList(const ListFilter &f)
{
    return documents(f, PaymentCode,
                     QStringLiteral("e.ACCOUNT_DESC, c.CUSTOMER_NAME AS PARTY_NAME, b.BANK_NAME AS DEP_BANK, "
                                    "m.PAY_MODE, d.BANK_NAME AS INSTR_BANK FROM M_TBL_TRANSACTION a "
                                    "LEFT JOIN MST_BANK b ON b.BANK_ID = a.TO_BANKID "
                                    "LEFT JOIN MST_PAYMODE m ON m.MODE_ID = a.PAY_MODEID "
                                    "LEFT JOIN MST_BANK d ON d.BANK_ID = a.BANK_ID "
                                    "LEFT JOIN M_TBL_DOCUMENTACCOUNT_COMB e ON e.DOC_CODE = a.DOC_CODE AND "
                                    "e.ACC_CODE = a.TO_ACC "
                                    "LEFT JOIN M_TBL_CUSTOMER c ON c.CUST_ID = a.TO_CUSTID"));
}

SqlStatement paymentTotalsByHead(const ListFilter &f)
{
    return totals(f, PaymentCode, QStringLiteral("a.DOC_STATUS, e.ACCOUNT_DESC"),
                  QStringLiteral(" LEFT JOIN M_TBL_DOCUMENTACCOUNT_COMB e ON e.DOC_CODE = a.DOC_CODE AND "
                                 "e.ACC_CODE = a.TO_ACC"),
                  QStringLiteral("a.DOC_STATUS, e.ACCOUNT_DESC"));
}

SqlStatement paymentTotalsByCustomer(const ListFilter &f)
{
    // By the customer's id: two customers of one name keep a line each.
    return totals(f, PaymentCode, QStringLiteral("a.DOC_STATUS, a.TO_CUSTID, c.CUSTOMER_NAME"),
                  QStringLiteral(" LEFT JOIN M_TBL_CUSTOMER c ON c.CUST_ID = a.TO_CUSTID"),
                  QStringLiteral("a.DOC_STATUS, c.CUSTOMER_NAME, a.TO_CUSTID"));
}

SqlStatement paymentTotalsByStatus(const ListFilter &f)
{
    return totals(f, PaymentCode, QStringLiteral("a.DOC_STATUS"), QString(), QStringLiteral("a.DOC_STATUS"));
}

SqlStatement chargeList(const ListFilter &f)
{
    // The head is joined inner in both grids (it is what they are narrowed by); customer and booking outer,
    // so the detail lists every charge its summary counts.
    QVariantList v{HeadsCode};
    const QString w = where(f, ChargeCode, v);
    const QString head = chargeHeadFilter(f, v);
    return {QStringLiteral("SELECT a.*, b.ACCOUNT_DESC, c.CUSTOMER_NAME AS PARTY_NAME, c.CUST_PHONE1, "
                           "d.TOUR_SHORTDESC, d.MEAL_PLAN FROM M_TBL_TRANSACTION a") +
                chargeHeadJoin() +
                QStringLiteral(" LEFT JOIN M_TBL_CUSTOMER c ON c.CUST_ID = a.TO_CUSTID "
                               "LEFT JOIN M_TBL_PACKAGE_BOOKINGS d ON d.DOC_CODE = a.IN_DOCCODE AND "
                               "d.DOC_NO = a.IN_DOCNO") +
                w + head + QStringLiteral(" ORDER BY a.DOC_DATE DESC, b.ACCOUNT_DESC, a.TO_CUSTID, a.DOC_NO"),
            v};
}

SqlStatement chargeTotals(const ListFilter &f)
{
    QVariantList head;
    const QString headWhere = chargeHeadFilter(f, head);
    SqlStatement s = totals(f, ChargeCode, QStringLiteral("a.DOC_STATUS, b.ACCOUNT_DESC"), chargeHeadJoin(),
                            QStringLiteral("b.ACCOUNT_DESC, a.DOC_STATUS"), headWhere, {HeadsCode});
    s.values += head;
    return s;
}

} // namespace PtMoney
