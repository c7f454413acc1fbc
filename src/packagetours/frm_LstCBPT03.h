#pragma once

#include "shell/listwindow.h"

/// "LIST OF TAX INVOICES FOR PACKAGE TTOUR": the package-tour tax invoices (CBPT03) of a period in one
/// status, for every customer, a customer whose name ends with a text, or one mobile number; their sums per
/// status under them (`Grid2`); a double-click (or Enter) prints the invoice.
class frm_LstCBPT03 : public ListWindow
{
    Q_OBJECT
public:
    explicit frm_LstCBPT03(QWidget *parent = nullptr);
    static ListDeclaration declaration();
};
