#include "common/layoutcheck.h"
#include "common/messagespy.h"
#include "common/testdb.h"
#include "common/testmain.h"
#include "core/clock.h"
#include "core/settings.h"
#include "ordersfixture.h"
#include "reports/printreport.h"
#include "reports/reportengine.h"
#include "reports/reportrender.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <optional>

using namespace Reports;

namespace {

// JSON written with single quotes, to keep the layouts in the tests readable.
QString q(const char *text)
{
    return QString::fromUtf8(text).replace('\'', '"');
}

// Values like the ones a document prints: amounts, dates and short codes.
QVariant sampleValue(const TextPiece &p)
{
    if (p.format.startsWith('0'))
        return QStringLiteral("9999.99");
    if (p.format.contains("yyyy"))
        return QDate(2026, 12, 16);
    return QStringLiteral("1234");
}

/// Rows for a layout: every column it prints, one parent row with two rows under it at each level below.
ReportData sampleData(const ReportLayout &layout)
{
    ReportData data;
    QList<QHash<QString, QVariant>> values(qMax<qsizetype>(1, layout.levels.size()));
    for (const ReportLevel &lv : layout.levels) {
        data.levelNames << lv.command;
        data.columns << QStringList();
    }
    if (data.columns.isEmpty()) {
        data.levelNames << "rows";
        data.columns << QStringList();
    }
    auto collect = [&](const QList<TextPiece> &pieces, int level) {
        for (const TextPiece &p : pieces) {
            int at = level;
            if (p.source == Source::Sum)
                at = qMin(level + 1, int(data.columns.size()) - 1);
            else if (p.source != Source::Column)
                continue;
            if (!data.columns[at].contains(p.text)) {
                data.columns[at] << p.text;
                values[at].insert(p.text, sampleValue(p));
            }
        }
    };
    collect(layout.documentName, 0);
    for (const ReportBand *b :
         {&layout.reportHeader, &layout.pageHeader, &layout.pageFooter, &layout.reportFooter})
        for (const ReportElement &e : b->elements)
            collect(e.pieces, 0);
    for (int i = 0; i < layout.levels.size(); ++i)
        for (const ReportBand *b :
             {&layout.levels.at(i).header, &layout.levels.at(i).detail, &layout.levels.at(i).footer})
            for (const ReportElement &e : b->elements)
                collect(e.pieces, i);
    std::function<ReportRow(int)> row = [&](int level) {
        ReportRow r;
        r.values = values.at(level);
        if (level + 1 < data.columns.size())
            r.children = {row(level + 1), row(level + 1)};
        return r;
    };
    data.rows << row(0);
    return data;
}

// The layouts with a signature block: "FOR" on its own before the signing name, or "FOR " and the name in one
// text.
QStringList signedLayouts()
{
    QStringList out;
    for (const QString &name : layoutNames()) {
        QString error;
        const auto layout = loadLayout(name, &error);
        if (!layout)
            continue;
        for (const auto &[label, band] : layout->bands())
            for (const ReportElement &e : band->elements)
                if (e.isText() && !e.pieces.isEmpty() && e.pieces.first().source == Source::Literal &&
                    (e.pieces.first().text == "FOR" ||
                     (e.pieces.first().text == "FOR " && e.pieces.size() == 2 &&
                      e.pieces.at(1).source == Source::Letterhead)))
                    if (!out.contains(name))
                        out << name;
    }
    return out;
}

// The document with only what is drawn across the band of paper from `top` to `bottom`.
ReportDocument strip(const ReportDocument &doc, int page, qreal top, qreal bottom)
{
    ReportDocument out = doc;
    out.pages = {ReportPage()};
    for (const ReportItem &item : doc.pages.at(page).items)
        if (item.rect.bottom() >= top && item.rect.top() <= bottom)
            out.pages.first().items << item;
    return out;
}

} // namespace

/// The program's layouts as they print: texts clear of each other and of the rules, each inside its box;
/// the letterhead a layout requires; the name a printed document carries.
class TestLayoutFit : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void initTestCase() { Clock::setFixed(QDateTime(QDate(2026, 12, 16), QTime(9, 5, 7))); }
    void cleanupTestCase() { Clock::setFixed(QDateTime()); }

    void everyLayoutReadsCleanly_data()
    {
        QTest::addColumn<QString>("layout");
        for (const QString &name : layoutNames())
            QTest::newRow(qPrintable(name)) << name;
    }
    void everyLayoutReadsCleanly()
    {
        QFETCH(QString, layout);
        QString error;
        const auto parsed = loadLayout(layout, &error);
        QVERIFY2(parsed, qPrintable(error));
        PrintContext context;
        context.letterhead = OrdersFixture::letterhead(m_dir.path());
        context.title = "LISTING FROM : 01/12/2026 TO : 16/12/2026";
        context.printedAt = Clock::now();
        const QStringList faults = LayoutCheck::faults(layOutReport(*parsed, sampleData(*parsed), context));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    // The signature block of every document that has one: "FOR" and the signing name stand apart, and the
    // name prints whole however long the firm's name is (the settings set no bound on it): it wraps in its
    // box and the band grows.
    void signatureStandsApartFromTheName_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("firm");
        // The tax invoices stay in the table should they ever lose their block.
        QStringList layouts = signedLayouts();
        for (const QString &invoice : {QStringLiteral("REPT_VHS003_GST"), QStringLiteral("REPT_VHS003_GST2")})
            if (!layouts.contains(invoice))
                layouts.prepend(invoice);
        const QList<QPair<const char *, QString>> names = {
            {"short", "KAYAL CABS"},
            {"26 characters", "SAHYADRI TOURS AND TRAVELS"},
            {"a long name", "SHREE SAHYADRI TOURS, TRAVELS AND HOLIDAYS PRIVATE LIMITED - VEHICLE HIRE, "
                            "PACKAGE TOURS AND CAB SERVICES OF KOCHI"}};
        for (const QString &layout : layouts)
            for (const auto &[label, firm] : names)
                QTest::addRow("%s, %s", qPrintable(layout), label) << layout << firm;
    }
    void signatureStandsApartFromTheName()
    {
        QFETCH(QString, layout);
        QFETCH(QString, firm);
        QString error;
        const auto parsed = loadLayout(layout, &error);
        QVERIFY2(parsed, qPrintable(error));
        PrintContext context;
        context.letterhead = OrdersFixture::letterhead(m_dir.path());
        context.letterhead.firmName = firm;
        context.printedAt = Clock::now();
        const ReportDocument doc = layOutReport(*parsed, sampleData(*parsed), context);

        // The caption and the name as laid out: "FOR" and the name on the same line, or "FOR name" as one.
        int page = -1;
        ReportItem caption, name;
        for (int p = 0; p < doc.pages.size() && page < 0; ++p)
            for (const ReportItem &item : doc.pages.at(p).items)
                if (item.kind == ReportItem::Kind::Text &&
                    (item.text == "FOR" || item.text == "FOR " + firm)) {
                    caption = item;
                    page = p;
                    break;
                }
        QVERIFY2(page >= 0, "no signature block");
        const bool joined = caption.text != "FOR";
        if (joined) {
            name = caption;
        } else {
            for (const ReportItem &item : doc.pages.at(page).items)
                if (item.kind == ReportItem::Kind::Text && item.text == firm &&
                    qAbs(item.rect.top() - caption.rect.top()) < 50)
                    name = item;
            QVERIFY2(!name.lines.isEmpty(), "no name beside \"FOR\"");
        }

        // What the printer draws: the caption's box clear of every box of the name, and the name whole.
        RecordingDevice dev(doc.paperTwips);
        renderRecording(doc, dev);
        auto drawn = [&dev, page](const PrintedLine &line) -> std::optional<RecordingDevice::Entry> {
            for (const RecordingDevice::Entry &e : dev.entries)
                if (e.kind == RecordingDevice::Entry::Kind::Text && e.page == page + 1 &&
                    e.text == line.text && QLineF(e.baseline, line.baseline).length() < 1)
                    return e;
            return std::nullopt;
        };
        QRectF captionBox;
        QList<QRectF> nameBoxes;
        QStringList nameLines;
        for (const PrintedLine &line : name.lines) {
            const auto e = drawn(line);
            QVERIFY2(e, qPrintable("not drawn: " + line.text));
            QRectF box = e->rect;
            QString text = e->text;
            if (joined && nameLines.isEmpty() && captionBox.isNull()) {
                QVERIFY(text.startsWith("FOR "));
                const QFontMetricsF m(e->font);
                captionBox = QRectF(box.left(), box.top(), m.horizontalAdvance("FOR"), box.height());
                box.setLeft(box.left() + m.horizontalAdvance("FOR "));
                text = text.mid(4);
            }
            nameBoxes << box;
            nameLines << text;
        }
        if (!joined) {
            const auto e = drawn(caption.lines.value(0));
            QVERIFY2(e, "\"FOR\" is not drawn");
            captionBox = e->rect;
        }
        QCOMPARE(nameLines.join(' ').simplified(), firm);
        for (const QRectF &box : nameBoxes) {
            QVERIFY2(!box.intersects(captionBox),
                     qPrintable(QStringLiteral("\"FOR\" ends at %1, the name's line starts at %2")
                                    .arg(captionBox.right())
                                    .arg(box.left())));
            QVERIFY(box.left() >= 0 && box.right() <= doc.paperTwips.width());
        }
        // Nothing else meets the block: no text, rule or frame across it, nothing cut off or past its box.
        const QStringList faults =
            LayoutCheck::faults(strip(doc, page, caption.rect.top(), name.rect.bottom()));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    // The check itself: it sees a text over a text, a rule through a text, a text past or cut by its box.
    void checkSeesFaults_data()
    {
        QTest::addColumn<QString>("elements");
        QTest::addColumn<QString>("fault");
        QTest::newRow("clean") << q("{'kind': 'label', 'at': [0, 0, 2000, 285], 'text': 'TOUR DATE :'}")
                               << "";
        QTest::newRow("text over text")
            << q("{'kind': 'label', 'at': [0, 0, 2000, 285], 'text': 'TOUR DATE :'},"
                 "{'kind': 'label', 'at': [600, 60, 2000, 285], 'text': 'INVOICE NO :'}")
            << "overlaps";
        QTest::newRow("rule through text")
            << q("{'kind': 'label', 'at': [0, 0, 2000, 285], 'text': 'TOUR DATE :'},"
                 "{'kind': 'line', 'at': [0, 100, 3000, 0]}")
            << "runs through";
        QTest::newRow("frame through text")
            << q("{'kind': 'box', 'at': [0, 0, 1100, 100]},"
                 "{'kind': 'label', 'at': [0, 0, 1100, 285], 'text': 'TOUR DATE'}")
            << "runs through";
        QTest::newRow("wider than box")
            << q("{'kind': 'label', 'at': [0, 0, 800, 285], 'text': 'TOUR DATE :'}") << "twips wide";
        QTest::newRow("broken inside a word")
            << q("{'kind': 'label', 'at': [0, 0, 650, 370], 'text': 'DROPING /-', 'align': 'center'}")
            << "inside a word";
        QTest::newRow("cut off") << q("{'kind': 'label', 'at': [0, 0, 800, 400], 'text': 'TOUR DATE : AND "
                                      "RETURN DATE : AND KM :'}")
                                 << "cut off";
    }
    void checkSeesFaults()
    {
        QFETCH(QString, elements);
        QFETCH(QString, fault);
        const QByteArray json =
            (q("{'name': 'T', 'width': 10000, 'reportHeader': {'height': 600, 'elements': [") + elements +
             "]}}")
                .toUtf8();
        QString error;
        const auto layout = parseLayout(json, &error);
        QVERIFY2(layout, qPrintable(error));
        PrintContext context;
        context.printedAt = Clock::now();
        const QStringList found = LayoutCheck::faults(layOutReport(*layout, sampleData(*layout), context));
        if (fault.isEmpty())
            QCOMPARE(found, QStringList());
        else
            QVERIFY2(found.size() == 1 && found.first().contains(fault), qPrintable(found.join('\n')));
    }

    // A layout refuses to print while a letterhead value it requires is empty, naming the settings keys.
    void requiredLetterhead_data()
    {
        QTest::addColumn<QStringList>("blank");
        QTest::addColumn<QString>("cause");
        QTest::newRow("firm name")
            << QStringList{"firm_name"}
            << "The [letterhead] settings lack firm_name: set it in the settings file.";
        QTest::newRow("GSTIN and city")
            << QStringList{"gstin", "city"}
            << "The [letterhead] settings lack gstin, city: set them in the settings file.";
        QTest::newRow("all four")
            << QStringList{"firm_name", "address", "gstin", "city"}
            << "The [letterhead] settings lack firm_name, address, gstin, city: set them in "
               "the settings file.";
    }
    void requiredLetterhead()
    {
        QFETCH(QStringList, blank);
        QFETCH(QString, cause);
        Letterhead l = OrdersFixture::letterhead(m_dir.path());
        QHash<QString, QString *> keys{
            {"firm_name", &l.firmName}, {"address", &l.address}, {"gstin", &l.gstin}, {"city", &l.city}};
        for (const QString &k : blank)
            keys.value(k)->clear();
        ReportOptions o;
        o.letterhead = l;
        // Refused before the command runs: an empty command would fail otherwise.
        QString error;
        for (const char *layout : {"REPT_VHS003_GST", "REPT_VHS003_GST2"}) {
            QVERIFY(!buildReport(layout, ReportCommand{}, {}, &error, o));
            QCOMPARE(error, cause);
        }
    }

    // Printing from the settings file: the refusal names the file, and the layout prints once it is filled.
    void requiredLetterheadFromSettings()
    {
        TestDb t;
        REQUIRE_DB(t);
        OrdersFixture::createTables(t.db());
        const QString file = t.writeSettingsFile();
        const QString layout =
            q("{'name': 'REPT_T', 'width': 10000, 'requires': ['letterhead.FIRM_NAME', 'letterhead.CITY'],"
              "                'levels': [{'command': 'Com_Orders', 'detail': {'height': 300, 'elements': ["
              "{'kind': 'field', 'at': [0, 0, 3000, 285], 'field': 'CUSTOMER'}]}}]}");
        const QString path = m_dir.filePath("REPT_T.json");
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(layout.toUtf8());
        }
        QList<ReportDocument> taken;
        setPreviewHook([&taken](const ReportDocument &d) { taken << d; });
        MessageSpy spy;
        QSettings(file, QSettings::IniFormat).setValue("letterhead/firm_name", "KAYAL CABS");
        Print_Report(path, OrdersFixture::command(), {{"FromDate", QDate(2026, 3, 1)}});
        QCOMPARE(
            spy.texts(),
            QStringList{printFailureText(
                path, QStringLiteral("The [letterhead] settings lack city: set it in the settings file %1.")
                          .arg(file))});
        QSettings(file, QSettings::IniFormat).setValue("letterhead/city", "Kochi");
        Print_Report(path, OrdersFixture::command(), {{"FromDate", QDate(2026, 3, 1)}});
        setPreviewHook({});
        QCOMPARE(spy.texts().size(), 1);
        QCOMPARE(taken.size(), 1);
        AppSettings::setFilePath(m_dir.filePath("none.ini"));
    }

    void requiresNamesSettableValues_data()
    {
        QTest::addColumn<QString>("list");
        QTest::newRow("a column") << q("['CUSTOMER']");
        QTest::newRow("a joined value") << q("['letterhead.TAX_NUMBERS']");
        QTest::newRow("no list") << q("'letterhead.CITY'");
    }
    void requiresNamesSettableValues()
    {
        QFETCH(QString, list);
        QString error;
        QVERIFY(!parseLayout((q("{'name': 'T', 'width': 1000, 'requires': ") + list + "}").toUtf8(), &error));
        QVERIFY2(error.contains("\"requires\""), qPrintable(error));
    }

    // The document's name comes from its first row, fit for a file; without rows it is the caption.
    void documentName_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QVariant>("number");
        QTest::addColumn<QString>("name");
        QTest::newRow("slashes") << "{INVOICE_NO}" << QVariant("INV/2026-27/1") << "INV-2026-27-1";
        QTest::newRow("text around") << "ANCP04-{INVOICE_NO}" << QVariant(17) << "ANCP04-17";
        QTest::newRow("file-name marks")
            << "{INVOICE_NO}" << QVariant("A:B*C?\"D\"<E>|F\\G") << "A-B-C--D--E--F-G";
        QTest::newRow("empty value") << "{INVOICE_NO}" << QVariant(QString()) << "TAX INVOICE";
        QTest::newRow("no rows") << "{INVOICE_NO}" << QVariant() << "TAX INVOICE";
        QTest::newRow("none declared") << "" << QVariant("INV/2026-27/1") << "TAX INVOICE";
    }
    void documentName()
    {
        QFETCH(QString, document);
        QFETCH(QVariant, number);
        QFETCH(QString, name);
        QString json =
            q("{'name': 'T', 'caption': 'TAX INVOICE', 'width': 5000, 'levels': [{'command': 'Com_T',"
              "            'detail': {'height': 300, 'elements': [{'kind': 'field', 'at': [0, 0, 3000, 285], "
              "'field': 'INVOICE_NO'}]}}]");
        if (!document.isEmpty())
            json += q(", 'document': '") + document + "\"";
        QString error;
        const auto layout = parseLayout((json + "}").toUtf8(), &error);
        QVERIFY2(layout, qPrintable(error));
        ReportData data;
        data.levelNames << "Com_T";
        data.columns << QStringList{"INVOICE_NO"};
        if (number.isValid())
            data.rows << ReportRow{{{"INVOICE_NO", number}}, {}};
        PrintContext context;
        const ReportDocument doc = layOutReport(*layout, data, context);
        QCOMPARE(doc.name, name);
        QCOMPARE(doc.caption, QString("TAX INVOICE"));
        QCOMPARE(pdfFileName(doc), name + ".pdf");
    }
};

VORANTIK_TEST(TestLayoutFit)
#include "tst_layoutfit.moc"
