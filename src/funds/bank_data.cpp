#include "funds/bank_data.h"

#include "core/fields.h"
#include "core/words.h"
#include "reports/voucher_data.h"

#include <QSqlQuery>
#include <stdexcept>

namespace BankFunds {

using Journal::JournalRow;

namespace {

using FieldValues::dayParam;
using FieldValues::text;

bool bankExists(const QSqlDatabase &db, qint64 bankId)
{
    // Row 0 (".") stands for no bank: nothing is posted to it.
    return bankId > 0 &&
           Db::scalar(db, QStringLiteral("SELECT COUNT(*) FROM MST_BANK WHERE BANK_ID = ?"), {bankId})
                   .toLongLong() > 0;
}

bool headExists(const QSqlDatabase &db, const QString &docCode, const QString &accCode)
{
    return !accCode.trimmed().isEmpty() &&
           Db::scalar(db,
                      QStringLiteral("SELECT COUNT(*) FROM M_TBL_DOCUMENTACCOUNT_COMB WHERE DOC_CODE = ? AND "
                                     "ACC_CODE = ?"),
                      {docCode, accCode.trimmed()})
                   .toLongLong() > 0;
}

// The amount rules of all three documents: rupees and paise as typed, since the bank's balance carries the
// paise of every document that moves money through it (a payment to an owner, a receipt from a duty sheet)
// and its charges have paise of their own; nothing is refused but no amount, and an amount the words cannot
// spell is refused rather than stored with another amount's words.
std::optional<Refusal> amountRefusal(Money amount, const QString &zeroText, const QString &largeText)
{
    if (amount <= Money())
        return Refusal(zeroText, QStringLiteral("txt_Amount"));
    if (amount > Money::maxStored() || !wordsOf(amount))
        return Refusal(largeText, QStringLiteral("txt_Amount"));
    return std::nullopt;
}

QString cut(const QString &text, int max)
{
    return text.trimmed().left(max);
}

// What one posted row of these documents on the operator's bank says: its document, the account and bank,
// the amount and the side it moves the balance to, the remarks with the window's field that bounds them,
// and who writes it on which day.
struct BankRowInput
{
    QString code; // DOC_CODE and SUB_CODE both
    qint64 docNo = 0;
    QDate date;
    QString narration;
    QString accCode;
    qint64 bankId = 0;
    Money amount;
    bool raises = false;
    QString remarks;
    TextBounds::Field remarksField;
    QString by;
    QDate today;
};

// The whole posted row of these documents on the operator's bank, live and stamped: the amount on the side
// that moves the balance (DB_AMT raises it, CR_AMT lowers it), 0 on the other; the cancellation columns stay
// NULL.
JournalRow postedBankRow(const BankRowInput &in)
{
    JournalRow r;
    r.set("DOC_CODE", in.code)
        .set("SUB_CODE", in.code)
        .set("DOC_NO", in.docNo)
        .set("DOC_DATE", in.date)
        .set("DOC_DESC", in.narration)
        .set("TO_ACC", in.accCode.trimmed())
        .set("TO_BANKID", in.bankId)
        .set("TOTAL_AMOUNT", in.amount)
        .set("GRAND_TOTAL", in.amount)
        .set("AMT_INWORDS", wordsOf(in.amount).value_or(QString()).trimmed())
        .set("DB_AMT", in.raises ? in.amount : Money())
        .set("CR_AMT", in.raises ? Money() : in.amount)
        .set("CRDR", in.raises ? QStringLiteral("DB") : QStringLiteral("CR"))
        .set("REMARKS", in.remarks.trimmed(), in.remarksField)
        .set("DOC_STATUS", Journal::Live)
        .set("CREATED_BY", in.by)
        .set("CREATED_ON", dayParam(in.today))
        .set("UPDATE_BY", in.by)
        .set("UPDATE_ON", dayParam(in.today));
    return r;
}

} // namespace

QString codeOf(Side side)
{
    return side == Side::Credit ? CreditCode : DebitCode;
}

QList<AccountHead> accountHeads(const QSqlDatabase &db, const QString &docCode)
{
    QSqlQuery q =
        Db::exec(db,
                 QStringLiteral("SELECT ACC_CODE, ACCOUNT_DESC FROM M_TBL_DOCUMENTACCOUNT_COMB WHERE "
                                "DOC_CODE = ? ORDER BY ACC_CODE"),
                 {docCode});
    QList<AccountHead> out;
    while (q.next())
        out << AccountHead{q.value(0).toString().trimmed(), q.value(1).toString().trimmed()};
    return out;
}

std::optional<QString> wordsOf(Money amount)
{
    try {
        return rupeesWordsAsTyped(amount);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

// ---------------------------------------------------------------- postings

std::optional<Refusal> postingRefusal(const PostingInput &in)
{
    const QString remarks = TextBounds::withoutControls(in.remarks).trimmed();
    if (remarks.isEmpty())
        return Refusal(NoDescription, QStringLiteral("txt_Remarks"));
    if (remarks.size() > DescriptionMax)
        return Refusal(TextBounds::tooLongText(QStringLiteral("DESCRIPTION"), DescriptionMax),
                       QStringLiteral("txt_Remarks"));
    if (auto r = amountRefusal(in.amount, NoAmount, AmountTooLarge))
        return r;
    if (in.accCode.trimmed().isEmpty() || in.accDesc.trimmed().isEmpty())
        return Refusal(NoAccount, QStringLiteral("Cmb_AccCode"));
    if (in.bankId <= 0)
        return Refusal(NoBank, QStringLiteral("Cmb_Bank"));
    if (!CustFunds::inDateRange(in.docDate))
        return Refusal(NoDate, QStringLiteral("txt_DocDate"));
    return std::nullopt;
}

QString postingNarration(const PostingInput &in)
{
    const bool credit = in.side == Side::Credit;
    const QString text =
        codeOf(in.side) + QStringLiteral(" - RS ") + in.amount.toString() +
        (credit ? QStringLiteral(" CREDITED TO BANK : ") : QStringLiteral(" DEBITED TO BANK : ")) +
        in.bankName.trimmed() + QStringLiteral(", FOR A/C CODE : ") + in.accDesc.trimmed() +
        QStringLiteral(", REMARKS : ") + in.remarks.trimmed();
    return cut(text, credit ? 1000 : 500);
}

JournalRow postingRow(const PostingInput &in, qint64 docNo, const QString &by, const QDate &today)
{
    // Both codes carry SUB_CODE: nothing tells a debit's row apart by leaving it empty.
    return postedBankRow({.code = codeOf(in.side),
                          .docNo = docNo,
                          .date = in.docDate,
                          .narration = postingNarration(in),
                          .accCode = in.accCode,
                          .bankId = in.bankId,
                          .amount = in.amount,
                          .raises = in.side == Side::Credit,
                          .remarks = in.remarks,
                          .remarksField = {"DESCRIPTION", "txt_Remarks"},
                          .by = by,
                          .today = today});
}

void postPosting(const QSqlDatabase &db, const PostingInput &in, qint64 docNo, const QString &by,
                 const QDate &today)
{
    if (const auto refusal = postingRefusal(in))
        throw *refusal;
    if (docNo <= 0)
        throw DbError(QStringLiteral("A posting needs its document number."));
    Transaction t(db);
    if (!headExists(db, codeOf(in.side), in.accCode))
        throw Refusal(NoAccount, QStringLiteral("Cmb_AccCode"));
    if (!bankExists(db, in.bankId))
        throw Refusal(NoBank, QStringLiteral("Cmb_Bank"));
    Journal::post(db, {postingRow(in, docNo, by, today)});
    t.commit();
}

std::optional<ShownBankRow> findRow(const QSqlDatabase &db, const QString &docCode, qint64 docNo)
{
    QSqlQuery q = Db::exec(
        db,
        QStringLiteral("SELECT a.*, b.BANK_NAME AS ROW_BANK, c.ACCOUNT_DESC AS ROW_ACC_DESC "
                       "FROM M_TBL_TRANSACTION a LEFT JOIN MST_BANK b ON b.BANK_ID = a.TO_BANKID "
                       "LEFT JOIN M_TBL_DOCUMENTACCOUNT_COMB c ON c.DOC_CODE = a.DOC_CODE AND c.ACC_CODE = "
                       "a.TO_ACC WHERE a.DOC_CODE = ? AND a.DOC_NO = ?"),
        {docCode, docNo});
    if (!q.next())
        return std::nullopt;
    ShownBankRow r;
    r.docNo = docNo;
    r.docDate = FieldValues::readDateTime(q.value(QStringLiteral("DOC_DATE"))).date();
    r.accCode = text(q, "TO_ACC");
    r.accDesc = text(q, "ROW_ACC_DESC");
    r.bankId = q.value(QStringLiteral("TO_BANKID")).toLongLong();
    r.bankName = text(q, "ROW_BANK");
    const QVariant amount = q.value(QStringLiteral("GRAND_TOTAL"));
    if (!amount.isNull())
        r.amount = Money::fromVariant(amount);
    r.words = text(q, "AMT_INWORDS");
    r.remarks = text(q, "REMARKS");
    r.status = text(q, "DOC_STATUS");
    r.updatedBy = text(q, "UPDATE_BY");
    r.updatedOn = FieldValues::readDateTime(q.value(QStringLiteral("UPDATE_ON"))).date();
    r.cancelledBy = text(q, "CNCL_BY");
    r.cancelledOn = q.value(QStringLiteral("CNCL_ON"));
    r.reason = text(q, "REASON_CNCL");
    return r;
}

void cancelPosting(const QSqlDatabase &db, Side side, qint64 docNo, const QString &by, const QString &reason)
{
    Journal::cancelDocument(db, {codeOf(side)}, docNo, by, CustFunds::reasonOf(reason));
}

// ---------------------------------------------------------------- transfers

std::optional<Refusal> transferRefusal(const TransferInput &in)
{
    if (in.fromBankId == in.toBankId)
        return Refusal(SameBank);
    if (auto r = amountRefusal(in.amount, TransferAmount, TransferAmount))
        return r;
    if (in.fromBankId <= 0)
        return Refusal(NoBank, QStringLiteral("Cmb_FrmBank"));
    if (in.toBankId <= 0)
        return Refusal(NoBank, QStringLiteral("Cmb_ToBank"));
    if (in.fromAcc.trimmed().isEmpty())
        return Refusal(NoAccount, QStringLiteral("Cmb_FrmAccCode"));
    if (in.toAcc.trimmed().isEmpty())
        return Refusal(NoAccount, QStringLiteral("Cmb_ToAccCode"));
    if (!CustFunds::inDateRange(in.docDate))
        return Refusal(NoDate, QStringLiteral("txt_DocDate"));
    return std::nullopt;
}

QString transferNarration(const TransferInput &in)
{
    return cut(QStringLiteral("FUND TRANSFER OF RS ") + in.amount.toString() +
                   QStringLiteral(" FROM BANK : ") + in.fromBankName.trimmed() +
                   QStringLiteral(" TO BANK : ") + in.toBankName.trimmed(),
               1000);
}

QList<JournalRow> transferRows(const TransferInput &in, qint64 docNo, const QString &by, const QDate &today)
{
    auto row = [&](bool paying) {
        JournalRow r = postedBankRow({.code = paying ? TransferCode : TransferTwinCode,
                                      .docNo = docNo,
                                      .date = in.docDate,
                                      .narration = transferNarration(in),
                                      .accCode = paying ? in.fromAcc : in.toAcc,
                                      .bankId = paying ? in.fromBankId : in.toBankId,
                                      .amount = in.amount,
                                      .raises = !paying,
                                      .remarks = in.remarks,
                                      .remarksField = {"REMAR&KS", "txt_Remarks"},
                                      .by = by,
                                      .today = today});
        r.set("IN_DOCCODE", paying ? TransferTwinCode : TransferCode)
            .set("IN_DOCNO", docNo)
            .set("IN_DOCDATE", in.docDate);
        return r;
    };
    return {row(true), row(false)};
}

void postTransfer(const QSqlDatabase &db, const TransferInput &in, qint64 docNo, const QString &by,
                  const QDate &today)
{
    if (const auto refusal = transferRefusal(in))
        throw *refusal;
    if (docNo <= 0)
        throw DbError(QStringLiteral("A transfer needs its document number."));
    Transaction t(db);
    if (!headExists(db, TransferCode, in.fromAcc))
        throw Refusal(NoAccount, QStringLiteral("Cmb_FrmAccCode"));
    if (!headExists(db, TransferTwinCode, in.toAcc))
        throw Refusal(NoAccount, QStringLiteral("Cmb_ToAccCode"));
    if (!bankExists(db, in.fromBankId))
        throw Refusal(NoBank, QStringLiteral("Cmb_FrmBank"));
    if (!bankExists(db, in.toBankId))
        throw Refusal(NoBank, QStringLiteral("Cmb_ToBank"));
    Journal::post(db, transferRows(in, docNo, by, today));
    t.commit();
}

void cancelTransfer(const QSqlDatabase &db, qint64 docNo, const QString &by, const QString &reason)
{
    Journal::cancelDocument(db, {TransferCode, TransferTwinCode}, docNo, by, CustFunds::reasonOf(reason));
}

ReportCommand ENV_FTCB01()
{
    const QSqlDatabase db = Db::main();
    // The creation date prints day first, as every other date of the voucher does.
    const QString createdByOn = QStringLiteral("COALESCE(a.CREATED_BY, '') || ' - ' || COALESCE(%1, '') AS "
                                               "CREATEDBYON")
                                    .arg(Dialect::dayMonthYear(db, QStringLiteral("a.CREATED_ON")));
    ReportCommand c = Voucher::command(QStringLiteral("ENV_FTCB01"), QStringLiteral("Com_FTCB01_Grouping"),
                                       TransferCode, QStringLiteral("b.BANK_NAME, ") + createdByOn,
                                       QStringLiteral("LEFT JOIN MST_BANK b ON b.BANK_ID = a.TO_BANKID"),
                                       CancelledTransferMark);
    return c;
}

// ---------------------------------------------------------------- lists

namespace {

// What both lists show of a row besides its own columns: its status and its stamps (the grids read nothing
// else, so a list of tens of thousands of rows carries no other column).
const QString listedStamps =
    QStringLiteral("a.DOC_STATUS, a.UPDATE_ON, a.UPDATE_BY, a.CNCL_ON, a.CNCL_BY, a.REASON_CNCL");

// The filter every grid of a list shares, on the journal row a.
QString where(const BankListFilter &f, QVariantList &values)
{
    QString w = QStringLiteral(" WHERE a.DOC_CODE = ? AND a.DOC_DATE >= ? AND a.DOC_DATE <= ? AND "
                               "a.DOC_STATUS = ?");
    values << f.docCode << f.from << f.to << f.status.trimmed();
    if (f.bankId) {
        w += QStringLiteral(" AND a.TO_BANKID = ?");
        values << *f.bankId;
    }
    return w;
}

} // namespace

SqlStatement postingList(const BankListFilter &f)
{
    QVariantList v;
    const QString w = where(f, v);
    return {QStringLiteral("SELECT a.DOC_DATE, a.DOC_NO, a.REMARKS, a.GRAND_TOTAL, ") + listedStamps +
                QStringLiteral(
                    ", b.BANK_NAME, c.ACCOUNT_DESC FROM M_TBL_TRANSACTION a "
                    "LEFT JOIN MST_BANK b ON b.BANK_ID = a.TO_BANKID "
                    "LEFT JOIN M_TBL_DOCUMENTACCOUNT_COMB c ON c.DOC_CODE = a.DOC_CODE AND c.ACC_CODE = "
                    "a.TO_ACC") +
                w + QStringLiteral(" ORDER BY a.DOC_DATE DESC, a.DOC_NO DESC"),
            v};
}

SqlStatement transferList(const BankListFilter &f)
{
    QVariantList v;
    const QString w = where(f, v);
    // The twin is the row the listed one names; a missing twin or bank leaves its name empty.
    return {QStringLiteral("SELECT a.DOC_NO, a.DOC_DATE, a.GRAND_TOTAL, ") + listedStamps +
                QStringLiteral(", COALESCE(a.DOC_DESC, '') || ', ' || COALESCE(a.REMARKS, '') AS DOC_DESC1, "
                               "b.BANK_NAME AS FRM_BANK, d.BANK_NAME AS TO_BANK FROM M_TBL_TRANSACTION "
                               "a LEFT JOIN MST_BANK b ON b.BANK_ID = a.TO_BANKID "
                               "LEFT JOIN M_TBL_TRANSACTION c ON c.DOC_CODE = a.IN_DOCCODE AND c.DOC_NO = "
                               "a.IN_DOCNO LEFT JOIN MST_BANK d ON d.BANK_ID = c.TO_BANKID") +
                w + QStringLiteral(" ORDER BY a.DOC_DATE, a.DOC_NO"),
            v};
}

SqlStatement totalsByBank(const BankListFilter &f)
{
    QVariantList v;
    const QString w = where(f, v);
    // By the bank's id: two banks of one name keep a line each.
    return {QStringLiteral("SELECT a.DOC_STATUS, a.TO_BANKID, b.BANK_NAME, %1 AS GRAND_TOTAL FROM "
                           "M_TBL_TRANSACTION a LEFT JOIN MST_BANK b ON b.BANK_ID = a.TO_BANKID")
                    .arg(Dialect::sumPaise(Db::main(), QStringLiteral("a.GRAND_TOTAL"))) +
                w +
                QStringLiteral(" GROUP BY a.DOC_STATUS, a.TO_BANKID, b.BANK_NAME ORDER BY a.DOC_STATUS, "
                               "b.BANK_NAME, a.TO_BANKID"),
            v};
}

SqlStatement totalsByStatus(const BankListFilter &f)
{
    QVariantList v;
    const QString w = where(f, v);
    return {QStringLiteral("SELECT a.DOC_STATUS, %1 AS GRAND_TOTAL FROM M_TBL_TRANSACTION a")
                    .arg(Dialect::sumPaise(Db::main(), QStringLiteral("a.GRAND_TOTAL"))) +
                w + QStringLiteral(" GROUP BY a.DOC_STATUS ORDER BY a.DOC_STATUS"),
            v};
}

} // namespace BankFunds
