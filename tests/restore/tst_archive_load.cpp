#include "archive_load.h"
#include "common/testmain.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// The whole script the load wrote for pg_restore's text, read back as psql would read it; empty with the
// load's complaint in problem when it refused the text.
QByteArray scriptOf(const QString &from, const QByteArray &text, QString *problem)
{
    Kolvet::ArchiveLoad load(from, "branch", 46);
    if (const QString opened = load.open(QDir::tempPath()); !opened.isEmpty())
        return opened.toUtf8();
    // In pieces that split lines, as the tool's output arrives.
    for (qsizetype i = 0; i < text.size(); i += 7)
        load.write(text.mid(i, 7));
    *problem = load.finish();
    QFile script(load.readPath());
    return script.open(QIODevice::ReadOnly) ? script.readAll() : QByteArray();
}

} // namespace

/// The rows of an archive's office restored into another schema: what of pg_restore's text the script
/// changes (the schema of the table a COPY or INSERT fills) and what it leaves as written.
class TestArchiveLoad : public QObject
{
    Q_OBJECT
private slots:
    void rowsIntoAnotherSchema_data()
    {
        QTest::addColumn<QString>("from");    // the archive's schema of the office
        QTest::addColumn<QByteArray>("text"); // as pg_restore writes it
        QTest::addColumn<QByteArray>("rows"); // as the script holds it
        QTest::newRow("COPY")
            << "public" << QByteArray("COPY public.mst_counter (code, counter) FROM stdin;\nK\t1\n\\.\n")
            << QByteArray("COPY \"branch\".mst_counter (code, counter) FROM stdin;\nK\t1\n\\.\n");
        QTest::newRow("COPY of a quoted schema")
            << "Head Office" << QByteArray("COPY \"Head Office\".mst_counter (code) FROM stdin;\nK\n\\.\n")
            << QByteArray("COPY \"branch\".mst_counter (code) FROM stdin;\nK\n\\.\n");
        QTest::newRow("a row that reads as a statement")
            << "public" << QByteArray("COPY public.t (a) FROM stdin;\nCOPY public.t (a) FROM stdin;\n\\.\n")
            << QByteArray("COPY \"branch\".t (a) FROM stdin;\nCOPY public.t (a) FROM stdin;\n\\.\n");
        QTest::newRow("INSERT") << "public" << QByteArray("INSERT INTO public.mst_counter VALUES ('K', 1);\n")
                                << QByteArray("INSERT INTO \"branch\".mst_counter VALUES ('K', 1);\n");
        QTest::newRow("a text's line that reads as a statement")
            << "public"
            << QByteArray("INSERT INTO public.t VALUES ('it''s\nCOPY public.t (a) FROM stdin;\n', 1);\n"
                          "INSERT INTO public.t VALUES ('b', 2);\n")
            << QByteArray("INSERT INTO \"branch\".t VALUES ('it''s\nCOPY public.t (a) FROM stdin;\n', 1);\n"
                          "INSERT INTO \"branch\".t VALUES ('b', 2);\n");
        QTest::newRow("a quoted name holding a quote")
            << "public"
            << QByteArray("INSERT INTO public.t (\"o'k\") VALUES (1);\nINSERT INTO public.t VALUES (2);\n")
            << QByteArray(
                   "INSERT INTO \"branch\".t (\"o'k\") VALUES (1);\nINSERT INTO \"branch\".t VALUES (2);\n");
        QTest::newRow("a sequence's setval")
            << "public" << QByteArray("SELECT pg_catalog.setval('public.x_seq', 3, true);\n")
            << QByteArray("SELECT pg_catalog.setval('public.x_seq', 3, true);\n");
    }

    void rowsIntoAnotherSchema()
    {
        QFETCH(QString, from);
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, rows);
        QString problem;
        const QByteArray script = scriptOf(from, text, &problem);
        QCOMPARE(problem, QString());
        QVERIFY2(script.contains("\n" + rows), script.right(2000).constData());
        // The program's tables are made before the rows, and the sums after them.
        QVERIFY(script.indexOf("CREATE TABLE") < script.indexOf(rows));
        QVERIFY(script.lastIndexOf("LOOP EXECUTE") > script.indexOf(rows));
    }

    void otherSchemaRefused_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("head"); // as the refusal names it
        QTest::newRow("a schema whose name begins alike")
            << "pub" << QByteArray("COPY public.t (a) FROM stdin;\n\\.\nINSERT INTO public.t VALUES (1);\n")
            << "COPY public.t";
        QTest::newRow("an INSERT after the archive's own rows")
            << "public"
            << QByteArray("INSERT INTO public.t VALUES (1);\nINSERT INTO other.t (a, b) VALUES (1, 2);\n")
            << "INSERT INTO other.t";
        QTest::newRow("a quoted schema of another office")
            << "Head Office"
            << QByteArray("COPY \"Head Office\".t (a) FROM stdin;\n\\.\nCOPY \"Head Office 2\".t (a) FROM "
                          "stdin;\n1\n\\.\n")
            << "COPY \"Head Office 2\".t";
        QTest::newRow("a table named without its schema")
            << "public" << QByteArray("INSERT INTO t VALUES (1);\n") << "INSERT INTO t";
    }

    // A statement of rows that does not name the archive's schema would fill another office of the database
    // (pg_restore's script empties the search path): the script is refused, naming it, and holds none of it.
    void otherSchemaRefused()
    {
        QFETCH(QString, from);
        QFETCH(QByteArray, text);
        QFETCH(QString, head);
        QString problem;
        const QByteArray script = scriptOf(from, text, &problem);
        QCOMPARE(problem, QStringLiteral("pg_restore's statement %1 does not fill a table of the schema %2, "
                                         "whose office the backup holds.")
                              .arg(head, from));
        QVERIFY2(!script.contains(head.toUtf8()), script.right(2000).constData());
    }

    void cutShort_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("inside a COPY's rows") << QByteArray("COPY public.t (a) FROM stdin;\n1\n");
        QTest::newRow("inside a text") << QByteArray("INSERT INTO public.t VALUES ('a\n");
        QTest::newRow("inside a quoted name") << QByteArray("INSERT INTO public.t (\"a\n");
    }

    // pg_restore's text that stops inside a statement is refused before psql is given it.
    void cutShort()
    {
        QFETCH(QByteArray, text);
        QString problem;
        scriptOf("public", text, &problem);
        QCOMPARE(problem, QString("pg_restore's statements end inside a statement."));
    }
};

VORANTIK_TEST(TestArchiveLoad)
#include "tst_archive_load.moc"
