#include "funds/frm_FAAN03.h"

frm_FAAN03::frm_FAAN03(QWidget *parent)
    : AdjustmentWindow({"frm_FAAN03", "FUND ADJUSTMENT ADVICE NOTE ( FAAN03 )",
                        CustomerField::Party::Customer, PickerCode, "Cmd_SrcCustomer", "CUSTOMER &CODE",
                        "CUSTOMER NAME", " CUSTOMER CODE : ", " CUSTOMER NAME : ", CustFunds::AdjustmentCode,
                        CustFunds::NoAdjustmentCustomer, CustFunds::adjustmentRefusal,
                        CustFunds::postAdjustment},
                       parent)
{
}
