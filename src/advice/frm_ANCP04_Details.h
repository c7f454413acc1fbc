#pragma once

#include "advice/advice_data.h"

#include <QDialog>
#include <QList>

class QLabel;
class QLineEdit;
class QPushButton;

/// "ADD/MODIFY DETAILS": corrects the owner's figures of the advice window's tour rows one at a time before
/// the note is saved; the km amount, overtime amount and row total follow the typing, and a confirmed row
/// goes back to the advice window (rowConfirmed), which recomputes its totals.
class frm_ANCP04_Details : public QDialog
{
    Q_OBJECT
public:
    /// rows: the advice window's tour rows as they stand; first: the row shown first (1 for the first row).
    frm_ANCP04_Details(const QList<Advice::TourRow> &rows, int first, QWidget *parent = nullptr);

    void Show_Record(int row);
    void Show_FirstRec();
    void Show_PrevRec();
    void Show_NextRec();
    void Show_LastRec();
    void Update_Details(int row);
    void Calc_KMAmount();
    void Calc_Total();

signals:
    /// The user confirmed the row's new figures (number 1 for the first row).
    void rowConfirmed(int number, const Advice::TourRow &row);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildUi();
    Advice::RowEdit edit() const;
    int counter() const { return m_counter; }
    int rowCount() const { return int(m_rows.size()); }
    void setCounter(int number);
    void boxLeft(QLineEdit *box);

    QList<Advice::TourRow> m_rows;
    int m_counter = 0;
    bool m_filling = false;

    QLabel *lbl_RecNO, *lbl_TotlRec, *lbl_TourID, *lbl_TourDate, *lbl_TourType, *lbl_Desc, *lbl_FuelType,
        *lbl_KMAmount, *lbl_OTAmount, *lbl_TotalAmount;
    QLineEdit *txt_TourAmt, *txt_FuelPrice, *txt_Mileage, *txt_DistKM, *txt_OT, *txt_OTRate, *txt_NH_Amt,
        *txt_AP_Amt, *txt_AD_Amt, *txt_PF_Amt, *txt_DrvAllowance, *txt_MainChrg;
    QPushButton *Cmd_Update, *Cmd_First, *Cmd_Prev, *Cmd_Next, *Cmb_Last;
};
