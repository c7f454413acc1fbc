#pragma once

#include "funds/partyledgerwindow.h"

/// "LEDGER DETAILS OF VEHICLE OWNER": one vehicle owner's ledger.
class frm_LDOV04 : public PartyLedgerWindow
{
    Q_OBJECT
public:
    explicit frm_LDOV04(QWidget *parent = nullptr);

    /// The owner picker's code for this window.
    static constexpr qint16 PickerCode = 8;

    QLineEdit *const &txt_VOCode = codeBox;
    QPushButton *const &Cmd_SrcVO = pickerButton;
    QLabel *const &lbl_VOName = nameLabel;

private:
    static PartyLedgerShape shape();

    /// Looks up the owner whose id the code box holds and, when found, lists the ledger.
    void Show_VOName() { showParty(); }
};
