#include "advice/frm_VO_Payable_ANCPWise.h"

#include "advice/payables_data.h"
#include "advice/payablesui.h"
#include "funds/customerfield.h"
#include "funds/fundlistscope.h"
#include "shell/messages.h"
#include "shell/registerwindow.h"
#include "shell/windowroutines.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>

namespace {

using F = GridColumn::Format;

// " STATUS" with the statuses of the payable kinds, the owner option and the owner's code, picker and name,
// built into `c`; read as the status and the owner's id.
std::function<void(ListInputs &)> payableFilter(QWidget *window, QGridLayout *area, PayableControls &c)
{
    auto *caption = new QLabel(" STATUS", window);
    auto *status = new QComboBox(window);
    status->setObjectName("Cmb_Status");
    status->setMinimumWidth(twips(1500));
    caption->setBuddy(status);
    try {
        RegisterWindow::BusyCursor busy;
        status->addItems(Payables::payableStatuses(Db::main()));
    } catch (const DbError &e) {
        Msg::info(e.text());
    }
    if (status->count() > 0)
        status->setCurrentIndex(0);
    auto *option = new QRadioButton("FOR VEH OWNER &CODE", window);
    option->setObjectName("Option2");
    option->setChecked(true);
    const CustomerField owner = CustomerField::make(
        window, window, frm_VO_Payable_ANCPWise::OwnerPickerCode, "Cmd_SrcCust",
        [window] {
            if (auto *w = qobject_cast<frm_VO_Payable_ANCPWise *>(window))
                w->Show_VODetails();
        },
        CustomerField::Party::Owner);
    QObject::connect(owner.button, &QPushButton::clicked, option, [option] { option->setChecked(true); });
    auto *message = new QLabel(window);
    message->setObjectName("lbl_Msg");
    auto *bar = new QProgressBar(window);
    bar->setObjectName("prg_Regen");
    bar->hide();
    area->addWidget(caption, 0, 0);
    area->addWidget(status, 0, 1, 1, 2);
    area->addWidget(option, 1, 0, 1, 3);
    area->addWidget(owner.txt_CustCode, 2, 0, 1, 2);
    area->addWidget(owner.button, 2, 2);
    area->addWidget(owner.lbl_CustName, 3, 0, 1, 3);
    area->addWidget(message, 4, 0, 1, 3);
    area->addWidget(bar, 5, 0, 1, 3);
    area->setRowStretch(6, 1);
    c = {status, option, owner, message, bar};
    return [status, owner](ListInputs &in) {
        in.values.insert("status", status->currentText().trimmed());
        if (const auto id = owner.id())
            in.values.insert("owner", *id);
    };
}

// None when nothing can match: no status to list, or no owner code.
std::optional<Payables::PayableFilter> payableFilterOf(const ListInputs &in)
{
    const QString status = in.value("status").toString();
    if (status.isEmpty() || !in.values.contains("owner"))
        return std::nullopt;
    return Payables::PayableFilter{in.from, in.to, status, in.value("owner").toLongLong()};
}

FillLooks payableStatusLooks()
{
    FillLooks l = FundLists::statusLooks(false);
    l.fromColumn = 1;
    return l;
}

} // namespace

frm_VO_Payable_ANCPWise::frm_VO_Payable_ANCPWise(QWidget *parent)
    : ListWindowWith(&declaration, parent), Cmb_Status(parts().Cmb_Status), Option2(parts().Option2),
      txt_VOCode(parts().owner.txt_CustCode), Cmd_SrcCust(parts().owner.button),
      lbl_VOName(parts().owner.lbl_CustName), lbl_Msg(parts().lbl_Msg), prg_Regen(parts().prg_Regen)
{
    // Show regenerates before it lists; Esc does not close this window.
    disconnect(Cmd_Show, nullptr, this, nullptr);
    connect(Cmd_Show, &QPushButton::clicked, this, [this] { Show(); });
    escape()->setEnabled(false);
    connect(this, &ListWindow::finished, this, [this] {
        if (!m_regenerating)
            Frame1->setEnabled(true);
    });
    txt_FrmDate->setFocus();
}

ListDeclaration frm_VO_Payable_ANCPWise::declaration(const std::shared_ptr<PayableControls> &controls)
{
    ListDeclaration d;
    d.windowName = "frm_VO_Payable_ANCPWise";
    d.caption = "V.O PAYABLE AS PER ANCP04 / ANCP05 WISE";
    const Qt::Alignment bottom = Qt::AlignLeft | Qt::AlignBottom;
    // clang-format off
    d.columns = {
        {.caption = "",                  .widthTwips = 120},
        {.caption = "SLNO",              .widthTwips = 800,  .align = bottom, .format = F::Integer},
        {.caption = "DOCUMNT CODE",      .widthTwips = 1200, .align = bottom, .format = F::Text,    .field = "DOC_CODE"},
        {.caption = "ADVICE DT",         .widthTwips = 1200, .align = bottom, .format = F::Date,    .field = "DOC_DATE"},
        {.caption = "ADVICE NO",         .widthTwips = 1500, .align = bottom, .format = F::Integer, .field = "DOC_NO"},
        {.caption = "V.O CODE",          .widthTwips = 1200, .align = bottom, .format = F::Integer, .field = "TO_CUSTID"},
        {.caption = "V.O NAME",          .widthTwips = 2500, .align = bottom, .format = F::Text,    .field = "VO_NAME"},
        {.caption = "ANCP AMOUNT /-",    .widthTwips = 1800, .align = bottom, .format = F::Amount,  .field = "GRAND_TOTAL"},
        {.caption = "DRIVER BALANCE /-", .widthTwips = 1800, .align = bottom, .format = F::Amount,  .field = "DRV_BALANCE"},
        {.caption = "V.O BALANCE /-",    .widthTwips = 1800, .align = bottom, .format = F::Amount,  .field = "OWNER_BALANCE"},
        {.caption = "STATUS",            .widthTwips = 1000, .align = bottom, .format = F::Text,    .field = "DOC_STATUS"},
        {.caption = "CREATED ON",        .widthTwips = 4500, .align = bottom, .format = F::Text},
        {.caption = "CNCLD ON",          .widthTwips = 4500, .align = bottom, .format = F::Text},
        {.caption = "REASON FOR CANCEL", .widthTwips = 5000, .align = bottom, .format = F::Text,    .field = "REASON_CNCL"}};
    // clang-format on
    d.cells = {ListCell::serial(1), PayablesUi::byOn(11, "CREATED_BY", "CREATED_ON", false),
               PayablesUi::byOn(12, "CNCL_BY", "CNCL_ON", true)};
    d.placeholder = {"", "", "", "", "", "", "", "0.00", "0.00", "0.00"};
    d.query = [](const ListInputs &in) -> std::optional<SqlStatement> {
        const auto f = payableFilterOf(in);
        return f ? std::optional(Payables::payables(*f)) : std::nullopt;
    };
    d.filters = {
        [controls](ListWindow *window, QGridLayout *area) { return payableFilter(window, area, *controls); }};
    // clang-format off
    d.totals3 = ListTotals{
        .columns =
            {{.caption = "",                     .widthTwips = 120},
             {.caption = "STATUS",               .widthTwips = 1000, .align = bottom, .format = F::Text,   .field = "DOC_STATUS"},
             {.caption = "TOTAL ANCP AMOUNT /-", .widthTwips = 1800, .align = bottom, .format = F::Amount},
             {.caption = "TOTAL DRV BALANCE /-", .widthTwips = 1800, .align = bottom, .format = F::Amount},
             {.caption = "TOTAL V.O AMOUNT /-",  .widthTwips = 1800, .align = bottom, .format = F::Amount}},
        .query = [](const ListInputs &in) -> std::optional<SqlStatement> {
            const auto f = payableFilterOf(in);
            return f ? std::optional(Payables::payableTotals(Db::main(), *f)) : std::nullopt;
        },
        .placeholder = {"", "", "0.00", "0.00", "0.00"},
        .cells = {FundLists::paiseAmount(2, "GRAND_TOTAL"), FundLists::paiseAmount(3, "DRV_BALANCE"),
                  FundLists::paiseAmount(4, "OWNER_BALANCE")},
        .objectName = "Grid2"};
    // clang-format on
    d.looks = payableStatusLooks();
    return d;
}

void frm_VO_Payable_ANCPWise::Show_VODetails()
{
    CustomerField field;
    field.party = CustomerField::Party::Owner;
    field.txt_CustCode = txt_VOCode;
    field.lbl_CustName = lbl_VOName;
    if (field.lookUp())
        Show();
}

void frm_VO_Payable_ANCPWise::Show()
{
    if (isBusy())
        return;
    regenerate();
    if (m_closeAsked) {
        close();
        return;
    }
    // Whatever the selection, the grids now show it: an empty one empties them.
    showRecords();
    PayablesUi::holdIfFilling(this);
}

void frm_VO_Payable_ANCPWise::regenerate()
{
    const auto f = payableFilterOf(inputs());
    if (!f)
        return;
    QList<Payables::AdviceRef> notes;
    try {
        RegisterWindow::BusyCursor busy;
        notes = Payables::liveNotes(Db::main(), *f);
    } catch (const DbError &e) {
        Msg::info(e.text());
        return;
    }
    if (notes.isEmpty())
        return;
    m_regenerating = true;
    // A run long enough to be seen disables the inputs and shows the message and the bar, painted a few times
    // a second between notes; what the user types or clicks meanwhile waits. A short run changes nothing on
    // screen.
    bool shown = false;
    QElapsedTimer sincePaint;
    sincePaint.start();
    const auto progress = [&](int done, int total) {
        if (sincePaint.elapsed() >= 50) {
            if (!shown) {
                shown = true;
                Frame1->setEnabled(false);
                lbl_Msg->setText(" GENERATING DRIVER BALANCE ....., PLEASE WAIT .....");
                prg_Regen->setRange(0, total);
                prg_Regen->show();
            }
            prg_Regen->setValue(done);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            sincePaint.restart();
        }
        return !m_closeAsked;
    };
    Payables::Regeneration r;
    {
        RegisterWindow::BusyCursor busy;
        r = Payables::regenerate(Db::main(), notes, progress);
    }
    if (shown) {
        prg_Regen->hide();
        lbl_Msg->clear();
        Frame1->setEnabled(true);
    }
    m_regenerating = false;
    for (const QString &failure : r.failures)
        Msg::info(failure);
}

void frm_VO_Payable_ANCPWise::closeEvent(QCloseEvent *event)
{
    // A regeneration ends after the note in hand, then the window closes.
    if (m_regenerating) {
        m_closeAsked = true;
        event->ignore();
        return;
    }
    ListWindow::closeEvent(event);
}
