#pragma once

#include "dutysheets/dutysheet_data.h"
#include "dutysheets/sms_data.h"
#include "dutysheets/tourlines_windows.h"

#include <QWidget>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class GridView;
class QToolBar;
namespace Invoice {
struct SheetDetails;
}

/// The duty sheet of one hire (VHS001): typed or loaded, looked up, saved, moved through its statuses, with
/// its tour lines, totals and invoice figures, and the doors to the windows of the rest of the hire.
class frm_DutySheet : public QWidget
{
    Q_OBJECT
public:
    explicit frm_DutySheet(QWidget *parent = nullptr);

    // Loaders other windows call after they have written into this window or saved for its sheet.
    void Show_Record();
    void Load_Grid1();
    void Show_VehicleDetails();
    void Show_DriverDetails();
    void Show_BillCust_Details();

    /// Sends the booking, assignment and document-number texts of the sheet (nothing in the system calls it).
    void Snd_SMS();
    /// Invoices the sheet on show in one step, as the GST invoice window would with no discount and a new
    /// number (nothing in the system calls it).
    void Prepare_Invoice();

    /// The text of the bill-to customer's SMS template.
    QString SMSMsg;

    /// The sheet on show, as the tour-line, deposition and miscellaneous-information windows receive it.
    DutySheetContext sheetContext() const;

    /// The values the SMS texts quote, read from the controls now.
    Sms::SheetValues smsValues() const;
    /// Toolbar button 1..13.
    QAction *button(int index) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void buildUi();
    void wireRules();
    void Load_Init(bool newSheet);
    void Load_EmptyGrid1();
    void Load_EmptyGrid2();
    void Load_Grid2(const QList<TourLines::TourLine> &lines);
    void Load_DocStatus();
    void Chk_DocStatus();
    void applyButtons();
    void Calc_GrandTotal();
    void Show_InvoiceDetails();
    void Save_Record();
    void Save_Remarks();
    void ButtonClick(int index);
    void endDateRule();
    void statusPicked();
    bool lookUpDriver();
    void lookUpCustomer(bool forceStatus);
    void openWindow(const QString &name);
    void setStatusLocked(bool locked);
    DutySheet::SheetForm form() const;
    /// The sheet on show as the invoice windows take it.
    Invoice::SheetDetails invoiceSheet() const;
    QList<QLineEdit *> amountBoxes() const;

    QToolBar *Toolbar1 = nullptr;
    QList<QAction *> m_buttons;
    std::optional<DutySheet::Rule> m_rule;
    bool m_vehicleFound = false;

    QLabel *lbl_DocCode, *lbl_DocNO, *lbl_FinYr;
    QDateEdit *txt_DocDate;
    QLineEdit *txt_VehID, *txt_DrvID, *txt_BillCustID;
    QPushButton *Cmd_SrcVehicle, *Cmd_SrcDriver, *Cmd_SrcCust;
    QLabel *lbl_VehRegdNO, *lbl_VehBrand, *lbl_VehColor, *lbl_FuelType, *lbl_VOID, *lbl_OwnerName;
    QLabel *lbl_DrvName, *lbl_DrvMobile;
    QLineEdit *txt_CustomerName, *txt_CustDesig, *txt_CustMobile;
    QLabel *lbl_BillCustName, *lbl_BillCustPhone1, *lbl_CustAddress, *lbl_CustType, *lbl_ChartFormat;
    QLineEdit *txt_MDS, *txt_NoOfDays;
    QLabel *lbl_EndDate;
    QDateTimeEdit *txt_Time;
    QLineEdit *txt_Place;
    QComboBox *Cmb_DocStatus;
    QCheckBox *Check1, *Check2;
    QLabel *lbl_InvoiceNO, *lbl_InvoiceNO2, *lbl_InvoiceDt, *lbl_CreatedOn, *lbl_UpdateOn;
    GridView *Grid1, *Grid2;
    QLabel *lbl_TotalAmount, *lbl_TotalAmount2, *lbl_Tax2_Desc, *lbl_Tax2_Amount, *lbl_Disc_Amount,
        *lbl_GrandTotal, *lbl_AmtInWords;
    QLineEdit *txt_ExtChrg, *txt_ST_Per, *txt_ST_OnAmt, *txt_Disc_Per, *txt_Disc_OnAmt;
    QPlainTextEdit *txt_Remarks;
};
