#include "funds/frm_FRDB04.h"

#include "funds/ownerreceipt_data.h"

namespace {

ReceiptWindowSpec ownerReceiptSpec()
{
    ReceiptWindowSpec s;
    s.windowName = "frm_FRDB04";
    s.caption = "FUND RECEIVE DEBIT- VO ( FRDB04 )";
    s.kind = OwnerReceipt::kind();
    s.party = CustomerField::Party::Owner;
    s.pickerCode = frm_FRDB04::PickerCode;
    s.codeCaption = "VEH OWNER ID";
    s.nameCaption = "OWNER NAME";
    s.codeLine = " VEH OWNER CODE : ";
    s.nameLine = " OWNER NAME : ";
    s.remarks = false;
    s.typedClearing = true;
    s.voucher = "REPT_FRDB04";
    s.command = &OwnerReceipt::ENV_FRDB04;
    return s;
}

} // namespace

frm_FRDB04::frm_FRDB04(QWidget *parent) : ReceiptWindow(ownerReceiptSpec(), parent) {}
