#pragma once

#include "core/money.h"
#include "funds/customerfunds_data.h"
#include "shell/cancelwindow.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QStringList>
#include <optional>

/// What the two customer cancellation windows show and say alike.
namespace CancelTexts {

/// dd/MM/yyyy, or nothing for no date.
QString dateText(const QDate &d);
/// Two decimals, or nothing for no amount.
QString amountText(const std::optional<Money> &m);
/// The lines joined by CR LF.
QString joined(const QStringList &lines);
/// " LABEL : " + what the window shows in the control named, for each pair ("txt_DocNO": the number typed).
QStringList listed(const CancelWindow &w, const QList<QPair<QString, QString>> &pairs);

/// The cancellation window of a receipt pair (FRDB03 of a customer, FRDB04 of an owner, FRDB05): its names,
/// the party's caption and line, the ledger the confirmation warns of, and how it reads and cancels.
struct ReceiptCancel
{
    QString windowName;
    QString caption;
    QString docCode;
    QString partyCaption; // "CUSTOMER NAME"
    QString partyLine;    // " CUSTOMER NAME : "
    QString ledger;       // "CUSTOMER LEDGER"
    std::function<std::optional<CustFunds::ShownReceipt>(qint64)> find;
    std::function<void(qint64 docNo, const QString &reason)> cancel;
};
CancelDeclaration receiptCancellation(const ReceiptCancel &r);

} // namespace CancelTexts
