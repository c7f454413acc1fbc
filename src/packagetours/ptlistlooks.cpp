#include "packagetours/ptlistlooks.h"

#include "invoices/invoicelists_data.h"
#include "shell/windowroutines.h"

namespace PackageTourListsUi {

FillLooks bookingStatusLooks()
{
    const QStringList statuses{"APPRV", "CNCL", "PTWA", "PTWC"};
    FillLooks l;
    l.fields = {"DOC_STATUS"};
    for (quint32 bgr : {0xFFFFC0u, 0x80C0FFu, 0xFFC0FFu, 0xC0FFC0u})
        l.looks << GridLook{colorFromBgr(bgr), {}, {}, {}};
    l.choose = [statuses](const QVariantList &v) {
        return int(statuses.indexOf(v.value(0).toString().trimmed()));
    };
    l.fromColumn = 1;
    return l;
}

FillLooks profitLooks(const QStringList &fields, std::function<Money(const QVariantList &)> difference)
{
    FillLooks l;
    l.fields = fields;
    l.looks = {GridLook{colorFromBgr(0xFFFFC0), {}, {}, {}}, GridLook{colorFromBgr(0x80C0FF), {}, {}, {}}};
    l.choose = [difference](const QVariantList &v) {
        try {
            return difference(v).roundedToRupee(Money::Rounding::HalfEven) > Money() ? 0 : 1;
        } catch (const AmountOutOfRange &) {
            return -1;
        }
    };
    l.fromColumn = 1;
    return l;
}

ListCell regional(int column, const QString &field)
{
    return ListCell::made(column, {field}, [](const QVariantList &v) {
        return QVariant(InvoiceLists::regionalAmount(Money::fromVariant(v.value(0))));
    });
}

namespace {
InvoicePrinter &printer()
{
    static InvoicePrinter p;
    return p;
}
} // namespace

void setInvoicePrinter(InvoicePrinter p)
{
    printer() = std::move(p);
}

void printInvoice(qint64 invoiceNo, QWidget *over)
{
    if (printer())
        printer()(invoiceNo, over);
}

} // namespace PackageTourListsUi
