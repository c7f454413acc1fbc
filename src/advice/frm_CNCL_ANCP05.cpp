#include "advice/frm_CNCL_ANCP05.h"

#include "advice/advicelists_data.h"
#include "advice/ancp05_data.h"
#include "advice/ancp05lists_data.h"
#include "core/loginstate.h"

frm_CNCL_ANCP05::frm_CNCL_ANCP05(QWidget *parent) : CancelWindow(declaration(), parent) {}

CancelDeclaration frm_CNCL_ANCP05::declaration()
{
    CancelDeclaration d;
    d.windowName = "frm_CNCL_ANCP05";
    d.caption = "CANCEL ADVICE NOTE CREDIT POSTING - DNRI ( ANCP05 )";
    d.docCode = Ancp05::DocCode;
    d.buttonCaption = "&Cancel ANCP05";
    d.numberCaption = "ADVICE &NO";
    d.reasonCaption = "REASON CNCL";
    d.fields = {
        {"ADVICE DATE", "lbl_DocDate"},       {"DUTYSHEET NO", "lbl_InDocNO"},
        {"DUTYSHEET DT", "lbl_InDocDate"},    {"MDS SERIAL NO", "lbl_MDSNO"},
        {"CUSTOMER NAME", "lbl_CustName"},    {"VEHICLE OWNER", "lbl_VOName"},
        {"DRIVER NAME", "lbl_DrvName"},       {"VEHICLE TYPE", "lbl_VehType"},
        {"VEHICLE REGD", "lbl_VehRegdNO"},    {"AMOUNT POSTED", "lbl_Amount", 1, QStringLiteral(" 0.00")},
        {"REMARKS", "lbl_Remarks", 2},        {"DOCUMT STATUS", "lbl_Status"},
        {"CREATED ON-BY", "lbl_CreatedOnBy"}, {"CNCLD ON-BY", "lbl_UpdateOnBy"}};
    d.notFoundText = "PLEASE ENTER DOCUMENT NO PROPERLY .....";
    d.load = [](qint64 no) -> std::optional<CancelShown> {
        const auto a = Ancp05Lists::findForCancel(Db::main(), no);
        if (!a)
            return std::nullopt;
        return CancelShown{a->labels, a->status, a->reason};
    };
    d.confirmation = [](const CancelWindow &w) {
        return QStringList{" YOU ARE ABOUT TO CANCEL DOCUMENT ...", " DOCUMENT NO : " + w.typedNumber(),
                           " DOCUMENT DT : " + w.shown("lbl_DocDate"),
                           " ADVICE AMOUNT : " + w.shown("lbl_Amount"),
                           " CANCELLATION IS IR-REVERSIBLE WANT TO PROCEED (Y/N) ?"}
            .join(QStringLiteral("\r\n"));
    };
    d.success = [](const CancelWindow &) { return QStringLiteral("CANCELLATION SUCCESSFULLY DONE ...."); };
    d.cancel = [](qint64 no, const QString &reason) {
        AdviceLists::cancelAdvice(Db::main(), Ancp05::DocCode, no, Login().Login_FullName, reason);
    };
    return d;
}
