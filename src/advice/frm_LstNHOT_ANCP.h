#pragma once

#include "shell/listwindow.h"

class QComboBox;
class QLineEdit;
class QRadioButton;

/// "UN-MATCHED NIGHT HOLDING, OT IN ADVICE NOTE CREDIT POSTING": the tour lines of the live advice notes of
/// every kind toured between two dates, with a night-holding or overtime amount compared with a value (or
/// every line), each with its advice note and that note's duty sheet, vehicle, driver, owner and parties.
/// Reads only; no export.
class frm_LstNHOT_ANCP : public ListWindow
{
    Q_OBJECT
public:
    explicit frm_LstNHOT_ANCP(QWidget *parent = nullptr);
    static ListDeclaration declaration();

    /// Both comparison lists back to the five comparisons, ">" chosen.
    void Load_Operator();

    QRadioButton *Option1, *Option2, *Option3;
    QComboBox *Cmb_NHOpt, *Cmb_OTOpt;
    QLineEdit *txt_NH, *txt_OT;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
};
