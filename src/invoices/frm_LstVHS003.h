#pragma once

#include "invoices/invoicescope.h"
#include "shell/listwindow.h"

/// "LIST OF INVOICES OF CUSTOMER FOR VEHICLE HIRE": the customer invoices of a period by their own date, of
/// one status, for every customer or one customer, vehicle owner or invoice number, with the duty sheet each
/// bills; beside them the totals per status (`Grid4`), per status and reverse charge (`Grid2`) and per
/// customer (`Grid3`) of the same invoices; the export, and the reprint of an invoice by a double-click.
class frm_LstVHS003 : public ListWindowWith<InvoiceScope *>
{
    Q_OBJECT
public:
    static constexpr qint16 CustomerPickerCode = 5;
    static constexpr qint16 OwnerPickerCode = 11;

    explicit frm_LstVHS003(QWidget *parent = nullptr);
    /// Either invoice list: by the invoice's date, or by its duty sheet's date (whose grid has no "INVOICE
    /// NO-2" nor "GSTIN").
    static ListDeclaration declaration(InvoiceLists::DateOf dateOf,
                                       const std::shared_ptr<InvoiceScope *> &kept);

    void Show_CustDetails() { scope->Show_CustDetails(); }
    void Show_VOName() { scope->Show_VOName(); }

    InvoiceScope *scope;

protected:
    frm_LstVHS003(InvoiceLists::DateOf dateOf, QWidget *parent);
};
