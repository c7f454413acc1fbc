#include "advice/frm_ANCP04.h"
#include "shell/windowregistry.h"

void registerAdviceWindows()
{
    using WindowRegistry::Mode;
    WindowRegistry::add("frm_ANCP04", Mode::Child, [](QWidget *parent) { return new frm_ANCP04(parent); });
}
