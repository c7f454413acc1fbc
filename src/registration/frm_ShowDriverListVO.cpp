#include "registration/frm_ShowDriverListVO.h"

#include "core/loginstate.h"
#include "registration/owners_data.h"
#include "registration/picker_grid.h"
#include "registration/pickers_data.h"
#include "shell/gridview.h"
#include "shell/listwindow.h"
#include "shell/registerwindow.h"
#include "shell/windowroutines.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

struct Opener
{
    QPointer<QObject> object;
    std::function<DriverListContext()> context;
};

QHash<qint16, Opener> &openers()
{
    static QHash<qint16, Opener> table;
    return table;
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

void frm_ShowDriverListVO::registerOpener(qint16 callerCode, QObject *opener,
                                          std::function<DriverListContext()> context)
{
    openers().insert(callerCode, Opener{opener, std::move(context)});
    QObject::connect(opener, &QObject::destroyed, [callerCode, opener] {
        auto it = openers().find(callerCode);
        if (it != openers().end() && (it->object.isNull() || it->object == opener))
            openers().erase(it);
    });
}

std::optional<DriverListContext> frm_ShowDriverListVO::openerContext(qint16 callerCode)
{
    const auto it = openers().constFind(callerCode);
    if (it == openers().constEnd() || it->object.isNull())
        return std::nullopt;
    DriverListContext c = it->context();
    c.callerCode = callerCode;
    return c;
}

frm_ShowDriverListVO::frm_ShowDriverListVO(QWidget *parent)
    : frm_ShowDriverListVO(
          openerContext(Login().SrcDrvList_Caller)
              .value_or(DriverListContext{Login().SrcDrvList_Caller, std::nullopt, QString()}),
          parent)
{
}

frm_ShowDriverListVO::frm_ShowDriverListVO(const DriverListContext &context, QWidget *parent)
    : QDialog(parent), m_context(context)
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
    if (m_context.ownerId) {
        lbl_VOID->setText(RegisterWindow::idText(*m_context.ownerId));
        lbl_OwnerName->setText(" " + m_context.ownerName.trimmed());
    }
    setFixedSize(twips(7800), twips(7000));
    Grid1->setFocus();
    PickerGrid::centreOverMainWindow(this);
}

const QList<GridColumn> &frm_ShowDriverListVO::columns()
{
    using F = GridColumn::Format;
    // clang-format off
    static const QList<GridColumn> c = {
        {.caption = "",            .widthTwips = 120},
        {.caption = "DRV ID",      .widthTwips = 1500, .format = F::Integer, .field = "DRV_ID"},
        {.caption = "DRIVER NAME", .widthTwips = 3000, .format = F::Text,    .field = "DRV_NAME"},
        {.caption = "MOBILE NO",   .widthTwips = 1600, .format = F::Text,    .field = "DRV_MOBILENO"},
    };
    // clang-format on
    return c;
}

void frm_ShowDriverListVO::Load_EmptyGrid1()
{
    Grid1->setColumns(columns());
}

void frm_ShowDriverListVO::Load_Grid1()
{
    const std::optional<QString> name =
        Option2->isChecked() ? std::optional<QString>(txt_DrvName->text()) : std::nullopt;
    std::optional<SqlStatement> q;
    if (m_context.ownerId)
        q = Owners::driverRows(*m_context.ownerId, name);
    if (PickerGrid::search(Grid1, q) > 0)
        PickerGrid::setCurrentRow(Grid1, 0);
}

void frm_ShowDriverListVO::handOver()
{
    const std::optional<qint64> id = PickerGrid::currentId(Grid1, 1);
    if (!id)
        return;
    // No browsing here: a code without a caller closes the picker.
    PickerGrid::handOver(PickerName, PickerSearch::driverListCallers(), m_context.callerCode, *id);
    accept();
}
