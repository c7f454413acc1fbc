#include "common/layoutcheck.h"
#include "common/messagespy.h"
#include "common/testdb.h"
#include "common/testmain.h"
#include "core/clock.h"
#include "core/settings.h"
#include "invoicefixture.h"
#include "invoices/frm_Dutysheet_GSTVHS003.h"
#include "reports/printreport.h"
#include "reports/reportrender.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

using Entry = Reports::RecordingDevice::Entry;

namespace {

Letterhead letterhead()
{
    Letterhead l;
    l.firmName = "DELVOR ORBILEX TRAVELS";
    l.address = "12, Harbour Road, Kochi 682001";
    l.web = "www.example.in";
    l.email = "office@example.in";
    l.contacts = "Phone 0484 2345678";
    l.gstin = "32ABCDE1234F1Z5";
    l.pan = "ABCDE1234F";
    l.registrations = "Tourism Reg. No. KTD/123/2020";
    l.city = "Kochi";
    return l;
}

// The one text drawn with exactly these characters.
[[maybe_unused]] Entry only(const Reports::RecordingDevice &dev, const QString &text)
{
    const QList<Entry> found = dev.find(text);
    if (found.size() != 1)
        qWarning() << text << "drawn" << found.size() << "times";
    return found.value(0);
}

void dump(const Reports::RecordingDevice &dev)
{
    for (const Entry &e : dev.entries)
        if (e.kind == Entry::Kind::Text)
            qInfo().noquote() << e.page << e.rect.left() << e.rect.top() << e.rect.right() << e.text;
}

} // namespace

/// The printed invoice on the recording device: both layouts' texts, places and totals blocks, and its data.
class TestInvoicePrint : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    std::optional<Reports::ReportDocument> build(const QSqlDatabase &db, qint64 docNo, QString *error)
    {
        Reports::ReportOptions o;
        o.letterhead = letterhead();
        return Reports::buildReport(Invoice::printLayout(db, docNo), Invoice::ENV_VHS003_GST(db),
                                    {{"Param1", docNo}}, error, o);
    }

    // A sheet of two tour types: tour charges with a 10% discount, parking, and a driver allowance.
    qint64 invoiced(const QSqlDatabase &db, const QString &reverseCharge, int state = 1)
    {
        InvoiceFixture::seed(db);
        InvoiceFixture::addCustomer(db, 500, state, reverseCharge, "N", "Y");
        InvoiceFixture::addSheet(db, 7, 500);
        InvoiceFixture::addTourLine(db, 7, 1, 1, {{"TOUR_AMOUNT", "2000"}, {"PARKFEE_AMOUNT", "60"}},
                                    QDate(2026, 5, 6));
        InvoiceFixture::addTourLine(db, 7, 2, 1, {{"TOUR_AMOUNT", "2000"}}, QDate(2026, 5, 4));
        InvoiceFixture::addTourLine(db, 7, 3, 2, {{"TOUR_AMOUNT", "1500"}, {"DRV_ALLOWANCE", "250"}},
                                    QDate(2026, 5, 5));
        return InvoiceFixture::invoice(db, 7, 500, "10");
    }

    // Places in twips from the paper's corner: the left margin is 400, the top one 50; the bands follow each
    // other.
    static constexpr qreal Left = 400;
    static constexpr qreal HeaderTop = 50 + 1590;          // the invoice's customer and invoice blocks
    static constexpr qreal LinesTop = HeaderTop + 3663;    // the first GST line
    static constexpr qreal FooterTop = LinesTop + 4 * 495; // after the four lines

    // Some text with exactly these characters drawn with its box's left (or right) edge and top there.
    static bool drawnAt(const Reports::RecordingDevice &dev, const QString &text, qreal x, qreal top,
                        bool right)
    {
        for (const Entry &e : dev.find(text))
            if (qAbs((right ? e.rect.right() : e.rect.left()) - x) < 2 && qAbs(e.rect.top() - top) < 2)
                return true;
        return false;
    }
    static void at(const Reports::RecordingDevice &dev, const QString &text, qreal left, qreal top)
    {
        QVERIFY2(drawnAt(dev, text, left, top, false),
                 qPrintable(QStringLiteral("%1 at %2,%3").arg(text).arg(left).arg(top)));
    }
    static void endsAt(const Reports::RecordingDevice &dev, const QString &text, qreal right, qreal top)
    {
        QVERIFY2(drawnAt(dev, text, right, top, true),
                 qPrintable(QStringLiteral("%1 ending at %2,%3").arg(text).arg(right).arg(top)));
    }
    // What the recorder drew at this height in the totals block, left to right.
    static QStringList row(const Reports::RecordingDevice &dev, qreal top)
    {
        QList<Entry> found;
        for (const Entry &e : dev.entries)
            if (e.kind == Entry::Kind::Text && qAbs(e.rect.top() - top) < 2 && e.rect.left() > Left + 6400)
                found << e;
        std::sort(found.begin(), found.end(),
                  [](const Entry &a, const Entry &b) { return a.rect.left() < b.rect.left(); });
        QStringList out;
        for (const Entry &e : found)
            out << e.text;
        return out;
    }

    // The letterhead in the settings file, where the windows' prints read it.
    static QString writeLetterhead(TestDb &t, bool complete = true)
    {
        const Letterhead l = letterhead();
        const QString file = t.writeSettingsFile();
        QSettings s(file, QSettings::IniFormat);
        s.setValue("letterhead/firm_name", l.firmName);
        s.setValue("letterhead/address", l.address);
        if (complete) {
            s.setValue("letterhead/gstin", l.gstin);
            s.setValue("letterhead/city", l.city);
        }
        return file;
    }

    void keepPdf(const Reports::ReportDocument &doc, const QString &name)
    {
        const QString dir = qEnvironmentVariable("VORANTIK_REPORT_OUT");
        if (dir.isEmpty())
            return;
        QString error;
        QVERIFY2(Reports::renderPdf(doc, QDir(dir).filePath(name), &error), qPrintable(error));
    }

private slots:
    void initTestCase() { Clock::setFixed(QDateTime(QDate(2026, 5, 9), QTime(11, 30))); }
    void cleanupTestCase() { Clock::setFixed(QDateTime()); }

    void withoutReverseCharge()
    {
        TestDb t;
        REQUIRE_DB(t);
        const qint64 no = invoiced(t.db(), "N");
        QString error;
        const auto doc = build(t.db(), no, &error);
        QVERIFY2(doc, qPrintable(error));
        QCOMPARE(doc->layoutName, QString("REPT_VHS003_GST"));
        QCOMPARE(doc->caption, QString("DataReport1"));
        QCOMPARE(doc->name, QString("TST-2026-27-1"));
        QVERIFY2(LayoutCheck::faults(*doc).isEmpty(), qPrintable(LayoutCheck::faults(*doc).join('\n')));
        QCOMPARE(doc->pageCount(), 1);
        Reports::RecordingDevice dev(doc->paperTwips);
        Reports::renderRecording(*doc, dev);
        if (qEnvironmentVariableIsSet("VORANTIK_DUMP"))
            dump(dev);
        keepPdf(*doc, "REPT_VHS003_GST.pdf");

        QVERIFY(dev.find("CANCELLED INVOICE").isEmpty()); // a live invoice carries no mark
        // Letterhead and title.
        const QList<Entry> firm = dev.find("DELVOR ORBILEX TRAVELS");
        QCOMPARE(firm.size(), 2); // the letterhead, and the signature under "FOR"
        QVERIFY(qAbs(firm.at(0).rect.center().x() - (Left + 5400)) < 3);
        QVERIFY(qAbs(firm.at(1).rect.center().x() - (Left + 7632 + 1515)) < 3);
        QVERIFY(qAbs(firm.at(1).rect.top() - (FooterTop + 4608)) < 2);
        endsAt(dev, "For Recipient.", Left + 9504 + 1296 - 30, 50);           // kept off its frame
        QVERIFY(qAbs(only(dev, "TAX INVOICE").rect.top() - (50 + 1250)) < 2); // its letters between the rules
        // The customer block on the left, the invoice block on the right.
        at(dev, "TO,", Left, HeaderTop);
        at(dev, "CUSTOMER 500", Left + 432, HeaderTop);
        QVERIFY(only(dev, "CUSTOMER 500").font.bold());
        at(dev, "MG ROAD, KOCHI", Left + 432, HeaderTop + 288);
        at(dev, "KERALA (32)", Left, HeaderTop + 1152);
        at(dev, "GSTIN / UNIQUE NO :", Left, HeaderTop + 1440);
        at(dev, "32AAACA1234A1Z5", Left + 1728, HeaderTop + 1440);
        at(dev, "ANIL KUMAR", Left + 1728, HeaderTop + 1728);
        at(dev, "MANAGER", Left + 1728, HeaderTop + 2016);
        at(dev, "9847012345", Left + 1728, HeaderTop + 2304);
        at(dev, "04/05/2026-06/05/2026", Left + 1728, HeaderTop + 2592);
        endsAt(dev, "INVOICE NO :", Left + 7344, HeaderTop);
        at(dev, "TST/2026-27/1", Left + 7488, HeaderTop);
        at(dev, "09/05/2026", Left + 7488, HeaderTop + 288);
        endsAt(dev, "DOCUMENT NO :", Left + 7344, HeaderTop + 576);
        at(dev, "7", Left + 7488, HeaderTop + 576);
        at(dev, "05/05/2026", Left + 7488, HeaderTop + 864);
        at(dev, "INNOVA CRYSTA", Left + 7488, HeaderTop + 1152);
        at(dev, "KL07AB1234", Left + 7488, HeaderTop + 1440);
        at(dev, "DIESEL", Left + 7488, HeaderTop + 1728);
        QVERIFY(!only(dev, "DIESEL").font.bold());
        at(dev, "AC CAR", Left + 5904 + 30, HeaderTop + 2060); // kept off its frame
        for (const char *heading : {"DESCRIPTION", "SAC", "QTY", "RATE", "AMOUNT", "CGST", "SGST", "IGST"})
            QVERIFY2(qAbs(only(dev, heading).rect.top() - (HeaderTop + 3226)) < 2, heading);

        // The lines by tour type and then class, money with two decimals: the 10% discount shows in the taxes
        // only.
        const QStringList first{"LOCAL (L8)", "996601", "2",     "2000.00", "4000.00", "2.5",
                                "90.00",      "2.5",    "90.00", "0",       "0.00"};
        const qreal lefts[] = {50, 3276, 4100, 4710, 5470, 6520, 7064, 7922, 8466, 9348, 9926};
        for (int i = 0; i < first.size(); ++i) {
            bool placed = false;
            for (const Entry &e : dev.find(first.at(i)))
                placed = placed ||
                         (qAbs(e.rect.left() - (Left + lefts[i])) < 2 && qAbs(e.rect.top() - LinesTop) < 2);
            QVERIFY2(placed, qPrintable(first.at(i)));
        }
        at(dev, "PARKING / TOLL FEE", Left + 50, LinesTop + 495);
        at(dev, "OUTSTATION (OS)", Left + 50, LinesTop + 2 * 495);
        at(dev, "OS - DRIVER ALLOWANCE", Left + 50, LinesTop + 3 * 495);
        QCOMPARE(dev.find("33.75").size(), 2);

        // The totals row under the lines and the totals block, both with two decimals.
        endsAt(dev, "TOTAL", Left + 2786 + 2542, FooterTop);
        at(dev, "5810.00", Left + 5470, FooterTop);
        QCOMPARE(dev.find("131.50").size(), 4);
        endsAt(dev, "131.50", Left + 6580 + 1250, FooterTop);
        at(dev, "Five Thousand Five Hundred and Twenty Three Rupees Only /-", Left + 50, FooterTop + 432);
        at(dev, "BANK NAME : FEDERAL BANK", Left + 50, FooterTop + 1250);
        at(dev, "IFS CODE : FDRL0000123", Left + 50, FooterTop + 2220);
        at(dev, "2) Error & Omission in this invoice shall be subject to jurisdiction of the Kochi City",
           Left + 70, FooterTop + 3168);
        QCOMPARE(row(dev, FooterTop + 432),
                 (QStringList{"BILL AMOUNT (A)                       :", "5260.00"}));
        // The taxable amount is the base the taxes were worked on, after the discount (not the gross 5810).
        QCOMPARE(row(dev, FooterTop + 740), (QStringList{"TAXABLE AMOUNT (B)               :", "5260.00"}));
        QCOMPARE(row(dev, FooterTop + 1030),
                 (QStringList{"ADD :  CGST                                 :", "131.50"}));
        QCOMPARE(row(dev, FooterTop + 1330),
                 (QStringList{"ADD :  SGST                                 :", "131.50"}));
        QCOMPARE(row(dev, FooterTop + 1630),
                 (QStringList{"ADD :  IGST                                  :", "0.00"}));
        QCOMPARE(row(dev, FooterTop + 1930),
                 (QStringList{"TOTAL GST (C)                           :", "263.00"}));
        QCOMPARE(row(dev, FooterTop + 2304),
                 (QStringList{"NET AMOUNT (A+C)                    :", "5523.00"}));
        endsAt(dev, "AMOUNT OF TAX SUBJECTED TO", Left + 6530 + 2720, FooterTop + 2622);
        at(dev, "N", Left + 9360, FooterTop + 2592);
        endsAt(dev, "FOR", Left + 6624 + 1005, FooterTop + 4608);
        QVERIFY(qAbs(only(dev, "Note: This is System Generated Invoice, Manual Signature Not Required")
                         .rect.top() -
                     (FooterTop + 3456)) < 2);
    }

    void withReverseCharge()
    {
        TestDb t;
        REQUIRE_DB(t);
        const qint64 no = invoiced(t.db(), "Y", 2);
        QString error;
        const auto doc = build(t.db(), no, &error);
        QVERIFY2(doc, qPrintable(error));
        QCOMPARE(doc->layoutName, QString("REPT_VHS003_GST2"));
        QCOMPARE(doc->caption, QString("INVOICE GST WITH REVERSE CHARGE"));
        QCOMPARE(doc->name, QString("TST-2026-27-1"));
        QVERIFY2(LayoutCheck::faults(*doc).isEmpty(), qPrintable(LayoutCheck::faults(*doc).join('\n')));
        Reports::RecordingDevice dev(doc->paperTwips);
        Reports::renderRecording(*doc, dev);
        keepPdf(*doc, "REPT_VHS003_GST2.pdf");

        // The same heads and lines, with integrated GST for a customer of another state.
        at(dev, "KARNATAKA (29)", Left, HeaderTop + 1152);
        at(dev, "TST/2026-27/1", Left + 7488, HeaderTop);
        at(dev, "OS - DRIVER ALLOWANCE", Left + 50, LinesTop + 3 * 495);
        at(dev, "180.00", Left + 9926, LinesTop);
        at(dev, "263.00", Left + 9348, FooterTop);
        // The totals block: bill amount and grand total (no tax added), the flag, then the taxes.
        QCOMPARE(row(dev, FooterTop + 432),
                 (QStringList{"BILL AMOUNT                              :", "5260.00"}));
        QCOMPARE(row(dev, FooterTop + 720),
                 (QStringList{"GRAND TOTAL                             :", "5260.00"}));
        endsAt(dev, "REVERSE CHARGE                       :", Left + 6530 + 2720, FooterTop + 1038);
        at(dev, "Y", Left + 9360, FooterTop + 1008);
        QCOMPARE(row(dev, FooterTop + 2160),
                 (QStringList{"CGST AMOUNT                            :", "0.00"}));
        QCOMPARE(row(dev, FooterTop + 2448),
                 (QStringList{"SGST AMOUNT                            :", "0.00"}));
        QCOMPARE(row(dev, FooterTop + 2736),
                 (QStringList{"IGST AMOUNT                             :", "263.00"}));
        QCOMPARE(row(dev, FooterTop + 3024), (QStringList{"TOTAL GST AMOUNT                 :", "263.00"}));
        QVERIFY(dev.find("TAXABLE AMOUNT (B)               :").isEmpty());
        QVERIFY(dev.find("NET AMOUNT (A+C)                    :").isEmpty());
        at(dev, "Five Thousand Two Hundred and Sixty Rupees Only /-", Left + 50, FooterTop + 432);
        endsAt(dev, "FOR", Left + 7632, FooterTop + 4608); // where the name's box begins
    }

    // A month's hires of one tour type make a line of lakhs or crores: each figure of the lines, the totals
    // row and the totals block prints whole on its line (set smaller where it must, never below 6 points),
    // a point clear of its neighbours and clear of the column rules; the everyday line keeps its size and
    // place, and no line grows.
    void largeFiguresStandApart_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("reverseCharge");
        QTest::addColumn<QStringList>("rates");    // CGST, SGST, IGST of every class
        QTest::addColumn<QStringList>("bigTaxes"); // CGST, SGST and IGST of the 99,99,999.99 line
        QTest::newRow("9 + 9") << 1 << "N" << QStringList{"9", "9", "18"}
                               << QStringList{"900000.00", "900000.00", "0.00"};
        QTest::newRow("14 + 14") << 1 << "N" << QStringList{"14", "14", "28"}
                                 << QStringList{"1400000.00", "1400000.00", "0.00"};
        QTest::newRow("28 IGST") << 2 << "N" << QStringList{"14", "14", "28"}
                                 << QStringList{"0.00", "0.00", "2800000.00"};
        QTest::newRow("28 IGST, reverse charge")
            << 2 << "Y" << QStringList{"14", "14", "28"} << QStringList{"0.00", "0.00", "2800000.00"};
        // Rates of five characters, which the GST window takes.
        QTest::newRow("12.47 + 12.47") << 1 << "N" << QStringList{"12.47", "12.47", "24.94"}
                                       << QStringList{"1247000.00", "1247000.00", "0.00"};
        QTest::newRow("49.99 IGST, reverse charge") << 2 << "Y" << QStringList{"24.99", "25.00", "49.99"}
                                                    << QStringList{"0.00", "0.00", "4999000.00"};
    }
    void largeFiguresStandApart()
    {
        QFETCH(int, state);
        QFETCH(QString, reverseCharge);
        QFETCH(QStringList, rates);
        QFETCH(QStringList, bigTaxes);
        TestDb t;
        REQUIRE_DB(t);
        const QSqlDatabase db = t.db();
        InvoiceFixture::seed(db);
        Db::exec(db, "UPDATE M_TBL_GST SET CGST = ?, SGST = ?, IGST = ? WHERE SLNO BETWEEN 1 AND 9",
                 {rates.at(0), rates.at(1), rates.at(2)});
        InvoiceFixture::addCustomer(db, 500, state, reverseCharge, "N", "N");
        InvoiceFixture::addSheet(db, 7, 500);
        const QStringList amounts{"2940.00", "1234567.89", "9999999.99"};
        for (int i = 0; i < amounts.size(); ++i)
            InvoiceFixture::addTourLine(db, 7, i + 1, i + 1, {{"TOUR_AMOUNT", amounts.at(i)}},
                                        QDate(2026, 5, 4 + i));
        const qint64 no = InvoiceFixture::invoice(db, 7, 500);
        QString error;
        const auto doc = build(db, no, &error);
        QVERIFY2(doc, qPrintable(error));
        // Kept first, so that a faulty one can be looked at.
        keepPdf(*doc, QStringLiteral("%1.pdf").arg(QTest::currentDataTag()).replace(' ', '-'));
        QCOMPARE(doc->pageCount(), 1);
        QVERIFY2(LayoutCheck::faults(*doc).isEmpty(), qPrintable(LayoutCheck::faults(*doc).join('\n')));
        Reports::RecordingDevice dev(doc->paperTwips);
        Reports::renderRecording(*doc, dev);
        const QStringList near = LayoutCheck::crowded(*doc);
        QVERIFY2(near.isEmpty(), qPrintable(near.join('\n')));

        // Every figure of a line drawn whole, in one piece; the rate and the amount of one tour each.
        const int fullSize = qRound(8.25 * 20), smallest = 6 * 20;
        for (int i = 0; i < amounts.size(); ++i) {
            QStringList drawn;
            for (const Entry &e : dev.entries)
                if (e.kind == Entry::Kind::Text && e.baseline.y() > LinesTop + i * 495 &&
                    e.baseline.y() < LinesTop + (i + 1) * 495 && e.rect.left() > Left + 4000) {
                    drawn << e.text;
                    QVERIFY2(e.font.pixelSize() >= (i == 0 ? fullSize : smallest), qPrintable(e.text));
                }
            QCOMPARE(drawn.count(amounts.at(i)), 2);
            // The rates of the line's taxes, whole.
            for (const QString &rate : state == 1 ? rates.mid(0, 2) : rates.mid(2))
                QVERIFY2(drawn.contains(rate), qPrintable(drawn.join(' ')));
            if (i == 2)
                for (const QString &tax : bigTaxes)
                    QVERIFY2(drawn.contains(tax), qPrintable(tax));
        }
        // The everyday line stands where the layout puts it.
        at(dev, "2940.00", Left + 4710, LinesTop);
        at(dev, "2940.00", Left + 5470, LinesTop);
        // The lines kept their height: the totals row follows the third.
        endsAt(dev, "TOTAL", Left + 2786 + 2542, LinesTop + 3 * 495);
        QVERIFY(!dev.find("11237507.88").isEmpty());
    }

    // The words the customer reads: forty is spelled as the dictionary has it.
    void amountInWordsSpellsForty()
    {
        TestDb t;
        REQUIRE_DB(t);
        InvoiceFixture::seed(t.db());
        InvoiceFixture::addCustomer(t.db(), 500, 1, "N", "N", "Y");
        InvoiceFixture::addSheet(t.db(), 7, 500);
        InvoiceFixture::addTourLine(t.db(), 7, 1, 1, {{"TOUR_AMOUNT", "2800"}}, QDate(2026, 5, 6));
        const qint64 no = InvoiceFixture::invoice(t.db(), 7, 500, "0");
        QString error;
        const auto doc = build(t.db(), no, &error);
        QVERIFY2(doc, qPrintable(error));
        Reports::RecordingDevice dev(doc->paperTwips);
        Reports::renderRecording(*doc, dev);
        QCOMPARE(dev.find("Two Thousand Nine Hundred and Forty Rupees Only /-").size(), 1);
        for (const Entry &e : dev.entries)
            QVERIFY2(!e.text.contains("Fourty"), qPrintable(e.text));
    }

    // The layout follows the stored flag exactly (blanks aside); a missing state or bank leaves blanks only.
    void printRule()
    {
        TestDb t;
        REQUIRE_DB(t);
        const QSqlDatabase db = t.db();
        const qint64 no = invoiced(db, "N");
        QCOMPARE(Invoice::printLayout(db, 99), QString());
        Db::exec(db, "UPDATE M_TBL_TRANSACTION SET REVERSE_CHRG = 'y' WHERE DOC_CODE = 'VHS003'");
        QCOMPARE(Invoice::printLayout(db, no), QString());
        Db::exec(db, "UPDATE M_TBL_TRANSACTION SET REVERSE_CHRG = NULL WHERE DOC_CODE = 'VHS003'");
        QCOMPARE(Invoice::printLayout(db, no), QString());
        Db::exec(db, "UPDATE M_TBL_TRANSACTION SET REVERSE_CHRG = 'N' WHERE DOC_CODE = 'VHS003'");
        QCOMPARE(Invoice::printLayout(db, no), QString("REPT_VHS003_GST"));

        // A customer without invoice bank and state, a vehicle gone: the invoice still prints, once,
        // cancelled or not.
        Db::exec(db, "UPDATE M_TBL_CUSTOMER SET INV_BANKCODE = NULL, SYS_CODE = 99");
        Db::exec(db, "DELETE FROM M_TBL_VEHICLE_OWNER");
        Db::exec(db, "UPDATE M_TBL_TRANSACTION SET DOC_STATUS = 'CNCL' WHERE DOC_CODE = 'VHS003'");
        QList<Reports::ReportDocument> taken;
        Reports::setPreviewHook([&taken](const Reports::ReportDocument &d) { taken << d; });
        MessageSpy spy;
        writeLetterhead(t);
        printInvoiceVHS003(no);
        AppSettings::setFilePath(m_dir.filePath("none.ini"));
        QCOMPARE(spy.texts(), QStringList());
        Reports::setPreviewHook({});
        QCOMPARE(taken.size(), 1);
        const QStringList texts = taken.first().texts();
        QCOMPARE(texts.count("TST/2026-27/1"), 1);
        QCOMPARE(texts.count("LOCAL (L8) "), 1); // as stored, with its closing blank
        QVERIFY(!texts.contains("BANK NAME : FEDERAL BANK"));
        QVERIFY(!texts.contains("KERALA (32)"));
        QVERIFY(!texts.contains("INNOVA CRYSTA"));
        QVERIFY(texts.contains("BANK DETAILS"));
        QVERIFY(texts.contains("5523.00"));
        QCOMPARE(texts.count("CANCELLED INVOICE"), 1);
    }

    // Without the supplier's GSTIN and city the invoice would not be a tax invoice: it is refused, and the
    // message names the settings to fill in.
    void refusedWithoutLetterhead()
    {
        TestDb t;
        REQUIRE_DB(t);
        const qint64 no = invoiced(t.db(), "N");
        const QString file = writeLetterhead(t, false);
        QList<Reports::ReportDocument> taken;
        Reports::setPreviewHook([&taken](const Reports::ReportDocument &d) { taken << d; });
        MessageSpy spy;
        printInvoiceVHS003(no);
        Reports::setPreviewHook({});
        AppSettings::setFilePath(m_dir.filePath("none.ini"));
        QVERIFY(taken.isEmpty());
        QCOMPARE(spy.texts(),
                 QStringList{Reports::printFailureText(
                     "REPT_VHS003_GST",
                     QStringLiteral(
                         "The [letterhead] settings lack gstin, city: set them in the settings file %1.")
                         .arg(file))});
    }
};

VORANTIK_TEST(TestInvoicePrint)
#include "tst_invoice_print.moc"
