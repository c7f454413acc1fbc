#include "funds/frm_LstFRDB04.h"

#include "funds/fundlistscope.h"
#include "funds/ownerreceipt_data.h"

frm_LstFRDB04::frm_LstFRDB04(QWidget *parent) : ListWindow(declaration(), parent) {}

ListDeclaration frm_LstFRDB04::declaration()
{
    FundLists::ReceiptListSpec s;
    s.windowName = "frm_LstFRDB04";
    s.caption = "LIST OF FUND RECEIVE DEBIT - VO ( FRDB04 )";
    s.docCodes = {OwnerReceipt::BankCode, OwnerReceipt::OwnerCode};
    s.partyCaption = "VEH OWNER NAME";
    s.partyNoCaption = "VO CODE";
    s.partyNameField = "VO_NAME";
    s.totalsPartyCaption = "VEH OWNER NAME";
    s.remarks = false;
    s.shape = FundListScope::Shape::AllStatusOrOwner;
    s.pickerCode = PickerCode;
    s.list = &OwnerReceipt::receiptList;
    s.byStatus = &OwnerReceipt::receiptTotalsByStatus;
    s.byParty = &OwnerReceipt::receiptTotalsByOwner;
    s.voucher = "REPT_FRDB04";
    s.command = &OwnerReceipt::ENV_FRDB04;
    return FundLists::receiptList(s);
}
