#pragma once

#include "packagetours/bookinglink.h"
#include "shell/documentwindow.h"

#include <QPointer>

class GridView;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;

/// "CHARGES / COSTING FOR PACKAGE TOUR ( CFPT01 )": the costs of the booking open in the booking window, each
/// under an account head of "PAPT01"; lists the customer's live charges, a double-click loads one to correct
/// it under its own number. Locks nothing and starts afresh after each save.
class frm_CFPT01 : public DocumentWindow
{
    Q_OBJECT
public:
    frm_CFPT01(BookingLink *link, QWidget *parent = nullptr);

    void Load_Init(bool newCharge);
    void Load_EmptyGrid1();
    void Load_Grid1();
    void Show_Record();
    void Save_Record();

    GridView *Grid1 = nullptr;

protected:
    void newDocument() override { Load_Init(true); }
    void saveDocument() override { Save_Record(); }

private:
    QPointer<BookingLink> m_link;
    QLabel *lbl_DocCode, *lbl_AccDesc, *lbl_AmtInWords, *lbl_CreatedByOn, *lbl_UpdateByOn, *lbl_CustCode,
        *lbl_CustName, *lbl_MobNO, *lbl_InDocCode, *lbl_InDocNO;
    QDateEdit *txt_TourDate;
    QComboBox *Cmb_AccCode;
    QLineEdit *txt_Desc1, *txt_Desc2, *txt_Amount, *txt_Remarks;
};
