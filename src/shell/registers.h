#pragma once

#include "shell/registers_data.h"

#include <QList>
#include <QString>

class QWidget;

namespace Registers {

/// The message that names the empty registers, each by its menu entry; empty when none is.
QString emptyMessage(const QList<Register> &empty);

} // namespace Registers

/// When the window first shows, names in one message each register of the list that is still empty, so that
/// an empty pick list is not a puzzle; the window opens all the same. Windows call it once, when built.
void requireRegisters(QWidget *window, const QList<Registers::Register> &registers);
