#pragma once

#include "shell/listwindow.h"

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

/// The credit-debit listing's own controls beside the dates: the bank list with its id and the two prints.
struct CrdbControls
{
    QComboBox *Cmb_Bank = nullptr;
    QLabel *lbl_BankID = nullptr;
    QPushButton *Cmd_PrintCRDB = nullptr;
    QPushButton *Cmd_PrintCRDB_CASH = nullptr;
};

/// The day-by-day listing's bank and its two options.
struct DayByDayControls
{
    QComboBox *Cmb_Bank = nullptr;
    QRadioButton *Option1 = nullptr;
    QRadioButton *Option2 = nullptr;
};

/// The credit-debit listings of the banks: the period's totals by account head and by bank beside every
/// bank's balance, the same rows one by one, and one bank day by day. A listing's own controls are handed
/// to `controls` as the window is built.
namespace BankListings {

ListDeclaration creditDebit(const std::shared_ptr<CrdbControls> &controls);
ListDeclaration detailed();
ListDeclaration dayByDay(const std::shared_ptr<DayByDayControls> &controls);

} // namespace BankListings

/// "CRDIT - DEBIT LISTING": the period's totals per account head (Grid1) and per bank (Grid2), each bank's
/// balance (Grid4) and all banks' (Grid3) over all dates, and the printed listings of all banks or of one.
class frm_CRDBList : public ListWindowWith<CrdbControls>
{
    Q_OBJECT
public:
    explicit frm_CRDBList(QWidget *parent = nullptr);

    QComboBox *Cmb_Bank;
    QLabel *lbl_BankID;
    QPushButton *Cmd_PrintCRDB;
    QPushButton *Cmd_PrintCRDB_CASH;
    QLabel *lbl_Msg1;
    QLabel *lbl_Msg2;

    void Load_Bank();
    void Show_BankID();
    /// The listing of all banks for the period.
    void printAllBanks();
    /// The listing of the chosen bank; refused while no real bank is chosen.
    void printBank();

private:
    void showPeriodHeading();
};

/// "DETAILED CREDIT - DEBIT LISTING": every bank-side row of the period with its account head, narration and
/// creator, and the period's totals per bank.
class frm_LstDetailed_CRDB : public ListWindow
{
    Q_OBJECT
public:
    explicit frm_LstDetailed_CRDB(QWidget *parent = nullptr);
};

/// "DAY - BANK WISE BALANCE AMOUNT": one bank's debits, credits and balance for each day of the period that
/// moved money, or only the days that do not balance.
class frm_LstBankwise_BalAmount : public ListWindowWith<DayByDayControls>
{
    Q_OBJECT
public:
    explicit frm_LstBankwise_BalAmount(QWidget *parent = nullptr);

    QComboBox *Cmb_Bank;
    QRadioButton *Option1;
    QRadioButton *Option2;
};
