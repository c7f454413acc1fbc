#pragma once

#include "core/db.h"
#include "core/gst_data.h"
#include "core/money.h"
#include "core/refusal.h"
#include "sheetbills/invoice_data.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

/// Work on invoices (VHS003) after they were posted: finding them, cancelling one, correcting the traveller's
/// name on one, and regenerating one's GST lines and figures under its own number and date.
namespace InvoiceMaint {

inline const QString AdviceCode = QStringLiteral("ANCP04");

// ---------------------------------------------------------------- the picker

/// The invoice picker's options, in the order they are tested.
enum class Option
{
    All = 1,
    InvoiceNo,
    Customer,
    Owner
};

/// One search: the date range (both days included), the option and its box's text.
struct Criteria
{
    QDate from, to;
    Option option = Option::All;
    QString value;
};

/// The invoices of the criteria, newest date first, then the higher number: DOC_DATE, DOC_NO, PARTY_NAME,
/// CUST_PHONE1, CUSTOMER_NAME, CUST_DESIG, CUST_PHONENO, VEH_BRAND, VEH_REGDNO, VO_NAME, VO_PHONE1, DRV_NAME,
/// DRV_MOBILENO, the seven amounts, DOC_STATUS, CREATED_ON, CREATED_BY, CNCL_ON, CNCL_BY. Customer, vehicle,
/// brand, owner and driver are outer-joined, so an invoice whose master row changed is still found. None when
/// the option's value is no whole number (nothing can match).
std::optional<SqlStatement> pickerStatement(const Criteria &criteria);

/// Who opens the invoice picker under which code, and what the chosen number becomes in its box.
struct Caller
{
    qint16 code;
    QString window;
    QString control;
    bool leadingBlank;
    QString loader;
};
inline const QString PickerName = QStringLiteral("frm_SearchInvoiceVHS003");
/// Code 1: the invoice cancellation (code 0 only browses).
const QList<Caller> &callers();
/// The number as the caller's box receives it; none for a code without a caller.
std::optional<QString> handOverText(qint16 code, const QString &docNo);

/// The name of a customer or owner for the picker's labels; none when the text is no whole number or no
/// such row exists. Throws DbError.
std::optional<QString> customerName(const QSqlDatabase &db, const QString &idText);
std::optional<QString> ownerName(const QSqlDatabase &db, const QString &idText);

// ---------------------------------------------------------------- one invoice

/// An invoice as the cancellation and the name correction show it (texts trimmed, no leading blank).
struct Shown
{
    qint64 docNo = 0;
    QString docDate, invoiceNo;
    qint64 sheetNo = 0;
    QString sheetDate;
    QString customerName; // the traveller, the invoice's own CUSTOMER_NAME
    QString billParty, brand, regdNo, driver;
    Money total, ext, wct, st, sc, disc, grand; // an empty column reads 0.00
    QString status;
    QString createdOnBy;   // "CREATED_ON - CREATED_BY"
    QString createdByOn;   // "CREATED_BY CREATED_ON"
    QString cancelledByOn; // "CNCL_BY - CNCL_ON"
    QString reason;
};
/// The invoice of that document number, whatever its status; none when there is none. The partners are
/// outer-joined. Throws DbError.
std::optional<Shown> findInvoice(const QSqlDatabase &db, qint64 docNo);

/// A number typed into a number box: a whole number, or none.
std::optional<qint64> readNumber(const QString &text);

// ---------------------------------------------------------------- cancellation

/// A live advice note that stands against an invoice.
struct Advice
{
    qint64 docNo = 0;
    QString docDate;
};
/// The newest live advice note (ANCP04) made against the invoice, found by its link alone. Throws DbError.
std::optional<Advice> liveAdvice(const QSqlDatabase &db, qint64 invoiceNo);
/// The seven lines that refuse the cancellation while an advice note stands.
QString adviceStandsText(qint64 invoiceNo, const QString &invoiceDate, const Advice &advice);

/// The cancellation refused because an advice note stands against the invoice; shown under the program's
/// own title.
class AdviceStands : public Refusal
{
public:
    AdviceStands(const QString &text, const Advice &advice) : Refusal(text), m_advice(advice) {}
    Advice advice() const { return m_advice; }

private:
    Advice m_advice;
};

inline const QString NoInvoice = QStringLiteral("PLEASE ENTER INVOICE NO PROPERLY ...");
inline const QString InvoiceCancelled = QStringLiteral("CANNOT PROCEED AS INVOICE IS ALREADY CANCELLED ....");

/// Cancels the invoice in one transaction: the invoice row is locked and must still be live, and no live
/// advice note may stand against it (AdviceStands); then the invoice is cancelled in the journal
/// (Journal::cancel: server time, the canceller's name held to its column), its duty sheet, while it still
/// points at this invoice, goes back to DOFE without an invoice (updated on now's date), and the sheet's GST
/// lines of this invoice are cancelled (server time). No advice note is ever touched. Throws Refusal
/// (NoInvoice, InvoiceCancelled, AdviceStands, a text too long for its column) or DbError; nothing is written
/// then.
void cancelInvoice(const QSqlDatabase &db, qint64 docNo, const QString &reason, const QString &by,
                   const QDateTime &now);

// ---------------------------------------------------------------- name correction

inline const QString NameCompulsory = QStringLiteral("CUSTOMER NAME IS COMPULSORY...., CANNOT PROCEED..");
inline const QString NameNotLive = QStringLiteral("CANNOT PROCEED AS INVOICE IS NOT LIVE ANYMORE ....");
/// Writes the trimmed name on the live invoice and on the duty sheet it was made from, in one transaction;
/// refused (NameNotLive) when the invoice is no longer live. Throws Refusal or DbError.
void correctName(const QSqlDatabase &db, qint64 docNo, const QString &name);

// ---------------------------------------------------------------- regeneration

/// A live invoice as the regeneration loads it: its own number, date and links, its customer's state and
/// current flags, and its own reverse-charge flag.
struct Regeneration
{
    qint64 docNo = 0;
    QDate docDate;
    qint64 sheetNo = 0;
    std::optional<qint64> custId;
    QString billParty, mds;
    Invoice::TaxSituation tax; // reverseCharge is the invoice's
    QString discountPercent;   // DISC_PER as stored, plain
    QString createdByOn, updateByOn;
};
/// The live invoice of that number with its duty sheet, customer and the customer's state; none when any is
/// missing or the invoice is cancelled. Throws DbError.
std::optional<Regeneration> loadRegeneration(const QSqlDatabase &db, qint64 docNo);

/// Lines built for a regeneration and not stored yet, with the figures they make.
struct Preview
{
    qint64 discountBasisPoints = 0;
    QList<Invoice::GstLine> lines;
    Gst::InvoiceFigures figures;
};
inline const QString FlagsNotUsable =
    QStringLiteral("CANNOT PROCEED AS ROUNDING GST OR REVERSE CHRG IS NEITHER Y NOR N ....");
/// Builds the duty sheet's lines anew from its tour lines, with the invoicing's one generator, and works out
/// their figures; reads only. Throws Refusal (states or flags unusable, a discount that is no whole percent
/// up to 100, a class without rates) or DbError.
Preview previewLines(const QSqlDatabase &db, const Regeneration &invoice, const QString &discountText);

/// Previewed lines as the lines grid lists them: by tour type, class and order of making, with each class's
/// HSN code and unit. Throws DbError.
QList<Invoice::ListedLine> listedLines(const QSqlDatabase &db, const QList<Invoice::GstLine> &lines);

/// The figures of the lines stored now, by the invoice's flags. Throws DbError.
Gst::InvoiceFigures storedFigures(const QSqlDatabase &db, const Regeneration &invoice);

inline const QString NotLiveAnymore =
    QStringLiteral("CANNOT PROCEED AS INVOICE IS CANCELLED OR ITS DUTYSHEET NO LONGER POINTS AT IT, PLEASE "
                   "LOAD IT AGAIN ....");

/// Why these figures cannot be stored: a grand total of zero rupees, or below zero.
std::optional<Refusal> rewriteRefusal(const Gst::InvoiceFigures &figures);

/// Rewrites the invoice in one transaction: the invoice must still be live and its duty sheet still point at
/// it (NotLiveAnymore); with a preview the sheet's lines are built again and must give the previewed figures
/// (Invoice::LinesChanged), then replace the stored ones; without one the stored lines must give `shown`. The
/// lines are linked to the invoice and set APPRV, the invoice's figures, SB_AMOUNT, DISC_PER (the percent the
/// lines carry) and narration are written under its own date, and the sheet's invoice date is the invoice's.
/// Throws Refusal or DbError; nothing is written then.
void rewriteInvoice(const QSqlDatabase &db, const Regeneration &invoice,
                    const std::optional<Preview> &preview, const Gst::InvoiceFigures &shown,
                    const QString &by, const QDateTime &now);

} // namespace InvoiceMaint
