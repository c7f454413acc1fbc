#pragma once

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;

/// "SET FINANCIAL YEAR": the invoice prefix and financial year of the installation, handed to the running
/// program.
class frm_SetFinYear : public QDialog
{
    Q_OBJECT
public:
    explicit frm_SetFinYear(QWidget *parent = nullptr);

    void Show_Record();
    void Save_Record();

private:
    QGroupBox *Frame1;
    QLineEdit *txt_PrefixName, *txt_FinYear;
    QPushButton *Cmd_Save;
};
