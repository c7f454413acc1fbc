#pragma once

#include "funds/receiptwindow.h"

/// "FUND RECEIVE DEBIT- VO ( FRDB04 )": money a vehicle owner pays back, posted as the FRCR04 row crediting
/// the owner and the FRDB04 row debiting the operator's bank under one number; an instrument still to clear
/// ("N" typed) posts "IWFC", which keeps the receipt out of both balances. Prints the receipt voucher.
class frm_FRDB04 : public ReceiptWindow
{
    Q_OBJECT
public:
    static constexpr qint16 PickerCode = 14;

    explicit frm_FRDB04(QWidget *parent = nullptr);

    void Show_VOName() { showParty(); }
};
