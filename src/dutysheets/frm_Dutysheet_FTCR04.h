#pragma once

#include "dutysheets/sheetfundwindow.h"

/// "FUND TRANSFER CREDIT ( FTCR04 )": a payment to the sheet's owner, with no tax deducted, posted as the
/// FTCR04 and FTDB04 rows naming the sheet; prints the payment voucher.
class frm_Dutysheet_FTCR04 : public SheetFundWindow
{
    Q_OBJECT
public:
    explicit frm_Dutysheet_FTCR04(const DutySheetContext &sheet, QWidget *parent = nullptr);

protected:
    void write(qint64 docNo, const FundWidgets::InstrumentFields &choices, Money amount) override;
    QString confirmHead() const override;
    QString successHead() const override;
    void printDocument() override;
};
