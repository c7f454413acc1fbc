#pragma once

#include "core/settings.h"

#include <QString>

/// The PostgreSQL schemas the tests of a process work in, on the admin connection "testdb_admin".
///
/// An initialised schema is made by replaying a script of one initialised once a process. Copying it and
/// dropping it again costs the server a tenth of a second a test; so a schema its test ends with is put back
/// as it was copied and kept for the process's next test: its tables' rows, sizes and planner counts made
/// those of a fresh copy again, the rest checked to be as it was. A schema whose objects, rights or planner
/// statistics its test changed, or that a session or child process of the test may still reach, is dropped.
namespace TestSchemas {

/// Opens "testdb_admin" to the server of settings, or finds it open to that server from an earlier test: it
/// stays open for the process's tests. The error in words, or empty.
QString openAdmin(const AppSettings::DatabaseSettings &settings);
/// A new empty schema; empty, with *error set, where it cannot be made.
QString makeEmpty(QString *error);
/// An initialised schema, as --init-db makes one: kept from the process's last test or copied anew. Empty where
/// neither can be had: the caller then initialises an empty one.
QString takeInitialised(const AppSettings::DatabaseSettings &settings);
/// A test's schema at its end: kept for the next test where keepable and it could be put back as it was
/// copied, dropped otherwise.
void giveBack(const QString &schema, bool keepable);

} // namespace TestSchemas
