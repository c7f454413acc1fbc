#include "dutysheets/frm_DutySheet_Dep.h"

#include "core/clock.h"
#include "core/db.h"
#include "core/fields.h"
#include "core/loginstate.h"
#include "dutysheets/sheetfacts_data.h"
#include "shell/messages.h"
#include "shell/registerwindow.h"
#include "shell/windowroutines.h"

#include <QAbstractButton>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

using FieldValues::readId;
using FieldValues::shown;
using RegisterWindow::BusyCursor;

frm_DutySheet_Dep::frm_DutySheet_Dep(const DutySheetContext &sheet, QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_DutySheet_Dep");
    setWindowTitle("DUTY SHEET DEPOSITION FORM");

    auto *root = new QVBoxLayout(this);
    auto *Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    auto *g = new QGridLayout(Frame1);
    lbl_DocNO = sheetValueLabel("lbl_DocNO", Frame1);
    lbl_DocDate = sheetValueLabel("lbl_DocDate", Frame1);
    lbl_CustomerName = sheetValueLabel("lbl_CustomerName", Frame1, 3500);
    lbl_PartyName = sheetValueLabel("lbl_PartyName", Frame1, 3500);
    Option2 = new QRadioButton("DUTY-SHEET &NOT YET DEPOSITED ", Frame1);
    Option2->setObjectName("Option2");
    Option1 = new QRadioButton("DUTY-SHEET &DEPOSITED", Frame1);
    Option1->setObjectName("Option1");
    Option2->setChecked(true);
    txt_DocDate = new QDateEdit(Frame1);
    txt_DocDate->setObjectName("txt_DocDate");
    txt_DocDate->setDisplayFormat("dd/MM/yyyy");
    txt_DocDate->setCalendarPopup(true);
    Cmd_Save = new QPushButton(style()->standardIcon(QStyle::SP_DialogSaveButton), "&Save Record", Frame1);
    Cmd_Save->setObjectName("Cmd_Save");
    // Enter presses nothing in this window.
    Cmd_Save->setAutoDefault(false);
    Cmd_Save->setDefault(false);

    g->addWidget(new QLabel("DOCUMNT NO", Frame1), 0, 0);
    g->addWidget(lbl_DocNO, 0, 1);
    g->addWidget(new QLabel("DOCUMNT DATE", Frame1), 1, 0);
    g->addWidget(lbl_DocDate, 1, 1);
    g->addWidget(new QLabel("CUSTOMER NAME", Frame1), 2, 0);
    g->addWidget(lbl_CustomerName, 2, 1, 1, 2);
    g->addWidget(new QLabel("PARTY NAME", Frame1), 3, 0);
    g->addWidget(lbl_PartyName, 3, 1, 1, 2);
    g->addWidget(Option2, 4, 0, 1, 2);
    g->addWidget(Option1, 5, 0, 1, 2);
    g->addWidget(new QLabel("DEPOSITION DT", Frame1), 6, 0);
    g->addWidget(txt_DocDate, 6, 1);
    g->addWidget(Cmd_Save, 7, 2);
    g->setColumnStretch(2, 1);
    root->addWidget(Frame1);

    connect(Cmd_Save, &QPushButton::clicked, this, &frm_DutySheet_Dep::Save_Record);
    installWindowKeys(this, QList<QAbstractButton *>{}, WindowKeyOptions{false});

    lbl_DocNO->setText(shown(QString::number(sheet.docNo)));
    lbl_DocDate->setText(shown(Clock::formatDate(sheet.docDate)));
    lbl_CustomerName->setText(shown(sheet.customerName));
    lbl_PartyName->setText(shown(sheet.billCustName));
    txt_DocDate->setDate(Clock::today());
    Show_Record();
}

void frm_DutySheet_Dep::Show_Record()
{
    const auto docNo = readId(lbl_DocNO->text());
    if (!docNo)
        return;
    std::optional<Deposition::State> s;
    try {
        BusyCursor busy;
        s = Deposition::load(Db::main(), *docNo);
    } catch (const DbError &) {
        return; // the controls stay as they were
    }
    if (!s)
        return;
    if (s->sheetReturn == "N") {
        Option2->setChecked(true);
    } else if (s->sheetReturn == "Y") {
        Option1->setChecked(true);
        if (s->returnDate.isValid())
            txt_DocDate->setDate(s->returnDate);
    }
}

void frm_DutySheet_Dep::Save_Record()
{
    const bool deposited = Option1->isChecked();
    const QDate date = txt_DocDate->date();
    const Deposition::Header h{lbl_DocNO->text(), lbl_DocDate->text(), lbl_CustomerName->text(),
                               lbl_PartyName->text()};
    if (!Msg::ask(Deposition::question(h, deposited, date)))
        return;
    const auto docNo = readId(lbl_DocNO->text());
    const auto write = [&] {
        BusyCursor busy;
        if (!docNo)
            throw Refusal(MiscInfo::NoDocument);
        Deposition::save(Db::main(), *docNo, deposited, date, Login().Login_FullName, Clock::today());
    };
    if (!RegisterWindow::saving(this, write, [&docNo] {
            return RegisterWindow::SaveNaming{{}, DutySheet::DocCode, docNo.value_or(0)};
        }))
        return;
    Msg::info(Deposition::doneText(h, deposited, date));
    emit saved();
}
