#pragma once

#include "advice/advicelists_data.h"
#include "core/loginstate.h"
#include "reports/report_data.h"
#include "shell/cancelwindow.h"
#include "shell/listwindow.h"

#include <QList>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

/// The filters of the advice-note lists and searches: an optional status box (`Cmb_Status`) and one group of
/// options, each with its own box: every record, an owner or a driver (typed, or chosen through the picker
/// with ":::" or F1 in the box, whose name then shows beside it), a duty-sheet number, an MDS number or an
/// advice-note number.
class AdviceScope : public QObject
{
    Q_OBJECT
public:
    enum class Kind
    {
        All,
        Owner,
        Driver,
        Sheet,
        Mds,
        DocNo
    };
    struct Option
    {
        const char *name; // "Option2"
        QString caption;
        Kind kind = Kind::All;
        const char *box = nullptr; // "txt_VOCode"; none for All
    };
    struct Declaration
    {
        QString statusCaption;                // empty: the list has no status box
        std::optional<QString> statusDocCode; // the statuses offered: those of this code, or of the journal
        QList<Option> options;
        const char *pickerButton = "Cmd_SrcVO";
        qint16 pickerCode = 0;
        bool focusSelectsOption = true;     // a box's option is selected when the box gets the focus
        bool clickFocusesBox = true;        // a click on an option puts the focus in its box
        bool pickSelectsOption = false;     // ":::" selects the owner's or driver's option first
        bool enterShows = false;            // Enter in the sheet, MDS or number box runs "&Show Record"
        bool enterShowsAfterLookup = false; // Enter in the owner box runs "&Show Record" whether found or not
    };

    AdviceScope(QWidget *window, QGridLayout *area, const Declaration &d);

    /// The filter as the options and boxes stand, into the inputs ("nothing" when the selected option's box
    /// holds nothing a record could match).
    void read(ListInputs &in) const;
    /// Shows the owner's or driver's name for the id typed and, when there is one, runs "&Show Record".
    /// False when no owner or driver has that id.
    bool lookUp();
    /// ":::": opens the owner or driver picker under the window's code.
    void pick();

    QComboBox *Cmb_Status = nullptr;
    QLabel *lbl_Name = nullptr; // lbl_VOName or lbl_DRVName
    QPushButton *button = nullptr;
    QRadioButton *option(int index) const { return m_options.value(index); }
    QLineEdit *box(Kind kind) const;

    /// The scope as a list filter; `kept` receives it for a window that works it.
    static ListFilter filter(const Declaration &d, std::shared_ptr<AdviceScope *> kept = {});

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    Kind partyKind() const;
    void show();

    QWidget *m_window;
    Declaration m_d;
    QList<QRadioButton *> m_options;
    QList<QLineEdit *> m_boxes; // by option; nullptr for All
};

namespace AdviceListsUi {

/// The list filter from a window's inputs; none when nothing can match.
std::optional<AdviceLists::Filter> filterOf(const ListInputs &in);
/// A ListQuery from a statement builder of the data side.
ListQuery query(SqlStatement (*build)(const AdviceLists::Filter &));
/// "dd/MM/yyyy[ HH:mm:ss]" + joiner + the user, from a stamp's two fields.
ListCell stamp(int column, const QString &onField, const QString &byField, const QString &joiner);

using Build = SqlStatement (*)(const AdviceLists::Filter &);

/// Columns 0 to 7 of every advice-note list: SLNO, the advice note's date and number, its invoice's date and
/// number, and the duty sheet's number and date.
QList<GridColumn> leadColumns();
/// Columns 0 to 5 of the lists of the advice notes made for a duty sheet itself (ANCP05, ANCP06): the lead
/// columns without the invoice's.
QList<GridColumn> sheetLeadColumns();
/// The owner's code and name, the billed party, the traveller, the vehicle's brand and number and the
/// driver's name, as the search and the driver-wise list show them.
QList<GridColumn> partyColumns();
/// The nine columns the owner-wise lists show of the duty sheet: its MDS number, owner (code, name, PAN),
/// billed party, traveller, vehicle's brand and number and driver.
QList<GridColumn> sheetColumns();
/// The columns an advice-note list shows of the advice note's own row from `first` on: its five amounts,
/// status, creation and cancellation stamps; with the cells that make the stamps and the blank row's texts
/// (of `count` columns).
void adviceColumns(ListDeclaration &d, int first, int count);
/// `Grid2` of the advice-note lists: the five amounts summed per status.
ListTotals statusTotals(Build build = &AdviceLists::adviceTotals);
/// The eight sums of the advice notes' line amounts as a totals grid, after the `lead` columns (which
/// the caller names).
ListTotals lineTotals(const QList<GridColumn> &lead, ListQuery query);
/// A picker's pick: the number in `valueColumn` of the row goes to the window that opened the picker under
/// the login's caller code `code` (0 only browses), and the picker closes; a row whose `keyColumn` is blank
/// hands nothing over.
std::function<void(QWidget *, const GridModel &, int)>
handOverPick(const QString &picker, qint16 LoginState::*code, int keyColumn, int valueColumn);
/// Prints the advice-note voucher of that number over the window (the stored figures).
void printVoucher(QWidget *window, qint64 adviceNo);

/// How a list reprints one kind of advice note: the entry window whose right lets a reprint bring the
/// balance figures up to date, that snapshot (false: the note is not live and nothing was written) and the
/// voucher.
struct Reprint
{
    QString entryWindow;
    std::function<bool(const QSqlDatabase &, qint64 adviceNo)> snapshot;
    QString layout;
    std::function<ReportCommand(const QSqlDatabase &)> command;
};
/// The reprint from a list, one rule for every kind: a live note's balance figures are written first; a
/// cancelled one writes nothing and prints as it stands, with its cancelled mark. A failing write says so
/// after "ANCP Print : " and prints nothing.
void reprint(QWidget *window, const Reprint &r, qint64 adviceNo);

/// The fields the ANCP04 and ANCP06 cancellation windows show of the advice row itself: its five amounts
/// (" 0.00" while none is shown), status and two stamps.
QList<CancelField> adviceCancelFields();
/// What the advice-note cancellation windows share: the messages, reading the note through `find`, the
/// confirmation that names its amount (`amountCaption`, from the label `amountLabel`) and the cancellation
/// of `docCode` in the login's name.
void adviceCancel(CancelDeclaration &d, const QString &docCode,
                  std::function<std::optional<AdviceLists::CancelView>(const QSqlDatabase &, qint64)> find,
                  const QString &amountCaption, const QString &amountLabel);

/// What sets one owner-wise advice-note list apart (ANCP04, ANCP05): its names, the columns before the
/// duty sheet's, the statements of its four grids, its code in the owner picker and its reprint.
struct OwnerWiseList
{
    QString windowName;
    QString caption;
    QList<GridColumn> lead;
    Build list, totals, owners, lines;
    qint16 pickerCode = 0;
    void (*print)(QWidget *window, qint64 adviceNo) = nullptr;
    std::shared_ptr<AdviceScope *> scope = {};         // receives the scope, for a window that works it
    RowCursor::Plan plan = RowCursor::Plan::FirstRows; // on PostgreSQL (bench/README.md weighs each list's)
};
/// The list: lead columns, the duty sheet's (sheetColumns), the advice note's and its cancel reason; the
/// status box and the options all owners / owner (":::" selects it) / duty sheet / MDS number; totals by
/// status, by owner and of the tour rows; a double-click reprints (where the list has a print).
ListDeclaration ownerWiseList(const OwnerWiseList &l);

/// What sets one search of the live advice notes apart (ANCP04, ANCP06): its names, the columns before the
/// owner's, its statement, its code in the owner picker, the login's caller code it hands over under and the
/// column of the number it hands over.
struct LiveSearch
{
    QString windowName;
    QString caption;
    QList<GridColumn> lead;
    Build search;
    qint16 pickerCode = 0;
    qint16 LoginState::*caller = nullptr;
    int handedColumn = 0;
    std::shared_ptr<AdviceScope *> scope = {}; // receives the scope, for a window that works it
};
/// The search: lead columns, the owner's and the sheet's (partyColumns), the advice note's; the options all /
/// advice number (Enter searches) / owner; a pick hands the number over to the window that opened it.
ListDeclaration liveSearch(const LiveSearch &l);

/// What sets one list of the duty sheets waiting for a sheet-based advice note apart (ANCP05, ANCP06).
struct WaitingSheets
{
    QString windowName;
    QString caption;
    Build sheets;
    qint16 pickerCode = 0;
    qint16 LoginState::*caller = nullptr;
    std::shared_ptr<AdviceScope *> scope = {}; // receives the scope, for a window that works it
};
/// The list: the sheet with its parties, vehicle, invoice, return, receipt and stamps, painted as the duty
/// sheet lists paint them; the options all / MDS number / owner; a pick hands the sheet over to the window
/// that opened it.
ListDeclaration waitingSheetsList(const WaitingSheets &l);

} // namespace AdviceListsUi
