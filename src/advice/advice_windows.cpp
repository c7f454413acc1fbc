#include "advice/frm_ANCP04.h"
#include "advice/frm_ANCP05.h"
#include "shell/windowregistry.h"

void registerAdviceWindows()
{
    using WindowRegistry::Mode;
    WindowRegistry::add("frm_ANCP04", Mode::Child, [](QWidget *parent) { return new frm_ANCP04(parent); });
    WindowRegistry::add("frm_ANCP05", Mode::Child, [](QWidget *parent) { return new frm_ANCP05(parent); });
}
