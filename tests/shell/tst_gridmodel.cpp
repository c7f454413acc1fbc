#include "common/testmain.h"
#include "core/db.h"
#include "shell/griddelegate.h"
#include "shell/gridmodel.h"
#include "shell/gridview.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <stdexcept>

Q_DECLARE_METATYPE(GridColumn::Format)

// A column row is taken by member name only: one written by position does not compile.
template <typename... Values> constexpr bool columnByPosition()
{
    return requires(Values... v)
    {
        GridColumn{v...};
    };
}
static_assert(!columnByPosition<const char *, int>());
static_assert(!columnByPosition<QString, int, Qt::Alignment, GridColumn::Format, QString>());
static_assert(columnByPosition<>());

/// The grid model: typed values shown by their column's kind, totals from the values, texts read into typed
/// columns, rows removed and edited in the packed text columns, and a fill from a query.
class TestGridModel : public QObject
{
    Q_OBJECT

private slots:
    void displayText_data()
    {
        QTest::addColumn<GridColumn::Format>("format");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QVariant>("typed");
        using F = GridColumn::Format;
        const auto money = [](qint64 p) { return QVariant::fromValue(Money::fromPaise(p)); };
        QTest::newRow("money") << F::Amount << money(123450) << "1234.50" << money(123450);
        QTest::newRow("negative money") << F::Amount << money(-5) << "-0.05" << money(-5);
        QTest::newRow("amount from numeric text") << F::Amount << QVariant("7.5") << "7.50" << money(750);
        QTest::newRow("whole number") << F::Integer << QVariant(qint64(42)) << "42" << QVariant(qint64(42));
        QTest::newRow("date") << F::Date << QVariant(QDate(2026, 12, 6)) << "06/12/2026"
                              << QVariant(QDate(2026, 12, 6));
        QTest::newRow("iso date-time text")
            << F::Date << QVariant("2026-01-31 10:15:00") << "31/01/2026" << QVariant(QDate(2026, 1, 31));
        QTest::newRow("shown date text")
            << F::Date << QVariant("01/02/2027") << "01/02/2027" << QVariant(QDate(2027, 2, 1));
        QTest::newRow("text") << F::Text << QVariant("KA01 AB 1") << "KA01 AB 1" << QVariant("KA01 AB 1");
        QTest::newRow("blank amount") << F::Amount << QVariant() << "" << QVariant();
        QTest::newRow("null date") << F::Date << QVariant(QMetaType(QMetaType::QDate)) << "" << QVariant();
    }
    void displayText()
    {
        QFETCH(GridColumn::Format, format);
        QFETCH(QVariant, value);
        QFETCH(QString, shown);
        QFETCH(QVariant, typed);
        GridModel m;
        // clang-format off
        m.setColumns(
            {{.caption = "A", .widthTwips = 1000,                          .format = GridColumn::Format::Text},
             {.caption = "B", .widthTwips = 1000, .align = Qt::AlignRight, .format = format}});
        // clang-format on
        m.appendRow({"x", value});
        QCOMPARE(m.text(0, 1), shown);
        QCOMPARE(m.data(m.index(0, 1)).toString(), shown);
        QCOMPARE(m.value(0, 1), typed);
        QCOMPARE(m.data(m.index(0, 1), Qt::TextAlignmentRole).value<Qt::Alignment>(),
                 Qt::AlignRight | Qt::AlignVCenter);
        QCOMPARE(m.rowCount(), 2); // the blank trailing row
        QCOMPARE(m.text(1, 1), QString());
    }

    // A cell is placed by its column's caption; a caption that is not there is said, not indexed past the
    // last column.
    void columnByCaption()
    {
        const QList<GridColumn> columns{
            {.caption = ""}, {.caption = "AMOUNT INR"}, {.caption = "TOTAL COST /-"}};
        QCOMPARE(columnCaptioned(columns, "TOTAL COST /-"), 2);
        QCOMPARE(columnCaptioned(columns, ""), 0);
        try {
            columnCaptioned(columns, "TOTAL COST");
            QFAIL("a missing caption was given a column");
        } catch (const std::logic_error &e) {
            QCOMPARE(QString::fromUtf8(e.what()),
                     QString("The list has no column \"TOTAL COST\" to place its cells by."));
        }
    }

    void totalsComeFromValues()
    {
        GridModel m;
        // clang-format off
        m.setColumns({{.caption = "N",   .widthTwips = 500,                           .format = GridColumn::Format::Integer},
                      {.caption = "AMT", .widthTwips = 1000, .align = Qt::AlignRight, .format = GridColumn::Format::Amount}});
        // clang-format on
        m.appendRow({qint64(2), QVariant::fromValue(Money::fromPaise(999999999999999))});
        m.appendRow({qint64(3), QVariant::fromValue(Money::fromPaise(1))});
        m.appendRow({QVariant(), QVariant()});
        m.setPlaceholder({"", "0"});
        QCOMPARE(m.total(1), Money::fromPaise(1000000000000000));
        QCOMPARE(m.wholeTotal(0), qint64(5));
        QCOMPARE(m.text(3, 1), QString("0")); // the placeholder is shown, never added
    }

    // A window may write a text that is not of the column's kind: the column keeps every text shown.
    void foreignTextTurnsColumnToText()
    {
        GridModel m;
        m.setColumns({{.caption = "AMT",
                       .widthTwips = 1000,
                       .align = Qt::AlignRight,
                       .format = GridColumn::Format::Amount}});
        m.setRows({{"10.5"}, {"N.A."}, {""}});
        QCOMPARE(m.text(0, 0), QString("10.50"));
        QCOMPARE(m.text(1, 0), QString("N.A."));
        QCOMPARE(m.text(2, 0), QString());
        QCOMPARE(m.total(0), Money::fromPaise(1050));
    }

    void editAndRemoveInPackedText()
    {
        GridModel m;
        // clang-format off
        m.setColumns({{.caption = "T", .widthTwips = 1000},
                      {.caption = "N", .widthTwips = 500,  .format = GridColumn::Format::Integer}});
        // clang-format on
        for (int i = 0; i < 5; ++i)
            m.appendTexts({"ROW" + QString::number(i), QString::number(i)});
        m.setValue(1, 0, "A LONGER TEXT");
        m.setValue(3, 0, "");
        m.setRowLook(4, {QColor(Qt::red), {}, {}});
        m.removeDataRows(0, 1);
        QCOMPARE(m.dataRowCount(), 4);
        QCOMPARE(m.text(0, 0), QString("A LONGER TEXT"));
        QCOMPARE(m.text(1, 0), QString("ROW2"));
        QCOMPARE(m.text(2, 0), QString());
        QCOMPARE(m.text(3, 0), QString("ROW4"));
        QCOMPARE(m.wholeTotal(1), qint64(10));
        QCOMPARE(m.data(m.index(3, 0), Qt::BackgroundRole).value<QColor>(), QColor(Qt::red));
        QVERIFY(!m.data(m.index(2, 0), Qt::BackgroundRole).isValid());
    }

    // The same rows through a query the caller ran and through the cursor that reads the engine's buffers.
    void fillFromQuery_data()
    {
        QTest::addColumn<bool>("native");
        QTest::newRow("query") << false;
        QTest::newRow("native cursor") << true;
    }
    void fillFromQuery()
    {
        QFETCH(bool, native);
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "gridmodel");
        db.setDatabaseName(":memory:");
        QVERIFY(db.open());
        {
            Db::exec(
                db, "CREATE TABLE T (NAME VARCHAR(20), AMT NUMERIC(18,2), ON_DAY DATE, BY_USER VARCHAR(10))");
            Db::exec(db, "INSERT INTO T VALUES ('  SRI CABS ', 1250.5, '2026-03-04', 'CLERK')");
            Db::exec(db, "INSERT INTO T VALUES (NULL, NULL, NULL, NULL)");
            const QString sql = "SELECT NAME, AMT, ON_DAY, BY_USER FROM T WHERE ? = 1 ORDER BY NAME DESC";
            QSqlQuery q = Db::exec(db, sql, {1});
            const auto rows = native ? RowCursor::open(db, {sql, {1}}) : RowCursor::reading(q);
            GridModel m;
            // clang-format off
            m.setColumns({{.caption = "",        .widthTwips = 120},
                          {.caption = "SL",      .widthTwips = 500,                           .format = GridColumn::Format::Integer},
                          {.caption = "NAME",    .widthTwips = 2000,                          .format = GridColumn::Format::Text,    .field = "NAME"},
                          {.caption = "AMT",     .widthTwips = 1200, .align = Qt::AlignRight, .format = GridColumn::Format::Amount,  .field = "AMT"},
                          {.caption = "ON - BY", .widthTwips = 2000},
                          {.caption = "MADE",    .widthTwips = 1200, .align = Qt::AlignRight, .format = GridColumn::Format::Amount}});
            // clang-format on
            const ListCell doubled = ListCell::made(5, {"AMT", "NAME"}, [](const QVariantList &v) {
                return v.at(1).isNull() ? QVariant() : QVariant::fromValue(Money::fromVariant(v.at(0)) * 2);
            });
            QCOMPARE(
                m.fill(*rows, {ListCell::serial(1), ListCell::stamp(4, "ON_DAY", "BY_USER", " - "), doubled}),
                2);
            QCOMPARE(m.text(0, 1), QString("1"));
            QCOMPARE(m.text(0, 2), QString("SRI CABS"));
            QCOMPARE(m.amount(0, 3), Money::fromPaise(125050));
            QCOMPARE(m.text(0, 4), QString("04/03/2026 - CLERK"));
            QCOMPARE(m.text(1, 2), QString());
            QCOMPARE(m.text(1, 4), QString(" - "));
            QCOMPARE(m.total(3), Money::fromPaise(125050));
            QCOMPARE(m.amount(0, 5), Money::fromPaise(250100));
            QCOMPARE(m.text(1, 5), QString());
        }
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase("gridmodel");
    }

    // A long list: the first screenful is there before the event loop runs, the rest arrives from it (or
    // within the call, given the time); a new fill cancels a running one; a failure part-way empties the grid
    // and says so.
    void fillIncrementally()
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "gridmodel-incremental");
        db.setDatabaseName(":memory:");
        QVERIFY(db.open());
        {
            auto numbers = [&db](int count, const QString &prefix, int failAt = 0) {
                QSqlQuery q(db);
                q.setForwardOnly(true);
                // abs() of the smallest integer is an overflow: SQLite fails on that row, not before.
                const bool ok = q.exec(
                    QString("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < %1) "
                            "SELECT CASE WHEN x = %2 THEN abs(-9223372036854775807 - 1) ELSE x END AS N, "
                            "'%3' || x AS T FROM c")
                        .arg(count)
                        .arg(failAt)
                        .arg(prefix));
                if (!ok)
                    qFatal("%s", qPrintable(q.lastError().text()));
                return q;
            };
            GridModel m;
            // clang-format off
            m.setColumns({{.caption = "",  .widthTwips = 120},
                          {.caption = "N", .widthTwips = 500,  .format = GridColumn::Format::Integer, .field = "N"},
                          {.caption = "T", .widthTwips = 1000, .format = GridColumn::Format::Text,    .field = "T"}});
            // clang-format on
            m.setFillLooks({{"N"},
                            {{QColor(Qt::red), {}, {}}},
                            [](const QVariantList &v) { return v.value(0).toLongLong() % 2 == 0 ? 0 : -1; },
                            1});
            QSignalSpy filled(&m, &GridModel::filled);
            QSignalSpy failed(&m, &GridModel::fillFailed);
            QSignalSpy inserted(&m, &QAbstractItemModel::rowsInserted);

            m.fillIncrementally(numbers(5000, "A"), {}, 200);
            QCOMPARE(m.dataRowCount(), 200);
            QVERIFY(m.isFilling());
            QCOMPARE(m.text(199, 2), QString("A200"));
            QCOMPARE(m.data(m.index(1, 1), Qt::BackgroundRole).value<QColor>(), QColor(Qt::red));
            QVERIFY(!m.data(m.index(1, 0), Qt::BackgroundRole).isValid());
            QVERIFY(!m.data(m.index(0, 1), Qt::BackgroundRole).isValid());
            QVERIFY(filled.wait(10000));
            QCOMPARE(filled.count(), 1);
            QCOMPARE(filled.at(0).at(0).toInt(), 5000);
            QVERIFY(!m.isFilling());
            QVERIFY(inserted.count() >= 1);
            QCOMPARE(m.rowCount(), 5001); // and the blank trailing row
            QCOMPARE(m.text(4999, 2), QString("A5000"));
            QCOMPARE(m.wholeTotal(1), qint64(5000) * 5001 / 2);
            QCOMPARE(m.data(m.index(4999, 1), Qt::BackgroundRole).value<QColor>(), QColor(Qt::red));

            // A second fill while the first still reads: only the second's rows, one "filled".
            filled.clear();
            m.fillIncrementally(numbers(5000, "A"), {}, 200);
            m.fillIncrementally(numbers(3000, "B"), {}, 200);
            QVERIFY(filled.wait(10000));
            QTest::qWait(50);
            QCOMPARE(filled.count(), 1);
            QCOMPARE(filled.at(0).at(0).toInt(), 3000);
            QCOMPARE(m.dataRowCount(), 3000);
            QCOMPARE(m.text(0, 2), QString("B1"));
            QCOMPARE(m.text(2999, 2), QString("B3000"));

            // clearRows stops a running fill as well.
            filled.clear();
            m.fillIncrementally(numbers(5000, "A"), {}, 200);
            m.clearRows();
            QTest::qWait(50);
            QCOMPARE(m.dataRowCount(), 0);
            QCOMPARE(filled.count(), 0);

            // The database fails on row 4000: the rows shown so far go, and the failure is told.
            filled.clear();
            m.fillIncrementally(numbers(5000, "A", 4000), {}, 200);
            QCOMPARE(m.dataRowCount(), 200);
            QVERIFY(failed.wait(10000));
            QCOMPARE(failed.count(), 1);
            QVERIFY(failed.at(0).at(0).toString().contains("overflow", Qt::CaseInsensitive));
            QCOMPARE(m.dataRowCount(), 0);
            QCOMPARE(filled.count(), 0);
            QVERIFY(!m.isFilling());

            // Given the time, the call reads a long list whole, numbering its rows on past the first
            // screenful.
            filled.clear();
            inserted.clear();
            m.fillIncrementally(numbers(5000, "A"), {ListCell::serial(0)}, 200, 60000);
            QVERIFY(!m.isFilling());
            QCOMPARE(filled.count(), 1);
            QCOMPARE(inserted.count(), 0);
            QCOMPARE(m.dataRowCount(), 5000);
            QCOMPARE(m.text(4999, 0), QString("5000"));
            QCOMPARE(m.text(4999, 2), QString("A5000"));

            // A failure within the first screenful is thrown at once, as fill does.
            QVERIFY_THROWS_EXCEPTION(DbError, m.fillIncrementally(numbers(500, "A", 10), {}, 200));
            QCOMPARE(m.dataRowCount(), 0);
        }
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase("gridmodel-incremental");
    }

    // Rows that arrive below the screen reach the scroll bar and can be scrolled to; rows that arrive where
    // the grid shows its blank row are laid out as they come.
    void rowsArrivingBelowTheScreen()
    {
        GridView grid;
        grid.styleAsList();
        // clang-format off
        grid.setColumns({{.caption = "",  .widthTwips = 120},
                         {.caption = "N", .widthTwips = 900, .format = GridColumn::Format::Integer}});
        // clang-format on
        grid.resize(300, 200);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        GridModel &m = *grid.rows();
        auto rows = [](int from, int count) {
            QList<QVariantList> out;
            for (int i = from; i < from + count; ++i)
                out << QVariantList{QString(), qint64(i)};
            return out;
        };
        m.appendRows(rows(1, 2));
        QCoreApplication::processEvents();
        QVERIFY(grid.visualRect(m.index(1, 1)).isValid());

        m.appendRows(rows(3, 98));
        QCoreApplication::processEvents();
        QVERIFY(grid.rowAt(grid.viewport()->height() - 1) < 50);
        const int shown = grid.verticalScrollBar()->pageStep();
        QVERIFY(shown > 2);
        QCOMPARE(grid.verticalScrollBar()->maximum(), m.rowCount() - shown);

        // A slice below the screen: only the scroll bar changes, and the last rows are there to scroll to.
        m.appendRows(rows(101, 400));
        QCoreApplication::processEvents();
        QCOMPARE(grid.verticalScrollBar()->maximum(), m.rowCount() - shown);
        grid.scrollToBottom();
        QCoreApplication::processEvents();
        QCOMPARE(grid.rowAt(grid.viewport()->height() - 1), m.rowCount() - 1);
        QCOMPARE(grid.text(499, 1), QString("500"));
    }

    // The grid's own painting of texts must look as the style's: kerned capitals, every alignment, texts cut
    // short with an ellipsis, a coloured bold cell, a coloured row with a blank cell, a selected row, and
    // texts it leaves to the style.
    void gridPaintsAsTheStyle_data()
    {
        QTest::addColumn<bool>("wrapped");
        QTest::newRow("one line") << false;
        QTest::newRow("wrapping, tall rows") << true;
    }
    void gridPaintsAsTheStyle()
    {
        QFETCH(bool, wrapped);
        GridView view;
        view.styleAsList();
        using F = GridColumn::Format;
        // clang-format off
        view.setColumns(
            {{.caption = "DOC NO",   .widthTwips = 900,  .align = Qt::AlignRight,   .format = F::Integer, .field = {}},
             {.caption = "DOC DATE", .widthTwips = 1200,                            .format = F::Date,    .field = {}},
             {.caption = "NAME",     .widthTwips = 2600,                            .format = F::Text,    .field = {}},
             {.caption = "CENTRE",   .widthTwips = 1500, .align = Qt::AlignHCenter, .format = F::Text,    .field = {}},
             {.caption = "AMOUNT",   .widthTwips = 1500, .align = Qt::AlignRight,   .format = F::Amount,  .field = {}},
             {.caption = "SHORT",    .widthTwips = 800,                             .format = F::Text,    .field = {}}});
        // clang-format on
        const QStringList names = {"AVATAR TRAVELS WAy Te LTD", "Vast Yellow TAXI AWAY",
                                   "P.V. \"TOURS\" & Co.", "Tyre/Wheel (fi fl) 50%"};
        for (int r = 0; r < 16; ++r)
            view.rows()->appendRow({qint64(r * 137), QDate(2026, 4, 1).addDays(r), names.at(r % names.size()),
                                    r % 5 == 4 ? QString()
                                    : r % 3    ? QString("Ñoño %1").arg(r)
                                               : QString("AT %1").arg(r),
                                    QVariant::fromValue(Money::fromPaise(r * 123457)),
                                    QString("WAVY TEXT %1 TOO LONG").arg(r)});
        GridLook look;
        look.fore = QColor(Qt::red);
        look.back = QColor(Qt::yellow);
        QFont bold(QStringLiteral("Arial"));
        bold.setPointSizeF(8.25);
        bold.setBold(true);
        look.font = bold;
        view.rows()->setCellLook(3, 2, look);
        // The application's own font joins "fi" and "fl" into one glyph.
        GridLook joined;
        QFont appBold = QApplication::font();
        appBold.setBold(true);
        joined.font = appBold;
        for (int r : {6, 7})
            view.rows()->setCellLook(r, 2, joined);
        // A coloured row, a blank cell in it.
        GridLook back;
        back.back = QColor(200, 230, 255);
        view.rows()->setRowLook(9, back);
        if (wrapped) {
            view.setWordWrap(true);
            view.verticalHeader()->setDefaultSectionSize(34);
        }
        view.resize(900, 400);
        view.show();
        view.selectionModel()->select(view.rows()->index(5, 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QCoreApplication::processEvents();
        const auto shot = [&view] {
            QImage image(view.viewport()->size(), QImage::Format_ARGB32);
            image.fill(Qt::white);
            view.viewport()->render(&image);
            return image;
        };
        const qint64 before = GridDelegate::cellsFromTables();
        const QImage ours = shot();
        // Most cells went the glyph tables' way; the rest (the focused cell, texts that wrap or hold letters
        // beyond Latin-1 or joined pairs) the style's.
        QVERIFY(GridDelegate::cellsFromTables() - before > 40);
        view.setItemDelegate(new QStyledItemDelegate(&view));
        const QImage style = shot();
        QCOMPARE(ours.size(), style.size());
        int differ = 0;
        for (int y = 0; y < ours.height(); ++y)
            for (int x = 0; x < ours.width(); ++x)
                differ += ours.pixel(x, y) != style.pixel(x, y);
        QCOMPARE(differ, 0);
    }
};

VORANTIK_TEST(TestGridModel)
#include "tst_gridmodel.moc"
