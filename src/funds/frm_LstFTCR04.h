#pragma once

#include "shell/listwindow.h"

/// "LIST OF FUND TRANSFER CREDIT - VO ( FTCR04 )": the owner payments of a date range and status, for every
/// owner, one owner, one paying bank or one duty sheet; the count, amount and TDS per status and the amount
/// per status and owner; a double-click reprints a voucher.
class frm_LstFTCR04 : public ListWindow
{
    Q_OBJECT
public:
    static constexpr qint16 PickerCode = 5;
    explicit frm_LstFTCR04(QWidget *parent = nullptr);
    static ListDeclaration declaration();
};
