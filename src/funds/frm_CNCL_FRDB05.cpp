#include "funds/frm_CNCL_FRDB05.h"

#include "core/loginstate.h"
#include "funds/canceltexts.h"
#include "funds/dnrireceipt_data.h"

frm_CNCL_FRDB05::frm_CNCL_FRDB05(QWidget *parent) : CancelWindow(declaration(), parent) {}

CancelDeclaration frm_CNCL_FRDB05::declaration()
{
    CancelTexts::ReceiptCancel r;
    r.windowName = "frm_CNCL_FRDB05";
    r.caption = "CANCEL FUND RECEIVE FROM DNRI ( FRDB05 )";
    r.docCode = DnriReceipt::Code;
    r.partyCaption = "CUSTOMER NAME";
    r.partyLine = " CUSTOMER NAME : ";
    r.ledger = "DUTYSHEET STATUS";
    r.find = [](qint64 no) { return DnriReceipt::findReceipt(Db::main(), no); };
    r.cancel = [](qint64 no, const QString &reason) {
        DnriReceipt::cancelReceipt(Db::main(), no, Login().Login_FullName, reason);
    };
    return CancelTexts::receiptCancellation(r);
}
