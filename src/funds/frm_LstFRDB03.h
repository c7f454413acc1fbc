#pragma once

#include "shell/listwindow.h"

/// "LIST OF FUND RECEIVE DEBIT ( FRDB03 )": the customer receipts of a date range (all, of one status or of
/// one customer), their totals per status and per status and customer; a double-click reprints a voucher.
class frm_LstFRDB03 : public ListWindow
{
    Q_OBJECT
public:
    static constexpr qint16 PickerCode = 8;
    explicit frm_LstFRDB03(QWidget *parent = nullptr);
    static ListDeclaration declaration();
};
