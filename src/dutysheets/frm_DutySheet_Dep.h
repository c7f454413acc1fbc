#pragma once

#include "dutysheets/tourlines_windows.h"

#include <QDialog>

class QDateEdit;
class QLabel;
class QPushButton;
class QRadioButton;

/// Whether the paper duty sheet has been handed back to the office, and on which date.
class frm_DutySheet_Dep : public QDialog
{
    Q_OBJECT
public:
    explicit frm_DutySheet_Dep(const DutySheetContext &sheet, QWidget *parent = nullptr);

    void Show_Record();
    void Save_Record();

signals:
    void saved();

private:
    QLabel *lbl_DocNO, *lbl_DocDate, *lbl_CustomerName, *lbl_PartyName;
    QRadioButton *Option1, *Option2;
    QDateEdit *txt_DocDate;
    QPushButton *Cmd_Save;
};
