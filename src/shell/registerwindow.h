#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QLabel;
class QTableWidget;
class QToolBar;
class QWidget;

/// What the register windows (masters, owners, customers ...) share on the widget side: the toolbar, the read-only
/// id and stamp boxes, and the save lifecycle of a record numbered from a counter.
///
/// The lifecycle: an id label shows " 0" for a record not saved yet; Save runs the checks in order (each shows its
/// own message and puts the focus on its field), asks the confirmation when the window has one, draws a number
/// only while the label shows 0 (shown at once and kept, even when the write then fails, so the next save reuses
/// it), writes through the data side (read by key, then insert or update) and shows the success message.
namespace RegisterWindow {

/// `Toolbar1` with one action per tool tip ("Close { ESC }", "New Record { F2 }", ...), in order; the icon follows
/// the tip's first word. Pass the actions to installWindowKeys.
QToolBar *makeToolbar(QWidget *window, const QStringList &tips);

/// A read-only box for ids and stamps: single border, back colour &HFFFFC0.
QLabel *makeReadOnlyLabel(const QString &objectName, QWidget *parent);

/// " 12" for an id; " 0" marks a record not saved yet.
QString idText(qint64 id);
/// The id a label shows (0 when it shows no number).
qint64 idOf(const QLabel *label);

/// The hourglass pointer while it lives.
class BusyCursor
{
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

struct SaveSteps
{
    std::function<bool()> checks;          // false stops the save (the check has said why)
    QString confirmation;                  // a Yes/No question; empty: none is asked
    QString counterCode;                   // the counter of new ids; empty: no number is drawn
    QLabel *idLabel = nullptr;             // the id label the number is read from and shown in
    std::function<void(qint64 id)> write;  // writes the record; throws DbError
    std::function<QString()> successText;  // the message after a good write; empty function or text: none
    std::function<void()> afterSave;       // reloads the window
};

/// Runs one save; true when the record was written. Any database error is shown with its own text.
bool save(const SaveSteps &steps);

/// Height in pixels of a grid row that shows text wrapped at the column's width, plus extraTwips; emptyTwips when
/// the text is empty.
int wrappedRowHeight(const QTableWidget *grid, int column, const QString &text, int extraTwips, int emptyTwips);

/// Closes a window, or the child window of the main window that holds it.
void closeWindow(QWidget *window);

/// Enter (or Return) on the grid calls pick, as a double-click on its current row does.
void onGridPick(QTableWidget *grid, std::function<void()> pick);

} // namespace RegisterWindow
