#include "registration/frm_ShowDriverListVO.h"

#include "core/loginstate.h"
#include "registration/owner_grids.h"
#include "registration/pickers_data.h"
#include "shell/listwindow.h"
#include "shell/registerwindow.h"
#include "shell/windowroutines.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The calling window by its name, among every window the program has open.
QWidget *openWindowNamed(const QString &name)
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->objectName() == name)
            return top;
        if (QWidget *w = top->findChild<QWidget *>(name))
            return w;
    }
    return nullptr;
}

class EnterListsByName : public QObject
{
public:
    EnterListsByName(frm_ShowDriverListVO *picker) : QObject(picker), m_picker(picker) {}
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(e)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        m_picker->Option2->setChecked(true);
        m_picker->Load_Grid1();
        return true;
    }

private:
    frm_ShowDriverListVO *m_picker;
};

} // namespace

frm_ShowDriverListVO::frm_ShowDriverListVO(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_ShowDriverListVO");
    setWindowTitle("SHOW DRIVER LIST FOR VEHICLE OWNER");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    Label1 = new QLabel("VEHICLE OWNER ID", Frame1);
    Label1->setObjectName("Label1");
    lbl_VOID = RegisterWindow::makeReadOnlyLabel("lbl_VOID", Frame1);
    Label3 = new QLabel("OWNER NAME", Frame1);
    Label3->setObjectName("Label3");
    lbl_OwnerName = RegisterWindow::makeReadOnlyLabel("lbl_OwnerName", Frame1);
    Option1 = new QRadioButton("SHOW ALL THE DRIVER'S LIST", Frame1);
    Option1->setObjectName("Option1");
    Option2 = new QRadioButton("SHOW ONLY DRIVER NAME LIKE", Frame1);
    Option2->setObjectName("Option2");
    Option1->setChecked(true);
    txt_DrvName = new QLineEdit(Frame1);
    txt_DrvName->setObjectName("txt_DrvName");
    Select_Text(txt_DrvName);
    txt_DrvName->installEventFilter(new EnterListsByName(this));
    Cmd_Show = new QPushButton("&Show Drivers List", Frame1);
    Cmd_Show->setObjectName("Cmd_Show");
    Cmd_Show->setAutoDefault(false);
    auto *g = new QGridLayout(Frame1);
    g->addWidget(Label1, 0, 0);
    g->addWidget(lbl_VOID, 0, 1);
    g->addWidget(Label3, 1, 0);
    g->addWidget(lbl_OwnerName, 1, 1, 1, 2);
    g->addWidget(Option1, 2, 0, 1, 2);
    g->addWidget(Option2, 3, 0);
    g->addWidget(txt_DrvName, 3, 1);
    g->addWidget(Cmd_Show, 3, 2);
    g->setColumnStretch(1, 1);

    Frame2 = ListWindows::makeListFrame(this, "&Detailed List", Grid1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addWidget(Frame2, 1);
    setTabOrder(Grid1, Option1);
    setTabOrder(Option1, Option2);
    setTabOrder(Option2, txt_DrvName);
    setTabOrder(txt_DrvName, Cmd_Show);

    connect(Cmd_Show, &QPushButton::clicked, this, [this] { Load_Grid1(); });
    RegisterWindow::onGridPick(Grid1, [this] { handOver(); });

    Load_EmptyGrid1();
    takeOwner();
    setFixedSize(twips(7800), twips(7000));
    Grid1->setFocus();
}

void frm_ShowDriverListVO::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!m_centred) {
        m_centred = true;
        Center_Form(this, ListWindows::mainWindow());
    }
}

void frm_ShowDriverListVO::takeOwner()
{
    lbl_VOID->clear();
    lbl_OwnerName->clear();
    const qint16 code = Login().SrcDrvList_Caller;
    for (const PickerSearch::OwnerSource &s : PickerSearch::driverListOwnerSources()) {
        if (s.code != code)
            continue;
        const QWidget *caller = openWindowNamed(s.window);
        if (!caller)
            return;
        if (const auto *id = caller->findChild<QLabel *>(s.ownerIdLabel))
            lbl_VOID->setText(" " + id->text().trimmed());
        if (const auto *name = caller->findChild<QLabel *>(s.ownerNameLabel))
            lbl_OwnerName->setText(" " + name->text().trimmed());
    }
}

const QList<GridColumn> &frm_ShowDriverListVO::columns()
{
    using F = GridColumn::Format;
    static const QList<GridColumn> c = {
        {"", 120},
        {"DRV ID", 1500, Qt::AlignLeft, F::Text, "DRV_ID"},
        {"DRIVER NAME", 3000, Qt::AlignLeft, F::Text, "DRV_NAME"},
        {"MOBILE NO", 1600, Qt::AlignLeft, F::Text, "DRV_MOBILENO"},
    };
    return c;
}

void frm_ShowDriverListVO::Load_EmptyGrid1()
{
    ListGrid::setup(Grid1, columns());
}

void frm_ShowDriverListVO::Load_Grid1()
{
    RegisterWindow::BusyCursor busy;
    const std::optional<QString> name =
        Option2->isChecked() ? std::optional<QString>(txt_DrvName->text()) : std::nullopt;
    const std::optional<RegLists::Query> q = PickerSearch::ownerDrivers(lbl_VOID->text(), name);
    if (!q)
        ListWindows::setRows(Grid1, {});
    else if (ListWindows::fill(Grid1, columns(), q->sql, q->values) > 0)
        Grid1->setCurrentCell(0, 1);
}

void frm_ShowDriverListVO::handOver()
{
    const QString id = OwnerGrids::currentCell(Grid1, 1);
    if (id.isEmpty())
        return;
    // No browsing here: a code without a caller closes the picker.
    const qint16 code = Login().SrcDrvList_Caller;
    if (const std::optional<QString> text =
            PickerSearch::handOverText(PickerSearch::driverListCallers(), code, id))
        ListWindows::handOver(PickerName, code, text);
    accept();
}
