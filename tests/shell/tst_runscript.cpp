#include "common/testmain.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

/// The run command's settings and database step: it creates the database that the settings file it is given
/// names, writes a settings file that does not exist yet with a database of its own, and leaves an existing
/// database alone.
class TestRunScript : public QObject
{
    Q_OBJECT

    QTemporaryDir home;

    static QString buildDir()
    {
        const QString dir = qEnvironmentVariable("VORANTIK_BUILD_DIR");
        return dir.isEmpty() ? QStringLiteral(QT_TESTCASE_BUILDDIR "/..") : dir;
    }

    // Runs scripts/run's database step with a fresh HOME; returns the exit code.
    int run(const QStringList &args, const QString &configEnv = QString(), QString *output = nullptr)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.remove("XDG_CONFIG_HOME");
        env.remove("XDG_DATA_HOME");
        env.remove("VORANTIK_CONFIG");
        if (!configEnv.isEmpty())
            env.insert("VORANTIK_CONFIG", configEnv);
        env.insert("VORANTIK_RUN_STEPS", "database");
        env.insert("VORANTIK_PROGRAM", buildDir() + "/src/vorantik");
        env.insert("VORANTIK_ADMIN_PASSWORD", "first-day");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../scripts/run"), args);
        if (!p.waitForFinished(60000))
            return -1;
        const QString said = QString::fromLocal8Bit(p.readAll());
        if (output)
            *output = said;
        else if (p.exitCode() != 0)
            qWarning().noquote() << said;
        return p.exitCode();
    }

    QString defaultDb() const { return home.filePath(".local/share/vorantik/vorantik.db"); }

private slots:
    void freshSettingsFileGetsItsOwnDatabase()
    {
        const QString config = home.filePath("offices/branch.ini");
        QCOMPARE(run({"--config", config}), 0);
        QVERIFY(QFile::exists(config));
        QSettings s(config, QSettings::IniFormat);
        QCOMPARE(s.value("database/name").toString(), home.filePath("offices/branch.db"));
        QVERIFY(QFileInfo(home.filePath("offices/branch.db")).size() > 0);
        QVERIFY(!QFile::exists(defaultDb()));
        QCOMPARE(QFile::permissions(config) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    }

    void namedSettingsDecideTheDatabase()
    {
        const QString config = home.filePath("named.ini");
        const QString db = home.filePath("data/named office.db");
        QDir().mkpath(home.filePath("data"));
        {
            QFile f(config);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QString("[letterhead]\nfirm_name=elsewhere.db\n[database]\ndriver = qsqlite\nname = %1\n")
                        .arg(db)
                        .toUtf8());
        }
        QCOMPARE(run({}, config), 0);
        QVERIFY(QFileInfo(db).size() > 0);
        QVERIFY(!QFile::exists(home.filePath("elsewhere.db")));
        QVERIFY(!QFile::exists(defaultDb()));
        // A second start finds the database and creates nothing.
        const QDateTime made = QFileInfo(db).lastModified();
        QCOMPARE(run({}, config), 0);
        QCOMPARE(QFileInfo(db).lastModified(), made);
    }

    // A settings file whose database is hidden behind a mistake names none: the default database must not be
    // made in its place.
    void mistakenSettingsCreateNoDatabase_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("group misspelt") << QByteArray("[databse]\ndriver=QSQLITE\nname=office.db\n")
                                        << "[databse] in INI line 1: did you mean [database]?";
        QTest::newRow("key misspelt") << QByteArray("[database]\ndriver=QSQLITE\nnmae=office.db\n")
                                      << "nmae in INI line 3: did you mean name?";
    }
    void mistakenSettingsCreateNoDatabase()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, refusal);
        const QString config = home.filePath("mistaken.ini");
        {
            QFile f(config);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(text);
        }
        QString said;
        QVERIFY(run({"--config", config}, QString(), &said) != 0);
        QVERIFY2(said.contains(refusal.replace("INI", config)), qPrintable(said));
        QVERIFY(!QFile::exists(defaultDb()));
        QVERIFY(!QFile::exists(home.filePath("office.db")));
        QVERIFY(!QFile::exists(home.filePath(".local/share/vorantik")));
    }
};

VORANTIK_TEST(TestRunScript)
#include "tst_runscript.moc"
