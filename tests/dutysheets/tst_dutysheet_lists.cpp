#include "common/gridtexts.h"
#include "common/listwait.h"
#include "common/testdb.h"
#include "common/testmain.h"
#include "core/clock.h"
#include "core/db.h"
#include "core/fields.h"
#include "dutysheets/frm_LstDutySheet.h"
#include "hirefixture.h"
#include "sheetcontrols.h"
#include "shell/gridview.h"
#include "shell/menutable.h"
#include "shell/picker.h"
#include "shell/windowregistry.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

void registerDutySheetWindows();

namespace {

struct Sheet
{
    qint64 no;
    QDate date;
    qint64 owner, vehicle, driver, customer;
    QString mds, status, sheetReturn;
    QDate returned;
};

// Sheets of May 2026 across statuses, returns, owners and customers, one of June, and one of April returned
// in May. Customer 503 bears the
// name of 500; vehicle 102 and driver 1002 are owner 10's until a test moves them; sheet 8 still waits for
// its vehicle and driver.
void seedSheets(const QSqlDatabase &db)
{
    HireFixture::seed(db);
    Db::exec(db, "INSERT INTO M_TBL_CUSTOMER (CUST_ID, CUST_TYPE, CUSTOMER_NAME, CUST_PHONE1) VALUES (503, "
                 "'CFDH', 'ODISHA MINING CORP', '9437100103')");
    const QList<Sheet> sheets = {
        {1, {2026, 5, 1}, 10, 100, 1000, 500, "M1234", "APPRV", "N", {}},
        {2, {2026, 5, 2}, 10, 100, 1000, 503, "AB%12", "DOFE", "Y", {2026, 5, 10}},
        {3, {2026, 5, 2}, 20, 200, 1001, 501, "X_12", "DOFE", "N", {}},
        {4, {2026, 5, 3}, 20, 200, 1001, 500, "9912", "DNRI", "N", {2026, 5, 11}},
        {5, {2026, 5, 4}, 10, 100, 1000, 503, "M77", "APPRV", "N", {}},
        {6, {2026, 5, 5}, 10, 102, 1002, 500, "M55", "CBPT", "Y", {2026, 5, 12}},
        {7, {2026, 6, 1}, 10, 100, 1000, 500, "M99", "APPRV", "N", {}},
        {8, {2026, 5, 3}, 0, 0, 0, 500, "", "WFTC", "N", {}},
        {9, {2026, 4, 28}, 20, 200, 1001, 501, "M88", "DOFE", "Y", {2026, 5, 1}},
    };
    for (const Sheet &s : sheets)
        Db::exec(
            db,
            "INSERT INTO M_TBL_DUTYSHEET (DOC_CODE, DOC_DATE, DOC_NO, CREATED_ON, CREATED_BY, CUSTOMER_NAME, "
            "BILL_CUST_ID, VO_ID, VEH_ID, DRV_ID, MDS_NO, DOC_STATUS, SHEET_RETURN, RETURN_DATE) VALUES "
            "('VHS001', ?, ?, ?, 'ADMIN', 'P K MISHRA', ?, ?, ?, ?, ?, ?, ?, ?)",
            {s.date, s.no, s.date, s.customer, s.owner, s.vehicle, s.driver, s.mds, s.status, s.sheetReturn,
             s.returned.isValid() ? QVariant(s.returned) : QVariant(QMetaType(QMetaType::QDate))});
}

int columnOf(const GridView *grid, const QString &caption)
{
    for (int c = 0; c < grid->rows()->columnCount(); ++c)
        if (grid->rows()->headerData(c, Qt::Horizontal).toString() == caption)
            return c;
    return -1;
}

// Sheets per status as a count grid shows them (the count is its last column).
QMap<QString, int> countsByStatus(const GridView *grid)
{
    QMap<QString, int> out;
    const int last = grid->rows()->columnCount() - 1;
    for (int r = 0; r < grid->dataRowCount(); ++r)
        out[grid->text(r, 1)] += grid->text(r, last).toInt();
    return out;
}

ListWindow *showList(const QString &window, const QString &status, const QString &sheetReturn, int option,
                     const QString &text, const QDate &from = {2026, 5, 1}, const QDate &to = {2026, 5, 31})
{
    auto *w = qobject_cast<ListWindow *>(WindowRegistry::create(window, nullptr));
    w->txt_FrmDate->setDate(from);
    w->txt_ToDate->setDate(to);
    ctl<QComboBox>(w, "Cmb_Status")->setCurrentText(status);
    if (auto *r = w->findChild<QComboBox *>("Cmb_Return"))
        r->setCurrentText(sheetReturn);
    ctl<QRadioButton>(w, QString("Option%1").arg(option).toLatin1())->setChecked(true);
    if (option > 1) {
        const char *box = window == "frm_LstDutySheet"        ? (option == 2 ? "txt_MDSNO" : "txt_RegdNO")
                          : window == "frm_LstDutySheet_VO"   ? "txt_VOCode"
                          : window == "frm_LstDutySheet_Cust" ? "txt_CustCode"
                                                              : "txt_MDSNO";
        ctl<QLineEdit>(w, box)->setText(text);
    }
    if (!showAllRows(*w))
        qWarning("the list was still reading its rows");
    return w;
}

} // namespace

class TestDutySheetLists : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        registerDutySheetWindows();
        Clock::setFixed(QDateTime(QDate(2026, 5, 20), QTime(10, 0)));
    }
    void cleanupTestCase() { Clock::setFixed(QDateTime()); }

    void menuEntriesOpenTheLists_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("columns");
        QTest::newRow("number") << "frm_LstDutySheet"
                                << "LIST OF DUTY-SHEET BETWEEN DATES" << 34;
        QTest::newRow("owner") << "frm_LstDutySheet_VO"
                               << "LIST OF DUTYSHEET BY CRITERIA VEHICLE OWNER ( VO )" << 32;
        QTest::newRow("customer") << "frm_LstDutySheet_Cust"
                                  << "LIST OF DUTYSHEETS BY CRITERIA  CUSTOMER" << 32;
        QTest::newRow("returned") << "frm_LstDutySheet_Return"
                                  << "LIST OF DUTYSHEET RETURNED BETWEEN DATES" << 23;
    }
    void menuEntriesOpenTheLists()
    {
        QFETCH(QString, window);
        QFETCH(QString, caption);
        QFETCH(int, columns);
        TestDb t;
        REQUIRE_DB(t);
        seedSheets(t.db());
        QVERIFY(MenuTable::findByWindow(window));
        std::unique_ptr<ListWindow> w(qobject_cast<ListWindow *>(WindowRegistry::create(window, nullptr)));
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), caption);
        QCOMPARE(w->Grid1->rows()->columnCount(), columns);
        // Opened: today's dates, "%" chosen, the counts blank with their "0".
        QCOMPARE(w->txt_FrmDate->date(), QDate(2026, 5, 20));
        QCOMPARE(ctl<QComboBox>(w.get(), "Cmb_Status")->currentText(), QString("%"));
        QCOMPARE(rowTexts(w->Grid2, 0), (QStringList{"", "", "0"}));
        QCOMPARE(rowTexts(w->Grid5, 0), (QStringList{"", "", "", "0"}));
        QCOMPARE(w->Grid3->dataRowCount() + w->Grid4->dataRowCount(), 0);
    }

    // The detailed list and the four counts choose the same sheets under every filter: the count grids add
    // up to the detailed rows, status by status.
    void detailAgreesWithCounts_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("sheetReturn");
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("sheets");
        const QString n = "frm_LstDutySheet", vo = "frm_LstDutySheet_VO", cu = "frm_LstDutySheet_Cust",
                      rt = "frm_LstDutySheet_Return";
        QTest::newRow("number, all") << n << "%"
                                     << "%" << 1 << "" << QStringList{"6", "5", "8", "4", "3", "2", "1"};
        QTest::newRow("number, DOFE") << n << "DOFE"
                                      << "%" << 1 << "" << QStringList{"3", "2"};
        QTest::newRow("number, returned") << n << "%"
                                          << "Y" << 1 << "" << QStringList{"6", "2"};
        QTest::newRow("number, MDS ends with %12 taken literally") << n << "%"
                                                                   << "%" << 2 << "%12" << QStringList{"2"};
        QTest::newRow("number, MDS ends with _12 taken literally") << n << "%"
                                                                   << "%" << 2 << "_12" << QStringList{"3"};
        QTest::newRow("number, MDS ends with 12") << n << "%"
                                                  << "%" << 2 << "12" << QStringList{"4", "3", "2"};
        QTest::newRow("number, registration") << n << "%"
                                              << "N" << 3 << "+1234" << QStringList{"5", "1"};
        QTest::newRow("owner, all") << vo << "%"
                                    << "%" << 1 << "" << QStringList{"6", "5", "8", "4", "3", "2", "1"};
        QTest::newRow("owner 10") << vo << "%"
                                  << "%" << 2 << "10" << QStringList{"6", "5", "2", "1"};
        QTest::newRow("owner 20, not returned") << vo << "%"
                                                << "N" << 2 << " 20 " << QStringList{"4", "3"};
        QTest::newRow("owner, blank code") << vo << "%"
                                           << "%" << 2 << "" << QStringList{};
        QTest::newRow("customer 500") << cu << "%"
                                      << "%" << 2 << "500" << QStringList{"6", "8", "4", "1"};
        QTest::newRow("customer 503, APPRV") << cu << "APPRV"
                                             << "%" << 2 << "503" << QStringList{"5"};
        QTest::newRow("returned, all") << rt << "%"
                                       << "" << 1 << "" << QStringList{"6", "4", "2", "9"};
        QTest::newRow("returned, MDS whole") << rt << "%"
                                             << "" << 2 << "9912" << QStringList{"4"};
        QTest::newRow("returned, MDS part") << rt << "%"
                                            << "" << 2 << "12" << QStringList{};
    }
    void detailAgreesWithCounts()
    {
        QFETCH(QString, window);
        QFETCH(QString, status);
        QFETCH(QString, sheetReturn);
        QFETCH(int, option);
        QFETCH(QString, text);
        QFETCH(QStringList, sheets);
        TestDb t;
        REQUIRE_DB(t);
        seedSheets(t.db());
        std::unique_ptr<ListWindow> w(showList(window, status, sheetReturn, option, text));
        QCOMPARE(columnTexts(w->Grid1, columnOf(w->Grid1, "DOCUMNT NO")), sheets);
        QCOMPARE(columnTexts(w->Grid1, 1).size(), sheets.size());
        QMap<QString, int> listed;
        for (const QString &s : columnTexts(w->Grid1, columnOf(w->Grid1, "STATUS")))
            ++listed[s];
        for (GridView *g : {w->Grid2, w->Grid3, w->Grid4, w->Grid5})
            QCOMPARE(countsByStatus(g), listed);
        if (sheets.isEmpty())
            QCOMPARE(rowTexts(w->Grid2, 0), (QStringList{"", "", "0"}));
    }

    // Two customers of one name keep a row each; the owner follows the sheet. The report time shows on the
    // 12-hour clock.
    void countsGroupByIdAndName()
    {
        TestDb t;
        REQUIRE_DB(t);
        seedSheets(t.db());
        Db::exec(t.db(), "UPDATE M_TBL_DUTYSHEET SET REPORT_TIME = ? WHERE DOC_NO = 1",
                 {FieldValues::dateTimeParam(QDateTime(QDate(2026, 5, 1), QTime(21, 5)))});
        std::unique_ptr<ListWindow> w(showList("frm_LstDutySheet", "APPRV", "%", 1, ""));
        QCOMPARE(columnTexts(w->Grid1, 4), (QStringList{"", "09:05 PM"}));
        QCOMPARE(rowTexts(w->Grid3, 0), (QStringList{"", "APPRV", "ODISHA MINING CORP", "1"}));
        QCOMPARE(rowTexts(w->Grid3, 1), (QStringList{"", "APPRV", "ODISHA MINING CORP", "1"}));
        QCOMPARE(rowTexts(w->Grid4, 0), (QStringList{"", "APPRV", "RAMESH SAHU", "", "2"}));
        QCOMPARE(w->Grid3->dataRowCount(), 2);
    }

    // An owner's past sheets stay his after the vehicle and driver move to another owner.
    void movedVehicleKeepsTheOwnersSheets()
    {
        TestDb t;
        REQUIRE_DB(t);
        seedSheets(t.db());
        Db::exec(t.db(), "UPDATE M_TBL_VEHICLE_OWNER SET VO_ID = 20 WHERE VEH_ID = 102");
        Db::exec(t.db(), "UPDATE M_TBL_VO_DRIVER SET VO_ID = 20 WHERE DRV_ID = 1002");
        std::unique_ptr<ListWindow> w(showList("frm_LstDutySheet_VO", "CBPT", "%", 2, "10"));
        QCOMPARE(w->Grid1->dataRowCount(), 1);
        const QStringList row = rowTexts(w->Grid1, 0);
        QCOMPARE(row.at(4), QString("6"));
        QCOMPARE(row.at(7), QString("OD02C8888"));
        QCOMPARE(row.at(13), QString("RAMESH SAHU"));
        QCOMPARE(row.at(14), QString("W.F.C"));
        QCOMPARE(rowTexts(w->Grid4, 0), (QStringList{"", "CBPT", "RAMESH SAHU", "", "1"}));
        std::unique_ptr<ListWindow> other(showList("frm_LstDutySheet_VO", "CBPT", "%", 2, "20"));
        QCOMPARE(other->Grid1->dataRowCount(), 0);
    }

    // Invoice, live advice note, receipt amount and stamps of a row; the row's colours by status and flag.
    void detailRowCells()
    {
        TestDb t;
        REQUIRE_DB(t);
        seedSheets(t.db());
        Db::exec(t.db(),
                 "UPDATE M_TBL_DUTYSHEET SET IN_DOCCODE = 'VHS003', IN_DOCNO = 40, IN_DOCDATE = ?, "
                 "FR_AMOUNT = 1234.5, FR_DOCNO = 0, UPDATE_ON = ?, UPDATE_BY = ' CLERK ' WHERE DOC_NO = 4",
                 {QDate(2026, 5, 6), QDate(2026, 5, 7)});
        for (auto [no, status] : {std::pair(7, "APPRV"), std::pair(9, "CNCL")})
            Db::exec(t.db(),
                     "INSERT INTO M_TBL_TRANSACTION (DOC_CODE, DOC_NO, DOC_DATE, IN_DOCCODE, IN_DOCNO, "
                     "DOC_STATUS) "
                     "VALUES ('ANCP04', ?, ?, 'VHS003', 40, ?)",
                     {no, QDate(2026, 5, 8), QString(status)});
        std::unique_ptr<ListWindow> w(showList("frm_LstDutySheet_Cust", "DNRI", "%", 1, ""));
        QCOMPARE(w->Grid1->dataRowCount(), 1);
        const QStringList row = rowTexts(w->Grid1, 0);
        QCOMPARE(row.mid(16, 4), (QStringList{"40", "06/05/2026", "7", "08/05/2026"}));
        QCOMPARE(row.at(24), QString("0"));
        QCOMPARE(row.at(26), QString("1234.50"));
        QCOMPARE(row.mid(28, 3), (QStringList{"03/05/2026 - ADMIN", "07/05/2026 - CLERK", "-"}));
        const QModelIndex cell = w->Grid1->rows()->index(0, 2);
        QCOMPARE(cell.data(Qt::BackgroundRole).value<QColor>(), QColor(0, 128, 0));
        QCOMPARE(cell.data(Qt::ForegroundRole).value<QColor>(), QColor(255, 255, 192));
        QVERIFY(cell.data(Qt::FontRole).value<QFont>().bold());
        // The counts paint DNRI white on green and never bold.
        const QModelIndex count = w->Grid2->rows()->index(0, 1);
        QCOMPARE(count.data(Qt::ForegroundRole).value<QColor>(), QColor(255, 255, 255));
        QVERIFY(!count.data(Qt::FontRole).value<QFont>().bold());
    }

    // A pick in the owner picker shows the name and reruns the grids; an unknown code changes nothing.
    void ownerPickShowsNameAndRefills()
    {
        TestDb t;
        REQUIRE_DB(t);
        seedSheets(t.db());
        std::unique_ptr<ListWindow> w(showList("frm_LstDutySheet_VO", "%", "%", 2, "20"));
        QCOMPARE(w->Grid1->dataRowCount(), 2);
        QCOMPARE(Picker::handBack("frm_Search_VehicleOwner", 16, "10"), Picker::Outcome::HandedBack);
        QCOMPARE(ctl<QLabel>(w.get(), "lbl_VOName")->text(), QString(" RAMESH SAHU"));
        QCOMPARE(w->Grid1->dataRowCount(), 4);
        auto *code = ctl<QLineEdit>(w.get(), "txt_VOCode");
        code->setText("999");
        QTest::keyClick(code, Qt::Key_Return);
        QCOMPARE(ctl<QLabel>(w.get(), "lbl_VOName")->text(), QString());
        QCOMPARE(w->Grid1->dataRowCount(), 4);
    }
};
VORANTIK_TEST(TestDutySheetLists)

#include "tst_dutysheet_lists.moc"
