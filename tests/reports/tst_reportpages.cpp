#include "common/testdb.h"
#include "common/testmain.h"
#include "core/clock.h"
#include "ordersfixture.h"
#include "reports/printreport.h"
#include "reports/reportrender.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using Entry = Reports::RecordingDevice::Entry;

static const QString LongRemark = QStringLiteral(
    "CALL THE CUSTOMER ONE DAY BEFORE THE TOUR, CONFIRM THE PICKUP POINT AT THE RAILWAY STATION AND THE "
    "HOTEL, "
    "CARRY THE PERMIT FOR THE INTERSTATE JOURNEY, KEEP THE PARKING RECEIPTS AND TOLL SLIPS FOR THE BILL, AND "
    "REPORT ANY DELAY TO THE OFFICE AT ONCE SO THAT THE NEXT DUTY CAN BE REARRANGED IN TIME.");

/// The orders listing over three pages, read back from the recording device: texts, places and page breaks.
class TestReportPages : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::optional<Reports::ReportDocument> build(QString *error)
    {
        Reports::ReportOptions o;
        o.title = "LIST OF ORDERS FROM : 01/03/2026";
        o.letterhead = OrdersFixture::letterhead(m_dir.path());
        return Reports::buildReport(OrdersFixture::Listing, OrdersFixture::command(),
                                    {{"FromDate", QDate(2026, 3, 1)}}, error, o);
    }

    static QList<Entry> onPage(const Reports::RecordingDevice &dev, const QString &text, int page)
    {
        QList<Entry> out;
        for (const Entry &e : dev.find(text))
            if (e.page == page)
                out << e;
        return out;
    }

    static Money orderSum(int order, int lines)
    {
        Money m;
        for (int n = 1; n <= lines; ++n)
            m += OrdersFixture::amountOf(order, n);
        return m;
    }

private slots:
    void initTestCase() { Clock::setFixed(QDateTime(QDate(2026, 3, 5), QTime(14, 5, 9))); }
    void cleanupTestCase() { Clock::setFixed(QDateTime()); }

    void threePagesOnTheRecorder()
    {
        TestDb t;
        REQUIRE_DB(t);
        OrdersFixture::createTables(t.db());
        OrdersFixture::addOrder(t.db(), 0, QDate(2026, 2, 1), "BEFORE THE PERIOD", QVariant(), 3);
        OrdersFixture::addOrder(t.db(), 1, QDate(2026, 3, 1), "ALPHA TOURS", "DELIVER BEFORE NOON", 30);
        OrdersFixture::addOrder(t.db(), 2, QDate(2026, 3, 2), "BETA HOLIDAYS", LongRemark, 40);
        OrdersFixture::addOrder(t.db(), 3, QDate(2026, 3, 3), QVariant(), QVariant(), 10);

        QString error;
        const auto doc = build(&error);
        QVERIFY2(doc, qPrintable(error));
        QCOMPARE(doc->pageCount(), 3);
        Reports::RecordingDevice dev(doc->paperTwips);
        Reports::renderRecording(*doc, dev);
        QCOMPARE(dev.pageCount(), 3);
        const qreal paperHeight = doc->paperTwips.height();

        // Every page: the letterhead centred at the top, the title, the logo, and its own footer.
        for (int page = 1; page <= 3; ++page) {
            const auto firm = onPage(dev, "DELVOR ORBILEX TRAVELS", page);
            QCOMPARE(firm.size(), 1);
            QVERIFY(qAbs(firm.first().rect.center().x() - (500 + 5400)) < 5);
            QVERIFY(qAbs(firm.first().rect.top() - 400) < 3);
            QCOMPARE(onPage(dev, "GSTIN : 32ABCDE1234F1Z5   PAN : ABCDE1234F", page).size(), 1);
            QCOMPARE(onPage(dev, "LIST OF ORDERS FROM : 01/03/2026", page).size(), 1);
            const auto footer = onPage(
                dev, QStringLiteral("Print Taken on 05/03/2026 14:05   Page %1 of Pages 3").arg(page), page);
            QCOMPARE(footer.size(), 1);
            QVERIFY(qAbs(footer.first().rect.left() - (500 + 144)) < 2);
            QVERIFY(qAbs(footer.first().rect.top() - (paperHeight - 400 - 400 + 100)) < 3);
            const bool logo = std::any_of(dev.entries.begin(), dev.entries.end(), [page](const Entry &e) {
                return e.kind == Entry::Kind::Image && e.page == page && qAbs(e.rect.top() - 400) < 2;
            });
            QVERIFY(logo);
        }

        // The report header once, under the first page header; the order before the period not at all.
        QCOMPARE(dev.find("ORDERS FROM 01/03/2026").size(), 1);
        QCOMPARE(dev.find("ORDERS FROM 01/03/2026").first().page, 1);
        QVERIFY(dev.find("BEFORE THE PERIOD").isEmpty());
        QVERIFY(dev.find(OrdersFixture::descriptionOf(0, 1)).isEmpty());

        // The first order starts right under the page header (1700) and the report header (300).
        const auto orderNo = dev.find("ORDER NO :");
        QCOMPARE(orderNo.size(), 3);
        QCOMPARE(orderNo.at(0).page, 1);
        QVERIFY(qAbs(orderNo.at(0).rect.left() - 500) < 2);
        QVERIFY(qAbs(orderNo.at(0).rect.top() - (400 + 1700 + 300 + 60)) < 3);
        const auto firstLine = dev.find(OrdersFixture::descriptionOf(1, 1));
        QCOMPARE(firstLine.size(), 1);
        QVERIFY(qAbs(firstLine.first().rect.top() - (2460 - 60 + 1000 + 30)) < 3);

        // Detail rows follow 300 twips apart; the body stops above the page footer and goes on under the
        // next page header.
        const qreal bodyBottom = paperHeight - 400 - 400;
        QList<Entry> lines;
        for (int order = 1; order <= 3; ++order)
            for (int n = 1; n <= (order == 1 ? 30 : order == 2 ? 40 : 10); ++n) {
                const auto found = dev.find(OrdersFixture::descriptionOf(order, n));
                QCOMPARE(found.size(), 1);
                lines << found.first();
            }
        QCOMPARE(lines.at(0).page, 1);
        QCOMPARE(lines.last().page, 3);
        for (int i = 1; i < lines.size(); ++i) {
            const Entry &a = lines.at(i - 1), &b = lines.at(i);
            QVERIFY(b.page >= a.page);
            QVERIFY2(b.rect.top() - 30 + 300 <= bodyBottom + 1, qPrintable(b.text));
            if (b.page != a.page)
                QVERIFY2(qAbs(b.rect.top() - (400 + 1700 + 30)) < 3 || b.text.endsWith("-01"),
                         qPrintable(b.text));
            else if (b.text.section('-', 0, 0) == a.text.section('-', 0, 0))
                QVERIFY2(qAbs(b.rect.top() - a.rect.top() - 300) < 0.5, qPrintable(b.text));
        }
        // Where the breaks fall: the second order's header grew by three lines of remarks on page 1.
        QCOMPARE(dev.find(OrdersFixture::descriptionOf(2, 5)).first().page, 1);
        QCOMPARE(dev.find(OrdersFixture::descriptionOf(2, 6)).first().page, 2);
        QCOMPARE(dev.find(OrdersFixture::descriptionOf(3, 6)).first().page, 2);
        QCOMPARE(dev.find(OrdersFixture::descriptionOf(3, 7)).first().page, 3);

        // The long remark wraps into four lines and pushes the column headings down by the growth.
        const auto remarkItems = doc->find(LongRemark);
        QCOMPARE(remarkItems.size(), 1);
        QCOMPARE(remarkItems.first().second.lines.size(), 4);
        const auto headings = dev.find("DESCRIPTION");
        const qreal lineHeight = remarkItems.first().second.lines.at(1).baseline.y() -
                                 remarkItems.first().second.lines.at(0).baseline.y();
        const qreal offset1 = headings.at(0).rect.top() - orderNo.at(0).rect.top();
        const qreal offset2 = headings.at(1).rect.top() - orderNo.at(1).rect.top();
        QVERIFY(qAbs(offset2 - offset1 - (4 * lineHeight - 285)) < 1);

        // Amounts in "0.00", right-aligned in their box; order and grand totals summed exactly.
        const auto amount = dev.find(OrdersFixture::amountOf(1, 3).toString());
        QCOMPARE(amount.size(), 1);
        QVERIFY(qAbs(amount.first().rect.right() - (500 + 7400 + 3300)) < 3);
        const Money s1 = orderSum(1, 30), s2 = orderSum(2, 40), s3 = orderSum(3, 10);
        QCOMPARE(dev.find(s1.toString()).size(), 1);
        QCOMPARE(dev.find(s2.toString()).first().page, 2);
        QCOMPARE(dev.find(s3.toString()).first().page, 3);
        const auto grand = dev.find((s1 + s2 + s3).toString());
        QCOMPARE(grand.size(), 1);
        QCOMPARE(grand.first().page, 3);
        QCOMPARE(dev.find("ORDER DATE :").size(), 3);
        QCOMPARE(dev.find("02/03/2026").size(), 1);

        // The third order has no customer and no remarks: nothing printed, the customer's border still drawn.
        const Entry &third = orderNo.at(2);
        for (const Entry &e : dev.entries) {
            if (e.page != third.page || e.kind != Entry::Kind::Text)
                continue;
            const bool remarkPlace = qAbs(e.rect.left() - (500 + 1500)) < 2 &&
                                     e.rect.top() > third.rect.top() && e.rect.top() < third.rect.top() + 400;
            QVERIFY2(!remarkPlace, qPrintable(e.text));
        }
        const bool border = std::any_of(dev.entries.begin(), dev.entries.end(), [&third](const Entry &e) {
            return e.kind == Entry::Kind::Rect && e.page == third.page &&
                   qAbs(e.rect.left() - (500 + 7560)) < 2 && qAbs(e.rect.top() - third.rect.top()) < 3;
        });
        QVERIFY(border);

        // A hidden field prints nothing; colour and signature come from the layout and the letterhead.
        QVERIFY(dev.find("999.99").isEmpty());
        QCOMPARE(doc->find("END OF LISTING").first().second.color, QColor("#C0C0C0"));
        QCOMPARE(dev.find("FOR DELVOR ORBILEX TRAVELS").size(), 1);

        // The same pages as a PDF file.
        const QString pdf = m_dir.filePath("orders.pdf");
        QVERIFY2(Reports::renderPdf(*doc, pdf, &error), qPrintable(error));
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QVERIFY(bytes.startsWith("%PDF"));
        QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r"), 3);
        QVERIFY(!Reports::renderPdf(*doc, m_dir.filePath("no/such/folder/orders.pdf"), &error));
        QVERIFY2(error.contains("no/such/folder/orders.pdf"), qPrintable(error));
        const QString keep = qEnvironmentVariable("VORANTIK_REPORT_OUT");
        if (!keep.isEmpty()) {
            QFile::remove(QDir(keep).filePath("orders.pdf"));
            QFile::copy(pdf, QDir(keep).filePath("orders.pdf"));
        }
    }

    void noRowsPrintsAnEmptyReport()
    {
        TestDb t;
        REQUIRE_DB(t);
        OrdersFixture::createTables(t.db());
        QString error;
        const auto doc = build(&error);
        QVERIFY2(doc, qPrintable(error));
        QCOMPARE(doc->pageCount(), 1);
        const QStringList texts = doc->texts();
        QVERIFY(texts.contains("DELVOR ORBILEX TRAVELS"));
        QVERIFY(texts.contains("Print Taken on 05/03/2026 14:05   Page 1 of Pages 1"));
        QVERIFY(texts.contains("GRAND TOTAL :"));
        QVERIFY(texts.contains("0.00"));
        QVERIFY(!texts.contains("ORDER NO :"));
    }
};

VORANTIK_TEST(TestReportPages)
#include "tst_reportpages.moc"
