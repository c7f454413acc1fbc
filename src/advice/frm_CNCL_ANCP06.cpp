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
    d.fields = {{.caption = "ADVICE DATE", .objectName = "lbl_DocDate"},
                {.caption = "VEHICLE BRAND", .objectName = "lbl_VehBrand"},
                {.caption = "VEH REGD NO", .objectName = "lbl_VehRegdNO"},
                {.caption = "DRIVER NAME", .objectName = "lbl_DrvName"},
                {.caption = "V.O NAME", .objectName = "lbl_VOName"},
                {.caption = "", .objectName = "lbl_VOID", .empty = zero, .place = Place::Beside}};
    d.fields << AdviceListsUi::adviceCancelFields();
    d.fields << QList<CancelField>{
        {.caption = "DUTYSHEET NO", .objectName = "lbl_DSNO", .empty = zero, .place = Place::Right},
        {.caption = "DUTYSHEET DATE", .objectName = "lbl_DSDate", .place = Place::Right},
        {.caption = "MDS NO", .objectName = "lbl_MDSNO", .place = Place::Right},
        {.caption = "CUSTOMER NAME", .objectName = "lbl_CustName", .place = Place::Right},
        {.caption = "CUSTOMER TYPE", .objectName = "lbl_CustType", .place = Place::Right}};
    AdviceListsUi::adviceCancel(d, Ancp06::DocCode, &Ancp06Lists::findForCancel, "GRAND TOTAL AMOUNT",
                                "lbl_GrandTotal");
    return d;
}
