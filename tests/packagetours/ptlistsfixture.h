#pragma once

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

/// Package-tour bookings, their receipts, charges, duty sheets and tax invoices written straight into the
/// tables as the booking, money and invoice windows leave them, for the package-tour list and cancellation
/// tests.
namespace PtListsFixture {

/// A customer of the package tours.
void customer(const QSqlDatabase &db, qint64 id, const QString &name, const QString &mobile,
              const QString &type = QStringLiteral("CBPT"));

/// The booking's figures on its CBPT01 (and CBPT02) row, as text.
struct Figures
{
    QString tour = QStringLiteral("1000.00");
    QString extra = QStringLiteral("0");
    QString wctPer = QStringLiteral("0"), wct = QStringLiteral("0");
    QString stPer = QStringLiteral("0"), st = QStringLiteral("0");
    QString scPer = QStringLiteral("0"), sc = QStringLiteral("0");
    QString discPer = QStringLiteral("0"), disc = QStringLiteral("0");
    QString gst = QStringLiteral("0");
    QString grand = QStringLiteral("1000.00");
};

struct BookingRow
{
    qint64 no = 0;
    QDate docDate;
    QDate tourDate;
    qint64 custId = 0;
    QString status = QStringLiteral("PTWA");
    QString desc = QStringLiteral("MUNNAR 3 NIGHTS");
    int persons = 2;
    QVariant dsNo; // null: no duty sheet saved yet
    Figures figures;
    bool journalRow = true;
};
/// The booking row with its CBPT01 and CBPT02 journal rows; a "CNCL" booking is written cancelled on both
/// the booking and its CBPT01 row, as the cancellation leaves them.
void booking(const QSqlDatabase &db, const BookingRow &b);

/// A receipt against a booking: its FRCR06 row (and its bank row FRDB06).
void receipt(const QSqlDatabase &db, qint64 no, qint64 bookingNo, const QString &amount,
             const QString &status = QStringLiteral("APPRV"));
/// A charge (CFPT01) booked to a booking.
void charge(const QSqlDatabase &db, qint64 no, qint64 bookingNo, const QString &amount,
            const QString &status = QStringLiteral("APPRV"));
/// A duty sheet (VHS001) on vehicle 300 of owner 30 with driver 3000.
void sheet(const QSqlDatabase &db, qint64 no, const QString &status,
           const QString &mds = QStringLiteral("M-1"));
/// The owner 30, its vehicle 300 (brand 3) and driver 3000.
void vehicle(const QSqlDatabase &db);

/// A package-tour tax invoice (CBPT03) of a booking: taxable, CGST, SGST, IGST, total GST, grand total.
void invoice(const QSqlDatabase &db, qint64 no, const QDate &date, qint64 bookingNo, qint64 custId,
             const QStringList &amounts, const QString &status = QStringLiteral("APPRV"));

/// June 2026 of a small office:
/// - customers 701 RAVI MENON, 702 ANIL KUMAR, 703 SITA RAM (a registered one), 704 XYZ, 705 ABC XYZ,
///   706 XYZ ABC;
/// - bookings 1 (settled, charges 6000 and a cancelled one), 2 (settled, tour 3000.50 against charges 3000),
///   3 (duty sheet 501 live, 2000.25 received), 4 (booked, tour in July), 5 (cancelled), 6 (settled,
///   overpaid by 60, no charge), 7 (customer gone), 8 (no CBPT01 row), 9 (registered in July);
/// - invoices 11 to 14 live for bookings 1, 2, 6 and 3, 17 cancelled for booking 1, 15 for a booking that is
///   gone, 16 for a customer that is gone.
void worked(const QSqlDatabase &db);

} // namespace PtListsFixture
