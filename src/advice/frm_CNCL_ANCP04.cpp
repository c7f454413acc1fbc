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
    d.fields = {{"ADVICE DT", "lbl_DocDate"},      {"INVOICE NO", "lbl_InvNO"},
                {"INVOICE DT", "lbl_InvDate"},     {"DUTYSHT NO", "lbl_DSNO"},
                {"DUTYSHT DT", "lbl_DSDate"},      {"VEH BRAND", "lbl_Brand"},
                {"VEH REGD NO", "lbl_RegdNO"},     {"BILL TO PARTY", "lbl_BillParty"},
                {"CUSTOMER NAME", "lbl_Customer"}, {"OWNER NAME", "lbl_VOName"}};
    d.fields << AdviceListsUi::adviceCancelFields();
    AdviceListsUi::adviceCancel(d, Advice::DocCode, &AdviceLists::findForCancel, "GRNAD TOTAL AMOUNT",
                                "lbl_GrandTotal");
    return d;
}
