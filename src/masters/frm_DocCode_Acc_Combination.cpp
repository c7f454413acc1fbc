#include "masters/frm_DocCode_Acc_Combination.h"

#include "masters/masters_data.h"
#include "shell/listgrid.h"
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
#include <QTableWidget>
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
    RegisterWindow::onGridPick(Grid1, [this] { Grid1_DblClick(); });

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
    ListGrid::setup(Grid1, {GridColumn{"", 120}, GridColumn{"SL NO", 800}, GridColumn{"DOC CODE", 1200},
                            GridColumn{"A/C CODE", 1200}, GridColumn{"DESCRIPTION", 7000}});
}

void frm_DocCode_Acc_Combination::Load_Grid1()
{
    Load_EmptyGrid1();
    const QString code = selectedCode();
    if (code.isEmpty())
        return;
    RegisterWindow::BusyCursor busy;
    try {
        QList<QStringList> rows;
        for (const AccountPairs::Pair &p : AccountPairs::pairs(Db::main(), code))
            rows << QStringList{"", QString::number(rows.size() + 1), p.docCode, p.accCode, p.description};
        ListGrid::setRows(Grid1, rows);
    } catch (const DbError &e) {
        Msg::info(e.text());
    }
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
        p.setColor(QPalette::Base, lock ? readOnlyBackColor() : QApplication::palette().color(QPalette::Base));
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
    try {
        AccountPairs::save(Db::main(), selectedCode(), acc, desc);
    } catch (const DbError &e) {
        Msg::info(e.text());
        return false;
    }
    Msg::info("UPDATION SUCCESSFULLY DONE ....");
    Load_Grid1();
    Load_Init();
    return true;
}

bool frm_DocCode_Acc_Combination::Delete_Record()
{
    if (!m_buttons.at(3)->isEnabled())
        return false;
    const int row = Grid1->currentRow();
    auto cell = [this, row](int column) {
        const QTableWidgetItem *it = row < 0 ? nullptr : Grid1->item(row, column);
        return it ? it->text().trimmed() : QString();
    };
    const QString doc = cell(2), acc = cell(3);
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
    if (!Msg::ask("ARE YOU SURE WANT TO DELETE ...\r\n DOCUMNT CODE : " + doc + "\r\n ACCOUNT CODE : " + acc
                  + "\r\n DELETION IS IRREVERSIBLE, WANT TO PROCEED (Y/N) ?"))
        return false;
    try {
        RegisterWindow::BusyCursor busy;
        AccountPairs::remove(Db::main(), doc, acc);
    } catch (const DbError &e) {
        Msg::info(e.text());
        return false;
    }
    Msg::info("DELETION COMPLETED SUCCESSFULLY ....");
    Load_Grid1();
    return true;
}

void frm_DocCode_Acc_Combination::Grid1_DblClick()
{
    const int row = Grid1->currentRow();
    auto cell = [this, row](int column) {
        const QTableWidgetItem *it = row < 0 ? nullptr : Grid1->item(row, column);
        return it ? it->text().trimmed() : QString();
    };
    txt_AccCode->setText(cell(3));
    txt_AccDesc->setText(cell(4));
    // The pair is chosen: a save now changes its description only.
    txt_AccCode->setEnabled(false);
    QPalette p = txt_AccCode->palette();
    p.setColor(QPalette::Base, readOnlyBackColor());
    txt_AccCode->setPalette(p);
    txt_AccDesc->setFocus();
}
