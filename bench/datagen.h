#pragma once

// Generates an office's data for the benchmarks, the same on every run (a fixed seed): masters, customers,
// owners, vehicles, drivers, duty sheets with their tour lines, and the journal of invoices, advice notes,
// receipts, payments, adjustments, package tours and bank postings. Two sizes: the two-year registration
// office the registration benchmark measures, and a ten-year office (Sizes::tenYears()). Rows go in day by
// day, as an office writes them, through multi-row prepared inserts in one transaction (both engines).
#include "core/db.h"
#include "core/money.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>
#include <functional>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <algorithm>

namespace DataGen {

struct Sizes
{
    int customers = 20000;
    int owners = 5000;
    int vehicles = 15000;
    int drivers = 20000;
    int dutySheets = 50000;
    int tourLinesPerSheet = 0; // on average (1 to 2x-1 a sheet); 0: no tour lines
    bool journal = false;      // invoices, advice notes and every other money document
    int banks = 8;
    QDate lastDay = QDate(2026, 3, 31); // the latest day of the data
    int days = 730;                     // registrations and sheets spread over this many days before it

    /// Ten years of an office: 50,000 customers, 100,000 duty sheets with 300,000 tour lines and a journal
    /// of about 1,000,000 rows.
    static Sizes tenYears()
    {
        Sizes s;
        s.customers = 50000;
        s.owners = 6000;
        s.vehicles = 15000;
        s.drivers = 20000;
        s.dutySheets = 100000;
        s.tourLinesPerSheet = 3;
        s.journal = true;
        s.days = 3652;
        return s;
    }
    QDate firstDay() const { return lastDay.addDays(-(days - 1)); }
};

inline const QStringList &surnames()
{
    static const QStringList s = {"SHARMA", "RAO",   "NAIR",  "IYER",   "REDDY",  "KUMAR",  "SINGH",
                                  "PATEL",  "GUPTA", "MENON", "PILLAI", "SHETTY", "JOSHI",  "DAS",
                                  "BOSE",   "KHAN",  "VERMA", "MISHRA", "HEGDE",  "KAMATH", "NAIDU"};
    return s;
}

inline const QStringList &firms()
{
    static const QStringList s = {"TRAVELS",   "TOURS",   "HOLIDAYS", "MOTORS",   "CABS",
                                  "LOGISTICS", "EXPORTS", "SOFTWARE", "HOSPITAL", "HOTELS"};
    return s;
}

/// Runs one statement for many rows: values holds one list per column, all of one length.
inline void insertRows(const QSqlDatabase &db, const QString &sql, const QList<QVariantList> &columns)
{
    QSqlQuery q(db);
    if (!q.prepare(sql))
        throw DbError(q.lastError().text());
    for (const QVariantList &c : columns)
        q.addBindValue(c);
    if (!q.execBatch())
        throw DbError(q.lastError().text());
}

/// Writes rows of one table through a prepared INSERT of many rows at once: one round trip per few hundred
/// rows on PostgreSQL, one statement step per few hundred rows on SQLite.
class RowWriter
{
public:
    RowWriter(const QSqlDatabase &db, const QString &table, const QStringList &columns)
        : m_db(db), m_table(table), m_columns(columns),
          m_perStatement(std::max<qsizetype>(1, 6000 / columns.size()))
    {
        m_pending.reserve(m_perStatement * columns.size());
    }
    ~RowWriter() = default;

    /// One row, its values in the order of the columns.
    void add(const QVariantList &row)
    {
        Q_ASSERT(row.size() == m_columns.size());
        m_pending += row;
        if (m_pending.size() == m_perStatement * m_columns.size())
            flush();
    }
    /// Writes what is still pending; call before the transaction commits.
    void finish() { flush(); }
    qint64 written() const { return m_written; }

private:
    QString sqlFor(qsizetype rows) const
    {
        const QString one = '(' + QStringList(m_columns.size(), QStringLiteral("?")).join(',') + ')';
        return QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(m_table, m_columns.join(", ")) +
               QStringList(rows, one).join(',');
    }
    void flush()
    {
        const qsizetype rows = m_pending.size() / m_columns.size();
        if (rows == 0)
            return;
        QSqlQuery partial(m_db);
        QSqlQuery *q = &partial;
        if (rows == m_perStatement) {
            if (!m_full) {
                m_full.emplace(m_db);
                if (!m_full->prepare(sqlFor(rows)))
                    throw DbError(m_table + ": " + m_full->lastError().text());
            }
            q = &*m_full;
        } else if (!partial.prepare(sqlFor(rows))) {
            throw DbError(m_table + ": " + partial.lastError().text());
        }
        for (int i = 0; i < m_pending.size(); ++i)
            q->bindValue(i, m_pending.at(i));
        if (!q->exec())
            throw DbError(m_table + ": " + q->lastError().text());
        m_written += rows;
        m_pending.clear();
    }

    QSqlDatabase m_db;
    QString m_table;
    QStringList m_columns;
    qsizetype m_perStatement;
    QVariantList m_pending;
    std::optional<QSqlQuery> m_full;
    qint64 m_written = 0;
};

/// A day of registration: spread evenly over the span, so a month holds about 1/24 of each register.
inline QDate registrationDay(const Sizes &s, int i, int n)
{
    return s.lastDay.addDays(-(qint64(s.days - 1) * (n - 1 - i)) / qMax(1, n - 1));
}

/// Chooses parties the way an office's business falls: one party far ahead of the rest, a few hundred
/// regulars, and a long tail.
class Skew
{
public:
    Skew(QRandomGenerator &rng, int count, int largest, int regulars)
        : m_rng(rng), m_count(count), m_largest(largest), m_regulars(std::min(regulars, count))
    {
    }
    /// A party id, 1-based: the largest one 4% of the time, a regular 26%, anyone 70%.
    qint64 pick()
    {
        const int r = int(m_rng.bounded(1000));
        if (r < 40)
            return m_largest;
        if (r < 300)
            return 1 + m_rng.bounded(m_regulars);
        return 1 + m_rng.bounded(m_count);
    }

private:
    QRandomGenerator &m_rng;
    int m_count, m_largest, m_regulars;
};

/// The ids the benchmarks look up as "the largest": the customer, owner and bank that most documents name.
inline constexpr qint64 LargestCustomer = 17;
inline constexpr qint64 LargestOwner = 23;
inline constexpr qint64 LargestBank = 1;

inline QString money(qint64 paise)
{
    return Money::fromPaise(paise).toSql().toString();
}

inline void generate(const QSqlDatabase &db, const Sizes &s = {})
{
    QRandomGenerator rng(20260331);
    Transaction t(db);
    const QStringList categories = {"CORPORATE", "INDIVIDUAL", "TRAVEL AGENT", "GOVERNMENT", "HOTEL"};
    for (int i = 0; i < categories.size(); ++i)
        Db::exec(db, "INSERT INTO MST_PARTYTYPE (PARTYTYPE_ID, PARTY_CATEGORY) VALUES (?, ?)",
                 {10 + i, categories.at(i)});
    const QStringList brands = {"INNOVA",          "INNOVA CRYSTA", "DZIRE", "ETIOS",         "ERTIGA",
                                "TEMPO TRAVELLER", "XYLO",          "CIAZ",  "BUS 35 SEATER", "HONDA CITY"};
    for (int i = 0; i < brands.size(); ++i)
        Db::exec(db, "INSERT INTO MST_VEHICLEBRANDTYPE (VEH_BRANDID, VEH_BRAND) VALUES (?, ?)",
                 {i + 1, brands.at(i)});
    const QStringList fuels = {"DIESEL", "PETROL", "CNG"};
    for (int i = 0; i < fuels.size(); ++i)
        Db::exec(db, "INSERT INTO MST_FUEL (FUL_ID, FUL_TYPE) VALUES (?, ?)", {i + 1, fuels.at(i)});
    for (int i = 0; i < 6; ++i)
        Db::exec(db, "INSERT INTO MST_VEHICLECOLOR (COLOR_ID, COLOR_NAME) VALUES (?, ?)",
                 {i + 1, QStringList{"WHITE", "SILVER", "BLACK", "GREY", "RED", "BLUE"}.at(i)});
    Db::exec(db, "INSERT INTO M_TBL_STATE (SYS_CODE, STATE_CODE, STATE_NAME, STATE_DEFAULT) VALUES (1, 29, "
                 "'KARNATAKA', 'Y')");
    const QStringList tourTypes = {"LOCAL 8 HRS",    "LOCAL 4 HRS",  "OUTSTATION",
                                   "AIRPORT PICKUP", "AIRPORT DROP", "NIGHT HALT"};
    for (int i = 0; i < tourTypes.size(); ++i)
        Db::exec(db, "INSERT INTO MST_TOURTYPE (TOURTYPE_ID, TOUR_TYPE, SHORT_CODE) VALUES (?, ?, ?)",
                 {i + 1, tourTypes.at(i), QStringList{"L8", "L4", "OS", "AP", "AD", "NH"}.at(i)});
    const QStringList bankNames = {"STATE BANK OF INDIA", "CANARA BANK", "HDFC BANK",  "ICICI BANK",
                                   "FEDERAL BANK",        "AXIS BANK",   "UNION BANK", "KOTAK BANK"};
    for (int i = 0; i < s.banks; ++i)
        Db::exec(db, "INSERT INTO MST_BANK (BANK_ID, BANK_NAME) VALUES (?, ?)",
                 {i + 1, bankNames.at(i % bankNames.size())});
    Db::exec(db, "INSERT INTO MST_PAYMODE (MODE_ID, PAY_MODE, INST_CL) VALUES (2, 'CHEQUE', 'N'), "
                 "(3, 'NEFT', 'Y')");

    auto name = [&rng](const QStringList &a, const QStringList &b, int i) {
        return a.at(rng.bounded(a.size())) + " " + b.at(rng.bounded(b.size())) + " " + QString::number(i);
    };
    auto mobile = [](int base, int i) { return QString::number(qint64(base) * 100000000 + i).right(10); };

    QStringList customerNames;
    {
        QList<QVariantList> c(13);
        for (int i = 0; i < s.customers; ++i) {
            const QDate on = registrationDay(s, i, s.customers);
            customerNames << name(surnames(), firms(), i + 1);
            c[0] << i + 1;
            c[1] << (i % 20 == 0 ? "CBPT" : "CFDH");
            c[2] << customerNames.last();
            // Every 50th customer's party type row does not exist: lists and pickers must still show it.
            c[3] << (i % 50 == 0 ? 99 : 10 + rng.bounded(categories.size()));
            c[4] << mobile(91, i);
            c[5] << "CONTACT " + QString::number(i + 1);
            c[6] << mobile(81, i);
            c[7] << "customer" + QString::number(i + 1) + "@mail.in";
            c[8] << on;
            c[9] << "CLERK";
            c[10] << on.addDays(rng.bounded(30));
            c[11] << "MANAGER";
            c[12] << QString::number(i + 1) + ", M G ROAD, BENGALURU";
        }
        insertRows(
            db,
            "INSERT INTO M_TBL_CUSTOMER (CUST_ID, CUST_TYPE, CUSTOMER_NAME, PARTY_ID, CUST_PHONE1, "
            "CONT_PERSON, CONT_PERSON_PHONE1, CUST_EMAIL, CREATED_ON, CREATED_BY, UPDATE_ON, UPDATE_BY, "
            "CUST_ADDRESS) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            c);
    }
    QStringList ownerNames;
    {
        QList<QVariantList> c(9);
        for (int i = 0; i < s.owners; ++i) {
            ownerNames << name(surnames(), {"MOTORS", "CABS", "TRAVELS", "FLEET"}, i + 1) +
                              (i % 97 == 0 ? " BLOCKED" : "");
            c[0] << i + 1;
            c[1] << ownerNames.last();
            c[2] << mobile(98, i);
            c[3] << QString("ABCDE%1F").arg(i, 4, 10, QChar('0'));
            c[4] << 10 + rng.bounded(categories.size());
            c[5] << "OWNER CONTACT " + QString::number(i + 1);
            c[6] << QString::number(i + 1) + " MAIN ROAD, BENGALURU";
            c[7] << registrationDay(s, i, s.owners);
            c[8] << "CLERK";
        }
        insertRows(db,
                   "INSERT INTO M_TBL_VEHICLEOWNER (VO_ID, VO_NAME, VO_PHONE1, VO_PANNO, VO_TYPEID, "
                   "CONT_PERSON, ADDRESS, "
                   "CREATED_ON, CREATED_BY) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   c);
    }
    // Owners' shares of the fleet follow the owners' skew once the office keeps a journal.
    Skew ownerSkew(rng, s.owners, int(LargestOwner), 300);
    auto ownerOf = [&](int) { return s.journal ? ownerSkew.pick() : qint64(1 + rng.bounded(s.owners)); };
    QList<qint64> vehicleOwner, vehicleBrand, vehicleFuel;
    {
        QList<QVariantList> c(11);
        for (int i = 0; i < s.vehicles; ++i) {
            const qint64 owner = ownerOf(i);
            vehicleOwner << owner;
            vehicleBrand << 1 + rng.bounded(brands.size());
            vehicleFuel << 1 + rng.bounded(3);
            c[0] << i + 1;
            c[1] << owner;
            c[2] << vehicleBrand.last();
            c[3] << QString("KA%1%2%3")
                        .arg(1 + rng.bounded(60), 2, 10, QChar('0'))
                        .arg(QChar('A' + rng.bounded(26)))
                        .arg(i, 5, 10, QChar('0'));
            c[4] << vehicleFuel.last();
            c[5] << 1 + rng.bounded(6);
            c[6] << "INS" + QString::number(100000 + i);
            c[7] << "FIT" + QString::number(100000 + i);
            c[8] << (i % 10 == 0 ? "N" : "Y");
            c[9] << registrationDay(s, i, s.vehicles);
            c[10] << "CLERK";
        }
        insertRows(
            db,
            "INSERT INTO M_TBL_VEHICLE_OWNER (VEH_ID, VO_ID, VEH_BRANDID, VEH_REGDNO, FUL_ID, COLOR_ID, "
            "VEH_INSURANCENO, VEH_FITNESSCERTNO, ACTIVE, CREATED_ON, CREATED_BY) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            c);
    }
    QList<qint64> driverOwner;
    {
        QList<QVariantList> c(7);
        const QStringList given = {"RAMESH", "SURESH",  "RAJU",  "MAHESH",  "GANESH", "RAVI", "ANIL", "SUNIL",
                                   "VINOD",  "PRAKASH", "MANOJ", "SANTOSH", "KIRAN",  "ARUN", "VIJAY"};
        for (int i = 0; i < s.drivers; ++i) {
            const qint64 owner = ownerOf(i);
            driverOwner << owner;
            c[0] << i + 1;
            c[1] << owner;
            c[2] << name(given, surnames(), i + 1);
            c[3] << "KA" + QString::number(2000000000LL + i);
            c[4] << mobile(97, i);
            c[5] << registrationDay(s, i, s.drivers);
            c[6] << "CLERK";
        }
        insertRows(
            db,
            "INSERT INTO M_TBL_VO_DRIVER (DRV_ID, VO_ID, DRV_NAME, DRV_LICENSE_NO, DRV_MOBILENO, CREATED_ON, "
            "CREATED_BY) VALUES (?, ?, ?, ?, ?, ?, ?)",
            c);
    }

    QHash<qint64, QList<qint64>> driversOf;
    for (int i = 0; i < driverOwner.size(); ++i)
        driversOf[driverOwner.at(i)] << i + 1;
    Skew customerSkew(rng, s.customers, int(LargestCustomer), 200);
    auto bank = [&rng, &s]() -> qint64 {
        // The office's main account takes most postings; the others share the rest.
        const int r = int(rng.bounded(100));
        if (r < 40 || s.banks == 1)
            return LargestBank;
        if (r < 60)
            return 2;
        if (r < 75)
            return 3;
        return 4 + rng.bounded(std::max(1, s.banks - 3));
    };
    auto rupees = [&rng](int from, int to) {
        // Whole rupees mostly, paise now and then, as typed amounts fall.
        const qint64 r = from + rng.bounded(to - from + 1);
        return r * 100 + (rng.bounded(4) == 0 ? rng.bounded(100) : 0);
    };
    auto stamp = [&rng](const QDate &d) { return QDateTime(d, QTime(9 + rng.bounded(10), rng.bounded(60))); };

    RowWriter sheets(db, "M_TBL_DUTYSHEET",
                     {"DOC_CODE",      "DOC_DATE",     "DOC_NO",       "CREATED_ON",   "CREATED_BY",
                      "CUSTOMER_NAME", "CUST_DESIG",   "CUST_PHONENO", "BILL_CUST_ID", "VO_ID",
                      "VEH_ID",        "DRV_ID",       "MDS_NO",       "NOOF_DAYS",    "END_DATE",
                      "REPORT_TIME",   "REPORT_PLACE", "REMARKS",      "DOC_STATUS",   "IN_DOCCODE",
                      "IN_DOCNO",      "IN_DOCDATE",   "INVOICE_NO",   "SHEET_RETURN", "UPDATE_ON",
                      "UPDATE_BY"});
    RowWriter lines(db, "M_TBL_DUTYSHEETDETAILS",
                    {"DOC_CODE",    "DOC_NO",          "TOUR_CODE",  "TOUR_ID",        "CHART_ID",
                     "TOUR_DATE",   "TOURTYPE_ID",     "TOUR_DESC",  "CUST_ID",        "VEH_ID",
                     "VEH_BRANDID", "FUL_ID",          "FUL_TYPE",   "TOUR_AMOUNT",    "HRS_WRKD",
                     "WRK_HRS",     "OT_HRS",          "OT_RATE",    "OT_AMOUNT",      "DIST_TOURED",
                     "KM_RATE",     "TOTAL_KM_AMOUNT", "PARKFEE_YN", "PARKFEE_AMOUNT", "DRV_ALLOWANCE",
                     "DS_TOTAL",    "DOC_STATUS",      "CREATED_ON", "CREATED_BY"});
    const QStringList journalColumns = {
        "DOC_CODE",  "DOC_NO",     "DOC_DATE",      "IN_DOCCODE", "IN_DOCNO",     "IN_DOCDATE", "DOC_DESC",
        "TO_BANKID", "TO_CUSTID",  "CUSTOMER_NAME", "VEH_ID",     "TOTAL_AMOUNT", "GST_AMOUNT", "GRAND_TOTAL",
        "CR_AMT",    "DB_AMT",     "CRDR",          "PAY_MODEID", "BANK_ID",      "INSTR_NO",   "INVOICE_NO",
        "REMARKS",   "DOC_STATUS", "CREATED_ON",    "CREATED_BY"};
    RowWriter journal(db, "M_TBL_TRANSACTION", journalColumns);

    // One journal row; amounts in paise, a side left empty stores 0.
    struct Entry
    {
        QString code;
        qint64 no = 0;
        QDate date;
        QString inCode;
        qint64 inNo = 0;
        qint64 bankId = 0; // 0: none (NULL)
        qint64 partyId = 0;
        QString partyName;
        qint64 vehId = 0;
        qint64 total = 0, gst = 0;
        qint64 credit = 0, debit = 0;
        QString invoiceNo;
    };
    auto post = [&](const Entry &e) {
        const bool cancelled = rng.bounded(50) == 0;
        const qint64 grand = e.total + e.gst;
        journal.add({e.code,
                     e.no,
                     e.date,
                     e.inCode.isEmpty() ? QVariant() : QVariant(e.inCode),
                     e.inNo ? QVariant(e.inNo) : QVariant(),
                     e.inNo ? QVariant(e.date) : QVariant(),
                     e.code + " " + QString::number(e.no),
                     e.bankId ? QVariant(e.bankId) : QVariant(),
                     e.partyId ? QVariant(e.partyId) : QVariant(),
                     e.partyName,
                     e.vehId ? QVariant(e.vehId) : QVariant(),
                     money(e.total),
                     money(e.gst),
                     money(grand),
                     money(e.credit),
                     money(e.debit),
                     e.credit ? "CR" : "DB",
                     qint64(1 + rng.bounded(3)),
                     e.bankId ? e.bankId : 0,
                     e.bankId ? QVariant(QString::number(100000 + rng.bounded(900000))) : QVariant(),
                     e.invoiceNo.isEmpty() ? QVariant() : QVariant(e.invoiceNo),
                     QVariant(),
                     cancelled ? "CNCL" : "APPRV",
                     stamp(e.date),
                     "CLERK"});
    };

    // The other documents, each a number of documents of one or two rows spread evenly over the days.
    enum class Party
    {
        Customer,
        Owner,
        None
    };
    struct Kind
    {
        QString partyCode; // the row on the party's side (empty: none)
        QString bankCode;  // the row on the bank's side (empty: none)
        Party party;
        bool partyCredit; // the party's row is a credit (else a debit)
        int documents;
        QString secondBankCode; // a transfer: the bank row's counterpart at another bank
    };
    const QList<Kind> kinds = {
        {"FRCR03", "FRDB03", Party::Customer, true, 120000, {}}, // customer receipts
        {"FTDB04", "FTCR04", Party::Owner, false, 100000, {}},   // owner payments
        {"FAAN03", {}, Party::Customer, true, 20000, {}},        // customer adjustments
        {"FAAN04", {}, Party::Owner, false, 20000, {}},          // owner adjustments
        {"CBPT01", {}, Party::Customer, false, 30000, {}},       // package-tour bookings
        {"FRCR06", "FRDB06", Party::Customer, true, 25000, {}},  // package-tour receipts
        {"ANCP05", {}, Party::Owner, true, 20000, {}},           // advice notes of package tours
        {"ANCP06", {}, Party::Owner, true, 20000, {}},
        {"FRCR04", "FRDB04", Party::Owner, true, 20000, {}}, // receipts from owners
        {{}, "BDAP01", Party::None, false, 30000, "BCAP01"}, // bank to bank
        {{}, "APCM01", Party::None, false, 30000, {}},       // payments, miscellaneous
        {{}, "FTDB01", Party::None, false, 20000, "FTCB01"}, // transfers between banks
        {{}, "FRDM01", Party::None, false, 15000, {}},       // receipts, miscellaneous
        {{}, "FRDB05", Party::None, false, 15000, {}},       // receipts of DNRI sheets
        {{}, "PAPT01", Party::None, false, 20000, {}},       // payments of package tours
    };
    QHash<QString, qint64> numbers;

    int sheet = 0;
    qint64 tourId = 0, invoiceNo = 0, adviceNo = 0;
    for (int day = 0; day < s.days; ++day) {
        const QDate date = s.firstDay().addDays(day);
        for (; sheet < s.dutySheets && registrationDay(s, sheet, s.dutySheets) <= date; ++sheet) {
            const qint64 no = sheet + 1;
            const int r = int(rng.bounded(100));
            // 90 sheets in a hundred reach an invoice once a journal is kept; the rest wait, go, or stop.
            const bool invoiced = s.journal && r < 90;
            QString status = invoiced ? (r < 70 ? "DNRI" : "DOFE")
                                      : QStringList{"APPRV", "APPRV", "APPRV", "CNCL", "CNCL",
                                                    "CNCL",  "WFTC",  "WFTC",  "DSPC", "CBPT"}
                                            .at(r % 10);
            if (!s.journal)
                status = sheet % 25 == 0 ? "CNCL" : "APPRV";
            const bool waiting = status == "WFTC";
            const int v = int(rng.bounded(s.vehicles));
            const qint64 owner = waiting ? 0 : vehicleOwner.at(v);
            const QList<qint64> &ds = driversOf.value(owner);
            const qint64 driver = waiting || ds.isEmpty() ? 0 : ds.at(rng.bounded(int(ds.size())));
            const qint64 customer = customerSkew.pick();
            const int tourDays = 1 + (rng.bounded(5) == 0 ? int(rng.bounded(6)) : 0);
            const QString invNo =
                invoiced ? QString("BLR/%1/%2").arg(date.year()).arg(++invoiceNo, 6, 10, QChar('0'))
                         : QString();
            const qint64 inDocNo = invoiced ? invoiceNo : 0;

            qint64 sheetTotal = 0;
            const int lineCount =
                s.tourLinesPerSheet > 0 ? 1 + int(rng.bounded(2 * s.tourLinesPerSheet - 1)) : 0;
            for (int l = 0; l < lineCount; ++l) {
                const qint64 tour = rupees(800, 6000), ot = 100 * 50 * rng.bounded(6), park = rupees(0, 300),
                             allowance = l == 0 ? 30000 : 0, km = rupees(0, 2500);
                const qint64 total = tour + ot + park + allowance + km;
                sheetTotal += total;
                const qint64 type = 1 + rng.bounded(tourTypes.size());
                lines.add({"VHS001",
                           no,
                           "VHS002",
                           ++tourId,
                           0,
                           date.addDays(std::min(l, tourDays - 1)),
                           type,
                           tourTypes.at(type - 1),
                           customer,
                           waiting ? 0 : v + 1,
                           waiting ? 0 : vehicleBrand.at(v),
                           waiting ? 0 : vehicleFuel.at(v),
                           waiting ? QString() : fuels.at(vehicleFuel.at(v) - 1),
                           money(tour),
                           "8.0000",
                           "8.0000",
                           QString::number(ot / 5000) + ".0000",
                           "50.00",
                           money(ot),
                           qint64(40 + rng.bounded(300)),
                           "12.00",
                           money(km),
                           park ? "Y" : "N",
                           money(park),
                           money(allowance),
                           money(total),
                           "APPRV",
                           date,
                           "CLERK"});
            }
            sheets.add({"VHS001",
                        date,
                        no,
                        date,
                        "CLERK",
                        name({"MR", "MS", "DR"}, surnames(), int(no)),
                        "MANAGER",
                        mobile(99, int(no)),
                        customer,
                        owner,
                        waiting ? 0 : v + 1,
                        driver,
                        "M" + QString::number(no),
                        tourDays,
                        date.addDays(tourDays - 1),
                        QDateTime(date, QTime(6 + rng.bounded(12), 15 * rng.bounded(4))),
                        "HOTEL " + QString::number(rng.bounded(200)),
                        rng.bounded(10) == 0 ? QVariant("GUEST ASKED FOR A CARRIER") : QVariant(),
                        status,
                        invoiced ? QVariant("VHS003") : QVariant(),
                        invoiced ? QVariant(inDocNo) : QVariant(),
                        invoiced ? QVariant(date.addDays(tourDays - 1)) : QVariant(),
                        invNo.isEmpty() ? QVariant() : QVariant(invNo),
                        status == "DNRI" || rng.bounded(4) == 0 ? "Y" : "N",
                        stamp(date),
                        "MANAGER"});
            if (!invoiced)
                continue;
            const qint64 gst = sheetTotal * 5 / 100;
            const QDate on = date.addDays(tourDays - 1);
            Entry inv{"VHS003",
                      inDocNo,
                      on,
                      "VHS001",
                      no,
                      0,
                      customer,
                      customerNames.at(customer - 1),
                      v + 1,
                      sheetTotal,
                      gst,
                      0,
                      sheetTotal + gst,
                      invNo};
            post(inv);
            // The owner's advice note names the sheet's invoice, as the program's own save does.
            const qint64 due = sheetTotal * 4 / 5;
            Entry advice{"ANCP04", ++adviceNo, on, "VHS003", inDocNo, 0, owner, ownerNames.at(owner - 1),
                         v + 1,    due,        0,  due,      0,       {}};
            post(advice);
        }
        if (!s.journal)
            continue;
        for (const Kind &k : kinds) {
            const qint64 n = qint64(k.documents) * (day + 1) / s.days - qint64(k.documents) * day / s.days;
            for (qint64 i = 0; i < n; ++i) {
                const QString numbering = k.partyCode.isEmpty() ? k.bankCode : k.partyCode;
                const qint64 no = ++numbers[numbering];
                const qint64 amount = rupees(500, 60000);
                qint64 party = 0;
                QString partyName;
                if (k.party == Party::Customer) {
                    party = customerSkew.pick();
                    partyName = customerNames.at(party - 1);
                } else if (k.party == Party::Owner) {
                    party = ownerSkew.pick();
                    partyName = ownerNames.at(party - 1);
                }
                if (!k.partyCode.isEmpty())
                    post({k.partyCode,
                          no,
                          date,
                          {},
                          0,
                          0,
                          party,
                          partyName,
                          0,
                          amount,
                          0,
                          k.partyCredit ? amount : 0,
                          k.partyCredit ? 0 : amount,
                          {}});
                if (k.bankCode.isEmpty())
                    continue;
                // The bank side mirrors the party's: money the party pays in is a debit at the bank.
                const bool bankDebit =
                    k.party == Party::None
                        ? (k.bankCode.startsWith("FR") || k.bankCode == "BDAP01" || k.bankCode == "FTDB01")
                        : k.partyCredit;
                const qint64 b = bank();
                post({k.bankCode,
                      no,
                      date,
                      {},
                      0,
                      b,
                      party,
                      partyName,
                      0,
                      amount,
                      0,
                      bankDebit ? 0 : amount,
                      bankDebit ? amount : 0,
                      {}});
                if (!k.secondBankCode.isEmpty()) {
                    const qint64 other = b % s.banks + 1;
                    post({k.secondBankCode,
                          no,
                          date,
                          {},
                          0,
                          other,
                          0,
                          {},
                          0,
                          amount,
                          0,
                          bankDebit ? amount : 0,
                          bankDebit ? 0 : amount,
                          {}});
                }
            }
        }
    }
    sheets.finish();
    lines.finish();
    journal.finish();
    t.commit();
}

/// Runs the benchmark on a fresh SQLite file as Main_Conn, then in a fresh schema of the PostgreSQL server that
/// VORANTIK_TEST_PG names (when it names one). Returns the exit code: 0 when every run stayed within its bounds.
inline int runOnEngines(const std::function<bool(const QString &engine)> &benchmark)
{
    QTextStream out(stdout);
    QTemporaryDir dir;
    bool within = true;

    AppSettings::DatabaseSettings sqlite;
    sqlite.driver = "QSQLITE";
    sqlite.name = dir.filePath("bench.db");
    QString err;
    if (!Db::open(sqlite, Db::MainConnection, &err)) {
        out << "SQLite: cannot open: " << err << "\n";
        return 1;
    }
    within = benchmark("SQLite") && within;
    QSqlDatabase::database(Db::MainConnection).close();

    const QString pg = qEnvironmentVariable("VORANTIK_TEST_PG");
    if (pg.isEmpty()) {
        out << "PostgreSQL: skipped (set VORANTIK_TEST_PG)\n";
        return within ? 0 : 1;
    }
    AppSettings::DatabaseSettings p;
    p.driver = "QPSQL";
    for (const QString &part : pg.split(' ', Qt::SkipEmptyParts)) {
        const QString k = part.section('=', 0, 0), v = part.section('=', 1);
        if (k == "host")
            p.host = v;
        if (k == "port")
            p.port = v.toInt();
        if (k == "user")
            p.user = v;
        if (k == "dbname")
            p.name = v;
    }
    const QString schema = QString("bench_%1").arg(QRandomGenerator::global()->generate(), 0, 16);
    if (!Db::open(p, "bench_admin", &err)) {
        out << "PostgreSQL: cannot open: " << err << "\n";
        return 1;
    }
    QSqlQuery(QSqlDatabase::database("bench_admin")).exec("CREATE SCHEMA " + schema);
    p.schema = schema;
    if (Db::open(p, Db::MainConnection, &err)) {
        within = benchmark("PostgreSQL") && within;
        QSqlDatabase::database(Db::MainConnection).close();
    } else {
        out << "PostgreSQL: cannot open: " << err << "\n";
    }
    QSqlQuery(QSqlDatabase::database("bench_admin")).exec("DROP SCHEMA " + schema + " CASCADE");
    return within ? 0 : 1;
}

} // namespace DataGen
