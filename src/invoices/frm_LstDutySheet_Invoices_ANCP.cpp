#include "invoices/frm_LstDutySheet_Invoices_ANCP.h"

#include "invoices/invoicelists_data.h"
#include "shell/messages.h"
#include "shell/registerwindow.h"
#include "shell/windowroutines.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QPalette>

namespace {

using F = GridColumn::Format;

// Light cyan where the advice note was found (all three counts agree), light orange and bold where not.
FillLooks foundLooks(const QStringList &fields, std::function<bool(const QVariantList &)> found)
{
    const QColor text = QApplication::palette().color(QPalette::ButtonText);
    QFont bold = QApplication::font();
    bold.setBold(true);
    FillLooks l;
    l.fields = fields;
    l.looks = {GridLook{colorFromBgr(0xFFFFC0), text, {}, {}},
               GridLook{colorFromBgr(0x80C0FF), text, bold, {}}};
    l.choose = [found](const QVariantList &v) { return found(v) ? 0 : 1; };
    l.fromColumn = 1;
    return l;
}

ListFilter statusFilter(const std::shared_ptr<QComboBox *> &kept)
{
    return [kept](QWidget *window, QGridLayout *area) -> std::function<void(ListInputs &)> {
        auto *caption = new QLabel("STAT&US", window);
        caption->setObjectName("Label3");
        auto *box = new QComboBox(window);
        box->setObjectName("Cmb_Status");
        box->setMinimumWidth(twips(1695));
        caption->setBuddy(box);
        area->addWidget(caption, 0, 0);
        area->addWidget(box, 0, 1);
        area->setRowStretch(1, 1);
        // Read once, when the window opens: "%" first and chosen.
        try {
            RegisterWindow::BusyCursor busy;
            const QStringList statuses = InvoiceLists::sheetStatuses(Db::main());
            if (!statuses.isEmpty())
                box->addItems(QStringList{"%"} + statuses);
        } catch (const DbError &e) {
            Msg::info(e.text());
        }
        if (box->count() > 0)
            box->setCurrentIndex(0);
        *kept = box;
        return [box](ListInputs &in) { in.values.insert("status", box->currentText().trimmed()); };
    };
}

ListQuery rangeQuery(SqlStatement (*build)(const QDate &, const QDate &, const QString &))
{
    return [build](const ListInputs &in) -> std::optional<SqlStatement> {
        return build(in.from, in.to, in.value("status").toString());
    };
}

} // namespace

ListDeclaration frm_LstDutySheet_Invoices_ANCP::declaration(const std::shared_ptr<QComboBox *> &status)
{
    ListDeclaration d;
    d.windowName = "frm_LstDutySheet_Invoices_ANCP";
    d.caption = "LIST OF DUTYSHEET WITH INVOICE AND ADVICE NO DATE";
    // clang-format off
    d.columns = {{.caption = "",           .widthTwips = 120},
                 {.caption = "SLNO",       .widthTwips = 900,  .format = F::Integer},
                 {.caption = "RETURN DT",  .widthTwips = 1000, .format = F::Date,    .field = "RETURN_DATE"},
                 {.caption = "STATUS",     .widthTwips = 1200, .format = F::Text,    .field = "DOC_STATUS"},
                 {.caption = "DS-NO",      .widthTwips = 1500, .format = F::Integer, .field = "DOC_NO"},
                 {.caption = "DS-DATE",    .widthTwips = 1200, .format = F::Date,    .field = "DOC_DATE"},
                 {.caption = "MDS NO",     .widthTwips = 1500, .format = F::Text,    .field = "MDS_NO"},
                 {.caption = "INVOICE NO", .widthTwips = 1500, .format = F::Integer, .field = "IN_DOCNO"},
                 {.caption = "INVOICE DT", .widthTwips = 1200, .format = F::Date,    .field = "IN_DOCDATE"},
                 {.caption = "ADVICE NO",  .widthTwips = 1500, .format = F::Integer},
                 {.caption = "ADVICE DT",  .widthTwips = 1200, .format = F::Date,    .field = "ADV_DATE"}};
    // clang-format on
    d.cells = {ListCell::serial(1), ListCell::made(9, {"ADV_NO"}, [](const QVariantList &v) {
                   return QVariant(v.value(0).isNull() ? qint64(0) : v.value(0).toLongLong());
               })};
    d.query = rangeQuery(&InvoiceLists::sheetsWithAdvice);
    d.filters = {statusFilter(status)};
    d.looks = foundLooks({"ADV_NO"}, [](const QVariantList &v) { return !v.value(0).isNull(); });

    auto matched = [](const QVariantList &v) {
        return v.value(0).toLongLong() == v.value(1).toLongLong() &&
               v.value(1).toLongLong() == v.value(2).toLongLong();
    };
    ListTotals counts;
    // clang-format off
    counts.columns = {{.caption = "",            .widthTwips = 120},
                      {.caption = "DUTY-SHEET",  .widthTwips = 1500, .format = F::Integer, .field = "SHEETS"},
                      {.caption = "INVOICES",    .widthTwips = 1500, .format = F::Integer, .field = "INVOICES"},
                      {.caption = "ADVICE NOTE", .widthTwips = 1500, .format = F::Integer, .field = "ADVICES"},
                      {.caption = "MATCHED",     .widthTwips = 1200, .format = F::Text}};
    // clang-format on
    counts.query = rangeQuery(&InvoiceLists::sheetAdviceCounts);
    counts.placeholder = {"", "0", "0", "0", "N"};
    counts.cells = {ListCell::made(4, {"SHEETS", "INVOICES", "ADVICES"}, [matched](const QVariantList &v) {
        return QVariant(matched(v) ? QStringLiteral("Y") : QStringLiteral("N"));
    })};
    d.totals = counts;
    d.summaryLooks = foundLooks({"SHEETS", "INVOICES", "ADVICES"}, matched);
    return d;
}

frm_LstDutySheet_Invoices_ANCP::frm_LstDutySheet_Invoices_ANCP(QWidget *parent)
    : ListWindowWith(&declaration, parent), Cmb_Status(parts())
{
    txt_FrmDate->setFocus();
}
