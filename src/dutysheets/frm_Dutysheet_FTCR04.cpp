#include "dutysheets/frm_Dutysheet_FTCR04.h"

#include "core/clock.h"
#include "core/loginstate.h"
#include "funds/ownerpayment_data.h"
#include "reports/printreport.h"

#include <QDateEdit>

frm_Dutysheet_FTCR04::frm_Dutysheet_FTCR04(const DutySheetContext &sheet, QWidget *parent)
    : SheetFundWindow("frm_Dutysheet_FTCR04", "FUND TRANSFER CREDIT ( FTCR04 )", OwnerPayment::BankCode,
                      sheet, parent)
{
    Load_Init();
}

void frm_Dutysheet_FTCR04::write(qint64 docNo, const FundWidgets::InstrumentFields &choices, Money amount)
{
    OwnerPayment::PaymentInput in;
    in.docDate = txt_DocDate->date();
    in.voId = sheet().voId;
    in.voName = sheet().ownerName;
    choices.readInto(in);
    in.gross = amount;
    in.collBy = sheet().drvName;
    in.sheetNo = sheet().docNo;
    in.sheetMds = sheet().mds;
    OwnerPayment::postPayment(Db::main(), in, docNo, Login().Login_FullName, Clock::today());
}

QString frm_Dutysheet_FTCR04::confirmHead() const
{
    return "YOU ARE ABOUT PERFORM FUND TRANSFER CREDIT ( FTCR04 ) .....";
}

QString frm_Dutysheet_FTCR04::successHead() const
{
    return "FUND TRANSFER CREDIT ( FTCR04 ) SUCCESSFULLY DONE .....";
}

void frm_Dutysheet_FTCR04::printDocument()
{
    repaint();
    Print_Report("REPT_FTCR04", OwnerPayment::ENV_FTCR04(), {{"Param1", docNo()}}, {}, this);
}
