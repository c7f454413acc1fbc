#include "dutysheets/frm_Dutysheet_MDSNO.h"

#include "core/clock.h"
#include "core/db.h"
#include "core/loginstate.h"
#include "shell/inputrules.h"
#include "shell/messages.h"
#include "shell/registerwindow.h"
#include "shell/windowroutines.h"

#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

using SheetMaint::Sheet;

namespace {

/// Leaving the MDS box keeps its text in the stored form: no blanks.
class MdsBoxLeave : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (e->type() == QEvent::FocusOut)
            if (auto *box = qobject_cast<QLineEdit *>(watched))
                box->setText(SheetMaint::mdsForm(box->text()));
        return false;
    }
};

} // namespace

frm_Dutysheet_MDSNO::frm_Dutysheet_MDSNO(QWidget *parent)
    : SheetNumberWindow("frm_Dutysheet_MDSNO", "ALLOCATE MDS NO TO DUTYSHEET", 3, parent)
{
    addNumberRow(true);
    addFields(
        {{"DOCUMENT DATE", "lbl_DocDate", [](const Sheet &s) { return SheetMaint::dateText(s.docDate); }}});
    txt_MDSNO = new QLineEdit(this);
    txt_MDSNO->setObjectName("txt_MDSNO");
    txt_MDSNO->setMaxLength(40);
    applyInputRule(txt_MDSNO, InputRule::UpperCase);
    Select_Text(txt_MDSNO);
    txt_MDSNO->installEventFilter(new MdsBoxLeave(this));
    addRow("M&DS SL &NO", txt_MDSNO);
    QList<Field> header = headerFields(false);
    header.removeFirst(); // the date stands above the MDS box
    addFields(header);
    addBeside({"", "lbl_BillPartyCode", [](const Sheet &s) { return QString::number(s.billCustId); }});
    addFields(sheetFields());
    addFields({
        {"CREATED ON-BY", "lbl_CreatedOnBy", SheetTexts::createdOnBy},
        {"UPDATE ON-BY", "lbl_UpdateOnBy", SheetTexts::updateOnBy},
        {"CNCLD ON-BY", "lbl_CNCLOnBy", SheetTexts::cancelledOnBy},
    });
    Cmd_Update = new QPushButton("&Update MDS NO", this);
    Cmd_Update->setObjectName("Cmd_Update");
    addButton(Cmd_Update);
    connect(Cmd_Update, &QPushButton::clicked, this, [this] {
        txt_MDSNO->setText(SheetMaint::mdsForm(txt_MDSNO->text()));
        UPDATE_MDSNO();
    });
    setTabOrder(txt_DocNO, txt_MDSNO);
    setTabOrder(txt_MDSNO, Cmd_Update);
    setTabOrder(Cmd_Update, Cmd_SrcDutySheet);
    txt_DocNO->setFocus();
}

void frm_Dutysheet_MDSNO::afterLoad()
{
    txt_MDSNO->clear();
    if (!shownSheet())
        return;
    txt_MDSNO->setText(shownSheet()->mds);
    const bool open = shownSheet()->status != QLatin1String("CNCL");
    setReadOnlyLook(txt_MDSNO, !open);
    Cmd_Update->setEnabled(open);
}

void frm_Dutysheet_MDSNO::UPDATE_MDSNO()
{
    // The number is written to the sheet on screen; a number typed since without Enter names another sheet.
    const auto &sheet = shownSheet();
    if (!sheet || SheetMaint::numberOf(txt_DocNO->text()) != sheet->docNo) {
        Msg::info("PLEASE ENTER DOCUMENT NO PROPERLY ....");
        txt_DocNO->setFocus();
        return;
    }
    const QString mds = SheetMaint::mdsForm(txt_MDSNO->text());
    if (mds.isEmpty()) {
        Msg::info("SORRY MDS NO CANNOT BE LEFT BLANK....");
        txt_MDSNO->setFocus();
        return;
    }
    if (!Msg::ask(confirmText("YOU ABOUT UPDATE MDS NO TO  DUTY SHEET, PLEASE READ CAREFULLY ....",
                              " PROCESS IS IR-REVERSIBLE PROCESS .....", {" MDS SLNO : " + mds})))
        return;
    const qint64 no = sheet->docNo;
    if (!runSheetWrite(this, no, [&] {
            SheetMaint::updateMds(Db::main(), no, mds, Login().Login_FullName, Clock::today());
        }))
        return;
    Msg::info("MDS NO UPDATION SUCCESSFULLY DONE ....");
    Show_Record();
}
