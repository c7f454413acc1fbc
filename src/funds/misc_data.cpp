#include "funds/misc_data.h"

#include "core/fields.h"
#include "core/figures.h"
#include "core/journal.h"
#include "core/words.h"
#include "funds/customerfunds_data.h"
#include "reports/voucher_data.h"

#include <QSqlQuery>
#include <stdexcept>

namespace MiscFunds {

using FieldValues::readDate;
using FieldValues::text;
using Journal::JournalRow;

namespace {

using FieldValues::dayParam;

QList<Entry> entries(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {})
{
    QList<Entry> out;
    QSqlQuery q = Db::exec(db, sql, values);
    while (q.next()) {
        // A row whose listed text is missing is offered in no list.
        if (q.value(1).isNull())
            continue;
        out << Entry{q.value(0).toLongLong(), q.value(1).toString().trimmed(), QString()};
    }
    return out;
}

} // namespace

QString codeOf(Kind kind)
{
    return kind == Kind::Payment ? PaymentCode : ReceiptCode;
}

QList<Entry> accounts(const QSqlDatabase &db, Kind kind)
{
    QList<Entry> out;
    QSqlQuery q = Db::exec(db,
                           QStringLiteral("SELECT ACC_CODE, ACCOUNT_DESC FROM M_TBL_DOCUMENTACCOUNT_COMB "
                                          "WHERE DOC_CODE = ? ORDER BY ACC_CODE"),
                           {codeOf(kind)});
    while (q.next())
        out << Entry{0, q.value(0).toString().trimmed(), q.value(1).toString().trimmed()};
    return out;
}

QList<Entry> allBanks(const QSqlDatabase &db)
{
    return entries(db, QStringLiteral("SELECT BANK_ID, BANK_NAME FROM MST_BANK ORDER BY BANK_ID"));
}

QList<Entry> ownBanks(const QSqlDatabase &db, Kind kind)
{
    QList<Entry> out;
    for (const Entry &b : allBanks(db))
        if (kind == Kind::Payment ? b.text != QLatin1String(".") : b.id >= 1)
            out << b;
    return out;
}

QList<Entry> payModes(const QSqlDatabase &db)
{
    return entries(db,
                   QStringLiteral("SELECT MODE_ID, PAY_MODE FROM MST_PAYMODE ORDER BY PAY_MODE, MODE_ID"));
}

QStringList statuses(const QSqlDatabase &db, Kind kind)
{
    return CustFunds::statuses(db, {codeOf(kind)});
}

std::optional<QDate> maskedDate(const QString &boxText, const QString &refusal, const QString &focus)
{
    const QString t = boxText.trimmed();
    if (QString(t).remove(QLatin1Char('/')).trimmed().isEmpty())
        return std::nullopt;
    // Parsed here, never handed to the database as text: a part-typed or impossible date is refused before
    // a number is drawn.
    const QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        throw Refusal(refusal, focus);
    return d;
}

Money amountOf(const QString &typed)
{
    const std::optional<Money> m = TypedFigures::read(TypedFigures::Rule::WholeAmount, typed);
    if (!m || *m > Money::maxStored())
        throw Refusal(AmountRefused, QStringLiteral("txt_Amount"));
    // Whole rupees decide, as the amount is spelled: 0.50 is nothing, 0.51 is one rupee; nothing below.
    const Money whole = m->roundedToRupee(Money::Rounding::HalfEven);
    if (whole <= Money())
        throw Refusal(AmountRefused, QStringLiteral("txt_Amount"));
    return *m;
}

QString wordsCaption(Money amount)
{
    return wordsThenRupees(amount);
}

std::optional<Refusal> refusalOf(const MiscInput &in)
{
    if (in.kind == Kind::Receipt && !in.mobile.trimmed().isEmpty() && in.mobile.trimmed().size() < 10)
        return Refusal(MobileRefused, QStringLiteral("txt_MobileNo"));
    try {
        amountOf(in.amount.toString());
    } catch (const Refusal &r) {
        return r;
    }
    if (in.cleared.trimmed() == QLatin1String("Y") && !in.clearDate)
        return Refusal(ClearDateRefused, QStringLiteral("txt_ClrDate"));
    if (in.remarks.trimmed().isEmpty())
        return Refusal(RemarksRefused, QStringLiteral("txt_Remarks"));
    // A document without its account, bank or mode would be summed nowhere it belongs.
    if (in.accCode.trimmed().isEmpty())
        return Refusal(AccountRefused, QStringLiteral("Cmb_AccCode"));
    if (in.bankName.trimmed().isEmpty())
        return Refusal(BankRefused, QStringLiteral("Cmb_DepBank"));
    if (in.modeName.trimmed().isEmpty())
        return Refusal(ModeRefused, QStringLiteral("Cmb_PayMode"));
    if (auto r = CustFunds::dateRefusal(in.docDate, CustFunds::DocDateNotDate))
        return r;
    if (in.instrDate && !CustFunds::inDateRange(*in.instrDate))
        return Refusal(InstrDateRefused, QStringLiteral("txt_InstrDate"));
    if (in.clearDate && !CustFunds::inDateRange(*in.clearDate))
        return Refusal(ClearDateRefused, QStringLiteral("txt_ClrDate"));
    return std::nullopt;
}

QString narration(const MiscInput &in)
{
    const auto dateText = [](const std::optional<QDate> &d) {
        return d ? d->toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("/  /");
    };
    const QString instrument = QStringLiteral(", INSTR NO : ") + in.instrNo.trimmed() +
                               QStringLiteral(", INSTR DT : ") + dateText(in.instrDate) +
                               QStringLiteral(", BANK : ") + in.instrBankName.trimmed() +
                               QStringLiteral(", CL : ") + in.cleared.trimmed() +
                               QStringLiteral(", CL DT : ") + dateText(in.clearDate);
    QString text;
    if (in.kind == Kind::Payment)
        text = PaymentCode + QStringLiteral(" - RS ") + in.amount.toString() + QStringLiteral(" PAID FOR ") +
               in.remarks.trimmed() + QStringLiteral(" VIDE ") + in.modeName.trimmed() + instrument +
               QStringLiteral(" FOR A/C CODE : ") + in.accCode.trimmed();
    else
        text = ReceiptCode + QStringLiteral(" - RS ") + in.amount.toString() +
               QStringLiteral(" RECEIVED AS : ") + in.remarks.trimmed() + QStringLiteral(" FOR A/C CODE : ") +
               in.accDesc.trimmed() + QStringLiteral(" VIDE MODE : ") + in.modeName.trimmed() + instrument;
    return text.trimmed().left(DescriptionMax);
}

QString statusOf(const MiscInput &in)
{
    return in.cleared.trimmed() == QLatin1String("N") ? NotCleared : Journal::Live;
}

JournalRow bankRow(const MiscInput &in, const QString &code, qint64 docNo, const QString &narration,
                   std::optional<qint64> custId, const QString &by, const QDate &today)
{
    const bool payment = in.kind == Kind::Payment;
    JournalRow r;
    r.set("CREATED_BY", by)
        .set("CREATED_ON", dayParam(today))
        .set("DOC_CODE", code)
        .set("SUB_CODE", code)
        .set("DOC_NO", docNo)
        .set("DOC_DATE", in.docDate)
        .set("DOC_DESC", narration);
    if (custId)
        r.set("TO_CUSTID", *custId);
    r.set("TO_ACC", in.accCode.trimmed())
        .set("TO_BANKID", in.bankId)
        .set("PAY_MODEID", in.modeId)
        .set("BANK_ID", in.instrBankId);
    if (in.instrDate)
        r.set("INSTR_DATE", *in.instrDate);
    r.set("INSTR_NO", in.instrNo.trimmed(), {"INSTR&UMENT NO", "txt_InstrNO"})
        .set("TOTAL_AMOUNT", in.amount)
        .set("GRAND_TOTAL", in.amount)
        .set("AMT_INWORDS", wordsCaption(in.amount).trimmed())
        // The other side is stored 0, not left NULL: every balance sums both columns.
        .set("CR_AMT", payment ? in.amount : Money())
        .set("DB_AMT", payment ? Money() : in.amount)
        .set("CRDR", payment ? QStringLiteral("CR") : QStringLiteral("DB"))
        .set("REMARKS", in.remarks.trimmed(), {"REMAR&KS", "txt_Remarks"});
    return r;
}

JournalRow rowOf(const MiscInput &in, qint64 docNo, const QString &by, const QDate &today)
{
    JournalRow r = bankRow(in, codeOf(in.kind), docNo, narration(in), std::nullopt, by, today);
    if (in.kind == Kind::Payment)
        r.set("OTHR_INFO", in.othrInfo.trimmed(), {"OTHER INFORMATION", "txt_OthrInfo"})
            .set("COLL_BY", in.collBy.trimmed(), {"CO&LLECTED BY", "txt_CollectedBy"});
    else
        r.set("CUST_PHONENO", in.mobile.trimmed(), {"MO&BILE NUMBER", "txt_MobileNo"});
    r.set("INSTR_CLEARD", in.cleared.trimmed());
    if (in.clearDate)
        r.set("INSTR_CLRDT", *in.clearDate);
    r.set("DOC_STATUS", statusOf(in)).set("UPDATE_BY", by).set("UPDATE_ON", dayParam(today));
    return r;
}

void post(const QSqlDatabase &db, const MiscInput &in, qint64 docNo, const QString &by, const QDate &today)
{
    if (const auto refusal = refusalOf(in))
        throw *refusal;
    Journal::post(db, {rowOf(in, docNo, by, today)});
}

namespace {

// The journal row a with the texts of its masters; outer joins, so a master row gone never hides a posted
// document from the list, the cancellation or the voucher.
const char *const MasterColumns = "e.ACCOUNT_DESC, b.BANK_NAME AS DEP_BANK, c.PAY_MODE, "
                                  "g.BANK_NAME AS INSTR_BANKNAME";
// The account head's name; a document's own row reads its banks through the journal's money row.
const char *const AccountJoin =
    "LEFT JOIN M_TBL_DOCUMENTACCOUNT_COMB e ON e.DOC_CODE = a.DOC_CODE AND e.ACC_CODE = a.TO_ACC";

QString masterJoins()
{
    return QStringLiteral(" ") + QLatin1String(AccountJoin) +
           QStringLiteral(" LEFT JOIN MST_BANK b ON b.BANK_ID = a.TO_BANKID "
                          "LEFT JOIN MST_PAYMODE c ON c.MODE_ID = a.PAY_MODEID "
                          "LEFT JOIN MST_BANK g ON g.BANK_ID = a.BANK_ID");
}

} // namespace

std::optional<Shown> find(const QSqlDatabase &db, Kind kind, qint64 docNo)
{
    QSqlQuery q = Journal::moneyRow(db, codeOf(kind), docNo, QStringLiteral("e.ACCOUNT_DESC"),
                                    QLatin1String(AccountJoin));
    if (!q.next())
        return std::nullopt;
    Shown s;
    s.docNo = docNo;
    s.docDate = readDate(q, "DOC_DATE");
    s.accCode = text(q, "TO_ACC");
    s.accDesc = text(q, "ACCOUNT_DESC");
    s.bankId = q.value(QStringLiteral("TO_BANKID")).toLongLong();
    s.depBank = text(q, "DEP_BANK");
    s.modeId = q.value(QStringLiteral("PAY_MODEID")).toLongLong();
    s.payMode = text(q, "PAY_MODE");
    s.instrNo = text(q, "INSTR_NO");
    s.instrDate = readDate(q, "INSTR_DATE");
    s.instrBankId = q.value(QStringLiteral("BANK_ID")).toLongLong();
    s.instrBank = text(q, "INSTR_BANKNAME");
    const QVariant amount = q.value(QStringLiteral("GRAND_TOTAL"));
    if (!amount.isNull())
        s.amount = Money::fromVariant(amount);
    s.words = text(q, "AMT_INWORDS");
    s.remarks = text(q, "REMARKS");
    s.othrInfo = text(q, "OTHR_INFO");
    s.collBy = text(q, "COLL_BY");
    s.mobile = text(q, "CUST_PHONENO");
    s.cleared = text(q, "INSTR_CLEARD");
    s.clearDate = readDate(q, "INSTR_CLRDT");
    s.status = text(q, "DOC_STATUS");
    s.createdBy = text(q, "CREATED_BY");
    s.createdOn = q.value(QStringLiteral("CREATED_ON"));
    s.updateBy = text(q, "UPDATE_BY");
    s.updateOn = q.value(QStringLiteral("UPDATE_ON"));
    s.cancelBy = text(q, "CNCL_BY");
    s.cancelOn = q.value(QStringLiteral("CNCL_ON"));
    s.reason = text(q, "REASON_CNCL");
    return s;
}

void cancel(const QSqlDatabase &db, Kind kind, qint64 docNo, const QString &by, const QString &reason)
{
    Journal::cancelDocument(db, {codeOf(kind)}, docNo, by, CustFunds::reasonOf(reason));
}

ReportCommand voucherCommand(Kind kind)
{
    const QString code = codeOf(kind);
    return Voucher::command(QStringLiteral("ENV_") + code, QStringLiteral("Com_%1_Grouping").arg(code), code,
                            QLatin1String(MasterColumns), masterJoins());
}

QString voucherLayout(Kind kind)
{
    return QStringLiteral("REPT_") + codeOf(kind);
}

namespace {

// The rows a list shows, shared by the detailed list and both totals: one FROM, one WHERE, so the totals
// count exactly the documents listed.
QString selection(const ListFilter &f, QVariantList &values)
{
    QString s = QStringLiteral(" FROM M_TBL_TRANSACTION a") + masterJoins() +
                QStringLiteral(" WHERE a.DOC_CODE = ? AND a.DOC_DATE >= ? AND a.DOC_DATE <= ?");
    values << codeOf(f.kind) << f.from << f.to;
    if (f.status) {
        s += QStringLiteral(" AND a.DOC_STATUS = ?");
        values << f.status->trimmed();
    }
    // Line breaks inside the stored text do not stop a match; the typed text is taken literally.
    const auto contains = [&](const char *column) {
        s += QStringLiteral(" AND ") +
             Dialect::ilike(
                 QStringLiteral("REPLACE(REPLACE(TRIM(a.%1), ?, ''), ?, '')").arg(QLatin1String(column)));
        values << QStringLiteral("\n") << QStringLiteral("\r") << Dialect::likeContains(f.text.trimmed());
    };
    switch (f.option) {
    case ListFilter::Option::All:
        break;
    case ListFilter::Option::Remarks:
        contains("REMARKS");
        break;
    case ListFilter::Option::OtherInfo:
        contains("OTHR_INFO");
        break;
    case ListFilter::Option::Bank:
        s += QStringLiteral(" AND a.TO_BANKID = ?");
        values << f.bankId;
        break;
    case ListFilter::Option::Account:
        s += QStringLiteral(" AND a.TO_ACC = ?");
        values << f.accCode.trimmed();
        break;
    }
    return s;
}

SqlStatement totals(const ListFilter &f, const QString &groups, const QString &order)
{
    QVariantList v;
    const QString from = selection(f, v);
    return {QStringLiteral("SELECT %1, %2 AS GRAND_TOTAL")
                    .arg(groups, Dialect::sumPaise(Db::main(), QStringLiteral("a.GRAND_TOTAL"))) +
                from + QStringLiteral(" GROUP BY %1 ORDER BY %2").arg(groups, order),
            v};
}

} // namespace

SqlStatement list(const ListFilter &f)
{
    QVariantList v;
    const QString from = selection(f, v);
    return {QStringLiteral("SELECT a.*, ") + QLatin1String(MasterColumns) + from +
                QStringLiteral(" ORDER BY a.DOC_DATE DESC, a.DOC_NO DESC"),
            v};
}

SqlStatement totalsByAccount(const ListFilter &f)
{
    // By the account's code: two heads of one description keep a line each.
    return totals(f, QStringLiteral("a.DOC_STATUS, a.TO_ACC, e.ACCOUNT_DESC"),
                  QStringLiteral("a.DOC_STATUS, e.ACCOUNT_DESC, a.TO_ACC"));
}

SqlStatement totalsByBank(const ListFilter &f)
{
    return totals(f, QStringLiteral("a.DOC_STATUS, a.TO_BANKID, b.BANK_NAME"),
                  QStringLiteral("a.DOC_STATUS, b.BANK_NAME, a.TO_BANKID"));
}

} // namespace MiscFunds
