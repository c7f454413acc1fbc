#include "common/testdb.h"
#include "common/testmain.h"
#include "core/db.h"
#include "core/sidereader.h"
#include "dutysheets/searchdutysheet_data.h"
#include "packagetours/bookinggrids_data.h"
#include "packagetours/ptlists_data.h"
#include "registration/owners_data.h"
#include "registration/pickers_data.h"

#include <QTest>

namespace {

const QDate Day(2026, 6, 1);

enum class Search
{
    OwnerName,      // the owner picker's name, a pattern as typed
    CustomerName,   // the customer picker's name, contained as typed
    BookingPicker,  // the booking picker's customer name, a pattern as typed
    BookingList,    // the booking list's customer name, a pattern as typed
    DutySheetMdsNo, // the duty-sheet picker's MDS number, ending as typed
};

// Each name is an owner, a customer with a booking, and the MDS number of a duty sheet of that customer (one
// still waiting for its vehicle, as the picker lists such a sheet whatever its vehicle and driver).
const QStringList Names{"ÉLISE ÅNGSTRÖM", "RAVI\\", "RAVI\\KUMAR", "100% CABS",
                        "1000 CABS",      "A_B",    "AXB",         "ab12"};

void seed(const QSqlDatabase &db)
{
    for (int i = 0; i < Names.size(); ++i) {
        const qint64 id = i + 1;
        Db::exec(db, "INSERT INTO M_TBL_VEHICLEOWNER (VO_ID, VO_NAME) VALUES (?, ?)", {id, Names.at(i)});
        Db::exec(db, "INSERT INTO M_TBL_CUSTOMER (CUST_ID, CUST_TYPE, CUSTOMER_NAME) VALUES (?, 'REG', ?)",
                 {id, Names.at(i)});
        Db::exec(db,
                 "INSERT INTO M_TBL_TRANSACTION (DOC_CODE, DOC_NO, DOC_DATE, TO_CUSTID, DOC_STATUS) "
                 "VALUES ('CBPT01', ?, ?, ?, 'PTWA')",
                 {id, Day, id});
        Db::exec(db,
                 "INSERT INTO M_TBL_PACKAGE_BOOKINGS (DOC_CODE, DOC_NO, DOC_DATE, CUST_ID, TOUR_SHORTDESC, "
                 "TOUR_STRT_DT, DOC_STATUS) VALUES ('CBPT01', ?, ?, ?, 'MUNNAR', ?, 'PTWA')",
                 {id, Day, id, Day});
        Db::exec(db,
                 "INSERT INTO M_TBL_DUTYSHEET (DOC_CODE, DOC_DATE, DOC_NO, BILL_CUST_ID, MDS_NO, DOC_STATUS) "
                 "VALUES ('VHS001', ?, ?, ?, ?, 'WFTC')",
                 {Day, id, id, Names.at(i)});
    }
}

// What the search finds: the owners', customers' names or the sheets' MDS numbers, sorted.
QStringList found(Search search, const QString &typed)
{
    SqlStatement st;
    QString column = "CUSTOMER_NAME";
    switch (search) {
    case Search::OwnerName:
        st = *Owners::ownerSearch(Owners::SearchBy::NameLike, typed);
        column = "VO_NAME";
        break;
    case Search::CustomerName:
        st = *PickerSearch::customers(PickerSearch::CustomerBy::Name, typed);
        break;
    case Search::BookingPicker: {
        BookingSearch::Criteria c;
        c.from = c.to = Day;
        c.option = BookingSearch::Option::CustomerName;
        c.text = typed;
        st = *BookingSearch::statement(c);
        break;
    }
    case Search::BookingList: {
        PackageTourLists::BookingFilter f;
        f.from = f.to = Day;
        f.status = "%";
        f.mode = PackageTourLists::BookingSearch::CustomerName;
        f.value = typed;
        st = PackageTourLists::bookingList(f);
        break;
    }
    case Search::DutySheetMdsNo: {
        DutySheetSearch::Criteria c;
        c.from = c.to = Day;
        c.option = DutySheetSearch::Option::Mds;
        c.value = typed;
        st = *DutySheetSearch::statement(c);
        column = "MDS_NO";
        break;
    }
    }
    QSqlQuery q = Db::exec(Db::main(), st.sql, st.values);
    QStringList out;
    while (q.next())
        out << q.value(column).toString();
    out.sort();
    return out;
}

} // namespace

/// What is typed finds the same rows on either engine: a backslash is a letter, the wildcards are those the
/// search promises, and letters beyond a to z match in the other case too.
class TestSearches : public QObject
{
    Q_OBJECT
private slots:
    void typedTextFindsAlike_data()
    {
        QTest::addColumn<int>("search");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("names");
        const auto row = [](const char *name, Search s, const QString &typed, const QStringList &names) {
            QTest::newRow(name) << int(s) << typed << names;
        };
        const QString elise = Names.at(0);
        // The owner picker: a pattern with the user's own % and _.
        row("owner: a name ending in \\", Search::OwnerName, "RAVI\\", {"RAVI\\"});
        row("owner: \\ as the last letter of a pattern", Search::OwnerName, "%\\", {"RAVI\\"});
        row("owner: \\ inside a pattern", Search::OwnerName, "%\\K%", {"RAVI\\KUMAR"});
        row("owner: \\ before a wildcard is no escape", Search::OwnerName, "RAVI\\%",
            {"RAVI\\", "RAVI\\KUMAR"});
        row("owner: % is the user's wildcard", Search::OwnerName, "100%", {"100% CABS", "1000 CABS"});
        row("owner: _ is the user's wildcard", Search::OwnerName, "a_b", {"AXB", "A_B"});
        row("owner: letters beyond a to z in the other case", Search::OwnerName, "élise ångström", {elise});
        row("owner: the end of a name beyond a to z", Search::OwnerName, "%ÅngStröm", {elise});
        // The customer picker: the typed text contained, every character a letter.
        row("customer: \\", Search::CustomerName, "\\", {"RAVI\\", "RAVI\\KUMAR"});
        row("customer: % is a letter", Search::CustomerName, "100%", {"100% CABS"});
        row("customer: _ is a letter", Search::CustomerName, "a_b", {"A_B"});
        row("customer: letters beyond a to z", Search::CustomerName, "élise", {elise});
        // The booking picker and the booking list: patterns as typed.
        row("booking picker: a pattern ending in \\", Search::BookingPicker, "%\\", {"RAVI\\"});
        row("booking picker: \\ alone", Search::BookingPicker, "\\", {});
        row("booking picker: _ is the user's wildcard", Search::BookingPicker, "A_B", {"AXB", "A_B"});
        row("booking picker: letters beyond a to z", Search::BookingPicker, "élise%", {elise});
        row("booking list: a pattern ending in \\", Search::BookingList, "%\\", {"RAVI\\"});
        row("booking list: letters beyond a to z", Search::BookingList, "%ström", {elise});
        // The duty-sheet picker: the MDS number ending with the typed text, letters in either case.
        row("duty sheet: an MDS number ending in \\", Search::DutySheetMdsNo, "\\", {"RAVI\\"});
        row("duty sheet: % is a letter", Search::DutySheetMdsNo, "% CABS", {"100% CABS"});
        row("duty sheet: letters in the other case", Search::DutySheetMdsNo, "AB12", {"ab12"});
        row("duty sheet: letters beyond a to z", Search::DutySheetMdsNo, "ångström", {elise});
    }
    void typedTextFindsAlike()
    {
        QFETCH(int, search);
        QFETCH(QString, typed);
        TestDb t;
        REQUIRE_DB(t);
        seed(t.db());
        QTEST(found(Search(search), typed), "names");
    }

    // Every connection the program opens to an SQLite file folds letters as the main one does: the bound
    // grids' own connections too.
    void everyConnectionFoldsAlike()
    {
        TestDb t;
        REQUIRE_DB(t);
        const QString sql = "SELECT UPPER(?)";
        QCOMPARE(Db::scalar(t.db(), sql, {"élise ångström ß"}).toString(), QString("ÉLISE ÅNGSTRÖM ß"));
        QCOMPARE(Db::scalar(t.second(), sql, {"élise"}).toString(), QString("ÉLISE"));
        {
            const QSqlDatabase clone = Db::clone(t.db(), "searches_clone");
            QCOMPARE(Db::scalar(clone, sql, {"élise"}).toString(), QString("ÉLISE"));
        }
        Db::close("searches_clone");
        SideReader::Reading side = SideReader::start(t.db(), {sql, {"élise"}});
        QVERIFY(side.valid());
        const SideReader::Rows rows = side.get();
        QVERIFY(rows.ok);
        QCOMPARE(rows.rows.value(0).value(0).toString(), QString("ÉLISE"));
        QVERIFY(Db::scalar(t.db(), "SELECT UPPER(NULL)").isNull());
        QCOMPARE(Db::scalar(t.db(), sql, {"12"}).toString(), QString("12"));
    }
};

VORANTIK_TEST(TestSearches)
#include "tst_searches.moc"
