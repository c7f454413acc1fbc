#pragma once

#include "advice/ancp05_data.h"

#include <QWidget>
#include <functional>
#include <optional>

class GridView;
class QDialog;
class QAction;
class QDateEdit;
class QLabel;
class QLineEdit;
class QToolBar;

/// "ADVICE NOTE CREDIT POSTING - DNRI ( ANCP05 )": credits a vehicle owner for the tours of a duty sheet that
/// gets no customer invoice. Loads the DNRI sheet (or its live advice note, read-only), lists the tour rows
/// that the tour-row editor enters, totals them with the deduction and extra charge, posts and prints.
class frm_ANCP05 : public QWidget
{
    Q_OBJECT
public:
    /// Caller code of this window in the advice-note search and the list of waiting duty sheets.
    static constexpr qint16 PickerCode = 1;

    /// The fund transfers and receipts of a duty sheet (button 8), made by that window's own area with the
    /// sheet's number; none (and the button disabled) while that window is not part of the program.
    using FundListFactory = std::function<QDialog *(qint64 sheetNo, QWidget *parent)>;
    static void setFundList(FundListFactory make);

    explicit frm_ANCP05(QWidget *parent = nullptr);

    void Load_Init(bool clearSheetNo);
    void Chk_DocStatus();
    /// Looks up the duty sheet whose number stands in txt_DSNO and fills the window.
    void Show_DSDetails();
    void Load_EmptyGrid1();
    /// The sheet's tour rows, TOTAL AMOUNT, the charge summary and every figure after it.
    void Load_Grid1();
    void Load_EmptyGrid2();
    void Load_Grid2();
    void Calc_GrandTotal();
    void Save_Record();
    void Print_ANCP05();

    QAction *button(int index) const;
    /// The sheet the last lookup found (none while the window is empty).
    const std::optional<Ancp05::SheetDetails> &sheet() const { return m_sheet; }
    QDate adviceDate() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    void ButtonClick(int index);
    void amountBoxLeft(QLineEdit *box);
    void openModal(const QString &windowName);
    void openEditor();
    void openFundList();
    void closeWindow();
    void setButtonsForState();

    QList<QAction *> m_buttons;
    std::optional<Ancp05::SheetDetails> m_sheet;
    std::optional<Ancp05::SavedAdvice> m_saved;
    DutySheet::TourTotals m_totals;
    bool m_loading = false;

    QToolBar *Toolbar1 = nullptr;
    QLineEdit *txt_DSNO = nullptr;
    QDateEdit *txt_DocDate = nullptr;
    QLabel *lbl_DocCode, *lbl_DocNO, *lbl_DSDate, *lbl_MDSNO, *lbl_DSType, *lbl_DocStatus, *lbl_BillParty,
        *lbl_CustName, *lbl_VOName, *lbl_VOID, *lbl_BrandName, *lbl_BrandID, *lbl_VehRegdNO, *lbl_VehID,
        *lbl_DrvName, *lbl_DrvID, *lbl_FulType, *lbl_FulID, *lbl_CustCode, *lbl_CustType, *lbl_CreatedOnBy,
        *lbl_CncldOnBy, *lbl_AmtPaid, *lbl_AmtReturn;
    GridView *Grid1 = nullptr, *Grid2 = nullptr;
    QLabel *lbl_TotalAmount, *lbl_Disc_Amount, *lbl_TotalAmount2, *lbl_AmtInWords, *lbl_GrandTotal,
        *lbl_AmtPayable, *lbl_DrvBalance;
    QLineEdit *txt_ExtChrg = nullptr, *txt_Disc_Per = nullptr, *txt_Disc_OnAmt = nullptr;
};
