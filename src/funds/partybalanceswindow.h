#pragma once

#include "funds/ledger_data.h"
#include "shell/gridmodel.h"

#include <QWidget>
#include <functional>

class GridView;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

/// What tells one party's balances list from another's: names, the party's own columns (between the serial
/// and the balance) and the statement of the balances.
struct PartyBalancesShape
{
    QString windowName;
    QString caption;
    QList<GridColumn> partyColumns; // three columns
    std::function<Ledger::Balances(const QSqlDatabase &, CustLedger::Side, const QDate &)> statement;
};

/// The balance of every party with live journal rows, largest first, all of them or only the debit or the
/// credit balances, with the total of those listed. It only reads.
class PartyBalancesWindow : public QWidget
{
    Q_OBJECT
public:
    PartyBalancesWindow(const PartyBalancesShape &shape, QWidget *parent);

    QGroupBox *Frame1;
    QLabel *Label1;
    QComboBox *Cmb_DrCr;
    QPushButton *Cmd_Show;
    QPushButton *Cmd_ExpXls;
    QGroupBox *Frame2;
    GridView *Grid1;
    QLabel *lbl_TotalBalance;

    void Load_DRCR();
    void Load_EmptyGrid1();
    /// Lists the balances of the choice in Cmb_DrCr and their total.
    void Load_Grid1();
    void Exp_Xls();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void setTotal(const QString &figure);

    PartyBalancesShape m_shape;
};
