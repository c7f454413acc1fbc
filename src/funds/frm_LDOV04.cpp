#include "funds/frm_LDOV04.h"

#include "core/journal.h"
#include "funds/ledger_data.h"

frm_LDOV04::frm_LDOV04(QWidget *parent) : PartyLedgerWindow(shape(), parent) {}

PartyLedgerShape frm_LDOV04::shape()
{
    PartyLedgerShape s;
    s.windowName = "frm_LDOV04";
    s.caption = "LEDGER DETAILS OF VEHICLE OWNER";
    s.codeCaption = "VO &CODE";
    s.codeBoxName = "txt_VOCode";
    s.pickerButtonName = "Cmd_SrcVO";
    s.nameCaption = "VO NAME";
    s.nameLabelName = "lbl_VOName";
    s.pickerName = "frm_Search_VehicleOwner";
    s.pickerCode = PickerCode;
    s.owner = true;
    s.codeText = "PLEASE ENTER VEHICLE OWNER PROPERLY ....";
    s.openingCaption = "OP BALANCE /-";
    s.amountWidth = 1800;
    s.stampWidth = 4800;
    s.docCodes = Journal::VO_DocCodes;
    s.name = OwnerLedger::ownerName;
    return s;
}
