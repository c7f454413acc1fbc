#pragma once

#include "invoices/invoicemaint_data.h"
#include "invoices/invoicewidgets.h"

#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

/// "CANCEL INVOICE ( VHS003 )": shows an invoice by its document number (typed, or picked with F1 in the
/// invoice picker) and cancels it with a reason, reopening its duty sheet for invoicing, unless a live
/// advice note stands against it.
class frm_CNCL_InvoiceVHS003 : public QDialog
{
    Q_OBJECT
public:
    explicit frm_CNCL_InvoiceVHS003(QWidget *parent = nullptr);

    void Load_Init();
    /// Loads the invoice whose number stands in txt_InvoiceNO and checks for a live advice note.
    void Show_Record();
    void Chk_DocStatus();
    void CNCL_Invoice();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void searchInvoice();

    QLineEdit *txt_InvoiceNO, *txt_Reason;
    QPushButton *Cmd_SrcInvoice, *Cmd_CNCL;
    InvoiceWidgets::ValueLabels m_labels;
    std::optional<InvoiceMaint::Shown> m_shown;
    bool m_reasonIsStored = false; // the reason box shows a cancelled invoice's own reason
};
