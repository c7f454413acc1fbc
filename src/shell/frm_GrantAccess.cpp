#include "shell/frm_GrantAccess.h"

#include "core/db.h"
#include "core/refusal.h"
#include "shell/gridview.h"
#include "shell/listwindow.h"
#include "shell/messages.h"
#include "shell/registerwindow.h"
#include "shell/shell_data.h"
#include "shell/shellhelpers.h"
#include "shell/windowroutines.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
enum AccessColumn
{
    MenuId = 0,
    GroupName = 1,
    Caption = 2,
    Permission = 3
};
}

frm_GrantAccess::frm_GrantAccess(QWidget *parent) : QWidget(parent)
{
    setObjectName("frm_GrantAccess");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("ACCESS CONTROL LIST");

    Toolbar1 = RegisterWindow::makePictureToolbar(
        this, {{QStyle::SP_DialogCloseButton, "Close { ESC }"},
               {QStyle::SP_FileIcon, "New Record { F2 }"},
               {QStyle::SP_DialogSaveButton, "Save Record { F3 }"},
               {QStyle::SP_TrashIcon, "Delete Record { F4 }"},
               {QStyle::SP_FileDialogContentsView, "Search Record { F5 }"}});

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    txt_EmpID = new QLineEdit(Frame1);
    txt_EmpID->setObjectName("txt_EmpID");
    txt_EmpID->installEventFilter(this);
    Cmd_Show = new QPushButton(style()->standardIcon(QStyle::SP_ArrowRight), QString(), Frame1);
    Cmd_Show->setObjectName("Cmd_Show");
    Cmd_Show->setAutoDefault(false);
    auto makeLabel = [this](const char *name) {
        auto *l = new QLabel(Frame1);
        l->setObjectName(name);
        l->setFrameShape(QFrame::StyledPanel);
        l->setMinimumWidth(twips(4000));
        return l;
    };
    lbl_EmplName = makeLabel("lbl_EmplName");
    lbl_Desig = makeLabel("lbl_Desig");
    lbl_Dept = makeLabel("lbl_Dept");
    auto *codeLabel = new QLabel("LOGIN &CODE", Frame1);
    codeLabel->setBuddy(txt_EmpID);
    auto *g = new QGridLayout(Frame1);
    g->addWidget(codeLabel, 0, 0);
    auto *codeRow = new QHBoxLayout;
    codeRow->addWidget(txt_EmpID);
    codeRow->addWidget(Cmd_Show);
    codeRow->addStretch();
    g->addLayout(codeRow, 0, 1);
    g->addWidget(new QLabel("EMPLOYEE NAME", Frame1), 1, 0);
    g->addWidget(lbl_EmplName, 1, 1);
    g->addWidget(new QLabel("DESIGNATION ", Frame1), 2, 0);
    g->addWidget(lbl_Desig, 2, 1);
    g->addWidget(new QLabel("DEPARTMENT", Frame1), 3, 0);
    g->addWidget(lbl_Dept, 3, 1);

    Frame2 = new QGroupBox("&Detailed List", this);
    Frame2->setObjectName("Frame2");
    Grid1 = new GridView(Frame2);
    Grid1->installEventFilter(this);
    auto *gl = new QVBoxLayout(Frame2);
    gl->addWidget(Grid1);

    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(Toolbar1);
    layout->addWidget(Frame1);
    layout->addWidget(Frame2, 1);
    resize(twips(9800), twips(8000));

    const QList<QAction *> buttons = Toolbar1->actions();
    RegisterWindow::onToolbarClick(Toolbar1, [this](int button) { Toolbar1_ButtonClick(button); });
    installWindowKeys(this, buttons.mid(0, 4), {.enterMovesFocus = false});
    connect(Cmd_Show, &QPushButton::clicked, this, &frm_GrantAccess::Cmd_Show_Click);

    Form_Load();
}

void frm_GrantAccess::Form_Load()
{
    Load_EmptyGrid();
    if (!requireAdministrator()) {
        setEnabled(false);
        QTimer::singleShot(0, this, [this] { RegisterWindow::closeWindow(this); });
        return;
    }
    Show_Record_ACL_NEW();
}

void frm_GrantAccess::Toolbar1_ButtonClick(int button)
{
    switch (button) {
    case 1:
        RegisterWindow::closeWindow(this);
        break;
    case 2:
        // Reloads from the database; the labels follow, so they always name the login the grid shows.
        Show_EmpRec();
        Show_Record_ACL();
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

void frm_GrantAccess::Cmd_Show_Click()
{
    Show_EmpRec();
    Show_Record_ACL();
}

bool frm_GrantAccess::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() != QEvent::KeyPress)
        return QWidget::eventFilter(o, e);
    auto *ke = static_cast<QKeyEvent *>(e);
    if (o == txt_EmpID && (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter)) {
        Cmd_Show_Click();
        return true;
    }
    if (o == Grid1) {
        const QString text = ke->text();
        if (text.size() != 1 || !text.at(0).isPrint() ||
            (ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false; // navigation and window keys
        const QString letter = text.toUpper();
        const int row = Grid1->currentDataRow();
        if ((letter == "Y" || letter == "N") && Grid1->currentIndex().column() == Permission && row >= 0) {
            Grid1->rows()->setValue(row, Permission, letter);
            paintRow(row);
        }
        return true;
    }
    return QWidget::eventFilter(o, e);
}

std::optional<qint64> frm_GrantAccess::boxLogin() const
{
    bool ok = false;
    const qint64 id = txt_EmpID->text().trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

void frm_GrantAccess::Load_EmptyGrid()
{
    using F = GridColumn::Format;
    // clang-format off
    Grid1->setColumns({{.caption = "MENU ID",          .widthTwips = 1,    .format = F::Integer, .field = "MENU_ID"},
                       {.caption = "GROUP NAME",       .widthTwips = 2000, .format = F::Text,    .field = "GROUP_NAME"},
                       {.caption = "MENU CAPTION",     .widthTwips = 5000, .format = F::Text,    .field = "MENU_CAPTION"},
                       {.caption = "PERMISSION (Y/N)", .widthTwips = 1500, .format = F::Text,    .field = "SHOW_MENU"}});
    // clang-format on
    Grid1->setColumnHidden(MenuId, true);
    Grid1->setSelectionBehavior(QAbstractItemView::SelectItems);
}

void frm_GrantAccess::paintRow(int row)
{
    const QString show = Grid1->text(row, Permission).trimmed();
    if (show != "Y" && show != "N")
        return;
    QFont bold = Grid1->font();
    bold.setBold(true);
    Grid1->rows()->setRowLook(row,
                              GridLook{colorFromBgr(show == "Y" ? 0xFFFFC0 : 0x80C0FF), std::nullopt, bold});
}

void frm_GrantAccess::Show_Record_ACL_NEW()
{
    m_loadedLogin.reset();
    loadRights(std::nullopt);
}

bool frm_GrantAccess::loadRights(std::optional<qint64> login)
{
    Load_EmptyGrid();
    RegisterWindow::BusyCursor wait;
    const int rows = ListWindows::fill(Grid1, menuRightsStatement(login));
    for (int r = 0; r < rows; ++r)
        paintRow(r);
    return rows >= 0;
}

void frm_GrantAccess::Show_Record_ACL()
{
    const std::optional<qint64> login = boxLogin();
    if (!login) {
        Show_Record_ACL_NEW();
        return;
    }
    m_loadedLogin.reset();
    if (loadRights(login))
        m_loadedLogin = login;
}

void frm_GrantAccess::Show_EmpRec()
{
    lbl_EmplName->clear();
    lbl_Desig->clear();
    lbl_Dept->clear();
    const std::optional<qint64> login = boxLogin();
    if (!login)
        return;
    try {
        if (auto info = readLoginInfo(Db::main(), *login)) {
            lbl_EmplName->setText(" " + info->fullName);
            lbl_Desig->setText(" " + info->designation);
            lbl_Dept->setText(" " + info->department);
        }
    } catch (const DbError &e) {
        Msg::info(e.text());
    }
}

void frm_GrantAccess::Save_Record()
{
    // The rights are saved for the login the grid was loaded for, whatever the box holds now.
    if (!m_loadedLogin) {
        Msg::info("PLEASE SHOW THE ACCESS LIST OF A LOGIN FIRST....");
        txt_EmpID->setFocus();
        return;
    }
    if (!requireAdministrator())
        return;
    QList<QPair<qint64, QString>> rights;
    for (int r = 0; r < Grid1->dataRowCount(); ++r)
        rights << qMakePair(Grid1->rows()->whole(r, MenuId), Grid1->text(r, Permission).trimmed());
    try {
        const auto write = [&] {
            RegisterWindow::BusyCursor wait;
            saveMenuRights(Db::main(), *m_loadedLogin, rights);
        };
        if (!RegisterWindow::committing(this, write))
            return;
    } catch (const Refusal &r) {
        Msg::refused(r, this);
        return;
    } catch (const DbError &e) {
        Msg::info(e.text());
        return;
    }
    Msg::info("Successfully Saved ....");
    txt_EmpID->setText(QString::number(*m_loadedLogin));
    Show_Record_ACL();
}

void frm_GrantAccess::Delete_Record()
{
    if (!m_loadedLogin) {
        Msg::info("PLEASE SHOW THE ACCESS LIST OF A LOGIN FIRST....");
        txt_EmpID->setFocus();
        return;
    }
    if (!Msg::ask("DO WANT TO DELETE ACL FOR " + lbl_EmplName->text().trimmed()))
        return;
    if (!requireAdministrator())
        return;
    try {
        RegisterWindow::BusyCursor wait;
        deleteMenuRights(Db::main(), *m_loadedLogin);
    } catch (const DbError &e) {
        Msg::info(e.text());
        return;
    }
    Msg::info("Successfully Deleted ACL ....");
    txt_EmpID->setText(QString::number(*m_loadedLogin));
    Show_Record_ACL();
}
