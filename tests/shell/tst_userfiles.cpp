#include "common/dialoganswer.h"
#include "common/filesizelimit.h"
#include "common/killedwrite.h"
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
#include <grp.h>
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

// Another login (nobody, which only root may become) racing a name in a shared folder: it swaps the name, as
// fast as it can, between a plain file of its own and a link of its own to `victim`, until the racer goes.
class LinkRacer
{
public:
    LinkRacer(const QString &name, const QString &victim)
    {
        const QByteArray at = QFile::encodeName(name), to = QFile::encodeName(victim);
        const QByteArray plain = at + ".racer-plain", link = at + ".racer-link";
        m_pid = ::fork();
        if (m_pid != 0)
            return;
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(1);
        for (;;) {
            ::unlink(link.constData());
            if (::symlink(to.constData(), link.constData()) == 0)
                ::rename(link.constData(), at.constData());
            const int fd = ::open(plain.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd >= 0 && ::close(fd) == 0)
                ::rename(plain.constData(), at.constData());
        }
    }
    ~LinkRacer()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    LinkRacer(const LinkRacer &) = delete;
    LinkRacer &operator=(const LinkRacer &) = delete;

private:
    pid_t m_pid = -1;
};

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

    // A link in a folder every login may write to and marked sticky (the system's temporary folder, a shared
    // drop folder) is followed only where the kernel would follow it for an open (fs.protected_symlinks):
    // the user's own link or the folder owner's. Another login's there, or a chain of links through it, is
    // refused on every road, named, and nothing is written: the file it leads to keeps its bytes. The
    // test is root's, as the program may be, whom the kernel holds to the rule too.
    void linksInSharedFolders_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("followed");
        for (const QString &road : Roads) {
            const QByteArray r = road.toLatin1();
            QTest::addRow("%s: another login's link", r.constData()) << road << "other's" << false;
            QTest::addRow("%s: a link of ours through another login's", r.constData())
                << road << "chain" << false;
            QTest::addRow("%s: the folder owner's link", r.constData()) << road << "folder owner's" << true;
            QTest::addRow("%s: the user's own link", r.constData()) << road << "own" << true;
            QTest::addRow("%s: another login's link, the folder not sticky", r.constData())
                << road << "not sticky" << true;
        }
    }
    void linksInSharedFolders()
    {
        QFETCH(QString, road);
        QFETCH(QString, kind);
        QFETCH(bool, followed);
        TestDb t;
        REQUIRE_DB(t);
        t.writeSettingsFile();
        const uid_t other = 65534;
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkdir("shared") && QDir(root.path()).mkdir("files") &&
                QDir(root.path()).mkdir("lists"));
        const QString shared = root.filePath("shared"), files = root.filePath("files");
        const QByteArray sharedName = QFile::encodeName(shared);
        QCOMPARE(::chmod(sharedName.constData(), kind == "not sticky" ? 0777 : 01777), 0);
        if ((kind == "folder owner's" || kind == "own") && ::chown(sharedName.constData(), other, other) != 0)
            QSKIP("no right to give a folder to another login");
        const QString real = QDir(files).filePath("real");
        const QByteArray earlier = writeEarlier(road, real);
        QCOMPARE(::chmod(QFile::encodeName(real).constData(), 0600), 0);
        // The name the user gives, and the link in the shared folder.
        const QString path = QDir(kind == "chain" ? root.filePath("lists") : shared).filePath(nameOn(road));
        const QString link = kind == "chain" ? QDir(shared).filePath("hop") : path;
        QVERIFY(QFile::link(real, link));
        if (kind == "chain")
            QVERIFY(QFile::link(link, path));
        if (kind != "own" && ::lchown(QFile::encodeName(link).constData(), other, other) != 0)
            QSKIP("no right to give a link to another login");
        const QStringList sharedBefore = entries(shared), filesBefore = entries(files);

        MessageSpy spy;
        writeBy(road, path);

        QVERIFY(QFileInfo(path).isSymLink() && QFileInfo(link).isSymLink());
        QCOMPARE(QFileInfo(link).symLinkTarget(), real);
        QCOMPARE(entries(shared), sharedBefore);
        QCOMPARE(entries(files), filesBefore);
        if (followed) {
            QCOMPARE(spy.texts(), toldWritten(road, path));
            QVERIFY(bytesOf(real).startsWith(magicOf(road)));
            return;
        }
        QCOMPARE(bytesOf(real), earlier);
        const QString why =
            kind == "chain" ? "it leads through " + link + ", a link" : QString("it is a link");
        const QString told = "The file " + path + " was not written: " + why +
                             " that another login left in the shared folder " + shared +
                             ", and VORANTIK does not write through it. Choose another name. The earlier "
                             "file of that name is kept as it was.";
        QVERIFY(!spy.records.isEmpty());
        QCOMPARE(spy.records.last().kind, Msg::Kind::Stop);
        QCOMPARE(spy.last(), road == "backup" ? "The backup of the database was not made:\n" + told : told);
    }

    // Another login racing a link at the name in a shared folder, swapping it between a plain file and a
    // link to a file of root's, while root writes the name again and again, by UserFile and through the
    // export's own dialog as a user types: the file the link leads to is never written, and each write lands
    // at the name or is refused in the office's words, the link named.
    void anotherLoginRacingALink_data()
    {
        QTest::addColumn<QString>("through");
        QTest::addColumn<int>("writes");
        QTest::newRow("UserFile") << "file" << 3000;
        QTest::newRow("the export's dialog, typed") << "dialog" << 40;
    }
    void anotherLoginRacingALink()
    {
        QFETCH(QString, through);
        QFETCH(int, writes);
        if (::geteuid() != 0)
            QSKIP(
                "another login races the name only where the tests run as root, who takes the nobody login");
        // On a memory disk where there is one: the race wants many writes, and each one's flush to the disk
        // costs nothing there.
        QTemporaryDir root((QFileInfo("/dev/shm").isDir() ? QString("/dev/shm") : QDir::tempPath()) +
                           "/vorantik-race-XXXXXX");
        QVERIFY(QDir(root.path()).mkdir("shared") && QDir(root.path()).mkdir("files"));
        const QString shared = root.filePath("shared"), files = root.filePath("files");
        QCOMPARE(::chmod(QFile::encodeName(root.path()).constData(), 0755), 0);
        QCOMPARE(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
        const QString victim = QDir(files).filePath("victim");
        const QByteArray victimBytes = writeEarlier("export", victim);
        const ino_t victimInode = statOf(victim).st_ino;
        const QString path = QDir(shared).filePath("list.xls");
        const QByteArray bytes = "\"NAME\"\r\n\"RAVI KUMAR 9847000001\"\r\n";

        LinkRacer racer(path, victim);
        const auto racing = [&path] {
            struct stat st = {};
            return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && st.st_uid == 65534;
        };
        QTRY_VERIFY(racing());
        const QString refused =
            "The file " + path +
            " was not written: it is a link that another login left in the shared folder " + shared +
            ", and VORANTIK does not write through it. Choose another name.";
        const QString kept = " The earlier file of that name is kept as it was.";
        GridView grid;
        grid.setColumns({{.caption = "NAME", .widthTwips = 2000}});
        grid.rows()->appendRow({"RAVI KUMAR 9847000001"});
        int written = 0, refusals = 0;
        for (int i = 0; i < writes; ++i) {
            bool ok = false;
            QString error, writtenAt = path;
            if (through == "file") {
                UserFile f(path);
                ok = f.create() && f.write(bytes) == bytes.size() && f.commit();
                error = f.errorText();
            } else {
                MessageSpy spy;
                DialogAnswer answer;
                answerSaveDialog(shared, "list.xls", &answer);
                Exp_Xls(&grid, nullptr);
                QVERIFY(answer.shown && !spy.records.isEmpty());
                // The dialog's own listing follows the racer's file as it comes and goes, and may hand
                // back another name in the folder than the one typed ("list.xls.xls"): the message names
                // the file that was written, and that is the file looked at.
                static const QString success = QStringLiteral("Successfully Export to ");
                ok = spy.records.size() == 1 && spy.records.last().kind == Msg::Kind::Information &&
                     spy.last().startsWith(success);
                if (ok)
                    writtenAt = spy.last().mid(success.size());
                error = ok ? QString() : spy.last();
                QCOMPARE(spy.records.last().kind, ok ? Msg::Kind::Information : Msg::Kind::Stop);
            }
            if (ok) {
                ++written;
                // Root's file now, which the racer cannot replace: taken away, so that the race goes on.
                QCOMPARE(QFileInfo(writtenAt).absolutePath(), shared);
                QVERIFY(!QFileInfo(writtenAt).isSymLink());
                QVERIFY(bytesOf(writtenAt).startsWith(bytes));
                QCOMPARE(::unlink(QFile::encodeName(writtenAt).constData()), 0);
            } else {
                ++refusals;
                QVERIFY2(error == refused || error == refused + kept, qPrintable(error));
            }
        }
        QCOMPARE(bytesOf(victim), victimBytes);
        QCOMPARE(statOf(victim).st_ino, victimInode);
        QCOMPARE(entries(files), QStringList{"victim"});
        // Both were met: the race ran.
        QVERIFY2(written > 0 && refusals > 0,
                 qPrintable(QString("%1 written, %2 refused").arg(written).arg(refusals)));
    }

    // The write itself knows the office's database and the files SQLite keeps beside it by the entry its walk
    // found, whatever name leads there and whoever asked before: nothing is written and the office is named.
    void officeKnownByTheWrite_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a link to the office") << "link";
        QTest::newRow("a hard link to the office") << "hard link";
        QTest::newRow("its journal, not made yet, through a linked folder") << "journal";
    }
    void officeKnownByTheWrite()
    {
        QFETCH(QString, kind);
        if (TestDb::usingPostgres())
            QSKIP("the office is no file on PostgreSQL");
        TestDb t;
        REQUIRE_DB(t);
        QTemporaryDir lists;
        const QString office = t.settings().name;
        const QString folder = QFileInfo(office).absolutePath();
        QString path = lists.filePath("list.xls");
        if (kind == "link")
            QVERIFY(QFile::link(office, path));
        else if (kind == "hard link" &&
                 ::link(QFile::encodeName(office).constData(), QFile::encodeName(path)) != 0)
            QSKIP("the office's disk is not the temporary folder's");
        else if (kind == "journal") {
            QVERIFY(QFile::link(folder, lists.filePath("office")));
            path = lists.filePath("office/" + QFileInfo(office).fileName() + "-journal");
        }
        const QStringList before = entries(folder);
        const QByteArray officeBytes = bytesOf(office);
        const ino_t officeInode = statOf(office).st_ino;

        MessageSpy spy;
        GridModel m;
        m.setColumns({{.caption = "NAME", .widthTwips = 2000}});
        m.setRows({{"RAVI KUMAR"}});
        QVERIFY(!Export_Grid(m, path, "\t", "\""));
        QCOMPARE(spy.records.size(), 1);
        QCOMPARE(spy.records.first().kind, Msg::Kind::Stop);
        QString told =
            "The file " + path +
            " was not written: it is the database VORANTIK is working in, or one of the files SQLite "
            "keeps beside it: saving there would destroy the office's records. Choose another name.";
        if (kind != "journal")
            told += " The earlier file of that name is kept as it was.";
        QCOMPARE(spy.last(), told);
        QCOMPARE(bytesOf(office), officeBytes);
        QCOMPARE(statOf(office).st_ino, officeInode);
        QCOMPARE(entries(folder), before);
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
        QTest::addColumn<int>("limit");
        QTest::newRow("its disk full") << "full" << 0;
        // Under a limit of 64 KiB SQLite stops past it with the part empty again: the disk's answer is asked
        // past what the backup needed, not of one block.
        QTest::newRow("past a file-size limit of 8 KiB") << "limit" << 8192;
        QTest::newRow("past a file-size limit of 64 KiB") << "limit" << 65536;
        QTest::newRow("a read-only disk") << "read-only" << 0;
    }
    void backupNotMade()
    {
        QFETCH(QString, kind);
        QFETCH(int, limit);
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
                limited = fsize.emplace(rlim_t(limit)).isSet();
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

    // A write killed half-way (SIGKILL, as a user's kill -9 or a crash) leaves its part, a hidden name with
    // the program's mark; the next write of that name removes it and the journal SQLite kept beside it, and
    // a start for the folder the program proposes removes every one. A part whose writer still runs stays,
    // and so does every file of the user's, whatever its name: one named as the earlier parts were, one
    // named as a part is now, a copy of a part (under its very name, in another folder), a link.
    void killedWritesLeaveNoPart()
    {
        QTemporaryDir dir, copies;
        const QString path = dir.filePath("list.xls");
        QVERIFY(writeAndDie(path, true) > 0);
        const QString killedPart = entries(dir.path()).value(0);
        QVERIFY2(
            QRegularExpression("^\\.list\\.xls\\.vorantik-part-[0-9a-f]{12}$").match(killedPart).hasMatch(),
            qPrintable(killedPart));
        QVERIFY(writeAndDie(dir.filePath("other.xls"), true) > 0);
        QVERIFY(writeAndDie(dir.filePath("notes.txt"), true) > 0);
        QVERIFY(writeAndDie(dir.filePath(QString(250, 'L') + ".pdf"), true) > 0);
        const QStringList killedParts = entries(dir.path());
        const pid_t running = writeAndDie(path, false);
        QVERIFY(running > 0);
        const auto stop = qScopeGuard([running] {
            ::kill(running, SIGKILL);
            ::waitpid(running, nullptr, 0);
        });
        QStringList runningPart = entries(dir.path());
        for (const QString &part : killedParts)
            runningPart.removeOne(part);
        QCOMPARE(killedParts.size(), 4);
        QCOMPARE(runningPart.size(), 1);
        QVERIFY(QFile::copy(dir.filePath(killedPart), QDir(copies.path()).filePath(killedPart)));
        // The journal SQLite kept beside the killed part, and the user's files.
        const QStringList users = {"list.xls.part-backup", "list.xls.part-abc123",
                                   ".list.xls.vorantik-part-0123456789ab", "list.xls.vorantik-part-link"};
        for (const QString &name : QStringList{killedPart + "-journal"} + users.mid(0, 3)) {
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("kept\n");
        }
        QVERIFY(QFile::link(dir.filePath("other.xls"), dir.filePath(users.last())));
        // All of an earlier run: older than this process.
        for (const QString &name : entries(dir.path()))
            QVERIFY(datedEarlier(dir.filePath(name)));
        QVERIFY(datedEarlier(QDir(copies.path()).filePath(killedPart)));

        MessageSpy spy;
        GridModel m;
        m.setColumns({{.caption = "NAME", .widthTwips = 2000}});
        m.setRows({{"RAVI KUMAR"}});
        QVERIFY(Export_Grid(m, path, "\t", "\""));
        QStringList left = entries(dir.path());
        QVERIFY(!left.contains(killedPart) && !left.contains(killedPart + "-journal"));
        QVERIFY(left.contains("list.xls"));
        for (const QString &name : users)
            QVERIFY2(left.contains(name), qPrintable(name));
        // The others' parts and the running writer's.
        for (const QString &part : killedParts + runningPart)
            QVERIFY2(left.contains(part) == (part != killedPart), qPrintable(part));

        UserFile::removeLeftParts(dir.path());
        UserFile::removeLeftParts(copies.path());
        left = entries(dir.path());
        QStringList kept = users + runningPart + QStringList{"list.xls"};
        kept.sort();
        QCOMPARE(left, kept);
        QCOMPARE(entries(copies.path()), QStringList{killedPart});
        QCOMPARE(spy.texts(), QStringList{"Successfully Export to " + path});
    }
};

VORANTIK_TEST(TestUserFiles)
#include "tst_userfiles.moc"
