#include "funds/frm_CNCL_FRDB04.h"

#include "core/loginstate.h"
#include "funds/canceltexts.h"
#include "funds/ownerreceipt_data.h"

frm_CNCL_FRDB04::frm_CNCL_FRDB04(QWidget *parent) : CancelWindow(declaration(), parent) {}

CancelDeclaration frm_CNCL_FRDB04::declaration()
{
    CancelTexts::ReceiptCancel r;
    r.windowName = "frm_CNCL_FRDB04";
    r.caption = "CANCEL FUND RECEIVE DEBIT - VO ( FRDB04 )";
    r.docCode = OwnerReceipt::BankCode;
    r.partyCaption = "VEH OWN NAME";
    r.partyLine = " OWNER NAME : ";
    r.ledger = "VEHICLE OWNER LEDGER";
    r.find = [](qint64 no) { return OwnerReceipt::findReceipt(Db::main(), no); };
    r.cancel = [](qint64 no, const QString &reason) {
        OwnerReceipt::cancelReceipt(Db::main(), no, Login().Login_FullName, reason);
    };
    return CancelTexts::receiptCancellation(r);
}
