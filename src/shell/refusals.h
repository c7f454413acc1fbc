#pragma once

class QWidget;
class Refusal;

/// How a window answers a refusal (core Refusal): its text in the message box, then the focus on the control
/// it names.
namespace Refusals {

/// Shows the refusal's text and puts the focus on the control of the window it names, if any.
void show(QWidget *window, const Refusal &refusal);

} // namespace Refusals
