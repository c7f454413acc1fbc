#pragma once

#include "shell/listwindow.h"

/// "LIST OF FUND ADJUSTMENT ADVICE NOTE - VO ( FAAN04 )": the vehicle owner adjustments of a date range and
/// status, for all owners or one, with their totals per status and debit or credit.
class frm_LstFAAN04 : public ListWindow
{
    Q_OBJECT
public:
    static constexpr qint16 PickerCode = 7;
    explicit frm_LstFAAN04(QWidget *parent = nullptr);
    static ListDeclaration declaration();
};
