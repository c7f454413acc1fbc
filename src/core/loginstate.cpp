#include "core/loginstate.h"

LoginState &Login()
{
    static LoginState state;
    return state;
}
