#pragma once

#include "invoices/invoicemaint_data.h"
#include "invoices/invoicewidgets.h"

#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

/// "MODIFY CUSTOMER NAME IN INVOICE": corrects the traveller's name on a live invoice and on the duty sheet
/// it was made from. The duty-sheet modification window opens it.
class frm_ModCustomerNameInvoice : public QDialog
{
    Q_OBJECT
public:
    explicit frm_ModCustomerNameInvoice(QWidget *parent = nullptr);

    void Load_Init();
    /// Loads the invoice whose number stands in txt_DocNO.
    void Show_Record();
    /// Writes the corrected name on the invoice shown.
    void Update_Record();

private:
    QLineEdit *txt_DocNO, *txt_CustomerName;
    QPushButton *Cmd_Update;
    InvoiceWidgets::ValueLabels m_labels;
    std::optional<qint64> m_shownNo; // the invoice the labels show: the one the update writes
};
