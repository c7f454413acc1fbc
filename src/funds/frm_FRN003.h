#pragma once

#include "funds/receiptwindow.h"

/// "FUND RECEIVE DEBIT NOTE (FRDB03)": money received from a customer, posted as the FRCR03 row crediting the
/// customer and the FRDB03 row debiting the operator's bank under one number; shows the customer's balance
/// before and after, and prints the receipt voucher.
class frm_FRN003 : public ReceiptWindow
{
    Q_OBJECT
public:
    static constexpr qint16 PickerCode = 7;

    explicit frm_FRN003(QWidget *parent = nullptr);

    void Show_CustomerName() { showParty(); }
    void Print_FRDB03() { printDocument(); }
};
