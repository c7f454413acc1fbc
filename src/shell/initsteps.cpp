#include "shell/initsteps.h"

#include "core/schema.h"

void registerInitSteps()
{
    static bool done = false;
    if (done)
        return;
    done = true;
}
