#include "ancp06fixture.h"

#include "ancp05fixture.h"
#include "core/db.h"

#include <QDate>

namespace Ancp06Fixture {

void seed(const QSqlDatabase &db)
{
    Ancp05Fixture::seed(db);
    Db::exec(db, "INSERT INTO M_TBL_CUSTOMER (CUST_ID, CUST_TYPE, CUSTOMER_NAME) VALUES "
                 "(600, 'CBPT', 'MR ANIL PANDA'), (601, 'cbpt', 'MRS LATA ROUT')");
    const QList<QPair<qint64, qint64>> sheets{{Sheet, 600}, {CorporateSheet, 500}, {SmallLettersSheet, 601}};
    for (const auto &[no, cust] : sheets)
        Db::exec(
            db,
            "INSERT INTO M_TBL_DUTYSHEET (DOC_CODE, DOC_DATE, DOC_NO, CUSTOMER_NAME, BILL_CUST_ID, VO_ID, "
            "VEH_ID, DRV_ID, MDS_NO, NOOF_DAYS, DOC_STATUS) "
            "VALUES ('VHS001', ?, ?, 'MR ANIL PANDA', ?, 70, 100, 300, 'M-88', 1, 'CBPT')",
            {QDate(2026, 7, 12), no, cust});
    Db::exec(
        db,
        "INSERT INTO M_TBL_PACKAGE_BOOKINGS (DOC_CODE, DOC_NO, DOC_DATE, CUST_ID, TOUR_SHORTDESC, DS_NO, "
        "DOC_STATUS) VALUES ('CBPT01', ?, ?, 600, 'PURI KONARK 3N', ?, 'APPRV')",
        {Booking, QDate(2026, 7, 5), Sheet});
}

Ancp05::TourInput newRow(const QSqlDatabase &db, qint64 tourTypeId)
{
    return Ancp05Fixture::rowFor(db, Ancp06::findSheet(db, Sheet).value(), tourTypeId, QDate(2026, 7, 12));
}

Ancp05::TourInput localTour(const QSqlDatabase &db)
{
    return Ancp05Fixture::localTour(db, Ancp06::findSheet(db, Sheet).value());
}

Ancp05::TourInput outstationTour(const QSqlDatabase &db)
{
    return Ancp05Fixture::outstationTour(db, Ancp06::findSheet(db, Sheet).value());
}

} // namespace Ancp06Fixture
