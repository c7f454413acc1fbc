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
    addFields({
        {"DOCUMENT DATE", "lbl_DocDate", [](const Sheet &s) { return SheetMaint::dateText(s.docDate); }},
        {"CUSTOMER NAME", "lbl_CustName", [](const Sheet &s) { return s.customerName; }},
        {"DESIGNATION", "lbl_Desig", [](const Sheet &s) { return s.desig; }},
        {"BILL TO PARTY", "lbl_BillParty", [](const Sheet &s) { return s.billPartyName; }},
        {"VEHICLE BRAND", "lbl_VehBrand", [](const Sheet &s) { return s.brand; }},
        {"VEHICLE REGD", "lbl_RegdNO", [](const Sheet &s) { return s.regdNo; }},
        {"DRIVER NAME", "lbl_DriverName", [](const Sheet &s) { return s.drvName; }},
        {"INVOICE NO", "lbl_InvoiceNO", SheetTexts::invoiceNo},
        {"INVOICE DATE", "lbl_InvoiceDt", [](const Sheet &s) { return SheetMaint::dateText(s.inDocDate); }},
        {"DOC STATUS", "lbl_Status", [](const Sheet &s) { return s.status; }},
    });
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
    const QStringList lines = {
        "YOU ABOUT CONVERT DUTY SHEET ( DOFE TO DNRI ), PLEASE READ CAREFULLY ....",
        " CONVERSION IS IR-REVERSIBLE PROCESS .....",
        " DOCUMENT NO : " + txt_DocNO->text().trimmed(),
        " DOCUMENT DATE : " + shown("lbl_DocDate"),
        " CUSTOMER NAME : " + shown("lbl_CustName"),
        " BILL TO PARTY : " + shown("lbl_BillParty"),
        " VEHICLE BRAND : " + shown("lbl_VehBrand"),
        " REGD NO : " + shown("lbl_RegdNO"),
        " DO YOU STILL WANT TO PROCEED (Y/N) ? ",
    };
    if (!Msg::ask(lines.join("\r\n")))
        return;
    try {
        RegisterWindow::BusyCursor busy;
        SheetMaint::convertToDnri(Db::main(), sheet.docNo, Login().Login_FullName, Clock::today());
    } catch (const Refusal &r) {
        Msg::refused(r, this);
        Show_Record();
        return;
    } catch (const DbError &e) {
        Msg::info(e.text());
        return;
    }
    Msg::info("CONVERSION SUCCESSFULLY DONE ....");
    Show_Record();
}
