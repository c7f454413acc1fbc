#pragma once

#include "funds/adjustmentwindow.h"

/// "FUND ADJUSTMENT ADVICE NOTE - VO ( FAAN04 )": a vehicle owner's adjustment advice note.
class frm_FAAN04 : public AdjustmentWindow
{
    Q_OBJECT
public:
    static constexpr qint16 PickerCode = 6;

    explicit frm_FAAN04(QWidget *parent = nullptr);

    void Show_VOName() { showParty(); }
};
