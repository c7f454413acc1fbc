#pragma once

#include "funds/adjustmentwindow.h"

/// "FUND ADJUSTMENT ADVICE NOTE ( FAAN03 )": a customer's adjustment advice note.
class frm_FAAN03 : public AdjustmentWindow
{
    Q_OBJECT
public:
    static constexpr qint16 PickerCode = 9;

    explicit frm_FAAN03(QWidget *parent = nullptr);

    void Show_CustomerName() { showParty(); }
};
