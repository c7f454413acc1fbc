// The package-tour lists of a ten-year office: "&Show Record" of the booking list (by registration and by
// tour date), the profit list and the tax-invoice list, over the last month and the last year, from the press
// to the filled grids, against the same statements read through the engine's C library; and the loading of a
// booking in its cancellation window with what stands against it. SQLite always; PostgreSQL too when
// VORANTIK_TEST_PG names a server.
//
// The ten-year office holds the bookings' CBPT01 journal rows but not the bookings themselves: the first run
// writes a booking for each of them, two charges (CFPT01) for two bookings in three and a tax invoice
// (CBPT03) for three in five, once. Neither a charge nor an invoice moves money, so no balance of the office
// changes.
#include "benchkit.h"
#include "packagetours/frm_CNCL_CBPT01.h"
#include "packagetours/frm_LstCBPT01.h"
#include "packagetours/frm_LstCBPT01_Profit.h"
#include "packagetours/frm_LstCBPT03.h"
#include "packagetours/ptcancel_data.h"
#include "packagetours/ptlists_data.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>

using namespace Bench;
using namespace PackageTourLists;

namespace {

void writeBookings(const QSqlDatabase &db)
{
    if (Db::scalar(db, "SELECT COUNT(*) FROM M_TBL_PACKAGE_BOOKINGS").toLongLong() > 0)
        return;
    QElapsedTimer t;
    t.start();
    Transaction tx(db);
    // Half settled, a fifth each booked and with a duty sheet, a tenth cancelled; the tour starts on the day
    // of registration (the period's last days hold tours of both kinds either way).
    Db::exec(
        db, "INSERT INTO M_TBL_PACKAGE_BOOKINGS (DOC_CODE, DOC_NO, DOC_DATE, CUST_ID, CUSTOM_PACK, "
            "TOUR_SHORTDESC, TOUR_STRT_DT, TOUR_END_DT, NOOF_ADULT, NOOF_MINOR, NOOF_CUST, MEAL_PLAN, DS_NO, "
            "DOC_STATUS, CREATED_ON, CREATED_BY) "
            "SELECT DOC_CODE, DOC_NO, DOC_DATE, TO_CUSTID, 'Y', 'PACKAGE TOUR', DOC_DATE, DOC_DATE, 2, 1, 3, "
            "'MAP', CASE WHEN DOC_NO % 10 IN (5, 6) THEN DOC_NO ELSE 0 END, "
            "CASE WHEN DOC_NO % 10 < 5 THEN 'APPRV' WHEN DOC_NO % 10 < 7 THEN 'PTWC' "
            "WHEN DOC_NO % 10 < 9 THEN 'PTWA' ELSE 'CNCL' END, DOC_DATE, 'BENCH' "
            "FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'CBPT01'");
    for (int k = 0; k < 2; ++k)
        Db::exec(
            db,
            "INSERT INTO M_TBL_TRANSACTION (DOC_CODE, SUB_CODE, DOC_NO, DOC_DATE, IN_DOCCODE, IN_DOCNO, "
            "GRAND_TOTAL, DB_AMT, CR_AMT, DOC_STATUS) SELECT 'CFPT01', 'CFPT01', DOC_NO * 2 + ?, DOC_DATE, "
            "'CBPT01', DOC_NO, ROUND(GRAND_TOTAL * 0.3), 0, 0, 'APPRV' FROM M_TBL_TRANSACTION "
            "WHERE DOC_CODE = 'CBPT01' AND DOC_NO % 3 <> 0",
            {k});
    Db::exec(db, "INSERT INTO M_TBL_TRANSACTION (DOC_CODE, SUB_CODE, DOC_NO, DOC_DATE, IN_DOCCODE, IN_DOCNO, "
                 "TO_CUSTID, TOTAL_AMOUNT, CGST_AMOUNT, SGST_AMOUNT, IGST_AMOUNT, ST_AMOUNT, GRAND_TOTAL, "
                 "DOC_STATUS, CREATED_ON, CREATED_BY) SELECT 'CBPT03', 'CBPT03', DOC_NO, DOC_DATE, 'CBPT01', "
                 "DOC_NO, TO_CUSTID, TOTAL_AMOUNT, 0, 0, 0, 0, GRAND_TOTAL, "
                 "CASE WHEN DOC_NO % 5 = 0 THEN 'CNCL' ELSE 'APPRV' END, DOC_DATE, 'BENCH' "
                 "FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'CBPT01' AND DOC_NO % 5 < 3");
    tx.commit();
    if (Db::isPostgres(db))
        Db::exec(db, "ANALYZE");
    out() << "package-tour bookings, charges and invoices written in "
          << QString::number(t.elapsed() / 1000.0, 'f', 1) << " s\n";
}

struct ListCase
{
    QString name;
    std::function<ListWindow *()> make;
    std::function<QList<SqlStatement>(const QDate &, const QDate &)> statements;
};

BookingFilter bookings(DateBasis basis, const QDate &from, const QDate &to)
{
    return {basis, from, to, "%", BookingSearch::All, {}};
}

InvoiceFilter invoices(const QDate &from, const QDate &to)
{
    return {from, to, "APPRV", InvoiceFilter::By::All, {}};
}

int benchmark(const Engine &e)
{
    if (!openTenYears(e))
        return 1;
    try {
        writeBookings(Db::main());
    } catch (const DbError &x) {
        out() << e.name << ": cannot write the bookings: " << x.text() << "\n";
        return 1;
    }
    Table table(e.name + ": package-tour lists of a ten-year office, first press");
    std::unique_ptr<Raw> sql = raw(e);
    const QDate last = DataGen::Sizes::tenYears().lastDay;
    auto bookingStatements = [](DateBasis basis) {
        return [basis](const QDate &from, const QDate &to) {
            const BookingFilter f = bookings(basis, from, to);
            return QList<SqlStatement>{bookingList(f), bookingStatusTotals(f), bookingAmountTotals(f)};
        };
    };
    const QList<ListCase> cases = {
        {"frm_LstCBPT01, by registration", [] { return new frm_LstCBPT01; },
         bookingStatements(DateBasis::Registered)},
        {"frm_LstCBPT01, by tour date",
         [] {
             auto *w = new frm_LstCBPT01;
             w->Cmb_SrcBy->setCurrentText("TOUR DATE");
             return w;
         },
         bookingStatements(DateBasis::Tour)},
        {"frm_LstCBPT01_Profit", [] { return new frm_LstCBPT01_Profit; },
         [](const QDate &from, const QDate &to) {
             return QList<SqlStatement>{profitList(from, to), profitTotals(from, to)};
         }},
        {"frm_LstCBPT03", [] { return new frm_LstCBPT03; },
         [](const QDate &from, const QDate &to) {
             return QList<SqlStatement>{invoiceList(invoices(from, to)), invoiceTotals(invoices(from, to))};
         }},
    };
    const QList<std::pair<QString, QDate>> periods = {{"a month", last.addMonths(-1).addDays(1)},
                                                      {"a year", last.addYears(-1).addDays(1)}};
    for (const ListCase &c : cases)
        for (const auto &[period, from] : periods) {
            const QString name = QString("%1, %2").arg(c.name, period);
            if (!wanted(name))
                continue;
            const PairFigures figures = listPairs(
                *sql, [&] { return openList(c.make, from, last); }, c.statements(from, last));
            table.pairs(name, figures, Target::list(figures.rows));
        }

    // A booking shown in its cancellation window: the booking, its duty sheet and the four gates.
    const qint64 booking =
        Db::scalar(Db::main(), "SELECT MAX(DOC_NO) FROM M_TBL_PACKAGE_BOOKINGS").toLongLong();
    const double load = bestMs(5, [&] {
        PackageTourCancel::findBooking(Db::main(), booking);
        PackageTourCancel::bookingRefusal(Db::main(), booking);
    });
    table.limit("frm_CNCL_CBPT01, a booking loaded with its gates", load, -1, 50, "ms");
    table.print();
    closeMain();
    return table.failures();
}

} // namespace

int main(int argc, char **argv)
{
    return runOnEveryEngine(argc, argv, benchmark);
}
