#pragma once

#include "core/db.h"
#include "core/gst_data.h"
#include "core/journal.h"
#include "core/money.h"
#include "core/refusal.h"
#include "reports/report_data.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

/// The customer's GST invoice (VHS003) of a duty sheet: the tax situation of the bill-to customer, the GST
/// lines per charge class, the invoice figures, numbering and posting, and the data of the printed invoice.
namespace Invoice {

inline const QString DocCode = QStringLiteral("VHS003");
inline const QString SheetCode = QStringLiteral("VHS001");
inline const QString OpenStatus = QStringLiteral("DOFE");
inline const QString Pending = QStringLiteral("PND");

inline const QString StateNotGiven = QStringLiteral("CANNOT PROCEED AS STATE CODE IS NOT GIVEN ....");
inline const QString HomeStateNotGiven =
    QStringLiteral("CANNOT PROCEED AS DEFAULT STATE CODE IS NOT GIVEN ....");
inline const QString GrandTotalZero = QStringLiteral("CANNOT PROCEED AS GRAND TOTAL IS ZERO ....");
inline const QString GrandTotalNegative =
    QStringLiteral("CANNOT PROCEED AS GRAND TOTAL IS LESS THAN ZERO ....");
inline const QString DiscountTooHigh =
    QStringLiteral("CANNOT PROCEED AS DISC(%) ON TOUR IS MORE THAN 100 ....");
inline const QString NoInvoiceNumber = QStringLiteral("PLEASE ENTER INVOICE NO-2 ....");
inline const QString SheetNotOpen = QStringLiteral("CANNOT PROCEED AS DUTYSHEET IS NOT IN DOFE STATUS ....");
inline const QString AlreadyInvoiced = QStringLiteral("CANNOT PROCEED AS DUTYSHEET IS ALREADY INVOICED ....");
/// "INVOICE NO : TST/2026-27/5 ALREADY EXISTS ....".
QString invoiceNumberTaken(const QString &invoiceNo);

// ---------------------------------------------------------------- tax situation

/// The bill-to customer's tax situation as the invoice window shows it (values trimmed, no leading blank).
struct TaxSituation
{
    QString stateCode;     // the customer's state's STATE_CODE; empty when not found
    QString homeStateCode; // the home state's (STATE_DEFAULT "Y"); empty when there is none
    QString reverseCharge = Gst::No;
    QString roundGst = Gst::Yes;
    QString roundTotal = Gst::Yes;
    bool customerFound = false;
};
/// Reads the home state (the lowest SYS_CODE marked "Y") and the customer with its state; no customer id, no
/// such customer or a customer whose state is missing leave the defaults with customerFound false. A NULL
/// flag reads as empty. Throws DbError.
TaxSituation readTaxSituation(const QSqlDatabase &db, std::optional<qint64> custId);
/// What stops the lines being generated and the invoice saved: the customer's state or the home state
/// missing (either would charge integrated GST without anyone noticing). Empty when both are known.
std::optional<Refusal> stateRefusal(const TaxSituation &tax);

// ---------------------------------------------------------------- GST lines

/// One GST line as the generation makes it.
struct GstLine
{
    int lineNo = 0; // order of making, 1, 2, ...
    int slno = 0;   // charge class (M_TBL_GST)
    qint64 tourTypeId = 0;
    QString description;
    QString qty; // exact decimal text
    Money rate, amount;
    qint64 discountBasisPoints = 0; // hundredths of a percent
    Gst::Rates rates;               // as applied
    Gst::LineFigures figures;
};

/// The sheet's lines made from its tour lines (the duty sheet's one set of tour lines), class by class:
/// tour charges, kilometre charge, fuel-price difference, overtime, night holding, airport pickup and drop,
/// parking and toll, driver allowance, maintenance, outstation. Reads only. Throws Refusal when a class with
/// charges has no M_TBL_GST row or a rate needs a division by zero, DbError on failure.
QList<GstLine> buildSheetLines(const QSqlDatabase &db, qint64 sheetNo, const TaxSituation &tax,
                               qint64 discountBasisPoints);
/// Replaces every line of the sheet (whatever its status) by these, as "PND", in one transaction (or the
/// caller's).
void replaceSheetLines(const QSqlDatabase &db, qint64 sheetNo, const QList<GstLine> &lines,
                       const QString &reverseCharge, const QString &by, const QDateTime &now);
/// The invoice window's generation: checks the states and the discount (a whole percent from 0 to 100), then
/// builds and stores the lines in one transaction, re-checking there that the sheet is still in DOFE. Returns
/// the number of lines. Throws Refusal with the message, DbError on failure; nothing stays half-done.
int generateLines(const QSqlDatabase &db, qint64 sheetNo, const TaxSituation &tax,
                  const QString &discountText, const QString &by, const QDateTime &now);

/// One stored line as the lines grid shows it: quantities and percentages as stored ("2", "2.5"), amounts
/// as values (none for an empty column).
struct ListedLine
{
    QString description, hsn, uom, qty;
    std::optional<Money> rate, amount;
    QString discPer;
    std::optional<Money> taxable;
    QString cgstPer;
    std::optional<Money> cgst;
    QString sgstPer;
    std::optional<Money> sgst;
    QString igstPer;
    std::optional<Money> igst, total;
};
/// The sheet's lines with a GST class row (every status), by tour type, class and order of making.
QList<ListedLine> sheetLines(const QSqlDatabase &db, qint64 sheetNo);
/// The sums over every line of the sheet (every status, with or without a class row).
Gst::LineSums sheetSums(const QSqlDatabase &db, qint64 sheetNo);
/// The same sums over lines not stored yet.
Gst::LineSums sumLines(const QList<GstLine> &lines);

// ---------------------------------------------------------------- numbering and posting

/// The duty sheet being invoiced, as its window hands it over: the sheet's number and date, the ids it
/// looked up (none when a box holds no id), and the texts the user typed or the lookups filled (trimmed).
struct SheetDetails
{
    qint64 docNo = 0;
    QString docCode = SheetCode;
    QDate docDate;
    QString paxName, desig, mobile;
    std::optional<qint64> billCustId;
    QString billCustName;
    std::optional<qint64> vehId, drvId;
    QString brand, regdNo;
    QString mds;
    QString remarks;
};

/// What the posting takes from the invoice window.
struct PostingInput
{
    SheetDetails sheet;
    QDate invoiceDate;
    bool newNumber = true; // "&NEW INVOICE NO"; else the number typed under "&KEEP OLD INVOICE NO"
    QString keptNumber;    // trimmed
    Gst::InvoiceFigures figures;
    QString reverseCharge;
};

/// Why the invoice cannot be posted: a grand total that is zero (in whole rupees) or below, an empty kept
/// number, or one that a live invoice already carries (these two name txt_InvoiceNO2). Throws DbError.
std::optional<Refusal> postingRefusal(const QSqlDatabase &db, const PostingInput &in);
/// The question before posting, and the report after it (document number, not the invoice number).
QString confirmText(const PostingInput &in);
QString successText(const PostingInput &in, qint64 docNo);

/// Draws the invoice's document number (counter VHS003, one series for all years). Outside any transaction:
/// like every other document number it stays used when the posting does not happen.
qint64 drawDocumentNumber(const QSqlDatabase &db);

/// What the posting refuses when the GST lines no longer bill what the user confirmed: another workstation
/// regenerated them, a tour line changed after they were generated, or the customer's tax situation changed.
inline const QString LinesChanged =
    QStringLiteral("CANNOT PROCEED AS THE DUTYSHEET OR ITS GST LINES HAVE CHANGED SINCE THEY WERE SHOWN, "
                   "PLEASE GENERATE LIST AGAIN AND VERIFY THE AMOUNTS ....");

/// The invoice's figures in its journal row: the amounts, taxes and words, the customer's debit of the grand
/// total and its narration. The posting writes them, and a regeneration writes them again over the live row.
Journal::JournalRow &setFigures(Journal::JournalRow &row, const Gst::InvoiceFigures &f, Money discountPercent,
                                qint64 docNo, const QDate &invoiceDate);
/// The invoice's journal row: the customer debited with the grand total.
Journal::JournalRow journalRow(const PostingInput &in, qint64 docNo, const QString &invoiceNo,
                               Money discountPercent, const QString &by, const QDateTime &now);
/// Posts the invoice in one transaction. It locks the sheet first (refused with SheetNotOpen when another
/// workstation moved it out of DOFE, AlreadyInvoiced while a live invoice still bills it), rebuilds the
/// sheet's lines from its tour lines and refuses with LinesChanged unless they, their sums and the figures
/// the user confirmed all agree with the stored GST lines; then it takes the invoice number (under "&NEW
/// INVOICE NO" the next serial of the financial year, drawn here so that a posting that does not happen
/// gives it back; a kept number re-checked), writes the journal row through Journal::post, marks the GST
/// lines APPRV under this invoice and moves the sheet to APPRV. Returns the invoice number. Throws Refusal or
/// DbError; on either, nothing is written (the document number stays used).
QString postInvoice(const QSqlDatabase &db, const PostingInput &in, qint64 docNo, const QString &by,
                    const QDateTime &now);

/// The duty-sheet window's one-step invoice: the invoice the GST invoice window would post for the sheet
/// with no discount, a new invoice number and the given date, its lines built now but not yet stored.
struct OneStepInvoice
{
    PostingInput input;
    QList<GstLine> lines;
};
/// Works the one-step invoice out (reads only). Throws Refusal (a state missing, a class without rates),
/// DbError on failure.
OneStepInvoice prepareOneStep(const QSqlDatabase &db, const SheetDetails &sheet, const QDate &invoiceDate);
/// Checks postingRefusal, draws the document number, then stores the lines and posts them in one
/// transaction, exactly as postInvoice posts. Returns the document number. Throws Refusal or DbError.
qint64 postOneStep(const QSqlDatabase &db, const OneStepInvoice &invoice, const QString &by,
                   const QDateTime &now);

// ---------------------------------------------------------------- print

/// The printed invoice's data command: the invoice with its customer, vehicle, state and bank (the last ones
/// optional, so an invoice always prints), then its GST lines. Parameter Param1: the document number.
ReportCommand ENV_VHS003_GST(const QSqlDatabase &db);
/// The layout an invoice prints with, by its reverse-charge flag: "N" REPT_VHS003_GST, "Y" REPT_VHS003_GST2;
/// empty for any other flag or no such invoice. Throws DbError.
QString printLayout(const QSqlDatabase &db, qint64 docNo);

} // namespace Invoice
