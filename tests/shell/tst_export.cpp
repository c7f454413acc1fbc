#include "common/dialoganswer.h"
#include "common/filesizelimit.h"
#include "common/messagespy.h"
#include "common/testmain.h"
#include "core/clock.h"
#include "core/gridexport.h"
#include "shell/gridview.h"
#include "shell/listgrid.h"

#include <QBuffer>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

// Takes bytes until it holds `room`, then refuses every write.
class RefusingDevice : public QIODevice
{
public:
    explicit RefusingDevice(qint64 room) : m_room(room) {}
    qint64 taken = 0;

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64 size) override
    {
        if (taken + size > m_room)
            return -1;
        taken += size;
        return size;
    }

private:
    qint64 m_room;
};

class TestGridExport : public QObject
{
    Q_OBJECT

    static void fill(GridView &grid)
    {
        // clang-format off
        grid.setColumns({{.caption = "",       .widthTwips = 120},
                         {.caption = "NAME",   .widthTwips = 2000},
                         {.caption = "AMOUNT", .widthTwips = 1200, .align = Qt::AlignRight, .format = GridColumn::Format::Amount}});
        // clang-format on
        grid.rows()->appendRow({QString(), "RAVI \"KUMAR\"", QVariant::fromValue(Money::fromPaise(10050))});
        grid.rows()->appendRow({QString(), "ANNA", QVariant()});
        grid.rows()->appendRow({QString(), QString::fromUtf8("J\u00d6RG \u20ac"), "2"});
    }

private slots:
    void exactBytes()
    {
        QTemporaryDir dir;
        GridView grid;
        fill(grid);
        QCOMPARE(grid.dataRowCount(), 3);
        QCOMPARE(grid.rows()->total(2), Money::fromPaise(10250));
        const QString path = dir.filePath("out.xls");
        {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("an older, longer file that must be replaced entirely\r\n");
        }
        MessageSpy spy;
        QVERIFY(Export_Grid(*grid.rows(), path, "\t", "\""));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Header row, three rows, the blank trailing row; a quote inside a cell doubled; Latin-1 with "?".
        const QByteArray expected = "\"\"\t\"NAME\"\t\"AMOUNT\"\r\n"
                                    "\"\"\t\"RAVI \"\"KUMAR\"\"\"\t\"100.50\"\r\n"
                                    "\"\"\t\"ANNA\"\t\"\"\r\n"
                                    "\"\"\t\"J\xd6RG ?\"\t\"2.00\"\r\n"
                                    "\"\"\t\"\"\t\"\"\r\n";
        QCOMPARE(f.readAll(), expected);
        QCOMPARE(spy.records.size(), 1);
        QCOMPARE(spy.last(), "Successfully Export to " + path);
        QCOMPARE(spy.records.first().title, QString("Delvor Orbilex"));
    }

    // A list of several megabytes goes to the file a block at a time: the blocks join to the same bytes,
    // dates, amounts and blanks included, and a device that stops taking bytes part-way fails the export.
    void longListWrittenInBlocks()
    {
        GridModel m;
        // clang-format off
        m.setColumns({{.caption = "NAME", .widthTwips = 2000},
                      {.caption = "AMT",  .widthTwips = 1200, .align = Qt::AlignRight, .format = GridColumn::Format::Amount},
                      {.caption = "DT",   .widthTwips = 1200,                          .format = GridColumn::Format::Date},
                      {.caption = "NO",   .widthTwips = 900,  .align = Qt::AlignRight, .format = GridColumn::Format::Integer}});
        // clang-format on
        QList<QStringList> rows;
        for (int i = 0; i < 60000; ++i)
            rows << QStringList{QString("CUSTOMER \"%1\" OF A LONG NAME %2").arg(i).arg(QString(i % 50, 'X')),
                                QString::number(i) + ".50",
                                i % 7 ? QString("%1/05/2026").arg(1 + i % 28) : "",
                                i % 5 ? QString::number(i) : ""};
        m.setRows(rows);
        m.setPlaceholder({"", "0.00"});
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        QVERIFY(m.exportTo(out, "\t", "\""));
        QVERIFY(out.data().size() > 3 * (1 << 20));
        QCOMPARE(out.data(), m.exportText("\t", "\""));

        RefusingDevice full(1 << 20);
        full.open(QIODevice::WriteOnly);
        QVERIFY(!m.exportTo(full, "\t", "\""));
        QVERIFY(full.taken <= 1 << 20);
    }

    void unwritablePathSaysWhy()
    {
        GridView grid;
        fill(grid);
        MessageSpy spy;
        QVERIFY(!Export_Grid(*grid.rows(), "/nonexistent-folder/out.xls", "\t", "\""));
        QCOMPARE(spy.records.size(), 1);
        QVERIFY(!spy.last().startsWith("Successfully"));
        QVERIFY(spy.last().contains("/nonexistent-folder/out.xls"));
    }

    void formulaTextsGoOutAsText_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("equals") << "=HYPERLINK(\"x\")" << QByteArray("\"'=HYPERLINK(\"\"x\"\")\"");
        QTest::newRow("plus") << "+91 98450" << QByteArray("\"'+91 98450\"");
        QTest::newRow("at") << "@SUM(A1)" << QByteArray("\"'@SUM(A1)\"");
        QTest::newRow("minus before text") << "-CMD" << QByteArray("\"'-CMD\"");
        QTest::newRow("negative number") << "-250.50" << QByteArray("\"-250.50\"");
        QTest::newRow("a lone minus") << "-" << QByteArray("\"-\"");
        QTest::newRow("a lone plus") << "+" << QByteArray("\"+\"");
        // A spreadsheet reads a "+" before a number as the number alone: the sign the text showed is lost.
        QTest::newRow("phone with its country code") << "+919847000001" << QByteArray("\"'+919847000001\"");
        QTest::newRow("plus before a number") << "+5.5" << QByteArray("\"'+5.5\"");
        QTest::newRow("plus before a fraction") << "+.5" << QByteArray("\"'+.5\"");
        QTest::newRow("plus before a point alone") << "+." << QByteArray("\"'+.\"");
        QTest::newRow("minus before a fraction") << "-.5" << QByteArray("\"-.5\"");
        QTest::newRow("minus before a point alone") << "-." << QByteArray("\"'-.\"");
        QTest::newRow("two minus signs") << "--5" << QByteArray("\"'--5\"");
        QTest::newRow("plain") << "RS 500 PAID" << QByteArray("\"RS 500 PAID\"");
        QTest::newRow("phone of a name beyond ASCII")
            << QString::fromUtf8("+49 J\u00d6RG") << QByteArray("\"'+49 J\xd6RG\"");
    }
    // The file the export writes holds each cell as the table says, in the list's 8-bit code page.
    void formulaTextsGoOutAsText()
    {
        QFETCH(QString, cell);
        QFETCH(QByteArray, written);
        QTemporaryDir dir;
        GridView grid;
        grid.setColumns({{.caption = "NARRATION", .widthTwips = 2000}});
        grid.rows()->appendRow({cell});
        QCOMPARE(grid.rows()->exportText("\t", "\"").split('\n').at(1).trimmed(), written);
        MessageSpy spy;
        const QString path = dir.filePath("out.xls");
        QVERIFY(Export_Grid(*grid.rows(), path, "\t", "\""));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll().split('\n').at(1).trimmed(), written);
    }

    // Long cells: a quote or a character beyond Latin-1 anywhere in a long cell, and cells ending at the very
    // end of the grid's texts, come out as the one-cell-at-a-time text.
    void longCellsKeepEveryCharacter_data()
    {
        QTest::addColumn<QString>("cell");
        const QString sixteen = "ABCDEFGHIJKLMNOP";
        for (int at : {0, 6, 7, 8, 9, 15}) {
            QString quoted = sixteen, foreign = sixteen;
            quoted[at] = u'"';
            foreign[at] = QChar(0x20AC);
            QTest::addRow("quote at %d", at) << quoted;
            QTest::addRow("euro at %d", at) << foreign;
        }
        QTest::newRow("Latin-1 accents and a control byte")
            << QString::fromUtf8("CAF\u00c9 \u00ff\u0080 TEA AND MORE");
        QTest::newRow("surrogate pair") << QString::fromUtf8("TOUR \U0001F68C TO MYSORE AND BACK");
        QTest::newRow("exactly eight") << "ABCDEFGH";
        QTest::newRow("seven") << "ABCDEFG";
    }
    void longCellsKeepEveryCharacter()
    {
        QFETCH(QString, cell);
        GridModel m;
        // clang-format off
        m.setColumns({{.caption = "A",    .widthTwips = 1000},
                      {.caption = "WHEN", .widthTwips = 1000, .format = GridColumn::Format::Date},
                      {.caption = "B",    .widthTwips = 1000}});
        // clang-format on
        m.appendRow({cell, QDate(2026, 12, 17), cell + cell});
        m.appendRow({cell.left(3), QDate(2026, 12, 17), cell});
        m.appendRow({cell, QDate(2026, 12, 18), cell.right(9)});
        QCOMPARE(m.exportText("\t", "\""), gridExportText(m.exportRows(), "\t", "\""));
        QCOMPARE(m.exportText(";", ""), gridExportText(m.exportRows(), ";", ""));
    }

    void expXlsAsksThenExports()
    {
        QTemporaryDir dir;
        GridView grid;
        fill(grid);
        MessageSpy spy;
        {
            FileDialogAnswer cancel("  ");
            Exp_Xls(&grid, nullptr);
            QCOMPARE(cancel.lastTitle, QString("SELECT PATH TO SAVE SPREADSHEET"));
            QCOMPARE(cancel.lastFilter, QString("EXCEL SHEET (*.xls)|*.xls"));
        }
        QVERIFY(spy.records.isEmpty());
        FileDialogAnswer answer(dir.filePath("list.xls"));
        Exp_Xls(&grid, nullptr);
        QVERIFY(QFile::exists(dir.filePath("list.xls")));
        QVERIFY(spy.last().startsWith("Successfully Export to "));
    }

    // The export proposes the list's caption and today's date as the file's name, fit for a file, in the
    // folder of the session's last export; a name typed without an extension gets the chosen filter's.
    void expXlsProposesAName()
    {
        Clock::setFixed(QDateTime(QDate(2026, 12, 19), QTime(10, 30)));
        const auto freeClock = qScopeGuard([] { Clock::setFixed(QDateTime()); });
        QTemporaryDir dir;
        GridView grid;
        fill(grid);
        QWidget list;
        list.setWindowTitle("CREDIT - DEBIT LISTING FROM : 01/12/2026 TO 19/12/2026");
        MessageSpy spy;
        const QString first = exportFileName(list.windowTitle());
        QCOMPARE(QFileInfo(first).fileName(),
                 QString("CREDIT - DEBIT LISTING FROM - 01-12-2026 TO 19-12-2026 19-12-2026.xls"));
        {
            FileDialogAnswer answer(dir.filePath("december"));
            Exp_Xls(&grid, &list);
            QCOMPARE(answer.lastProposed, first);
        }
        QVERIFY(QFile::exists(dir.filePath("december.xls")));
        QCOMPARE(spy.last(), "Successfully Export to " + dir.filePath("december.xls"));
        QFile f(dir.filePath("december.xls"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), grid.rows()->exportText("\t", "\""));
        // The next export starts in that folder.
        list.setWindowTitle("LIST OF INVOICES");
        FileDialogAnswer cancel("");
        Exp_Xls(&grid, &list);
        QCOMPARE(cancel.lastProposed, dir.filePath("LIST OF INVOICES 19-12-2026.xls"));
    }

    void expXlsAddsTheFiltersExtension_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("written");
        QTest::newRow("no extension") << "list"
                                      << "*.xls"
                                      << "list.xls";
        QTest::newRow("the filter's") << "list.xls"
                                      << "*.xls"
                                      << "list.xls";
        QTest::newRow("another") << "list.txt"
                                 << "*.xls"
                                 << "list.txt";
        QTest::newRow("a blank in the name") << "list of 19"
                                             << "*.xls"
                                             << "list of 19.xls";
        QTest::newRow("a filter without one") << "list"
                                              << "*.*"
                                              << "list";
    }
    void expXlsAddsTheFiltersExtension()
    {
        QFETCH(QString, typed);
        QFETCH(QString, filter);
        QFETCH(QString, written);
        QTemporaryDir dir;
        GridView grid;
        fill(grid);
        MessageSpy spy;
        FileDialogAnswer answer(dir.filePath(typed), filter);
        Exp_Xls(&grid, nullptr);
        QCOMPARE(spy.last(), "Successfully Export to " + dir.filePath(written));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{written});
    }

    // What lies under list.xls.part when a user accepts list.xls in the export's real dialog is left as it
    // was: a link to the office's database in another folder, a link to no file yet, a file of the user's
    // own. The export is written under the accepted name alone, as a file of its own, and nothing else is
    // left in the folder.
    void exportLeavesWhatLiesBesideTheName_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a link to the office in another folder") << "office";
        QTest::newRow("a link to a file not made yet") << "dangling";
        QTest::newRow("a file of that name") << "file";
    }
    void exportLeavesWhatLiesBesideTheName()
    {
        QFETCH(QString, kind);
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkdir("office") && QDir(root.path()).mkdir("lists"));
        const QString office = root.filePath("office/office.db");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "office_file");
            db.setDatabaseName(office);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec("CREATE TABLE MST_BANK (BANK_ID INTEGER, BANK_NAME TEXT)"));
            QVERIFY(q.exec("INSERT INTO MST_BANK VALUES (1, 'FEDERAL BANK'), (2, 'CANARA BANK')"));
            db.close();
        }
        QSqlDatabase::removeDatabase("office_file");
        const auto bytesOf = [](const QString &path) {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        const QByteArray officeBefore = bytesOf(office);
        QVERIFY(officeBefore.startsWith("SQLite format 3"));
        const QDir lists(root.filePath("lists"));
        const QString planted = lists.filePath("list.xls.part");
        const QString notYet = root.filePath("office/new.db");
        if (kind == "office")
            QVERIFY(QFile::link(office, planted));
        else if (kind == "dangling")
            QVERIFY(QFile::link(notYet, planted));
        else {
            QFile f(planted);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("the user's own notes\n");
        }

        GridView grid;
        fill(grid);
        MessageSpy spy;
        DialogAnswer answer;
        answerSaveDialog(lists.path(), "list.xls", &answer);
        Exp_Xls(&grid, nullptr);
        QVERIFY(answer.shown);
        QVERIFY(!answer.stillOpen);
        QCOMPARE(spy.texts(), QStringList{"Successfully Export to " + lists.filePath("list.xls")});

        const QFileInfo written(lists.filePath("list.xls"));
        QVERIFY(written.isFile() && !written.isSymLink());
        QCOMPARE(bytesOf(written.filePath()), grid.rows()->exportText("\t", "\""));
        QCOMPARE(lists.entryList(QDir::Files | QDir::System | QDir::Hidden),
                 (QStringList{"list.xls", "list.xls.part"}));
        // The office byte for byte, and still a database that opens with its rows.
        QCOMPARE(bytesOf(office), officeBefore);
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "office_file");
            db.setDatabaseName(office);
            db.setConnectOptions("QSQLITE_OPEN_READONLY");
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec("SELECT COUNT(*) FROM MST_BANK") && q.next());
            QCOMPARE(q.value(0).toInt(), 2);
        }
        QSqlDatabase::removeDatabase("office_file");
        QVERIFY(!QFileInfo::exists(notYet));
        if (kind == "file")
            QCOMPARE(bytesOf(planted), QByteArray("the user's own notes\n"));
        else
            QVERIFY(QFileInfo(planted).isSymLink());
    }

    // An export whose writing fails part-way leaves the earlier file whole under its name, and no file of its
    // own beside it.
    void failedExportLeavesTheEarlierFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("list.xls");
        {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("the earlier export\r\n");
        }
        QString error;
        QVERIFY(!writeGridExport(
            path,
            [](QIODevice &out) {
                out.write(QByteArray(1 << 16, 'x'));
                return false;
            },
            &error));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("the earlier export\r\n"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden),
                 QStringList{"list.xls"});
    }

    // The export under a real file-size limit, the disk refusing what lies past it (EFBIG, as ENOSPC does),
    // over an earlier file of that name: an export that fits replaces the file; one whose last block or a
    // later block is refused is told not written, the disk full, with the earlier file whole and nothing
    // beside it.
    void exportUnderAFileSizeLimit_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<qint64>("limit"); // 0: the export's own size, to the byte
        QTest::addColumn<bool>("written");
        QTest::newRow("fits to the byte") << 160 << qint64(0) << true;
        QTest::newRow("the last block does not fit") << 160 << qint64(4096) << false;
        QTest::newRow("a block past the limit") << 14000 << qint64(300000) << false;
    }
    void exportUnderAFileSizeLimit()
    {
        QFETCH(int, rows);
        QFETCH(qint64, limit);
        QFETCH(bool, written);
        GridModel m;
        m.setColumns({{.caption = "NAME", .widthTwips = 2000},
                      {.caption = "AMT",
                       .widthTwips = 1200,
                       .align = Qt::AlignRight,
                       .format = GridColumn::Format::Amount}});
        QList<QStringList> cells;
        for (int i = 0; i < rows; ++i)
            cells << QStringList{QString("CUSTOMER %1 OF A LONGER NAME").arg(i, 5, 10, QChar('0')),
                                 QString::number(i) + ".50"};
        m.setRows(cells);
        const QByteArray text = m.exportText("\t", "\"");
        if (limit == 0)
            limit = text.size();
        QVERIFY(written ? text.size() <= limit : text.size() > limit);

        QTemporaryDir dir;
        const QString path = dir.filePath("list.xls");
        const QByteArray earlier = "the earlier export\r\n";
        {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write(earlier);
        }
        MessageSpy spy;
        bool exported = false, limited = false;
        {
            FileSizeLimit fsize{rlim_t(limit)};
            limited = fsize.isSet();
            exported = Export_Grid(m, path, "\t", "\"");
        }
        QVERIFY(limited);
        QCOMPARE(exported, written);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), written ? text : earlier);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden),
                 QStringList{"list.xls"});
        QCOMPARE(spy.records.size(), 1);
        if (written) {
            QCOMPARE(spy.last(), "Successfully Export to " + path);
        } else {
            QCOMPARE(spy.records.first().kind, Msg::Kind::Stop);
            QCOMPARE(spy.last(), "The file " + path +
                                     " was not written: the disk is full. Make room on it, or choose another "
                                     "disk, and try again. The earlier file of that name is kept as it was.");
        }
    }

    // A name typed with * or ? in the export's real dialog lists the files it matches, as a filter does, and
    // the dialog stays open; nothing is written under such a name, and the name typed next is.
    void patternTypedInTheDialogFilters_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("only a wildcard") << "*" << QStringList{"*"};
        QTest::newRow("a wildcard and the extension") << "*.xls" << QStringList{"*.xls"};
        QTest::newRow("a name with ?") << "list?.xls" << QStringList{"list?.xls"};
    }
    void patternTypedInTheDialogFilters()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, listed);
        QTemporaryDir dir;
        GridView grid;
        fill(grid);
        MessageSpy spy;
        DialogAnswer pattern;
        DialogAnswer named;
        answerNextDialog(
            "QFileDialog",
            [&](QDialog *d) {
                auto *dialog = static_cast<QFileDialog *>(d);
                auto *edit = dialog->findChild<QLineEdit *>("fileNameEdit");
                auto *save =
                    dialog->findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Save);
                edit->setText(dir.filePath(typed));
                save->click();
                pattern.stillOpen = dialog->isVisible();
                QCOMPARE(edit->text(), QString());
                QCOMPARE(dialog->directory().absolutePath(), dir.path());
                QCOMPARE(dialog->findChild<QFileSystemModel *>()->nameFilters(), listed);
                edit->setText("list");
                save->click();
            },
            &named);
        Exp_Xls(&grid, nullptr);
        QVERIFY(named.shown);
        QVERIFY(pattern.stillOpen);
        QVERIFY(!named.stillOpen);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"list.xls"});
        QCOMPARE(spy.texts(), QStringList{"Successfully Export to " + dir.filePath("list.xls")});
    }
};

VORANTIK_TEST(TestGridExport)
#include "tst_export.moc"
