#include "common/dialoganswer.h"
#include "common/filesizelimit.h"
#include "common/messagespy.h"
#include "common/printtofile.h"
#include "common/smalldisk.h"
#include "common/testdb.h"
#include "common/testmain.h"
#include "core/userfile.h"
#include "reports/printreport.h"
#include "shell/backup.h"
#include "shell/frm_ExpImpMenuDetails.h"
#include "shell/gridview.h"
#include "shell/listgrid.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct stat statOf(const QString &path)
{
    struct stat st = {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st;
}

// Every entry of a folder, hidden ones and links included.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// The file a road writes, by the name it writes, and what such a file begins with.
QString nameOn(const QString &road)
{
    if (road == "export")
        return "list.xls";
    if (road == "pdf")
        return "list.pdf";
    if (road == "print")
        return "print.pdf";
    if (road == "exchange")
        return "menu.dat";
    return "office.bak";
}

QByteArray magicOf(const QString &road)
{
    if (road == "export")
        return "\"NAME\"";
    if (road == "pdf" || road == "print")
        return "%PDF-";
    if (road == "backup" && TestDb::usingPostgres())
        return "PGDMP";
    return "SQLite format 3";
}

// An earlier file a road can be written over: the exchange takes over an earlier file's other tables, so
// its earlier file is an exchange file.
QByteArray writeEarlier(const QString &road, const QString &path)
{
    if (road == "exchange") {
        {
            QSqlDatabase d = QSqlDatabase::addDatabase("QSQLITE", "earlier_file");
            d.setDatabaseName(path);
            d.open();
            QSqlQuery(d).exec("CREATE TABLE M_Tbl_MenuDetails (Menu_Id INTEGER, Group_Id INTEGER, Group_Name "
                              "TEXT, Menu_Name TEXT, Menu_Caption TEXT)");
            QSqlQuery(d).exec("CREATE TABLE NOTES (NOTE TEXT)");
            d.close();
        }
        QSqlDatabase::removeDatabase("earlier_file");
    } else {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write("the earlier file\n");
    }
    return bytesOf(path);
}

// Writes the road's file as a user does, the name answered in its save dialog; the preview and the exchange
// window closed after.
void writeBy(const QString &road, const QString &path)
{
    FileDialogAnswer answer(path);
    if (road == "export") {
        GridView grid;
        grid.setColumns({{.caption = "NAME", .widthTwips = 2000}});
        grid.rows()->appendRow({"RAVI KUMAR 9847000001"});
        Exp_Xls(&grid, nullptr);
    } else if (road == "pdf" || road == "print") {
        Reports::ReportDocument doc;
        doc.name = "LIST";
        doc.paperTwips = QSize(11906, 16838);
        Reports::ReportItem item;
        item.font = QFont("DejaVu Sans", 10);
        item.text = "RAVI KUMAR 9847000001";
        item.lines = {{QPointF(1000, 1000), item.text}};
        doc.pages << Reports::ReportPage{};
        doc.pages.first().items << item;
        QPointer<QPrintPreviewDialog> preview = Reports::showPreview(doc);
        if (road == "pdf") {
            preview->findChild<QAction *>("act_SavePdf")->trigger();
        } else {
            DialogAnswer printed;
            printToFile(preview, path, &printed);
        }
        if (preview)
            preview->close();
    } else if (road == "exchange") {
        frm_ExpImpMenuDetails w;
        w.findChild<QRadioButton *>("Option1")->click();
        w.findChild<QPushButton *>("Cmd_Browse")->click();
        w.findChild<QPushButton *>("Cmd_Proceed")->click();
    } else {
        backupDatabase(nullptr);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// What the road tells the user of a file written.
QStringList toldWritten(const QString &road, const QString &path)
{
    if (road == "export")
        return {"Successfully Export to " + path};
    if (road == "exchange")
        return {"Want to proceed preparing Data(Y/N)?", "EXPORT SUCCESSFULLY DONE..."};
    if (road == "backup")
        return {"The backup of the database was written to\n" + path};
    return {};
}

const QStringList Roads = {"export", "pdf", "print", "exchange", "backup"};

} // namespace

/// The files a user names (the list export, the PDF saved or printed to a file, the menu exchange file, the
/// backup), written through
/// their windows onto the real file system: what the earlier file was stays (its permissions, its group, a
/// symbolic link and where it leads), nothing is left beside the file, and what a killed write left is
/// removed.
class TestUserFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void writtenOverWhatTheNameWas_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("kind");
        for (const QString &road : Roads) {
            const QByteArray r = road.toLatin1();
            QTest::addRow("%s: an earlier file its owner's alone", r.constData()) << road << "owner-only";
            QTest::addRow("%s: an earlier file of another group", r.constData()) << road << "group";
            QTest::addRow("%s: a link to a link to a file", r.constData()) << road << "links";
            QTest::addRow("%s: a link to no file yet", r.constData()) << road << "dangling";
            QTest::addRow("%s: a link to a link to the office", r.constData()) << road << "office";
        }
    }
    void writtenOverWhatTheNameWas()
    {
        QFETCH(QString, road);
        QFETCH(QString, kind);
        TestDb t;
        REQUIRE_DB(t);
        t.writeSettingsFile();
        if (kind == "office" && TestDb::usingPostgres())
            QSKIP("the office is no file on PostgreSQL");
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkdir("lists") && QDir(root.path()).mkdir("files"));
        const QString lists = root.filePath("lists"), files = root.filePath("files");
        const QString path = QDir(lists).filePath(nameOn(road));
        const QString hop = QDir(files).filePath("hop"), real = QDir(files).filePath("real");
        const QString office = t.settings().name;

        // The file the name leads to, and what it held.
        QString written = path;
        QByteArray earlier;
        mode_t mode = 0;
        gid_t group = ::getegid();
        if (kind == "owner-only" || kind == "group") {
            earlier = writeEarlier(road, path);
            mode = kind == "group" ? 0660 : 0600;
            QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode), 0);
            // Another group of this user's: as root any group, else the first other one it has.
            gid_t groups[64];
            const int n = ::getgroups(64, groups);
            for (int i = 0; kind == "group" && i < n; ++i)
                if (groups[i] != group) {
                    group = groups[i];
                    break;
                }
            if (kind == "group" && group == ::getegid() && ::geteuid() == 0)
                group = 65534;
            if (kind == "group" && group == ::getegid())
                QSKIP("this user has no other group");
            QCOMPARE(::chown(QFile::encodeName(path).constData(), uid_t(-1), group), 0);
        } else if (kind == "links") {
            earlier = writeEarlier(road, real);
            mode = 0600;
            QCOMPARE(::chmod(QFile::encodeName(real).constData(), mode), 0);
            QVERIFY(QFile::link(real, hop) && QFile::link(hop, path));
            written = real;
        } else if (kind == "dangling") {
            QVERIFY(QFile::link(real, path));
            written = real;
        } else {
            QVERIFY(QFile::link(office, hop) && QFile::link(hop, path));
            written = office;
        }
        const QStringList listsBefore = entries(lists), filesBefore = entries(files);
        const struct stat before = statOf(written);
        const QByteArray officeBefore = bytesOf(office);

        MessageSpy spy;
        writeBy(road, path);

        QCOMPARE(entries(lists), listsBefore.isEmpty() ? QStringList{nameOn(road)} : listsBefore);
        QCOMPARE(entries(files), kind == "dangling" ? QStringList{"real"} : filesBefore);
        if (kind != "owner-only" && kind != "group") {
            QVERIFY(QFileInfo(path).isSymLink());
            QCOMPARE(QFileInfo(path).symLinkTarget(), kind == "dangling" ? real : hop);
        }
        if (kind == "office") {
            QCOMPARE(spy.records.size(), 1);
            QCOMPARE(spy.records.first().kind, Msg::Kind::Stop);
            QVERIFY2(spy.last().startsWith(path + " is the database"), qPrintable(spy.last()));
            QCOMPARE(statOf(office).st_ino, before.st_ino);
            QVERIFY(bytesOf(office).startsWith("SQLite format 3"));
            QCOMPARE(bytesOf(office).size(), officeBefore.size());
            return;
        }
        QCOMPARE(spy.texts(), toldWritten(road, path));
        const QByteArray now = bytesOf(written);
        QVERIFY2(now.startsWith(magicOf(road)), now.left(40).constData());
        QVERIFY(now != earlier);
        const struct stat after = statOf(written);
        QVERIFY(S_ISREG(after.st_mode));
        // The backup holds every record: its owner's alone, whatever the earlier file was.
        if (road == "backup")
            QCOMPARE(after.st_mode & 0777, mode_t(0600));
        else if (mode != 0)
            QCOMPARE(after.st_mode & 0777, mode);
        if (kind == "group")
            QCOMPARE(after.st_gid, group);
    }

    // A name as long as the system takes (255 bytes) is written on every road, though its part's name would
    // be longer; one byte more is refused in the office's words, naming the file and what to do.
    void longNames_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<int>("length");
        for (const QString &road : Roads) {
            const QByteArray r = road.toLatin1();
            QTest::addRow("%s: 250 characters", r.constData()) << road << 250;
            QTest::addRow("%s: 255 characters", r.constData()) << road << 255;
            // Qt's print dialog refuses a longer name itself ("is not writable"), with the dialog open.
            if (road != "print")
                QTest::addRow("%s: 256 characters", r.constData()) << road << 256;
        }
    }
    void longNames()
    {
        QFETCH(QString, road);
        QFETCH(int, length);
        TestDb t;
        REQUIRE_DB(t);
        t.writeSettingsFile();
        QTemporaryDir dir;
        const QString name = nameOn(road);
        const QString path = dir.filePath(QString(length - name.size(), 'L') + name);
        MessageSpy spy;
        writeBy(road, path);
        if (length <= 255) {
            QCOMPARE(spy.texts(), toldWritten(road, path));
            QCOMPARE(entries(dir.path()), QStringList{QFileInfo(path).fileName()});
            QVERIFY(bytesOf(path).startsWith(magicOf(road)));
            return;
        }
        QCOMPARE(entries(dir.path()), QStringList());
        QVERIFY(!spy.records.isEmpty());
        QCOMPARE(spy.records.last().kind, Msg::Kind::Stop);
        const QString told =
            "The file " + path +
            " was not written: the name is longer than the disk takes. Choose a shorter name.";
        QCOMPARE(spy.last(), road == "backup" ? "The backup of the database was not made:\n" + told : told);
    }

    // The backup told in the office's words, the file named and what to do, whatever its writer (SQLite's
    // VACUUM INTO, pg_dump) said: its own disk full, the process's file-size limit (the disk refusing past it
    // with EFBIG), a read-only disk. The earlier backup stays as it was and nothing is left beside it.
    void backupNotMade_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("its disk full") << "full";
        QTest::newRow("past the file-size limit") << "limit";
        QTest::newRow("a read-only disk") << "read-only";
    }
    void backupNotMade()
    {
        QFETCH(QString, kind);
        TestDb t;
        REQUIRE_DB(t);
        t.writeSettingsFile();
        SmallDisk disk(1 << 20);
        QTemporaryDir plain;
        if (kind != "limit" && !disk.isMounted())
            QSKIP("no right to mount a disk of the test's own");
        const QString folder = kind == "limit" ? plain.path() : disk.path();
        const QString path = QDir(folder).filePath("office.bak");
        const QByteArray earlier = writeEarlier("backup", path);
        if (kind == "full")
            QVERIFY(disk.fill(4096));
        if (kind == "read-only")
            QVERIFY(disk.makeReadOnly());
        const QStringList before = entries(folder);

        MessageSpy spy;
        bool limited = kind != "limit";
        {
            std::optional<FileSizeLimit> fsize;
            if (kind == "limit")
                limited = fsize.emplace(rlim_t(8192)).isSet();
            writeBy("backup", path);
        }
        QVERIFY(limited);
        QCOMPARE(bytesOf(path), earlier);
        QCOMPARE(entries(folder), before);
        const QString why =
            kind == "read-only"
                ? "the folder " + folder + " cannot be written. Choose another folder."
                : QString("the disk is full. Make room on it, or choose another disk, and try again.");
        QCOMPARE(spy.texts(), QStringList{"The backup of the database was not made:\nThe file " + path +
                                          " was not written: " + why +
                                          " The earlier file of that name is kept as it was."});
        QCOMPARE(spy.records.first().kind, Msg::Kind::Stop);
    }

    // A write killed half-way (SIGKILL, as a user's kill -9 or a crash) leaves its part; the next write of
    // that name removes it, and so does a start for the folder the program proposes, of the names it writes.
    // A part whose writer still runs, a file the user keeps under a like name, a link, and another name's
    // part stay to the next write of their own.
    void killedWritesLeaveNoPart()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("list.xls");
        // A writer that makes its part, writes into it, and is killed, or waits to be.
        auto writer = [](const QString &name, bool killed) {
            const pid_t pid = ::fork();
            if (pid == 0) {
                UserFile f(name);
                if (f.create() && f.write(QByteArray(1 << 17, 'x')) == 1 << 17)
                    ::raise(killed ? SIGKILL : SIGSTOP);
                ::_exit(1);
            }
            int status = 0;
            ::waitpid(pid, &status, killed ? 0 : WUNTRACED);
            return killed ? (WIFSIGNALED(status) ? pid : -1) : (WIFSTOPPED(status) ? pid : -1);
        };
        QVERIFY(writer(path, true) > 0);
        const QString killedPart = entries(dir.path()).value(0);
        QVERIFY(writer(dir.filePath("other.xls"), true) > 0);
        QVERIFY(writer(dir.filePath("notes.txt"), true) > 0);
        QVERIFY(writer(dir.filePath(QString(250, 'L') + ".pdf"), true) > 0);
        const pid_t running = writer(path, false);
        QVERIFY(running > 0);
        const auto stop = qScopeGuard([running] {
            ::kill(running, SIGKILL);
            ::waitpid(running, nullptr, 0);
        });
        const QStringList parts = entries(dir.path());
        QCOMPARE(parts.size(), 5);
        // The killed writes were of an earlier run: their parts are older than this process.
        const timespec earlierRun[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
        for (const QString &part : parts)
            QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(dir.filePath(part)).constData(), earlierRun, 0),
                     0);
        // A journal SQLite kept beside the killed part, a file of the user's under a like name and a link.
        const QStringList users = {killedPart + "-journal", "list.xls.part-1", "list.xls.part-abc123.txt",
                                   "list.xls.part-Lnk123"};
        for (const QString &name : users.mid(0, 3)) {
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("kept\n");
            f.close();
            QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(dir.filePath(name)).constData(), earlierRun, 0),
                     0);
        }
        QVERIFY(QFile::link(dir.filePath("other.xls"), dir.filePath(users.last())));

        MessageSpy spy;
        GridModel m;
        m.setColumns({{.caption = "NAME", .widthTwips = 2000}});
        m.setRows({{"RAVI KUMAR"}});
        QVERIFY(Export_Grid(m, path, "\t", "\""));
        QStringList left = entries(dir.path());
        QVERIFY(!left.contains(killedPart) && !left.contains(killedPart + "-journal"));
        QVERIFY(left.contains("list.xls"));
        for (const QString &name : users.mid(1))
            QVERIFY2(left.contains(name), qPrintable(name));
        // The others' parts, the running writer's and the link.
        QCOMPARE(left.filter(QRegularExpression("\\.part-[A-Za-z0-9]{6}$")).size(), 5);

        UserFile::removeLeftParts(dir.path());
        left = entries(dir.path());
        QCOMPARE(left.filter(QRegularExpression("^other\\.xls\\.part-|^\\.[0-9a-f]{8}\\.part-")),
                 QStringList());
        QCOMPARE(left.filter(QRegularExpression("^notes\\.txt\\.part-[A-Za-z0-9]{6}$")).size(), 1);
        QCOMPARE(left.filter(QRegularExpression("^list\\.xls\\.part-[A-Za-z0-9]{6}$")).size(),
                 2); // and the link
        for (const QString &name : users.mid(1))
            QVERIFY2(left.contains(name), qPrintable(name));
    }
};

VORANTIK_TEST(TestUserFiles)
#include "tst_userfiles.moc"
