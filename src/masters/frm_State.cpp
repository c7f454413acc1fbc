#include "masters/frm_State.h"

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
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>

// The grid's column of the state's system code, which a pick hands to the entry fields.
static constexpr int SysCodeColumn = 5;

frm_State::frm_State(QWidget *parent) : MasterDialog(parent, "frm_State", "STATE MAINTENANCE")
{
    auto *layout = m_layout;
    auto *form = m_form;
    auto addRow = [form, this](int row, const QString &caption, QWidget *field, bool wide = false) {
        auto *label = new QLabel(caption, Frame1);
        label->setBuddy(field);
        form->addWidget(label, row, 0);
        form->addWidget(field, row, 1, 1, wide ? 2 : 1, wide ? Qt::Alignment() : Qt::AlignLeft);
    };
    lbl_Code = RegisterWindow::makeReadOnlyLabel("lbl_Code", Frame1);
    lbl_Code->setFixedWidth(twips(1200));
    txt_StateName = new QLineEdit(Frame1);
    txt_StateName->setObjectName("txt_StateName");
    txt_StateCode = new QLineEdit(Frame1);
    txt_StateCode->setObjectName("txt_StateCode");
    txt_StateCode->setFixedWidth(twips(1200));
    Cmb_Default = new QComboBox(Frame1);
    Cmb_Default->setObjectName("Cmb_Default");
    Cmb_Default->setFixedWidth(twips(1200));
    lbl_CreatedByOn = RegisterWindow::makeReadOnlyLabel("lbl_CreatedByOn", Frame1);
    lbl_UpdateByOn = RegisterWindow::makeReadOnlyLabel("lbl_UpdateByOn", Frame1);
    addRow(0, "SYSTEM &CODE", lbl_Code);
    addRow(1, "STATE &NAME", txt_StateName, true);
    addRow(2, "STATE &CODE", txt_StateCode);
    addRow(3, "DEFAULT (Y/N)", Cmb_Default);
    addRow(4, "CREATED BY - ON", lbl_CreatedByOn, true);
    addRow(5, "UPDATE BY - ON", lbl_UpdateByOn, true);
    form->setColumnStretch(2, 1);
    for (QLineEdit *box : {txt_StateName, txt_StateCode}) {
        Select_Text(box);
        applyInputRule(box, InputRule::UpperCase);
    }
    setTabOrder(txt_StateName, txt_StateCode);
    setTabOrder(txt_StateCode, Cmb_Default);
    layout->addWidget(Frame1);

    Frame2 = MasterList::make(this, Grid1, SysCodeColumn, [this](qint64 code) { Grid1_DblClick(code); });
    Grid1->setFixedSize(twips(11000), twips(4500));
    layout->addWidget(Frame2);

    installWindowKeys(this, m_buttons);

    Cmb_Default->addItems({"N", "Y"});
    Load_Init(true);
    Load_Grid1();
    txt_StateName->setFocus();
}

void frm_State::Load_Init(bool newState)
{
    if (newState)
        lbl_Code->setText(RegisterWindow::idText(0));
    txt_StateCode->clear();
    txt_StateName->clear();
    Cmb_Default->setCurrentText("N");
    lbl_CreatedByOn->clear();
    lbl_UpdateByOn->clear();
}

void frm_State::Load_EmptyGrid1()
{
    using F = GridColumn::Format;
    // clang-format off
    Grid1->setColumns({{.caption = "",                .widthTwips = 120},
                       {.caption = "SLNO",            .widthTwips = 800,  .format = F::Integer},
                       {.caption = "STATE NAME",      .widthTwips = 3000, .format = F::Text,    .field = "STATE_NAME"},
                       {.caption = "STATE CODE",      .widthTwips = 1200, .format = F::Integer, .field = "STATE_CODE"},
                       {.caption = "DEFAULT",         .widthTwips = 1200, .format = F::Text,    .field = "STATE_DEFAULT"},
                       {.caption = "SYS CODE",        .widthTwips = 1000, .format = F::Integer, .field = "SYS_CODE"},
                       {.caption = "CREATED BY - ON", .widthTwips = 4000},
                       {.caption = "UPDATE BY - ON",  .widthTwips = 4000}});
    // clang-format on
}

void frm_State::Load_Grid1()
{
    Load_EmptyGrid1();
    MasterList::load(Grid1, States::listStatement(),
                     {ListCell::serial(1), MasterList::byOn(6, "CREATED_BY", "CREATED_ON"),
                      MasterList::byOn(7, "UPDATE_BY", "UPDATE_ON")});
}

void frm_State::Show_Record()
{
    Load_Init(false);
    RegisterWindow::BusyCursor busy;
    try {
        if (const auto r = States::read(Db::main(), RegisterWindow::idOf(lbl_Code))) {
            txt_StateCode->setText(r->stateCode);
            txt_StateName->setText(r->name);
            Cmb_Default->setCurrentText(r->isDefault == "Y" ? "Y" : "N");
            lbl_CreatedByOn->setText(" " + r->createdBy + " - " + stampText(r->createdOn));
            lbl_UpdateByOn->setText(" " + r->updateBy + " - " + stampText(r->updateOn));
        }
    } catch (const DbError &e) {
        Msg::info(e.text());
    }
}

bool frm_State::Save_Record()
{
    States::Row row;
    row.name = txt_StateName->text().trimmed();
    row.stateCode = txt_StateCode->text().trimmed();
    row.isDefault = Cmb_Default->currentText().trimmed();
    RegisterWindow::SaveSteps steps;
    steps.checks = [this, row] {
        if (row.name.isEmpty()) {
            Msg::info("STATE NAME CANNOT BE BLANK ....");
            txt_StateName->setFocus();
            return false;
        }
        if (row.stateCode.isEmpty()) {
            Msg::info("STATE CODE CANNOT BE BLANK ....");
            txt_StateCode->setFocus();
            return false;
        }
        if (!isDigitsText(row.stateCode) || row.stateCode.size() > 9) {
            Msg::info("STATE CODE MUST BE A WHOLE NUMBER ....");
            txt_StateCode->setFocus();
            return false;
        }
        try {
            // Refused before a number is drawn; the save checks it again inside its transaction.
            const QString refusal =
                States::homeStateRefusal(Db::main(), RegisterWindow::idOf(lbl_Code), row.isDefault);
            if (!refusal.isEmpty()) {
                Msg::info(refusal);
                Cmb_Default->setFocus();
                return false;
            }
        } catch (const DbError &e) {
            Msg::info(e.text());
            return false;
        }
        return true;
    };
    steps.counterCode = "STATE";
    steps.idLabel = lbl_Code;
    steps.write = [row](qint64 id) mutable {
        row.sysCode = id;
        States::save(Db::main(), row, Login().Login_FullName, Clock::now());
    };
    steps.afterSave = [this] {
        Load_Init(true);
        Load_Grid1();
        txt_StateName->setFocus();
    };
    return RegisterWindow::save(steps);
}

void frm_State::Grid1_DblClick(qint64 sysCode)
{
    lbl_Code->setText(RegisterWindow::idText(sysCode));
    Show_Record();
}
