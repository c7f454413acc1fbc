#include "shell/frm_ResetInvoiceNO.h"

#include "core/db.h"
#include "core/loginstate.h"
#include "core/schema.h"
#include "shell/inputrules.h"
#include "shell/messages.h"
#include "shell/registerwindow.h"
#include "shell/shell_data.h"
#include "shell/shellhelpers.h"
#include "shell/windowroutines.h"

#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

static QLabel *readOnlyLabel(QWidget *parent, const char *name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->setAutoFillBackground(true);
    l->setFrameShape(QFrame::StyledPanel);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, readOnlyBackColor());
    l->setPalette(p);
    return l;
}

frm_ResetInvoiceNO::frm_ResetInvoiceNO(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_ResetInvoiceNO");
    setWindowTitle("RESET INVOICE NO");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    lbl_FinYr = readOnlyLabel(Frame1, "lbl_FinYr");
    lbl_CurrInvNO = readOnlyLabel(Frame1, "lbl_CurrInvNO");
    txt_SetInvNO = new QLineEdit(Frame1);
    txt_SetInvNO->setObjectName("txt_SetInvNO");
    // Fifteen digits stay well inside the counter's range.
    txt_SetInvNO->setMaxLength(15);
    applyInputRule(txt_SetInvNO, InputRule::Digits);
    Select_Text(txt_SetInvNO);
    txt_SetInvNO->installEventFilter(this);
    Cmd_Save =
        new QPushButton(style()->standardIcon(QStyle::SP_DialogSaveButton), "&Save Invoice NO", Frame1);
    Cmd_Save->setObjectName("Cmd_Save");
    Cmd_Save->setAutoDefault(false);

    auto *form = new QFormLayout(Frame1);
    form->addRow("FINANCIAL YEAR", lbl_FinYr);
    form->addRow("CURRENT INVOICE NO", lbl_CurrInvNO);
    auto *l3 = new QLabel("SET IN&VOICE NO", Frame1);
    l3->setBuddy(txt_SetInvNO);
    form->addRow(l3, txt_SetInvNO);
    form->addRow(QString(), Cmd_Save);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    setFixedSize(twips(5200), twips(2900));

    installWindowKeys(this, QList<QAbstractButton *>{}, {.enterMovesFocus = false});
    connect(Cmd_Save, &QPushButton::clicked, this, &frm_ResetInvoiceNO::Save_Record);
    connect(txt_SetInvNO, &QLineEdit::editingFinished, this, &frm_ResetInvoiceNO::txt_SetInvNO_Validate);

    if (!requireAdministrator()) {
        setEnabled(false);
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    Show_Record();
}

frm_ResetInvoiceNO::~frm_ResetInvoiceNO()
{
    // The box is destroyed after this body, with the dialog's children, and loses the focus then: its
    // handlers must not run on a window that is no longer one.
    txt_SetInvNO->removeEventFilter(this);
    txt_SetInvNO->disconnect(this);
}

bool frm_ResetInvoiceNO::eventFilter(QObject *o, QEvent *e)
{
    if (o == txt_SetInvNO && e->type() == QEvent::FocusOut)
        txt_SetInvNO_Validate();
    return QDialog::eventFilter(o, e);
}

void frm_ResetInvoiceNO::txt_SetInvNO_Validate()
{
    if (txt_SetInvNO->text().trimmed().isEmpty())
        txt_SetInvNO->setText("0");
}

void frm_ResetInvoiceNO::Show_Record()
{
    lbl_FinYr->setText(" " + Login().Loc_FinYear.trimmed());
    lbl_CurrInvNO->clear();
    txt_SetInvNO->setText("0");
    RegisterWindow::BusyCursor wait;
    try {
        if (auto counter = invoiceCounter(Db::main(), lbl_FinYr->text().trimmed())) {
            lbl_CurrInvNO->setText(" " + QString::number(*counter));
            txt_SetInvNO->setText(QString::number(*counter));
        }
    } catch (const DbError &e) {
        Msg::info(e.text());
    }
}

void frm_ResetInvoiceNO::Save_Record()
{
    txt_SetInvNO_Validate();
    if (!Msg::ask("YOU ARE ABOUT TO CHANGE INVOICE NO, PLEASE CAREFULLY VERFIY BEFORE PROCEEDING\r\n"
                  "DO YOU WANT TO PROCEED (Y/N) ?'"))
        return;
    if (!requireAdministrator())
        return;
    const QString year = lbl_FinYr->text().trimmed();
    if (!isValidFinYear(year)) {
        Msg::info("FINANCIAL YEAR SHOULD BE LIKE 2026-27....");
        return;
    }
    const qint64 value = txt_SetInvNO->text().trimmed().toLongLong();
    qint64 issued = 0;
    bool saved = false;
    try {
        const auto write = [&] {
            RegisterWindow::BusyCursor wait;
            saved = setInvoiceCounter(Db::main(), year, value, &issued);
        };
        if (!RegisterWindow::committing(this, write))
            return;
    } catch (const DbError &e) {
        Msg::info(e.text());
        return;
    }
    if (!saved) {
        // Going below an issued serial would hand out the same tax-invoice number twice.
        Msg::info("INVOICE NO CANNOT BE LESS THAN THE LAST INVOICE NO ISSUED ( " + QString::number(issued) +
                  " )....");
        txt_SetInvNO->setFocus();
        return;
    }
    Msg::info("UPDATION OF SETTING INVOICE NO SUCCESSFULLY DONE ....");
    Show_Record();
}
