#pragma once

#include "invoices/invoicelists_data.h"

#include <QDialog>

class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;

/// "COMPARE INVOICE ( VHS003 ) AND ADVICE NOTE ( ANCP04 )": over a period, what the live invoices billed and
/// what the live advice notes credited the owners, charge class by class, with the total row and the
/// difference invoice minus advice note in every row. Every figure is computed from the amounts themselves;
/// the totals only show in the regional form.
class frm_VH003_ANCP04 : public QDialog
{
    Q_OBJECT
public:
    explicit frm_VH003_ANCP04(QWidget *parent = nullptr);

    /// Every amount cell to " 0.00".
    void Load_Init();
    /// The comparison for the dates chosen.
    void Show_Record();

    QGroupBox *Frame1;
    QDateEdit *txt_FrmDate;
    QDateEdit *txt_ToDate;
    QPushButton *Cmd_Show;
    QGroupBox *Frame2;
    /// The amount cells by row (tour, km, overtime, pickup, drop, night hold, parking, total) and column
    /// (invoice, advice note, difference).
    QLabel *cell(int row, int column) const { return m_cells.at(row * 3 + column); }

private:
    void showSide(int column, const InvoiceLists::Charges &c);

    QList<QLabel *> m_cells;
};
