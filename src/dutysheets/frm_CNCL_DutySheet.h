#pragma once

#include "dutysheets/sheetnumberwindow.h"

/// "CANCEL DUTY SHEET": cancels a DOFE or DNRI duty sheet with a reason, handing a package-tour customer's
/// booking back to waiting for a sheet.
class frm_CNCL_DutySheet : public SheetNumberWindow
{
    Q_OBJECT
public:
    explicit frm_CNCL_DutySheet(QWidget *parent = nullptr);

    void CNCL_Record();

protected:
    void afterLoad() override;

private:
    void Chk_DocStatus();

    QLineEdit *txt_Reason;
    QPushButton *Cmd_CNCL;
    bool m_reasonFromStore = false;
    bool m_bookingRefused = false;
};
