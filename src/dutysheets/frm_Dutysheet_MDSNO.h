#pragma once

#include "dutysheets/sheetnumberwindow.h"

/// "ALLOCATE MDS NO TO DUTYSHEET": sets or replaces the MDS number of the duty sheet shown.
class frm_Dutysheet_MDSNO : public SheetNumberWindow
{
    Q_OBJECT
public:
    explicit frm_Dutysheet_MDSNO(QWidget *parent = nullptr);

    void UPDATE_MDSNO();

protected:
    void afterLoad() override;

private:
    QLineEdit *txt_MDSNO;
    QPushButton *Cmd_Update;
};
