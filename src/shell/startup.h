#pragma once

#include <QString>
#include <QStringList>

class QTextStream;
class frm_Splash;

/// The start of a run: command line, settings, the shared connection, then the splash window.
namespace Startup {

/// Opens `Main_Conn` from the settings and shows the splash window. On failure shows the " Connection Failure"
/// box with the database's own text and returns nullptr.
frm_Splash *Main();

/// Every dialog of the process from now on, as Main sets them up: Qt's own file dialogs, every listing of the
/// file system telling files apart by name alone, and the SQLite connections' locks looked at after each
/// dialog has closed.
void watchDialogs();

/// --check-db: says on the terminal whether the program can read and write the database; creates nothing.
/// Returns the exit code.
int checkDb(QTextStream &out, QTextStream &err);

/// The whole program: parses the command line (--config, --init-db, --upgrade-db ...) and runs.
int run(int argc, char **argv);

} // namespace Startup
