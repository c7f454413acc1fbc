#pragma once

/// True when the logged-in login is an administrator; otherwise says so (or why it cannot tell) and is false.
bool requireAdministrator();
