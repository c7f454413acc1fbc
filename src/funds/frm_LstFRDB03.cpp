#include "funds/frm_LstFRDB03.h"

#include "funds/customerfunds_data.h"
#include "funds/fundlistscope.h"

frm_LstFRDB03::frm_LstFRDB03(QWidget *parent) : ListWindow(declaration(), parent) {}

ListDeclaration frm_LstFRDB03::declaration()
{
    FundLists::ReceiptListSpec s;
    s.windowName = "frm_LstFRDB03";
    s.caption = "LIST OF FUND RECEIVE DEBIT ( FRDB03 )";
    s.docCodes = {CustFunds::ReceiptCode, CustFunds::ReceiptCustomerCode};
    s.partyCaption = "CUSTOMER NAME";
    s.partyNoCaption = "CUSTOMER NO";
    s.partyNameField = "CUSTOMER_NAME";
    s.totalsPartyCaption = "CUSTOMER NAME";
    s.pickerCode = PickerCode;
    s.list = [](const CustFunds::ListFilter &f) { return CustFunds::receiptList(f); };
    s.byStatus = [](const CustFunds::ListFilter &f) { return CustFunds::receiptTotalsByStatus(f); };
    s.byParty = [](const CustFunds::ListFilter &f) { return CustFunds::receiptTotalsByCustomer(f); };
    s.voucher = "REPT_FRDB03";
    s.command = &CustFunds::ENV_FRDB03;
    return FundLists::receiptList(s);
}
