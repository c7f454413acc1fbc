#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

/// "RESET INVOICE NO": shows the financial year's last invoice serial and sets the one the next invoice
/// follows.
class frm_ResetInvoiceNO : public QDialog
{
    Q_OBJECT
public:
    explicit frm_ResetInvoiceNO(QWidget *parent = nullptr);
    ~frm_ResetInvoiceNO() override;

    void Show_Record();
    void Save_Record();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void txt_SetInvNO_Validate();

    QGroupBox *Frame1;
    QLabel *lbl_FinYr, *lbl_CurrInvNO;
    QLineEdit *txt_SetInvNO;
    QPushButton *Cmd_Save;
};
