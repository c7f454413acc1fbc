#include "dutysheets/frm_CNCL_DutySheet.h"

#include "core/clock.h"
#include "core/db.h"
#include "core/loginstate.h"
#include "shell/messages.h"
#include "shell/registerwindow.h"
#include "shell/windowroutines.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

using SheetMaint::Sheet;

frm_CNCL_DutySheet::frm_CNCL_DutySheet(QWidget *parent)
    : SheetNumberWindow("frm_CNCL_DutySheet", "CANCEL DUTY SHEET", 2, parent)
{
    addNumberRow(false);
    addFields({
        {"DOCUMENT DATE", "lbl_DocDate", [](const Sheet &s) { return SheetMaint::dateText(s.docDate); }},
        {"CUSTOMER NAME", "lbl_CustName", [](const Sheet &s) { return s.customerName; }},
        {"DESIGNATION", "lbl_Desig", [](const Sheet &s) { return s.desig; }},
        {"BILL TO PARTY", "lbl_BillParty", [](const Sheet &s) { return s.billPartyName; }},
        {"CUSTOMER TYPE", "lbl_CustType", [](const Sheet &s) { return s.custType; }},
        {"VEHICLE BRAND", "lbl_VehBrand", [](const Sheet &s) { return s.brand; }},
        {"VEHICLE REGD", "lbl_RegdNO", [](const Sheet &s) { return s.regdNo; }},
        {"DRIVER NAME", "lbl_DriverName", [](const Sheet &s) { return s.drvName; }},
        {"INVOICE NO", "lbl_InvoiceNO", SheetTexts::invoiceNo},
        {"INVOICE DATE", "lbl_InvoiceDt", [](const Sheet &s) { return SheetMaint::dateText(s.inDocDate); }},
        {"DOC STATUS", "lbl_Status", [](const Sheet &s) { return s.status; }},
    });
    txt_Reason = new QLineEdit(this);
    txt_Reason->setObjectName("txt_Reason");
    txt_Reason->setMaxLength(100);
    applyInputRule(txt_Reason, InputRule::UpperCase);
    Select_Text(txt_Reason);
    addRow("&REASONS", txt_Reason);
    Cmd_CNCL =
        new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), "&Cancel Duty-Sheet", this);
    Cmd_CNCL->setObjectName("Cmd_CNCL");
    addButton(Cmd_CNCL);
    connect(Cmd_CNCL, &QPushButton::clicked, this, [this] { CNCL_Record(); });
    setTabOrder(txt_DocNO, txt_Reason);
    setTabOrder(txt_Reason, Cmd_CNCL);
    txt_DocNO->setFocus();
}

void frm_CNCL_DutySheet::afterLoad()
{
    m_bookingRefused = false;
    const auto &sheet = shownSheet();
    if (!sheet)
        return;
    // A stored reason belongs to its sheet: it is not carried over to the next sheet loaded.
    if (!sheet->reason.isEmpty()) {
        txt_Reason->setText(sheet->reason);
        m_reasonFromStore = true;
    } else if (m_reasonFromStore) {
        txt_Reason->clear();
        m_reasonFromStore = false;
    }
    if (sheet->custType == QLatin1String("CBPT")) {
        std::optional<QString> booking;
        try {
            booking = SheetMaint::bookingStatus(Db::main(), sheet->docNo);
        } catch (const DbError &e) {
            Msg::info(e.text());
        }
        if (booking == QStringLiteral("APPRV")) {
            Msg::info(SheetMaint::BookingApprovedText);
            Cmd_CNCL->setEnabled(false);
            m_bookingRefused = true;
            return;
        }
    }
    Chk_DocStatus();
}

void frm_CNCL_DutySheet::Chk_DocStatus()
{
    // Only DOFE and DNRI sheets are cancelled; every other status locks, whatever was loaded before.
    const bool open = SheetMaint::cancellable(shown("lbl_Status"));
    Cmd_CNCL->setEnabled(open);
    setReadOnlyLook(txt_Reason, !open);
}

void frm_CNCL_DutySheet::CNCL_Record()
{
    if (!Show_Record()) {
        Msg::info("PLEASE ENTER DOCUMENT NO PROPERLY ....");
        txt_DocNO->setFocus();
        return;
    }
    if (m_bookingRefused)
        return;
    const Sheet sheet = *shownSheet();
    if (!SheetMaint::cancellable(sheet.status)) {
        Msg::info("CANNOT PROCEED AS DUTYSHEET IS IN " + sheet.status + " STATUS ....");
        txt_DocNO->setFocus();
        return;
    }
    const QString reason = txt_Reason->text().trimmed();
    if (reason.isEmpty()) {
        Msg::info("PLEASE ENTER REASON FOR CANCELLATION ....");
        txt_Reason->setFocus();
        return;
    }
    const QStringList lines = {
        "YOU ABOUT CANCEL DUTY SHEET, PLEASE READ CAREFULLY ....",
        " CANCELLATION IS IR-REVERSIBLE PROCESS .....",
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
        SheetMaint::cancelSheet(Db::main(), sheet.docNo, reason, Login().Login_FullName, Clock::now());
    } catch (const Refusal &r) {
        Msg::refused(r, this);
        return;
    } catch (const DbError &e) {
        Msg::info(e.text());
        return;
    }
    Msg::info("CANCELLATION SUCCESSFULLY DONE ....");
    Show_Record();
}
