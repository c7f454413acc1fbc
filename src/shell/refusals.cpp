#include "shell/refusals.h"

#include "core/refusal.h"
#include "shell/messages.h"

#include <QWidget>

namespace Refusals {

void show(QWidget *window, const Refusal &refusal)
{
    Msg::info(refusal.text());
    if (!window || refusal.focus().isEmpty())
        return;
    if (auto *control = window->findChild<QWidget *>(refusal.focus()))
        control->setFocus();
}

} // namespace Refusals
