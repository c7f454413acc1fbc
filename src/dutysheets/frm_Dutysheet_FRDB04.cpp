#include "dutysheets/frm_Dutysheet_FRDB04.h"

#include "core/clock.h"
#include "core/loginstate.h"
#include "funds/ownerreceipt_data.h"
#include "reports/printreport.h"

#include <QDateEdit>

frm_Dutysheet_FRDB04::frm_Dutysheet_FRDB04(const DutySheetContext &sheet, QWidget *parent)
    : SheetFundWindow("frm_Dutysheet_FRDB04", "FUND RECV DEBIT - VO ( FRDB04 )", OwnerReceipt::BankCode,
                      sheet, parent)
{
    Load_Init();
}

void frm_Dutysheet_FRDB04::write(qint64 docNo, const FundWidgets::InstrumentFields &choices, Money amount)
{
    CustFunds::ReceiptInput in;
    in.docDate = txt_DocDate->date();
    in.custId = sheet().voId;
    in.custName = sheet().ownerName;
    choices.readInto(in);
    in.amount = amount;
    in.cleared = QStringLiteral("Y");
    in.clearDate = Clock::today();
    in.sheetNo = sheet().docNo;
    OwnerReceipt::postReceipt(Db::main(), in, docNo, Login().Login_FullName, Clock::today());
}

QString frm_Dutysheet_FRDB04::confirmHead() const
{
    return "YOU ARE ABOUT PERFORM FUND RECEIVE DEBIT .....";
}

QString frm_Dutysheet_FRDB04::successHead() const
{
    return "FUND RECEIVE DEBIT SUCCESSFULLY DONE .....";
}

void frm_Dutysheet_FRDB04::printDocument()
{
    repaint();
    Print_Report("REPT_FRDB04", OwnerReceipt::ENV_FRDB04(), {{"Param1", docNo()}}, {}, this);
}
