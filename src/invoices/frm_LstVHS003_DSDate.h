#pragma once

#include "invoices/frm_LstVHS003.h"

/// "LIST OF INVOICES AS PER BETWEEN DS DATE": the invoice list whose period bounds the date of the duty
/// sheet each invoice bills; otherwise as frm_LstVHS003.
class frm_LstVHS003_DSDate : public frm_LstVHS003
{
    Q_OBJECT
public:
    static constexpr qint16 CustomerPickerCode = 17;
    static constexpr qint16 OwnerPickerCode = 23;

    explicit frm_LstVHS003_DSDate(QWidget *parent = nullptr);
};
