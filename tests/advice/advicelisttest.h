#pragma once

#include "common/gridtexts.h"
#include "common/messagespy.h"
#include "core/db.h"
#include "core/money.h"
#include "shell/listwindow.h"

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

/// What the advice-note list tests share: setting a window's period and status, finding its boxes, and
/// reading back an advice note's stored figures and cancellation.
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
