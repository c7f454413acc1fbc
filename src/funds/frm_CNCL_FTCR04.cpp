#include "funds/frm_CNCL_FTCR04.h"

#include "core/loginstate.h"
#include "funds/canceltexts.h"
#include "funds/ownerpayment_data.h"

frm_CNCL_FTCR04::frm_CNCL_FTCR04(QWidget *parent) : CancelWindow(declaration(), parent) {}

CancelDeclaration frm_CNCL_FTCR04::declaration()
{
    CancelDeclaration d;
    d.windowName = "frm_CNCL_FTCR04";
    d.caption = "CANCEL FUND TRANSFER CREDIT - VO ( FTCR04)";
    d.docCode = OwnerPayment::BankCode;
    d.buttonCaption = "&Cancel FTCR04";
    d.fields = {{.caption = "DOCUMENT DATE", .objectName = "lbl_DocDate"},
                {.caption = "OWNER NAME", .objectName = "lbl_VOName"},
                {.caption = "PAYMENT MODE", .objectName = "lbl_PayMode"},
                {.caption = "INSTRUMENT NO", .objectName = "lbl_InstrNO"},
                {.caption = "INSTRUMENT DT", .objectName = "lbl_InstrDate"},
                {.caption = "INSTR BANK", .objectName = "lbl_InstrBank"},
                {.caption = "AMOUNT INR /-", .objectName = "lbl_Amount"},
                {.caption = "AMT IN WORDS", .objectName = "lbl_AmtInWords", .lines = 2},
                {.caption = "COLLECTED BY", .objectName = "lbl_CollBy"},
                {.caption = " STATUS", .objectName = "lbl_Status"},
                {.caption = "CREATED ON-BY", .objectName = "lbl_CreatedOnBy"},
                {.caption = "CNCL ON-BY", .objectName = "lbl_CNCLOnBy"}};
    d.notFoundText = "PLEASE ENTER DOCUMENT NO PROPERLY ....";
    d.load = [](qint64 no) -> std::optional<CancelShown> {
        const auto p = OwnerPayment::findPayment(Db::main(), no);
        if (!p)
            return std::nullopt;
        CancelShown s;
        s.labels = {{"lbl_DocDate", CancelTexts::dateText(p->docDate)},
                    {"lbl_VOName", p->ownerName},
                    {"lbl_PayMode", p->payMode},
                    {"lbl_InstrNO", p->instrNo},
                    {"lbl_InstrDate", CancelTexts::dateText(p->instrDate)},
                    {"lbl_InstrBank", p->instrBank},
                    {"lbl_Amount", CancelTexts::amountText(p->amount)},
                    {"lbl_AmtInWords", p->words},
                    {"lbl_CollBy", p->collBy},
                    {"lbl_Status", p->status},
                    {"lbl_CreatedOnBy", p->createdOnBy},
                    {"lbl_CNCLOnBy", p->cancelledOnBy}};
        s.status = p->status;
        s.reason = p->reason;
        return s;
    };
    const QList<QPair<QString, QString>> lines{
        {" DOCUMENT NO : ", "txt_DocNO"},       {" DOCUMENT DATE : ", "lbl_DocDate"},
        {" PAYMENT MODE : ", "lbl_PayMode"},    {" INSTRUMENT NO : ", "lbl_InstrNO"},
        {" INSTRUMENT DT : ", "lbl_InstrDate"}, {" INSTR BANK : ", "lbl_InstrBank"},
        {" AMOUNT INR : ", "lbl_Amount"},       {" COLLECTED BY : ", "lbl_CollBy"},
        {" STATUS : ", "lbl_Status"},           {" CREATED ON - BY : ", "lbl_CreatedOnBy"}};
    d.confirmation = [lines](const CancelWindow &w) {
        return CancelTexts::joined(
            QStringList{" ARE YOU SURE WANT TO CANCEL FUND TRANSFER CREDIT ( FTCR04 ) ....",
                        " CANCELLATION IS IR-REVERSIBLE, PLEASE READ THE INFORMATION PROPERLY ..."} +
            CancelTexts::listed(w, lines) + QStringList{" ARE YOU SURE WANT TO PROCEED (Y/N) ? "});
    };
    d.success = [lines](const CancelWindow &w) {
        return CancelTexts::joined(
            QStringList{" FUND TRANSFER CREDIT ( FTCR04 ) CANCELLATION SUCCESSFULLY DONE ...."} +
            CancelTexts::listed(w, lines));
    };
    d.cancel = [](qint64 no, const QString &reason) {
        OwnerPayment::cancelPayment(Db::main(), no, Login().Login_FullName, reason);
    };
    return d;
}
