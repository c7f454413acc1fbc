#include "funds/frm_CNCL_FRDB03.h"

#include "core/loginstate.h"
#include "funds/canceltexts.h"
#include "funds/customerfunds_data.h"

using namespace CustFunds;
using namespace CancelTexts;

frm_CNCL_FRDB03::frm_CNCL_FRDB03(QWidget *parent) : CancelWindow(declaration(), parent) {}

CancelDeclaration frm_CNCL_FRDB03::declaration()
{
    CancelDeclaration d;
    d.windowName = "frm_CNCL_FRDB03";
    d.caption = "CANCEL FUND RECEIVE DEBIT ( FRDB03 )";
    d.docCode = ReceiptCode;
    d.buttonCaption = "&Cancel FRDB03";
    d.fields = {{"DOCUMENT DATE", "lbl_DocDate"},         {"CUSTOMER NAME", "lbl_CustName"},
                {"DEBIT TO BANK", "lbl_ToBank"},          {"PAYMENT MODE", "lbl_PaymentMode"},
                {"INSTR BANK", "lbl_InstrBank"},          {"INSTRUMENT NO", "lbl_InstrNO"},
                {"INSTRUMENT DT", "lbl_InstrDate"},       {"AMOUNT INR /-", "lbl_Amount"},
                {"AMT IN WORDS", "lbl_AmountInWords", 2}, {"INSTR CLEAR", "lbl_InstrCl"},
                {"CLEARING DATE", "lbl_ClrDT"},           {"DOC STATUS", "lbl_Status"},
                {"CREATED ON", "lbl_CreatedOn"}};
    d.notFoundText = "PLEASE ENTER DOCUMENT NO PROPERLY .....";
    d.load = [](qint64 no) -> std::optional<CancelShown> {
        const auto r = findReceipt(Db::main(), no);
        if (!r)
            return std::nullopt;
        CancelShown s;
        s.labels = {{"lbl_DocDate", dateText(r->docDate)},
                    {"lbl_CustName", r->customerName},
                    {"lbl_ToBank", r->toBank},
                    {"lbl_PaymentMode", r->payMode},
                    {"lbl_InstrBank", r->instrBank},
                    {"lbl_InstrNO", r->instrNo},
                    {"lbl_InstrDate", dateText(r->instrDate)},
                    {"lbl_Amount", amountText(r->amount)},
                    {"lbl_AmountInWords", r->words},
                    {"lbl_InstrCl", r->cleared},
                    {"lbl_ClrDT", dateText(r->clearDate)},
                    {"lbl_Status", r->status},
                    {"lbl_CreatedOn", r->createdOnBy}};
        s.status = r->status;
        s.reason = r->reason;
        return s;
    };
    const QList<QPair<QString, QString>> lines{
        {" DOCUMENT NO : ", "txt_DocNO"},      {" DOCUMENT DT : ", "lbl_DocDate"},
        {" CUSTOMER NAME : ", "lbl_CustName"}, {" PAYMENT MODE : ", "lbl_PaymentMode"},
        {" INSTR BANK : ", "lbl_InstrBank"},   {" INSTRUMNT NO : ", "lbl_InstrNO"},
        {" INSTRUMNT DT : ", "lbl_InstrDate"}, {" AMOUNT INR /- : ", "lbl_Amount"}};
    d.confirmation = [lines](const CancelWindow &w) {
        return joined(
            QStringList{"YOU ARE ABOUT TO CANCEL FUND RECEIVE DEBIT ( FRDB03 )...",
                        " CANCELLATION IS IR-REVERSIBLE, THIS WILL IMPACT IN CUSTOMER LEDGER ...."} +
            listed(w, lines) + QStringList{" ARE YOU SURE WANT TO PROCEED (Y/N) ? "});
    };
    d.success = [lines](const CancelWindow &w) {
        return joined(
            QStringList{"CANCELLATION OF  FUND RECEIVE DEBIT ( FRDB03 )...", " SUCCESSFULLY DONE ....."} +
            listed(w, lines));
    };
    d.cancel = [](qint64 no, const QString &reason) {
        cancelReceipt(Db::main(), no, Login().Login_FullName, reason);
    };
    return d;
}
