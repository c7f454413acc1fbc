#include "shell/startup.h"

#include "core/clock.h"
#include "core/connectionfailure.h"
#include "core/db.h"
#include "core/plannerstatistics.h"
#include "core/schema.h"
#include "core/settings.h"
#include "core/sqlitelocks.h"
#include "core/userfile.h"
#include "shell/filedialogsetup.h"
#include "shell/frm_Splash.h"
#include "shell/initsteps.h"
#include "shell/listgrid.h"
#include "shell/messages.h"
#include "shell/windowroutines.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QLockFile>
#include <QTextStream>
#include <csignal>
#include <cstdio>
#include <memory>
#include <termios.h>
#include <unistd.h>

namespace Startup {

static const QString ConnectionFailureTitle = QStringLiteral(" Connection Failure");
static const QString ConnectionFailureText =
    QStringLiteral(" Data Source Name Does Not Exsist.Cannot Continue!!\r\nPlease, Check ODBC Data Source.");

// Held for the whole run on an embedded database, so the restore program knows the file is in use.
static std::unique_ptr<QLockFile> g_databaseLock;

static void holdDatabaseLock(const AppSettings::DatabaseSettings &s)
{
    if (s.driver != "QSQLITE")
        return;
    auto lock = std::make_unique<QLockFile>(s.name + ".lock");
    lock->setStaleLockTime(0);
    if (lock->tryLock(0))
        g_databaseLock = std::move(lock);
}

static ConnectionFailure::Target targetOf(const AppSettings::DatabaseSettings &s)
{
    ConnectionFailure::Target t;
    t.settingsFile = AppSettings::filePath();
    t.driver = s.driver;
    t.name = s.name;
    t.host = s.host;
    t.port = s.port;
    t.user = s.user;
    return t;
}

// Opens the program's connection; false with what failed and what to do, and whether the ODBC driver manager
// found no data source of the settings' name. An SQLite file must be there (and usable) unless the run is to
// create it.
static bool openDatabase(const AppSettings::DatabaseSettings &dbs, bool creating, QString *error,
                         bool *dataSourceMissing = nullptr)
{
    const ConnectionFailure::Target target = targetOf(dbs);
    if (dbs.driver == "QSQLITE" && (!creating || QFileInfo::exists(dbs.name)))
        if (const QString problem = ConnectionFailure::sqliteFileProblem(target); !problem.isEmpty()) {
            *error = problem;
            return false;
        }
    QString raw;
    if (Db::open(dbs, Db::MainConnection, &raw))
        return true;
    *error = ConnectionFailure::explain(target, raw);
    if (dataSourceMissing)
        *dataSourceMissing = ConnectionFailure::dataSourceMissing(target, raw);
    return false;
}

// The searches turn both sides of a comparison into capitals: on a database that turns a to z alone, "élise"
// would miss "ÉLISE" there and find it on SQLite. Empty when the opened database turns every letter.
static QString letterCaseProblem(const AppSettings::DatabaseSettings &dbs)
{
    try {
        const Dialect::LetterCase c = Dialect::letterCase(Db::main());
        if (c.everyLetter)
            return {};
        return ConnectionFailure::lettersNotFolded(targetOf(dbs), c.database, c.ctype, c.encoding);
    } catch (const DbError &e) {
        return e.text();
    }
}

// A search path none of whose schemas is in the database would show the office's database as empty, and
// --init-db could make nothing in it: the schema is named as missing, with where it was named.
static QString schemaProblem(const AppSettings::DatabaseSettings &dbs)
{
    try {
        if (const auto missing = Schema::missingSchema(Db::main()))
            return ConnectionFailure::schemaMissing(targetOf(dbs), missing->searchPath, missing->source,
                                                    missing->otherCase);
        return {};
    } catch (const DbError &e) {
        return e.text();
    }
}

// The header names a data source that is not there; above any other failure it would send the office to look
// in the wrong place, so that failure says only what failed and what to do.
static void connectionFailure(const QString &detail, bool dataSourceMissing = false)
{
    Msg::exclaim(dataSourceMissing ? ConnectionFailureText + "\r\n\r\n" + detail : detail,
                 ConnectionFailureTitle);
}

static void showBusyWhileWaiting()
{
    Db::setBusyWaitHook([](bool waiting) {
        if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
            return;
        if (waiting)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    });
}

void watchDialogs()
{
    // Qt's own print dialog opens a file dialog of its own: it too tells files by name, and is checked after.
    FileDialogSetup::install([] { SqliteLocks::check(); });
}

frm_Splash *Main()
{
    QString error;
    AppSettings::DatabaseSettings dbs;
    auto settings = AppSettings::openDatabaseSettings(&dbs, &error);
    if (!settings) {
        connectionFailure(error);
        return nullptr;
    }
    bool dataSourceMissing = false;
    if (!openDatabase(dbs, false, &error, &dataSourceMissing)) {
        connectionFailure(error, dataSourceMissing);
        return nullptr;
    }
    if (const QString problem = letterCaseProblem(dbs); !problem.isEmpty()) {
        connectionFailure(problem);
        return nullptr;
    }
    if (const QString problem = schemaProblem(dbs); !problem.isEmpty()) {
        connectionFailure(problem);
        return nullptr;
    }
    const QString unusable = Schema::checkUsable(Db::main());
    if (!unusable.isEmpty()) {
        connectionFailure(unusable);
        return nullptr;
    }
    // A restore stopped while it measured the tables leaves them to a start; the office works meanwhile.
    if (Db::isPostgres(Db::main()))
        PlannerStatistics::gatherBeside(dbs);
    holdDatabaseLock(dbs);
    showBusyWhileWaiting();
    installTextInputGuard();
    watchDialogs();
    // What exports killed half-way left in the folder the program proposes for them.
    UserFile::removeLeftParts(exportFolder());
    auto *splash = new frm_Splash();
    splash->show();
    return splash;
}

// The answers typed or piped, read through one stream for the whole run: a stream of its own for each
// answer would take into its buffer the lines after its own (every line at once, when they are piped), and
// the next answer would find nothing left.
static QTextStream &standardInput()
{
    static QTextStream in(stdin);
    return in;
}

static QString readSecret(const QString &prompt)
{
    QTextStream out(stdout);
    out << prompt << Qt::flush;
    termios old{};
    const bool tty = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &old) == 0;
    if (tty) {
        termios quiet = old;
        quiet.c_lflag &= ~ECHO;
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    const QString line = standardInput().readLine();
    if (tty) {
        tcsetattr(STDIN_FILENO, TCSANOW, &old);
        out << "\n" << Qt::flush;
    }
    return line;
}

static QString askLine(const QString &prompt)
{
    QTextStream out(stdout);
    out << prompt << Qt::flush;
    return standardInput().readLine();
}

static int initDb(const QCommandLineParser &p)
{
    QTextStream err(stderr);
    QString error;
    AppSettings::DatabaseSettings dbs;
    if (!AppSettings::openDatabaseSettings(&dbs, &error)) {
        err << error << "\n";
        return 1;
    }
    if (!openDatabase(dbs, true, &error)) {
        err << error << "\n";
        return 1;
    }
    for (const QString &problem : {letterCaseProblem(dbs), schemaProblem(dbs)})
        if (!problem.isEmpty()) {
            err << "The database was not initialised: " << problem << "\n";
            return 1;
        }
    InitOptions o;
    o.location = p.isSet("location") ? p.value("location") : askLine("Location name: ");
    o.prefix = p.isSet("prefix") ? p.value("prefix") : askLine("Invoice prefix: ");
    o.finYear = p.isSet("fin-year") ? p.value("fin-year") : askLine("Financial year (such as 2026-27): ");
    if (p.isSet("admin-user"))
        o.adminUser = p.value("admin-user");
    o.adminPassword = qEnvironmentVariable("VORANTIK_ADMIN_PASSWORD");
    if (o.adminPassword.isEmpty()) {
        o.adminPassword = readSecret(QStringLiteral("Password of the first login %1: ").arg(o.adminUser));
        if (readSecret("Password again: ") != o.adminPassword) {
            err << "The two passwords differ; nothing was written.\n";
            return 1;
        }
    }
    try {
        registerInitSteps();
        initDatabase(Db::main(), o);
    } catch (const std::exception &e) {
        err << "The database was not initialised: " << e.what() << "\n";
        return 1;
    }
    QTextStream(stdout) << "The database is ready. First login: " << o.adminUser.trimmed().toUpper() << "\n";
    return 0;
}

static int upgradeDb()
{
    QTextStream err(stderr);
    QString error;
    AppSettings::DatabaseSettings dbs;
    if (!AppSettings::openDatabaseSettings(&dbs, &error)) {
        err << error << "\n";
        return 1;
    }
    if (!openDatabase(dbs, false, &error)) {
        err << error << "\n";
        return 1;
    }
    try {
        const int n = Schema::upgrade(Db::main());
        QTextStream(stdout) << "Schema files applied: " << n << "\n";
        // New indexes come without figures: the planner must not choose between them blind.
        Schema::refreshStatistics(Db::main());
    } catch (const std::exception &e) {
        err << "The database was not upgraded: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

int checkDb(QTextStream &out, QTextStream &err)
{
    // A check makes nothing, not even the settings file (opening the settings makes an empty one): without
    // the file there is no database to name.
    if (const QString settings = AppSettings::filePath(); !QFileInfo::exists(settings)) {
        err << QStringLiteral(
                   "The settings file %1 does not exist, so no database was checked and nothing was "
                   "made. Name the office's settings file with --config FILE, or write %1 with "
                   "the [database] keys of the office's database.")
                   .arg(QFileInfo(settings).absoluteFilePath())
            << "\n";
        return 1;
    }
    QString error;
    AppSettings::DatabaseSettings dbs;
    if (!AppSettings::openDatabaseSettings(&dbs, &error)) {
        err << error << "\n";
        return 1;
    }
    // A check makes nothing: no folder, no empty database file.
    if (!openDatabase(dbs, false, &error)) {
        err << error << "\n";
        return 1;
    }
    for (const QString &problem : {letterCaseProblem(dbs), schemaProblem(dbs)})
        if (!problem.isEmpty()) {
            err << problem << "\n";
            return 1;
        }
    const QString unusable = Schema::checkUsable(Db::main(), true);
    if (!unusable.isEmpty()) {
        err << unusable << "\n";
        return 1;
    }
    const int version = Schema::currentVersion(Db::main());
    const QString readOnly = Schema::writeProblem(Db::main());
    if (!readOnly.isEmpty()) {
        err << QStringLiteral("The database (schema %1) can be read, but this program cannot write to it: %2")
                   .arg(version)
                   .arg(readOnly)
            << "\n";
        return 1;
    }
    out << "The database is usable (schema " << version << "); this program can read and write it.\n";
    return 0;
}

// The database commands run without a display.
static bool commandLineOnly(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "--init-db" || a == "--upgrade-db" || a == "--check-db" || a == "--help" || a == "-h")
            return true;
    }
    return false;
}

int run(int argc, char **argv)
{
    // A write past the process's file-size limit is refused (EFBIG) as a full disk refuses one: its writer
    // tells the user, where the signal would end the program in the middle of its work.
    std::signal(SIGXFSZ, SIG_IGN);
    Clock::readTimeZoneOnce();
    // The web views need one shared GL context, set before the application exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    std::unique_ptr<QCoreApplication> application;
    if (commandLineOnly(argc, argv))
        application = std::make_unique<QCoreApplication>(argc, argv);
    else
        application = std::make_unique<QApplication>(argc, argv);
    QCoreApplication &app = *application;
    app.setApplicationName("vorantik");
    app.setOrganizationName("vorantik");
    QCommandLineParser p;
    p.setApplicationDescription("VORANTIK office application");
    p.addHelpOption();
    p.addOption({"config", "Settings file.", "file"});
    p.addOption({"init-db", "Create the schema in an empty database and write its first rows."});
    p.addOption({"upgrade-db", "Bring an existing database up to this program's schema."});
    p.addOption({"check-db", "Open the database and say whether this program can use it."});
    p.addOption({"location", "Location name (with --init-db).", "name"});
    p.addOption({"prefix", "Invoice prefix (with --init-db).", "prefix"});
    p.addOption({"fin-year", "Financial year, such as 2026-27 (with --init-db).", "year"});
    p.addOption({"admin-user", "User name of the first login (with --init-db; default ADMIN).", "name"});
    p.process(app);
    if (p.isSet("config")) {
        AppSettings::setFilePath(p.value("config"));
        // Programs started from here (the restore) read the same settings file.
        qputenv("VORANTIK_CONFIG", QFileInfo(p.value("config")).absoluteFilePath().toLocal8Bit());
    }
    if (p.isSet("init-db"))
        return initDb(p);
    if (p.isSet("upgrade-db"))
        return upgradeDb();
    if (p.isSet("check-db")) {
        QTextStream out(stdout), err(stderr);
        return checkDb(out, err);
    }
    if (!Main())
        return 1;
    const int code = app.exec();
    PlannerStatistics::stop();
    // The last connection to close folds the log into the file: never a log another process has deleted.
    SqliteLocks::check();
    Db::close(Db::MainConnection);
    return code;
}

} // namespace Startup
