#pragma once

#include "core/bynameonly.h"
#include "core/money.h"
#include "core/rowcursor.h"

#include <QAbstractTableModel>
#include <QByteArray>
#include <QByteArrayView>
#include <QColor>
#include <QDate>
#include <QFont>
#include <QHash>
#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariant>
#include <Qt>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

/// One column of a grid: caption as written, width in twips, alignment, the kind of value it holds and how
/// it shows it, and the query field it is filled from (empty: none, such as the blank first column).
/// A table of columns reads one column a line, aligned, with the formatter told to leave it alone (it would
/// break each row into five); a row names its alignment only where it is not left.
struct GridColumn
{
    enum class Format
    {
        Text,
        Amount,
        Date,
        Integer
    };
    [[no_unique_address]] ByNameOnly byNameOnly; // rows are written by member name
    QString caption;
    int widthTwips = 1200;
    Qt::Alignment align = Qt::AlignLeft;
    Format format = Format::Text;
    QString field;
};

/// The index of the column captioned so. A table of columns whose caption was renamed without the cells
/// placed by it throws std::logic_error naming the caption, rather than place a cell past the last column.
int columnCaptioned(const QList<GridColumn> &columns, const QString &caption);

/// A column whose values are not one query field: the row's serial number, several fields joined, or a value
/// made from several fields by a function.
struct ListCell
{
    enum class Kind
    {
        Serial,
        Joined,
        Made
    };
    int column = 0;
    Kind kind = Kind::Serial;
    QStringList fields;                // Joined: the fields, in order
    QList<GridColumn::Format> formats; // Joined: how each field shows (Text where none is given)
    QString joiner;                    // Joined: the text between two fields
    /// Made: the cell's value (as appendRow takes it) from the fields' values, in order.
    std::function<QVariant(const QVariantList &)> make;

    /// 1, 2, 3 ... in list order.
    static ListCell serial(int column);
    /// "dd/MM/yyyy" + joiner + name, as the stamp columns ("CREATED ON - BY") show a date and a user.
    static ListCell stamp(int column, const QString &dateField, const QString &byField,
                          const QString &joiner);
    /// A value made from the fields by a function (a date-time stamp, a number shown as stored).
    static ListCell made(int column, const QStringList &fields,
                         std::function<QVariant(const QVariantList &)> make);
};

/// How a row or a cell looks when it differs from the grid: colours, font, and a tip that says why.
struct GridLook
{
    std::optional<QColor> back;
    std::optional<QColor> fore;
    std::optional<QFont> font;
    QString toolTip;
};

/// Row looks a fill chooses from each record as it reads it: the fields the choice needs, the looks, and the
/// choice (an index into looks, or -1 for the grid's own look). One byte a row, however long the list. The
/// choice depends on the fields' values alone: a fill asks once for each set of values it meets.
struct FillLooks
{
    QStringList fields;
    QList<GridLook> looks;
    std::function<int(const QVariantList &fieldValues)> choose;
    int fromColumn = 0; // the columns before it keep the grid's own look
};

/// The rows of a grid, held as typed values column by column (whole numbers and paise as 64-bit integers,
/// dates as day numbers, texts packed in one buffer a column) and formatted for display on demand, so a list
/// of a hundred thousand rows costs a few bytes a cell and no object per cell.
///
/// Lists keep one blank row after the data (the empty grid shows it; a summary writes "0" into it as its
/// placeholder); a grid that must not show it turns it off.
class QIODevice;

class GridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit GridModel(QObject *parent = nullptr);
    ~GridModel() override;

    /// How long after the last list closed what lists took is given back (30 s); tests set less.
    static int releaseAfterMs();
    static void setReleaseAfterMs(int ms);

    /// Headers, kinds and alignments; drops every row (`Load_EmptyGrid1`).
    void setColumns(const QList<GridColumn> &columns);
    const QList<GridColumn> &columns() const { return m_columns; }
    /// Whether a blank row follows the data rows (on by default).
    void setBlankRow(bool on);
    bool hasBlankRow() const { return m_blankRow; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    /// Rows holding data (without the blank last row).
    int dataRowCount() const { return m_rows; }

    /// Removes every data row, the placeholder and the looks.
    void clearRows();
    /// Replaces the rows with every record of the query, each column from its field (or its ListCell), texts
    /// trimmed. Returns the number of rows; throws DbError (leaving the grid empty) when the rows cannot be
    /// read.
    int fill(QSqlQuery &query, const QList<ListCell> &cells = {});
    int fill(RowCursor &rows, const QList<ListCell> &cells = {});
    /// Like fill, for long lists: reads the first `firstRows` rows, and on while `pressMs` have not passed
    /// since the call, and ends the reset, so the view paints at once; a list that is not in by then gets
    /// the rest from the event loop a slice at a time (rows inserted per slice), the query kept until its
    /// last row is in. filled() tells when every row is in (within the call for a short list). A new fill,
    /// setColumns or clearRows cancels a running one. Throws DbError (grid empty) when the rows read within
    /// the call cannot be; a failure later empties the grid and emits fillFailed() with the database's text.
    void fillIncrementally(QSqlQuery &&query, const QList<ListCell> &cells = {}, int firstRows = 200,
                           qint64 pressMs = 0);
    void fillIncrementally(std::unique_ptr<RowCursor> rows, const QList<ListCell> &cells = {},
                           int firstRows = 200, qint64 pressMs = 0);
    /// True while an incremental fill is still reading.
    bool isFilling() const { return m_fill != nullptr; }
    /// Reads the rest of a running incremental fill now (filled() or fillFailed() as a slice would); false
    /// when reading failed.
    bool finishFill();
    /// Stops a running incremental fill, keeping the rows read so far; no filled() follows.
    void stopFill();
    /// Row looks that every later fill chooses for its rows (the grid keeps them until changed).
    void setFillLooks(const FillLooks &looks);
    /// Replaces the rows with texts; a text is read into its column's kind (a text that is not a number or a
    /// date of that kind turns the column into a text column).
    void setRows(const QList<QStringList> &rows);
    /// Appends one row of values: qint64/int, Money, QDate or QString (a QString into a typed column is read
    /// as in setRows); fewer values leave the rest blank. Returns the new row's index.
    int appendRow(const QVariantList &values);
    /// Appends rows of values as appendRow does, announced to the views as one block.
    void appendRows(const QList<QVariantList> &rows);
    /// Appends one row of texts.
    int appendTexts(const QStringList &texts);
    /// Removes data rows [row, row + count).
    void removeDataRows(int row, int count = 1);

    /// The value of a cell by its column's kind: qint64 (Integer), Money (Amount), QDate (Date), QString
    /// (Text); an invalid QVariant for a blank cell or one outside the data rows.
    QVariant value(int row, int column) const;
    /// The text the grid shows in a cell ("" outside the grid; the placeholder's text in the blank row).
    QString text(int row, int column) const;
    /// An Amount column's value (zero when blank).
    Money amount(int row, int column) const;
    /// An Integer column's value (zero when blank).
    qint64 whole(int row, int column) const;
    /// Writes one cell of a data row.
    void setValue(int row, int column, const QVariant &value);

    /// Sum of an Amount column (or, for an Integer column, of its whole numbers as paise) over the data rows.
    Money total(int column) const;
    /// Sum of an Integer column over the data rows.
    qint64 wholeTotal(int column) const;

    /// Texts shown in the blank last row of an empty summary (a "0").
    void setPlaceholder(const QStringList &texts);

    void setRowLook(int row, const GridLook &look);
    void setCellLook(int row, int column, const GridLook &look);

    /// The export text (see gridExportText): the header line and one line a row (the blank last row too, as
    /// the grid shows it), written in one pass into one buffer.
    QByteArray exportText(const QString &separator, const QString &quote) const;
    /// The same text written to a device a block at a time; false when the device refuses a write.
    bool exportTo(QIODevice &device, const QString &separator, const QString &quote) const;
    /// The same rows as lists of texts, header first.
    QList<QStringList> exportRows() const;

signals:
    /// An incremental fill has read its last row; `rows` data rows in all.
    void filled(int rows);
    /// An incremental fill could not read on; the grid was emptied.
    void fillFailed(const QString &error);

private:
    struct FillPlan;
    struct RunningFill;

    struct Column
    {
        GridColumn::Format kind = GridColumn::Format::Text;
        std::vector<qint64> numbers;   // Integer, Amount (paise), Date (Julian day)
        QString text;                  // Text: every cell's characters, one after another
        std::vector<quint32> textEnds; // Text: where each cell's characters end in text
        std::vector<bool> blank;
    };

    void resetColumns();
    void appendValues(const QVariantList &values);
    void appendCell(Column &c, const QVariant &value);
    void appendField(Column &c, RowCursor &row, int field);
    void appendText(Column &c, QStringView text)
    {
        // A long list's texts grow by four at a time: each growth copies every character read so far into
        // fresh memory.
        if (c.text.capacity() - c.text.size() < text.size())
            c.text.reserve(qMax(c.text.size() + text.size(), c.text.capacity() * 4));
        c.text.append(text);
        c.textEnds.push_back(quint32(c.text.size()));
    }
    void makeText(int column);
    QString cellText(const Column &c, int row) const;
    QStringView textView(const Column &c, int row) const
    {
        const quint32 from = row > 0 ? c.textEnds[row - 1] : 0;
        return QStringView(c.text).mid(from, c.textEnds[row] - from);
    }
    void setCell(int row, int column, const QVariant &value);
    const GridLook *lookOf(int row, int column) const;
    FillPlan planFill(const RowCursor &rows, const QList<ListCell> &cells) const;
    enum class Rows
    {
        WaitedFor,
        NotWaitedFor
    };
    int readRows(RowCursor &rows, const FillPlan &plan, int maxRows, qint64 budgetMs, bool *end,
                 Rows stillComing = Rows::NotWaitedFor);
    void readNextSlice();
    bool readOn(qint64 budgetMs);
    qsizetype exportRowsBound(int from, int to, qsizetype perCell, qsizetype growth) const;
    bool writeExport(const QString &separator, const QString &quote, qsizetype chunk,
                     const std::function<bool(QByteArrayView)> &flush, QByteArray *all = nullptr) const;

    QList<GridColumn> m_columns;
    std::vector<Column> m_data;
    int m_rows = 0;
    bool m_readList = false; // rows were read from a statement: what they took is given back after closing
    bool m_blankRow = true;
    QStringList m_placeholder;
    QHash<int, GridLook> m_rowLooks;
    QHash<qint64, GridLook> m_cellLooks;
    FillLooks m_fillLooks;
    std::vector<qint8> m_fillLook; // per data row: index into m_fillLooks.looks, -1 none
    std::unique_ptr<RunningFill> m_fill;
    QTimer m_fillTimer;
};
