#include "advice/frm_CNCL_ANCP06.h"

#include "advice/advicescope.h"
#include "advice/ancp06_data.h"
#include "advice/ancp06lists_data.h"

frm_CNCL_ANCP06::frm_CNCL_ANCP06(QWidget *parent) : CancelWindow(declaration(), parent) {}

CancelDeclaration frm_CNCL_ANCP06::declaration()
{
    using Place = CancelField::Place;
    CancelDeclaration d;
    d.windowName = "frm_CNCL_ANCP06";
    d.caption = "CANCEL ADVICE NOTE CREDIT POSTING (ANCP06) - CBPT01";
    d.buttonCaption = "&Cancel ANCP06";
    const QString zero = QStringLiteral(" 0");
    d.fields = {{"ADVICE DATE", "lbl_DocDate"},   {"VEHICLE BRAND", "lbl_VehBrand"},
                {"VEH REGD NO", "lbl_VehRegdNO"}, {"DRIVER NAME", "lbl_DrvName"},
                {"V.O NAME", "lbl_VOName"},       {"", "lbl_VOID", 1, zero, Place::Beside}};
    d.fields << AdviceListsUi::adviceCancelFields();
    d.fields << QList<CancelField>{{"DUTYSHEET NO", "lbl_DSNO", 1, zero, Place::Right},
                                   {"DUTYSHEET DATE", "lbl_DSDate", 1, {}, Place::Right},
                                   {"MDS NO", "lbl_MDSNO", 1, {}, Place::Right},
                                   {"CUSTOMER NAME", "lbl_CustName", 1, {}, Place::Right},
                                   {"CUSTOMER TYPE", "lbl_CustType", 1, {}, Place::Right}};
    AdviceListsUi::adviceCancel(d, Ancp06::DocCode, &Ancp06Lists::findForCancel, "GRAND TOTAL AMOUNT",
                                "lbl_GrandTotal");
    return d;
}
