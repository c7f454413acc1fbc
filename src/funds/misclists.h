#pragma once

#include "funds/misc_data.h"
#include "shell/listwindow.h"

/// The lists of miscellaneous payments and receipts: the documents between two dates (the payments of one
/// status), narrowed by one search option, with totals per account and per bank over exactly the documents
/// listed; a double-click prints a document's voucher.
namespace MiscLists {
ListDeclaration declaration(MiscFunds::Kind kind);
/// The list filter of the window's inputs.
MiscFunds::ListFilter filterOf(MiscFunds::Kind kind, const ListInputs &in);
} // namespace MiscLists

/// "LIST AMOUNT PAYMENT CREDIT BY MISC EXPENSES".
class frm_LstAPCM01 : public ListWindow
{
    Q_OBJECT
public:
    explicit frm_LstAPCM01(QWidget *parent = nullptr);
};

/// "LIST OF FUND RECEIVE DEBIT FROM MISC A/C".
class frm_LstFRDM01 : public ListWindow
{
    Q_OBJECT
public:
    explicit frm_LstFRDM01(QWidget *parent = nullptr);
};
