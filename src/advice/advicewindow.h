#pragma once

#include "shell/gridmodel.h"
#include "shell/registerwindow.h"

#include <QApplication>
#include <QWidget>
#include <functional>

class QAction;
class QDialog;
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
/// (Esc and F2 always, F3 onwards only while their button is enabled), the three amount boxes of the totals
/// area (digits and one point, two decimals on leaving, every change recomputing), the windows opened from
/// the toolbar by name or through the payments view of the duty sheet, and closing.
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

    /// Toolbar1 at the top of `root`, its clicks to ButtonClick.
    void addToolbar(QVBoxLayout *root, const QList<RegisterWindow::ToolbarButton> &buttons);
    /// The three boxes of the totals area: recompute on every change, take their form when left.
    void wireAmountBoxes(const QList<QLineEdit *> &boxes);
    /// The window keys, after the toolbar is made.
    void installKeys();

    virtual void ButtonClick(int index) = 0;
    virtual void Calc_GrandTotal() = 0;

    /// Opens the window registered under that name, modal over this one; nothing when it is not registered.
    void openModal(const QString &windowName);
    /// The payments view of the duty sheet through the factory set for `windowName`.
    void openFundList(const QString &windowName, qint64 sheetNo);
    static void setFundList(const QString &windowName, FundListFactory make);
    static bool hasFundList(const QString &windowName);
    void closeWindow();

    QToolBar *Toolbar1 = nullptr;

private:
    QList<QAction *> m_buttons;
};
