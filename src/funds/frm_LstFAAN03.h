#pragma once

#include "shell/listwindow.h"

/// "LIST OF FUND ADJUSTMENT ADVICE NOTE ( FAAN03 )": the customer adjustments of a date range and status, for
/// all customers or one, with their totals per status and debit or credit.
class frm_LstFAAN03 : public ListWindow
{
    Q_OBJECT
public:
    static constexpr qint16 PickerCode = 10;
    explicit frm_LstFAAN03(QWidget *parent = nullptr);
    static ListDeclaration declaration();
};
