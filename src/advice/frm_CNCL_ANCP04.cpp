#include "advice/frm_CNCL_ANCP04.h"

#include "advice/advice_data.h"
#include "advice/advicescope.h"

frm_CNCL_ANCP04::frm_CNCL_ANCP04(QWidget *parent) : CancelWindow(declaration(), parent) {}

CancelDeclaration frm_CNCL_ANCP04::declaration()
{
    CancelDeclaration d;
    d.windowName = "frm_CNCL_ANCP04";
    d.caption = "CANCEL ADVICE NOTE CREDIT POSTING - VO ( ANCP04 )";
    d.buttonCaption = "&Cancel Advice Note";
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
    AdviceListsUi::adviceCancel(d, Advice::DocCode, &AdviceLists::findForCancel, "GRNAD TOTAL AMOUNT",
                                "lbl_GrandTotal");
    return d;
}
