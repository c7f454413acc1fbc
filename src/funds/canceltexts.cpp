#include "funds/canceltexts.h"

#include "core/clock.h"

namespace CancelTexts {

QString dateText(const QDate &d)
{
    return d.isValid() ? Clock::formatDate(d) : QString();
}

QString amountText(const std::optional<Money> &m)
{
    return m ? m->toString() : QString();
}

QString joined(const QStringList &lines)
{
    return lines.join(QStringLiteral("\r\n"));
}

QStringList listed(const CancelWindow &w, const QList<QPair<QString, QString>> &pairs)
{
    QStringList out;
    for (const auto &p : pairs)
        out << p.first + (p.second == QLatin1String("txt_DocNO") ? w.typedNumber() : w.shown(p.second));
    return out;
}

CancelDeclaration receiptCancellation(const ReceiptCancel &r)
{
    CancelDeclaration d;
    d.windowName = r.windowName;
    d.caption = r.caption;
    d.docCode = r.docCode;
    d.buttonCaption = "&Cancel " + r.docCode;
    d.fields = {{.caption = "DOCUMENT DATE", .objectName = "lbl_DocDate"},
                {.caption = r.partyCaption, .objectName = "lbl_CustName"},
                {.caption = "DEBIT TO BANK", .objectName = "lbl_ToBank"},
                {.caption = "PAYMENT MODE", .objectName = "lbl_PaymentMode"},
                {.caption = "INSTR BANK", .objectName = "lbl_InstrBank"},
                {.caption = "INSTRUMENT NO", .objectName = "lbl_InstrNO"},
                {.caption = "INSTRUMENT DT", .objectName = "lbl_InstrDate"},
                {.caption = "AMOUNT INR /-", .objectName = "lbl_Amount"},
                {.caption = "AMT IN WORDS", .objectName = "lbl_AmountInWords", .lines = 2},
                {.caption = "INSTR CLEAR", .objectName = "lbl_InstrCl"},
                {.caption = "CLEARING DATE", .objectName = "lbl_ClrDT"},
                {.caption = "DOC STATUS", .objectName = "lbl_Status"},
                {.caption = "CREATED ON", .objectName = "lbl_CreatedOn"}};
    d.notFoundText = "PLEASE ENTER DOCUMENT NO PROPERLY .....";
    const auto find = r.find;
    d.load = [find](qint64 no) -> std::optional<CancelShown> {
        const auto found = find(no);
        if (!found)
            return std::nullopt;
        CancelShown s;
        s.labels = {{"lbl_DocDate", dateText(found->docDate)},
                    {"lbl_CustName", found->customerName},
                    {"lbl_ToBank", found->toBank},
                    {"lbl_PaymentMode", found->payMode},
                    {"lbl_InstrBank", found->instrBank},
                    {"lbl_InstrNO", found->instrNo},
                    {"lbl_InstrDate", dateText(found->instrDate)},
                    {"lbl_Amount", amountText(found->amount)},
                    {"lbl_AmountInWords", found->words},
                    {"lbl_InstrCl", found->cleared},
                    {"lbl_ClrDT", dateText(found->clearDate)},
                    {"lbl_Status", found->status},
                    {"lbl_CreatedOn", found->createdOnBy}};
        s.status = found->status;
        s.reason = found->reason;
        return s;
    };
    const QList<QPair<QString, QString>> lines{
        {" DOCUMENT NO : ", "txt_DocNO"},      {" DOCUMENT DT : ", "lbl_DocDate"},
        {r.partyLine, "lbl_CustName"},         {" PAYMENT MODE : ", "lbl_PaymentMode"},
        {" INSTR BANK : ", "lbl_InstrBank"},   {" INSTRUMNT NO : ", "lbl_InstrNO"},
        {" INSTRUMNT DT : ", "lbl_InstrDate"}, {" AMOUNT INR /- : ", "lbl_Amount"}};
    const QString code = r.docCode;
    const QString ledger = r.ledger;
    d.confirmation = [lines, code, ledger](const CancelWindow &w) {
        return joined(QStringList{"YOU ARE ABOUT TO CANCEL FUND RECEIVE DEBIT ( " + code + " )...",
                                  " CANCELLATION IS IR-REVERSIBLE, THIS WILL IMPACT IN " + ledger + " ...."} +
                      listed(w, lines) + QStringList{" ARE YOU SURE WANT TO PROCEED (Y/N) ? "});
    };
    d.success = [lines, code](const CancelWindow &w) {
        return joined(QStringList{"CANCELLATION OF  FUND RECEIVE DEBIT ( " + code + " )...",
                                  " SUCCESSFULLY DONE ....."} +
                      listed(w, lines));
    };
    d.cancel = r.cancel;
    return d;
}

} // namespace CancelTexts
