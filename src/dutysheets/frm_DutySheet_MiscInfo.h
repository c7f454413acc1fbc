#pragma once

#include "dutysheets/tourlines_windows.h"

#include <QDialog>

class QAction;
class QLabel;
class QLineEdit;
class QToolBar;

/// The days toured, meter readings and booking mode of the duty sheet, with its status and stamps.
class frm_DutySheet_MiscInfo : public QDialog
{
    Q_OBJECT
public:
    explicit frm_DutySheet_MiscInfo(const DutySheetContext &sheet, QWidget *parent = nullptr);

    void Load_Init();
    void Calc_TotlKM();
    void Show_Record();
    void Save_Record();
    /// Toolbar button 1..2.
    QAction *button(int index) const;

signals:
    void saved();

private:
    QToolBar *Toolbar1 = nullptr;
    QList<QAction *> m_buttons;
    QLabel *lbl_DocNO, *lbl_DocDate, *lbl_MDSNO, *lbl_CustName, *lbl_BillParty, *lbl_VehBrandReg,
        *lbl_DrvName;
    QLineEdit *txt_DaysToured, *txt_MStart, *txt_MEnd, *txt_BookMode;
    QLabel *lbl_TotlKM, *lbl_DocStatus, *lbl_CreateByOn, *lbl_UpdateByOn;
};
