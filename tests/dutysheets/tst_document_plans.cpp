#include "advice/advice_data.h"
#include "advice/ancp05_data.h"
#include "common/testdb.h"
#include "common/testmain.h"
#include "dutysheets/dutysheet_data.h"
#include "hirefixture.h"
#include "sheetbills/invoice_data.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QTest>
#include <sqlite3.h>

// The statements that read one document's tour lines, planned by SQLite as they run: each must reach the
// lines through the document's own index (code, number), never through an index that holds every line of the
// code (code, date or code, kind) and a walk over ten years of lines to spare sorting a few. Plans are
// SQLite's alone: the check is skipped on PostgreSQL, whose server gathers its own statistics.
class TestDocumentPlans : public QObject
{
    Q_OBJECT
private:
    static sqlite3 *handleOf(const QSqlDatabase &db)
    {
        const QVariant h = db.driver()->handle();
        return *static_cast<sqlite3 *const *>(h.constData());
    }

    static int traced(unsigned, void *context, void *statement, void *)
    {
        if (const char *sql = sqlite3_sql(static_cast<sqlite3_stmt *>(statement)))
            static_cast<QStringList *>(context)->append(QString::fromUtf8(sql));
        return 0;
    }

    // SQLite's plan of a statement, its values left unbound (a plan does not depend on them here).
    static QStringList planOf(const QSqlDatabase &db, const QString &sql)
    {
        sqlite3_stmt *st = nullptr;
        const QByteArray text = ("EXPLAIN QUERY PLAN " + sql).toUtf8();
        if (sqlite3_prepare_v2(handleOf(db), text.constData(), int(text.size()), &st, nullptr) != SQLITE_OK)
            return {QString("cannot be planned: ") + sqlite3_errmsg(handleOf(db))};
        QStringList plan;
        while (sqlite3_step(st) == SQLITE_ROW)
            plan << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 3)));
        sqlite3_finalize(st);
        return plan;
    }

    // Many sheets' tour lines under one code, so that an index on the code alone is a walk over all of them.
    static qint64 manySheets(const QSqlDatabase &db)
    {
        HireFixture::seed(db);
        qint64 no = 0;
        for (int s = 0; s < 40; ++s) {
            no = HireFixture::storeSheet(db, HireFixture::validForm());
            for (int l = 0; l < 3; ++l)
                HireFixture::addTourLine(db, no, s * 3 + l + 1, QDate(2026, 5, 1).addDays(s + l), 1, "100.00",
                                         "100.00");
        }
        return no;
    }

private slots:
    void init()
    {
        if (TestDb::usingPostgres() || !qEnvironmentVariable("VORANTIK_TEST_ODBC").isEmpty())
            QSKIP("statement plans are SQLite's; PostgreSQL plans with the statistics its server keeps");
    }

    void documentReadersTakeTheDocumentsIndex_data()
    {
        QTest::addColumn<bool>("analysed");
        QTest::newRow("no statistics (as an office that never ran ANALYZE)") << false;
        QTest::newRow("after ANALYZE") << true;
    }
    void documentReadersTakeTheDocumentsIndex()
    {
        QFETCH(bool, analysed);
        TestDb t;
        REQUIRE_DB(t);
        const qint64 sheet = manySheets(t.db());
        if (analysed)
            Db::exec(t.db(), "ANALYZE");

        // What opening a sheet, generating its invoice lines and posting read, as they run.
        QStringList run;
        sqlite3_trace_v2(handleOf(t.db()), SQLITE_TRACE_STMT, &TestDocumentPlans::traced, &run);
        const auto lines = TourLines::sheetTourLines(t.db(), sheet);
        Invoice::TaxSituation tax = Invoice::readTaxSituation(t.db(), 500);
        Invoice::buildSheetLines(t.db(), sheet, tax, 0);
        sqlite3_trace_v2(handleOf(t.db()), 0, nullptr, nullptr);
        QCOMPARE(lines.size(), 3);

        // The vouchers' commands read one advice note's tour lines.
        QStringList statements = run;
        for (const ReportCommand &c : {Advice::ENV_ANCP04(t.db()), Ancp05::ENV_ANCP05(t.db())})
            for (const CommandLevel &level : c.levels)
                statements << level.sql;

        static const QRegularExpression tourLineTable("M_TBL_DUTYSHEETDETAILS (\\w+)");
        int readers = 0;
        for (const QString &sql : std::as_const(statements)) {
            if (!sql.contains("M_TBL_DUTYSHEETDETAILS") || !sql.trimmed().startsWith("SELECT"))
                continue;
            const QStringList plan = planOf(t.db(), sql);
            const QString said = plan.join(" | ") + "\n" + sql;
            QStringList scans{"SCAN M_TBL_DUTYSHEETDETAILS"};
            for (auto m = tourLineTable.globalMatch(sql); m.hasNext();)
                scans << "SCAN " + m.next().captured(1);
            for (const QString &step : plan) {
                QVERIFY2(!step.contains("IX_DSDETAILS_CODE_DATE") && !step.contains("IX_DSDETAILS_TOUR ("),
                         qPrintable(said));
                for (const QString &scan : std::as_const(scans))
                    QVERIFY2(step != scan && !step.startsWith(scan + ' '), qPrintable(said));
            }
            if (sql.contains("DOC_NO = ?") || sql.contains("DOC_NO = :") || sql.contains("DOC_NO = a."))
                QVERIFY2(plan.join(' ').contains("UX_DSDETAILS_ROW (DOC_CODE=? AND DOC_NO=?)"), qPrintable(said));
            ++readers;
        }
        QVERIFY2(readers >= 4, qPrintable(statements.join("\n")));
    }
};

VORANTIK_TEST(TestDocumentPlans)
#include "tst_document_plans.moc"
