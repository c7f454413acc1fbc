#pragma once

#include "invoices/gstgrids.h"
#include "invoices/invoicemaint_data.h"

#include <QWidget>
#include <optional>

class GridView;
class QAction;
class QLabel;
class QLineEdit;
class QToolBar;

/// "REGENERATE INVOICE ( VHS003 )": loads a live invoice by its document number, builds its duty sheet's GST
/// lines anew (shown before anything is stored), rewrites the invoice under its own number and date, and
/// prints it.
class frm_Regenerate_VHS003 : public QWidget
{
    Q_OBJECT
public:
    explicit frm_Regenerate_VHS003(QWidget *parent = nullptr);

    void Load_Init();
    void Show_InvoiceDetails();
    void Load_Grid1();
    void Load_Grid2();
    void Calc_Amount();
    /// F2: the lines built anew from the duty sheet's tour lines, shown but not stored.
    void Generate_List();
    /// F3: stores what is shown.
    void Prepare_Invoice();
    void Print_Invoice();

    /// Toolbar button 1..4.
    QAction *button(int index) const;

private:
    void ButtonClick(int index);
    void clearHeader();
    void showLines(const QList<Invoice::ListedLine> &lines, const Gst::LineSums &sums);

    QList<QAction *> m_buttons;
    std::optional<InvoiceMaint::Regeneration> m_invoice; // the invoice shown: the one F3 and F4 act on
    std::optional<InvoiceMaint::Preview> m_preview;      // lines built by F2 and not stored yet
    Gst::InvoiceFigures m_figures;                       // the figures shown

    QToolBar *Toolbar1 = nullptr;
    QLineEdit *txt_InvoiceNO, *txt_Disc, *txt_CGST_Per, *txt_SGST_Per, *txt_IGST_Per;
    QLabel *lbl_Invdate, *lbl_BilltoParty, *lbl_PartyCode, *lbl_DSNO, *lbl_MDSNO, *lbl_StateCode,
        *lbl_DefStateCode, *lbl_RevChrg;
    GridView *Grid1, *Grid2;
    QLabel *lbl_RoundGST, *lbl_RoundTotal, *lbl_CreatedBy, *lbl_UpdateByOn;
    GstGrids::FigureLabels m_labels;
};
