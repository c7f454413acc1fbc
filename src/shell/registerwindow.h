#pragma once

#include "shell/messages.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <functional>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class GridView;
class QTableView;
class QToolBar;
class QWidget;

/// What the register windows (masters, owners, customers ...) share on the widget side: the toolbar, the
/// read-only id and stamp boxes, and the save lifecycle of a record numbered from a counter.
///
/// The lifecycle: an id label shows " 0" for a record not saved yet; Save runs the checks in order (each
/// shows its own message and puts the focus on its field), asks the confirmation when the window has one,
/// draws a number only while the label shows 0 (shown at once and kept, even when the write then fails, so
/// the next save reuses it), writes through the data side (read by key, then insert or update) and shows the
/// success message.
namespace RegisterWindow {

/// One button of `Toolbar1`: its picture and its tool tip ("Close { ESC }").
struct ToolbarButton
{
    QStyle::StandardPixmap picture;
    QString tip;
};

/// `Toolbar1` with one action per button, in order, named Toolbar1_Button1, Toolbar1_Button2 ...; an action's
/// text is its tip without the key ("Close"). Pass the actions to installWindowKeys.
QToolBar *makePictureToolbar(QWidget *window, const QList<ToolbarButton> &buttons);

/// The same with the picture that follows each tip's first word ("Close { ESC }", "New Record { F2 }", ...).
QToolBar *makeToolbar(QWidget *window, const QStringList &tips);
/// The same, each button's click calling onClick with the button's number (1 first).
QToolBar *makeToolbar(QWidget *window, const QStringList &tips, std::function<void(int button)> onClick);
/// A click on any button of the toolbar calls onClick with the button's number (1 first).
void onToolbarClick(QToolBar *bar, std::function<void(int button)> onClick);

/// Centres the window over its parent's window the first time it is shown (a dialog's size is known only
/// then).
void centreOnFirstShow(QWidget *window);
/// The same over another window (none: the screen), as the pickers centre over the main window.
void centreOnFirstShow(QWidget *window, QWidget *over);

/// The group box `Frame2` with the caption, holding only the grid `Grid1`, handed back in grid.
QGroupBox *makeGridFrame(QWidget *parent, const QString &caption, GridView *&grid);

/// A read-only box for ids and stamps: single border, back colour &HFFFFC0.
QLabel *makeReadOnlyLabel(const QString &objectName, QWidget *parent);

/// Keeps a multi-line box to at most maxLength characters, as QLineEdit::setMaxLength does a one-line box: a
/// text longer than its column would be cut or refused by the database. Typing or pasting past the limit
/// loses what went past it.
void limitLength(QPlainTextEdit *box, int maxLength);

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
    QWidget *window = nullptr;            // where a refusal's named control is looked for
    std::function<bool()> checks;         // false stops the save (the check has said why)
    QString confirmation;                 // a Yes/No question; empty: none is asked
    QString counterCode;                  // the counter of new ids; empty: no number is drawn
    QLabel *idLabel = nullptr;            // the id label the number is read from and shown in
    std::function<void(qint64 id)> write; // writes the record; throws DbError or Refusal
    std::function<QString()> successText; // the message after a good write; empty function or text: none
    Msg::Kind successKind = Msg::Kind::Information; // its box
    QString successTitle = Msg::DefaultTitle;
    std::function<void()> afterSave; // reloads the window
};

/// Said when a save fails in a way no check foresaw; the failure's own words follow on the next line.
inline const QString NotSavedText = QStringLiteral("THE RECORD WAS NOT SAVED ....");
/// NotSavedText, then `what` (null or empty: nothing more).
QString unexpectedFailureText(const char *what);

/// Runs a step of a window's action; true when it ended without a failure. A refusal is shown as
/// Msg::refused shows it (over `window`), a database error with its own text (a COMMIT whose outcome the
/// server cannot tell yet as DbText::MaybeSaved, naming the documents and the list to look in), any other
/// failure as unexpectedFailureText: none leaves the call.
bool sayingFailures(QWidget *window, const std::function<void()> &step);

/// What a write saved, as its messages name it when the answer to its COMMIT was lost. A document the write
/// posted to the journal names itself (its code and number, and the list of its code); the rest is for what
/// the journal does not show.
struct SaveNaming
{
    QString name;        // what was saved ("VHS001 No 12"); empty: the document posted, else code and number
    QString code;        // the document code of what was saved, when the journal does not show it ("VHS001")
    qint64 number = 0;   // its number
    QString listWindow;  // the list that shows it ("frm_LstDutySheet"); empty: the list of its document's
                         // code, else the window's own
    QString counterCode; // among several documents posted, the one the window numbers comes first

    /// The cancellation of a document: "The cancellation of FRDB03 No 5", looked for in its code's list.
    static SaveNaming cancellation(const QString &code, qint64 number)
    {
        return {QStringLiteral("The cancellation of %1 No %2").arg(code).arg(number), code, number, {}, code};
    }
};

/// Runs one write of a money document or a register record and says what a COMMIT whose answer was lost
/// became, as the server says once asked: kept, DbText::SavedAfterLoss naming it, and true (the window's own
/// success message follows); not known yet, DbText::MaybeSaved naming every document it wrote and the list
/// to look in before entering it again, and false. `naming` is read after the write (or its loss), so that a
/// number drawn inside it is known. Any other failure is thrown on, for the window's own handling. Before it
/// writes, the login's current right for the window is asked (WindowRegistry::maySave): refused, it says why,
/// writes nothing and returns false.
bool committing(QWidget *window, const std::function<void()> &write,
                const std::function<SaveNaming()> &naming = {});

/// committing, every other failure shown as sayingFailures shows it: true when written.
bool saving(QWidget *window, const std::function<void()> &write,
            const std::function<SaveNaming()> &naming = {});

/// Runs one save; true when the record was written. Any database error is shown with its own text, a refusal
/// as Msg::refused shows it, and any other failure as unexpectedFailureText: none leaves the call. A COMMIT
/// whose answer was lost is what the server says of it once asked: kept, the user is told so
/// (DbText::SavedAfterLoss, with the document's code and number or the record's number) and the save goes on
/// as any other; not kept, a failure; not known yet, DbText::MaybeSaved names where to look before entering
/// it again, and the window stays as after a failed save (its number kept, so that a second save cannot
/// write the document twice).
bool save(const SaveSteps &steps);

/// The load half of the lifecycle: reads the record whose id the label shows and shows it.
struct LoadSteps
{
    QLabel *idLabel = nullptr;
    std::function<bool(qint64 id)> show;            // reads and shows the record; false: none has the id;
                                                    // throws DbError
    std::function<QString(qint64 id)> notFoundText; // the message for an id no record has
    std::function<void()> newRecord;                // returns the window to a new record (id " 0")
};

/// Runs one load; true when the record is shown. A record that cannot be loaded (none has the id, or the
/// database fails) returns the window to a new record, so that no save writes over a row the window did not
/// load, and says why.
bool load(const LoadSteps &steps);

/// Height in pixels of a grid row that shows text wrapped at the column's width, plus extraTwips; emptyTwips
/// when the text is empty.
int wrappedRowHeight(const QTableView *grid, int column, const QString &text, int extraTwips, int emptyTwips);
/// The same for many rows at once.
QList<int> wrappedRowHeights(const QTableView *grid, int column, const QStringList &texts, int extraTwips,
                             int emptyTwips);

/// Closes a window, or the child window of the main window that holds it.
void closeWindow(QWidget *window);

/// Enter (or Return) on the grid calls pick, as a double-click on its current row does.
void onGridPick(QTableView *grid, std::function<void()> pick);
/// Enter (or Return) in the widget runs the action and goes no further.
void onEnter(QWidget *widget, std::function<void()> action);

} // namespace RegisterWindow
