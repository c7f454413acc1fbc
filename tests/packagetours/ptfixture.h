#pragma once

#include "core/money.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

/// A small package-tour office: two states (Kerala the home state), two package-tour customers (Ravi of
/// Tamil Nadu, Anu of Kerala), a bank, a pay mode, three package-tour account heads, the package rates
/// (CGST 2.5, SGST 2.5, IGST 5), one owner with a vehicle and a driver, and duty sheets billed to the
/// customers; bookings, receipts, payments and charges are added by each test.
namespace PtFixture {

inline const QDate Today(2026, 7, 10);
constexpr qint64 Ravi = 601;   // of Tamil Nadu: integrated GST
constexpr qint64 Anu = 603;    // of Kerala, the home state: central and state GST
constexpr qint64 Sheet1 = 501; // Ravi's
constexpr qint64 Sheet2 = 502; // Ravi's
constexpr qint64 AnusSheet = 503;
constexpr qint64 CancelledSheet = 504; // Ravi's, cancelled

void seed(const QSqlDatabase &db);

/// Saves a booking of the customer whose grand total is the tour cost; returns its number.
qint64 booking(qint64 custId, Money tourCost);

/// A package-tour receipt against the booking: its FRCR06 and FRDB06 rows under one number.
void receipt(qint64 docNo, qint64 bookingNo, qint64 custId, Money amount, const QDate &date,
             const QString &status = QStringLiteral("APPRV"));
/// A package-tour payment of the customer under a head.
void payment(qint64 docNo, qint64 custId, const QString &head, Money amount, const QDate &date,
             const QString &remarks = QStringLiteral("PAID"),
             const QString &status = QStringLiteral("APPRV"));
/// A package-tour charge of the customer for the booking under a head.
void charge(qint64 docNo, qint64 custId, qint64 bookingNo, const QString &head, Money amount,
            const QDate &date, const QString &status = QStringLiteral("APPRV"));
/// A payment to the owner made from a duty sheet (FTCR04 naming the sheet).
void ownerPayment(qint64 docNo, qint64 sheetNo, Money amount, const QDate &date,
                  const QString &status = QStringLiteral("APPRV"));

qint64 count(const QString &sql, const QVariantList &values = {});
QString text(const QString &sql, const QVariantList &values = {});
Money amount(const QString &sql, const QVariantList &values = {});

} // namespace PtFixture
