#include "shell/initsteps.h"

#include "core/schema.h"
#include "shell/menutable.h"
#include "shell/shell_data.h"

void registerInitSteps()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    // The menu catalogue: one row per control of the main window's menu, so that rights can name each.
    Schema::addInitStep([](const QSqlDatabase &db) { writeMenuCatalogue(db, MenuTable::catalogue()); });
}
