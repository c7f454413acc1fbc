#include "shell/windowregistry.h"

// Each area's register function; add one declaration and one call per area.

void registerAllWindows()
{
    static bool done = false;
    if (done)
        return;
    done = true;
}
