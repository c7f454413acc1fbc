#include "funds/bankcancel.h"

#include "core/fields.h"
#include "core/loginstate.h"
#include "funds/bank_data.h"
#include "funds/bankwidgets.h"
#include "funds/canceltexts.h"

using namespace BankFunds;
using namespace CancelTexts;

namespace BankCancel {

CancelDeclaration declaration(const QString &docCode)
{
    const bool transfer = docCode == TransferCode;
    const bool credit = docCode == CreditCode;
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
        d.fields = {{"DOCUMENT DATE", "lbl_DocDate"},      {"CREDIT TO  BANK", "lbl_BankName"},
                    {"DESCRIPTION", "lbl_Description", 2}, {"AMOUNT INR /-", "lbl_Amount", 1, " 0.00"},
                    {"AMT IN WORDS", "lbl_AmtInWords", 2}, {"DOCUMNT STATUS", "lbl_Status"},
                    {"UPDATE BY / ON", "lbl_UpdBy"},       {"CNCLD BY / ON", "lbl_CNCLDBY"}};
    else
        d.fields = {{"DOCUMENT DATE", "lbl_DocDate"},
                    {"A/C DESCRIPTION", "lbl_AccDesc"},
                    {credit ? "CREDITED TO BANK" : "DEBITED TO BANK", "lbl_BankName"},
                    {"REMARKS", "lbl_Remarks", 2},
                    {"AMOUNT INR /-", "lbl_Amount", 1, " 0.00"},
                    {"AMOUNT IN WORD", "lbl_AmtInWords", 2},
                    {"DOCUMNT STATUS", "lbl_Status"},
                    {"UPDATE BY", "lbl_UpdBy"},
                    {"CANCELLED BY", "lbl_CNCLDBY"}};
    d.notFoundText = "PLEASE ENTER DOCUMENT NO PROPERLY .....";
    d.load = [docCode, transfer](qint64 no) -> std::optional<CancelShown> {
        const auto r = findRow(Db::main(), docCode, no);
        if (!r)
            return std::nullopt;
        CancelShown s;
        s.labels = {
            {"lbl_DocDate", dateText(r->docDate)},
            {"lbl_BankName", r->bankName},
            {transfer ? "lbl_Description" : "lbl_Remarks", r->remarks},
            {"lbl_Amount", amountText(r->amount.value_or(Money()))},
            {"lbl_AmtInWords", r->words},
            {"lbl_Status", r->status},
            {"lbl_UpdBy", r->updatedBy + " ON DATE : " + dateText(r->updatedOn)},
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
        return joined(QStringList{" YOU ARE ABOUT TO CANCEL DOCUMENT ..."} + listed(w, lines) +
                      QStringList{" CANCELLATION IS IR-REVERSIBLE WANT TO PROCEED (Y/N) ?"});
    };
    d.success = [](const CancelWindow &) { return QStringLiteral("CANCELLATION SUCCESSFULLY DONE ...."); };
    d.cancel = [transfer, credit](qint64 no, const QString &reason) {
        const QString by = Login().Login_FullName;
        if (transfer)
            cancelTransfer(Db::main(), no, by, reason);
        else
            cancelPosting(Db::main(), credit ? Side::Credit : Side::Debit, no, by, reason);
    };
    return d;
}

} // namespace BankCancel
