#include "funds/frm_FRN003.h"

namespace {

ReceiptWindowSpec nriReceiptSpec()
{
    ReceiptWindowSpec s;
    s.windowName = "frm_FRN003";
    s.caption = "FUND RECEIVE DEBIT NOTE (FRDB03)";
    s.pickerCode = frm_FRN003::PickerCode;
    s.codeCaption = "CUSTOMER CODE";
    s.nameCaption = "CUSTOMER NAME";
    s.codeLine = " CUSTOMER CODE : ";
    s.nameLine = " CUSTOMER NAME : ";
    s.voucher = "REPT_FRDB03";
    s.command = &CustFunds::ENV_FRDB03;
    return s;
}

} // namespace

frm_FRN003::frm_FRN003(QWidget *parent) : ReceiptWindow(nriReceiptSpec(), parent) {}
