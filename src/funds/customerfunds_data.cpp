#include "funds/customerfunds_data.h"

#include "core/counters.h"
#include "core/doccodes.h"
#include "core/fields.h"
#include "core/figures.h"
#include "core/journal.h"
#include "core/words.h"
#include "reports/voucher_data.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace CustFunds {

using FieldValues::dateCaption;
using Journal::JournalRow;

using FieldValues::dayParam;
using FieldValues::readDate;
using FieldValues::text;

namespace {

std::optional<Money> amountOrNull(const QSqlQuery &q, const char *column)
{
    const QVariant v = q.value(QString::fromLatin1(column));
    if (v.isNull())
        return std::nullopt;
    return Money::fromVariant(v);
}

QList<Choice> choices(const QSqlDatabase &db, const QString &sql)
{
    QList<Choice> out;
    QSqlQuery q = Db::exec(db, sql);
    while (q.next())
        out << Choice{q.value(0).toLongLong(), q.value(1).toString().trimmed()};
    return out;
}

} // namespace

QList<Choice> payModes(const QSqlDatabase &db)
{
    return choices(db, QStringLiteral("SELECT MODE_ID, PAY_MODE FROM MST_PAYMODE ORDER BY MODE_ID"));
}

QList<Choice> banks(const QSqlDatabase &db)
{
    return choices(
        db, QStringLiteral("SELECT BANK_ID, BANK_NAME FROM MST_BANK WHERE BANK_ID > 0 ORDER BY BANK_ID"));
}

std::optional<QString> customerName(const QSqlDatabase &db, qint64 custId)
{
    QSqlQuery q =
        Db::exec(db, QStringLiteral("SELECT CUSTOMER_NAME FROM M_TBL_CUSTOMER WHERE CUST_ID = ?"), {custId});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString().trimmed();
}

bool inDateRange(const QDate &date)
{
    return date.isValid() && date >= earliestDate() && date <= latestDate();
}

std::optional<Refusal> dateRefusal(const QDate &docDate, const QString &docDateText,
                                   const std::optional<QDate> &instrDate, const QString &instrDateFocus)
{
    if (!inDateRange(docDate))
        return Refusal(docDateText, QStringLiteral("txt_DocDate"));
    if (instrDate && !inDateRange(*instrDate))
        return Refusal(InstrDateNotDate, instrDateFocus);
    return std::nullopt;
}

bool pastPaise(const QString &typed)
{
    const QString t = typed.trimmed();
    const qsizetype point = t.indexOf(QLatin1Char('.'));
    return point >= 0 && t.size() - point - 1 > 2;
}

Money amountOf(const QString &typed, const QString &focus)
{
    const std::optional<Money> m = TypedFigures::read(TypedFigures::Rule::Amount, typed);
    if (!m)
        throw Refusal(AmountNotNumber, focus);
    if (*m > Money::maxStored())
        throw Refusal(AmountTooLarge, focus);
    if (*m <= Money())
        throw Refusal(AmountZero, focus);
    return *m;
}

QString storedWords(Money amount)
{
    return rupeesThenWordsAsTyped(amount).trimmed();
}

QString reasonOf(const QString &typed)
{
    const QString r = TextBounds::withoutControls(typed).trimmed();
    if (r.isEmpty())
        throw Refusal(NoReason, QStringLiteral("txt_Reason"));
    if (r.size() > ReasonMax)
        throw Refusal(ReasonTooLong, QStringLiteral("txt_Reason"));
    return r;
}

QString stampText(const QVariant &on, const QString &by)
{
    return FieldValues::stampWithName(on, by);
}

qint64 drawNumber(const QSqlDatabase &db, const QString &docCode)
{
    const qint64 no = Get_Counter(docCode, db);
    Set_Counter(docCode, no, db);
    return no;
}

// ---------------------------------------------------------------- receipts

std::optional<QDate> instrumentDate(const QString &boxText)
{
    QString t = boxText.trimmed();
    if (t.isEmpty() || QString(t).remove(QLatin1Char('/')).trimmed().isEmpty())
        return std::nullopt;
    const QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        throw Refusal(InstrDateNotDate, QStringLiteral("txt_InstrDt"));
    return d;
}

QString receiptNarration(const ReceiptInput &in)
{
    const QString date =
        in.instrDate ? in.instrDate->toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("/  /");
    return QStringLiteral("RS ") + in.amount.toString() + QStringLiteral(" PAID VIA ") +
           in.modeName.trimmed() + QStringLiteral(", VIDE INSTR NO : ") + in.instrNo.trimmed() +
           QStringLiteral(", DT : ") + date;
}

QString receiptStatus(const QString &cleared)
{
    if (cleared == QLatin1String("Y"))
        return Journal::Live;
    if (cleared == QLatin1String("N"))
        return QStringLiteral("IWFC");
    throw Refusal(NotCleared, QStringLiteral("Cmb_InstrCl"));
}

std::optional<Refusal> receiptRefusal(const ReceiptInput &in, const ReceiptKind &kind)
{
    if (in.custId <= 0 || in.custName.trimmed().isEmpty())
        return Refusal(kind.noParty, kind.partyBox);
    if (in.amount <= Money())
        return Refusal(AmountZero, QStringLiteral("txt_Amount"));
    if (in.amount > Money::maxStored())
        return Refusal(AmountTooLarge, QStringLiteral("txt_Amount"));
    if (in.modeId <= 0)
        return Refusal(NoPayMode, QStringLiteral("Cmb_Mode"));
    if (in.bankId <= 0)
        return Refusal(NoBank, QStringLiteral("Cmb_Bank"));
    if (auto r = dateRefusal(in.docDate, DocDateNotDate, in.instrDate))
        return r;
    try {
        receiptStatus(in.cleared);
    } catch (const Refusal &r) {
        return r;
    }
    return std::nullopt;
}

QList<JournalRow> receiptRows(const ReceiptInput &in, qint64 docNo, const QString &by, const QDate &today,
                              const ReceiptKind &kind)
{
    const QString status = receiptStatus(in.cleared);
    auto row = [&](const QString &code, bool customerSide) {
        JournalRow r;
        r.set("DOC_CODE", code)
            .set("SUB_CODE", code)
            .set("TO_ACC", code)
            .set("DOC_DATE", in.docDate)
            .set("DOC_NO", docNo)
            .set("DOC_DESC", receiptNarration(in))
            .set("TO_BANKID", in.bankId)
            .set("TO_CUSTID", in.custId)
            .set("CUSTOMER_NAME", in.custName.trimmed())
            .set("PAY_MODEID", in.modeId)
            .set("BANK_ID", in.instrBankId);
        if (in.sheetNo)
            r.set("IN_DOCCODE", DocCodes::DutySheet).set("IN_DOCNO", *in.sheetNo);
        if (in.instrDate)
            r.set("INSTR_DATE", *in.instrDate);
        r.set("INSTR_NO", in.instrNo.trimmed(), {"&INSTRUMENT NO", "txt_InstrNO"})
            .set("INSTR_CLEARD", in.cleared);
        if (in.clearDate.isValid() && status == Journal::Live)
            r.set("INSTR_CLRDT", in.clearDate);
        r.set("REMARKS", in.remarks.trimmed(), {"REMAR&KS", "txt_Remarks"})
            .set("GRAND_TOTAL", in.amount)
            .set("AMT_INWORDS", storedWords(in.amount))
            .set("CR_AMT", customerSide ? in.amount : Money())
            .set("DB_AMT", customerSide ? Money() : in.amount)
            .set("CRDR", customerSide ? QStringLiteral("CR") : QStringLiteral("DB"))
            .set("DOC_STATUS", status)
            .set("CREATED_ON", dayParam(today))
            .set("CREATED_BY", by);
        return r;
    };
    return {row(kind.partyCode, true), row(kind.bankCode, false)};
}

void postReceipt(const QSqlDatabase &db, const ReceiptInput &in, qint64 docNo, const QString &by,
                 const QDate &today, const ReceiptKind &kind)
{
    if (const auto refusal = receiptRefusal(in, kind))
        throw *refusal;
    Journal::post(db, receiptRows(in, docNo, by, today, kind));
}

std::optional<ShownReceipt> findReceipt(const QSqlDatabase &db, qint64 docNo, const QString &bankCode)
{
    // Outer joins: a receipt whose master row is gone is still found. One without an instrument bank
    // (BANK_ID 0) shows the name of the bank register's row 0, which stands for no bank.
    QSqlQuery q = Journal::moneyRow(db, bankCode, docNo);
    if (!q.next())
        return std::nullopt;
    ShownReceipt r;
    r.docNo = docNo;
    r.docDate = readDate(q, "DOC_DATE");
    r.customerName = text(q, "CUSTOMER_NAME");
    r.toBank = text(q, "DEP_BANK");
    r.payMode = text(q, "PAY_MODE");
    r.instrBank = text(q, "INSTR_BANKNAME");
    r.instrNo = text(q, "INSTR_NO");
    r.instrDate = readDate(q, "INSTR_DATE");
    r.amount = amountOrNull(q, "GRAND_TOTAL");
    r.words = text(q, "AMT_INWORDS");
    r.cleared = text(q, "INSTR_CLEARD");
    r.clearDate = readDate(q, "INSTR_CLRDT");
    r.status = text(q, "DOC_STATUS");
    r.createdOnBy = stampText(q.value(QStringLiteral("CREATED_ON")), text(q, "CREATED_BY"));
    r.reason = text(q, "REASON_CNCL");
    return r;
}

void cancelReceipt(const QSqlDatabase &db, qint64 docNo, const QString &by, const QString &reason,
                   const ReceiptKind &kind)
{
    Journal::cancelDocument(db, {kind.bankCode, kind.partyCode}, docNo, by, reasonOf(reason));
}

ReportCommand ENV_FRDB03()
{
    return Voucher::command(QStringLiteral("ENV_FRDB03"), QStringLiteral("Com_FRDB03_Grouping"), ReceiptCode,
                            QStringLiteral("b.PAY_MODE, c.BANK_NAME"),
                            QStringLiteral("LEFT JOIN MST_PAYMODE b ON b.MODE_ID = a.PAY_MODEID "
                                           "LEFT JOIN MST_BANK c ON c.BANK_ID = a.BANK_ID"));
}

// ---------------------------------------------------------------- adjustments

std::optional<Refusal> adjustmentRefusal(const AdjustmentInput &in)
{
    if (in.custId <= 0 || in.custName.trimmed().isEmpty())
        return Refusal(NoAdjustmentCustomer, QStringLiteral("txt_CustCode"));
    // Paise count: a balance that earlier entries left with paise is settled by an adjustment of them alone.
    if (in.amount <= Money())
        return Refusal(AmountZero, QStringLiteral("txt_Amount"));
    if (in.amount > Money::maxStored())
        return Refusal(AmountTooLarge, QStringLiteral("txt_Amount"));
    if (in.type != DebitTo && in.type != CreditFrom)
        return Refusal(QStringLiteral("PLEASE SELECT ADJUSTMENT TYPE PROPERLY ...."),
                       QStringLiteral("Cmb_AdjType"));
    if (TextBounds::withoutControls(in.description).trimmed().size() > DescriptionMax)
        return Refusal(TextBounds::tooLongText(QStringLiteral("DESCRIPTI&ON"), DescriptionMax),
                       QStringLiteral("txt_Desc"));
    if (auto r = dateRefusal(in.docDate, DocDateNotDate))
        return r;
    return std::nullopt;
}

JournalRow adjustmentRow(const AdjustmentInput &in, qint64 docNo, const QString &by, const QDate &today,
                         const QString &code)
{
    const bool debit = in.type == DebitTo;
    JournalRow r;
    r.set("DOC_CODE", code)
        .set("DOC_NO", docNo)
        .set("SUB_CODE", code)
        .set("TO_ACC", code)
        .set("CREATED_ON", dayParam(today))
        .set("CREATED_BY", by)
        .set("DOC_DATE", in.docDate)
        .set("DOC_DESC", in.description.trimmed(), {"DESCRIPTI&ON", "txt_Desc"})
        .set("TO_CUSTID", in.custId)
        .set("CUSTOMER_NAME", in.custName.trimmed())
        .set("GRAND_TOTAL", in.amount)
        .set("AMT_INWORDS", storedWords(in.amount))
        .set("DB_AMT", debit ? in.amount : Money())
        .set("CR_AMT", debit ? Money() : in.amount)
        .set("CRDR", debit ? QStringLiteral("DB") : QStringLiteral("CR"))
        .set("DOC_STATUS", Journal::Live);
    return r;
}

void postAdjustment(const QSqlDatabase &db, const AdjustmentInput &in, qint64 docNo, const QString &by,
                    const QDate &today)
{
    if (const auto refusal = adjustmentRefusal(in))
        throw *refusal;
    Journal::post(db, {adjustmentRow(in, docNo, by, today)});
}

std::optional<ShownAdjustment> findAdjustment(const QSqlDatabase &db, qint64 docNo,
                                              const AdjustmentParty &party)
{
    // The register's name now; the one stored on the row when the customer is gone, so that such an
    // adjustment can still be cancelled.
    QSqlQuery q = Db::exec(db,
                           QStringLiteral("SELECT a.*, COALESCE(b.%1, a.CUSTOMER_NAME) AS PARTY_NAME "
                                          "FROM M_TBL_TRANSACTION a LEFT JOIN %2 b ON b.%3 = "
                                          "a.TO_CUSTID WHERE a.DOC_CODE = ? AND a.DOC_NO = ?")
                               .arg(party.name, party.table, party.id),
                           {party.code, docNo});
    if (!q.next())
        return std::nullopt;
    ShownAdjustment a;
    a.docNo = docNo;
    a.docDate = readDate(q, "DOC_DATE");
    const QString crdr = text(q, "CRDR");
    a.type = crdr == QLatin1String("DB")   ? QStringLiteral(" DEBIT TO ( + ) ")
             : crdr == QLatin1String("CR") ? QStringLiteral(" CREDIT FROM ( - ) ")
                                           : QString();
    a.custId = q.value(QStringLiteral("TO_CUSTID")).toLongLong();
    a.customerName = text(q, "PARTY_NAME");
    a.description = text(q, "DOC_DESC");
    a.amount = amountOrNull(q, "GRAND_TOTAL");
    a.words = text(q, "AMT_INWORDS");
    a.status = text(q, "DOC_STATUS");
    a.createdOnBy = stampText(q.value(QStringLiteral("CREATED_ON")), text(q, "CREATED_BY"));
    a.cancelledOnBy = stampText(q.value(QStringLiteral("CNCL_ON")), text(q, "CNCL_BY"));
    a.reason = text(q, "REASON_CNCL");
    return a;
}

void cancelAdjustment(const QSqlDatabase &db, qint64 docNo, const QString &by, const QString &reason,
                      const QString &code)
{
    Journal::cancelDocument(db, {code}, docNo, by, reasonOf(reason));
}

// ---------------------------------------------------------------- lists

QStringList statuses(const QSqlDatabase &db, const QStringList &docCodes)
{
    QStringList out;
    for (const QString &status : Journal::statuses(db, docCodes))
        if (const QString s = status.trimmed(); !out.contains(s))
            out << s;
    return out;
}

namespace {

// The filter every grid of a list shares, on the journal row a.
QString where(const ListFilter &f, const QString &docCode, QVariantList &values)
{
    QString w = QStringLiteral(" WHERE a.DOC_CODE = ? AND a.DOC_DATE >= ? AND a.DOC_DATE <= ?");
    values << docCode << f.from << f.to;
    if (f.status) {
        w += QStringLiteral(" AND a.DOC_STATUS = ?");
        values << f.status->trimmed();
    }
    if (f.custId) {
        w += QStringLiteral(" AND a.TO_CUSTID = ?");
        values << *f.custId;
    }
    return w;
}

} // namespace

namespace {

// Every document of the list, newest first, with what the masters add (outer joins: a missing master row
// leaves its text empty and the document listed).
SqlStatement documents(const ListFilter &f, const QString &docCode, const QString &columnsAndJoins)
{
    QVariantList v;
    const QString w = where(f, docCode, v);
    return {QStringLiteral("SELECT a.*, ") + columnsAndJoins + w +
                QStringLiteral(" ORDER BY a.DOC_DATE DESC, a.DOC_NO DESC"),
            v};
}

// The exact sum of GRAND_TOTAL (in paise) per group.
SqlStatement totals(const ListFilter &f, const QString &docCode, const QString &groups, const QString &joins,
                    const QString &order)
{
    QVariantList v;
    const QString w = where(f, docCode, v);
    return {QStringLiteral("SELECT %1, %2 AS GRAND_TOTAL FROM M_TBL_TRANSACTION a%3")
                    .arg(groups, Dialect::sumPaise(Db::main(), QStringLiteral("a.GRAND_TOTAL")), joins) +
                w + QStringLiteral(" GROUP BY %1 ORDER BY %2").arg(groups, order),
            v};
}

} // namespace

SqlStatement receiptList(const ListFilter &f, const AdjustmentParty &party)
{
    return documents(f, party.code,
                     QStringLiteral("b.BANK_NAME AS DB_TO_BANK, c.PAY_MODE, d.BANK_NAME AS INSTR_BANK, "
                                    "e.%1 AS PARTY_NAME FROM M_TBL_TRANSACTION a "
                                    "LEFT JOIN MST_BANK b ON b.BANK_ID = a.TO_BANKID "
                                    "LEFT JOIN MST_PAYMODE c ON c.MODE_ID = a.PAY_MODEID "
                                    "LEFT JOIN MST_BANK d ON d.BANK_ID = a.BANK_ID "
                                    "LEFT JOIN %2 e ON e.%3 = a.TO_CUSTID")
                         .arg(party.name, party.table, party.id));
}

SqlStatement receiptTotalsByStatus(const ListFilter &f, const QString &bankCode)
{
    return totals(f, bankCode, QStringLiteral("a.DOC_STATUS"), QString(), QStringLiteral("a.DOC_STATUS"));
}

SqlStatement receiptTotalsByCustomer(const ListFilter &f, const AdjustmentParty &party)
{
    // By the party's id: two parties of one name keep a row each.
    return totals(f, party.code, QStringLiteral("a.DOC_STATUS, a.TO_CUSTID, e.%1").arg(party.name),
                  QStringLiteral(" LEFT JOIN %1 e ON e.%2 = a.TO_CUSTID").arg(party.table, party.id),
                  QStringLiteral("a.DOC_STATUS, e.%1, a.TO_CUSTID").arg(party.name));
}

SqlStatement adjustmentList(const ListFilter &f, const AdjustmentParty &party)
{
    return documents(f, party.code,
                     QStringLiteral("b.%1 AS PARTY_NAME FROM M_TBL_TRANSACTION a "
                                    "LEFT JOIN %2 b ON b.%3 = a.TO_CUSTID")
                         .arg(party.name, party.table, party.id));
}

SqlStatement adjustmentTotals(const ListFilter &f, const QString &code)
{
    return totals(f, code, QStringLiteral("a.DOC_STATUS, a.CRDR"), QString(),
                  QStringLiteral("a.DOC_STATUS, a.CRDR"));
}

} // namespace CustFunds
