#include "advice/frm_CNCL_ANCP04.h"

#include "advice/advice_data.h"
#include "advice/advicelists_data.h"
#include "core/loginstate.h"

frm_CNCL_ANCP04::frm_CNCL_ANCP04(QWidget *parent) : CancelWindow(declaration(), parent) {}

CancelDeclaration frm_CNCL_ANCP04::declaration()
{
    CancelDeclaration d;
    d.windowName = "frm_CNCL_ANCP04";
    d.caption = "CANCEL ADVICE NOTE CREDIT POSTING - VO ( ANCP04 )";
    d.docCode = Advice::DocCode;
    d.buttonCaption = "&Cancel Advice Note";
    d.numberCaption = "ADVICE &NO";
    d.reasonCaption = "REASON CNCL";
    d.showDocCode = false;
    const QString zero = QStringLiteral(" 0.00");
    d.fields = {{"ADVICE DT", "lbl_DocDate"},
                {"INVOICE NO", "lbl_InvNO"},
                {"INVOICE DT", "lbl_InvDate"},
                {"DUTYSHT NO", "lbl_DSNO"},
                {"DUTYSHT DT", "lbl_DSDate"},
                {"VEH BRAND", "lbl_Brand"},
                {"VEH REGD NO", "lbl_RegdNO"},
                {"BILL TO PARTY", "lbl_BillParty"},
                {"CUSTOMER NAME", "lbl_Customer"},
                {"OWNER NAME", "lbl_VOName"},
                {"TOTAL AMT /-", "lbl_TotlAmt", 1, zero},
                {"EXTCHRG AMT /-", "lbl_ExtAmt", 1, zero},
                {"DEDUCTION / -", "lbl_DedAmt", 1, zero},
                {"TDS AMOUNT / -", "lbl_TDSAmt", 1, zero},
                {"GRAND TOTAL / -", "lbl_GrandTotal", 1, zero},
                {"ADV STATUS", "lbl_Status"},
                {"CREATED ON-BY", "lbl_CreateBy"},
                {"CNCLED ON-BY", "lbl_CncldBy"}};
    d.notFoundText = "PLEASE ENTER DOCUMENT NO PROPERLY .....";
    d.load = [](qint64 no) -> std::optional<CancelShown> {
        const auto a = AdviceLists::findForCancel(Db::main(), no);
        if (!a)
            return std::nullopt;
        return CancelShown{a->labels, a->status, a->reason};
    };
    d.confirmation = [](const CancelWindow &w) {
        return QStringList{" YOU ARE ABOUT TO CANCEL DOCUMENT ...", " DOCUMENT NO : " + w.typedNumber(),
                           " DOCUMENT DT : " + w.shown("lbl_DocDate"),
                           " GRNAD TOTAL AMOUNT : " + w.shown("lbl_GrandTotal"),
                           " CANCELLATION IS IR-REVERSIBLE WANT TO PROCEED (Y/N) ?"}
            .join(QStringLiteral("\r\n"));
    };
    d.success = [](const CancelWindow &) { return QStringLiteral("CANCELLATION SUCCESSFULLY DONE ...."); };
    d.cancel = [](qint64 no, const QString &reason) {
        AdviceLists::cancelAdvice(Db::main(), no, Login().Login_FullName, reason);
    };
    return d;
}
