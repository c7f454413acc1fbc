#pragma once

#include "core/gst_data.h"
#include "packagetours/bookinglink.h"
#include "packagetours/packageinvoice_data.h"

#include <QDialog>
#include <QList>

class GridView;
class QAction;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QToolBar;

/// "GENERATE CBPT INVOICE": the GST lines of one package-tour booking, entered one account head at a time
/// with their taxes, and the booking's tax invoice (CBPT03) generated from them and printed. Works on the
/// booking it was opened for, beside the booking window.
class frm_CBPT_Invoice : public QDialog
{
    Q_OBJECT
public:
    frm_CBPT_Invoice(QWidget *parent, qint64 bookingNo);

    qint64 bookingNo() const { return m_bookingNo; }

    void Load_Init(bool newInvoice);
    void Load_Items();
    void Show_ItemCode();
    void Calc_Amount();
    void Load_EmptyGrid1();
    void Load_Grid1();
    void Calc_GrandTotal();
    void Load_Init_Details();
    void Show_Record();
    bool Add_ToList();
    bool Delete_Record();
    void Chk_DocStatus();
    void Show_Invoice();
    bool Prepare_Invoice();

private:
    void Toolbar1_ButtonClick(int button);
    void pick(int row);
    void printInvoice();
    /// Brings the amount to two decimals when the box is left.
    void validateAmount();
    /// A line's taxes and total in the line's boxes.
    void showLineFigures(const PackageInvoice::Line &l);
    /// The amount box and the line's boxes at 0.
    void clearLine();
    qint64 invoiceNo() const;

    qint64 m_bookingNo;
    Gst::Rates m_rates;
    QList<PackageInvoice::Line> m_lines; // as the grid lists them

    QToolBar *Toolbar1;
    QList<QAction *> m_buttons;
    QLabel *lbl_CustCode, *lbl_CustName, *lbl_GSTIN, *lbl_StateName, *lbl_StateCode, *lbl_Desc, *lbl_DocNO;
    QLabel *lbl_DocCode, *lbl_InvNO, *lbl_DefStateCode, *lbl_CreatedByOn, *lbl_CNCLByOn, *lbl_Status;
    QDateEdit *txt_Invdate;
    QComboBox *Cmb_Item;
    QLabel *lbl_ItemCode;
    QLineEdit *txt_Amount;
    QLabel *lbl_CGSTPer, *lbl_SGSTPer, *lbl_IGSTPer, *lbl_CGSTAmount, *lbl_SGSTAmount, *lbl_IGSTAmount,
        *lbl_TotlAmt;
    GridView *Grid1;
    QLabel *lbl_TaxibleAmt, *lbl_TotlCGST, *lbl_TotlSGST, *lbl_TotlIGST, *lbl_TotlGST, *lbl_GrandTotal,
        *lbl_AmtInWords;
};

/// Prints the package-tour tax invoice of that number (with the firm's bank details) over the window.
void printInvoiceCBPT03(qint64 invoiceNo, QWidget *over);
