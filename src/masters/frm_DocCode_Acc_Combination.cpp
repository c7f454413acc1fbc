#include "masters/frm_DocCode_Acc_Combination.h"

#include "masters/masters_data.h"
#include "shell/gridview.h"
#include "shell/inputrules.h"
#include "shell/listwindow.h"
#include "shell/messages.h"
#include "shell/registerwindow.h"
#include "shell/windowroutines.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>

static constexpr int DescriptionRole = Qt::UserRole + 1;

frm_DocCode_Acc_Combination::frm_DocCode_Acc_Combination(QWidget *parent) : QWidget(parent)
{
    setObjectName("frm_DocCode_Acc_Combination");
    setWindowTitle("DOCUMENT - ACCOUNT CODE LINKAGE MASTER");
    auto *layout = new QVBoxLayout(this);

    Toolbar1 = RegisterWindow::makeToolbar(
        this, {"Close { ESC }", "New Record { F2 }", "Save Record { F3 }", "Delete Record { F4 }"},
        [this](int button) { Toolbar1_ButtonClick(button); });
    m_buttons = Toolbar1->actions();
    layout->addWidget(Toolbar1);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    auto *form = new QGridLayout(Frame1);
    Cmb_DocCode = new QComboBox(Frame1);
    Cmb_DocCode->setObjectName("Cmb_DocCode");
    Cmb_DocCode->setFixedWidth(twips(2000));
    lbl_DocDesc = RegisterWindow::makeReadOnlyLabel("lbl_DocDesc", Frame1);
    txt_AccCode = new QLineEdit(Frame1);
    txt_AccCode->setObjectName("txt_AccCode");
    txt_AccCode->setMaxLength(10);
    txt_AccCode->setFixedWidth(twips(2000));
    txt_AccDesc = new QLineEdit(Frame1);
    txt_AccDesc->setObjectName("txt_AccDesc");
    txt_AccDesc->setMaxLength(100);
    for (QLineEdit *box : {txt_AccCode, txt_AccDesc}) {
        Select_Text(box);
        applyInputRule(box, InputRule::UpperCase);
    }
    auto addRow = [form, this](int row, const QString &caption, QWidget *field, bool wide) {
        auto *label = new QLabel(caption, Frame1);
        label->setBuddy(field);
        form->addWidget(label, row, 0);
        form->addWidget(field, row, 1, 1, wide ? 2 : 1, wide ? Qt::Alignment() : Qt::AlignLeft);
    };
    addRow(0, "DOCUMENT &CODE", Cmb_DocCode, false);
    addRow(1, "DOC DESCRIPTION", lbl_DocDesc, true);
    addRow(2, "&ACCOUNT CODE", txt_AccCode, false);
    addRow(3, "ACCOUNT D&ESC", txt_AccDesc, true);
    form->setColumnStretch(2, 1);
    Frame1->setMaximumWidth(twips(12000));
    layout->addWidget(Frame1);

    Frame2 = RegisterWindow::makeGridFrame(this, "&Detailed List", Grid1);
    layout->addWidget(Frame2, 1);
    connect(Grid1, &GridView::picked, this, [this](int row) { Grid1_DblClick(row); });

    connect(Cmb_DocCode, &QComboBox::currentIndexChanged, this, [this] { Cmb_DocCode_Click(); });
    installWindowKeys(this, m_buttons);

    // Form_Load
    Load_DocumentCode();
    Load_EmptyGrid1();
    Chk_DocCode();
    Cmb_DocCode_Click();
}

QString frm_DocCode_Acc_Combination::selectedCode() const
{
    return Cmb_DocCode->currentIndex() < 0 ? QString() : Cmb_DocCode->currentData().toString().trimmed();
}

void frm_DocCode_Acc_Combination::Toolbar1_ButtonClick(int button)
{
    switch (button) {
    case 1:
        RegisterWindow::closeWindow(this);
        break;
    case 2:
        Load_Init();
        break;
    case 3:
        Save_Record();
        break;
    case 4:
        Delete_Record();
        break;
    default:
        break;
    }
}

void frm_DocCode_Acc_Combination::Cmb_DocCode_Click()
{
    Chk_DocCode();
    Show_DocumentDesc();
    Load_Grid1();
}

void frm_DocCode_Acc_Combination::Load_DocumentCode()
{
    const QSignalBlocker block(Cmb_DocCode);
    Cmb_DocCode->clear();
    RegisterWindow::BusyCursor busy;
    try {
        for (const AccountPairs::DocumentCode &c : AccountPairs::documentCodes(Db::main())) {
            Cmb_DocCode->addItem(c.code, c.code);
            Cmb_DocCode->setItemData(Cmb_DocCode->count() - 1, c.description, DescriptionRole);
        }
    } catch (const DbError &e) {
        Msg::info(e.text());
    }
    if (Cmb_DocCode->count() > 0)
        Cmb_DocCode->setCurrentIndex(0);
}

void frm_DocCode_Acc_Combination::Show_DocumentDesc()
{
    lbl_DocDesc->clear();
    const int i = Cmb_DocCode->currentIndex();
    if (i >= 0)
        lbl_DocDesc->setText(" " + Cmb_DocCode->itemData(i, DescriptionRole).toString().trimmed());
}

void frm_DocCode_Acc_Combination::Load_EmptyGrid1()
{
    using F = GridColumn::Format;
    // clang-format off
    Grid1->setColumns({{.caption = "",            .widthTwips = 120},
                       {.caption = "SL NO",       .widthTwips = 800,  .format = F::Integer},
                       {.caption = "DOC CODE",    .widthTwips = 1200, .format = F::Text,    .field = "DOC_CODE"},
                       {.caption = "A/C CODE",    .widthTwips = 1200, .format = F::Text,    .field = "ACC_CODE"},
                       {.caption = "DESCRIPTION", .widthTwips = 7000, .format = F::Text,    .field = "ACCOUNT_DESC"}});
    // clang-format on
}

void frm_DocCode_Acc_Combination::Load_Grid1()
{
    Load_EmptyGrid1();
    const QString code = selectedCode();
    if (code.isEmpty())
        return;
    RegisterWindow::BusyCursor busy;
    ListWindows::fill(Grid1, AccountPairs::pairsStatement(code), {ListCell::serial(1)});
}

void frm_DocCode_Acc_Combination::Chk_DocCode()
{
    Lock_Record(AccountPairs::isLocked(selectedCode()));
}

void frm_DocCode_Acc_Combination::Lock_Record(bool lock)
{
    for (QLineEdit *box : {txt_AccCode, txt_AccDesc}) {
        box->setEnabled(!lock);
        QPalette p = box->palette();
        p.setColor(QPalette::Base,
                   lock ? readOnlyBackColor() : QApplication::palette().color(QPalette::Base));
        box->setPalette(p);
    }
    m_buttons.at(2)->setEnabled(!lock);
    m_buttons.at(3)->setEnabled(!lock);
}

void frm_DocCode_Acc_Combination::Load_Init()
{
    txt_AccCode->clear();
    txt_AccDesc->clear();
    Lock_Record(false);
}

bool frm_DocCode_Acc_Combination::Save_Record()
{
    if (!m_buttons.at(2)->isEnabled())
        return false;
    const QString acc = txt_AccCode->text().trimmed(), desc = txt_AccDesc->text().trimmed();
    if (acc.isEmpty()) {
        Msg::info("SORRY ACCOUNT CODE CANNOT BE BLANK....");
        txt_AccCode->setFocus();
        return false;
    }
    if (desc.isEmpty()) {
        Msg::info("SORRY ACCOUNT DESCRIPTION CANNOT BE BLANK....");
        txt_AccDesc->setFocus();
        return false;
    }
    // A pair needs its document code; an empty code list has none to give.
    if (selectedCode().isEmpty()) {
        Msg::info("PLEASE SELECT A DOCUMENT CODE ....");
        Cmb_DocCode->setFocus();
        return false;
    }
    const QString doc = selectedCode();
    if (!RegisterWindow::saving(
            this, [&] { AccountPairs::save(Db::main(), doc, acc, desc); },
            [&] { return RegisterWindow::SaveNaming{QStringLiteral("The pair %1 / %2").arg(doc, acc)}; }))
        return false;
    Msg::info("UPDATION SUCCESSFULLY DONE ....");
    Load_Grid1();
    Load_Init();
    return true;
}

bool frm_DocCode_Acc_Combination::Delete_Record()
{
    if (!m_buttons.at(3)->isEnabled())
        return false;
    const int row = Grid1->currentDataRow();
    const QString doc = cell(row, 2), acc = cell(row, 3);
    if (doc.isEmpty() && acc.isEmpty()) {
        Msg::info("PLEASE SELECT FROM LIST TO DELETE THE RECORD....");
        return false;
    }
    try {
        RegisterWindow::BusyCursor busy;
        if (!AccountPairs::usedBy(Db::main(), doc, acc).isEmpty()) {
            Msg::info(AccountPairs::inUseMessage(doc, acc));
            return false;
        }
    } catch (const DbError &e) {
        Msg::info(e.text());
        return false;
    }
    if (!Msg::ask("ARE YOU SURE WANT TO DELETE ...\r\n DOCUMNT CODE : " + doc + "\r\n ACCOUNT CODE : " + acc +
                  "\r\n DELETION IS IRREVERSIBLE, WANT TO PROCEED (Y/N) ?"))
        return false;
    const auto write = [&] {
        RegisterWindow::BusyCursor busy;
        AccountPairs::remove(Db::main(), doc, acc);
    };
    if (!RegisterWindow::saving(this, write, [&] {
            return RegisterWindow::SaveNaming{
                QStringLiteral("The deletion of the pair %1 / %2").arg(doc, acc)};
        }))
        return false;
    Msg::info("DELETION COMPLETED SUCCESSFULLY ....");
    Load_Grid1();
    return true;
}

QString frm_DocCode_Acc_Combination::cell(int row, int column) const
{
    return row < 0 ? QString() : Grid1->text(row, column).trimmed();
}

void frm_DocCode_Acc_Combination::Grid1_DblClick(int row)
{
    txt_AccCode->setText(cell(row, 3));
    txt_AccDesc->setText(cell(row, 4));
    // The pair is chosen: a save now changes its description only.
    txt_AccCode->setEnabled(false);
    QPalette p = txt_AccCode->palette();
    p.setColor(QPalette::Base, readOnlyBackColor());
    txt_AccCode->setPalette(p);
    txt_AccDesc->setFocus();
}
