#include "common/listwait.h"
#include "common/messagespy.h"
#include "common/testdb.h"
#include "common/testmain.h"
#include "core/idleend.h"
#include "shell/gridmodel.h"
#include "shell/listwindow.h"
#include "shell/registerwindow.h"
#include "shell/windowroutines.h"

#include <QDateEdit>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSqlDriver>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <sqlite3.h>

// A list window over a table of its own: longer than the first screenful, so the rest of the rows arrive
// between events.
class TestListWindow : public QObject
{
    Q_OBJECT

    static constexpr int Rows = 1000;
    static inline const QDate First{2026, 1, 1};
    std::unique_ptr<TestDb> m_db;
    qint64 m_pressReadMs = 0;

    // Row n (1..Rows) is dated First + n - 1 days; every 250th carries a note long enough to wrap.
    static QDate dayOf(int n) { return First.addDays(n - 1); }
    static QString countLine(const QDate &to, const QString &figure)
    {
        return "ROWS TO " + to.toString("dd/MM/yyyy") + " : " + figure;
    }

    struct Shape
    {
        bool totals = false;
        int countColumn = -1;
        int wrapColumn = -1;
        int failAt = 0;      // the row at which the database fails to read on
        int copies = 1;      // each row listed so many times (PostgreSQL), for a list that reads long
        int totalsSleep = 0; // seconds the server takes over the totals (PostgreSQL)
        RowCursor::Plan plan = RowCursor::Plan::FirstRows;
    };

    static ListDeclaration declaration(const Shape &shape)
    {
        using F = GridColumn::Format;
        ListDeclaration d;
        d.windowName = "frm_TestList";
        d.caption = "TEST LIST";
        // clang-format off
        d.columns = {
            {.caption = "",       .widthTwips = 120},
            {.caption = "N",      .widthTwips = 800,                           .format = F::Integer, .field = "N"},
            {.caption = "NAME",   .widthTwips = 2000,                          .format = F::Text,    .field = "NAME"},
            {.caption = "AMOUNT", .widthTwips = 1200, .align = Qt::AlignRight, .format = F::Amount,  .field = "AMT"},
            {.caption = "NOTE",   .widthTwips = 1500,                          .format = F::Text,    .field = "NOTE"}};
        // clang-format on
        // abs() of the smallest whole number overflows: the engine fails on that row.
        const QString n =
            shape.failAt > 0
                ? QString("CASE WHEN N = %1 THEN abs(-9223372036854775807 - 1) ELSE N END").arg(shape.failAt)
                : QString("N");
        const QString copies =
            shape.copies > 1 ? QString(" CROSS JOIN generate_series(1, %1)").arg(shape.copies) : QString();
        d.query = [n, copies](const ListInputs &in) {
            return std::optional(SqlStatement{"SELECT " + n + " AS N, NAME, AMT, NOTE FROM TST_LISTROWS" +
                                                  copies + " WHERE ON_DATE >= ? AND ON_DATE <= ? ORDER BY 1",
                                              {in.from, in.to}});
        };
        const QString slow = shape.totalsSleep > 0
                                 ? QString(" CROSS JOIN (SELECT pg_sleep(%1)) s").arg(shape.totalsSleep)
                                 : "";
        // clang-format off
        if (shape.totals)
            d.totals =
                ListTotals{.columns = {{.caption = "",     .widthTwips = 120},
                                       {.caption = "ROWS", .widthTwips = 1200, .format = F::Integer, .field = "TOTL_NOS"}},
                           .query =
                               [slow](const ListInputs &in) {
                                   return std::optional(SqlStatement{
                                       "SELECT COUNT(*) AS TOTL_NOS FROM TST_LISTROWS" + slow +
                                           " WHERE ON_DATE >= ? AND ON_DATE <= ?",
                                       {in.from, in.to}});
                               },
                           .placeholder = {"", "0"},
                           .countColumn = shape.countColumn};
        // clang-format on
        d.countLine = [](const ListInputs &in, const QString &figure) { return countLine(in.to, figure); };
        d.wrapColumn = shape.wrapColumn;
        d.plan = shape.plan;
        return d;
    }

    static std::unique_ptr<ListWindow> open(const Shape &shape, int lastRow = Rows)
    {
        auto w = std::make_unique<ListWindow>(declaration(shape), nullptr);
        w->txt_FrmDate->setDate(dayOf(1));
        w->txt_ToDate->setDate(dayOf(lastRow));
        return w;
    }

private slots:
    void initTestCase()
    {
        // Rows beyond the first screenful arrive from the event loop, as a long list's would.
        m_pressReadMs = ListWindows::pressReadMs();
        ListWindows::setPressReadMs(0);
        m_db = std::make_unique<TestDb>();
        REQUIRE_DB(*m_db);
        const QSqlDatabase db = m_db->db();
        Db::exec(db,
                 "CREATE TABLE TST_LISTROWS (N INTEGER, NAME VARCHAR(40), AMT NUMERIC(18,2), ON_DATE DATE, "
                 "NOTE VARCHAR(300))");
        QVERIFY(QSqlDatabase(db).transaction());
        for (int n = 1; n <= Rows; ++n)
            Db::exec(db, "INSERT INTO TST_LISTROWS (N, NAME, AMT, ON_DATE, NOTE) VALUES (?, ?, ?, ?, ?)",
                     {n, QString("PARTY %1").arg(n), QString("%1.25").arg(n), dayOf(n),
                      n % 250 == 0 ? QString("A NOTE LONG ENOUGH TO WRAP OVER SEVERAL LINES OF ITS COLUMN")
                                   : QString()});
        QVERIFY(QSqlDatabase(db).commit());
    }

    void cleanupTestCase()
    {
        m_db.reset();
        ListWindows::setPressReadMs(m_pressReadMs);
    }

    // The first screenful is there when the press returns; the summaries are counted after it, and the count
    // line, whichever grid it counts, is written once every row is in.
    void countLineOnceAllRowsAreIn_data()
    {
        QTest::addColumn<bool>("totals");
        QTest::addColumn<int>("countColumn");
        QTest::newRow("the detailed list's rows") << false << -1;
        QTest::newRow("a summary without a count column") << true << -1;
        QTest::newRow("the summary's count column") << true << 1;
    }
    void countLineOnceAllRowsAreIn()
    {
        QFETCH(bool, totals);
        QFETCH(int, countColumn);
        auto w = open({totals, countColumn});
        QSignalSpy finished(w.get(), &ListWindow::finished);
        w->Cmd_Show->click();
        QVERIFY(w->isFilling());
        QVERIFY(w->Grid1->dataRowCount() > 0 && w->Grid1->dataRowCount() < Rows);
        QCOMPARE(w->Grid1->text(0, 2), QString("PARTY 1"));
        QCOMPARE(w->lbl_TotlNOs->text(), countLine(dayOf(Rows), "0"));
        QCOMPARE(finished.count(), 0);
        if (totals)
            QCOMPARE(w->Grid2->text(0, 1), QString("0"));
        // What is typed while the list reads belongs to the next press.
        w->txt_ToDate->setDate(dayOf(5));

        QVERIFY(waitForList(*w));
        QCOMPARE(finished.count(), 1);
        QCOMPARE(w->Grid1->dataRowCount(), Rows);
        QCOMPARE(w->Grid1->rowCount(), Rows + 1); // and the blank last row
        QCOMPARE(w->Grid1->text(Rows - 1, 3), QString("1000.25"));
        QCOMPARE(w->Grid1->rows()->total(3),
                 Money::fromPaise(qint64(Rows) * (Rows + 1) / 2 * 100 + Rows * 25));
        QCOMPARE(w->lbl_TotlNOs->text(), countLine(dayOf(Rows), "1000"));
        if (totals)
            QCOMPARE(w->Grid2->text(0, 1), QString("1000"));

        // A list within the first screenful is whole when the press returns, and says so.
        w->Cmd_Show->click();
        QVERIFY(!w->isFilling());
        QCOMPARE(finished.count(), 2);
        QCOMPARE(w->Grid1->dataRowCount(), 5);
        QCOMPARE(w->lbl_TotlNOs->text(), countLine(dayOf(5), "5"));
        if (totals)
            QCOMPARE(w->Grid2->text(0, 1), QString("5"));

        // So is a longer list that the press has time to read: one reset, the summaries and the count line
        // with it.
        ListWindows::setPressReadMs(60000);
        w->txt_ToDate->setDate(dayOf(Rows));
        QSignalSpy inserted(w->Grid1->rows(), &QAbstractItemModel::rowsInserted);
        w->Cmd_Show->click();
        ListWindows::setPressReadMs(0);
        QVERIFY(!w->isFilling());
        QCOMPARE(finished.count(), 3);
        QCOMPARE(inserted.count(), 0);
        QCOMPARE(w->Grid1->dataRowCount(), Rows);
        QCOMPARE(w->Grid1->text(Rows - 1, 1), QString::number(Rows));
        QCOMPARE(w->Grid1->rows()->total(3),
                 Money::fromPaise(qint64(Rows) * (Rows + 1) / 2 * 100 + Rows * 25));
        QCOMPARE(w->lbl_TotlNOs->text(), countLine(dayOf(Rows), "1000"));
        if (totals)
            QCOMPARE(w->Grid2->text(0, 1), QString("1000"));
    }

    // Lists open at once each fill, their totals read beside them: two pressed together, one opened right
    // after another closed, and one opened right after the program's connection was made again (a new
    // login) while another stays open. No side connection is taken for another's.
    void listsOpenTogetherEachFill()
    {
        QTest::failOnWarning(QRegularExpression("duplicate connection name|still in use"));
        const auto filled = [](ListWindow &w, int rows) {
            return waitForList(w) && w.Grid1->dataRowCount() == rows &&
                   w.Grid2->text(0, 1) == QString::number(rows) &&
                   w.lbl_TotlNOs->text() == countLine(dayOf(rows), QString::number(rows));
        };
        auto kept = open({true, 1}, 400);
        auto first = open({true, 1});
        kept->Cmd_Show->click();
        first->Cmd_Show->click();
        QVERIFY(filled(*kept, 400));
        QVERIFY(filled(*first, Rows));

        first.reset();
        auto next = open({true, 1}, 300);
        next->Cmd_Show->click();
        kept->Cmd_Show->click();
        QVERIFY(filled(*next, 300));
        QVERIFY(filled(*kept, 400));

        next.reset();
        QString error;
        QVERIFY2(Db::open(m_db->settings(), Db::MainConnection, &error), qPrintable(error));
        for (int press = 0; press < 2; ++press) {
            auto again = open({true, 1}, 200 + press);
            again->Cmd_Show->click();
            kept->Cmd_Show->click();
            QVERIFY(filled(*again, 200 + press));
            QVERIFY(filled(*kept, 400));
        }
    }

    // A short list closed gives back what it took, as a long one does, once no list has closed for a while:
    // the pages SQLite kept of the file among it.
    void closedShortListGivesBackItsPages()
    {
        if (!Db::isSqlite(m_db->db()))
            QSKIP("on a server what a list took is the allocator's alone; bench_invoicelists measures it");
        const auto cached = [this] {
            QSqlDatabase db = m_db->db();
            sqlite3 *handle = *static_cast<sqlite3 *const *>(db.driver()->handle().constData());
            int used = 0, highest = 0;
            sqlite3_db_status(handle, SQLITE_DBSTATUS_CACHE_USED, &used, &highest, 0);
            return used;
        };
        const int delay = GridModel::releaseAfterMs();
        const auto restore = qScopeGuard([delay] { GridModel::setReleaseAfterMs(delay); });
        GridModel::setReleaseAfterMs(200);
        int held = 0;
        {
            auto w = open({true, 1}, 300);
            QVERIFY(showAllRows(*w));
            QCOMPARE(w->Grid1->dataRowCount(), 300);
            held = cached();
        }
        // Not at once: a list opened a moment later finds the pages still there.
        QTest::qWait(20);
        QCOMPARE(cached(), held);
        QTRY_VERIFY2_WITH_TIMEOUT(cached() < held / 2,
                                  qPrintable(QString("%1 of %2").arg(cached()).arg(held)), 5000);
    }

    // A press while the list still reads starts over: none of the first press's rows, one "finished".
    void newPressReplacesRunningFill()
    {
        auto w = open({});
        QSignalSpy finished(w.get(), &ListWindow::finished);
        w->Cmd_Show->click();
        QVERIFY(w->isFilling());
        w->txt_FrmDate->setDate(dayOf(401));
        w->txt_ToDate->setDate(dayOf(700));
        QVERIFY(showAllRows(*w));
        QTest::qWait(50);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(w->Grid1->dataRowCount(), 300);
        QCOMPARE(w->Grid1->text(0, 1), QString("401"));
        QCOMPARE(w->Grid1->text(299, 1), QString("700"));
        QCOMPARE(w->lbl_TotlNOs->text(), countLine(dayOf(700), "300"));
    }

    // Closing the window stops the reading; a window deleted while it reads leaves nothing behind to run.
    void closingStopsFill()
    {
        auto w = open({});
        w->show();
        QSignalSpy finished(w.get(), &ListWindow::finished);
        w->Cmd_Show->click();
        QVERIFY(w->isFilling());
        const int shown = w->Grid1->dataRowCount();
        w->close();
        QVERIFY(!w->isFilling());
        QTest::qWait(100);
        QCOMPARE(w->Grid1->dataRowCount(), shown);
        QCOMPARE(finished.count(), 0);

        auto other = open({});
        other->Cmd_Show->click();
        QVERIFY(other->isFilling());
        other.reset();
        QTest::qWait(100);
    }

    // The export holds every row even when pressed before the list has read them all.
    void exportCompletesFill()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("list.xls");
        auto w = open({});
        w->Cmd_Show->click();
        QVERIFY(w->isFilling());
        MessageSpy spy;
        FileDialogAnswer answer(path);
        w->Cmd_ExpXls->click();
        QVERIFY(!w->Grid1->rows()->isFilling());
        QCOMPARE(w->Grid1->dataRowCount(), Rows);
        QCOMPARE(spy.last(), "Successfully Export to " + path);
        QVERIFY(waitForList(*w));
        QCOMPARE(w->lbl_TotlNOs->text(), countLine(dayOf(Rows), "1000"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = f.readAll().split('\n');
        QCOMPARE(lines.size(), 1 + Rows + 1 + 1); // header, rows, the blank row, after the last line end
        QCOMPARE(lines.at(Rows),
                 QByteArray("\"\"\t\"1000\"\t\"PARTY 1000\"\t\"1000.25\"\t\"A NOTE LONG ENOUGH TO WRAP "
                            "OVER SEVERAL LINES OF ITS COLUMN\"\r"));
    }

    // Rows that arrive after the first screenful are as tall as their wrapped text, the others keep the
    // grid's own height.
    void wrappedRowsSizedAsTheyArrive()
    {
        auto w = open({false, -1, 4});
        QVERIFY(showAllRows(*w));
        const int plain = w->Grid1->rowHeight(0);
        QCOMPARE(w->Grid1->rowHeight(248), plain);
        for (int n : {250, 500, 1000})
            QVERIFY2(w->Grid1->rowHeight(n - 1) > plain, qPrintable(QString::number(n)));
        QCOMPARE(w->Grid1->rowHeight(500), plain);
    }

    // A text as wide as the column is one line and a word more wraps, whether its characters are wide,
    // narrow or accented: the row heights agree with the wrapped layout on both sides of the column's edge.
    // (Words measured one by one lose the kerning between them, so kerned pairs are left out.)
    void wrappedHeightsAtTheColumnsEdge()
    {
        GridView grid(nullptr);
        grid.setColumns({{.caption = "NOTE", .widthTwips = 3000}});
        grid.setFont(QFont(QStringLiteral("Arial"), 9));
        const QFontMetrics fm(grid.font());
        const QRect box(0, 0, grid.columnWidth(0) - 6, 100000);
        const int oneLine = fm.boundingRect(box, Qt::TextWordWrap, "X").height();
        for (const QString &word :
             {QStringLiteral("WMW"), QStringLiteral("il1"), QStringLiteral("90217"), QStringLiteral("ÉCU")}) {
            QString text;
            for (int n = 0;; ++n) {
                text += (n > 0 ? QStringLiteral(" ") : QString()) + word.left(1 + n % word.size());
                const int laidOut = fm.boundingRect(box, Qt::TextWordWrap, text).height();
                QVERIFY2(RegisterWindow::wrappedRowHeight(&grid, 0, text, 10, 255) == laidOut + twips(10),
                         qPrintable(text));
                if (laidOut > oneLine)
                    break;
            }
        }
    }

    // The database fails part-way: said once, no rows, and no figure shown as if there were none.
    void failureWhileReadingBlanksCounts()
    {
        auto w = open({true, -1, -1, 600});
        MessageSpy spy;
        QSignalSpy finished(w.get(), &ListWindow::finished);
        w->Cmd_Show->click();
        QVERIFY(waitForList(*w));
        QCOMPARE(finished.count(), 1);
        QCOMPARE(spy.records.size(), 1);
        QVERIFY(spy.last().contains("overflow", Qt::CaseInsensitive) ||
                spy.last().contains("out of range", Qt::CaseInsensitive));
        QCOMPARE(w->Grid1->dataRowCount(), 0);
        QCOMPARE(w->Grid2->dataRowCount(), 0);
        QCOMPARE(w->Grid2->text(0, 1), QString());
        QCOMPARE(w->lbl_TotlNOs->text(), countLine(dayOf(Rows), ""));
    }

    // The server ends the session a long list is read on while its rows still come (as a restart does): the
    // office is told so once in its words, not the driver's, the grid is empty, and the next press reads the
    // list whole. So for each way a long list is read on PostgreSQL.
    void lostSessionWhileReadingIsSaid_data()
    {
        QTest::addColumn<RowCursor::Plan>("plan");
        QTest::newRow("page after page") << RowCursor::Plan::FirstRows;
        QTest::newRow("the statement's rows after the first page") << RowCursor::Plan::FirstPageThenAll;
    }
    void lostSessionWhileReadingIsSaid()
    {
        QFETCH(RowCursor::Plan, plan);
        if (!TestDb::usingPostgres())
            QSKIP("an embedded database has no session to lose");
        // A connection of its own, whose list reader is named after it (through ODBC too, where the reader
        // fetches through a server cursor, so the rows still come while the grid reads them).
        const AppSettings::DatabaseSettings settings = m_db->settings();
        const auto reopen = [](const AppSettings::DatabaseSettings &s) {
            QString error;
            if (!Db::open(s, Db::MainConnection, &error))
                qWarning("%s", qPrintable(error));
        };
        reopen(settings);
        QVERIFY(m_db->db().isOpen());
        constexpr int Copies = 300;
        auto w = open({.copies = Copies, .plan = plan});
        const qint64 session = Db::scalar(m_db->db(), "SELECT pg_backend_pid()").toLongLong();
        MessageSpy spy;
        w->Cmd_Show->click();
        QVERIFY(w->isFilling());
        // The program's session and the list's reader beside it.
        Db::exec(
            QSqlDatabase::database("testdb_admin", false),
            "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE pid = ? OR application_name = ?",
            {session, QString("VORANTIK list reader for %1").arg(session)});
        QVERIFY(waitForList(*w));
        QCOMPARE(spy.texts(), QStringList{DbText::ListLost});
        QCOMPARE(w->Grid1->dataRowCount(), 0);
        spy.clear();
        QVERIFY(showAllRows(*w));
        QVERIFY2(spy.records.isEmpty(), qPrintable(spy.texts().join('|')));
        QCOMPARE(w->Grid1->dataRowCount(), Rows * Copies);
    }

    // A list window closed while the server still counts its summaries beside the list: within 100 ms the
    // summaries' session runs nothing on the server, and the close holds the window no longer than that.
    void closedListEndsItsSummaries()
    {
        if (!TestDb::usingPostgres())
            QSKIP("an embedded database has no server session");
        // A connection of its own, whose side session is named after it.
        QString error;
        QVERIFY2(Db::open(m_db->settings(), Db::MainConnection, &error), qPrintable(error));
        const QVariantList side{QString("VORANTIK summaries for %1")
                                    .arg(Db::scalar(m_db->db(), "SELECT pg_backend_pid()").toString())};
        const auto running = [&side] {
            return Db::scalar(QSqlDatabase::database("testdb_admin", false),
                              "SELECT COUNT(*) FROM pg_stat_activity WHERE application_name = ? AND state = "
                              "'active'",
                              side)
                .toInt();
        };
        auto w = open({.totals = true, .totalsSleep = 30});
        w->show();
        w->Cmd_Show->click();
        QTRY_COMPARE_WITH_TIMEOUT(running(), 1, 5000);
        QVERIFY(w->isFilling());
        QElapsedTimer held;
        held.start();
        w->close();
        QVERIFY2(held.elapsed() < 100, qPrintable(QString("held %1 ms").arg(held.elapsed())));
        while (running() > 0 && held.elapsed() < 5000)
            QTest::qWait(2);
        QVERIFY2(held.elapsed() < 100,
                 qPrintable(QString("still on the server after %1 ms").arg(held.elapsed())));
    }

    // The server ends the session the summaries are read on beside the list: the next press counts them in
    // the office's own schema again, never in the server's default one, which here holds a table of the
    // same name with other rows.
    void lostSideSessionCountsInTheOfficesSchema()
    {
        if (!TestDb::usingPostgres())
            QSKIP("an embedded database has no session to lose");
        QSqlDatabase admin = QSqlDatabase::database("testdb_admin", false);
        Db::exec(admin, "CREATE TABLE public.TST_LISTROWS (N INTEGER, NAME VARCHAR(40), AMT NUMERIC(18,2), "
                        "ON_DATE DATE, NOTE VARCHAR(300))");
        const auto dropped = qScopeGuard([&admin] { Db::exec(admin, "DROP TABLE public.TST_LISTROWS"); });
        Db::exec(admin, "INSERT INTO public.TST_LISTROWS (N, ON_DATE) VALUES (1, ?)", {dayOf(1)});
        // A connection of its own, whose side session is named after it.
        QString error;
        QVERIFY2(Db::open(m_db->settings(), Db::MainConnection, &error), qPrintable(error));
        auto w = open({.totals = true});
        QVERIFY(showAllRows(*w));
        QCOMPARE(w->Grid2->text(0, 1), QString::number(Rows));
        const qint64 session = Db::scalar(m_db->db(), "SELECT pg_backend_pid()").toLongLong();
        const QString side = "SELECT pid FROM pg_stat_activity WHERE application_name = ?";
        const QVariantList named{QString("VORANTIK summaries for %1").arg(session)};
        const auto sessions = [&] {
            return Db::scalar(admin, "SELECT COUNT(*) FROM (" + side + ") s", named).toInt();
        };
        QCOMPARE(sessions(), 1);
        Db::exec(admin, "SELECT pg_terminate_backend(pid) FROM (" + side + ") s", named);
        QTRY_COMPARE(sessions(), 0);
        MessageSpy spy;
        QVERIFY(showAllRows(*w));
        QVERIFY2(spy.records.isEmpty(), qPrintable(spy.texts().join('|')));
        QCOMPARE(w->Grid2->text(0, 1), QString::number(Rows));
        QVERIFY(showAllRows(*w));
        QCOMPARE(w->Grid2->text(0, 1), QString::number(Rows));
    }

    // The side session ended unused while the server takes no new session for the office's login: that
    // press counts its totals the ordinary way, and once the server takes sessions again the next press
    // counts them beside the list again.
    void totalsReadBesideAgainOnceTheServerIsBack()
    {
        if (!TestDb::usingPostgres())
            QSKIP("an embedded database has no server session");
        TestRole clerk(*m_db, "ALL");
        QVERIFY2(clerk.error().isEmpty(), qPrintable(clerk.error()));
        QString error;
        QVERIFY2(Db::open(clerk.settings(), Db::MainConnection, &error), qPrintable(error));
        const auto restored = qScopeGuard([this] {
            QString ignored;
            Db::open(m_db->settings(), Db::MainConnection, &ignored);
        });
        const QVariantList side{QString("VORANTIK summaries for %1")
                                    .arg(Db::scalar(Db::main(), "SELECT pg_backend_pid()").toString())};
        const auto sideSessions = [&side] {
            return Db::scalar(QSqlDatabase::database("testdb_admin", false),
                              "SELECT COUNT(*) FROM pg_stat_activity WHERE application_name = ?", side)
                .toInt();
        };
        auto w = open({.totals = true});
        MessageSpy spy;
        QVERIFY(showAllRows(*w));
        QCOMPARE(w->Grid2->text(0, 1), QString::number(Rows));
        QCOMPARE(sideSessions(), 1);

        clerk.exec("ALTER ROLE %1 NOLOGIN");
        IdleEnd::endUnusedNow();
        QTRY_COMPARE(sideSessions(), 0);
        QVERIFY(showAllRows(*w));
        QCOMPARE(w->Grid2->text(0, 1), QString::number(Rows));
        QCOMPARE(sideSessions(), 0);

        clerk.exec("ALTER ROLE %1 LOGIN");
        QVERIFY(showAllRows(*w));
        QCOMPARE(w->Grid2->text(0, 1), QString::number(Rows));
        QCOMPARE(sideSessions(), 1);
        QVERIFY2(spy.records.isEmpty(), qPrintable(spy.texts().join('|')));
    }
};

VORANTIK_TEST(TestListWindow)
#include "tst_listwindow.moc"
