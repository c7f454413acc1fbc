#include "common/refusaltext.h"
#include "common/testdb.h"
#include "common/testmain.h"
#include "core/fields.h"
#include "dutysheets/sheetfacts_data.h"
#include "tst_tourlines_fixture.h"

#include <QTest>

/// Deposition and miscellaneous information of the sheet.
class TestSheetFacts : public QObject
{
    Q_OBJECT
private slots:
    void deposition()
    {
        TestDb t;
        REQUIRE_DB(t);
        const QSqlDatabase db = t.db();
        const qint64 sheet = TourLineFixture::seed(db);
        QCOMPARE(Deposition::load(db, sheet)->sheetReturn, QString("N"));
        Deposition::save(db, sheet, true, QDate(2026, 5, 3), "TESTER", QDate(2026, 5, 6));
        auto s = Deposition::load(db, sheet);
        QCOMPARE(s->sheetReturn, QString("Y"));
        QCOMPARE(s->returnDate, QDate(2026, 5, 3));
        Deposition::save(db, sheet, false, QDate(2026, 5, 3), "TESTER", QDate(2026, 5, 6));
        s = Deposition::load(db, sheet);
        QCOMPARE(s->sheetReturn, QString("N"));
        QVERIFY(!s->returnDate.isValid());
        QVERIFY(Db::scalar(db, "SELECT RETURN_DATE FROM M_TBL_DUTYSHEET WHERE DOC_NO = ?", {sheet}).isNull());
        QVERIFY(!Deposition::load(db, sheet + 1));
        QVERIFY(!refusalText([&] {
                     Deposition::save(db, sheet + 1, true, QDate(2026, 5, 3), "T", QDate());
                 }).isEmpty());

        const Deposition::Header h{" 7", " 04/05/2026", " P K MISHRA", " ODISHA MINING CORP"};
        QCOMPARE(
            Deposition::question(h, true, QDate(2026, 5, 3)),
            QString(
                " YOU ARE ABOUT UPDATE DUTY SHEET FOR ....\r\n DOCUMNT NO : 7\r\n DOCUMNT DT : 04/05/2026\r\n"
                " CUTOMER NAME : P K MISHRA\r\n PARTY NAME : ODISHA MINING CORP\r\n SHEET RETURN : YES \r\n"
                " RETURN DT : 03/05/2026\r\n ARE YOU SURE WANT TO PROCEED (Y/N) ?"));
        QCOMPARE(Deposition::doneText(h, false, QDate(2026, 5, 3)),
                 QString(" UPDATION OF DUTY SHEET SUCCESSFULLY DONE FOR ....\r\n DOCUMNT NO : 7\r\n"
                         " DOCUMNT DT : 04/05/2026\r\n CUTOMER NAME : P K MISHRA\r\n PARTY NAME : ODISHA "
                         "MINING CORP\r\n"
                         " SHEET RETURN : NO "));
    }

    void miscInformation()
    {
        TestDb t;
        REQUIRE_DB(t);
        const QSqlDatabase db = t.db();
        const qint64 sheet = TourLineFixture::seed(db);
        auto s = MiscInfo::load(db, sheet);
        QVERIFY(s->totalKm.isNull());
        QVERIFY(s->meterStart.isNull());

        const QDateTime at(QDate(2026, 5, 6), QTime(17, 45, 10));
        QCOMPARE(MiscInfo::save(db, sheet, {2, 1200, 1350, "PHONE"}, "TESTER", at), qint64(150));
        s = MiscInfo::load(db, sheet);
        QCOMPARE(s->totalKm.toLongLong(), qint64(150));
        QCOMPARE(s->daysToured.toLongLong(), qint64(2));
        QCOMPARE(s->bookingMode, QString("PHONE"));
        QCOMPARE(s->status, QString("DOFE"));
        QCOMPARE(FieldValues::dateCaption(s->updateOn), QString("06/05/2026 17:45:10"));

        // An end reading below the start is refused and changes nothing.
        QCOMPARE(refusalText([&] {
                     MiscInfo::save(db, sheet, {2, 1350, 1200, "PHONE"}, "TESTER", at);
                 }),
                 MiscInfo::MeterBackwards);
        QCOMPARE(MiscInfo::load(db, sheet)->meterEnd.toLongLong(), qint64(1350));

        QCOMPARE(MiscInfo::totalKmCaption("1200", "1350"), QString(" 150"));
        QCOMPARE(MiscInfo::totalKmCaption("1350", "1200"), QString(" -150"));
        QCOMPARE(MiscInfo::totalKmCaption("", "5"), QString(" 5"));
        QCOMPARE(MiscInfo::totalKmCaption("1x", "5"), QString(" 0"));
    }
};
VORANTIK_TEST(TestSheetFacts)
#include "tst_sheetfacts.moc"
