#include "masters/frm_SMS_TEMPLATE.h"

#include "core/clock.h"
#include "core/loginstate.h"
#include "masters/masterlist.h"
#include "masters/masters_data.h"
#include "shell/gridview.h"
#include "shell/messages.h"
#include "shell/registerwindow.h"
#include "shell/windowroutines.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolBar>
#include <QVBoxLayout>

// The grid's columns of the template id (handed over by a pick) and of the message (rows wrap it).
static constexpr int IdColumn = 2;
static constexpr int MessageColumn = 3;

frm_SMS_TEMPLATE::frm_SMS_TEMPLATE(QWidget *parent) : QWidget(parent)
{
    setObjectName("frm_SMS_TEMPLATE");
    setWindowTitle("SMS TEMPLATE MANAGEMENT");
    auto *layout = new QVBoxLayout(this);

    Toolbar1 = RegisterWindow::makeToolbar(this, {"Close { ESC }", "New Record { F2 }", "Save Record { F3 }"},
                                           [this](int button) { Toolbar1_ButtonClick(button); });
    m_buttons = Toolbar1->actions();
    layout->addWidget(Toolbar1);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    auto *form = new QGridLayout(Frame1);
    lbl_SMSTmpID = RegisterWindow::makeReadOnlyLabel("lbl_SMSTmpID", Frame1);
    lbl_SMSTmpID->setFixedWidth(twips(1500));
    txt_SMS_Template = new QPlainTextEdit(Frame1);
    txt_SMS_Template->setObjectName("txt_SMS_Template");
    txt_SMS_Template->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txt_SMS_Template->setFixedHeight(twips(1800));
    lbl_SMSCharCount = new QLabel("max 480 Char", Frame1);
    lbl_SMSCharCount->setObjectName("lbl_SMSCharCount");
    lbl_CreatedByOn = RegisterWindow::makeReadOnlyLabel("lbl_CreatedByOn", Frame1);
    lbl_UpdateByOn = RegisterWindow::makeReadOnlyLabel("lbl_UpdateByOn", Frame1);
    auto *idLabel = new QLabel("SMS TEMPLATE ID", Frame1);
    auto *textLabel = new QLabel("SMS TEM&PLATE", Frame1);
    textLabel->setBuddy(txt_SMS_Template);
    form->addWidget(idLabel, 0, 0);
    form->addWidget(lbl_SMSTmpID, 0, 1, Qt::AlignLeft);
    form->addWidget(textLabel, 1, 0, Qt::AlignTop);
    form->addWidget(txt_SMS_Template, 1, 1, 1, 3);
    form->addWidget(lbl_SMSCharCount, 2, 1, 1, 3);
    form->addWidget(new QLabel("CREATED BY - ON", Frame1), 3, 0);
    form->addWidget(lbl_CreatedByOn, 3, 1);
    form->addWidget(new QLabel("UPDATE BY - ON", Frame1), 3, 2);
    form->addWidget(lbl_UpdateByOn, 3, 3);
    form->setColumnStretch(1, 1);
    form->setColumnStretch(3, 1);
    layout->addWidget(Frame1);

    Frame2 = MasterList::make(this, Grid1, IdColumn, [this](qint64 id) { Grid1_DblClick(id); });
    Grid1->setWordWrap(true);
    layout->addWidget(Frame2, 1);

    connect(txt_SMS_Template->document(), &QTextDocument::contentsChange, this,
            [this](int position, int, int added) { keepWithinLimit(position, added); });
    connect(txt_SMS_Template, &QPlainTextEdit::textChanged, this, [this] { Count_SMSChr(); });

    installWindowKeys(this, m_buttons, WindowKeyOptions{false});

    Load_Grid1();
    Load_Init(true);
}

void frm_SMS_TEMPLATE::keepWithinLimit(int position, int added)
{
    if (m_limiting || added <= 0)
        return;
    const QString text = txt_SMS_Template->toPlainText();
    int over = SmsTemplates::countChars(text) - SmsTemplates::MaxChars;
    if (over <= 0)
        return;
    // What was just typed or pasted is cut from its end until the text fits.
    const int end = qMin<int>(position + added, text.size());
    int from = end;
    while (from > position && over > 0) {
        --from;
        over -= text.at(from) == '\n' ? 2 : 1;
    }
    m_limiting = true;
    QTextCursor cursor(txt_SMS_Template->document());
    cursor.setPosition(from);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    m_limiting = false;
    // An older text over the limit (none is stored) is cut at it as a whole.
    if (SmsTemplates::countChars(txt_SMS_Template->toPlainText()) > SmsTemplates::MaxChars) {
        m_limiting = true;
        txt_SMS_Template->setPlainText(SmsTemplates::cutToLimit(txt_SMS_Template->toPlainText()));
        m_limiting = false;
    }
}

void frm_SMS_TEMPLATE::Toolbar1_ButtonClick(int button)
{
    switch (button) {
    case 1:
        RegisterWindow::closeWindow(this);
        break;
    case 2:
        Load_Init(true);
        break;
    case 3:
        Save_Record();
        break;
    default:
        break;
    }
}

void frm_SMS_TEMPLATE::Count_SMSChr()
{
    lbl_SMSCharCount->setText(SmsTemplates::countLine(txt_SMS_Template->toPlainText()));
}

void frm_SMS_TEMPLATE::Load_EmptyGrid1()
{
    using F = GridColumn::Format;
    // clang-format off
    Grid1->setColumns({{.caption = "",                .widthTwips = 120},
                       {.caption = "SLNO",            .widthTwips = 600,  .format = F::Integer},
                       {.caption = "SMS ID",          .widthTwips = 1000, .format = F::Integer, .field = "SMS_TMPID"},
                       {.caption = "MESSAGE",         .widthTwips = 5000},
                       {.caption = "CREATED BY - ON", .widthTwips = 4000},
                       {.caption = "UPDATE BY - ON",  .widthTwips = 4000}});
    // clang-format on
}

void frm_SMS_TEMPLATE::Load_Grid1()
{
    Load_EmptyGrid1();
    const ListCell message = ListCell::made(MessageColumn, {"SMS_MSGTMP"}, [](const QVariantList &v) {
        return QVariant(SmsTemplates::shownMessage(v.at(0)));
    });
    MasterList::load(Grid1, SmsTemplates::listStatement(),
                     {ListCell::serial(1), message, MasterList::byOn(4, "CREATED_BY", "CREATED_ON"),
                      MasterList::byOn(5, "UPDATE_BY", "UPDATE_ON")});
    MasterList::wrapRows(Grid1, MessageColumn);
}

void frm_SMS_TEMPLATE::Load_Init(bool newTemplate)
{
    if (newTemplate)
        lbl_SMSTmpID->setText(RegisterWindow::idText(0));
    txt_SMS_Template->clear();
    lbl_CreatedByOn->clear();
    lbl_UpdateByOn->clear();
    Count_SMSChr();
}

bool frm_SMS_TEMPLATE::Save_Record()
{
    const QString message = txt_SMS_Template->toPlainText();
    RegisterWindow::SaveSteps steps;
    steps.checks = [this, message] {
        if (SmsTemplates::trimSpaces(message).isEmpty()) {
            Msg::info("SMS TEMPLATE MESSAGE CANNOT BE BLANK...");
            txt_SMS_Template->setFocus();
            return false;
        }
        return true;
    };
    steps.confirmation =
        " YOU ARE AOBUT UPDATE SMS TEMPLATE MESSAGE \r\n ARE YOU SURE WANT TO PROCEED (Y/N) ?";
    steps.counterCode = "SMSTMP";
    steps.idLabel = lbl_SMSTmpID;
    steps.write = [message](qint64 id) {
        SmsTemplates::save(Db::main(), id, message, Login().Login_FullName, Clock::now());
    };
    steps.successText = [] { return QStringLiteral(" UPDATION OF SMS TEMPLATE MESSAGE SUCCESSFULLY DONE "); };
    steps.afterSave = [this] {
        Load_Init(true);
        Load_Grid1();
    };
    return RegisterWindow::save(steps);
}

void frm_SMS_TEMPLATE::Show_Record()
{
    Load_Init(false);
    RegisterWindow::BusyCursor busy;
    try {
        if (const auto r = SmsTemplates::read(Db::main(), RegisterWindow::idOf(lbl_SMSTmpID))) {
            txt_SMS_Template->setPlainText(r->message);
            lbl_CreatedByOn->setText(" " + r->createdBy + " - " + stampText(r->createdOn));
            lbl_UpdateByOn->setText(" " + r->updateBy + " - " + stampText(r->updateOn));
        }
    } catch (const DbError &e) {
        Msg::info(e.text());
    }
}

void frm_SMS_TEMPLATE::Grid1_DblClick(qint64 id)
{
    lbl_SMSTmpID->setText(RegisterWindow::idText(id));
    Show_Record();
}
