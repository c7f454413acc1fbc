#include "shell/shellhelpers.h"

#include "core/db.h"
#include "core/loginstate.h"
#include "shell/messages.h"
#include "shell/shell_data.h"

bool requireAdministrator()
{
    try {
        if (isAdministrator(Db::main(), Login().Login_UserID))
            return true;
        Msg::info("THIS IS FOR ADMIN LOGINS ONLY....");
    } catch (const DbError &e) {
        Msg::info(e.text());
    }
    return false;
}
