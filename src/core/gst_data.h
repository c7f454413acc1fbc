#pragma once

#include "core/money.h"

#include <QString>
#include <optional>

/// The arithmetic of GST invoices: one charge line's discount, taxable amount, taxes and total, and the
/// invoice figures made from the sums of its lines. Amounts in paise, rates in basis points (2.5% is 250),
/// computed exactly: a figure shown with two decimals takes halves away from zero, a figure rounded to whole
/// rupees takes halves to the even neighbour.
namespace Gst {

inline const QString Yes = QStringLiteral("Y");
inline const QString No = QStringLiteral("N");

/// The three rates of a charge class (M_TBL_GST), in basis points.
struct Rates
{
    qint64 cgst = 0, sgst = 0, igst = 0;
};

/// The rates a line carries: central and state GST for a customer of the home state (state codes equal as
/// texts, trimmed), integrated GST for any other; never both.
Rates applicableRates(const Rates &classRates, const QString &stateCode, const QString &homeStateCode);

/// What one line carries besides its amount.
struct LineFigures
{
    Money discount;         // DISC_AMT
    Money taxable;          // TAXIBLE_AMT: the amount less the discount, to paise
    Money cgst, sgst, igst; // the tax amounts as written
    Money total;            // TOTAL_AMOUNT
};

/// One line of a class total `amount`, a discount in basis points (0 outside tour charges), its rates and the
/// customer's flags. Taxes are worked on the taxable amount: to whole rupees when roundGst is "Y", else kept
/// exact and shown to paise. The total is the taxable amount alone under reverse charge "Y", else the taxable
/// amount plus the exact taxes, brought to paise (so under "N" it may differ by a paisa from the sum of the
/// written columns). A flag that is neither "Y" nor "N" counts as "N" here.
LineFigures lineFigures(Money amount, qint64 discountBasisPoints, const Rates &rates, const QString &roundGst,
                        const QString &reverseCharge);

/// The sums of a sheet's lines, read from the database.
struct LineSums
{
    Money amount, discount, taxable, cgst, sgst, igst, total;
    Money taxedBase; // taxable amount of the lines that bear any tax
};

/// The figures of the invoice panel, which the posting stores.
struct InvoiceFigures
{
    Money amount;    // "TOTAL AMOUNT"
    Money discount;  // "LESS DISCOUNT AMT"
    Money taxable;   // "AMOUNT BEFORE TAX"
    Money taxedBase; // "TAXIBLE AMOUNT": the base the taxes were worked on
    Money cgst, sgst, igst, gst;
    Money grandTotal; // "AMOUNT AFTER TAX"
    QString words;    // "  words Rupees Only /- "; empty for a total below zero
};

/// Taxes rounded to whole rupees under "Y" (kept under "N", 0 for another flag); the grand total is the
/// amount before tax, plus the taxes unless under reverse charge, rounded to whole rupees under "Y"; either
/// other flag leaves it 0.
InvoiceFigures invoiceFigures(const LineSums &sums, const QString &roundGst, const QString &reverseCharge,
                              const QString &roundTotal);

/// A figure as a label shows it: one blank and the amount with two decimals (" 1234.50").
QString figure(Money amount);
/// A rate as the lines store and show it: the plain number ("9", "2.5", "0").
QString rateText(qint64 basisPoints);
/// A quantity or amount without trailing zeros ("3", "12.5").
QString plainNumber(Money amount);

/// The amount with exactly two decimals: halves away from zero, from a value kept in ten-thousandths of a
/// paisa.
Money fromExact(qint64 tenThousandthsOfPaise);

/// A discount of the whole amount, in basis points.
constexpr qint64 WholeDiscount = 10000;
/// The discount percent as typed ("2.5", two places at most), in basis points; nullopt for a text that is no
/// such number.
std::optional<qint64> readDiscount(const QString &text);

} // namespace Gst
