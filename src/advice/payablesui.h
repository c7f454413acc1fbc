#pragma once

#include "shell/listwindow.h"

class QLabel;

/// What the advice-note payables windows share on the widget side.
namespace PayablesUi {

/// "NAME - dd/MM/yyyy" (with the time of day where it has one, when asked): who made a record, then when;
/// " - " stays when a part is missing.
ListCell byOn(int column, const QString &byField, const QString &onField, bool withTime);

/// While a Show of the window still reads its rows, its filters and buttons are disabled and `progress`
/// (when given) is shown, so no second Show or owner pick can start one over it: after each press of
/// "&Show Record", and after every holdIfFilling, until the window's list is filled.
void holdInputsWhileFilling(ListWindow *window, QWidget *progress = nullptr);
/// After a Show run by other means than the button.
void holdIfFilling(ListWindow *window, QWidget *progress = nullptr);

} // namespace PayablesUi
