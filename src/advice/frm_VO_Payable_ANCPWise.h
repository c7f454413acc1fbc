#pragma once

#include "funds/customerfield.h"
#include "shell/listwindow.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

/// The status, the owner option with the owner's code, picker and name, and the regeneration's message and
/// progress bar.
struct PayableControls
{
    QComboBox *Cmb_Status = nullptr;
    QRadioButton *Option2 = nullptr;
    CustomerField owner;
    QLabel *lbl_Msg = nullptr;
    QProgressBar *prg_Regen = nullptr;
};

/// "V.O PAYABLE AS PER ANCP04 / ANCP05 WISE": one owner's ANCP04 and ANCP05 advice notes of a period and
/// status with what each credits the owner, the driver's balance and the owner's tour amount, and their sums.
/// A Show first brings the balance snapshot of every live note it lists up to date, with a progress bar,
/// while the window takes no other request.
class frm_VO_Payable_ANCPWise : public ListWindowWith<PayableControls>
{
    Q_OBJECT
public:
    static constexpr qint16 OwnerPickerCode = 25;

    explicit frm_VO_Payable_ANCPWise(QWidget *parent = nullptr);
    static ListDeclaration declaration(const std::shared_ptr<PayableControls> &controls);

    /// Shows the name of the owner whose id stands in txt_VOCode and, when there is one, runs Show.
    void Show_VODetails();
    /// "&Show Record": regenerates the live notes' snapshots, then lists the notes and their sums. Ignored
    /// while a Show runs.
    void Show();
    /// True from the start of a Show until its lists are filled.
    bool isBusy() const { return m_regenerating || isFilling(); }

    QComboBox *Cmb_Status;
    QRadioButton *Option2;
    QLineEdit *txt_VOCode;
    QPushButton *Cmd_SrcCust;
    QLabel *lbl_VOName;
    QLabel *lbl_Msg;
    QProgressBar *prg_Regen;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void regenerate();

    bool m_regenerating = false;
    bool m_closeAsked = false;
};
