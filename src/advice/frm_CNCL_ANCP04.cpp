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
    d.fields = {{.caption = "ADVICE DT", .objectName = "lbl_DocDate"},
                {.caption = "INVOICE NO", .objectName = "lbl_InvNO"},
                {.caption = "INVOICE DT", .objectName = "lbl_InvDate"},
                {.caption = "DUTYSHT NO", .objectName = "lbl_DSNO"},
                {.caption = "DUTYSHT DT", .objectName = "lbl_DSDate"},
                {.caption = "VEH BRAND", .objectName = "lbl_Brand"},
                {.caption = "VEH REGD NO", .objectName = "lbl_RegdNO"},
                {.caption = "BILL TO PARTY", .objectName = "lbl_BillParty"},
                {.caption = "CUSTOMER NAME", .objectName = "lbl_Customer"},
                {.caption = "OWNER NAME", .objectName = "lbl_VOName"}};
    d.fields << AdviceListsUi::adviceCancelFields();
    AdviceListsUi::adviceCancel(d, Advice::DocCode, &AdviceLists::findForCancel, "GRNAD TOTAL AMOUNT",
                                "lbl_GrandTotal");
    return d;
}
