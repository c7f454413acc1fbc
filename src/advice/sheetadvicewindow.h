#pragma once

#include "advice/advicewindow.h"
#include "advice/ancp05_data.h"
#include "core/loginstate.h"

#include <optional>

class GridView;
class QDateEdit;
class QGridLayout;
class QLabel;
class QLineEdit;

/// The advice-note window of one duty sheet (ANCP05 for DNRI sheets, ANCP06 for package-tour ones): loads the
/// sheet (or its live advice note, read-only), lists the tour rows that the tour-row editor enters, totals
/// them with the deduction and extra charge, posts and prints. A kind's window adds its names, texts and any
/// fields of its own.
class SheetAdviceWindow : public AdviceWindow
{
    Q_OBJECT
public:
    void Load_Init(bool clearSheetNo);
    void Chk_DocStatus();
    /// Looks up the duty sheet whose number stands in txt_DSNO and fills the window.
    void Show_DSDetails();
    void Load_EmptyGrid1();
    /// The sheet's tour rows, TOTAL AMOUNT, the charge summary and every figure after it.
    void Load_Grid1();
    void Load_EmptyGrid2();
    void Load_Grid2();
    void Calc_GrandTotal() override;
    void Save_Record();

    /// The sheet the last lookup found (none while the window is empty).
    const std::optional<Ancp05::SheetDetails> &sheet() const { return m_sheet; }

protected:
    /// What a kind's window names: its kind, the windows its toolbar opens and its caller codes there.
    struct Names
    {
        const Ancp05::Kind *kind = nullptr;
        QString window, caption;
        QString searchWindow, waitingWindow;
        qint16 LoginState::*searchCaller = nullptr;
        qint16 LoginState::*waitingCaller = nullptr;
        QString fundTip;        // the tool tip of button 8, as each window spells it
        QString layout;         // the voucher
        bool printAfterPosting; // the voucher comes up at once after posting
        bool sheetBoxLocked; // a posted note locks the sheet box too (another sheet comes in by F2 or a pick)
    };
    SheetAdviceWindow(const Names &names, QWidget *parent);
    /// Builds the window and empties it; called once by the kind's constructor.
    void setUp();

    /// Room for a kind's own header fields: the middle and right columns after the shared rows.
    virtual void addHeaderFields(QGridLayout *, QWidget *, int, int) {}
    virtual void clearOwnFields() {}
    /// Whether the window takes the sheet found; a kind refuses here what it does not credit.
    virtual bool acceptSheet(const Ancp05::SheetDetails &) { return true; }
    virtual void showOwnFields(const Ancp05::SheetDetails &) {}

    virtual std::optional<Refusal> postRefusal(const Ancp05::PostInput &in, Money total) const = 0;
    virtual QString confirmText(const Ancp05::PostInput &in, const Ancp05::Figures &f) const = 0;
    virtual qint64 post(const Ancp05::PostInput &in) const = 0;
    virtual QString successText(const Ancp05::SheetDetails &s, const Ancp05::SavedAdvice &a) const = 0;
    virtual ReportCommand voucherCommand() const = 0;

    /// Rewrites the balance snapshot and shows the voucher.
    void printAdvice();

    QLineEdit *txt_DSNO = nullptr;

private:
    void buildUi();
    void setButtonsForState();
    void openEditor();
    virtual void runEditor() = 0;

protected:
    Names m_names;
    std::optional<Ancp05::SheetDetails> m_sheet;
    std::optional<Ancp05::SavedAdvice> m_saved;
    DutySheet::TourTotals m_totals;
    qsizetype m_rowCount = 0;

    QLabel *lbl_DSType, *lbl_CustType;
    GridView *Grid1 = nullptr, *Grid2 = nullptr;
};
