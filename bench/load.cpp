// The office under load: N workstations (this program started again with --worker, one process each) run
// the office's flow for some time through the data side the windows use: customers registered, duty sheets
// written (some first as WFTC, then moved to DOFE), tour lines priced from rate chart 1, GST lines
// generated with changing discounts, invoices posted (some keeping an old invoice number), advice notes
// (ANCP04) saved. A share of every kind of work goes to a few recent sheets and invoices, so workstations
// meet on the same ones. Afterwards the books are checked: one live invoice per sheet, every live invoice's
// figures and lines agreeing with its sheet's tour lines, one live advice note per invoice, unique numbers,
// tax-invoice serials without a gap, every sheet's status matching its invoice, and balances equal to sums
// made here, row by row. Prints throughput and the errors by kind; exits 1 on any violation.
//
//   bench_load [--seconds S] [--workers 4,8,16]
// SQLite always (a file in a temporary folder); PostgreSQL too when VORANTIK_TEST_PG names a server
// ("host=... port=... user=... dbname=..."), in a schema of its own that is dropped afterwards.
#include "advice/advice_data.h"
#include "core/clock.h"
#include "core/counters.h"
#include "core/db.h"
#include "core/journal.h"
#include "core/loginstate.h"
#include "core/schema.h"
#include "dutysheets/dutysheet_data.h"
#include "invoicemasters.h"
#include "registration/customers_data.h"
#include "sheetbills/invoice_data.h"
#include "sheetbills/tourlines_data.h"
#include "shell/initsteps.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>

namespace {

constexpr int Customers = 40;
constexpr int Owners = 20;
constexpr qint64 FirstCustomer = 500, FirstOwner = 10, FirstVehicle = 100, FirstDriver = 1000;
const QString Prefix = QStringLiteral("BEN"), Year = QStringLiteral("2026-27");

// ---------------------------------------------------------------- settings on the command line

QStringList settingsArgs(const AppSettings::DatabaseSettings &s)
{
    return {"--driver", s.driver, "--name",   s.name,  "--host", s.host, "--port", QString::number(s.port),
            "--user",   s.user,   "--schema", s.schema};
}

QString arg(const QStringList &args, const QString &key, const QString &fallback = QString())
{
    const int i = int(args.indexOf(key));
    return i >= 0 && i + 1 < args.size() ? args.at(i + 1) : fallback;
}

AppSettings::DatabaseSettings settingsFrom(const QStringList &args)
{
    AppSettings::DatabaseSettings s;
    s.driver = arg(args, "--driver");
    s.name = arg(args, "--name");
    s.host = arg(args, "--host");
    s.port = arg(args, "--port", "5432").toInt();
    s.user = arg(args, "--user");
    s.schema = arg(args, "--schema");
    return s;
}

// ---------------------------------------------------------------- the office before the day starts

void seed(const QSqlDatabase &db)
{
    Transaction t(db);
    Bench::seedInvoiceMasters(db);
    qint64 chart = 0;
    for (int o = 0; o < Owners; ++o) {
        Db::exec(db, "INSERT INTO M_TBL_VEHICLEOWNER (VO_ID, VO_NAME) VALUES (?, ?)",
                 {FirstOwner + o, QStringLiteral("OWNER %1").arg(o)});
        Db::exec(db,
                 "INSERT INTO M_TBL_VEHICLE_OWNER (VEH_ID, VO_ID, VEH_BRANDID, VEH_REGDNO, FUL_ID) "
                 "VALUES (?, ?, 1, ?, 1)",
                 {FirstVehicle + o, FirstOwner + o, QStringLiteral("KL07AB%1").arg(1000 + o)});
        Db::exec(db, "INSERT INTO M_TBL_VO_DRIVER (DRV_ID, VO_ID, DRV_NAME) VALUES (?, ?, ?)",
                 {FirstDriver + o, FirstOwner + o, QStringLiteral("DRIVER %1").arg(o)});
        for (int tt : {1, 2})
            Db::exec(
                db,
                "INSERT INTO M_TBL_CHART_2 (CHART_ID, VO_ID, VEH_BRANDID, FUL_ID, TOURTYPE_ID, TOUR_RATE, "
                "FUL_RATE, MILEAGE_DIST, DIST_UPTO, KILO_RATE, WRK_HRS, OT_RATE) "
                "VALUES (?, ?, 1, 1, ?, ?, 95, 12, 100, 9, 8, 80)",
                {++chart, FirstOwner + o, tt, tt == 1 ? "1400" : "2600"});
    }
    for (int c = 0; c < Customers; ++c) {
        Db::exec(
            db,
            "INSERT INTO M_TBL_CUSTOMER (CUST_ID, CUST_TYPE, CUSTOMER_NAME, SYS_CODE, REVERSE_CHRG, "
            "ROUND_GST, ROUND_GRNDTOTAL, RATECHART_FORMAT, INV_BANKCODE) VALUES (?, 'REG', ?, ?, ?, ?, ?, "
            "'CHART-1', 1)",
            {FirstCustomer + c, QStringLiteral("CUSTOMER %1").arg(c), c % 3 == 0 ? 2 : 1,
             c % 7 == 0 ? "Y" : "N", c % 2 ? "Y" : "N", c % 4 ? "Y" : "N"});
        for (int tt : {1, 2})
            Db::exec(
                db,
                "INSERT INTO M_TBL_CHART_1 (CHART_ID, CUST_ID, VEH_BRANDID, FUL_ID, TOURTYPE_ID, TOUR_RATE, "
                "FUL_RATE, MILEAGE_DIST, DIST_FIXED, RATE_DIST_FIXED, DIST_UPTO, KILO_RATE, "
                "RATE_EXCESS_DIST, WRK_HRS, OT_RATE, DRV_ALLOWANCE) "
                "VALUES (?, ?, 1, 1, ?, ?, 95, 12, 'Y', 'N', 100, 11, 13, 8, 100, ?)",
                {++chart, FirstCustomer + c, tt, tt == 1 ? "1999.50" : "3250", tt == 1 ? "0" : "300"});
    }
    // Customers registered during the run draw their ids above the seeded ones.
    Db::exec(db, "INSERT INTO MST_COUNTER (CODE, COUNTER) VALUES ('CUST', 10000), ('CHART', ?)", {chart});
    t.commit();
}

// ---------------------------------------------------------------- one workstation

struct Station
{
    QSqlDatabase db;
    QString by;
    QRandomGenerator rng;
    QMap<QString, int> attempts, done, errors;

    int pick(int n) { return int(rng.bounded(n)); }
    bool chance(int percent) { return pick(100) < percent; }

    // A sheet of the given status: one of the few most recent half of the time (where the workstations
    // meet), else any.
    std::optional<qint64> sheetIn(const QString &sql, const QVariantList &values = {})
    {
        QSqlQuery q = Db::exec(db, sql + " ORDER BY DOC_NO DESC", values);
        QList<qint64> found;
        while (q.next() && found.size() < 400)
            found << q.value(0).toLongLong();
        if (found.isEmpty())
            return std::nullopt;
        const int span = chance(50) ? int(std::min<qsizetype>(found.size(), 4)) : int(found.size());
        return found.at(pick(span));
    }

    void registerCustomer()
    {
        Customers::CustomerInput in;
        in.name = QStringLiteral("WALK-IN %1 %2").arg(by).arg(pick(100000));
        in.sysCode = 1 + pick(2);
        in.phone1 = QStringLiteral("98470%1").arg(10000 + pick(89999));
        in.reverseCharge = "N";
        in.invoiceBank = 1;
        if (const auto r = Customers::check(db, in))
            throw *r;
        Customers::write(db, Get_Counter(Customers::Counter, db), in, by, Clock::today());
    }

    DutySheet::SheetRecord sheetRecord(qint64 no, const QString &status)
    {
        const int o = pick(Owners);
        DutySheet::SheetRecord r;
        r.docNo = no;
        r.docDate = Clock::today();
        r.customerName = "TRAVELLER " + by;
        r.desig = "MANAGER";
        r.mobile = "9847012345";
        r.billCustId = FirstCustomer + pick(Customers);
        r.voId = FirstOwner + o;
        r.vehId = FirstVehicle + o;
        r.drvId = FirstDriver + o;
        r.mds = QStringLiteral("M%1").arg(no);
        r.tourDays = 1;
        r.endDate = r.docDate;
        r.reportTime = QDateTime(r.docDate, QTime(8, 0));
        r.place = "AIRPORT";
        r.status = status;
        return r;
    }

    void newSheet()
    {
        const qint64 no = DutySheet::drawSheetNumber(db);
        DutySheet::writeSheet(db, sheetRecord(no, chance(15) ? "WFTC" : "DOFE"), by, Clock::today());
    }

    // A sheet waiting for its car gets one and opens for tours.
    void openWaitingSheet()
    {
        const auto no =
            sheetIn("SELECT DOC_NO FROM M_TBL_DUTYSHEET WHERE DOC_CODE = 'VHS001' AND DOC_STATUS = "
                    "'WFTC'");
        if (!no)
            return;
        DutySheet::writeSheet(db, sheetRecord(*no, "DOFE"), by, Clock::today());
    }

    void addTourLine()
    {
        const auto no =
            sheetIn("SELECT DOC_NO FROM M_TBL_DUTYSHEET WHERE DOC_CODE = 'VHS001' AND DOC_STATUS = "
                    "'DOFE'");
        if (!no)
            return;
        const auto sheet = DutySheet::loadSheet(db, *no);
        if (!sheet)
            return;
        TourLines::TourLineEntry e;
        e.docNo = *no;
        e.tourDate = Clock::today();
        e.tourTypeId = 1 + pick(2);
        e.tourType = e.tourTypeId == 1 ? "LOCAL" : "OUTSTATION";
        e.tourDesc = "CITY AND AIRPORT";
        e.custId = sheet->billCustId.toLongLong();
        e.partyName = "CUSTOMER";
        e.vehId = sheet->vehId.toLongLong();
        e.brandId = 1;
        e.fulId = 1;
        e.brand = "INNOVA CRYSTA";
        e.fulType = "DIESEL";
        e.rates = TourLines::chartRates(db, e.custId, 1, 1, e.tourTypeId).value_or(TourLines::ChartRates{});
        e.inputs.distToured = 20 + pick(280);
        e.inputs.hoursWorked = (4 + pick(9)) * TourLines::QuantityScale;
        e.inputs.currentFuelPrice = Money::fromPaise(9500 + 100 * pick(5));
        e.inputs.tourAmount = e.rates.tourRate;
        e.inputs.drvAllowance = e.rates.drvAllowance;
        e.inputs.parkFee = chance(30);
        e.inputs.parkFeeAmount = Money::fromPaise(e.inputs.parkFee ? 5050 : 0);
        if (const auto r = TourLines::refusalBeforeSave(db, e))
            throw Refusal(*r);
        e.tourId = TourLines::drawTourId(db);
        TourLines::writeTourLine(db, e, by, Clock::today());
    }

    void generate()
    {
        const auto no = sheetIn("SELECT s.DOC_NO FROM M_TBL_DUTYSHEET s WHERE s.DOC_CODE = 'VHS001' AND "
                                "s.DOC_STATUS = 'DOFE' AND EXISTS (SELECT 1 FROM M_TBL_DUTYSHEETDETAILS d "
                                "WHERE d.DOC_CODE = 'VHS001' AND d.DOC_NO = s.DOC_NO)");
        if (!no)
            return;
        const auto sheet = DutySheet::loadSheet(db, *no);
        if (!sheet)
            return;
        const Invoice::TaxSituation tax = Invoice::readTaxSituation(db, sheet->billCustId.toLongLong());
        Invoice::generateLines(db, *no, tax, QString::number(5 * pick(3)), by, Clock::now());
    }

    void postInvoice()
    {
        const auto no = sheetIn("SELECT s.DOC_NO FROM M_TBL_DUTYSHEET s WHERE s.DOC_CODE = 'VHS001' AND "
                                "s.DOC_STATUS = 'DOFE' AND EXISTS (SELECT 1 FROM M_TBL_GST_DETAILS g "
                                "WHERE g.DOC_CODE = 'VHS001' AND g.DOC_NO = s.DOC_NO)");
        if (!no)
            return;
        const auto sheet = DutySheet::loadSheet(db, *no);
        if (!sheet)
            return;
        Invoice::PostingInput in;
        in.sheet.docNo = *no;
        in.sheet.docDate = sheet->docDate;
        in.sheet.paxName = sheet->customerName;
        in.sheet.billCustId = sheet->billCustId.toLongLong();
        in.sheet.billCustName = "CUSTOMER";
        in.sheet.vehId = sheet->vehId.toLongLong();
        in.sheet.drvId = sheet->drvId.toLongLong();
        in.sheet.mds = sheet->mds;
        in.invoiceDate = Clock::today();
        const Invoice::TaxSituation tax = Invoice::readTaxSituation(db, in.sheet.billCustId);
        in.reverseCharge = tax.reverseCharge;
        in.figures =
            Gst::invoiceFigures(Invoice::sheetSums(db, *no), tax.roundGst, tax.reverseCharge, tax.roundTotal);
        if (chance(10)) {
            in.newNumber = false;
            in.keptNumber = QStringLiteral("OLD/%1").arg(pick(60));
        }
        if (const auto r = Invoice::postingRefusal(db, in))
            throw *r;
        // The user reads the confirmation meanwhile.
        QThread::msleep(pick(15));
        Invoice::postInvoice(db, in, Invoice::drawDocumentNumber(db), by, Clock::now());
    }

    void saveAdvice()
    {
        QSqlQuery q =
            Db::exec(db, "SELECT t.DOC_NO FROM M_TBL_TRANSACTION t WHERE t.DOC_CODE = 'VHS003' AND "
                         "t.DOC_STATUS = 'APPRV' AND NOT EXISTS (SELECT 1 FROM M_TBL_TRANSACTION a "
                         "WHERE a.DOC_CODE = 'ANCP04' AND a.IN_DOCNO = t.DOC_NO AND a.DOC_STATUS <> "
                         "'CNCL') ORDER BY t.DOC_NO DESC");
        QList<qint64> open;
        while (q.next() && open.size() < 100)
            open << q.value(0).toLongLong();
        if (open.isEmpty())
            return;
        const qint64 invoiceNo =
            open.at(pick(chance(50) ? int(std::min<qsizetype>(open.size(), 3)) : int(open.size())));
        const auto invoice = Advice::findInvoice(db, invoiceNo);
        if (!invoice)
            throw Refusal(Advice::invoiceNotFound(QString::number(invoiceNo)));
        Advice::AdviceInput in;
        in.invoice = *invoice;
        in.docDate = Clock::today();
        in.discPercent = chance(30) ? "10" : "0";
        in.discOnAmount = "1000";
        in.extCharge = "0";
        in.rows = Advice::newTourRows(db, invoiceNo);
        if (const auto r = Advice::saveRefusal(in))
            throw *r;
        Advice::saveAdvice(db, in, Advice::drawAdviceNumber(db), by, Clock::today());
    }

    // Errors by kind: numbers left out, so one message counts once whatever it names.
    void failed(const QString &kind, const QString &text)
    {
        static const QRegularExpression digits(QStringLiteral("\\d+"));
        ++errors[kind + QString(text.simplified()).replace(digits, QStringLiteral("n")).left(90)];
    }

    void run(const QString &kind, void (Station::*step)())
    {
        ++attempts[kind];
        try {
            (this->*step)();
            ++done[kind];
        } catch (const Refusal &r) {
            failed(kind + " refused: ", r.text());
        } catch (const ConstraintError &e) {
            failed(kind + " broke a rule: ", e.text());
        } catch (const DbError &e) {
            failed(kind + " failed: ", e.text());
        }
    }
};

int worker(const QStringList &args)
{
    QString error;
    if (!Db::open(settingsFrom(args), Db::MainConnection, &error)) {
        std::fprintf(stderr, "worker: %s\n", qPrintable(error));
        return 2;
    }
    const int id = arg(args, "--worker").toInt();
    Station s{Db::main(), QStringLiteral("WS%1").arg(id), QRandomGenerator(quint32(id * 7919 + 17)), {}, {},
              {}};
    Login().Login_FullName = s.by;
    QElapsedTimer t;
    t.start();
    const qint64 ms = qint64(arg(args, "--seconds", "120").toDouble() * 1000);
    while (t.elapsed() < ms) {
        const int r = s.pick(100);
        if (r < 4)
            s.run("customer", &Station::registerCustomer);
        else if (r < 16)
            s.run("duty sheet", &Station::newSheet);
        else if (r < 20)
            s.run("WFTC to DOFE", &Station::openWaitingSheet);
        else if (r < 50)
            s.run("tour line", &Station::addTourLine);
        else if (r < 65)
            s.run("GST lines", &Station::generate);
        else if (r < 85)
            s.run("invoice", &Station::postInvoice);
        else
            s.run("advice note", &Station::saveAdvice);
    }
    QTextStream out(stdout);
    for (auto it = s.attempts.begin(); it != s.attempts.end(); ++it)
        out << "OP\t" << it.key() << '\t' << s.done.value(it.key()) << '\t' << it.value() << '\n';
    for (auto it = s.errors.begin(); it != s.errors.end(); ++it)
        out << "ERR\t" << it.key() << '\t' << it.value() << '\n';
    return 0;
}

// ---------------------------------------------------------------- the books afterwards

QStringList checkBooks(const QSqlDatabase &db)
{
    QStringList v;
    auto rows = [&db](const QString &sql) {
        QSqlQuery q = Db::exec(db, sql);
        QStringList out;
        while (q.next()) {
            QStringList cells;
            for (int i = 0; q.value(i).isValid(); ++i)
                cells << q.value(i).toString();
            out << cells.join(' ');
        }
        return out;
    };
    auto none = [&](const QString &what, const QString &sql) {
        for (const QString &r : rows(sql))
            v << what + ": " + r;
    };
    none("sheet with two live invoices",
         "SELECT IN_DOCNO FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'VHS003' AND DOC_STATUS = 'APPRV' "
         "GROUP BY IN_DOCNO HAVING COUNT(*) > 1");
    none("invoice with two live advice notes",
         "SELECT IN_DOCNO FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'ANCP04' AND DOC_STATUS <> 'CNCL' "
         "GROUP BY IN_DOCNO HAVING COUNT(*) > 1");
    none(
        "advice note of an invoice that is not live",
        "SELECT a.DOC_NO FROM M_TBL_TRANSACTION a WHERE a.DOC_CODE = 'ANCP04' AND a.DOC_STATUS <> 'CNCL' AND "
        "NOT EXISTS (SELECT 1 FROM M_TBL_TRANSACTION t WHERE t.DOC_CODE = 'VHS003' AND t.DOC_NO = a.IN_DOCNO "
        "AND t.DOC_STATUS = 'APPRV')");
    for (const char *code : {"VHS003", "ANCP04"})
        none(QStringLiteral("%1 number used twice").arg(code),
             QStringLiteral("SELECT DOC_NO FROM M_TBL_TRANSACTION WHERE DOC_CODE = '%1' GROUP BY DOC_NO "
                            "HAVING COUNT(*) > 1")
                 .arg(code));
    none("live invoice number used twice",
         "SELECT INVOICE_NO FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'VHS003' AND DOC_STATUS = 'APPRV' "
         "GROUP BY INVOICE_NO HAVING COUNT(*) > 1");
    none("duty sheet number used twice",
         "SELECT DOC_NO FROM M_TBL_DUTYSHEET WHERE DOC_CODE = 'VHS001' GROUP BY DOC_NO HAVING COUNT(*) > 1");
    none("tour id used twice", "SELECT TOUR_ID FROM M_TBL_DUTYSHEETDETAILS WHERE DOC_CODE = 'VHS001' "
                               "GROUP BY TOUR_ID HAVING COUNT(*) > 1");
    none("invoiced sheet not APPRV or pointing elsewhere",
         "SELECT t.DOC_NO, s.DOC_STATUS, s.IN_DOCNO FROM M_TBL_TRANSACTION t INNER JOIN M_TBL_DUTYSHEET s ON "
         "s.DOC_CODE = 'VHS001' AND s.DOC_NO = t.IN_DOCNO WHERE t.DOC_CODE = 'VHS003' AND t.DOC_STATUS = "
         "'APPRV' AND (s.DOC_STATUS <> 'APPRV' OR s.IN_DOCNO <> t.DOC_NO)");
    none("APPRV sheet without its live invoice",
         "SELECT s.DOC_NO FROM M_TBL_DUTYSHEET s WHERE s.DOC_CODE = 'VHS001' AND s.DOC_STATUS = 'APPRV' AND "
         "NOT EXISTS (SELECT 1 FROM M_TBL_TRANSACTION t WHERE t.DOC_CODE = 'VHS003' AND t.DOC_STATUS = "
         "'APPRV' AND t.DOC_NO = s.IN_DOCNO AND t.IN_DOCNO = s.DOC_NO)");
    none("GST line of an invoiced sheet not under its invoice",
         "SELECT g.DOC_NO, g.LINE_NO FROM M_TBL_GST_DETAILS g INNER JOIN M_TBL_DUTYSHEET s ON s.DOC_CODE = "
         "'VHS001' AND s.DOC_NO = g.DOC_NO WHERE g.DOC_CODE = 'VHS001' AND s.DOC_STATUS = 'APPRV' AND "
         "(g.IN_DOCNO IS NULL OR g.IN_DOCNO <> s.IN_DOCNO OR g.DOC_STATUS <> 'APPRV')");

    // Every live invoice: its figures are those of its lines, and its lines are what its sheet's tour lines
    // make now (no tour line left out, none added since).
    QSqlQuery inv =
        Db::exec(db, "SELECT DOC_NO, IN_DOCNO, TO_CUSTID, TOTAL_AMOUNT, DISC_AMOUNT, TOTAL_AMOUNT2, "
                     "SB_AMOUNT, CGST_AMOUNT, SGST_AMOUNT, IGST_AMOUNT, ST_AMOUNT, GRAND_TOTAL, "
                     "DISC_PER FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'VHS003' AND DOC_STATUS = "
                     "'APPRV' ORDER BY DOC_NO");
    struct Row
    {
        qint64 no, sheet, cust;
        QList<Money> stored;
        Money disc;
    };
    QList<Row> invoices;
    while (inv.next()) {
        Row r{inv.value(0).toLongLong(), inv.value(1).toLongLong(), inv.value(2).toLongLong(), {}, {}};
        for (int i = 3; i <= 11; ++i)
            r.stored << Money::fromVariant(inv.value(i));
        r.disc = Money::fromVariant(inv.value(12));
        invoices << r;
    }
    inv.finish();
    for (const Row &r : invoices) {
        const Invoice::TaxSituation tax = Invoice::readTaxSituation(db, r.cust);
        const Gst::LineSums sums = Invoice::sheetSums(db, r.sheet);
        const Gst::InvoiceFigures f =
            Gst::invoiceFigures(sums, tax.roundGst, tax.reverseCharge, tax.roundTotal);
        const QList<Money> expected{f.amount, f.discount, f.taxable, f.taxedBase, f.cgst,
                                    f.sgst,   f.igst,     f.gst,     f.grandTotal};
        if (expected != r.stored)
            v << QStringLiteral("invoice %1: figures differ from its lines").arg(r.no);
        const auto rebuilt = Invoice::buildSheetLines(db, r.sheet, tax, r.disc.paise() / 100);
        const Gst::LineSums again = Invoice::sumLines(rebuilt);
        if (again.amount != sums.amount || again.total != sums.total || again.taxable != sums.taxable)
            v << QStringLiteral("invoice %1: lines do not cover the tour lines of sheet %2")
                     .arg(r.no)
                     .arg(r.sheet);
        const qint64 lines =
            Db::scalar(db,
                       "SELECT COUNT(*) FROM M_TBL_GST_DETAILS WHERE DOC_CODE = 'VHS001' AND "
                       "DOC_NO = ?",
                       {r.sheet})
                .toLongLong();
        if (lines != rebuilt.size())
            v << QStringLiteral("invoice %1: %2 lines stored, %3 made")
                     .arg(r.no)
                     .arg(lines)
                     .arg(rebuilt.size());
    }

    // Tax-invoice serials of the year: 1, 2, ... up to the counter, each once.
    QSqlQuery serials = Db::exec(db,
                                 "SELECT INVOICE_NO FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'VHS003' AND "
                                 "INVOICE_NO LIKE ?",
                                 {Prefix + "/" + Year + "/%"});
    QList<qint64> got;
    while (serials.next())
        got << serials.value(0).toString().section('/', 2).toLongLong();
    std::sort(got.begin(), got.end());
    const qint64 counter =
        Db::scalar(db, "SELECT COUNTER FROM MST_COUNTER WHERE CODE = ?", {Year}).toLongLong();
    for (qint64 i = 0; i < got.size(); ++i)
        if (got.at(i) != i + 1) {
            v << QStringLiteral("invoice serials: %1 found where %2 was due").arg(got.at(i)).arg(i + 1);
            break;
        }
    if (got.size() != counter)
        v << QStringLiteral("invoice serials: %1 invoices, counter at %2").arg(got.size()).arg(counter);

    // Balances against sums made here, one row at a time.
    QMap<qint64, Money> customers, owners;
    QSqlQuery j = Db::exec(db, "SELECT DOC_CODE, TO_CUSTID, DB_AMT, CR_AMT FROM M_TBL_TRANSACTION WHERE "
                               "DOC_STATUS = 'APPRV'");
    while (j.next()) {
        const QString code = j.value(0).toString();
        const Money net = Money::fromVariant(j.value(2)) - Money::fromVariant(j.value(3));
        if (Journal::Cust_DocCodes.contains(code))
            customers[j.value(1).toLongLong()] += net;
        else if (Journal::VO_DocCodes.contains(code))
            owners[j.value(1).toLongLong()] += net;
    }
    j.finish();
    for (auto it = customers.begin(); it != customers.end(); ++it)
        if (Cust_Balance(it.key(), db) != it.value())
            v << QStringLiteral("customer %1: balance %2, rows sum to %3")
                     .arg(it.key())
                     .arg(Cust_Balance(it.key(), db).toString(), it.value().toString());
    for (auto it = owners.begin(); it != owners.end(); ++it)
        if (VO_Balance(it.key(), db) != it.value())
            v << QStringLiteral("owner %1: balance %2, rows sum to %3")
                     .arg(it.key())
                     .arg(VO_Balance(it.key(), db).toString(), it.value().toString());
    return v;
}

// ---------------------------------------------------------------- one run: N workstations on one engine

bool runOnce(AppSettings::DatabaseSettings s, const QString &engine, int workers, double seconds)
{
    QString error;
    if (!Db::open(s, Db::MainConnection, &error)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(engine), qPrintable(error));
        return false;
    }
    const QSqlDatabase db = Db::main();
    InitOptions o;
    o.location = "LOAD OFFICE";
    o.prefix = Prefix;
    o.finYear = Year;
    o.adminPassword = "load";
    initDatabase(db, o);
    seed(db);

    QList<QProcess *> procs;
    QElapsedTimer t;
    t.start();
    for (int w = 0; w < workers; ++w) {
        auto *p = new QProcess;
        p->setProcessChannelMode(QProcess::SeparateChannels);
        p->start(QCoreApplication::applicationFilePath(),
                 QStringList{"--worker", QString::number(w + 1), "--seconds", QString::number(seconds)} +
                     settingsArgs(s));
        procs << p;
    }
    QMap<QString, QPair<int, int>> ops;
    QMap<QString, int> errors;
    int crashed = 0;
    for (QProcess *p : procs) {
        p->waitForFinished(int(seconds * 1000) + 600000);
        if (p->exitStatus() != QProcess::NormalExit || p->exitCode() != 0) {
            ++crashed;
            std::fprintf(stderr, "worker failed: %s\n", p->readAllStandardError().constData());
        }
        for (const QString &line :
             QString::fromUtf8(p->readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
            const QStringList f = line.split('\t');
            if (f.value(0) == "OP" && f.size() == 4) {
                ops[f.at(1)].first += f.at(2).toInt();
                ops[f.at(1)].second += f.at(3).toInt();
            } else if (f.value(0) == "ERR" && f.size() == 3) {
                errors[f.at(1)] += f.at(2).toInt();
            }
        }
        delete p;
    }
    const double elapsed = t.elapsed() / 1000.0;
    int total = 0;
    for (const auto &c : ops)
        total += c.first;
    std::printf("\n%s, %d workstations, %.0f s: %d operations done, %.1f per second\n", qPrintable(engine),
                workers, elapsed, total, total / elapsed);
    for (auto it = ops.begin(); it != ops.end(); ++it)
        std::printf("  %-14s %6d done of %6d\n", qPrintable(it.key()), it.value().first, it.value().second);
    for (auto it = errors.begin(); it != errors.end(); ++it)
        std::printf("  %6d x %s\n", it.value(), qPrintable(it.key()));
    const QStringList violations = checkBooks(db);
    std::printf("  books: %s\n", violations.isEmpty()
                                     ? "no violation"
                                     : qPrintable(QString::number(violations.size()) + " violations"));
    for (const QString &line : violations.mid(0, 40))
        std::printf("    %s\n", qPrintable(line));
    std::fflush(stdout);
    return violations.isEmpty() && crashed == 0;
}

void closeMain()
{
    QSqlDatabase::database(Db::MainConnection, false).close();
    QSqlDatabase::removeDatabase(Db::MainConnection);
}

int coordinator(const QStringList &args)
{
    const double seconds = arg(args, "--seconds", "120").toDouble();
    QList<int> counts;
    for (const QString &n : arg(args, "--workers", "4,8,16").split(','))
        counts << n.toInt();
    registerInitSteps();
    bool ok = true;
    QTemporaryDir dir;
    for (int n : counts) {
        AppSettings::DatabaseSettings lite;
        lite.driver = "QSQLITE";
        lite.name = dir.filePath(QStringLiteral("load-%1.db").arg(n));
        ok = runOnce(lite, "SQLite", n, seconds) && ok;
        closeMain();
    }
    const QString pg = qEnvironmentVariable("VORANTIK_TEST_PG").trimmed();
    if (pg.isEmpty()) {
        std::printf("PostgreSQL: skipped (set VORANTIK_TEST_PG)\n");
        return ok ? 0 : 1;
    }
    QMap<QString, QString> p;
    for (const QString &part : pg.split(' ', Qt::SkipEmptyParts))
        p.insert(part.section('=', 0, 0), part.section('=', 1));
    AppSettings::DatabaseSettings s;
    s.driver = "QPSQL";
    s.host = p.value("host", "127.0.0.1");
    s.port = p.value("port", "5432").toInt();
    s.user = p.value("user", "postgres");
    s.name = p.value("dbname", "postgres");
    QString error;
    if (!Db::open(s, "load_admin", &error)) {
        std::fprintf(stderr, "PostgreSQL: %s\n", qPrintable(error));
        return 1;
    }
    Db::exec(QSqlDatabase::database("load_admin"), "SET client_min_messages = warning");
    for (int n : counts) {
        s.schema = QStringLiteral("load_%1_%2").arg(n).arg(QRandomGenerator::global()->generate(), 0, 16);
        Db::exec(QSqlDatabase::database("load_admin"), "CREATE SCHEMA " + s.schema);
        ok = runOnce(s, "PostgreSQL", n, seconds) && ok;
        closeMain();
        Db::exec(QSqlDatabase::database("load_admin"), "DROP SCHEMA " + s.schema + " CASCADE");
    }
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.contains("--worker"))
        return worker(args);
    return coordinator(args);
}
