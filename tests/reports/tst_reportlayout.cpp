#include "common/testmain.h"
#include "reports/reportlayout.h"

#include <QTest>

// JSON written with single quotes, so that the cases read without escapes.
static QByteArray J(const char *text)
{
    return QByteArray(text).replace('\'', '"');
}

// A layout with one element in a detail band of 300 twips; the element's JSON is the test's.
static QByteArray withElement(const QByteArray &element, const QByteArray &extra = {})
{
    return J("{'name': 'T', 'width': 10000, 'margins': {'left': 500, 'right': 500}, ") + extra +
           J("'levels': [{'command': 'Com_T', 'detail': {'height': 300, 'elements': [") + element + "]}}]}";
}

/// The layout files: every layout the program carries is sound, and a faulty file says what and where.
class TestReportLayout : public QObject
{
    Q_OBJECT
private slots:
    void programLayoutsAreSound()
    {
        const QStringList names = Reports::layoutNames();
        QVERIFY(!names.isEmpty());
        for (const QString &name : names) {
            QString error;
            const auto layout = Reports::loadLayout(name, &error);
            QVERIFY2(layout, qPrintable(name + ": " + error));
            QCOMPARE(layout->name, name);
            QVERIFY2(!layout->caption.isEmpty(), qPrintable(name));
            QVERIFY2(!layout->levels.isEmpty(), qPrintable(name));
            for (const auto &[label, band] : layout->bands())
                for (const Reports::ReportElement &e : band->elements)
                    if (e.kind == Reports::ElementKind::Field)
                        QVERIFY2(std::any_of(e.pieces.begin(), e.pieces.end(),
                                             [](const Reports::TextPiece &p) {
                                                 return p.source != Reports::Source::Literal;
                                             }),
                                 qPrintable(name + " " + label));
        }
    }

    void faults_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("message");
        QTest::newRow("not JSON") << QByteArray("{\n\"name\": \"T\",\n}") << "not valid JSON at line 3";
        QTest::newRow("unknown key")
            << withElement(J("{'kind': 'label', 'at': [0, 0, 100, 100], 'text': 'A', 'algin': 'right'}"))
            << "levels[0].detail element 1 (label): unknown key \"algin\"";
        QTest::newRow("below its band")
            << withElement(J("{'kind': 'label', 'at': [0, 100, 100, 250], 'text': 'A'}"))
            << "levels[0].detail element 1 at (0, 100, 100 × 250) lies outside its band";
        QTest::newRow("right of the report")
            << withElement(J("{'kind': 'line', 'name': 'Line9', 'at': [9000, 0, 1001, 0]}"))
            << "levels[0].detail element Line9 at (9000, 0, 1001 × 0) lies outside its band (10000 × 300)";
        QTest::newRow("field without name")
            << withElement(J("{'kind': 'field', 'at': [0, 0, 100, 100], 'text': 'no braces'}"))
            << "the field names nothing to print";
        QTest::newRow("field with both")
            << withElement(J("{'kind': 'field', 'at': [0, 0, 100, 100], 'field': 'A', 'text': '{B}'}"))
            << "a field needs either \"field\"";
        QTest::newRow("unknown letterhead line")
            << withElement(J("{'kind': 'field', 'at': [0, 0, 100, 100], 'field': 'letterhead.FAX'}"))
            << "the letterhead has no FAX";
        QTest::newRow("unknown format")
            << withElement(J("{'kind': 'field', 'at': [0, 0, 100, 100], 'field': 'A', 'format': '#,##0.00'}"))
            << "unknown format \"#,##0.00\"";
        QTest::newRow("slanting line") << withElement(J("{'kind': 'line', 'at': [0, 0, 100, 100]}"))
                                       << "is neither across (height 0) nor down (width 0)";
        QTest::newRow("page number in a detail")
            << withElement(J("{'kind': 'label', 'at': [0, 0, 100, 100], 'text': 'Page %p'}"))
            << "prints page numbers outside the page header and footer";
        QTest::newRow("wider than the paper")
            << withElement(J("{'kind': 'label', 'at': [0, 0, 100, 100], 'text': 'A'}"), J("'paper': 'A5', "))
            << "wider than the paper";
        QTest::newRow("shrinking to more than its size")
            << withElement(J("{'kind': 'label', 'at': [0, 0, 100, 100], 'text': 'A', 'shrink': 12}"))
            << "\"shrink\" must be a size in points, no larger than the font's";
        QTest::newRow("colour")
            << withElement(J("{'kind': 'label', 'at': [0, 0, 100, 100], 'text': 'A', 'color': 'silver'}"))
            << "must be a colour written #RRGGBB";
    }
    void faults()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, message);
        QString error;
        QVERIFY(!Reports::parseLayout(json, &error));
        QVERIFY2(error.contains(message), qPrintable(error));
    }

    void missingLayoutIsNamed()
    {
        QString error;
        QVERIFY(!Reports::loadLayout("REPT_NOSUCH", &error));
        QCOMPARE(error, QString("the program has no layout REPT_NOSUCH"));
    }

    void textPieces_data()
    {
        QTest::addColumn<QByteArray>("element");
        QTest::addColumn<QString>("pieces");
        QTest::newRow("print codes") << (J("{'kind': 'label', 'text': 'Print Taken on %d %t Page %p of %P'}"))
                                     << "L:Print Taken on |Date|L: |Time|L: Page |Page|L: of |Pages";
        QTest::newRow("long forms and title")
            << (J("{'kind': 'label', 'text': '%D %T %i'}")) << "LongDate|L: |LongTime|L: |Title";
        QTest::newRow("a lone percent stays")
            << (J("{'kind': 'label', 'text': '% 100%% %x'}")) << "L:% 100% %x";
        QTest::newRow("braces in a label are text")
            << (J("{'kind': 'label', 'text': 'Print ( F4 }'}")) << "L:Print ( F4 }";
        QTest::newRow("template") << (J("{'kind': 'field', 'text': 'of the {letterhead.CITY} City'}"))
                                  << "L:of the |Letterhead:CITY|L: City";
        QTest::newRow("sum and parameter")
            << (J("{'kind': 'field', 'text': '{sum(cr_amount)} {param.Param1} {{x}}'}"))
            << "Sum:CR_AMOUNT|L: |Param:Param1|L: {x}";
        QTest::newRow("specials") << (J("{'kind': 'field', 'text': '{@page}/{@pages} {@title}'}"))
                                  << "Page|L:/|Pages|L: |Title";
        QTest::newRow("column upper-cased") << (J("{'kind': 'field', 'field': 'doc_no'}")) << "Column:DOC_NO";
    }
    void textPieces()
    {
        QFETCH(QByteArray, element);
        QFETCH(QString, pieces);
        QByteArray json = element;
        json.insert(1, J("'at': [0, 0, 100, 100], "));
        // Page numbers may print only in the page bands.
        const QByteArray layout =
            J("{'name': 'T', 'width': 10000, 'pageFooter': {'height': 300, 'elements': [") + json + "]}}";
        QString error;
        const auto l = Reports::parseLayout(layout, &error);
        QVERIFY2(l, qPrintable(error));
        static const QMap<Reports::Source, QString> names = {
            {Reports::Source::Column, "Column"},     {Reports::Source::Letterhead, "Letterhead"},
            {Reports::Source::Param, "Param"},       {Reports::Source::Sum, "Sum"},
            {Reports::Source::Page, "Page"},         {Reports::Source::Pages, "Pages"},
            {Reports::Source::Date, "Date"},         {Reports::Source::Time, "Time"},
            {Reports::Source::LongDate, "LongDate"}, {Reports::Source::LongTime, "LongTime"},
            {Reports::Source::Title, "Title"}};
        QStringList out;
        for (const Reports::TextPiece &p : l->pageFooter.elements.first().pieces) {
            if (p.source == Reports::Source::Literal)
                out << "L:" + p.text;
            else
                out << names.value(p.source) + (p.text.isEmpty() ? QString() : ":" + p.text);
        }
        QCOMPARE(out.join('|'), pieces);
    }

    void fontsAndDefaults()
    {
        const auto l =
            Reports::parseLayout(withElement(J("{'kind': 'label', 'at': [0, 0, 100, 100], 'text': 'A', "
                                               "'font': {'size': 9, 'weight': 600}}"),
                                             J("'font': {'name': 'Verdana', 'size': 8.25}, ")),
                                 nullptr);
        QVERIFY(l);
        const Reports::ReportElement &e = l->levels.first().detail.elements.first();
        QCOMPARE(e.font.family, QString("Verdana"));
        QCOMPARE(e.font.size, 9.0);
        QCOMPARE(e.font.weight, 600);
        QCOMPARE(e.align, Reports::Align::Left);
        QVERIFY(e.visible && !e.grow && !e.border);
        QCOMPARE(l->paper, QPageSize::A4);
        QCOMPARE(l->paperTwips(), QSize(11906, 16838));
    }
};

VORANTIK_TEST(TestReportLayout)
#include "tst_reportlayout.moc"
