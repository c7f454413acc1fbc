#include "core/gst_data.h"

#include "core/words.h"

#include <QRegularExpression>
#include <exception>

namespace Gst {

using R = Money::Rounding;

Rates applicableRates(const Rates &classRates, const QString &stateCode, const QString &homeStateCode)
{
    if (stateCode.trimmed() == homeStateCode.trimmed())
        return {classRates.cgst, classRates.sgst, 0};
    return {0, 0, classRates.igst};
}

Money fromExact(qint64 tenThousandthsOfPaise)
{
    return Money::fromPaise(roundedDivide(tenThousandthsOfPaise, 10000, R::HalfUp));
}

LineFigures lineFigures(Money amount, qint64 discountBasisPoints, const Rates &rates, const QString &roundGst,
                        const QString &reverseCharge)
{
    LineFigures f;
    const qint64 paise = amount.paise();
    // The discount is exact until it is written; the taxable amount is cut to paise from the exact
    // difference.
    f.discount = Money::fromPaise(roundedDivide(paise * discountBasisPoints, WholeDiscount, R::HalfUp));
    f.taxable = Money::fromPaise(
        roundedDivide(paise * (WholeDiscount - discountBasisPoints), WholeDiscount, R::HalfUp));

    const qint64 base = f.taxable.paise();
    const bool whole = roundGst.trimmed() == Yes;
    qint64 exactTaxes = 0; // ten-thousandths of a paisa
    auto tax = [&](qint64 bp) {
        const qint64 exact = base * bp;
        if (whole) {
            const Money t = Money::fromPaise(roundedDivide(exact, 1000000, R::HalfEven) * 100);
            exactTaxes += t.paise() * 10000;
            return t;
        }
        exactTaxes += exact;
        return fromExact(exact);
    };
    f.cgst = tax(rates.cgst);
    f.sgst = tax(rates.sgst);
    f.igst = tax(rates.igst);

    if (reverseCharge.trimmed() == Yes)
        f.total = f.taxable;
    else
        f.total = fromExact(base * 10000 + exactTaxes);
    return f;
}

InvoiceFigures invoiceFigures(const LineSums &sums, const QString &roundGst, const QString &reverseCharge,
                              const QString &roundTotal)
{
    InvoiceFigures f;
    f.amount = sums.amount;
    f.discount = sums.discount;
    f.taxable = sums.taxable;
    f.taxedBase = sums.taxedBase;

    const QString rg = roundGst.trimmed();
    if (rg == Yes) {
        f.cgst = sums.cgst.roundedToRupee(R::HalfEven);
        f.sgst = sums.sgst.roundedToRupee(R::HalfEven);
        f.igst = sums.igst.roundedToRupee(R::HalfEven);
    } else if (rg == No) {
        f.cgst = sums.cgst;
        f.sgst = sums.sgst;
        f.igst = sums.igst;
    }
    f.gst = f.cgst + f.sgst + f.igst;

    const QString rc = reverseCharge.trimmed();
    const QString rt = roundTotal.trimmed();
    if ((rc == Yes || rc == No) && (rt == Yes || rt == No)) {
        // Under reverse charge the customer pays the tax to the government: it is shown, never added.
        const Money after = rc == Yes ? f.taxable : f.taxable + f.gst;
        f.grandTotal = rt == Yes ? after.roundedToRupee(R::HalfEven) : after;
    }
    try {
        f.words = rupeesWordsInvoice(f.grandTotal);
    } catch (const std::exception &) {
        // Below zero or beyond what the words can spell: no words, and the posting refuses such a total.
    }
    return f;
}

QString figure(Money amount)
{
    return ' ' + amount.toString();
}

QString rateText(qint64 basisPoints)
{
    return plainNumber(Money::fromPaise(basisPoints));
}

QString plainNumber(Money amount)
{
    QString t = amount.toString();
    while (t.endsWith('0'))
        t.chop(1);
    if (t.endsWith('.'))
        t.chop(1);
    return t == "-0" ? QStringLiteral("0") : t;
}

std::optional<qint64> readDiscount(const QString &text)
{
    static const QRegularExpression percent(QStringLiteral("^\\d{1,9}(\\.\\d{0,2})?$"));
    const QString t = text.trimmed();
    if (!percent.match(t).hasMatch())
        return std::nullopt;
    return Money::parse(t)->paise();
}

} // namespace Gst
