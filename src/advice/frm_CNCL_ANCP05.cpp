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
    d.fields = {
        {"ADVICE DATE", "lbl_DocDate"},       {"DUTYSHEET NO", "lbl_InDocNO"},
        {"DUTYSHEET DT", "lbl_InDocDate"},    {"MDS SERIAL NO", "lbl_MDSNO"},
        {"CUSTOMER NAME", "lbl_CustName"},    {"VEHICLE OWNER", "lbl_VOName"},
        {"DRIVER NAME", "lbl_DrvName"},       {"VEHICLE TYPE", "lbl_VehType"},
        {"VEHICLE REGD", "lbl_VehRegdNO"},    {"AMOUNT POSTED", "lbl_Amount", 1, QStringLiteral(" 0.00")},
        {"REMARKS", "lbl_Remarks", 2},        {"DOCUMT STATUS", "lbl_Status"},
        {"CREATED ON-BY", "lbl_CreatedOnBy"}, {"CNCLD ON-BY", "lbl_UpdateOnBy"}};
    AdviceListsUi::adviceCancel(d, Ancp05::DocCode, &Ancp05Lists::findForCancel, "ADVICE AMOUNT",
                                "lbl_Amount");
    return d;
}
