#pragma once

#include "invoices/gstgrids.h"
#include "sheetbills/invoice_data.h"
#include "sheetbills/invoiceprint.h"

#include <QDialog>

class GridView;
class QAction;
class QDateEdit;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolBar;

/// "GENERATE GST INVOICE": turns the duty sheet its opener hands over into the customer's GST invoice
/// (VHS003): generates its GST lines, shows the invoice figures, numbers and posts it.
class frm_Dutysheet_GSTVHS003 : public QDialog
{
    Q_OBJECT
public:
    /// sheet: the duty sheet to invoice, as its window shows it now; parent: the window it is centred over.
    explicit frm_Dutysheet_GSTVHS003(const Invoice::SheetDetails &sheet, QWidget *parent = nullptr);
    ~frm_Dutysheet_GSTVHS003() override;

    void Load_Grid1();
    void Load_Grid2();
    void Calc_Amount();
    void Chk_InvType();
    void Generate_List();
    void Prepare_Invoice();

    /// Toolbar button 1..3.
    QAction *button(int index) const;

signals:
    /// The invoice was posted under this document number: the opener reloads its sheet.
    void posted(qint64 docNo);

private:
    void buildUi();
    void Load_Init();
    void Load_EmptyGrid1();
    void Load_EmptyGrid2();
    void ButtonClick(int index);
    void clearFigures();
    GstGrids::FigureLabels figureLabels() const;

    Invoice::SheetDetails m_sheet;
    Invoice::TaxSituation m_tax;
    QList<QAction *> m_buttons;
    Gst::InvoiceFigures m_figures;

    QToolBar *Toolbar1 = nullptr;
    QLabel *lbl_BilltoParty, *lbl_PartyCode, *lbl_DSNO, *lbl_MDSNO, *lbl_StateCode, *lbl_DefStateCode;
    QLineEdit *txt_Disc, *txt_InvoiceNO2;
    QLabel *lbl_InvoiceNO, *lbl_RevChrg;
    QDateEdit *txt_InvDate;
    QRadioButton *Option1, *Option2;
    GridView *Grid1, *Grid2;
    QLabel *lbl_Amount, *lbl_DiscAmt, *lbl_TaxibleAmt, *lbl_TaxibleAmt2, *lbl_CGST, *lbl_SGST, *lbl_IGST,
        *lbl_GST, *lbl_TotlAmount, *lbl_InWords, *lbl_CreatedBy, *lbl_RoundGST, *lbl_RoundTotal;
};
