#include "dutysheets/frm_CNCL_DutySheet.h"

#include "core/clock.h"
#include "core/db.h"
#include "core/loginstate.h"
#include "shell/inputrules.h"
#include "shell/messages.h"
#include "shell/registerwindow.h"
#include "shell/windowroutines.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

frm_CNCL_DutySheet::frm_CNCL_DutySheet(QWidget *parent)
    : SheetNumberWindow("frm_CNCL_DutySheet", "CANCEL DUTY SHEET", 2, parent)
{
    addNumberRow(false);
    addFields(headerFields(true) + sheetFields());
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
    const SheetMaint::Sheet sheet = *shownSheet();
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
    if (!Msg::ask(confirmText("YOU ABOUT CANCEL DUTY SHEET, PLEASE READ CAREFULLY ....",
                              " CANCELLATION IS IR-REVERSIBLE PROCESS .....")))
        return;
    if (!runSheetWrite(this, sheet.docNo, [&] {
            SheetMaint::cancelSheet(Db::main(), sheet.docNo, reason, Login().Login_FullName, Clock::now());
        }))
        return;
    Msg::info("CANCELLATION SUCCESSFULLY DONE ....");
    Show_Record();
}
