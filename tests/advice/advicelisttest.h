#pragma once

#include "common/gridtexts.h"
#include "common/messagespy.h"
#include "core/db.h"
#include "core/fields.h"
#include "core/money.h"
#include "registration/pickers_data.h"
#include "reports/printreport.h"
#include "reports/reportrender.h"
#include "shell/listwindow.h"
#include "shell/picker.h"
#include "shell/windowregistry.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTest>
#include <QVariantMap>
#include <memory>

void registerAdviceWindows();

/// What the advice-note list tests share: setting a window's period and status, finding its boxes, the rows
/// their lists are made of (duty sheets, advice notes, tour rows and the worked set of the ANCP05 and ANCP06
/// lists), the runs those lists' tests repeat, and reading back an advice note's stored figures and
/// cancellation.
namespace AdviceListTest {

template <typename W> void setPeriod(W &w, const QDate &from, const QDate &to)
{
    w.txt_FrmDate->setDate(from);
    w.txt_ToDate->setDate(to);
}

inline void chooseStatus(QWidget &w, const QString &status)
{
    auto *box = w.findChild<QComboBox *>("Cmb_Status");
    box->setCurrentIndex(box->findText(status));
}

inline QRadioButton *option(QWidget &w, const char *name)
{
    return w.findChild<QRadioButton *>(name);
}

inline QLineEdit *box(QWidget &w, const char *name)
{
    return w.findChild<QLineEdit *>(name);
}

inline QString label(QWidget &w, const char *name)
{
    return w.findChild<QLabel *>(name)->text();
}

/// The columns of a table of owner-wise list runs: the status chosen, the box typed into (none: all owners)
/// and what was typed; the advice numbers listed, Grid2's first row, Grid3's grand totals and Grid4's first
/// row.
inline void ownerWiseListColumns()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("optionBox");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("notes");
    QTest::addColumn<QStringList>("statusRow");
    QTest::addColumn<QStringList>("owners");
    QTest::addColumn<QStringList>("tourRow");
}

/// The rows both kinds' worked sets give alike: owner 71 alone (note 2 and the second sheet's tour row), and
/// an owner box left empty, which lists nothing.
inline void ownerWiseListRowsOfEveryKind()
{
    QTest::newRow("one owner") << "APPRV"
                               << "txt_VOCode"
                               << "71" << QStringList{"2"}
                               << QStringList{"", "APPRV", "1000.50", "0.00", "0.00", "0.00", "1001.00"}
                               << QStringList{"1001.00"}
                               << QStringList{"",     "800.00", "200.50", "0.00",   "0.00",
                                              "0.00", "0.00",   "0.00",   "1000.50"};
    QTest::newRow("empty owner box") << "APPRV"
                                     << "txt_VOCode"
                                     << "" << QStringList{}
                                     << QStringList{"", "", "0.00", "0.00", "0.00", "0.00", "0.00"}
                                     << QStringList{} << QStringList{"",     "0.00", "0.00", "0.00", "0.00",
                                                                     "0.00", "0.00", "0.00", "0.00"};
}

/// Runs the owner-wise list as the table's row says over the period and checks its four grids, and that the
/// totals are those of the listed rows. No message may show.
inline void checkOwnerWiseList(ListWindow &w, const QDate &from, const QDate &to)
{
    QFETCH(QString, status);
    QFETCH(QString, optionBox);
    QFETCH(QString, typed);
    QFETCH(QStringList, notes);
    QFETCH(QStringList, statusRow);
    QFETCH(QStringList, owners);
    QFETCH(QStringList, tourRow);
    MessageSpy spy;
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    setPeriod(w, from, to);
    chooseStatus(w, status);
    if (!optionBox.isEmpty()) {
        QLineEdit *b = box(w, qPrintable(optionBox));
        b->setFocus();
        QTest::keyClicks(b, typed);
        b->clearFocus();
    }
    w.Cmd_Show->click();

    QCOMPARE(columnTexts(w.Grid1, 3), notes);
    QCOMPARE(rowTexts(w.Grid2, 0), statusRow);
    QCOMPARE(columnTexts(w.Grid3, 4), owners);
    QCOMPARE(rowTexts(w.Grid4, 0), tourRow);
    QCOMPARE(w.Grid2->rows()->total(6), w.Grid1->rows()->total(19));
    QCOMPARE(w.Grid2->rows()->total(2), w.Grid1->rows()->total(15));
    QCOMPARE(w.Grid3->rows()->total(4), w.Grid1->rows()->total(19));
    QVERIFY(spy.records.isEmpty());
}

/// An advice note's journal row as the advice-note windows write it: the credit in CR_AMT, TDS left empty,
/// created on its own date by CLERK ONE. Amounts as text.
struct AdviceRow
{
    QString docCode;
    qint64 no = 0;
    QDate date;
    QString inDocCode; // the invoice (ANCP04) or the duty sheet it credits
    qint64 inDocNo = 0;
    QDate inDocDate;
    qint64 voId = 0;
    qint64 drvId = 0;
    QString customer;
    const char *total = "0";
    const char *ext = "0";
    const char *disc = "0";
    const char *grand = "0";
    QString status = QStringLiteral("APPRV");
};

inline void insertAdvice(const QSqlDatabase &db, const AdviceRow &r)
{
    Db::exec(
        db,
        "INSERT INTO M_TBL_TRANSACTION (DOC_CODE, SUB_CODE, TO_ACC, DOC_NO, DOC_DATE, IN_DOCCODE, IN_DOCNO, "
        "IN_DOCDATE, TO_CUSTID, CUSTOMER_NAME, VEH_ID, DRV_ID, TOTAL_AMOUNT, EXT_AMOUNT, DISC_AMOUNT, "
        "GRAND_TOTAL, CR_AMT, DB_AMT, CRDR, DOC_STATUS, CREATED_ON, CREATED_BY) VALUES (?, ?, ?, ?, ?, ?, "
        "?, ?, ?, ?, 100, ?, ?, ?, ?, ?, ?, 0, 'CR', ?, ?, 'CLERK ONE')",
        {r.docCode, r.docCode, r.docCode, r.no, r.date, r.inDocCode, r.inDocNo, r.inDocDate, r.voId,
         r.customer, r.drvId, r.total, r.ext, r.disc, r.grand, r.grand, r.status,
         QDateTime(r.date, QTime(0, 0))});
}

/// One tour row of an advice note (ANCP04: DOC_NO is the advice note's; ANCP05, ANCP06: the duty sheet's),
/// of tour type 1. Amounts as text; a customer of 0 leaves CUST_ID empty.
struct TourRow
{
    QString code;
    qint64 docNo = 0;
    qint64 tourId = 0;
    qint64 custId = 0;
    QDate date;
    const char *tour = "0";
    const char *km = "0";
    const char *ot = "0";
    const char *nh = "0";
    const char *pick = "0";
    const char *park = "0";
    const char *total = "0";
};

inline void insertTourRow(const QSqlDatabase &db, const TourRow &r)
{
    Db::exec(
        db,
        "INSERT INTO M_TBL_DUTYSHEETDETAILS (DOC_CODE, DOC_NO, TOUR_CODE, TOUR_ID, TOURTYPE_ID, CUST_ID, "
        "TOUR_DATE, TOUR_AMOUNT, TOTAL_KM_AMOUNT, OT_AMOUNT, NH_AMOUNT, PICK_AMOUNT, PARKFEE_AMOUNT, "
        "DS_TOTAL, DOC_STATUS) VALUES (?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'APPRV')",
        {r.code, r.docNo, r.code, r.tourId, r.custId ? QVariant(r.custId) : QVariant(), r.date, r.tour, r.km,
         r.ot, r.nh, r.pick, r.park, r.total});
}

/// A duty sheet of one day, as the advice-note lists read it.
struct SheetRow
{
    qint64 no = 0;
    QDate date;
    const char *mds = "";
    qint64 voId = 0, vehId = 0, drvId = 0, billTo = 0;
    const char *status = "DNRI";
    const char *returned = "N";
    QString passenger;
};

inline void insertSheet(const QSqlDatabase &db, const SheetRow &r)
{
    Db::exec(db,
             "INSERT INTO M_TBL_DUTYSHEET (DOC_CODE, DOC_DATE, DOC_NO, CUSTOMER_NAME, BILL_CUST_ID, VO_ID, "
             "VEH_ID, DRV_ID, MDS_NO, NOOF_DAYS, DOC_STATUS, SHEET_RETURN) "
             "VALUES ('VHS001', ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?)",
             {r.date, r.no, r.passenger, r.billTo, r.voId, r.vehId, r.drvId, r.mds, r.status, r.returned});
}

/// The three sheets (of 08/07/2026) the worked set of a sheet's advice-note list (ANCP05, ANCP06) credits,
/// their bill-to customer, passenger and the drivers of owners 70, 71 and 72.
struct WorkedSheets
{
    QString code;
    qint64 first = 0, second = 0, third = 0;
    qint64 billTo = 0;
    QString passenger;
    qint64 drivers[3] = {300, 301, 302};
};

/// The worked set of a sheet's advice-note list, dated 09/07 to 11/07/2026:
///   1  10/07  first sheet   owner 70  2000.00 + 100.00 - 50.00 = 2050.00  APPRV
///   2  10/07  second sheet  owner 71  1000.50 = 1001.00                   APPRV
///   3  11/07  third sheet   owner 72  500.00                              APPRV
///   4, 5  09/07  first sheet  owner 70  700.00 and 650.00                 CNCL
/// Tour rows of the first sheet: 2000.00 (tour 1000, km 800, ot 100, park 100) for the bill-to customer and
/// 300.00 (tour) for customer 999; of the second: 1000.50 (tour 800, km 200.50); the third none.
inline void insertWorkedSet(const QSqlDatabase &db, const WorkedSheets &w)
{
    const auto note = [&](qint64 no, const QDate &date, qint64 sheet, int owner, const char *total,
                          const char *ext, const char *disc, const char *grand, const char *status) {
        insertAdvice(db, {w.code, no, date, "VHS001", sheet, QDate(2026, 7, 8), 70 + owner, w.drivers[owner],
                          w.passenger, total, ext, disc, grand, status});
    };
    note(1, QDate(2026, 7, 10), w.first, 0, "2000.00", "100.00", "50.00", "2050.00", "APPRV");
    note(2, QDate(2026, 7, 10), w.second, 1, "1000.50", "0", "0", "1001.00", "APPRV");
    note(3, QDate(2026, 7, 11), w.third, 2, "500.00", "0", "0", "500.00", "APPRV");
    note(4, QDate(2026, 7, 9), w.first, 0, "700.00", "0", "0", "700.00", "CNCL");
    note(5, QDate(2026, 7, 9), w.first, 0, "650.00", "0", "0", "650.00", "CNCL");
    const auto row = [&](qint64 sheet, qint64 tourId, qint64 custId, const char *tour, const char *km,
                         const char *ot, const char *park, const char *total) {
        insertTourRow(
            db, {w.code, sheet, tourId, custId, QDate(2026, 7, 8), tour, km, ot, "0", "0", park, total});
    };
    row(w.first, 11, w.billTo, "1000.00", "800.00", "100.00", "100.00", "2000.00");
    row(w.first, 12, 999, "300.00", "0", "0", "0", "300.00");
    row(w.second, 21, w.billTo, "800.00", "200.50", "0", "0", "1000.50");
}

/// Marks advice note `no` cancelled on 09/07/2026 14:05 by CLERK TWO for WRONG RATES.
inline void stampCancellation(const QSqlDatabase &db, const QString &code, qint64 no)
{
    Db::exec(db,
             "UPDATE M_TBL_TRANSACTION SET CNCL_ON = ?, CNCL_BY = 'CLERK TWO', REASON_CNCL = 'WRONG RATES' "
             "WHERE DOC_CODE = ? AND DOC_NO = ?",
             {FieldValues::dateTimeParam(QDateTime(QDate(2026, 7, 9), QTime(14, 5))), code, no});
}

/// Each voucher previewed from now on, as "live" or "cancelled" by its mark.
inline void recordPrints(QStringList &printed)
{
    Reports::setPreviewHook([&printed](const Reports::ReportDocument &doc) {
        Reports::RecordingDevice dev(doc.paperTwips);
        Reports::renderRecording(doc, dev);
        printed << (dev.texts().contains("CANCELLED ADVICE NOTE") ? "cancelled" : "live");
    });
}

/// Enter on the listed note of that number, which reprints it; false when it is not listed.
inline bool reprint(ListWindow &w, const QString &no)
{
    if (!selectGridRow(w.Grid1, 3, no))
        return false;
    QTest::keyClick(w.Grid1, Qt::Key_Return);
    return true;
}

/// Runs a waiting list over 01/07 to 12/07/2026 with one box typed into, as the table's row says
/// (boxName, typed, sheets).
inline void checkWaitingListNarrows(ListWindow &w)
{
    QFETCH(QString, boxName);
    QFETCH(QString, typed);
    QFETCH(QStringList, sheets);
    MessageSpy spy;
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    setPeriod(w, QDate(2026, 7, 1), QDate(2026, 7, 12));
    QLineEdit *b = box(w, qPrintable(boxName));
    b->setFocus();
    QTest::keyClicks(b, typed);
    w.Cmd_Show->click();
    QCOMPARE(columnTexts(w.Grid1, 3), sheets);
}

/// The owner picker's caller code of the table's row (code, window, rows) names the window, which takes owner
/// 71 as the picker hands it over: it shows the owner and lists its rows over 01/07 to 11/07/2026 at once. No
/// message may show.
inline void checkOwnerCaller()
{
    QFETCH(int, code);
    QFETCH(QString, window);
    QFETCH(int, rows);
    const auto &table = PickerSearch::ownerCallers();
    const PickerCaller *caller = PickerSearch::findCaller(table, qint16(code));
    QVERIFY(caller);
    QCOMPARE(QString(caller->window), window);
    if (!WindowRegistry::has(window))
        registerAdviceWindows();
    MessageSpy spy;
    const std::unique_ptr<QWidget> made(WindowRegistry::create(window, nullptr));
    auto *w = qobject_cast<ListWindow *>(made.get());
    QVERIFY(w);
    setPeriod(*w, QDate(2026, 7, 1), QDate(2026, 7, 11));
    const QString handed = PickerSearch::handOverText(*caller, 71);
    QVERIFY(Picker::handBack("frm_Search_VehicleOwner", qint16(code), handed) == Picker::Outcome::HandedBack);
    QCOMPARE(box(*w, "txt_VOCode")->text().trimmed(), QString("71"));
    QCOMPARE(label(*w, "lbl_VOName"), QString(" SURESH MOTORS"));
    QCOMPARE(w->Grid1->dataRowCount(), rows);
    QVERIFY(spy.records.isEmpty());
}

/// The advice note's snapshot (paid, owner; "NULL" while none was written), status, canceller and reason.
inline QVariantMap stored(const QSqlDatabase &db, const QString &docCode, qint64 no)
{
    QSqlQuery q = Db::exec(db,
                           "SELECT TOTL_AMTPAID, OWNER_BALANCE, DOC_STATUS, CNCL_BY, REASON_CNCL FROM "
                           "M_TBL_TRANSACTION WHERE DOC_CODE = ? AND DOC_NO = ?",
                           {docCode, no});
    auto amount = [&](int i) {
        return q.value(i).isNull() ? QString("NULL") : Money::fromVariant(q.value(i)).toString();
    };
    QVariantMap m;
    if (q.next()) {
        m["paid"] = amount(0);
        m["owner"] = amount(1);
        m["status"] = q.value(2).toString().trimmed();
        m["by"] = q.value(3).toString().trimmed();
        m["reason"] = q.value(4).toString().trimmed();
    }
    return m;
}

} // namespace AdviceListTest
