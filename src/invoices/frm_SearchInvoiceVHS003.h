#pragma once

#include "invoices/invoicemaint_data.h"

#include <QDialog>
#include <functional>
#include <optional>

class GridView;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

/// "SEARCH INVOICE ( VHS003 )": lists invoices between two dates, all of them or by invoice number, bill-to
/// customer or vehicle owner, and hands the chosen number to the window that opened it under its caller code
/// (code 0 only browses).
class frm_SearchInvoiceVHS003 : public QDialog
{
    Q_OBJECT
public:
    explicit frm_SearchInvoiceVHS003(QWidget *parent = nullptr);

    void Load_EmptyGrid1();
    void Load_Grid1();
    void Show_CustomerName();
    void Show_VOName();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void pick(int row);
    void searchCustomer();
    void searchOwner();
    /// Shows the name found in the label, then searches; a code that finds none leaves the label empty.
    void lookUp(QLabel *label, const std::function<std::optional<QString>()> &find);
    InvoiceMaint::Option chosenOption() const;

    QDateEdit *txt_FrmDate, *txt_ToDate;
    QRadioButton *Option1, *Option2, *Option3, *Option4;
    QLineEdit *txt_InvoiceNO, *txt_CustCode, *txt_VOCode;
    QLabel *lbl_CustName, *lbl_VOName;
    QPushButton *Cmd_Show, *Cmd_SrcCustomer, *Cmd_SrcVO;
    GridView *Grid1;
};
