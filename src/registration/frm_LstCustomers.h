#pragma once

#include "shell/listwindow.h"

/// "LIST OF CUSTOMERS REGISTERED BETWEEN DATES": the customers registered between two dates, how many per
/// party category and in all, and the export of the list.
class frm_LstCustomers : public ListWindow
{
    Q_OBJECT
public:
    explicit frm_LstCustomers(QWidget *parent = nullptr);
    static ListDeclaration declaration();
};
