#pragma once

#include "core/money.h"
#include "shell/gridmodel.h"
#include "shell/registerwindow.h"

#include <QApplication>
#include <QWidget>
#include <functional>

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
/// numbers, the amounts money, column 3 the tour date, the rest text as stored.
QList<GridColumn> adviceTourColumns(const QList<QPair<QString, int>> &columns,
                                    const std::function<bool(int)> &whole,
                                    const std::function<bool(int)> &amount, Qt::Alignment align);

/// What every advice-note entry window (ANCP04, ANCP05, ANCP06) shares: the picture toolbar and its keys
/// (Esc and F2 always, F3 onwards only while their button is enabled), the detail frame with its two grids,
/// the three amount boxes of the totals area (digits and one point, two decimals on leaving, every change
/// recomputing), the windows opened from the toolbar by name or through the payments view of the duty sheet,
/// and closing.
class AdviceWindow : public QWidget
{
    Q_OBJECT
public:
    /// The fund transfers and receipts of a duty sheet, made by that window's own area with the sheet's
    /// number; none (and its button disabled) while that window is not part of the program.
    using FundListFactory = std::function<QDialog *(qint64 sheetNo, QWidget *parent)>;

    /// Toolbar button 1, 2, ...; none outside.
    QAction *button(int index) const;

    /// A value label (back colour &HFFFFC0, single border), amounts to the right where asked.
    static QLabel *valueLabel(const char *name, QWidget *parent, int widthTwips = 1400, bool amount = false);
    /// An amount box: digits and one point.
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

    /// Toolbar1 at the top of `root`, its clicks to ButtonClick.
    void addToolbar(QVBoxLayout *root, const QList<RegisterWindow::ToolbarButton> &buttons);

    /// The detail frame under the header ("&Detailed List"): the tour-row grid, the totals grid under it and
    /// the figures' layout under both, which the window fills.
    struct DetailFrame
    {
        QGroupBox *frame;
        GridView *tours, *totals;
        QGridLayout *figures;
    };
    DetailFrame addDetailFrame(QVBoxLayout *root);

    /// The three amount boxes of the totals area (txt_ExtChrg, txt_Disc_Per, txt_Disc_OnAmt) in `parent`:
    /// each change recomputes, each box takes its form when left.
    void makeAmountBoxes(QWidget *parent);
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

    virtual void ButtonClick(int index) = 0;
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

private:
    QList<QAction *> m_buttons;
    bool m_fillingAmounts = false; // the boxes are being filled: the window recomputes once at the end
    QLineEdit *m_numberBox = nullptr;
    std::function<void()> m_lookUp;
    int m_searchButton = 0;
};
