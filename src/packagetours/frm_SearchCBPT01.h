#pragma once

#include "packagetours/bookinggrids_data.h"

#include <QDialog>

class GridView;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;

/// "SEARCH CUSTOMER BOOKED FOR PACKAGE TOUR ": lists package-tour bookings between two booking dates, all of
/// them or by number, customer name, code or mobile, or tour description, or those whose tour starts on a
/// day, and hands the chosen booking to the window that opened it under its caller code (0 only browses).
class frm_SearchCBPT01 : public QDialog
{
    Q_OBJECT
public:
    explicit frm_SearchCBPT01(QWidget *parent = nullptr);

    void Load_EmptyGrid1();
    void Load_Grid1();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void pick(int row);
    BookingSearch::Criteria criteria() const;

    QDateEdit *txt_FrmDate, *txt_ToDate, *txt_StrtDate;
    QPushButton *Cmd_Show;
    QRadioButton *Option1, *Option2, *Option3, *Option4, *Option5, *Option6, *Option7;
    QLineEdit *txt_DocNO, *txt_CustName, *txt_CustCode, *txt_Mob1, *txt_TourDesc;
    GridView *Grid1;
};
