#pragma once

#include "shell/listwindow.h"

/// "LIST OF FUND RECEIVE DEBIT - VO ( FRDB04 )": the owner receipts of a date range (all, of one status or of
/// one owner), their totals per status and per status and owner; a double-click reprints a voucher.
class frm_LstFRDB04 : public ListWindow
{
    Q_OBJECT
public:
    static constexpr qint16 PickerCode = 15;
    explicit frm_LstFRDB04(QWidget *parent = nullptr);
    static ListDeclaration declaration();
};
