#include "funds/ownerpayment_data.h"

#include "core/doccodes.h"
#include "core/fields.h"
#include "core/words.h"
#include "reports/voucher_data.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace OwnerPayment {

using Journal::JournalRow;

namespace {

using FieldValues::dayParam;
using FieldValues::readDate;
using FieldValues::text;

QString dateText(const PaymentInput &in)
{
    return in.instrDate ? in.instrDate->toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("/  /");
}

// The text both rows share, up to the instrument date.
QString head(const PaymentInput &in)
{
    return QStringLiteral("RS ") + amountsFor(in).payable.toString() + QStringLiteral(" PAID VIA ") +
           in.modeName.trimmed() + QStringLiteral(", VIDE INSTR NO : ") + in.instrNo.trimmed() +
           QStringLiteral(", DT : ") + dateText(in);
}

QString tail(const PaymentInput &in)
{
    return in.collBy.trimmed() + QStringLiteral("\r\n") + in.remarks.trimmed();
}

QString grossShown(const PaymentInput &in)
{
    const QString t = in.grossTyped.trimmed();
    return t.isEmpty() ? in.gross.toString() : t;
}

QString percentShown(const PaymentInput &in)
{
    const QString t = in.percentTyped.trimmed();
    return t.isEmpty() ? percentText(in.tdsPercent) : t;
}

} // namespace

qint64 tdsPercentOf(const QString &typed)
{
    const QString t = typed.trimmed();
    if (t.isEmpty())
        return 0;
    static const QRegularExpression form(QStringLiteral("^(\\d{1,3})(?:\\.(\\d{0,2}))?$"));
    const auto m = form.match(t);
    if (!m.hasMatch())
        throw Refusal(TdsNotPercent, QStringLiteral("txt_TDSPer"));
    const QString decimals = m.captured(2).leftJustified(2, QLatin1Char('0'));
    const qint64 hundredths = m.captured(1).toLongLong() * 100 + decimals.toLongLong();
    if (hundredths > 100 * 100)
        throw Refusal(TdsNotPercent, QStringLiteral("txt_TDSPer"));
    return hundredths;
}

QString percentText(qint64 hundredths)
{
    return Money::fromPaise(hundredths).toString();
}

Amounts amountsOf(Money gross, qint64 percentHundredths)
{
    // With nothing deducted the gross is paid as typed, paise too, as from a duty sheet: the rounding is
    // there for the paise that the tax takes off a whole gross.
    if (percentHundredths == 0)
        return {Money(), gross};
    const Money tds = gross.percent(percentHundredths, Money::Rounding::HalfUp);
    return {tds, (gross - tds).roundedToRupee(Money::Rounding::HalfEven)};
}

Amounts amountsFor(const PaymentInput &in)
{
    if (in.sheetNo)
        return {Money(), in.gross};
    return amountsOf(in.gross, in.tdsPercent);
}

QString sheetPaymentText(const PaymentInput &in)
{
    return head(in) + QStringLiteral(", AGAINST DS NO : ") + QString::number(in.sheetNo.value_or(0)) +
           QStringLiteral(", MDS NO : ") + in.sheetMds.trimmed() + QStringLiteral(", COLL BY : ") +
           in.collBy.trimmed();
}

std::optional<Refusal> paymentRefusal(const PaymentInput &in)
{
    if (in.voId <= 0 || in.voName.trimmed().isEmpty())
        return Refusal(NoOwner, QStringLiteral("txt_VOCode"));
    if (in.gross <= Money())
        return Refusal(CustFunds::AmountZero, QStringLiteral("txt_Amount"));
    if (in.gross > Money::maxStored())
        return Refusal(CustFunds::AmountTooLarge, QStringLiteral("txt_Amount"));
    if (in.tdsPercent < 0 || in.tdsPercent > 100 * 100)
        return Refusal(TdsNotPercent, QStringLiteral("txt_TDSPer"));
    // What is stored is the payable as well as the gross.
    const Money payable = amountsFor(in).payable;
    if (payable > Money::maxStored())
        return Refusal(CustFunds::AmountTooLarge, QStringLiteral("txt_Amount"));
    if (payable <= Money())
        return Refusal(PayableZero, QStringLiteral("txt_TDSPer"));
    if (in.modeId <= 0)
        return Refusal(CustFunds::NoPayMode, QStringLiteral("Cmb_Mode"));
    if (in.bankId <= 0)
        return Refusal(CustFunds::NoBank, QStringLiteral("Cmb_Bank"));
    if (auto r = CustFunds::dateRefusal(in.docDate, CustFunds::DocDateNotDate, in.instrDate))
        return r;
    return std::nullopt;
}

QString paymentText(const PaymentInput &in)
{
    return head(in) + QStringLiteral(", COLL BY : ") + tail(in);
}

QString paymentTextWithTds(const PaymentInput &in)
{
    return head(in) + QStringLiteral("+ Rs ") + amountsOf(in.gross, in.tdsPercent).tds.toString() +
           QStringLiteral(" Deducted as ") + percentShown(in) + QStringLiteral("% TDS , COLL BY : ") +
           tail(in);
}

QString tdsText(const PaymentInput &in)
{
    return percentShown(in) + QStringLiteral(" % TDS ON RS ") + grossShown(in) + QStringLiteral(" / -");
}

QList<JournalRow> paymentRows(const PaymentInput &in, qint64 docNo, const QString &by, const QDate &today)
{
    const Amounts a = amountsFor(in);
    const bool sheet = in.sheetNo.has_value();
    auto row = [&](const QString &code, bool bankSide) {
        JournalRow r;
        r.set("DOC_CODE", code)
            .set("SUB_CODE", code)
            .set("TO_ACC", code)
            .set("DOC_DATE", in.docDate)
            .set("DOC_NO", docNo)
            .set("DOC_DESC", sheet      ? sheetPaymentText(in)
                             : bankSide ? paymentText(in)
                                        : paymentTextWithTds(in))
            .set("TO_BANKID", in.bankId)
            .set("TO_CUSTID", in.voId)
            .set("CUSTOMER_NAME", in.voName.trimmed())
            .set("PAY_MODEID", in.modeId)
            .set("BANK_ID", in.instrBankId);
        if (sheet)
            r.set("IN_DOCCODE", DocCodes::DutySheet).set("IN_DOCNO", *in.sheetNo);
        if (in.instrDate)
            r.set("INSTR_DATE", *in.instrDate);
        r.set("INSTR_NO", in.instrNo.trimmed(), {"&INSTRUMENT NO", "txt_InstrNO"})
            .set("INSTR_CLEARD", QStringLiteral("Y"))
            .set("INSTR_CLRDT", dayParam(today));
        // A payment from a duty sheet deducts no tax: it carries neither the gross nor the TDS columns.
        if (!sheet) {
            if (bankSide)
                r.set("TOTAL_AMOUNT", in.gross);
            r.set("TDS_PER", percentText(in.tdsPercent))
                .set("TDS_ONAMOUNT", in.gross)
                .set("TDS_AMOUNT", a.tds)
                .set("TDS_DESC", tdsText(in));
        }
        r.set("GRAND_TOTAL", a.payable)
            .set("AMT_INWORDS", CustFunds::storedWords(a.payable))
            .set("CR_AMT", bankSide ? a.payable : Money())
            .set("DB_AMT", bankSide ? Money() : in.gross)
            .set("CRDR", bankSide ? QStringLiteral("CR") : QStringLiteral("DB"))
            .set("COLL_BY", in.collBy.trimmed(), {"C&OLLECTED BY", "txt_CollBy"})
            .set("REMARKS", in.remarks.trimmed(), {"REMAR&KS", "txt_Remarks"})
            .set("DOC_STATUS", Journal::Live)
            .set("CREATED_ON", dayParam(today))
            .set("CREATED_BY", by);
        return r;
    };
    return {row(BankCode, true), row(OwnerCode, false)};
}

void postPayment(const QSqlDatabase &db, const PaymentInput &in, qint64 docNo, const QString &by,
                 const QDate &today)
{
    if (const auto refusal = paymentRefusal(in))
        throw *refusal;
    Journal::post(db, paymentRows(in, docNo, by, today));
}

std::optional<ShownPayment> findPayment(const QSqlDatabase &db, qint64 docNo)
{
    QSqlQuery q = Journal::moneyRow(
        db, BankCode, docNo, QStringLiteral("COALESCE(o.VO_NAME, a.CUSTOMER_NAME) AS PARTY_NAME"),
        QStringLiteral("LEFT JOIN M_TBL_VEHICLEOWNER o ON o.VO_ID = a.TO_CUSTID"));
    if (!q.next())
        return std::nullopt;
    ShownPayment p;
    p.docNo = docNo;
    p.docDate = readDate(q, "DOC_DATE");
    p.voId = q.value(QStringLiteral("TO_CUSTID")).toLongLong();
    p.ownerName = text(q, "PARTY_NAME");
    p.payMode = text(q, "PAY_MODE");
    p.instrBank = text(q, "INSTR_BANKNAME");
    p.instrNo = text(q, "INSTR_NO");
    p.instrDate = readDate(q, "INSTR_DATE");
    const QVariant amount = q.value(QStringLiteral("GRAND_TOTAL"));
    if (!amount.isNull())
        p.amount = Money::fromVariant(amount);
    p.words = text(q, "AMT_INWORDS");
    p.collBy = text(q, "COLL_BY");
    p.status = text(q, "DOC_STATUS");
    p.createdOnBy = CustFunds::stampText(q.value(QStringLiteral("CREATED_ON")), text(q, "CREATED_BY"));
    p.cancelledOnBy = CustFunds::stampText(q.value(QStringLiteral("CNCL_ON")), text(q, "CNCL_BY"));
    p.reason = text(q, "REASON_CNCL");
    return p;
}

void cancelPayment(const QSqlDatabase &db, qint64 docNo, const QString &by, const QString &reason)
{
    Journal::cancelDocument(db, {BankCode, OwnerCode}, docNo, by, CustFunds::reasonOf(reason));
}

ReportCommand ENV_FTCR04()
{
    return Voucher::command(QStringLiteral("ENV_FTCR04"), QStringLiteral("Com_FTCR04_Grouping"), BankCode,
                            QStringLiteral("b.PAY_MODE, c.BANK_NAME, e.BANK_NAME AS DB_TO_BANK, o.VO_NAME"),
                            QStringLiteral("LEFT JOIN MST_PAYMODE b ON b.MODE_ID = a.PAY_MODEID "
                                           "LEFT JOIN MST_BANK c ON c.BANK_ID = a.BANK_ID "
                                           "LEFT JOIN MST_BANK e ON e.BANK_ID = a.TO_BANKID "
                                           "LEFT JOIN M_TBL_VEHICLEOWNER o ON o.VO_ID = a.TO_CUSTID"));
}

namespace {

QString where(const PaymentFilter &p, QVariantList &values)
{
    const CustFunds::ListFilter &f = p.base;
    QString w = QStringLiteral(" WHERE a.DOC_CODE = ? AND a.DOC_DATE >= ? AND a.DOC_DATE <= ?");
    values << BankCode << f.from << f.to;
    if (f.status) {
        w += QStringLiteral(" AND a.DOC_STATUS = ?");
        values << f.status->trimmed();
    }
    if (f.custId) {
        w += QStringLiteral(" AND a.TO_CUSTID = ?");
        values << *f.custId;
    }
    if (p.bankId) {
        w += QStringLiteral(" AND a.TO_BANKID = ?");
        values << *p.bankId;
    }
    if (p.dsNo) {
        w += QStringLiteral(" AND a.IN_DOCNO = ?");
        values << *p.dsNo;
    }
    return w;
}

SqlStatement totals(const PaymentFilter &f, const QString &groups, const QString &sums, const QString &joins,
                    const QString &order)
{
    QVariantList v;
    const QString w = where(f, v);
    return {
        QStringLiteral("SELECT %1, %2 AS GRAND_TOTAL%3 FROM M_TBL_TRANSACTION a%4")
                .arg(groups, Dialect::sumPaise(Db::main(), QStringLiteral("a.GRAND_TOTAL")), sums, joins) +
            w + QStringLiteral(" GROUP BY %1 ORDER BY %2").arg(groups, order),
        v};
}

} // namespace

SqlStatement paymentList(const PaymentFilter &f)
{
    QVariantList v;
    const QString w = where(f, v);
    return {
        QStringLiteral("SELECT a.*, b.BANK_NAME AS CR_FROM_BANK, c.PAY_MODE, d.BANK_NAME AS INSTR_BANK, "
                       "e.VO_NAME AS PARTY_NAME, s.MDS_NO FROM M_TBL_TRANSACTION a "
                       "LEFT JOIN MST_BANK b ON b.BANK_ID = a.TO_BANKID "
                       "LEFT JOIN MST_PAYMODE c ON c.MODE_ID = a.PAY_MODEID "
                       "LEFT JOIN MST_BANK d ON d.BANK_ID = a.BANK_ID "
                       "LEFT JOIN M_TBL_VEHICLEOWNER e ON e.VO_ID = a.TO_CUSTID "
                       "LEFT JOIN M_TBL_DUTYSHEET s ON s.DOC_CODE = a.IN_DOCCODE AND s.DOC_NO = a.IN_DOCNO "
                       "AND s.DOC_STATUS <> 'CNCL'") +
            w + QStringLiteral(" ORDER BY a.DOC_DATE DESC, a.DOC_NO DESC"),
        v};
}

SqlStatement paymentTotalsByStatus(const PaymentFilter &f)
{
    return totals(f, QStringLiteral("a.DOC_STATUS"),
                  QStringLiteral(", COUNT(*) AS TOTL_NOS, %1 AS TDS_TOTAL")
                      .arg(Dialect::sumPaise(Db::main(), QStringLiteral("a.TDS_AMOUNT"))),
                  QString(), QStringLiteral("a.DOC_STATUS"));
}

SqlStatement paymentTotalsByOwner(const PaymentFilter &f)
{
    // By the owner's id: two owners of one name keep a row each.
    return totals(f, QStringLiteral("a.DOC_STATUS, a.TO_CUSTID, e.VO_NAME"), QString(),
                  QStringLiteral(" LEFT JOIN M_TBL_VEHICLEOWNER e ON e.VO_ID = a.TO_CUSTID"),
                  QStringLiteral("a.DOC_STATUS, e.VO_NAME, a.TO_CUSTID"));
}

} // namespace OwnerPayment
