#pragma once

#include "shell/listwindow.h"

class QComboBox;

/// "LIST OF DUTYSHEET WITH INVOICE AND ADVICE NO DATE": the duty sheets of a period, of every status ("%") or
/// one, each beside the invoice that billed it and the live advice note that credited its owner (light
/// orange and bold where there is none), and `Grid2` counting the sheets, the invoiced ones and those with an
/// advice note, "MATCHED" when the three agree.
class frm_LstDutySheet_Invoices_ANCP : public ListWindowWith<QComboBox *>
{
    Q_OBJECT
public:
    explicit frm_LstDutySheet_Invoices_ANCP(QWidget *parent = nullptr);
    /// The status list is handed to `status`.
    static ListDeclaration declaration(const std::shared_ptr<QComboBox *> &status);

    QComboBox *Cmb_Status;
};
