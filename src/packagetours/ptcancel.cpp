#include "packagetours/ptcancel.h"

#include "core/fields.h"
#include "core/loginstate.h"
#include "packagetours/ptmoney_data.h"
#include "shell/documentwindow.h"

namespace {

QString day(const QDate &d)
{
    return d.isValid() ? d.toString("dd/MM/yyyy") : QString();
}

QStringList receiptLines(const CancelWindow &w)
{
    return {" DOCUMNT NO : " + w.typedNumber(),
            " DOCUMNT DT : " + w.shown("lbl_DocDate"),
            " CUSTOMER NAME : " + w.shown("lbl_CustName"),
            " TOUR DESC : " + w.shown("lbl_TourDesc"),
            " TOUR AMOUNT : " + w.shown("lbl_TourAmt"),
            " AMOUNT : " + w.shown("lbl_Amount")};
}

QStringList chargeLines(const CancelWindow &w)
{
    return {" DOCUMNT NO : " + w.typedNumber(),        " DOCUMNT DT : " + w.shown("lbl_DocDate"),
            " A/C DESC : " + w.shown("lbl_AccDesc"),   " DESCRIPTION-1 :" + w.shown("lbl_Desc1"),
            " DESCRIPTION-2 :" + w.shown("lbl_Desc2"), " AMOUNT INR/- :" + w.shown("lbl_Amount")};
}

} // namespace

frm_CNCL_FRDB06::frm_CNCL_FRDB06(QWidget *parent) : CancelWindow(declaration(), parent) {}

CancelDeclaration frm_CNCL_FRDB06::declaration()
{
    CancelDeclaration d;
    d.windowName = "frm_CNCL_FRDB06";
    d.caption = "CANCEL FUND RECEIVE DEBIT - CBPT ( CUSTOMER FOR PACKAGE TOURS )";
    d.docCode = PtMoney::ReceiptCode;
    d.buttonCaption = "&Cancel FRDB06";
    d.numberCaption = "DOCUMENT NO";
    d.showDocCode = false;
    d.sayAlreadyCancelled = true;
    d.fields = {{.caption = "DOCUMENT DT", .objectName = "lbl_DocDate"},
                {.caption = "CUSTOMER NO", .objectName = "lbl_CustCode"},
                {.caption = "CUSTOMER NAME", .objectName = "lbl_CustName"},
                {.caption = "CUST - TYPE", .objectName = "lbl_CustType"},
                {.caption = "SHORT DESC", .objectName = "lbl_TourDesc"},
                {.caption = "TOUR AMOUNT", .objectName = "lbl_TourAmt", .empty = " 0.00"},
                {.caption = "PAYMNT MODE", .objectName = "lbl_PayMode"},
                {.caption = "INSTRUMNT NO", .objectName = "lbl_InstrNO"},
                {.caption = "INSTR BANK", .objectName = "lbl_InstrBank"},
                {.caption = "INSTRUMNT DT", .objectName = "lbl_InstrDt"},
                {.caption = "PAID AMOUNT /-", .objectName = "lbl_Amount", .empty = " 0.00"},
                {.caption = "STATUS", .objectName = "lbl_Status"},
                {.caption = "CREATED ON-BY", .objectName = "lbl_CreatedOnBy"},
                {.caption = "CNCL ON-BY", .objectName = "lbl_CNCLOnBy"},
                {.caption = "IN-DOCUMNT CODE", .objectName = "lbl_InDocCode"},
                {.caption = "IN-DOCUMNT NO", .objectName = "lbl_InDocNO"},
                {.caption = "IN-DOCUMNT DT", .objectName = "lbl_InDocDate"}};
    d.notFoundText = "PLEASE ENTER DOCUMNT NO PROPERLY TO CANCEL.....";
    d.load = [](qint64 no) -> std::optional<CancelShown> {
        const auto r = PtMoney::findReceipt(Db::main(), no);
        if (!r)
            return std::nullopt;
        return CancelShown{r->labels, r->status, r->reason};
    };
    d.confirmation = [](const CancelWindow &w) {
        QStringList lines = QStringList{" YOU ARE ABOUT TO CANCEL FUND RECEIVE FOR CBPT "} + receiptLines(w);
        lines.last() += " CANCELLATION IS IR-REVERSIBLE, STILL WANT TO PROCEED (Y/N) ?";
        return DocumentWindow::messageText(lines);
    };
    d.success = [](const CancelWindow &w) {
        return DocumentWindow::messageText(
            QStringList{" CANCELLATION OF FUND RECEIVE FOR CBPT SUCCESSFULLY DONE ..."} + receiptLines(w));
    };
    d.cancel = [](qint64 no, const QString &reason) {
        PtMoney::cancelReceipt(Db::main(), no, Login().Login_FullName, reason);
    };
    return d;
}

frm_CNCL_PAPT01::frm_CNCL_PAPT01(QWidget *parent) : CancelWindow(declaration(), parent) {}

CancelDeclaration frm_CNCL_PAPT01::declaration()
{
    CancelDeclaration d;
    d.windowName = "frm_CNCL_PAPT01";
    d.caption = "CANCEL PAYMENT AGAINST PACKAGE TOUR ( PAPT01 )";
    d.docCode = PtMoney::PaymentCode;
    d.buttonCaption = "&Cancel PAPT01";
    d.sayAlreadyCancelled = true;
    d.fields = {{.caption = "DOCUMENT DATE", .objectName = "lbl_DocDate"},
                {.caption = "CUSTOMER CODE", .objectName = "lbl_CustCode"},
                {.caption = "CUSTOMER NAME", .objectName = "lbl_CustName"},
                {.caption = "PAYMENT MODE", .objectName = "lbl_Mode"},
                {.caption = "INSTRUMNT BANK", .objectName = "lbl_InstrBank"},
                {.caption = "INSTRUMNT NO", .objectName = "lbl_InstrNO"},
                {.caption = "INSTRUMNT DT", .objectName = "lbl_InstrDT"},
                {.caption = "REMARKS", .objectName = "lbl_Remarks", .lines = 3},
                {.caption = "AMOUNT INR /-", .objectName = "lbl_Amount", .empty = " 0.00"},
                {.caption = "DOC STATUS", .objectName = "lbl_Status"},
                {.caption = "CREATED BY - ON", .objectName = "lbl_CreatedByOn"},
                {.caption = "CNCL BY - ON", .objectName = "lbl_CNCLByOn"}};
    d.notFoundText = "PLEASE ENTER DOCUMENT NO PROPERLY .....";
    d.load = [](qint64 no) -> std::optional<CancelShown> {
        const auto p = PtMoney::findPayment(Db::main(), no);
        if (!p)
            return std::nullopt;
        CancelShown s;
        s.labels = {{"lbl_DocDate", day(p->docDate)},
                    {"lbl_CustCode", QString::number(p->custId)},
                    {"lbl_CustName", p->customerName},
                    {"lbl_Mode", p->payMode},
                    {"lbl_InstrBank", p->instrBank},
                    {"lbl_InstrNO", p->instrNo},
                    {"lbl_InstrDT", day(p->instrDate)},
                    {"lbl_Remarks", p->remarks},
                    {"lbl_Amount", p->amount.toString()},
                    {"lbl_Status", p->status},
                    {"lbl_CreatedByOn", PtMoney::byOn(p->createdBy, p->createdOn)},
                    {"lbl_CNCLByOn", PtMoney::byOn(p->cnclBy, p->cnclOn)}};
        s.status = p->status;
        s.reason = p->reason;
        return s;
    };
    d.confirmation = [](const CancelWindow &w) {
        return DocumentWindow::messageText(
            {" YOU ARE ABOUT TO CANCEL DOCUMENT ...", " DOCUMENT NO : " + w.typedNumber(),
             " DOCUMENT DT : " + w.shown("lbl_DocDate"), " REMARKS : " + w.shown("lbl_Remarks"),
             " AMOUNT : " + w.shown("lbl_Amount"), " CANCELLATION IS IR-REVERSIBLE WANT TO PROCEED (Y/N) ?"});
    };
    d.success = [](const CancelWindow &) { return QString("CANCELLATION SUCCESSFULLY DONE ...."); };
    d.cancel = [](qint64 no, const QString &reason) {
        PtMoney::cancelPayment(Db::main(), no, Login().Login_FullName, reason);
    };
    return d;
}

frm_CNCL_CFPT01::frm_CNCL_CFPT01(QWidget *parent) : CancelWindow(declaration(), parent) {}

CancelDeclaration frm_CNCL_CFPT01::declaration()
{
    CancelDeclaration d;
    d.windowName = "frm_CNCL_CFPT01";
    d.caption = "CANCEL CHARGES FOR PACKAGE TOUR ( CFPT01 )";
    d.docCode = PtMoney::ChargeCode;
    d.buttonCaption = "&Cancel Record";
    d.sayAlreadyCancelled = true;
    d.fields = {{.caption = "DOCUMENT DATE", .objectName = "lbl_DocDate"},
                {.caption = "A/C DESCRIPTION", .objectName = "lbl_AccDesc"},
                {.caption = "DESCRIPTION - 1", .objectName = "lbl_Desc1"},
                {.caption = "DESCRIPTION - 2", .objectName = "lbl_Desc2"},
                {.caption = "REMARKS", .objectName = "lbl_Remarks"},
                {.caption = "AMOUNT INR /-", .objectName = "lbl_Amount", .empty = " 0.00"},
                {.caption = "CUSTOMER NAME", .objectName = "lbl_CustName"},
                {.caption = "TOUR DESC", .objectName = "lbl_TourDesc"},
                {.caption = "MEAL PLAN", .objectName = "lbl_Plan"},
                {.caption = "TOUR FROM - TO", .objectName = "lbl_TourFrmTo"},
                {.caption = "STATUS", .objectName = "lbl_Status"},
                {.caption = "CREATED BY - ON", .objectName = "lbl_CreatedByOn"},
                {.caption = "UPDATE BY - ON", .objectName = "lbl_UpdateByOn"},
                {.caption = "CNCL BY - ON", .objectName = "lbl_CNCLByOn"}};
    d.notFoundText = "PLEASE ENTER DOCUMENT NO PROPERLY ...";
    d.load = [](qint64 no) -> std::optional<CancelShown> {
        const auto c = PtMoney::findCharge(Db::main(), no);
        if (!c)
            return std::nullopt;
        CancelShown s;
        s.labels = {{"lbl_DocDate", day(c->tourDate)},
                    {"lbl_AccDesc", c->accountDesc},
                    {"lbl_Desc1", c->desc1},
                    {"lbl_Desc2", c->desc2},
                    {"lbl_Remarks", c->remarks},
                    {"lbl_Amount", c->amount.toString()},
                    {"lbl_CustName", c->customerName},
                    {"lbl_TourDesc", c->tourDesc},
                    {"lbl_Plan", c->mealPlan},
                    {"lbl_TourFrmTo",
                     FieldValues::dateCaption(c->tourStart) + " - " + FieldValues::dateCaption(c->tourEnd)},
                    {"lbl_Status", c->status},
                    {"lbl_CreatedByOn", PtMoney::byOn(c->createdBy, c->createdOn, " ")},
                    {"lbl_UpdateByOn", PtMoney::byOn(c->updateBy, c->updateOn, " ")},
                    {"lbl_CNCLByOn", PtMoney::byOn(c->cnclBy, c->cnclOn, " ")}};
        s.status = c->status;
        s.reason = c->reason;
        return s;
    };
    d.confirmation = [](const CancelWindow &w) {
        return DocumentWindow::messageText(
            QStringList{"YOU ARE ABOUT CANCEL CFPT01 ....",
                        " CANCELLATION IR-REVERSIBLE, PLEASE READ INFORMATION CAREFULLY ..."} +
            chargeLines(w) + QStringList{" ARE YOU STILL WANT TO PROCEED (Y/N) ? "});
    };
    d.success = [](const CancelWindow &w) {
        return DocumentWindow::messageText(QStringList{"CANCELLATION OFCFPT01 SUCCESSFULLY DONE ...."} +
                                           chargeLines(w));
    };
    d.cancel = [](qint64 no, const QString &reason) {
        PtMoney::cancelCharge(Db::main(), no, Login().Login_FullName, reason);
    };
    return d;
}
