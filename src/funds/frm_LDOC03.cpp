#include "funds/frm_LDOC03.h"

#include "core/journal.h"
#include "funds/ledger_data.h"

frm_LDOC03::frm_LDOC03(QWidget *parent) : PartyLedgerWindow(shape(), parent) {}

PartyLedgerShape frm_LDOC03::shape()
{
    PartyLedgerShape s;
    s.windowName = "frm_LDOC03";
    s.caption = "LEDGER DETAILS OF CUSTOMER ( LDOC03 )";
    s.codeCaption = "CUSTOMER &CODE";
    s.codeBoxName = "txt_CustCode";
    s.pickerButtonName = "Cmd_SrcCustomer";
    s.nameCaption = "CUSTOMER NAME";
    s.nameLabelName = "lbl_CustName";
    s.pickerName = "frm_SearchCustomer";
    s.pickerCode = PickerCode;
    s.codeText = "PLEASE ENTER CUSTOMER CODE PROPERLY....";
    s.openingCaption = "OP BALANCE";
    s.docCodes = Journal::Cust_DocCodes;
    s.name = CustLedger::customerName;
    return s;
}
