#include "common/dialoganswer.h"
#include "common/filesizelimit.h"
#include "common/messagespy.h"
#include "common/printtofile.h"
#include "common/testmain.h"
#include "reports/printreport.h"
#include "reports/reportrender.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

/// A PDF file the user names, from the preview's Save as PDF and from the print dialog's Print to File, under
/// a real file-size limit (the disk refusing what lies past it with EFBIG, as a full one does with ENOSPC)
/// over an earlier file of that name: a PDF that fits replaces the file; one that does not is told not
/// written, the disk full, and the earlier file stays whole with nothing beside it.
class TestPdfFile : public QObject
{
    Q_OBJECT

    static Reports::ReportDocument document(int pages)
    {
        Reports::ReportDocument doc;
        doc.name = "LONG LIST";
        doc.paperTwips = QSize(11906, 16838);
        for (int p = 1; p <= pages; ++p) {
            Reports::ReportPage page;
            for (int line = 0; line < 40; ++line) {
                Reports::ReportItem item;
                item.font = QFont("DejaVu Sans", 10);
                item.text = QString("PAGE %1 LINE %2 ALPHA TOURS 12,500.00").arg(p).arg(line);
                item.lines = {{QPointF(1000, 1000 + line * 350), item.text}};
                page.items << item;
            }
            doc.pages << page;
        }
        return doc;
    }

    static QByteArray bytesOf(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static void writeEarlier(const QString &path)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4 the earlier file\n");
    }

    static QString notWritten(const QString &path, bool earlier)
    {
        return "The file " + path +
               " was not written: the disk is full. Make room on it, or choose another disk, and try again." +
               (earlier ? " The earlier file of that name is kept as it was." : "");
    }


private slots:
    void pdfUnderAFileSizeLimit_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<int>("pages");
        QTest::addColumn<qint64>("shortBy"); // bytes of the PDF past the limit; -1: a limit of 4,096 bytes
        QTest::addColumn<bool>("earlier");
        QTest::addColumn<bool>("written");
        for (const char *road : {"save as pdf", "print to file"}) {
            QTest::addRow("%s: fits to the byte", road) << road << 30 << qint64(0) << true << true;
            QTest::addRow("%s: the last byte does not fit", road) << road << 30 << qint64(1) << true << false;
            QTest::addRow("%s: half does not fit", road) << road << 30 << qint64(-2) << true << false;
            QTest::addRow("%s: cut at 4,096 bytes", road) << road << 30 << qint64(-1) << true << false;
        }
        // With no earlier file, nothing of the print stays under the name or beside it.
        QTest::newRow("print to file: cut, no earlier file")
            << "print to file" << 30 << qint64(-1) << false << false;
    }
    void pdfUnderAFileSizeLimit()
    {
        QFETCH(QString, road);
        QFETCH(int, pages);
        QFETCH(qint64, shortBy);
        QFETCH(bool, earlier);
        QFETCH(bool, written);
        QTemporaryDir dir;
        const Reports::ReportDocument doc = document(pages);
        QApplication::setQuitOnLastWindowClosed(false);

        // The size of this PDF, written as the road writes it with no limit.
        const QString path = dir.filePath("list.pdf");
        auto write = [&] {
            QPointer<QPrintPreviewDialog> preview = Reports::showPreview(doc);
            if (road == "save as pdf") {
                FileDialogAnswer answer(path);
                preview->findChild<QAction *>("act_SavePdf")->trigger();
            } else {
                DialogAnswer answer;
                printToFile(preview, path, &answer);
            }
            if (preview)
                preview->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };
        {
            MessageSpy spy;
            write();
            QVERIFY2(spy.records.isEmpty(), qPrintable(spy.last()));
        }
        const QByteArray whole = bytesOf(path);
        QVERIFY(whole.startsWith("%PDF-") && whole.trimmed().endsWith("%%EOF"));
        QVERIFY(QFile::remove(path));
        if (earlier)
            writeEarlier(path);
        const QByteArray before = bytesOf(path);
        const qint64 limit = shortBy == -1 ? 4096 : shortBy == -2 ? whole.size() / 2 : whole.size() - shortBy;

        MessageSpy spy;
        bool limited = false;
        {
            FileSizeLimit fsize{rlim_t(limit)};
            limited = fsize.isSet();
            write();
        }
        QVERIFY(limited);
        const QByteArray now = bytesOf(path);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden),
                 written || earlier ? QStringList{"list.pdf"} : QStringList());
        if (written) {
            QVERIFY2(spy.records.isEmpty(), qPrintable(spy.last()));
            QCOMPARE(now.size(), whole.size());
            QVERIFY(now.trimmed().endsWith("%%EOF"));
        } else {
            QCOMPARE(now, before);
            QCOMPARE(spy.texts(), QStringList{notWritten(path, earlier)});
            QCOMPARE(spy.records.first().kind, Msg::Kind::Stop);
        }
    }
};

VORANTIK_TEST(TestPdfFile)
#include "tst_pdffile.moc"
