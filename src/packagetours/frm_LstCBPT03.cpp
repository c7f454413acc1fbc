#include "packagetours/frm_LstCBPT03.h"

#include "core/fields.h"
#include "funds/fundlistscope.h"
#include "packagetours/optionboxes.h"
#include "packagetours/ptlistlooks.h"
#include "packagetours/ptlists_data.h"
#include "shell/inputrules.h"
#include "shell/windowroutines.h"

#include <QComboBox>

namespace {

using F = GridColumn::Format;

constexpr int InvoiceNoColumn = 3;

// "NAME - dd/MM/yyyy HH:mm:ss", who then when.
ListCell byOn(int column, const QString &byField, const QString &onField)
{
    return ListCell::made(column, {byField, onField}, [](const QVariantList &v) {
        return QVariant(v.value(0).toString().trimmed() + QStringLiteral(" - ") +
                        FieldValues::dateCaption(v.value(1)));
    });
}

ListFilter invoiceFilter()
{
    return [](QWidget *window, QGridLayout *area) -> std::function<void(ListInputs &)> {
        auto *o = new OptionBoxes(window, area);
        QComboBox *status = o->addList("Label3", "STAT&US", "Cmb_Status");
        OptionBoxes::fill(status, [] { return PackageTourLists::invoiceStatuses(Db::main()); });
        o->add("FOR &ALL RECORD");
        o->add("&CUSTOMER NAME LIKE ", "txt_CustName");
        o->add("CUSTOMER MO&BILE", "txt_MobNO");
        applyInputRule(o->box(2), InputRule::UpperCase);
        applyInputRule(o->box(3), InputRule::Digits);
        return [o, status](ListInputs &in) {
            in.values.insert("status", status->currentText().trimmed());
            in.values.insert("by", o->chosen());
            in.values.insert("value", o->chosenText().trimmed());
        };
    };
}

ListQuery invoiceQuery(SqlStatement (*build)(const PackageTourLists::InvoiceFilter &))
{
    return [build](const ListInputs &in) -> std::optional<SqlStatement> {
        return build({in.from, in.to, in.value("status").toString(),
                      PackageTourLists::InvoiceFilter::By(in.value("by").toInt()),
                      in.value("value").toString()});
    };
}

} // namespace

ListDeclaration frm_LstCBPT03::declaration()
{
    ListDeclaration d;
    d.windowName = "frm_LstCBPT03";
    d.caption = "LIST OF TAX INVOICES FOR PACKAGE TTOUR";
    // clang-format off
    d.columns = {{.caption = "",              .widthTwips = 120},
                 {.caption = "SLNO",          .widthTwips = 800,  .format = F::Integer},
                 {.caption = "INVOICE DT",    .widthTwips = 1200, .format = F::Date,    .field = "DOC_DATE"},
                 {.caption = "INVOICE NO",    .widthTwips = 1300, .format = F::Integer, .field = "DOC_NO"},
                 {.caption = "CUSTOMER NAME", .widthTwips = 2500, .format = F::Text,    .field = "CUSTOMER_NAME"},
                 {.caption = "MOBILE",        .widthTwips = 1200, .format = F::Text,    .field = "CUST_PHONE1"},
                 {.caption = "AMOUNT",        .widthTwips = 1800, .format = F::Amount,  .field = "TOTAL_AMOUNT"},
                 {.caption = "CGST AMT",      .widthTwips = 1500, .format = F::Amount,  .field = "CGST_AMOUNT"},
                 {.caption = "SGST AMT",      .widthTwips = 1500, .format = F::Amount,  .field = "SGST_AMOUNT"},
                 {.caption = "IGST AMT",      .widthTwips = 1500, .format = F::Amount,  .field = "IGST_AMOUNT"},
                 {.caption = "GST AMT",       .widthTwips = 1500, .format = F::Amount,  .field = "ST_AMOUNT"},
                 {.caption = "TOTAL AMT",     .widthTwips = 2000, .format = F::Amount,  .field = "GRAND_TOTAL"},
                 {.caption = "CUSTOMER NO",   .widthTwips = 1500, .format = F::Integer, .field = "TO_CUSTID"},
                 {.caption = "DOCUMNT NO",    .widthTwips = 1500, .format = F::Integer, .field = "IN_DOCNO"},
                 {.caption = "DOCUMNT DT",    .widthTwips = 1200, .format = F::Date,    .field = "BOOK_DATE"},
                 {.caption = "TOUR DESC",     .widthTwips = 3000, .format = F::Text,    .field = "TOUR_SHORTDESC"},
                 {.caption = "TOTL NOS",      .widthTwips = 1200, .format = F::Integer, .field = "NOOF_CUST"},
                 {.caption = "MEAL PLAN",     .widthTwips = 1200, .format = F::Text,    .field = "MEAL_PLAN"},
                 {.caption = "STATUS",        .widthTwips = 1000, .format = F::Text,    .field = "DOC_STATUS"},
                 {.caption = "CREATED BY-ON", .widthTwips = 4500},
                 {.caption = "CNCL BY-ON",    .widthTwips = 4500}};
    // clang-format on
    d.cells = {ListCell::serial(1), byOn(19, "CREATED_BY", "CREATED_ON"), byOn(20, "CNCL_BY", "CNCL_ON")};
    d.placeholder = QStringList(d.columns.size(), QString());
    for (int c = 6; c <= 11; ++c)
        d.placeholder[c] = "0.00";
    d.query = invoiceQuery(&PackageTourLists::invoiceList);
    d.filters = {invoiceFilter()};

    // The sums per status stand under the list, over the same invoices.
    ListTotals sums;
    sums.objectName = "Grid2";
    // clang-format off
    sums.columns = {{.caption = "",       .widthTwips = 120},
                    {.caption = "STATUS", .widthTwips = 1000, .format = F::Text, .field = "DOC_STATUS"}};
    // clang-format on
    sums.placeholder = {"", ""};
    const QList<QPair<const char *, const char *>> summed{
        {"TOTAL AMOUNT", "TOTAL_AMOUNT"}, {"TOTAL CGST", "CGST_AMOUNT"}, {"TOTAL SGST", "SGST_AMOUNT"},
        {"TOTAL IGST", "IGST_AMOUNT"},    {"TOTAL GST", "ST_AMOUNT"},    {"GRAND TOTAL", "GRAND_TOTAL"}};
    for (const auto &[caption, field] : summed) {
        sums.cells << FundLists::paiseAmount(int(sums.columns.size()), field);
        sums.columns << GridColumn{
            .caption = caption, .widthTwips = 2000, .align = Qt::AlignLeft, .format = F::Amount};
        sums.placeholder << "0.00";
    }
    sums.query = invoiceQuery(&PackageTourLists::invoiceTotals);
    d.totals3 = sums;
    d.looks = FundLists::statusLooks(false);
    d.onPick = [](QWidget *window, const GridModel &rows, int row) {
        const qint64 no = rows.whole(row, InvoiceNoColumn);
        if (no <= 0)
            return;
        window->repaint();
        PackageTourListsUi::printInvoice(no, window);
    };
    return d;
}

frm_LstCBPT03::frm_LstCBPT03(QWidget *parent) : ListWindow(declaration(), parent) {}
