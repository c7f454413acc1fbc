#pragma once

#include "shell/listgrid.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QWidget>
#include <optional>

class QDateEdit;
class QGroupBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QSqlQuery;
class QTableWidget;

/// A list column whose cells are not one query field: the row's serial number, or several fields joined.
struct ListCell
{
    enum class Kind
    {
        Serial,
        Joined
    };
    int column = 0;
    Kind kind = Kind::Serial;
    QStringList fields;                // Joined: the fields, in order
    QList<GridColumn::Format> formats; // Joined: how each field shows (Text where none is given)
    QString joiner;                    // Joined: the text between two fields

    /// 1, 2, 3 ... in list order.
    static ListCell serial(int column);
    /// "dd/MM/yyyy" + joiner + name, as the stamp columns ("CREATED ON - BY") show a date and a user.
    static ListCell stamp(int column, const QString &dateField, const QString &byField,
                          const QString &joiner);
};

/// What the list windows and pickers share on the widget side: grid looks, filling from a statement with the
/// failure said aloud, the placeholder row of an empty summary, and opening a picker over the calling window.
namespace ListWindows {

/// Back colour &HFFFFC0 for the cells and Arial 8.25 pt, as every list grid.
void styleGrid(QTableWidget *grid);

/// The group box `Frame2` with the caption, holding only the list grid `Grid1` (styled), handed back in grid.
QGroupBox *makeListFrame(QWidget *parent, const QString &caption, QTableWidget *&grid);

/// Fills the grid with every row of the query, each value trimmed and formatted by its column (or its
/// ListCell), writing the cells as the rows arrive; returns the number of rows. Throws DbError when the rows
/// cannot be read.
int fillFrom(QTableWidget *grid, const QList<GridColumn> &columns, QSqlQuery &query,
             const QList<ListCell> &cells = {});

/// Replaces the grid's rows as ListGrid::setRows does, in one change signal for the whole block (for lists of
/// thousands of rows), leaving the blank last row.
void setRows(QTableWidget *grid, const QList<QStringList> &rows);

/// Runs the statement forward-only on Main_Conn and fills the grid with its rows; returns the number of rows.
/// When the database fails it shows the error's text, leaves the grid empty and returns -1.
int fill(QTableWidget *grid, const QList<GridColumn> &columns, const QString &sql, const QVariantList &values,
         const QList<ListCell> &cells = {});

/// Runs the statement forward-only on Main_Conn; throws DbError.
QSqlQuery open(const QString &sql, const QVariantList &values);

/// Writes texts into the blank last row of an empty grid (a summary's "0"), from column 0.
void setPlaceholder(QTableWidget *grid, const QStringList &cells);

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

/// A list of records between two dates: the upper band with "&FROM DATE" / "&TO DATE" (today when it opens),
/// "&Show Record" and "E&xport to Excel", a summary grid on the right, the "&Detailed List" below with an
/// optional count line. Esc closes it. A list adds its own filters to filterArea() and fills the grids in
/// showRecords().
class ListWindow : public QWidget
{
    Q_OBJECT
public:
    struct Options
    {
        bool summaryGrid = true;
        bool countLine = true;
    };
    ListWindow(const QString &windowName, const QString &caption, QWidget *parent, Options options);

    QGroupBox *Frame1;
    QLabel *Label1;
    QDateEdit *txt_FrmDate;
    QLabel *Label2;
    QDateEdit *txt_ToDate;
    QPushButton *Cmd_Show;
    QPushButton *Cmd_ExpXls;
    QTableWidget *Grid2 = nullptr;
    QGroupBox *Frame2;
    QTableWidget *Grid1;
    QLabel *lbl_TotlNOs = nullptr;

    /// The export of the detailed grid: asks for a file, then Export_Grid with a Tab and a double quote.
    void Exp_Xls();

protected:
    /// "&Show Record".
    virtual void showRecords() = 0;
    /// Where a list puts its own filters, between the dates and the summary grid.
    QGridLayout *filterArea() const { return m_filters; }
    QDate fromDate() const;
    QDate toDate() const;

private:
    QGridLayout *m_filters;
};
