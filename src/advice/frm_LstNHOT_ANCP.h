#pragma once

#include "shell/listwindow.h"

class QComboBox;
class QLineEdit;
class QRadioButton;

/// The amount options with their comparison lists and value boxes.
struct NhotControls
{
    QRadioButton *Option1 = nullptr, *Option2 = nullptr, *Option3 = nullptr;
    QComboBox *Cmb_NHOpt = nullptr, *Cmb_OTOpt = nullptr;
    QLineEdit *txt_NH = nullptr, *txt_OT = nullptr;
};

/// "UN-MATCHED NIGHT HOLDING, OT IN ADVICE NOTE CREDIT POSTING": the tour lines of the live advice notes of
/// every kind toured between two dates, with a night-holding or overtime amount compared with a value (or
/// every line), each with its advice note and that note's duty sheet, vehicle, driver, owner and parties.
/// Reads only; no export.
class frm_LstNHOT_ANCP : public ListWindowWith<NhotControls>
{
    Q_OBJECT
public:
    explicit frm_LstNHOT_ANCP(QWidget *parent = nullptr);
    static ListDeclaration declaration(const std::shared_ptr<NhotControls> &controls);

    /// Both comparison lists back to the five comparisons, ">" chosen.
    void Load_Operator();

    QRadioButton *Option1, *Option2, *Option3;
    QComboBox *Cmb_NHOpt, *Cmb_OTOpt;
    QLineEdit *txt_NH, *txt_OT;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
};
