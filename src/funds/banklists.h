#pragma once

#include "shell/listwindow.h"

/// The lists of the bank postings and the fund transfers: between two dates, for one status, by bank or by
/// side of the transfer, with their totals per status and bank and per status.
namespace BankLists {

/// The credit list ("BCAP01") or the debit list ("BDAP01").
ListDeclaration postings(const QString &docCode);
/// The transfer list: either side, each row with its twin's bank; a double-click prints the voucher.
ListDeclaration transfers();

} // namespace BankLists

/// "LIST OF BANK CREDIT AMOUNT POSTINGS".
class frm_LstBCAP01 : public ListWindow
{
    Q_OBJECT
public:
    explicit frm_LstBCAP01(QWidget *parent = nullptr);
};

/// "LIST OF BANK DEBITED AMOUNT POSTINGS ( BDAP01 )".
class frm_LstBDAP01 : public ListWindow
{
    Q_OBJECT
public:
    explicit frm_LstBDAP01(QWidget *parent = nullptr);
};

/// "LIST FUND TRANSFER CREDIT FROM BANK".
class frm_LstFTCB01 : public ListWindow
{
    Q_OBJECT
public:
    explicit frm_LstFTCB01(QWidget *parent = nullptr);
};
