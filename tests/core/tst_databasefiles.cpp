#include "common/testmain.h"
#include "core/databasefiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

/// Which names reach a database's files, on the real file system: by inode for a name that exists, by the
/// folder's identity and the name for one that does not.
class TestDatabaseFiles : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;
    QString m_db;

    QString at(const QString &relative) const { return m_root.filePath(relative); }

private slots:
    // office/office.db with its -wal; office/old.pdf; other/; linked -> office; links made in each row.
    void init()
    {
        QVERIFY(QDir(m_root.path()).mkpath("office"));
        QVERIFY(QDir(m_root.path()).mkpath("other"));
        m_db = at("office/office.db");
        for (const QString &name : {m_db, m_db + "-wal", at("office/old.pdf")}) {
            QFile f(name);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("x");
        }
        QVERIFY(QFile::link(at("office"), at("linked")));
    }
    void cleanup()
    {
        for (const char *dir : {"office", "other"})
            QDir(at(dir)).removeRecursively();
        QFile::remove(at("linked"));
    }

    void reaches_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("symlinkTo");
        QTest::addColumn<QString>("hardLinkTo");
        QTest::addColumn<bool>("reaches");
        QTest::newRow("the database") << "office/office.db"
                                      << ""
                                      << "" << true;
        QTest::newRow("its log") << "office/office.db-wal"
                                 << ""
                                 << "" << true;
        QTest::newRow("its journal, not there yet") << "office/office.db-journal"
                                                    << ""
                                                    << "" << true;
        QTest::newRow("its index through a linked folder") << "linked/office.db-shm"
                                                           << ""
                                                           << "" << true;
        QTest::newRow("the folder spelled with ..") << "other/../office/office.db"
                                                    << ""
                                                    << "" << true;
        QTest::newRow("a link in another folder") << "other/current.db"
                                                  << "../office/office.db"
                                                  << "" << true;
        QTest::newRow("a link to a link") << "other/again.db"
                                          << "current.db"
                                          << "" << true;
        QTest::newRow("a link to the journal to come") << "other/j"
                                                       << "../office/office.db-journal"
                                                       << "" << true;
        QTest::newRow("a hard link beside it") << "office/current.db"
                                               << ""
                                               << "office/office.db" << true;
        QTest::newRow("a hard link to its log") << "other/log"
                                                << ""
                                                << "office/office.db-wal" << true;
        QTest::newRow("a file beside it") << "office/old.pdf"
                                          << ""
                                          << "" << false;
        QTest::newRow("a new file beside it") << "office/receipt.pdf"
                                              << ""
                                              << "" << false;
        QTest::newRow("its name in another folder") << "other/office.db"
                                                    << ""
                                                    << "" << false;
        QTest::newRow("a longer name") << "office/office.db-wal.pdf"
                                       << ""
                                       << "" << false;
        QTest::newRow("a folder that is not there") << "gone/office.db"
                                                    << ""
                                                    << "" << false;
        QTest::newRow("its folder") << "office"
                                    << ""
                                    << "" << false;
    }
    void reaches()
    {
        QFETCH(QString, path);
        QFETCH(QString, symlinkTo);
        QFETCH(QString, hardLinkTo);
        QFETCH(bool, reaches);
        if (path == "other/again.db")
            QVERIFY(QFile::link("../office/office.db", at("other/current.db")));
        if (!symlinkTo.isEmpty())
            QCOMPARE(
                ::symlink(QFile::encodeName(symlinkTo).constData(), QFile::encodeName(at(path)).constData()),
                0);
        if (!hardLinkTo.isEmpty())
            QCOMPARE(::link(QFile::encodeName(at(hardLinkTo)).constData(),
                            QFile::encodeName(at(path)).constData()),
                     0);
        QCOMPARE(DatabaseFiles::reaches(at(path), m_db), reaches);
        // The database named through a link is the file it leads to.
        QCOMPARE(DatabaseFiles::reaches(at(path), at("linked/office.db")), reaches);
    }

    // A relative name is taken from the current folder.
    void relativeName()
    {
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(at("office")));
        const bool log = DatabaseFiles::reaches("office.db-wal", m_db);
        const bool other = DatabaseFiles::reaches("receipt.pdf", m_db);
        QVERIFY(QDir::setCurrent(before));
        QVERIFY(log);
        QVERIFY(!other);
    }

    void sameEntry_data()
    {
        QTest::addColumn<QString>("other");
        QTest::addColumn<bool>("same");
        QTest::newRow("itself") << "office/office.db" << true;
        QTest::newRow("through a linked folder") << "linked/office.db" << true;
        QTest::newRow("a hard link") << "office/current.db" << false;
        QTest::newRow("its log") << "office/office.db-wal" << false;
    }
    void sameEntry()
    {
        QFETCH(QString, other);
        QFETCH(bool, same);
        QCOMPARE(::link(QFile::encodeName(m_db).constData(),
                        QFile::encodeName(at("office/current.db")).constData()),
                 0);
        QCOMPARE(DatabaseFiles::sameEntry(at(other), m_db), same);
    }
};

VORANTIK_TEST(TestDatabaseFiles)
#include "tst_databasefiles.moc"
