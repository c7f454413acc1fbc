#pragma once

#include "dutysheets/sheetnumberwindow.h"

/// "CONVERT DUTYSHEET DOFE TO DNRI STATUS": turns a DOFE duty sheet into one that gets no customer invoice.
class frm_DutysheetConvToDNRI : public SheetNumberWindow
{
    Q_OBJECT
public:
    explicit frm_DutysheetConvToDNRI(QWidget *parent = nullptr);

    void CONV_DOFETODNRI();

protected:
    void afterLoad() override;

private:
    QPushButton *Cmd_DNRI;
};
