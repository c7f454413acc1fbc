#include "common/layoutcheck.h"
#include "common/messagespy.h"
#include "common/testdb.h"
#include "common/testmain.h"
#include "core/clock.h"
#include "core/settings.h"
#include "core/words.h"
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

namespace {

// JSON written with single quotes, to keep the layouts in the tests readable.
QString q(const char *text)
{
    return QString::fromUtf8(text).replace('\'', '"');
}

// The documents whose amount in words is always of whole rupees: the advice notes, the package-tour
// documents, the miscellaneous receipt and payment, the GST invoice. Every other spells its paise.
const QStringList WholeRupeeWords = {"REPT_ANCP04", "REPT_ANCP05",     "REPT_ANCP06",     "REPT_FRDB06",
                                     "REPT_PAPT01", "REPT_CBPT01",     "REPT_CBPT03",     "REPT_FRDM01",
                                     "REPT_APCM01", "REPT_VHS003_GST", "REPT_VHS003_GST2"};

// Values like the ones a document prints: amounts, dates and short codes; a rate (a column ending in _PER)
// as given, when one is; the amount in words as the document spells the amount, its paise with it where it
// spells them.
QVariant sampleValue(const Reports::TextPiece &p, const QString &amount, const QString &rate, bool paiseWords)
{
    if (!rate.isEmpty() && p.source == Reports::Source::Column && p.text.endsWith("_PER"))
        return rate;
    if (p.source == Reports::Source::Column && p.text.endsWith("INWORDS"))
        return (paiseWords ? rupeesThenWordsAsTyped(Money::fromText(amount))
                           : rupeesThenWords(Money::fromText(amount)))
            .trimmed();
    if (p.format.startsWith('0'))
        return amount;
    if (p.format.contains("yyyy"))
        return QDate(2026, 12, 16);
    return QStringLiteral("1234");
}

/// Rows for a layout: every column it prints, one parent row with two rows under it at each level below.
ReportData sampleData(const Reports::ReportLayout &layout, const QString &amount = QStringLiteral("9999.99"),
                      const QString &rate = {}, bool paiseWords = false)
{
    ReportData data;
    QList<QHash<QString, QVariant>> values(qMax<qsizetype>(1, layout.levels.size()));
    for (const Reports::ReportLevel &lv : layout.levels) {
        data.levelNames << lv.command;
        data.columns << QStringList();
    }
    if (data.columns.isEmpty()) {
        data.levelNames << "rows";
        data.columns << QStringList();
    }
    auto collect = [&](const QList<Reports::TextPiece> &pieces, int level) {
        for (const Reports::TextPiece &p : pieces) {
            int at = level;
            if (p.source == Reports::Source::Sum)
                at = qMin(level + 1, int(data.columns.size()) - 1);
            else if (p.source != Reports::Source::Column)
                continue;
            if (!data.columns[at].contains(p.text)) {
                data.columns[at] << p.text;
                values[at].insert(p.text, sampleValue(p, amount, rate, paiseWords));
            }
        }
    };
    collect(layout.documentName, 0);
    for (const Reports::ReportBand *b :
         {&layout.reportHeader, &layout.pageHeader, &layout.pageFooter, &layout.reportFooter})
        for (const Reports::ReportElement &e : b->elements)
            collect(e.pieces, 0);
    for (int i = 0; i < layout.levels.size(); ++i)
        for (const Reports::ReportBand *b :
             {&layout.levels.at(i).header, &layout.levels.at(i).detail, &layout.levels.at(i).footer})
            for (const Reports::ReportElement &e : b->elements)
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
    for (const QString &name : Reports::layoutNames()) {
        QString error;
        const auto layout = Reports::loadLayout(name, &error);
        if (!layout)
            continue;
        for (const auto &[label, band] : layout->bands())
            for (const Reports::ReportElement &e : band->elements)
                if (e.isText() && !e.pieces.isEmpty() &&
                    e.pieces.first().source == Reports::Source::Literal &&
                    (e.pieces.first().text == "FOR" ||
                     (e.pieces.first().text == "FOR " && e.pieces.size() == 2 &&
                      e.pieces.at(1).source == Reports::Source::Letterhead)))
                    if (!out.contains(name))
                        out << name;
    }
    return out;
}

// The document with only what is drawn across the band of paper from `top` to `bottom`.
Reports::ReportDocument strip(const Reports::ReportDocument &doc, int page, qreal top, qreal bottom)
{
    Reports::ReportDocument out = doc;
    out.pages = {Reports::ReportPage()};
    for (const Reports::ReportItem &item : doc.pages.at(page).items)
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

    // Everyday amounts, and amounts of 99,99,999.99, which the amount boxes, and the boxes of the amount in
    // words, hold whole and clear of their neighbours (all but the owner's advice note, whose narrow charge
    // columns are sized for a sheet's charges); with them, in the layouts that print tax rates, a rate of
    // five characters, which the GST window takes.
    void everyLayoutReadsCleanly_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("rate");
        for (const QString &name : Reports::layoutNames()) {
            QTest::newRow(qPrintable(name)) << name << "9999.99" << QString();
            if (name != "REPT_ANCP04")
                QTest::addRow("%s, 99,99,999.99", qPrintable(name)) << name << "9999999.99" << QString();
            QString error;
            const auto layout = Reports::loadLayout(name, &error);
            bool rates = false;
            if (layout)
                for (const auto &[label, band] : layout->bands())
                    for (const Reports::ReportElement &e : band->elements)
                        for (const Reports::TextPiece &p : e.pieces)
                            rates = rates || (p.source == Reports::Source::Column && p.text.endsWith("_PER"));
            if (rates)
                QTest::addRow("%s, 99,99,999.99 at 49.99%%", qPrintable(name)) << name << "9999999.99"
                                                                               << "49.99";
        }
    }
    void everyLayoutReadsCleanly()
    {
        QFETCH(QString, layout);
        QFETCH(QString, amount);
        QFETCH(QString, rate);
        QString error;
        const auto parsed = Reports::loadLayout(layout, &error);
        QVERIFY2(parsed, qPrintable(error));
        Reports::PrintContext context;
        context.letterhead = OrdersFixture::letterhead(m_dir.path());
        context.title = "LISTING FROM : 01/12/2026 TO : 16/12/2026";
        context.printedAt = Clock::now();
        const QStringList faults = LayoutCheck::faults(Reports::layOutReport(
            *parsed, sampleData(*parsed, amount, rate, !WholeRupeeWords.contains(layout)), context));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    // The signature block of every document that has one: "FOR" and the signing name stand apart, and the
    // name prints whole however long the firm's name is (the settings set no bound on it): it wraps in its
    // box and the band grows. The signing name is the one the settings give, the firm's when they give none.
    void signatureStandsApartFromTheName_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("firm");
        QTest::addColumn<QString>("signature");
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
        for (const QString &layout : layouts) {
            for (const auto &[label, firm] : names)
                QTest::addRow("%s, %s", qPrintable(layout), label) << layout << firm << QString();
            QTest::addRow("%s, a signing name", qPrintable(layout)) << layout << "SAHYADRI TOURS AND TRAVELS"
                                                                    << "SAHYADRI HOLIDAYS PVT LTD";
        }
    }
    void signatureStandsApartFromTheName()
    {
        QFETCH(QString, layout);
        QFETCH(QString, firm);
        QFETCH(QString, signature);
        QString error;
        const auto parsed = Reports::loadLayout(layout, &error);
        QVERIFY2(parsed, qPrintable(error));
        Reports::PrintContext context;
        context.letterhead = OrdersFixture::letterhead(m_dir.path());
        context.letterhead.firmName = firm;
        context.letterhead.signature = signature;
        context.printedAt = Clock::now();
        const Reports::ReportDocument doc = Reports::layOutReport(*parsed, sampleData(*parsed), context);
        const QString signing = signature.isEmpty() ? firm : signature;

        // The caption and the name as laid out: "FOR" and the name on the same line, or "FOR name" as one.
        int page = -1;
        Reports::ReportItem caption, name;
        for (int p = 0; p < doc.pages.size() && page < 0; ++p)
            for (const Reports::ReportItem &item : doc.pages.at(p).items)
                if (item.kind == Reports::ReportItem::Kind::Text &&
                    (item.text == "FOR" || item.text == "FOR " + signing)) {
                    caption = item;
                    page = p;
                    break;
                }
        QVERIFY2(page >= 0, "no signature block");
        const bool joined = caption.text != "FOR";
        if (joined) {
            name = caption;
        } else {
            for (const Reports::ReportItem &item : doc.pages.at(page).items)
                if (item.kind == Reports::ReportItem::Kind::Text && item.text == signing &&
                    qAbs(item.rect.top() - caption.rect.top()) < 50)
                    name = item;
            QVERIFY2(!name.lines.isEmpty(), "no name beside \"FOR\"");
        }

        // What the printer draws: the caption's box clear of every box of the name, and the name whole.
        Reports::RecordingDevice dev(doc.paperTwips);
        Reports::renderRecording(doc, dev);
        auto drawn =
            [&dev, page](const Reports::PrintedLine &line) -> std::optional<Reports::RecordingDevice::Entry> {
            for (const Reports::RecordingDevice::Entry &e : dev.entries)
                if (e.kind == Reports::RecordingDevice::Entry::Kind::Text && e.page == page + 1 &&
                    e.text == line.text && QLineF(e.baseline, line.baseline).length() < 1)
                    return e;
            return std::nullopt;
        };
        QRectF captionBox;
        QList<QRectF> nameBoxes;
        QStringList nameLines;
        for (const Reports::PrintedLine &line : name.lines) {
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
        QCOMPARE(nameLines.join(' ').simplified(), signing);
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

    // The firm's name at the head of every document: however long, it prints whole inside the printable
    // width and clear of what stands beside it on its line (the logo, "For Recipient"); a long one is set
    // smaller, never below 10 points, then wraps, and what follows moves down, so nothing on any page meets
    // anything else and every page still ends above its bottom margin. A short name prints as ever.
    void letterheadNameFitsTheWidth_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("firm");
        QTest::addColumn<bool>("keepsSize");
        const QList<QPair<const char *, QString>> names = {
            {"26 characters", "SAHYADRI TOURS AND TRAVELS"},
            {"60 characters", "SAHYADRI HOLIDAYS TOURS AND TRAVELS (KERALA) PRIVATE LIMITED"},
            {"115 characters", "SHREE SAHYADRI TOURS, TRAVELS AND HOLIDAYS PRIVATE LIMITED - VEHICLE HIRE, "
                               "PACKAGE TOURS AND TAXI SERVICES OF KOCHI"}};
        for (const QString &layout : Reports::layoutNames())
            for (const auto &[label, firm] : names)
                QTest::addRow("%s, %s", qPrintable(layout), label) << layout << firm << (firm.size() <= 26);
    }
    void letterheadNameFitsTheWidth()
    {
        QFETCH(QString, layout);
        QFETCH(QString, firm);
        QFETCH(bool, keepsSize);
        QString error;
        const auto parsed = Reports::loadLayout(layout, &error);
        QVERIFY2(parsed, qPrintable(error));
        const Reports::ReportElement *element = nullptr;
        for (const auto &[label, band] : parsed->bands())
            for (const Reports::ReportElement &e : band->elements)
                if (!element && e.pieces.size() == 1 &&
                    e.pieces.first().source == Reports::Source::Letterhead &&
                    e.pieces.first().text == "FIRM_NAME")
                    element = &e;
        QVERIFY2(element, "no firm's name in the letterhead");
        Reports::PrintContext context;
        context.letterhead = OrdersFixture::letterhead(m_dir.path());
        context.letterhead.firmName = firm;
        context.title = "LISTING FROM : 01/12/2026 TO : 16/12/2026";
        context.printedAt = Clock::now();
        const Reports::ReportDocument doc = Reports::layOutReport(*parsed, sampleData(*parsed), context);
        QVERIFY(!doc.pages.isEmpty());

        // The letterhead's name is the topmost on the first page.
        Reports::ReportItem name;
        for (const Reports::ReportItem &item : doc.pages.first().items)
            if (item.kind == Reports::ReportItem::Kind::Text && item.text == firm &&
                (name.lines.isEmpty() || item.rect.top() < name.rect.top()))
                name = item;
        QVERIFY2(!name.lines.isEmpty(), "the firm's name is not printed");

        Reports::RecordingDevice dev(doc.paperTwips);
        Reports::renderRecording(doc, dev);
        QList<Reports::RecordingDevice::Entry> lines, others;
        for (const Reports::RecordingDevice::Entry &e : dev.entries) {
            if (e.page != 1)
                continue;
            const bool ofName =
                e.kind == Reports::RecordingDevice::Entry::Kind::Text &&
                std::any_of(name.lines.begin(), name.lines.end(), [&e](const Reports::PrintedLine &l) {
                    return l.text == e.text && QLineF(l.baseline, e.baseline).length() < 1;
                });
            (ofName ? lines : others) << e;
        }
        QStringList shown;
        for (const Reports::RecordingDevice::Entry &line : lines)
            shown << line.text;
        QCOMPARE(shown.join(' ').simplified(), firm);

        const qreal left = parsed->margins.left(), right = left + parsed->width;
        const int size = qRound(element->font.size * 20);
        for (const Reports::RecordingDevice::Entry &line : lines) {
            QVERIFY2(line.rect.left() >= left - 0.5 && line.rect.right() <= right + 0.5,
                     qPrintable(QStringLiteral("\"%1\" runs from %2 to %3, the printable width from %4 to %5")
                                    .arg(line.text)
                                    .arg(line.rect.left())
                                    .arg(line.rect.right())
                                    .arg(left)
                                    .arg(right)));
            if (keepsSize) {
                QCOMPARE(lines.size(), 1);
                QCOMPARE(line.font.pixelSize(), size);
            } else {
                QVERIFY2(line.font.pixelSize() >= 10 * 20 && line.font.pixelSize() <= size,
                         qPrintable(QString::number(line.font.pixelSize() / 20.0)));
            }
            // Pictures, frames and the texts on the same line keep off the name's line.
            for (const Reports::RecordingDevice::Entry &o : others) {
                const bool beside =
                    o.kind == Reports::RecordingDevice::Entry::Kind::Image ||
                    o.kind == Reports::RecordingDevice::Entry::Kind::Rect ||
                    (o.kind == Reports::RecordingDevice::Entry::Kind::Text && !o.text.trimmed().isEmpty() &&
                     o.baseline.y() > line.rect.top() && o.baseline.y() < line.rect.bottom());
                const QRectF both = line.rect.intersected(o.rect);
                QVERIFY2(!beside || both.width() < 0.5 || both.height() < 0.5,
                         qPrintable(
                             QStringLiteral("\"%1\" at (%2, %3)-(%4, %5) meets \"%6\" at (%7, %8)-(%9, %10)")
                                 .arg(line.text)
                                 .arg(line.rect.left())
                                 .arg(line.rect.top())
                                 .arg(line.rect.right())
                                 .arg(line.rect.bottom())
                                 .arg(o.text)
                                 .arg(o.rect.left())
                                 .arg(o.rect.top())
                                 .arg(o.rect.right())
                                 .arg(o.rect.bottom())));
            }
        }
        const QStringList faults = LayoutCheck::faults(doc);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        const qreal foot = doc.paperTwips.height() - parsed->margins.bottom();
        for (const Reports::RecordingDevice::Entry &e : dev.entries)
            QVERIFY2(e.rect.bottom() <= foot + 0.5,
                     qPrintable(QStringLiteral("page %1 \"%2\" ends at %3, below %4")
                                    .arg(e.page)
                                    .arg(e.text)
                                    .arg(e.rect.bottom())
                                    .arg(foot)));
    }

    // A name that wraps leaves what stands beside it as it was and moves all below it down by one distance:
    // the address under it (whose box starts inside the name's), the rule, the next band.
    void wrappedNameMovesWhatLiesBelow()
    {
        QString error;
        const auto layout = Reports::parseLayout(
            q("{'name': 'T', 'width': 6000, 'reportHeader': {'height': 700, 'elements': ["
              "{'kind': 'field', 'at': [0, 0, 6000, 435], 'field': 'letterhead.FIRM_NAME', 'align': 'center',"
              " 'shrink': 10, 'font': {'name': 'Bookman Old Style', 'size': 18, 'weight': 600}},"
              "{'kind': 'label', 'at': [4800, 0, 1200, 288], 'text': 'For Recipient.', 'align': 'right',"
              " 'border': true},"
              "{'kind': 'field', 'at': [0, 390, 6000, 285], 'field': 'letterhead.ADDRESS', 'align': "
              "'center'},"
              "{'kind': 'line', 'at': [0, 690, 6000, 0]}]},"
              "'reportFooter': {'height': 300, 'elements': [{'kind': 'label', 'at': [0, 0, 2000, 285], "
              "'text': 'END'}]}}")
                .toUtf8(),
            &error);
        QVERIFY2(layout, qPrintable(error));
        auto print = [&layout, this](const QString &firm) {
            Reports::PrintContext context;
            context.letterhead = OrdersFixture::letterhead(m_dir.path());
            context.letterhead.firmName = firm;
            context.printedAt = Clock::now();
            return Reports::layOutReport(*layout, sampleData(*layout), context);
        };
        const Reports::ReportDocument before = print("KAYAL CABS"),
                                      after = print("SAHYADRI HOLIDAYS TOURS AND TRAVELS");
        QCOMPARE(after.find("SAHYADRI HOLIDAYS TOURS AND TRAVELS").value(0).second.lines.size(), 2);
        QVERIFY2(LayoutCheck::faults(after).isEmpty(), qPrintable(LayoutCheck::faults(after).join('\n')));
        auto top = [](const Reports::ReportDocument &doc, Reports::ReportItem::Kind kind,
                      const QString &text) {
            for (const Reports::ReportItem &item : doc.pages.first().items)
                if (item.kind == kind && item.text == text)
                    return item.rect;
            return QRectF();
        };
        const QString address = OrdersFixture::letterhead(m_dir.path()).address;
        const qreal moved = top(after, Reports::ReportItem::Kind::Text, address).top() -
                            top(before, Reports::ReportItem::Kind::Text, address).top();
        QVERIFY(moved > 100);
        QCOMPARE(top(after, Reports::ReportItem::Kind::Line, {}).top() -
                     top(before, Reports::ReportItem::Kind::Line, {}).top(),
                 moved);
        QCOMPARE(top(after, Reports::ReportItem::Kind::Text, "END").top() -
                     top(before, Reports::ReportItem::Kind::Text, "END").top(),
                 moved);
        QCOMPARE(top(after, Reports::ReportItem::Kind::Rect, {}),
                 top(before, Reports::ReportItem::Kind::Rect, {}));
        QCOMPARE(top(after, Reports::ReportItem::Kind::Text, "For Recipient."),
                 top(before, Reports::ReportItem::Kind::Text, "For Recipient."));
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
        const auto layout = Reports::parseLayout(json, &error);
        QVERIFY2(layout, qPrintable(error));
        Reports::PrintContext context;
        context.printedAt = Clock::now();
        const QStringList found =
            LayoutCheck::faults(Reports::layOutReport(*layout, sampleData(*layout), context));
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
        Reports::ReportOptions o;
        o.letterhead = l;
        // Refused before the command runs: an empty command would fail otherwise.
        QString error;
        for (const char *layout : {"REPT_VHS003_GST", "REPT_VHS003_GST2"}) {
            QVERIFY(!Reports::buildReport(layout, ReportCommand{}, {}, &error, o));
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
        QList<Reports::ReportDocument> taken;
        Reports::setPreviewHook([&taken](const Reports::ReportDocument &d) { taken << d; });
        MessageSpy spy;
        QSettings(file, QSettings::IniFormat).setValue("letterhead/firm_name", "KAYAL CABS");
        Print_Report(path, OrdersFixture::command(), {{"FromDate", QDate(2026, 3, 1)}});
        QCOMPARE(
            spy.texts(),
            QStringList{Reports::printFailureText(
                path, QStringLiteral("The [letterhead] settings lack city: set it in the settings file %1.")
                          .arg(file))});
        QSettings(file, QSettings::IniFormat).setValue("letterhead/city", "Kochi");
        Print_Report(path, OrdersFixture::command(), {{"FromDate", QDate(2026, 3, 1)}});
        Reports::setPreviewHook({});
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
        QVERIFY(!Reports::parseLayout((q("{'name': 'T', 'width': 1000, 'requires': ") + list + "}").toUtf8(),
                                      &error));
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
        const auto layout = Reports::parseLayout((json + "}").toUtf8(), &error);
        QVERIFY2(layout, qPrintable(error));
        ReportData data;
        data.levelNames << "Com_T";
        data.columns << QStringList{"INVOICE_NO"};
        if (number.isValid())
            data.rows << ReportRow{{{"INVOICE_NO", number}}, {}};
        Reports::PrintContext context;
        const Reports::ReportDocument doc = Reports::layOutReport(*layout, data, context);
        QCOMPARE(doc.name, name);
        QCOMPARE(doc.caption, QString("TAX INVOICE"));
        QCOMPARE(Reports::pdfFileName(doc), name + ".pdf");
    }
};

VORANTIK_TEST(TestLayoutFit)
#include "tst_layoutfit.moc"
