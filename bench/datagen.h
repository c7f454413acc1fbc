#pragma once

// Generates registration data for the benchmarks: masters, customers, owners, vehicles, drivers and duty
// sheets, spread over a span of registration days, the same on every run (a fixed seed). Later list
// benchmarks reuse it.
#include "core/db.h"

#include <QDate>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>
#include <functional>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace DataGen {

struct Sizes
{
    int customers = 20000;
    int owners = 5000;
    int vehicles = 15000;
    int drivers = 20000;
    int dutySheets = 50000;
    QDate lastDay = QDate(2026, 3, 31); // the latest registration day
    int days = 730;                     // registrations spread over this many days before it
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

/// A day of registration: spread evenly over the span, so a month holds about 1/24 of each register.
inline QDate registrationDay(const Sizes &s, int i, int n)
{
    return s.lastDay.addDays(-(qint64(s.days - 1) * (n - 1 - i)) / qMax(1, n - 1));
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
    for (int i = 0; i < 3; ++i)
        Db::exec(db, "INSERT INTO MST_FUEL (FUL_ID, FUL_TYPE) VALUES (?, ?)",
                 {i + 1, QStringList{"DIESEL", "PETROL", "CNG"}.at(i)});
    for (int i = 0; i < 6; ++i)
        Db::exec(db, "INSERT INTO MST_VEHICLECOLOR (COLOR_ID, COLOR_NAME) VALUES (?, ?)",
                 {i + 1, QStringList{"WHITE", "SILVER", "BLACK", "GREY", "RED", "BLUE"}.at(i)});
    Db::exec(db, "INSERT INTO M_TBL_STATE (SYS_CODE, STATE_CODE, STATE_NAME, STATE_DEFAULT) VALUES (1, 29, "
                 "'KARNATAKA', 'Y')");

    auto name = [&rng](const QStringList &a, const QStringList &b, int i) {
        return a.at(rng.bounded(a.size())) + " " + b.at(rng.bounded(b.size())) + " " + QString::number(i);
    };
    auto mobile = [](int base, int i) { return QString::number(qint64(base) * 100000000 + i).right(10); };

    {
        QList<QVariantList> c(12);
        for (int i = 0; i < s.customers; ++i) {
            const QDate on = registrationDay(s, i, s.customers);
            c[0] << i + 1;
            c[1] << (i % 20 == 0 ? "CBPT" : "CFDH");
            c[2] << name(surnames(), firms(), i + 1);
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
        }
        insertRows(db,
                   "INSERT INTO M_TBL_CUSTOMER (CUST_ID, CUST_TYPE, CUSTOMER_NAME, PARTY_ID, CUST_PHONE1, "
                   "CONT_PERSON, "
                   "CONT_PERSON_PHONE1, CUST_EMAIL, CREATED_ON, CREATED_BY, UPDATE_ON, UPDATE_BY) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   c);
    }
    {
        QList<QVariantList> c(9);
        for (int i = 0; i < s.owners; ++i) {
            c[0] << i + 1;
            c[1] << name(surnames(), {"MOTORS", "CABS", "TRAVELS", "FLEET"}, i + 1) +
                        (i % 97 == 0 ? " BLOCKED" : "");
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
    QList<qint64> vehicleOwner;
    {
        QList<QVariantList> c(11);
        for (int i = 0; i < s.vehicles; ++i) {
            const qint64 owner = 1 + rng.bounded(s.owners);
            vehicleOwner << owner;
            c[0] << i + 1;
            c[1] << owner;
            c[2] << 1 + rng.bounded(brands.size());
            c[3] << QString("KA%1%2%3")
                        .arg(1 + rng.bounded(60), 2, 10, QChar('0'))
                        .arg(QChar('A' + rng.bounded(26)))
                        .arg(i, 5, 10, QChar('0'));
            c[4] << 1 + rng.bounded(3);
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
            const qint64 owner = 1 + rng.bounded(s.owners);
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
    {
        // Each sheet pairs a vehicle with a driver of the same owner where the owner has one.
        QHash<qint64, QList<qint64>> driversOf;
        for (int i = 0; i < driverOwner.size(); ++i)
            driversOf[driverOwner.at(i)] << i + 1;
        QList<QVariantList> c(7);
        for (int i = 0; i < s.dutySheets; ++i) {
            const int v = rng.bounded(s.vehicles);
            const qint64 owner = vehicleOwner.at(v);
            const QList<qint64> &ds = driversOf.value(owner);
            c[0] << "VHS001";
            c[1] << i + 1;
            c[2] << registrationDay(s, i, s.dutySheets);
            c[3] << owner;
            c[4] << v + 1;
            c[5] << (ds.isEmpty() ? qint64(0) : ds.at(rng.bounded(int(ds.size()))));
            c[6] << (i % 25 == 0 ? "CNCL" : "APPRV");
        }
        insertRows(
            db,
            "INSERT INTO M_TBL_DUTYSHEET (DOC_CODE, DOC_NO, DOC_DATE, VO_ID, VEH_ID, DRV_ID, DOC_STATUS) "
            "VALUES (?, ?, ?, ?, ?, ?, ?)",
            c);
    }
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
