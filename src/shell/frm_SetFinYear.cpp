#include "shell/frm_SetFinYear.h"

#include "core/db.h"
#include "core/loginstate.h"
#include "core/schema.h"
#include "shell/inputrules.h"
#include "shell/login_data.h"
#include "shell/messages.h"
#include "shell/registerwindow.h"
#include "shell/shell_data.h"
#include "shell/windowroutines.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

frm_SetFinYear::frm_SetFinYear(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_SetFinYear");
    setWindowTitle("SET FINANCIAL YEAR");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    txt_PrefixName = new QLineEdit(Frame1);
    txt_PrefixName->setObjectName("txt_PrefixName");
    txt_PrefixName->setMaxLength(20);
    txt_FinYear = new QLineEdit(Frame1);
    txt_FinYear->setObjectName("txt_FinYear");
    txt_FinYear->setMaxLength(9);
    Cmd_Save = new QPushButton(style()->standardIcon(QStyle::SP_DialogSaveButton), "&Save Record", Frame1);
    Cmd_Save->setObjectName("Cmd_Save");
    Cmd_Save->setAutoDefault(false);
    for (QLineEdit *box : {txt_PrefixName, txt_FinYear}) {
        applyInputRule(box, InputRule::UpperCase);
        Select_Text(box);
    }

    auto *form = new QFormLayout(Frame1);
    auto *l1 = new QLabel("PREFI&X NAME", Frame1);
    l1->setBuddy(txt_PrefixName);
    auto *l2 = new QLabel("FINANCIAL &YEAR", Frame1);
    l2->setBuddy(txt_FinYear);
    form->addRow(l1, txt_PrefixName);
    form->addRow(l2, txt_FinYear);
    form->addRow(QString(), Cmd_Save);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    setFixedSize(twips(5200), twips(2400));

    installWindowKeys(this, QList<QAbstractButton *>{}, {.enterMovesFocus = false});
    connect(Cmd_Save, &QPushButton::clicked, this, &frm_SetFinYear::Save_Record);
    Show_Record();
}

void frm_SetFinYear::Show_Record()
{
    txt_PrefixName->clear();
    txt_FinYear->clear();
    RegisterWindow::BusyCursor wait;
    try {
        if (auto loc = readLocation(Db::main())) {
            txt_PrefixName->setText(loc->prefix);
            txt_FinYear->setText(loc->finYear);
        }
    } catch (const DbError &e) {
        Msg::info(e.text());
    }
}

void frm_SetFinYear::Save_Record()
{
    const QString prefix = txt_PrefixName->text().trimmed();
    const QString year = txt_FinYear->text().trimmed();
    if (prefix.isEmpty()) {
        Msg::info("PREFIX CANNOT BE BLANK....");
        txt_PrefixName->setFocus();
        return;
    }
    if (year.isEmpty()) {
        Msg::info("FINANCIAL YEAR CANNOT BE BLANK....");
        txt_FinYear->setFocus();
        return;
    }
    // The year is also the code of its invoice counter, so it must look like a year and nothing else.
    if (!isValidFinYear(year)) {
        Msg::info("FINANCIAL YEAR SHOULD BE LIKE 2026-27....");
        txt_FinYear->setFocus();
        return;
    }
    if (!Msg::ask(" YOU ARE ABOUT TO UPDATE FINANCIAL YEAR \r\n ARE YOU SURE WANT TO PROCEED (Y/N) ?"))
        return;
    try {
        const auto write = [&] {
            RegisterWindow::BusyCursor wait;
            saveFinancialYear(Db::main(), prefix, year, Login().Loc_Name);
        };
        if (!RegisterWindow::committing(this, write))
            return;
    } catch (const DbError &e) {
        Msg::info(e.text());
        return;
    }
    Login().Loc_Prefix = prefix;
    Login().Loc_FinYear = year;
    Show_Record();
    Msg::info("UPDATION OF FINANCIAL YEAR SUCCESSFULLY DONE...");
}
