#pragma once

#include "sheetbills/invoice_data.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

class QWidget;

/// Masters, customers, duty sheets and tour lines for invoicing, written with plain INSERTs: home state
/// Kerala (code 32, SYS_CODE 1) and Karnataka (29, SYS_CODE 2); GST rates 2.5 + 2.5 or 5 on every duty-sheet
/// class; tour types 1 "LOCAL" (L8), 2 "OUTSTATION" (OS) and 3 "CITY" (no short code); vehicle 100 of owner
/// 10 with driver 1000; invoice bank 1.
namespace InvoiceFixture {

void seed(const QSqlDatabase &db);

/// A customer of the given state (SYS_CODE) with its three flags and invoice bank.
void addCustomer(const QSqlDatabase &db, qint64 custId, const QVariant &sysCode, const QString &reverseCharge,
                 const QString &roundGst, const QString &roundTotal, const QVariant &bankCode = 1);

/// A duty sheet of the customer, dated 05/05/2026, vehicle 100, driver 1000.
void addSheet(const QSqlDatabase &db, qint64 docNo, qint64 custId,
              const QString &status = QStringLiteral("DOFE"));

/// A tour line of the sheet: tour type and date, every other column from `values` (column → value).
void addTourLine(const QSqlDatabase &db, qint64 docNo, qint64 tourId, qint64 tourType,
                 const QVariantMap &values, const QDate &date = QDate(2026, 5, 5));

/// The tax situation of a customer, as the invoice window reads it.
Invoice::TaxSituation tax(const QSqlDatabase &db, qint64 custId);

/// What the invoice window would post for the sheet: its details and the figures of its generated lines.
Invoice::PostingInput posting(const QSqlDatabase &db, qint64 docNo, qint64 custId);

/// Generates the sheet's lines for its customer and posts the invoice with numbers drawn as the window draws
/// them; returns the document number.
qint64 invoice(const QSqlDatabase &db, qint64 docNo, qint64 custId,
               const QString &discount = QStringLiteral("0"));

/// One value of the first row of a query.
QVariant cell(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {});

/// The text of a window's label or one-line box, by objectName.
QString text(QWidget *window, const char *name);

} // namespace InvoiceFixture
