#pragma once

#include "advice/advice_data.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;
class frm_ANCP04;

/// "ADD/MODIFY DETAILS": corrects the owner's figures of the advice window's tour rows one at a time before
/// the note is saved; the km amount, overtime amount and row total follow the typing, and a confirmed row
/// goes back into the advice window, which recomputes its totals.
class frm_ANCP04_Details : public QDialog
{
    Q_OBJECT
public:
    /// advice: the window whose rows are edited; the row shown first is the one named in lbl_RecNO.
    explicit frm_ANCP04_Details(frm_ANCP04 *advice);

    void Show_Record(int row);
    void Show_FirstRec();
    void Show_PrevRec();
    void Show_NextRec();
    void Show_LastRec();
    void Update_Details(int row);
    void Calc_KMAmount();
    void Calc_Total();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildUi();
    Advice::RowEdit edit() const;
    int counter() const;
    int rowCount() const;
    void boxLeft(QLineEdit *box);

    QPointer<frm_ANCP04> m_advice;
    bool m_filling = false;

    QLabel *lbl_RecNO, *lbl_TotlRec, *lbl_TourID, *lbl_TourDate, *lbl_TourType, *lbl_Desc, *lbl_FuelType,
        *lbl_KMAmount, *lbl_OTAmount, *lbl_TotalAmount;
    QLineEdit *txt_TourAmt, *txt_FuelPrice, *txt_Mileage, *txt_DistKM, *txt_OT, *txt_OTRate, *txt_NH_Amt,
        *txt_AP_Amt, *txt_AD_Amt, *txt_PF_Amt, *txt_DrvAllowance, *txt_MainChrg;
    QPushButton *Cmd_Update, *Cmd_First, *Cmd_Prev, *Cmd_Next, *Cmb_Last;
};
