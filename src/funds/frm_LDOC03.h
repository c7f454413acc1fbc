#pragma once

#include "funds/partyledgerwindow.h"

/// "LEDGER DETAILS OF CUSTOMER ( LDOC03 )": one customer's ledger.
class frm_LDOC03 : public PartyLedgerWindow
{
    Q_OBJECT
public:
    explicit frm_LDOC03(QWidget *parent = nullptr);

    /// The customer picker's code for this window.
    static constexpr qint16 PickerCode = 11;

    QLineEdit *const &txt_CustCode = codeBox;
    QPushButton *const &Cmd_SrcCustomer = pickerButton;
    QLabel *const &lbl_CustName = nameLabel;

private:
    static PartyLedgerShape shape();

    /// Looks up the customer whose id the code box holds and, when found, lists the ledger.
    void Show_CustomerName() { showParty(); }
};
