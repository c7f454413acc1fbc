#include "funds/bankcancel.h"

#include "core/fields.h"
#include "core/loginstate.h"
#include "funds/bank_data.h"
#include "funds/bankwidgets.h"
#include "funds/canceltexts.h"

namespace BankCancel {

CancelDeclaration declaration(const QString &docCode)
{
    const bool transfer = docCode == BankFunds::TransferCode;
    const bool credit = docCode == BankFunds::CreditCode;
    CancelDeclaration d;
    d.docCode = docCode;
    d.windowName = "frm_CNCL_" + docCode;
    d.caption = transfer ? "CANCEL FUND TRANSFER CREDIT FROM BANK ( FTCB01 )"
                : credit ? "CANCEL BANK CREDIT AMOUNT POSTINGS ( BCAP01 )"
                         : "CANCEL BANK DEBIT AMOUNT POSTING ( BDAP01 )";
    d.buttonCaption = "&Cancel Document";
    d.numberCaption = transfer ? "DOCUMENT &NO" : "DOCUMENT NO";
    d.sayAlreadyCancelled = true;
    if (transfer)
        d.fields = {{.caption = "DOCUMENT DATE", .objectName = "lbl_DocDate"},
                    {.caption = "CREDIT TO  BANK", .objectName = "lbl_BankName"},
                    {.caption = "DESCRIPTION", .objectName = "lbl_Description", .lines = 2},
                    {.caption = "AMOUNT INR /-", .objectName = "lbl_Amount", .empty = " 0.00"},
                    {.caption = "AMT IN WORDS", .objectName = "lbl_AmtInWords", .lines = 2},
                    {.caption = "DOCUMNT STATUS", .objectName = "lbl_Status"},
                    {.caption = "UPDATE BY / ON", .objectName = "lbl_UpdBy"},
                    {.caption = "CNCLD BY / ON", .objectName = "lbl_CNCLDBY"}};
    else
        d.fields = {
            {.caption = "DOCUMENT DATE", .objectName = "lbl_DocDate"},
            {.caption = "A/C DESCRIPTION", .objectName = "lbl_AccDesc"},
            {.caption = credit ? "CREDITED TO BANK" : "DEBITED TO BANK", .objectName = "lbl_BankName"},
            {.caption = "REMARKS", .objectName = "lbl_Remarks", .lines = 2},
            {.caption = "AMOUNT INR /-", .objectName = "lbl_Amount", .empty = " 0.00"},
            {.caption = "AMOUNT IN WORD", .objectName = "lbl_AmtInWords", .lines = 2},
            {.caption = "DOCUMNT STATUS", .objectName = "lbl_Status"},
            {.caption = "UPDATE BY", .objectName = "lbl_UpdBy"},
            {.caption = "CANCELLED BY", .objectName = "lbl_CNCLDBY"}};
    d.notFoundText = "PLEASE ENTER DOCUMENT NO PROPERLY .....";
    d.load = [docCode, transfer](qint64 no) -> std::optional<CancelShown> {
        const auto r = BankFunds::findRow(Db::main(), docCode, no);
        if (!r)
            return std::nullopt;
        CancelShown s;
        s.labels = {
            {"lbl_DocDate", CancelTexts::dateText(r->docDate)},
            {"lbl_BankName", r->bankName},
            {transfer ? "lbl_Description" : "lbl_Remarks", r->remarks},
            {"lbl_Amount", CancelTexts::amountText(r->amount.value_or(Money()))},
            {"lbl_AmtInWords", r->words},
            {"lbl_Status", r->status},
            {"lbl_UpdBy", r->updatedBy + " ON DATE : " + CancelTexts::dateText(r->updatedOn)},
            {"lbl_CNCLDBY", r->cancelledBy + " ON DATE : " + FieldValues::dateCaption(r->cancelledOn)}};
        if (!transfer)
            s.labels.insert("lbl_AccDesc", r->accDesc);
        s.status = r->status;
        s.reason = r->reason;
        return s;
    };
    const QList<QPair<QString, QString>> lines{{" DOCUMENT NO : ", "txt_DocNO"},
                                               {" DOCUMENT DT : ", "lbl_DocDate"},
                                               transfer
                                                   ? QPair<QString, QString>{" BANK NAME  : ", "lbl_BankName"}
                                                   : QPair<QString, QString>{" A/C DESC : ", "lbl_AccDesc"},
                                               {" AMOUNT : ", "lbl_Amount"}};
    d.confirmation = [lines](const CancelWindow &w) {
        return CancelTexts::joined(QStringList{" YOU ARE ABOUT TO CANCEL DOCUMENT ..."} +
                                   CancelTexts::listed(w, lines) +
                                   QStringList{" CANCELLATION IS IR-REVERSIBLE WANT TO PROCEED (Y/N) ?"});
    };
    d.success = [](const CancelWindow &) { return QStringLiteral("CANCELLATION SUCCESSFULLY DONE ...."); };
    d.cancel = [transfer, credit](qint64 no, const QString &reason) {
        const QString by = Login().Login_FullName;
        if (transfer)
            BankFunds::cancelTransfer(Db::main(), no, by, reason);
        else
            BankFunds::cancelPosting(Db::main(), credit ? BankFunds::Side::Credit : BankFunds::Side::Debit,
                                     no, by, reason);
    };
    return d;
}

} // namespace BankCancel
