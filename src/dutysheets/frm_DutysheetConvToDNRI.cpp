#include "dutysheets/frm_DutysheetConvToDNRI.h"

#include "core/clock.h"
#include "core/db.h"
#include "core/loginstate.h"
#include "shell/messages.h"
#include "shell/registerwindow.h"

#include <QLineEdit>
#include <QPushButton>

using SheetMaint::Sheet;

frm_DutysheetConvToDNRI::frm_DutysheetConvToDNRI(QWidget *parent)
    : SheetNumberWindow("frm_DutysheetConvToDNRI", "CONVERT DUTYSHEET DOFE TO DNRI STATUS", 10, parent)
{
    addNumberRow(false);
    addFields(headerFields(false) + sheetFields());
    Cmd_DNRI = new QPushButton("&Convert Duty-Sheet", this);
    Cmd_DNRI->setObjectName("Cmd_DNRI");
    addButton(Cmd_DNRI);
    connect(Cmd_DNRI, &QPushButton::clicked, this, [this] { CONV_DOFETODNRI(); });
    setTabOrder(txt_DocNO, Cmd_DNRI);
    txt_DocNO->setFocus();
}

void frm_DutysheetConvToDNRI::afterLoad()
{
    // Only a DOFE sheet converts; any other sheet shown locks the button, whatever was loaded before.
    if (shownSheet())
        Cmd_DNRI->setEnabled(shownSheet()->status == QLatin1String("DOFE"));
}

void frm_DutysheetConvToDNRI::CONV_DOFETODNRI()
{
    if (!Show_Record()) {
        Msg::info("PLEASE ENTER DOCUMENT NO PROPERLY ....");
        txt_DocNO->setFocus();
        return;
    }
    const Sheet sheet = *shownSheet();
    if (sheet.status != QLatin1String("DOFE")) {
        Msg::info(SheetMaint::NotDofeText);
        txt_DocNO->setFocus();
        return;
    }
    if (!Msg::ask(confirmText("YOU ABOUT CONVERT DUTY SHEET ( DOFE TO DNRI ), PLEASE READ CAREFULLY ....",
                              " CONVERSION IS IR-REVERSIBLE PROCESS .....")))
        return;
    if (!runSheetWrite(this, sheet.docNo, [&] {
            SheetMaint::convertToDnri(Db::main(), sheet.docNo, Login().Login_FullName, Clock::today());
        })) {
        Show_Record();
        return;
    }
    Msg::info("CONVERSION SUCCESSFULLY DONE ....");
    Show_Record();
}
