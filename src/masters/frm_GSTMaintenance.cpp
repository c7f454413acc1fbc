#include "masters/frm_GSTMaintenance.h"

#include "core/clock.h"
#include "core/keyfilters.h"
#include "core/loginstate.h"
#include "masters/masterlist.h"
#include "masters/masters_data.h"
#include "shell/gridview.h"
#include "shell/inputrules.h"
#include "shell/messages.h"
#include "shell/registerwindow.h"
#include "shell/windowroutines.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>

// The empty list's blank row shows rates of 0.00.
static const QStringList EmptyRateRow{"", "", "", "", "", "0.00", "0.00", "0.00"};

frm_GSTMaintenance::frm_GSTMaintenance(QWidget *parent)
    : MasterDialog(parent, "frm_GSTMaintenance", "GST MAINTENANCE")
{
    auto *layout = m_layout;
    auto *form = m_form;
    auto box = [this](const QString &name, int maxLength) {
        auto *b = new QLineEdit(Frame1);
        b->setObjectName(name);
        if (maxLength > 0)
            b->setMaxLength(maxLength);
        Select_Text(b);
        return b;
    };
    lbl_SlNO = RegisterWindow::makeReadOnlyLabel("lbl_SlNO", Frame1);
    lbl_Entity = RegisterWindow::makeReadOnlyLabel("lbl_Entity", Frame1);
    lbl_UpdateByOn = RegisterWindow::makeReadOnlyLabel("lbl_UpdateByOn", Frame1);
    txt_HSNCode = box("txt_HSNCode", 40);
    txt_UOM = box("txt_UOM", 10);
    txt_CGST = box("txt_CGST", 12);
    txt_SGST = box("txt_SGST", 12);
    txt_ICGST = box("txt_ICGST", 12);
    applyInputRule(txt_HSNCode, InputRule::UpperCase);
    applyInputRule(txt_UOM, InputRule::UpperCase);
    for (QLineEdit *rate : {txt_CGST, txt_SGST, txt_ICGST}) {
        applyFigureRule(rate);
        rate->setAlignment(Qt::AlignRight);
        rate->setFixedWidth(twips(1200));
        rate->installEventFilter(this);
    }
    lbl_SlNO->setFixedWidth(twips(1200));
    txt_UOM->setFixedWidth(twips(1200));
    lbl_Entity->setFixedWidth(twips(5000));
    txt_HSNCode->setFixedWidth(twips(5000));
    lbl_UpdateByOn->setFixedWidth(twips(5000));
    auto addRow = [form, this](int row, int col, const QString &caption, QWidget *field, int span = 1) {
        auto *label = new QLabel(caption, Frame1);
        label->setBuddy(field);
        form->addWidget(label, row, col);
        form->addWidget(field, row, col + 1, 1, span, Qt::AlignLeft);
    };
    addRow(0, 0, "SERIAL NO", lbl_SlNO);
    addRow(1, 0, "ENTITY", lbl_Entity, 3);
    addRow(2, 0, "&HSN CODE", txt_HSNCode, 3);
    addRow(3, 0, "&UOM", txt_UOM);
    addRow(4, 0, "&CGST", txt_CGST);
    addRow(4, 2, "&SGST", txt_SGST);
    addRow(5, 0, "&IGST", txt_ICGST);
    addRow(6, 0, "UPDATE BY ON", lbl_UpdateByOn, 3);
    form->setColumnStretch(4, 1);
    layout->addWidget(Frame1);

    Frame2 = MasterList::make(this, Grid1, 1, [this](qint64 slno) { Grid1_DblClick(slno); });
    Grid1->setFixedSize(twips(13800), twips(3600));
    layout->addWidget(Frame2);

    installWindowKeys(this, m_buttons);

    Load_Init(true);
    Load_Grid1();
    txt_HSNCode->setFocus();
}

bool frm_GSTMaintenance::eventFilter(QObject *o, QEvent *e)
{
    // Leaving a rate box writes its value with two decimals; the focus is never held back.
    if (e->type() == QEvent::FocusOut)
        if (auto *rate = qobject_cast<QLineEdit *>(o))
            rate->setText(GstRates::formatRate(rate->text()));
    return QDialog::eventFilter(o, e);
}

void frm_GSTMaintenance::newRecord()
{
    Load_Init(true);
    txt_HSNCode->setFocus();
}

void frm_GSTMaintenance::Load_Init(bool newRecord)
{
    if (newRecord)
        lbl_SlNO->setText(RegisterWindow::idText(0));
    lbl_Entity->clear();
    txt_HSNCode->clear();
    txt_UOM->clear();
    for (QLineEdit *rate : {txt_CGST, txt_SGST, txt_ICGST})
        rate->setText("0.00");
    lbl_UpdateByOn->clear();
}

void frm_GSTMaintenance::Load_EmptyGrid1()
{
    using F = GridColumn::Format;
    // clang-format off
    Grid1->setColumns(
        {{.caption = "",             .widthTwips = 120},
         {.caption = "SLNO",         .widthTwips = 800,  .format = F::Integer, .field = "SLNO"},
         {.caption = "ENTITY",       .widthTwips = 2000, .format = F::Text,    .field = "ENTITY"},
         {.caption = "HSN / SAC ",   .widthTwips = 1500, .format = F::Text,    .field = "HSN_CODE"},
         {.caption = "UOM",          .widthTwips = 1000, .format = F::Text,    .field = "UOM"},
         {.caption = "CGST",         .widthTwips = 1200, .format = F::Amount,  .field = "CGST"},
         {.caption = "SGST",         .widthTwips = 1200, .format = F::Amount,  .field = "SGST"},
         {.caption = "IGST",         .widthTwips = 1200, .format = F::Amount,  .field = "IGST"},
         {.caption = "UPDATE BY-ON", .widthTwips = 4500}});
    // clang-format on
    Grid1->rows()->setPlaceholder(EmptyRateRow);
}

void frm_GSTMaintenance::Load_Grid1()
{
    Load_EmptyGrid1();
    MasterList::load(Grid1, GstRates::listStatement(), {MasterList::byOn(8, "UPDATED_BY", "UPDATE_ON")},
                     EmptyRateRow);
}

void frm_GSTMaintenance::Show_Record()
{
    Load_Init(false);
    RegisterWindow::BusyCursor busy;
    try {
        if (const auto r = GstRates::read(Db::main(), int(RegisterWindow::idOf(lbl_SlNO)))) {
            lbl_Entity->setText(" " + r->entity);
            txt_HSNCode->setText(r->hsnCode);
            txt_UOM->setText(r->uom);
            txt_CGST->setText(r->cgst);
            txt_SGST->setText(r->sgst);
            txt_ICGST->setText(r->igst);
            lbl_UpdateByOn->setText(" " + r->updatedBy + " " + stampText(r->updateOn));
        }
    } catch (const DbError &e) {
        Msg::info(e.text());
    }
}

bool frm_GSTMaintenance::Save_Record()
{
    GstRates::Row row;
    row.slno = int(RegisterWindow::idOf(lbl_SlNO));
    row.entity = lbl_Entity->text().trimmed();
    row.hsnCode = txt_HSNCode->text().trimmed();
    row.uom = txt_UOM->text().trimmed();
    row.cgst = GstRates::formatRate(txt_CGST->text());
    row.sgst = GstRates::formatRate(txt_SGST->text());
    row.igst = GstRates::formatRate(txt_ICGST->text());
    RegisterWindow::SaveSteps steps;
    steps.checks = [this, row] {
        // Without a picked row there is nothing to update.
        if (row.slno == 0) {
            Msg::info("PLEASE SELECT A ROW FROM THE LIST TO UPDATE ....");
            Grid1->setFocus();
            return false;
        }
        const QList<std::pair<QString, QLineEdit *>> rates{
            {"CGST", txt_CGST}, {"SGST", txt_SGST}, {"IGST", txt_ICGST}};
        for (const auto &[name, box] : rates) {
            const QString value = GstRates::formatRate(box->text());
            if (!isDecimalText(value) || !Money::parse(value)) {
                Msg::info(name + " RATE IS NOT A NUMBER ....");
                box->setFocus();
                return false;
            }
        }
        return true;
    };
    steps.confirmation = " YOU ARE ABOUT UPDATE GST TABLE .... \r\n ARE YOU SURE WANT TO PROCEED (Y/N) ?";
    steps.idLabel = lbl_SlNO;
    steps.write = [row](qint64) { GstRates::save(Db::main(), row, Login().Login_FullName, Clock::now()); };
    steps.successText = [] { return QStringLiteral("UPDATION OF GST TABLE SUCCESSFULLY DONE ...."); };
    steps.afterSave = [this] {
        Load_Init(true);
        Load_Grid1();
        txt_HSNCode->setFocus();
    };
    return RegisterWindow::save(steps);
}

void frm_GSTMaintenance::Grid1_DblClick(qint64 slno)
{
    lbl_SlNO->setText(RegisterWindow::idText(slno));
    Show_Record();
}
