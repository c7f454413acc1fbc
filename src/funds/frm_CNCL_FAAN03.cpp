#include "funds/frm_CNCL_FAAN03.h"

#include "core/loginstate.h"
#include "funds/canceltexts.h"
#include "funds/customerfunds_data.h"

frm_CNCL_FAAN03::frm_CNCL_FAAN03(QWidget *parent) : CancelWindow(declaration(), parent) {}

CancelDeclaration frm_CNCL_FAAN03::declaration()
{
    CancelDeclaration d;
    d.windowName = "frm_CNCL_FAAN03";
    d.caption = "CANCEL FUND ADJUSTMENT ADVICE NOTE ( FAAN03 )";
    d.docCode = CustFunds::AdjustmentCode;
    d.buttonCaption = "&Cancel FAAN03";
    d.fields = {{.caption = "DOCUMENT DATE", .objectName = "lbl_DocDate"},
                {.caption = "ADJUSTMENT TYPE", .objectName = "lbl_AdjType"},
                {.caption = "CUSTOMER CODE", .objectName = "lbl_CustCode"},
                {.caption = "CUSTOMER NAME", .objectName = "lbl_CustName"},
                {.caption = "DESCRIPTION", .objectName = "lbl_Desc", .lines = 4},
                {.caption = "AMOUNT INR /-", .objectName = "lbl_Amount", .empty = " 0.00"},
                {.caption = "AMOUNT IN WORD", .objectName = "lbl_AmtInWords", .lines = 2},
                {.caption = "DOCUMNT STATUS", .objectName = "lbl_Status"},
                {.caption = "CREATED ON - BY", .objectName = "lbl_CreatedOn"},
                {.caption = "CANCELD ON - BY", .objectName = "lbl_CncldOn"}};
    d.notFoundText = "PLEASE ENTER FAAN03 DOCUMENT NO PROPERLY ...";
    d.load = [](qint64 no) -> std::optional<CancelShown> {
        const auto a = CustFunds::findAdjustment(Db::main(), no);
        if (!a)
            return std::nullopt;
        CancelShown s;
        s.labels = {{"lbl_DocDate", CancelTexts::dateText(a->docDate)},
                    {"lbl_AdjType", a->type},
                    {"lbl_CustCode", QString::number(a->custId)},
                    {"lbl_CustName", a->customerName},
                    {"lbl_Desc", a->description},
                    {"lbl_Amount", CancelTexts::amountText(a->amount)},
                    {"lbl_AmtInWords", a->words},
                    {"lbl_Status", a->status},
                    {"lbl_CreatedOn", a->createdOnBy},
                    {"lbl_CncldOn", a->cancelledOnBy}};
        s.status = a->status;
        s.reason = a->reason;
        return s;
    };
    const QList<QPair<QString, QString>> lines{
        {" DOCUMNT NO : ", "txt_DocNO"},       {" DOCUMNT DT : ", "lbl_DocDate"},
        {" ADJ TYPE : ", "lbl_AdjType"},       {" CUSTOMER CODE : ", "lbl_CustCode"},
        {" CUSTOMER NAME : ", "lbl_CustName"}, {" AMOUNT INR /- : ", "lbl_Amount"}};
    d.confirmation = [lines](const CancelWindow &w) {
        return CancelTexts::joined(
            QStringList{"YOU ARE ABOUT CANCEL FUND ADJ ADVICE NOTE ....",
                        " CANCELLATION IR-REVERSIBLE, PLEASE READ INFORMATION CAREFULLY ..."} +
            CancelTexts::listed(w, lines) + QStringList{" ARE YOU STILL WANT TO PROCEED (Y/N) ? "});
    };
    d.success = [lines](const CancelWindow &w) {
        return CancelTexts::joined(
            QStringList{"CANCELLATION OF FUND ADJ ADVICE NOTE SUCCESSFULLY DONE ...."} +
            CancelTexts::listed(w, lines));
    };
    d.cancel = [](qint64 no, const QString &reason) {
        CustFunds::cancelAdjustment(Db::main(), no, Login().Login_FullName, reason);
    };
    return d;
}
