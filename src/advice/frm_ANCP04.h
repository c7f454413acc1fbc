#pragma once

#include "advice/advice_data.h"
#include "advice/advicewindow.h"

#include <optional>

class GridView;
class QDateEdit;
class QLabel;
class QLineEdit;

/// "ADVICE NOTE CREDIT POSTING - VO ( ANCP04 )": credits a vehicle owner for the tours of an invoiced duty
/// sheet. Looks the invoice up, prices the owner's tour rows from rate chart 2 (or shows the saved note),
/// totals them with the deduction, extra charge and what was paid and returned against the sheet, saves and
/// prints.
class frm_ANCP04 : public AdviceWindow
{
    Q_OBJECT
public:
    /// The list of fund transfers and receipts of a duty sheet (button 7).
    static void setFundList(FundListFactory make)
    {
        AdviceWindow::setFundList("frm_ANCP04", std::move(make));
    }

    explicit frm_ANCP04(QWidget *parent = nullptr);

    /// Looks up the invoice whose number stands in txt_InvNO and fills the window.
    void Show_InvoiceDetails();
    void Load_Init(bool newRecord);
    void Chk_DocStatus();
    void Load_EmptyGrid1();
    void Load_EmptyGrid2();
    /// New rows for the invoice found by the last lookup, priced from rate chart 2.
    void Load_Grid1_FrmDS();
    /// The saved rows of the note shown.
    void Load_Grid1_FrmANCP04();
    /// The totals row and TOTAL AMOUNT from the rows, then Calc_GrandTotal.
    void Load_Grid2_FrmDS();
    void Calc_GrandTotal() override;
    void Save_Record();
    void Print_ANCP04();

    /// The tour rows, numbered from 1 as the row editor counts them.
    int tourRowCount() const { return int(m_rows.size()); }
    Advice::TourRow tourRow(int number) const;
    /// Replaces a row (from the row editor), redraws it and recomputes the totals.
    void setTourRow(int number, const Advice::TourRow &row);
    /// Opens the row editor on row `number` (1 first), modal; what it confirms comes back through setTourRow.
    void editTourRow(int number);

private:
    void buildUi();
    void resetFields();
    void drawGrid1();
    void Grid1_DblClick(int row);

    std::optional<Advice::InvoiceDetails> m_invoice; // what the last lookup found
    std::optional<Advice::SavedAdvice> m_saved;
    QList<Advice::TourRow> m_rows;
    Advice::ColumnTotals m_totals; // `Advice_Totals`

    QLineEdit *txt_InvNO = nullptr;
    QLabel *lbl_InvDate, *lbl_InvAmount, *lbl_DSNO;
    GridView *Grid1 = nullptr, *Grid2 = nullptr;
    // lbl_TotalAmount and lbl_TotalAmount2 of the shared figures are named lbl_TotalAmt and lbl_TotalAmt2
    // here.
};
