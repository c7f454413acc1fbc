#include "funds/frm_FAAN04.h"

#include "funds/ownerfunds_data.h"

frm_FAAN04::frm_FAAN04(QWidget *parent)
    : AdjustmentWindow({"frm_FAAN04", "FUND ADJUSTMENT ADVICE NOTE - VO ( FAAN04 )",
                        CustomerField::Party::Owner, PickerCode, "Cmd_SrcVO", "VEHICLE OWNER &CODE",
                        "VEHICLE OWNER NAME",
                        " VEHICLE OWNER CODE : ", " VEHICLE OWNER NAME : ", OwnerFunds::AdjustmentCode,
                        OwnerFunds::NoOwner, OwnerFunds::adjustmentRefusal, OwnerFunds::postAdjustment},
                       parent)
{
}
