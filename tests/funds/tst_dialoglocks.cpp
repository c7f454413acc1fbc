#include "common/dialoganswer.h"
#include "common/filesizelimit.h"
#include "common/messagespy.h"
#include "common/testdb.h"
#include "common/testmain.h"
#include "core/clock.h"
#include "core/db.h"
#include "core/db_p.h"
#include "core/rowcursor.h"
#include "core/sidereader.h"
#include "core/sqlitelocks.h"
#include "fundsfixture.h"
#include "reports/printreport.h"
#include "shell/MDI_VORANTIK.h"
#include "shell/backup.h"
#include "shell/filedialogsetup.h"
#include "shell/gridmodel.h"
#include "shell/gridview.h"
#include "shell/registerwindow.h"
#include "shell/startup.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using FundsFixture::box;
using FundsFixture::enter;
using FundsFixture::label;

// What another process (a second workstation, a backup script) reads of the file: the sqlite3 shell, which
// on leaving folds the write-ahead log in and deletes it when it finds the file unused.
QString otherProcessReads(const QString &file, const QString &sql)
{
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {file, sql});
    if (!p.waitForFinished(20000))
        return QStringLiteral("<sqlite3 did not finish>");
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed() +
           QString::fromUtf8(p.readAllStandardError()).trimmed();
}

QString receiptCountSql(qint64 no)
{
    return QStringLiteral("SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'FRDB03' AND DOC_NO = %1")
        .arg(no);
}

// This process's POSIX locks on a file, as /proc/locks lists them.
int locksOf(const QString &path)
{
    struct stat st = {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return 0;
    QFile f(QStringLiteral("/proc/locks"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QString own = QString::number(QCoreApplication::applicationPid());
    const QString inode = QStringLiteral(":%1").arg(st.st_ino);
    int n = 0;
    for (const QByteArray &line : f.readAll().split('\n')) {
        const QStringList fields = QString::fromLatin1(line).simplified().split(' ');
        if (fields.size() >= 6 && fields.at(1) == u"POSIX" && fields.at(4) == own &&
            fields.at(5).endsWith(inode))
            ++n;
    }
    return n;
}

// A receipt from customer 501 saved in the entry window: F3, answered Yes. Empty when saved, else what the
// window said.
QString saveReceipt(QWidget *w, const QString &amount)
{
    if (!FundsFixture::showActive(w))
        return QStringLiteral("<the window is not active>");
    enter(w, "txt_CustCode", "501");
    box(w, "txt_Amount")->setText(amount);
    MessageSpy spy;
    QTest::keyClick(w, Qt::Key_F3);
    if (spy.records.size() == 2 && spy.records.at(1).text.startsWith("FUND RECEIVE DEBIT SUCCESSFULLY"))
        return {};
    return spy.texts().join(" | ");
}

// An entry window opened by its menu entry, as the office opens it: modal, and active for its keys.
QWidget *openByMenu(MDI_VORANTIK &main, const QString &control)
{
    main.controlAction(control)->trigger();
    QWidget *w = QApplication::activeModalWidget();
    return w && QTest::qWaitForWindowActive(w) ? w : nullptr;
}

QPrintPreviewDialog *shownPreview()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<QPrintPreviewDialog *>(w); d && d->isVisible())
            return d;
    return nullptr;
}

// Lets the file dialog the program shows list the database's folder, as a user looking at it would, notes
// whether the process still holds its locks on the database meanwhile, then cancels it. The folder's files
// are in once the one the filter shows is: the model takes a small folder in one batch.
struct ListedFolder
{
    bool listed = false;
    bool locksHeld = false;
};

void cancelOnceListed(const QString &file, const QString &shown, ListedFolder *seen)
{
    QTimer::singleShot(0, [=] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        const QString folder = QFileInfo(file).absolutePath();
        dialog->setDirectory(folder);
        auto *model = dialog->findChild<QFileSystemModel *>();
        const QDeadlineTimer until(10000);
        while (model && !until.hasExpired() && !seen->listed) {
            const QModelIndex root = model->index(folder);
            for (int r = 0; r < model->rowCount(root); ++r)
                seen->listed = seen->listed || model->index(r, 0, root).data().toString() == shown;
            QTest::qWait(20);
        }
        QTest::qWait(200);
        seen->locksHeld = locksOf(file) > 0 && locksOf(file + "-shm") > 0;
        dialog->reject();
    });
}

// A name the test gives the output: the office's database, its log, a link to the database in another folder,
// a hard link to it beside it, or an ordinary file beside it (`ordinary`, made when `exists`).
QString outputName(const QString &kind, const QString &file, const QString &elsewhere,
                   const QString &ordinary, bool exists)
{
    const QDir folder = QFileInfo(file).absoluteDir();
    if (kind == "database")
        return file;
    if (kind == "log")
        return file + "-wal";
    if (kind == "symlink") {
        const QString link = QDir(elsewhere).filePath("current.db");
        return QFile::link(file, link) ? link : QString();
    }
    if (kind == "hardlink") {
        const QString link = folder.filePath("current.db");
        return ::link(QFile::encodeName(file).constData(), QFile::encodeName(link).constData()) == 0
                   ? link
                   : QString();
    }
    const QString path = folder.filePath(ordinary);
    if (exists) {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write("earlier\n") < 0)
            return {};
    }
    return path;
}

void outputNames_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("the database") << "database";
    QTest::newRow("its log") << "log";
    QTest::newRow("a link in another folder") << "symlink";
    QTest::newRow("a hard link beside it") << "hardlink";
    QTest::newRow("an ordinary file beside it") << "ordinary";
}

// The size of a file by stat, which opens nothing.
qint64 sizeOf(const QString &path)
{
    struct stat st = {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? qint64(st.st_size) : -1;
}

QAction *previewAction(QPrintPreviewDialog *preview, const QString &text)
{
    for (QAction *a : preview->findChildren<QAction *>())
        if (a->text() == text)
            return a;
    return nullptr;
}

// A name refused by the dialog it was typed in: the dialog still open, no question of Qt's asked, one Stop
// naming the file, and the file as it was.
void refusedWhileOpen(const DialogAnswer &answer, const MessageSpy &spy, const QString &typed,
                      qint64 sizeBefore)
{
    QVERIFY(answer.stillOpen);
    QCOMPARE(answer.qtBoxes, QStringList());
    QCOMPARE(spy.records.size(), 1);
    QCOMPARE(spy.records.first().kind, Msg::Kind::Stop);
    QVERIFY2(spy.last().startsWith(typed + " is the database"), qPrintable(spy.last()));
    QCOMPARE(sizeOf(typed), sizeBefore);
}

// Waits until a file system model has listed the folder with the file named in it; true once it has, and
// the model has had a moment to take in what it gathered.
bool listedByName(QAbstractItemModel *model, const QString &folder, const QString &name)
{
    auto *files = qobject_cast<QFileSystemModel *>(model);
    if (!files)
        return false;
    const QDeadlineTimer until(10000);
    while (!until.hasExpired()) {
        const QModelIndex root = files->index(folder);
        for (int r = 0; r < files->rowCount(root); ++r)
            if (files->index(r, 0, root).data().toString() == name) {
                QTest::qWait(200);
                return true;
            }
        QTest::qWait(20);
    }
    return false;
}

// Another process that keeps the office open, as a second copy of the program or a reader left open does:
// the sqlite3 shell, reading from a pipe, holds its locks on the file and its -shm once it has read.
class OpenReader
{
public:
    explicit OpenReader(const QString &file)
    {
        m_shell.start(QStringLiteral("sqlite3"), {file});
        m_shell.write("SELECT 'read', COUNT(*) FROM MST_BANK;\n");
        while (m_shell.waitForReadyRead(10000))
            if (m_shell.readAllStandardOutput().contains("read"))
                return;
    }
    ~OpenReader()
    {
        m_shell.closeWriteChannel();
        if (!m_shell.waitForFinished(10000))
            m_shell.kill();
    }

private:
    QProcess m_shell;
};

// What code of the process that reads a file does to the office's locks: a thread of its own opens and
// closes the database and its -shm.
void dropLocksOnAThread(const QString &file)
{
    std::thread([file] {
        for (const char *suffix : {"", "-shm"}) {
            const int fd = ::open(QFile::encodeName(file + suffix).constData(), O_RDONLY);
            if (fd >= 0)
                ::close(fd);
        }
    }).join();
}

// Another process reading the office in a transaction of its own for `seconds`, then letting go: the sqlite3
// shell, whose read in rollback-journal mode holds the file's shared lock until its COMMIT.
class HeldRead
{
public:
    HeldRead(const QString &file, int seconds)
    {
        m_shell.start(QStringLiteral("sqlite3"), {file});
        m_shell.write(
            QStringLiteral("BEGIN; SELECT 'read', COUNT(*) FROM MST_BANK;\n.shell sleep %1\nCOMMIT;\n")
                .arg(seconds)
                .toUtf8());
        m_shell.closeWriteChannel();
        while (m_shell.waitForReadyRead(10000))
            if (m_shell.readAllStandardOutput().contains("read")) {
                m_reading = true;
                return;
            }
    }
    ~HeldRead()
    {
        m_shell.kill();
        m_shell.waitForFinished(10000);
    }
    bool reading() const { return m_reading; }

private:
    QProcess m_shell;
    bool m_reading = false;
};

// A save on the connection during which the process's locks on the file are dropped and another process
// writes a row of its own; true when told saved. `otherSaid` is what the other process's INSERT answered.
bool saveWhileAnotherWrites(const QSqlDatabase &db, const QString &file, bool dropped, QString *otherSaid)
{
    return RegisterWindow::saving(nullptr, [&] {
        Transaction tx(db);
        Db::exec(db, "INSERT INTO MST_BANK (BANK_ID, BANK_NAME) VALUES (8, 'OUR BANK')");
        if (dropped) {
            dropLocksOnAThread(file);
            *otherSaid = otherProcessReads(
                file, "INSERT INTO MST_BANK (BANK_ID, BANK_NAME) VALUES (9, 'THEIR BANK'); SELECT changes()");
        }
        tx.commit();
    });
}

const QString OurBank = QStringLiteral("SELECT COUNT(*) FROM MST_BANK WHERE BANK_ID = 8");
const QString TheirBank = QStringLiteral("SELECT COUNT(*) FROM MST_BANK WHERE BANK_ID = 9");

} // namespace

/// The SQLite file's locks across the file dialogs: no dialog leaves the program writing to a log another
/// process has deleted, and none writes over the database's own files.
class TestDialogLocks : public QObject
{
    Q_OBJECT

    QString m_cwd;

private slots:
    void init()
    {
        if (TestDb::usingPostgres())
            QSKIP(
                "The locks are those of an SQLite file; a PostgreSQL server keeps no file of the program's.");
        if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty())
            QSKIP("The sqlite3 shell, the other process of these tests, is not installed.");
        Clock::setFixed(QDateTime(FundsFixture::Today, QTime(11, 0)));
        m_cwd = QDir::currentPath();
    }
    void cleanup()
    {
        Clock::setFixed({});
        FileDialogs::setHook({});
        Reports::setPreviewHook({});
        QDir::setCurrent(m_cwd);
    }

    // The office's case: the program runs in the database's folder, a receipt is printed and the Save as PDF
    // dialog lists that folder; another process then reads the file, and the next receipt saved is there for
    // it to see, the log still beside the file.
    void pdfDialogOnTheDatabasesFolder()
    {
        TestDb t;
        REQUIRE_DB(t);
        FundsFixture::seed(t.db());
        FundsFixture::writeLetterhead(t);
        const QString file = t.settings().name;
        const QString folder = QFileInfo(file).absolutePath();
        QVERIFY(QDir::setCurrent(folder));
        {
            QFile earlier(QDir(folder).filePath("earlier.pdf"));
            QVERIFY(earlier.open(QIODevice::WriteOnly));
            earlier.write("%PDF-1.4\n");
        }
        QApplication::setQuitOnLastWindowClosed(false);
        auto main = std::make_unique<MDI_VORANTIK>();
        main->show();
        QPointer<QWidget> w = openByMenu(*main, "mnu_FRDB03");
        QVERIFY(w);
        QCOMPARE(w->objectName(), QString("frm_FRN003"));
        QCOMPARE(saveReceipt(w, "500"), QString());
        QCOMPARE(label(w, "lbl_DocNO"), QString(" 1"));

        QTest::keyClick(w, Qt::Key_F4);
        QPointer<QPrintPreviewDialog> preview = shownPreview();
        QVERIFY(preview);
        auto *savePdf = preview->findChild<QAction *>("act_SavePdf");
        QVERIFY(savePdf);
        ListedFolder seen;
        cancelOnceListed(file, "earlier.pdf", &seen);
        savePdf->trigger();
        QVERIFY(seen.listed);
        QVERIFY(seen.locksHeld);
        preview->close();

        QCOMPARE(otherProcessReads(file, receiptCountSql(1)), QString("1"));
        QVERIFY(FundsFixture::showActive(w));
        QTest::keyClick(w, Qt::Key_F2);
        QCOMPARE(label(w, "lbl_DocNO"), QString(" 0"));
        QCOMPARE(saveReceipt(w, "700"), QString());
        QCOMPARE(label(w, "lbl_DocNO"), QString(" 2"));
        QCOMPARE(otherProcessReads(file, receiptCountSql(2)), QString("1"));
        QVERIFY(QFileInfo::exists(file + "-wal"));
        QTest::keyClick(w, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A file dialog Qt opens by itself (the print dialog's "print to file") is Qt's own and tells files by
    // name too, once the program has set its dialogs up as it does at start; its closing is checked after.
    void dialogQtOpensByItself()
    {
        TestDb t;
        REQUIRE_DB(t);
        const QString file = t.settings().name;
        {
            QFile earlier(QDir(QFileInfo(file).absolutePath()).filePath("earlier.pdf"));
            QVERIFY(earlier.open(QIODevice::WriteOnly));
        }
        int closed = 0;
        FileDialogSetup::install([&closed] { ++closed; });
        const auto restore = qScopeGuard([] { FileDialogSetup::install(); });
        ListedFolder seen;
        cancelOnceListed(file, "earlier.pdf", &seen);
        QVERIFY(
            QFileDialog::getSaveFileName(nullptr, "Print To File ...", QString(), "PDF (*.pdf)").isEmpty());
        QVERIFY(seen.listed);
        QVERIFY(seen.locksHeld);
        QCOMPARE(closed, 1);
    }

    // A dialog that reads the files it lists (a platform's, one Qt shows by itself) drops the locks: the
    // program's connections, the side reader's on its thread among them, are made again before their next
    // statement, and the next save is one another process sees.
    void connectionsMadeAgainAfterADialogThatReadTheFile()
    {
        TestDb t;
        REQUIRE_DB(t);
        FundsFixture::seed(t.db());
        const QString file = t.settings().name;
        QApplication::setQuitOnLastWindowClosed(false);
        auto main = std::make_unique<MDI_VORANTIK>();
        main->show();
        QPointer<QWidget> w = openByMenu(*main, "mnu_FRDB03");
        QVERIFY(w);
        QCOMPARE(saveReceipt(w, "500"), QString());
        QTest::keyClick(w, Qt::Key_Escape);

        // The list reads its totals on the side reader, which keeps its connection for the next list.
        QWidget *list = main->openWindow("frm_LstFRDB03");
        QVERIFY(list);
        auto *show = list->findChild<QPushButton *>("Cmd_Show");
        show->click();
        auto *grid = list->findChild<GridView *>("Grid1");
        QCOMPARE(grid->dataRowCount(), 1);
        QVERIFY(locksOf(file) > 0);
        QVERIFY(locksOf(file + "-shm") > 0);

        int dialogs = 0;
        FileDialogs::setHook([&](const FileDialogs::Request &) {
            ++dialogs;
            for (const char *suffix : {"", "-wal", "-shm"}) {
                const int fd = ::open(QFile::encodeName(file + suffix).constData(), O_RDONLY);
                if (fd >= 0)
                    ::close(fd);
            }
            return FileDialogs::Choice{};
        });
        list->findChild<QPushButton *>("Cmd_ExpXls")->click();
        QCOMPARE(dialogs, 1);
        QVERIFY(locksOf(file) > 0);
        QVERIFY(locksOf(file + "-shm") > 0);

        QCOMPARE(otherProcessReads(file, receiptCountSql(1)), QString("1"));
        w = openByMenu(*main, "mnu_FRDB03");
        QVERIFY(w);
        QCOMPARE(saveReceipt(w, "700"), QString());
        QTest::keyClick(w, Qt::Key_Escape);
        QCOMPARE(otherProcessReads(file, receiptCountSql(2)), QString("1"));
        QVERIFY(QFileInfo::exists(file + "-wal"));

        show->click();
        QCOMPARE(grid->dataRowCount(), 2);
        SideReader::Reading side = SideReader::start(
            t.db(), {"SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'FRDB03'", {}});
        QVERIFY(side.valid());
        const SideReader::Rows rows = side.get();
        QVERIFY(rows.ok);
        QCOMPARE(rows.rows.value(0).value(0).toLongLong(), 2);
        QCOMPARE(otherProcessReads(file, receiptCountSql(2)), QString("1"));
        QVERIFY(QFileInfo::exists(file + "-wal"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The office in the home folder, and a receipt printed to a PDF beside it through Qt's print dialog, the
    // name typed key by key into its file line, whose completer lists the folder as it is typed; or a file of
    // the database opened and closed by some other code of the process. Another process then reads the file
    // (and folds the log in, were the file unused), and the next receipt is saved: every receipt told saved
    // is one the other process counts.
    void officeKeptWhateverDropsTheLocks_data()
    {
        QTest::addColumn<QString>("road");
        QTest::newRow("a PDF name typed into the print dialog") << "print dialog";
        QTest::newRow("a file of the database opened and closed") << "file opened";
    }
    void officeKeptWhateverDropsTheLocks()
    {
        QFETCH(QString, road);
        TestDb t;
        REQUIRE_DB(t);
        FundsFixture::seed(t.db());
        FundsFixture::writeLetterhead(t);
        const QString file = t.settings().name;
        const QString folder = QFileInfo(file).absolutePath();
        const QByteArray home = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(folder));
        Startup::watchDialogs();
        const auto restore = qScopeGuard([home] {
            qputenv("HOME", home);
            FileDialogSetup::install();
        });
        QApplication::setQuitOnLastWindowClosed(false);
        auto main = std::make_unique<MDI_VORANTIK>();
        main->show();
        QPointer<QWidget> w = openByMenu(*main, "mnu_FRDB03");
        QVERIFY(w);
        QCOMPARE(saveReceipt(w, "500"), QString());
        QCOMPARE(label(w, "lbl_DocNO"), QString(" 1"));

        if (road == "print dialog") {
            QTest::keyClick(w, Qt::Key_F4);
            QPointer<QPrintPreviewDialog> preview = shownPreview();
            QVERIFY(preview);
            QAction *print = previewAction(preview, "Print");
            QVERIFY(print);
            const QString pdf = QDir(folder).filePath("receipt.pdf");
            bool listed = false;
            bool heldMeanwhile = false;
            DialogAnswer answer;
            answerNextDialog(
                "QPrintDialog",
                [&](QDialog *dialog) {
                    auto *printers = dialog->findChild<QComboBox *>("printers");
                    QVERIFY(printers);
                    const int toFile = printers->findText("Print to File (PDF)");
                    QVERIFY(toFile >= 0);
                    printers->setCurrentIndex(toFile);
                    auto *line = dialog->findChild<QLineEdit *>("filename");
                    QVERIFY(line && line->isEnabled() && line->completer());
                    line->clear();
                    line->setFocus();
                    QTest::keyClicks(line, pdf);
                    listed = listedByName(line->completer()->model(), folder, QFileInfo(file).fileName());
                    heldMeanwhile = locksOf(file) > 0 && locksOf(file + "-shm") > 0;
                    if (QAbstractItemView *popup = line->completer()->popup())
                        popup->hide();
                    QCOMPARE(line->text(), pdf);
                    dialog->findChild<QDialogButtonBox *>(QString(), Qt::FindDirectChildrenOnly)
                        ->button(QDialogButtonBox::Ok)
                        ->click();
                },
                &answer);
            print->trigger();
            QVERIFY(answer.shown);
            QVERIFY(!answer.stillOpen);
            QVERIFY(listed);
            QVERIFY(heldMeanwhile);
            QFile printed(pdf);
            QVERIFY(printed.open(QIODevice::ReadOnly));
            QVERIFY(printed.read(5) == "%PDF-");
            if (preview)
                preview->close();
            QVERIFY(locksOf(file) > 0);
            QVERIFY(locksOf(file + "-shm") > 0);
        } else {
            const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY);
            QVERIFY(fd >= 0);
            ::close(fd);
            QCOMPARE(locksOf(file), 0);
        }

        QCOMPARE(otherProcessReads(file, receiptCountSql(1)), QString("1"));
        QVERIFY(FundsFixture::showActive(w));
        QTest::keyClick(w, Qt::Key_F2);
        QCOMPARE(saveReceipt(w, "700"), QString());
        QCOMPARE(label(w, "lbl_DocNO"), QString(" 2"));
        const QString receipts =
            QStringLiteral("SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'FRDB03'");
        QCOMPARE(otherProcessReads(file, receipts), QString::number(FundsFixture::count(t.db(), receipts)));
        QCOMPARE(otherProcessReads(file, receiptCountSql(2)), QString("1"));
        QVERIFY(locksOf(file) > 0);
        QVERIFY(locksOf(file + "-shm") > 0);
        QVERIFY(QFileInfo::exists(file + "-wal"));
        QTest::keyClick(w, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A list still read on the program's connection when a dialog drops the locks: it reads the rest of its
    // rows before the connection closes (SQLite would keep a connection with a statement open, and its
    // record of the locks with it), and the connection opened again holds its locks.
    void listStillReadWhenTheLocksGo()
    {
        TestDb t;
        REQUIRE_DB(t);
        const QString file = t.settings().name;
        GridModel grid;
        grid.setColumns({{.caption = "I",
                          .widthTwips = 1000,
                          .align = Qt::AlignRight,
                          .format = GridColumn::Format::Integer,
                          .field = "i"}});
        grid.fillIncrementally(
            RowCursor::open(t.db(), {"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE "
                                     "i < 5000) SELECT i FROM n",
                                     {}}),
            {}, 1, 0);
        QVERIFY(grid.isFilling());
        QCOMPARE(grid.dataRowCount(), 1);

        FileDialogs::setHook([&](const FileDialogs::Request &) {
            const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY);
            if (fd >= 0)
                ::close(fd);
            return FileDialogs::Choice{};
        });
        QVERIFY(FileDialogs::openFileName(nullptr, "SELECT FILE", "ALL (*.*)|*.*").isEmpty());
        QVERIFY(locksOf(file) > 0);
        QVERIFY(grid.finishFill());
        QCOMPARE(grid.dataRowCount(), 5000);
        QCOMPARE(grid.wholeTotal(0), qint64(5000) * 5001 / 2);

        Db::exec(t.db(), "INSERT INTO MST_BANK (BANK_ID, BANK_NAME) VALUES (7, 'INDIAN BANK')");
        QCOMPARE(otherProcessReads(file, "SELECT BANK_NAME FROM MST_BANK WHERE BANK_ID = 7"),
                 QString("INDIAN BANK"));
        QVERIFY(QFileInfo::exists(file + "-wal"));
    }

    // Print from a receipt's preview, "Print to File (PDF)" in Qt's own print dialog, a name typed into its
    // file line: the office's files by any name are refused while the dialog is open, before Qt opens the
    // file to check it (which alone would drop the program's locks) or asks to overwrite it, and nothing is
    // written; the office stays a database another process reads whole. A PDF beside it is printed.
    void printToFileOverTheDatabase_data() { outputNames_data(); }
    void printToFileOverTheDatabase()
    {
        QFETCH(QString, kind);
        TestDb t;
        REQUIRE_DB(t);
        FundsFixture::seed(t.db());
        FundsFixture::writeLetterhead(t);
        const QString file = t.settings().name;
        QApplication::setQuitOnLastWindowClosed(false);
        auto main = std::make_unique<MDI_VORANTIK>();
        main->show();
        QPointer<QWidget> w = openByMenu(*main, "mnu_FRDB03");
        QVERIFY(w);
        QCOMPARE(saveReceipt(w, "500"), QString());
        QVERIFY(QFileInfo::exists(file + "-wal"));
        QTest::keyClick(w, Qt::Key_F4);
        QPointer<QPrintPreviewDialog> preview = shownPreview();
        QVERIFY(preview);
        QAction *print = previewAction(preview, "Print");
        QVERIFY(print);

        QTemporaryDir elsewhere;
        const QString typed = outputName(kind, file, elsewhere.path(), "receipt.pdf", false);
        QVERIFY(!typed.isEmpty());
        const qint64 sizeBefore = sizeOf(typed);
        MessageSpy spy;
        DialogAnswer answer;
        answerNextDialog(
            "QPrintDialog",
            [typed](QDialog *dialog) {
                auto *printers = dialog->findChild<QComboBox *>("printers");
                QVERIFY(printers);
                const int toFile = printers->findText("Print to File (PDF)");
                QVERIFY(toFile >= 0);
                printers->setCurrentIndex(toFile);
                auto *line = dialog->findChild<QLineEdit *>("filename");
                QVERIFY(line && line->isEnabled());
                line->setText(typed);
                auto *buttons = dialog->findChild<QDialogButtonBox *>(QString(), Qt::FindDirectChildrenOnly);
                buttons->button(QDialogButtonBox::Ok)->click();
            },
            &answer);
        print->trigger();
        QVERIFY(answer.shown);
        QCOMPARE(answer.qtBoxes, QStringList());
        if (kind == "ordinary") {
            QVERIFY(!answer.stillOpen);
            QVERIFY(spy.records.isEmpty());
            QFile pdf(typed);
            QVERIFY(pdf.open(QIODevice::ReadOnly));
            QVERIFY(pdf.read(5) == "%PDF-");
        } else {
            refusedWhileOpen(answer, spy, typed, sizeBefore);
            if (QTest::currentTestFailed())
                return;
            if (preview)
                preview->close();
        }
        // The program kept its locks, and another process reads the saved receipt and every bank.
        QVERIFY(locksOf(file) > 0);
        QVERIFY(locksOf(file + "-shm") > 0);
        QCOMPARE(otherProcessReads(file, receiptCountSql(1)), QString("1"));
        QCOMPARE(otherProcessReads(file, "SELECT COUNT(*) FROM MST_BANK"), QString("3"));
        QTest::keyClick(w, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The locks dropped inside a write transaction, another process writing meanwhile (it finds the file
    // unused, or shares it with a reader of its own left open): the save is never told saved unless every
    // process reads it from the file, and what the other process saved is kept. With another process's
    // locks first on the file and nothing dropped, the save is saved.
    void saveWhileTheLocksAreDropped_data()
    {
        QTest::addColumn<bool>("readerFirst");
        QTest::addColumn<bool>("dropped");
        QTest::addColumn<bool>("rollbackJournal");
        QTest::newRow("dropped, another process writes") << false << true << false;
        QTest::newRow("a reader first, dropped, another process writes") << true << true << false;
        QTest::newRow("a reader first, nothing dropped") << true << false << false;
        // The other process rolls the program's journal back as a crashed writer's and writes its own row.
        QTest::newRow("rollback journal, dropped, another process writes") << false << true << true;
        QTest::newRow("rollback journal, nothing dropped") << false << false << true;
    }
    void saveWhileTheLocksAreDropped()
    {
        QFETCH(bool, readerFirst);
        QFETCH(bool, dropped);
        QFETCH(bool, rollbackJournal);
        TestDb t;
        REQUIRE_DB(t);
        FundsFixture::seed(t.db());
        const QString file = t.settings().name;
        if (rollbackJournal) {
            // The program's connection kept in the file's other mode, as the guard finds it.
            QSqlQuery q(t.db());
            QVERIFY(q.exec("PRAGMA journal_mode = DELETE") && q.next());
            QCOMPARE(q.value(0).toString(), QString("delete"));
            q.finish();
            Db::watchLocks(t.db());
        }
        std::unique_ptr<OpenReader> reader;
        if (readerFirst) {
            reader = std::make_unique<OpenReader>(file);
            // The program's connections take their locks again after the reader's.
            dropLocksOnAThread(file);
            QCOMPARE(SqliteLocks::check(), 1);
            QVERIFY(SqliteLocks::anotherProcessLocksFirst(file));
        }
        QCOMPARE(SqliteLocks::check(), 0);

        QString otherSaid;
        MessageSpy spy;
        const bool told = saveWhileAnotherWrites(t.db(), file, dropped, &otherSaid);
        QCOMPARE(told, !dropped);
        QCOMPARE(spy.texts(), dropped ? QStringList{DbText::LocksLostWhileSaving} : QStringList());
        QCOMPARE(otherProcessReads(file, OurBank), QString(told ? "1" : "0"));
        SqliteLocks::check();
        QCOMPARE(FundsFixture::count(t.db(), OurBank), told ? 1 : 0);
        if (dropped) {
            QCOMPARE(otherSaid, QString("1"));
            QCOMPARE(otherProcessReads(file, TheirBank), QString("1"));
            QCOMPARE(FundsFixture::count(t.db(), TheirBank), 1);
            // Saved again, the save is in the file, and the connection made again works in the log.
            QVERIFY(RegisterWindow::saving(nullptr, [&] {
                Transaction tx(t.db());
                Db::exec(t.db(), "INSERT INTO MST_BANK (BANK_ID, BANK_NAME) VALUES (8, 'OUR BANK')");
                tx.commit();
            }));
            QCOMPARE(otherProcessReads(file, OurBank), QString("1"));
            QVERIFY(locksOf(file + "-shm") > 0);
        }
        QCOMPARE(otherProcessReads(file, "PRAGMA integrity_check"), QString("ok"));
        QVERIFY(locksOf(file) > 0 || (rollbackJournal && !dropped));
    }

    // A save whose file is written to no end: its rollback journal taken away by another program before the
    // COMMIT, or the COMMIT's writes past the process's file-size limit. Told not saved in the office's
    // words, and not in the file; saved again once the cause is gone, it is.
    void saveWhoseFileFails_data()
    {
        QTest::addColumn<bool>("rollbackJournal");
        QTest::addColumn<bool>("sizeLimit");
        QTest::newRow("the rollback journal taken away") << true << false;
        QTest::newRow("the log past the file-size limit") << false << true;
        QTest::newRow("the file past the file-size limit") << true << true;
    }
    void saveWhoseFileFails()
    {
        QFETCH(bool, rollbackJournal);
        QFETCH(bool, sizeLimit);
        TestDb t;
        REQUIRE_DB(t);
        FundsFixture::seed(t.db());
        const QString file = t.settings().name;
        Db::exec(t.db(), "CREATE TABLE T_FILL (B BLOB)");
        if (rollbackJournal) {
            QSqlQuery q(t.db());
            QVERIFY(q.exec("PRAGMA journal_mode = DELETE") && q.next());
            q.finish();
            Db::watchLocks(t.db());
        }
        const auto save = [&] {
            return RegisterWindow::saving(nullptr, [&] {
                Transaction tx(t.db());
                Db::exec(t.db(), "INSERT INTO MST_BANK (BANK_ID, BANK_NAME) VALUES (8, 'OUR BANK')");
                Db::exec(t.db(), "INSERT INTO T_FILL VALUES (randomblob(1000000))");
                if (!sizeLimit)
                    QFile::remove(file + "-journal");
                tx.commit();
            });
        };
        MessageSpy spy;
        bool told = true;
        if (sizeLimit) {
            const qint64 largest = std::max(sizeOf(file), sizeOf(file + "-wal"));
            FileSizeLimit limit(rlim_t(largest + 65536));
            QVERIFY(limit.isSet());
            told = save();
        } else {
            told = save();
        }
        QVERIFY(!told);
        QCOMPARE(spy.records.size(), 1);
        if (sizeLimit)
            QVERIFY2(spy.last().startsWith("The database file could not be written as the save ended:") &&
                         spy.last().contains("Nothing of this action was saved."),
                     qPrintable(spy.last()));
        else
            QCOMPARE(spy.last(), DbText::LocksLostWhileSaving);
        QCOMPARE(otherProcessReads(file, OurBank), QString("0"));
        QCOMPARE(FundsFixture::count(t.db(), OurBank), 0);
        QCOMPARE(otherProcessReads(file, "PRAGMA integrity_check"), QString("ok"));
        QVERIFY(RegisterWindow::saving(nullptr, [&] {
            Transaction tx(t.db());
            Db::exec(t.db(), "INSERT INTO MST_BANK (BANK_ID, BANK_NAME) VALUES (8, 'OUR BANK')");
            tx.commit();
        }));
        QCOMPARE(otherProcessReads(file, OurBank), QString("1"));
    }

    // An office left in rollback-journal mode (as a restore leaves it) opened while another process reads
    // it: once the reader lets go within the busy wait, the file is set to the log and the program works in
    // it, its net holding against a drop; held past the wait, the check and the start say why, and the file
    // is left as it was.
    void officeOpenedBesideAReader_data()
    {
        QTest::addColumn<int>("heldSeconds");
        QTest::newRow("the reader lets go within the busy wait") << 2;
        QTest::newRow("the reader holds on past it") << 15;
    }
    void officeOpenedBesideAReader()
    {
        QFETCH(int, heldSeconds);
        const bool takes = heldSeconds * 1000 < Db::SqliteBusyTimeoutMs;
        TestDb t;
        REQUIRE_DB(t);
        FundsFixture::seed(t.db());
        const QString file = t.settings().name;
        t.writeSettingsFile();
        {
            QSqlDatabase c = t.db();
            c.close();
        }
        QCOMPARE(otherProcessReads(file, "PRAGMA journal_mode = DELETE"), QString("delete"));
        HeldRead reader(file, heldSeconds);
        QVERIFY(reader.reading());

        QString out, err;
        QTextStream o(&out), e(&err);
        QElapsedTimer waited;
        waited.start();
        const int checked = Startup::checkDb(o, e);
        o.flush();
        e.flush();
        const QString heldBack =
            DbText::WalHeldBack.arg(QDir::toNativeSeparators(file)).arg(Db::SqliteBusyTimeoutMs / 1000);
        if (!takes) {
            QCOMPARE(checked, 1);
            QCOMPARE(out, QString());
            QCOMPARE(err.trimmed(), heldBack);
            MessageSpy spy;
            QCOMPARE(Startup::Main(), nullptr);
            QCOMPARE(spy.records.size(), 1);
            QCOMPARE(spy.last(), heldBack);
            QCOMPARE(otherProcessReads(file, "PRAGMA journal_mode"), QString("delete"));
            return;
        }
        QVERIFY2(checked == 0 && out.contains("usable"), qPrintable(out + err));
        QVERIFY(waited.elapsed() >= 1000);
        QCOMPARE(otherProcessReads(file, "PRAGMA journal_mode"), QString("wal"));
        QString otherSaid;
        MessageSpy spy;
        QVERIFY(!saveWhileAnotherWrites(t.db(), file, true, &otherSaid));
        QCOMPARE(spy.texts(), QStringList{DbText::LocksLostWhileSaving});
        QCOMPARE(otherSaid, QString("1"));
        QCOMPARE(otherProcessReads(file, OurBank), QString("0"));
        QCOMPARE(otherProcessReads(file, TheirBank), QString("1"));
        QCOMPARE(otherProcessReads(file, "PRAGMA integrity_check"), QString("ok"));
    }

    // Where neither /proc/self/fdinfo nor /proc/locks can be read (this test run again in a mount namespace
    // of its own with an empty /proc): alone on the file the look still answers and the save is made; with
    // another process's locks first it cannot tell, and the save is refused and told not saved, dropped
    // locks and another process's writes or not, the file whole.
    void saveWhereTheLocksCannotBeLookedAt_data()
    {
        QTest::addColumn<bool>("readerFirst");
        QTest::addColumn<bool>("dropped");
        QTest::newRow("alone on the file") << false << false;
        QTest::newRow("alone, dropped, another process writes") << false << true;
        QTest::newRow("a reader first") << true << false;
        QTest::newRow("a reader first, dropped, another process writes") << true << true;
    }
    void saveWhereTheLocksCannotBeLookedAt()
    {
        if (qEnvironmentVariableIsEmpty("VORANTIK_TEST_NO_PROC")) {
            QProcess inner;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("VORANTIK_TEST_NO_PROC", "1");
            inner.setProcessEnvironment(env);
            inner.setProcessChannelMode(QProcess::MergedChannels);
            inner.start("unshare", {"--mount", "--propagation", "private", "--", "sh", "-c",
                                    "mount -t tmpfs none /proc && exec \"$0\" \"$@\"",
                                    QCoreApplication::applicationFilePath(), "-class", "TestDialogLocks",
                                    QStringLiteral("saveWhereTheLocksCannotBeLookedAt:%1")
                                        .arg(QString::fromLatin1(QTest::currentDataTag()))});
            QVERIFY(inner.waitForFinished(120000));
            const QString said = QString::fromLocal8Bit(inner.readAll());
            if (inner.exitCode() != 0 && said.contains("unshare"))
                QSKIP(qPrintable("no mount namespace of its own can be made here: " + said));
            QVERIFY2(inner.exitCode() == 0 &&
                         said.contains("PASS   : TestDialogLocks::saveWhereTheLocksCannotBeLookedAt(") &&
                         said.contains(" 0 failed,"),
                     qPrintable(said));
            return;
        }
        QFETCH(bool, readerFirst);
        QFETCH(bool, dropped);
        QVERIFY(!QFile(QStringLiteral("/proc/self/fdinfo/0")).open(QIODevice::ReadOnly));
        QVERIFY(!QFile(QStringLiteral("/proc/locks")).open(QIODevice::ReadOnly));
        TestDb t;
        REQUIRE_DB(t);
        FundsFixture::seed(t.db());
        const QString file = t.settings().name;
        std::unique_ptr<OpenReader> reader;
        if (readerFirst) {
            reader = std::make_unique<OpenReader>(file);
            // Its connections made again, the program's locks stand after the reader's.
            SqliteLocks::renew(t.db());
            QVERIFY(SqliteLocks::anotherProcessLocksFirst(file));
        }
        QString otherSaid;
        MessageSpy spy;
        const bool told = saveWhileAnotherWrites(t.db(), file, dropped, &otherSaid);
        const QString refusal = dropped ? DbText::LocksLostWhileSaving : DbText::LocksCannotBeTold;
        QCOMPARE(told, !readerFirst && !dropped);
        QCOMPARE(spy.texts(), told ? QStringList() : QStringList{refusal});
        reader.reset();
        QCOMPARE(otherProcessReads(file, OurBank), QString(told ? "1" : "0"));
        QCOMPARE(otherProcessReads(file, TheirBank), QString(dropped ? "1" : "0"));
        QCOMPARE(otherProcessReads(file, "PRAGMA integrity_check"), QString("ok"));
    }

    // The real save dialog (the one of Save as PDF, the export, the backup and the menu exchange), a name
    // typed into its name line: the office's files by any name are refused with the dialog still open,
    // before Qt asks to replace the file, and nothing is given back; an ordinary file is asked about by Qt
    // and given back.
    void saveDialogOverTheDatabase_data() { outputNames_data(); }
    void saveDialogOverTheDatabase()
    {
        QFETCH(QString, kind);
        TestDb t;
        REQUIRE_DB(t);
        FundsFixture::seed(t.db());
        const QString file = t.settings().name;
        QVERIFY(QFileInfo::exists(file + "-wal"));
        QTemporaryDir elsewhere;
        const QString typed = outputName(kind, file, elsewhere.path(), "notes.pdf", true);
        QVERIFY(!typed.isEmpty());
        const qint64 sizeBefore = sizeOf(typed);
        MessageSpy spy;
        DialogAnswer answer;
        answerNextDialog(
            "QFileDialog",
            [typed](QDialog *dialog) {
                dialog->findChild<QLineEdit *>("fileNameEdit")->setText(typed);
                dialog->findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Save)->click();
            },
            &answer);
        const FileDialogs::Choice choice =
            FileDialogs::saveFile(nullptr, "SAVE AS PDF", "PDF FILE (*.pdf)|*.pdf", "receipt.pdf");
        QVERIFY(answer.shown);
        if (kind == "ordinary") {
            QCOMPARE(choice.path, typed);
            QCOMPARE(answer.qtBoxes.size(), 1);
            QVERIFY2(answer.qtBoxes.first().contains("already exists"), qPrintable(answer.qtBoxes.first()));
            QVERIFY(spy.records.isEmpty());
        } else {
            QCOMPARE(choice.path, QString());
            refusedWhileOpen(answer, spy, typed, sizeBefore);
            if (QTest::currentTestFailed())
                return;
        }
        QVERIFY(locksOf(file) > 0);
        const QString banks = QStringLiteral("SELECT COUNT(*) FROM MST_BANK");
        QCOMPARE(otherProcessReads(file, banks), QString("3"));
        QCOMPARE(FundsFixture::count(t.db(), banks), 3);
    }

    // A save dialog answered with the database's own file, or one of the files SQLite keeps beside it, is
    // refused: the PDF or the backup would be written over the office's records.
    void savingOverTheDatabaseRefused_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("voucher PDF over the database") << "pdf"
                                                       << "";
        QTest::newRow("voucher PDF over its log") << "pdf"
                                                  << "-wal";
        QTest::newRow("backup over the database") << "backup"
                                                  << "";
        QTest::newRow("backup over its index") << "backup"
                                               << "-shm";
    }
    void savingOverTheDatabaseRefused()
    {
        QFETCH(QString, what);
        QFETCH(QString, suffix);
        TestDb t;
        REQUIRE_DB(t);
        FundsFixture::seed(t.db());
        FundsFixture::writeLetterhead(t);
        const QString file = t.settings().name;
        const QString target = file + suffix;
        struct stat before = {};
        QCOMPARE(::stat(QFile::encodeName(target).constData(), &before), 0);

        // A printed receipt's preview, or the backup of the menu.
        std::unique_ptr<MDI_VORANTIK> main;
        QPointer<QPrintPreviewDialog> preview;
        if (what == "pdf") {
            QApplication::setQuitOnLastWindowClosed(false);
            main = std::make_unique<MDI_VORANTIK>();
            main->show();
            QPointer<QWidget> w = openByMenu(*main, "mnu_FRDB03");
            QVERIFY(w);
            QCOMPARE(saveReceipt(w, "500"), QString());
            QTest::keyClick(w, Qt::Key_F4);
            preview = shownPreview();
            QVERIFY(preview);
        }
        MessageSpy spy;
        FileDialogAnswer answer(target);
        if (preview)
            preview->findChild<QAction *>("act_SavePdf")->trigger();
        else
            backupDatabase(nullptr);
        QCOMPARE(spy.records.size(), 1);
        QCOMPARE(spy.records.first().kind, Msg::Kind::Stop);
        QVERIFY2(spy.last().startsWith(QDir::toNativeSeparators(target) + " is the database"),
                 qPrintable(spy.last()));
        // Neither written over nor put aside for another file.
        struct stat after = {};
        QCOMPARE(::stat(QFile::encodeName(target).constData(), &after), 0);
        QCOMPARE(after.st_ino, before.st_ino);
        QFile f(target);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(!f.read(4).startsWith("%PDF"));
        // Both processes still read the office's records from the file.
        const QString banks = QStringLiteral("SELECT COUNT(*) FROM MST_BANK");
        QCOMPARE(otherProcessReads(file, banks), QString::number(FundsFixture::count(t.db(), banks)));
        QCOMPARE(FundsFixture::count(t.db(), banks), 3);
        if (preview)
            preview->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

VORANTIK_TEST(TestDialogLocks)
#include "tst_dialoglocks.moc"
