#pragma once

#include "core/money.h"

#include <QDate>
#include <QWidget>
#include <functional>
#include <optional>

class GridView;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSqlDatabase;

/// What tells one party's ledger window from another's: names, captions, the picker, the party's name and
/// the journal codes that make its balance.
struct PartyLedgerShape
{
    QString windowName;
    QString caption;
    QString codeCaption;      // "CUSTOMER &CODE"
    QString codeBoxName;      // txt_CustCode
    QString pickerButtonName; // Cmd_SrcCustomer
    QString nameCaption;      // "CUSTOMER NAME"
    QString nameLabelName;    // lbl_CustName
    QString pickerName;       // frm_SearchCustomer
    qint16 pickerCode = 0;
    bool owner = false; // the owner picker's caller code rather than the customer picker's
    QString codeText;   // said when the code names nobody
    QString openingCaption;
    int amountWidth = 1500;
    int stampWidth = 4500;
    QStringList docCodes;
    std::function<std::optional<QString>(const QSqlDatabase &, qint64)> name;
};

/// One party's live journal rows from a chosen date up to the day the window opened, newest first, each with
/// the balance before and after it, and the party's totals over all dates above them. It only reads.
class PartyLedgerWindow : public QWidget
{
    Q_OBJECT
public:
    PartyLedgerWindow(const PartyLedgerShape &shape, QWidget *parent);

    QGroupBox *Frame1;
    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    QDateEdit *txt_FrmDate;
    QLabel *Label4;
    QLabel *lbl_ToDate;
    QPushButton *Cmd_Show;
    QPushButton *Cmd_ExpXls;
    GridView *Grid2;
    QGroupBox *Frame2;
    GridView *Grid1;

    /// Lists the totals and the ledger rows of the party in the code box between the two dates.
    void Load_Grid1();
    void Load_EmptyGrid1();
    void Exp_Xls();

    /// The last day listed: the day the window opened.
    QDate toDate() const { return m_toDate; }

protected:
    /// Looks up the party whose id the code box holds and, when found, lists the ledger.
    void showParty();
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

    QLineEdit *codeBox;
    QPushButton *pickerButton;
    QLabel *nameLabel;

private:
    void openPicker();
    /// The id in the code box when it names a party (its name shown); otherwise says so and gives none.
    std::optional<qint64> partyInBox();

    PartyLedgerShape m_shape;
    QDate m_toDate;
    int m_rowHeight = 0; // the ledger grid's own row height, before any wrapped rows
    Money m_beforeFrom;  // the balance before the from-date, as the sums read it
    Money m_listed;      // the listed rows' debits less credits, as the sums read them
};
