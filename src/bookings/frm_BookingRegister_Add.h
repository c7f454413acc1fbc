#pragma once

#include "shell/masterdialog.h"

class QAction;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolBar;
struct CustomerField;

/// "ADD DETAILS TO BOOKING REGISTER": one booking of the register, numbered from the counter "BOOKREG": the
/// customer, the travel date, the vehicle brand asked for, where from, the details, its status and the
/// customer's response. A stored booking is shown by its number and saved again in place.
class frm_BookingRegister_Add : public MasterDialog
{
    Q_OBJECT
public:
    static constexpr qint16 PickerCode = 18;
    explicit frm_BookingRegister_Add(QWidget *parent = nullptr);
    ~frm_BookingRegister_Add() override;

    void Load_Init(bool newBooking) override;
    /// Shows the booking whose number lbl_BookNO holds; one that cannot be read returns the window to a new
    /// booking with a message.
    void Show_Record();
    bool Save_Record() override;
    void Show_CustomerName();
    /// Shows a stored booking (the register's double-click).
    void showBooking(qint64 bookNo);

signals:
    void saved();

private:
    void loadLists();

    QLabel *lbl_BookNO, *lbl_CreatedOnBy, *lbl_UpdateOnBy;
    QDateEdit *txt_BookDate, *txt_TravelDate;
    QComboBox *Cmb_Brand, *Cmb_Status;
    QLineEdit *txt_Pickup, *txt_Response;
    QPlainTextEdit *txt_Details;
    CustomerField *m_customer;
};
