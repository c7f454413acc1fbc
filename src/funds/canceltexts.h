#pragma once

#include "core/money.h"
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

} // namespace CancelTexts
