#include "shell/refusals.h"

#include "core/refusal.h"
#include "shell/messages.h"

#include <QWidget>

namespace Refusals {

void show(QWidget *window, const Refusal &refusal)
{
    Msg::refused(refusal, window);
}

} // namespace Refusals
