#pragma once

#include "invoices/invoicescope.h"
#include "shell/listwindow.h"

/// "LIST OF DETAILED INVOICE BETWEEN DATES": every tour line billed by the customer invoices of a period and
/// status (every customer, or one customer, vehicle owner or invoice number), each beside its invoice, duty
/// sheet and masters, with the grand totals of the same invoices per status and customer (`Grid3`).
class frm_LstVHS003_Details : public ListWindowWith<InvoiceScope *>
{
    Q_OBJECT
public:
    static constexpr qint16 CustomerPickerCode = 16;
    static constexpr qint16 OwnerPickerCode = 22;

    explicit frm_LstVHS003_Details(QWidget *parent = nullptr);
    static ListDeclaration declaration(const std::shared_ptr<InvoiceScope *> &kept);

    void Show_CustDetails() { scope->Show_CustDetails(); }
    void Show_VOName() { scope->Show_VOName(); }

    InvoiceScope *scope;
};
