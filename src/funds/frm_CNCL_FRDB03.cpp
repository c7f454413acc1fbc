#include "funds/frm_CNCL_FRDB03.h"

#include "core/loginstate.h"
#include "funds/canceltexts.h"
#include "funds/customerfunds_data.h"

frm_CNCL_FRDB03::frm_CNCL_FRDB03(QWidget *parent) : CancelWindow(declaration(), parent) {}

CancelDeclaration frm_CNCL_FRDB03::declaration()
{
    CancelTexts::ReceiptCancel r;
    r.windowName = "frm_CNCL_FRDB03";
    r.caption = "CANCEL FUND RECEIVE DEBIT ( FRDB03 )";
    r.docCode = CustFunds::ReceiptCode;
    r.partyCaption = "CUSTOMER NAME";
    r.partyLine = " CUSTOMER NAME : ";
    r.ledger = "CUSTOMER LEDGER";
    r.find = [](qint64 no) { return CustFunds::findReceipt(Db::main(), no); };
    r.cancel = [](qint64 no, const QString &reason) {
        CustFunds::cancelReceipt(Db::main(), no, Login().Login_FullName, reason);
    };
    return CancelTexts::receiptCancellation(r);
}
