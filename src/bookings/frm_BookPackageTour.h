#pragma once

#include "bookings/bookings_data.h"
#include "core/money.h"
#include "core/storedrow.h"
#include "packagetours/bookinglink.h"

#include <QList>
#include <QPair>
#include <QPointer>
#include <QWidget>
#include <optional>

class QAction;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolBar;
class GridView;
struct CustomerField;

/// "BOOK PACKAGE TOUR ( CBPT01 )": books a package tour for a new or a stored package-tour customer (the
/// customer, the tour and its money), saves it as the booking row with its CBPT01 and CBPT02 journal rows,
/// shows a stored booking again and gates its fields and toolbar by the booking's status.
class frm_BookPackageTour : public QWidget
{
    Q_OBJECT
public:
    static constexpr qint16 CustomerPickerCode = 3;
    static constexpr qint16 BookingPickerCode = 1;

    explicit frm_BookPackageTour(QWidget *parent = nullptr);
    ~frm_BookPackageTour() override;

    void Load_Init(bool newBooking);
    void Load_State();
    void Show_StateCode();
    void Show_Customer();
    void Show_PackageDetails();
    void Chk_Customer();
    void Chk_CustomPackage();
    void Calc_GrandTotal();
    void Calc_TotlNos();
    /// Loads the booking whose number lbl_DocNO holds. One that cannot be read leaves the window as a new
    /// booking (" 0"), never a form that would save over that number, and says why.
    void Show_Record();
    /// Gates the fields and the switched toolbar buttons by the status lbl_Status holds.
    void Chk_DocStatus();
    bool Save_Record();

    void Load_EmptyGrid1();
    void Load_EmptyGrid2();
    void Load_EmptyGrid3();
    void Load_EmptyGrid4();
    void Load_EmptyGrid5();
    void Load_EmptyGrid6();
    /// The live receipts against the booking.
    void Load_Grid1();
    /// Shows what the booking still owes and settles it ("APPRV") when that, made whole, is 0 or less.
    void Show_Balance();
    /// The attached duty sheets that are not cancelled.
    void Show_DSDetails();
    /// The customer's live package-tour payments, then the payment line.
    void Load_Grid3();
    /// The customer's live package-tour charges, then their summary.
    void Load_Grid4();
    /// The customer's charges per account head and their total.
    void Load_Grid5();
    /// The payments to the owners of the attached duty sheets, then the payment line.
    void Load_Grid6();
    void Calc_TotlPayment();

    /// The booking's number (0 while it is not saved), its customer and grand total, for the windows it
    /// opens.
    qint64 bookingNo() const;
    std::optional<qint64> customerId() const;
    Money grandTotal() const;
    /// What the windows the booking opens are told of it.
    BookingContext bookingContext() const;

private:
    void Toolbar1_ButtonClick(int button);
    void openModal(const QString &windowName);
    /// Runs a window that works for this booking (receipts, payments, charges, duty sheets): it gets the
    /// booking through m_link and signals there what to read again.
    void openForBooking(const QString &windowName);
    /// The tax-invoice window beside this one, one at a time: a second click brings it to the front.
    void openInvoice();
    /// The booking voucher of the booking on screen, with what it still owes.
    void printVoucher();
    void buildHeader(QWidget *parent);
    QWidget *buildCustomerTab();
    QWidget *buildTourTab();
    QWidget *buildGridTabs(QTabWidget *tabs);
    /// Opens or shuts a field: shut is read-only (a date picker disabled) in the read-only colour.
    void setOpen(QWidget *field, bool open);
    /// Selects an option as a click would: its handler runs only when it was not selected before.
    void selectOption(QRadioButton *option, bool select);
    /// Reads the booking the fields describe; throws Refusal naming a field that holds no number.
    PackageBooking::Booking gather() const;
    /// The figures the money fields hold; nullopt while one holds no number.
    std::optional<PackageBooking::Figures> figures() const;
    void clearCustomerFields();
    void emptyGrids();
    /// The customer whose payments and charges the grids list; none for a new booking.
    std::optional<qint64> listedCustomer() const;

    QToolBar *Toolbar1;
    QList<QAction *> m_buttons;
    QGroupBox *Frame1, *Frame2, *Frame3, *Frame4, *Frame5, *Frame6, *Frame7;
    QTabWidget *SSTab1;
    QLabel *lbl_DocCode, *lbl_DocNO, *lbl_Status, *lbl_CreatedOnBy, *lbl_UpdateOnBy, *lbl_CNCLOnBy;
    QDateEdit *txt_DocDate;
    QRadioButton *Option1, *Option2, *Option3, *Option4;
    CustomerField *m_customer;
    QLineEdit *txt_CustCode, *txt_CustName, *txt_GSTIN, *txt_MobNO1, *txt_MobNO2, *txt_EmailAddress;
    QLineEdit *txt_PassportNO, *txt_UIDNO, *txt_PANNO, *lbl_DrvLicense;
    QPlainTextEdit *txt_Address;
    QPushButton *Cmd_SrcCust, *Cmd_SrcPackage, *Cmd_Invoice;
    QComboBox *Cmb_State;
    QLabel *lbl_StateCode, *lbl_SysCode, *lbl_CustCreatedOnBy, *lbl_CustUpdateOnBy;
    QLineEdit *txt_PackCode, *txt_ShortDesc, *txt_Adults, *txt_Minor, *txt_MealPlan, *txt_VehPref;
    QLabel *lbl_SubCode, *lbl_TotlNOs;
    QPlainTextEdit *txt_LongDesc;
    QDateEdit *txt_StartDate, *txt_EndDate;
    QLineEdit *txt_TourCost, *txt_GuideCost, *txt_ExtChrg;
    QLineEdit *txt_GST_Per, *txt_GST_OnAmt, *txt_WCT_Per, *txt_WCT_OnAmt, *txt_ST_Per, *txt_ST_OnAmt;
    QLineEdit *txt_SC_Per, *txt_SC_OnAmt, *txt_Disc_Per, *txt_Disc_OnAmt;
    QLabel *lbl_TotalAmount2, *lbl_GST_Amount, *lbl_Tax1_Desc, *lbl_Tax1_Amount, *lbl_Tax2_Desc,
        *lbl_Tax2_Amount;
    QLabel *lbl_SC_Amount, *lbl_Disc_Amount, *lbl_GrandTotal, *lbl_AmtInWords;
    GridView *Grid1, *Grid2, *Grid3, *Grid4, *Grid5, *Grid6;
    QLabel *lbl_Balance, *lbl_TotlCFPT01, *lbl_TotlPayment, *lbl_Desc;

    Money Totl_PAPT, Totl_FTCR;
    QString Default_State;
    /// The fields each gate opens or shuts.
    QList<QPair<QWidget *, PackageBooking::Fields>> m_gated;
    /// The booking row as loaded: a save refuses when another workstation has changed it since.
    std::optional<StoredRow> m_loaded;
    BookingLink *m_link;
    /// The tax-invoice window this one opened, while it is open.
    QPointer<QWidget> m_invoiceWindow;
};
