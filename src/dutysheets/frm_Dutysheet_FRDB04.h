#pragma once

#include "dutysheets/sheetfundwindow.h"

/// "FUND RECV DEBIT - VO ( FRDB04 )": money the sheet's owner pays back, posted as the FRCR04 and FRDB04 rows
/// naming the sheet (always cleared); prints the receipt voucher.
class frm_Dutysheet_FRDB04 : public SheetFundWindow
{
    Q_OBJECT
public:
    explicit frm_Dutysheet_FRDB04(const DutySheetContext &sheet, QWidget *parent = nullptr);

protected:
    void write(qint64 docNo, const FundWidgets::InstrumentFields &choices, Money amount) override;
    QString confirmHead() const override;
    QString successHead() const override;
    void printDocument() override;
};
