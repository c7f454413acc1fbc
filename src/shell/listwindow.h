#pragma once

#include "core/db.h"
#include "core/rowcursor.h"
#include "core/sidereader.h"
#include "shell/gridview.h"
#include "shell/listgrid.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariantList>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class QDateEdit;
class QGroupBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QShortcut;
class QSqlQuery;

/// What the list windows and pickers share on the widget side: grid looks, filling from a statement with the
/// failure said aloud, the placeholder row of an empty summary, and opening a picker over the calling window.
namespace ListWindows {

/// Runs the statement on Main_Conn, forward-only unless told otherwise; throws DbError.
QSqlQuery open(const QString &sql, const QVariantList &values, bool forwardOnly = true);

/// Styles a model-based grid as the lists (GridView::styleAsList).
void styleGrid(GridView *grid);
/// The group box `Frame2` with the caption, holding only the list grid `Grid1` (styled), handed back in grid.
QGroupBox *makeListFrame(QWidget *parent, const QString &caption, GridView *&grid);
/// Runs the statement forward-only on Main_Conn and fills the grid with its rows by the grid's columns;
/// returns the number of rows. When the database fails it shows the error's text, leaves the grid empty and
/// returns -1.
int fill(GridView *grid, const SqlStatement &statement, const QList<ListCell> &cells = {});
/// The same for lists that may run to a hundred thousand rows: the first screenful and what else can be read
/// within pressReadMs() show at once, and the rest follows from the event loop (GridModel::fillIncrementally;
/// the grid says so should reading fail later). Returns the rows shown so far, or -1 when the statement
/// fails.
int fillIncrementally(GridView *grid, const SqlStatement &statement, const QList<ListCell> &cells = {},
                      RowCursor::Plan plan = RowCursor::Plan::FirstRows);
/// Sizes rows first..last of a grid whose texts wrap in the column: a row without text there is 255 twips
/// tall, one with text as tall as it wraps plus extraTwips. Rows from the first choose the grid's own row
/// height (the one most of them take; baseHeight when there are none); rows arriving later are sized only
/// where they differ from it.
void fitWrappedRows(GridView *grid, int column, int first, int last, int extraTwips, int baseHeight);
/// How long a press reads on after the first screenful (20 ms); tests of the rows arriving later set 0.
qint64 pressReadMs();
void setPressReadMs(qint64 ms);

/// What every picker says when its search finds nothing.
inline const QString NoRecordFound = QStringLiteral("NO RECORD FOUND ....");
/// After a picker's search of that many rows: says NoRecordFound when it found none (-1, a failure, has said
/// why already).
void sayIfNoneFound(int rows);

/// The count or total line under a list grid, in the lists' Bookman Old Style 9.75 pt semibold.
QLabel *makeCountLine(QWidget *parent, const QString &objectName);

/// The main window MDI_VORANTIK when it is open: the container dialogs centre over.
QWidget *mainWindow();

/// Opens a registered picker modal over the calling window and waits until it closes; false when no such
/// window is registered.
bool openPicker(const QString &windowName, QWidget *caller);

/// A picker's hand-over of the chosen row under its caller code: code 0 only browses (false: the picker stays
/// open); a code outside the picker's table (no text) hands nothing back; otherwise the caller registered for
/// the code gets the text. True when the picker closes; a failure in the caller's loader still closes it.
bool handOver(const QString &pickerName, qint16 callerCode, const std::optional<QString> &text);

} // namespace ListWindows

/// What a list is asked for: its two dates and the values its own filters hand over, by name.
struct ListInputs
{
    QDate from;
    QDate to;
    QHash<QString, QVariant> values;

    QVariant value(const QString &name) const { return values.value(name); }
};

/// A list's query: the statement for the inputs, or none when nothing can match (the grid is then empty).
using ListQuery = std::function<std::optional<SqlStatement>(const ListInputs &)>;

class ListWindow;

/// A list's own filter controls, built into the window's filter area once (the window handed over as the list
/// it is, so a filter reaches the list's own buttons through its members); the function it returns reads them
/// into the inputs at each "&Show Record".
using ListFilter = std::function<std::function<void(ListInputs &)>(ListWindow *window, QGridLayout *area)>;

namespace ListFilters {

/// A filter that is one object (a scope) building its controls into the area and reading them into the inputs
/// (`read(ListInputs &) const`): `make(window, area)` creates it, owned by the window. Where the window works
/// the scope itself, `kept` receives it (see ListWindowWith).
template <class Scope, class Make> ListFilter scope(Make make, std::shared_ptr<Scope *> kept = {})
{
    return [make, kept](ListWindow *window, QGridLayout *area) -> std::function<void(ListInputs &)> {
        Scope *built = make(window, area);
        if (kept)
            *kept = built;
        return [built](ListInputs &in) { built->read(in); };
    };
}

} // namespace ListFilters

/// The summary grid `Grid2` of a list: its columns and query, the texts of its blank row while it has no
/// rows, and the whole-number column that the count line adds up (-1: the count is the detail's rows).
struct ListTotals
{
    QList<GridColumn> columns;
    ListQuery query;
    QStringList placeholder;
    int countColumn = -1;
    /// Columns made from several fields (an exact sum in paise read as an amount).
    QList<ListCell> cells = {};
    /// The grid's objectName where the list names it otherwise ("Grid2" upper right, "Grid3" below).
    QString objectName = {};
};

/// A whole list window as data: everything the one list-window class needs to draw and fill it.
struct ListDeclaration
{
    QString windowName;
    QString caption;
    QList<GridColumn> columns;
    QList<ListCell> cells;
    ListQuery query;
    QList<ListFilter> filters;
    std::optional<ListTotals> totals;
    /// A second summary grid, `Grid3`, under the detailed list.
    std::optional<ListTotals> totals3;
    /// A summary grid `Grid4` beside `Grid3`, and `Grid5` in the upper band left of `Grid2`.
    std::optional<ListTotals> totals4;
    std::optional<ListTotals> totals5;
    /// Texts of the detailed list's blank row while it lists nothing (a "0.00" in its amount column).
    QStringList placeholder;
    /// How the list's cursor is planned on PostgreSQL: for all its rows where the statement groups them (one
    /// a day, one a party) and so makes every row before its first.
    RowCursor::Plan plan = RowCursor::Plan::FirstRows;
    /// A column whose texts wrap: each row of the detailed list is as tall as its wrapped text there (-1:
    /// none).
    int wrapColumn = -1;
    /// Row looks every grid of the list chooses for its rows (the colour of a status).
    std::optional<FillLooks> looks;
    /// Row looks of the summary grids where they differ from the detailed list's.
    std::optional<FillLooks> summaryLooks;
    /// The count line's text for the inputs and the figure ("0" before a search, "" when it failed); none:
    /// the window has no count line.
    std::function<QString(const ListInputs &, const QString &figure)> countLine;
    /// A double-click (or Enter) on a data row: a reprint, a hand-over; none: nothing happens.
    std::function<void(QWidget *window, const GridModel &rows, int row)> onPick;
};

/// A list of records between two dates: the upper band with "&FROM DATE" / "&TO DATE" (today when it opens),
/// "&Show Record" and "E&xport to Excel", the list's own filters, a summary grid on the right, the "&Detailed
/// List" below with an optional count line. Esc closes it. Drawn and filled from a ListDeclaration.
///
/// The detailed list shows its first screenful at once and reads the rest from the event loop; a long list's
/// summary grids are counted right after its first screen is painted, the count line that counts its rows is
/// written once the last row is in, and finished() tells when every grid is filled.
class ListWindow : public QWidget
{
    Q_OBJECT
public:
    ListWindow(const ListDeclaration &declaration, QWidget *parent);

    QGroupBox *Frame1;
    QLabel *Label1;
    QDateEdit *txt_FrmDate;
    QLabel *Label2;
    QDateEdit *txt_ToDate;
    QPushButton *Cmd_Show;
    QPushButton *Cmd_ExpXls;
    GridView *Grid2 = nullptr;
    QGroupBox *Frame2;
    GridView *Grid1;
    GridView *Grid3 = nullptr;
    GridView *Grid4 = nullptr;
    GridView *Grid5 = nullptr;
    QLabel *lbl_TotlNOs = nullptr;

    const ListDeclaration &declaration() const { return m_declaration; }
    /// The dates and filter values as the user set them.
    ListInputs inputs() const;

    void Load_EmptyGrid1();
    void Load_EmptyGrid2();
    void Load_EmptyGrid3();
    void Load_EmptyGrid4();
    void Load_EmptyGrid5();
    /// Fills the detailed list (its first screenful now, the rest from the event loop); false when its query
    /// failed (the failure was shown).
    bool Load_Grid1();
    /// Fills the summary grid and the count line.
    void Load_Grid2();
    /// Fills Grid3 (Grid4, Grid5), where the list has one.
    void Load_Grid3();
    void Load_Grid4();
    void Load_Grid5();
    /// "&Show Record".
    void showRecords();
    /// The export of the detailed grid: reads the rest of the list first, asks for a file, then Export_Grid
    /// with a Tab and a double quote.
    void Exp_Xls();
    /// True while the detailed list is still reading rows, or its summaries are still to be counted.
    bool isFilling() const;

signals:
    /// The detailed list holds every row of the last "&Show Record", or its reading failed (said already).
    void finished();

protected:
    QDate fromDate() const;
    QDate toDate() const;
    void closeEvent(QCloseEvent *event) override;
    QSize sizeHint() const override;
    /// Esc, which closes the window.
    QShortcut *escape() const { return m_escape; }

private:
    void setCount(const QString &figure);
    void showFailure();
    void loadSummaries();
    void resetSummary(GridView *grid, const ListTotals &totals);
    void fitWrappedRows(int first, int last);
    int fillSummary(GridView *grid, const ListTotals &totals);

    ListDeclaration m_declaration;
    QList<std::function<void(ListInputs &)>> m_readers;
    int m_rowHeight = 0;       // the detailed list's own row height, before any wrapped rows
    ListInputs m_asked;        // the inputs of the last "&Show Record"
    bool m_showing = false;    // within "&Show Record"
    bool m_countWaits = false; // the count line is written when the detailed list's last row is in
    QTimer m_summaries;        // the summaries of a long list, counted after its first screen
    // Summaries read beside the list; dropped with the press they count for, which ends their statements.
    std::map<const GridView *, SideReader::Reading> m_ahead;
    QShortcut *m_escape = nullptr;
};

/// A list window that works the controls its filter built. Its declaration is made around `Parts` (a struct
/// of the controls, or the scope) that the filter fills while the list base builds the window, before the
/// window's own members exist; the window holds them typed through parts() from then on and never looks its
/// controls up by name.
template <class Parts> class ListWindowWith : public ListWindow
{
protected:
    /// `declare(parts)` is the window's declaration, its filter filling `parts`.
    template <class Declare>
    ListWindowWith(const Declare &declare, QWidget *parent)
        : ListWindowWith(std::make_shared<Parts>(), declare, parent)
    {
    }

    const Parts &parts() const { return *m_parts; }

private:
    template <class Declare>
    ListWindowWith(std::shared_ptr<Parts> parts, const Declare &declare, QWidget *parent)
        : ListWindow(declare(parts), parent), m_parts(std::move(parts))
    {
    }

    std::shared_ptr<Parts> m_parts;
};
