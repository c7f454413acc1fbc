#pragma once

#include "core/refusal.h"

class QWidget;

namespace RegisterWindow {

/// Shows a refusal's text and puts the focus on the control of the window it names, if any.
void refuse(QWidget *window, const Refusal &refusal);

} // namespace RegisterWindow
