#include "common/testdb.h"
#include "common/testmain.h"
#include "dutysheets/sheetmaint_data.h"
#include "hirefixture.h"

#include <QTest>

namespace {

const QDate Today(2026, 5, 6);

qint64 sheetWith(const QSqlDatabase &db, const QString &status, const QString &mds = "M1234",
                 qint64 customer = 500)
{
    DutySheet::SheetForm f = HireFixture::validForm("DOFE");
    if (customer == 501) {
        f.billCustIdText = "501";
        f.billCustName = "PACKAGE GUEST";
        f.custType = "CBPT";
    }
    const qint64 no = HireFixture::storeSheet(db, f);
    Db::exec(db, "UPDATE M_TBL_DUTYSHEET SET DOC_STATUS = ?, MDS_NO = ?, BILL_CUST_ID = ? WHERE DOC_NO = ?",
             {status, mds, customer, no});
    return no;
}

QString statusOf(const QSqlDatabase &db, qint64 no)
{
    return Db::scalar(db, "SELECT DOC_STATUS FROM M_TBL_DUTYSHEET WHERE DOC_NO = ?", {no}).toString();
}

void journalRow(const QSqlDatabase &db, const QString &code, qint64 no, qint64 inDocNo, const QString &status)
{
    Db::exec(db,
             "INSERT INTO M_TBL_TRANSACTION (DOC_CODE, DOC_NO, DOC_DATE, IN_DOCCODE, IN_DOCNO, GRAND_TOTAL, "
             "DOC_STATUS) VALUES (?, ?, ?, 'VHS001', ?, 1500.00, ?)",
             {code, no, Today, inDocNo, status});
}

SheetMaint::HeaderEdit editOf(const QString &status)
{
    SheetMaint::HeaderEdit e;
    e.docDate = QDate(2026, 5, 4);
    e.noofDays = 3;
    e.endDate = QDate(2026, 5, 6);
    e.reportTime = QDateTime(QDate(2026, 5, 4), QTime(8, 0));
    e.place = "RAILWAY STATION";
    e.billCustId = 500;
    e.customerName = "A K DAS";
    e.desig = "MANAGER";
    e.phone = "9861099999";
    e.vehId = 200;
    e.voId = 20;
    e.drvId = 1001;
    e.status = status;
    return e;
}

template <typename F> QString refusalOf(F &&f)
{
    try {
        f();
    } catch (const Refusal &r) {
        return r.text();
    }
    return QString();
}

} // namespace

class TestSheetMaintData : public QObject
{
    Q_OBJECT
private slots:
    // The sheet is found by its number alone: a driver moved to another owner, or a brand row gone, leaves
    // only that partner's text empty.
    void sheetFoundByNumberAlone()
    {
        TestDb t;
        REQUIRE_DB(t);
        HireFixture::seed(t.db());
        const qint64 no = sheetWith(t.db(), "DOFE");
        Db::exec(t.db(), "UPDATE M_TBL_VO_DRIVER SET VO_ID = 20 WHERE DRV_ID = 1000");
        Db::exec(t.db(), "DELETE FROM MST_VEHICLEBRANDTYPE WHERE VEH_BRANDID = 1");
        const auto s = SheetMaint::findSheet(t.db(), no);
        QVERIFY(s);
        QCOMPARE(s->drvName, QString("SURESH"));
        QCOMPARE(s->brand, QString());
        QCOMPARE(s->regdNo, QString("OD02/AB+1234"));
        QCOMPARE(s->voName, QString("RAMESH SAHU"));
        QVERIFY(!SheetMaint::findSheet(t.db(), no + 1));
    }

    void modificationMoves_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("mayConvert");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("DOFE kept") << "DOFE"
                                   << "DOFE" << true << true;
        QTest::newRow("DNRI kept") << "DNRI"
                                   << "DNRI" << false << true;
        QTest::newRow("CBPT kept") << "CBPT"
                                   << "CBPT" << false << true;
        QTest::newRow("DOFE to DNRI with the conversion right") << "DOFE"
                                                                << "DNRI" << true << true;
        QTest::newRow("DOFE to DNRI without it") << "DOFE"
                                                 << "DNRI" << false << false;
        QTest::newRow("DNRI back to DOFE") << "DNRI"
                                           << "DOFE" << true << false;
        QTest::newRow("DOFE to CBPT") << "DOFE"
                                      << "CBPT" << true << false;
        QTest::newRow("CBPT to DOFE") << "CBPT"
                                      << "DOFE" << true << false;
        QTest::newRow("blank status") << "DOFE"
                                      << "" << true << false;
        QTest::newRow("to APPRV") << "DOFE"
                                  << "APPRV" << true << false;
        QTest::newRow("invoiced sheet") << "APPRV"
                                        << "APPRV" << true << false;
        QTest::newRow("cancelled sheet") << "CNCL"
                                         << "CNCL" << true << false;
    }
    void modificationMoves()
    {
        QFETCH(QString, stored);
        QFETCH(QString, to);
        QFETCH(bool, mayConvert);
        QFETCH(bool, allowed);
        TestDb t;
        REQUIRE_DB(t);
        HireFixture::seed(t.db());
        const qint64 no = sheetWith(t.db(), stored);
        const QString refusal = refusalOf(
            [&] { SheetMaint::modifySheet(t.db(), no, stored, editOf(to), mayConvert, "CLERK", Today); });
        QCOMPARE(refusal.isEmpty(), allowed);
        QCOMPARE(statusOf(t.db(), no), allowed ? to : stored);
        QCOMPARE(SheetMaint::statusChoices(stored, mayConvert).contains(to), allowed);
        if (allowed) {
            const auto s = SheetMaint::findSheet(t.db(), no);
            QCOMPARE(s->customerName, QString("A K DAS"));
            QCOMPARE(s->drvName, QString("MOHAN"));
            QCOMPARE(s->updateBy, QString("CLERK"));
        }
    }

    // Another workstation invoices the sheet between the load and the save: the save writes nothing.
    void modificationAfterInvoiceMeanwhileRefused()
    {
        TestDb t;
        REQUIRE_DB(t);
        HireFixture::seed(t.db());
        const qint64 no = sheetWith(t.db(), "DOFE");
        Db::exec(t.second(),
                 "UPDATE M_TBL_DUTYSHEET SET DOC_STATUS = 'APPRV', IN_DOCNO = 77 WHERE DOC_NO = ?", {no});
        QCOMPARE(refusalOf([&] {
                     SheetMaint::modifySheet(t.db(), no, "DOFE", editOf("DOFE"), true, "CLERK", Today);
                 }),
                 SheetMaint::ChangedMeanwhileText);
        QCOMPARE(statusOf(t.db(), no), QString("APPRV"));
        QCOMPARE(SheetMaint::findSheet(t.db(), no)->customerName, QString("P K MISHRA"));
    }

    void cancellationRefusedForLiveDocument_data()
    {
        QTest::addColumn<QString>("kind");
        for (const QString &k : SheetMaint::dependentKinds())
            QTest::newRow(qPrintable(k)) << k;
    }
    void cancellationRefusedForLiveDocument()
    {
        QFETCH(QString, kind);
        TestDb t;
        REQUIRE_DB(t);
        HireFixture::seed(t.db());
        const qint64 no = sheetWith(t.db(), "DNRI");
        journalRow(t.db(), kind, 41, no, "CNCL"); // a cancelled one is no obstacle
        journalRow(t.db(), kind, 42, no, kind == "FRDB05" ? "IWFC" : "APPRV");
        const QString refusal = refusalOf([&] {
            SheetMaint::cancelSheet(t.db(), no, "WRONG ENTRY", "CLERK", QDateTime(Today, QTime(9, 0)));
        });
        QCOMPARE(refusal, SheetMaint::dependentRefusalText({kind, 42}));
        QVERIFY(refusal.contains(kind));
        QCOMPARE(statusOf(t.db(), no), QString("DNRI"));
    }

    void cancellationByStatus_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("done");
        QTest::newRow("DOFE") << "DOFE" << true;
        QTest::newRow("DNRI") << "DNRI" << true;
        QTest::newRow("APPRV") << "APPRV" << false;
        QTest::newRow("DSPC") << "DSPC" << false;
        QTest::newRow("CBPT") << "CBPT" << false;
        QTest::newRow("WFTC") << "WFTC" << false;
        QTest::newRow("already cancelled") << "CNCL" << false;
    }
    void cancellationByStatus()
    {
        QFETCH(QString, status);
        QFETCH(bool, done);
        TestDb t;
        REQUIRE_DB(t);
        HireFixture::seed(t.db());
        const qint64 no = sheetWith(t.db(), status);
        const QString refusal = refusalOf([&] {
            SheetMaint::cancelSheet(t.db(), no, "WRONG ENTRY", "CLERK", QDateTime(Today, QTime(9, 0)));
        });
        QCOMPARE(refusal.isEmpty(), done);
        QCOMPARE(statusOf(t.db(), no), done ? QString("CNCL") : status);
        QCOMPARE(SheetMaint::cancellable(status), done);
    }

    // A clean DOFE sheet of a package-tour customer: the sheet is cancelled and its booking waits again.
    void cancellationReleasesBooking()
    {
        TestDb t;
        REQUIRE_DB(t);
        HireFixture::seed(t.db());
        const qint64 no = sheetWith(t.db(), "DOFE", "M1", 501);
        HireFixture::addBooking(t.db(), 900, QDate(2026, 5, 4), "PTWC", no);
        Db::exec(t.db(), "UPDATE M_TBL_PACKAGE_BOOKINGS SET DS_DATE = ? WHERE DOC_NO = 900", {Today});
        SheetMaint::cancelSheet(t.db(), no, "TOUR CALLED OFF", "CLERK", QDateTime(Today, QTime(9, 30)));
        const auto s = SheetMaint::findSheet(t.db(), no);
        QCOMPARE(s->status, QString("CNCL"));
        QCOMPARE(s->reason, QString("TOUR CALLED OFF"));
        QCOMPARE(s->cnclBy, QString("CLERK"));
        QCOMPARE(SheetMaint::dateText(s->cnclOn), QString("06/05/2026 09:30:00"));
        QSqlQuery q = Db::exec(t.db(), "SELECT DS_NO, DS_DATE, DOC_STATUS FROM M_TBL_PACKAGE_BOOKINGS");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toLongLong(), 0);
        QVERIFY(q.value(1).isNull());
        QCOMPARE(q.value(2).toString(), QString("PTWA"));
    }

    // The sheet's write fails after the booking was released: neither stays.
    void cancellationIsOneTransaction()
    {
        TestDb t;
        REQUIRE_DB(t);
        HireFixture::seed(t.db());
        const qint64 no = sheetWith(t.db(), "DOFE", "M1", 501);
        HireFixture::addBooking(t.db(), 900, QDate(2026, 5, 4), "PTWC", no);
        if (TestDb::usingPostgres()) {
            Db::exec(t.db(), "CREATE FUNCTION refuse_cncl() RETURNS trigger AS $$ BEGIN "
                             "RAISE EXCEPTION 'disk full'; END $$ LANGUAGE plpgsql");
            Db::exec(t.db(), "CREATE TRIGGER no_cncl BEFORE UPDATE ON M_TBL_DUTYSHEET FOR EACH ROW "
                             "WHEN (NEW.DOC_STATUS = 'CNCL') EXECUTE FUNCTION refuse_cncl()");
        } else {
            Db::exec(t.db(), "CREATE TRIGGER no_cncl BEFORE UPDATE ON M_TBL_DUTYSHEET "
                             "WHEN NEW.DOC_STATUS = 'CNCL' BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        }
        QVERIFY_THROWS_EXCEPTION(
            DbError, SheetMaint::cancelSheet(t.db(), no, "X", "CLERK", QDateTime(Today, QTime(9, 0))));
        QCOMPARE(statusOf(t.db(), no), QString("DOFE"));
        QCOMPARE(Db::scalar(t.db(), "SELECT DOC_STATUS FROM M_TBL_PACKAGE_BOOKINGS").toString(),
                 QString("PTWC"));
        QCOMPARE(Db::scalar(t.db(), "SELECT DS_NO FROM M_TBL_PACKAGE_BOOKINGS").toLongLong(), no);
    }

    void cancellationRefusedForApprovedBooking()
    {
        TestDb t;
        REQUIRE_DB(t);
        HireFixture::seed(t.db());
        const qint64 no = sheetWith(t.db(), "DOFE", "M1", 501);
        HireFixture::addBooking(t.db(), 900, QDate(2026, 5, 4), "APPRV", no);
        QCOMPARE(refusalOf([&] {
                     SheetMaint::cancelSheet(t.db(), no, "X", "CLERK", QDateTime(Today, QTime(9, 0)));
                 }),
                 SheetMaint::BookingApprovedText);
        QCOMPARE(statusOf(t.db(), no), QString("DOFE"));
    }

    void conversionAndMdsRecheckStatus_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("converts");
        QTest::addColumn<bool>("takesMds");
        QTest::newRow("DOFE") << "DOFE" << true << true;
        QTest::newRow("DNRI") << "DNRI" << false << true;
        QTest::newRow("APPRV") << "APPRV" << false << true;
        QTest::newRow("CNCL") << "CNCL" << false << false;
    }
    void conversionAndMdsRecheckStatus()
    {
        QFETCH(QString, status);
        QFETCH(bool, converts);
        QFETCH(bool, takesMds);
        TestDb t;
        REQUIRE_DB(t);
        HireFixture::seed(t.db());
        const qint64 no = sheetWith(t.db(), status);
        QCOMPARE(refusalOf([&] { SheetMaint::convertToDnri(t.db(), no, "CLERK", Today); }).isEmpty(),
                 converts);
        QCOMPARE(statusOf(t.db(), no), converts ? QString("DNRI") : status);
        QCOMPARE(refusalOf([&] { SheetMaint::updateMds(t.db(), no, " mr- 07 ", "CLERK", Today); }).isEmpty(),
                 takesMds);
        const auto s = SheetMaint::findSheet(t.db(), no);
        QCOMPARE(s->mds, takesMds ? QString("MR-07") : QString("M1234"));
        QCOMPARE(s->updateBy, converts || takesMds ? QString("CLERK") : QString("ADMINISTRATOR"));
        QCOMPARE(refusalOf([&] { SheetMaint::updateMds(t.db(), no, "   ", "CLERK", Today); }),
                 QString("SORRY MDS NO CANNOT BE LEFT BLANK...."));
    }

    void statusViewFindsLiveSheetsByMds()
    {
        TestDb t;
        REQUIRE_DB(t);
        HireFixture::seed(t.db());
        const qint64 older = sheetWith(t.db(), "DOFE", "MR-0012");
        const qint64 newer = sheetWith(t.db(), "DNRI", "MR-0012");
        const qint64 gone = sheetWith(t.db(), "CNCL", "M-0099");
        QCOMPARE(SheetMaint::findLiveSheetByMds(t.db(), "mr-00 12")->docNo, newer);
        QVERIFY(!SheetMaint::findLiveSheetByMds(t.db(), "M-0099"));
        QVERIFY(!SheetMaint::findLiveSheet(t.db(), gone));
        QCOMPARE(SheetMaint::findLiveSheet(t.db(), older)->docNo, older);
        journalRow(t.db(), "ANCP05", 5, newer, "CNCL");
        journalRow(t.db(), "ANCP05", 6, newer, "APPRV");
        QCOMPARE(SheetMaint::sheetAdvice(t.db(), "ANCP05", newer)->docNo, 6);
        QVERIFY(!SheetMaint::sheetAdvice(t.db(), "ANCP06", newer));
    }

    void linkAndUnlink()
    {
        TestDb t;
        REQUIRE_DB(t);
        HireFixture::seed(t.db());
        const QDateTime at(Today, QTime(11, 0));
        const qint64 master = sheetWith(t.db(), "DOFE", "M-001");
        const qint64 replacement = sheetWith(t.db(), "DNRI", "MR-001");
        const qint64 second = sheetWith(t.db(), "DOFE", "MR-002");
        const qint64 otherParty = sheetWith(t.db(), "DOFE", "MR-003", 501);
        const qint64 cancelled = sheetWith(t.db(), "CNCL", "MR-004");

        QCOMPARE(refusalOf([&] { SheetMaint::linkSheets(t.db(), replacement, master, "CLERK", at); }),
                 SheetMaint::NotMasterText);
        QCOMPARE(refusalOf([&] { SheetMaint::linkSheets(t.db(), master, master, "CLERK", at); }),
                 SheetMaint::NotReplacementText);
        QCOMPARE(refusalOf([&] { SheetMaint::linkSheets(t.db(), master, otherParty, "CLERK", at); }),
                 SheetMaint::OtherPartyText);
        QCOMPARE(refusalOf([&] { SheetMaint::linkSheets(t.db(), master, cancelled, "CLERK", at); }),
                 SheetMaint::SheetCancelledText);
        QCOMPARE(refusalOf([&] { SheetMaint::linkSheets(t.db(), master, 999999, "CLERK", at); }),
                 SheetMaint::NotReplacementText);

        QCOMPARE(SheetMaint::linkSheets(t.db(), master, replacement, "CLERK", at),
                 SheetMaint::LinkOutcome::Created);
        QCOMPARE(SheetMaint::linkSheets(t.db(), master, second, "CLERK", at),
                 SheetMaint::LinkOutcome::Created);
        QCOMPARE(SheetMaint::linkSheets(t.db(), master, replacement, "CLERK", at),
                 SheetMaint::LinkOutcome::ExistsLive);
        auto listed = SheetMaint::linkedSheets(t.db(), master);
        QCOMPARE(listed.size(), 2);
        QCOMPARE(listed[0].sheet.docNo, second); // the higher linked number first
        QCOMPARE(listed[1].link.createdBy, QString("CLERK"));

        SheetMaint::cancelLink(t.db(), master, replacement, "linked by mistake", "SUPERVISOR");
        const auto link = SheetMaint::findLink(t.db(), master, replacement);
        QCOMPARE(link->status, QString("CNCL"));
        QCOMPARE(link->cnclBy, QString("SUPERVISOR"));
        QCOMPARE(link->reason, QString("linked by mistake"));
        QVERIFY(!SheetMaint::dateText(link->cnclOn).isEmpty());
        QCOMPARE(refusalOf([&] { SheetMaint::cancelLink(t.db(), master, replacement, "AGAIN", "CLERK"); }),
                 SheetMaint::LinkNotLiveText);
        QCOMPARE(SheetMaint::findLink(t.db(), master, replacement)->reason, QString("linked by mistake"));
        QCOMPARE(SheetMaint::linkSheets(t.db(), master, replacement, "CLERK", at),
                 SheetMaint::LinkOutcome::ExistsCancelled);
        listed = SheetMaint::linkedSheets(t.db(), master);
        QCOMPARE(listed.size(), 1);
        QCOMPARE(listed[0].sheet.docNo, second);
        QCOMPARE(Db::scalar(t.db(), "SELECT COUNT(*) FROM M_TBL_DUTYSHEET_LINK").toInt(), 2);
    }
};
VORANTIK_TEST(TestSheetMaintData)

#include "tst_sheetmaint_data.moc"
