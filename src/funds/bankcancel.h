#pragma once

#include "shell/cancelwindow.h"

/// The cancellation windows of the bank credit and debit postings and of the fund transfer, one design.
namespace BankCancel {

/// The window of "BCAP01", "BDAP01" or "FTCB01" (both rows of the transfer).
CancelDeclaration declaration(const QString &docCode);

} // namespace BankCancel

/// "CANCEL BANK CREDIT AMOUNT POSTINGS ( BCAP01 )".
class frm_CNCL_BCAP01 : public CancelWindow
{
    Q_OBJECT
public:
    explicit frm_CNCL_BCAP01(QWidget *parent = nullptr)
        : CancelWindow(BankCancel::declaration(QStringLiteral("BCAP01")), parent)
    {
    }
};

/// "CANCEL BANK DEBIT AMOUNT POSTING ( BDAP01 )".
class frm_CNCL_BDAP01 : public CancelWindow
{
    Q_OBJECT
public:
    explicit frm_CNCL_BDAP01(QWidget *parent = nullptr)
        : CancelWindow(BankCancel::declaration(QStringLiteral("BDAP01")), parent)
    {
    }
};

/// "CANCEL FUND TRANSFER CREDIT FROM BANK ( FTCB01 )": both rows of the transfer at once.
class frm_CNCL_FTCB01 : public CancelWindow
{
    Q_OBJECT
public:
    explicit frm_CNCL_FTCB01(QWidget *parent = nullptr)
        : CancelWindow(BankCancel::declaration(QStringLiteral("FTCB01")), parent)
    {
    }
};
