#pragma once

#include "core/loginstate.h"
#include "core/money.h"
#include "shell/gridmodel.h"
#include "shell/inputrules.h"
#include "shell/registerwindow.h"
#include "shell/windowroutines.h"

#include <QApplication>
#include <QStyle>
#include <QWidget>
#include <functional>

namespace Advice {
struct SavedNote;
struct SheetParties;
} // namespace Advice

class GridView;
class QAction;
class QDateEdit;
class QDialog;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolBar;
class QVBoxLayout;

/// The hourglass while an advice-note window reads or writes; the normal pointer again whatever the outcome.
struct AdviceBusy
{
    AdviceBusy() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~AdviceBusy() { QApplication::restoreOverrideCursor(); }
    AdviceBusy(const AdviceBusy &) = delete;
    AdviceBusy &operator=(const AdviceBusy &) = delete;
};

/// The columns of an advice note's tour-row grid from its headers and widths: the serial and ids whole
/// numbers, the amounts money, the tour date's column a date, the rest text as stored.
QList<GridColumn> adviceTourColumns(const QList<QPair<QString, int>> &columns,
                                    const std::function<bool(int)> &whole,
                                    const std::function<bool(int)> &amount, int dateColumn,
                                    Qt::Alignment align);

/// What every advice-note entry window (ANCP04, ANCP05, ANCP06) shares: the picture toolbar with its first
/// four buttons and its keys (Esc and F2 always, F3 onwards only while their button is enabled), the header's
/// labels of the duty sheet's parties and of the note, the detail frame with its two grids, the figures'
/// labels and the three amount boxes of the totals area (digits and one point, two decimals on leaving, every
/// change recomputing), the windows opened from the toolbar by name or through the payments view of the duty
/// sheet, and closing. A kind's window lays them out and adds what is its own.
class AdviceWindow : public QWidget
{
    Q_OBJECT
public:
    /// Caller code of the window in its advice-note search and its list of waiting documents.
    static constexpr qint16 PickerCode = 1;

    /// The fund transfers and receipts of a duty sheet, made by that window's own area with the sheet's
    /// number; none (and its button disabled) while that window is not part of the program.
    using FundListFactory = std::function<QDialog *(qint64 sheetNo, QWidget *parent)>;

    /// Toolbar button 1, 2, ...; none outside.
    QAction *button(int index) const;
    /// The date the note is issued on.
    QDate adviceDate() const;

    /// A value label (back colour &HFFFFC0, single border), amounts to the right where asked.
    static QLabel *valueLabel(const char *name, QWidget *parent, int widthTwips = 1400, bool amount = false);
    /// An amount box, or a percent beside them, on the rule the table of figure boxes gives it.
    static QLineEdit *amountBox(const char *name, QWidget *parent);
    /// A box left: its text in the two-decimal form (an empty box "0.00"); text that is no number stays.
    static void amountBoxLeft(QLineEdit *box);

protected:
    explicit AdviceWindow(QWidget *parent = nullptr);

    /// A field's caption, the buddy (if any) taking its Alt-key.
    static QLabel *caption(const QString &text, QWidget *parent, QWidget *buddy = nullptr);
    /// The box of the number the window works on: digits only, its text selected on entry.
    static QLineEdit *numberBox(const char *name, QWidget *parent);
    /// The advice date (dd/MM/yyyy with a calendar).
    static QDateEdit *dateBox(const char *name, QWidget *parent);

    /// A toolbar button of the window's own after the shared ones, with what its click does.
    struct OwnButton
    {
        QStyle::StandardPixmap picture;
        QString tip;
        std::function<void()> click;
    };
    /// The window's advice-note search: the picker and the caller code it reads.
    struct Search
    {
        qint16 LoginState::*caller;
        QString window;
    };
    /// Toolbar1 at the top of `root`: "Close { ESC }", "New Record { F2 }" (`newRecord`), "Save Record { F3
    /// }"
    /// (`save`) and "Search Advice Notes { F4 }" (`search`), then the window's own buttons.
    void addToolbar(QVBoxLayout *root, std::function<void()> newRecord, std::function<void()> save,
                    const Search &search, const QList<OwnButton> &own);
    /// Opens a picker window modal with this window as its caller.
    void openPicker(qint16 LoginState::*caller, const QString &windowName);

    /// The header frame (Frame1) under the toolbar, with the grid the window lays its fields out on.
    struct HeaderFrame
    {
        QGroupBox *frame;
        QGridLayout *grid;
    };
    HeaderFrame addHeaderFrame(QVBoxLayout *root);
    /// The advice date and the labels every note's header shows in `frame`: the duty sheet's date, MDS number
    /// and parties (the brand, vehicle, driver and fuel names `nameWidth` twips wide), the note's code,
    /// number, status and stamps, and what was paid and returned against the sheet (to the right where
    /// `amounts`).
    void makeHeaderFields(QWidget *frame, int nameWidth, bool amounts);
    /// Shows the duty sheet's date, MDS number and parties.
    void showParties(const Advice::SheetParties &p);
    /// Shows the posted note's number, date, status and cancellation stamp.
    void showSavedNote(const Advice::SavedNote &s);
    void showSettlement(Money paid, Money returned);
    /// Empties the parties and the note's status and stamps: texts blank, ids " 0".
    void clearHeader();

    /// One row of a grid from column 0: a caption (its buddy the field after it where the text has an
    /// Alt-key), a field spanning `span` columns, or an empty cell.
    struct Cell
    {
        Cell() = default;
        Cell(const char *caption) : text(QString::fromUtf8(caption)) {}
        Cell(QWidget *widget, int columns = 1) : field(widget), span(columns) {}
        QString text;
        QWidget *field = nullptr;
        int span = 1;
    };
    static void placeRow(QGridLayout *grid, QWidget *frame, int row, const QList<Cell> &cells);

    /// The detail frame under the header ("&Detailed List"): the tour-row grid, the totals grid under it and
    /// the figures' layout under both, which the window fills.
    struct DetailFrame
    {
        QGroupBox *frame;
        GridView *tours, *totals;
        QGridLayout *figures;
    };
    DetailFrame addDetailFrame(QVBoxLayout *root);

    /// The figures' labels in the detail frame with the three amount boxes of the totals area (txt_ExtChrg,
    /// txt_Disc_Per, txt_Disc_OnAmt; each change recomputes, each box takes its form when left): TOTAL AMOUNT
    /// and TOTAL AMOUNT - 2 by the names the window gives them, the words `wordsWidth` twips wide, the rest
    /// to the right where `amounts`.
    void makeFigureFields(QWidget *frame, const char *totalName, const char *total2Name, int wordsWidth,
                          bool amounts);
    /// Empties the amount boxes and the figures: " 0.00", the words blank.
    void clearFigures();
    /// Fills the boxes without recomputing on each.
    void showAmounts(Money extCharge, Money discPercent, Money discOnAmount);
    void lockAmounts(bool locked);
    /// What the boxes hold, as a save takes them.
    struct AmountTexts
    {
        QString discPercent, discOnAmount, extCharge;
    };
    /// The boxes as saved: each in the form it takes on leaving (also when the save key comes first),
    /// trimmed.
    AmountTexts savedAmounts();
    /// The advice date and the boxes as saved into the input of a note's save.
    template <typename Input> void takeBoxes(Input &in)
    {
        const AmountTexts amounts = savedAmounts();
        in.docDate = adviceDate();
        in.discPercent = amounts.discPercent;
        in.discOnAmount = amounts.discOnAmount;
        in.extCharge = amounts.extCharge;
    }
    /// Shows the deduction the two deduction boxes work out; a box that is no number leaves the label as it
    /// is.
    void showDeduction(QLabel *label) const;
    /// The window keys, after the toolbar is made.
    void installKeys();
    /// The box of the number the window works on, after the window keys so that this runs first: Enter looks
    /// the number up, then moves on as every Enter does; F1 presses toolbar button `searchButton` if given.
    void watchNumberBox(QLineEdit *box, std::function<void()> lookUp, int searchButton = 0);
    /// The fields in the order Tab, and Enter, walks them.
    static void setTabChain(const QList<QWidget *> &chain);
    bool eventFilter(QObject *watched, QEvent *event) override;

    void ButtonClick(int index);
    virtual void Calc_GrandTotal() = 0;

    /// Writes the note under the hourglass; a refusal or a database failure is shown and false returned, a
    /// COMMIT whose answer was lost told as RegisterWindow::committing tells it.
    bool postNote(const std::function<void()> &write);

    /// Opens the window registered under that name, modal over this one; nothing when it is not registered.
    void openModal(const QString &windowName);
    /// The payments view of the duty sheet through the factory set for `windowName`.
    void openFundList(const QString &windowName, qint64 sheetNo);
    static void setFundList(const QString &windowName, FundListFactory make);
    static bool hasFundList(const QString &windowName);
    void closeWindow();

    QToolBar *Toolbar1 = nullptr;
    QLineEdit *txt_ExtChrg = nullptr, *txt_Disc_Per = nullptr, *txt_Disc_OnAmt = nullptr;
    QDateEdit *txt_DocDate = nullptr;
    QLabel *lbl_DSDate, *lbl_MDSNO, *lbl_CustCode, *lbl_BillParty, *lbl_CustName, *lbl_VOName, *lbl_VOID,
        *lbl_BrandName, *lbl_BrandID, *lbl_VehRegdNO, *lbl_VehID, *lbl_DrvName, *lbl_DrvID, *lbl_FulType,
        *lbl_FulID, *lbl_DocCode, *lbl_DocNO, *lbl_DocStatus, *lbl_CreatedOnBy, *lbl_CncldOnBy, *lbl_AmtPaid,
        *lbl_AmtReturn;
    QLabel *lbl_TotalAmount, *lbl_Disc_Amount, *lbl_TotalAmount2, *lbl_GrandTotal, *lbl_AmtInWords,
        *lbl_AmtPayable, *lbl_DrvBalance;

private:
    void makeAmountBoxes(QWidget *parent);

    QList<QAction *> m_buttons;
    QList<std::function<void()>> m_clicks;
    bool m_fillingAmounts = false; // the boxes are being filled: the window recomputes once at the end
    QLineEdit *m_numberBox = nullptr;
    std::function<void()> m_lookUp;
    int m_searchButton = 0;
};
