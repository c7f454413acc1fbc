#include "common/messagespy.h"
#include "common/testdb.h"
#include "common/testmain.h"
#include "core/clock.h"
#include "core/settings.h"
#include "ordersfixture.h"
#include "reports/printreport.h"
#include "shell/MDI_VORANTIK.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPixmap>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

/// `Print_Report`: the hook that takes the document, the messages of a print that fails, the modeless
/// preview.
class TestPrintReport : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QList<Reports::ReportDocument> m_taken;

    Reports::ReportOptions options() const
    {
        Reports::ReportOptions o;
        o.letterhead = OrdersFixture::letterhead(m_dir.path());
        return o;
    }

private slots:
    void init()
    {
        m_taken.clear();
        Reports::setPreviewHook([this](const Reports::ReportDocument &doc) { m_taken << doc; });
    }
    void cleanup() { Reports::setPreviewHook({}); }

    void everyPrintReadsAfresh()
    {
        TestDb t;
        REQUIRE_DB(t);
        OrdersFixture::createTables(t.db());
        OrdersFixture::addOrder(t.db(), 1, QDate(2026, 3, 1), "ALPHA TOURS", QVariant(), 2);
        MessageSpy spy;
        const QVariantMap params{{"FromDate", QDate(2026, 3, 1)}};
        QCOMPARE(Print_Report(OrdersFixture::Listing, OrdersFixture::command(), params, options()), nullptr);
        OrdersFixture::addOrder(t.db(), 2, QDate(2026, 3, 2), "BETA HOLIDAYS", QVariant(), 1);
        Print_Report(OrdersFixture::Listing, OrdersFixture::command(), params, options());
        QVERIFY(spy.records.isEmpty());
        QCOMPARE(m_taken.size(), 2);
        QCOMPARE(m_taken.at(0).caption, QString("LIST OF ORDERS"));
        QVERIFY(!m_taken.at(0).texts().contains("BETA HOLIDAYS"));
        QVERIFY(m_taken.at(1).texts().contains("BETA HOLIDAYS"));
    }

    void failures_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("ordersSql");
        QTest::addColumn<QString>("cause");
        const QString ok = OrdersFixture::command().levels.at(0).sql;
        QTest::newRow("no such layout") << "REPT_NOSUCH" << ok << "the program has no layout REPT_NOSUCH";
        QTest::newRow("layout that does not parse") << "BAD" << ok << "not valid JSON at line 2";
        QTest::newRow("field without column")
            << OrdersFixture::Listing
            << "SELECT ORDER_NO, ORDER_DATE, REMARKS, TOTAL FROM RPT_TEST_ORDER WHERE ORDER_DATE >= :FromDate"
            << "levels[0].header element 6 prints CUSTOMER, which is no column of Com_Orders";
        QTest::newRow("command fails")
            << OrdersFixture::Listing << "SELECT * FROM RPT_NO_SUCH_TABLE WHERE X = :FromDate"
            << "The command Com_Orders failed: ";
    }
    void failures()
    {
        QFETCH(QString, layout);
        QFETCH(QString, ordersSql);
        QFETCH(QString, cause);
        TestDb t;
        REQUIRE_DB(t);
        OrdersFixture::createTables(t.db());
        OrdersFixture::addOrder(t.db(), 1, QDate(2026, 3, 1), "ALPHA TOURS", QVariant(), 2);
        if (layout == "BAD") {
            layout = m_dir.filePath("bad.json");
            QFile f(layout);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("{\n\"name\": \"BAD\" \"width\": 100}");
        }
        ReportCommand c = OrdersFixture::command();
        c.levels[0].sql = ordersSql;
        MessageSpy spy;
        QCOMPARE(Print_Report(layout, c, {{"FromDate", QDate(2026, 3, 1)}}, options()), nullptr);
        QVERIFY(m_taken.isEmpty());
        QCOMPARE(spy.records.size(), 1);
        QCOMPARE(spy.records.first().kind, Msg::Kind::Stop);
        const QString text = spy.records.first().text;
        QVERIFY2(text.startsWith(QStringLiteral("REPORT %1 CANNOT BE PRINTED.\n").arg(layout)),
                 qPrintable(text));
        QVERIFY2(text.contains(cause), qPrintable(text));
    }

    void letterheadComesFromTheSettingsFile()
    {
        TestDb t;
        REQUIRE_DB(t);
        OrdersFixture::createTables(t.db());
        const QString file = t.writeSettingsFile();
        {
            QSettings s(file, QSettings::IniFormat);
            s.setValue("letterhead/firm_name", "KAYAL CABS");
            s.setValue("letterhead/signature", "KAYAL CABS PVT LTD");
        }
        Print_Report(OrdersFixture::Listing, OrdersFixture::command(), {{"FromDate", QDate(2026, 3, 1)}});
        QCOMPARE(m_taken.size(), 1);
        QVERIFY(m_taken.first().texts().contains("KAYAL CABS"));
        QVERIFY(m_taken.first().texts().contains("FOR KAYAL CABS PVT LTD"));
        AppSettings::setFilePath(m_dir.filePath("none.ini"));
    }

    void previewIsModelessAndSavesPdf()
    {
        Reports::setPreviewHook({});
        TestDb t;
        REQUIRE_DB(t);
        OrdersFixture::createTables(t.db());
        OrdersFixture::addOrder(t.db(), 1, QDate(2026, 3, 1), "ALPHA TOURS", QVariant(), 2);
        QPointer<QPrintPreviewDialog> preview = Print_Report(OrdersFixture::Listing, OrdersFixture::command(),
                                                             {{"FromDate", QDate(2026, 3, 1)}}, options());
        QVERIFY(preview);
        QCOMPARE(preview->windowTitle(), QString("LIST OF ORDERS"));
        QVERIFY(preview->isVisible());
        QVERIFY(!preview->isModal());

        // A name typed without an extension gets ".pdf".
        const QString pdf = m_dir.filePath("saved.pdf");
        {
            FileDialogAnswer answer(m_dir.filePath("saved"));
            auto *save = preview->findChild<QAction *>("act_SavePdf");
            QVERIFY(save);
            save->trigger();
            QCOMPARE(answer.lastFilter, QString("PDF FILE (*.pdf)|*.pdf"));
            QCOMPARE(answer.lastProposed, QString("LIST OF ORDERS.pdf"));
        }
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.read(4) == "%PDF");

        preview->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(preview.isNull());
    }

    // A preview opened from a window of the main window takes the main window's place and shows the page as
    // wide as that, and stays modeless.
    void previewFillsTheMainWindow()
    {
        Reports::setPreviewHook({});
        TestDb t;
        REQUIRE_DB(t);
        const QString file = t.writeSettingsFile();
        QSettings(file, QSettings::IniFormat).setValue("letterhead/firm_name", "KAYAL CABS");
        const auto restore = qScopeGuard([this] { AppSettings::setFilePath(m_dir.filePath("none.ini")); });
        QApplication::setQuitOnLastWindowClosed(false);
        auto main = std::make_unique<MDI_VORANTIK>();
        main->resize(1366, 768);
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
        main->controlAction("mnu_LstCRDB")->trigger();
        QWidget *list = main->openWindow("frm_CRDBList");
        QVERIFY(list);
        auto *print = list->findChild<QPushButton *>("Cmd_PrintCRDB");
        QVERIFY(print);
        MessageSpy spy;
        print->click();
        QVERIFY2(spy.records.isEmpty(), qPrintable(spy.last()));
        QPointer<QPrintPreviewDialog> preview;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<QPrintPreviewDialog *>(w); d && d->isVisible())
                preview = d;
        QVERIFY(preview);
        QVERIFY(!preview->isModal());
        QCOMPARE(preview->geometry(), main->geometry());
        auto *pages = preview->findChild<QPrintPreviewWidget *>();
        QVERIFY(pages);
        QCOMPARE(pages->zoomMode(), QPrintPreviewWidget::FitToWidth);
        // The page's width is the preview's less its scroll bar and margins: well above the 38.5 % a page
        // fitted whole into a small dialog got.
        QTRY_VERIFY2(pages->zoomFactor() > 1.2, qPrintable(QString::number(pages->zoomFactor())));
        if (qEnvironmentVariableIsSet("VORANTIK_GRAB_DIR")) {
            QVERIFY(QTest::qWaitForWindowExposed(preview));
            QTest::qWait(500);
            QPixmap shot = preview->screen()->grabWindow(0);
            if (shot.isNull())
                shot = preview->grab();
            shot.save(qEnvironmentVariable("VORANTIK_GRAB_DIR") + "/preview.png");
        }
        preview->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(preview.isNull());
    }
};

VORANTIK_TEST(TestPrintReport)
#include "tst_printreport.moc"
