#include "advice/frm_CNCL_ANCP05.h"

#include "advice/advicescope.h"
#include "advice/ancp05_data.h"
#include "advice/ancp05lists_data.h"

frm_CNCL_ANCP05::frm_CNCL_ANCP05(QWidget *parent) : CancelWindow(declaration(), parent) {}

CancelDeclaration frm_CNCL_ANCP05::declaration()
{
    CancelDeclaration d;
    d.windowName = "frm_CNCL_ANCP05";
    d.caption = "CANCEL ADVICE NOTE CREDIT POSTING - DNRI ( ANCP05 )";
    d.buttonCaption = "&Cancel ANCP05";
    d.fields = {{.caption = "ADVICE DATE", .objectName = "lbl_DocDate"},
                {.caption = "DUTYSHEET NO", .objectName = "lbl_InDocNO"},
                {.caption = "DUTYSHEET DT", .objectName = "lbl_InDocDate"},
                {.caption = "MDS SERIAL NO", .objectName = "lbl_MDSNO"},
                {.caption = "CUSTOMER NAME", .objectName = "lbl_CustName"},
                {.caption = "VEHICLE OWNER", .objectName = "lbl_VOName"},
                {.caption = "DRIVER NAME", .objectName = "lbl_DrvName"},
                {.caption = "VEHICLE TYPE", .objectName = "lbl_VehType"},
                {.caption = "VEHICLE REGD", .objectName = "lbl_VehRegdNO"},
                {.caption = "AMOUNT POSTED", .objectName = "lbl_Amount", .empty = QStringLiteral(" 0.00")},
                {.caption = "REMARKS", .objectName = "lbl_Remarks", .lines = 2},
                {.caption = "DOCUMT STATUS", .objectName = "lbl_Status"},
                {.caption = "CREATED ON-BY", .objectName = "lbl_CreatedOnBy"},
                {.caption = "CNCLD ON-BY", .objectName = "lbl_UpdateOnBy"}};
    AdviceListsUi::adviceCancel(d, Ancp05::DocCode, &Ancp05Lists::findForCancel, "ADVICE AMOUNT",
                                "lbl_Amount");
    return d;
}
